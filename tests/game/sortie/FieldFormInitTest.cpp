// The field map as it becomes current: a new sortie's squad, its fog with
// the cells it opens, the quests' and drops' cells and the seen record; the
// return from a won battle with the battle event's outcome, the raid it
// fought and the enchants that end with the battle; what Finish lets go.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/graphics/Offscreen.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/core/ZExtension.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/PotentValue.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/LetterMap.h"
#include "tools/democontent/GameData.h"

namespace gametest {
namespace {

using game::AppData;
using game::AreaData;
using game::FieldChip;
using game::FieldForm;
using game::FieldUnit;
using game::MapEventData;
using Xs = std::set<int32_t>;

// Builds a world of one area and one stage around a FieldForm and sets the form up by hand. SetUp
// registers the area, the stage and both forms with App(), Map turns letter rows into the field
// that App() and the form share, and a test then calls Init or a single step of it and reads the
// form, the field, the stage and the save back. App(), GameView, CommandBox and ZExtension hold
// state that outlives a test, so TearDown puts back what the cases change.
class FieldFormInit : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    game::CommandBox::ResetForTest();
    // The id, the stage's area_ and the index in the one-element areaData_ must all stay 0,
    // because the stage refers to its area by that number.
    area_->id_ = 0;
    area_->baseLandform_ = AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    App().areaData_ = sys::Array<std::shared_ptr<AreaData>>{area_};
    App().stageData_ = sys::Array<std::shared_ptr<game::StageData>>{stage_};
    form_ = std::make_shared<FieldForm>();
    App().frmField_ = form_;
    battle_ = std::make_shared<game::BattleForm>();
    App().frmBattle_ = battle_;
    // PilotWithPlane builds its planes from airplaneData_[0], so the model has to be there before
    // a test makes a pilot.
    AddModel(0);
    // The squadron holds the boss licence: the battle team is flown as set.
    App().save_->lngs[0] |= AppData::FLAG_SALE_BOSS_LICENSE;
  }
  // Drops what App() holds of the sortie before UnitWorld tears down the rest. The fixture's own
  // form_ and battle_ live on until gtest destroys the fixture.
  void TearDown() override {
    App().frmField_.reset();
    App().frmBattle_.reset();
    App().field_.reset();
    App().statusBox_ = {};
    App().viewportList_.clear();
    game::CommandBox::ResetForTest();
    // A new sortie's Init leaves ZExtension disabled, so it is enabled again here for the tests
    // that follow.
    game::ZExtension::SetEnable(true);
    UnitWorld::TearDown();
  }

  // The stage's map (LetterMap.h) as the field of the sortie.
  std::shared_ptr<game::Field> Map(const std::vector<std::string>& rows) {
    // The letters go into the stage first: the sizes below are read from the chips this call fills
    // in, and Field::Init builds from the finished stage.
    PutLetterMap(*stage_, rows);
    stage_->height_ = stage_->visibleMapChips_.Length();
    // The width comes from row 0, so the rows must not be empty and should all have the same
    // length.
    stage_->width_ = stage_->visibleMapChips_[0].Length();
    auto field = std::make_shared<game::Field>();
    field->Init(area_, stage_);
    // App() and the form must point to the same field. A second call replaces both, which lets one
    // form run through many cases.
    App().field_ = field;
    form_->field_ = field;
    return field;
  }
  // Map event id in the table.
  std::shared_ptr<MapEventData> AddMapEvent(int32_t id, int32_t state, int32_t flag = 0) {
    // The id is also the digit that stands for the event in a letter map, so the cell '0' carries
    // event 0. Adding the same id again replaces the entry, and the caller keeps the returned
    // pointer to read the state later.
    auto event = std::make_shared<MapEventData>();
    event->id_ = id;
    event->type_ = MapEventData::TYPE_CASKET;
    event->state_ = state;
    event->flag_ = flag;
    Put(App().mapEventData_, id, event);
    return event;
  }
  std::shared_ptr<game::Character> PilotWithPlane(int32_t id, int32_t type) {
    // Every pilot gets an Airplane object of its own, so pilots of one team share no plane.
    auto pilot = std::make_shared<game::Character>(id);
    pilot->type_ = type;
    pilot->plane_ = std::make_shared<game::Airplane>(App().airplaneData_[0]);
    return pilot;
  }
  // The columns of row 0 whose cells are open.
  Xs OpenColumns(const game::Field& field) const {
    Xs open;
    // Ways and blanks are passed over by IsCell, so a set such as {0, 1, 2} names cells alone.
    // Rows below the first are not looked at.
    for (const auto& chip : field.mapchips_[0]) {
      if (chip->IsCell() && chip->blind_ == 0) open.insert(chip->xi_);
    }
    return open;
  }

