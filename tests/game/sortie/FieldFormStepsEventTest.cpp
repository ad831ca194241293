// The field steps that change the game: map events settled, random events
// and enchants on the squad, fuel, turns, check points, drops and found
// objects, other teams met and the sortie's end; each run through the
// map's step queue as its builder queues it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/lang/Language.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/RandomEventData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldStepsKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::FieldChip;
using game::FieldForm;
using game::Fighter;
using game::MapEventData;
using game::RandomEventData;
using game::StatusBox;
using orvel::String;

// Plays sortie steps against a three-row map with a one-plane squad. A test prepares the cell, the
// unit or the application's tables, queues the step with its builder, advances the form frame by
// frame and then reads what the step left: the form's state, saved values, command box lines,
// status panels and the operations still queued. A cheap step queued behind the tested one often
// serves as a probe, since it tells whether the frame ended or went on. The application object is
// shared by all tests here, so the tables filled in SetUp are emptied in TearDown.
class FieldEventSteps : public FieldStepsWorld {
 protected:
  void SetUp() override {
    FieldStepsWorld::SetUp();
    // The expected notices and box lines below are Japanese text, so the language must be fixed
    // before any of them is built.
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    auto event = std::make_shared<MapEventData>();
    // The id equals the event's index in the table. The cell at (4, 0) is the one that refers to
    // it, and tests change the event's state through event_, which shares the object with the
    // table.
    event->id_ = 0;
    event->type_ = MapEventData::TYPE_EVENT;
    event_ = event;
    App().mapEventData_ = sys::Array<std::shared_ptr<MapEventData>>{event};
    // Cells are named (x, y), with x along a row and y counting rows downward. The tests rely on
    // the start at (0, 0), the enemy at (2, 0), the map event at (4, 0) and the drop cell at (4,
    // 1).
    Map({"SoEo0",
         "o-o-D",
         "ooooG"});
    // A plain cell without an event. Tests that do not place the marker themselves, such as those
    // for the picked drop and the met team, count on standing here.
    PutMarker(1, 0);
    member_ = Member(0, "Ace");
    // Events that file the arguments they ran with.
    App().newsTypes_ = game::IntArray{1};
    App().newsTexts_ = game::StringArray{u"<0>"};
    App().newsTitles_ = game::StringArray{u"News"};
  }
  // The tables go back to empty before the base world is torn down, so the next test cannot find
  // this one's events or rows.
  void TearDown() override {
    App().mapEventData_ = sys::Array<std::shared_ptr<MapEventData>>(0);
    App().randomEventData_ = sys::Array<std::shared_ptr<RandomEventData>>(0);
    FieldStepsWorld::TearDown();
  }
  Fighter& Body() { return *member_->fighter_; }
  // The arguments the filing events ran with, in order.
  std::vector<std::string> Filed() {
    // Keeps just the argument text of each filed entry, so a test can check both how often a
    // warning was filed and which name it carried.
    std::vector<std::string> out;
    for (const auto& [news, args] : App().backnumber_) out.push_back(args.ToUtf8());
    return out;
  }
  // Puts the row in the table at the index that is its id, which is the number a random event step
  // carries. The comments array has two slots because one test writes its own line into the
  // second.
  std::shared_ptr<RandomEventData> Row(int32_t id, int32_t flag = 0) {
    auto row = std::make_shared<RandomEventData>();
    row->id_ = id;
    row->flag_ = flag;
    row->attribute_ = -1;
    row->statusBoxType_ = StatusBox::EFFTYPE_CURE;
    row->statusBoxEffect_ = -1;
    row->comments_ = sys::Array<String>{u"", u""};
    Put(App().randomEventData_, id, row);
    return row;
  }
  // Item 3 with an owned stack of none at each quality.
  std::shared_ptr<game::ItemData> Potion() {
    // Makes a second call harmless: without this return, another three stacks would be added to
    // the owned items and the index would point at those.
    if (App().GetItem(3, 0)) return App().itemData_[3];
    auto item = std::make_shared<game::ItemData>();
    item->id_ = 3;
    item->name_ = String(u"Potion");
    Put(App().itemData_, 3, item);
    game::IntArray row(3);
    for (int32_t q = 0; q < 3; ++q) {
      // The row maps a quality to a position in the owned items. If five stacks are there already,
      // qualities 0, 1 and 2 get positions 5, 6 and 7, and each stack's id is its own position.
      row[q] = static_cast<int32_t>(App().items_.size());
      auto stack = std::make_shared<game::Item>(item);
      stack->quality_ = q;
      stack->id_ = row[q];
      stack->stock_ = 0;
      App().items_.push_back(stack);
    }
    auto& index = App().itemIndexTable_;
    // Slot 3 has to exist, so the table is grown to at least four slots and the existing rows are
    // copied over; a longer table keeps its length. The new row is set after the copy, which would
    // otherwise overwrite it.
    sys::Array<game::IntArray> grown(std::max(index.Length(), 4));
    for (int32_t i = 0; i < index.Length(); ++i) grown[i] = index[i];
    grown[3] = row;
    index = grown;
    return item;
  }
  // Counts the stack of quality 0 alone, so a find that landed in another quality would not show
  // here.
  int64_t Stock() { return App().GetItem(3, 0)->stock_; }
  std::shared_ptr<game::DataPack> Drop(int32_t xi, int32_t yi, int32_t count) {
    auto drop = std::make_shared<game::DataPack>(Potion());
    // The options are the count, the cell and, at index 4, whether the drop is still there: 1
    // while it lies on the map and 0 once it is taken.
    drop->SetOption({count, xi, yi, -1, 1});
    // A drop is known both to its cell and to the stage's list, and picking it up has to clear
    // both.
    Chip(xi, yi).fieldDropItem_ = drop;
    stage_->fieldDropItems_.push_back(drop);
    return drop;
  }

