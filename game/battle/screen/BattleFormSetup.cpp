// The battle screen's set-up and tear-down: both sides laid out for a
// battle of the field map or of the arena, the enemy tokens fitted to their
// cells, the views made, the gauges started; and everything let go again
// when the screen finishes.

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/lang/JSystem.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/SortieFighter.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/core/ZExtension.h"
#include "game/data/AirplaneData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// Lays out a battle and takes it down again. Init clears old state, has initArena build both
// groups for an arena match or uses those already in groups_, and tops up the enemies when there
// is a field. Cells, enemy tokens, views and unit start values follow in that order, as each step
// reads what an earlier one made. The groups need their four front slots before any of this.
// Finish drops the battle's objects and writes back the arena opponent's weapon counts, which were
// changed on the pilots' own parts.
int32_t SatMul(int32_t a, int32_t b) { return sys::Saturate32(int64_t{a} * b); }
// The sum is formed in 64 bits, so it cannot overflow before Saturate32 brings it back into range.
int32_t SatAdd(int32_t a, int32_t b) { return sys::Saturate32(int64_t{a} + b); }

// The height of the camera over a battle in the sky, and where a view's
// camera stands over the ground.
constexpr float kSkyCamera = 3000;
constexpr float kGroundCamera = -20;

}  // namespace

// A perspective view of nothing, hidden, its camera high over the sky views
// and on the ground otherwise.
void BattleForm::ResetViewport(const std::shared_ptr<Viewport>& view) {
  if (!view) return;
  // The place in viewportList_ decides the camera height. A view that is not in the list keeps its
  // settings, but its effects and vapour are cleared all the same.
  const auto it = std::find(viewportList_.begin(), viewportList_.end(), view);
  if (it != viewportList_.end()) {
    const auto index = it - viewportList_.begin();
    const float h = index == VIEW_FROM_SKY || index == VIEW_TO_SKY ? kSkyCamera : 0;
    view->Init({}, 0, 0, 100, 100, true, 0, 0, h, 0, false, Viewport::ViewTypes::Battle);
  }
  AppData& app = AppData::GetInstance();
  app.ClearEffect3D(view);
  app.ClearEffectObjects(view);
  app.ClearVapour(view.get());
}

void BattleForm::ResetAllViewport() {
  for (size_t i = 0; i < viewportList_.size(); ++i) ResetViewport(viewportList_[i]);
}

// Relies on the target views standing together in the enum, from VIEW_TO_SKY to VIEW_TO_MARINE.
// The size test makes the call harmless before the list is filled.
void BattleForm::ResetTargetViewport() {
  for (size_t i = VIEW_TO_SKY; i <= VIEW_TO_MARINE && i < viewportList_.size(); ++i) ResetViewport(viewportList_[i]);
}

// Measures the token at the origin, facing left and at scale 100, then shrinks it to fit a cell.
// The three settings must come before GetRenderRect, as the sums below take the rectangle as
// unscaled and relative to the unit.
void BattleForm::InitNewEnemyUnitToken(const std::shared_ptr<FieldUnit>& unit) {
  if (!unit || !unit->token_) return;
  Fighter& token = *unit->token_;
  if (unit->area_ == FieldUnit::AREA_SKY) token.shadow_ = false;
  token.SetPosition(0, 0, 0);
  token.SetDirection(Fighter::DIR_LEFT);
  token.scale_ = 100;
  const auto r = token.GetRenderRect(100);
  const int32_t width = r[2];
  // The wanted width is half the token's own plus a quarter cell, at most the cell less 2. With a
  // cell width of 100, a token 200 wide gets min(125, 98) = 98 and so scale 49; one 40 wide gets
  // 45, which would be 112 and is held at 100.
  const int32_t a = std::min(CELL_W * 25 / 100 + width / 2, CELL_W - 2);
  // A width of 0 would divide by zero, so it takes the least scale, 5.
  int32_t scale = width == 0 ? 5 : std::clamp(a * 100 / width, 5, 100);
  // r[1] is the top edge and negative above the origin, so this is the height over the origin at
  // the new scale: a top of -300 at scale 49 gives 147.
  const int32_t above = -(scale * r[1]) / 100;
  // Too tall a token is shrunk once more: with a cell height of 100 and 147 above, 100 * 100 / 147
  // is 68, and 68 % of 49 is 33. The scale is at least 5 already, so the clamp's bounds are in
  // order and this step never enlarges.
  if (above > CELL_H) scale = std::clamp((CELL_H * 100 / above) * scale / 100, 5, scale);
  unit->battleTokenScale_ = scale;
  token.scale_ = scale;
  // Taken last, so that the rectangle matches the final scale.
  unit->battleMapRect_ = token.GetDomainRect();
}

