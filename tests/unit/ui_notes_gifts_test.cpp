// The gift popup (four gifts in turn, one video each) and the free-gem button: their looks, their
// presses in and out of turn, and the road from a watched video through the note to the reward.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/widgets.hpp"
#include "shop_harness.hpp"
#include "ui/video_reward.hpp"
#include "ui/watch_ad_for_free_gem.hpp"

namespace {

using core::POP_UP;
using services::video::ShowResult;
using shop_testing::ShopGame;
using ui::VideoReward;

// Drives the gift popup and the free-gem button through a simulated game and checks what the
// player sees, hears and receives. The turn lives in the static VideoReward::iIndex: a test sets
// it directly or lets presses advance it, and after a direct write the popup has to be shown again
// before the tints follow. A press starts a video, video().end gives its result, and running past
// half a second brings up the note, whose done button credits the reward. The free-gem tests take
// the same road from a button placed in a scene.
class NotesGifts : public testing::Test {
 protected:
  std::string gift(int k) { return "buWacthAds" + std::to_string(k); }
  engine::Color giftTint(int k) { return game.tint(POP_UP::reward, gift(k)); }
  engine::Color markerTint(int k) { return game.tint(POP_UP::reward, gift(k) + "/imaMarker"); }
  // Hides first so that the show is a fresh opening, which is when the gifts are painted from
  // iIndex. Writing iIndex by itself repaints nothing.
  void reopen() {
    game.uiManager().HidePopup(POP_UP::reward);
    game.show(POP_UP::reward);
  }
  /// Presses gift `k`, finishes its video and waits for the note.
  void watchGift(int k, ShowResult result = ShowResult::Finished) {
    // The order matters: the press starts the video, end closes it with the result, and 0.6
    // seconds outlasts the half second the note waits.
    game.press(POP_UP::reward, gift(k));
    game.video().end(result);
    game.run(0.6f);
  }

  ShopGame game;
};

TEST_F(NotesGifts, TheNextGiftIsWhiteWithItsMarkerAndTheOthersGrayWithClearMarkers) {
  game.video().ready = true;
  // Round 5 is the state with no gift left: no k equals 5, so all four are expected gray with
  // clear markers.
  for (int next = 1; next <= 5; ++next) {
    SCOPED_TRACE(next);
    VideoReward::iIndex = next;
    reopen();
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(giftTint(k), k == next ? VideoReward::kNext : VideoReward::kOther) << k;
      EXPECT_EQ(markerTint(k), k == next ? VideoReward::kMarkerShown : VideoReward::kMarkerClear)
          << k;
    }
  }
}

TEST_F(NotesGifts, WithNoVideoReadyAllGiftsAreGrayAndTheMarkersKeepTheirLooks) {
  game.video().ready = true;
  VideoReward::iIndex = 2;
  // This showing, with a video ready, paints marker 2 as shown. The second showing, without a
  // video, must then gray the gifts and leave that marker alone.
  game.show(POP_UP::reward);
  game.video().ready = false;
  reopen();
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(giftTint(k), VideoReward::kOther) << k;
    EXPECT_EQ(markerTint(k), k == 2 ? VideoReward::kMarkerShown : VideoReward::kMarkerClear) << k;
  }
}

TEST_F(NotesGifts, TakingAGiftMovesTheLooksToTheNextGiftAtOnce) {
  game.video().ready = true;
  game.video().readyAfterShow = false;  // the next video is still loading
  game.show(POP_UP::reward);
  game.press(POP_UP::reward, gift(1));
  // The video is still running here, so the turn and the looks move on the press itself and do not
  // wait for the result.
  EXPECT_EQ(VideoReward::iIndex, 2);
  EXPECT_EQ(giftTint(1), VideoReward::kOther);
  EXPECT_EQ(markerTint(1), VideoReward::kMarkerClear);
  EXPECT_EQ(giftTint(2), VideoReward::kNext);
  EXPECT_EQ(markerTint(2), VideoReward::kMarkerShown);
  // A press out of turn leaves them as they are.
  game.video().ready = true;
  // With a video ready again, the turn is the only reason left to refuse gift 4.
  game.press(POP_UP::reward, gift(4));
  EXPECT_EQ(giftTint(2), VideoReward::kNext);
  EXPECT_EQ(giftTint(4), VideoReward::kOther);
}

