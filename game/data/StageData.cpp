/*
 * Turns a stage's table row into a playable map and keeps its progress: state, drops, seen cells
 * and records. Load parses the columns, LoadNext then replaces defaults and derives sizes, time
 * limit and event ids, and NewGame resets the progress from that. Serialize checks all ranges
 * before it writes, and Deserialize reads the same order back over the table data. chalEmpty_, set
 * when a stage is lost, cuts most of these steps short.
 */
#include "game/data/StageData.h"

#include <algorithm>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/RecordBytes.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

constexpr int32_t AREATYPE_CHALLENGE = 1;
constexpr int32_t AREAFLAG_RANDOM_QUEST = 2;
constexpr const char16_t* RECORD = u"stage";

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

// Rows are cloned because the working rows change during play; sharing them would alter
// dropItemBase_, from which NewGame and Deserialize start again. A null table becomes an empty
// one.
IntTable CopyRows(const IntTable& rows) {
  if (rows.IsNull()) return IntTable(0);
  IntTable out(rows.Length());
  for (int32_t i = 0; i < rows.Length(); ++i) out[i] = rows[i].Clone();
  return out;
}

int32_t Num(const IntTable& rows, int32_t k) { return rows[k][StageData::FDROP_NUM]; }

}  // namespace

StageData::StageData(int32_t no, const String& src) {
  // Set before loading, since LoadNext uses the id as the seed when the table gives -1.
  id_ = no;
  Load(src);
  LoadNext();
}

void StageData::Load(const String& src) {
  const auto c = BaseData::SplitRow(src, COLUMNS, u"stage");
  area_ = Int(c[0]);
  name_ = c[1];
  level_ = Int(c[2]);
  bossLevelOffset_ = Int(c[3]);
  timeLimitAdd_ = Int(c[4]);
  timeLimitRatio_ = Int(c[5]);
  prizeGold_ = Int(c[6]);
  prizeRankPoint_ = Int(c[7]);
  firstPrizeItem_ = Int(c[8]);
  firstPrizeItemNum_ = Int(c[9]);
  achievePrizeItem_ = Int(c[10]);
  achievePrizeItemNum_ = Int(c[11]);
  enemies_ = Util::GetIntArray(c[12]);
  encount_ = Util::GetIntArray(c[13]);
  boss_ = Util::GetInt2Array(c[14]);
  bossLeader_ = Int(c[15]);
  findsScript_ = Util::GetInt2Array(c[16]);
  clearScript_ = Util::GetInt2Array(c[17]);
  explain_ = c[18];
  mapchips_ = Util::GetInt3Array(c[19]);
  if (mapchips_.IsNull()) mapchips_ = IntTable3(0);
  landChips_ = Util::GetInt3Array(c[20]);
  sceneChips_ = Util::GetInt3Array(c[21]);
  distribution_ = Util::GetInt2Array(c[22]);
  seed_ = Int(c[23]);
  dropItemBase_ = Util::GetInt2Array(c[24]);
  if (dropItemBase_.IsNull()) dropItemBase_ = IntTable(0);
  cellsNum_ = Int(c[25]);
  goalDist_ = Int(c[26]);
  flag_ = Int(c[27]);
  // Checked here once, so that LoadNext, checkStoredDropRow and Serialize can index a row up to
  // FDROP_END without a test of their own.
  for (int32_t i = 0; i < dropItemBase_.Length(); ++i) {
    const IntArray& row = dropItemBase_[i];
    if (row.IsNull() || row.Length() < FDROP_END) {
      throw orvel::IllegalFileException(u"stage drop row " + JInteger::ToString(i) + u" has " +
                                        JInteger::ToString(row.IsNull() ? 0 : row.Length()) + u" values, needs " +
                                        JInteger::ToString(FDROP_END));
    }
  }
}

