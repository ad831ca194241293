// Drawing a battle unit into a depth list: visibility, the silhouette flash,
// body depth groups, engine glow, loaded bullets sliding in, emblems, the
// perspective projection and the balloon anchor.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/data/AirplaneData.h"
#include "game/data/BulletData.h"
#include "game/data/Character.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/game/model/BodyKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Fighter;
using game::ShapePoint;
using Record = sys::Array<int32_t>;

// These short names also serve as the first index into the unit's per-point tables, such as
// shapeFrame_ and shapeLoaded_.
constexpr int32_t NOZZLE = ShapePoint::TYPE_NOZZLE;
constexpr int32_t PYLON = ShapePoint::TYPE_PYLON;
constexpr int32_t EMBLEM = ShapePoint::TYPE_EMBLEM;

// Gives each test a drawable aircraft and reads back the records that Render leaves in the depth
// lists. Expected values are compared field by field through the GOBJP_ indices, so no picture is
// produced.
class FighterRender : public BodyWorld {
 protected:
  void SetUp() override {
    BodyWorld::SetUp();
    App().ClearZSortObjects();
    // The model's bank: frames 0 to 2, two layers (the pilot's head, tex 0,
    // and a body piece, tex 5).
    auto set = std::make_shared<orvel::ResourceManager>();
    // The table is one longer than ShapeIndex so that the bank can sit at exactly that index,
    // where the model looks for it.
    set->seb = sys::Array<std::shared_ptr<orvel::Seb>>(ShapeIndex + 1);
    set->img = sys::Array<std::shared_ptr<orvel::Image>>(0);
    std::vector<democontent::bank::Rec> head, body;
    for (int16_t f = 0; f < 3; ++f) {
      // The head covers x 2 to 8 and y 4 to 12. The aura test computes its expected centre from
      // these numbers, so a change here has to be carried over there.
      head.push_back(democontent::bank::Img(f, 2, 4, 6, 8, 0));
      // The same rectangle as the pose that Body() gives its shape.
      body.push_back(democontent::bank::Img(f, -10, -5, 20, 10, 5));
    }
    auto bank = std::make_shared<orvel::Seb>(democontent::bank::Bank(1, 3, {head, body}));
    bank->SetResource(set);
    set->seb[ShapeIndex] = bank;
    App().resAirplane_ = set;
  }
  void TearDown() override {
    // Drawing enters units in this list, so it is emptied before the base fixture takes the world
    // down.
    App().fighters_.clear();
    BodyWorld::TearDown();
  }

  std::vector<Record> Records(int32_t zlist = 0) {
    std::vector<Record> out;
    // The number of valid records is in gameObjectSize_ and not in the array's own length.
    for (int32_t i = 0; i < App().gameObjectSize_[zlist]; ++i) out.push_back(App().gameObjects_[zlist][i]);
    return out;
  }
  // Reads depth list 0 and keeps the drawing order, so tests can rely on index 0 having been drawn
  // before index 1.
  std::vector<Record> OfType(int32_t type) {
    std::vector<Record> out;
    for (const auto& r : Records()) {
      if (r[AppData::GOBJP_TYPE] == type) out.push_back(r);
    }
    return out;
  }

  std::shared_ptr<Fighter> Body(std::initializer_list<PointSpec> points = {},
                                const std::function<void(game::AirplaneData&)>& edit = {}) {
    // The edit function is applied to the aircraft's data for this one body, which lets a test
    // change, say, the drive without a fixture of its own.
    return PlaneBody(Plane(Shape(Pose(1, {-10, -5, 20, 10}, points)), edit));
  }
};