  std::shared_ptr<AreaData> area_ = std::make_shared<AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
  std::shared_ptr<FieldForm> form_;
  std::shared_ptr<game::BattleForm> battle_;
};

// Maps whose open share is reached before any cell opens at random (the
// start and the goal are two of six cells), so each case shows one rule.
TEST_F(FieldFormInit, TheFogOpensTheKnownAndVisibleCellsAndOneBlueCell) {
  // The column sets refer to row 0. The event fields matter only for rows with a '0', where they
  // describe the map event on column 2.
  struct Case {
    const char* name;
    const char* row;
    Xs seen;
    int32_t eventState;
    int32_t eventFlag;
    Xs open;
  };
  // In the second case columns 2 and 3 are both blue. Column 3 is marked as seen and already
  // counts as the one blue cell, so column 2 stays closed. In the last three cases the event cell
  // opens only with the force flag on an event not yet found.
  const Case cases[] = {
      {"start, goal and a blue cell", "SGUooo", {}, 0, 0, {0, 1, 2}},
      {"a seen blue cell is the blue cell", "SGUUoo", {3}, 0, 0, {0, 1, 3}},
      {"a seen cell", "SGoooo", {4}, 0, 0, {0, 1, 4}},
      {"a map event found by force", "SG0ooo", {}, MapEventData::STATE_UNFINDED, MapEventData::FLAG_FORCE_FIND,
       {0, 1, 2}},
      {"a hidden map event", "SG0ooo", {}, MapEventData::STATE_UNFINDED, 0, {0, 1}},
      {"a finished map event is not found by force", "SG0ooo", {}, MapEventData::STATE_FINISH,
       MapEventData::FLAG_FORCE_FIND, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto event = AddMapEvent(0, c.eventState, c.eventFlag);
    const auto field = Map({c.row});
    // The marks are written after Map, which gives the stage its visibleMapChips_, and before
    // OpenMap, which reads them.
    for (const int32_t x : c.seen) stage_->visibleMapChips_[0][x] = game::StageData::VISIBLE_CELL;
    form_->OpenMap();
    EXPECT_EQ(OpenColumns(*field), c.open);
    for (const auto& chip : field->mapchips_[0]) {
      if (chip->IsCell() && chip->blind_ != 0) {
        // A closed cell has to carry exactly BLIND_CLOSED, not just some value other than 0.
        EXPECT_EQ(chip->blind_, FieldChip::BLIND_CLOSED) << chip->xi_;
      }
    }
    // Opening the cell also moves the event from UNFINDED to FINDED, while a cell left closed
    // leaves the state alone. The finished event is not looked at here.
    if (c.row[2] == '0' && c.eventState == MapEventData::STATE_UNFINDED) {
      EXPECT_EQ(event->state_, c.open.count(2) ? MapEventData::STATE_FINDED : MapEventData::STATE_UNFINDED)
          << "an open map event is found";
    }
  }
}

// The share is checked against the whole number of cells, start and goal included. Twelve of 41
// are 29.3 %, still short of 30, so a thirteenth opens; six are 14.6 %, short of 15, so a seventh
// does.
TEST_F(FieldFormInit, CellsOpenAtRandomUntilTheAreasShareIsOpen) {
  // 41 cells in a row, the start at the left and the goal at the right.
  const std::string row = "S" + std::string(39, 'o') + "G";
  struct Case {
    int32_t areaType;
    size_t open;
  };
  // 13 of 41 is the first count of at least 30 %, 7 of 41 of 15 %.
  for (const Case c : {Case{AreaData::TYPE_NORMAL, 13}, Case{AreaData::TYPE_CHALLENGE, 7},
                       Case{AreaData::TYPE_GUERRILLA, 7}}) {
    SCOPED_TRACE("area type " + std::to_string(c.areaType));
    // The type is set before Map, so the new field is built for an area that already has it.
    area_->type_ = c.areaType;
    for (const int64_t seed : {1, 2, 3}) {
      // The seed changes which cells open but must not change how many, so the count is compared
      // exactly for each seed.
      game::Util::Randomize(seed);
      const auto field = Map({row});
      form_->OpenMap();
      const auto open = OpenColumns(*field);
      EXPECT_EQ(open.size(), c.open) << "seed " << seed;
      EXPECT_TRUE(open.count(0) && open.count(40)) << "the start and the goal stay open";
    }
  }
}

// A statistical check over 40 seeded maps. Both ranges span ten columns, so the two counts can be
// compared without scaling.
TEST_F(FieldFormInit, CellsNearTheStartOpenMoreOftenThanCellsNearTheGoal) {
  const std::string row = "S" + std::string(39, 'o') + "G";
  int32_t nearStart = 0, nearGoal = 0;
  for (int64_t seed = 1; seed <= 40; ++seed) {
    game::Util::Randomize(seed);
    const auto field = Map({row});
    form_->OpenMap();
    for (const int32_t x : OpenColumns(*field)) {
      // Columns 0 and 40 are left out because the start and the goal are open on every map and say
      // nothing about the weights.
      if (x >= 1 && x <= 10) ++nearStart;
      if (x >= 30 && x <= 39) ++nearGoal;
    }
  }
  // The weights fall from 100 at the start to 10 at the goal's column.
  EXPECT_GT(nearStart, 3 * nearGoal) << nearStart << " near the start, " << nearGoal << " near the goal";
}

// Follows each place of battleTeam_ into the squad. Place i of the team, unit i of the group and
// status panel i belong together, and an empty place keeps its number, so the pilots after it do
// not move up.
TEST_F(FieldFormInit, ANewSortieSetsUpItsSquadFromTheBattleTeam) {
  // A -1 in types stands for a place with no unit; the other values are compared with the unit's
  // type_. Place 2 changes from 0 to 1 in a challenge area, and the escort flag is expected on
  // place 3 alone.
  struct Case {
    const char* name;
    int32_t areaType;
    int32_t questType;
    // Place 2 of the battle team is empty.
    bool gap;
    std::array<int32_t, 4> types;
    bool escort;
  };
  const Case cases[] = {
      {"a stage", AreaData::TYPE_NORMAL, -1, false, {0, 0, 0, 1}, false},
      {"a place without a pilot", AreaData::TYPE_NORMAL, -1, true, {0, 0, -1, 1}, false},
      {"an escort", AreaData::TYPE_NORMAL, game::QuestData::QUESTTYPE_ESCORT, false, {0, 0, 0, 1}, true},
      {"a challenge stage", AreaData::TYPE_CHALLENGE, -1, false, {0, 0, 1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    area_->type_ = c.areaType;
    const auto field = Map({"SoooG"});
    // Map made a fresh field for this case, so the cases without a quest type keep a field without
    // a quest.
    if (c.questType != -1) {
      field->quest_ = std::make_shared<game::Quest>();
      field->quest_->questType_ = c.questType;
    }
    const int32_t npc = game::Character::TYPE_NPC_PILOT;
    App().battleTeam_ = {PilotWithPlane(10, game::Character::TYPE_PC), PilotWithPlane(11, npc),
                         c.gap ? nullptr : PilotWithPlane(12, npc), PilotWithPlane(13, npc)};
    // The same form is initialised once per case. Each call has to build the squad anew from the
    // current team and leave nothing of the previous case in it.
    ASSERT_TRUE(form_->Init());
    const auto& squad = form_->myGroup_;
    ASSERT_EQ(squad->units_.size(), 4u);
    EXPECT_EQ(field->myGroup_, squad) << "the squad is the field's own group";
    for (size_t i = 0; i < 4; ++i) {
      const auto& unit = squad->units_[i];
      // Compared before the empty place is skipped, so a place without a pilot must also leave its
      // panel without a unit.
      EXPECT_EQ(App().statusBox_[i]->unit_, unit) << "panel " << i;
      if (c.types[i] == -1) {
        EXPECT_EQ(unit, nullptr) << i;
        continue;
      }
      ASSERT_TRUE(unit && unit->fighter_) << i;
      EXPECT_EQ(unit->fighter_->pilot_, App().battleTeam_[i]) << i;
      EXPECT_EQ(unit->type_, c.types[i]) << i;
      EXPECT_EQ(unit->fighter_->escort_, c.escort && i == 3) << i;
    }
    EXPECT_EQ(form_->unit_, squad->GetMainUnit());
  }
}

// Fills the form, the save and the stage with leftovers of an earlier sortie and checks that Init
// resets or advances them.
TEST_F(FieldFormInit, ANewSortieStartsOffTheStartCellWithAnEmptyQueue) {
  App().save_->ints[AppData::SAVEI_RANK] = 7;
  App().save_->ints[AppData::SAVEI_PLANE_ID] = 99;
  App().save_->ints[AppData::SAVEI_ADV_POINT] = 5;
  const int32_t sorties = App().save_->ints[AppData::SAVEI_ADVENTURE_COUNT];
  auto member = PilotWithPlane(10, game::Character::TYPE_PC);
  auto mercenary = PilotWithPlane(11, game::Character::TYPE_NPC_PILOT);
  // The member is in both lists and the mercenary in the battle team alone. This separates the
  // rank, checked on the member, from the sortie count, which rises for the mercenary.
  App().members_ = {member};
  App().battleTeam_ = {member, mercenary, nullptr, nullptr};
  // The start is on column 1, so a start position taken as column 0 would show. With the start,
  // the blue cell and the goal open, three of six cells are open, which is past 30 %, so no random
  // cell blurs the fog compared below.
  const auto field = Map({"oSooUG"});
  stage_->new_ = true;
  // A state and a queued wait from before: Init has to replace the one and empty the other, or the
  // new sortie would begin by running old steps.
  form_->state_ = FieldForm::STATE_RESULT;
  form_->AddScriptWait(3);

  ASSERT_TRUE(form_->Init());
  EXPECT_EQ(form_->state_, FieldForm::STATE_START);
  EXPECT_TRUE(form_->script_.empty());
  EXPECT_EQ(form_->insertScriptIndex_, -1);
  EXPECT_EQ(member->teamRank_, 7) << "the rank is save int 24";
  EXPECT_EQ(mercenary->sortieCount_, 1);
  EXPECT_EQ(member->sortieCount_, 0) << "only mercenaries count their sorties";
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_ADV_POINT], 0);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_ADVENTURE_COUNT], sorties + 1);
  EXPECT_FALSE(stage_->new_);
  const auto start = game::Field::GetCellCenter(1, 0);
  // The marker begins 540 to the left of the start cell's centre at the same height, so it still
  // has to fly in to the cell.
  EXPECT_EQ(form_->unitX_, start[0] - 540);
  EXPECT_EQ(form_->unitPosY_, start[1]);
  EXPECT_EQ(form_->unitH_, FieldForm::FIELD_SKY);
  EXPECT_TRUE(form_->unitVisible_);
  EXPECT_FALSE(game::ZExtension::IsEnable());
  // The distance map takes the field's size, here one row of six chips.
  EXPECT_EQ(form_->distMap_.size(), 1u);
  EXPECT_EQ(form_->distMap_[0].size(), 6u);
  EXPECT_EQ(form_->fukidashiVisibleFrame_, 100);
  EXPECT_EQ(form_->TouchRecovery, -1);
  ASSERT_NE(form_->offField_, nullptr) << "the map layer";
  ASSERT_NE(form_->viewScreen_, nullptr);
  // The whole list is compared, so the map's view screen must be the one viewport registered after
  // Init.
  EXPECT_EQ(App().viewportList_, (std::vector<std::shared_ptr<game::Viewport>>{form_->viewScreen_}));
  const auto& box = game::CommandBox::GetInstance();
  EXPECT_EQ(box.mode_, game::CommandBox::MODE_COMMAND);
  EXPECT_FALSE(box.IsActive());
  // The start, the goal and the blue cell are open; the seen record follows
  // the fog.
  EXPECT_EQ(OpenColumns(*field), (Xs{1, 4, 5}));
  const auto& seen = stage_->visibleMapChips_[0];
  // The record has one entry per chip: columns 1, 4 and 5 read 2 as the open cells, and the closed
  // ones read 0.
  EXPECT_EQ(std::vector<uint8_t>(seen.begin(), seen.end()), (std::vector<uint8_t>{0, 2, 0, 0, 2, 2}));
}

