#include "services/overlay_cards.hpp"

#include <cmath>

#include "engine/world.hpp"

namespace services {

int AdCard::secondsShown() const {
  return static_cast<int>(std::ceil(left_ - 1e-4f));
}

void AdCard::onCreate() {
  // On a phone the game is paused while an ad covers it: hold game time still until the card
  // closes, so a level's countdown does not run out under an ad.
  world().time().timeScale = 0;
  left_ = fSeconds;
  if (buCloseAd) buCloseAd->onClick([this] { Close(); });
  refresh();
}

void AdCard::onStart() {
  startedAt_ = world().time().realTime;
}

void AdCard::onUpdate() {
  if (closed_) return;
  world().time().timeScale = 0;  // whatever set it meanwhile (a scene change sets 1)
  if (completed_) return;
  left_ = std::max(0.0f, fSeconds - static_cast<float>(world().time().realTime - startedAt_));
  if (left_ <= 0) {
    completed_ = true;
    refresh();
    if (onCompleted) onCompleted();
    return;
  }
  refresh();
}

void AdCard::Back() {
  if (buCloseAd && buCloseAd->object().activeSelf()) Close();
}

void AdCard::onRemove() {
  if (!closed_) world().time().timeScale = 1;
}

void AdCard::refresh() {
  bool rewarded = eKind == Kind::rewarded;
  if (txtCountdown) {
    if (completed_)
      txtCountdown->text = rewarded ? "Reward earned!" : "";
    else
      txtCountdown->text = (rewarded ? "Reward in " : "Close in ") + std::to_string(secondsShown());
  }
  if (buCloseAd) buCloseAd->object().setActive(rewarded || completed_);
  if (txtCloseLabel) txtCloseLabel->text = (rewarded && !completed_) ? "SKIP" : "CLOSE";
}

void AdCard::Close() {
  if (closed_) return;
  closed_ = true;
  world().time().timeScale = 1;
  object().root().remove();
  if (onClosed) onClosed(completed_);
}

void PurchaseDialog::onCreate() {
  if (buConfirm) buConfirm->onClick([this] { Answer(true); });
  if (buCancel) buCancel->onClick([this] { Answer(false); });
}

void PurchaseDialog::Answer(bool confirmed) {
  if (answered_) return;
  answered_ = true;
  object().root().remove();
  if (onAnswer) onAnswer(confirmed);
}

}  // namespace services
