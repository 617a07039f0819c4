#pragma once
// The analytics service as the game sees it: a dependency check and events with one parameter.
// The desktop build plugs in LocalAnalytics (local_analytics.hpp). Calls run on the main thread;
// the check's completion arrives on a later frame.

#include <cstdint>
#include <functional>
#include <string>

namespace services::analytics {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther
};
const char* statusName(DependencyStatus status);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Checks (and fixes) what the service needs; `done` receives the status.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName,
                        const std::string& parameterValue) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName,
                        int64_t parameterValue) = 0;
};

}  // namespace services::analytics