  std::shared_ptr<MapEventData> event_;
  std::shared_ptr<game::FieldUnit> member_;
};

TEST_F(FieldEventSteps, ACellWithoutAnEventToPlayLetsTheNextStepRunInTheSameFrame) {
  struct Case {
    const char* name;
    int32_t xi, yi;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"no event", 1, 0, [] {}},
      {"the start", 0, 0, [] {}},
      {"a taken drop", 4, 1, [this] { Drop(4, 1, 1)->opt_[4] = 0; }},
      {"a finished map event", 4, 0, [this] { event_->state_ = MapEventData::STATE_FINISH; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    form_->state_ = FieldForm::STATE_MOVE_EXEC;
    PutMarker(c.xi, c.yi);
    form_->AddScriptEvent();
    // A probe: it sets the command state only if the event step lets the same frame go on. Had an
    // event been played, this step would be parked and the state would be the event state.
    form_->AddScriptState(FieldForm::STATE_COMMAND);
    form_->ExecFieldScript();
    EXPECT_TRUE(form_->script_.empty());
    EXPECT_EQ(form_->state_, FieldForm::STATE_COMMAND);
    EXPECT_FALSE(form_->eventBackupScript_.has_value());
  }
}

TEST_F(FieldEventSteps, AnEventParksTheRestOfTheMoveAndEntersTheEventState) {
  struct Case {
    const char* name;
    int32_t xi, yi;
  };
  const Case cases[] = {{"an enemy cell", 2, 0}, {"an untaken drop", 4, 1}, {"a map event", 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drop(4, 1, 1);
    event_->state_ = MapEventData::STATE_FINDED;
    // Emptied for each round, so that a value found below was stored by this event and is not left
    // over from the previous cell.
    form_->eventBackupScript_.reset();
    form_->state_ = FieldForm::STATE_MOVE_EXEC;
    PutMarker(c.xi, c.yi);
    form_->AddScriptEvent();
    form_->AddScriptWait(5);
    form_->AddScriptLanding();
    form_->ExecFieldScript();
    // The steps behind the event move out of the live queue into the backup, where they keep their
    // order. The live queue is then free for the steps the event adds.
    EXPECT_TRUE(form_->script_.empty());
    ASSERT_TRUE(form_->eventBackupScript_.has_value());
    std::vector<int32_t> parked;
    for (const auto& entry : *form_->eventBackupScript_) parked.push_back(entry->script[0]);
    EXPECT_EQ(parked, (std::vector<int32_t>{FieldForm::SCR_WAIT, FieldForm::SCR_LANDING}));
    // A count of 1 would mean that the wait had been run before it was parked.
    EXPECT_EQ(form_->eventBackupScript_->front()->script[1], 0) << "the parked steps have not run";
    EXPECT_EQ(form_->eventChip_, field_->GetMapChip(c.xi, c.yi));
    EXPECT_EQ(form_->eventMode_, FieldForm::EVENTMODE_START);
    EXPECT_EQ(form_->state_, FieldForm::STATE_EVENT);
  }
}

TEST_F(FieldEventSteps, TheEncounterGaugeBringsARaidOnceItReachesTheStagesThreshold) {
  // The threshold follows the first value, taken in hundreds: a gauge of 250 brings no raid, while
  // 300 does, so reaching the threshold exactly is enough.
  stage_->encount_ = game::IntArray{3, 5};
  form_->encountGauge_ = 100;
  form_->AddScriptEncountGaugeUp(150);
  form_->AddScriptSe(1);
  form_->ExecFieldScript();
  EXPECT_EQ(form_->encountGauge_, 250);
  EXPECT_TRUE(form_->script_.empty());
  form_->AddScriptEncountGaugeUp(50);
  form_->AddScriptLanding();
  // The raid step is added while the gauge step runs, so it goes in right behind it and ahead of
  // the landing that was queued earlier.
  form_->ExecFieldScript();
  EXPECT_EQ(form_->encountGauge_, 300);
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_RAID_ENEMY, FieldForm::SCR_LANDING}))
      << "the raid comes before what was queued";
  // A stage without encounters never raids.
  form_->ClearScript();
  stage_->encount_ = game::IntArray{-1};
  form_->AddScriptEncountGaugeUp(5000);
  form_->ExecFieldScript();
  EXPECT_TRUE(form_->script_.empty());
}

TEST_F(FieldEventSteps, AnEventModeStepEntersTheMode) {
  // A leftover from another mode. Entering a mode has to start its steps from 0, or the new mode
  // would begin in the middle.
  form_->eventState_ = 2;
  form_->AddScriptEventMode(FieldForm::EVENTMODE_FINISH);
  form_->ExecFieldScript();
  EXPECT_EQ(form_->eventMode_, FieldForm::EVENTMODE_FINISH);
  EXPECT_EQ(form_->eventState_, 0);
  EXPECT_TRUE(form_->script_.empty());
}

TEST_F(FieldEventSteps, TheRecordOnlyStepsChangeNothingAndTheGaugeAndEnchantStepsPassTheirValuesOn) {
  const int32_t ap = Body().status_[Fighter::STATUS_AP];
  form_->AddScriptDamage(member_->fighter_, 30);
  form_->AddScriptRepair(member_->fighter_, 30);
  form_->AddScriptSe(1);
  form_->ExecFieldScript();
  EXPECT_TRUE(form_->script_.empty());
  EXPECT_EQ(Body().status_[Fighter::STATUS_AP], ap);

  Int(AppData::SAVEI_AURAGUAGE_ADD) = 0;
  // The record keeps hundredths, so 0.35 travels as 35, and 35 is what is added to the saved
  // value.
  form_->AddScriptAddAuraGauge(0.35f);
  form_->ExecFieldScript();
  EXPECT_EQ(Int(AppData::SAVEI_AURAGUAGE_ADD), 35);

  EnchantSkill(5, 3);
  // Makes sure the enchant is there first, so that the null found later proves a removal.
  ASSERT_NE(Body().AddEnchant(nullptr, 5, 1, -1, nullptr), nullptr);
  form_->AddScriptDelEnchant(member_->fighter_, 5);
  form_->ExecFieldScript();
  EXPECT_EQ(Body().SearchEnchant(5), nullptr);
}

