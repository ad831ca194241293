// The base screen's entry work after a sortie or an arena battle: the
// losses of shot-down aircraft, the weapons refilled, what the departure
// held back handed back, and the scene entered.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "framework/graphics/Offscreen.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/battle/command/Card.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/model/ShapeData.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::AirplanePtr;
using game::AppData;
using game::GameForm;

// Fixture with a new game's save and hangar and one aircraft model. The tests write the state a
// battle would leave straight into the save and the lists, run _init on a fresh GameForm, and read
// the results back from the same app data.
class BaseEntry : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    AddNewGameFloorModels(app);
    app.hangar_ = std::make_shared<game::Hangar>();
    app.hangar_->NewGame();
    // The form takes its sizes from this view: the scene cursor at 120, 150 and the 240 x 280
    // cached picture expected further down depend on it.
    game::GameView::GetInstance().SetSize(240, 280);
    // Full durability (500 x 1.4 + 600 x 0.5) x 100 / 100 = 1000.
    model_ = AddModel(0, [](game::AirplaneData& m) {
      m.speck_[game::AirplaneData::SPECK_AP] = 500;
      m.speck_[game::AirplaneData::SPECK_DEFENSE] = 600;
      m.speck_[game::AirplaneData::SPECK_STRENGTH] = 100;
    });
    // The two tests on departing pilots overwrite this with 1 and also set the adventure stage;
    // the others enter the base with -1.
    app.save_->ints[AppData::SAVEI_ADVENTURE_RESULT] = -1;
  }
  // Appends to the app's list, so the order of the calls is the order of the aircraft. The salvage
  // test relies on that.
  AirplanePtr Plane(bool shotDown) {
    auto plane = std::make_shared<game::Airplane>(model_);
    if (shotDown) plane->state_ = game::Airplane::STATE_FALL;
    App().airplanes_.push_back(plane);
    return plane;
  }

  std::shared_ptr<game::AirplaneData> model_;
};

// The loss is a percentage of the full durability of 1000, not of the current maximum, and the
// count before this shoot-down picks the table entry. With 120 left, 10 percent of 1000 leaves 20,
// which is lifted to the floor of 50. Under the flag a count of 5 still costs 10 percent, and 350
// - 100 = 250 is lifted to 300.
TEST_F(BaseEntry, AShootDownLowersTheMaximumDurabilityDownToItsFloor) {
  const struct {
    const char* name;
    bool durabilityUp;
    int32_t damageCount;
    int32_t max;
    int32_t expected;
  } cases[] = {
      {"first shoot-down, entry 10", false, 0, 1000, 900},
      {"third, entry 20", false, 2, 1000, 800},
      {"past the table, its last entry", false, 9, 1000, 800},
      {"never below 5 percent", false, 0, 120, 50},
      {"under the durability flag", true, 5, 1000, 900},
      {"never below 30 percent under the flag", true, 0, 350, 300},
  };
  for (const auto& c : cases) {
    game::Airplane plane(model_);
    // The expected numbers below are percentages of this 1000, so a change to the model's values
    // has to stop the test here.
    ASSERT_EQ(plane.GetDurabilityMax(false), 1000);
    plane.durabilityMax_ = c.max;
    // Starting at the full maximum makes the cap visible: 1000 has to come down to 900 along with
    // the maximum.
    plane.durability_ = c.max;
    plane.shootDownDamageCount_ = c.damageCount;
    plane.shootDownCount_ = c.damageCount;
    GameForm::SettleShotDown(plane, false, c.durabilityUp);
    EXPECT_EQ(plane.durabilityMax_, c.expected) << c.name;
    EXPECT_EQ(plane.durability_, c.expected) << c.name << ": capped at the new maximum";
    EXPECT_EQ(plane.shootDownDamageCount_, c.damageCount + 1) << c.name;
    EXPECT_EQ(plane.shootDownCount_, c.damageCount + 1) << c.name;
  }
  // The second argument is the arena case. It puts the state back to normal and lifts a durability
  // of 0 to 1, while the maximum and the shoot-down count stay untouched.
  game::Airplane worn(model_);
  worn.durabilityMax_ = 1000;
  worn.durability_ = 0;
  worn.state_ = game::Airplane::STATE_FALL;
  GameForm::SettleShotDown(worn, true, false);
  EXPECT_EQ(worn.state_, game::Airplane::STATE_NORMAL) << "an arena battle only restores";
  EXPECT_EQ(worn.durability_, 1);
  EXPECT_EQ(worn.durabilityMax_, 1000);
  EXPECT_EQ(worn.shootDownCount_, 0);
}

