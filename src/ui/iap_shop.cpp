/*
 * Prepares the pack rows once, then passes buy presses to the scene's TheIapManager. The outcome
 * does not come back through the press: each frame the shop polls the manager for a refused
 * purchase and, if there was one, opens the note popup with the no_save message.
 */
#include "ui/iap_shop.hpp"

#include <fmt/format.h>

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "engine/log.hpp"
#include "services/the_iap_manager.hpp"
#include "ui/note.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

std::string IapShop::PriceText(float priceDollar) {
  return fmt::format("{}$", priceDollar);
}

void IapShop::onCreate() {
  // A second call would wire every button again, so the flag lets only the first one through.
  if (prepared_) return;
  prepared_ = true;
  const auto setButton = [this](engine::Button* button) { SetButton(button); };
  engine::wireButtons({&buBack}, setButton);
  for (auto& row : LIST_IAP_TRACK) {
    engine::wireButtons({&row.buBuy}, setButton);
    if (row.txtPrice) row.txtPrice->text = PriceText(row.DATA.fPriceDollar);
    if (row.txtContent) row.txtContent->text = row.DATA.strContent;
  }
}

void IapShop::onUpdate() {
  auto* store = services::TheIapManager::Instance.get();
  // TakeRefusal clears the flag as it reads it, so a refusal opens the note once and not on every
  // frame; several refusals between two frames give a single note.
  if (!store || !store->TakeRefusal()) return;
  if (auto* ui = TheUiManager::Instance.get()) ui->ShowPopup(core::POP_UP::note);
  Note::SetNote(core::nameOf(core::NOTE::no_save));
}

void IapShop::SetButton(engine::Button* _button) {
  if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (auto* ui = TheUiManager::Instance.get()) ui->HidePopup(core::POP_UP::iap);
    return;
  }
  for (const auto& row : LIST_IAP_TRACK) {
    // The row is found by its button, and its own copy of the pack is what gets bought.
    if (_button != row.buBuy.get()) continue;
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    if (auto* store = services::TheIapManager::Instance.get())
      store->BuyProduct(row.DATA);
    else
      engine::log::info("BuyProductID FAIL. No gem store manager in this scene.");
    return;
  }
}

}  // namespace ui
