#pragma once
// The player's progress: the one player record, its rules, and the long-lived manager that loads
// it at start-up and writes it to the save file "PlayerData.xml" in the player data folder.
//
// Everyone reads and writes ThePlayerDataManager::Instance->MAIN_PLAYER directly. The record
// reaches the file at the save moments: the first start, the end of the gameplay scene, and when
// the manager becomes inactive as the game quits; and at once whenever something is paid for or
// earned: a gem pack credited, a win recorded, a video's reward watched and claimed.
//
// A save that fails (a full disk, a quota, an I/O error) loses nothing: the record keeps what it
// owes and every later save point writes it. Room for the save is kept in the data folder (a
// reserve file, given up when the disk is full); the player is told of a failure at once (the
// popup manager asks TakeSaveNotice) and again when quitting with progress unsaved.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/enums.hpp"
#include "engine/object.hpp"
#include "engine/room_reserve.hpp"
#include "player/info_game.hpp"
#include "player/support_items.hpp"

namespace player {

class ThePlayerDataManager : public engine::Component {
 public:
  using MODE = core::TheEnumManager::MODE;

  /// The player record. A plain value: copying it copies the progress.
  class Player {
   public:
    MODE eMode = MODE::descovery;
    /// Stored and loaded with the record; no rule reads or changes it.
    bool bIsFirstTime = true;
    /// The level being played is the daily challenge (with eMode endless). Not saved: it lasts
    /// from the mode popup to the end of the level.
    bool bDaily = false;
    /// 0-based index of the level chosen or being played (level n on screen is n - 1).
    int32_t iCurrentLevel = 0;
    /// Score of the level being played.
    int32_t iCurrentScore = 0;
    /// Best stars (0..3) per won level index, from index 0 without holes; entries only grow.
    std::vector<int32_t> LIST_STAR;

   private:
    int32_t iCurrentGem = 20;

   public:
    // Support items. LUCKY_LOVER, GOLD_WATER, DIAMOND_WATER, ZIPPER and BOOK last one level.
    int32_t LUCKY_LOVER = 0;
    int32_t BOMB = 3;
    int32_t CLOCK = 3;
    int32_t GOLD_WATER = 0;
    int32_t DIAMOND_WATER = 0;
    int32_t ZIPPER = 0;
    int32_t BOOK = 0;

    // Kept with the record so that one atomic save covers both a credit and the fact of it.
    // Written only when not empty, so a record without them keeps its document as it was.
    /// The store transactions whose gems are in GEM, newest last (the last kMostCredited): a
    /// purchase delivered again is answered without crediting it twice.
    std::vector<std::string> LIST_CREDITED_PURCHASE;
    /// Rewards of watched videos not yet claimed in the note, oldest first.
    std::vector<std::string> LIST_PENDING_REWARD;
    static constexpr size_t kMostCredited = 64;

    /// The gem balance (what the save file holds as GEM).
    int32_t GEM() const { return iCurrentGem; }
    void GEM(int32_t value) { iCurrentGem = value; }

    /// Sum of all entries of LIST_STAR; 0 when empty.
    int32_t GetTotalStar() const;
    /// Stars of level index `_level`, or -1 if it has not been won yet (or is negative).
    int32_t GetStar(int32_t _level) const;
    /// Keeps the stars of a won level: appends at the next index, raises an existing entry,
    /// ignores any other index.
    void SaveStar(int32_t _level, int32_t _star);
    /// Level index 0 always; level n once n levels have been won. Negative indexes never.
    bool IsLevelUnlocked(int32_t _level) const;
    /// Sets iCurrentScore to 0.
    void Reset();

    bool operator==(const Player&) const = default;
  };

  /// The one live manager; empty before start-up and once its object is removed.
  static engine::Ref<ThePlayerDataManager> Instance;
  /// The live manager's record; null when there is none.
  static Player* record() {
    auto* manager = Instance.get();
    return manager ? &manager->MAIN_PLAYER : nullptr;
  }

  /// How the levels are counted: the scene builder hands in the level loader, which also stops
  /// at a broken level file. Without it only the files' presence is counted.
  std::function<int32_t(const engine::Resources&)> countLevels;

  /// The game's information (links, mail addresses, logo, ad ids), from resources/game_info.json.
  InfoGame GAME_INFO;
  /// Number of levels, counted at start-up.
  int32_t TOTAL_LEVEL = 0;
  /// The player record.
  Player MAIN_PLAYER;
  /// The gem packs of the store, in store order, from resources/iap_packs.json.
  std::vector<IapData> LIST_IAP_CONFIG;
  /// The support items in shop order, with prices, caps and lifetimes, from resources/shop.json.
  std::vector<SupportItem> LIST_SUPPORT_ITEM;
  /// Gems given for watching the free-gem video.
  int32_t GEM_FOR_FREE = 50;

