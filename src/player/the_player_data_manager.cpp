#include "player/the_player_data_manager.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <cerrno>
#include <filesystem>

#include "core/managers.hpp"
#include "core/rules.hpp"
#include "core/screens.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "player/rewards.hpp"
#include "player/save_file.hpp"
#include "player/settings.hpp"
#include "player/the_encryption_manager.hpp"

namespace player {

namespace fs = std::filesystem;

engine::Ref<ThePlayerDataManager> ThePlayerDataManager::Instance;

namespace {

constexpr int32_t kMostLevels = 999;
/// A save is a few hundred bytes; thousands of levels won stay far below this.
constexpr size_t kMostSaveBytes = 1u << 20;
/// Room kept for the save: a record of every level won with every purchase remembered is
/// about 30 KiB in the file, and a save needs its new file beside the old one for a moment.
constexpr size_t kReserveBytes = 64u << 10;

enum class FileState { absent, present, unknown };

/// Whether something is at `path`; `unknown` when the folder cannot be looked into.
FileState fileState(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return FileState::present;
  return errno == ENOENT || errno == ENOTDIR ? FileState::absent : FileState::unknown;
}

/// Makes the data folder if it is missing, private to the user.
bool ensureFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  if (!fs::create_directories(folder, ec)) return fs::is_directory(folder, ec);
  // Only a folder made here is made private; one the player gave keeps its permissions.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  return true;
}

}  // namespace

void ThePlayerDataManager::onCreate() {
  if (!core::registerManager(Instance, *this)) return;
  registered_ = true;

  engine::World& w = world();
  Settings settings = loadSettings(w.resources());
  TheEncryptionManager::KEY_FOR_ENCRYPTION = settings.save_passphrase;
  GAME_INFO = loadGameInfo(w.resources(), settings.store_page_prefix, settings.desktop_store_page);
  LIST_IAP_CONFIG = loadIapPacks(w.resources());
  LIST_SUPPORT_ITEM = loadSupportItems(w.resources());

  if (w.dataDir().empty()) {
    engine::log::warn("SERIALZER: no player data folder: progress is kept for this run only");
    PATH_OF_PLAYER_DATA_XML.clear();
  } else {
    PATH_OF_PLAYER_DATA_XML = w.dataDir().string() + "/PlayerData.xml";
  }

  MAIN_PLAYER = Player();
  if (canPersist()) {
    reserve_ = engine::RoomReserve(w.dataDir() / ".reserve", kReserveBytes);
    // A file that cannot even be looked at counts as present: it is never written over unseen.
    if (fileState(PATH_OF_PLAYER_DATA_XML) != FileState::absent) {
      if (auto loaded = DeserialzerPlayerData()) {
        MAIN_PLAYER = std::move(*loaded);
        lastSaved_ = SerializePlayer(MAIN_PLAYER);
      }
    } else {
      SaveDataPlayer();
    }
    if (CanSave()) checkRoom();
  }
  TOTAL_LEVEL = GetTotalLevel();
  lastGems_ = MAIN_PLAYER.GEM();
}

void ThePlayerDataManager::onUpdate() {
  if (!registered_ || MAIN_PLAYER.GEM() == lastGems_) return;
  lastGems_ = MAIN_PLAYER.GEM();
  world().trace().emit("gems", {{"gems", lastGems_}});
}

void ThePlayerDataManager::onDeactivate() {
  if (!registered_) return;
  // The game quits with rewards unclaimed: they were watched, so they are paid now.
  for (const auto& id : MAIN_PLAYER.LIST_PENDING_REWARD) {
    CreditReward(MAIN_PLAYER, id, GEM_FOR_FREE);
    world().trace().emit("reward.claim", {{"id", id}, {"on_quit", true}});
  }
  MAIN_PLAYER.LIST_PENDING_REWARD.clear();
  if (!SaveDataPlayer() && CanSave()) {
    world().progressUnsaved = true;
    engine::log::error(
        fmt::format("SERIALZER: the game quits with progress unsaved: {}", saveFailure_));
  }
}

bool ThePlayerDataManager::onQuitAsked() {
  if (!registered_ || !HasUnsaved() || SaveDataPlayer()) return true;
  auto* screens = core::Screens::Instance.get();
  if (quitAsked_ || !screens) return true;  // asked again while the note is open: let go
  quitAsked_ = true;
  engine::log::warn(
      fmt::format("SERIALZER: quitting is held: progress is not saved ({})", saveFailure_));
  world().trace().emit("quit.held", {{"reason", saveFailure_}});
  screens->ShowNote(std::string(core::nameOf(core::NOTE::unsaved_quit)));
  return false;
}

bool ThePlayerDataManager::RetryBeforeQuit() {
  if (!SaveDataPlayer()) return false;
  quitAsked_ = false;
  world().requestQuit();
  return true;
}

