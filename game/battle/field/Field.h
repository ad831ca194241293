#pragma once
// The battle field of a sortie: the turn it has reached, its turn limit and
// the field enchants that lengthen it or repaint the map's events, and what
// a view shows of it: its land form, the scenery structures of the
// land form in parallax rows and, on a night field, the starlit sky.
// The field resets turnChangeFrame_ to 0 when the turn changes; the turn
// counter of AppData counts it up once per drawn frame, to at most 100.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sys/Array.h"
#include "game/battle/field/Viewport.h"

namespace game {

class AreaData;
class Character;
class CreatureData;
class FieldChip;
class FieldGroup;
class FieldUnit;
class Fighter;
class FighterEnchant;
class ItemData;
class MapEventData;
class Quest;
class StageData;
class TownData;

class Field : public std::enable_shared_from_this<Field> {
 public:
  // Columns of a scenery row.
  static constexpr int32_t STRUCT_SEB = 0;
  // A fixed frame, or -1 for a frame animated from the draw counter.
  static constexpr int32_t STRUCT_FRAME = 1;
  static constexpr int32_t STRUCT_OFFSET = 2;
  static constexpr int32_t STRUCT_Y = 3;
  static constexpr int32_t STRUCT_Z = 4;
  static constexpr int32_t STRUCT_H = 5;
  // Percent of the camera's horizontal movement the row follows; above 100
  // the row is a foreground row, in front of the units.
  static constexpr int32_t STRUCT_SCROLL = 6;
  // Spacing of the copies (of the members of a cluster).
  static constexpr int32_t STRUCT_STEP = 7;
  // Members of a cluster, -1 for an even row.
  static constexpr int32_t STRUCT_NUM = 8;
  // Spacing of the clusters.
  static constexpr int32_t STRUCT_NEXT = 9;
  static constexpr int32_t STRUCT_ANIM_BEGIN = 10;
  // Draw frames per animation frame, less one.
  static constexpr int32_t STRUCT_ANIM_WAIT = 11;
  static constexpr int32_t STRUCT_END = 12;
  // A star: {x, y, frame, bright}, x and y within its sky square.
  static constexpr int32_t STARP_X = 0;
  static constexpr int32_t STARP_Y = 1;
  static constexpr int32_t STARP_FRAME = 2;
  static constexpr int32_t STARP_BRIGHT = 3;
  static constexpr int32_t STARP_END = 4;
  // The sky is STAR_CELLS x STAR_CELLS squares of STARLITSKY_STEP points;
  // it repeats every 360 points both ways.
  static constexpr int32_t STARLITSKY_STEP = 20;
  static constexpr int32_t STAR_CELLS = 18;
  // The lightning records the camera views keep are the views' own
  // (Viewport::LIGHTNING_*); the field names the same columns.
  static constexpr int32_t LIGHTNINGTYPE_SPARK = Viewport::LIGHTNINGTYPE_SPARK;
  static constexpr int32_t LIGHTNINGTYPE_THUNDER = Viewport::LIGHTNINGTYPE_THUNDER;
  static constexpr int32_t LIGHTNING_TYPE = Viewport::LIGHTNING_TYPE;
  static constexpr int32_t LIGHTNING_X = Viewport::LIGHTNING_X;
  static constexpr int32_t LIGHTNING_Y = Viewport::LIGHTNING_Y;
  static constexpr int32_t LIGHTNING_FRAME = Viewport::LIGHTNING_FRAME;
  static constexpr int32_t LIGHTNING_END = Viewport::LIGHTNING_END;

  Field() = default;

  // The stage's turn limit with the field enchants' bonuses: T + T x P / 100
  // for T the limit plus their flat sum and P their percentage sum.
  int32_t GetTimeLimit() const;
  int32_t GetTurn() const { return turn_; }

