// A sortie's field built from its stage: the grid of cells with their
// events, fog and links, the start and goal, the encounter weights, the
// town's stock, the map events' characters, the enemy groups of the cells
// and the drops lying on the map.

#include <algorithm>
#include <utility>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/EventData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// The bank whose frames are the land pictures. IsLandBack needs a bank list longer than this index
// before it may read it.
constexpr int32_t MAPCHIP_LAND_BANK = 1;

// Bad map data is logged and passed over, so the build goes on with the rest of the field.
void Skip(const String& what) { orvel::Log::Info(u"field map: " + what + u" skipped", nullptr); }

String At(int32_t xi, int32_t yi) { return orvel::JInteger::ToString(xi) + u"," + orvel::JInteger::ToString(yi); }

// Whether the land frame's picture starts at the top of its cell, so that
// it is drawn behind the units.
bool IsLandBack(int32_t land) {
  if (land < 0) return false;
  const AppData* app = AppData::Current();
  if (!app || !app->resMapChip_ || app->resMapChip_->seb.IsNull() || app->resMapChip_->seb.Length() <= MAPCHIP_LAND_BANK) {
    return false;
  }
  const auto& bank = app->resMapChip_->seb[MAPCHIP_LAND_BANK];
  return bank && land < bank->GetMaxFrame() && bank->GetBoundingRect(land)[1] == 0;
}

// The source position packed in a map record: column in bits 8-15, row in
// bits 0-7, each a signed byte.
std::array<int32_t, 2> UnpackSource(int32_t packed) {
  // The cast to a signed byte turns 0xFF into -1, which OnSeenMap then rejects. A record of 0x0203
  // gives column 2 and row 3, in that order.
  return {static_cast<int8_t>((packed >> 8) & 0xFF), static_cast<int8_t>(packed & 0xFF)};
}

bool OnSeenMap(const StageData& stage, const std::array<int32_t, 2>& src) {
  const auto& seen = stage.visibleMapChips_;
  // The source is column first, but the map is indexed row first. The row is proved present before
  // its length is read for the column.
  return src[1] >= 0 && !seen.IsNull() && src[1] < seen.Length() && !seen[src[1]].IsNull() && src[0] >= 0 &&
         src[0] < seen[src[1]].Length();
}

bool JoinsSquad(const MapEventData& event) {
  for (const auto& row : event.successScript_) {
    if (!row.IsNull() && row.Length() > 0 && row[0] == EventData::SCR_PARTY_JOIN) return true;
  }
  return false;
}

// A joining character flies a model that can fight what the squad's
// leading aircraft cannot: a model weak at it becomes the first shop model,
// no dearer, that is strong at it. The model the character flies given the
// one it has (unchanged when none fits).
int32_t FitCharacterPlane(int32_t planeModel, const MapEventData& event) {
  AppData& app = AppData::GetInstance();
  const auto& lead = app.battleTeam_[0];
  if (!JoinsSquad(event) || !lead || !lead->plane_) return planeModel;
  const int32_t toGround = lead->plane_->GetSpeck(AirplaneData::SPECK_TO_GROUND);
  const int32_t toAir = lead->plane_->GetSpeck(AirplaneData::SPECK_TO_AIR);
  // Strong means 100 or more. A lead with 80 against ground and 120 against air makes k the ground
  // value; when both are below 100, ground is the one that gets covered.
  if (toGround >= 100 && toAir >= 100) return planeModel;
  const int32_t k = toGround < 100 ? AirplaneData::SPECK_TO_GROUND : AirplaneData::SPECK_TO_AIR;
  const auto& models = app.airplaneData_;
  if (models.IsNull() || planeModel < 0 || planeModel >= models.Length()) return planeModel;
  const auto& old = models[planeModel];
  // A model already strong at k is kept, so a character changes aircraft just when its own would
  // not help.
  if (!old || old->GetSpeck(k) >= 100) return planeModel;
  const int32_t value = old->GetValue();
  for (const auto& model : models) {
    if (!model || !model->shopSale_) continue;
    const int32_t v = model->GetValue();
    // The first match in table order wins, not the cheapest or the strongest. With an old value of
    // 5000, a model of 5000 and strength 100 is taken, while one of 5200 is passed over.
    if (v >= -1 && v <= value && model->GetSpeck(k) > 99) return model->id_;
  }
  return planeModel;
}

}  // namespace