TEST_F(FighterRender, HiddenUnitsMakeNoRecords) {
  struct Case {
    const char* what;
    // The second fighter is the one held by the field unit. The defence cases change that one and
    // leave the drawn fighter alone, which shows that the defence state is read through unit_.
    std::function<void(Fighter&, Fighter& fieldBody)> edit;
    bool drawn;
  };
  const Case cases[] = {
      {"a plain unit", [](Fighter&, Fighter&) {}, true},
      {"alpha 0", [](Fighter& f, Fighter&) { f.alpha_ = 0; }, false},
      {"dead", [](Fighter& f, Fighter&) { f.state_ = Fighter::STATE_DEAD; }, false},
      {"escaped", [](Fighter& f, Fighter&) { f.state_ = Fighter::STATE_ESCAPE; }, false},
      {"hidden", [](Fighter& f, Fighter&) { f.visible_ = false; }, false},
      {"invalid defence at frame 6",
       [](Fighter&, Fighter& b) {
         b.defenseMode_ = Fighter::DEFENSEMODE_INVALID;
         b.defenseEffectFrame_ = 6;
       },
       true},
      {"invalid defence past frame 6",
       [](Fighter&, Fighter& b) {
         b.defenseMode_ = Fighter::DEFENSEMODE_INVALID;
         b.defenseEffectFrame_ = 7;
       },
       false},
  };
  for (const auto& c : cases) {
    // Both lists are emptied for each case, since a record left by a visible unit would make the
    // next hidden one look drawn.
    App().ClearZSortObjects();
    App().fighters_.clear();
    auto f = Body();
    auto fieldBody = Body();
    auto unit = std::make_shared<game::FieldUnit>();
    unit->fighter_ = fieldBody;
    f->unit_ = unit;
    c.edit(*f, *fieldBody);
    // The query and the actual drawing are checked separately, so they cannot drift apart.
    EXPECT_EQ(f->IsVisible(), c.drawn) << c.what;
    f->Render(0, 0);
    EXPECT_EQ(App().gameObjectSize_[0] > 0, c.drawn) << c.what;
  }
}

TEST_F(FighterRender, BodyDepthGroupsCarryTheUnitAndSetItsDepthRange) {
  auto f = Body();
  f->SetPosition(50, 30, 10);
  // The first two arguments shift the picture and the third selects the depth list, so list 0 must
  // stay empty.
  f->Render(5, 7, 2);
  EXPECT_EQ(App().gameObjectSize_[0], 0);
  const auto records = Records(2);
  ASSERT_FALSE(records.empty());
  ASSERT_EQ(App().fighters_.size(), 1u);
  EXPECT_EQ(App().fighters_[0], f);
  const auto& r = records[0];
  EXPECT_EQ(r[AppData::GOBJP_TYPE], AppData::GOBJTYPE_FIGHTER);
  // The id is the unit's index in fighters_, which is how a record leads back to its unit.
  EXPECT_EQ(r[AppData::GOBJP_ID], 0);
  EXPECT_EQ(r[AppData::GOBJP_FRAME], 1);
  // Depth comes from the row alone, 200 for each unit of y. The height of 10 lifts the picture in
  // GOBJP_Y but leaves the depth unchanged.
  EXPECT_EQ(r[AppData::GOBJP_DEPTH], 30 * 200);
  EXPECT_EQ(r[AppData::GOBJP_LAYER], 0 << 16 | 1 << 8);
  const auto o = f->GetCoordOffset();
  EXPECT_EQ(r[AppData::GOBJP_X], 5 + 50 + o[0]);
  EXPECT_EQ(r[AppData::GOBJP_Y], o[1] + 7 + 30 - 10);
  // The body has a single depth group, so the back and front of its range are the same value.
  EXPECT_EQ(f->depthBack_, 6000);
  EXPECT_EQ(f->depthFront_, 6000);

  // Drawn again, the unit keeps its index in the list.
  f->Render(0, 0);
  EXPECT_EQ(App().fighters_.size(), 1u);
}

