#pragma once
// TheItem: an item lying in the field. It counts itself into the level's totals when it first
// takes part in the level, counts itself out when it leaves (grabbed, blown up), removes itself
// when a TNT blast goes off less than 2.0 units away (its layout, LevelConfig, hands it the
// blast), and, being TNT, sets off a blast of its own when it leaves the field during a level.

#include "core/event_bus.hpp"
#include "engine/object.hpp"
#include "gameplay/items_data.hpp"

namespace gameplay {

/// Distance below which a TNT blast removes an item (an item at exactly this distance stays).
inline constexpr float kBlastRadius = 2.0f;

class TheItem : public engine::Component {
 public:
  /// The item's definition; set by the level builder, never changed.
  ItemsDataPtr DATA;
  /// The item object's placement, cached on creation.
  engine::Object* m_tranform = nullptr;

  /// A blast at `_pos`: removes the item if the blast is closer than 2.0 units.
  void HandleTnt(engine::Vec2 _pos);
  /// Its turn among the layout's items that blasts reach; 0 while it is not active.
  uint64_t blastTurn() const { return blastTurn_; }

  /// Whether the item is counted in the level's item count now.
  bool counted() const { return counted_; }

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  uint64_t blastTurn_ = 0;
  bool counted_ = false;
  bool seenActive_ = false;
};

}  // namespace gameplay
