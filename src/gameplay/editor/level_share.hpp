#pragma once
// Levels shared between players: a level as one line of text to copy and paste, and a level file
// brought in from elsewhere. Neither is trusted: the text must be ours, of a version we read, and
// unchanged since it was made; what it holds must stay within the limits of a level the editor
// could have made (known kinds of item, a sensible count and size, short names, positions near
// the field, a built-in background). Anything else is refused with one line that says why.
//
// The line: "TWL1." + Base64 of the level's JSON (the file format, compact) + "." + eight hex
// digits checking the Base64 text (FNV-1a, 32 bits).

#include <optional>
#include <string>

#include "gameplay/level_file.hpp"

namespace engine {
class Resources;
}

namespace gameplay::editor {

/// The longest line and file accepted, bytes.
inline constexpr size_t kMostShareBytes = 64 * 1024;

/// What an import gives: the level, or why it was refused.
struct Imported {
  std::optional<LevelLayout> level;
  std::string error;
};

/// The one line that carries `layout`.
std::string shareText(const LevelLayout& layout);
/// The level a pasted line carries (blanks around it are ignored).
Imported fromShareText(const engine::Resources& resources, const std::string& text);
/// The level in a level file's text, named `file` in messages.
Imported fromLevelJson(const engine::Resources& resources, const std::string& text,
                       const std::string& file);

}  // namespace gameplay::editor
