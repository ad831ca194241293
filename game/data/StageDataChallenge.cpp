// Challenge stages: generated field maps with checkpoints, their creatures
// and prizes, and their whole save record.
#include <algorithm>
#include <cmath>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

constexpr int32_t kItemMedal = 20;
constexpr int32_t kItemGoldTool = 69;
constexpr int32_t kItemCashbox4 = 643;
constexpr int32_t kItemCashbox5 = 644;
// Random tables of the treasure drops.
constexpr int32_t kRandomEtc = -12;
constexpr int32_t kRandomEgg = -3;
constexpr int32_t kRandomCashbox = -11;

// Prize and checkpoint items are stored in this packed form, while the drop rows take plain ids
// such as kRandomEtc.
int32_t PackedItem(int32_t id) { return AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, 0, id}); }

// Medals of the first clear of an even challenge stage.
int32_t MedalCount(int32_t stageNo) {
  // The count grows by one every 4 stages below 16, every 8 below 44, every 16 below 100 and every
  // 32 after that. The formulas meet at the borders: stages 14 and 16 both give 6, and stages 98
  // and 100 both give 12.
  const int32_t q = stageNo / 4;
  int32_t count;
  if (stageNo < 16) {
    count = q + 3;
  } else {
    const int32_t t = (q - 3) / 2;
    if (stageNo < 44) {
      count = t + 6;
    } else {
      const int32_t t2 = (t - 3) / 2;
      count = stageNo < 100 ? t2 + 9 : (t2 - 3) / 2 + 12;
    }
  }
  // From 16 medals on the growth halves once more: stage 212 reaches 16 and gets 15, stage 244
  // reaches 17 and gets 16. Below stage 44 the count is 9 at most, so this matters from stage 100
  // on.
  if ((stageNo < 44 || stageNo >= 100) && count >= 16) count = (count - 15) / 2 + 15;
  return count;
}

// The chip rows of a base-landform template fitted to a map of height rows.
IntTable3 FitChipRows(const IntTable3& chips, int32_t height, int32_t below) {
  if (chips.IsNull()) return chips;
  IntTable3 out(chips.Length());
  for (int32_t e = 0; e < chips.Length(); ++e) {
    const IntTable& entry = chips[e];
    if (entry.IsNull()) continue;
    IntTable lists(entry.Length());
    // The lists are cloned because the rows are changed below, and the template stage must keep
    // its own.
    for (int32_t l = 0; l < entry.Length(); ++l) lists[l] = entry[l].IsNull() ? IntArray() : entry[l].Clone();
    if (lists.Length() > StageData::CHIPPARAM_LINES && !lists[StageData::CHIPPARAM_LINES].IsNull()) {
      IntArray& rows = lists[StageData::CHIPPARAM_LINES];
      if (rows.Length() == 2) {
        // With two values only the second moves with the height: 5 rows leave it as it is, 9 rows
        // add 8.
        rows[1] += height * 2 - 10;
      } else if (rows.Length() > 2) {
        // A longer list is taken as evenly spaced. Its first two values give the step, and the
        // rest is rebuilt up to the bound: 0, 4, 8 with a bound of 13 becomes 0, 4, 8, 12. The
        // limit on the size keeps the list short when the first value lies far below zero.
        const int32_t step = rows[1] - rows[0];
        std::vector<int32_t> fitted;
        // A step of 0 or less would never pass the bound: the first row alone.
        for (int32_t r = rows[0]; r < below && fitted.size() < static_cast<size_t>(below) + 1; r += step) {
          fitted.push_back(r);
          if (step <= 0) break;
        }
        rows = IntArray::From(fitted);
      }
    }
    out[e] = lists;
  }
  return out;
}