TEST_F(FighterRender, SilhouetteEasesThroughItsSteps) {
  auto f = Body();
  // Three alpha steps over 10 frames make two ramps of 5 frames each. Frame 2 is two fifths of the
  // way up, 255 * 2 / 5 = 102, and frame 8 is three fifths of the way down, which is 102 again.
  f->SetSilhouette(static_cast<int32_t>(0xFF00FF00u), 10, sys::Array<int32_t>{0, 255, 0});
  const struct {
    int32_t frame, alpha;
  } steps[] = {{0, 0}, {2, 102}, {5, 255}, {8, 102}, {10, 0}};
  for (const auto& s : steps) {
    f->silhouetteFrame_ = s.frame;
    // Read as unsigned, because a colour with a high alpha is negative as an int32_t and shifting
    // it would drag the sign along.
    const auto blend = static_cast<uint32_t>(f->GetSilhouetteBlendColor());
    EXPECT_EQ(blend >> 24, static_cast<uint32_t>(s.alpha)) << s.frame;
    EXPECT_EQ(blend & 0xffffffu, 0x00FF00u) << s.frame;
  }
  // Without steps the colour's own alpha holds for the whole flash.
  f->SetSilhouette(static_cast<int32_t>(0x80FF0000u), 6);
  for (int32_t frame : {0, 3, 5}) {
    f->silhouetteFrame_ = frame;
    EXPECT_EQ(static_cast<uint32_t>(f->GetSilhouetteBlendColor()), 0x80FF0000u) << frame;
  }
  f->Render(0, 0);
  for (const auto& r : Records()) EXPECT_EQ(static_cast<uint32_t>(r[AppData::GOBJP_BLEND]), 0x80FF0000u);
  // With the flag off the blend is 0, even though the colour and frame of the last flash are still
  // set.
  f->silhouette_ = false;
  EXPECT_EQ(f->GetSilhouetteBlendColor(), 0);
}

// The glow's strength depends on the propeller state: 180, 140 and 255 for states 0 to 2, each
// with 2000 on top, and no record in state 3. An alpha of -1 in the table marks that last case.
TEST_F(FighterRender, JetGlowFollowsThePropellerState) {
  const struct {
    int32_t propeller, speed, alpha;
  } cases[] = {{0, 0, 180 + 2000}, {1, 0, 140 + 2000}, {2, 5, 255 + 2000}, {3, 0, -1}};
  for (const auto& c : cases) {
    App().ClearZSortObjects();
    auto f = Body({{NOZZLE, -8, 0, 1}}, [](game::AirplaneData& m) { m.drive_ = game::AirplaneData::DRIVE_JET; });
    f->propeller_ = c.propeller;
    f->propellerSpeed_ = 100;
    f->speed_ = static_cast<float>(c.speed);
    f->Render(0, 0);
    const auto glow = OfType(AppData::GOBJTYPE_COM);
    if (c.alpha == -1) {
      EXPECT_TRUE(glow.empty()) << c.propeller;
      continue;
    }
    ASSERT_EQ(glow.size(), 1u) << c.propeller;
    EXPECT_EQ(glow[0][AppData::GOBJP_SEB], 60);
    // The picture switches as soon as the unit moves; state 2 is the one case here with a speed.
    EXPECT_EQ(glow[0][AppData::GOBJP_FRAME], c.speed > 0 ? 1 : 0);
    EXPECT_EQ(glow[0][AppData::GOBJP_ALPHA], c.alpha) << c.propeller;
  }
  // A lit nozzle draws its flame instead.
  App().ClearZSortObjects();
  auto f = Body({{NOZZLE, -8, 0, 1}}, [](game::AirplaneData& m) { m.drive_ = game::AirplaneData::DRIVE_JET; });
  // A frame other than 0 for the nozzle point means that it is lit. The flame takes that number as
  // its own frame and replaces the glow, so the plain record must be gone.
  f->shapeFrame_[NOZZLE][0][0] = 4;
  f->Render(0, 0);
  const auto flame = OfType(AppData::GOBJTYPE_AFTERBURNER);
  ASSERT_EQ(flame.size(), 1u);
  EXPECT_EQ(flame[0][AppData::GOBJP_SEB], 59);
  EXPECT_EQ(flame[0][AppData::GOBJP_FRAME], 4);
  EXPECT_TRUE(OfType(AppData::GOBJTYPE_COM).empty());
}

