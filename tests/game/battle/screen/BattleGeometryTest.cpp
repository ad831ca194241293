// Where the battle screen puts things: the action views on the screen, the
// units of one view, the enemies' slides onto the map, the views of effects
// and bodies, and the layout after a change of the game size.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/model/Airplane.h"
#include "game/data/AirplaneData.h"
#include "game/model/Fighter.h"
#include "game/model/ShapeData.h"
#include "tests/game/battle/screen/BattleKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::Viewport;
using Rect = std::array<int32_t, 4>;

// Puts units into viewports of a battle built for the test, calls one of the battle's layout or
// lookup methods, and compares rectangles, positions and views with literal numbers. Fresh
// supplies the viewports, In and View fill and reach them, and Placed and Centre turn a fighter's
// position into numbers that can be compared. The battle's state_ must be set before the call
// under test, because the same units are laid out differently inside and outside the battle scene.
// The game size and BattleForm's layout values outlive a test, so TearDown restores them.
class Geometry : public BattleScriptWorld {
 protected:
  void Fresh() override {
    // The base call comes first because the lines below write to battle_. The viewports are
    // appended, so view number i sits at index i only while the list starts out empty.
    BattleScriptWorld::Fresh();
    game::GameView::GetInstance().SetSize(240, 240);
    for (int32_t i = 0; i < BattleForm::VIEW_END; ++i) battle_->viewportList_.push_back(std::make_shared<Viewport>());
    for (auto& view : battle_->commandView_) view = std::make_shared<Viewport>();
  }
  void TearDown() override {
    // The layout values are shared: back to the 240 by 240 layout.
    game::GameView::GetInstance().SetSize(240, 240);
    // The size goes back before the layout values are reset. The size change test ends with VIEW_W
    // at 270, a static value that would otherwise reach the tests after it.
    BattleForm::ResetViewSize();
    BattleScriptWorld::TearDown();
  }
  Viewport& View(int32_t i) { return *battle_->viewportList_[static_cast<size_t>(i)]; }
  // A unit of the group in the slot shown in view i.
  std::shared_ptr<FieldUnit> In(int32_t i, const std::shared_ptr<FieldUnit>& unit) {
    View(i).AddUnit(unit);
    return unit;
  }
  // The unit's fighter placed by ResetUnitPosition: {x, y, h} truncated.
  static std::array<int32_t, 3> Placed(const FieldUnit& unit) {
    const Fighter& f = *unit.fighter_;
    // The casts cut toward zero, so 30.9 becomes 30 and -69.5 becomes -69. Expected values have to
    // be whole numbers cut the same way.
    return {static_cast<int32_t>(f.x_), static_cast<int32_t>(f.y_), static_cast<int32_t>(f.baseH_)};
  }
  // The x at which the fighter's centre stands on the camera's line.
  static int32_t Centre(FieldUnit& unit, int32_t x) {
    const auto r = unit.fighter_->GetRenderRect();
    // The rectangle is {left, top, width, height} relative to the fighter's origin. With {-45,
    // -50, 95, 100} and x = -70 the origin belongs at -70 + 45 - 47 = -72, as half of 95 is cut to
    // 47.
    return x - r[0] - r[2] / 2;
  }
};