void StageData::LoadNext() {
  if (chalEmpty_) return;
  height_ = mapchips_.IsNull() ? 0 : mapchips_.Length();
  // The width comes from the first row alone. Other rows may differ, so loops over the map go by
  // each row's own length.
  width_ = height_ > 0 && !mapchips_[0].IsNull() ? mapchips_[0].Length() : 0;
  if (seed_ == -1) seed_ = id_;
  visibleMapChips_ = sys::Array<sys::Array<uint8_t>>(height_);
  for (int32_t y = 0; y < height_; ++y) visibleMapChips_[y] = sys::Array<uint8_t>(width_);
  for (int32_t i = 0; i < dropItemBase_.Length(); ++i) {
    IntArray& row = dropItemBase_[i];
    // The maximum must be filled before the minimum, because its default depends on whether the
    // minimum is still -1: {-1, -1} becomes 2 to 6, while a minimum of 4 with no maximum becomes 4
    // to 4.
    if (row[FDROP_DICE_MAX] == -1) row[FDROP_DICE_MAX] = row[FDROP_DICE_MIN] == -1 ? 6 : row[FDROP_DICE_MIN];
    if (row[FDROP_DICE_MIN] == -1) row[FDROP_DICE_MIN] = 2;
    if (row[FDROP_LOCK_RATIO] == -1) row[FDROP_LOCK_RATIO] = 80;
    if (row[FDROP_VALUE] == -1) row[FDROP_VALUE] = 0;
    // The default is a quarter of the cells, rounded down: 30 cells give 7. From 1000 up, the
    // excess is a percentage of that quarter, so 1150 with 40 cells gives 1000 * 150 / 10000 = 15.
    // Other numbers are plain counts.
    if (row[FDROP_NUM] == -1) {
      row[FDROP_NUM] = cellsNum_ * 100 / 4 / 100;
    } else if (row[FDROP_NUM] >= 1000) {
      // A share of the cells; no more drops than cells can be placed, so a
      // damaged share ends at the cell count.
      const int64_t n = int64_t{cellsNum_} * 100 / 4 * (row[FDROP_NUM] - 1000) / 10000;
      row[FDROP_NUM] = static_cast<int32_t>(std::min<int64_t>(n, std::max(cellsNum_, 0)));
    }
  }
  // Integer division at each step makes the order matter. With a goal distance of 30 and 70 cells,
  // (10 + 5) * 150 + 1200 = 3450, which becomes 34; a ratio of 100 keeps it, and timeLimitAdd_
  // goes on top.
  timeLimit_ = timeLimitAdd_ + ((goalDist_ / 3 + (cellsNum_ - goalDist_) / 8) * 150 + 1200) / 100 * timeLimitRatio_ / 100;
  std::vector<int32_t> ids;
  existTown_ = false;
  for (int32_t y = 0; y < height_; ++y) {
    const IntTable& row = mapchips_[y];
    for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) {
      const IntArray& c = row[x];
      if (c.IsNull() || c.Length() <= MC_EVENT) continue;
      // Values above 99 name a map event, offset by EVENT_MAP; smaller ones are built-in cell
      // events such as the town.
      if (c[MC_EVENT] > 99) ids.push_back(c[MC_EVENT] - EVENT_MAP);
      if (c[MC_EVENT] == EVENT_TOWN) existTown_ = true;
    }
  }
  mapEventIds_ = IntArray::From(ids);
}

std::shared_ptr<AreaData> StageData::GetArea() const {
  // A game state not yet built has no areas: asking builds none.
  const AppData* app = AppData::Current();
  if (app == nullptr) return nullptr;
  const auto& areas = app->areaData_;
  // An area outside the table gives null, which the callers below treat as "no" instead of
  // failing.
  return area_ >= 0 && !areas.IsNull() && area_ < areas.Length() ? areas[area_] : nullptr;
}

bool StageData::IsChallenge() const {
  const auto area = GetArea();
  return area && area->type_ == AREATYPE_CHALLENGE;
}

bool StageData::IsGuellira() const {
  const auto area = GetArea();
  return area && area->IsGuerrilla();
}

bool StageData::CheckRandomQuestPossible() const {
  const auto area = GetArea();
  return state_ == STATE_CLEAR && area && area->Check(AREAFLAG_RANDOM_QUEST);
}