TEST_F(FieldEventSteps, ABattleStepFightsItsGroupAndEndsTheFrameOrWithoutEnemiesLetsTheQueueGoOn) {
  auto battle = std::make_shared<game::BattleForm>();
  App().frmBattle_ = battle;
  // No creatures: a random group comes to nothing, and the map goes on.
  form_->AddScriptBattle();
  form_->AddScriptSe(1);
  form_->ExecFieldScript();
  EXPECT_TRUE(form_->script_.empty());
  EXPECT_TRUE(battle->groups_.empty());
  EXPECT_FALSE(form_->encountUp_);

  auto enemies = std::make_shared<game::FieldGroup>();
  enemies->type_ = game::FieldGroup::TYPE_ENEMY;
  // The cell holds its group weakly, so the local pointer is what keeps the enemies alive for the
  // step and the checks.
  Chip(2, 0).group_ = enemies;
  // No group is passed, so the step has to take the one standing on the cell and store it in its
  // own record.
  form_->AddScriptBattle(field_->GetMapChip(2, 0), nullptr);
  form_->AddScriptSe(1);
  const auto entry = form_->script_.front();
  form_->ExecFieldScript();
  EXPECT_EQ(Ops(), std::vector<int32_t>{FieldForm::SCR_SE}) << "the frame ends with the switch";
  EXPECT_EQ(entry->refs.group, enemies) << "the group met is kept with the step";
  // The enemies are handed over as the second of the two groups. The size is asserted first
  // because the next line indexes into the list.
  ASSERT_EQ(battle->groups_.size(), 2u);
  EXPECT_EQ(battle->groups_[1], enemies);
  EXPECT_EQ(form_->battleChip_, field_->GetMapChip(2, 0));
  // The application object outlives this test, so the battle form is taken out of it again.
  App().frmBattle_.reset();
}

TEST_F(FieldEventSteps, AnEraseStepTakesOnlyAnErasableEventOffTheMarkersCell) {
  struct Case {
    int32_t xi, yi;
    bool erased;
  };
  // The enemy cell's event may be erased; the start and a map event stay.
  const Case cases[] = {{2, 0, true}, {0, 0, false}, {4, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.xi));
    auto& chip = Chip(c.xi, c.yi);
    const int32_t before = chip.eventId_;
    // The local keeps the group alive, so a null from the cell's weak pointer means that the cell
    // let go of it and not that the group expired.
    auto group = std::make_shared<game::FieldGroup>();
    chip.group_ = group;
    PutMarker(c.xi, c.yi);
    form_->AddScriptEraseEvent();
    Frame();
    EXPECT_TRUE(form_->script_.empty());
    EXPECT_EQ(chip.eventId_, c.erased ? -1 : before);
    EXPECT_EQ(chip.group_.lock() == nullptr, c.erased);
    // An erased cell also ends up with this flag false, while the two cells that keep their event
    // have it true.
    EXPECT_EQ(chip.overwritable_, !c.erased);
  }
}

TEST_F(FieldEventSteps, AMapEventStateSettlesTheCellsEventOrDropAndSendsItsGroupAway) {
  struct Case {
    int32_t xi, yi, state;
    int32_t eventState, dropLeft;
  };
  // The marker's cell decides what is settled. On (4, 0) the map event takes the new state and the
  // drop is untouched; on (4, 1) the map event stays as it was and the drop is used up, but by the
  // finished state alone. The group leaves in all three cases.
  const Case cases[] = {
      {4, 0, MapEventData::STATE_FINISH, MapEventData::STATE_FINISH, 1},
      {4, 1, MapEventData::STATE_FINDED, MapEventData::STATE_UNFINDED, 1},
      {4, 1, MapEventData::STATE_FINISH, MapEventData::STATE_UNFINDED, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.yi) + "/" + std::to_string(c.state));
    event_->state_ = MapEventData::STATE_UNFINDED;
    const auto drop = Drop(4, 1, 1);
    auto group = std::make_shared<game::FieldGroup>();
    Chip(c.xi, c.yi).group_ = group;
    PutMarker(c.xi, c.yi);
    form_->AddScriptMapEventState(c.state);
    Frame();
    EXPECT_EQ(event_->state_, c.eventState);
    EXPECT_EQ(drop->opt_[4], c.dropLeft);
    EXPECT_EQ(Chip(c.xi, c.yi).group_.lock(), nullptr);
  }
}

TEST_F(FieldEventSteps, TheEndingStepsLeaveTheQueueAndWriteTheOutcome) {
  struct Case {
    const char* name;
    int32_t result, outcome;
  };
  const Case cases[] = {{"goal", FieldForm::RESULT_GOAL, 1},
                        {"time limit", FieldForm::RESULT_TIMELIMIT, 2},
                        {"retreat", FieldForm::RESULT_RETREAT, 0},
                        {"rescue", FieldForm::RESULT_RESCUE, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form_->state_ = FieldForm::STATE_COMMAND;
    // Set to -1 before each case, so the quest's id 17 can come only from the rescue step of this
    // round.
    Int(AppData::SAVEI_RESCUE_QUEST) = -1;
    auto quest = std::make_shared<game::Quest>();
    quest->id_ = 17;
    if (c.result == FieldForm::RESULT_GOAL) {
      form_->AddScriptGoal();
    } else if (c.result == FieldForm::RESULT_RESCUE) {
      form_->AddScriptRescue(quest);
    } else {
      // Time limit and retreat share the general result step, while goal and rescue have builders
      // of their own. All four must end in the same result state.
      form_->AddScriptChangeResult(c.result);
    }
    form_->ExecFieldScript();
    EXPECT_TRUE(form_->script_.empty());
    EXPECT_EQ(form_->state_, FieldForm::STATE_RESULT);
    EXPECT_EQ(form_->result_, c.result);
    EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), c.outcome);
    EXPECT_EQ(Int(AppData::SAVEI_RESCUE_QUEST), c.result == FieldForm::RESULT_RESCUE ? 17 : -1);
  }
}