TEST_F(BaseEntry, ShotDownAircraftGoToSalvageAndTheDepartureIsHandedBack) {
  AppData& app = App();
  const auto first = Plane(true);
  const auto kept = Plane(false);
  const auto second = Plane(true);
  // Weapons fitted and in the store are refilled; other parts keep theirs.
  const auto weaponModel = AddPartModel(0, CATEGORY_ARMS, true);
  const auto engineModel = AddPartModel(1, 0, false);
  const auto fitted = NewPart(weaponModel);
  const auto stored = NewPart(weaponModel);
  const auto engine = NewPart(engineModel);
  // An empty count and a leftover advUseMax_ of 3 make the refill show: the weapons must end with
  // 0 and a full count, the engine must still have its 3.
  for (const auto& part : {fitted, stored, engine}) {
    part->useNum_ = 0;
    part->advUseMax_ = 3;
  }
  // This weapon sits on an aircraft that ends up in salvage, so the refill has to reach aircraft
  // that leave the list as well.
  first->parts_[1][0] = fitted;
  app.parts_ = {stored, engine};
  // The held back 300 must be added to the money once and then cleared, or the next entry would
  // pay it again.
  app.save_->ints[AppData::SAVEI_DEPATURE_MONEY] = 300;
  const int64_t money = app.save_->lngs[AppData::SAVEL_MONEY];
  GameForm base;
  base._init();
  EXPECT_EQ(app.airplanes_, (std::vector<AirplanePtr>{kept}));
  EXPECT_EQ(app.salvageAirplanes_, (std::vector<AirplanePtr>{second, first})) << "the later one first";
  EXPECT_EQ(first->durabilityMax_, 900);
  EXPECT_EQ(kept->durabilityMax_, 1000);
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], money + 300);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_DEPATURE_MONEY], 0);
  for (const auto& weapon : {fitted, stored}) {
    EXPECT_EQ(weapon->advUseMax_, 0);
    EXPECT_EQ(weapon->useNum_, weapon->GetUseMax());
    // Without this check a GetUseMax of 0 would let an unfilled weapon pass the comparison above,
    // since the count started at 0.
    EXPECT_GE(weapon->useNum_, 1);
  }
  EXPECT_EQ(engine->advUseMax_, 3) << "not a weapon";
  EXPECT_EQ(base.state_, GameForm::STATE_PUB) << "without the opening";
  EXPECT_EQ(base.openWait_, 2);
  EXPECT_EQ(base.errFunc_, -1);
  EXPECT_TRUE(base.init_);
  EXPECT_EQ(base.GetSceneCursor(), (std::array<int32_t, 2>{120, 150}));
}

TEST_F(BaseEntry, AShortHandIsDealtUpToFiveAndAFullOneKept) {
  AppData& app = App();
  const struct {
    size_t before;
    size_t after;
  } cases[] = {{0, 5}, {3, 5}, {5, 5}, {7, 7}};
  for (const auto& c : cases) {
    app.cards_.clear();
    for (size_t i = 0; i < c.before; ++i) app.cards_.push_back(std::make_shared<game::Card>(game::Card::TYPE_HEAL, 2));
    // Copies the pointers, so the comparison after the entry asks for the very same card objects
    // and not just equal ones.
    const auto kept = app.cards_;
    GameForm base;
    base._init();
    // Must stop the test on a mismatch: std::equal reads as many cards as were held, and the loop
    // indexes up to c.after, so a shorter hand would be read past its end.
    ASSERT_EQ(app.cards_.size(), c.after) << c.before << " cards";
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), app.cards_.begin())) << "the hand held stays in front";
    for (size_t i = c.before; i < c.after; ++i) {
      EXPECT_GE(app.cards_[i]->value_, 1);
      EXPECT_LE(app.cards_[i]->value_, game::Card::VALUEMAX);
    }
    // The hands of 3, 5 and 7 hold heal cards alone, but the types dealt to them are not checked;
    // the first place is certain to be a dealt card just when the hand was empty.
    if (c.before == 0) {
      EXPECT_EQ(app.cards_[0]->type_, game::Card::TYPE_ATTACK) << "a hand without attack deals one";
    }
  }
}

TEST_F(BaseEntry, OnlyTheShapesOfTheKeptAircraftStayLoaded) {
  AppData& app = App();
  const auto plane = Plane(false);
  const int32_t own = plane->GetShapeIndex();
  ASSERT_GE(own, 0);
  // An index that the one aircraft in the list does not use. The array is sized other + 1 so that
  // it is the last valid place: with own at 0, other is 7 and the length 8.
  const int32_t other = own + 7;
  app.airplaneShape_ = sys::Array<std::shared_ptr<game::ShapeData>>(other + 1);
  const auto ownShape = std::make_shared<game::ShapeData>();
  app.airplaneShape_[own] = ownShape;
  app.airplaneShape_[other] = std::make_shared<game::ShapeData>();
  app.creatureShape_ = sys::Array<std::shared_ptr<game::ShapeData>>(1);
  app.creatureShape_[0] = std::make_shared<game::ShapeData>();
  GameForm base;
  base._init();
  EXPECT_EQ(app.airplaneShape_[own], ownShape) << "kept, not loaded again";
  EXPECT_EQ(app.airplaneShape_[other], nullptr);
  EXPECT_EQ(app.creatureShape_[0], nullptr);
}

