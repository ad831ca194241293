// The shape geometry of a battle unit: parts placed on shape points with
// their bullets loaded, the drawing origin of each coordinate type, the
// transforms of rectangles and points, shape positions with their
// fallbacks, the cached outline and the depths around the unit.

#include <gtest/gtest.h>

#include "game/data/CreatureData.h"
#include "game/data/PartsCategoryData.h"
#include "tests/game/model/BodyKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Fighter;
using game::ShapePattern;
using game::ShapePoint;

constexpr int32_t RAIL = ShapePoint::TYPE_RAIL;
constexpr int32_t PYLON = ShapePoint::TYPE_PYLON;
constexpr int32_t GUN = ShapePoint::TYPE_GUN;

// Poses from Pose are joined by Shape and Plane or Creature into a body, whose shape methods are
// then checked. The per-point tables read here, such as shapeParts_, are indexed by point type,
// set and point, so [RAIL][0][1] is the second point of the first rail set.
class FighterShape : public BodyWorld {
 protected:
  // Rails in two sets of two, one pylon set of two and a gun set of two.
  std::shared_ptr<Fighter> Hardpoints() {
    // The last argument is the number of points in a set: four rails at 2 a set give sets 0 and 1,
    // while the two pylons and the two guns fill one set each. The tests count on these sizes, for
    // instance on a third rail weapon finding no free set.
    const auto flight = Pose(1, {-20, -10, 40, 16},
                             {{RAIL, 0, 0, 1}, {RAIL, 1, 0, 1}, {RAIL, 2, 0, 1}, {RAIL, 3, 0, 1}, {PYLON, 4, 0, 1},
                              {PYLON, 5, 0, 1}, {GUN, 6, 0, 1}, {GUN, 7, 0, 1}},
                             2);
    return PlaneBody(Plane(Shape(flight)));
  }
};

TEST_F(FighterShape, PartsTakeTheFirstFreeSetOfTheirBestHardpoint) {
  auto f = Hardpoints();
  // The three numbers are priorities by hardpoint kind, rail first and pylon second. The smallest
  // wins and -1 rules a kind out, so this weapon prefers the rails and would accept a pylon.
  const auto railFirst = Weapon(1, {0, 1, -1}, 0, {{0, 0}});
  const auto a = Fitted(railFirst, 1), b = Fitted(railFirst, 1), c = Fitted(railFirst, 1);
  EXPECT_EQ(f->SetShapeParts(a), RAIL);
  EXPECT_EQ(f->SetShapeParts(b), RAIL);
  EXPECT_EQ(f->GetShapePoint(a), (std::array<int32_t, 2>{RAIL, 0}));
  EXPECT_EQ(f->GetShapePoint(b), (std::array<int32_t, 2>{RAIL, 1}));
  // Every rail set is taken: the part in rail set 0 is replaced, and the
  // pylons are not tried.
  EXPECT_EQ(f->SetShapeParts(c), RAIL);
  EXPECT_EQ(f->GetShapePoint(c), (std::array<int32_t, 2>{RAIL, 0}));
  // A part is entered at both points of its set, so looking at point 1 shows that the replacement
  // reached the whole set and not just its first point.
  EXPECT_EQ(f->shapeParts_[RAIL][0][1], c);
  // The replaced part must have no place left; a stale entry would let two parts claim rail set 0.
  EXPECT_FALSE(f->GetShapePoint(a).has_value());
  EXPECT_EQ(f->shapeParts_[PYLON][0][0], nullptr);

  // A smaller priority wins; placing a part again moves it.
  const auto pylonFirst = Fitted(Weapon(2, {1, 0, -1}, 0, {{0, 0}}), 1);
  EXPECT_EQ(f->SetShapeParts(pylonFirst), PYLON);
  // The only pylon set is now held by this same part. The second call must still answer PYLON and
  // leave it there.
  EXPECT_EQ(f->SetShapeParts(pylonFirst), PYLON);
  EXPECT_EQ(f->shapeParts_[PYLON][0][0], pylonFirst);

  // A gun without hardpoints goes to the gun points; anything else without
  // hardpoints fits nowhere.
  const auto gun = Fitted(Weapon(3, {-1, -1, -1}, 0, {{0, 0}}, game::PartsCategoryData::ID_GUN), 1);
  EXPECT_EQ(f->SetShapeParts(gun), GUN);
  EXPECT_EQ(f->shapeParts_[GUN][0][1], gun);
  // With -1 throughout, only the gun rule is left, and that depends on the category. Without the
  // gun category the answer is -1, the same as for a null part.
  EXPECT_EQ(f->SetShapeParts(Fitted(Weapon(4, {-1, -1, -1}, 0, {{0, 0}}), 1)), -1);
  EXPECT_EQ(f->SetShapeParts(nullptr), -1);
}

