#pragma once
// The shared look of every screen and popup: a handful of builders that place the game's UI
// pictures, so each screen builder only says what goes where. All sizes and positions are canvas
// pixels (720×1280, y down); a child's position is the offset of its centre from its parent's.
//
//   auto root = kit::popupRoot("pause");                 // full screen, dimmed, inactive
//   auto& box = kit::titledPanel(*root, "PAUSED");        // the wooden panel with a title
//   auto& play = kit::button(box, "buResume", "RESUME", {0, 120});
//   auto& home = kit::iconButton(box, "buHome", kit::icon("home"), {-150, 260});
//   kit::text(box, "txtLevel", "LEVEL 3", {0, -100});

#include <string>

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace scenes::kit {

// The palette.
inline constexpr engine::Color kDimmer{0, 0, 0, 0.6f};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
/// Dark brown: text on the cream inside of a panel.
inline constexpr engine::Color kInk{0.30f, 0.17f, 0.07f, 1};
/// Warm yellow: titles and figures over pictures.
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.25f, 1};

// Canvas orders: scenes draw below popups, the fade overlay above everything.
inline constexpr int kSceneCanvasOrder = 0;
inline constexpr int kPopupCanvasOrder = 100;
inline constexpr int kOverlayCanvasOrder = 1000;

/// Pictures of the kit.
inline constexpr const char* kPanel = "1_Sprites/UI/panel";
inline constexpr const char* kPanelSmall = "1_Sprites/UI/panel_small";
inline constexpr const char* kRoundButton = "1_Sprites/UI/button_round";
/// "1_Sprites/UI/icon_<name>" (home, settings, close, back, ...).
std::string icon(const std::string& name);

enum class ButtonColor { green, red, blue, yellow };
/// "1_Sprites/UI/button_<color>".
std::string buttonPicture(ButtonColor color);

/// A scene's full-screen canvas root (a Canvas of `order`, centred, 720×1280), not yet spawned.
engine::ObjectPtr canvasRoot(std::string name, int order = kSceneCanvasOrder);

/// A popup root named `name` (the popup value's name): full screen, with a dimmer image that
/// catches taps so nothing below is pressed, inactive. Meant to sit under the popup manager.
engine::ObjectPtr popupRoot(std::string name);

/// The panel picture as a new child of `parent`.
engine::Object& panel(engine::Object& parent, std::string name = "panel",
                      engine::Vec2 size = {600, 700}, engine::Vec3 position = {});

/// A panel with `title` in its top band (the title text object is "txtTitle").
engine::Object& titledPanel(engine::Object& parent, const std::string& title,
                            std::string name = "panel", engine::Vec2 size = {600, 700},
                            engine::Vec3 position = {});

/// A picture as a new child named `name` that lets taps through to what it sits on.
engine::Image& picture(engine::Object& parent, std::string name, std::string path,
                       engine::Vec2 size, engine::Vec3 position = {});

/// An outlined text as a new child named `name`, its rect `size` wide and high.
engine::Text& text(engine::Object& parent, std::string name, std::string content,
                   engine::Vec3 position = {}, int fontSize = 40, engine::Color color = kWhite,
                   engine::Vec2 size = {560, 80});

/// A picture button named `name` (the field that holds it: "buPlay") with `label` in a child
/// text "txtLabel". Returns the button; its object is `.object()`.
engine::Button& button(engine::Object& parent, std::string name, std::string label,
                       engine::Vec3 position = {}, ButtonColor color = ButtonColor::green,
                       engine::Vec2 size = {280, 100}, int fontSize = 38);

/// A round button named `name` with the picture `iconPicture` on it (child "imaIcon"); the close
/// and back icons make it the button the back key presses.
engine::Button& iconButton(engine::Object& parent, std::string name, std::string iconPicture,
                           engine::Vec3 position = {}, engine::Vec2 size = {110, 110});

/// The label text of a kit button (its "txtLabel" child), or null.
engine::Text* labelOf(engine::Button& button);

}  // namespace scenes::kit