TEST_F(FieldEventSteps, AFighterThatFallsSaysSoInTheBox) {
  // A change to any state but a fall is tried first with this harmless one: the state is set and
  // the box stays silent, so the line below belongs to the fall.
  form_->AddScriptFighterState(member_->fighter_, Fighter::STATE_ACTION);
  Frame();
  EXPECT_EQ(Body().state_, Fighter::STATE_ACTION);
  EXPECT_TRUE(BoxMessages().empty());
  form_->AddScriptFighterState(member_->fighter_, Fighter::STATE_DEAD);
  form_->ExecFieldScript();
  EXPECT_EQ(Body().state_, Fighter::STATE_DEAD);
  EXPECT_EQ(BoxMessages(), std::vector<std::string>{"<co=0,112,192>Ace</co>は<co=255,0,0>墜落</co>した…"});
  EXPECT_EQ(Ops(), std::vector<int32_t>{FieldForm::SCR_MSGWAIT}) << "the line is read before the queue goes on";
}

TEST_F(FieldEventSteps, ARandomEventStrikesTheUnitAndTellsTheBox) {
  struct Case {
    const char* name;
    int32_t id, flag, value;
    int32_t ap, fuel;
    const char* line;  // null: nothing told
    bool panel;
  };
  // Full AP 100 and FUEL 100 before each case; AP at 50 and FUEL at 40.
  const Case cases[] = {
      {"fuel of 30 %", RandomEventData::ID_FUEL, 0, 30, 50, 70,
       "<co=0,112,192>Ace</co>のFPが回復!! <co=0,112,192>+30</co>", true},
      {"no fuel for nothing", RandomEventData::ID_FUEL, 0, 0, 50, 40, nullptr, false},
      {"a tiny heal", RandomEventData::ID_HP, 0, 1, 51, 40, "<co=0,112,192>Ace</co>のAPが回復!! <co=0,112,192>+1</co>",
       true},
      {"damage", 2, RandomEventData::FLAG_DAMAGE, 20, 30, 40, "<co=0,112,192>Ace</co>にﾀﾞﾒｰｼﾞ!! <co=255,0,0>20</co>",
       true},
      {"a row without effect", 40, 0, 0, 50, 40, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Box().ClearScript();
    Body().status_[Fighter::STATUS_AP] = 50;
    Body().status_[Fighter::STATUS_FUEL] = 40;
    member_->accumulatedDamage_ = 0;
    auto& panel = *App().statusBox_[0];
    panel.effType_ = StatusBox::EFFTYPE_NONE;
    Row(c.id, c.flag);
    form_->AddScriptRandomEventUnit(member_, c.id, c.value);
    form_->ExecFieldScript();
    EXPECT_EQ(Body().status_[Fighter::STATUS_AP], c.ap);
    EXPECT_EQ(Body().status_[Fighter::STATUS_FUEL], c.fuel);
    EXPECT_EQ(BoxMessages(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    // The panel takes its effect type from the row, and Row sets the same type for all of them, so
    // damage shows it too. Events that told nothing leave the panel untouched.
    EXPECT_EQ(panel.effType_, c.panel ? StatusBox::EFFTYPE_CURE : StatusBox::EFFTYPE_NONE);
    EXPECT_EQ(member_->accumulatedDamage_, c.flag == RandomEventData::FLAG_DAMAGE ? 20 : 0);
    EXPECT_EQ(Ops(), c.line ? std::vector<int32_t>{FieldForm::SCR_MSGWAIT} : std::vector<int32_t>{})
        << "a told event waits for its line to be read";
    // Removes the message wait that a told event leaves behind; it would hold up the next case's
    // step.
    form_->ClearScript();
  }
}

TEST_F(FieldEventSteps, ARefuelIsAShareOfTheTankAndAtLeastOne) {
  // A tank of 50 makes percent and units differ, which the usual tank of 100 would hide.
  const auto small = Member(1, "Bee", [](game::AirplaneData& m) { m.speck_[game::AirplaneData::SPECK_FUEL] = 50; });
  Fighter& body = *small->fighter_;
  ASSERT_EQ(body.GetStatusLimit(Fighter::STATUS_FUEL)[1], 50);
  Row(RandomEventData::ID_FUEL);
  struct Case {
    int32_t value, added;
  };
  // 30 % of 50 is 15. 1 % would be half a unit and is raised to 1. 100 % fills the tank, which is
  // why the fuel is set to 0 before each case.
  const Case cases[] = {{30, 15}, {1, 1}, {100, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Box().ClearScript();
    body.status_[Fighter::STATUS_FUEL] = 0;
    form_->AddScriptRandomEventUnit(small, RandomEventData::ID_FUEL, c.value);
    form_->ExecFieldScript();
    EXPECT_EQ(body.status_[Fighter::STATUS_FUEL], c.added);
    EXPECT_EQ(BoxMessages(), std::vector<std::string>{"<co=0,112,192>Bee</co>のFPが回復!! <co=0,112,192>+" +
                                                      std::to_string(c.added) + "</co>"});
    form_->ClearScript();
  }
}

TEST_F(FieldEventSteps, ARandomEventsOwnLineIsFilledOnceWithTheNameAndTheValue) {
  const auto row = Row(RandomEventData::ID_FUEL);
  row->comments_[1] = String(u"<0> +<1>");
  // Placeholders in the name stay text.
  Body().name_ = String(u"A<1>");
  Body().status_[Fighter::STATUS_FUEL] = 10;
  form_->AddScriptRandomEventUnit(member_, RandomEventData::ID_FUEL, 50);
  form_->ExecFieldScript();
  EXPECT_EQ(BoxMessages(), std::vector<std::string>{"A＜1＞ +50"});
}

TEST_F(FieldEventSteps, AnEnchantingEventPutsItsEnchantOnWhenItCan) {
  EnchantSkill(5, 3).name_ = String(u"Haste");
  auto row = Row(21);
  // The row names the skill to put on. Its id differs from the row's own, so a mix-up of the two
  // numbers would leave the enchant off.
  row->enchant_ = 5;
  form_->AddScriptRandomEventUnit(member_, 21, 0);
  form_->ExecFieldScript();
  EXPECT_NE(Body().SearchEnchant(5), nullptr);
  EXPECT_EQ(BoxMessages(), std::vector<std::string>{"<co=0,112,192>Ace</co>にAce<co=0,112,192>Haste</co>が発生"});
  EXPECT_EQ(App().statusBox_[0]->effType_, StatusBox::EFFTYPE_CURE);

  // A fighter that has left the field takes none, and nothing is told.
  Box().ClearScript();
  form_->ClearScript();
  // The enchant from the first half has to go, or the search below would still find it although
  // the second event put nothing on.
  Body().DelEnchant(5);
  Body().state_ = Fighter::STATE_ESCAPE;
  form_->AddScriptRandomEventUnit(member_, 21, 0);
  form_->ExecFieldScript();
  EXPECT_EQ(Body().SearchEnchant(5), nullptr);
  EXPECT_TRUE(BoxMessages().empty());
}

TEST_F(FieldEventSteps, DamageThatWearsThePlaneOutBringsItDown) {
  Row(2, RandomEventData::FLAG_DAMAGE);
  // Durability 1 and AP 10 leave little to wear through, so a single hit of 50 is enough.
  Body().airplane_->durability_ = 1;
  Body().status_[Fighter::STATUS_AP] = 10;
  form_->AddScriptRandomEventUnit(member_, 2, 50);
  form_->ExecFieldScript();
  EXPECT_LE(Body().GetDurability(), 0);
  // The fall is queued behind the message wait and not carried out at once, so the damage line can
  // be read before the plane goes down.
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_MSGWAIT, FieldForm::SCR_FIGHTER_STATE}))
      << "it falls once its damage is read";
  // Emptying the box stands for the player having read the line. The message wait then ends, and
  // the fall behind it runs in the same call.
  Box().ClearScript();
  form_->ExecFieldScript();
  EXPECT_EQ(Body().state_, Fighter::STATE_DEAD);
  EXPECT_EQ(BoxMessages(), std::vector<std::string>{"<co=0,112,192>Ace</co>は<co=255,0,0>墜落</co>した…"});
}

TEST_F(FieldEventSteps, ARaiderGlidesInFromTheFirstOpenSideAndFightsAfterItsNotice) {
  struct Case {
    int32_t xi, yi;
    int32_t side;  // up, right, down, left
  };
  // (1, 0): nothing above, a cell to the right; (4, 2): a way above.
  const Case cases[] = {{1, 0, 1}, {4, 2, 0}, {4, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.xi) + "," + std::to_string(c.yi));
    // A notice left from the previous round would make this raid's own notice impossible to tell
    // apart.
    form_->noticeText_ = String();
    PutMarker(c.xi, c.yi);
    auto group = std::make_shared<game::FieldGroup>();
    form_->AddScriptRaidEnemy(group);
    Frame();
    const auto centre = game::Field::GetCellCenter(c.xi, c.yi);
    const auto& offset = FieldForm::ARROW_OFFSET[static_cast<size_t>(c.side)];
    const auto& s = form_->script_.front()->script;
    // The glide starts ten offsets from the centre of the cell on the chosen side and ends one
    // offset from it. Elements 2 and 3 hold the start, 4 and 5 the end, and 6 is 1 for a raider
    // from above or from the right.
    EXPECT_EQ(s[2], centre[0] + 10 * offset[0]);
    EXPECT_EQ(s[3], centre[1] + 10 * offset[1]);
    EXPECT_EQ(s[4], centre[0] + offset[0]);
    EXPECT_EQ(s[5], centre[1] + offset[1]);
    EXPECT_EQ(s[6], c.side < 2 ? 1 : 0);
    for (int32_t i = 0; i < 20; ++i) Frame();
    // By now the glide step has gone and left the notice ahead of the battle, so the fight cannot
    // start before the notice is done. The battle step carries the same group that was passed to
    // the raid.
    EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_NOTICE, FieldForm::SCR_BATTLE}));
    EXPECT_EQ(form_->noticeText_, String(FieldForm::NOTICE_ENCOUNT1));
    EXPECT_TRUE(form_->noticeWarn_);
    EXPECT_EQ(form_->script_.back()->refs.group, group);
    form_->ClearScript();
  }
}

