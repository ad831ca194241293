#pragma once
// A stage of an area, one line of "stages.txt" with the line number as id: a
// field map the squadron crosses by dice rolls, with its enemies, prizes and
// map events, and what the player's visits leave on it (found or cleared,
// tries and clears, the cells seen, the treasure drops lying on the map, the
// bells rung). The drawn field uses the expanded map (ExpandMap), built from
// the source map once and cached until ResetMap.
//
// The source map is rows of cells, each cell {land, route, event, source}:
// route -1 is no path; event -1 none, 0 to 9 the field's events, 100 + id a
// map event. A treasure cell is a path cell without an event or with a red,
// yellow or blue one; only those take drops. A drop row holds {item (a
// negative id is a random table), lowest die, highest die, lock percent,
// value, count}.
//
// The saved state (big-endian): state byte, challenge landform byte, tries,
// clears, exploration ratio, best turns and bells as int32 (an emptied
// challenge record ends there, 22 bytes), the three prize flags, the drop
// rows (count byte, 6 int32 each), the field drops (count byte, object
// references), the placed counts (count byte, a byte each), the picked-up
// count (int16), the seen cells (count byte, then x and y bytes in row-major
// order), and for a guerrilla area the level (int16) and the map-event cells
// {x, y, event}. Counts are unsigned bytes, x and y signed: a state that
// does not fit fails the write with an InvalidOperationException naming the
// stage, before anything is written. Marking a cell seen refuses what the
// seen-cell count cannot hold.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;
using IntTable3 = sys::Array<IntTable>;

class AreaData;
class DataPack;
class MapEventData;
class Quest;
class TownData;