namespace {

// The least of the units' battle move speeds, 0 without units.
int32_t LeastMoveSpeed(const FieldGroup* group) {
  int32_t least = std::numeric_limits<int32_t>::max();
  bool any = false;
  if (group) {
    for (const auto& unit : group->units_) {
      if (!unit || !unit->fighter_) continue;
      least = std::min(least, unit->fighter_->GetBattleMoveSpeedRevise());
      any = true;
    }
  }
  return any ? least : 0;
}

std::shared_ptr<FieldUnit> FirstUnit(const FieldGroup* group) {
  if (!group) return nullptr;
  for (const auto& unit : group->units_) {
    if (unit) return unit;
  }
  return nullptr;
}

}  // namespace

// Works out how many columns and rows the front enemies fill, where each slot stands on the
// screen, and which cells reinforcements may use. It indexes four slots without a size test, so
// Init fills them up first.
void BattleForm::initCells() {
  const auto& enemy = groups_[GROUP_ENEMY];
  // The extent in cells of the occupied front slots.
  int32_t minX = 2, maxX = -1, minY = 2, maxY = -1;
  for (int32_t s = 0; s < FieldGroup::UNIT_NUM; ++s) {
    if (!enemy->units_[static_cast<size_t>(s)]) continue;
    const int32_t xi = FieldUnit::GetXIndex(FieldGroup::TYPE_ENEMY, s);
    const int32_t yi = FieldUnit::GetYIndex(FieldGroup::TYPE_ENEMY, s);
    minX = std::min(minX, xi);
    maxX = std::max(maxX, xi);
    minY = std::min(minY, yi);
    maxY = std::max(maxY, yi);
  }
  // Without a front unit the maximum is still -1 and the extent is 0. One occupied column gives 1,
  // both give 2.
  enemy->width_ = maxX < 0 ? 0 : maxX - minX + 1;
  enemy->height_ = maxY < 0 ? 0 : maxY - minY + 1;
  // All four slots get a position, the empty ones too, so each slot index has a valid cell.
  for (int32_t s = 0; s < FieldGroup::UNIT_NUM; ++s) {
    const int32_t xi = FieldUnit::GetXIndex(FieldGroup::TYPE_ENEMY, s);
    const int32_t yi = FieldUnit::GetYIndex(FieldGroup::TYPE_ENEMY, s);
    int32_t x = VIEW_X + VIEW_W + CELL_W * (xi - 2) + CELL_OFFSET * yi;
    // With a single column both cases meet in the middle: column 0 stands 2 cells left of the edge
    // and moves right by half a cell, column 1 stands 1 cell left and moves left by half. Both end
    // 1.5 cells from the edge, before the row offset.
    if (enemy->width_ == 1) x += xi != 0 ? -(CELL_W / 2) : CELL_W / 2;
    int32_t y = VIEW_Y + CELL_H * yi;
    // A single row is centred in the same way, half a cell down from the top whichever row it is.
    // Otherwise the upper row goes down by 5 and the lower up by 10, which brings them 15 closer.
    if (enemy->height_ == 1) {
      y += yi != 0 ? -(CELL_H / 2) : CELL_H / 2;
    } else {
      y += yi != 0 ? -10 : 5;
    }
    unitCells_[static_cast<size_t>(s)] = {x, y};
  }
  reinforceIndicies_.clear();
  // The extents span the occupied slots and do not count units, so two units standing diagonally
  // are enough to open all four cells. Otherwise only cells with a unit are listed.
  const bool full = enemy->width_ == 2 && enemy->height_ == 2;
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 2; ++x) {
      // Slots run down a column first: x 1 and y 0 is slot 2.
      if (full || enemy->units_[static_cast<size_t>(y + 2 * x)]) reinforceIndicies_.push_back({x, y});
    }
  }
}