TEST_F(FieldEventSteps, TheSquadsEnchantsAgeActAndGo) {
  auto heal = EnchantSkill(6, 3, "10@20");
  heal.enchantStatusBoxApply_ = -1;
  App().skillData_[6]->enchantStatusBoxApply_ = -1;
  // Adds the record straight to the fighter's list, which lets a test choose the turns and the
  // order exactly.
  const auto put = [&](int32_t skill, int32_t turns) {
    auto enchant = std::make_shared<game::FighterEnchant>();
    enchant->skillId_ = skill;
    enchant->level_ = 1;
    enchant->turn_ = turns;
    Body().enchants_.push_back(enchant);
    return enchant;
  };
  const auto lasting = put(6, 3);
  // Has one turn left and runs out now. It is followed directly by another enchant, because
  // removing an entry during the pass is where the next one could be missed.
  const auto ending = put(7, 1);
  const auto forever = put(8, -1);
  const auto next = put(9, 2);
  Body().status_[Fighter::STATUS_AP] = 50;
  form_->AddScriptEnchant();
  Frame();
  EXPECT_TRUE(form_->script_.empty());
  EXPECT_EQ(Body().enchants_, (std::vector<std::shared_ptr<game::FighterEnchant>>{lasting, forever, next}))
      << "the one run out goes and the one behind it is not skipped";
  EXPECT_EQ(lasting->turn_, 2);
  EXPECT_EQ(forever->turn_, -1);
  EXPECT_EQ(next->turn_, 1);
  // The heal adds 20 to the 50 AP set above. An enchant with -1 turns is not counted down, while
  // the others drop from 3 to 2 and from 2 to 1.
  EXPECT_EQ(Body().status_[Fighter::STATUS_AP], 70) << "the lasting heal acted";
  EXPECT_EQ(App().statusBox_[0]->effType_, StatusBox::EFFTYPE_HEAL);
}

