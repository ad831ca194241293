/*
 * Sets up and tears down the field map screen. Init either takes the way back from a battle or
 * builds a new sortie, then on both ways makes the viewport and the two drawing layers. A new
 * sortie is built in a fixed order: the squad, the start place and view size, the fog, the record
 * of what is seen, then quests, drops and the time limit. Finish lets go of the layers and keeps
 * the sortie's data, which Dispose clears.
 */
#include "game/sortie/FieldForm.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/SortieFighter.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/core/ZExtension.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/MapEventData.h"
#include "game/data/PotentValue.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"

namespace game {

FieldForm::FieldForm() : MyFormBase(AppData::FORMID_FIELD) {}

String FieldForm::ToString() const {
  return String(u"FieldForm:") + orvel::JString::ValueOf(state_) + u"," + orvel::JString::ValueOf(errFunc_) + u"," +
         orvel::JString::ValueOf(errLine_);
}

bool FieldForm::Resume() { return MyFormBase::Resume(); }

// Leaves field_, myGroup_ and the route maps alone, as Init builds those anew only for a new
// sortie.
bool FieldForm::Finish() {
  MyFormBase::Finish();
  AppData& app = AppData::GetInstance();
  app.ClearPopupMessages();
  app.effect_.clear();
  // Init makes the layers anew.
  for (auto* layer : {&offField_, &offscreen_}) {
    if (*layer) (*layer)->Dispose();
    layer->reset();
  }
  // A shake cut short by the form's change leaves no picture behind.
  imgScreenEffect_.reset();
  screenEffectType_ = -1;
  return true;
}

// Gives a percentage that shrinks wide aircraft more than narrow ones. The drawn width is about 20
// up to a width of 60, then grows by 1 for each further 5: width 60 gives 2000 / 60 = 33, width
// 160 gives (2000 + 2000) / 160 = 25, so about 40 is drawn. The cap of 100 keeps widths under 20
// from being enlarged.
int32_t FieldForm::GetUnitScale(Fighter& token) {
  const int32_t w = token.GetRenderRect(100)[2];
  return std::min(sys::Div(std::max(w - 60, 0) / 5 * 100 + 2000, w), 100);
}

void FieldForm::OnPutPotence(const std::shared_ptr<FieldUnit>& unit,
                             const std::vector<std::shared_ptr<SkillData>>& skills) {
  potenceNotices_.push_back({unit, skills});
}

// The member is a borrowed pointer, set by InitSortie and nulled by Dispose. Outside that span
// callers get the shared box, never a null reference.
CommandBox& FieldForm::GetCmdBox() const { return cmdBox_ != nullptr ? *cmdBox_ : CommandBox::GetInstance(); }

// A movementPer_ of -1 marks a skill that does not move the unit. CommandBox::SetCardSelect makes
// the same test before it scales the reach, so the two must agree.
bool FieldForm::AimsMoveSkill() const {
  const CommandBox& box = GetCmdBox();
  return box.mode_ == CommandBox::MODE_CARD_SKILL && box.skill_ && box.skill_->movementPer_ != -1;
}

void FieldForm::Dispose() {
  moveRoute_.clear();
  script_.clear();
  eventBackupScript_.reset();
  potenceNotices_ = {};
  menu_.reset();
  viewScreen_.reset();
  unit_.reset();
  card_.reset();
  cmdBox_ = nullptr;
  field_.reset();
  // An empty group takes the old one's place instead of null, because Init and others go through
  // myGroup_ without a null test.
  myGroup_ = std::make_shared<FieldGroup>();
  battleChip_.reset();
  moveBeginPosition_ = {};
  moveTargetPosition_ = {};
  distMap_.clear();
  routeMap_.clear();
  eventChip_.reset();
  eventDiceTable_ = {};
  eventTargetGauge_ = {};
  resultFireworks_.clear();
  raderChips_.clear();
  raderObjects_.clear();
  noticeText_ = String();
  noticeData_.reset();
}

namespace {

// Options of a stage's field drop item.
constexpr size_t DROP_X = 1;
constexpr size_t DROP_Y = 2;

// The fog of an open cell.
constexpr int32_t BLIND_OPEN = 0;

}  // namespace

// Whichever branch runs must leave a group in myGroup_, since the steps after it read its units
// and its encounter gauge rate.
bool FieldForm::Init() {
  MyFormBase::Init();
  AppData& app = AppData::GetInstance();
  app.ClearEffect3D();
  app.ClearEffectObjects();
  // BattleForm::GotoResult raises this flag when a battle outside the arena is won. InitSortie and
  // all its resets are then skipped.
  if (returnFromBattle_) {
    ReturnFromBattle();
  } else {
    InitSortie();
  }
  viewScreen_ = std::make_shared<Viewport>();
  app.viewportList_ = {viewScreen_};
  for (const auto& unit : myGroup_->unitList_) {
    if (unit) unit->Ready();
  }
  screenEffectType_ = -1;
  screenEffectFrame_ = 0;
  bgm_ = 11;
  encountGaugeUpValue_ = myGroup_->GetEncountGaugeUp();
  fukidashiVisibleFrame_ = 100;
  // The map layer; Finish lets it go, so its drawing never outlives the
  // screen.
  if (offField_) offField_->Dispose();
  offField_ = orvel::Offscreen::CreateOffscreen(
      [this](orvel::Graphics& g, orvel::Offscreen& o) { return DynamicRenderField(g, o); },
      [this](orvel::Graphics& g, orvel::Offscreen& o) { return StaticRenderField(g, o); },
      [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { GetLayoutField(w, h, f, m); }, -1, 1);
  // The head-up display layer over it, let go by Finish likewise.
  if (offscreen_) offscreen_->Dispose();
  offscreen_ = orvel::Offscreen::CreateOffscreen(
      [this](orvel::Graphics& g, orvel::Offscreen& o) { return DynamicRender(g, o); }, nullptr,
      [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { GetLayout(w, h, f, m); }, 0, 1);
  SpecialButtonEnable = false;
  TouchCardReset = false;
  TouchRecovery = -1;
  return true;
}

// Starts a sortie on the field held by AppData. A null field is allowed for: the maps become 0 by
// 0 and the steps that need a field are passed over.
void FieldForm::InitSortie() {
  AppData& app = AppData::GetInstance();
  loopCounter_ = 0;
  frame_ = 0;
  fadeType_ = -1;
  field_ = app.field_;
  cmdBox_ = &CommandBox::GetInstance();
  const int32_t width = field_ ? field_->GetWidth() : 0;
  const int32_t height = field_ ? field_->GetHeight() : 0;
  // Both maps are indexed by row first, [y][x], and must keep the field's size.
  distMap_.assign(static_cast<size_t>(height), std::vector<int32_t>(static_cast<size_t>(width)));
  routeMap_.assign(static_cast<size_t>(height), decltype(routeMap_)::value_type(static_cast<size_t>(width)));
  // The largest int32_t, which no cell coordinate reaches, so it cannot be taken for a real
  // starting cell.
  distMapBeginX_ = distMapBeginY_ = 2147483647;
  encountGauge_ = encountNum_ = 0;
  enterEventFin_ = advEventFin_ = false;
  raderObjects_.clear();
  raderWait_ = rader_ = raderNoticeNum_ = raderNoticeFrame_ = 0;
  passageTurn_ = false;
  // The game save's slots (shared with the save); none before a game is
  // loaded.
  const auto ints = app.save_ ? app.save_->ints : sys::Array<int32_t>();
  const bool saved = !ints.IsNull();
  if (saved) {
    ints[AppData::SAVEI_ADV_MONEY] = 0;
    ints[AppData::SAVEI_ADV_POINT] = 0;
  }
  const auto stage = field_ ? field_->stage_ : nullptr;
  const bool challenge = stage && stage->IsChallenge();
  if (!challenge) otherTeams_.clear();
  // A sortie's members fly at the squadron's rank.
  for (const auto& member : app.members_) {
    if (member && saved) member->teamRank_ = ints[AppData::SAVEI_RANK];
  }
  app.imgOffScreen_.reset();
  app.ReadyResource(true);
  if (const auto atlases = orvel::ImageAtlasManager::GetInstance(); atlases->GetAtlasCount() > 0) {
    atlases->GetAtlas(0)->Compaction();
  }
  // A quest sortie clears only the quest's new mark. The stage's mark and the adventure count
  // change just for a sortie without a quest.
  if (field_ && field_->quest_) {
    field_->quest_->new_ = false;
  } else {
    if (stage) stage->new_ = false;
    if (saved) ints[AppData::SAVEI_ADVENTURE_COUNT] += 1;
  }
  // Counted before MakeSquad, which may put another character in the fourth place.
  for (const auto& pilot : app.battleTeam_) {
    if (pilot && pilot->IsMercenary()) pilot->sortieCount_ += 1;
  }
  loopCounter_ = frame_ = 0;
  app.objects_.clear();
  if (field_) {
    for (const auto& row : field_->mapchips_) {
      for (const auto& chip : row) {
        // The chip holds its unit weakly, so the lock can give null and such a chip is skipped.
        const auto chara = chip ? chip->charaUnit_.lock() : nullptr;
        if (chara && chara->fighter_ && chara->fighter_->airplane_) {
          app.UpdateAirplaneResource({chara->fighter_->airplane_});
        }
      }
    }
  }
  // Must come before GetMainUnit below, as it replaces myGroup_.
  MakeSquad();
  if (challenge) PlaceOtherTeams();
  ZExtension::SetEnable(false);
  SetStateSoftLabel(STATE_START);
  frame_ = 0;
  dialog_.reset();
  state_ = STATE_START;
  insertScriptIndex_ = -1;
  ClearScript();
  unit_ = myGroup_->GetMainUnit();
  if (field_ && field_->startPoint_) {
    const auto centre = Field::GetCellCenter((*field_->startPoint_)[0], (*field_->startPoint_)[1]);
    // The unit starts 540 to the left of the start cell's centre: a centre at 700 gives 160.
    unitX_ = centre[0] - 540;
    unitPosY_ = centre[1];
  }
  // The camera is placed for the map view of the game view's size: the
  // first update sets that size only after the place is chosen.
  if (GameView::Exists()) {
    GameView& view = GameView::GetInstance();
    VIEW_W = view.GetGameWidth() - VIEW_X;
    VIEW_H = view.GetGameHeight() - VIEW_Y - CMDBOX_HEIGHT;
  }
  SetCursor();
  unitVisible_ = true;
  unitH_ = FIELD_SKY;
  unitDir_ = 0;
  // The order of these three matters. OpenMap reads eventId_ to find blue cells and map events,
  // and PlaceQuestsAndDrops overwrites that field; RecordSeenChips stores the fog that OpenMap has
  // just decided.
  OpenMap();
  RecordSeenChips();
  PlaceQuestsAndDrops();
  cmdBox_->Init(CommandBox::SCENE_FIELD);
  cmdBox_->SetMode(CommandBox::MODE_COMMAND);
  for (const auto& card : app.cards_) {
    if (!card) continue;
    card->open_ = 0;
    card->visible_ = true;
  }
  cmdBox_->SetActive(false);
  ResetRaderChips();
  if (const auto town = field_ ? field_->GetTown() : nullptr) town->UpdateSaleItems();
  // Changes the field's own time limit, so it may run only once for each sortie; a second call
  // would add the bonus again.
  ApplyTimeLimitPotence();
}

// Turns the team's places into fighters and units, keeping each place's number for the unit and
// its status box. The team needs at least four places, as the fourth is written by index.
void FieldForm::MakeSquad() {
  AppData& app = AppData::GetInstance();
  auto& team = app.battleTeam_;
  // Without the boss licence the fourth place is character 1's, on its own
  // aircraft.
  if (app.save_ && !app.Check(AppData::FLAG_SALE_BOSS_LICENSE) && app.characters_.Length() > 1 &&
      app.characters_[1]) {
    // This writes to the shared battle team, so the replacement remains there after the squad is
    // made.
    team[3] = app.characters_[1];
    team[3]->plane_ = team[3]->MakeDefaultAirplane(true);
  }
  myGroup_ = std::make_shared<FieldGroup>();
  if (field_) field_->myGroup_ = myGroup_;
  myGroup_->Init(field_, nullptr, FieldGroup::TYPE_MY);
  const bool challenge = field_ && field_->stage_ && field_->stage_->IsChallenge();
  const bool escort = field_ && field_->quest_ && field_->quest_->questType_ == QuestData::QUESTTYPE_ESCORT;
  const auto last = static_cast<int32_t>(team.size()) - 1;
  for (int32_t i = 0; i <= last; ++i) {
    const auto fighter = MakeSortieFighter(team[static_cast<size_t>(i)], Fighter::DIR_RIGHT);
    // A place without a fighter is left empty and the later ones keep their own numbers.
    if (!fighter) continue;
    if (escort && i == 3) fighter->escort_ = true;
    // In a team of four, place 3 alone is a consort, but on a challenge stage places 2 and 3 are.
    // The remaining 3 or 2 members match the number of pilots BattleForm::GotoResult looks at.
    const bool consort = challenge ? i > 1 : i == last;
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(consort ? FieldUnit::TYPE_CONSORT : FieldUnit::TYPE_MEMBER, fighter);
    myGroup_->SetFrontUnit(unit, i);
  }
  for (size_t i = 0; i < app.statusBox_.size(); ++i) {
    auto box = std::make_shared<StatusBox>(static_cast<int32_t>(i));
    // Boxes beyond the group's units are still made, with no unit, so no box of an earlier sortie
    // stays in use.
    box->SetUnit(i < myGroup_->units_.size() ? myGroup_->units_[i] : nullptr);
    app.statusBox_[i] = std::move(box);
  }
  for (const auto& unit : myGroup_->unitList_) {
    if (unit) unit->InitFukidashi();
  }
}

// Decides the fog in three steps: first the cells already known or forced open, then one blue cell
// if none is open, then weighted random cells until a set share of the map is open.
void FieldForm::OpenMap() {
  if (!field_) return;
  const auto& stage = field_->stage_;
  const auto start = field_->startPoint_;
  // Looks the chip up by its source position on the stage, not its place on the field. A missing
  // stage, source or row, or a position out of range, counts as unseen.
  const auto seen = [&stage](const FieldChip& chip) {
    if (!stage || !chip.src_) return false;
    const auto& marks = stage->visibleMapChips_;
    const int32_t x = (*chip.src_)[0], y = (*chip.src_)[1];
    return y >= 0 && y < marks.Length() && !marks[y].IsNull() && x >= 0 && x < marks[y].Length() && marks[y][x] != 0;
  };
  std::vector<std::shared_ptr<FieldChip>> cells, closed, closedBlue;
  int32_t openBlue = 0;
  for (const auto& chip : field_->cellList_) {
    if (!chip || !chip->IsCell()) continue;
    const bool known = seen(*chip) || (start && chip->xi_ == (*start)[0] && chip->yi_ == (*start)[1]);
    bool open = known || chip->CheckEventFalg(FieldChip::EVENTFLAG_VISIBLE);
    const auto event = FieldChip::GetMapEvent(chip->eventId_);
    // A finished event no longer forces its cell open.
    if (event && event->state_ != MapEventData::STATE_FINISH) {
      open = open || event->Check(MapEventData::FLAG_FORCE_FIND);
    }
    chip->blind_ = open ? BLIND_OPEN : FieldChip::BLIND_CLOSED;
    // The fog is set directly here, so an event on an open cell has to be moved on to its found
    // state by hand.
    if (open && event && event->state_ == MapEventData::STATE_UNFINDED) event->ChangeState(MapEventData::STATE_FINDED);
    cells.push_back(chip);
    const bool blue = chip->eventId_ == FieldChip::EVENT_BLUE;
    if (!open) {
      closed.push_back(chip);
      if (blue) closedBlue.push_back(chip);
    } else if (blue) {
      ++openBlue;
    }
  }
  if (openBlue == 0 && !closedBlue.empty()) {
    const auto chosen = closedBlue[static_cast<size_t>(Util::Random(static_cast<int32_t>(closedBlue.size())))];
    chosen->Open(true);
    // Taking the chosen cell off the closed list also counts it towards the opened share below.
    closed.erase(std::find(closed.begin(), closed.end(), chosen));
  }
  // Cells near the start weigh up to 100, those at the goal's column 10.
  const int32_t startX = start ? (*start)[0] : 0;
  const int32_t goalX = field_->goalPoint_ ? (*field_->goalPoint_)[0] : startX;
  const auto weight = [&](const FieldChip& chip) {
    return orvel::Graph::Easing(100, 10, goalX - startX, chip.xi_ - startX, 40);
  };
  const bool normal = field_->area_ && field_->area_->type_ == AreaData::TYPE_NORMAL;
  // Per cent of the cells to open. Of 40 cells on a normal area, 11 opened give 27 and the loop
  // goes on; 12 give 30 and it stops. Cells known beforehand count too, so a well explored map may
  // gain none.
  const int64_t share = normal ? 30 : 15;
  const auto all = static_cast<int64_t>(cells.size());
  while (!closed.empty()) {
    const int64_t opened = all - static_cast<int64_t>(closed.size());
    // No division by zero: a closed cell is also in cells, so all is at least 1 inside the loop.
    if (opened * 100 / all >= share) break;
    int64_t sum = 0;
    for (const auto& chip : closed) sum += weight(*chip);
    // Without any weight left there is nothing to draw from, and the loop would find no cell to
    // remove.
    if (sum < 1) break;
    const int64_t draw = Util::Random(sum);
    int64_t running = 0;
    for (auto it = closed.begin(); it != closed.end(); ++it) {
      // The cell whose running sum first passes the draw is opened. With weights 100, 50 and 10, a
      // draw of 99 takes the first, 100 the second and 150 the third.
      running += weight(**it);
      if (running <= draw) continue;
      (*it)->Open(true);
      closed.erase(it);
      break;
    }
  }
}

// Covers the ways between cells as well as the cells, and must run after the fog is set. Closed
// chips are written too, as not visible.
void FieldForm::RecordSeenChips() {
  if (!field_ || !field_->stage_) return;
  for (const auto& row : field_->mapchips_) {
    for (const auto& chip : row) {
      if (!chip || !chip->src_) continue;
      const uint8_t mark = chip->blind_ >= FieldChip::BLIND_CLOSED ? StageData::VISIBLE_NONE
                           : chip->IsCell()                         ? StageData::VISIBLE_CELL
                                                                    : StageData::VISIBLE_WAY;
      field_->stage_->SetVisible((*chip->src_)[0], (*chip->src_)[1], mark);
    }
  }
}

// Quests are placed before drops, so where both fall on one chip the drop's event id stands, while
// the chip still holds its quest.
void FieldForm::PlaceQuestsAndDrops() {
  if (!field_ || !field_->stage_) return;
  const auto& stage = field_->stage_;
  // The chips by their source position on the stage.
  std::vector<std::vector<std::shared_ptr<FieldChip>>> bySource(
      static_cast<size_t>(std::max(stage->height_, 0)),
      std::vector<std::shared_ptr<FieldChip>>(static_cast<size_t>(std::max(stage->width_, 0))));
  for (const auto& row : field_->mapchips_) {
    for (const auto& chip : row) {
      if (!chip || !chip->src_) continue;
      const int32_t x = (*chip->src_)[0], y = (*chip->src_)[1];
      // Chips whose source lies outside the stage are left out, which keeps the table's indices in
      // range.
      if (y < 0 || y >= stage->height_ || x < 0 || x >= stage->width_) continue;
      bySource[static_cast<size_t>(y)][static_cast<size_t>(x)] = chip;
    }
  }
  const auto at = [&](int32_t x, int32_t y) -> std::shared_ptr<FieldChip> {
    if (y < 0 || y >= stage->height_ || x < 0 || x >= stage->width_) return nullptr;
    return bySource[static_cast<size_t>(y)][static_cast<size_t>(x)];
  };
  for (const auto& quest : AppData::GetInstance().questList_) {
    if (!quest || quest->state_ != Quest::STATE_ACCEPT || quest->questType_ != QuestData::QUESTTYPE_RESCUE) continue;
    // Stages are compared by identity, and a rescueX_ of -1 means the quest has no place on the
    // map.
    if (quest->GetStage() != stage || quest->rescueX_ == -1) continue;
    if (const auto chip = at(quest->rescueX_, quest->rescueY_)) {
      chip->eventId_ = FieldChip::EVENT_RESQUE;
      chip->quest_ = quest;
    }
  }
  auto& drops = stage->fieldDropItems_;
  for (auto it = drops.begin(); it != drops.end();) {
    const auto& drop = *it;
    // The size test on the higher index covers both coordinates before either is read.
    const auto chip = drop && drop->opt_.size() > DROP_Y ? at(drop->opt_[DROP_X], drop->opt_[DROP_Y]) : nullptr;
    if (!chip) {
      // Drops that have no chip on this field are removed from the stage's own list, not from a
      // copy. The iterator returned by erase already points at the next one, hence the continue.
      it = drops.erase(it);
      continue;
    }
    chip->fieldDropItem_ = drop;
    chip->eventId_ = FieldChip::EVENT_DROP;
    ++it;
  }
}

// Sums the squad's bonuses before applying them, so percentages add up and do not compound from
// unit to unit.
void FieldForm::ApplyTimeLimitPotence() {
  if (!field_) return;
  int64_t number = 0, percent = 0;
  for (const auto& unit : myGroup_->unitList_) {
    const auto& fighter = unit ? unit->fighter_ : nullptr;
    // The length is tested first because the table is indexed by the command id.
    if (!fighter || fighter->enchantPotence_.Length() <= SkillData::CMDID_TIMELIMIT) continue;
    const auto& potence = fighter->enchantPotence_[SkillData::CMDID_TIMELIMIT];
    if (!potence || potence->data_.IsNull()) continue;
    number += potence->GetNumber();
    percent += potence->GetPercent();
  }
  const int64_t limit = int64_t{field_->timeLimit_} + number;
  // The percentage acts on the limit already raised by the fixed number: 100 with +20 and 10 per
  // cent gives 120 + 12 = 132. The sum is done in 64 bits and saturated, so a large bonus cannot
  // wrap round.
  field_->timeLimit_ = sys::Saturate32(limit + limit * percent / 100);
}

}  // namespace game