int32_t StageData::GetLevel() const {
  // The first five bells raise the level by 2, later ones by 1: 5 bells add 10, 8 bells add 13.
  // The two branches meet at 5.
  const int32_t twice = 2 * bellUseNum_;
  return GetBaseLevel() + (twice <= 10 ? twice : bellUseNum_ + 5);
}

int64_t StageData::GetPrizeGold(int32_t level) { return (int64_t{level} * 200 + 800) / 50 * 50; }

// Grows by three points for four levels: level 1 gives 6, level 3 gives 300 / 200 + 6 = 7, level
// 10 gives 1350 / 200 + 6 = 12.
int32_t StageData::GetPrizeClearPoint(int32_t level) { return (level * 150 - 150) / 200 + 6; }

int32_t StageData::GetClearBonusRatio(int32_t turn) const {
  // The bonus has two stretches that part at a fifth of the goal distance. With a distance of 26,
  // a is 5: turns up to 5 use the first easing, and turn 6 enters the second with 6 - 5 - 1 = 0.
  const int32_t a = (goalDist_ - 1) / 5;
  if (turn <= a) return orvel::Graph::Easing(400, 300, a + 1, turn, 0) - 100;
  return orvel::Graph::Easing(300, 25, timeLimit_ - a - 1, turn - a - 1, 40) - 100;
}

// Gives null for a position off the map and for a cell too short to hold MC_ROUTE. Callers must
// still test the length before reading MC_EVENT. The pointer leads into mapchips_, so Deserialize
// can write events through it.
const IntArray* StageData::cell(int32_t x, int32_t y) const {
  if (y < 0 || y >= height_ || mapchips_[y].IsNull() || x < 0 || x >= mapchips_[y].Length()) return nullptr;
  const IntArray& c = mapchips_[y][x];
  return c.IsNull() || c.Length() <= MC_ROUTE ? nullptr : &c;
}

bool StageData::isTreasureCell(int32_t x, int32_t y) const {
  const IntArray* c = cell(x, y);
  if (c == nullptr || (*c)[MC_ROUTE] == -1) return false;
  // A cell without an event column counts as having no event. Treasure may lie on route cells that
  // are free or carry one of the three colour events.
  const int32_t ev = c->Length() > MC_EVENT ? (*c)[MC_EVENT] : -1;
  return ev == -1 || ev == EVENT_RED || ev == EVENT_YELLOW || ev == EVENT_BLUE;
}

int32_t StageData::CalcAchieveRatio() const {
  int32_t path = 0, seen = 0;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; !mapchips_[y].IsNull() && x < mapchips_[y].Length(); ++x) {
      const IntArray* c = cell(x, y);
      if (c == nullptr || (*c)[MC_ROUTE] == -1) continue;
      ++path;
      const auto& marks = visibleMapChips_;
      if (y < marks.Length() && x < marks[y].Length() && marks[y][x] == VISIBLE_CELL) ++seen;
    }
  }
  // In hundredths of a percent over route cells: 25 seen of 40 give 6250. Seen cells off the route
  // don't count, and a map without a route gives 0 instead of dividing by zero.
  return path == 0 ? 0 : static_cast<int32_t>(int64_t{seen} * 10000 / path);
}

int32_t StageData::GetTreasureRatio(int32_t xi, int32_t yi) const {
  int32_t n = 0;
  for (int32_t d = 0; d < AppData::DIRECT1.Length(); ++d) {
    const IntArray* c = cell(xi + AppData::DIRECT1[d][0], yi + AppData::DIRECT1[d][1]);
    if (c != nullptr && (*c)[MC_ROUTE] != -1) ++n;
  }
  // A dead end, with one route neighbour, weighs ten times as much as a cell with several; a cell
  // cut off from the route gets nothing.
  return n == 0 ? 0 : n == 1 ? 1000 : 100;
}

int32_t StageData::GetVisibleCellCount() const {
  int32_t n = 0;
  for (const auto& row : visibleMapChips_) {
    for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) n += row[x] == VISIBLE_CELL ? 1 : 0;
  }
  return n;
}