TEST_F(FighterRender, LoadedBulletSlidesIntoPlaceDuringTheLastReloadFrames) {
  auto bullet = std::make_shared<game::BulletData>();
  bullet->sebNo_ = 7;
  // A bullet frame of -1 is drawn as frame 0, which is checked below.
  bullet->frame_ = -1;
  App().bulletData_ = sys::Array<game::BulletDataPtr>({bullet});
  auto f = Body({{PYLON, 4, 2, 1}});
  auto model = Weapon(1, {-1, 0, -1}, 1, {{0, 0}});
  // An index into bulletData_, where the bullet above is the sole entry.
  model->bullet_ = 0;
  model->showBulletAlways_ = true;
  model->image_ = 3;
  // The call returns the type of point the part went to. The tables below are indexed by PYLON, so
  // the test stops if the weapon ended up elsewhere.
  ASSERT_EQ(f->SetShapeParts(Fitted(model, 1)), PYLON);
  ASSERT_EQ(f->shapeLoaded_[PYLON][0][0], (std::vector<int32_t>{1}));
  // The bullet appears once 3 or fewer reload frames remain. At 3 it sits 4 to the left of its
  // resting place, at 2 it sits 2 to the left, and at 0 it is in place.
  const struct {
    int32_t reload;
    bool shown;
    int32_t slide;
  } cases[] = {{8, false, 0}, {4, false, 0}, {3, true, -4}, {2, true, -2}, {0, true, 0}};
  int32_t restX = 0;
  bool haveRest = false;
  // Two passes are needed: the resting position comes from the case with reload 0, which is last
  // in the table, and the slides can be compared just after that.
  for (const auto& c : cases) {
    App().ClearZSortObjects();
    f->shapeReload_[PYLON][0][0][0] = c.reload;
    f->Render(0, 0);
    // The weapon itself is drawn in every case, whether or not its bullet is visible.
    ASSERT_EQ(OfType(AppData::GOBJTYPE_PARTS).size(), 1u) << c.reload;
    const auto shots = OfType(AppData::GOBJTYPE_BULLET);
    ASSERT_EQ(shots.size(), c.shown ? 1u : 0u) << c.reload;
    if (!c.shown) continue;
    EXPECT_EQ(shots[0][AppData::GOBJP_SEB], 7);
    EXPECT_EQ(shots[0][AppData::GOBJP_FRAME], 0);
    if (c.reload == 0) {
      restX = shots[0][AppData::GOBJP_LOCAL_X];
      haveRest = true;
    }
  }
  ASSERT_TRUE(haveRest);
  for (const auto& c : cases) {
    if (!c.shown) continue;
    App().ClearZSortObjects();
    f->shapeReload_[PYLON][0][0][0] = c.reload;
    f->Render(0, 0);
    EXPECT_EQ(OfType(AppData::GOBJTYPE_BULLET)[0][AppData::GOBJP_LOCAL_X], restX + c.slide) << c.reload;
  }
  // An empty point shows no bullet.
  App().ClearZSortObjects();
  // The reload count is still 0 from the last case, so it is the missing load alone that hides the
  // bullet.
  f->shapeLoaded_[PYLON][0][0][0] = 0;
  f->Render(0, 0);
  EXPECT_TRUE(OfType(AppData::GOBJTYPE_BULLET).empty());
}

