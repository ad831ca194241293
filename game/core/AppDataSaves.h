#pragma once
// The first role of the game state's members: the saves, and the small
// helpers every later role leans on. It holds the system save (its reader
// and writer, the error log, the take data, the pad settings and the high
// scores), the game save (writer, loader and new game, the repairs a load
// runs, the item-stock and challenge blocks, the scores a save leaves in
// the system save, the layout version being read), the master-data table
// helpers (AdjustDataList for the boot's table loader, the table list of
// GetDataList), the reset of the run-time state before another game loads,
// the surfaces, the leader and the account-deletion button; and the
// clamps, the game clock and dates, the flags, the soft keys, the isometric
// crossings and the registration and data downloads.
//
// It comes first because every later role reads the state it loads. The
// save, the load, the new game, the load's repairs and the reset need
// members of later roles (the save slot in play, the arena logs' lock,
// hiring the leader, the check-script scan, running scripts, the aircraft
// pictures, the store switch); they reach them through App().

#include <atomic>

#include "engine/sys/Exception.h"
#include "game/core/AppState.h"

namespace game {

// A save that replaced its record and then failed a later copy (the
// mirror, the preference copy, the system save): the game is saved, and the
// player is told so.
SYS_DECLARE_EXCEPTION(SavedWithoutCopiesException, sys::IOException, "Game.SavedWithoutCopiesException",
                      "The game was saved; its copies were not.");

class AppDataSaves : public AppState {
 public:
  // --- fresh save records (AppDataTables.cpp) --------------------------------
  // Fresh records holding the defaults.
  static std::shared_ptr<orvel::Property> NewSystemSave();
  static std::shared_ptr<orvel::Property> NewGameSave();

  // --- surfaces and the image atlas (AppDataSurfaces.cpp) --------------------
  // Start-up's surface steps: the game's touch surfaces (SurfaceManager),
  // then image atlas 0 of 256 x 256 in ARGB32 with the default filter.
  void InitSurfaces();

  // --- the leader (core/rules/AppDataLeader.cpp) -----------------------------
  // The squadron's leader, always the pilot with id CHARA_LEADER (8); none
  // while no game save is loaded.
  std::shared_ptr<Character> GetLeader() const;

  // --- clamps (core/rules/AppData.cpp) ---------------------------------------
  static int32_t Clamp(int32_t val, int32_t min, int32_t max);
  static int64_t Clamp(int64_t val, int64_t min, int64_t max);
  static float Clamp(float val, float min, float max);
  static int32_t ClampMin(int32_t val, int32_t min) { return val > min ? val : min; }
  static int64_t ClampMin(int64_t val, int64_t min) { return val > min ? val : min; }
  static float ClampMin(float val, float min) { return val > min ? val : min; }
  static int32_t ClampMax(int32_t val, int32_t max) { return val < max ? val : max; }
  static int64_t ClampMax(int64_t val, int64_t max) { return val < max ? val : max; }
  static float ClampMax(float val, float max) { return val < max ? val : max; }
  static int32_t Max(int32_t v1, int32_t v2) { return v1 > v2 ? v1 : v2; }
  static int32_t Min(int32_t v1, int32_t v2) { return v1 < v2 ? v1 : v2; }

  // --- time and calendar (core/rules/AppData.cpp) ----------------------------
  // The game's now in ms: the trusted clock plus the save's time offset
  // while a game save exists and neither the boot nor the title screen is
  // current.
  static int64_t GetTimeMillis();
  // In 64 bits: late in year 73 the seconds pass the int range.
  static int64_t DateToTime(int32_t year, int32_t month, int32_t day, int32_t time);
  static int32_t DateToDays(int32_t year, int32_t month, int32_t week);
  // Months 2-4: 0, 5-7: 1, 8-10: 2, any other value: 3.
  static int32_t GetSeason(int32_t month);
  int32_t GetSeason() const;

  // --- flags (core/rules/AppData.cpp) ----------------------------------------
  // Sets the bits; FLAG_ARENA also sets the arena server score from the rank.
  void On(int64_t bit);
  void Off(int64_t bit);
  // Any bit of the mask is set. The save must be loaded.
  bool Check(int64_t bit) const;

  // The initial arena score of a team rank: 20 a rank up to 300, each later
  // band half the growth of the band before, at most 1500. Worked in 64 bits,
  // so the largest ranks reach the cap instead of wrapping.
  static int32_t GetArenaScoreFromRank(int32_t rank);