void Field::Init(std::shared_ptr<AreaData> area, std::shared_ptr<StageData> stage) {
  // The landform is read before the stage is moved into the call; without a stage the field is a
  // meadow.
  const int32_t landform = stage ? stage->GetLandform() : AreaData::LANDFORM_MEADOW;
  Init(std::move(area), std::move(stage), nullptr, landform, false);
}

void Field::Init(std::shared_ptr<AreaData> area, std::shared_ptr<Quest> quest) {
  // The stage is taken from the quest before the quest itself is moved away below.
  auto stage = quest ? quest->GetStage() : nullptr;
  const int32_t landform = stage ? stage->GetLandform() : AreaData::LANDFORM_MEADOW;
  Init(std::move(area), std::move(stage), std::move(quest), landform, false);
}

// Both shorter forms end here. The object may have held another field before, so the state is
// reset first, then the map is built, and the scenery comes last.
void Field::Init(std::shared_ptr<AreaData> area, std::shared_ptr<StageData> stage, std::shared_ptr<Quest> quest,
                 int32_t landform, bool test) {
  heldWrites_ = {};
  area_ = std::move(area);
  stage_ = std::move(stage);
  quest_ = std::move(quest);
  landform_ = landform;
  const auto& creatures = AppData::GetInstance().creatureData_;
  const size_t kinds = creatures.IsNull() ? 0 : static_cast<size_t>(creatures.Length());
  // These tables are indexed by creature id, so they take the length of the creature table.
  // InitMap checks ids against that size before it writes a rate.
  creatureNum_.assign(kinds, 0);
  creaturesDefeat_.assign(kinds, 0);
  creatureRatio_.assign(kinds, 0);
  creatureRatioRare_.assign(kinds, 0);
  randomEncount_ = 0;
  encountArea_ = Util::Random(2) == 0;
  isTown_ = false;
  turn_ = lastTurn_ = 1;
  turnDecimal_ = lastTurnDecimal_ = 0;
  battleCount_ = 0;
  overwriteCell_ = OVERWRITE_NONE;
  enchants_.clear();
  groups_.clear();
  allUnitList_.clear();
  turnChangeFrame_ = 100;
  mapchips_.clear();
  cellList_.clear();
  goal_.reset();
  startPoint_.reset();
  goalPoint_.reset();
  view_ = {};
  // A test field or one without a stage keeps an empty grid, yet it still gets its scenery below.
  if (!test && stage_) InitMap();
  timeLimit_ = stage_ ? stage_->timeLimit_ : 0;
  // The scenery depends on landform_ set above. On the night landform it also draws from the
  // random generator, so moving this call changes the order of the draws.
  InitStructure();
  // While holdWrites_ is set, the changes to the shared town and characters stay in heldWrites_
  // until HandOver is called.
  if (!holdWrites_) HandOver();
}

void Field::HandOver() {
  // The held writes are taken out and the member emptied before they are applied, so a second call
  // finds nothing to do.
  HeldWrites writes = std::move(heldWrites_);
  heldWrites_ = {};
  if (writes.town) {
    for (const int32_t i : writes.townGoods) {
      if (i < writes.town->buyItemNum_.Length()) writes.town->buyItemNum_[i] = 0;
    }
  }
  for (const auto& [chara, model] : writes.planeModels) chara->planeModel_ = model;
}

