// The replay file: what it writes reads back the same, and a damaged or foreign file is refused
// with a line that says where and why.

#include <gtest/gtest.h>

#include "app/replay_file.hpp"

namespace {

using app::parseReplay;
using app::Replay;

const char* kHeader =
    "tarnwick-replay 1 game=0.1.0 content=00ff scene=Gameplay level=3 mode=descovery seed=77 "
    "items=BOMB:3,CLOCK:0\n";

// Every header field is filled so the round trip covers them all. The seed is 2^64 - 1, which a
// signed integer or a double on the way through the text would not preserve. Two lines share step
// 96: steps may repeat but not go back, and the end line comes last.
Replay sample() {
  Replay r;
  r.header.game = "0.1.0";
  r.header.content = "00ff";
  r.header.scene = "Gameplay";
  r.header.level = 3;
  r.header.mode = "descovery";
  r.header.date = "2027-01-02";
  r.header.speed = 0.85;
  r.header.seed = 18446744073709551615ull;
  r.header.items = {{"BOMB", 3}, {"CLOCK", 0}};
  r.lines = {{66, "press", "target/buDone"},        {96, "down", "360.5 896"},
             {96, "check", "score=0 time=59.4833"}, {97, "key", "down Left Shift"},
             {300, "check", "score=100"},           {436, "end", "score=200 status=win"}};
  return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  std::string error;
  auto text = app::writeReplay(sample());
  auto back = parseReplay(text, error);
  ASSERT_TRUE(back) << error;
  // Writing the parsed replay again and comparing the texts covers each field the writer puts out,
  // without needing an equality operator on Replay.
  EXPECT_EQ(app::writeReplay(*back), text);
  EXPECT_EQ(back->header.seed, 18446744073709551615ull);
  EXPECT_EQ(back->header.date, "2027-01-02");
  // An exact comparison on purpose: the speed's text must read back to the same double, not merely
  // a near one.
  EXPECT_EQ(back->header.speed, 0.85);
  EXPECT_EQ(back->lines[3].rest, "down Left Shift");  // a key name with a blank in it
  EXPECT_EQ(back->lastStep(), 436);
}

TEST(ReplayFile, CommentsBlankLinesAndLaterHeaderFieldsAreLeftAlone) {
  std::string error;
  // The header may come after a comment and a blank line, and its CRLF ending must not stick to
  // the last value. An empty items= gives an empty list, and the unknown colour field raises no
  // error.
  auto r = parseReplay(std::string("# shared by a friend\n\n") +
                           "tarnwick-replay 1 game=0.1.0 content=00ff scene=Gameplay seed=1 "
                           "items= colour=blue\r\n5 down 1 2\r\n9 end score=0\n",
                       error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(r->header.items.empty());
  // The two lines are the down and the end; the end is kept as an ordinary entry in the list.
  EXPECT_EQ(r->lines.size(), 2u);
}

TEST(ReplayFile, ABrokenFileIsRefusedWithItsLineAndFault) {
  struct Case {
    std::string text, error;
  };
  const std::string h = kHeader;
  const Case cases[] = {
      {"", "the file is empty"},
      {"hello world\n", "line 1: not a Tarnwick replay"},
      {"tarnwick-replay 2 game=9\n", "line 1: made in replay format 2; this game reads format 1"},
      {"tarnwick-replay x\n", "line 1: format version 'x' is not a number"},
      {"tarnwick-replay 1 game=1 scene=Gameplay seed=1\n", "lacks one of game, content"},
      {"tarnwick-replay 1 game=1 content=a scene=G seed=-4\n", "the header's seed '-4'"},
      {"tarnwick-replay 1 game=1 content=a scene=G seed=1 level=0\n", "the header's level '0'"},
      {"tarnwick-replay 1 game=1 content=a scene=G seed=1 items=BOMB\n", "the header's items"},
      {"tarnwick-replay 1 game=1 content=a scene=G seed=1 speed=2\n", "the header's speed '2'"},
      {"tarnwick-replay 1 game=1 content=a scene=G seed=1 speed=0.7x\n",
       "the header's speed '0.7x'"},
      {"tarnwick-replay 1 game=1 content=a scene=G seed=1 speed=nan\n", "the header's speed 'nan'"},
      {"tarnwick-replay 1 game=1 content=a scene=G seed=1 speed=\n", "the header's speed ''"},
      {"tarnwick-replay 1 game nothing\n", "not name=value"},
      {h + "12 down 1 2\n", "no end line (was it cut short?)"},
      {h + "12 down 1 2\n3 up 1 2\n4 end score=0\n", "line 3: step 3 comes after step 12"},
      {h + "0 down 1 2\n4 end score=0\n", "line 2: should be a step number"},
      {h + "x down\n4 end score=0\n", "line 2: should be a step number"},
      {h + "4 Down 1 2\n5 end score=0\n", "line 2: should be a step number"},
      {h + "4 check score 0\n5 end score=0\n", "line 2: a check holds name=value"},
      {h + "4 end score=0\n5 down 1 2\n", "line 3: nothing may follow the end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(parseReplay(c.text, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Blanks separate fields and the equals sign separates name from value, so commas and semicolons
// may stand inside a value. A value may be empty, but a name may not, and a word without an equals
// sign fails the whole split.
TEST(ReplayFile, FieldsSplitAndJoin) {
  auto fields = app::splitFields("score=12 hooks=0.1,2;3,4 empty=");
  ASSERT_TRUE(fields);
  ASSERT_EQ(fields->size(), 3u);
  EXPECT_EQ((*fields)[1].second, "0.1,2;3,4");
  EXPECT_EQ((*fields)[2].second, "");
  EXPECT_EQ(app::joinFields(*fields), "score=12 hooks=0.1,2;3,4 empty=");
  EXPECT_FALSE(app::splitFields("score"));
  EXPECT_FALSE(app::splitFields("=3"));
}

}  // namespace
