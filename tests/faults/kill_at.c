// A preloaded library that stops the game dead (SIGKILL, as a power cut or the task killer
// would) just before or just after its K-th write, fsync or rename of a file in one folder.
//
//   FAULT_DIR=DIR    the folder watched (the data folder); nothing else is counted
//   FAULT_AT=K       the step to stop at, from 1; 0 or unset: count only, never stop
//   FAULT_WHEN=after stop once step K is done (default: before it starts)
//   FAULT_LOG=FILE   one line per step, "K op path", for the harness to see what each step was
//
// Only the calls the game makes itself are seen (the C library's own stdio writes are not), and
// those are exactly the calls of its atomic saves.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static char watched[PATH_MAX];
static size_t watchedLength;
static long stopAt;
static int stopAfter;
static int logFd = -1;
static long steps;
static ssize_t (*realWrite)(int, const void*, size_t);
static int (*realFsync)(int);
static int (*realRename)(const char*, const char*);

__attribute__((constructor)) static void setUp(void) {
  realWrite = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  realFsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  realRename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  const char* dir = getenv("FAULT_DIR");
  if (!dir || !realpath(dir, watched)) return;
  watchedLength = strlen(watched);
  const char* at = getenv("FAULT_AT");
  stopAt = at ? atol(at) : 0;
  const char* when = getenv("FAULT_WHEN");
  stopAfter = when && strcmp(when, "after") == 0;
  const char* log = getenv("FAULT_LOG");
  if (log) logFd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

/// Whether `path` (absolute, resolved) is the watched folder or lies in it.
static int inWatched(const char* path) {
  return watchedLength && strncmp(path, watched, watchedLength) == 0 &&
         (path[watchedLength] == '\0' || path[watchedLength] == '/');
}

static int fdWatched(int fd, char* path) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, PATH_MAX - 1);
  if (n < 0) return 0;
  path[n] = '\0';
  return inWatched(path);
}

static int nameWatched(const char* name, char* path) {
  // The target of a rename need not exist yet: resolve its folder.
  char folder[PATH_MAX];
  snprintf(folder, sizeof folder, "%s", name);
  char* slash = strrchr(folder, '/');
  const char* base = name;
  if (slash) {
    *slash = '\0';
    base = slash + 1;
  } else {
    strcpy(folder, ".");
  }
  char resolved[PATH_MAX];
  if (!realpath(folder[0] ? folder : "/", resolved)) return 0;
  size_t a = strlen(resolved), b = strlen(base);
  if (a + 1 + b >= PATH_MAX) return 0;
  memcpy(path, resolved, a);
  path[a] = '/';
  memcpy(path + a + 1, base, b + 1);
  return inWatched(path);
}

static void step(const char* op, const char* path, int done) {
  if (!done) {
    ++steps;
    if (logFd >= 0) {
      char line[PATH_MAX + 64];
      int n = snprintf(line, sizeof line, "%ld %s %s\n", steps, op, path);
      realWrite(logFd, line, (size_t)n);
    }
  }
  if (stopAt == steps && done == stopAfter) kill(getpid(), SIGKILL);
}

ssize_t write(int fd, const void* buf, size_t count) {
  char path[PATH_MAX];
  if (!watchedLength || fd == logFd || !fdWatched(fd, path)) return realWrite(fd, buf, count);
  step("write", path, 0);
  ssize_t r = realWrite(fd, buf, count);
  step("write", path, 1);
  return r;
}

int fsync(int fd) {
  char path[PATH_MAX];
  if (!watchedLength || !fdWatched(fd, path)) return realFsync(fd);
  step("fsync", path, 0);
  int r = realFsync(fd);
  step("fsync", path, 1);
  return r;
}

int rename(const char* from, const char* to) {
  char path[PATH_MAX];
  if (!watchedLength || !nameWatched(to, path)) return realRename(from, to);
  step("rename", path, 0);
  int r = realRename(from, to);
  step("rename", path, 1);
  return r;
}