  // The stage's turn limit.
  int32_t timeLimit_ = 0;
  int32_t turn_ = 1;
  // Progress within the turn, 0 to 99.
  int32_t turnDecimal_ = 0;
  // The values before the last change.
  int32_t lastTurn_ = 1;
  int32_t lastTurnDecimal_ = 0;
  int32_t turnChangeFrame_ = 100;
  // --- turn change ---
  // Ends the current turn: the next one starts at progress 0, and every
  // field enchant that does not last loses a turn; one that runs below 0 is
  // removed (added with n turns, it goes at the (n + 1)-th change). True
  // while the new turn is still within the time limit.
  bool PassageTurn();
  // --- end of turn change ---
  // --- field enchants (FieldEnchant.cpp) ---
  // Adds or refreshes the enchant of a field-wide skill cast by from (its
  // pilot's level in the skill; 1 without a caster or pilot), or without a
  // skill (-1) the lasting enchant of item. A skill of a group replaces the
  // group's enchant; a group-less skill cast again keeps the higher level
  // and never loses turns. False when refused (nothing changes).
  bool AddEnchant(const std::shared_ptr<Fighter>& from, int32_t skillId, const ItemData* item);
  // A skill without group always; else unless the group's enchant is of a
  // skill of higher priority.
  bool CheckEnchantPossible(int32_t skillId) const;
  // The last enchant (in list order) of the skill, or of a skill of the
  // group; null for none.
  std::shared_ptr<FighterEnchant> SearchEnchant(int32_t skillId) const;
  std::shared_ptr<FighterEnchant> SearchEnchantGroup(int32_t skillGroupId) const;
  // Removes every enchant of the skill; true when there was one.
  bool DelEnchant(int32_t skillId);
  // The event every overwritable cell shows: the last white-area enchant
  // makes it -1 (no event), the last blue-area one EVENT_BLUE; -99 none.
  void UpdateOverwriteCell();
  // In the skills' enchant order; turns -1 last until the field ends.
  std::vector<std::shared_ptr<FighterEnchant>> enchants_;
  // --- end of field enchants ---

  int32_t landform_ = 0;
  // The number of the current battle.
  int32_t battleCount_ = 0;
  // The enemies shot down on this field during the sortie.
  int32_t defeatEnemies_ = 0;
  // --- creatures defeated ---
  // Per creature id, how many were shot down on this field.
  std::vector<int32_t> creaturesDefeat_;
  // --- end of creatures defeated ---
  // --- random enemies (FieldEnemies.cpp) ---
  // Random encounters fought on this field.
  int32_t randomEncount_ = 0;
  // The size of a random group of the stage: its boss number for a boss,
  // else a step from the first enemy number to the second as the random
  // encounters grow to the stage's encounter count less one.
  int32_t GetEnemiesNum(bool boss) const;
  // The creatures of a random group and the area they were drawn for.
  struct RandomEnemies {
    // The drawn ids first, then -1 up to at least 8 entries.
    std::vector<int32_t> ids;
    int32_t area = 0;
  };
  // A random group's creatures: GetEnemiesNum plus the squad's enemy
  // increase, drawn for the sky or the ground as encountArea_ says (which
  // flips for the next group). A first drawing that falls short is undone
  // and drawn again once for the other area, whatever that one gives.
  RandomEnemies MakeRandomEnemies(bool boss);
  // Up to num creature ids of the stage's creature table that can live in
  // the area, never excludeCreatureId, largest creature first (by the
  // render rectangle of its flight pose; equal sizes keep their order).
  // The first creature must have the area as its own; when none has, one
  // more attempt drops that condition. Per row, column 1 caps the kind in
  // this drawing and column 2 its count on the field (creatureNum_, which
  // the drawn ids raise). A rare row rolled in (creatureRatioRare_ in
  // 1/10000, before the first normal draw) joins again at every later
  // pass of the attempt, past the limits.
  std::vector<int32_t> MakeRandomEnemies(int32_t area, int32_t num) { return MakeRandomEnemies(area, num, -1); }
  std::vector<int32_t> MakeRandomEnemies(int32_t area, int32_t num, int32_t excludeCreatureId);
  // --- end of random enemies ---
  // --- turn order ---
  // The reference speed of the active gauges: the lowest speed among the
  // enemy units.
  int32_t turnBaseSpeed_ = 0;
  // The scenery rows (int[STRUCT_END]) of the landform, in drawing order.
  std::vector<sys::Array<int32_t>> structureTable_;
  // [row][column] of STAR_CELLS x STAR_CELLS squares, each a list of stars;
  // empty on a field without stars.
  std::vector<std::vector<std::vector<sys::Array<int32_t>>>> starlitSkyTable_;
  // The same stars (shared arrays) in the order they were made.
  std::vector<sys::Array<int32_t>> starlitSkyList_;
  // Once per frame of a screen that shows the backdrop: with at least 5
  // stars, a fifth of them (each drawn with Util::Random, so a star may be
  // drawn twice) toggle their bright flag (STARP_BRIGHT).
  void BlinkStarlitSky();

