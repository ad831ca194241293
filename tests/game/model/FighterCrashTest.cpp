// The crash of a battle unit: the animation chosen by kind, side and scene,
// the frame on which each ends, the bursts of explosions, the pilot bailing
// out, the casket and the fade.

#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/data/Character.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "tests/game/model/BodyKit.h"
#include "tests/support/game/DataKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::CreatureData;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;

// A battle screen that draws what the test says and records the caskets.
class Battle : public game::BattleForm {
 public:
  // Answers for any unit with the flag a test sets. It decides the animation of an own plane:
  // drawn gives the fall, not drawn the normal fade.
  bool CheckRenderUnit(const std::shared_ptr<FieldUnit>&) const override { return drawn; }
  void DropCasket(const std::shared_ptr<FieldUnit>& unit, bool rare) override {
    // Keeps the crash frame at the moment of the drop rather than the unit, so a test can check
    // both how many caskets fell and when.
    caskets.push_back(unit->fighter_->crashFrame_);
    lastRare = rare;
  }
  bool drawn = false;
  std::vector<int32_t> caskets;
  bool lastRare = false;
};

// Plane and Beast build a body and Join gives it a slot in a group. A test then starts the crash
// with CrashMode and steps it with Crash, one frame a call, until Crash returns true. The first
// call is frame 0, so a crash that ends on frame 20 takes 21 calls.
class FighterCrash : public BodyWorld {
 protected:
  void SetUp() override {
    BodyWorld::SetUp();
    battle_ = std::make_shared<Battle>();
    App().frmBattle_ = battle_;
    App().field_ = std::make_shared<game::Field>();
    // The count that CrashMode is expected to write into the unit's fall record.
    App().field_->battleCount_ = 4;
    App().effectData_ = AppData::AdjustDataList(sys::Array<game::EffectDataPtr>(
        {std::make_shared<game::EffectData>(EffectRow(game::EffectData::ID_EXPLOSION, 0, "1,0").Set(17, "8").Line())}));
    enemies_->type_ = FieldGroup::TYPE_ENEMY;
  }

  // A body of the side's group with a render rectangle of w x h.
  std::shared_ptr<Fighter> Plane(const std::shared_ptr<FieldGroup>& side, bool pilot, int32_t w = 40,
                                 int32_t h = 50) {
    // The rectangle is centred on x and stands on y = 0: 40 x 50 gives x -20, y -50. Its size
    // matters to the bursts test.
    const auto plane = BodyWorld::Plane(Shape(Pose(1, {-w / 2, -h, w, h}, {})));
    auto f = std::make_shared<Fighter>();
    f->Init(Fighter::COORDTYPE_LAND, plane, 1, pilot ? std::make_shared<game::Character>(3) : nullptr, 0, 0, 100,
            false, Fighter::DIR_RIGHT);
    Join(f, side);
    return f;
  }
  std::shared_ptr<Fighter> Beast(int32_t crashEffect, bool drops) {
    auto creature = Creature(CreatureData::AREA_SKY, Shape(Pose(1, {-20, -20, 40, 20}, {})));
    creature->crashEffect_ = crashEffect;
    creature->crashScale_ = 150;
    auto f = CreatureBody(creature);
    Join(f, enemies_)->isDropedItem_ = drops;
    return f;
  }
  // Links unit, group and body both ways. The side is judged by comparing with enemies_ itself, so
  // a third group would count as the player's.
  std::shared_ptr<FieldUnit> Join(const std::shared_ptr<Fighter>& f, const std::shared_ptr<FieldGroup>& side) {
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, f);
    unit->group_ = side;
    unit->view_ = view_;
    unit->type_ = side == enemies_ ? FieldUnit::TYPE_ENEMY : FieldUnit::TYPE_MEMBER;
    side->units_.push_back(unit);
    f->unit_ = unit;
    // The body refers to its unit only weakly and an enemy is taken out of its group when it dies,
    // so this list keeps the unit alive for the checks.
    units_.push_back(unit);
    return unit;
  }
  // Calls Crash until it ends; the number of calls.
  static int32_t RunCrash(Fighter& f) {
    // The call that returns true is counted too. The limit of 200 turns a crash that never ends
    // into a wrong count instead of a hang. Calls made before this one are not included.
    int32_t calls = 1;
    while (!f.Crash() && calls < 200) ++calls;
    return calls;
  }
  int32_t Requested(int32_t se) { return App().playSeTable_[se]; }
  int32_t Count3D(int32_t id) {
    int32_t n = 0;
    for (const auto& o : App().objects_) n += o[AppData::EFF3DP_ID] == id ? 1 : 0;
    return n;
  }

  std::shared_ptr<Battle> battle_;
  std::shared_ptr<game::Viewport> view_ = std::make_shared<game::Viewport>();
  std::shared_ptr<FieldGroup> mine_ = std::make_shared<FieldGroup>();
  std::shared_ptr<FieldGroup> enemies_ = std::make_shared<FieldGroup>();
  std::vector<std::shared_ptr<FieldUnit>> units_;
};

