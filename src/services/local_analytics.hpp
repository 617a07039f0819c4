#pragma once
// The desktop analytics service: each event becomes one JSON line {"name","param","value"}
// appended to analytics.jsonl in the player data folder and an `analytics` line in the trace.
// The dependency check always finds what it needs, on the next frame.

#include <filesystem>
#include <nlohmann/json.hpp>

#include "services/analytics_service.hpp"

namespace services {

class LocalAnalytics : public analytics::AnalyticsService {
 public:
  /// Events go to `file`; an empty path keeps them to the trace.
  explicit LocalAnalytics(std::filesystem::path file);

  void CheckAndFixDependenciesAsync(std::function<void(analytics::DependencyStatus)> done) override;
  void LogEvent(const std::string& name, const std::string& parameterName,
                const std::string& parameterValue) override;
  void LogEvent(const std::string& name, const std::string& parameterName,
                int64_t parameterValue) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void write(nlohmann::json line);
  std::filesystem::path file_;
  bool warned_ = false;
};

}  // namespace services
