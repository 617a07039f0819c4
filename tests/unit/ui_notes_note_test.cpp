// The note popup: its texts and back button per note id, what done carries out (the gem store,
// the reset, the video rewards with their save and report), and the one registered note.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/event_bus.hpp"
#include "player/rewards.hpp"
#include "scenes/popup_builders.hpp"
#include "shop_harness.hpp"
#include "ui/note.hpp"

namespace {

using core::POP_UP;
using Player = player::ThePlayerDataManager::Player;
using shop_testing::ShopGame;
using ui::Note;

class NotesNote : public testing::Test {
 protected:
  /// Opens the note for `id` the way every caller does: show the popup, then fill it. A reward
  /// note is for a reward waiting in the queue, as after a watched video.
  void open(const std::string& id) {
    if (player::IsReward(id)) player::ThePlayerDataManager::Instance->QueueReward(id, 0);
    game.show(POP_UP::note);
    Note::SetNote(id);
  }
  bool backShown() { return game.in(POP_UP::note, "buBack").activeSelf(); }
  std::string content() { return game.text(POP_UP::note, "txtContent"); }

  ShopGame game;
};

TEST_F(NotesNote, EachIdShowsItsTextAndOnlyQuestionsKeepTheBackButton) {
  struct Case {
    const char* id;
    const char* text;
    bool back;
  };
  const Case cases[] = {
      {"no_gem", "Not enought gem. \n Do you want more?", true},
      {"reset_game", "You will lost all data! \n Do you want continue?", true},
      {"no_save", "Progress cannot \n be saved, so no \n gems are sold.", true},
      {"data_in_use", "The game is open \n twice: progress \n here is not saved.", true},
      {"free_gem", "You have received 50 coins", false},
      {"gift_1", "You have received gifts!", false},
      {"gift_2", "You have received gifts!", false},
      {"gift_3", "You have received gifts!", false},
      {"gift_4", "You have received gifts!", false},
      // After a reward note, a question shows the back button again.
      {"no_gem", "Not enought gem. \n Do you want more?", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    open(c.id);
    EXPECT_EQ(Note::NOTE_CONTENT, c.id);
    EXPECT_EQ(content(), c.text);
    EXPECT_EQ(backShown(), c.back);
  }
}

TEST_F(NotesNote, TheFreeGemTextFollowsTheGemsGivenAndIdsAreExact) {
  player::ThePlayerDataManager::Instance->GEM_FOR_FREE = 75;
  open("free_gem");
  EXPECT_EQ(content(), "You have received 75 coins");
  // Ids are whole, case-sensitive texts: anything else is no known note.
  for (const char* id : {"Free_gem", "gift_5", "gift", "no_gem ", "Null", "continue_game", ""}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Note::ContentFor(id, 50).has_value());
    EXPECT_FALSE(player::IsReward(id));
  }
}

TEST_F(NotesNote, BackOnlyClosesTheNote) {
  open("no_gem");
  auto before = game.player();
  game.mark();
  game.press(POP_UP::note, "buBack");
  EXPECT_FALSE(game.showing(POP_UP::note));
  EXPECT_FALSE(game.showing(POP_UP::iap));
  EXPECT_EQ(game.player(), before);
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_back"});
}

TEST_F(NotesNote, DoneOnNoGemLeadsToTheGemStore) {
  game.show(POP_UP::shop);
  open("no_gem");
  game.mark();
  game.press(POP_UP::note, "buDone");
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_next"});
  EXPECT_TRUE(game.showing(POP_UP::iap));
  EXPECT_FALSE(game.showing(POP_UP::note));
  EXPECT_TRUE(game.showing(POP_UP::shop));
  EXPECT_EQ(game.saves(), 0);
  EXPECT_TRUE(game.analytics().empty());
}

TEST_F(NotesNote, DoneOnFreeGemWithSevenGemsLeavesFiftySevenRefreshesSavesOnceAndReports) {
  game.player().GEM(7);
  open("free_gem");
  game.mark();
  game.press(POP_UP::note, "buDone");
  EXPECT_EQ(game.player().GEM(), 57);
  EXPECT_EQ(game.boardPosts(), 1);
  EXPECT_EQ(game.saves(), 1);
  EXPECT_EQ(game.analytics(), std::vector<std::string>{"WATCH_ADS watch_ad=free_gem"});
  EXPECT_FALSE(game.showing(POP_UP::note));
  // The saved file holds the new balance.
  auto saved = player::ThePlayerDataManager::Instance->DeserialzerPlayerData();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->GEM(), 57);
  auto claims = game.since("reward.claim");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]["id"], "free_gem");
}