void BattleForm::initViews() {
  GameView& gv = GameView::GetInstance();
  const int32_t gw = gv.GetGameWidth();
  const int32_t gh = gv.GetGameHeight();
  viewportList_.clear();
  for (int32_t i = 0; i < VIEW_END; ++i) viewportList_.push_back(std::make_shared<Viewport>());
  // Has to follow the filling of the list, because ResetViewport finds a view's camera height by
  // its index there.
  ResetAllViewport();
  for (size_t i = 0; i < 2; ++i) {
    const FieldGroup* group = i < groups_.size() ? groups_[i].get() : nullptr;
    const auto first = FirstUnit(group);
    // The first unit found in the front slots speaks for the whole group. A group without units
    // gets the ground camera.
    const float camH = first && first->area_ == FieldUnit::AREA_SKY ? kSkyCamera : kGroundCamera;
    auto view = std::make_shared<Viewport>();
    view->Init({}, 0, 0, 100, 100, false, 0, 0, camH, 0, true, Viewport::ViewTypes::Command);
    view->dir_ = i == 0 ? Viewport::DIR_RIGHT : Viewport::DIR_LEFT;
    // The view scrolls at 8 % of the slowest unit's speed, in whole numbers: 50 gives 4, and
    // anything below 13 gives 0. The enemy side scrolls the opposite way.
    const int32_t speed = LeastMoveSpeed(group) * 8 / 100;
    view->scrollSpeed_ = i == 0 ? speed : -speed;
    // Half of the height beyond 240 is added to the camera: a game height of 480 raises it by 120.
    view->camera_[Viewport::CAM_H] += static_cast<float>((gh - 240) / 2);
    commandView_[i] = std::move(view);
  }
  commandView_[1]->SetViewportRect(VIEW_X, VIEW_Y, gw, gh - VIEW_Y - 60);
  commandView_[0]->SetViewportRect(VIEW_X, VIEW_Y, BORDERLEFT_WIDTH, VIEW_H);
  commandView_[0]->SetVisible(false);
  auto whole = std::make_shared<Viewport>();
  whole->Init({}, 0, 0, 100, 100, false, 0, 0, 0, 0, true, Viewport::ViewTypes::Command);
  whole->SetViewportRect(0, 0, gw, gh);
  commandView_[2] = std::move(whole);
  AppData::GetInstance().viewportList_ = viewportList_;
}

