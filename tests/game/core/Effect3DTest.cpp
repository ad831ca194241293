// The 3D effect records of AppData: their physics and lifetimes, the draw
// records they become, the view filter and the perspective projection.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/io/resource/ResourceManager.h"
#include "engine/sys/ScopeGuard.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/GameView.h"
#include "game/core/FormManager.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;

// Effects are added to app_.objects_, stepped by UpdateEffect3D and drawn into list 0 by
// DrawEffect3D, and the tests read the raw record after a step or the draw rows after a draw. A
// record may belong to a fighter or a view, which it names by id, so what it shows depends on
// app_.fighters_, on the battle's groups and on app_.viewportList_ at the moment of drawing. Time
// passes in updates alone. The fixture fills just the sprite banks whose frame counts or widths
// the tests rely on.
class Effects3D : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.resField_ = std::make_shared<orvel::ResourceManager>();
    app_.resField_->seb = sys::Array<std::shared_ptr<orvel::Seb>>(60);
    // Frame counts turn into lifetimes: these 5 frames at two updates each give the explosion 10
    // updates, and the 3 below give the sparkle 3. Changing a bank changes the expected numbers.
    app_.resField_->seb[AppData::RESFIELD_EXPLOSION_S] = FontBank(5, 4, 4);
    app_.resField_->seb[AppData::RESFIELD_KIRAKIRA] = FontBank(3, 4, 4);
    app_.resEffect_ = std::make_shared<orvel::ResourceManager>();
    app_.resEffect_->seb = sys::Array<std::shared_ptr<orvel::Seb>>(10);
    // Four frames, 10 pixels wide; the width matters to the culling at the left edge.
    app_.resEffect_->seb[6] = FontBank(4, 10, 4);
  }
  const IntArray& Record(size_t i = 0) { return app_.objects_.at(i); }
  // The draw records of list 0 after drawing the records of view.
  std::vector<IntArray> Drawn(const std::shared_ptr<game::Viewport>& view = nullptr, int32_t ofsX = 0,
                              int32_t ofsY = 0) {
    // Clearing first leaves just the rows of this draw, so a test can draw repeatedly and compare.
    app_.ClearZSortObjects(0);
    app_.DrawEffect3D(view, ofsX, ofsY);
    std::vector<IntArray> out;
    for (int32_t i = 0; i < app_.gameObjectSize_[0]; ++i) out.push_back(app_.gameObjects_[0][i]);
    return out;
  }
  // Updates until the list is empty; the number of updates.
  int32_t UpdatesToEnd(int32_t limit = 300) {
    // Returning the limit means that a record was still alive when the counting stopped.
    int32_t n = 0;
    while (!app_.objects_.empty() && n < limit) {
      app_.UpdateEffect3D();
      ++n;
    }
    return n;
  }

  AppData app_;
};

TEST_F(Effects3D, ExplosionShowsEachFrameForTwoUpdates) {
  app_.AddEffectExplosionS(nullptr, nullptr, 50, 60, 10, 7);
  std::vector<int32_t> frames;
  int32_t updates = 0;
  while (!app_.objects_.empty() && updates < 20) {
    // Drawing comes before the update, so the list starts with the frame the explosion is born
    // with.
    const auto d = Drawn(nullptr, 3, 4);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0][AppData::GOBJP_TYPE], AppData::GOBJTYPE_FIELD);
    EXPECT_EQ(d[0][AppData::GOBJP_SEB], AppData::RESFIELD_EXPLOSION_S);
    EXPECT_EQ(d[0][AppData::GOBJP_X], 53);
    EXPECT_EQ(d[0][AppData::GOBJP_Y], 4 + 60 - 10);
    EXPECT_EQ(d[0][AppData::GOBJP_DEPTH], 7 + 200 * 60);
    frames.push_back(d[0][AppData::GOBJP_FRAME]);
    app_.UpdateEffect3D();
    ++updates;
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(updates, 10);
  // At two updates a frame, integer division cuts towards zero: -2 / 2 is still -1, but -1 / 2 is
  // already 0. The second update thus reaches sprite frame 0, and without a bank there is no frame
  // to show, so the record ends.
  app_.AddEffectExplosionL(nullptr, nullptr, 0, 0, 0, 0, -3);  // starts late, no bank of its own
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(UpdatesToEnd(), 2);  // frame -1 still counts as sprite frame 0
}