TEST_F(FighterShape, BulletsSpreadOverTheSlotsPointByPoint) {
  auto f = Hardpoints();
  // Two loads per use and two bullet points per shape point: three uses make 6 loads for the 2 x 2
  // slots of the pylon set.
  const auto model = Weapon(1, {-1, 0, -1}, 2, {{0, 0}, {3, 1}});
  ASSERT_EQ(f->SetShapeParts(Fitted(model, 3)), PYLON);
  using Loads = std::vector<std::vector<int32_t>>;
  // The first pass puts one load in each of the four slots; the 2 left over go to the first point,
  // which gives 2, 2 and then 1, 1.
  EXPECT_EQ(f->shapeLoaded_[PYLON][0], (Loads{{2, 2}, {1, 1}}));
  EXPECT_EQ(f->shapeReload_[PYLON][0], (Loads{{0, 0}, {0, 0}}));

  // The aircraft's own slots: a weapon out of use is not placed, and a
  // placement starts from empty points.
  auto& weapons = f->airplane_->parts_[1];
  weapons[0] = Fitted(model, 1);
  // Zero uses count as out of use. Otherwise this weapon would take rail set 0, which is checked
  // below.
  weapons[1] = Fitted(Weapon(2, {0, -1, -1}, 1, {{0, 0}}), 0);
  f->SetShapeParts();
  // One use is 2 loads, enough for both slots of the first point. The 0, 0 of the second point
  // shows that the loads of the earlier placement were cleared and not added to.
  EXPECT_EQ(f->shapeLoaded_[PYLON][0], (Loads{{1, 1}, {0, 0}}));
  EXPECT_EQ(f->shapeParts_[RAIL][0][0], nullptr);
  EXPECT_EQ(f->GetShapePointNum(PYLON, 0), 2);
  EXPECT_EQ(f->GetShapePointNum(ShapePoint::TYPE_END, 0), -1);
}

TEST_F(FighterShape, PointArraysAreSizedByTheLargestPose) {
  const auto land = Pose(0, {0, 0, 10, 10},
                         {{ShapePoint::TYPE_VAPOUR, 0, 0, 1}, {ShapePoint::TYPE_VAPOUR, 1, 0, 1},
                          {ShapePoint::TYPE_VAPOUR, 2, 0, 1}});
  const auto flight = Pose(1, {0, 0, 10, 10}, {{ShapePoint::TYPE_VAPOUR, 0, 0, 1}, {ShapePoint::TYPE_VAPOUR, 1, 0, 1}},
                           1);
  // The land pose has one set of three points, the flight pose two sets of one. Sizing takes the
  // larger of each dimension, 2 sets by 3 points, so an index valid in one pose stays inside the
  // arrays after a change to the other.
  auto f = PlaneBody(Plane(Shape(flight, land)));
  const auto& frames = f->shapeFrame_[ShapePoint::TYPE_VAPOUR];
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(frames[1], (std::vector<int32_t>{-1, -1, -1}));
  // Neither pose has a point at set 1, index 2, yet its slot exists with a single load of 0.
  EXPECT_EQ(f->shapeLoaded_[ShapePoint::TYPE_VAPOUR][1][2], (std::vector<int32_t>{0}));
  // A type without points still has a set 0 to index, with nothing in it.
  EXPECT_TRUE(f->shapeParts_[ShapePoint::TYPE_BAY][0].empty());

  // A creature keeps empty arrays.
  auto c = CreatureBody(Creature(game::CreatureData::AREA_SKY, Shape(flight)));
  EXPECT_TRUE(c->shapeFrame_[ShapePoint::TYPE_VAPOUR].empty());
}