// Ratios are {x, y, width, height} in percent of the view screen. Sky views make up row 0, land
// and sea views row 1. In the fourth case both rows are used, so each is 50 high, and view 4,
// alone in its row, takes the full width. In the fifth, views 1 and 2 split their side's half into
// 25 and 25.
TEST_F(Geometry, TheActionViewsShareTheScreenBySideAndArea) {
  const struct {
    const char* name;
    int32_t state;
    std::vector<int32_t> member, enemy;  // views holding a member, an enemy
    int32_t activeView;                  // the active member's view, -1 none
    std::vector<std::pair<int32_t, Rect>> ratios;
  } cases[] = {
      {"one view alone fills the screen", BattleForm::STATE_IDLE, {0}, {}, -1, {{0, {0, 0, 100, 100}}}},
      {"two sky views side by side", BattleForm::STATE_IDLE, {0}, {3}, -1,
       {{0, {0, 0, 50, 100}}, {3, {50, 0, 50, 100}}}},
      {"two sky views in the scene stack", BattleForm::STATE_BATTLE, {0}, {3}, -1,
       {{0, {0, 0, 100, 50}}, {3, {0, 50, 100, 50}}}},
      {"an acting side facing left goes right", BattleForm::STATE_BATTLE, {3}, {0, 4}, -1,
       {{0, {50, 0, 50, 50}}, {3, {0, 0, 50, 50}}, {4, {0, 50, 100, 50}}}},
      {"land and sea of one side share its half", BattleForm::STATE_BATTLE, {1, 2}, {4}, -1,
       {{1, {0, 0, 25, 100}}, {2, {25, 0, 25, 100}}, {4, {50, 0, 50, 100}}}},
      // One view in each row: both go into row 0, the active unit's row
      // first, on the left as it faces right.
      {"one view per row side by side", BattleForm::STATE_IDLE, {1}, {3}, 1,
       {{1, {0, 0, 50, 100}}, {3, {50, 0, 50, 100}}}},
      {"one view per row, the active unit's first", BattleForm::STATE_IDLE, {0, 4}, {}, 4,
       {{4, {0, 0, 50, 100}}, {0, {50, 0, 50, 100}}}},
      {"one view per row, the sky first", BattleForm::STATE_IDLE, {0, 4}, {}, -1,
       {{0, {0, 0, 50, 100}}, {4, {50, 0, 50, 100}}}},
      {"one view per row, a left-facing one on the right", BattleForm::STATE_IDLE, {0}, {4}, 4,
       {{0, {0, 0, 50, 100}}, {4, {50, 0, 50, 100}}}},
  };
  for (const auto& c : cases) {
    // Units added to a view would stay there for the next case, so each case starts with empty
    // viewports.
    Fresh();
    battle_->state_ = c.state;
    int32_t slot = 0;
    for (const int32_t v : c.member) {
      const auto unit = In(v, Member(slot++));
      if (v == c.activeView) battle_->activeUnit_ = unit;
    }
    // Members and enemies sit in separate groups, so the slot count starts again at 0. The slot is
    // independent of v, which only picks the view.
    slot = 0;
    for (const int32_t v : c.enemy) {
      const auto unit = In(v, Enemy(slot++));
      if (v == c.activeView) battle_->activeUnit_ = unit;
    }
    // No case puts a unit into view 5. Four different odd numbers make it plain if the layout
    // writes to a hidden view.
    View(5).SetViewportRatio(1, 2, 3, 4);
    battle_->UpdateViewportPosition();
    for (const auto& [v, ratio] : c.ratios) {
      EXPECT_TRUE(View(v).visible_) << c.name << " " << v;
      EXPECT_EQ(View(v).viewRatio_, ratio) << c.name << " " << v;
    }
    EXPECT_FALSE(View(5).visible_) << c.name << ": a view without units is hidden";
    EXPECT_EQ(View(5).viewRatio_, (Rect{1, 2, 3, 4})) << c.name << ": and keeps its rectangle";
  }
}

// Heights drop in steps that depend on state and landform. Two units stand at 3040 and 3005
// outside the scene, 10 lower in it (3030 and 2995), and another 110 lower under thunder (2920 and
// 2885). Thunder alone, outside the scene, changes nothing.
TEST_F(Geometry, SkyUnitsStandOverTheirCameraAndLowerInAThunderScene) {
  battle_->field_ = std::make_shared<game::Field>();
  const struct {
    const char* name;
    int32_t state;
    bool thunder;
    int32_t n;
    std::vector<int32_t> h;
  } cases[] = {
      {"one unit", BattleForm::STATE_IDLE, false, 1, {3000}},
      {"two units", BattleForm::STATE_IDLE, false, 2, {3040, 3005}},
      {"two in the scene", BattleForm::STATE_BATTLE, false, 2, {3030, 2995}},
      {"two under thunder", BattleForm::STATE_BATTLE, true, 2, {2920, 2885}},
      {"three under thunder", BattleForm::STATE_BATTLE, true, 3, {2890, 2855, 2970}},
      {"thunder outside the scene", BattleForm::STATE_IDLE, true, 2, {3040, 3005}},
  };
  for (const auto& c : cases) {
    battle_->state_ = c.state;
    // One field serves all the cases, so the landform is written each time; otherwise thunder
    // would carry over from the case before.
    battle_->field_->landform_ = c.thunder ? game::AreaData::LANDFORM_THUNDER : 0;
    std::vector<std::shared_ptr<FieldUnit>> units;
    for (int32_t k = 0; k < c.n; ++k) {
      // Slots 0, 2, 4 ... keep the order (row 0, by column).
      auto unit = Enemy(k);
      unit->index_ = 2 * k;
      unit->area_ = FieldUnit::AREA_SKY;
      units.push_back(unit);
    }
    battle_->ResetUnitPosition(units);
    for (int32_t k = 0; k < c.n; ++k) {
      const auto& unit = *units[static_cast<size_t>(k)];
      EXPECT_EQ(Placed(unit)[2], c.h[static_cast<size_t>(k)]) << c.name << " " << k;
      if (c.n > 1) {
        // Each further unit stands 80 behind the one before: 0, -80, -160. A lone unit's depth is
        // left unchecked here.
        EXPECT_EQ(Placed(unit)[1], -80 * k) << c.name << " " << k;
      }
    }
  }
}

