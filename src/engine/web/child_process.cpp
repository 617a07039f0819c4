// A browser page starts no programs: the level check says so and the editor carries on.

#include "engine/child_process.hpp"

#include "engine/log.hpp"

namespace engine {

ChildProcess::~ChildProcess() = default;

bool ChildProcess::start(const std::string& program, const std::vector<std::string>&) {
  log::warn("cannot start " + program + ": a browser page runs no helper programs");
  return false;
}

std::vector<std::string> ChildProcess::readLines() {
  return {};
}

std::vector<std::string> ChildProcess::readToEnd() {
  return {};
}

bool ChildProcess::running() {
  return false;
}

void ChildProcess::stop() {}

}  // namespace engine
