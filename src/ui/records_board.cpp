/*
 * Fills the records popup from the records manager and answers its buttons. Opening it goes back
 * to the first page and calls Show, which rewrites totals, rows and paging buttons; a page button
 * moves page_ and calls Show again, which clamps it. Show leaves in each visible row the number of
 * its level, and SetButton reads that number back to find the replay, so the rows have to be
 * filled before a watch press means anything. Without a manager the popup shows empty records and
 * offers nothing to watch.
 */
#include "ui/records_board.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "engine/world.hpp"
#include "player/the_records_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {
namespace {

/// 12,345 as the game writes big numbers.
std::string grouped(int64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: for 12345 that is
    // at i = 2, with 3 left, giving 12,345. The test on i keeps 123456 from starting with a comma.
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

/// "CATCHES 4: 3 GOLD, 1 DIAMOND" from the catches by kind: the kinds grouped by the word before
/// the "_", the money bag ("random_bag") by what it is. A figure and its word are joined by a
/// no-break space, so a wrapped line never leaves a figure without its word.
std::string catchesLine(const std::map<std::string, int64_t>& catches) {
  // The map sorts by word, so the line lists the kinds alphabetically, not by how many were
  // caught.
  std::map<std::string, int64_t> byWord;
  int64_t all = 0;
  for (auto& [kind, n] : catches) {
    // Without a "_" find gives npos and substr keeps the whole name.
    std::string word = kind == "random_bag" ? "bag" : kind.substr(0, kind.find('_'));
    std::transform(word.begin(), word.end(), word.begin(), ::toupper);
    byWord[word] += n;
    all += n;
  }
  std::string line = fmt::format("CATCHES {}", grouped(all));
  int shown = 0;
  // At most four words are written, though the total counts them all. The counter has already
  // moved on inside the body, so 1 marks the first word, which takes the colon.
  for (auto& [word, n] : byWord)
    if (shown++ < 4)
      line += fmt::format("{}{}\u00a0{}", shown == 1 ? ": " : ", ", grouped(n), word);
  return line;
}

}  // namespace

void RecordsBoard::onStart() {
  auto handler = [this](engine::Button* button) { SetButton(button); };
  engine::wireButtons({&buPrev, &buNext, &buBack}, handler);
  for (auto& row : ROWS) engine::wireButtons({&row.buWatch}, handler);
}

void RecordsBoard::onActivate() {
  page_ = 0;
  Show();
}

void RecordsBoard::Show() {
  auto* manager = player::TheRecordsManager::Instance.get();
  const player::Records empty;
  const player::Records& r = manager ? manager->RECORDS : empty;
  const auto& t = r.totals;
  if (txtThrows)
    txtThrows->text = fmt::format("THROWS {}   TNT {}   GOLD {}", grouped(t.throws), grouped(t.tnt),
                                  grouped(t.gold));
  if (txtCatches) txtCatches->text = catchesLine(t.catches);
  if (txtPlayed)
    txtPlayed->text =
        fmt::format("TIME PLAYED {}:{:02}", static_cast<int64_t>(t.secondsPlayed) / 60,
                    static_cast<int64_t>(t.secondsPlayed) % 60);
  std::vector<int> levels;
  for (auto& [n, l] : r.levels) levels.push_back(n);
  // Rounds up: 11 levels give (11 + 4) / 5 = 3 pages. No levels still give one page, which keeps
  // the clamp's upper bound from falling below 0.
  const int pages = std::max<int>(1, (static_cast<int>(levels.size()) + kRows - 1) / kRows);
  page_ = std::clamp(page_, 0, pages - 1);
  for (int i = 0; i < kRows; ++i) {
    Row& row = ROWS[static_cast<size_t>(i)];
    const size_t k = static_cast<size_t>(page_ * kRows + i);
    const bool shown = k < levels.size();
    if (row.objRow) row.objRow->setActive(shown);
    if (!shown) continue;
    row.iLevel = levels[k];
    const auto& l = r.levels.at(row.iLevel);
    if (row.txtLevel) row.txtLevel->text = fmt::format("LEVEL {}", row.iLevel);
    if (row.txtBest)
      row.txtBest->text = l.bestTimeToTarget
                              ? fmt::format("BEST {}  TARGET IN {:.1f} S", grouped(l.bestScore),
                                            *l.bestTimeToTarget)
                              : fmt::format("BEST {}", grouped(l.bestScore));
    // A recorded name is not enough: the file must exist on disk when the page is filled.
    const bool watchable =
        manager && !l.replay.empty() && std::filesystem::exists(manager->ReplayFile(l.replay));
    if (row.buWatch) row.buWatch->object().setActive(watchable);
  }
  if (txtEmpty) txtEmpty->object().setActive(levels.empty());
  if (txtPage) txtPage->text = fmt::format("{} / {}", page_ + 1, pages);
  if (buPrev) buPrev->interactable = page_ > 0;
  if (buNext) buNext->interactable = page_ + 1 < pages;
}

void RecordsBoard::SetButton(engine::Button* _button) {
  auto* uiManager = TheUiManager::Instance.get();
  if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (uiManager) uiManager->HidePopup(core::POP_UP::records);
    return;
  }
  audio::TheSoundManager::Play(core::SOUND::ui_click_next);
  if (_button == buPrev.get() || _button == buNext.get()) {
    page_ += _button == buNext.get() ? 1 : -1;
    Show();
    return;
  }
  auto* manager = player::TheRecordsManager::Instance.get();
  for (auto& row : ROWS) {
    if (_button != row.buWatch.get() || !manager) continue;
    const auto& l = manager->RECORDS.levels[row.iLevel];
    if (uiManager) uiManager->HidePopup(core::POP_UP::records);
    world().askToWatch(manager->ReplayFile(l.replay));
  }
}

}  // namespace ui