TEST_F(Geometry, AFifthSkyUnitTakesTheLastFormationPlace) {
  // The formation has four places; a fifth unit in one view stands at the
  // fourth place's x and height, one row further back.
  const auto second = EmptyGroup(FieldGroup::TYPE_ENEMY);
  std::vector<std::shared_ptr<FieldUnit>> units;
  for (int32_t k = 0; k < 5; ++k) {
    // The fifth unit comes from a second enemy group, slot 0, but its index_ of 8 still sorts it
    // behind the other four.
    auto unit = k < 4 ? Enemy(k) : PlaceUnit(second, 0, CreatureUnit(), FieldUnit::TYPE_ENEMY);
    unit->index_ = 2 * k;
    unit->area_ = FieldUnit::AREA_SKY;
    units.push_back(unit);
  }
  battle_->ResetUnitPosition(units);
  const auto fourth = Placed(*units[3]);
  const auto fifth = Placed(*units[4]);
  // Subtracting Centre at 0 removes the offset of each creature's own rectangle. What is left is
  // the x of the formation place, which can be compared between fighters of different widths.
  EXPECT_EQ(fifth[0] - Centre(*units[4], 0), fourth[0] - Centre(*units[3], 0));
  EXPECT_EQ(fifth[1], -320);
  EXPECT_EQ(fifth[2], fourth[2]);
}

// Ground formations depend on the slot's row, on surprise and on the facing. The three parts check
// a lone unit, a pair of enemies normal and surprised, and a pair of members facing right.
TEST_F(Geometry, GroundUnitsFormByRowsAndASurprisedGroupIsMirrored) {
  // One land unit stands with its centre on the camera.
  auto alone = Enemy(0);
  alone->area_ = FieldUnit::AREA_LAND;
  // A flying fighter hovers 30 above the ground even in a land view. Asking the fighter keeps the
  // expectation right for either kind of creature.
  const float lift = alone->fighter_->IsFlying() ? 30.0f : 0.0f;
  battle_->ResetUnitPosition(std::vector<std::shared_ptr<FieldUnit>>{alone});
  EXPECT_EQ(Placed(*alone), (std::array<int32_t, 3>{Centre(*alone, 0), 0, static_cast<int32_t>(lift)}));

  for (const bool surprised : {false, true}) {
    Fresh();
    // Slots 1 and 0: slot 1 (row 1) comes first.
    auto back = Enemy(0);
    auto front = Enemy(1);
    for (const auto& u : {back, front}) {
      u->area_ = FieldUnit::AREA_LAND;
      if (surprised) u->fighter_->defenseMode_ = Fighter::DEFENSEMODE_SURPRISE;
    }
    // The units are passed back first, so the expected places can only come from their slots and
    // not from the order of the vector.
    battle_->ResetUnitPosition(std::vector<std::shared_ptr<FieldUnit>>{back, front});
    // Two units: x = -50 - 20 and 50 - 20, facing left (d = +1).
    const int32_t sign = surprised ? -1 : 1;
    EXPECT_EQ(Placed(*front)[0], Centre(*front, -70 * sign)) << surprised;
    EXPECT_EQ(Placed(*back)[0], Centre(*back, 30 * sign)) << surprised;
    EXPECT_EQ(Placed(*front)[1], 0);
  }

  // Only the player's units, facing right: the formation turns round.
  Fresh();
  // Slots 0 and 2 share a row, so the column decides and the unit in slot 0 comes first. Its
  // place, -70 for a side facing left, becomes 70 here.
  auto a = Member(0);
  auto b = Member(2);
  a->fighter_->SetDirection(Fighter::DIR_RIGHT, true);
  b->fighter_->SetDirection(Fighter::DIR_RIGHT, true);
  a->area_ = b->area_ = FieldUnit::AREA_MARINE;
  battle_->ResetUnitPosition(std::vector<std::shared_ptr<FieldUnit>>{a, b});
  EXPECT_EQ(Placed(*a)[0], Centre(*a, 70));
  EXPECT_EQ(Placed(*b)[0], Centre(*b, -30));
}