TEST_F(NotesNote, EachGiftCreditsItsItemsWithCountersAtZeroAndAtThree) {
  struct Case {
    const char* id;
    // Expected after the gift, from all counters at 0, then from all at 3:
    // bomb, clock, gold, diamond, zipper, book, lucky.
    std::array<int, 7> fromZero, fromThree;
  };
  const Case cases[] = {
      {"gift_1", {1, 0, 1, 0, 0, 0, 0}, {4, 3, 3, 3, 3, 3, 3}},
      {"gift_2", {2, 1, 0, 0, 0, 0, 1}, {5, 4, 3, 3, 3, 3, 3}},
      {"gift_3", {2, 2, 0, 0, 1, 1, 0}, {5, 5, 3, 3, 3, 3, 3}},
      {"gift_4", {3, 3, 1, 1, 0, 0, 0}, {6, 6, 3, 3, 3, 3, 3}},
  };
  auto counters = [](const Player& p) {
    return std::array<int, 7>{p.BOMB,   p.CLOCK, p.GOLD_WATER, p.DIAMOND_WATER,
                              p.ZIPPER, p.BOOK,  p.LUCKY_LOVER};
  };
  for (const auto& c : cases) {
    for (int start : {0, 3}) {
      SCOPED_TRACE(testing::Message() << c.id << " from " << start);
      auto& p = game.player();
      p.BOMB = p.CLOCK = p.GOLD_WATER = p.DIAMOND_WATER = p.ZIPPER = p.BOOK = p.LUCKY_LOVER = start;
      p.GEM(9);
      open(c.id);
      game.mark();
      game.press(POP_UP::note, "buDone");
      EXPECT_EQ(counters(p), start == 0 ? c.fromZero : c.fromThree);
      EXPECT_EQ(p.GEM(), 9);
      EXPECT_EQ(game.boardPosts(), 0) << "gifts change no gems";
      EXPECT_EQ(game.saves(), 1);
      EXPECT_EQ(game.analytics(),
                std::vector<std::string>{std::string("WATCH_ADS watch_ad=") + c.id});
    }
  }
}

TEST_F(NotesNote, AGiftRaisesACounterToOneOnlyFromZero) {
  // "At least 1" does not repair a counter that some fault left negative: it is left as it is.
  Player p;
  p.GOLD_WATER = -2;
  ASSERT_TRUE(player::CreditReward(p, "gift_1", 50));
  EXPECT_EQ(p.GOLD_WATER, -2);
  EXPECT_FALSE(player::CreditReward(p, "no_gem", 50));
  EXPECT_FALSE(player::CreditReward(p, "continue_game", 50));
}

TEST_F(NotesNote, ARewardIsPaidOncePerNoteEvenIfDoneIsReachedAgain) {
  game.player().GEM(0);
  open("free_gem");
  game.press(POP_UP::note, "buDone");
  ASSERT_EQ(game.player().GEM(), 50);
  // Shown again without a new SetNote: the note still reads free_gem, but pays nothing more.
  game.show(POP_UP::note);
  game.mark();
  game.press(POP_UP::note, "buDone");
  EXPECT_EQ(game.player().GEM(), 50);
  EXPECT_EQ(game.saves(), 0);
  EXPECT_TRUE(game.analytics().empty());
  EXPECT_FALSE(game.showing(POP_UP::note));
  EXPECT_EQ(Note::NOTE_CONTENT, "free_gem");
  // A new reward note pays again.
  open("free_gem");
  game.press(POP_UP::note, "buDone");
  EXPECT_EQ(game.player().GEM(), 100);
}

TEST_F(NotesNote, DoneOnResetGameErasesProgressAndGoesBackToTheSplash) {
  game.world().registerScene("Slash", [](engine::World&) {});
  game.player().GEM(999);
  game.player().LIST_STAR = {3, 2};
  game.show(POP_UP::setting);
  open("reset_game");
  game.press(POP_UP::note, "buDone");
  EXPECT_EQ(game.player(), Player());
  EXPECT_FALSE(game.showing(POP_UP::note));
  EXPECT_FALSE(game.showing(POP_UP::setting));
  EXPECT_FALSE(std::filesystem::exists(player::ThePlayerDataManager::Instance->savePath()));
  game.run(1.0f);
  EXPECT_EQ(game.world().activeScene(), "Slash");
}

TEST_F(NotesNote, ASecondNotePopupRemovesItselfAndTheFirstStaysInUse) {
  Note* first = Note::Instance.get();
  ASSERT_NE(first, nullptr);
  auto copy = scenes::buildNotePopup();
  engine::Object& second = game.world().spawn(copy);
  game.step();
  EXPECT_TRUE(second.isRemoved());
  EXPECT_EQ(Note::Instance.get(), first);
  open("gift_1");
  EXPECT_EQ(content(), "You have received gifts!");
}

TEST_F(NotesNote, SetNoteBeforeAnyNoteExistsOnlyLogs) {
  game.popup(POP_UP::note).remove();
  game.step();
  ASSERT_FALSE(Note::Instance);
  Note::NOTE_CONTENT = "no_gem";
  Note::SetNote("free_gem");
  EXPECT_EQ(Note::NOTE_CONTENT, "no_gem");
}

}  // namespace