bool ThePlayerDataManager::HasUnsaved() const {
  return CanSave() && (!lastSaved_ || *lastSaved_ != SerializePlayer(MAIN_PLAYER));
}

void ThePlayerDataManager::saveFailed(const std::string& reason) {
  // Told once until a save goes through again: the saves that fail after it (the win popup says
  // its own, and quitting asks) would only repeat it.
  if (saveFailure_.empty()) noticeDue_ = true;
  saveFailure_ = reason;
  engine::log::error(fmt::format(
      "SERIALZER: could not save to {}: {}; the previous save stays, and the progress waits for "
      "the next save",
      PATH_OF_PLAYER_DATA_XML, reason));
  world().trace().emit("save.failed", {{"reason", reason}});
}

void ThePlayerDataManager::checkRoom() {
  if (reserve_.make() || errno == EOPNOTSUPP) return;
  const int why = errno;
  if (!saveFailure_.empty()) return;  // the first save has said it already
  // No room for the reserve: can the folder take a save at all? The probe is the save's size.
  auto text = TheEncryptionManager::EncryptData(SerializePlayer(MAIN_PLAYER));
  const fs::path probe = world().dataDir() / ".probe";
  if (text && engine::writeFileAtomic(probe, *text)) {
    std::error_code ec;
    fs::remove(probe, ec);
    engine::log::warn(fmt::format("SERIALZER: no room can be kept for the save in {}: {}",
                                  world().dataDir().string(), engine::writeFailure(why)));
    return;
  }
  const std::string reason = engine::writeFailure(errno);
  engine::log::error(fmt::format("SERIALZER: the data folder {} cannot take a save of {} bytes: {}",
                                 world().dataDir().string(), text ? text->size() : 0, reason));
  noticeDue_ = true;
  saveFailure_ = reason;
  world().trace().emit("save.failed", {{"reason", reason}, {"at_start", true}});
}

bool ThePlayerDataManager::canPersist() const {
  return !PATH_OF_PLAYER_DATA_XML.empty() && TheEncryptionManager::KEY_FOR_ENCRYPTION.size() >= 16;
}

bool ThePlayerDataManager::CanSave() const {
  return canPersist() && !world().dataReadOnly;
}

void ThePlayerDataManager::QueueReward(const std::string& id, float delaySeconds) {
  if (MAIN_PLAYER.LIST_PENDING_REWARD.empty())
    rewardDueAt_ = world().time().realTime + delaySeconds;
  MAIN_PLAYER.LIST_PENDING_REWARD.push_back(id);
  world().trace().emit("reward.queue",
                       {{"id", id}, {"waiting", MAIN_PLAYER.LIST_PENDING_REWARD.size()}});
  SaveDataPlayer();  // watched: from now on a kill or a crash does not lose it
}

std::optional<std::string> ThePlayerDataManager::DueReward() const {
  if (MAIN_PLAYER.LIST_PENDING_REWARD.empty() || world().time().realTime < rewardDueAt_)
    return std::nullopt;
  return MAIN_PLAYER.LIST_PENDING_REWARD.front();
}

std::optional<std::string> ThePlayerDataManager::ClaimReward() {
  auto& pending = MAIN_PLAYER.LIST_PENDING_REWARD;
  if (pending.empty()) return std::nullopt;
  std::string id = pending.front();
  pending.erase(pending.begin());
  CreditReward(MAIN_PLAYER, id, GEM_FOR_FREE);
  world().trace().emit("reward.claim", {{"id", id}});
  SaveDataPlayer();  // the credit and the queue's end reach the file in one write
  return id;
}

int32_t ThePlayerDataManager::GetStarForLevel(int32_t _currentscore, int32_t _targetscore) {
  return core::starCount(_currentscore, _targetscore);
}

int32_t ThePlayerDataManager::GemGift(int32_t _star) {
  auto& random = world().random();
  switch (_star) {
    case 1:
      return random.range(10, 14);
    case 2:
      return random.range(15, 19);
    case 3:
      return random.range(20, 29);
    default:
      return 0;
  }
}

void ThePlayerDataManager::ResetGame() {
  if (!PATH_OF_PLAYER_DATA_XML.empty()) {
    std::error_code ec;
    if (unreadableFile_) {
      // A file this run could not read is not deleted unseen: it stays aside for recovery.
      moveUnreadableAside();
    } else if (fileState(PATH_OF_PLAYER_DATA_XML) != FileState::absent) {
      if (!fs::remove(PATH_OF_PLAYER_DATA_XML, ec))
        engine::log::error(fmt::format("SERIALZER: could not delete {}: {}",
                                       PATH_OF_PLAYER_DATA_XML, ec.message()));
    }
  }
  world().prefs().deleteAll();
  auto* screens = core::Screens::Instance.get();
  if (screens) screens->HideAll();
  MAIN_PLAYER = Player();
  lastSaved_.reset();
  if (screens)
    screens->LoadScene(core::SCENE::Slash);
  else
    world().loadScene(std::string(core::nameOf(core::SCENE::Slash)));
}