// Rows are filled by size and then by slot. In the second case the sizes 100 x 100 and 95 x 100
// differ by only a twentieth, so units 0 and 1 keep their slot order although unit 1 is smaller,
// while the tiny unit 2 still moves to the front.
TEST_F(Geometry, SmallUnitsComeForwardUnlessTheSizesAreClose) {
  // One aircraft shape: its land pose 100 x 100, its flight pose 10 x 10
  // and its inverted pose 95 x 100, near the land pose's size.
  auto shape = std::make_shared<game::ShapeData>();
  const std::array<Rect, 3> rects = {{{-50, -50, 100, 100}, {-5, -5, 10, 10}, {-45, -50, 95, 100}}};
  for (size_t p = 0; p < rects.size(); ++p) {
    auto pose = std::make_shared<game::ShapePattern>();
    pose->type_ = static_cast<int32_t>(p);
    *pose->renderRect_ = rects[p];
    pose->domainRect_ = std::make_shared<Rect>(rects[p]);
    shape->patterns_[p] = pose;
  }
  const struct {
    const char* name;
    std::vector<int32_t> poses;  // by slot 0, 2, 4
    std::vector<size_t> order;   // the units, front row first
  } cases[] = {
      {"the big one goes to the back row", {0, 1, 1}, {1, 2, 0}},
      {"within a tenth and 400 they keep their slots", {0, 2, 1}, {2, 0, 1}},
  };
  for (const auto& c : cases) {
    Fresh();
    std::vector<std::shared_ptr<FieldUnit>> units;
    for (size_t k = 0; k < c.poses.size(); ++k) {
      auto unit = Enemy(static_cast<int32_t>(k));
      auto plane = PlaneUnit();
      // The plane takes the place of the fighter that Enemy supplied, so the links in both
      // directions have to be set by hand.
      plane->unit_ = unit;
      unit->fighter_ = plane;
      const int32_t index = plane->airplane_->GetData()->GetShapeIndex();
      ASSERT_GE(index, 0);
      // The shape table belongs to the shared application data and may be null or too short. The
      // new array is long enough for this index but does not take over the old entries.
      if (App().airplaneShape_.IsNull() || App().airplaneShape_.Length() <= index) {
        App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(index + 1);
      }
      App().airplaneShape_[index] = shape;
      // All the planes share one shape, and the pose number alone gives them their different
      // sizes.
      plane->pattern_ = c.poses[k];
      unit->index_ = 2 * static_cast<int32_t>(k);
      unit->area_ = FieldUnit::AREA_LAND;
      units.push_back(unit);
    }
    battle_->ResetUnitPosition(units);
    // Three land units: two in front at -70 and 30, one behind at 0, 70
    // further back.
    const std::array<std::array<int32_t, 2>, 3> places = {{{-70, 50}, {30, 50}, {0, -20}}};
    for (size_t k = 0; k < c.order.size(); ++k) {
      auto& unit = *units[c.order[k]];
      EXPECT_EQ(Placed(unit)[0], Centre(unit, places[k][0])) << c.name << " " << k;
      EXPECT_EQ(Placed(unit)[1], places[k][1]) << c.name << " " << k;
    }
  }
}