void BattleForm::initArena() {
  AppData& app = AppData::GetInstance();
  const auto& opponents = app.battleArenaTeam_->pilots_;
  // A team comes from another player: one of more pilots than a formation
  // holds is refused before anything changes.
  if (opponents.size() > static_cast<size_t>(FieldGroup::UNIT_NUM)) {
    throw sys::ArgumentException(u"an arena team holds at most four pilots");
  }
  app.ReadyResource(true);
  for (const auto& pilot : app.battleTeam_) {
    // Saturating keeps a very high count at the maximum rather than letting it wrap to a negative
    // one.
    if (pilot && pilot->IsMercenary()) pilot->sortieCount_ = SatAdd(pilot->sortieCount_, 1);
  }
  arenaWeapons_.clear();
  groups_.clear();
  for (int32_t g = 0; g < 2; ++g) {
    auto group = std::make_shared<FieldGroup>();
    group->Init(app.field_, nullptr, g == 0 ? FieldGroup::TYPE_MY : FieldGroup::TYPE_ENEMY);
    group->area_ = FieldUnit::AREA_SKY;
    groups_.push_back(std::move(group));
  }
  const auto place = [&](int32_t g, size_t idx, const std::shared_ptr<Character>& pilot) {
    // A missing pilot, or one without an aircraft, leaves the slot empty. The others keep their
    // own index, so the formation does not close up.
    if (!pilot || !pilot->plane_) return;
    const auto& plane = pilot->plane_;
    const bool opponent = g == GROUP_ENEMY;
    // An aircraft whose parts do not reach the weapon row is given an empty list, and n below
    // becomes 0.
    const auto weapons =
        plane->parts_.Length() > Airplane::PARTS_ARMS ? plane->parts_[Airplane::PARTS_ARMS] : sys::Array<PartsPtr>();
    const int32_t n = weapons.IsNull() ? 0 : weapons.Length();
    // The counts are recorded before they are tripled further down. Recorded later, Finish would
    // write the raised numbers back to the opponent's own weapons.
    for (int32_t i = 0; opponent && i < n; ++i) {
      if (const auto& arms = weapons[i])
        arenaWeapons_.push_back({arms, arms->useNum_, arms->useMax_, arms->advUseMax_});
    }
    const auto fighter = MakeSortieFighter(pilot, opponent ? Fighter::DIR_LEFT : Fighter::DIR_RIGHT);
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(opponent ? FieldUnit::TYPE_ENEMY : FieldUnit::TYPE_MEMBER, fighter);
    // Opponents fight with ten times the fuel and three times the shots. A fuel maximum of 300
    // becomes 3000 and the tank starts full.
    if (opponent) {
      const int32_t fuel = SatMul(fighter->statusMax_[Fighter::STATUS_FUEL], 10);
      fighter->statusMax_[Fighter::STATUS_FUEL] = fuel;
      fighter->status_[Fighter::STATUS_FUEL] = fuel;
      for (int32_t i = 0; i < n; ++i) {
        const auto& arms = weapons[i];
        // Weapons with a maximum below 5 keep their counts: 4 of 4 stays, while 4 of 6 becomes 12
        // of 18.
        if (!arms || arms->useMax_ < 5) continue;
        arms->useNum_ = SatMul(arms->useNum_, 3);
        arms->useMax_ = SatMul(arms->useMax_, 3);
        arms->advUseMax_ = SatMul(arms->advUseMax_, 3);
      }
    }
    const auto& group = groups_[static_cast<size_t>(g)];
    group->SetFrontUnit(unit, static_cast<int32_t>(idx));
    // Only the pilot in slot 0 is made leader, so without one there no leader is set here.
    if (opponent && idx == 0) group->leader_ = unit;
  };
  for (size_t i = 0; i < app.battleTeam_.size(); ++i) place(GROUP_MY, i, app.battleTeam_[i]);
  for (size_t i = 0; i < opponents.size(); ++i) place(GROUP_ENEMY, i, opponents[i]);
  if (app.field_) app.field_->myGroup_ = groups_[GROUP_MY];
  // Each status box is made anew for its slot. One beyond the front slots is left without a unit.
  for (size_t i = 0; i < app.statusBox_.size(); ++i) {
    auto box = std::make_shared<StatusBox>(static_cast<int32_t>(i));
    if (i < groups_[GROUP_MY]->units_.size()) box->SetUnit(groups_[GROUP_MY]->units_[i]);
    app.statusBox_[i] = std::move(box);
  }
}

