/*
 * Turns each event into one JSON object and hands it to two independent outputs, the current
 * world's trace and a file opened for append; both LogEvent overloads end in write and differ only
 * in whether the value is stored as a JSON string or a number.
 */
#include "services/local_analytics.hpp"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "services/main_thread.hpp"

namespace services {

LocalAnalytics::LocalAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void LocalAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(analytics::DependencyStatus)> done) {
  if (!done) return;
  runLater(0, [done] { done(analytics::DependencyStatus::Available); });
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
  write({{"name", name}, {"param", parameterName}, {"value", parameterValue}});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              int64_t parameterValue) {
  write({{"name", name}, {"param", parameterName}, {"value", parameterValue}});
}

void LocalAnalytics::write(nlohmann::json line) {
  if (auto* w = engine::World::tryCurrent()) w->trace().emit("analytics", line);
  if (file_.empty()) return;
  std::ofstream out(file_, std::ios::app);
  out << line.dump() << '\n';
  // Only the first failed append is logged; later events still try, because the file is opened
  // anew for each one.
  if (!out && !warned_) {
    warned_ = true;
    engine::log::warn(fmt::format("analytics: cannot append to {}", file_.string()));
  }
}

}  // namespace services