TEST_F(NotesGifts, GiftsOutOfTurnOrWithoutAVideoOnlyClick) {
  struct Case {
    int index, pressed;
    bool ready;
  };
  // The first four rows have a video but the wrong turn, index 5 meaning that no gift is left. The
  // last has the right turn but no video, so each condition is seen to refuse by itself.
  const Case cases[] = {{1, 2, true}, {1, 4, true}, {3, 2, true}, {5, 4, true}, {1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "next " << c.index << ", pressed " << c.pressed);
    game.video().ready = c.ready;
    VideoReward::iIndex = c.index;
    reopen();
    game.video().shown.clear();
    game.mark();
    game.press(POP_UP::reward, gift(c.pressed));
    EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_next"});
    EXPECT_EQ(VideoReward::iIndex, c.index);
    EXPECT_TRUE(game.video().shown.empty());
    EXPECT_TRUE(game.since("ad.show").empty());
  }
}

TEST_F(NotesGifts, AGiftInTurnStartsItsVideoAndIsUsedUpEvenIfTheVideoIsSkipped) {
  game.video().ready = true;
  game.show(POP_UP::reward);
  game.mark();
  watchGift(1, ShowResult::Skipped);
  EXPECT_EQ(VideoReward::iIndex, 2);
  EXPECT_EQ(game.video().shown, std::vector<std::string>{"rewardedVideo"});
  ASSERT_EQ(game.since("ad.show").size(), 1u);
  EXPECT_EQ(game.since("ad.show")[0]["reward"], "gift_1");
  EXPECT_FALSE(game.showing(POP_UP::note)) << "a skipped video pays nothing";
  // A new record holds 3 bombs; a paid gift_1 would have made it 4.
  EXPECT_EQ(game.player().BOMB, 3);
  // Pressing gift 1 again does nothing: it is gone for this run.
  game.press(POP_UP::reward, gift(1));
  EXPECT_EQ(VideoReward::iIndex, 2);
  EXPECT_EQ(game.video().shown.size(), 1u);
}

TEST_F(NotesGifts, TheFourGiftsPayOutInOrderThroughTheNote) {
  game.video().ready = true;
  game.show(POP_UP::shop);
  game.press(POP_UP::shop, "buReady");
  ASSERT_TRUE(game.showing(POP_UP::reward));
  const char* ids[] = {"gift_1", "gift_2", "gift_3", "gift_4"};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    // Marking in each round limits the counts of saves, log lines and reports below to one gift.
    game.mark();
    game.press(POP_UP::reward, gift(k));
    game.video().end(ShowResult::Finished);
    // The first 0.3 seconds falls short of the half second and the next 0.3 passes it, so the two
    // checks enclose the moment the note opens.
    game.run(0.3f);
    EXPECT_FALSE(game.showing(POP_UP::note)) << "the note waits half a second after the video";
    game.run(0.3f);
    ASSERT_TRUE(game.showing(POP_UP::note));
    EXPECT_EQ(ui::Note::NOTE_CONTENT, ids[k - 1]);
    EXPECT_FALSE(game.in(POP_UP::note, "buBack").activeSelf());
    EXPECT_EQ(game.since("reward.open").size(), 1u);
    // Kept at once (a kill now loses nothing), credited only on done.
    EXPECT_EQ(game.saves(), 1) << "the watched gift is saved as waiting";
    EXPECT_EQ(game.player().LIST_PENDING_REWARD, std::vector<std::string>{ids[k - 1]});
    // Each of the four gifts holds at least one bomb, so a growing bomb count proves the payment
    // in every round.
    const int bombs = game.player().BOMB;
    game.press(POP_UP::note, "buDone");
    EXPECT_GT(game.player().BOMB, bombs);
    EXPECT_TRUE(game.player().LIST_PENDING_REWARD.empty());
    EXPECT_EQ(game.saves(), 2);
    EXPECT_EQ(game.analytics(),
              std::vector<std::string>{std::string("WATCH_ADS watch_ad=") + ids[k - 1]});
    // The gifts stay open under the note; the next round relies on this to press the next one.
    EXPECT_TRUE(game.showing(POP_UP::reward));
  }
  EXPECT_EQ(VideoReward::iIndex, 5);
  // From a new record: 3 bombs + 1 + 2 + 2 + 3, 3 clocks + 1 + 2 + 3, every one-level item at 1.
  const auto& p = game.player();
  EXPECT_EQ(p.BOMB, 11);
  EXPECT_EQ(p.CLOCK, 9);
  // Gifts 1 and 4 both hold this item, yet the count is 1: a gift raises it from 0 to 1 and adds
  // nothing after that.
  EXPECT_EQ(p.GOLD_WATER, 1);
  EXPECT_EQ(p.DIAMOND_WATER, 1);
  EXPECT_EQ(p.ZIPPER, 1);
  EXPECT_EQ(p.BOOK, 1);
  EXPECT_EQ(p.LUCKY_LOVER, 1);
  EXPECT_EQ(p.GEM(), 20);
  // All four taken: all gray, no marker.
  reopen();
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(giftTint(k), VideoReward::kOther);
    EXPECT_EQ(markerTint(k), VideoReward::kMarkerClear);
  }
}

