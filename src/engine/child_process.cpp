/*
 * Runs one program at a time and collects its standard output through a pipe. start spawns it,
 * readLines drains what has arrived into pending_ and cuts off whole lines, and readToEnd or stop
 * finishes the run. pid_ and out_ are -1 when there is nothing to reap or close, and are cleared
 * separately because output can outlast the process.
 */
#include "engine/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log.hpp"

extern char** environ;

namespace engine {

ChildProcess::~ChildProcess() {
  stop();
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& args) {
  stop();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    log::warn(std::string("cannot start a helper program: no pipe (") + std::strerror(errno) + ")");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int status = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go, or read would never report the end of output.
  close(fds[1]);
  if (status != 0) {
    close(fds[0]);
    pid_ = -1;
    log::warn("cannot start " + program + ": " + std::strerror(status));
    return false;
  }
  out_ = fds[0];
  // Only the read end stops blocking; the program's own writes still wait when the pipe is full.
  fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
  return true;
}

std::vector<std::string> ChildProcess::readLines() {
  std::vector<std::string> lines;
  if (out_ < 0) return lines;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n > 0) {
      pending_.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) {  // the program closed its output
      close(out_);
      out_ = -1;
    }
    break;  // nothing more for now (EAGAIN) or an error
  }
  for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
    lines.push_back(pending_.substr(0, end));
    pending_.erase(0, end + 1);
  }
  return lines;
}

std::vector<std::string> ChildProcess::readToEnd() {
  if (out_ >= 0) fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) & ~O_NONBLOCK);
  std::vector<std::string> lines = readLines();  // a blocking read runs to the end
  if (pid_ >= 0) {
    // Waiting comes after reading: a program stuck on a full pipe would never exit.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  return lines;
}

bool ChildProcess::running() {
  if (pid_ < 0) return false;
  int status = 0;
  // WNOHANG gives 0 while the program runs. A reaped pid may be reused, so it is forgotten before
  // stop could kill another process.
  if (waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
  return pid_ >= 0 || out_ >= 0;
}

void ChildProcess::stop() {
  if (pid_ >= 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (out_ >= 0) {
    close(out_);
    out_ = -1;
  }
  // A leftover half line must not be joined to the next program's output.
  pending_.clear();
}

}  // namespace engine