// The map view's size is the game view's from the first sortie on, though
// no update or draw has set it yet: the camera is placed for the view the
// player sees.
TEST_F(FieldFormInit, TheStartsCameraIsPlacedForTheGameViewsMapView) {
  game::GameView::GetInstance().SetSize(240, 400);
  // VIEW_W and VIEW_H are static and keep their values from one form to the next. Wrong sizes are
  // put in first, so the test passes only if Init works them out from the game view before it
  // places the camera.
  FieldForm::VIEW_W = 100;
  FieldForm::VIEW_H = 60;
  // Thirty rows with the start in row 15 leave map above and below the view, so the edge limits do
  // not touch the camera's height.
  std::vector<std::string> rows(30, "oooooooooo");
  rows[15] = "ooooSooooG";
  Map(rows);
  App().battleTeam_ = {PilotWithPlane(10, game::Character::TYPE_PC), nullptr, nullptr, nullptr};

  ASSERT_TRUE(form_->Init());
  EXPECT_EQ(FieldForm::VIEW_W, 240 - FieldForm::VIEW_X);
  EXPECT_EQ(FieldForm::VIEW_H, 400 - FieldForm::VIEW_Y - FieldForm::CMDBOX_HEIGHT);
  // Away from the map's edges the camera centres the point above the
  // squad's start in the view.
  const int32_t y = form_->unitPosY_ - 20;
  EXPECT_EQ(form_->camY_, y - FieldForm::VIEW_H / 2);
}

