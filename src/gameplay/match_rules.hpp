#pragma once
// The rules of a two-player match: its modes, who wins, and the result as the players read it.
//
// Versus: each player scores for themself; when the time is up or the field is empty the higher
// score wins and equal scores are a draw. Co-op: both score into one shared score, won or lost
// against the level's target by the one-player rule (at least three tenths of its total value).
// Versus the computer is a versus match whose second player is the game.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/enums.hpp"

namespace gameplay {

enum class MatchMode { versus, coop, computer };

/// The mode's name as the trace writes it: "versus", "coop", "computer".
std::string_view matchModeName(MatchMode mode);

/// Everything the end of a match decides, worked out once by decideMatch; the scene's result
/// panel, its status and its trace line only read it.
struct MatchResult {
  MatchMode mode = MatchMode::versus;
  int32_t score1 = 0, score2 = 0;
  /// The level's total value (the co-op target).
  int32_t target = 0;
  /// Versus: 1 or 2, or 0 for a draw. Co-op: 0.
  int winner = 0;
  /// Co-op: the shared score reached the target.
  bool coopWon = false;
  /// Versus the computer: the side it played (1 or 2) and its strength as shown ("HARD").
  int computer = 0;
  std::string strength;
  /// The status the match ends in: gameover for a lost co-op match, win for any other end.
  core::TheEnumManager::GAME_STATUS status = core::TheEnumManager::GAME_STATUS::win;
  /// Someone won (a player, or the team): the panel opens with the win sound, else the fail one.
  bool cheered = false;

  /// The result popup's title: "PLAYER 1 WINS!", "PLAYER 2 WINS!", "DRAW!", "COMPUTER WINS!"
  /// when the computer won, or in co-op the one-player texts "YOU WIN!" and "GAME OVER".
  std::string title() const;
  /// The line under the scores: the computer's strength and winch ("COMPUTER: HARD, LEFT"),
  /// empty in the other modes.
  std::string computerLine() const;
  /// The trace's name of the outcome: "player1", "player2", "draw", "win", "gameover".
  std::string outcome() const;
};

/// Decides a match that has ended from each player's score; in co-op their sum is the shared
/// score held against `target`, the level's total value.
MatchResult decideMatch(MatchMode mode, int32_t score1, int32_t score2, int32_t target);

}  // namespace gameplay
