#pragma once
// Reading and writing the game's own files safely: every read is of a regular file under a size
// limit, every write replaces the file atomically and durably.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// The largest file the game reads (save, prefs, ledger, levels, settings, scripts): a few
/// hundred times the largest real one, small enough that a huge or endless file cannot eat memory.
inline constexpr size_t kMaxReadBytes = 4u << 20;

/// Reads a whole regular file of at most `limit` bytes into `out`; false if it cannot be read.
/// A file that is there but not a regular file, or over the limit, is named in the log; a
/// missing file is not (callers decide whether that is normal).
bool readFile(const std::filesystem::path& file, std::string& out, size_t limit = kMaxReadBytes);

/// Writes `bytes` to `file` atomically: a temporary file "<file>.tmp<pid>" in the same folder,
/// made exclusively and never through a link, flushed, renamed over `file`, and the folder
/// flushed so the rename itself survives a power cut. False (and `file` untouched) if it could
/// not; errno then says why (ENOSPC for a full disk).
bool writeFileAtomic(const std::filesystem::path& file, const std::string& bytes);

/// Why a write failed with `error` (an errno value), in the words a player reads after "could
/// not be saved: " ("the disk is full").
std::string writeFailure(int error);

/// Whether `error` (an errno value) means the disk, or the player's share of it, has no room.
bool isOutOfRoom(int error);

/// Removes the temporary files ("*.tmp<pid>") that writeFileAtomic left in `folder` when its
/// process was killed mid-write, for every pid that is no longer running.
void removeStaleTempFiles(const std::filesystem::path& folder);

}  // namespace engine