bool StageData::SetVisible(int32_t xi, int32_t yi, uint8_t mark) {
  if (yi < 0 || yi >= visibleMapChips_.Length() || visibleMapChips_[yi].IsNull() || xi < 0 ||
      xi >= visibleMapChips_[yi].Length()) {
    return false;
  }
  uint8_t& at = visibleMapChips_[yi][xi];
  // The limit applies to newly seen cells, so marking a seen cell again still succeeds when it is
  // reached. The record stores the count in one byte, which is why it has to stay bounded.
  if (mark == VISIBLE_CELL && at != VISIBLE_CELL && GetVisibleCellCount() >= VISIBLE_CELL_MAX) return false;
  at = mark;
  return true;
}

const sys::Array<IntTable>& StageData::GetMap() {
  if (expandMap_.IsNull()) expandMap_ = ExpandMap();
  return expandMap_;
}

void StageData::NewGame() {
  if (chalEmpty_) return;
  state_ = STATE_UNFINDED;
  new_ = false;
  bellUseNum_ = tryCnt_ = clearCnt_ = achieveRatio_ = 0;
  highscoreTurn_ = -1;
  // Starts again from the table's rows, so counts raised in an earlier game are gone.
  // appearDropItems_ gets one counter per row and must keep the same length.
  dropItems_ = CopyRows(dropItemBase_);
  for (auto& row : visibleMapChips_) {
    for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) row[x] = VISIBLE_NONE;
  }
  appearDropItems_ = IntArray(dropItems_.Length());
  fieldDropItems_.clear();
  acquireDropItem_ = 0;
  acquireFirstPrize_ = acquireAchievePrize_ = false;
  const auto& table = AppData::GetInstance().mapEventData_;
  mapEvents_ = sys::Array<std::shared_ptr<MapEventData>>(mapEventIds_.Length());
  for (int32_t i = 0; i < mapEventIds_.Length(); ++i) {
    const int32_t id = mapEventIds_[i];
    mapEvents_[i] = RecordAt(table, id);
  }
  // Must come last: ChangeState runs the find script and marks the stage new, which needs the
  // unfound state and the reset fields from above.
  if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
}

void StageData::ChangeState(int32_t state) {
  auto run = [](const IntTable& script) {
    try {
      AppData::GetInstance().ExecuteScript(script, true, String(), IntArray(), 0);
    } catch (const std::exception&) {
      // A failing find or clear script leaves the state change standing.
    }
  };
  // The state changes before the script runs, so a find script that finds this stage again doesn't
  // start itself a second time.
  if (state == STATE_FINDED && state_ == STATE_UNFINDED) {
    new_ = true;
    state_ = state;
    run(findsScript_);
    return;
  }
  // Here the script runs first and still sees the old state. Clearing a cleared stage again runs
  // nothing.
  if (state == STATE_CLEAR && state_ != STATE_CLEAR && !clearScript_.IsNull()) {
    run(clearScript_);
    state_ = state;
    return;
  }
  state_ = state;
  // A lost stage and its map events are marked empty; from then on NewGame and LoadNext return at
  // once and Serialize stops after the counters.
  if (state == STATE_LOST) {
    chalEmpty_ = true;
    for (const auto& event : mapEvents_) {
      if (event) event->chalEmpty_ = true;
    }
  }
}

