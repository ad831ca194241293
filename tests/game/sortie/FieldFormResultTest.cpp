// The end of a sortie on the field map: the outcome the base screen reads,
// a rescue's quest, the map-event states still queued taking effect once,
// the planes shot down marked fallen, the goal's script and the creatures
// it frees, the hand-over to the base with the field's picture; and the
// skills and items used on the map.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/base/GameForm.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldEventWorld.h"
#include "tests/support/KilledChild.h"
#include "tests/support/MarkingIo.h"

namespace gametest {
namespace {

using game::AppData;
using game::FieldForm;
using game::Fighter;
using game::SkillData;

class FieldResult : public FieldEventWorld {
 protected:
  void SetUp() override {
    FieldEventWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    Map({"SoG"});
  }
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
};

TEST_F(FieldResult, TheOutcomeForTheBaseSaysGoalTimeLimitOrAnyOtherEnd) {
  const struct Case {
    int32_t result;
    int32_t outcome;
  } cases[] = {{FieldForm::RESULT_GOAL, 1},     {FieldForm::RESULT_DESTROY, 0},   {FieldForm::RESULT_RETREAT, 0},
               {FieldForm::RESULT_FAILED_ESCORT, 0}, {FieldForm::RESULT_TIMELIMIT, 2}, {FieldForm::RESULT_RESCUE, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result));
    Int(AppData::SAVEI_ADVENTURE_RESULT) = -1;
    form_->state_ = FieldForm::STATE_EVENT;
    form_->frame_ = 33;
    form_->resultFrame_ = 12;
    form_->resultFireworks_ = {{0, 1, 2, 3}};
    form_->ChangeResult(c.result);
    EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), c.outcome);
    EXPECT_EQ(form_->result_, c.result);
    EXPECT_EQ(form_->state_, FieldForm::STATE_RESULT);
    EXPECT_EQ(form_->frame_, 0);
    EXPECT_EQ(form_->resultFrame_, 0);
    EXPECT_TRUE(form_->resultFireworks_.empty());
  }
}

TEST_F(FieldResult, ARescueWritesItsQuestAndEndsWithoutAGoal) {
  auto quest = std::make_shared<game::Quest>();
  quest->id_ = 31;
  Int(AppData::SAVEI_RESCUE_QUEST) = -1;
  form_->AddScriptRescue(quest);
  form_->ExecFieldScript();
  EXPECT_EQ(Int(AppData::SAVEI_RESCUE_QUEST), 31);
  EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), 0);
  EXPECT_EQ(form_->result_, FieldForm::RESULT_RESCUE);
  EXPECT_EQ(form_->state_, FieldForm::STATE_RESULT);
}

TEST_F(FieldResult, QueuedMapEventStatesTakeEffectOnceAndLeaveTheQueue) {
  auto event = std::make_shared<game::MapEventData>();
  event->state_ = game::MapEventData::STATE_FINDED;
  Put(App().mapEventData_, 0, event);
  const auto chip = EventOn(1, 0);
  chip->eventId_ = game::FieldChip::MAP_EVENT_BASE;
  auto enemies = std::make_shared<game::FieldGroup>();
  chip->group_ = enemies;
  // A running step at the head has queued a wait behind it.
  form_->AddScriptWait(3);
  form_->AddScriptMapEventState(game::MapEventData::STATE_FINISH);
  form_->AddScriptWait(5);
  form_->insertScriptIndex_ = 3;
  form_->ChangeResult(FieldForm::RESULT_GOAL);
  EXPECT_EQ(event->state_, game::MapEventData::STATE_FINISH);
  EXPECT_TRUE(chip->group_.expired()) << "the cell's group leaves as the step would have it";
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_WAIT, FieldForm::SCR_WAIT}));
  EXPECT_EQ(form_->insertScriptIndex_, 2) << "the next step still goes behind the waits";
}