namespace {

TEST_F(NotesNote, ASecondCopyInAWindowIsToldOnceThatItDoesNotSave) {
  // Only a player at a window is told (automation reads the log line); once is enough.
  game.world().dataInUseElsewhere = true;
  game.run(0.2f);
  EXPECT_FALSE(game.showing(POP_UP::note)) << "headless: no note";
  game.world().headless = false;
  game.run(0.2f);
  ASSERT_TRUE(game.showing(POP_UP::note));
  EXPECT_EQ(Note::NOTE_CONTENT, "data_in_use");
  EXPECT_TRUE(backShown());
  game.press(POP_UP::note, "buDone");
  game.run(0.5f);
  EXPECT_FALSE(game.showing(POP_UP::note));
}

TEST_F(NotesNote, WaitingRewardsOpenOneNoteEachInOrderAndEachIsPaidOnce) {
  // A second video inside the first one's half second no longer replaces it.
  auto* data = player::ThePlayerDataManager::Instance.get();
  game.player().GEM(0);
  const int bombs = game.player().BOMB;
  data->QueueReward("free_gem", 0.5f);
  data->QueueReward("gift_1", 0.5f);
  game.run(0.3f);
  EXPECT_FALSE(game.showing(POP_UP::note)) << "not before half a second";
  game.run(0.4f);
  ASSERT_TRUE(game.showing(POP_UP::note));
  EXPECT_EQ(Note::NOTE_CONTENT, "free_gem");
  game.press(POP_UP::note, "buDone");
  game.step();
  ASSERT_TRUE(game.showing(POP_UP::note));
  EXPECT_EQ(Note::NOTE_CONTENT, "gift_1");
  game.press(POP_UP::note, "buDone");
  game.run(0.5f);
  EXPECT_FALSE(game.showing(POP_UP::note));
  EXPECT_EQ(game.player().GEM(), 50);
  EXPECT_EQ(game.player().BOMB, bombs + 1);
  EXPECT_EQ(game.since("reward.claim").size(), 2u);
}

}  // namespace

/// Makes every save fail (a folder where the save file goes) until `heal` is called.
struct BrokenSave {
  explicit BrokenSave(const std::string& savePath) : path(savePath) {
    std::filesystem::remove(path);
    std::filesystem::create_directories(std::filesystem::path(path) / "in_the_way");
  }
  void heal() { std::filesystem::remove_all(path); }
  ~BrokenSave() { heal(); }
  std::string path;
};

TEST_F(NotesNote, AFailedSaveKeepsWhatIsOwedIsToldOnceAndTheNoteTriesAgain) {
  auto& data = *player::ThePlayerDataManager::Instance;
  BrokenSave broken(data.savePath());
  game.player().GEM(77);
  EXPECT_FALSE(data.SaveDataPlayer());
  EXPECT_TRUE(data.HasUnsaved());
  game.step();
  ASSERT_TRUE(game.showing(POP_UP::note));
  EXPECT_EQ(Note::NOTE_CONTENT, "not_saved");
  EXPECT_EQ(content().rfind("Your progress could not be saved: ", 0), 0u) << content();
  EXPECT_EQ(game.text(POP_UP::note, "buDone/txtLabel"), "TRY AGAIN");
  EXPECT_TRUE(backShown());
  // Told once: a later failure while it still fails says nothing new.
  game.press(POP_UP::note, "buBack");
  EXPECT_FALSE(data.SaveDataPlayer());
  game.step();
  EXPECT_FALSE(game.showing(POP_UP::note));
  // Trying again while it still fails keeps the note; once the disk takes it, the note goes.
  game.show(POP_UP::note);
  Note::SetNote("not_saved");
  game.press(POP_UP::note, "buDone");
  EXPECT_TRUE(game.showing(POP_UP::note));
  broken.heal();
  game.press(POP_UP::note, "buDone");
  EXPECT_FALSE(game.showing(POP_UP::note));
  EXPECT_FALSE(data.HasUnsaved());
  EXPECT_TRUE(data.SaveFailure().empty());
  auto saved = data.DeserialzerPlayerData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GEM(), 77);
  // A later note is an OK note again.
  open("no_gem");
  EXPECT_EQ(game.text(POP_UP::note, "buDone/txtLabel"), "OK");
}

TEST_F(NotesNote, QuittingWithProgressUnsavedAsksFirstAndASecondQuitLeaves) {
  auto& data = *player::ThePlayerDataManager::Instance;
  BrokenSave broken(data.savePath());
  EXPECT_TRUE(game.world().askQuit()) << "nothing unsaved: nothing to ask";
  game.player().BOMB = 9;
  EXPECT_FALSE(game.world().askQuit());
  ASSERT_TRUE(game.showing(POP_UP::note));
  EXPECT_EQ(Note::NOTE_CONTENT, "unsaved_quit");
  // Back plays on, and the next quit asks again; a quit while the question shows leaves.
  game.press(POP_UP::note, "buBack");
  EXPECT_FALSE(game.showing(POP_UP::note));
  EXPECT_FALSE(game.world().askQuit());
  EXPECT_TRUE(game.world().askQuit());
  // Try again, with room now: saved, and the game quits.
  EXPECT_FALSE(game.world().quitRequested());
  broken.heal();
  game.press(POP_UP::note, "buDone");
  EXPECT_TRUE(game.world().quitRequested());
  EXPECT_FALSE(data.HasUnsaved());
  EXPECT_EQ(data.DeserialzerPlayerData()->BOMB, 9);
}