void BattleForm::fillEnemies() {
  ++field_->battleCount_;
  const auto& enemy = groups_[GROUP_ENEMY];
  // At least one enemy is wanted, however the field's number and the player's increase add up.
  int32_t wanted = std::max(1, SatAdd(field_->GetEnemiesNum(enemy->IsBoss()), groups_[GROUP_MY]->GetEnemyIncrease()));
  int32_t levelOffset = 0;
  if (const auto& event = enemy->battleScriptEvent_) {
    levelOffset = event->enemyLevelOffset_;
    // The event's own number replaces the sum above, including its minimum of 1; -1 leaves the sum
    // in force.
    if (event->enemiesNum_ != -1) wanted = event->enemiesNum_;
  }
  // Counts the front and the rear, so enemies waiting behind also use up the wanted number.
  const int32_t held = static_cast<int32_t>(enemyUnits().size());
  const auto main = enemy->GetMainUnit();
  const bool aircraft = main && main->fighter_ && main->fighter_->airplane_;
  // A group whose main unit flies an aircraft is never topped up with creatures.
  if (held < wanted && !aircraft) {
    const auto leader = enemy->GetLeader();
    const auto& leaderCreature = leader && leader->fighter_ ? leader->fighter_->creature_ : nullptr;
    const auto candidates =
        field_->MakeRandomEnemies(enemy->area_, wanted - held, leaderCreature ? leaderCreature->id_ : -1);
    for (const auto& unit : makeEnemyCreatures(candidates, wanted - held, enemy->area_, levelOffset)) {
      // New units take the first empty front slot and go to the rear when there is none. With 2
      // held in front and 6 wanted, two fill the front and two go behind.
      const auto empty = std::find(enemy->units_.begin(), enemy->units_.end(), nullptr);
      if (empty != enemy->units_.end()) {
        enemy->SetFrontUnit(unit, static_cast<int32_t>(empty - enemy->units_.begin()));
      } else {
        enemy->SetRearUnit(unit);
      }
    }
  }
  // Comes after the top-up so that the new creatures are marked as well, those in the rear
  // included.
  for (const auto& unit : enemyUnits()) {
    if (unit->fighter_ && unit->fighter_->creature_) unit->fighter_->creature_->ChangeState(BaseData::STATE_FINDED);
  }
  ++field_->randomEncount_;
}

// Draws ids at random without putting them back, so an id comes up at most as often as it is
// listed. ids is taken by value because the draw uses it up. When it runs out, fewer units than
// count are returned.
std::vector<std::shared_ptr<FieldUnit>> BattleForm::makeEnemyCreatures(std::vector<int32_t> ids, int32_t count,
                                                                       int32_t area, int32_t levelOffset) const {
  std::vector<std::shared_ptr<FieldUnit>> units;
  // The quest's level goes before the stage's, and without either it is 1. A negative offset is
  // ignored: level 10 with offset 3 gives 13, with -1 it stays 10.
  int32_t level = field_ && field_->quest_ ? field_->quest_->level_
                  : field_ && field_->stage_ ? field_->stage_->GetLevel()
                                             : 1;
  if (levelOffset >= 0) level = SatAdd(level, levelOffset);
  const auto& creatures = AppData::GetInstance().creatureData_;
  while (static_cast<int32_t>(units.size()) < count && !ids.empty()) {
    const int32_t pick = Util::Random(static_cast<int32_t>(ids.size()));
    const int32_t id = ids[static_cast<size_t>(pick)];
    // Removed before the id is tested, so an unusable one is not drawn again and the loop is sure
    // to end.
    ids.erase(ids.begin() + pick);
    if (creatures.IsNull() || id < 0 || id >= creatures.Length() || !creatures[id]) continue;
    units.push_back(makeCreatureUnit(creatures[id], level, area));
  }
  return units;
}