TEST_F(FieldResult, PlanesShotDownAreMarkedFallenOnTheField) {
  const auto squad = Squad(3);
  squad[0]->fighter_->ChangeState(Fighter::STATE_DEAD);
  squad[1]->fighter_->state_ = Fighter::STATE_CRASH;
  squad[2]->fighter_->ChangeState(Fighter::STATE_ESCAPE);
  const int64_t before = AppData::GetTimeMillis();
  form_->ChangeResult(FieldForm::RESULT_DESTROY);
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("unit " + std::to_string(i));
    const auto& plane = *squad[static_cast<size_t>(i)]->fighter_->airplane_;
    EXPECT_EQ(plane.state_, game::Airplane::STATE_FALL);
    EXPECT_EQ(plane.fallField_, area_->id_);
    EXPECT_EQ(plane.fallStage_, stage_->id_);
    EXPECT_GE(plane.fallTime_, before);
  }
  EXPECT_EQ(squad[2]->fighter_->airplane_->state_, game::Airplane::STATE_NORMAL) << "an escaped plane flies home";
}

TEST_F(FieldResult, AGoalRunsTheQuestsGoalScriptAndFreesTheDefeatedRandomQuestCreatures) {
  AddEvent(330, "");
  const auto creature = [this](int32_t id, bool randomQuest) {
    auto c = std::make_shared<game::CreatureData>();
    c->id_ = id;
    c->flag_ = randomQuest ? game::CreatureData::FLAG_RANDOM_QUEST : 0;
    Put(App().creatureData_, id, c);
    return c;
  };
  const struct Case {
    const char* what;
    int32_t result;
    const char* goalScript;
    bool scriptRan;
    bool freed;
  } cases[] = {
      {"a goal with a script", FieldForm::RESULT_GOAL, "1,330", true, true},
      {"a goal with an empty script", FieldForm::RESULT_GOAL, "", false, true},
      {"a time limit", FieldForm::RESULT_TIMELIMIT, "1,330", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto defeated = creature(1, true);
    const auto spared = creature(2, true);
    const auto plain = creature(3, false);
    for (const auto& k : {defeated, spared, plain}) k->lockRandomAppear_ = true;
    field_->creaturesDefeat_ = {0, 2, 0, 1};
    App().eventNum_[330] = 0;
    field_->quest_ = std::make_shared<game::Quest>();
    field_->quest_->data_ = std::make_shared<game::QuestData>();
    field_->quest_->data_->goalScript_ = Rows(c.goalScript);
    form_->ChangeResult(c.result);
    EXPECT_EQ(App().CheckAlreadyEvent(330), c.scriptRan);
    EXPECT_EQ(defeated->lockRandomAppear_, !c.freed);
    EXPECT_TRUE(spared->lockRandomAppear_) << "not defeated on this field";
    EXPECT_TRUE(plain->lockRandomAppear_) << "no random-quest creature";
  }
}

TEST_F(FieldResult, TheBaseGetsTheFieldsPictureAndBecomesCurrent) {
  auto base = std::make_shared<game::GameForm>();
  App().frmGame_ = base;
  EXPECT_TRUE(form_->ReturnToGameForm());
  ASSERT_NE(base->imgFieldForm_, nullptr);
  EXPECT_EQ(base->imgFieldForm_->GetWidth(), 240);
  EXPECT_EQ(base->imgFieldForm_->GetHeight(), 280);
  EXPECT_GE(game::FormManager::GetInstance().GetFormIndex(base), 0);
  App().frmGame_.reset();
}

class FieldSkill : public FieldResult {
 protected:
  void SetUp() override {
    FieldResult::SetUp();
    for (int32_t i = 0; i < 4; ++i) {
      App().statusBox_[static_cast<size_t>(i)] = std::make_shared<game::StatusBox>(i);
    }
  }
  void TearDown() override {
    App().statusBox_ = {};
    FieldResult::TearDown();
  }
  // A unit in front slot i, shown by status panel i.
  std::shared_ptr<game::FieldUnit> Unit(int32_t i) {
    auto unit = std::make_shared<game::FieldUnit>();
    unit->Init(game::FieldUnit::TYPE_MEMBER, PlaneUnit());
    form_->myGroup_->SetFrontUnit(unit, i);
    App().statusBox_[static_cast<size_t>(i)]->SetUnit(unit);
    return unit;
  }
  std::vector<std::vector<int32_t>> Misses() {
    std::vector<std::vector<int32_t>> misses;
    for (const auto& o : App().objects_) {
      if (o[AppData::EFF3DP_ID] == AppData::EFF3D_MISS2) misses.push_back({o[AppData::EFF3DP_X], o[AppData::EFF3DP_Y]});
    }
    return misses;
  }
};

TEST_F(FieldSkill, ASkillOnThreeUnitsMissesOneAtItsPanelAndIsStillAnnounced) {
  const auto user = Unit(0);
  const auto a = Unit(1);
  const auto missed = Unit(2);
  const auto b = Unit(3);
  SkillData& skill = Skill(4);
  skill.name_ = orvel::String(u"補給");
  skill.target_ = 1;
  skill.usePotence_ = Table("11@20");
  skill.usePotentTerms_[1] = Terms("0,1&1,50");  // the target at half its AP or less
  skill.statusBoxType_ = -1;
  auto target = std::make_shared<game::BattleTarget>();
  for (const auto& unit : {a, missed, b}) {
    unit->fighter_->status_[Fighter::STATUS_FUEL] = 10;
    unit->fighter_->status_[Fighter::STATUS_AP] = unit == missed ? 90 : 40;
    target->AddTagetUnit(unit);
  }
  App().objects_.clear();
  form_->ExecuteSkill(user, App().skillData_[4], nullptr, target, nullptr);
  EXPECT_EQ(a->fighter_->status_[Fighter::STATUS_FUEL], 30);
  EXPECT_EQ(b->fighter_->status_[Fighter::STATUS_FUEL], 30);
  EXPECT_EQ(missed->fighter_->status_[Fighter::STATUS_FUEL], 10);
  EXPECT_EQ(Misses(), (std::vector<std::vector<int32_t>>{{2 * 60 + 30, 27}})) << "at the centre of panel 2";
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_NOTICE, FieldForm::SCR_COMMAND_BOX}));
  const auto notice = Steps(FieldForm::SCR_NOTICE)[0];
  EXPECT_EQ(notice->refs.text.ToUtf8(), "補給を使った");
  EXPECT_EQ(notice->script[3], 42);
  const auto& box = Steps(FieldForm::SCR_COMMAND_BOX)[0]->script;
  EXPECT_EQ(std::vector<int32_t>(box.begin() + 2, box.end()),
            (std::vector<int32_t>{game::CommandBox::MODE_COMMAND, 1, 1, 0}));
}