TEST_F(FieldEventSteps, AMoveBurnsFuelAndWarnsOnceOfALowAndAnEmptyTank) {
  AddEvent(146, "4,0");
  AddEvent(147, "4,0");
  // Tabs would split the name into arguments.
  Body().name_ = String(u"Ace\tTwo");
  // Two moves at half a unit each take 20 to 19. Both moves leave the tank low, so a warning filed
  // per move would show up as two entries.
  Body().status_[Fighter::STATUS_FUEL] = 20;
  form_->AddScriptConsumeFuelMove();
  form_->AddScriptConsumeFuelMove();
  FramesUntilEmpty(5);
  EXPECT_EQ(Body().status_[Fighter::STATUS_FUEL], 19) << "half a unit a move";
  EXPECT_EQ(Filed(), std::vector<std::string>{"Ace Two"}) << "the low tank told once";
  // The tank is emptied by hand, so the second warning does not depend on how many moves it takes
  // to get there.
  Body().status_[Fighter::STATUS_FUEL] = 0;
  form_->AddScriptConsumeFuelMove();
  form_->AddScriptConsumeFuelMove();
  FramesUntilEmpty(5);
  EXPECT_EQ(Filed(), (std::vector<std::string>{"Ace Two", "Ace Two"})) << "the empty tank told once";
}

TEST_F(FieldEventSteps, TheLeadersPlaneWarnsOfNothing) {
  AddEvent(146, "4,0");
  // Character 1 is the leader. A tank of 10 is below the level that filed a warning in the test
  // before, so the silence comes from the pilot and not from the fuel.
  Body().pilot_ = std::make_shared<game::Character>(1);
  Body().status_[Fighter::STATUS_FUEL] = 10;
  form_->AddScriptConsumeFuelMove();
  FramesUntilEmpty(5);
  EXPECT_TRUE(Filed().empty());
}

TEST_F(FieldEventSteps, APickedDropJoinsTheStockOnItsThirdFrame) {
  const auto drop = Drop(1, 0, 3);
  const int64_t before = Stock();
  form_->AddScriptPickItem();
  // The step leaves the drop in place for three frames and takes it on the fourth, when the cell,
  // the stage's list and the stock change together.
  for (int32_t i = 0; i < 3; ++i) Frame();
  EXPECT_NE(Chip(1, 0).fieldDropItem_, nullptr) << "still there on frame 3";
  Frame();
  EXPECT_EQ(Chip(1, 0).fieldDropItem_, nullptr);
  EXPECT_TRUE(stage_->fieldDropItems_.empty());
  EXPECT_EQ(Stock(), before + 3);
  // The short wait and the notice are added in place of the finished step, and the notice's text
  // already holds the item's name and the count of 3.
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_WAIT, FieldForm::SCR_NOTICE}));
  EXPECT_EQ(form_->script_.back()->refs.text, String(u"『Potion』を3個拾った！"));
}

TEST_F(FieldEventSteps, ScriptStepsRunOnTheirFirstFrameEvenWhenTheScriptFailsAndEndOnTheNext) {
  // A floor built without a base fails.
  AddEvent(300, "23,0");
  auto quest = std::make_shared<game::Quest>();
  quest->data_ = std::make_shared<game::QuestData>();
  quest->data_->advEventScript_ = ScriptWorld::Rows("23,0");
  quest->client_ = 4;
  field_->quest_ = quest;
  struct Case {
    const char* name;
    std::function<void()> queue;
  };
  const Case cases[] = {
      {"bound event", [&] { form_->AddScriptBindEvent(300, 9, String(u"x")); }},
      {"adventure", [&] { form_->AddScriptAdvEvent(); }},
      {"cell script", [&] { form_->AddScriptChipScript(field_->GetMapChip(1, 0), ScriptWorld::Rows("23,0")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Int(AppData::SAVEI_TALK_CHARA) = -5;
    c.queue();
    // A probe behind the script step: both are still queued after the first frame, and both are
    // gone after the second.
    form_->AddScriptSe(1);
    // The script fails inside the step, and the step must keep that to itself. An exception that
    // got out would end the frame here.
    ASSERT_NO_THROW(Frame());
    EXPECT_EQ(Ops().size(), 2u) << "it waits on its first frame";
    Frame();
    EXPECT_TRUE(form_->script_.empty());
  }
  // Run again to see who speaks: a bound event uses the character given to its builder, 9, and an
  // adventure event uses the quest's client, 4. The loop above set the value to -5, so neither is
  // a leftover.
  form_->AddScriptBindEvent(300, 9, String(u"x"));
  Frame();
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 9);
  form_->ClearScript();
  form_->AddScriptAdvEvent();
  Frame();
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 4) << "the quest's client speaks";
}

TEST_F(FieldEventSteps, ATurnWithinTheLimitAgesTheEnchantsAfterItsElevenFrames) {
  field_->timeLimit_ = 10;
  form_->AddScriptPassgeTurn();
  Frame();
  EXPECT_EQ(field_->turn_, 2);
  // The turn rises on the first frame, but its step stays at the head, and the enchants wait
  // behind it until it has finished.
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_PASSAGE_TURN, FieldForm::SCR_ENCHANT}));
  // The one added is the frame already run above.
  EXPECT_EQ(FramesUntilEmpty(20) + 1, 11);
}

