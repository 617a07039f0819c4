/*
 * Hands each event to the watchers, then, while a file is open, writes it as one JSON line stamped
 * from the bound clock, or with zeros without one.
 */
#include "engine/trace.hpp"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/time.hpp"

namespace engine {

namespace {

/// JSON text of `value`; bytes that are not UTF-8 (a save field, a data path) become U+FFFD.
std::string dumpText(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Trace::~Trace() {
  close();
}

bool Trace::open(const std::filesystem::path& file) {
  close();
  out_ = std::fopen(file.c_str(), "w");
  failed_ = false;
  return out_ != nullptr;
}

void Trace::close() {
  if (out_) std::fclose(out_);
  // A second close, as from the destructor, then does nothing.
  out_ = nullptr;
}

void Trace::emit(const std::string& ev) {
  emit(ev, nlohmann::json::object());
}

void Trace::emit(const std::string& ev, const nlohmann::json& fields) {
  for (auto& [id, watcher] : watchers_) watcher(ev, fields);
  if (!out_) return;
  double t = time_ ? time_->time : 0, rt = time_ ? time_->realTime : 0;
  int frame = time_ ? time_->frame : 0;
  // The object is left open here: each field brings its own leading comma, and the closing brace
  // comes last.
  std::string line =
      fmt::format(R"({{"t":{:.4f},"rt":{:.4f},"frame":{},"ev":{})", t, rt, frame, dumpText(ev));
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) line += fmt::format(",{}:{}", dumpText(k), dumpText(v));
  line += "}\n";
  // Flushed per event, so lines written before a crash survive; a failure sticks until the next
  // open.
  if (std::fputs(line.c_str(), out_) < 0 || std::fflush(out_) != 0) failed_ = true;
}

}  // namespace engine