class StageData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 28;
  static constexpr int32_t STATE_CLEAR = 2;
  static constexpr int32_t STATE_LOST = 3;

  // Values of a map cell.
  static constexpr int32_t MC_LAND = 0;
  static constexpr int32_t MC_ROUTE = 1;
  static constexpr int32_t MC_EVENT = 2;
  static constexpr int32_t MC_SRC = 3;
  static constexpr int32_t MC_END = 4;
  // Events of the field.
  static constexpr int32_t EVENT_ENEMY = 0;
  static constexpr int32_t EVENT_BOSS = 1;
  static constexpr int32_t EVENT_GOAL = 2;
  static constexpr int32_t EVENT_START = 3;
  static constexpr int32_t EVENT_RED = 4;
  static constexpr int32_t EVENT_YELLOW = 5;
  static constexpr int32_t EVENT_BLUE = 6;
  static constexpr int32_t EVENT_TOWN = 7;
  static constexpr int32_t EVENT_DROP = 8;
  static constexpr int32_t EVENT_RESQUE = 9;
  static constexpr int32_t EVENT_MAP = 100;
  // Values of a drop row.
  static constexpr int32_t FDROP_ITEM = 0;
  static constexpr int32_t FDROP_DICE_MIN = 1;
  static constexpr int32_t FDROP_DICE_MAX = 2;
  static constexpr int32_t FDROP_LOCK_RATIO = 3;
  static constexpr int32_t FDROP_VALUE = 4;
  static constexpr int32_t FDROP_NUM = 5;
  static constexpr int32_t FDROP_END = 6;
  // Lists of a chip entry.
  static constexpr int32_t CHIPPARAM_FILL_RATIO = 0;
  static constexpr int32_t CHIPPARAM_FILL_PAT = 1;
  static constexpr int32_t CHIPPARAM_LINES = 2;
  static constexpr int32_t CHIPPARAM_FRAMES = 3;
  // Marks of the seen-cell grid.
  static constexpr uint8_t VISIBLE_NONE = 0;
  static constexpr uint8_t VISIBLE_WAY = 1;
  static constexpr uint8_t VISIBLE_CELL = 2;
  // The most seen cells the saved record holds.
  static constexpr int32_t VISIBLE_CELL_MAX = 255;
  // Per route value of the expanded map, {up, right, down, left}.
  static const std::array<std::array<int32_t, 4>, 10> ROUTE_MOVE;
  // The most rows or columns of an expanded map; a table whose map or chip
  // lines would pass it fails the expansion with an IllegalFileException.
  static constexpr int32_t EXPAND_SIZE_MAX = 1024;
  // Levels from this value on are relative to the player's rank (in %).
  static constexpr int32_t LEVEL_RELATIVE = 1000;

  StageData() = default;
  StageData(int32_t no, const String& src);

  // Reads a table line; a row of fewer than 28 cells fails.
  void Load(const String& src);
  // The fix-ups after a load: the map size, the seed, the seen grid, the
  // drop rows' defaults, the time limit and the map events.
  void LoadNext();

  // The area, or null when the id names none.
  std::shared_ptr<AreaData> GetArea() const;
  bool IsChallenge() const;
  bool IsGuellira() const;
  bool IsAppear() const { return state_ == STATE_FINDED || state_ == STATE_CLEAR; }
  // Cleared, in an area that offers random quests.
  bool CheckRandomQuestPossible() const;

  // The table's level, or when -1 the area's level pair eased over its
  // stages.
  int32_t GetBaseLevel() const;
  // The base level and two levels a bell up to ten bells, one a bell beyond.
  int32_t GetLevel() const;
  // An area whose first level is rank-relative (1000 and up, in % of the
  // rank) draws the level anew from the rank; other stages keep theirs.
  void ResetLevel();
  void ResetLevel(int32_t rank);
  // Stamina a sortie takes: 0 in the challenge area, else eased from the
  // area's pair (values from 1000 on are % of the stamina maximum).
  int32_t GetStaminaCost() const;
  // Money a sortie takes, a multiple of 50.
  int64_t GetDepartCost() const;
  // The clear prize in money, a multiple of 50; half as much again on the
  // last stage of an area outside the challenge.
  int64_t GetPrizeGold() const;
  int32_t GetPrizeRankPoint() const;
  // Price of the next bell, from the bells bought in the shop and rung here.
  int64_t GetBellCost() const;
  // The town whose field is this stage's area, or null.
  std::shared_ptr<TownData> GetTown() const;
  // The challenge landform, else the area's base landform.
  int32_t GetLandform() const;
  // The normal areas of the stage's landform, in id order.
  std::vector<std::shared_ptr<AreaData>> GetLandformAreas() const;
  // A random attribute of the area, or for a challenge stage of the last
  // area of its landform; -1 without one.
  int32_t GetAttribute() const;
  IntTable GetExtLandform() const;
  // The creature rows met on the stage.
  IntTable GetCreatures() const;
  // {opened, available, total, left} of the chests and treasure drops, in
  // a shared array the next call overwrites.
  static constexpr int32_t CASKET_OPENED = 0;
  static constexpr int32_t CASKET_AVAILABLE = 1;
  static constexpr int32_t CASKET_TOTAL = 2;
  static constexpr int32_t CASKET_LEFT = 3;
  const std::array<int32_t, 4>& GetCasketInfo() const;
  static int64_t GetPrizeGold(int32_t level);
  static int32_t GetPrizeClearPoint(int32_t level);
  // Percent of bonus of a clear in that many turns.
  int32_t GetClearBonusRatio(int32_t turn) const;
  // Seen path cells per path cell, 0 to 10000.
  int32_t CalcAchieveRatio() const;
  // 0 for a cell without path neighbours, 1000 for a dead end, else 100.
  int32_t GetTreasureRatio(int32_t xi, int32_t yi) const;
  // Marks a source cell; a cell outside the map, or a mark 2 that would
  // pass what the saved seen-cell count holds, is refused (false).
  bool SetVisible(int32_t xi, int32_t yi, uint8_t mark);
  // The cells marked seen (mark 2).
  int32_t GetVisibleCellCount() const;

  // --- the field map's drops and rescues (model/StageDataUpdateMap.cpp) ---
  // A bell raises the counts of the rarest drop rows; with no free treasure
  // cell it places nothing.
  void UseBell();

  // Places the treasure drops and rescue positions that are due: picked-up
  // drops go, every row's unplaced drops and every running rescue quest of
  // the stage without a position take a free treasure cell, unseen cells
  // first, dead ends favoured. A drop with no free cell left stays pending.
  void UpdateMap();
  // The die value that opens a drop of that row, drawn by the row's lock
  // chance: -1 for an open drop.
  static int32_t DrawDropLock(const IntArray& row, const DataPack& pack);
  // --- end of the field map's drops and rescues ---

  // The expanded map, built on first use.
  const sys::Array<IntTable>& GetMap();
  // Drops the expanded map, built again from the chips when next needed.
  void ResetMap() { expandMap_ = sys::Array<IntTable>(); }
  // A new expanded map [rows][columns][4], the same for the same stage: the
  // shared generator is seeded with the stage's seed and then reseeded from
  // the clock, so it must run where no other thread draws meanwhile.
  sys::Array<IntTable> ExpandMap() const;

  void NewGame() override;
  void ChangeState(int32_t state);
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // Table data.
  int32_t area_ = 0;
  String name_;
  int32_t bossLevelOffset_ = 0;
  int32_t timeLimitAdd_ = 0;
  int32_t timeLimitRatio_ = 100;
  int32_t prizeGold_ = -1;
  int32_t prizeRankPoint_ = -1;
  int32_t firstPrizeItem_ = -1;
  int32_t firstPrizeItemNum_ = 0;
  int32_t achievePrizeItem_ = -1;
  int32_t achievePrizeItemNum_ = 0;
  IntArray enemies_;
  IntArray encount_;
  IntTable boss_;
  int32_t bossLeader_ = -1;
  IntTable findsScript_;
  IntTable clearScript_;
  String explain_;
  // Rows of cells; each cell an int array (MC_ROUTE -1: no route).
  IntTable3 mapchips_ = IntTable3(0);
  IntTable3 landChips_;
  IntTable3 sceneChips_;
  IntTable distribution_;
  int32_t seed_ = -1;
  IntTable dropItemBase_ = IntTable(0);
  int32_t cellsNum_ = 0;
  int32_t goalDist_ = 0;

  // Run-time state.
  int32_t stageNo_ = 0;
  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  int32_t tryCnt_ = 0;
  int32_t clearCnt_ = 0;
  int32_t achieveRatio_ = 0;
  int32_t highscoreTurn_ = -1;
  int32_t timeLimit_ = 0;
  bool acquireFirstPrize_ = false;
  bool acquireAchievePrize_ = false;
  // The table's level (-1: eased from the area), or the drawn level.
  int32_t level_ = 1;
  sys::Array<sys::Array<uint8_t>> visibleMapChips_ = sys::Array<sys::Array<uint8_t>>(0);
  IntTable dropItems_ = IntTable(0);
  IntArray appearDropItems_ = IntArray(0);
  // Treasure drops lying on the map: options {count, x, y, lock, on map}.
  std::vector<std::shared_ptr<DataPack>> fieldDropItems_;
  int32_t acquireDropItem_ = 0;
  int32_t bellUseNum_ = 0;
  sys::Array<std::shared_ptr<MapEventData>> mapEvents_ = sys::Array<std::shared_ptr<MapEventData>>(0);
  // Ids of the stage's map events, in row-major order of their cells.
  IntArray mapEventIds_ = IntArray(0);
  bool existTown_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t chalLandform_ = 0;
  bool chalEmpty_ = false;
  sys::Array<IntTable> expandMap_;
  // The creature rows of a challenge stage, laid out as an area's.
  IntTable chalCreatures_ = IntTable(0);

  // Generated challenge stages.
  static constexpr int32_t CHALLENGE_ID_BASE = 100;
  static constexpr int32_t CHALLENGE_EVENT_ID_FIRST = 1000;
  // Route maps tried before a challenge stage fails, and enemy draws tried
  // before a checkpoint fails: data that cannot give a stage raises
  // InvalidOperationException instead of looping.
  static constexpr int32_t CHALLENGE_MAP_TRIES = 1000;
  static constexpr int32_t CHALLENGE_ENEMY_TRIES = 10000;
  // The most rows, or values of a row, a saved challenge record holds.
  static constexpr int32_t CHALLENGE_LIST_MAX = 4096;
  // The highest challenge number a saved record may carry.
  static constexpr int32_t CHALLENGE_STAGE_MAX = 10000;

  // Fills this empty record as challenge stage stageNo of the challenge
  // area on the landform, with a generated route map of the topography,
  // its checkpoints, creatures and prizes. Draws from the shared generator.
  // The chips come from the first stage of the last normal area of the
  // landform; one checkpoint is placed per 20 cells, each a map event of
  // mapEventData_ with FLAG_CHALLENGE and an id from
  // CHALLENGE_EVENT_ID_FIRST. A failure leaves no event of the stage in
  // mapEventData_.
  void MakeChallenge(int32_t stageNo, int32_t landform, int32_t topography);
  // Places the checkpoint events: one per 20 cells of the map, apart.
  void MakeCheckPoints();
  // Lowers the weights of the cells near (x, y) of the grid [rows][columns]:
  // 0 within distance 6 (rows count double), back to 100 at 21.
  static void SetCheckPointWeight(IntTable& map, int32_t x, int32_t y);
  // A generated map event with the next free id from 1000, in the event
  // table and in this stage's lists.
  std::shared_ptr<MapEventData> AddNewEvent();
  // The four enemy rows {creature, -1} and the leader of a checkpoint.
  void MakeCheckPointEnemy(int32_t rankRatio, IntTable& enemy, int32_t& leader) const;
  // The whole record of a generated stage; an emptied one stops after its
  // identity.
  void SaveChallenge(const orvel::OutputStreamPtr& os) const;
  // Reads SaveChallenge's form. A short record, or a count that is negative
  // (other than -1 for a missing list) or past CHALLENGE_LIST_MAX, raises
  // IllegalFileException.
  void LoadChallenge(const orvel::InputStreamPtr& stream);

 private:
  bool isTreasureCell(int32_t x, int32_t y) const;
  // The accepted rescue quests of this stage.
  std::vector<Quest*> runningRescueQuests() const;
  const IntArray* cell(int32_t x, int32_t y) const;
  void checkSerializable() const;
  // Refuses a saved drop row whose count the game cannot have kept.
  void checkStoredDropRow(int32_t i, const IntArray& row) const;
  // The drops lying on the map in the saved state: a byte count, then each
  // drop's pack (an empty pack for a null one); a read drop of an item the
  // table does not hold is dropped (model/StageDataUpdateMap.cpp).
  void writeFieldDrops(const orvel::OutputStreamPtr& os) const;
  void readFieldDrops(const orvel::InputStreamPtr& stream);
};

using StageDataPtr = std::shared_ptr<StageData>;

}  // namespace game