// Bounded readers of a saved challenge record: a count is -1 (missing
// list) or 0 to the limit, and never more than the bytes left can hold.
int32_t ReadCount(const orvel::InputStreamPtr& stream, const char16_t* what) {
  const int32_t n = StreamUtil::ReadInt(stream);
  const int64_t remaining = stream->Remaining();
  // Each element takes at least 4 bytes, being an int or a nested list that opens with its own
  // count, so a count of 100 with 300 bytes left fails before anything is allocated. A negative
  // Remaining skips that test, and the fixed limit still holds.
  if (n < -1 || n > StageData::CHALLENGE_LIST_MAX || (remaining >= 0 && int64_t{n} * 4 > remaining)) {
    throw orvel::IllegalFileException(u"challenge stage: " + String(what) + u" count " + JInteger::ToString(n));
  }
  return n;
}

IntArray ReadInts(const orvel::InputStreamPtr& stream, const char16_t* what) {
  const int32_t n = ReadCount(stream, what);
  // A null list comes back as null and an empty one as empty, so the two stay apart through a
  // save.
  if (n == -1) return IntArray();
  IntArray out(n);
  for (int32_t i = 0; i < n; ++i) out[i] = StreamUtil::ReadInt(stream);
  return out;
}

IntTable ReadRows(const orvel::InputStreamPtr& stream, const char16_t* what) {
  const int32_t n = ReadCount(stream, what);
  if (n == -1) return IntTable();
  IntTable out(n);
  for (int32_t i = 0; i < n; ++i) out[i] = ReadInts(stream, what);
  return out;
}

IntTable3 ReadRows3(const orvel::InputStreamPtr& stream, const char16_t* what) {
  const int32_t n = ReadCount(stream, what);
  if (n == -1) return IntTable3();
  IntTable3 out(n);
  for (int32_t i = 0; i < n; ++i) out[i] = ReadRows(stream, what);
  return out;
}

// Used for the lists that LoadChallenge walks without a null check of their own.
IntTable NonNull(const IntTable& rows) { return rows.IsNull() ? IntTable(0) : rows; }

}  // namespace