TEST_F(FieldEventSteps, ATurnPastTheLimitEndsTheSortieAfterTheBoxAndTenFrames) {
  // The turn moves on to 2, past a limit of 1. The enchant step is then left out, and the waits
  // and the result step are queued in its place.
  field_->timeLimit_ = 1;
  form_->state_ = FieldForm::STATE_COMMAND;
  form_->AddScriptPassgeTurn();
  Frame();
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_PASSAGE_TURN, FieldForm::SCR_WAIT_CMDBOX, FieldForm::SCR_WAIT,
                                         FieldForm::SCR_CHANGE_RESULT}));
  int32_t frames = 1;
  // The result state stops the count, and the cap of 40 makes a queue that never gets there fail
  // the check instead of looping forever.
  while (form_->state_ != FieldForm::STATE_RESULT && frames < 40) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 21) << "11 frames of the turn, 10 of the wait, the result on the frame after";
  EXPECT_EQ(form_->result_, FieldForm::RESULT_TIMELIMIT);
}

TEST_F(FieldEventSteps, ACheckPointIsRecordedAnnouncedAndClimbsBackByFrame30) {
  // An id of its own makes the saved start point recognisable: it must not be 44 while the unit is
  // still coming down, and must be 44 one frame after the landing.
  event_->id_ = 44;
  event_->type_ = MapEventData::TYPE_CHECKPOINT;
  form_->unitH_ = 20;
  form_->AddScriptCheckPoint(event_);
  form_->AddScriptSe(1);
  std::vector<int32_t> heights;
  for (int32_t f = 0; f < 15; ++f) {
    Frame();
    heights.push_back(form_->unitH_);
  }
  EXPECT_EQ(heights.front(), 20);
  EXPECT_EQ(heights.back(), 5) << "landed";
  EXPECT_NE(Int(AppData::SAVEI_LAST_STARTPOINT), 44);
  Frame();
  EXPECT_EQ(Int(AppData::SAVEI_LAST_STARTPOINT), 44);
  EXPECT_EQ(event_->state_, MapEventData::STATE_FINISH);
  // The step puts itself at the back of the queue for its second half. The notice goes to the
  // front, and the sound queued earlier also runs before the unit climbs.
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_NOTICE, FieldForm::SCR_SE, FieldForm::SCR_CHECKPOINT}))
      << "the notice and what was queued before go first";
  EXPECT_EQ(form_->noticeText_, String(u"ﾁｪｯｸﾎﾟｲﾝﾄを起動した！"));
  // Clearing the text ends the notice step, so the next frame can pass it and the sound and return
  // to the check point.
  form_->noticeText_ = String();
  Frame();
  EXPECT_EQ(Ops(), std::vector<int32_t>{FieldForm::SCR_CHECKPOINT});
  // Frames 16 to 30 of the point.
  int32_t frames = 0;
  while (!form_->script_.empty() && frames < 30) {
    // Checked before each frame, so the old height of 20 may be reached on the last frame and not
    // sooner. The cap of 30 ends the loop if the step does not finish.
    EXPECT_LT(form_->unitH_, 20) << "frame " << 16 + frames;
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 14) << "it ends on its frame 30";
  EXPECT_EQ(form_->unitH_, 20);
}

