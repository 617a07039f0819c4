#pragma once
// The cards the local platform services draw over the game: the house ad shown for full-screen
// ads and rewarded videos, and the purchase confirmation dialog of the local store. These
// components hold the cards' logic; their look is built in src/scenes (services_overlays.cpp)
// and handed to the services through the presenters below.
//
// Cards run on real time, so they count down while the game is paused (time scale 0). An ad
// card holds the game paused while it shows, as a phone does while an ad covers the game. A card
// removes its own root object when it closes.

#include <functional>
#include <string>

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace services {

/// A full-screen house ad card with a countdown and a close button.
class AdCard : public engine::Component {
 public:
  enum class Kind {
    /// A full-screen ad: the close button appears when the countdown is over.
    fullscreen,
    /// A rewarded video: skippable at once; the reward is earned when the countdown is over.
    rewarded
  };
  Kind eKind = Kind::fullscreen;
  /// Length of the countdown, seconds of real time.
  float fSeconds = 5;
  engine::Ref<engine::Text> txtCountdown;
  engine::Ref<engine::Button> buCloseAd;
  engine::Ref<engine::Text> txtCloseLabel;

  /// Runs once when the countdown is over (before the card closes).
  std::function<void()> onCompleted;
  /// Runs once when the card closes, with whether the countdown was over by then.
  std::function<void(bool completed)> onClosed;

  bool completed() const { return completed_; }
  /// Whole seconds left on the countdown, as shown (rounded up).
  int secondsShown() const;
  /// Closes the card (the close button's action).
  void Close();
  /// The back key: closes the card when its close button is offered, else does nothing.
  void Back();

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  /// A card removed without closing (the game quits) lets game time run again.
  void onRemove() override;

 private:
  void refresh();
  double startedAt_ = -1;
  float left_ = 0;
  bool completed_ = false;
  bool closed_ = false;
};

/// What a presenter needs to make an ad card.
struct AdCardSetup {
  /// "display" or "video": which network serves the card.
  std::string network;
  AdCard::Kind kind = AdCard::Kind::fullscreen;
  float seconds = 5;
  /// A test ad (the request carried a test device id).
  bool test = false;
};

/// Builds and shows an ad card; returns its component, or null when none can be shown.
using AdCardPresenter = std::function<AdCard*(const AdCardSetup&)>;

/// The local store's question before a purchase: confirm completes it, cancel fails it.
class PurchaseDialog : public engine::Component {
 public:
  engine::Ref<engine::Button> buConfirm;
  engine::Ref<engine::Button> buCancel;
  /// Runs once with the player's answer; the dialog then closes.
  std::function<void(bool confirmed)> onAnswer;

  void Answer(bool confirmed);
  void onCreate() override;

 private:
  bool answered_ = false;
};

struct PurchaseDialogSetup {
  std::string productId;
  std::string title;
  std::string price;
};

/// Builds and shows a purchase dialog; returns its component, or null when none can be shown.
using PurchaseDialogPresenter = std::function<PurchaseDialog*(const PurchaseDialogSetup&)>;

}  // namespace services
