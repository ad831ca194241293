// The sortie's field built on the departure's real worker over the demo
// content: the same field as one built on the UI thread from the same
// seed, whatever the UI thread draws meanwhile; nothing of it reaches the
// UI thread before the worker is done; the stage a quest or an arena battle
// flies over and what the game save records of it.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/Quest.h"
#include "game/sortie/RunwayForm.h"
#include "tests/game/menus/WorkerWorld.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/GameWorld.h"
#include "tools/democontent/GameData.h"

namespace gametest {
namespace {

using game::AppData;
using game::Field;
using game::IntArray;
using game::SubForm;
using game::Util;

constexpr int64_t kSeed = 20240611;

// What a build made of a field: every cell's record, links and standing
// units, the start, goal and view, the encounter weights, the groups and
// the backdrop with its stars.
std::vector<int32_t> Describe(const Field& f) {
  std::vector<int32_t> d;
  const auto put = [&d](std::initializer_list<int32_t> values) { d.insert(d.end(), values); };
  for (const auto& row : f.mapchips_) {
    for (const auto& c : row) {
      put({c->land_, c->route_, c->eventId_, c->reservedEventId_, c->blind_, !c->group_.expired(),
           !c->charaUnit_.expired(), c->fieldDropItem_ != nullptr});
      if (c->src_) put({(*c->src_)[0], (*c->src_)[1]});
      put({static_cast<int32_t>(c->link_.size())});
      d.insert(d.end(), c->link_.begin(), c->link_.end());
    }
  }
  for (const auto& p : {f.startPoint_, f.goalPoint_}) put({p ? (*p)[0] : -9, p ? (*p)[1] : -9});
  d.insert(d.end(), f.view_.begin(), f.view_.end());
  d.insert(d.end(), f.creatureRatio_.begin(), f.creatureRatio_.end());
  d.insert(d.end(), f.creatureRatioRare_.begin(), f.creatureRatioRare_.end());
  put({f.encountArea_, f.isTown_, static_cast<int32_t>(f.groups_.size()), f.landform_, f.timeLimit_});
  for (const auto& list : {&f.structureTable_, &f.starlitSkyList_}) {
    put({static_cast<int32_t>(list->size())});
    for (const auto& row : *list) d.insert(d.end(), row.begin(), row.end());
  }
  return d;
}

class SortieField : public WorkerWorld {
 protected:
  void SetUp() override {
    WorkerWorld::SetUp();
    democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
    PutSavableGame(App(), 3);
    App().eventNum_ = IntArray(0);
    App().save_->lngs[AppData::SAVEL_MONEY] = 100000;
    for (const auto& s : App().stageData_) {
      if (s && s->name_ == orvel::String(u"平原の全景")) stage_ = s;
    }
    ASSERT_TRUE(stage_);
    // The start of a game numbers each area's stages.
    for (const auto& a : App().areaData_) {
      if (a) a->NewGame();
    }
    area_ = stage_->GetArea();
    ASSERT_TRUE(area_);
    town_ = area_->GetTown();
    ASSERT_TRUE(town_) << "the plains have a town";
    // Goods 0 and 2 restock at every sortie.
    town_->items_ = game::IntTable{IntArray{5, 1}, IntArray{6, 0}, IntArray{7, 1}};
    town_->buyItemNum_ = IntArray(3);
    town_->salesNum_ = IntArray(3);
    town_->salesTotal_ = IntArray(3);
    // The stage's map is laid out from its seed once, on first use, and the
    // generator is then reseeded from the clock: it is laid out before the
    // builds so that each draws from its seed alone.
    stage_->GetMap();
  }
  game::SubFormPtr Plan(int32_t type = SubForm::TYPE_ADVENTURE_PLAN) {
    const auto plan = Open(type);
    plan->area_ = area_;
    plan->stage_ = stage_;
    return plan;
  }
  // The departure's own work behind a gate the test opens; built is set
  // once the field stands (before the gate when the build goes first).
  void GateTheDeparture(bool buildFirst) {
    SubForm::SetThreadBody(SubForm::THMODE_DEPARTURE, [this, buildFirst](SubForm::ThreadFrame& frame) {
      if (buildFirst) {
        SubForm::BuildSortieField(frame);
        built_.set_value();
      }
      opened_.wait();
      if (!buildFirst) SubForm::BuildSortieField(frame);
    });
  }
  std::vector<int32_t> Counts() const { return {town_->buyItemNum_.begin(), town_->buyItemNum_.end()}; }
  std::vector<int32_t> Adventure() {
    auto& ints = App().save_->ints;
    return {ints[AppData::SAVEI_ADVENTURE_AREA], ints[AppData::SAVEI_ADVENTURE_STAGE],
            ints[AppData::SAVEI_ADVENTURE_QUEST], ints[AppData::SAVEI_ADVENTURE_RESULT]};
  }
  void SetAdventure(int32_t v) {
    for (const int32_t i : {AppData::SAVEI_ADVENTURE_AREA, AppData::SAVEI_ADVENTURE_STAGE,
                            AppData::SAVEI_ADVENTURE_QUEST, AppData::SAVEI_ADVENTURE_RESULT}) {
      App().save_->ints[i] = v;
    }
  }