int32_t ThePlayerDataManager::GetTotalLevel() const {
  const auto& resources = world().resources();
  if (countLevels) return std::min(countLevels(resources), kMostLevels);
  for (int32_t i = 0; i < kMostLevels; ++i)
    if (!resources.find(core::levelResource(i), {".json"})) return i;
  return kMostLevels;
}

bool ThePlayerDataManager::SaveDataPlayer() {
  if (!CanSave()) return false;  // said once at start-up; the record lives in memory
  std::string document = SerializePlayer(MAIN_PLAYER);
  engine::log::debug("SERIALZER: SAVE DONE!!!!");
  auto text = TheEncryptionManager::EncryptData(document);
  if (!text) {
    engine::log::error(
        "SERIALZER: the player record could not be enciphered; the file is unchanged");
    return false;
  }
  const fs::path path = PATH_OF_PLAYER_DATA_XML;
  if (!ensureFolder(path.parent_path())) {
    saveFailed(fmt::format("the data folder {} cannot be made", path.parent_path().string()));
    return false;
  }
  moveUnreadableAside();
  if (unreadableFile_) {  // could not be moved: never written over
    saveFailed("the old save file cannot be moved aside");
    return false;
  }
  bool written = engine::writeFileAtomic(path, *text);
  const bool usedReserve = !written && engine::isOutOfRoom(errno) && reserve_.release();
  if (usedReserve) {
    engine::log::warn("SERIALZER: the disk is full; the room kept for the save is used");
    written = engine::writeFileAtomic(path, *text);
  }
  if (!written) {
    saveFailed(engine::writeFailure(errno));
    return false;
  }
  lastSaved_ = std::move(document);
  if (!saveFailure_.empty()) {
    engine::log::info("SERIALZER: the progress that waited is saved now");
    saveFailure_.clear();
    noticeDue_ = false;
  }
  if (!usedReserve) reserve_.make();  // made again once the disk has room
  world().trace().emit("save", {{"path", PATH_OF_PLAYER_DATA_XML}, {"reserve_used", usedReserve}});
  return true;
}

std::optional<ThePlayerDataManager::Player> ThePlayerDataManager::DeserialzerPlayerData() {
  if (PATH_OF_PLAYER_DATA_XML.empty() || fileState(PATH_OF_PLAYER_DATA_XML) == FileState::absent) {
    engine::log::debug("SERIALZER: NO FILE EXITS");
    return std::nullopt;
  }
  std::string bytes, why = "cannot be read";
  std::optional<Player> record;
  if (engine::readFile(PATH_OF_PLAYER_DATA_XML, bytes, kMostSaveBytes))
    record = DecodeSaveFile(bytes, TheEncryptionManager::KEY_FOR_ENCRYPTION, &why);
  if (!record) {
    unreadableFile_ = true;
    engine::log::warn(fmt::format(
        "SERIALZER: {} {}; starting with a new record (the file is moved aside at the next save)",
        PATH_OF_PLAYER_DATA_XML, why));
    return std::nullopt;
  }
  unreadableFile_ = false;
  engine::log::debug("SERIALZER: GET PLAYER DATA DONE!");
  return record;
}

namespace {

/// Renames `from` to `to` unless `to` exists (errno EEXIST then), in one step where the system
/// offers it. The browser's file system has no such call; one copy of the game runs there.
bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

void ThePlayerDataManager::moveUnreadableAside() {
  if (!unreadableFile_) return;
  // Each unreadable file gets a name of its own (.unreadable, .unreadable.2, …): a later one
  // never goes over an earlier backup, which may be the real progress.
  for (int n = 1; n <= kMostLevels; ++n) {
    std::string aside = PATH_OF_PLAYER_DATA_XML + ".unreadable";
    if (n > 1) aside += fmt::format(".{}", n);
    if (renameNoReplace(PATH_OF_PLAYER_DATA_XML, aside)) {
      unreadableFile_ = false;
      engine::log::warn(
          fmt::format("SERIALZER: the unreadable save file was moved aside to {}", aside));
      return;
    }
    if (errno != EEXIST) break;
  }
  if (fileState(PATH_OF_PLAYER_DATA_XML) == FileState::absent) {
    unreadableFile_ = false;  // gone already: nothing left to keep
    return;
  }
  engine::log::error(fmt::format(
      "SERIALZER: could not move the unreadable save file {} aside; it is not written over",
      PATH_OF_PLAYER_DATA_XML));
}

ThePlayerDataManager& addPlayerDataManager(engine::Object& managers) {
  return managers.add<ThePlayerDataManager>();
}

}  // namespace player