// The steps build on each other: the identity picks the template, the route map gives the cells,
// the checkpoints need both, and LoadNext works on the finished record. An exception on the way
// leaves the fields written so far, so a caller that catches one holds a partly filled record.
void StageData::MakeChallenge(int32_t stageNo, int32_t landform, int32_t topography) {
  if (stageNo < 0) throw sys::ArgumentOutOfRangeException(u"stageNo");
  AppData& app = AppData::GetInstance();
  // 1. Identity, level, fixed values and the first-clear prize.
  id_ = CHALLENGE_ID_BASE + stageNo;
  stageNo_ = stageNo;
  // Must be set before GetLandformAreas is called below, which reads it through GetLandform.
  chalLandform_ = landform;
  const auto& challengeArea = app.challengeArea_;
  area_ = challengeArea ? challengeArea->id_ : -1;
  name_ = String(u"");
  explain_ = String();
  findsScript_ = IntTable();
  clearScript_ = IntTable();
  chalEmpty_ = false;
  // The pieces join without a jump: stage 0 gives 10, stage 1 gives 15, stage 9 gives 55, stage 10
  // gives 60 and stage 11 gives 70. No stage gets -1, so GetBaseLevel returns this value directly.
  level_ = stageNo == 0 ? 10 : stageNo < 10 ? 5 * stageNo + 10 : 10 * stageNo - 40;
  bossLevelOffset_ = -1;
  timeLimitAdd_ = 0;
  timeLimitRatio_ = 35;
  // With -1 the gold and the rank points come from the challenge area's pairs or, failing those,
  // from the level.
  prizeGold_ = -1;
  prizeRankPoint_ = -1;
  achievePrizeItem_ = -1;
  achievePrizeItemNum_ = 0;
  enemies_ = IntArray{3, 4};
  encount_ = IntArray{2, 4};
  boss_ = IntTable(0);
  bossLeader_ = -1;
  // ExpandMap seeds the generator with this, so the same source map is drawn the same way each
  // time.
  seed_ = stageNo;
  // Each row follows the FDROP order of item, lowest die, highest die, lock, value and count. The
  // -1 values are left for the row defaults of LoadNext.
  dropItemBase_ = IntTable{IntArray{kRandomEtc, -1, -1, -1, -1, 1100}, IntArray{kRandomEgg, -1, -1, -1, -1, 1050},
                           IntArray{kRandomCashbox, -1, -1, -1, -1, 1050}};
  if (stageNo % 2 == 1) {
    firstPrizeItem_ = PackedItem(stageNo <= 3 ? kItemCashbox4 : kItemCashbox5);
    firstPrizeItemNum_ = 1;
  } else {
    firstPrizeItem_ = PackedItem(kItemMedal);
    firstPrizeItemNum_ = MedalCount(stageNo);
  }

  // 5 (checked first, so that impossible data fails before any draw). The
  // template stage of the landform.
  std::shared_ptr<StageData> model;
  {
    const auto areas = GetLandformAreas();
    // The search runs from the last area back, passing over areas without stages and those whose
    // first stage id is outside the table or names an empty slot.
    for (auto it = areas.rbegin(); it != areas.rend() && !model; ++it) {
      const auto& stages = (*it)->stages_;
      if (stages.IsNull() || stages.Length() == 0) continue;
      const int32_t first = stages[0];
      if (first >= 0 && first < app.stageData_.Length()) model = app.stageData_[first];
    }
  }
  if (!model) {
    throw sys::InvalidOperationException(u"challenge stage " + JInteger::ToString(stageNo) + u": landform " +
                                         JInteger::ToString(landform) + u" has no normal area with stages");
  }

  // 2. Map size.
  const int32_t width = orvel::Graph::Easing(20, 60, 100, stageNo, 0) * (Util::Random(40) + 80) / 100;
  // Halving, doubling and adding one makes the height odd: at stage 0, 7 * 80 / 200 is 2 and gives
  // 5 rows, while 7 * 119 / 200 is 4 and gives 9.
  const int32_t height = orvel::Graph::Easing(7, 13, 100, stageNo, 0) * (Util::Random(40) + 80) / 200 * 2 + 1;

  // 3. The route map; a topography that never yields one fails the stage.
  IntArray info(2);
  IntTable grid;
  for (int32_t tries = 0; grid.IsNull(); ++tries) {
    if (tries >= CHALLENGE_MAP_TRIES) {
      throw sys::InvalidOperationException(u"challenge stage " + JInteger::ToString(stageNo) + u": no route map after " +
                                           JInteger::ToString(CHALLENGE_MAP_TRIES) + u" tries");
    }
    // A null grid is a failed try and is drawn again at the same size. On success info holds the
    // goal's distance and then the number of cells, both read below.
    grid = AppData::CreateRandomMap(width, height, topography, info);
  }

  // 4. The source map.
  mapchips_ = IntTable3(grid.Length());
  for (int32_t y = 0; y < grid.Length(); ++y) {
    const IntArray& src = grid[y];
    const int32_t w = src.IsNull() ? 0 : src.Length();
    mapchips_[y] = IntTable(w);
    for (int32_t x = 0; x < w; ++x) {
      // A negative grid value stays without a path, and any other becomes route 0. Of those, 1 is
      // also the start and 2 the goal.
      IntArray c{-1, -1, -1, -1};
      if (src[x] >= 0) c[MC_ROUTE] = 0;
      if (src[x] == 1) c[MC_EVENT] = EVENT_START;
      if (src[x] == 2) c[MC_EVENT] = EVENT_GOAL;
      mapchips_[y][x] = c;
    }
  }
  height_ = mapchips_.Length();
  // The first row's length stands for the whole map, so the rows must be equally long.
  width_ = height_ > 0 ? mapchips_[0].Length() : 0;
  goalDist_ = info[0];
  cellsNum_ = info[1];

  // 5. The template's chips and distribution.
  landChips_ = model->landChips_;
  sceneChips_ = model->sceneChips_;
  distribution_ = model->distribution_;
  // On this landform the chip lists name map rows, so they are fitted to the new height. With 9
  // rows the ground lists stop below 17 and the scenery lists below 18.
  if (landform == AreaData::LANDFORM_BASE) {
    landChips_ = FitChipRows(model->landChips_, height_, height_ * 2 - 1);
    sceneChips_ = FitChipRows(model->sceneChips_, height_, height_ * 2);
  }

  // 6. Creatures.
  std::vector<IntArray> rows;
  // This is the strength, in hundredths, up to which creatures come at full weight; the weight
  // then falls to 0 over the next 100. At stage 0 it is 250, so strength 2 is full, 3 is halfway
  // down the slope and 4 is out. From stage 5 on it is 500, which lets in all strengths up to 5.
  const int32_t e = orvel::Graph::Easing(250, 500, 5, stageNo, 0);
  const IntTable own = challengeArea ? challengeArea->creatures_ : IntTable(0);
  for (const auto& creature : app.creatureData_) {
    if (!creature || creature->Check(CreatureData::FLAG_HIDE) || creature->id_ == CreatureData::ID_MEDALBOC ||
        creature->strength_ > 5) {
      continue;
    }
    const int64_t g = creature->GetHabitatRatio(landform);
    const int64_t h = orvel::Graph::Easing(100, 0, 100, creature->strength_ * 100 - e, 0);
    // Below 100 the whole-number division in the next step would give a weight of 0.
    if (g * h < 100) continue;
    // The weight is a whole percentage times 100: a habitat of 33 at half strength weight gives
    // 1650, stored as 1600.
    IntArray row{creature->id_, -1, -1, 0, static_cast<int32_t>(g * h / 100 * 100)};
    for (const auto& mine : own) {
      if (mine.IsNull() || mine.Length() <= AreaData::CPARAM_ENCOUNT_HEAD || mine[AreaData::CPARAM_ID] != creature->id_) {
        continue;
      }
      for (int32_t k = AreaData::CPARAM_COUBLE_APPEAR; k <= AreaData::CPARAM_RARE; ++k) row[k] = mine[k];
      // Both weights count 10000 as full, so 5000 in the area's row and 4400 here make 2200. Only
      // the first matching row is used, and a result of 0 leaves the creature out.
      row[AreaData::CPARAM_ENCOUNT_HEAD] = static_cast<int32_t>(
          int64_t{mine[AreaData::CPARAM_ENCOUNT_HEAD]} * row[AreaData::CPARAM_ENCOUNT_HEAD] / 10000);
      break;
    }
    if (row[AreaData::CPARAM_ENCOUNT_HEAD] > 0) rows.push_back(row);
  }
  chalCreatures_ = IntTable(static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) chalCreatures_[static_cast<int32_t>(i)] = rows[i];

  // 7. Checkpoints, the derived fields and the new-game state. Events of a
  // stage that fails leave the event table again.
  mapEvents_ = sys::Array<std::shared_ptr<MapEventData>>(0);
  mapEventIds_ = IntArray(0);
  {
    auto withdrawing = sys::ScopeFailGuard([&] {
      auto& events = app.mapEventData_;
      for (const auto& event : mapEvents_) {
        // A slot is cleared only while it still holds this very event. The table keeps its length,
        // so code walking it must expect null slots.
        if (event && event->id_ < events.Length() && events[event->id_] == event) events[event->id_] = nullptr;
      }
    });
    MakeCheckPoints();
  }
  // LoadNext derives its fields from the map and the checkpoint cells, so it has to follow both.
  LoadNext();
  try {
    NewGame();
  } catch (const std::exception&) {
    // The stage stands with the state it reached.
  }
}