void Field::InitMap() {
  AppData& app = AppData::GetInstance();
  StageData& stage = *stage_;

  const IntTable table = stage.GetCreatures();
  for (const auto& row : table) {
    // An id of -1 marks an unused row and is passed over silently; other ids off the table are
    // logged.
    if (row.IsNull() || row.Length() == 0 || row[AreaData::CPARAM_ID] == -1) continue;
    const int32_t id = row[AreaData::CPARAM_ID];
    if (id < 0 || static_cast<size_t>(id) >= creatureRatio_.size()) {
      Skip(u"creature " + orvel::JInteger::ToString(id) + u" off the creature table");
      continue;
    }
    // The rate column moves with the stage number and stops at the row's last entry. When the sum
    // asks for column 12 in a row of 8 entries, entry 7 is used.
    const int32_t value = row[std::min(stage.stageNo_ + AreaData::CPARAM_ENCOUNT_HEAD, row.Length() - 1)];
    // A row too short to have the rare column counts as a common creature.
    const bool rare = row.Length() > AreaData::CPARAM_RARE && row[AreaData::CPARAM_RARE] == 1;
    (rare ? creatureRatioRare_ : creatureRatio_)[static_cast<size_t>(id)] = value;
  }

  if (const auto town = GetTown()) {
    for (int32_t i = 0; !town->items_.IsNull() && i < town->items_.Length(); ++i) {
      const IntArray& goods = town->items_[i];
      // Goods with 1 in their second entry get their bought count set back to zero. Here just the
      // index is noted, since the town is shared data and HandOver does the writing.
      if (!goods.IsNull() && goods.Length() > 1 && goods[1] == 1 && i < town->buyItemNum_.Length()) {
        heldWrites_.townGoods.push_back(i);
      }
    }
    // The town is held only together with goods, so a null town tells HandOver that there is no
    // stock to reset.
    if (!heldWrites_.townGoods.empty()) heldWrites_.town = town;
  }

  const auto& map = stage.GetMap();
  const int32_t rows = map.IsNull() ? 0 : map.Length();
  // The first row sets the width for the whole grid. If it is null, the width is 0 and the rows
  // hold no cells.
  const int32_t width = rows > 0 && !map[0].IsNull() ? map[0].Length() : 0;
  std::optional<std::array<int32_t, 2>> goalAt, bossAt;
  // Cells point back weakly, since the field owns them and a shared pointer would keep both alive
  // forever. The field must itself be held by a shared_ptr, or this link is empty.
  const std::weak_ptr<Field> self = weak_from_this();
  mapchips_.reserve(static_cast<size_t>(rows));
  for (int32_t yi = 0; yi < rows; ++yi) {
    const IntTable& line = map[yi];
    const bool ragged = line.IsNull() || line.Length() != width;
    if (ragged) Skip(u"row " + orvel::JInteger::ToString(yi) + u" of another length than the first");
    auto& row = mapchips_.emplace_back();
    row.reserve(static_cast<size_t>(width));
    for (int32_t xi = 0; xi < width; ++xi) {
      auto chip = std::make_shared<FieldChip>(xi, yi);
      chip->field_ = self;
      // The cell enters the row before its record is checked. A skipped record thus leaves a blank
      // cell, and the position in mapchips_ keeps matching xi and yi, which GetMapChip relies on.
      row.push_back(chip);
      if (ragged) continue;
      const IntArray& record = line[xi];
      if (record.IsNull() || record.Length() < StageData::MC_END) {
        Skip(u"short record at " + At(xi, yi));
        continue;
      }
      chip->land_ = record[StageData::MC_LAND];
      chip->route_ = record[StageData::MC_ROUTE];
      if (chip->IsCell() && record[StageData::MC_SRC] != -1) {
        const auto src = UnpackSource(record[StageData::MC_SRC]);
        if (OnSeenMap(stage, src)) {
          chip->src_ = src;
        } else {
          Skip(u"source off the seen-cell map at " + At(xi, yi));
        }
      }
      // From here c is the event the cell will really carry; the branches below set it to -1 when
      // the recorded event must not appear.
      int32_t c = record[StageData::MC_EVENT];
      if (c == FieldChip::EVENT_BOSS) bossAt = std::array<int32_t, 2>{xi, yi};
      if (c == FieldChip::EVENT_GOAL) goalAt = std::array<int32_t, 2>{xi, yi};
      // The start is kept as a position, and its cell becomes one without an event.
      if (c == FieldChip::EVENT_START) {
        startPoint_ = std::array<int32_t, 2>{xi, yi};
        c = -1;
      } else if (c >= FieldChip::MAP_EVENT_BASE) {
        const auto event = FieldChip::GetMapEvent(c);
        if (!event) {
          Skip(u"map event " + orvel::JInteger::ToString(c - FieldChip::MAP_EVENT_BASE) + u" the table lacks at " +
               At(xi, yi));
          c = -1;
        } else if (event->state_ == MapEventData::STATE_FINISH && event->type_ != MapEventData::TYPE_CHECKPOINT) {
          c = -1;
        } else if (stage.bellUseNum_ < event->bell_) {
          chip->reservedEventId_ = c;
          c = -1;
        } else if (event->chara_ != -1) {
          PlaceCharacter(*chip, *event);
        }
      }
      chip->eventId_ = c;
      chip->landBack_ = IsLandBack(chip->land_);
      if (chip->IsCell()) cellList_.push_back(chip);
      // With several such cells, the last one in reading order becomes goal_.
      if (c == FieldChip::EVENT_BOSS || c == FieldChip::EVENT_GOAL) goal_ = chip;
      if (c == FieldChip::EVENT_TOWN) isTown_ = true;
    }
  }

  // This runs after the grid loop because it replaces the start found there. It compares the
  // events the cells kept, so an event dropped or parked above cannot become the start.
  if (stage.IsChallenge() && app.save_) {
    const int32_t startEvent = app.save_->ints[AppData::SAVEI_CHALLENGE_STARTPOINT];
    if (startEvent != -1) {
      for (const auto& row : mapchips_) {
        for (const auto& chip : row) {
          const auto event = FieldChip::GetMapEvent(chip->eventId_);
          if (event && event->id_ == startEvent) startPoint_ = std::array<int32_t, 2>{chip->xi_, chip->yi_};
        }
      }
    }
  }
  // A goal cell goes before a boss cell; with neither, the point stays empty.
  goalPoint_ = goalAt ? goalAt : bossAt;

  const auto place = [this](const std::shared_ptr<FieldChip>& chip) {
    // A cell may yield no group. Its group_ is then null, and groups_ receives no null entry.
    auto group = MakeEnemyGroup(chip);
    chip->group_ = group;
    if (group) groups_.push_back(group);
    return group;
  };
  for (const auto& row : mapchips_) {
    for (const auto& chip : row) {
      const auto event = FieldChip::GetMapEvent(chip->eventId_);
      const bool battle = event && event->IsBattle() && event->state_ != MapEventData::STATE_FINISH;
      if (chip->eventId_ == FieldChip::EVENT_ENEMY || battle) place(chip);
    }
  }
  // Bosses get a pass of their own, so their groups are added after those of the other cells. A
  // boss group's area also replaces the random encountArea_ drawn in Init.
  for (const auto& row : mapchips_) {
    for (const auto& chip : row) {
      if (chip->eventId_ != FieldChip::EVENT_BOSS) continue;
      if (const auto group = place(chip)) encountArea_ = group->area_ != FieldUnit::AREA_SKY;
    }
  }
  randomEncount_ = 0;

  const auto& direct = AppData::DIRECT1;
  // Links need the finished grid, because a cell looks at neighbours in rows after its own.
  for (const auto& row : mapchips_) {
    for (const auto& chip : row) {
      if (chip->route_ == -1) continue;
      for (int32_t d = 0; d < direct.Length(); ++d) {
        const auto next = GetMapChip(chip->xi_ + direct[d][0], chip->yi_ + direct[d][1]);
        if (!next || next->route_ == -1) continue;
        const bool across = d == 1 || d == 3;
        // Directions 1 and 3 link to a neighbour with any route; the others need the neighbour's
        // route to be 1. Just the neighbour's route decides, so a link from one cell does not
        // imply one back.
        if (across || next->route_ == 1) chip->link_.push_back(d);
      }
    }
  }

  // An empty grid has no last cell to measure, and view_ then keeps the zeros from Init.
  if (GetWidth() > 0) {
    const auto last = GetCellPosition(GetWidth() - 1, GetHeight() - 1);
    view_ = {0, 0, last[0] + 22, last[1] - 44};
  }

  // Drops come last because they replace the cell's event, which the group passes above still had
  // to read. The options hold the column at 1 and the row at 2, hence the need for more than two
  // entries.
  for (const auto& drop : stage.fieldDropItems_) {
    const auto chip = drop && drop->opt_.size() > 2 ? GetMapChip(drop->opt_[1], drop->opt_[2]) : nullptr;
    if (!chip) {
      Skip(u"a drop off the grid");
      continue;
    }
    chip->fieldDropItem_ = drop;
    chip->eventId_ = FieldChip::EVENT_DROP;
  }
}

