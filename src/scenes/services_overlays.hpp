#pragma once
// The platform services as the scenes hold them: the ads and analytics managers on the managers'
// root, the gem store manager in each scene that can open the store, and the cards the local
// services draw over the game (house ad, rewarded video, purchase confirmation).
//
// The cards sit on their own canvas above the popups and the fade overlay, catch every tap so
// nothing below them is pressed, and survive scene changes until they close.

#include "engine/object.hpp"
#include "services/overlay_cards.hpp"

namespace scenes {

/// Canvas order of the service cards: above popups and the fade overlay.
int serviceCardCanvasOrder();

/// The house ad card for `setup`, detached: root "AdCard" with the AdCard component, the
/// countdown "txtCountdown" and the close button "buCloseAd".
engine::ObjectPtr buildAdCard(const services::AdCardSetup& setup);
/// Builds the card, spawns it in the current world and returns its component.
services::AdCard* showAdCard(const services::AdCardSetup& setup);

/// The purchase confirmation dialog for `setup`, detached: root "PurchaseDialog" with the
/// PurchaseDialog component, "txtMessage" and the buttons "buConfirm" and "buCancel".
engine::ObjectPtr buildPurchaseDialog(const services::PurchaseDialogSetup& setup);
services::PurchaseDialog* showPurchaseDialog(const services::PurchaseDialogSetup& setup);

/// Adds TheAdsManager as the child "TheAdsManager" of `managers`, with the local networks and the
/// flags of resources/ads.json, and wires its reward note to the popup manager and the note.
void addAdsManager(engine::Object& managers);

/// Adds TheAnalyticsManager as the child "TheAnalyticsManager" of `managers`, reporting to
/// analytics.jsonl in the player data folder.
void addAnalyticsManager(engine::Object& managers);

/// Adds TheIapManager as the child "TheIapManager" of a scene object, and installs the local
/// store as the purchase service if none is installed yet. For every scene that can open the
/// gem store.
void addIapManager(engine::Object& sceneRoot);

}  // namespace scenes