  // --- item stocks in the game save (core/rules/AppDataOwnedSave.cpp) --------
  // The item block: int n, then the save record of each stack whose stock
  // is at least 1, in table order.
  void SerializeOwnedItems(const std::shared_ptr<orvel::OutputStream>& os) const;
  // The stack index and stock of each record of an item block; a record
  // that names no stack of the table is left out, one whose item the table
  // lacks, or a count beyond the block's bytes, raises IllegalFileException.
  std::vector<std::pair<int32_t, int32_t>> DeserializeOwnedItems(
      const std::shared_ptr<orvel::InputStream>& stream) const;
  // Every stack of the table back to its new-game state, then the stocks
  // read.
  void SetOwnedItemStocks(const std::vector<std::pair<int32_t, int32_t>>& stocks);

  // --- game-save scores (core/rules/AppDataSaveScores.cpp) -------------------
  // The scores a save hands to the system save for the ranking upload at
  // boot, each with the team name: the challenge reached
  // (SYSSAVEL_CHALLENGE), once the challenge area is found, and the play
  // score (SetHighScore), while FLAG_CLEARPOINT is set.
  void WriteSaveScores();

  // --- the save being read or written (core/rules/AppDataRewards.cpp) --------
  // The layout version of the game save being read or written: the save's
  // own (the record's a load is reading), or the version a new save gets
  // when none is loaded (a record read outside a game load).
  int32_t GetSaveVersion() const;
  // The play state a load is reading, while it reads it; the live one
  // otherwise. Records that look up the game's lists while they are read
  // (an aircraft's parking floor, a pilot's aircraft and room, a floor's
  // objects, the owner of an object reference, the layout version) look
  // here, so a load resolves everything against the game it reads.
  const PlayState& ReadingState() const { return reading_ != nullptr ? *reading_ : *this; }

  // --- soft keys (core/rules/AppData.cpp) ------------------------------------
  // A soft key whose shown label is the text of softLabels_[softlabel] was
  // pulsed this frame, or key itself was.
  bool IsPushSoftLabel(int32_t softlabel, int32_t key);
  bool IsPushSoftLabel(int32_t softlabel) { return IsPushSoftLabel(softlabel, 0); }

  // --- scores in the system save (core/rules/AppData.cpp) --------------------
  int64_t GetHighScore() const;
  void SetHighScore(int64_t score);
  int64_t GetNetHighScore() const;
  void SetNetHighScore(int64_t score);

  // --- geometry of the isometric grid (core/rules/AppData.cpp) ---------------
  // The crossing of the slope -1/2 line through one point and the slope +1/2
  // line through the other (side swaps the points); divisions truncate.
  static std::array<int32_t, 2> GetCrossPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool side);
  // Row 0 the side-true crossing, row 1 the side-false one.
  static std::array<std::array<int32_t, 2>, 2> GetCrossPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // hi | lo as 32-bit values, widened with the sign (hi is not shifted).
  static int64_t IntsToLong(int32_t hi, int32_t lo);

  // --- registration address (core/rules/AppData.cpp) -------------------------
  static String MakeQuery(const String& query, const String& param);
  String CgiRegistURL(const String& cm, const String& r) const;
  // A GET of the registration address with the answer's "OK" head checked;
  // the answer's bytes. Failures pass to the caller.
  ByteArray CgiRegist(const String& cm, const String& r) const;

  // --- data downloads (core/rules/AppData.cpp) -------------------------------
  // GETs of URL_DATA + (dir + "/") + file + ".dat". The answer split into
  // its length-prefixed pieces.
  static Array<ByteArray> PhpDlFile(const String& dir, const String& file);
  // The answer whole.
  static ByteArray PhpDlFile2(const String& dir, const String& file);