// Checkpoints are drawn one at a time from the path cells by weight. Each one drawn lowers the
// weights around it, which keeps the next ones away. Enemies are chosen only after all places are
// fixed and sorted.
void StageData::MakeCheckPoints() {
  IntTable weights(height_);
  for (int32_t y = 0; y < height_; ++y) {
    weights[y] = IntArray(width_);
    for (int32_t x = 0; x < width_; ++x) weights[y][x] = 100;
  }
  std::vector<std::pair<int32_t, int32_t>> candidates;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      const IntArray* c = cell(x, y);
      if (c != nullptr && c->Length() > MC_EVENT && (*c)[MC_EVENT] != -1) {
        // The start and the goal push checkpoints away as a checkpoint does. Weights only ever go
        // down here, so the order in which the cells are scanned does not change the result.
        SetCheckPointWeight(weights, x, y);
      } else if (c == nullptr || (*c)[MC_ROUTE] == -1) {
        weights[y][x] = 0;
      } else {
        candidates.emplace_back(x, y);
      }
    }
  }
  std::vector<std::pair<int32_t, int32_t>> chosen;
  if (cellsNum_ >= 20) {
    // A map of 65 cells asks for 3 checkpoints.
    for (int32_t n = 0; n < cellsNum_ / 20; ++n) {
      // The sum is taken again for each draw, because the last choice lowered the weights near it.
      int64_t total = 0;
      for (const auto& [x, y] : candidates) total += weights[y][x];
      // When no cell has any weight left, the stage makes do with fewer checkpoints.
      if (total < 1) break;
      const int64_t r = Util::Random(total);
      int64_t sum = 0;
      for (const auto& [x, y] : candidates) {
        sum += weights[y][x];
        // The test must be strict so that a cell of weight 0 cannot be picked. With weights 0, 40
        // and 100 the sums are 0, 40 and 140, and a draw of 40 takes the third cell. This also
        // keeps a chosen cell, still among the candidates, from being drawn twice.
        if (sum > r) {
          chosen.emplace_back(x, y);
          SetCheckPointWeight(weights, x, y);
          break;
        }
      }
    }
  }
  // Sorting by column makes the checkpoints stronger from left to right: the first gets 3 in
  // enemiesNum_, the next 4, and so on. Those in the same column keep the order in which they were
  // drawn.
  std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t k = 0; k < chosen.size(); ++k) {
    // The event enters the table before its enemies are drawn. That draw can throw, and the guard
    // in MakeChallenge then removes the event.
    const auto event = AddNewEvent();
    event->flag_ |= MapEventData::FLAG_FORCE_FIND;
    event->type_ = MapEventData::TYPE_CHECKPOINT;
    event->enemiesNum_ = static_cast<int32_t>(k) + 3;
    // The strength range is eased over a ratio of 0 to 100, so it reaches its top at stage 10.
    MakeCheckPointEnemy(stageNo_ * 10, event->enemy_, event->enemyLeader_);
    event->item_ = PackedItem(kItemGoldTool);
    event->itemNum_ = 1;
    const auto [x, y] = chosen[k];
    // Cell values from 100 on mean map events, so event 1000 is written as 1100.
    mapchips_[y][x][MC_EVENT] = event->id_ + EVENT_MAP;
  }
}