// Enemies slide in from the right, and the frame counter f picks the point on the way. An entrance
// runs from 220 right of the cell at f = 0 to the cell itself at f = 25. With scroll speed 4 it is
// 8 past the cell at f = 18 and back on it at f = 27.
TEST_F(Geometry, EnemiesSlideOntoTheirCells) {
  battle_->unitCells_[1] = {100, 60};
  auto enemy = Enemy(1);
  const auto& token = enemy->token_ = CreatureUnit();
  ASSERT_GE(token->GetBattleMoveSpeedRevise(), 1);
  const int32_t rest = 100 + BattleForm::CELL_W / 2;
  // The position is worked out anew at each call, so the lambda sees whatever state, frame and
  // counters were set just before.
  const auto x = [&] { return (*battle_->GetBattleMapUnitPosition(enemy))[0]; };
  const struct {
    const char* name;
    int32_t state;
    int32_t scroll;
    int32_t f;  // the entry's frame counter
    int32_t x;
  } cases[] = {
      {"entrance waits off screen", BattleForm::STATE_START, 0, -1, rest + 300},
      {"entrance starts 220 right", BattleForm::STATE_START, 0, 0, rest + 220},
      {"entrance ends on the cell", BattleForm::STATE_START, 0, 25, rest},
      {"a scrolling entrance overshoots", BattleForm::STATE_START, 4, 18, rest - 8},
      {"and settles", BattleForm::STATE_START, 4, 27, rest},
      {"a reinforcement rests 8 short", BattleForm::STATE_REINFORCE, 0, 25, rest - 8},
      {"until its state ends", BattleForm::STATE_REINFORCE, 0, 60, rest - 8},
      {"a scrolling reinforcement settles", BattleForm::STATE_REINFORCE, 4, 27, rest},
      {"any other state stands on the cell", BattleForm::STATE_IDLE, 0, 0, rest},
  };
  for (const auto& c : cases) {
    battle_->state_ = c.state;
    battle_->commandView_[1]->scrollSpeed_ = c.scroll;
    // An entrance starts 3 frames later for each slot. Adding 3 for slot 1 makes f count from this
    // enemy's own start: f = 0 is frame 3, and f = -1 is frame 2, where it still waits.
    battle_->frame_ = c.f + 3 * 1;
    // A reinforcement reads its own counter from {slot, f}. The entry for slot 0 stands first, so
    // a lookup that ignored the slot would find -5.
    battle_->reinforseMoveUnits_ = {{0, -5}, {1, c.f}};
    EXPECT_EQ(x(), c.x) << c.name;
  }
  battle_->state_ = BattleForm::STATE_REINFORCE;
  battle_->reinforseMoveUnits_ = {{1, -1}};
  EXPECT_EQ(x(), rest) << "a reinforcement not yet moving keeps its place";
  EXPECT_EQ(token->alpha_, 0) << "and is hidden";
  // At frame 0 slot 1 would still wait at rest + 300 if the units moved one by one. With the flag
  // off it already stands on its cell.
  battle_->startMoveUnit_ = false;
  battle_->state_ = BattleForm::STATE_START;
  battle_->frame_ = 0;
  EXPECT_EQ(x(), rest) << "without moving units the view slides instead";
}

// Outside the battle scene the view follows from the unit's side and from whether it is active;
// inside it, from the viewport holding the unit. The body changes too: the enemy's token outside
// the scene, its fighter within.
TEST_F(Geometry, EffectsAndBodiesShowInTheViewOfThePhase) {
  auto member = Member(0);
  auto other = Member(1);
  auto enemy = Enemy(0);
  enemy->token_ = CreatureUnit();
  auto scene = std::make_shared<Viewport>();
  // The viewport is not in the battle's list, so AddUnit is the only link to it. The units are
  // added before the idle checks, which shows that this link is ignored until the scene begins.
  for (const auto& u : {member, other, enemy}) scene->AddUnit(u);
  const auto& cmd = battle_->commandView_;
  battle_->activeUnit_ = member;
  battle_->state_ = BattleForm::STATE_IDLE;
  EXPECT_EQ(battle_->GetEffectView(enemy), cmd[1]);
  EXPECT_EQ(battle_->GetEffectView(other), cmd[2]) << "a waiting member at its panel";
  EXPECT_EQ(battle_->GetEffectView(member), nullptr) << "the active member in screen space";
  EXPECT_EQ(battle_->GetEffectView(member, true), cmd[2]) << "or at its panel when asked";
  EXPECT_EQ(battle_->GetRenderView(enemy), cmd[1]);
  EXPECT_EQ(battle_->GetRenderView(member), nullptr);
  EXPECT_EQ(battle_->GetRenderView(other), nullptr) << "a waiting member is not drawn";
  EXPECT_EQ(battle_->GetRenderFighter(enemy), enemy->token_);
  battle_->state_ = BattleForm::STATE_BATTLE;
  for (const auto& u : {member, other, enemy}) {
    EXPECT_EQ(battle_->GetEffectView(u, true), scene);
    EXPECT_EQ(battle_->GetRenderView(u), scene);
  }
  EXPECT_EQ(battle_->GetRenderFighter(enemy), enemy->fighter_);
}

