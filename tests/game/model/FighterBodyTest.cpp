// The body of a battle unit: set-up, facing, height and idle bob, the
// propeller and undercarriage counters, move vectors, knock-back, shake,
// vapour trails and what entering each state does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/data/StageData.h"
#include "game/model/Effect.h"
#include "game/model/Parts.h"
#include "tests/game/model/BodyKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::CreatureData;
using game::Fighter;
using game::ShapePoint;

// The tests build a fighter on a plane or creature model, set its fields by hand, run one call or
// a few frames of Update, and compare the fields afterwards. Skills 0 to 9 exist in each test as
// plain entries that Lasting turns into ones with a duration. Because the fields are set directly,
// many tests depend on the order of their steps: a later check often builds on the state an
// earlier one left.
class FighterBody : public BodyWorld {
 protected:
  static constexpr int32_t SKILLS = 10;

  void SetUp() override {
    BodyWorld::SetUp();
    App().skillData_ = PlainSkills(SKILLS);
  }

  // The skill is handed out by reference, so a change shows for each fighter of the test. The id
  // must be below SKILLS.
  game::SkillData& Skill(int32_t id) { return *App().skillData_[id]; }

  // Skill id lasts three turns; type 0 passive, 1 active.
  game::SkillData& Lasting(int32_t id, int32_t type = game::SkillData::TYPE_PASSIVE) {
    auto& skill = Skill(id);
    // A first duration above 0 is what lets a skill become a permanent enchantment at set-up. A
    // skill left at 0 gives none.
    skill.enchantTurn_ = sys::Array<int32_t>{3, 3};
    skill.type_ = type;
    return skill;
  }

  // An aircraft with two vapour points, one behind the body (y < 0), whose
  // model leaves vapour.
  std::shared_ptr<Fighter> VapourPlane() {
    // The order of the points matters: the first vapour point fills slot 0 of lastVapour_ and the
    // second fills slot 1, which later tests read by number.
    const auto flight = Pose(1, {-20, -10, 40, 16},
                             {{ShapePoint::TYPE_VAPOUR, -5, -3, 1}, {ShapePoint::TYPE_VAPOUR, 5, 3, 1},
                              {ShapePoint::TYPE_NOZZLE, -9, 0, 1}});
    // Without this flag on the model, SetVapour(true) has no effect.
    auto f = PlaneBody(Plane(Shape(flight), [](game::AirplaneData& m) { m.flag_ |= game::AirplaneData::FLAG_VAPOUR; }));
    f->SetVapour(true);
    return f;
  }

  static std::shared_ptr<game::FieldUnit> Place(const std::shared_ptr<Fighter>& fighter,
                                                const std::shared_ptr<game::FieldGroup>& group) {
    return PlaceInGroup(fighter, group);
  }
};

TEST_F(FighterBody, AircraftSetUpStartsThePropellerAndFillsTheStatus) {
  struct Case {
    int32_t pattern, speed, propeller;
    bool turning;
  };
  // Frame 3 is the parked propeller. Pattern 0 without speed starts parked, pattern 0 with speed
  // starts turning from frame 0, and pattern 1 starts at frame 0 without turning.
  const Case cases[] = {{0, 0, 3, false}, {0, 5, 0, true}, {1, 0, 0, false}};
  const auto plane = Plane(Shape(Pose(1, {0, 0, 10, 10}, {})));
  for (const auto& c : cases) {
    Fighter f;
    // A value other than 0 is planted first, so the check below proves that Init resets the frame.
    f.frame_ = 9;
    f.Init(Fighter::COORDTYPE_FLY, plane, c.pattern, nullptr, 40, c.speed, 150, true, Fighter::DIR_LEFT);
    EXPECT_EQ(f.propeller_, c.propeller) << c.pattern << " " << c.speed;
    EXPECT_EQ(f.isRotatePropeller_, c.turning) << c.pattern << " " << c.speed;
    EXPECT_EQ(f.tireDownRaio_, 40);
    EXPECT_EQ(f.scale_, 150);
    EXPECT_FLOAT_EQ(f.rotate_, 270);
    EXPECT_TRUE(f.flip_);  // the model is drawn facing right
    EXPECT_EQ(f.state_, Fighter::STATE_NORMAL);
    EXPECT_EQ(f.frame_, 0);
    EXPECT_EQ(f.status_, f.statusMax_);
    EXPECT_EQ(f.lastVapour_[6][0], Fighter::NO_VALUE);
    EXPECT_EQ(f.enchantTable_.size(), 4u);
  }

  auto creature = Creature(CreatureData::AREA_SKY);
  // The creature is drawn facing left, so facing left needs no mirroring. The aircraft above,
  // drawn facing right, is flipped for the same direction.
  creature->dir_ = Fighter::DIR_LEFT;
  Fighter c;
  c.Init(Fighter::COORDTYPE_LAND, creature, 7, 100, false, Fighter::DIR_LEFT);
  EXPECT_EQ(c.pattern_, 1);
  EXPECT_EQ(c.level_, 7);
  EXPECT_FALSE(c.flip_);
  EXPECT_EQ(c.enchantTable_.size(), 4u);
}