void StageData::SetCheckPointWeight(IntTable& map, int32_t x, int32_t y) {
  for (int32_t i = 0; i < map.Length(); ++i) {
    IntArray& row = map[i];
    for (int32_t j = 0; !row.IsNull() && j < row.Length(); ++j) {
      const double dx = j - x;
      const double dy = 2.0 * (i - y);
      // A cell 9 columns and 6 rows away has dx 9 and dy 12, a distance of 15 and so a d of 9. A
      // cell 3 rows straight above counts as 6 away and gets weight 0.
      const int32_t d = static_cast<int32_t>(static_cast<float>(std::sqrt(dx * dx + dy * dy)) - 6.0f);
      const int32_t w = orvel::Graph::Easing(0, 100, 15, d, -80);
      // Taking the smaller value lets the surroundings of several points overlap, and a cell once
      // at 0 stays there.
      if (w < row[j]) row[j] = w;
    }
  }
}

std::shared_ptr<MapEventData> StageData::AddNewEvent() {
  auto& events = AppData::GetInstance().mapEventData_;
  int32_t highest = -1;
  for (int32_t i = 0; i < events.Length(); ++i) {
    if (events[i]) highest = std::max(highest, events[i]->id_);
  }
  // The id follows the highest one in use but does not go below 1000: a highest of 412 gives 1000,
  // and 1002 gives 1003.
  const int32_t id = std::max(CHALLENGE_EVENT_ID_FIRST, highest + 1);
  auto event = std::make_shared<MapEventData>();
  event->chalEmpty_ = false;
  event->id_ = id;
  event->flag_ |= MapEventData::FLAG_CHALLENGE;
  if (id >= events.Length()) {
    // Events are found by using their id as the index, so the table must reach id + 1 slots. The
    // slots skipped in between stay null.
    sys::Array<std::shared_ptr<MapEventData>> grown(id + 1);
    for (int32_t i = 0; i < events.Length(); ++i) grown[i] = events[i];
    events = grown;
  }
  events[id] = event;
  if (!mapEvents_.IsNull()) {
    // The event and its id are appended to their two lists in step, so with lists of equal length
    // the same index names the same event in both.
    sys::Array<std::shared_ptr<MapEventData>> list(mapEvents_.Length() + 1);
    for (int32_t i = 0; i < mapEvents_.Length(); ++i) list[i] = mapEvents_[i];
    list[mapEvents_.Length()] = event;
    mapEvents_ = list;
  }
  if (!mapEventIds_.IsNull()) {
    IntArray ids(mapEventIds_.Length() + 1);
    for (int32_t i = 0; i < mapEventIds_.Length(); ++i) ids[i] = mapEventIds_[i];
    ids[mapEventIds_.Length()] = id;
    mapEventIds_ = ids;
  }
  return event;
}