TEST_F(FieldSkill, AUnitsOwnSkillCostsFuelAndAUseAndAnnouncesItselfUnlessItChoosesACard) {
  const struct Case {
    const char* what;
    bool cardSelect;
    std::vector<int32_t> ops;
  } cases[] = {
      {"a plain self skill", false, {FieldForm::SCR_NOTICE, FieldForm::SCR_COMMAND_BOX}},
      {"a skill that chooses a card", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form_->script_.clear();
    Map({"SoG"});
    for (int32_t i = 0; i < 4; ++i) App().statusBox_[static_cast<size_t>(i)] = std::make_shared<game::StatusBox>(i);
    const auto user = Unit(0);
    SkillData& skill = Skill(5);
    skill.target_ = -1;
    skill.fuels_ = game::IntArray{6};
    skill.cardSelect_ = c.cardSelect;
    user->skillUseNum_ = game::IntArray(SKILLS);
    user->skillUseNum_[5] = 2;
    user->fighter_->status_[Fighter::STATUS_FUEL] = 50;
    const int32_t fuel = user->fighter_->GetStatus(Fighter::STATUS_FUEL);
    const int32_t cost = user->fighter_->GetFuelConsumeSkill(skill);
    ASSERT_GT(cost, 0);
    form_->ExecuteSkill(user, App().skillData_[5], nullptr, nullptr, nullptr);
    EXPECT_EQ(user->fighter_->GetStatus(Fighter::STATUS_FUEL), fuel - cost);
    EXPECT_EQ(user->skillUseNum_[5], 1);
    EXPECT_EQ(Ops(), c.ops);
    EXPECT_EQ(App().statusBox_[0]->effType_, game::StatusBox::EFFTYPE_SKILL) << "the user's panel shows the skill";
  }
}

// The arrival at the start cell saves the game as a frame update saves: the
// record is packed on the UI thread and its files written by the save
// worker. A process killed at any file operation of that save leaves a game
// that loads as it was before the arrival or as the arrival left it, never
// a mix of the two. Its own suite, so that it forks from a process that no
// other case has run in.
class FieldArrivalSaveKill : public FieldEventWorld {
 protected:
  // What the arrival resets, before it and after it.
  using Marks = std::pair<int32_t, int32_t>;
  static constexpr Marks kBefore{7, 300};
  static constexpr Marks kArrived{0, 0};

  // A sound device runs threads of its own, which a fork would leave behind
  // in the child holding whatever they hold: this suite plays into the
  // silent backend, chosen before the application starts its sound.
  static void SetUpTestSuite() {
    ::setenv(engine::AUDIO_BACKEND_ENV, "silent", 1);
    engine::Audio::ResetForTest();
  }
  static void TearDownTestSuite() {
    ::unsetenv(engine::AUDIO_BACKEND_ENV);
    engine::Audio::ResetForTest();
  }

  void SetUp() override {
    FieldEventWorld::SetUp();
    PutSavableGame(App(), 10);
    PutFloorModels(App(), 8);
    auto leader = std::make_shared<game::Character>(0);
    leader->type_ = game::Character::TYPE_PC;
    leader->name_ = orvel::String(u"Lead");
    App().NewGame(0, leader);
    Map({"So"});
    form_->cmdBox_ = &game::CommandBox::GetInstance();
  }

  // The game on disk as it was before the arrival.
  void SaveBefore() {
    App().save_->ints[AppData::SAVEI_DEPATURE_STAMINA] = kBefore.first;
    App().save_->ints[AppData::SAVEI_DEPATURE_MONEY] = kBefore.second;
    App().SaveGame(false, true);
    orvel::SaveWriter::Instance().AwaitIdle();
  }
  // One frame of the field map, run as a frame update runs it (holding the
  // save lock), in which the squad reaches the start cell's centre.
  void Arrive() {
    const auto centre = game::Field::GetCellCenter(0, 0);
    form_->unitX_ = centre[0];
    form_->unitPosY_ = centre[1];
    form_->state_ = FieldForm::STATE_START;
    form_->frame_ = 60;
    App().Lock();
    form_->ExternalUpdate();
    App().Unlock();
  }
  // The marks of the game the next start would load: the record, else its
  // mirror; none when neither loads.
  static std::optional<Marks> Stored() {
    for (const int32_t record : {AppData::RSSYS_SAVE1, AppData::RSSYS_SAVE_MIRROR}) {
      try {
        auto save = AppData::NewGameSave();
        save->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, record));
        return Marks{save->ints[AppData::SAVEI_DEPATURE_STAMINA], save->ints[AppData::SAVEI_DEPATURE_MONEY]};
      } catch (const std::exception&) {
        // The next copy.
      }
    }
    return std::nullopt;
  }
};