// Calls PlaceQuestsAndDrops directly on a map five cells wide, so the fog and the squad play no
// part in what lands on the cells.
TEST_F(FieldFormInit, RescueQuestsAndDropsTakeTheirCellsAndADropOffTheMapIsDropped) {
  auto rescue = std::make_shared<game::Quest>();
  rescue->questType_ = game::QuestData::QUESTTYPE_RESCUE;
  rescue->state_ = game::Quest::STATE_ACCEPT;
  rescue->questData_ = game::IntArray{0};
  rescue->rescueX_ = 2;
  rescue->rescueY_ = 0;
  auto posted = std::make_shared<game::Quest>();
  posted->questType_ = game::QuestData::QUESTTYPE_RESCUE;
  // Any state other than ACCEPT would do here. The quest is otherwise set up like the accepted
  // one, with a cell of its own, so the state alone decides.
  posted->state_ = game::Quest::STATE_ACCEPT + 1;
  posted->questData_ = game::IntArray{0};
  posted->rescueX_ = 3;
  posted->rescueY_ = 0;
  App().questList_ = {rescue, posted};
  const auto field = Map({"SoooG"});
  auto onMap = std::make_shared<game::DataPack>(1);
  // Entries 1 and 2 of opt_ are the column and the row: this drop lies on (1, 0), while the other
  // one asks for column 9 of a map that ends at column 4.
  onMap->opt_ = {1, 1, 0, -1, 1};
  auto offMap = std::make_shared<game::DataPack>(1);
  offMap->opt_ = {1, 9, 0, -1, 1};
  // The drop to be removed comes first, so taking it out of the list must not make the pass over
  // the list miss the one behind it.
  stage_->fieldDropItems_ = {offMap, onMap};

  form_->PlaceQuestsAndDrops();
  const auto& row = field->mapchips_[0];
  EXPECT_EQ(row[2]->eventId_, FieldChip::EVENT_RESQUE);
  EXPECT_EQ(row[2]->quest_, rescue);
  EXPECT_EQ(row[3]->eventId_, -1) << "a quest not accepted places nothing";
  EXPECT_EQ(row[1]->eventId_, FieldChip::EVENT_DROP);
  EXPECT_EQ(row[1]->fieldDropItem_, onMap);
  EXPECT_EQ(stage_->fieldDropItems_, (std::vector<std::shared_ptr<game::DataPack>>{onMap}));
}