// Runs through the narrow fields before the first byte goes out, so a value that doesn't fit can't
// leave a half-written record. It returns early on chalEmpty_ just as Serialize does.
void StageData::checkSerializable() const {
  detail::CheckedByte(state_, RECORD, id_, u"state");
  detail::CheckedByte(chalLandform_, RECORD, id_, u"challenge landform");
  if (chalEmpty_) return;
  detail::CheckedUnsignedByte(dropItems_.Length(), RECORD, id_, u"drop rows");
  detail::CheckedUnsignedByte(static_cast<int64_t>(fieldDropItems_.size()), RECORD, id_, u"field drops");
  detail::CheckedUnsignedByte(appearDropItems_.Length(), RECORD, id_, u"placed drop entries");
  for (const int32_t placed : appearDropItems_) detail::CheckedUnsignedByte(placed, RECORD, id_, u"placed drops");
  detail::CheckedShort(acquireDropItem_, RECORD, id_, u"drops picked up");
  detail::CheckedUnsignedByte(GetVisibleCellCount(), RECORD, id_, u"seen cells");
  for (int32_t y = 0; y < visibleMapChips_.Length(); ++y) {
    const auto& row = visibleMapChips_[y];
    for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) {
      // Positions are written as signed bytes, so a seen cell past column or row 127 could not be
      // read back. Unseen cells aren't stored and need no check.
      if (row[x] != VISIBLE_CELL) continue;
      detail::CheckedByte(x, RECORD, id_, u"seen cell column");
      detail::CheckedByte(y, RECORD, id_, u"seen cell row");
    }
  }
  if (IsGuellira()) detail::CheckedShort(level_, RECORD, id_, u"level");
}

void StageData::Serialize(const orvel::OutputStreamPtr& os) {
  checkSerializable();
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteByte(os, static_cast<int8_t>(chalLandform_));
  for (const int32_t v : {tryCnt_, clearCnt_, achieveRatio_, highscoreTurn_, bellUseNum_}) StreamUtil::WriteInt(os, v);
  if (chalEmpty_) return;
  StreamUtil::WriteBoolean(os, new_);
  StreamUtil::WriteBoolean(os, acquireFirstPrize_);
  StreamUtil::WriteBoolean(os, acquireAchievePrize_);
  // The number of rows goes first, which lets Deserialize cope with a table that has since gained
  // or lost rows.
  StreamUtil::WriteByte(os, static_cast<uint8_t>(dropItems_.Length()));
  for (const auto& row : dropItems_) {
    for (int32_t i = 0; i < FDROP_END; ++i) StreamUtil::WriteInt(os, row[i]);
  }
  writeFieldDrops(os);
  StreamUtil::WriteByte(os, static_cast<uint8_t>(appearDropItems_.Length()));
  for (const int32_t placed : appearDropItems_) StreamUtil::WriteByte(os, static_cast<uint8_t>(placed));
  StreamUtil::WriteShort(os, static_cast<int16_t>(acquireDropItem_));
  StreamUtil::WriteByte(os, static_cast<uint8_t>(GetVisibleCellCount()));
  for (int32_t y = 0; y < visibleMapChips_.Length(); ++y) {
    const auto& row = visibleMapChips_[y];
    for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) {
      if (row[x] != VISIBLE_CELL) continue;
      StreamUtil::WriteByte(os, static_cast<int8_t>(x));
      StreamUtil::WriteByte(os, static_cast<int8_t>(y));
    }
  }
  // For these stages the level and the event cells are saved as well, the events as {x, y, event}
  // triples; other stages take both from the table.
  if (!IsGuellira()) return;
  StreamUtil::WriteShort(os, static_cast<int16_t>(level_));
  std::vector<IntArray> events;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; !mapchips_[y].IsNull() && x < mapchips_[y].Length(); ++x) {
      const IntArray& c = mapchips_[y][x];
      if (!c.IsNull() && c.Length() > MC_EVENT && c[MC_EVENT] > 99) events.push_back(IntArray{x, y, c[MC_EVENT]});
    }
  }
  StreamUtil::WriteArray(os, sys::Array<IntArray>::From(events), 4);
}

void StageData::checkStoredDropRow(int32_t i, const IntArray& row) const {
  // Bells raise a row's count only while its unplaced drops are fewer than
  // the map's treasure cells, and the placed drops fit a byte, so a count
  // beyond the row's own or one per cell of the map, plus a byte of placed
  // drops, is no count the game kept.
  int64_t cells = 0;
  for (int32_t y = 0; !mapchips_.IsNull() && y < mapchips_.Length(); ++y) {
    if (!mapchips_[y].IsNull()) cells += mapchips_[y].Length();
  }
  // For a base count of 10 and a map of 400 cells the limit is 400 + 255 = 655.
  const int64_t most = std::max<int64_t>(Num(dropItemBase_, i), cells) + UINT8_MAX;
  const int32_t num = row[FDROP_NUM];
  if (num < 0 || num > most) {
    throw orvel::IllegalFileException(u"stage " + JInteger::ToString(id_) + u": drop row " + JInteger::ToString(i) +
                                      u" holds " + JInteger::ToString(num) + u" drops");
  }
}