TEST_F(FieldEventSteps, AFoundObjectIsToldFromFrame10AndHandedOverOnceTheNoticeIsGone) {
  const auto item = Potion();
  struct Case {
    int32_t n;
    const char* text;
  };
  // The count is written out for three, while a single find leaves it out.
  const Case cases[] = {{3, "『Potion』を 3個入手"}, {1, "『Potion』を入手"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const auto stack = std::make_shared<game::Item>(item);
    const int64_t before = Stock();
    form_->AddScriptGetItem(std::make_shared<game::DataPack>(stack), c.n, nullptr);
    for (int32_t i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(form_->noticeText_.IsNull());
    // Frame 11 in the loop's counting shows the notice; the ten before it showed nothing.
    Frame();
    EXPECT_EQ(form_->noticeText_, String::FromUtf8(c.text));
    EXPECT_EQ(form_->noticeDataNum_, c.n);
    // With the text still set, the step has to hold and keep the item back. Clearing the text
    // below lets the next frame add it to the stack already owned.
    Frame();
    EXPECT_EQ(Stock(), before) << "not before the notice is gone";
    form_->noticeText_ = String();
    Frame();
    EXPECT_TRUE(form_->script_.empty());
    EXPECT_EQ(Stock(), before + c.n);
  }
}

TEST_F(FieldEventSteps, AFoundPartJoinsTheOwnedPartsAndMoneyIsToldInMoney) {
  auto model = AddPartModel(2, CATEGORY_ARMS, true);
  model->name_ = String(u"Gun");
  const auto part = NewPart(model);
  form_->AddScriptGetItem(std::make_shared<game::DataPack>(part), 1, nullptr);
  for (int32_t i = 0; i < 11; ++i) Frame();
  EXPECT_EQ(form_->noticeText_, String(u"『Gun』を入手"));
  form_->noticeText_ = String();
  Frame();
  ASSERT_FALSE(App().parts_.empty());
  // The part itself joins the list, not a copy or a count as with a stackable item.
  EXPECT_EQ(App().parts_.back(), part);

  auto gold = std::make_shared<game::ItemData>();
  gold->id_ = 9;
  // The category makes the amount of 1500 be told as money through YEN instead of as a number of
  // pieces.
  gold->category_ = game::ItemData::CATEGORY_GOLD;
  form_->AddScriptGetItem(std::make_shared<game::DataPack>(gold), 1500, nullptr);
  for (int32_t i = 0; i < 11; ++i) Frame();
  EXPECT_EQ(form_->noticeText_, String(u"『金 ") + FieldForm::YEN(1500) + String(u"』を入手"));
}

TEST_F(FieldEventSteps, AContactCountsTo30OpeningItsDialogAt20) {
  auto team = std::make_shared<game::OtherTeam>();
  const auto centre = game::Field::GetCellCenter(1, 0);
  // The team stands at the centre of the marker's cell, which is how the step finds it. The other
  // team stays where it was created and comes first in the list, so the step must compare
  // positions and not take the first one.
  team->unitX_ = centre[0];
  team->unitPosY_ = centre[1];
  auto away = std::make_shared<game::OtherTeam>();
  form_->otherTeams_ = {away, team};
  form_->AddScriptContact();
  Frame();
  EXPECT_EQ(App().challengeContact_, team);
  EXPECT_EQ(form_->script_.front()->refs.team, team);
  // Runs frames 2 to 19 without a dialog; the frame after the loop is the 20th and opens it. Ten
  // more end the step at 30.
  for (int32_t i = 1; i < 19; ++i) Frame();
  EXPECT_EQ(form_->dialog_, nullptr);
  Frame();
  const auto dialog = std::dynamic_pointer_cast<game::SubForm>(form_->dialog_);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->type_, game::SubForm::TYPE_CONTACT);
  EXPECT_EQ(Forms().GetTopForm(), dialog);
  EXPECT_EQ(FramesUntilEmpty(20), 10);
  EXPECT_EQ(team->contactFrame_, 0);

  // A team that escapes, or one elsewhere, is not met.
  team->state_ = game::OtherTeam::STATE_ESCAPE;
  form_->AddScriptContact();
  form_->AddScriptSe(1);
  Frame();
  EXPECT_TRUE(form_->script_.empty());
}

TEST_F(FieldEventSteps, AContactsMapRevealsItsCellsAndTheTeamLeaves) {
  // Both events have empty scripts and serve as markers: 522 is set on the first frame, and 524
  // once the contact is over.
  AddEvent(522, "");
  AddEvent(524, "");
  auto team = std::make_shared<game::OtherTeam>();
  App().challengeContact_ = team;
  Chip(3, 0).blind_ = FieldChip::BLIND_CLOSED;
  Chip(2, 2).blind_ = FieldChip::BLIND_CLOSED;
  form_->AddScriptContactMap({{3, 0}, {2, 2}});
  Frame();
  EXPECT_TRUE(App().CheckAlreadyEvent(522));
  EXPECT_EQ(Chip(3, 0).blind_, FieldChip::BLIND_CLOSED);
  // The cells start to open on the second frame, one after the event. Nineteen more empty the
  // queue, which makes 21 in all, and the team leaves at the end.
  Frame();
  EXPECT_EQ(Chip(3, 0).blind_, FieldChip::BLIND_OPENING);
  EXPECT_EQ(Chip(2, 2).blind_, FieldChip::BLIND_OPENING);
  EXPECT_EQ(FramesUntilEmpty(30), 19);
  EXPECT_TRUE(App().CheckAlreadyEvent(524));
  EXPECT_EQ(team->state_, game::OtherTeam::STATE_ESCAPE);
}

TEST_F(FieldEventSteps, AContactsGiftIsARandomFindHandedOverByTheTeamsMainPilot) {
  AddEvent(521, "");
  AddEvent(524, "");
  auto material = Potion();
  material->category_ = game::ItemData::CATEGORY_MATERIAL;
  // The gift is drawn from materials already found, and this is the one such item set up here, so
  // the draw has a known result. The fixed random seed below keeps the rest repeatable.
  material->state_ = game::ItemData::STATE_FINDED;
  auto team = std::make_shared<game::OtherTeam>();
  team->group_ = std::make_shared<game::FieldGroup>();
  team->group_->type_ = game::FieldGroup::TYPE_OTHER;
  auto fighter = PlaneUnit();
  fighter->pilot_ = std::make_shared<game::Character>(60);
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
  team->group_->mainUnit_ = unit;
  App().challengeContact_ = team;
  game::Util::Randomize(5);
  form_->AddScriptContactGift();
  Frame();
  EXPECT_TRUE(App().CheckAlreadyEvent(521));
  // The event has the first frame to itself; the gift form opens on the second.
  EXPECT_EQ(Forms().GetTopForm(), form_);
  Frame();
  const auto gift = std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm());
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->type_, game::SubForm::TYPE_GIFT);
  EXPECT_EQ(gift->arg1_, 1);
  EXPECT_EQ(gift->chara_, fighter->pilot_);
  ASSERT_NE(gift->data_, nullptr);
  EXPECT_EQ(gift->data_->GetItemData(true), material);
  // The team stays while the gift is on show. The frame after that ends the step, sets event 524
  // and sends the team away.
  EXPECT_EQ(team->state_, game::OtherTeam::STATE_IDLE);
  Frame();
  EXPECT_TRUE(form_->script_.empty());
  EXPECT_TRUE(App().CheckAlreadyEvent(524));
  EXPECT_EQ(team->state_, game::OtherTeam::STATE_ESCAPE);
}

}  // namespace
}  // namespace gametest