TEST_F(Effects3D, RecordOfAFighterFollowsIt) {
  auto fighter = std::make_shared<game::Fighter>();
  fighter->id_ = 4;
  fighter->SetPosition(100, 30, 5);
  app_.AddEffectKirakira(nullptr, fighter, 112, 30, 5, 6000 + 200 * 30);
  // With a fighter the position is stored relative to it: 112 - 100 = 12. That is why the drawn x
  // becomes 162 once the fighter stands at 150.
  EXPECT_EQ(Record()[AppData::EFF3DP_X], 12);
  EXPECT_EQ(Record()[AppData::EFF3DP_FIGHTER], 4);
  EXPECT_TRUE(Drawn().empty());  // the fighter is not in the scene
  // The record holds the fighter's id, and drawing looks it up here; being passed to the add call
  // was not enough.
  app_.fighters_ = {fighter};
  fighter->SetPosition(150, 30, 5);
  const auto d = Drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0][AppData::GOBJP_X], 162);
  // The relative depth drops both the point's and the fighter's 200 y; the
  // drawing adds back the fighter's and the relative y's.
  EXPECT_EQ(Record()[AppData::EFF3DP_DEPTH], 0);
  EXPECT_EQ(d[0][AppData::GOBJP_DEPTH], 6000);
  app_.ClearEffect3D(fighter);
  EXPECT_TRUE(app_.objects_.empty());
}

// While the battle is the bottom screen, the fighter of a battle unit with
// the record's fighter id is the one the record follows.
TEST_F(Effects3D, UnderTheBattleARecordFollowsTheBattleUnitsFighter) {
  // Two fighters share id 4 at different places, so the drawn x tells which one was followed: 100
  // + 12 = 112 for the scene's, 40 + 12 = 52 for the unit's.
  auto scene = std::make_shared<game::Fighter>();
  scene->id_ = 4;
  scene->SetPosition(100, 30, 5);
  auto unitFighter = std::make_shared<game::Fighter>();
  unitFighter->id_ = 4;
  unitFighter->SetPosition(40, 30, 5);
  auto other = std::make_shared<game::Fighter>();
  other->id_ = 9;
  other->SetPosition(70, 30, 5);
  app_.fighters_ = {scene};
  app_.AddEffectKirakira(nullptr, scene, 112, 30, 5, 0);
  auto group = std::make_shared<game::FieldGroup>();
  // The fighter with another id comes first, so taking the first unit instead of comparing ids
  // would give 82.
  for (const auto& f : {other, unitFighter}) {
    auto unit = std::make_shared<game::FieldUnit>();
    unit->fighter_ = f;
    group->units_.push_back(unit);
  }
  if (!app_.frmBattle_) app_.frmBattle_ = std::make_shared<game::BattleForm>();
  auto& battle = static_cast<game::BattleForm&>(*app_.frmBattle_);
  group->type_ = game::FieldGroup::TYPE_ENEMY;
  // An empty group stands in front, so the search has to go on past the first group.
  battle.groups_ = {std::make_shared<game::FieldGroup>(), group};
  // The form manager is shared by the whole process. The guard resets it even when an ASSERT
  // leaves the test early; otherwise the battle would stay on the stack for later tests.
  const sys::ScopeGuard reset([] { game::FormManager::ResetForTest(); });

  // Outside the battle the scene's fighter holds.
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(Drawn()[0][AppData::GOBJP_X], 112);

  auto& forms = game::FormManager::GetInstance();
  game::GameView::GetInstance().SetSize(240, 240);
  forms.Push(app_.frmBattle_);
  forms.ExecuteInitAndFinish();
  auto d = Drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0][AppData::GOBJP_X], 52);

  // A unit fighter serves even when the scene has none of that id.
  app_.fighters_.clear();
  d = Drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0][AppData::GOBJP_X], 52);
  // With no unit of that id either, the record waits.
  battle.groups_.clear();
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(Effects3D, DamageNumbersAreDampedOutsideTheRunningBattle) {
  app_.AddEffectDamage(nullptr, nullptr, 1234, true, 100, 10, 10, 0, 0, 0, 5);  // y - h = 0: half speed up
  EXPECT_EQ(Record()[AppData::EFF3DP_VH], 250);
  // The number sits in the high 16 bits and the flag in the low ones; the draw record passes the
  // packed value on in GOBJP_SEB.
  EXPECT_EQ(Record()[AppData::EFF3DP_ARG], (1234 << 16) | 1);
  app_.AddEffectDamage(nullptr, nullptr, 1, false, 5, 100, 0, 0, -2, 0, 0);  // no drift left of 10
  EXPECT_EQ(Record(1)[AppData::EFF3DP_VX], 0);
  app_.AddEffectDamage(nullptr, nullptr, 1, false, 200, 100, 0, 0, 2, 0, 0);  // half way to 230
  EXPECT_EQ(Record(2)[AppData::EFF3DP_VX], 100);
  const auto d = Drawn();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0][AppData::GOBJP_TYPE], AppData::GOBJTYPE_DAMAGE);
  EXPECT_EQ(d[0][AppData::GOBJP_SEB], (1234 << 16) | 1);
  EXPECT_EQ(d[0][AppData::GOBJP_DEPTH], 0);  // depth - 200 y + 200 y
  // All three numbers have the same age, so one count covers them.
  EXPECT_EQ(UpdatesToEnd(), 30);
}