// Permanent enchantments come from the effects of the mounted parts and from the pilot's skills.
// Of the five skills the pilot knows, two qualify: the passive one and the active one that is
// equipped. An active skill not equipped, one that costs fuel and one without a duration are left
// out.
TEST_F(FighterBody, SetUpPutsOnPermanentEnchantmentsOfThePartsAndThePilot) {
  constexpr int32_t PART_SKILL = 2, PASSIVE = 3, EQUIPPED = 4, UNEQUIPPED = 5, SUNG = 6, NO_DURATION = 7;
  Lasting(PART_SKILL);
  Lasting(PASSIVE);
  Lasting(EQUIPPED, game::SkillData::TYPE_ACTIVE);
  Lasting(UNEQUIPPED, game::SkillData::TYPE_ACTIVE);
  Lasting(SUNG, game::SkillData::TYPE_ACTIVE).fuels_ = sys::Array<int32_t>{5};
  Skill(NO_DURATION).type_ = game::SkillData::TYPE_PASSIVE;  // its first duration is 0
  auto effect = std::make_shared<game::SpecialEffectData>();
  effect->enchantSkill_ = PART_SKILL;
  auto plain = std::make_shared<game::SpecialEffectData>();  // gives no enchantment
  App().specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>{effect, plain};

  const auto plane = Plane(Shape(Pose(1, {0, 0, 10, 10}, {})));
  const auto armour = AddPartModel(10, 5, false);
  auto first = NewPart(armour);
  // Each entry starts with an index into specialEffectData_, followed by its value. Index 0
  // carries the enchantment with 5, while index 1 points to the plain effect, so its 9 must not
  // turn up anywhere.
  first->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{0, 5, 0, 0}, game::IntArray{1, 9, 0, 0}};
  auto second = NewPart(armour);
  second->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{0, 7, 0, 0}};
  plane->parts_[0][0] = first;
  plane->parts_[0][3] = second;

  auto pilot = std::make_shared<game::Character>(3);
  pilot->skillLevel_ = sys::Array<int8_t>(SKILLS);
  for (int32_t id : {PASSIVE, EQUIPPED, UNEQUIPPED, SUNG, NO_DURATION}) pilot->skillLevel_[id] = 10;
  // This lowers one skill after the loop gave each of them level 10, so the two pilot enchantments
  // end with different levels. Level 1 gives the value 10 and level 10 gives 100.
  pilot->skillLevel_[PASSIVE] = 1;
  pilot->equipSkill_ = game::ShortArray{EQUIPPED, SUNG, -1, -1};

  // The fighter has to be owned by a shared_ptr here. Its own enchantments refer back to it
  // through the weak pointer from_, and that could not be locked for a fighter on the stack.
  auto f = std::make_shared<Fighter>();
  f->Init(Fighter::COORDTYPE_FLY, plane, 1, pilot, 0, 0, 100, false, Fighter::DIR_RIGHT);
  std::vector<int32_t> ids;
  for (const auto& e : f->enchants_) ids.push_back(e->skillId_);
  EXPECT_EQ(ids, (std::vector<int32_t>{PART_SKILL, PASSIVE, EQUIPPED}));
  for (const auto& e : f->enchants_) {
    EXPECT_EQ(e->turn_, -1) << e->skillId_;  // they never run out
    EXPECT_EQ(e->from_.lock(), f) << e->skillId_;
  }
  // The two parts' entries add up on one enchantment.
  EXPECT_EQ(f->SearchEnchant(PART_SKILL)->value_, 12);
  EXPECT_EQ(f->SearchEnchant(PART_SKILL)->level_, 1);
  EXPECT_EQ(f->SearchEnchant(PASSIVE)->value_, 10);
  EXPECT_EQ(f->SearchEnchant(EQUIPPED)->level_, 10);
  EXPECT_EQ(f->SearchEnchant(EQUIPPED)->value_, 100);
  // The lanes show what was put on.
  size_t shown = 0;
  for (const auto& lane : f->enchantTable_) shown += lane.size();
  EXPECT_EQ(shown, 3u);

  // A creature body gets none.
  auto c = std::make_shared<Fighter>();
  c->Init(Fighter::COORDTYPE_LAND, Creature(CreatureData::AREA_SKY), 1, 100, false, Fighter::DIR_RIGHT);
  EXPECT_TRUE(c->enchants_.empty());
}