  std::shared_ptr<game::AreaData> area_;
  std::shared_ptr<game::StageData> stage_;
  std::shared_ptr<game::TownData> town_;
  std::promise<void> gate_;
  std::shared_future<void> opened_ = gate_.get_future().share();
  std::promise<void> built_;
};

TEST_F(SortieField, TheWorkersFieldEqualsOneBuiltOnTheUiThreadFromTheSameSeed) {
  // The night sky draws its stars from the generator: the backdrop shows
  // which numbers the build drew.
  area_->baseLandform_ = game::AreaData::LANDFORM_NIGHT;
  GateTheDeparture(false);
  const auto plan = Plan();
  Util::Randomize(kSeed);
  Start(plan, SubForm::THMODE_DEPARTURE);
  // The UI thread draws from the shared generator while the worker waits,
  // and again once it is done.
  std::vector<int32_t> before, after;
  for (int32_t i = 0; i < 40; ++i) before.push_back(Util::Random(1000));
  gate_.set_value();
  Await();
  for (int32_t i = 0; i < 40; ++i) after.push_back(Util::Random(1000));
  Step(plan);
  ASSERT_TRUE(App().field_);
  const std::vector<int32_t> onWorker = Describe(*App().field_);

  // The same build here, from the seed the run took as it started.
  Util::Randomize(kSeed);
  auto here = std::make_shared<Field>();
  {
    const Util::OwnGenerator own(Util::Random(0));
    here->Init(area_, stage_);
  }
  EXPECT_EQ(here->starlitSkyList_.size(), 300u);
  EXPECT_FALSE(here->cellList_.empty());
  EXPECT_EQ(Describe(*here), onWorker);
  // The worker moved the shared generator not at all: past the seed, the
  // UI thread's draws come again as they came.
  std::vector<int32_t> again;
  for (int32_t i = 0; i < 80; ++i) again.push_back(Util::Random(1000));
  before.insert(before.end(), after.begin(), after.end());
  EXPECT_EQ(again, before);
}

TEST_F(SortieField, NothingOfTheFieldReachesTheUiThreadBeforeTheWorkerIsDone) {
  const auto earlier = std::make_shared<Field>();
  App().field_ = earlier;
  town_->buyItemNum_ = IntArray(town_->items_.Length());
  for (auto& n : town_->buyItemNum_) n = 7;
  const std::vector<int32_t> counts = Counts();
  SetAdventure(5);
  GateTheDeparture(true);
  const auto plan = Plan();
  Start(plan, SubForm::THMODE_DEPARTURE);
  // The build hands its pictures to this thread and waits for them.
  const std::future<void> built = built_.get_future();
  ASSERT_TRUE(testsupport::SpinUntil(
      [&built] { return built.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, ServeUi));
  for (int32_t frame = 0; frame < 3; ++frame) {
    Step(plan);
    EXPECT_EQ(App().field_, earlier) << "frame " << frame;
    EXPECT_EQ(Counts(), counts) << "frame " << frame;
    EXPECT_EQ(Adventure(), (std::vector<int32_t>{5, 5, 5, 5})) << "frame " << frame;
    EXPECT_EQ(plan->thState_.load(), SubForm::THSTATE_RUN);
    EXPECT_EQ(plan->thResult_, nullptr);
    EXPECT_TRUE(Shown(plan));
  }

  gate_.set_value();
  Await();
  Step(plan);
  ASSERT_NE(App().field_, earlier);
  ASSERT_TRUE(App().field_);
  EXPECT_EQ(App().field_->stage_, stage_);
  EXPECT_FALSE(App().field_->holdWrites_);
  std::vector<int32_t> restocked = counts;
  for (int32_t i = 0; i < town_->items_.Length(); ++i) {
    if (town_->items_[i].Length() > 1 && town_->items_[i][1] == 1) restocked[static_cast<size_t>(i)] = 0;
  }
  ASSERT_NE(restocked, counts) << "some goods restock";
  EXPECT_EQ(Counts(), restocked);
  EXPECT_EQ(Adventure(), (std::vector<int32_t>{area_->id_, stage_->id_, -1, -1}));
  EXPECT_NE(std::dynamic_pointer_cast<game::RunwayForm>(Forms().GetTopForm()), nullptr);
}

TEST_F(SortieField, AQuestFliesToItsStageAndAnArenaBattleOverAnOpenAreasFirstStage) {
  auto quest = std::make_shared<game::Quest>();
  quest->id_ = 4;
  quest->questType_ = game::QuestData::QUESTTYPE_ADVENTURE;
  quest->questData_ = IntArray{stage_->id_};
  const auto& areas = App().areaData_;
  const auto gate = App().stageData_[area_->stages_[0]];
  ASSERT_NE(gate, stage_) << "the plains' first stage is their gate";
  const struct {
    const char* what;
    int32_t type;
    bool quest;
    bool openArea;
    bool stageless;
    std::shared_ptr<game::StageData> flown;
    std::vector<int32_t> recorded;
  } cases[] = {
      {"a quest flies to its stage", SubForm::TYPE_ADVENTURE_PLAN, true, false, false, stage_,
       {area_->id_, stage_->id_, 4, -1}},
      {"the arena's backdrop: the first stage of the one open area", SubForm::TYPE_ARENA_PLAN, false, true, false, gate,
       {5, 5, 5, 5}},
      {"the one open area lists no stage: a field without one", SubForm::TYPE_ARENA_PLAN, false, true, true, nullptr,
       {5, 5, 5, 5}},
      {"no area is open: a plain field", SubForm::TYPE_ARENA_PLAN, false, false, false, nullptr, {5, 5, 5, 5}},
  };
  const IntArray stages = area_->stages_;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& a : areas) {
      if (a) a->state_ = c.openArea && a == area_ ? game::AreaData::STATE_CLEAR : game::AreaData::STATE_UNFINDED;
    }
    area_->stages_ = c.stageless ? IntArray(0) : stages;
    App().field_.reset();
    SetAdventure(5);
    const auto plan = Plan(c.type);
    plan->stage_ = c.quest ? nullptr : stage_;
    plan->quest_ = c.quest ? quest : nullptr;
    Start(plan, SubForm::THMODE_DEPARTURE);
    Await();
    Step(plan);
    ASSERT_TRUE(App().field_);
    EXPECT_EQ(App().field_->stage_, c.flown);
    EXPECT_EQ(App().field_->quest_, c.quest ? quest : nullptr);
    EXPECT_EQ(App().field_->area_, c.openArea || c.quest ? area_ : nullptr);
    EXPECT_EQ(Adventure(), c.recorded);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest
