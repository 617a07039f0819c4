#pragma once
// A helper program run beside the game (the level check's computer player): started with its
// arguments, its standard output read line by line without ever blocking a frame, stopped and
// reaped when it is no longer wanted. No shell takes part.

#include <sys/types.h>
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  /// Stops the program if it still runs.
  ~ChildProcess();

  /// Runs `program` with `args` (args[0] is its name); false (and a log line) if it cannot start.
  bool start(const std::string& program, const std::vector<std::string>& args);
  /// The whole lines it has written since the last call.
  std::vector<std::string> readLines();
  /// Waits for it to end; the lines it wrote that were not read yet.
  std::vector<std::string> readToEnd();
  /// Whether it still runs (an ended program is reaped here).
  bool running();
  /// Ends it at once.
  void stop();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace engine