// The tilt is the angle less the base angle, 90 facing right and 270 facing left, and it is
// subtracted from the new base. From 100 facing right the tilt is 10, so facing left gives 270 -
// 10 = 260. The mirroring happens even if the direction stays the same: 80 has a tilt of -10 and
// becomes 100. With init set, the tilt is dropped and the base angle is taken.
TEST_F(FighterBody, TurningMirrorsTheTiltAboutTheNewBaseAngle) {
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  struct Case {
    Fighter::Direction from;
    float rotate;
    Fighter::Direction to;
    bool init;
    float want;
  };
  const Case cases[] = {
      {Fighter::DIR_RIGHT, 100, Fighter::DIR_LEFT, false, 260},
      {Fighter::DIR_LEFT, 250, Fighter::DIR_RIGHT, false, 110},
      {Fighter::DIR_RIGHT, 80, Fighter::DIR_RIGHT, false, 100},
      {Fighter::DIR_RIGHT, 100, Fighter::DIR_LEFT, true, 270},
  };
  for (const auto& c : cases) {
    f->dir_ = c.from;
    f->rotate_ = c.rotate;
    f->SetDirection(c.to, c.init);
    EXPECT_FLOAT_EQ(f->rotate_, c.want) << c.from << " " << c.rotate;
    EXPECT_EQ(f->flip_, c.to == Fighter::DIR_LEFT);
  }
  // These two checks rely on the last case of the table having left the fighter facing left.
  EXPECT_EQ(f->GetRotateSign(), -1);
  EXPECT_EQ(f->GetBaseRotate(), 270);
}

// h_ is the base height plus the bob, 3 times the sine of the angle, and GetH gives the height
// without it. Whoever sets a height through SetH or AddH moves the base and keeps the bob on top.
TEST_F(FighterBody, IdleBobRaisesTheHeightButNotTheBaseHeight) {
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));  // propeller: amplitude 3, step 10
  f->SetH(5);
  // Nine steps of 10 reach 90 degrees, the top of the bob, so h_ is 5 + 3 = 8.
  for (int32_t k = 0; k < 9; ++k) f->UpdateUpDown();
  EXPECT_EQ(f->upDownAngle_, 90);
  EXPECT_FLOAT_EQ(f->h_, 8);
  EXPECT_FLOAT_EQ(f->baseH_, 5);
  EXPECT_FLOAT_EQ(f->GetH(), 5);
  f->SetH(2);
  EXPECT_FLOAT_EQ(f->h_, 5);
  // The base goes from 2 to 3, and with the bob of 3 still added h_ is now 6. The last check
  // starts from that 6.
  f->AddH(1);
  EXPECT_FLOAT_EQ(f->baseH_, 3);
  f->upDownEnable_ = false;
  f->UpdateUpDown();
  EXPECT_EQ(f->upDownAngle_, 90);
  f->SetUpdownAngle(270);
  // At 270 degrees the bob is -3. h_ stays at 6, so the height without the bob comes out as 6 + 3
  // = 9.
  EXPECT_FLOAT_EQ(f->GetH(), 9);  // the height stays, the bob counted is -3
}

TEST_F(FighterBody, StoppingPropellerParksAfterItShowsFrameZero) {
  const auto plane = Plane(Shape(Pose(1, {0, 0, 10, 10}, {})));
  auto f = std::make_shared<Fighter>();
  // At speed 100 the counter passes 99 on each update, so the propeller moves on by one frame
  // every time.
  f->Init(Fighter::COORDTYPE_LAND, plane, 1, nullptr, 0, 100, 100, false, Fighter::DIR_RIGHT);
  f->Update();
  EXPECT_EQ(f->propeller_, 1);
  f->StopPropeller();
  std::vector<int32_t> frames;
  for (int32_t k = 0; k < 4; ++k) {
    f->Update();
    frames.push_back(f->propeller_);
  }
  // Frames run 0, 1, 2, and a stopping propeller does not park from wherever it is. From frame 1
  // it goes on through 2 and 0 before it takes the parked frame 3 and stays there.
  EXPECT_EQ(frames, (std::vector<int32_t>{2, 0, 3, 3}));
  f->RotatePropeller(50);
  f->Update();
  EXPECT_EQ(f->propeller_, 1);  // starts again at frame 1; 50 has not passed 99
  f->Update();
  // The second 50 brings the count to 100, which passes 99, so the frame moves on from 1 to 2.
  EXPECT_EQ(f->propeller_, 2);
  // With true the propeller parks at once, without turning on to frame 0 first.
  f->StopPropeller(true);
  EXPECT_EQ(f->propeller_, 3);

  // Without a propeller speed it never stops by itself.
  auto idle = std::make_shared<Fighter>();
  idle->Init(Fighter::COORDTYPE_LAND, plane, 1, nullptr, 0, 0, 100, false, Fighter::DIR_RIGHT);
  idle->propeller_ = 1;
  for (int32_t k = 0; k < 50; ++k) idle->Update();
  EXPECT_EQ(idle->propeller_, 1);
}

