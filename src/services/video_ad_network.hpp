#pragma once
// The video ad network as the game sees it: full-screen videos and rewarded videos by placement.
// The desktop build plugs in LocalVideoNetwork (local_ad_networks.hpp). Every call and every
// result callback runs on the engine's main thread.

#include <functional>
#include <string>

namespace services::video {

enum class ShowResult { Failed, Skipped, Finished };

/// The name of a result as the trace writes it: "failed", "skipped", "finished".
const char* resultName(ShowResult result);

struct ShowOptions {
  /// Called once when the video is over (or could not be shown).
  std::function<void(ShowResult)> resultCallback;
};

class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  /// Whether the default placement can show a video now.
  virtual bool IsReady() const = 0;
  /// Shows a video of the default placement, with no result callback.
  virtual void Show() = 0;
  /// Shows a video of `placementId`; `options.resultCallback` receives how it ended.
  virtual void Show(const std::string& placementId, ShowOptions options) = 0;
};

}  // namespace services::video