// Brings each front unit to its starting state, then derives from it what the screen needs: the
// turn base speed, the names, the item holder, the opening move and the turn order. It adjusts a
// command view's camera, so initViews must have run.
void BattleForm::startUnits() {
  AppData& app = AppData::GetInstance();
  GameView& gv = GameView::GetInstance();
  const auto& enemy = groups_[GROUP_ENEMY];
  for (const auto& group : groups_) {
    for (const auto& unit : group->units_) {
      if (!unit || !unit->fighter_) continue;
      Fighter& f = *unit->fighter_;
      const auto cmd = static_cast<int32_t>(SkillData::CMDID_LEADOFF);
      const int32_t leadOff =
          cmd < f.enchantPotence_.Length() && f.enchantPotence_[cmd] ? f.enchantPotence_[cmd]->GetNumber() : 0;
      // The lead-off value is a percentage of a full gauge, so 30 starts the unit at 30 % of the
      // maximum. The product is formed in 64 bits and then brought into range.
      unit->activeGauge_ = sys::Saturate32(int64_t{leadOff} * FieldUnit::ACTIVE_GAUGE_MAX / 100);
      std::fill(f.enchantPotenceCount_.begin(), f.enchantPotenceCount_.end(), 0);
      unit->skipTurn_ = false;
      unit->turnCount_ = 0;
      if (f.airplane_) {
        const auto& model = f.airplane_->GetData();
        if (model && model->Check(AirplaneData::FLAG_VAPOUR)) f.SetVapour(true);
        const auto& rows = f.airplane_->parts_;
        for (int32_t r = 0; !rows.IsNull() && r < rows.Length(); ++r) {
          for (int32_t i = 0; !rows[r].IsNull() && i < rows[r].Length(); ++i) {
            if (rows[r][i]) rows[r][i]->autoReload_ = 0;
          }
        }
      }
      f.lastArms_.reset();
      f.enchantSlideFrame_ = 0;
      f.enchantFrame_ = f.enchants_.empty() ? 0 : 100;
      // Called after the resets above, so the unit is readied from cleared values.
      unit->Ready();
    }
  }
  if (field_) {
    int32_t least = std::numeric_limits<int32_t>::max();
    for (const auto& unit : enemy->units_) {
      // The slowest enemy in front sets the field's base speed; the rear is not asked.
      if (unit && unit->fighter_) least = std::min(least, unit->fighter_->status_[Fighter::STATUS_SPEED]);
    }
    field_->turnBaseSpeed_ = least;
  }
  // Remembers who stood in the player's front at the start, as the groups can change during the
  // battle.
  beginMembers_.clear();
  for (const auto& unit : groups_[GROUP_MY]->units_) {
    if (unit && unit->IsExistFront()) beginMembers_.push_back(unit);
  }
  nameEnemies();
  const auto& quest = enemy->battleScriptQuest_;
  const auto& event = enemy->battleScriptEvent_;
  // Either a quest's drop or an event's item is enough. The leader carries it, or the main unit
  // when there is no leader.
  if ((quest && quest->data_ && quest->data_->dropItem_ != -1) || (event && event->item_ != -1)) {
    auto holder = enemy->GetLeader();
    if (!holder) holder = enemy->GetMainUnit();
    if (holder) holder->isDropedItem_ = true;
  }
  // The opening move is played unless a front creature asks for the starting camera or no front
  // token has any speed. Without the move the enemy view's camera starts at -150.
  startMoveUnit_ = true;
  bool moves = false;
  for (const auto& unit : enemy->units_) {
    if (!unit) continue;
    const auto& creature = unit->fighter_ ? unit->fighter_->creature_ : nullptr;
    if (creature && creature->Check(CreatureData::FLAG_STARTING_CAMERA)) startMoveUnit_ = false;
    if (unit->token_ && unit->token_->GetBattleMoveSpeedRevise() > 0) moves = true;
  }
  if (!moves) startMoveUnit_ = false;
  if (!startMoveUnit_ && commandView_[GROUP_ENEMY]) commandView_[GROUP_ENEMY]->camera_[Viewport::CAM_X] = -150;
  // The order is worked out only now because the lead-off gauges have to be in place, and the turn
  // objects are then built from an empty list.
  UpdateTurnOrder();
  showTurnObjects_ = true;
  pauseTurnObjects_ = false;
  turnObjects_.clear();
  UpdateTurnObjects();
  cmdBox_ = &CommandBox::GetInstance();
  cmdBox_->Init(CommandBox::SCENE_BATTLE);
  cmdBox_->SetMode(CommandBox::MODE_MESSAGE, true);
  imgBuffer_ = orvel::Image::CreateImage(gv.GetGameWidth(), gv.GetGameHeight(), orvel::Image::Format::RGB24,
                                         orvel::Image::Filter::Default);
  orvel::Offscreen::Render(imgBuffer_, [this](orvel::Graphics& g, orvel::Offscreen&) { return DrawSetupPicture(g); });
  (void)app;
}

// Tells enemies of the same kind apart in two passes. For creatures 7, 7 and 9 the first pass
// names the two 7s with counts 0 and 1 and the 9 with 0. The second finds the 9 alone and takes
// its name away again. It needs the finished counts, so the passes cannot be merged.
void BattleForm::nameEnemies() {
  const auto& creatures = AppData::GetInstance().creatureData_;
  creaturesCount_.assign(static_cast<size_t>(std::max(0, creatures.IsNull() ? 0 : creatures.Length())), 0);
  std::vector<std::shared_ptr<FieldUnit>> named;
  const auto nameOf = [](const FieldUnit& unit) { return unit.fighter_ ? unit.fighter_->creature_ : nullptr; };
  // Gives no counter for an aircraft or an id outside the table; such a unit keeps its name.
  const auto slotOf = [&](const std::shared_ptr<CreatureData>& c) -> int32_t* {
    if (!c || c->id_ < 0 || static_cast<size_t>(c->id_) >= creaturesCount_.size()) return nullptr;
    return &creaturesCount_[static_cast<size_t>(c->id_)];
  };
  for (const auto& unit : enemyUnits()) {
    const auto creature = nameOf(*unit);
    int32_t* count = slotOf(creature);
    if (!count) continue;
    // LetterName gets the number of earlier units of this kind, so the count goes up only
    // afterwards.
    const String name = LetterName(creature->name_, *count);
    ++*count;
    unit->fighter_->name_ = name;
    if (unit->token_) unit->token_->name_ = name;
    named.push_back(unit);
  }
  for (const auto& unit : named) {
    const int32_t* count = slotOf(nameOf(*unit));
    if (!count || *count != 1) continue;
    unit->fighter_->name_ = String();
    if (unit->token_) unit->token_->name_ = String();
  }
}

// Lists the front before the rear, which is also the order in which names are given out. Empty
// slots are left out, so callers need no null test; the reinforcements are not included.
std::vector<std::shared_ptr<FieldUnit>> BattleForm::enemyUnits() const {
  std::vector<std::shared_ptr<FieldUnit>> units;
  const auto& enemy = groups_[GROUP_ENEMY];
  for (const auto& unit : enemy->units_) {
    if (unit) units.push_back(unit);
  }
  for (const auto& unit : enemy->rear_) {
    if (unit) units.push_back(unit);
  }
  return units;
}

bool BattleForm::Init() {
  MyFormBase::Init();
  Util::Randomize(orvel::JSystem::CurrentTimeMillis());
  AppData& app = AppData::GetInstance();
  GameView& gv = GameView::GetInstance();
  fadeType_ = -1;
  loopCounter_ = 0;
  frame_ = 0;
  viewChangeFadeIn_ = false;
  // May be null; the steps that need a field test for it.
  field_ = app.field_;
  activeUnit_.reset();
  reinforseMoveUnits_.clear();
  reinforseStandUnits_.clear();
  app.bullets_.clear();
  app.auraGaugeUpCardInfo_ = {};
  app.objects_.clear();
  lastGameWidth_ = gv.GetGameWidth();
  lastGameHeight_ = gv.GetGameHeight();
  bossReinforceCount_ = 0;
  bossReinforcePoint_ = 0;
  dropedSilverTool_ = false;
  shopCamera_.reset();
  // The first camera on sale in the shop is taken; with none the member stays reset.
  for (const auto& item : app.itemData_) {
    if (item && item->Check(ItemData::FLAG_CAMERA) && item->shopSale_) {
      shopCamera_ = item;
      break;
    }
  }
  ResetViewSize();
  // Only the arena builds its groups here. For any other battle they must be in groups_ before
  // Init is called, or the check below throws.
  if (app.battleArenaTeam_) initArena();
  if (groups_.size() < 2 || !groups_[GROUP_MY] || !groups_[GROUP_ENEMY]) {
    throw sys::InvalidOperationException(u"a battle needs both of its groups");
  }
  // Every step below reads the four front slots by index; a group whose
  // slots grew only as far as its units were placed gets the empty rest.
  for (const auto& group : groups_) {
    if (group->units_.size() < static_cast<size_t>(FieldGroup::UNIT_NUM)) group->units_.resize(FieldGroup::UNIT_NUM);
  }
  // Must come before the cells, tokens and names, which all depend on which enemies take part.
  if (field_) fillEnemies();
  battleResult_ = BATTLERESULT_NONE;
  battleResultFrame_ = 0;
  groups_[GROUP_MY]->target_ = groups_[GROUP_ENEMY];
  groups_[GROUP_ENEMY]->target_ = groups_[GROUP_MY];
  app.ClearEffect3D();
  app.ClearEffectObjects();
  for (const auto& group : groups_) {
    for (const auto& unit : group->units_) {
      if (unit) unit->InitFukidashi();
    }
  }
  ZExtension::SetEnable(false);
  for (const auto& unit : groups_[GROUP_MY]->units_) {
    if (unit && unit->fighter_) unit->battleMapRect_ = unit->fighter_->GetDomainRect();
  }
  initCells();
  // Tokens are fitted for the front only, so a unit brought in later needs its own call of
  // InitNewEnemyUnitToken.
  for (const auto& unit : groups_[GROUP_ENEMY]->units_) {
    if (unit) InitNewEnemyUnitToken(unit);
  }
  ChangeState(STATE_ENCOUNT);
  // Goes before startUnits, which sets the camera of the enemy's command view.
  initViews();
  startUnits();
  SpecialButtonEnable = false;
  TouchCardReset = false;
  TouchRecovery = -1;
  return true;
}