TEST_F(FighterBody, UndercarriageMovesByTenAndStopsAtItsEnds) {
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  // 95 + 10 would be 105, so the value has to be held at 100. Reaching the end also sets the
  // movement back to 0.
  f->tireDownRaio_ = 95;
  f->SetTireState(1);
  f->Update();
  EXPECT_EQ(f->tireDownRaio_, 100);
  EXPECT_EQ(f->tireUpDownState_, 0);
  // At an end, a request to go further the same way is ignored. Otherwise the state would claim a
  // movement that cannot happen.
  f->SetTireState(1);
  EXPECT_EQ(f->tireUpDownState_, 0);
  f->SetTireState(-1);
  f->Update();
  EXPECT_EQ(f->tireDownRaio_, 90);
  EXPECT_EQ(f->tireUpDownState_, -1);
  f->SetTireState(0);
  f->Update();
  EXPECT_EQ(f->tireDownRaio_, 90);
  // The lower end works the same way: 5 - 10 is held at 0 and the movement stops.
  f->tireDownRaio_ = 5;
  f->SetTireState(-1);
  f->Update();
  EXPECT_EQ(f->tireDownRaio_, 0);
  EXPECT_EQ(f->tireUpDownState_, 0);
  f->SetTireState(-1);
  EXPECT_EQ(f->tireUpDownState_, 0);
}

TEST_F(FighterBody, MoveVectorsFollowTheHeading) {
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  f->speed_ = 2;
  // Angle 90 points to the right along x, so the whole speed of 2 lies in the x part and no height
  // is gained.
  const auto v = f->GetMoveVectorSpeed();
  EXPECT_NEAR(v[0], 2, 1e-5);
  EXPECT_NEAR(v[2], 0, 1e-5);
  // The up vector must be at right angles to the nose and still point upwards when the unit faces
  // left. A plain quarter turn from the nose would point down for one of the two directions.
  for (float r : {90.0f, 270.0f, 45.0f}) {
    f->rotate_ = r;
    const auto up = f->GetUpVector();
    EXPECT_GT(up[2], 0) << r;
    const auto front = f->GetFrontVector();
    EXPECT_NEAR(up[0] * front[0] + up[2] * front[2], 0, 1e-5) << r;
  }
  f->rotate_ = 90;
  f->shotReactionScale_ = 0.5f;
  f->shockVector_ = {1, 2, 3};
  EXPECT_NEAR(f->GetMoveVectorBase()[0], 1.5f, 1e-5);
  // The full vector is the base vector plus the shock: 1.5 + 1 = 2.5 along x, and 0 + 2 = 2 along
  // y.
  const auto m = f->GetMoveVector();
  EXPECT_NEAR(m[0], 2.5f, 1e-5);
  EXPECT_NEAR(m[1], 2, 1e-5);
  // With the shock cleared, the update moves the unit by the base vector alone, 1.5. It also cuts
  // the recoil to a quarter, from 0.5 to 0.125, and keeps the movement in qvx_ while vx_ goes back
  // to 0.
  f->shockVector_ = {0, 0, 0};
  f->Update();
  EXPECT_NEAR(f->x_, 1.5f, 1e-5);
  EXPECT_FLOAT_EQ(f->shotReactionScale_, 0.125f);
  EXPECT_NEAR(f->qvx_, 1.5f, 1e-5);
  EXPECT_FLOAT_EQ(f->vx_, 0);

  // A falling creature drops faster and faster, at 2 a frame after 10.
  auto c = CreatureBody(Creature(CreatureData::AREA_SKY));
  c->ChangeState(Fighter::STATE_CRASH);
  c->crashEffect_ = Fighter::CRASHEFF_FALL;
  // Measured at crash frame 0, this takes the creature's own movement out of the comparison, so
  // what remains is the extra drop.
  const float start = c->GetMoveVectorBase()[2];
  c->crashFrame_ = 10;
  EXPECT_NEAR(c->GetMoveVectorBase()[2], start - 2, 1e-5);
}

TEST_F(FighterBody, ShockIsReducedByTheLastMovementThatWay) {
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  struct Case {
    float shock, want;
  };
  // With 3 moved along x in the last frame, a shock of 5 the same way counts for 2. One of 2 is
  // used up and gives 0 rather than -1, and one of -5 against the movement keeps its full
  // strength.
  for (const Case c : {Case{5, 2}, Case{2, 0}, Case{-5, -5}}) {
    f->shockVector_ = {0, 0, 0};
    f->qvx_ = 3;
    f->Shock(c.shock, 0, 0);
    EXPECT_FLOAT_EQ(f->shockVector_[0], c.want) << c.shock;
  }
  f->shockVector_ = {0, 0, 0};
  f->qvx_ = 0;
  // The fourth argument sets the strength and the first three just the direction. (3, 4, 0) has
  // length 5, so strength 10 doubles it to (6, 8, 0).
  f->Shock(3, 4, 0, 10);
  EXPECT_NEAR(f->shockVector_[0], 6, 1e-5);
  EXPECT_NEAR(f->shockVector_[1], 8, 1e-5);
  // A direction of length 0 cannot be scaled to a strength, and a NaN would spread into the
  // position. Both calls must leave the shock as it was.
  f->Shock(0, 0, 0, 10);
  f->Shock(NAN, 0, 0, 10);
  EXPECT_NEAR(f->shockVector_[0], 6, 1e-5);
}

