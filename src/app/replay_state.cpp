/*
 * Describes a level as text that can be compared: levelState gives its state after a step,
 * contentHash the files it is played with. The recorder writes both into a replay and the player
 * computes them again, so changing a field's name or format, or what is hashed and in which order,
 * can make existing replays disagree. levelDecided tells the recorder when to write the end line.
 */
#include "app/replay_state.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <cstring>
#include <set>

#include "core/rules.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/main_code_gameplay.hpp"
#include "gameplay/main_code_multiplayer.hpp"
#include "gameplay/module_holder.hpp"
#include "player/the_player_data_manager.hpp"

namespace app {
namespace {

/// FNV-1a, 64 bits: small, stable across machines and versions.
struct Hash {
  uint64_t h = 0xcbf29ce484222325ull;
  void bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    // FNV-1a mixes the byte in before it multiplies; swapping the two would give other hashes. The
    // unsigned product simply wraps at 64 bits.
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  }
  // The terminating zero is hashed as a separator, so "ab" then "c" differs from "a" then "bc".
  void text(const std::string& s) { bytes(s.data(), s.size() + 1); }
  // Hashes the bits of the float without rounding: the smallest drift, or -0 in place of 0,
  // changes the result.
  void number(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    bytes(&u, sizeof u);
  }
};

// An inactive object is left out with everything below it, so switching an item off changes the
// hash. Children are taken in their order, which counts as well.
void hashTree(Hash& hash, const engine::Object& o) {
  if (!o.activeInScene()) return;
  hash.text(o.name());
  for (float f : {o.position.x, o.position.y, o.position.z, o.euler.z, o.scale.x}) hash.number(f);
  for (auto& child : o.children()) hashTree(hash, *child);
}

// A missing holder gives "-", so a match without hooks reads "-;-".
std::string hook(const gameplay::Module_Holder* h) {
  if (!h) return "-";
  auto p = h->object().worldPosition();
  return fmt::format("{:.4f},{:.4f},{:.3f}", p.x, p.y, h->object().euler.z);
}

}  // namespace

StateFields levelState(engine::World& world) {
  using namespace gameplay;
  StateFields f;
  std::string score = "-", time = "-", status = "-", hooks;
  // The single-player scene is asked first, then the match; with neither, the dashes above stay.
  if (auto* g = MainCode_Gameplay::Instance.get()) {
    if (auto* p = player::ThePlayerDataManager::record()) score = std::to_string(p->iCurrentScore);
    time = fmt::format("{:.4f}", g->fCurrentTime);
    status = std::string(core::nameOf(g->eGAME_STATUS));
    hooks = hook(g->PLAYER_HOLDER.get());
  } else if (auto* m = dynamic_cast<MainCode_Multiplayer*>(PlayField::Instance.get())) {
    score = fmt::format("{},{}", m->SIDES[0].iScore, m->SIDES[1].iScore);
    time = fmt::format("{:.4f}", m->fCurrentTime);
    status = std::string(core::nameOf(m->eGAME_STATUS));
    hooks = hook(m->SIDES[0].hook.get()) + ";" + hook(m->SIDES[1].hook.get());
  }
  // Without a level nothing is mixed in, and the field shows the starting value of Hash.
  Hash field;
  auto* level = LevelConfig::Instance.get();
  if (level) hashTree(field, level->object());
  f.emplace_back("score", score);
  f.emplace_back("time", time);
  f.emplace_back("status", status);
  f.emplace_back("items", level ? std::to_string(level->iTotalItemInLevel) : "-");
  f.emplace_back("hooks", hooks.empty() ? "-" : hooks);
  // One random draw too many or too few shows here even before it has moved anything in the level.
  f.emplace_back("rng", fmt::format("{:016x}", world.random().state()));
  f.emplace_back("field", fmt::format("{:016x}", field.h));
  return f;
}

// False when neither kind of play scene exists. The recorder asks after each recorded step and
// ends the replay at the first true.
bool levelDecided() {
  using namespace gameplay;
  using S = core::TheEnumManager::GAME_STATUS;
  if (auto* g = MainCode_Gameplay::Instance.get())
    return g->eGAME_STATUS == S::win || g->eGAME_STATUS == S::gameover;
  if (auto* m = dynamic_cast<MainCode_Multiplayer*>(PlayField::Instance.get()))
    return m->phase() == MainCode_Multiplayer::Phase::over;
  return false;
}

// The set sorts the names and holds each once, so the order in which a directory is listed does
// not matter and a name found in both roots is hashed once.
std::string contentHash(const engine::Resources& resources, const ReplayHeader& header) {
  // Every name in either root, then each read as the game reads it (the overlay first).
  std::set<std::string> names{"rules"};
  const bool oneLevel = header.scene == core::nameOf(core::SCENE::Gameplay) &&
                        header.mode == core::nameOf(core::TheEnumManager::MODE::descovery);
  // level=3 asks for levelResource(2). The other levels are not listed in this case, so editing
  // them leaves the replay playable.
  if (oneLevel) names.insert(core::levelResource(header.level - 1));
  // The daily level is made from the item definitions alone.
  const bool anyLevel = !oneLevel && header.date.empty();
  // Item files count for every replay. The levels folder is added only for an undated replay that
  // is not a single descovery level, such as a match; there a change to any level file changes the
  // hash.
  for (const char* folder : {"4_Items", "5_Levels"}) {
    if (!anyLevel && folder == std::string_view("5_Levels")) continue;
    for (const auto& root : {std::optional(resources.contentRoot()), resources.overlayRoot()}) {
      // With an error code the iterator does not throw: a root that lacks the folder just adds no
      // names.
      std::error_code ec;
      if (!root) continue;
      for (auto& e : std::filesystem::directory_iterator(*root / folder, ec))
        if (e.path().extension() == ".json")
          names.insert(std::string(folder) + "/" + e.path().stem().string());
    }
  }
  Hash hash;
  for (auto& name : names) {
    auto text = resources.readText(name, ".json");
    if (!text) continue;
    // The name is hashed along with the text, so the same text under another name gives another
    // hash.
    hash.text(name);
    hash.text(*text);
  }
  // Padded to 16 digits, because loadReplay compares the hashes as strings.
  return fmt::format("{:016x}", hash.h);
}

}  // namespace app