  // --- system save (core/rules/AppDataSystemSave.cpp) ------------------------
  // The record; its slots are the SYSSAVE*_ constants.
  std::shared_ptr<orvel::Property> sysSave_;
  // sysSave_ = the defaults, adjusted for the language, the time zone and
  // the sound switch.
  void InitSystemSaveData();
  // From data, or from record 0 when data is null (false when store 0 holds
  // no record). A record that does not load raises its error.
  bool LoadSystem(const ByteArray& data);
  // Appends log to the error log (its last ERROR_LOG_MAX units stay, never
  // half a surrogate pair) and saves the system save; a failed save is
  // dropped (in a frame update, on the frame after).
  void AddErrorLog(const String& log);
  // Saves the system save for a step that goes on without it (the boot,
  // the title): a failed write (a full or read-only data folder) is logged,
  // in a frame update on the frame after, and the next save writes it
  // again.
  void TrySaveSystem();
  // TrySaveSystem whose write is handed to the save worker also off a
  // frame update (the load's, on the title's worker), its failure logged
  // at the start of a later frame update.
  void HandOverTrySaveSystem();
  void InitTakeData();
  void SaveTakeData();
  void UpdateTakeData(bool clear);

  // --- pad settings in the system save (AppDataPadSettings.cpp) --------------
  // The pad's layout mode and option page and the text-layout rectangles,
  // set from the loaded system save / stored into it before it is written.
  void ApplyPadSettings();
  void StorePadSettings();

  // --- master data (core/rules/AppData.cpp) ----------------------------------
  // The records placed at their ids: length = largest id (at least 0) + 1, a
  // later record of an id replacing an earlier one, gaps null. An id below 0
  // or above RECORD_ID_MAX raises ArgumentOutOfRangeException.
  static constexpr int32_t RECORD_ID_MAX = 65535;
  template <class T>
  static sys::Array<std::shared_ptr<T>> AdjustDataList(const sys::Array<std::shared_ptr<T>>& list) {
    int32_t max = 0;
    for (int32_t i = 0; i < list.Length(); ++i) {
      if (!list[i]) continue;
      // Tables also arrive inside transferred saves: an id past the largest
      // record id would size the table from it.
      if (list[i]->id_ < 0 || list[i]->id_ > RECORD_ID_MAX) throw sys::ArgumentOutOfRangeException(u"id");
      if (list[i]->id_ > max) max = list[i]->id_;
    }
    sys::Array<std::shared_ptr<T>> out(max + 1);
    for (int32_t i = 0; i < list.Length(); ++i) {
      if (list[i]) out[list[i]->id_] = list[i];
    }
    return out;
  }
  // The event with that index has run at least once.
  bool CheckAlreadyEvent(int32_t id) const;

  // --- aircraft ids (core/rules/AppDataSystemSave.cpp) -----------------------
  // Gives every owned, salvage and trunk aircraft without an id the next id.
  void PatchAirplaneIds() { PatchAirplaneIds(*this); }

 protected:
  // Gives every aircraft of the state's lists without an id the next id of
  // its save.
  static void PatchAirplaneIds(PlayState& state);

 public:
  // --- game save writer, loader and new game (core/rules/AppDataSave.cpp,
  // core/rules/AppDataSaveLoad.cpp, core/rules/AppDataNewGame.cpp) ------------
  // One master-data table of the save's table list: its records (null when
  // the game keeps no such table) and its block, -1 for a table walked but
  // not saved.
  struct DataListEntry {
    Array<std::shared_ptr<BaseData>> records;
    int32_t block = -1;
  };
  // The 29 tables in their fixed order; the special-effect table stands in
  // it twice. Each call builds a new list. Every walk over the master data
  // goes through it: the new-game states (NewData), the save's state blocks
  // and their load, and the check-script scan.
  std::vector<DataListEntry> GetDataList() const;
  // Automatic and manual saves: both at once on the UI thread, under the
  // save recorder's save lock.
  void AutoSave();
  void OnSaveGame();
  // A list of int rows: int count, then per row int length and its ints.
  static void SerializeScripts(const std::shared_ptr<orvel::OutputStream>& os, const IntTable& scripts);
  // Counts beyond what the stream holds are damage.
  static IntTable DeserializeScripts(const std::shared_ptr<orvel::InputStream>& stream);
  // The game save of slot from saveData, or from record slot + 1 when it is
  // null. The record is read into a fresh play state, whose references
  // resolve against its own lists, and that replaces the game's whole; the
  // records then take their stored states, and slot becomes the slot in
  // play and the system save's current one. A failure is raised and leaves
  // the game as it was: the play state it replaced goes back, and so do the
  // slot and the records' states (kept before the load changed any).
  void LoadGame(int32_t slot, const ByteArray& saveData);
  // Reads data as LoadGame reads a game save (the record, the play state,
  // the records' states), into a scratch game, and leaves the game as it
  // was: a payload from elsewhere is taken only when this succeeds. Raises
  // what the load would raise. UI thread only, as the load.
  void CheckGameSave(const ByteArray& data);
  // The slot the last successful load or new game took, which the game save
  // writes.
  static inline int32_t currentSaveSlot_ = 0;
  // Sets up a fresh game in slot with leader as character 8 and saves it:
  // a fresh play state, every record in its new-game state, what is found
  // from the start found without pop-ups, the base (Hangar::NewGame) and the
  // five starting cards.
  void NewGame(int32_t slot, const std::shared_ptr<Character>& leader);
  // Every record of the table list back in its new-game state.
  void NewData();
  // The progress mark of the last save: 31 once a save has written its
  // record (set on the save worker).
  static inline std::atomic<int32_t> saveLine_{0};

