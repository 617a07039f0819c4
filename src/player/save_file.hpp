#pragma once
// The save file's format, outside in: Base64 text of the AES encryption (TheEncryptionManager) of
// an XML document with root `Player` and one element per field of the record, in order:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Player xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
//   xmlns:xsd="http://www.w3.org/2001/XMLSchema">
//     <eMode>descovery</eMode>
//     ...
//     <LIST_STAR>
//       <int>3</int>
//     </LIST_STAR>
//     ...
//     <GEM>20</GEM>
//     <LIST_CREDITED_PURCHASE>            (only when not empty)
//       <string>local-…</string>
//     </LIST_CREDITED_PURCHASE>
//     <LIST_PENDING_REWARD>               (only when not empty)
//       <string>free_gem</string>
//     </LIST_PENDING_REWARD>
//   </Player>
//
// Reading is lenient about layout (whitespace, attribute order, unknown elements) and strict
// about values: a field whose text is not valid for it (not a number, no mode) makes the whole
// document unreadable. One rule for a number outside what play can make (negative gems, 7 stars,
// more digits than any integer holds): it is held to the nearest value in range, with a log line
// naming the field, never a fresh record. A missing element keeps its default, with a log line.

#include <optional>
#include <string>
#include <string_view>

#include "player/the_player_data_manager.hpp"

namespace player {

using Player = ThePlayerDataManager::Player;

/// The XML document of `record`: two-space indentation, list items four, line feeds.
std::string SerializePlayer(const Player& record);
/// The record in an XML document, or nothing; `why` (optional) receives the reason.
std::optional<Player> ParsePlayer(std::string_view xml, std::string* why = nullptr);

/// The save file's bytes for `record`; nothing if the passphrase is too short.
std::optional<std::string> EncodeSaveFile(const Player& record, std::string_view passphrase);
/// The record in a save file's bytes, or nothing; `why` (optional) receives the reason.
std::optional<Player> DecodeSaveFile(std::string_view bytes, std::string_view passphrase,
                                     std::string* why = nullptr);

}  // namespace player