TEST_F(Effects3D, BailOutIsPushedUpThenOpensItsParachute) {
  const auto pilot = std::make_shared<game::Character>(17);
  app_.AddEffectEscape(nullptr, pilot, 0, 0, 100, 0, 30, false);
  // This copy shares the record's elements, so the checks below read live values.
  const IntArray o = Record();
  app_.UpdateEffect3D();
  EXPECT_EQ(o[AppData::EFF3DP_VX], 0);  // a still pilot is pushed straight up first
  EXPECT_GT(o[AppData::EFF3DP_VH], 0);
  int32_t opened = -1;
  for (int32_t k = 2; k < 200 && opened < 0; ++k) {
    // Read before the update, because opening the parachute changes the speed within the same
    // update.
    const int32_t before = o[AppData::EFF3DP_VH];
    app_.UpdateEffect3D();
    // ARG2 stays 0 until the parachute opens, which makes it the marker for that moment.
    if (o[AppData::EFF3DP_ARG2] > 0) {
      opened = k;
      EXPECT_GT(k, 6);
      // Repeats the fall of one update: 100 of gravity, limited to -2000. A speed of -450 before
      // the update gives -550 and may open it; -400 gives exactly -500 and may not.
      EXPECT_LE(std::max(before - 100, -2000), -501);  // opened by the fall passing -500
    }
  }
  // Without this check a parachute that never opened would pass the loop unnoticed.
  ASSERT_GT(opened, 0);
  for (int32_t k = 0; k < 8; ++k) app_.UpdateEffect3D();
  EXPECT_EQ(o[AppData::EFF3DP_VH], -300);  // the fall has settled
  EXPECT_LT(o[AppData::EFF3DP_ROTATE], 30);  // righting itself while falling
  const auto d = Drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0][AppData::GOBJP_TYPE], AppData::GOBJTYPE_CHARA);
  EXPECT_EQ(d[0][AppData::GOBJP_ID], 17);
  EXPECT_EQ(d[0][AppData::GOBJP_SEB], AppData::RESBODY_ESCAPE);
  EXPECT_EQ(d[0][AppData::GOBJP_FRAME], 1);  // under the parachute
  // The helper would count to 300, so a result of at most 200 also proves that the record ended.
  EXPECT_LE(UpdatesToEnd(), 200);
}