// The size grows by 30 and 60. Strip entries move by the whole change, tokens by the full width
// but half the height (10 + 30 and 20 + 30), and the enemies' camera rises by half the height.
TEST_F(Geometry, ASizeChangeMovesTheStripTokensAndCommandViews) {
  battle_->state_ = BattleForm::STATE_IDLE;
  // The remembered size has to equal the current one, or the first call would already count as a
  // size change.
  battle_->lastGameWidth_ = 240;
  battle_->lastGameHeight_ = 240;
  auto enemy = Enemy(0);
  enemy->token_ = CreatureUnit();
  enemy->token_->SetPosition(10, 20, 0);
  battle_->turnObjects_.push_back({{5, 6, 0, 0}, enemy});
  const auto& cmd = battle_->commandView_;
  cmd[0]->SetViewportRect(0, 54, 105, 126);
  cmd[1]->SetCamera(3, 4, 100);
  battle_->UpdateScreenSize();
  EXPECT_EQ(cmd[0]->GetViewRect(), (Rect{0, 54, 105, 126})) << "an unchanged size keeps the layout";

  game::GameView::GetInstance().SetSize(270, 300);
  battle_->state_ = BattleForm::STATE_ENCOUNT;
  battle_->UpdateScreenSize();
  // The old size stays remembered during the encounter, so the next call outside it still finds
  // the full difference of 30 and 60.
  EXPECT_EQ(battle_->lastGameWidth_, 240) << "not while the encounter plays";

  battle_->state_ = BattleForm::STATE_IDLE;
  battle_->UpdateScreenSize();
  EXPECT_EQ(battle_->lastGameWidth_, 270);
  EXPECT_EQ(battle_->lastGameHeight_, 300);
  EXPECT_EQ(battle_->turnObjects_[0].obj[BattleForm::TURNOBJ_X], 5 + 30);
  EXPECT_EQ(battle_->turnObjects_[0].obj[BattleForm::TURNOBJ_Y], 6 + 60);
  EXPECT_EQ(enemy->token_->x_, 40);
  EXPECT_EQ(enemy->token_->y_, 50);
  // VIEW_X and its companions are variables that the update rewrites. The expected rectangles are
  // therefore built from them after the call.
  EXPECT_EQ(cmd[0]->GetViewRect(),
            (Rect{BattleForm::VIEW_X, BattleForm::VIEW_Y, BattleForm::VIEW_W, BattleForm::VIEW_H}));
  EXPECT_EQ(cmd[1]->GetViewRect(), (Rect{BattleForm::VIEW_X + BattleForm::VIEW_W - BattleForm::BORDERRIGHT_WIDTH,
                                         BattleForm::VIEW_Y, BattleForm::BORDERRIGHT_WIDTH, BattleForm::VIEW_H}));
  EXPECT_EQ(BattleForm::VIEW_W, 270) << "the layout values follow the size";
  EXPECT_EQ(cmd[2]->GetViewRect(), (Rect{0, 0, 270, 300}));
  EXPECT_EQ(cmd[1]->camera_, (std::array<float, 3>{3, 4, 130})) << "raised by half the height change";
}

// Adds nothing to its base; it gives the test below a suite name of its own.
class GeometryOnStack : public BattleOnStack {};

TEST_F(GeometryOnStack, ActionViewsTakeTheBattlesViewScreen) {
  PlaceUnit(mine_, 0, PlaneUnit(), FieldUnit::TYPE_MEMBER);
  PlaceUnit(enemies_, 0, CreatureUnit(), FieldUnit::TYPE_ENEMY);
  Open(BattleForm::STATE_BATTLE);
  auto& view = *battle_->viewportList_[BattleForm::VIEW_TO_SKY];
  view.SetViewportRatio(50, 50, 50, 50);
  // The game view is 240 x 280; the scene leaves the command box's 60.
  EXPECT_EQ(view.GetViewRect(), (Rect{120, 110, 120, 110}));
  // Only the state changes here, yet the rectangle does, so it is worked out from the stored ratio
  // when asked. The height left is 280 - 54 = 226, half of it 113. In the scene it was 280 - 60 =
  // 220, half of it 110.
  battle_->state_ = BattleForm::STATE_IDLE;
  // Outside the scene the view screen starts below the status panels.
  EXPECT_EQ(view.GetViewRect(), (Rect{120, 54 + 113, 120, 113}));
}

}  // namespace
}  // namespace gametest