TEST_F(FighterShape, CoordinateTypesAnchorTheirPointOfThePicture) {
  auto flight = Pose(1, {-20, -10, 40, 16}, {});
  flight->center_ = 3;
  flight->face_ = {4, 5};
  // The copies are taken after center_ and face_ are set, so they carry the same values and each
  // differs from the flight pose in one respect.
  auto land = flight->Clone();
  land->type_ = 0;
  auto mirrored = flight->Clone();
  mirrored->flip_ = true;
  auto piloted = flight->Clone();
  piloted->pilotX_ = 7;
  piloted->pilotY_ = 8;
  struct Case {
    const ShapePattern* pattern;
    int32_t coordType;
    float scale;
    bool flip;
    std::array<int32_t, 2> want;
  };
  // The box has its middle at (0, -2), and the centre type negates that to {0, 2} for the flight
  // pose, while the land pose gets no offset. The face type negates face_, or the pilot point
  // where one is set: {-4, -5} against {-7, -8}. A flip in the model and a flip asked for cancel
  // out, so the mirrored pose gives {15, -3} again. Scale is a factor here; an unknown type such
  // as 9 or a null pose gives no offset.
  const Case cases[] = {
      {flight.get(), Fighter::COORDTYPE_LAND, 1, false, {0, 0}},
      {flight.get(), Fighter::COORDTYPE_FLY, 1, false, {15, -3}},
      {flight.get(), Fighter::COORDTYPE_CENTER, 1, false, {0, 2}},
      {land.get(), Fighter::COORDTYPE_CENTER, 1, false, {0, 0}},
      {flight.get(), Fighter::COORDTYPE_TOKEN, 1, false, {0, -3}},
      {flight.get(), Fighter::COORDTYPE_PILOT, 1, false, {-4, 0}},
      {flight.get(), Fighter::COORDTYPE_FACE, 1, false, {-4, -5}},
      {piloted.get(), Fighter::COORDTYPE_PILOT, 1, false, {-7, 0}},
      {piloted.get(), Fighter::COORDTYPE_FACE, 1, false, {-7, -8}},
      {flight.get(), 9, 1, false, {0, 0}},
      {flight.get(), Fighter::COORDTYPE_FLY, 1, true, {-15, -3}},
      {mirrored.get(), Fighter::COORDTYPE_FLY, 1, false, {-15, -3}},
      {mirrored.get(), Fighter::COORDTYPE_FLY, 1, true, {15, -3}},
      {flight.get(), Fighter::COORDTYPE_FLY, 2, false, {30, -6}},
      {nullptr, Fighter::COORDTYPE_FLY, 1, false, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fighter::GetCoordOffset(c.pattern, c.coordType, c.scale, c.flip), c.want)
        << c.coordType << " " << c.scale << " " << c.flip;
  }
}

TEST_F(FighterShape, RectanglesBecomeTheUprightBoxOfTheTurnedRectangle) {
  const auto pat = Pose(1, {-30, -10, 40, 16}, {});
  struct Case {
    float scale, rotate;
    bool flip;
    std::array<int32_t, 4> want;
  };
  // The land type has no offset, so the results show the box alone, x -30 to 10 and y -10 to 6.
  // Mirroring turns the x span into -10 to 30. Turning by 90 degrees sends (x, y) to (-y, x),
  // which gives x -6 to 10 and y -30 to 10, hence a width of 16 and a height of 40.
  const Case cases[] = {
      {1, 0, false, {-30, -10, 40, 16}},
      {1, 0, true, {-10, -10, 40, 16}},
      {2, 0, false, {-60, -20, 80, 32}},
      {1, 90, false, {-6, -30, 16, 40}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fighter::GetRenderRect(pat.get(), Fighter::COORDTYPE_LAND, c.scale, c.rotate, c.flip), c.want)
        << c.scale << " " << c.rotate << " " << c.flip;
  }
  EXPECT_EQ(Fighter::GetRenderRect(nullptr, Fighter::COORDTYPE_LAND, 1, 0, false), (std::array<int32_t, 4>{}));

  // The unit's own forms use its pose: facing left against the model flips.
  auto f = PlaneBody(Plane(Shape(pat)));
  EXPECT_EQ(f->GetRenderRect(), (std::array<int32_t, 4>{-30, -10, 40, 16}));
  f->SetDirection(Fighter::DIR_LEFT, true);
  // Facing left is drawn by mirroring, so the drawing angle stays at 0 and does not become 180.
  EXPECT_FLOAT_EQ(f->GetRenderRotate(), 0);
  // This form takes its scale in percent, unlike the factor of the static one. The mirrored box
  // {-10, -10, 40, 16} doubles to the values here, and the result is also kept in renderRect_.
  EXPECT_EQ(f->GetRenderRect(200), (std::array<int32_t, 4>{-20, -20, 80, 32}));
  EXPECT_EQ(f->renderRect_, (std::array<int32_t, 4>{-20, -20, 80, 32}));
  // Only x is mirrored, and the 200 of the earlier call does not carry over.
  EXPECT_EQ(f->GetLocalPoint(5, 1), (std::array<int32_t, 2>{-5, 1}));
  f->pattern_ = -1;
  EXPECT_EQ(f->GetRenderRect(), (std::array<int32_t, 4>{}));
}