TEST_F(Effects3D, CasketStopsOrBouncesOnTheGround) {
  struct Case {
    int32_t h;
    float vh;
    int32_t arg;
    int32_t wantH, wantVh;
  };
  // Gravity takes 150 before the contact test.
  const Case cases[] = {
      {2, -1.0f, 0, 0, 0},     // -250 at contact: stops dead
      {5, -7.5f, 0, 1, 300},   // -900 at contact: bounces with a third
      {5, -7.5f, 1, -4, -900}, // falls through the ground
  };
  for (const auto& c : cases) {
    // The record of the previous case is still alive after its single update, and Record() reads
    // the first one.
    app_.ClearEffect3D();
    app_.AddEffectCasket(nullptr, nullptr, 0, 0, c.h, 0, 0, 0, c.vh, c.arg, false);
    app_.UpdateEffect3D();
    EXPECT_EQ(Record()[AppData::EFF3DP_VH], c.wantVh) << c.h << " " << c.vh << " " << c.arg;
    EXPECT_EQ(Record()[AppData::EFF3DP_H], c.wantH) << c.h << " " << c.vh << " " << c.arg;
  }
  app_.ClearEffect3D();
  app_.AddEffectCasket(nullptr, nullptr, 0, 0, 10, 0, 0, 0, 0, true);
  const auto d = Drawn();
  // One record yields both rows, so the shadow needs no lifetime of its own.
  ASSERT_EQ(d.size(), 2u);  // the casket and its shadow
  EXPECT_EQ(d[0][AppData::GOBJP_SEB], AppData::RESCOM_CASKET10);
  EXPECT_EQ(d[1][AppData::GOBJP_DEPTH], d[0][AppData::GOBJP_DEPTH] - 2000);
  EXPECT_EQ(d[1][AppData::GOBJP_ALPHA], 128);
  EXPECT_EQ(UpdatesToEnd(), 60);
}

TEST_F(Effects3D, StatusShowsItsIconAndTheValueInTheFontOfItsSign) {
  // The last two arguments are the status and its value. The sign chooses the number font, and the
  // frame carries the value without its sign: -12 becomes frame 12 in RESCOM_NUM30.
  app_.AddEffectStatus(nullptr, nullptr, 50, 0, 0, 0, 0, -12);
  app_.AddEffectStatus(nullptr, nullptr, 50, 0, 0, 0, 1, 8);
  app_.AddEffectStatus(nullptr, nullptr, 50, 0, 0, 0, 3, 8);  // no such status
  const auto d = Drawn();
  // Two rows for each known status, the icon before its number; the unknown one is kept as a
  // record but draws nothing.
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0][AppData::GOBJP_SEB], AppData::RESFIELD_HP);
  EXPECT_EQ(d[1][AppData::GOBJP_TYPE], AppData::GOBJTYPE_NUMBER);
  EXPECT_EQ(d[1][AppData::GOBJP_SEB], AppData::RESCOM_NUM30);
  EXPECT_EQ(d[1][AppData::GOBJP_FRAME], 12);
  EXPECT_EQ(d[1][AppData::GOBJP_X], 66);
  EXPECT_EQ(d[3][AppData::GOBJP_SEB], AppData::RESCOM_NUM22);
  EXPECT_EQ(d[2][AppData::GOBJP_SEB], AppData::RESFIELD_FUEL);
}