TEST_F(FighterRender, EmblemOfARegisteredAircraftWithoutPilotIsTheLeaders) {
  auto leader = std::make_shared<game::Character>(3);
  leader->type_ = game::Character::TYPE_NETWORK;
  leader->bodyEmbelm_ = 12;
  leader->wingEmbelm_ = 13;
  // Sized to end with the leader's slot, the one entry this test fills.
  App().characters_ = sys::Array<std::shared_ptr<game::Character>>(AppData::CHARA_LEADER + 1);
  App().characters_[AppData::CHARA_LEADER] = leader;
  auto f = Body({{EMBLEM, 0, 0, 1}});
  // The point belongs to the shape itself, so options changed through this reference show up in
  // the next Render.
  auto& point = (*f->GetShapePattern()->points_)[EMBLEM][0][0];
  point->option_ = sys::Array<int32_t>{0, 2, 1, 3, 4};
  // Not the player's: no pilot, no emblem.
  EXPECT_FALSE(f->GetEmblem().has_value());
  f->Render(0, 0);
  EXPECT_TRUE(OfType(AppData::GOBJTYPE_EMBLEM).empty());

  // With this id the aircraft counts as the player's own, and the leader stands in for the missing
  // pilot.
  f->airplane_->id_ = 5;
  EXPECT_EQ(f->GetEmblem(), (std::array<int32_t, 2>{12, 13}));
  App().ClearZSortObjects();
  f->Render(0, 0);
  auto records = OfType(AppData::GOBJTYPE_EMBLEM);
  ASSERT_EQ(records.size(), 1u);
  // The first option is 0 here and selects the body emblem, 12. The others are packed into the
  // record: 2 goes to the SEB field, and 1, 3 and 4 make up the frame.
  EXPECT_EQ(records[0][AppData::GOBJP_ID], 12);
  EXPECT_EQ(records[0][AppData::GOBJP_SEB], 2 | 0 << 8);
  EXPECT_EQ(records[0][AppData::GOBJP_FRAME], 1 << 16 | 3 << 8 | 4);

  // Option 0 picks the wing emblem; a pilot of its own shows its emblem.
  auto pilot = std::make_shared<game::Character>(3);
  pilot->type_ = game::Character::TYPE_NETWORK;
  pilot->bodyEmbelm_ = 20;
  pilot->wingEmbelm_ = -1;
  // The unit's own pilot takes precedence over the leader, although the aircraft's id is still 5.
  f->pilot_ = pilot;
  EXPECT_EQ(f->GetEmblem(), (std::array<int32_t, 2>{20, -1}));
  // A first option of 1 selects the wing emblem. This pilot's is -1, so no record is made.
  point->option_ = sys::Array<int32_t>{1, 2, 1, 3, 4};
  App().ClearZSortObjects();
  f->Render(0, 0);
  EXPECT_TRUE(OfType(AppData::GOBJTYPE_EMBLEM).empty());
  // A creature has none.
  EXPECT_FALSE(CreatureBody(Creature(0, Shape(Pose(1, {0, 0, 10, 10}, {}))))->GetEmblem().has_value());
}

TEST_F(FighterRender, PerspectiveDrawRestoresTheUnitAndSteadiesItsScale) {
  auto f = Body();
  auto view = std::make_shared<game::Viewport>();
  view->perspective_ = true;
  // The second value is the camera's row, 40, the same y at which the unit is placed first.
  view->camera_ = {0, 40, 0};
  auto unit = std::make_shared<game::FieldUnit>();
  unit->fighter_ = f;
  unit->view_ = view;
  f->unit_ = unit;
  ASSERT_EQ(f->GetViewport(), view);
  f->SetPosition(30, 40, 20);
  f->Render(0, 0);
  // On the camera's depth row the scale is 100 whatever the projection.
  EXPECT_EQ(f->perspectiveLast_[6], 100);
  EXPECT_EQ(Records()[0][AppData::GOBJP_SCALE_X], 100);
  // Render projects the unit for the time of the drawing. Position, height and scale must be back
  // afterwards, otherwise each frame would project an already projected unit.
  EXPECT_FLOAT_EQ(f->x_, 30);
  EXPECT_FLOAT_EQ(f->h_, 20);
  EXPECT_EQ(f->scale_, 100);

  // Off the row the projected scale is used, then kept while it moves by 4
  // or less on the same row.
  f->SetPosition(30, 100, 20);
  App().ClearZSortObjects();
  f->Render(0, 0);
  const int32_t first = f->perspectiveLast_[6];
  EXPECT_NE(first, 100);
  EXPECT_EQ(Records()[0][AppData::GOBJP_SCALE_X], first);
  // Stands in for a small change since the last frame. A difference of 3 keeps the remembered
  // scale, which stops the picture from trembling; the difference of 9 below is too large and the
  // projected value takes over.
  f->perspectiveLast_[6] = first + 3;
  App().ClearZSortObjects();
  f->Render(0, 0);
  EXPECT_EQ(f->perspectiveLast_[6], first + 3);
  f->perspectiveLast_[6] = first + 9;
  f->Render(0, 0);
  EXPECT_EQ(f->perspectiveLast_[6], first);
  EXPECT_FLOAT_EQ(f->y_, 100);
  EXPECT_EQ(f->scale_, 100);

  // The token is never projected.
  f->token_ = true;
  App().ClearZSortObjects();
  // Set to a value that no projection would leave here, so that it shows whether the token was
  // projected.
  f->perspectiveLast_[6] = 0;
  f->Render(0, 0);
  EXPECT_EQ(f->perspectiveLast_[6], 0);
}