TEST_F(FighterShape, ShapePositionsAndTheirFallbacks) {
  auto flight = Pose(1, {-20, -10, 40, 16}, {{GUN, 6, -2, 2}});
  flight->wingDepth_ = 30;
  auto f = PlaneBody(Plane(Shape(flight)));
  f->SetPosition(50, 10, 20);
  const int32_t d = f->GetDepth();
  // One unit of y is worth 200 in depth, so y 10 gives 2000.
  EXPECT_EQ(d, 2000);
  // Depth code 2 at y -2 on wing depth 30: 1 + 10 - 10 + 14.
  EXPECT_EQ(f->GetShapePosition(GUN, 0, 0), (std::array<int32_t, 4>{56, 10, 22, d + 15}));

  // A part's bullet point moves the point; a missing one, a set or an index
  // beyond the pose fall back to the middle of the body at the front depth.
  const auto model = Weapon(1, {-1, -1, 0}, 1, {{3, 4}});
  // Picture y grows downwards and height grows upwards: -2 + 4 = 2 below the origin puts the point
  // at height 20 - 2 = 18, and x is 50 + 6 + 3. The depth still comes from the shape point.
  EXPECT_EQ(f->GetShapePosition(GUN, 0, 0, model.get(), 0), (std::array<int32_t, 4>{59, 10, 18, d + 15}));
  // The box runs from -10 to 6, so its middle at -2 lies at height 20 + 2 = 22.
  const std::array<int32_t, 4> middle = {50, 10, 22, d + 101};
  EXPECT_EQ(f->GetShapePosition(GUN, 0, 0, model.get(), 5), middle);
  EXPECT_EQ(f->GetShapePosition(GUN, 1, 0), middle);
  EXPECT_EQ(f->GetShapePosition(GUN, 0, 1), middle);
  EXPECT_EQ(f->GetShapePosition(GUN, -1, 0), middle);

  // At sea only the part above the water line counts.
  auto sea = CreatureBody(Creature(game::CreatureData::AREA_MARINE, Shape(flight)));
  // At height 0 the box reaches 10 above the water and 6 below. The middle of the upper part gives
  // 5, where the whole box would give 2. The plane's depth d serves here because both units stand
  // at y 10.
  sea->SetPosition(50, 10, 0);
  EXPECT_EQ(sea->GetShapePosition(GUN, 3, 0), (std::array<int32_t, 4>{50, 10, 5, d + 101}));
}