void StageData::MakeCheckPointEnemy(int32_t rankRatio, IntTable& enemy, int32_t& leader) const {
  int32_t a = orvel::Graph::Easing(400, 1000, 100, rankRatio, 0);
  // The hundredths left over are the chance of one strength more: 450 gives a top of 5 in half of
  // the draws and 4 in the rest.
  if (Util::Random(100) < a % 100) a += 100;
  const int32_t top = a / 100;
  // The range spans up to three strengths but does not go below 3: a top of 4 gives 3 to 4, and a
  // top of 10 gives 8 to 10.
  const int32_t bottom = std::max(top - 2, 3);

  struct Candidate {
    int32_t id;
    int32_t strength;
    int32_t weight;
  };
  std::vector<Candidate> pool;
  const int32_t landform = GetLandform();
  for (const auto& creature : AppData::GetInstance().creatureData_) {
    if (!creature || !creature->Check(CreatureData::FLAG_RANDOM_QUEST) || creature->Check(CreatureData::FLAG_HIDE)) {
      continue;
    }
    int32_t c = creature->GetHabitatRatio(landform);
    if (c <= 0) continue;
    // Rarity cuts the habitat ratio to 5, 25 or 50 percent. A ratio of 10 at rarity 3 rounds to 0,
    // so that creature stays in the pool but fails the chance test below.
    if (creature->rare_ == 3) c = c * 5 / 100;
    if (creature->rare_ == 2) c = c * 25 / 100;
    if (creature->rare_ == 1) c = c * 50 / 100;
    pool.push_back({creature->id_, creature->strength_, c});
  }

  std::vector<int32_t> group;
  for (int32_t tries = 0;; ++tries) {
    if (tries >= CHALLENGE_ENEMY_TRIES) {
      throw sys::InvalidOperationException(u"challenge stage " + JInteger::ToString(stageNo_) +
                                           u": no checkpoint enemies of strengths " + JInteger::ToString(bottom) +
                                           u" to " + JInteger::ToString(top) + u" on landform " +
                                           JInteger::ToString(landform));
    }
    group.clear();
    const int32_t s = bottom + Util::Random(top - bottom + 1);
    // A weaker leader brings more company: with a top of 6, a leader of 6 stands alone, while one
    // of 4 makes a group of three.
    const int32_t count = top - s + 1;
    for (int32_t k = 0; k < count; ++k) {
      // Companions go down one strength at a time but not below 4, so a leader of strength 3 is
      // joined by companions of strength 4.
      const int32_t strength = k == 0 ? s : std::max(s - k, 4);
      std::vector<const Candidate*> level;
      for (const auto& candidate : pool) {
        if (candidate.strength == strength) level.push_back(&candidate);
      }
      if (level.empty()) continue;
      const Candidate* pick = level[static_cast<size_t>(Util::Random(static_cast<int32_t>(level.size())))];
      // The pick is even among creatures of the strength, and the weight is then the percent
      // chance that it joins.
      if (Util::Random(100) < pick->weight) group.push_back(pick->id);
    }
    // A group missing any member is thrown away and drawn anew. The one accepted is therefore
    // complete, and its first entry is the leader.
    if (static_cast<int32_t>(group.size()) == count) break;
  }

  enemy = IntTable(4);
  for (int32_t i = 0; i < 4; ++i) enemy[i] = IntArray{-1, -1};
  // The leader takes row 2 and the companions rows 0 and 3. A group has at most three members, so
  // row 1 keeps its -1.
  constexpr std::array<int32_t, 4> kRows{2, 0, 3, 1};
  for (size_t i = 0; i < group.size() && i < kRows.size(); ++i) enemy[kRows[i]][0] = group[i];
  leader = group.empty() ? -1 : group[0];
}

