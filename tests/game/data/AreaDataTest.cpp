// Area records: the row and its completed creature weights, finding and the
// first stage, the challenge stages and the saved state by area type.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "engine/sys/Clock.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/ChallengeKit.h"
#include "tests/support/game/DataKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::AreaData;
using game::StageData;

// Copies an array into a vector that gtest can compare and print. IsNull is tested before Length
// on each pass, so a null array gives an empty vector. Checks made through V therefore can't tell
// a null array from an empty one.
std::vector<int32_t> V(const sys::Array<int32_t>& a) {
  std::vector<int32_t> out;
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) out.push_back(a[i]);
  return out;
}

// The cells are set by index over a valid default row, whose area id is 4. Groups inside a cell
// are split by "&" and their entries by commas, so "1,2&3" puts 3 at [1][0]. A type of 1 in cell 3
// makes a challenge area.
TEST(AreaRecord, RowCellsLandInTheirFields) {
  AreaData a(AreaRow()
                       .Set(3, "1")
                       .Set(7, "4")
                       .Set(8, "1,2&3")
                       .Set(15, "0,6")
                       .Set(16, "3")
                       .Set(18, "5,1")
                       .Set(21, "2")
                       .Set(26, "3")
                       .Line());
  EXPECT_EQ(a.id_, 4);
  EXPECT_EQ(a.name_, orvel::String(u"Plains"));
  EXPECT_TRUE(a.IsChallenge());
  EXPECT_FALSE(a.IsGuellira());
  EXPECT_EQ(a.GetLandArea(), 1);
  EXPECT_EQ(a.extLandform_[1][0], 3);
  EXPECT_EQ(V(a.stageLevel_), (std::vector<int32_t>{1, 10}));
  EXPECT_EQ(V(a.guerrillaDay_), (std::vector<int32_t>{0, 6}));
  EXPECT_EQ(a.randomEvents_[AreaData::RANDOMEVENT_YELLOW][0][0], 5);
  EXPECT_EQ(a.randomEvents_[AreaData::RANDOMEVENT_RED].Length(), 0);
  EXPECT_EQ(a.GetTiming(), 2);
  // Cell 26 is a set of bits, and 3 sets the lowest two. Bit 1 by itself makes an area start out
  // found, as the new-game test below uses it.
  EXPECT_TRUE(a.Check(AreaData::FLAG_RANDOM_QUEST));
  EXPECT_EQ(AreaData(AreaRow().Line()).GetLandArea(), 0);
  EXPECT_THROW(AreaData(AreaRow().Drop(1).Line()), orvel::IllegalFileException);
}

// The first four entries are limits and are kept as they are, even when they are -1. From the
// fifth on, -1 means a missing weight. Between two given weights the gap is filled in equal steps:
// 5, -1, -1, 20 has three steps of (20 - 5) / 3 = 5 and becomes 5, 10, 15, 20. After the last
// given weight its value is repeated, and with no weight given the entries become 0.
TEST(AreaRecord, MissingCreatureWeightsRampBetweenTheGivenOnes) {
  struct Case {
    std::string row;
    std::vector<int32_t> expected;
  };
  const std::vector<Case> cases = {
      {"3,-1,-1,0,-1,5,-1,-1,20", {3, -1, -1, 0, 0, 5, 10, 15, 20}},
      {"3,-1,-1,0,10,-1,-1,40", {3, -1, -1, 0, 10, 20, 30, 40}},
      {"3,-1,-1,0,10,-1,-1", {3, -1, -1, 0, 10, 10, 10}},
      {"3,-1,-1,1,-1,-1,-1", {3, -1, -1, 1, 0, 0, 0}},
      // A falling ramp.
      {"3,-1,-1,0,40,-1,-1,10", {3, -1, -1, 0, 40, 30, 20, 10}},
      // Only the limits: no weights at all.
      {"3,-1,-1,0", {3, -1, -1, 0}},
  };
  for (const Case& c : cases) {
    // The same list is given twice, so a ramp that carried its last weight over into the next
    // creature would show in the second one.
    const AreaData a(AreaRow().Set(14, c.row + "&" + c.row).Line());
    ASSERT_EQ(a.creatures_.Length(), 2) << c.row;
    EXPECT_EQ(V(a.creatures_[0]), c.expected) << c.row;
    EXPECT_EQ(V(a.creatures_[1]), c.expected) << c.row;
  }
}

class AreaWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // A new save for every test, so that money and other progress from one test can't satisfy the
    // terms of another.
    App().save_ = AppData::NewGameSave();
  }
  // Stages 0 to n - 1, of area `area` at even ids, of area 9 at odd ones.
  void PutStages(int n, int area) {
    AppData& app = App();
    // The table has 2 * n entries, of which n belong to `area`: with n = 3 these are ids 0, 2 and
    // 4. The mix keeps a stage's id apart from its position in the area, so code that confuses the
    // two fails.
    app.stageData_ = sys::Array<std::shared_ptr<StageData>>(2 * n);
    for (int i = 0; i < 2 * n; ++i) {
      auto s = std::make_shared<StageData>();
      s->id_ = i;
      s->area_ = i % 2 == 0 ? area : 9;
      app.stageData_[i] = s;
    }
  }
  // The challenge area (id 50) with a template stage for every landform.
  std::shared_ptr<AreaData> Challenge() {
    auto area = PutChallengeWorld(App());
    PutCheckpointCreatures(App());
    return area;
  }
  // `stage` is the position in the area's list, which is turned into a table id first. The slot
  // must hold a made stage, since an unmade one holds -1.
  int32_t LandformOf(const AreaData& area, int stage) {
    return App().stageData_[area.stages_[stage]]->chalLandform_;
  }
};

// Stage id 4 gets stageNo_ 2, its position among the area's own stages. An area that starts out
// found also has its first stage found, and the second one stays undiscovered.
TEST_F(AreaWorld, NewGameListsTheAreasStagesInTableOrder) {
  PutStages(3, 4);
  AreaData a(AreaRow().Line());
  a.NewGame();
  EXPECT_EQ(V(a.stages_), (std::vector<int32_t>{0, 2, 4}));
  EXPECT_EQ(App().stageData_[4]->stageNo_, 2);
  EXPECT_EQ(a.state_, AreaData::STATE_UNFINDED);
  EXPECT_EQ(a.time_, -1);

  AreaData found(AreaRow().Set(26, "1").Line());
  found.NewGame();
  EXPECT_EQ(found.state_, AreaData::STATE_FINDED);
  EXPECT_EQ(App().stageData_[0]->state_, StageData::STATE_FINDED);
  EXPECT_EQ(App().stageData_[2]->state_, StageData::STATE_UNFINDED);
}

TEST_F(AreaWorld, FindingFindsTheFirstStageUnlessTheAreaWasOpen) {
  PutStages(2, 4);
  struct Case {
    int32_t before;
    bool firstFound;
  };
  for (const Case c : {Case{AreaData::STATE_UNFINDED, true}, Case{AreaData::STATE_HIDE, true},
                       Case{AreaData::STATE_CLEAR, false}, Case{AreaData::STATE_FINDED, false}}) {
    AreaData a(AreaRow().Line());
    a.NewGame();
    // Put back after NewGame, so that a found stage below can have come from Find alone.
    App().stageData_[0]->state_ = StageData::STATE_UNFINDED;
    a.state_ = c.before;
    a.Find();
    EXPECT_EQ(a.state_, AreaData::STATE_FINDED) << c.before;
    EXPECT_EQ(App().stageData_[0]->state_ == StageData::STATE_FINDED, c.firstFound) << c.before;
  }
}

// CheckTerm is more than a question: once the term holds, it finds the area and, with it, the
// first stage. The money term fails with 0 and holds with 800.
TEST_F(AreaWorld, PollingFindsAnAreaOnceItsTermsHold) {
  PutStages(1, 4);
  AreaData a(AreaRow().Set(21, "1").Set(22, "0,1,500").Line());
  a.NewGame();
  App().save_->lngs[AppData::SAVEL_MONEY] = 0;
  EXPECT_FALSE(a.CheckTerm());
  EXPECT_TRUE(a.CheckNotFind());
  App().save_->lngs[AppData::SAVEL_MONEY] = 800;
  EXPECT_TRUE(a.CheckTerm());
  EXPECT_TRUE(a.IsAppear());
  EXPECT_EQ(App().stageData_[0]->state_, StageData::STATE_FINDED);
}