TEST_F(FighterShape, CreatureActionPointsGiveTheirDepthBand) {
  auto creature = Creature(game::CreatureData::AREA_LAND, Shape(Pose(1, {-20, -10, 40, 16}, {})));
  creature->actionData_ = game::IntTable({game::IntArray({0})});
  creature->actionFrames_ = game::IntArray({0});
  creature->actionPoints_ = sys::Array<game::IntTable>(
      {game::IntTable({game::IntArray({4, -6, 0}), game::IntArray({2, 2, -5}), game::IntArray({1, 1, 3})})});
  auto f = CreatureBody(creature);
  f->SetPosition(50, 10, 0);
  const int32_t d = f->GetDepth();
  // Type -1 asks for an action point, with the action in place of the set. A depth code of 0 gives
  // NO_VALUE and not the unit's own depth, so a caller has to test for it before using the number.
  EXPECT_EQ(f->GetShapePosition(-1, 0, 0), (std::array<int32_t, 4>{54, 10, 6, Fighter::NO_VALUE}));
  // Code -5 counts 20 a step from the back depth d - 100 and goes 1000 further back: for a depth
  // of 2000 that is 1900 - 100 - 1000 = 800.
  EXPECT_EQ(f->GetShapePosition(-1, 0, 1)[3], -100 + (d - 100) - 1000);
  // The index is clamped to the last point.
  EXPECT_EQ(f->GetShapePosition(-1, 0, 9)[3], (d + 101) + 60 + 1000);
  // An action the creature lacks falls back.
  EXPECT_EQ(f->GetShapePosition(-1, 4, 0)[3], d + 101);
}

TEST_F(FighterShape, DepthsAroundTheUnit) {
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  // The y is cut to a whole number before it counts: 3.9 gives 3 x 200 = 600, and depthOffset_
  // adds 7.
  f->SetPosition(0, 3.9f, 0);
  f->depthOffset_ = 7;
  const int32_t d = f->GetDepth();
  EXPECT_EQ(d, 607);
  EXPECT_EQ(f->GetFrontDepth(), d + 101);
  EXPECT_EQ(f->GetBackDepth(), d - 100);
  // The argument takes the place of the usual 100, and the extra 1 stays: d + 5 + 1.
  EXPECT_EQ(f->GetFrontDepth(5), d + 6);
  f->depthFront_ = d + 500;
  f->depthBack_ = d - 300;
  EXPECT_EQ(f->GetFrontDepth(), d + 500);
  EXPECT_EQ(f->GetBackDepth(), d - 300);
  // Values this far from the unit's own depth are not used, and the defaults return.
  f->depthFront_ = d + 100000;
  f->depthBack_ = d - 100000;
  EXPECT_EQ(f->GetFrontDepth(), d + 101);
  EXPECT_EQ(f->GetBackDepth(), d - 100);
}

TEST_F(FighterShape, OutlineIsCachedUntilThePoseChanges) {
  auto flight = Pose(1, {0, 0, 10, 10}, {});
  // An edge is two end points and a normal: (0, 0) to (10, 0) with the normal (0, -1).
  flight->domain_->push_back({0, 0, 10, 0, 0, -1});
  auto f = PlaneBody(Plane(Shape(flight)));
  const auto* outline = f->GetDomain();
  ASSERT_NE(outline, nullptr);
  ASSERT_EQ(outline->size(), 1u);
  EXPECT_EQ((*outline)[0], (std::array<float, 6>{0, 0, 10, 0, 0, -1}));
  // The cache is altered by hand so that a recomputation would show, because it would bring back
  // the 0.
  f->domainCache_[0][0] = 99;
  EXPECT_FLOAT_EQ((*f->GetDomain())[0][0], 99);  // the same pose: not recomputed
  // A changed scale must drop the cache as well. The end point doubles to 20 and the altered 99 is
  // gone, while the normal keeps its length of 1.
  f->scale_ = 200;
  EXPECT_EQ((*f->GetDomain())[0], (std::array<float, 6>{0, 0, 20, 0, 0, -1}));
  f->pattern_ = -1;
  EXPECT_EQ(f->GetDomain(), nullptr);

  // An edge without length keeps a zero normal.
  flight->domain_->push_back({3, 3, 3, 3, 0, 0});
  f->pattern_ = 1;
  const auto& point = (*f->GetDomain())[1];
  // Dividing by a length of 0 would give NaN, which spreads into whatever is computed from it, so
  // a plain 0 is demanded.
  EXPECT_FLOAT_EQ(point[4], 0);
  EXPECT_FLOAT_EQ(point[5], 0);
}

