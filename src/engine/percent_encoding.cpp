// Percent-encoding for links, apart from the desktop's opener so the browser build has it too.

#include <fmt/format.h>

#include "engine/links.hpp"

namespace engine {

std::string percentEncoded(std::string_view text, std::string_view keep) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~' || keep.find(c) != keep.npos;
    if (plain)
      out += c;
    else
      out += fmt::format("%{:02X}", u);
  }
  return out;
}

}  // namespace engine