// The order of the writes is the record's format, and LoadChallenge reads the fields in the same
// order, so a new field needs the same place in both. The map's size is not written, and the
// checkpoints appear only as event ids in the map cells.
void StageData::SaveChallenge(const orvel::OutputStreamPtr& os) const {
  StreamUtil::WriteInt(os, id_);
  StreamUtil::WriteInt(os, stageNo_);
  StreamUtil::WriteInt(os, area_);
  StreamUtil::WriteString(os, name_);
  StreamUtil::WriteInt(os, level_);
  StreamUtil::WriteInt(os, chalLandform_);
  StreamUtil::WriteBoolean(os, chalEmpty_);
  if (chalEmpty_) return;
  StreamUtil::WriteArray(os, chalCreatures_, 4);
  for (const int32_t v : {bossLevelOffset_, timeLimitAdd_, timeLimitRatio_, prizeGold_, prizeRankPoint_, firstPrizeItem_,
                          firstPrizeItemNum_, achievePrizeItem_, achievePrizeItemNum_}) {
    StreamUtil::WriteInt(os, v);
  }
  StreamUtil::WriteArray(os, enemies_, 4);
  StreamUtil::WriteArray(os, encount_, 4);
  StreamUtil::WriteArray(os, boss_, 4);
  StreamUtil::WriteInt(os, bossLeader_);
  StreamUtil::WriteArray(os, findsScript_, 4);
  StreamUtil::WriteArray(os, clearScript_, 4);
  StreamUtil::WriteString(os, explain_);
  StreamUtil::WriteArray(os, mapchips_, 4);
  StreamUtil::WriteArray(os, landChips_, 4);
  StreamUtil::WriteArray(os, sceneChips_, 4);
  StreamUtil::WriteArray(os, distribution_, 4);
  StreamUtil::WriteInt(os, seed_);
  StreamUtil::WriteArray(os, dropItemBase_, 4);
  StreamUtil::WriteInt(os, cellsNum_);
  StreamUtil::WriteInt(os, goalDist_);
  StreamUtil::WriteInt(os, flag_);
}

