#pragma once
// ItemsData: the definition of a kind of item lying in the field (resources/4_Items/<Name>.json):
// what it is, the picture the hook shows while carrying it, how fast the hook reels it home and
// what it is worth. Definitions are shared and read-only once loaded.
//
// GetValue and GetSpeed read the support-item counters of the player record at the moment of
// the call (no player data manager: as if none were bought).

#include <cstdint>
#include <memory>
#include <string>

#include "core/enums.hpp"

namespace gameplay {

struct ItemsData {
  using ITEMS = core::TheEnumManager::ITEMS;

  /// The kind; selects the value rule.
  ITEMS eItem = ITEMS::gold_1;
  /// The picture shown at the claw while the item is carried (and the item's own picture).
  std::string sprIcon;
  /// Reel speed while carried, world units a second, before the zipper bonus.
  float fSpeed = 1;
  /// Base value in points; the level's total counts it.
  int32_t iValue = 0;
  /// Radius of the item's trigger circle, world units.
  float fRadius = 0.25f;
  /// The definition's name ("Gold_2"), the default name of the item objects made from it.
  std::string name;

  /// The item's worth now: the base value raised by the support items bought (gold ×1.8,
  /// diamond ×1.6, bone/rocks/skull ×2 with the diamond item); a random bag draws 10..100
  /// anew at every call (×1.5 with the lucky item). Single precision, truncated.
  int32_t GetValue() const;
  /// The reel speed now: fSpeed, ×1.4 while the zipper is on.
  float GetSpeed() const;
};

using ItemsDataPtr = std::shared_ptr<const ItemsData>;

}  // namespace gameplay