TEST_F(AreaWorld, ClearedAndNewStagesAreCountedOverTheAreasStages) {
  PutStages(3, 4);
  AreaData a(AreaRow().Line());
  a.NewGame();
  EXPECT_EQ(a.GetClearStageNum(), 0);
  EXPECT_FALSE(a.IsNew());
  // Two clears of one stage still count as one cleared stage, so the total below is 2 and not 3.
  App().stageData_[0]->clearCnt_ = 2;
  App().stageData_[4]->clearCnt_ = 1;
  App().stageData_[1]->clearCnt_ = 1;  // another area's
  EXPECT_EQ(a.GetClearStageNum(), 2);
  App().stageData_[2]->new_ = true;
  EXPECT_FALSE(a.IsNew());  // new but not found
  App().stageData_[2]->state_ = StageData::STATE_FINDED;
  EXPECT_TRUE(a.IsNew());
}

TEST_F(AreaWorld, AttributeIsOneOfTheAreasOrNone) {
  const AreaData a(AreaRow().Set(6, "3,7").Line());
  // The attribute is drawn at random from the listed ones. Each draw must be one of the two, but
  // the test doesn't ask for both to turn up, so it holds for every seed.
  for (int i = 0; i < 20; ++i) {
    const int32_t at = a.GetAttribute();
    EXPECT_TRUE(at == 3 || at == 7) << at;
  }
  EXPECT_EQ(AreaData(AreaRow().Set(6, "").Line()).GetAttribute(), -1);
}

// The stage gets the id 100 plus its number, so number 0 becomes table entry 100, linked to area
// 50. Find makes a stage only while the list is empty, which the second call checks.
TEST_F(AreaWorld, FindingAnEmptyChallengeAreaMakesItsFirstStageOnTheMeadow) {
  const auto area = Challenge();
  area->NewGame();
  area->Find();
  ASSERT_EQ(area->stages_.Length(), 1);
  EXPECT_EQ(area->stages_[0], 100);
  const auto stage = App().stageData_[100];
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->chalLandform_, AreaData::LANDFORM_MEADOW);
  EXPECT_EQ(stage->state_, StageData::STATE_FINDED);
  EXPECT_EQ(stage->area_, 50);
  EXPECT_EQ(stage->stageNo_, 0);
  // Found again with a stage: nothing more is made.
  area->Find();
  EXPECT_EQ(area->stages_.Length(), 1);
}

TEST_F(AreaWorld, TheFirstChallengeStageIsAlwaysTheMeadow) {
  const auto area = Challenge();
  area->NewGame();
  // Whatever the shared generator held before, and with later stages made.
  for (const int32_t seed : {1, 77, 123456}) {
    game::Util::Randomize(seed);
    area->MakeChallengeStage(0);
    EXPECT_EQ(LandformOf(*area, 0), AreaData::LANDFORM_MEADOW) << "seed " << seed;
    // Leaves a later stage in the list, so the next rounds remake stage 0 with others already
    // present. With one candidate for number 0, neither they nor the seed can change the result.
    area->MakeChallengeStage(2);
  }
  EXPECT_EQ(App().stageData_[100]->stageNo_, 0);
}

TEST_F(AreaWorld, ChallengeStagesAvoidTheRecentLandformsAndRepeat) {
  const auto area = Challenge();
  area->NewGame();
  // Made in order, because each choice looks back at the stages before it.
  for (int s = 0; s < 12; ++s) area->MakeChallengeStage(s);
  for (int s = 0; s < 12; ++s) {
    const int32_t n = AreaData::ChallengeCandidates(s);
    const int32_t land = LandformOf(*area, s);
    EXPECT_LT(land, n) << s;
    // A landform must differ from those of the previous n / 3 + 1 stages. For stage 3 there are 8
    // candidates and 3 stages to avoid, for stage 4 there are 10 and 4. The window stays smaller
    // than the number of candidates from there on, so a choice is left.
    for (int k = s - 1; k >= s - (n / 3 + 1) && k >= 0; --k) EXPECT_NE(land, LandformOf(*area, k)) << s << " " << k;
  }
  EXPECT_EQ(AreaData::ChallengeCandidates(0), 1);
  EXPECT_EQ(AreaData::ChallengeCandidates(3), 8);
  EXPECT_EQ(AreaData::ChallengeCandidates(4), 10);
  // Stages up to two before the last are lost.
  EXPECT_EQ(App().stageData_[100 + 9]->state_, StageData::STATE_LOST);
  EXPECT_EQ(App().stageData_[100 + 10]->state_, StageData::STATE_FINDED);
  EXPECT_EQ(App().stageData_[100 + 11]->state_, StageData::STATE_FINDED);

  // The same number over the same earlier stages gives the same landform.
  const int32_t land = LandformOf(*area, 11);
  // The shared generator has moved on since stage 11 was first made, so an equal result shows that
  // the choice doesn't depend on it. The stage is replaced in its slot and the list keeps its
  // length of 12.
  area->MakeChallengeStage(11);
  EXPECT_EQ(LandformOf(*area, 11), land);
  EXPECT_EQ(area->stages_.Length(), 12);
}