// The same shot-down state that leads to salvage after a sortie is repaired here, because the
// arena flag is set. The entry also clears that flag, so the battle is counted once.
TEST_F(BaseEntry, AfterAnArenaBattleTheAircraftStayAndTheBattleCounts) {
  AppData& app = App();
  const auto plane = Plane(true);
  plane->durability_ = 0;
  app.save_->ints[AppData::SAVEI_IS_ARENA_BATTLE] = 1;
  const int32_t battles = app.save_->ints[AppData::SAVEI_ARENA_COUNT];
  GameForm base;
  // Has to be set before _init, which picks the state from it; the salvage test leaves it alone
  // and lands in STATE_PUB.
  base.openPub_ = true;
  base._init();
  EXPECT_EQ(app.airplanes_, (std::vector<AirplanePtr>{plane}));
  EXPECT_TRUE(app.salvageAirplanes_.empty());
  EXPECT_EQ(plane->state_, game::Airplane::STATE_NORMAL);
  EXPECT_EQ(plane->durability_, 1);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_ARENA_COUNT], battles + 1);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_IS_ARENA_BATTLE], 0);
  EXPECT_EQ(base.state_, GameForm::STATE_OPEN) << "the title asked for the opening";
}

// Eighteen hours are 18 x 3,600,000 = 64,800,000 ms. The first case is one millisecond short of
// that, the second exactly on it, and the third well past it but without FLAG_YARROW.
TEST_F(BaseEntry, TheResidentsPresentFlagComesEighteenHoursAfterTheStart) {
  AppData& app = App();
  const int64_t now = 1'000'000'000'000;
  // The time has to stand still between working out the creation time and the entry's own reading;
  // a single millisecond passing would turn the first case into the second.
  sys::ScopedClock clock(std::make_shared<testsupport::HeldClock>(now));
  const struct {
    const char* name;
    bool contract;
    int64_t age;  // since the game was created
    bool flag;
  } cases[] = {
      {"not yet", true, 64'799'999, false},
      {"just past", true, 64'800'000, true},
      {"without the contract", false, 100'000'000, false},
  };
  for (const auto& c : cases) {
    int64_t& flags = app.save_->lngs[AppData::SAVEL_FLAG];
    // The app data outlives the loop's cases, so FLAG_PRESENT set by the second case would
    // otherwise still be there in the third.
    flags &= ~(AppData::FLAG_YARROW | AppData::FLAG_PRESENT);
    if (c.contract) flags |= AppData::FLAG_YARROW;
    app.save_->lngs[AppData::SAVEL_OFFSETTIME] = 0;
    app.save_->lngs[AppData::SAVEL_CREATE_TIME] = AppData::GetTimeMillis() - c.age;
    app.save_->lngs[AppData::SAVEL_LAST_PRESENT_TIME] = -1;
    app.save_->ints[AppData::SAVEI_RESIDENT_PRESENT] = -1;
    GameForm base;
    base._init();
    EXPECT_EQ((app.save_->lngs[AppData::SAVEL_FLAG] & AppData::FLAG_PRESENT) != 0, c.flag) << c.name;
    // The first present waits 23 hours from the creation.
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_LAST_PRESENT_TIME],
              c.flag ? app.save_->lngs[AppData::SAVEL_CREATE_TIME] : -1)
        << c.name;
    // At 18 hours, 5 of the 23 are still to go, so setting the flag must not bring a present in
    // the same entry.
    EXPECT_EQ(app.save_->ints[AppData::SAVEI_RESIDENT_PRESENT], -1) << c.name << ": too early for a present";
  }
}