  /// Stars for `_currentscore` out of `_targetscore`: the star bands of core::starCount.
  static int32_t GetStarForLevel(int32_t _currentscore, int32_t _targetscore);
  /// Gems for a win with `_star` stars: 1 -> 10..14, 2 -> 15..19, 3 -> 20..29, else 0 (the
  /// world's random source).
  int32_t GemGift(int32_t _star);
  /// Erases all progress: deletes the save file, empties the prefs store, hides every popup,
  /// replaces the record with a new one (not saved) and changes to the splash scene.
  void ResetGame();
  /// Number of level layouts "5_Levels/Level_<n>" from 1 up to the first missing one (at most 999).
  int32_t GetTotalLevel() const;
  /// Writes MAIN_PLAYER to the save file (atomically: a whole old file or a whole new one).
  /// True once the file holds the record; false when it could not be written or this run
  /// cannot save at all (see CanSave).
  bool SaveDataPlayer();
  /// Whether progress can be saved this run: a data folder this copy owns and may write, and a
  /// key to encipher with. (A full disk still shows only when a save fails.)
  bool CanSave() const;
  /// Whether the record holds progress the save file does not (a save failed since it changed).
  /// Never in a run that cannot save at all: that was said at start-up.
  bool HasUnsaved() const;
  /// Why the last save failed, in the player's words ("the disk is full"); "" once a save has
  /// gone through.
  const std::string& SaveFailure() const { return saveFailure_; }
  /// True once when saving starts to fail (until a save goes through again): the note says so.
  bool TakeSaveNotice() { return std::exchange(noticeDue_, false); }
  /// The player chose to try again in the note asked at quitting: saves, and quits once saved.
  /// Whether it was saved.
  bool RetryBeforeQuit();
  /// The player closed the note asked at quitting and plays on.
  void CloseQuitQuestion() { quitAsked_ = false; }

  // Rewards of watched videos: they wait in the record (saved at once) until claimed, outlive
  // scene changes and restarts, and are credited when the game quits with one waiting.
  /// Queues the reward `id`; its note may open `delaySeconds` of real time from now.
  void QueueReward(const std::string& id, float delaySeconds);
  /// The oldest waiting reward whose note is due now, or nothing.
  std::optional<std::string> DueReward() const;
  /// Credits the oldest waiting reward, takes it off the queue and saves; its id, or nothing.
  std::optional<std::string> ClaimReward();
  /// Reads the save file: the record, or nothing if there is no file or it cannot be read.
  std::optional<Player> DeserialzerPlayerData();

  /// Full path of the save file ("" before start-up).
  const std::string& savePath() const { return PATH_OF_PLAYER_DATA_XML; }

  // Lifecycle.
  void onCreate() override;
  void onUpdate() override;
  void onDeactivate() override;
  /// With progress unsaved, tries once more; if that fails, asks the player (the note) and holds
  /// the quit. Asked again while the note is open, it lets the player go.
  bool onQuitAsked() override;

 private:
  /// Whether this copy is the registered manager (a second copy only removes itself).
  bool isRegistered() const { return registered_; }
  /// Whether there is a save path and a key to encipher with.
  bool canPersist() const;
  /// Moves an unreadable save file aside once, before anything is written over it, under a
  /// name no earlier backup has.
  void moveUnreadableAside();
  /// Keeps the reason of a failed save for the player and the log.
  void saveFailed(const std::string& reason);
  /// At start-up: makes the reserve, and says so at once when the folder cannot take a write of
  /// the save's size.
  void checkRoom();

  std::string PATH_OF_PLAYER_DATA_XML;
  engine::RoomReserve reserve_;
  std::optional<std::string> lastSaved_;  // the document the save file holds, when known
  std::string saveFailure_;
  bool noticeDue_ = false;
  bool quitAsked_ = false;
  bool registered_ = false;
  bool unreadableFile_ = false;  // the file at start-up could not be read and is still there
  int32_t lastGems_ = 0;         // for the gems trace event
  double rewardDueAt_ = 0;       // real time when the oldest waiting reward's note may open
};

/// Adds the player data manager to `managers` (a scene object of the first scene), as a scene
/// editor would; the manager keeps its root alive across scene changes.
ThePlayerDataManager& addPlayerDataManager(engine::Object& managers);

}  // namespace player
