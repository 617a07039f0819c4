#include "player/the_records_manager.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/managers.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace player {

engine::Ref<TheRecordsManager> TheRecordsManager::Instance;

TheRecordsManager& addRecordsManager(engine::Object& o) {
  return o.add<TheRecordsManager>();
}

void TheRecordsManager::onCreate() {
  if (!core::registerManager(Instance, *this)) return;
  engine::World& w = world();
  if (w.dataDir().empty()) return;
  file_ = w.dataDir() / "records.json";
  std::string text, error;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  if (!engine::readFile(file_, text)) {
    engine::log::error(
        fmt::format("RECORDS: {} cannot be read; they are not kept this run", file_.string()));
    file_.clear();  // never written over unseen
    return;
  }
  if (auto loaded = recordsFromJson(text, error)) {
    RECORDS = std::move(*loaded);
    return;
  }
  // A broken file is kept aside, not lost: the records start again beside it.
  auto aside = file_;
  aside += ".broken";
  std::filesystem::rename(file_, aside, ec);
  engine::log::error(fmt::format("RECORDS: {} is broken ({}); kept as {}, the records start again",
                                 file_.string(), error, aside.string()));
}

std::filesystem::path TheRecordsManager::ReplayFile(const std::string& name) const {
  return name.empty() ? std::filesystem::path{} : world().dataDir() / name;
}

void TheRecordsManager::Add(LevelPlayed played) {
  const bool canWrite = !file_.empty() && !world().dataReadOnly;
  const std::string source = played.replay;
  const std::string before = played.daily ? RECORDS.daily.replay
                             : RECORDS.levels.count(played.level)
                                 ? RECORDS.levels.at(played.level).replay
                                 : std::string();
  // The replay named in the records must outlive the pruning of the recent ones: a copy of its
  // own, named by the play, made before the records point at it.
  played.replay = source.empty() || !canWrite ? std::string()
                  : played.daily ? fmt::format("replays/best/daily-{}.replay", played.day)
                                 : fmt::format("replays/best/level-{:03}-{}.replay", played.level,
                                               played.score);
  Records next = RECORDS;
  const bool best = addPlayed(next, played);
  if (best && !played.replay.empty()) {
    std::string text;
    std::error_code ec;
    std::filesystem::create_directories(ReplayFile(played.replay).parent_path(), ec);
    if (!engine::readFile(source, text) ||
        !engine::writeFileAtomic(ReplayFile(played.replay), text)) {
      engine::log::warn("RECORDS: the best replay could not be kept");
      played.replay.clear();
      next = RECORDS;
      addPlayed(next, played);
    }
  }
  RECORDS = std::move(next);
  world().trace().emit("records", {{"level", played.level},
                                   {"score", played.score},
                                   {"best", best},
                                   {"replay", best ? played.replay : ""}});
  if (!canWrite) return;
  if (!engine::writeFileAtomic(file_, recordsToJson(RECORDS))) {
    engine::log::warn(fmt::format("RECORDS: {} could not be written", file_.string()));
    return;
  }
  // Only now does nothing name the old best's replay.
  std::error_code ec;
  if (best && !before.empty() && before != played.replay)
    std::filesystem::remove(ReplayFile(before), ec);
}

}  // namespace player