  // --- groups and units ---
  // The groups of the map; the player's group among them.
  std::vector<std::shared_ptr<FieldGroup>> groups_;
  std::shared_ptr<FieldGroup> myGroup_;
  // Every unit ever placed in a group of the field, in placement order.
  std::vector<std::shared_ptr<FieldUnit>> allUnitList_;
  // --- end of groups and units ---

  // --- backdrop-only set-up and scenery (FieldScenery.cpp) ---
  // A field of the area's stage (FieldMap.cpp). With test it is a backdrop
  // only (the photo maker's): the landform and its scenery, no map, groups,
  // ratios or turns. A sortie's field (test false) also reads the stage's
  // map: its cells, their events, fog and links, the start and goal, the
  // encounter weights and the enemy groups of the cells. Map data that does
  // not fit (ragged rows, short cell records, sources off the seen-cell
  // map, drops off the grid, map events the table lacks) is skipped with a
  // log line.
  void Init(std::shared_ptr<AreaData> area, std::shared_ptr<StageData> stage, std::shared_ptr<Quest> quest,
            int32_t landform, bool test);
  // The scenery rows of the landform; on the night landform also the
  // starlit sky (300 stars from Util::Random).
  void InitStructure();
  std::vector<sys::Array<int32_t>> MakeStructureTable() const;
  // Appends a row; a step of -1 becomes the width of the bank's bounding
  // rectangle (of the frame, or of the whole bank for frame -1), 0 for a
  // bank the stage set lacks.
  static void AddStructure(std::vector<sys::Array<int32_t>>& table, int32_t seb, int32_t frame, int32_t offset,
                           int32_t y, int32_t z, int32_t h, int32_t scrollRatio, int32_t step = -1, int32_t num = -1,
                           int32_t next = 0, int32_t animBegin = 0, int32_t animWait = 0);
  // The stage banks the backdrop needs, ascending and each once: the
  // landform's resources, every scenery row's bank and the first value of
  // every row of the stage's extra landform list.
  sys::Array<int32_t> GetUsingSebList() const;
  std::shared_ptr<AreaData> area_;
  std::shared_ptr<StageData> stage_;
  // The quest the sortie flies for; null for a stage of its own.
  std::shared_ptr<Quest> quest_;
  // --- end of backdrop-only set-up and scenery ---
  // --- release (Field.cpp) ---
  // Lets go of everything the field holds once the sortie is over: the
  // groups with the player's group, every placed unit, the scenery rows,
  // the starlit sky and its stars, the area, the stage and the quest. The turn and battle
  // counts stay.
  void Dispose();
  // --- end of release ---
  // --- map geometry (FieldChip.cpp) ---
  // The map cell {xi, yi} that holds the map pixel (x, y); the offsets keep
  // the lower cell for x down to -3000 and y down to -1600.
  static std::array<int32_t, 2> GetCellLocation(int32_t x, int32_t y);
  // The map pixel {x, y} of the top-left corner of cell {xi, yi}.
  static std::array<int32_t, 2> GetCellPosition(int32_t xi, int32_t yi) { return {xi * 30 - yi * 8, yi * 16}; }
  // --- end of map geometry ---
  // --- field map and cells (FieldMap.cpp) ---
  static constexpr int32_t SKY_ALTITUDE = 3000;
  static constexpr int32_t FLY_ALTITUDE = 30;
  static constexpr int32_t GROUND_OFFSET = 40;
  static constexpr int32_t ROUTE_ALTITUDE = 4;
  // No overwrite event on the map.
  static constexpr int32_t OVERWRITE_NONE = -99;

  // A sortie's field of the stage, with its own landform.
  void Init(std::shared_ptr<AreaData> area, std::shared_ptr<StageData> stage);
  // A sortie's field of the quest's stage.
  void Init(std::shared_ptr<AreaData> area, std::shared_ptr<Quest> quest);
  // The area's town, or null.
  std::shared_ptr<TownData> GetTown() const;
  // Columns (of the first row) and rows of the grid.
  int32_t GetWidth() const { return mapchips_.empty() ? 0 : static_cast<int32_t>(mapchips_[0].size()); }
  int32_t GetHeight() const { return static_cast<int32_t>(mapchips_.size()); }
  // AREA_MARINE over the sea landform, else AREA_LAND.
  int32_t GetGroundArea() const;
  // The quest's level, else the stage's.
  int32_t GetLevel() const;
  // The map pixel {x, y} of the centre of cell {xi, yi}.
  static std::array<int32_t, 2> GetCellCenter(int32_t xi, int32_t yi) {
    const auto corner = GetCellPosition(xi, yi);
    return {corner[0] + 11, corner[1] + 8};
  }
  // The cell, or null outside the grid.
  std::shared_ptr<FieldChip> GetMapChip(int32_t xi, int32_t yi) const;
  // The cell that holds map pixel (x, y), null outside the grid.
  std::shared_ptr<FieldChip> GetMapChipFromPosition(int32_t x, int32_t y) const {
    const auto at = GetCellLocation(x, y);
    return GetMapChip(at[0], at[1]);
  }