TEST_F(FighterCrash, TheAnimationFollowsKindSideAndScene) {
  struct Case {
    const char* what;
    bool enemy, creature, scene, drawn;
    int32_t creatureEffect, want, sound;
  };
  // A sound of -1 means that neither of the two sounds checked below may be requested. For a
  // creature its own effect decides, and -1 there falls back to the normal fade even in the scene.
  const Case cases[] = {
      {"enemy plane elsewhere", true, false, false, false, 0, Fighter::CRASHEFF_NORMAL, 25},
      {"enemy plane in the scene", true, false, true, false, 0, Fighter::CRASHEFF_FALL, -1},
      {"own plane drawn", false, false, false, true, 0, Fighter::CRASHEFF_FALL, 17},
      {"own plane not drawn", false, false, false, false, 0, Fighter::CRASHEFF_NORMAL, 25},
      {"creature without an effect", true, true, true, false, -1, Fighter::CRASHEFF_NORMAL, 25},
      {"exploding creature", true, true, true, false, 2, Fighter::CRASHEFF_EXPLOSION, 17},
  };
  for (const auto& c : cases) {
    // A fresh table for each case, or a sound requested by an earlier case would still be counted.
    App().playSeTable_ = game::IntArray(AppData::RESSOUND_END);
    battle_->drawn = c.drawn;
    auto f = c.creature ? Beast(c.creatureEffect, false) : Plane(c.enemy ? enemies_ : mine_, true);
    // A leftover frame, to show that CrashMode starts the count again from 0.
    f->crashFrame_ = 7;
    f->CrashMode(c.scene);
    EXPECT_EQ(f->GetCrashEffect(), c.want) << c.what;
    EXPECT_EQ(f->state_, Fighter::STATE_CRASH) << c.what;
    EXPECT_TRUE(f->IsShootDown()) << c.what;
    EXPECT_EQ(f->crashFrame_, 0) << c.what;
    const auto unit = f->unit_.lock();
    EXPECT_EQ(unit->records_[FieldUnit::RECORD_FALL], 4) << c.what;
    EXPECT_EQ(unit->fukidashiNo_, AppData::FUKIDASHI_HOGYA) << c.what;
    // Checks both sounds each time: the expected one must be requested and the other must not.
    for (int32_t se : {17, 25}) EXPECT_EQ(Requested(se) != 0, se == c.sound) << c.what << " " << se;
  }
}

TEST_F(FighterCrash, FallsEndOnTheirFrame) {
  struct Case {
    const char* what;
    bool creature, pilot, drops;
    int32_t calls;
  };
  // With the first call as frame 0, these end on frames 60, 30, 30 and 47. A pilot or a drop makes
  // the fall longer.
  const Case cases[] = {
      {"plane with a pilot", false, true, false, 61},
      {"plane without a pilot", false, false, false, 31},
      {"creature", true, false, false, 31},
      {"creature with a drop", true, false, true, 48},
  };
  for (const auto& c : cases) {
    battle_->caskets.clear();
    auto f = c.creature ? Beast(Fighter::CRASHEFF_FALL, c.drops) : Plane(enemies_, c.pilot);
    f->CrashMode(true);
    // The counts hold for the fall alone, so another animation stops the test here.
    ASSERT_EQ(f->GetCrashEffect(), Fighter::CRASHEFF_FALL) << c.what;
    const auto unit = f->unit_.lock();
    EXPECT_EQ(RunCrash(*f), c.calls) << c.what;
    EXPECT_EQ(f->state_, Fighter::STATE_DEAD) << c.what;
    // An enemy leaves its group.
    EXPECT_EQ(std::find(enemies_->units_.begin(), enemies_->units_.end(), unit), enemies_->units_.end()) << c.what;
    // The list holds crash frames: one casket on frame 20 when the creature carries a drop,
    // otherwise none.
    EXPECT_EQ(battle_->caskets, c.drops ? std::vector<int32_t>{20} : std::vector<int32_t>{}) << c.what;
  }
  // A falling plane dips its nose by a degree a frame for ten frames.
  auto f = Plane(mine_, true);
  f->CrashMode(true);
  // Twelve calls run frames 0 to 11, past the ten frames of dipping but well short of the end on
  // frame 60.
  for (int32_t k = 0; k < 12; ++k) f->Crash();
  // The angle is in tenths of a degree: ten frames of one degree make 100, and the remaining calls
  // add nothing.
  EXPECT_FLOAT_EQ(f->rotate_, 100);
  EXPECT_FALSE(f->pilotVisible_);  // the pilot of the player's side bailed out
  EXPECT_EQ(Count3D(AppData::EFF3D_ESCAPE), 1);
  EXPECT_EQ(f->state_, Fighter::STATE_CRASH);
  EXPECT_NE(std::find(mine_->units_.begin(), mine_->units_.end(), f->unit_.lock()), mine_->units_.end());
}