void StageData::LoadChallenge(const orvel::InputStreamPtr& stream) {
  try {
    id_ = StreamUtil::ReadInt(stream);
    stageNo_ = StreamUtil::ReadInt(stream);
    // The range test comes first, so the sum with the id base cannot overflow.
    if (stageNo_ < 0 || stageNo_ > CHALLENGE_STAGE_MAX || id_ != CHALLENGE_ID_BASE + stageNo_) {
      throw orvel::IllegalFileException(u"challenge stage: id " + JInteger::ToString(id_) + u" for number " +
                                        JInteger::ToString(stageNo_));
    }
    area_ = StreamUtil::ReadInt(stream);
    name_ = StreamUtil::ReadString(stream);
    level_ = StreamUtil::ReadInt(stream);
    chalLandform_ = StreamUtil::ReadInt(stream);
    chalEmpty_ = StreamUtil::ReadBoolean(stream);
    // An emptied record returns here without LoadNext, and its other fields keep what they held
    // before.
    if (chalEmpty_) return;
    chalCreatures_ = NonNull(ReadRows(stream, u"creature"));
    for (int32_t* v : {&bossLevelOffset_, &timeLimitAdd_, &timeLimitRatio_, &prizeGold_, &prizeRankPoint_,
                       &firstPrizeItem_, &firstPrizeItemNum_, &achievePrizeItem_, &achievePrizeItemNum_}) {
      *v = StreamUtil::ReadInt(stream);
    }
    enemies_ = ReadInts(stream, u"enemy");
    encount_ = ReadInts(stream, u"encounter");
    boss_ = ReadRows(stream, u"boss");
    bossLeader_ = StreamUtil::ReadInt(stream);
    findsScript_ = ReadRows(stream, u"finds script");
    clearScript_ = ReadRows(stream, u"clear script");
    explain_ = StreamUtil::ReadString(stream);
    mapchips_ = ReadRows3(stream, u"map");
    landChips_ = ReadRows3(stream, u"ground chip");
    sceneChips_ = ReadRows3(stream, u"scenery chip");
    distribution_ = ReadRows(stream, u"distribution");
    seed_ = StreamUtil::ReadInt(stream);
    dropItemBase_ = NonNull(ReadRows(stream, u"drop"));
    cellsNum_ = StreamUtil::ReadInt(stream);
    goalDist_ = StreamUtil::ReadInt(stream);
    flag_ = StreamUtil::ReadInt(stream);
  } catch (const sys::EndOfStreamException&) {
    throw orvel::IllegalFileException(u"challenge stage: the record ends early");
  }
  if (mapchips_.IsNull()) mapchips_ = IntTable3(0);
  for (int32_t y = 0; y < mapchips_.Length(); ++y) {
    if (mapchips_[y].IsNull()) mapchips_[y] = IntTable(0);
    for (int32_t x = 0; x < mapchips_[y].Length(); ++x) {
      // Later code reads all four values of a cell by index, so a short cell is refused here.
      const IntArray& c = mapchips_[y][x];
      if (c.IsNull() || c.Length() < MC_END) throw orvel::IllegalFileException(u"challenge stage: a map cell is short");
    }
  }
  // The cell count and the goal's distance enter the drop counts and the
  // time limit: neither can pass the map's cells.
  int64_t mapCells = 0;
  for (int32_t y = 0; y < mapchips_.Length(); ++y) mapCells += mapchips_[y].Length();
  // A map of 60 cells allows a cell count and a goal distance from 0 to 60.
  if (cellsNum_ < 0 || cellsNum_ > mapCells || goalDist_ < 0 || goalDist_ > mapCells) {
    throw orvel::IllegalFileException(u"challenge stage: cell count " + JInteger::ToString(cellsNum_) +
                                      u" or goal distance " + JInteger::ToString(goalDist_) + u" beyond the map");
  }
  for (const auto& row : dropItemBase_) {
    // The count is the last of the six values, so a shorter row would be read past its end by the
    // test that follows.
    if (row.IsNull() || row.Length() < FDROP_END) throw orvel::IllegalFileException(u"challenge stage: a drop row is short");
    // -1 stands for a quarter of the cells; other negative counts come from
    // no stage and would leave a bell no count to divide by.
    if (row[FDROP_NUM] < -1) {
      throw orvel::IllegalFileException(u"challenge stage: drop count " + JInteger::ToString(row[FDROP_NUM]));
    }
  }
  std::vector<IntArray> kept;
  for (const auto& row : chalCreatures_) {
    // MakeChallenge leaves this creature out of its rows, and a saved record that lists it loses
    // the row here. Null and empty rows are kept as they are.
    if (!row.IsNull() && row.Length() > AreaData::CPARAM_ID && row[AreaData::CPARAM_ID] == CreatureData::ID_MEDALBOC) {
      continue;
    }
    kept.push_back(row);
  }
  chalCreatures_ = IntTable(static_cast<int32_t>(kept.size()));
  for (size_t i = 0; i < kept.size(); ++i) chalCreatures_[static_cast<int32_t>(i)] = kept[i];
  // LoadNext runs last, on a map and drop rows that have passed the checks above. Unlike in
  // MakeChallenge, no NewGame follows.
  LoadNext();
}

}  // namespace game