  // The last cell in row order whose event is the boss or the goal.
  std::shared_ptr<FieldChip> goal_;
  // The grid, rows first; every row as long as the first.
  std::vector<std::vector<std::shared_ptr<FieldChip>>> mapchips_;
  // {xi, yi} of the start cell, of the goal cell (else the boss cell).
  std::optional<std::array<int32_t, 2>> startPoint_;
  std::optional<std::array<int32_t, 2>> goalPoint_;
  // The real cells in row order.
  std::vector<std::shared_ptr<FieldChip>> cellList_;
  // The scroll rectangle of the map in pixels.
  std::array<int32_t, 4> view_{};
  // Per creature id: how many were put into groups on this field.
  std::vector<int32_t> creatureNum_;
  // The next random encounter is in the sky.
  bool encountArea_ = false;
  // Per creature id: the appearance weight, and the chance of the rare
  // rows in 1/10000.
  std::vector<int32_t> creatureRatio_;
  std::vector<int32_t> creatureRatioRare_;
  bool isTown_ = false;
  // The event shown over the event-less and colour cells, OVERWRITE_NONE
  // for none.
  int32_t overwriteCell_ = OVERWRITE_NONE;
  // The grid of a sortie's field and what stands on it.
  void InitMap();
  // A map event's character on its cell: a unit of the field on the
  // character's own aircraft.
  void PlaceCharacter(FieldChip& chip, const MapEventData& event);
  // --- end of field map and cells ---
  // --- writes handed over to the UI thread (FieldMap.cpp) ---
  // Building a sortie's field also writes outside it: the bought counts of
  // the town goods that restock, and the plane models that fit the map
  // events' joining characters to the squad. Init keeps them here while it
  // builds; with holdWrites_ set beforehand (a field built on a worker,
  // while the UI thread may read those records) they stay until HandOver,
  // which the UI thread calls once the worker is done; otherwise Init hands
  // them over as it ends.
  bool holdWrites_ = false;
  // Writes what the last Init kept, once.
  void HandOver();
  struct HeldWrites {
    std::shared_ptr<TownData> town;
    // Indices into the town's buyItemNum_ that go back to 0.
    std::vector<int32_t> townGoods;
    std::vector<std::pair<std::shared_ptr<Character>, int32_t>> planeModels;
  };
  HeldWrites heldWrites_;
  // --- end of writes handed over to the UI thread ---
  // --- enemy groups of the cells (FieldEnemies.cpp) ---
  // The enemy group met on the cell, or on the way without one (null).
  // A boss cell fields the quest's (else the stage's) boss formation, a
  // map-event battle not finished its enemies at the stage's level raised
  // by the event's enemy level offset; any other cell, or a formation
  // without creatures, a random group (MakeRandomEnemies(boss)). Formation
  // rows {creature id, level addition} fill the front slots 0 to 3 and
  // then the rear; the formation's creatures count on the field. Every
  // unit of the leader's kind gains the leader bonus in levels (-1 gives 2
  // on a cell with an event). Null when no creature comes of it.
  std::shared_ptr<FieldGroup> MakeEnemyGroup(const std::shared_ptr<FieldChip>& cell);
  std::shared_ptr<FieldGroup> MakeEnemyGroup() { return MakeEnemyGroup(nullptr); }
  // An enemy unit of the creature at the level, placed for the area: high
  // in the sky, a flyer low over the ground or sea (with the shadow), else
  // on the ground.
  static std::shared_ptr<FieldUnit> MakeEnemyUnit(const std::shared_ptr<CreatureData>& creature, int32_t level,
                                                  int32_t area);
  // The creature kinds the field can show, ascending and each once: every
  // kind in a unit of its groups and every kind of the stage's creature
  // table with a normal or rare weight above 0.
  sys::Array<int32_t> GetUsingCreatureList() const;
  // --- end of enemy groups of the cells ---
};

using FieldPtr = std::shared_ptr<Field>;

}  // namespace game
