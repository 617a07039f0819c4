#pragma once
// The game's shared vocabulary. Value names double as scene names, resource names, note ids,
// analytics values and saved values, so they are spelled exactly as the game has always spelled
// them (misspellings included) and numbered from 0 in this order.
//
// The enumerations that belong to a manager are re-exported by it (TheUiManager::POP_UP, …).

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

struct TheEnumManager {
  enum class GAME_STATUS { pausing, playing, win, gameover };
  enum class MODE { descovery, endless, pvp };
  enum class ITEMS {
    random_bag,
    bone,
    diamond_1,
    diamond_2,
    diamond_3,
    diamond_4,
    fish,
    gold_1,
    gold_2,
    gold_3,
    rock_1,
    rock_2,
    rock_3,
    rock_4,
    skull,
    tnt
  };
  enum class ITEMS_SUPPORT { bomb, clock, gold, diamond, zipper, book, lucky };
  enum class IAP { pack_1, pack_2, pack_3, pack_4 };
};

enum class POP_UP {
  iap,
  setting,
  about,
  note,
  shop,
  mode,
  pause,
  gameover,
  win,
  target,
  rate,
  loading,
  reward,
  records
};
enum class SCENE { Slash, Menu, Gameplay, LevelSelection, Gameplay_Multiplayer, Editor };
enum class SOUND {
  ui_click_back,
  ui_click_next,
  ui_purchase,
  ui_win,
  ui_fail,
  ui_coin,
  sfx_wrong,
  sfx_value_special,
  sfx_value_normal,
  sfx_value_low,
  sfx_throw_hook,
  sfx_push,
  sfx_haha,
  sfx_explosion,
  sfx_electric,
  sfx_add_time
};
enum class REWARED_VIDEO { Null, free_gem, gift_1, gift_2, gift_3, gift_4, continue_game };
enum class NOTE { no_gem, reset_game, no_save, data_in_use, not_saved, unsaved_quit };

/// The names of an enumeration's values, in value order.
template <class E>
struct EnumNames;

#define TARNWICK_ENUM_NAMES(E, ...)                                                     \
  template <>                                                                           \
  struct EnumNames<E> {                                                                 \
    static constexpr std::array<std::string_view,                                       \
                                std::initializer_list<const char*>{__VA_ARGS__}.size()> \
        names{__VA_ARGS__};                                                             \
  };

TARNWICK_ENUM_NAMES(TheEnumManager::GAME_STATUS, "pausing", "playing", "win", "gameover")
TARNWICK_ENUM_NAMES(TheEnumManager::MODE, "descovery", "endless", "pvp")
TARNWICK_ENUM_NAMES(TheEnumManager::ITEMS, "random_bag", "bone", "diamond_1", "diamond_2",
                    "diamond_3", "diamond_4", "fish", "gold_1", "gold_2", "gold_3", "rock_1",
                    "rock_2", "rock_3", "rock_4", "skull", "tnt")
TARNWICK_ENUM_NAMES(TheEnumManager::ITEMS_SUPPORT, "bomb", "clock", "gold", "diamond", "zipper",
                    "book", "lucky")
TARNWICK_ENUM_NAMES(TheEnumManager::IAP, "pack_1", "pack_2", "pack_3", "pack_4")
TARNWICK_ENUM_NAMES(POP_UP, "iap", "setting", "about", "note", "shop", "mode", "pause", "gameover",
                    "win", "target", "rate", "loading", "reward", "records")
TARNWICK_ENUM_NAMES(SCENE, "Slash", "Menu", "Gameplay", "LevelSelection", "Gameplay_Multiplayer",
                    "Editor")
TARNWICK_ENUM_NAMES(SOUND, "ui_click_back", "ui_click_next", "ui_purchase", "ui_win", "ui_fail",
                    "ui_coin", "sfx_wrong", "sfx_value_special", "sfx_value_normal",
                    "sfx_value_low", "sfx_throw_hook", "sfx_push", "sfx_haha", "sfx_explosion",
                    "sfx_electric", "sfx_add_time")
TARNWICK_ENUM_NAMES(REWARED_VIDEO, "Null", "free_gem", "gift_1", "gift_2", "gift_3", "gift_4",
                    "continue_game")
TARNWICK_ENUM_NAMES(NOTE, "no_gem", "reset_game", "no_save", "data_in_use", "not_saved",
                    "unsaved_quit")
#undef TARNWICK_ENUM_NAMES

/// Number of values of E.
template <class E>
constexpr int enumCount() {
  return static_cast<int>(EnumNames<E>::names.size());
}

/// The text of a value: exactly its name. An out-of-range value gives "".
template <class E>
constexpr std::string_view nameOf(E value) {
  auto i = static_cast<size_t>(value);
  return i < EnumNames<E>::names.size() ? EnumNames<E>::names[i] : std::string_view{};
}

/// The value whose name is exactly `text`, or nothing.
template <class E>
constexpr std::optional<E> fromName(std::string_view text) {
  for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
    if (EnumNames<E>::names[i] == text) return static_cast<E>(i);
  return std::nullopt;
}

/// Like fromName, but an unknown text throws std::invalid_argument naming the text.
template <class E>
E parseName(std::string_view text) {
  if (auto v = fromName<E>(text)) return *v;
  throw std::invalid_argument("unknown name '" + std::string(text) + "'");
}

}  // namespace core