TEST_F(AreaWorld, AChallengeStageFarAheadLeavesTheSlotsBetweenUnmade) {
  const auto area = Challenge();
  area->NewGame();
  area->MakeChallengeStage(3);
  // -1 marks a slot without a stage. It is not a table index, so a loop over stages_ has to skip
  // it, as GetClearStageNum does here.
  EXPECT_EQ(V(area->stages_), (std::vector<int32_t>{-1, -1, -1, 103}));
  EXPECT_EQ(area->GetClearStageNum(), 0);
  EXPECT_THROW(area->MakeChallengeStage(-1), sys::ArgumentOutOfRangeException);
}

TEST_F(AreaWorld, ChallengeStagesReseedTheSharedGeneratorFromTheClock) {
  // A fixed clock makes the seed known in advance.
  const sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1234567));
  const auto area = Challenge();
  area->NewGame();
  area->MakeChallengeStage(5);
  // Drawn before the generator is seeded again by hand. Both first draws must agree, which means
  // that the reseeding is the last thing MakeChallengeStage does with the generator. Otherwise
  // later random results would follow from the stage number.
  const int32_t after = game::Util::Random(1000000);
  game::Util::Randomize(1234567);
  EXPECT_EQ(after, game::Util::Random(1000000));
}

TEST_F(AreaWorld, SavedStateFollowsTheAreaType) {
  struct Case {
    const char* type;
    int32_t length;
  };
  // State and time take 1 + 4 bytes for every type. A challenge area adds a count and one id of 4
  // bytes per stage, 17 bytes with two stages, and type 2 adds an 8-byte start time, 13 bytes.
  for (const Case c : {Case{"0", 1 + 4}, Case{"1", 1 + 4 + 4 + 2 * 4}, Case{"2", 1 + 4 + 8}}) {
    AreaData a(AreaRow().Set(3, c.type).Line());
    a.state_ = AreaData::STATE_CLEAR;
    a.time_ = 77;
    // Stages and start time are set whatever the type, so the lengths show that a type leaves out
    // the fields it doesn't use. 5000000000 is past 32 bits and would be damaged by a narrower
    // field.
    a.stages_ = game::IntArray{100, 101};
    a.guerrillaBeginTime_ = 5000000000LL;
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    a.Serialize(os);
    const sys::ByteArray bytes = os->ToByteArray();
    EXPECT_EQ(bytes.Length(), c.length) << c.type;

    // Read back into a record of the same type, because the type comes from the row and decides
    // which fields are expected in the bytes.
    AreaData back(AreaRow().Set(3, c.type).Line());
    back.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
    EXPECT_EQ(back.state_, AreaData::STATE_CLEAR) << c.type;
    EXPECT_EQ(back.time_, 77) << c.type;
    EXPECT_EQ(back.stages_.Length(), back.IsChallenge() ? 2 : 0) << c.type;
    EXPECT_EQ(back.guerrillaBeginTime_, back.IsGuellira() ? 5000000000LL : 0) << c.type;
  }
}

TEST_F(AreaWorld, AChallengeStageCountPastTheSavedBytesIsRefused) {
  AreaData a(AreaRow().Set(3, "1").Line());
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  a.stages_ = game::IntArray{100};
  a.Serialize(os);
  sys::ByteArray bytes = os->ToByteArray();
  // State and time fill bytes 0 to 4, so byte 5 is the highest byte of the stage count. One id
  // follows it, far fewer than the changed count announces, and any kind of exception is accepted.
  bytes[5] = 0x7F;  // count 0x7F000001
  EXPECT_ANY_THROW(a.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes)));
}

}  // namespace
}  // namespace gametest