// The squad's numbers and percentages are summed first and applied once. The sums are 3 + 2 = 5
// and 4 + 6 = 10, which gives 25 and then 27 with the half cut off. Applied unit by unit in whole
// numbers the result would be 26.
TEST_F(FieldFormInit, TheSquadsTimeLimitPotenceLengthensTheField) {
  const auto field = Map({"SoG"});
  field->timeLimit_ = 20;
  const std::array<std::array<int32_t, 2>, 2> potences{{{3, 4}, {2, 6}}};
  for (const auto& [number, percent] : potences) {
    auto fighter = PlaneUnit();
    fighter->enchantPotence_ = game::SkillData::CreatePotentValues();
    fighter->enchantPotence_[game::SkillData::CMDID_TIMELIMIT]->SetValue({number, percent});
    auto unit = std::make_shared<FieldUnit>();
    unit->fighter_ = fighter;
    // The units go straight into unitList_, the list this step reads; no place in units_ is
    // filled.
    form_->myGroup_->unitList_.push_back(unit);
  }
  form_->ApplyTimeLimitPotence();
  EXPECT_EQ(field->timeLimit_, 27) << "(20 + 5) + (20 + 5) x 10 / 100";
}

// Puts the form in the middle of a sortie at the moment a battle closes: a squad of one, an
// interrupted event state and returnFromBattle_ set. With that flag Init resumes the sortie
// instead of starting a new one.
class FieldFormReturn : public FieldFormInit {
 protected:
  void SetUp() override {
    FieldFormInit::SetUp();
    event_ = AddMapEvent(0, MapEventData::STATE_FINDED);
    field_ = Map({"S0G"});
    fighter_ = PlaneUnit();
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, fighter_);
    // No new sortie has built the squad here, so the places are created empty first and
    // SetFrontUnit then fills place 0.
    form_->myGroup_->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
    form_->myGroup_->SetFrontUnit(unit, 0);
    form_->state_ = FieldForm::STATE_EVENT;
    form_->returnFromBattle_ = true;
  }
  // The cell's battle event against a creature leading its group.
  void BattleEvent(int32_t creatureId, int32_t leaderState, int32_t eventState, int32_t eventType) {
    // Overwrites the event that SetUp put on the cell, so one map serves all cases.
    event_->state_ = eventState;
    event_->type_ = eventType;
    auto leader = CreatureUnit();
    leader->creature_->id_ = creatureId;
    leader->state_ = leaderState;
    enemies_ = std::make_shared<game::FieldGroup>();
    enemies_->type_ = game::FieldGroup::TYPE_ENEMY;
    auto unit = std::make_shared<FieldUnit>();
    unit->fighter_ = leader;
    enemies_->leader_ = unit;
    leaderUnit_ = unit;
    chip_ = field_->mapchips_[0][1];
    // The chip holds its group weakly, as the expired() check shows. enemies_ therefore has to own
    // the group, or the link would be dead before Init runs.
    chip_->group_ = enemies_;
    form_->eventChip_ = chip_;
  }

  std::shared_ptr<MapEventData> event_;
  std::shared_ptr<game::Field> field_;
  std::shared_ptr<game::Fighter> fighter_;
  std::shared_ptr<game::FieldGroup> enemies_;
  std::shared_ptr<FieldUnit> leaderUnit_;
  std::shared_ptr<FieldChip> chip_;
};