TEST_F(Effects3D, LifetimesByKind) {
  struct Case {
    const char* kind;
    // The four kinds share this signature, so a member pointer lets one loop add them all.
    void (AppData::*add)(const std::shared_ptr<game::Viewport>&, const std::shared_ptr<game::Fighter>&, int32_t,
                         int32_t, int32_t, int32_t);
    int32_t updates;
  };
  const Case cases[] = {{"miss", &AppData::AddEffectMiss, 30},
                        {"miss2", &AppData::AddEffectMiss2, 30},
                        {"bell", &AppData::AddEffectBell, 10},
                        {"sparkle", &AppData::AddEffectKirakira, 3}};
  for (const auto& c : cases) {
    app_.ClearEffect3D();
    (app_.*c.add)(nullptr, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(UpdatesToEnd(), c.updates) << c.kind;
  }
  app_.AddEffect(nullptr, nullptr, 6, 3, 0, 0, 0, 0, 0, false);  // 4 frames, 3 updates each
  EXPECT_EQ(UpdatesToEnd(), 12);
  app_.AddEffect(nullptr, nullptr, 6, 0, 0, 0, 0, 0, 0, false);  // a rate of 0 stays on frame 0
  // 50 is the limit passed in, so the record is still alive here. A rate of 0 must neither divide
  // nor let the effect run out.
  EXPECT_EQ(UpdatesToEnd(50), 50);
}

TEST_F(Effects3D, InsertIconRisesFadesAndEnds) {
  app_.AddEffectInsertIcon(nullptr, 12, 0, 10, 0, 0, 1);
  const IntArray o = Record();
  EXPECT_EQ(o[AppData::EFF3DP_ARG], 12);
  EXPECT_EQ(o[AppData::EFF3DP_ARG2], 1);
  app_.UpdateEffect3D();
  EXPECT_EQ(o[AppData::EFF3DP_VH], 370);
  // 3.7 pixels up from 0, cut to 3.
  EXPECT_EQ(o[AppData::EFF3DP_H], 3);
  std::vector<int32_t> alpha;
  // The value at index i was taken after update i + 2, so the frame in the remarks below is the
  // index plus 2.
  for (int32_t k = 2; k <= 59; ++k) {
    app_.UpdateEffect3D();
    alpha.push_back(o[AppData::EFF3DP_ALPHA]);
  }
  EXPECT_EQ(alpha[22], 255);  // frame 24
  EXPECT_LT(alpha[23], 255);  // frame 25
  EXPECT_EQ(alpha[27], 0);    // frame 29
  // The icon is invisible from frame 29 on, yet the record lives through 59 updates and goes with
  // the 60th.
  EXPECT_EQ(app_.objects_.size(), 1u);
  app_.UpdateEffect3D();  // frame 60
  EXPECT_TRUE(app_.objects_.empty());
}

TEST_F(Effects3D, EnchantIconJumpsToARandomSideAndBouncesOnItsBottom) {
  // The seed is set, the two numbers are drawn ahead, and the seed is set again so that the add
  // call draws the same ones. This holds as long as the effect draws the jump (of 4) first and the
  // side (of 2) second; another draw before or between them breaks the expectations.
  game::Util::Randomize(77);
  const int32_t jump = game::Util::Random(4);
  const int32_t side = game::Util::Random(2);
  game::Util::Randomize(77);
  auto fighter = std::make_shared<game::Fighter>();
  fighter->SetPosition(100, 40, 20);
  app_.AddEffectEnchantLost(nullptr, fighter, 100, 40, 35, 0, 1005, 10, 9, 0.5f, 9);
  const IntArray o = Record();
  EXPECT_EQ(o[AppData::EFF3DP_ARG], 1005);
  // The height is kept relative to the fighter: 35 - 20 = 15. ARG3 is the bottom it bounces on,
  // here -10, measured from the fighter as well.
  EXPECT_EQ(o[AppData::EFF3DP_ARG2], 15);
  EXPECT_EQ(o[AppData::EFF3DP_ARG3], 10 + 15 - 35);
  // The passed vx and vh of 9 are not used for this id: the side and the jump replace them, while
  // vy keeps its 0.5.
  EXPECT_EQ(o[AppData::EFF3DP_VX], side == 0 ? -100 : 100);
  EXPECT_EQ(o[AppData::EFF3DP_VY], 50);
  EXPECT_EQ(o[AppData::EFF3DP_VH], (3 + jump) * 100);
  bool bounced = false;
  for (int32_t k = 0; k < 29; ++k) {
    const int32_t before = o[AppData::EFF3DP_VH];
    app_.UpdateEffect3D();
    // Just a bounce turns a falling speed into a rising one within an update. It returns half the
    // speed at contact: -800 before, -900 with gravity, 450 after.
    if (before - 100 < 0 && o[AppData::EFF3DP_VH] > 0) {
      bounced = true;
      EXPECT_EQ(o[AppData::EFF3DP_VH], (100 - before) / 2);
      EXPECT_LT(o[AppData::EFF3DP_H], -10 + 7);
    }
  }
  // The checks inside the loop run on a bounce alone, so one must have happened for them to mean
  // anything.
  EXPECT_TRUE(bounced);
  app_.UpdateEffect3D();
  EXPECT_TRUE(app_.objects_.empty());
}

TEST_F(Effects3D, ViewFilterAndCulling) {
  auto view = std::make_shared<game::Viewport>();
  view->id_ = 1;
  view->SetViewportRect(0, 0, 100, 100);
  auto gone = std::make_shared<game::Viewport>();
  gone->id_ = 2;
  // The second view is left out of the list on purpose: its record names an id that no listed view
  // has.
  app_.viewportList_ = {view};
  app_.AddEffectBell(nullptr, nullptr, 0, 0, 0, 0);
  app_.AddEffectBell(view, nullptr, 0, 0, 0, 0);
  app_.AddEffectBell(gone, nullptr, 0, 0, 0, 0);
  app_.AddEffect(view, nullptr, 6, 1, 140, 0, 0, 0, 0, false);  // starts on the 40-pixel margin
  app_.AddEffect(view, nullptr, 6, 1, 141, 0, 0, 0, 0, false);  // starts beyond it
  // Its right edge is at -51 + 10 = -41, one pixel beyond the margin of 40.
  app_.AddEffect(view, nullptr, 6, 1, -51, 0, 0, 0, 0, false);  // 10 wide, ends left of it
  EXPECT_EQ(Drawn(nullptr).size(), 2u);  // no view, and the view that is gone
  const auto inView = Drawn(view);
  ASSERT_EQ(inView.size(), 2u);
  EXPECT_EQ(inView[1][AppData::GOBJP_TYPE], AppData::GOBJTYPE_EFFECT);
  EXPECT_EQ(inView[1][AppData::GOBJP_X], 140);
  app_.ClearEffect3D(view);
  // Culled records belong to the view too: its bell and the three effects go, whether drawn or
  // not.
  EXPECT_EQ(app_.objects_.size(), 2u);
  // The typed null picks the overload for views, as there is another for fighters. It removes the
  // record without a view and leaves the one of the absent view, although drawing without a view
  // shows both.
  app_.ClearEffect3D(std::shared_ptr<game::Viewport>());
  EXPECT_EQ(app_.objects_.size(), 1u);
}

TEST_F(Effects3D, PerspectiveProjection) {
  const auto r = app_.GetPerspectiveRender(30, 40, 50, 30, 40, 50);
  EXPECT_FLOAT_EQ(r[0], 30);
  EXPECT_FLOAT_EQ(r[1], 40);
  EXPECT_FLOAT_EQ(r[2], 50);
  EXPECT_NEAR(r[3], 99.1667f, 1e-3);
  // At the looked-at point the distance to the camera is 208.05, and a sideways offset is scaled
  // by SCALE over that distance.
  const auto p = app_.GetPerspectivePoint(10, 0, 0, 0, 0, 0);
  EXPECT_NEAR(p[0], 10 * AppData::SCALE / 208.05f, 1e-4);
  EXPECT_FLOAT_EQ(p[2], 208.05f);
  sys::Array<float> out(3);
  // The axes are ordered differently from GetPerspectiveRender: here the third argument brings the
  // point nearer, 208.05 - 100 = 108.05, and the second is the height, negated because the
  // screen's y grows downwards. The given array is filled and returned, not replaced.
  EXPECT_EQ(app_.GetPerspectivePoint(0, 10, 100, 0, 0, 0, out).Data(), out.Data());
  EXPECT_NEAR(out[1], -10 * AppData::SCALE / 108.05f, 1e-4);
  // Nearer is larger; at or behind the camera there is no picture.
  EXPECT_GT(app_.GetPerspectiveRender(0, 100, 0, 0, 0, 0)[3], 150);
  // Distance 0 exactly: the scale has to be 0 here and not the result of a division by zero.
  EXPECT_EQ(app_.GetPerspectiveRender(0, 208.05f, 0, 0, 0, 0)[3], 0);
  EXPECT_EQ(app_.GetPerspectiveRender(0, 300, 0, 0, 0, 0)[3], 0);

  auto view = std::make_shared<game::Viewport>();
  view->id_ = 1;
  view->perspective_ = true;
  view->camera_ = {30, 40, 50};
  app_.viewportList_ = {view};
  app_.AddEffectKirakira(view, nullptr, 30, 40, 50, 0);
  // 400 - 40 = 360 towards the camera is more than 208.05, so this record is not drawn.
  app_.AddEffectKirakira(view, nullptr, 30, 400, 50, 0);  // behind the camera
  const auto d = Drawn(view);
  ASSERT_EQ(d.size(), 1u);
  // A point at the view's own camera_ position projects onto itself, which leaves the plain x and
  // y - h.
  EXPECT_EQ(d[0][AppData::GOBJP_X], 30);
  EXPECT_EQ(d[0][AppData::GOBJP_Y], 40 - 50);
}

}  // namespace
}  // namespace gametest
