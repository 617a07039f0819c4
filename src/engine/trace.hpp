#pragma once
// The trace: one JSON line per observable event, {"t","rt","frame","ev", fields…}. Tests read it,
// so event names and fields are a stable vocabulary. Only the JSON library's declarations are
// here, as nearly every file sees this one through the world: a file that writes fields includes
// <nlohmann/json.hpp> itself.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Time;

class Trace {
 public:
  ~Trace();
  /// Starts writing to `file` (truncated). Without a file, events are dropped.
  bool open(const std::filesystem::path& file);
  /// Whether every event so far reached the file (false once a write failed, a full disk).
  bool writing() const { return out_ && !failed_; }
  void close();
  bool enabled() const { return out_ != nullptr; }
  void bind(const Time* time) { time_ = time; }
  /// Writes one event with its fields (an object, may be empty).
  void emit(const std::string& ev, const nlohmann::json& fields);
  /// Writes one event without fields.
  void emit(const std::string& ev);
  /// Hands every event, written to a file or not, to `watcher` too (the automation runner's
  /// expectations, the statistics of a level); the number returned stops it in unwatch.
  using Watcher = std::function<void(const std::string& ev, const nlohmann::json& fields)>;
  int watch(Watcher watcher) {
    watchers_.emplace_back(++lastWatch_, std::move(watcher));
    return lastWatch_;
  }
  void unwatch(int id) {
    std::erase_if(watchers_, [id](auto& w) { return w.first == id; });
  }

 private:
  std::vector<std::pair<int, Watcher>> watchers_;
  int lastWatch_ = 0;
  std::FILE* out_ = nullptr;
  bool failed_ = false;
  const Time* time_ = nullptr;
};

}  // namespace engine