TEST_F(FighterCrash, BurstsGrowWithTheSizeOfTheBody) {
  // A body's area gives the bursts in hundredths; the fraction is a chance
  // of one more, so a body whose area falls between two counts may show
  // either.
  struct Case {
    int32_t w, h, fewest, most;
  };
  // The small body may show no burst or one, as chance decides. For the large one both bounds are
  // 3, so its count is exact.
  for (const Case c : {Case{40, 50, 0, 1}, Case{100, 100, 3, 3}}) {
    // Objects of the previous body would otherwise be counted again and would shift the indices
    // used below.
    App().objects_.clear();
    auto f = Plane(enemies_, true, c.w, c.h);
    f->CrashMode(true);
    // A single call: all the bursts must be put up on the first frame.
    f->Crash();
    const int32_t bursts = Count3D(AppData::EFF3D_EXPLOSION_L);
    ASSERT_GE(bursts, c.fewest) << c.w;
    ASSERT_LE(bursts, c.most) << c.w;
    for (int32_t k = 0; k < bursts; ++k) {
      // Three bursts carry the frames 0, -1 and -2, so each starts one frame after the one before
      // it. They must stand at the head of the list in that order.
      EXPECT_EQ(App().objects_[static_cast<size_t>(k)][AppData::EFF3DP_FRAME], -k) << c.w;
    }
  }
  EXPECT_NE(Requested(16), 0);
}

TEST_F(FighterCrash, AnEscortDoesNotBailOut) {
  auto f = Plane(mine_, true);
  // The flag is the only difference from the falling plane whose pilot is out after the same
  // twelve calls.
  f->escort_ = true;
  f->CrashMode(true);
  for (int32_t k = 0; k < 12; ++k) f->Crash();
  EXPECT_TRUE(f->pilotVisible_);
  EXPECT_EQ(Count3D(AppData::EFF3D_ESCAPE), 0);
}

TEST_F(FighterCrash, AnExplodingUnitVanishesAndDiesOnFrameTwenty) {
  auto f = Beast(Fighter::CRASHEFF_EXPLOSION, false);
  App().AddEffectObject(view_, f, game::EffectData::ID_EXPLOSION, 0, 0, 0, 0);  // one of its own, cleared
  f->SetPosition(50, 10, 30);
  f->speed_ = 2;
  f->CrashMode(true);
  EXPECT_FALSE(f->Crash());
  // One effect is left, not two: the blast takes the place of the effect added above.
  ASSERT_EQ(App().effectObjects_.size(), 1u);
  const auto& blast = App().effectObjects_[0];
  EXPECT_TRUE(blast->Check(game::EffectData::FLAG_REF_ONLY));
  EXPECT_FLOAT_EQ(blast->param_[game::Effect::PARAM_X], 50);
  // The scale comes from the creature's crashScale_, which Beast sets to 150.
  EXPECT_FLOAT_EQ(blast->param_[game::Effect::PARAM_SCALE_X], 150);
  EXPECT_NEAR(blast->param_[game::Effect::PARAM_VX], 2, 1e-4);
  EXPECT_EQ(blast->resistance_, 150);
  EXPECT_EQ(view_->shakeScale_, 3);
  // The body is still shown on the first frame, under the blast, and is hidden from the second
  // call on.
  EXPECT_TRUE(f->visible_);
  EXPECT_FALSE(f->Crash());
  EXPECT_FALSE(f->visible_);
  // Two calls were made above, so 19 more give 21, which is frame 20.
  EXPECT_EQ(RunCrash(*f), 19);
  EXPECT_EQ(f->state_, Fighter::STATE_DEAD);
}

TEST_F(FighterCrash, AFadeTurnsRedAndDark) {
  auto f = Plane(enemies_, true);
  // Shot down in the middle of a hit's green flash: the fade takes the
  // silhouette over whole, at full strength.
  f->SetSilhouette(orvel::Graphics::GetColorOfRGB(0, 255, 0), 10, sys::Array<int32_t>{0, 255, 0}, true);
  f->CrashMode(false);
  ASSERT_EQ(f->GetCrashEffect(), Fighter::CRASHEFF_NORMAL);
  f->Crash();
  EXPECT_TRUE(f->silhouette_);
  EXPECT_FALSE(f->silhouetteBlend_);
  // A single full value replaces the flash's three-step pattern, and blending is off, so nothing
  // of the green pulse remains.
  EXPECT_EQ(std::vector<int32_t>(f->silhouetteAlpha_.begin(), f->silhouetteAlpha_.end()), std::vector<int32_t>{255});
  EXPECT_EQ(f->silhouetteLength_, 2);
  EXPECT_EQ(f->silhouetteColor_, orvel::Graphics::GetColorOfRGB(255, 255, 255));
  EXPECT_EQ(f->alpha_, 255);
  // Ten more calls make eleven, so the last one ran frame 10. By then the white silhouette has
  // gone black and the body is fully transparent.
  for (int32_t k = 0; k < 10; ++k) f->Crash();
  EXPECT_EQ(f->alpha_, 0);  // from frame 10 on
  EXPECT_EQ(f->silhouetteColor_, orvel::Graphics::GetColorOfRGB(0, 0, 0));
  // Eleven calls and ten more make 21, so the fade also ends on frame 20.
  EXPECT_EQ(RunCrash(*f), 10);
}

}  // namespace
}  // namespace gametest