 protected:
  // The game-state blocks, written into save_->bins.
  void writeGameBlocks();

  // What a load reads besides the play state: the stage and map-event
  // tables with the record's challenge entries, the item stocks and the
  // check-script scan (which the scan's set-up would reset).
  struct LoadedTables {
    Array<std::shared_ptr<StageData>> stages;
    Array<std::shared_ptr<MapEventData>> mapEvents;
    std::vector<std::pair<int32_t, int32_t>> itemStocks;
    int32_t checkScriptWait = 0;
    IntArray checkScriptIndex;
    // The error-log lines of what the record names but lacks (ids that
    // name no pilot), logged once the load has succeeded.
    std::vector<String> lost;
  };
  // What a load changes of the game beyond the play state, as it stood
  // before: the master-data records' states, the item stocks, the stage and
  // map-event tables, the check-script scan (its rows are rebuilt from the
  // records), the balloon counters and, once the load has handed it the
  // record's block, the online client's game block.
  struct MasterStates {
    std::vector<std::pair<Array<std::shared_ptr<BaseData>>, ByteArray>> records;
    std::vector<std::pair<int32_t, int32_t>> itemStocks;
    Array<std::shared_ptr<StageData>> stages;
    Array<std::shared_ptr<MapEventData>> mapEvents;
    int32_t checkScriptWait = 0;
    IntArray checkScriptIndex;
    IntArray balloons;
    ByteArray service;
    bool serviceLoaded = false;
  };
  // Reads every block of state.save_ that holds the play state into state,
  // and resolves the references read against it; nothing of the live game
  // changes.
  LoadedTables readPlayState(PlayState& state, int32_t version);
  // AddErrorLog without the write: the text of the system save only.
  void appendErrorLog(const String& log);
  // The game save data read into fresh (its save_ and play state).
  LoadedTables readGameSave(const ByteArray& data, PlayState& fresh);
  // The records' states of the live save_: the record's stage and map-event
  // tables, every record from its new-game state to its stored one, the
  // item stocks, and the online client's game block (marked in kept, whose
  // block then goes back should the load fail).
  void readRecordStates(const LoadedTables& tables, MasterStates& kept);
  MasterStates keepMasterStates() const;
  void putBackMasterStates(const MasterStates& kept);
  // Exchanges the live play state with other, under the arena-log lock.
  void swapPlayState(PlayState& other) noexcept;
  // The state readPlayState is reading; null outside a load.
  const PlayState* reading_ = nullptr;
  // NewData without the pilots: a load reads them with the play state.
  void newData(bool characters);

 public:
  // --- durations, calendars and name filling (presentation/AppDataTime.cpp) ---
  // The zone id timeZoneOffset last warned about, so an unknown id is
  // logged once.
  mutable String warnedTimeZone_;

  // --- the account-deletion button (AppDataAccountDelete.cpp) ----------------
  // The account-deletion button of the title screen: touch component id 3
  // with value 20220808 on the game view.
  static constexpr int32_t ACCOUNT_DELETE_TOUCH_ID = 3;
  static constexpr int32_t ACCOUNT_DELETE_TOUCH_VALUE = 20220808;
  // Phone platforms (Android, iOS) only.
  static bool IsAccountDeleteEnable();
  static void AccountDeleteButton(orvel::Graphics& g, int32_t x, int32_t y, int32_t anchor);
  // True for every event on the button; only a release opens the account
  // deletion screen, so a touch-down or a move on it is consumed.
  static bool AccountDeleteEvent(const orvel::TouchEvent& e);