TEST_F(NotesGifts, CloseHidesTheGiftsWithTheForwardClickAndStartLoadsTheLevel) {
  game.video().ready = true;
  game.show(POP_UP::reward);
  game.mark();
  game.press(POP_UP::reward, "buClose");
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_next"});
  EXPECT_FALSE(game.showing(POP_UP::reward));

  game.show(POP_UP::reward);
  game.mark();
  game.press(POP_UP::reward, "buStart");
  EXPECT_EQ(game.sounds(), std::vector<std::string>{"ui_click_next"});
  EXPECT_TRUE(game.showing(POP_UP::reward)) << "start does not hide the popup first";
  game.run(1.0f);
  EXPECT_EQ(game.world().activeScene(), "Gameplay");
}

class NotesFreeGem : public testing::Test {
 protected:
  /// A scene with the free-gem button, as the menu holds it.
  void buildScene() {
    // The builder stores the address of the button it has just made, so after a second buildScene
    // the tests look at the new button and not at the one from the scene that was left.
    game.world().registerScene("FreeGemScene", [this](engine::World& w) {
      auto canvas = engine::Object::make("SceneCanvas");
      canvas->add<engine::Canvas>();
      button = &scenes::addFreeGemButton(*canvas, {220, -560, 0});
      w.spawn(canvas);
    });
    game.world().loadScene("FreeGemScene");
    game.step();
  }
  bool visible() { return button && button->object().activeInScene(); }

  ShopGame game;
  // Not owned: the button lives in the spawned canvas. Null until the scene is first built, which
  // visible() allows for.
  ui::WatchAdForFreeGem* button = nullptr;
};

TEST_F(NotesFreeGem, HiddenForTheSceneWhenNoVideoIsReadyAndBackWithTheSceneLoadedAnew) {
  buildScene();
  EXPECT_FALSE(visible());
  game.video().ready = true;
  game.run(1.0f);
  EXPECT_FALSE(visible()) << "nothing shows it again in this scene";
  buildScene();
  EXPECT_TRUE(visible());
}

TEST_F(NotesFreeGem, APressPlaysAFreeGemVideoWithoutAClickAndTheNotePaysTheGems) {
  game.video().ready = true;
  buildScene();
  ASSERT_TRUE(visible());
  game.player().GEM(7);
  game.mark();
  // Clicked directly, because game.press looks inside a popup and this button hangs in the scene.
  button->buWatchAds->click();
  EXPECT_TRUE(game.sounds().empty());
  ASSERT_EQ(game.since("ad.show").size(), 1u);
  EXPECT_EQ(game.since("ad.show")[0]["reward"], "free_gem");
  game.video().end(ShowResult::Finished);
  game.run(0.6f);
  ASSERT_TRUE(game.showing(POP_UP::note));
  EXPECT_EQ(game.text(POP_UP::note, "txtContent"), "You have received 50 coins");
  // The watched video alone pays nothing: the balance stays at 7 until done adds 50, giving 57.
  EXPECT_EQ(game.player().GEM(), 7);
  game.press(POP_UP::note, "buDone");
  EXPECT_EQ(game.player().GEM(), 57);
}

TEST_F(NotesFreeGem, APressWhenTheVideoIsNoLongerReadyDoesNothing) {
  game.video().ready = true;
  buildScene();
  // A video was ready when the scene was built, so only a new check at the press can stop this
  // one.
  game.video().ready = false;
  game.mark();
  button->buWatchAds->click();
  EXPECT_TRUE(game.video().shown.empty());
  // A full second goes past the half-second wait, so the note of a queued reward would be open by
  // now.
  game.run(1.0f);
  EXPECT_FALSE(game.showing(POP_UP::note));
}

}  // namespace