void Field::PlaceCharacter(FieldChip& chip, const MapEventData& event) {
  AppData& app = AppData::GetInstance();
  const auto& characters = app.characters_;
  if (characters.IsNull() || event.chara_ < 0 || event.chara_ >= characters.Length() || !characters[event.chara_]) {
    Skip(u"character " + orvel::JInteger::ToString(event.chara_) + u" the table lacks");
    return;
  }
  const auto chara = characters[event.chara_];
  // A model fitted earlier on this build counts as the character's own.
  auto& models = heldWrites_.planeModels;
  const auto held = std::find_if(models.begin(), models.end(), [&chara](const auto& m) { return m.first == chara; });
  const int32_t current = held != models.end() ? held->second : chara->planeModel_;
  const int32_t model = FitCharacterPlane(current, event);
  // A character has one entry at most: a second fit updates it, and an unchanged model is not
  // recorded.
  if (model != current) {
    if (held != models.end()) {
      held->second = model;
    } else {
      models.emplace_back(chara, model);
    }
  }
  // The model is passed in because the character's planeModel_ may still hold the old one until
  // HandOver runs.
  const auto plane = chara->MakeDefaultAirplane(model, false);
  if (!plane) return;
  auto fighter = std::make_shared<Fighter>();
  fighter->Init(Fighter::COORDTYPE_FLY, plane, 1, chara, 0, 100, 100, false, Fighter::DIR_RIGHT);
  auto unit = std::make_shared<FieldUnit>();
  unit->Init(FieldUnit::TYPE_OTHER, fighter);
  allUnitList_.push_back(unit);
  chip.charaUnit_ = unit;
}

std::shared_ptr<TownData> Field::GetTown() const { return area_ ? area_->GetTown() : nullptr; }

int32_t Field::GetGroundArea() const {
  // Any landform but the sea counts as land here, and the sky is not a ground area.
  return landform_ == AreaData::LANDFORM_SEA ? FieldUnit::AREA_MARINE : FieldUnit::AREA_LAND;
}

int32_t Field::GetLevel() const {
  // A quest's level replaces that of its stage; with neither, the level is 0.
  if (quest_) return quest_->level_;
  return stage_ ? stage_->GetLevel() : 0;
}

// Off the grid this gives null, so callers such as the link pass can ask for neighbours of edge
// cells without testing the bounds themselves.
std::shared_ptr<FieldChip> Field::GetMapChip(int32_t xi, int32_t yi) const {
  if (yi < 0 || yi >= GetHeight()) return nullptr;
  const auto& row = mapchips_[static_cast<size_t>(yi)];
  if (xi < 0 || xi >= static_cast<int32_t>(row.size())) return nullptr;
  return row[static_cast<size_t>(xi)];
}

}  // namespace game