// The alpha falls evenly from 128 on the ground to 0 at a height of 200, so 100 gives 64. Higher
// up it stays at 0 and does not turn negative.
TEST_F(FighterRender, ShadowFadesWithHeight) {
  const struct {
    int32_t h, alpha;
  } cases[] = {{0, 128}, {100, 64}, {200, 0}, {300, 0}};
  for (const auto& c : cases) EXPECT_EQ(Fighter::GetShadowAlpha(c.h), c.alpha) << c.h;
  EXPECT_EQ(Fighter::GetShadowAlpha(-1), 128);
}

TEST_F(FighterRender, BalloonAnchorSitsAboveThePilotsHead) {
  auto f = Body();
  f->SetPosition(50, 30, 10);
  const auto head = f->GetHeadPosition();
  const auto at = f->GetFukidashiPosition();
  // The head's position is used when the body offers one, otherwise the local point (0, -4). Local
  // y grows downwards while height grows upwards, hence the subtraction.
  if (head) {
    EXPECT_EQ(at, (std::array<int32_t, 3>{(*head)[0] + 50, 30, 10 + 8 - (*head)[1]}));
  } else {
    const auto fp = f->GetLocalPoint(0, -4);
    EXPECT_EQ(at, (std::array<int32_t, 3>{fp[0] + 50, 30, 10 + 8 - fp[1]}));
  }
  auto pilot = std::make_shared<game::Character>(3);
  pilot->useAuraType_ = game::Character::USEAURA_BATTLE;
  f->pilot_ = pilot;
  const auto raised = f->GetFukidashiPosition();
  // Asked again because seating a pilot can change whether the body has a head position and where
  // it is.
  const auto head2 = f->GetHeadPosition();
  const auto base = head2 ? std::array<int32_t, 3>{(*head2)[0] + 50, 30, 10 + 8 - (*head2)[1]} : at;
  // A battle aura lifts the anchor by another 5, even while the pilot's aura level is still unset.
  EXPECT_EQ(raised[2], base[2] + 5);
  EXPECT_EQ(f->GetUseAuraLevel(game::Character::USEAURA_BATTLE), -1);
  pilot->useAuraLevel_ = 2;
  EXPECT_EQ(f->GetUseAuraLevel(game::Character::USEAURA_BATTLE), 2);
  // The level is given for the pilot's own aura type; asking for another type gives -1.
  EXPECT_EQ(f->GetUseAuraLevel(game::Character::USEAURA_TRAINING), -1);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(FighterRender, AnAircraftsShadowTakesTheFrameOfItsPose) {
  struct Case {
    int32_t pattern;
    // The number refers to the bank built in SetUp, which has the frames 0 to 2.
    int32_t frame;  // -1: no shadow
  };
  // Land and flight cast the level shadow, frame 2; the inverted pose its
  // own frame (1, cloned from the flight pose); a pose the shape lacks none.
  const Case cases[] = {{0, 2}, {1, 2}, {2, 1}, {3, -1}};
  for (const auto& c : cases) {
    App().ClearZSortObjects();
    auto f = Body();
    f->shadow_ = true;
    f->ChangePattern(c.pattern);
    f->Render(0, 0);
    const auto shadows = OfType(AppData::GOBJTYPE_FIGHTER_SHADOW);
    if (c.frame == -1) {
      EXPECT_TRUE(shadows.empty()) << c.pattern;
      continue;
    }
    ASSERT_EQ(shadows.size(), 1u) << c.pattern;
    EXPECT_EQ(shadows[0][AppData::GOBJP_FRAME], c.frame) << c.pattern;
    // Greater depths are drawn over smaller ones, so taking 100000 off puts the shadow far beneath
    // the bodies.
    EXPECT_EQ(shadows[0][AppData::GOBJP_DEPTH], f->GetDepth() - 100000) << c.pattern;
  }
}

TEST_F(FighterRender, CreatureShadowsAndBody) {
  auto set = std::make_shared<orvel::ResourceManager>();
  set->seb = sys::Array<std::shared_ptr<orvel::Seb>>(ShapeIndex + 1);
  set->img = sys::Array<std::shared_ptr<orvel::Image>>(0);
  // One layer with two frames, so the creature's body makes a single record.
  auto bank = std::make_shared<orvel::Seb>(democontent::bank::Bank(
      1, 2, {{democontent::bank::Img(0, 0, 0, 8, 8, 0), democontent::bank::Img(1, 0, 0, 8, 8, 0)}}));
  bank->SetResource(set);
  set->seb[ShapeIndex] = bank;
  App().resCreature_ = set;
  auto creature = Creature(0, Shape(Pose(1, {-20, -10, 40, 16}, {})));
  creature->shadowImage_ = 2;
  auto f = CreatureBody(creature);
  f->shadow_ = true;
  // The body record keeps the full 2200, while the shadow works with the 200 left after taking off
  // 2000.
  f->alpha_ = 2200;
  f->SetPosition(10, 20, 30);
  f->Render(0, 0);
  auto shadows = OfType(AppData::GOBJTYPE_COM);
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0][AppData::GOBJP_SEB], 87);
  EXPECT_EQ(shadows[0][AppData::GOBJP_FRAME], 2);
  EXPECT_EQ(shadows[0][AppData::GOBJP_DEPTH], f->GetDepth() - 100000);
  // The shadow stays on the ground at y 20, although the unit flies at a height of 30.
  EXPECT_EQ(shadows[0][AppData::GOBJP_Y], 20);
  // This comes to 100 in whole numbers. The 128 is not reduced for the height of 30, so a
  // creature's shadow does not fade as it rises.
  EXPECT_EQ(shadows[0][AppData::GOBJP_ALPHA], 200 * 128 / 255);
  const auto body = OfType(AppData::GOBJTYPE_FIGHTER);
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0][AppData::GOBJP_ALPHA], 2200);
  // The front of the range is the unit's own depth; the shadow far behind does not pull it along.
  EXPECT_EQ(f->depthFront_, f->GetDepth());

  // The token's shadow follows its pattern's width.
  App().ClearZSortObjects();
  f->token_ = true;
  f->Render(0, 0);
  shadows = OfType(AppData::GOBJTYPE_COM);
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0][AppData::GOBJP_SEB], 185);
  // The pattern is 40 wide, which makes 137 % after the division is cut to a whole number. The
  // alpha is a fixed 64, although the unit's own is still 2200.
  EXPECT_EQ(shadows[0][AppData::GOBJP_SCALE_X], 40 * 100 / 29);
  EXPECT_EQ(shadows[0][AppData::GOBJP_ALPHA], 64);
  EXPECT_EQ(shadows[0][AppData::GOBJP_DEPTH], f->GetDepth() - 1000);
}

