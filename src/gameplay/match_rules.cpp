/*
 * Turns two final scores into one MatchResult and words it for the result panel and the trace.
 * decideMatch leaves computer and strength at their defaults, so computerLine stays empty until a
 * caller fills them in.
 */
#include "gameplay/match_rules.hpp"

#include "core/rules.hpp"
#include "core/saturating.hpp"

namespace gameplay {

std::string_view matchModeName(MatchMode mode) {
  switch (mode) {
    case MatchMode::versus:
      return "versus";
    case MatchMode::coop:
      return "coop";
    case MatchMode::computer:
      return "computer";
  }
  return "";
}

MatchResult decideMatch(MatchMode mode, int32_t score1, int32_t score2, int32_t target) {
  using GAME_STATUS = core::TheEnumManager::GAME_STATUS;
  MatchResult r;
  r.mode = mode;
  r.score1 = score1;
  r.score2 = score2;
  r.target = target;
  if (mode == MatchMode::coop) {
    // The saturating sum keeps two huge scores from wrapping to a negative total and losing the
    // match.
    r.coopWon = core::isLevelWon(target, core::saturatingAdd(score1, score2));
    r.cheered = r.coopWon;
    r.status = r.coopWon ? GAME_STATUS::win : GAME_STATUS::gameover;
  } else {
    // 450 against 300 gives 1, 300 against 300 gives 0; a draw keeps the default status win but is
    // not cheered.
    r.winner = score1 > score2 ? 1 : score2 > score1 ? 2 : 0;
    r.cheered = r.winner != 0;
  }
  return r;
}

std::string MatchResult::title() const {
  if (mode == MatchMode::coop) return coopWon ? "YOU WIN!" : "GAME OVER";
  if (winner == 0) return "DRAW!";
  // Winner and computer both count sides from 1, so they compare directly.
  if (mode == MatchMode::computer && winner == computer) return "COMPUTER WINS!";
  return "PLAYER " + std::to_string(winner) + " WINS!";
}

std::string MatchResult::computerLine() const {
  if (mode != MatchMode::computer || computer == 0) return {};
  return "COMPUTER: " + strength + ", " + (computer == 1 ? "LEFT" : "RIGHT");
}

std::string MatchResult::outcome() const {
  if (mode == MatchMode::coop) return coopWon ? "win" : "gameover";
  if (winner == 0) return "draw";
  return "player" + std::to_string(winner);
}

}  // namespace gameplay