// Failure needs every condition at once: creature 258 or 231 leads the group, it left rather than
// died, and the event is a found one of battle type. Each of the last four cases breaks one of
// them.
TEST_F(FieldFormReturn, ABattleEventFailsWhenItsCreatureFledTheBattle) {
  using game::Fighter;
  struct Case {
    const char* name;
    int32_t creature;
    int32_t leaderState;
    int32_t eventState;
    int32_t eventType;
    bool succeed;
  };
  const Case cases[] = {
      {"258 fled", 258, Fighter::STATE_LEAVE, MapEventData::STATE_FINDED, MapEventData::TYPE_BATTLE, false},
      {"231 fled", 231, Fighter::STATE_LEAVE, MapEventData::STATE_FINDED, MapEventData::TYPE_BATTLE, false},
      {"another creature fled", 230, Fighter::STATE_LEAVE, MapEventData::STATE_FINDED, MapEventData::TYPE_BATTLE,
       true},
      {"258 shot down", 258, Fighter::STATE_DEAD, MapEventData::STATE_FINDED, MapEventData::TYPE_BATTLE, true},
      {"a finished event", 258, Fighter::STATE_LEAVE, MapEventData::STATE_FINISH, MapEventData::TYPE_BATTLE, true},
      {"no battle event", 258, Fighter::STATE_LEAVE, MapEventData::STATE_FINDED, MapEventData::TYPE_CASKET, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BattleEvent(c.creature, c.leaderState, c.eventState, c.eventType);
    // Init clears this flag, so without setting it again the second case would start a new sortie.
    form_->returnFromBattle_ = true;
    // Preset to the opposite of the expected result, so a value Init leaves untouched fails the
    // case.
    form_->succeedEvent_ = !c.succeed;
    ASSERT_TRUE(form_->Init());
    EXPECT_EQ(form_->succeedEvent_, c.succeed);
    // enemies_ still owns the group at this point, so the link can only be expired because Init
    // cut it.
    EXPECT_TRUE(chip_->group_.expired()) << "the cell's group is gone";
    EXPECT_FALSE(form_->returnFromBattle_);
    EXPECT_EQ(form_->state_, FieldForm::STATE_EVENT) << "the interrupted state goes on";
  }
}

// An encounter raises encountNum_ from 2 to 3 and takes the gauge steps out of the sortie's own
// queue. A battle of the map leaves both alone, though the gauge goes back to 0 in either case.
TEST_F(FieldFormReturn, AFoughtEncounterCountsAndTheGaugeStepsLeaveTheQueueThatWaits) {
  struct Case {
    const char* name;
    bool encounter;
    bool eventRuns;
  };
  for (const auto& c : {Case{"an encounter", true, false}, Case{"an encounter during an event", true, true},
                        Case{"a battle of the map", false, false}}) {
    SCOPED_TRACE(c.name);
    form_->ClearScript();
    // Two gauge steps with a wait between them: all gauge steps have to go, not just the first,
    // and the wait has to stay.
    form_->AddScriptEncountGaugeUp(40);
    form_->AddScriptWait(2);
    form_->AddScriptEncountGaugeUp(40);
    form_->eventBackupScript_.reset();
    if (c.eventRuns) {
      // The event's steps run; the sortie's wait aside.
      form_->eventBackupScript_ = form_->script_;
      form_->ClearScript();
      form_->AddScriptEncountGaugeUp(10);
    }
    form_->encountUp_ = c.encounter;
    form_->encountNum_ = 2;
    form_->encountGauge_ = 300;
    form_->returnFromBattle_ = true;
    ASSERT_TRUE(form_->Init());
    EXPECT_EQ(form_->encountGauge_, 0);
    EXPECT_FALSE(form_->encountUp_);
    EXPECT_EQ(form_->encountNum_, c.encounter ? 3 : 2);
    // While an event runs, the sortie's steps are in the backup, so that is the queue to be
    // cleaned and script_ belongs to the event.
    const auto& waiting = c.eventRuns ? *form_->eventBackupScript_ : form_->script_;
    const bool gaugeLeft = std::any_of(waiting.begin(), waiting.end(), [](const auto& e) {
      return e->script[0] == FieldForm::SCR_ENCOUNT_GAUGE_UP;
    });
    EXPECT_EQ(gaugeLeft, !c.encounter);
    EXPECT_TRUE(std::any_of(waiting.begin(), waiting.end(),
                            [](const auto& e) { return e->script[0] == FieldForm::SCR_WAIT; }));
    if (c.eventRuns) {
      EXPECT_TRUE(form_->CheckFieldScript(FieldForm::SCR_ENCOUNT_GAUGE_UP)) << "the event's own stay";
    }
  }
}

TEST_F(FieldFormReturn, EnchantsEndWithTheBattleUnlessTheirSkillLastsAndTheUnitsStandAgain) {
  // The ids 4 and 5 are the ones AddEnchant is given below, so both skills must exist first. They
  // differ in FLAG_CONTINUE, which decides whether the enchant outlives the battle.
  EnchantSkill(4, 3);
  EnchantSkill(5, 3).flag_ |= game::SkillData::FLAG_CONTINUE;
  const auto ends = fighter_->AddEnchant(nullptr, 4, 1, -1, nullptr);
  const auto lasts = fighter_->AddEnchant(nullptr, 5, 1, -1, nullptr);
  ASSERT_TRUE(ends && lasts);
  // Every counter starts at 2, so the check for zeros below cannot pass on counters that were
  // never raised.
  std::fill(fighter_->enchantCount_.begin(), fighter_->enchantCount_.end(), uint8_t{2});
  fighter_->state_ = game::Fighter::STATE_LEAVE;
  form_->myGroup_->dropExp_ = 30;

  ASSERT_TRUE(form_->Init());
  EXPECT_EQ(fighter_->enchants_, (std::vector<std::shared_ptr<game::FighterEnchant>>{lasts}));
  EXPECT_TRUE(std::all_of(fighter_->enchantCount_.begin(), fighter_->enchantCount_.end(),
                          [](uint8_t n) { return n == 0; }));
  EXPECT_EQ(fighter_->state_, game::Fighter::STATE_NORMAL);
  EXPECT_EQ(form_->myGroup_->dropExp_, 0) << "the drops were handed to the result";
  EXPECT_EQ(form_->unit_, form_->myGroup_->units_[0]);
  EXPECT_FALSE(game::CommandBox::GetInstance().IsVisible());
}

TEST_F(FieldFormInit, FinishLetsGoOfTheEffectsAndTheLayers) {
  App().effect_.push_back(game::IntArray{1, 2});
  form_->offField_ = orvel::Offscreen::CreateOffscreen(
      nullptr, nullptr, [](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { w = h = 64, f = m = -1; }, -1, 1);
  // A second reference keeps the layer alive after the form lets go of it, so the test can tell
  // disposal apart from a dropped pointer.
  const auto layer = form_->offField_;
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(form_->Finish());
  EXPECT_TRUE(App().effect_.empty());
  EXPECT_EQ(form_->offField_, nullptr);
  EXPECT_TRUE(layer->IsDisposed());
}

// A first sortie over the demo's stage of every cell kind, its field built
// as the departure builds it.
class FieldFormDemoSortie : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    // Replaces the hand-made tables with the demo's data read from the source tree.
    democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
    game::GameView::GetInstance().SetSize(240, 280);
    game::CommandBox::ResetForTest();
    for (const auto& s : App().stageData_) {
      if (s && s->name_ == orvel::String(u"平原の全景")) stage_ = s;
    }
    // A fatal check, because the rest of SetUp dereferences the stage.
    ASSERT_TRUE(stage_);
    for (const auto& a : App().areaData_) {
      if (a) a->NewGame();
    }
    // The stage's map has to be there before Field::Init builds the chips from it, as the letter
    // maps are in the other fixture.
    stage_->GetMap();
    field_ = std::make_shared<game::Field>();
    field_->Init(stage_->GetArea(), stage_);
    App().field_ = field_;
    form_ = std::make_shared<FieldForm>();
    App().frmField_ = form_;
  }
  void TearDown() override {
    App().frmField_.reset();
    App().field_.reset();
    App().statusBox_ = {};
    App().viewportList_.clear();
    game::CommandBox::ResetForTest();
    game::ZExtension::SetEnable(true);
    ScriptWorld::TearDown();
  }

  std::shared_ptr<game::StageData> stage_;
  std::shared_ptr<game::Field> field_;
  std::shared_ptr<FieldForm> form_;
};

TEST_F(FieldFormDemoSortie, AFirstSortieOpensTheStartABlueCellAndTheVisibleCells) {
  const auto& leader = App().characters_[AppData::CHARA_LEADER];
  const auto& models = App().airplaneData_;
  // The model table may have null entries, so the first real one is looked for.
  const auto model = std::find_if(models.begin(), models.end(), [](const auto& m) { return m != nullptr; });
  ASSERT_NE(model, models.end());
  leader->plane_ = std::make_shared<game::Airplane>(*model);
  App().battleTeam_ = {leader, nullptr, nullptr, nullptr};
  ASSERT_TRUE(field_->startPoint_);
  std::vector<std::shared_ptr<FieldChip>> blues;
  // The blue cells are collected before Init as shared pointers, so the same chips can be asked
  // for their fog afterwards.
  for (const auto& chip : field_->cellList_) {
    if (chip->eventId_ == FieldChip::EVENT_BLUE) blues.push_back(chip);
  }
  ASSERT_FALSE(blues.empty()) << "the stage has a blue cell";

  ASSERT_TRUE(form_->Init());
  EXPECT_EQ(form_->state_, FieldForm::STATE_START);
  const auto& start = *field_->startPoint_;
  EXPECT_EQ(field_->GetMapChip(start[0], start[1])->blind_, 0);
  EXPECT_TRUE(std::any_of(blues.begin(), blues.end(), [](const auto& chip) { return chip->blind_ == 0; }));
  int32_t open = 0;
  for (const auto& chip : field_->cellList_) {
    if (chip->blind_ == 0) ++open;
    if (chip->CheckEventFalg(FieldChip::EVENTFLAG_VISIBLE)) {
      EXPECT_EQ(chip->blind_, 0) << chip->xi_ << "," << chip->yi_;
    }
    // The seen record is indexed by the chip's src_, row first, and not by its place in the field.
    // Every cell's mark must agree with its fog in both directions.
    const auto mark = stage_->visibleMapChips_[(*chip->src_)[1]][(*chip->src_)[0]];
    EXPECT_EQ(mark, chip->blind_ == 0 ? game::StageData::VISIBLE_CELL : game::StageData::VISIBLE_NONE);
  }
  // The division drops the remainder, so a share of 30.9 % counts as 30 and one of 29.9 % as 29,
  // which fails.
  EXPECT_GE(open * 100 / static_cast<int32_t>(field_->cellList_.size()), 30) << "a normal area opens 30 %";
  ASSERT_NE(form_->myGroup_->units_[0], nullptr);
  EXPECT_EQ(form_->unit_, form_->myGroup_->units_[0]);
  EXPECT_EQ(App().statusBox_[0]->unit_, form_->unit_);
}

}  // namespace
}  // namespace gametest
