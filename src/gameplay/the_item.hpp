#pragma once
// TheItem: an item lying in the field. It counts itself into the level's totals when it first
// takes part in the level, counts itself out when it leaves (grabbed, blown up), removes itself
// when a TNT blast goes off less than 2.0 units away, and, being TNT, sets off a blast of its own
// when it leaves the field during a level.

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

  /// The blast handler: removes the item if the blast at `_pos` is closer than 2.0 units.
  void HandleTnt(engine::Vec2 _pos);

  /// Whether the item is counted in the level's item count now.
  bool counted() const { return counted_; }

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  // The blast handler as the bus holds it. The bus skips the handlers of objects already being
  // removed (and logs them); items removed in the same frame as a blast are exactly that, and
  // HandleTnt itself ignores them, so the subscription goes through this small relay.
  struct TntRelay {
    TheItem* item;
    void HandleTnt(engine::Vec2 _pos) { item->HandleTnt(_pos); }
  };
  core::ThEventManager::SupportEvent tntHandler();

  TntRelay relay_{this};
  bool counted_ = false;
  bool seenActive_ = false;
};

}  // namespace gameplay