TEST_F(FighterRender, ScorchMarksAndTheBattleAura) {
  auto f = Body();
  // One scorch point on the shape; a plane at full durability shows none,
  // a worn-out one shows it.
  f->airplane_->GetShape()->scorchingList_ = {{3, 4, -2}};
  f->airplane_->durability_ = f->airplane_->GetDurabilityMax(true);
  f->Render(0, 0);
  EXPECT_TRUE(OfType(AppData::GOBJTYPE_COM).empty());
  App().ClearZSortObjects();
  // At durability 0 the mark appears. The shape is the same as before, so the difference comes
  // from the wear alone.
  f->airplane_->durability_ = 0;
  auto pilot = std::make_shared<game::Character>(3);
  pilot->useAuraType_ = game::Character::USEAURA_BATTLE;
  pilot->useAuraLevel_ = 1;
  pilot->useAuraFrame_ = 2;
  f->pilot_ = pilot;
  f->Render(0, 0);
  const auto com = OfType(AppData::GOBJTYPE_COM);
  // The scorch mark is drawn first and the aura second, and the checks below rely on that order.
  ASSERT_EQ(com.size(), 2u);
  EXPECT_EQ(com[0][AppData::GOBJP_SEB], 52);
  EXPECT_EQ(com[0][AppData::GOBJP_FRAME], 3);
  EXPECT_EQ(com[0][AppData::GOBJP_LOCAL_X], 4);
  EXPECT_EQ(com[0][AppData::GOBJP_LOCAL_Y], -2);
  EXPECT_EQ(com[1][AppData::GOBJP_SEB], 156);
  EXPECT_EQ(com[1][AppData::GOBJP_FRAME], 60 + 2 + 1);
  // The aura is centred on the head layer from SetUp: x is 2 + 3 = 5, and y is 4 + 4, then 4
  // further down, which makes 12.
  EXPECT_EQ(com[1][AppData::GOBJP_LOCAL_X], 2 + 6 / 2);
  EXPECT_EQ(com[1][AppData::GOBJP_LOCAL_Y], 4 + 8 / 2 + 4);
  // The pilot's layers are drawn again over the aura.
  const auto body = OfType(AppData::GOBJTYPE_FIGHTER);
  ASSERT_EQ(body.size(), 2u);
  // The head is drawn with the body and then once more, 100 in front of the aura, so that the
  // pilot is not covered by it.
  EXPECT_EQ(body[1][AppData::GOBJP_DEPTH], com[1][AppData::GOBJP_DEPTH] + 100);
  EXPECT_EQ(body[1][AppData::GOBJP_LAYER], 0);
}