TEST_F(FighterBody, KnockBackStaysInRangeAndDriftsBackSlowly) {
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  f->SetPosition(100, 0, 50);
  f->Shock(40, 0, 0);
  float farthest = 0;
  int32_t frames = 0;
  // The frames == 0 part makes sure at least one update runs. The limit of 100 ends the loop if
  // the shock does not die out.
  while ((f->shockVector_[0] != 0 || frames == 0) && frames < 100) {
    f->Update();
    farthest = std::max(farthest, f->x_ - 100);
    ++frames;
  }
  EXPECT_NEAR(farthest, 60, 1e-3);  // the x range
  float last = f->x_ - 100;
  for (int32_t k = 0; k < 200 && last >= 1; ++k) {
    f->Update();
    const float here = f->x_ - 100;
    // The way back is limited twice, to 3 a frame and to half the distance left. At 60 away the
    // limit is 3 and at 4 away it is 2, so the unit slows near its place and does not overshoot
    // it.
    EXPECT_LE(last - here, 3 + 1e-4) << k;
    EXPECT_LE(last - here, last * 0.5f + 1e-4) << k;
    EXPECT_GE(here, 0) << k;
    last = here;
  }
  EXPECT_LT(last, 1);

  // A dead unit loses its knock-back at once.
  f->ChangeState(Fighter::STATE_DEAD);
  f->Shock(10, 0, 0);
  f->UpdateShock();
  EXPECT_EQ(f->shockVector_, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(FighterBody, LandCreatureKeepsToTheGround) {
  auto land = CreatureBody(Creature(CreatureData::AREA_LAND));
  // The heading, the speed and the shock all push the land creature upwards, yet both its heights
  // must stay 0. The sky creature with the same heading shows that the movement itself works: 5
  // frames at 5 give 25.
  land->rotate_ = 0;  // straight up
  land->speed_ = 5;
  land->Shock(0, 0, 20);
  auto sky = CreatureBody(Creature(CreatureData::AREA_SKY));
  sky->rotate_ = 0;
  sky->speed_ = 5;
  for (int32_t k = 0; k < 5; ++k) {
    land->Update();
    sky->Update();
    EXPECT_FLOAT_EQ(land->h_, 0) << k;
    EXPECT_FLOAT_EQ(land->baseH_, 0) << k;
  }
  EXPECT_NEAR(sky->baseH_, 25, 1e-3);
  EXPECT_FALSE(land->IsFlying());
  EXPECT_TRUE(sky->IsFlying());
  EXPECT_EQ(land->GetArea(), CreatureData::AREA_LAND);
  // The area can be changed on the fighter after set-up, and GetArea returns the new one.
  land->SetArea(CreatureData::AREA_MARINE);
  EXPECT_EQ(land->GetArea(), CreatureData::AREA_MARINE);
}

TEST_F(FighterBody, EffectsInTheMoveBufferFollowOneFrame) {
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  auto e = std::make_shared<game::Effect>();
  // An effect in this buffer is carried along by the unit's movement of one update, 4 along x and
  // -2 in height, and is then let go. The second update moves the unit again but leaves the effect
  // at 4.
  f->effectMoveBuffer_.push_back(e);
  f->vx_ = 4;
  f->vh_ = -2;
  f->Update(false);
  EXPECT_FLOAT_EQ(e->param_[game::Effect::PARAM_X], 4);
  EXPECT_FLOAT_EQ(e->param_[game::Effect::PARAM_H], -2);
  EXPECT_TRUE(f->effectMoveBuffer_.empty());
  f->vx_ = 4;
  f->Update(false);
  EXPECT_FLOAT_EQ(e->param_[game::Effect::PARAM_X], 4);
}

TEST_F(FighterBody, ShakeSwingsAndSettles) {
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  EXPECT_EQ(f->GetShakeOffset(), (std::array<int32_t, 3>{0, 0, 0}));
  f->Shake();
  struct Case {
    int32_t frame;
    std::array<int32_t, 3> want;
  };
  // The sideways part changes sign from frame 0 to frame 1, the lift of 3 belongs to frame 0, and
  // by frame 10 the shake is over. The frame is set by hand, so no update is needed between the
  // cases.
  for (const Case c : {Case{0, {2, 0, 3}}, Case{1, {-2, 0, 0}}, Case{5, {-2, 0, 0}}, Case{10, {0, 0, 0}}}) {
    f->shakeFrame_ = c.frame;
    EXPECT_EQ(f->GetShakeOffset(), c.want) << c.frame;
  }
  auto land = CreatureBody(Creature(CreatureData::AREA_LAND));
  land->Shake(0);
  // A land creature gets no lift, so it does not leave the ground while it shakes.
  EXPECT_EQ(land->GetShakeOffset(), (std::array<int32_t, 3>{1, 0, 0}));
}

TEST_F(FighterBody, NozzleAndVapourPointsSwitch) {
  auto f = VapourPlane();
  EXPECT_TRUE(f->IsVapour());
  // Each of the two vapour points has its own frame counter, and both start at 0 when the vapour
  // is switched on.
  EXPECT_EQ(f->shapeFrame_[ShapePoint::TYPE_VAPOUR][0], (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(f->IsNozzle());
  f->SetNozzle(true);
  f->Update();
  EXPECT_TRUE(f->IsNozzle());
  EXPECT_EQ(f->shapeFrame_[ShapePoint::TYPE_NOZZLE][0][0], 1);

  // A model without vapour, and a creature, leave none.
  const auto flight = Pose(1, {0, 0, 10, 10}, {{ShapePoint::TYPE_VAPOUR, 0, 0, 1}});
  // The pose has a vapour point, but the model lacks the flag, so the point alone must not be
  // enough.
  auto plain = PlaneBody(Plane(Shape(flight)));
  plain->SetVapour(true);
  EXPECT_FALSE(plain->IsVapour());
  auto c = CreatureBody(Creature(CreatureData::AREA_SKY, Shape(flight)));
  c->SetVapour(true);
  EXPECT_FALSE(c->IsVapour());
  EXPECT_FALSE(c->AddVapour().has_value());
}

TEST_F(FighterBody, FastUnitsStartASegmentEveryFrameSlowOnesStretchThem) {
  struct Case {
    float vx, vy;
    size_t segments;  // after 10 frames, two points
  };
  // The first frame has no earlier point to draw from, so 10 frames leave 9 steps. The fast unit
  // makes a segment of each step. The slow one stretches a segment over up to 4 steps, which gives
  // 3. Both numbers count twice, once for each point.
  for (const Case c : {Case{0, 50, 2 * 9}, Case{1, 0, 2 * 3}}) {
    App().vapourList_.clear();
    // A new plane for each case, because the last points of the previous one would add a segment
    // on the first frame.
    auto f = VapourPlane();
    for (int32_t k = 0; k < 10; ++k) {
      f->vx_ = c.vx;
      f->vy_ = c.vy;
      f->Update(false);
      App().UpdateVapour();
    }
    EXPECT_EQ(App().vapourList_.size(), c.segments) << c.vy;
  }
  // The point behind the body draws 3 rows back, the other 1 row forward.
  App().vapourList_.clear();
  auto f = VapourPlane();
  f->SetPosition(0, 10, 30);
  // The first call has nothing to connect to and just leaves its points behind. The second call,
  // 10 further along y, makes the segments checked below.
  f->AddVapour();
  f->y_ = 20;
  const auto made = f->AddVapour();
  ASSERT_TRUE(made.has_value());
  ASSERT_EQ(made->size(), 2u);
  // Y1 is the new end and Y2 the old one, both with the offset of 3 added: 20 + 3 = 23 and 10 + 3
  // = 13.
  EXPECT_EQ((*made)[0][AppData::VAPOUR_Y1], 23);
  EXPECT_EQ((*made)[0][AppData::VAPOUR_Y2], 13);
  EXPECT_EQ((*made)[1][AppData::VAPOUR_Y1], 19);
  // The remembered point already includes the row offset, 20 - 1 = 19, so the next segment joins
  // on without a step.
  EXPECT_EQ(f->lastVapour_[1][1], 19);
}

TEST_F(FighterBody, InitialVapourLaysATrailAndPutsTheUnitBack) {
  auto f = VapourPlane();
  auto view = std::make_shared<game::Viewport>();
  view->scrollSpeed_ = 2;
  auto unit = std::make_shared<game::FieldUnit>();
  // The scroll speed reaches the fighter through its unit's view. Without it the trail would be
  // laid at 3 a frame.
  unit->view_ = view;
  f->unit_ = unit;
  f->SetPosition(100, 10, 40);
  f->speed_ = 3;  // with the scroll, 5 a frame along x
  f->MakeInitialVapour();
  // The unit is moved back to lay the trail, so its position must be exactly the old one
  // afterwards.
  EXPECT_FLOAT_EQ(f->x_, 100);
  EXPECT_FLOAT_EQ(f->h_, 40);
  ASSERT_FALSE(App().vapourList_.empty());
  // Slow enough to stretch: a segment every 4 frames, the oldest aged most.
  const auto& first = App().vapourList_.front();
  // The trail begins 150 behind, which is 30 steps of 5. The first step adds 5 and the point sits
  // at -5, so the first end lies at -50.
  EXPECT_EQ(first[AppData::VAPOUR_X2], 100 - 150 + 5 - 5);
  EXPECT_GE(first[AppData::VAPOUR_FRAME], 25);
  // The last remembered point is at the unit's own place, 100 - 5 = 95, so the vapour made from
  // now on continues the trail.
  EXPECT_EQ(f->lastVapour_[0][0], 95);
}

// Two separate rules are checked. A unit that leaves, escapes, crashes or dies takes back what it
// gave to others on both sides, but just for skills with the live-singing flag. Enchantments on
// the unit itself are dropped when it escapes, crashes or dies, and stay when it merely leaves.
TEST_F(FighterBody, LeavingTheFieldTakesBackSungEnchantmentsAndFallingDropsOwnOnes) {
  constexpr int32_t SUNG = 5, KEPT = 6, OWN = 7, OTHERS = 8;
  Lasting(SUNG).flag_ |= game::SkillData::FLAG_SING_LIVE;
  Lasting(KEPT);
  Lasting(OWN);
  Lasting(OTHERS).flag_ |= game::SkillData::FLAG_SING_LIVE;
  struct Case {
    int32_t state;
    bool takesBack, dropsOwn;
  };
  const Case cases[] = {
      {Fighter::STATE_NORMAL, false, false}, {Fighter::STATE_ACTION, false, false},
      {Fighter::STATE_LEAVE, true, false},   {Fighter::STATE_ESCAPE, true, true},
      {Fighter::STATE_CRASH, true, true},    {Fighter::STATE_DEAD, true, true},
  };
  for (const auto& c : cases) {
    const auto mine = std::make_shared<game::FieldGroup>();
    const auto enemy = std::make_shared<game::FieldGroup>();
    enemy->type_ = game::FieldGroup::TYPE_ENEMY;
    // The groups name each other as targets, so that units of both sides belong to one battle. The
    // enchantment on the foe is expected to be taken back as well.
    mine->target_ = enemy;
    enemy->target_ = mine;
    // The ally's model is replaced by the vapour model, which must stand.
    auto ally = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
    auto foe = CreatureBody(Creature(CreatureData::AREA_SKY));
    auto f = VapourPlane();
    const auto unit = Place(f, mine);
    Place(ally, mine);
    Place(foe, enemy);
    ASSERT_NE(ally->AddEnchant(f, SUNG, 1, -1, nullptr), nullptr);
    ASSERT_NE(ally->AddEnchant(f, KEPT, 1, -1, nullptr), nullptr);
    // This one has the same flag but comes from the foe, so it shows that the giver is compared
    // and not just the skill.
    ASSERT_NE(ally->AddEnchant(foe, OTHERS, 1, -1, nullptr), nullptr);
    ASSERT_NE(foe->AddEnchant(f, SUNG, 1, -1, nullptr), nullptr);
    ASSERT_NE(f->AddEnchant(f, OWN, 1, -1, nullptr), nullptr);
    // The balloon number and both frames get values other than their reset ones, so the checks
    // below can tell a reset from a field left alone.
    unit->fukidashiNo_ = 4;
    f->frame_ = 12;
    f->crashFrame_ = 9;
    f->ChangeState(c.state);
    EXPECT_EQ(ally->CheckEnchant(SUNG), !c.takesBack) << c.state;
    EXPECT_EQ(foe->CheckEnchant(SUNG), !c.takesBack) << c.state;
    EXPECT_TRUE(ally->CheckEnchant(KEPT)) << c.state;
    EXPECT_TRUE(ally->CheckEnchant(OTHERS)) << c.state;
    EXPECT_EQ(f->CheckEnchant(OWN), !c.dropsOwn) << c.state;
    EXPECT_EQ(f->enchants_.empty(), c.dropsOwn) << c.state;
    EXPECT_EQ(f->state_, c.state);
    EXPECT_EQ(f->frame_, 0);
    EXPECT_EQ(unit->fukidashiNo_, -1);
    // Leaving is the one state of the table that switches the vapour off.
    EXPECT_EQ(f->IsVapour(), c.state != Fighter::STATE_LEAVE) << c.state;
    EXPECT_EQ(f->crashFrame_, c.state == Fighter::STATE_CRASH ? 0 : 9);
    // The check relies on the order of the state constants: of the table's states, just
    // STATE_NORMAL and STATE_ACTION are not above STATE_ACTION.
    EXPECT_EQ(f->IsExistFront(), c.state <= Fighter::STATE_ACTION);
  }
  // Outside any group only the unit's own enchantments are dropped; what
  // it gave stays.
  auto friendOutside = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  auto loose = VapourPlane();
  ASSERT_NE(friendOutside->AddEnchant(loose, SUNG, 1, -1, nullptr), nullptr);
  ASSERT_NE(loose->AddEnchant(loose, OWN, 1, -1, nullptr), nullptr);
  loose->ChangeState(Fighter::STATE_ESCAPE);
  EXPECT_TRUE(loose->enchants_.empty());
  EXPECT_TRUE(friendOutside->CheckEnchant(SUNG));

  // A creature whose attack animation loops keeps its frame.
  auto creature = Creature(CreatureData::AREA_SKY);
  // Entering a state normally sets the frame to 0, which would make a looping animation jump. With
  // this flag it goes on from 12 to 13.
  creature->flag_ |= CreatureData::FLAG_ATTACK_ANIM_LOOP;
  auto c = CreatureBody(creature);
  c->frame_ = 12;
  c->ChangeState(Fighter::STATE_ACTION);
  EXPECT_EQ(c->frame_, 12);
  c->Update();
  EXPECT_EQ(c->frame_, 13);
}

TEST_F(FighterBody, ShootDownsAreCountedBySide) {
  App().save_ = AppData::NewGameSave();
  auto& ints = App().save_->ints;
  const auto leader = std::make_shared<game::Character>(AppData::CHARA_LEADER);
  // The table is indexed by character id, so it needs one entry more than the leader's id.
  App().characters_ = sys::Array<std::shared_ptr<game::Character>>(AppData::CHARA_LEADER + 1);
  App().characters_[AppData::CHARA_LEADER] = leader;
  auto mine = std::make_shared<game::FieldGroup>();
  auto enemy = std::make_shared<game::FieldGroup>();
  enemy->type_ = game::FieldGroup::TYPE_ENEMY;
  enemy->chip_ = std::make_shared<game::FieldChip>();
  // The boss count needs both a boss event on the group's map chip and the unit being the group's
  // leader. The minion shares the chip but is not the leader, so it adds to the enemy count alone.
  enemy->chip_->eventId_ = game::StageData::EVENT_BOSS;
  const auto plane = Plane(Shape(Pose(1, {0, 0, 10, 10}, {})));

  auto ace = std::make_shared<Fighter>();
  // The ace is flown by the leader character, so one loss raises both the friend count and the
  // leader count.
  ace->Init(Fighter::COORDTYPE_LAND, plane, 1, leader, 0, 0, 100, false, Fighter::DIR_RIGHT);
  Place(ace, mine);
  ace->ChangeState(Fighter::STATE_DEAD);
  ace->ChangeState(Fighter::STATE_DEAD);  // already down: not counted again
  EXPECT_EQ(ints[AppData::SAVEI_SHOOT_FRIEND_COUNT], 1);
  EXPECT_EQ(ints[AppData::SAVEI_SHOOT_LEADER_COUNT], 1);

  auto boss = CreatureBody(Creature(CreatureData::AREA_SKY));
  auto minion = CreatureBody(Creature(CreatureData::AREA_SKY));
  enemy->leader_ = Place(boss, enemy);
  Place(minion, enemy);
  minion->ChangeState(Fighter::STATE_DEAD);
  boss->ChangeState(Fighter::STATE_DEAD);
  // Boss and minion both count as enemies, which makes 2, and the boss is counted once more on its
  // own.
  EXPECT_EQ(ints[AppData::SAVEI_SHOOT_ENEMY_COUNT], 2);
  EXPECT_EQ(ints[AppData::SAVEI_SHOOT_BOSS_COUNT], 1);

  // A unit outside any group counts nothing.
  auto loose = CreatureBody(Creature(CreatureData::AREA_SKY));
  loose->ChangeState(Fighter::STATE_DEAD);
  EXPECT_EQ(ints[AppData::SAVEI_SHOOT_ENEMY_COUNT], 2);
}

TEST_F(FighterBody, EscortLossIsReportedOnce) {
  App().save_ = AppData::NewGameSave();
  auto& ints = App().save_->ints;
  const auto pilot = std::make_shared<game::Character>(42);
  const auto plane = Plane(Shape(Pose(1, {0, 0, 10, 10}, {})));
  auto f = std::make_shared<Fighter>();
  f->Init(Fighter::COORDTYPE_LAND, plane, 1, pilot, 0, 0, 100, false, Fighter::DIR_RIGHT);
  f->escort_ = true;
  // The loss is reported on the crash already, before the unit is dead, and the pilot's id 42 is
  // stored for the talk.
  f->ChangeState(Fighter::STATE_CRASH);  // the event is missing: its failure is swallowed
  EXPECT_TRUE(f->escortDown_);
  EXPECT_EQ(ints[AppData::SAVEI_TALK_CHARA], 42);
  // The stored id is cleared by hand, so a second report on death would write 42 again and be
  // noticed. escortDown_ is already set by then.
  ints[AppData::SAVEI_TALK_CHARA] = 0;
  f->ChangeState(Fighter::STATE_DEAD);
  EXPECT_EQ(ints[AppData::SAVEI_TALK_CHARA], 0);
}

}  // namespace
}  // namespace gametest