// Lifts the stop from each fighter in front, in the rear and among the reinforcements, since a
// unit may have changed lists after it was stopped. Empty groups and slots are passed over.
void BattleForm::ClearPotenceStops() {
  stopOnPutPotence_ = false;
  for (const auto& group : groups_) {
    if (!group) continue;
    for (const auto* list : {&group->units_, &group->rear_, &group->reinforce_}) {
      for (const auto& unit : *list) {
        if (unit && unit->fighter_) unit->fighter_->stopEnchantPotentCountUp_ = false;
      }
    }
  }
}

bool BattleForm::Finish() {
  MyFormBase::Finish();
  AppData& app = AppData::GetInstance();
  app.ClearPopupMessages();
  app.effect_.clear();
  imgBuffer_.reset();
  unitOrderImages_.clear();
  DisposeOffscreens(false);
  // Has to run while groups_ is still filled, as it reaches the fighters through it. After the
  // clear below the flags would stay set on fighters that live on.
  ClearPotenceStops();
  viewChange_ = nullptr;
  scriptGroups_.clear();
  // The link set in Init is undone before the groups are let go.
  if (!groups_.empty() && groups_[GROUP_MY]) groups_[GROUP_MY]->target_.reset();
  activeUnit_.reset();
  field_.reset();
  cmdBox_ = nullptr;
  unitCells_ = {};
  groups_.clear();
  beginMembers_.clear();
  // A group left open would catch the first entries of the next battle in AddScript, and they
  // would never reach the queue.
  parallelScriptGroup_.reset();
  parallelScriptExecuteArgument_.reset();
  aiLockOn_.clear();
  creaturesCount_.clear();
  viewportList_.clear();
  commandView_ = {};
  reinforceIndicies_.clear();
  reinforseMoveUnits_.clear();
  reinforseStandUnits_.clear();
  passiveUnit_.clear();
  passiveUnitLog_.clear();
  // The opponent's aircraft is handed back with its own weapon counts.
  for (const ArenaWeapon& w : arenaWeapons_) {
    // Sets the counts to those from before the battle, which undoes both the tripling and the
    // shots fired: 4 of 6 raised to 12 of 18 and fired down to 7 ends as 4 of 6.
    w.arms->useNum_ = w.useNum;
    w.arms->useMax_ = w.useMax;
    w.arms->advUseMax_ = w.advUseMax;
  }
  // Emptied so that another Finish does not write old counts over newer ones.
  arenaWeapons_.clear();
  script_.clear();
  turnObjects_.clear();
  return true;
}

}  // namespace game