// The last two of the five characters count as visitors, and one leaves if it was in the battle
// team. With 3 and 4 flown, 5 - 2 = 3 remain; with 4 alone, 4 remain. Character 0 flew as well but
// is no visitor and stays.
TEST_F(BaseEntry, AChallengeSortieSendsItsVisitingPilotsHome) {
  AppData& app = App();
  auto area = std::make_shared<game::AreaData>();
  area->type_ = game::AreaData::TYPE_CHALLENGE;
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>(1);
  app.areaData_[0] = area;
  auto stage = std::make_shared<game::StageData>();
  stage->area_ = 0;
  // A marker value, so that the comparison at the end shows the entry worked the ratio out anew.
  stage->achieveRatio_ = -1;
  app.stageData_ = sys::Array<std::shared_ptr<game::StageData>>(1);
  app.stageData_[0] = stage;
  // Index 0 leads to the stage, whose area_ of 0 leads to the challenge area; this chain makes the
  // sortie a challenge.
  app.save_->ints[AppData::SAVEI_ADVENTURE_STAGE] = 0;
  app.save_->ints[AppData::SAVEI_ADVENTURE_RESULT] = 1;
  const struct {
    const char* name;
    bool firstVisitorFlew;  // the last but one of the list
    int32_t left;
  } cases[] = {
      {"both visitors flew: both leave", true, 3},
      {"only the last flew: only it leaves", false, 4},
  };
  for (const auto& c : cases) {
    sys::Array<std::shared_ptr<game::Character>> list(5);
    for (int32_t i = 0; i < list.Length(); ++i) list[i] = std::make_shared<game::Character>(i);
    app.characters_ = list;
    app.battleTeam_.fill(nullptr);
    app.battleTeam_[0] = list[0];
    app.battleTeam_[1] = list[4];
    if (c.firstVisitorFlew) app.battleTeam_[2] = list[3];
    GameForm base;
    base._init();
    EXPECT_EQ(app.characters_.Length(), c.left) << c.name;
    EXPECT_EQ(app.characters_[0], list[0]) << c.name;
    for (const auto& slot : app.battleTeam_) EXPECT_EQ(slot, nullptr) << c.name << ": the whole team is emptied";
    EXPECT_EQ(stage->achieveRatio_, stage->CalcAchieveRatio()) << c.name;
  }
}

// A pilot leaves when its id equals the saved consort id, it is not a member and its type is not
// 4. Each of the last three cases breaks one of these conditions.
TEST_F(BaseEntry, AConsortPilotGoesHomeUnlessItJoined) {
  AppData& app = App();
  app.save_->ints[AppData::SAVEI_ADVENTURE_STAGE] = -1;
  app.save_->ints[AppData::SAVEI_ADVENTURE_RESULT] = 1;
  app.save_->ints[AppData::SAVEI_ADVENTURE_CONSORT] = 7;
  const struct {
    const char* name;
    int32_t id;
    int32_t state;
    int32_t type;
    int32_t left;
  } cases[] = {
      {"the consort leaves", 7, 0, 0, 2},
      {"another pilot stays", 6, 0, 0, 3},
      {"a consort who joined stays", 7, game::Character::STATE_MEMBER, 0, 3},
      {"a consort of type 4 stays", 7, 0, 4, 3},
  };
  for (const auto& c : cases) {
    sys::Array<std::shared_ptr<game::Character>> list(3);
    list[0] = std::make_shared<game::Character>(0);
    list[1] = std::make_shared<game::Character>(1);
    list[2] = std::make_shared<game::Character>(c.id);
    list[2]->state_ = c.state;
    list[2]->type_ = c.type;
    app.characters_ = list;
    app.battleTeam_.fill(nullptr);
    app.battleTeam_[0] = list[2];
    GameForm base;
    base._init();
    EXPECT_EQ(app.characters_.Length(), c.left) << c.name;
    // Checks both directions: the slot is empty when the pilot left, and a pilot who stays keeps
    // its slot, unlike after a challenge sortie, where the team is emptied.
    EXPECT_EQ(app.battleTeam_[0] == nullptr, c.left == 2) << c.name << ": it leaves the team too";
  }
}

TEST_F(BaseEntry, EachEntryMakesTheCachedPictureAnewAndFinishingLetsItGo) {
  GameForm base;
  base._init();
  // Holding the picture here keeps the object alive after the form drops it, so IsDisposed can
  // still be asked.
  const auto first = base.offscreen_;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(base.errFunc_, -1) << "the entry ran to its end";
  // GetLayout is a callable member that may be unset, so it is tested before the call below.
  ASSERT_TRUE(first->GetLayout);
  std::array<int32_t, 4> layout{};
  first->GetLayout(layout[0], layout[1], layout[2], layout[3]);
  EXPECT_EQ(layout, (std::array<int32_t, 4>{240, 280, 3, 0})) << "the game view's size, format 3, filter 0";
  EXPECT_EQ(first->Density(), 1);
  ASSERT_TRUE(first->DynamicRender);
  EXPECT_FALSE(first->StaticRedner);
  // Enters again on the same form without Finish in between, so _init itself has to dispose of the
  // old picture.
  base._init();
  EXPECT_TRUE(first->IsDisposed()) << "the next entry's picture replaces it";
  ASSERT_NE(base.offscreen_, nullptr);
  EXPECT_NE(base.offscreen_, first);
  EXPECT_FALSE(base.offscreen_->IsDisposed());
  const auto second = base.offscreen_;
  base.Finish();
  EXPECT_EQ(base.offscreen_, nullptr);
  EXPECT_TRUE(second->IsDisposed());
}

}  // namespace
}  // namespace gametest