TEST_F(FighterShape, TyresAndTheHeadComeFromTheModelsLayers) {
  auto plane = Plane(Shape(Pose(1, {-20, -10, 40, 16}, {})));
  auto f = PlaneBody(plane);
  f->SetPosition(50, 10, 20);
  f->tireDownRaio_ = 100;
  // The result is optional: without the bank it is a present but empty list, whereas retracted
  // tyres further down give no value.
  EXPECT_EQ(f->GetTirePositions(), (std::vector<std::array<int32_t, 2>>{}));  // no bank
  EXPECT_EQ(f->GetHeadPosition(), (std::array<int32_t, 2>{0, 0}));

  // Layer 0 the pilot, layer 1 a tyre, in every frame.
  std::vector<std::vector<democontent::bank::Rec>> lines = {{}, {}};
  for (int16_t frame = 0; frame < 3; ++frame) {
    // The head position is the middle of this piece: 4 + 6 / 2 = 7 and -10 + 4 / 2 = -8.
    lines[0].push_back(Piece(frame, 0, 4, -10, 0, 0, 6, 4));
    lines[1].push_back(Piece(frame, 12, 2, 0, 0, 0, 4, 10));
  }
  App().resAirplane_ = MakeSet(AppData::RESAIRPLANE_00 + 1, 20);
  PutBank(App().resAirplane_, AppData::RESAIRPLANE_00, PieceBank(3, lines));
  struct Case {
    int32_t ratio;
    std::array<int32_t, 2> tyre;
  };
  // The x is the body's 50 plus the piece's 2. With the tyres half down, y is 5 higher, half the
  // piece's height of 10.
  for (const Case c : {Case{100, {52, 0}}, Case{50, {52, -5}}}) {
    f->tireDownRaio_ = c.ratio;
    EXPECT_EQ(f->GetTirePositions(), (std::vector<std::array<int32_t, 2>>{c.tyre})) << c.ratio;
  }
  f->tireDownRaio_ = 0;
  EXPECT_FALSE(f->GetTirePositions().has_value());
  // The head is given relative to the unit's origin: its position does not enter, unlike the x of
  // the tyres.
  EXPECT_EQ(f->GetHeadPosition(), (std::array<int32_t, 2>{7, -8}));
  f->SetDirection(Fighter::DIR_LEFT, true);
  EXPECT_EQ(f->GetHeadPosition(), (std::array<int32_t, 2>{-7, -8}));
  EXPECT_FALSE(Fighter::GetHeadPosition(nullptr, nullptr, 0, 1, 0, false).has_value());
  auto c = CreatureBody(Creature(game::CreatureData::AREA_SKY));
  c->tireDownRaio_ = 100;
  EXPECT_FALSE(c->GetTirePositions().has_value());
  EXPECT_FALSE(c->GetHeadPosition().has_value());
}

TEST_F(FighterShape, WidthsAndAnglesByKind) {
  auto plane = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}))));
  EXPECT_EQ(plane->GetWide(), (std::array<int32_t, 2>{-15, 15}));
  auto creature = Creature(game::CreatureData::AREA_SKY);
  creature->wide_ = game::IntArray({-8, 9});
  auto c = CreatureBody(creature);
  EXPECT_EQ(c->GetWide(), (std::array<int32_t, 2>{-8, 9}));
  EXPECT_EQ(c->GetShapePattern(), nullptr);  // no shape

  auto tilted = Pose(0, {0, 0, 10, 10}, {});
  tilted->rotate_ = -14;
  auto f = PlaneBody(Plane(Shape(Pose(1, {0, 0, 10, 10}, {}), tilted)));
  // The body starts in the flight pose, so the tilted land pose has to be chosen before its angle
  // counts.
  f->ChangePattern(0);
  f->rotate_ = 100;
  // Level flight to the right is 90, so a rotate_ of 100 is drawn turned by 10. The pose's own -14
  // is added to that, giving -4, and to the full direction, giving 86.
  EXPECT_FLOAT_EQ(f->GetPartsRenderRotate(), 10 - 14);
  EXPECT_FLOAT_EQ(f->GetPartsRotate(), 100 - 14);
  f->flip_ = true;
  // Mirroring reverses the sense of the pose's tilt.
  EXPECT_FLOAT_EQ(f->GetPartsRotate(), 100 + 14);
}

}  // namespace
}  // namespace gametest