void StageData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  chalLandform_ = StreamUtil::ReadByte(stream);
  tryCnt_ = StreamUtil::ReadInt(stream);
  clearCnt_ = StreamUtil::ReadInt(stream);
  achieveRatio_ = StreamUtil::ReadInt(stream);
  highscoreTurn_ = StreamUtil::ReadInt(stream);
  bellUseNum_ = StreamUtil::ReadInt(stream);
  // chalEmpty_ is not in the stream, so it must already have the value it had when the record was
  // written; otherwise the following reads fall out of step.
  if (chalEmpty_) return;
  new_ = StreamUtil::ReadBoolean(stream);
  acquireFirstPrize_ = StreamUtil::ReadBoolean(stream);
  acquireAchievePrize_ = StreamUtil::ReadBoolean(stream);

  // Starting from the table rows gives a row that the record lacks its default values.
  dropItems_ = CopyRows(dropItemBase_);
  const int32_t rows = StreamUtil::ReadUnsignedByte(stream);
  for (int32_t i = 0; i < rows; ++i) {
    IntArray row(FDROP_END);
    for (int32_t& v : row) v = StreamUtil::ReadInt(stream);
    // A surplus row is read in full and then dropped, because skipping the read would shift all
    // that follows.
    if (i >= dropItems_.Length()) continue;
    checkStoredDropRow(i, row);
    dropItems_[i] = row;
  }

  readFieldDrops(stream);

  appearDropItems_ = IntArray(dropItems_.Length());
  const int32_t placed = StreamUtil::ReadUnsignedByte(stream);
  for (int32_t i = 0; i < placed; ++i) {
    const int32_t v = StreamUtil::ReadUnsignedByte(stream);
    if (i < appearDropItems_.Length()) appearDropItems_[i] = v;
  }
  acquireDropItem_ = StreamUtil::ReadShort(stream);

  for (auto& row : visibleMapChips_) {
    for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) row[x] = VISIBLE_NONE;
  }
  const int32_t seen = StreamUtil::ReadUnsignedByte(stream);
  for (int32_t i = 0; i < seen; ++i) {
    const int32_t x = StreamUtil::ReadByte(stream);
    const int32_t y = StreamUtil::ReadByte(stream);
    // A stored position outside the present map is ignored.
    if (y >= 0 && y < visibleMapChips_.Length() && x >= 0 && x < visibleMapChips_[y].Length()) {
      visibleMapChips_[y][x] = VISIBLE_CELL;
    }
  }
  // The answer comes from the area table, so that table must be loaded, with the same area type,
  // both when saving and when reading.
  if (!IsGuellira()) return;
  level_ = StreamUtil::ReadShort(stream);
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; !mapchips_[y].IsNull() && x < mapchips_[y].Length(); ++x) {
      const IntArray& c = mapchips_[y][x];
      // The table's own map events are removed first, so that the stored ones replace them and
      // don't mix with them.
      if (!c.IsNull() && c.Length() > MC_EVENT && c[MC_EVENT] > 99) c[MC_EVENT] = -1;
    }
  }
  const auto events = StreamUtil::ReadArray<sys::Array<IntArray>>(stream, 4);
  for (int32_t i = 0; !events.IsNull() && i < events.Length(); ++i) {
    const IntArray& e = events[i];
    if (e.IsNull() || e.Length() < 3) continue;
    const IntArray* c = cell(e[0], e[1]);
    // Triples that point off the map or at a cell without an event column are passed over.
    if (c != nullptr && c->Length() > MC_EVENT) (*c)[MC_EVENT] = e[2];
  }
}

}  // namespace game