  // --- packed element kinds --------------------------------------------------
  // The kinds at position 0 of UnpackElementsInfo that the load's repairs
  // name; ELEMENT_PARTS stands with the packing in AppDataRules.h.
  static constexpr int32_t ELEMENT_ITEM = 0;
  static constexpr int32_t ELEMENT_AIRPLANE = 2;

  // --- the run-time reset (core/rules/AppDataRunReset.cpp) -------------------
  // The run-time state of a game thrown away before the title screen loads
  // another: lists emptied, screens made anew; true.
  bool AllInit();

  // --- challenge records and town stages (core/rules/AppDataChallengeRecords.cpp) ---
  // Event ids a saved challenge event may carry lie below this.
  static constexpr int32_t CHALLENGE_EVENT_ID_LIMIT = 1000 + 64 * 10000;
  // The challenge-stages block: int32 count, then each stage whose
  // IsChallenge() holds, in table order (StageData::SaveChallenge).
  void WriteChallengeStages(const std::shared_ptr<orvel::OutputStream>& os) const;
  // The challenge-events block: int32 count, then each map event with
  // MapEventData::FLAG_CHALLENGE, in table order.
  void WriteChallengeEvents(const std::shared_ptr<orvel::OutputStream>& os) const;
  // A copy of the stage (or map-event) table in which the running game's
  // challenge stages (or events) give way to the block's. A bad count, a
  // record that fails to read or an id that would take the place of a table
  // record raises IllegalFileException; the tables themselves never change.
  Array<std::shared_ptr<StageData>> ReadChallengeStages(const std::shared_ptr<orvel::InputStream>& is) const;
  Array<std::shared_ptr<MapEventData>> ReadChallengeEvents(const std::shared_ptr<orvel::InputStream>& is) const;
  // Every stage whose map holds a town cell gives its area's town the
  // stage's index.
  void LinkTownStages();

  // --- load repairs (core/rules/AppDataSaveRepair.cpp) -----------------------
  // The derived state after a load (the finds of the aircraft, part and item
  // records, the aircraft pictures, the skills, the creatures older layouts
  // met, the information bits) and the repairs of states older records or
  // rule sets left behind, for a record of the stored version. They run once
  // the play state is taken in, so a find script that fails there is dropped
  // and its record is found.
  void DeriveLoadedState(int32_t version);
  void RepairLoadedGame(int32_t version);
  // The money prize of an accepted quest whose count is not set: a money
  // draw at the rank, scaled by the quest level against the rank, rounded
  // down to a multiple of 50.
  int32_t DrawQuestMoneyPrize(int32_t questLevel);
  // A technology item of which the stock, the pending gifts and what is
  // still to win fall short of the unreached level-ups comes as a pop-up
  // gift of the difference.
  void RepairTechnologyItems();

 protected:
  // --- the save recorder's writers (core/rules/AppDataSave.cpp,
  // core/rules/AppDataSystemSave.cpp) -----------------------------------------
  // On the UI thread: the play state into the blocks of save_
  // (writeGameBlocks), the record packed, the slot summary, the leader and
  // WriteSaveScores set in the system save and that packed. Then, handed to
  // the save worker (WriteGameFiles): the backup taken, the record and its
  // mirror written, the preference copy and the system save. Should the
  // record not go in, the system save's values go back as they were. A save
  // stopped at any file step or killed at any moment leaves the old game or
  // the new one (tests/game/boot/SaveCutTest.cpp).
  void OnSaveGame(bool autoSave) override;
  // The system save packed (packSystemSave), its files written by the save
  // worker (WriteSystemFiles) while the caller waits.
  void OnSaveSystem() override;
  // The online client's record and the pad settings into the system save,
  // which is packed.
  ByteArray packSystemSave();
  // The save worker's steps: only the packed records and the store, nothing
  // of the game. The game record's backup link, the record and its mirror
  // (recordIn set once record 1 of slot s is replaced), the preference copy
  // and then the system save's files; a failure once the record is in is
  // raised as SavedWithoutCopiesException.
  static void WriteGameFiles(const ByteArray& data, const ByteArray& system, int32_t s, std::atomic<bool>& recordIn);
  // The system save's backup link, the record and its mirror, the
  // preference copy.
  static void WriteSystemFiles(const ByteArray& bytes);

 protected:
  explicit AppDataSaves(bool existAutoSave) : AppState(existAutoSave) {}
};

}  // namespace game
