#include "engine/prefs.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/log.hpp"

namespace engine {

bool readFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

bool writeFileAtomic(const std::filesystem::path& file, const std::string& bytes) {
  auto tmp = file;
  tmp += fmt::format(".tmp{}", static_cast<long>(::getpid()));
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
#ifdef __EMSCRIPTEN__
  // In a browser the folder is held in memory: the page stores it in IndexedDB now.
  EM_ASM(if (Module.persistData) Module.persistData(););
#endif
  return true;
}

void Prefs::open(std::filesystem::path file) {
  file_ = std::move(file);
  values_.clear();
  std::string text;
  if (!readFile(file_, text)) return;
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    log::warn(fmt::format("prefs: {} is not a JSON object; starting with no preferences",
                          file_.string()));
    return;
  }
  for (auto& [k, v] : doc.items())
    if (v.is_string()) values_[k] = v.get<std::string>();
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Prefs::setString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
}

bool Prefs::save() {
  if (readOnly_) return true;
  if (file_.empty()) return false;
  nlohmann::json doc(values_);
  if (writeFileAtomic(file_, doc.dump(2) + "\n")) return true;
  log::warn(fmt::format("prefs: could not write {}", file_.string()));
  return false;
}

void Prefs::deleteAll() {
  values_.clear();
  save();
}

}  // namespace engine