TEST_F(FighterRender, PerspectiveRectangleLeavesTheUnitAlone) {
  auto f = Body();
  // Without a field unit there is no viewport to project through, so there is no rectangle.
  EXPECT_FALSE(f->GetPerspectiveRect().has_value());
  auto view = std::make_shared<game::Viewport>();
  view->perspective_ = true;
  view->camera_ = {0, 40, 0};
  auto unit = std::make_shared<game::FieldUnit>();
  unit->view_ = view;
  f->unit_ = unit;
  f->SetPosition(30, 40, 20);
  const auto at = f->GetPerspectiveRect();
  ASSERT_TRUE(at.has_value());
  const auto q = App().GetPerspectivePoint(30, 20, 0, 0, 0, 0);
  // The unit stands on the camera's row, where the scale is 100, so the width is that of the plain
  // rectangle and just the position is shifted by the projected point.
  const auto r = f->GetRenderRect(100);
  EXPECT_EQ((*at)[2], r[2]);
  EXPECT_EQ((*at)[0], r[0] + static_cast<int32_t>(q[0]));
  // Render would have stored 100 here on this row. The query leaves the remembered scale alone, so
  // asking for the rectangle does not affect the steadying of the next drawing.
  EXPECT_EQ(f->perspectiveLast_[6], 21474836);
  EXPECT_FLOAT_EQ(f->x_, 30);
}

}  // namespace
}  // namespace gametest