TEST_F(FieldArrivalSaveKill, AWriterKilledAtEachFileOperationLeavesTheOldOrTheArrivedGame) {
  SaveBefore();
  int marks = 0;
  orvel::FileIo::Install(std::make_shared<testsupport::MarkingIo>([&] { ++marks; }));
  Arrive();
  orvel::SaveWriter::Instance().AwaitIdle();
  orvel::FileIo::Install(nullptr);
  ASSERT_EQ(form_->state_, FieldForm::STATE_COMMAND) << "the squad arrived";
  ASSERT_GT(marks, 12) << "the arrival saved the game";
  ASSERT_EQ(Stored(), std::optional<Marks>(kArrived));

  int seen[2] = {0, 0};
  for (int at = 1; at <= marks; ++at) {
    SCOPED_TRACE("killed at file operation " + std::to_string(at));
    SaveBefore();
    ASSERT_EQ(Stored(), std::optional<Marks>(kBefore));
    ASSERT_TRUE(testsupport::AwaitOnlyThread()) << "threads still run at the fork";
    const std::string killed = testsupport::KillAfterMarks(
        [this](const testsupport::Tell& tell) {
          orvel::FileIo::Install(std::make_shared<testsupport::MarkingIo>(tell));
          for (;;) {
            Arrive();
            orvel::SaveWriter::Instance().AwaitIdle();
          }
        },
        at);
    ASSERT_EQ(killed, "");
    const auto stored = Stored();
    ASSERT_TRUE(stored == std::optional<Marks>(kBefore) || stored == std::optional<Marks>(kArrived))
        << (stored ? std::to_string(stored->first) + ", " + std::to_string(stored->second) : std::string("no game"));
    ++seen[*stored == kArrived ? 1 : 0];
  }
  EXPECT_GT(seen[0], 0) << "early kills keep the game before the arrival";
  EXPECT_GT(seen[1], 0) << "late kills keep the arrived game";
}

}  // namespace
}  // namespace gametest
