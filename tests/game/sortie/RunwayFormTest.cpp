// The runway scene over the demo content: the take-off's line-up in rows,
// the rows rolling off one after another and lifting off past the line,
// the way out (a fade to the field map, the arena battle at once, a tap
// that skips), the engine loops at the effect level, two updates a frame
// at 10 frames a second, the scene's objects, what the scene lets go when
// it ends, and the delivery: the landing run, the stop, the closing's
// event (the first delivery's or the usual one), the skip to the parked
// plane, which stands inside the view, and the pending script that runs
// after the scene has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormBase.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData2.h"
#include "game/core/Routines.h"
#include "game/data/EventData.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/DelayEvent.h"
#include "tests/game/sortie/RunwayKit.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::AppData;
using game::Fighter;
using game::RunwayForm;
using Canvas = orvel::Canvas;

// The demo's base fighter (a propeller plane) and two more models.
constexpr int32_t kModel = 5;
constexpr int32_t kLight = 20;
constexpr int32_t kBig = 22;
// Pilots of the demo content.
constexpr int32_t kLeader = AppData::CHARA_LEADER;
// The line-up cases index this by plane, so a case can board four planes at most.
constexpr int32_t kPilots[] = {kLeader, 0, 1, 2};
// Bounds the waiting loops: a scene that never ends leaves its marks at -1 and fails an
// expectation instead of hanging the run.
constexpr int32_t kFramesMax = 1500;

// A screen that stands for the field map or the battle: it only counts
// its set-ups.
class StandIn final : public orvel::FormBase {
 public:
  StandIn() : orvel::FormBase(90) {}
  bool Init() override {
    ++inits;
    return true;
  }
  int32_t inits = 0;
};

class Runway : public RunwayBench {
 protected:
  void SetUp() override {
    RunwayBench::SetUp();
    // A fatal failure in the base set-up only returns from that function, so without this check
    // the lines below would work on a half-built application.
    if (HasFatalFailure()) return;
    App().frmField_ = field_;
    App().frmBattle_ = battle_;
    // The routines are static and outlast a case. They are reset here and again in TearDown, so a
    // script left waiting by one case cannot run in the next.
    game::Routines::ResetForTest();
  }
  void TearDown() override {
    game::Routines::ResetForTest();
    RunwayBench::TearDown();
  }
  static Fighter& Plane(RunwayForm& form, size_t i) { return *form.fighters_.at(i).fighter; }
  // Entry 0 is the left edge's offset from the plane's x and entry 2 the width, which is how Left
  // and Right read it.
  static std::array<int32_t, 4> Rect(Fighter& f) { return f.GetRenderRect(); }
  // The x is a float made whole before the offset is added. With x 100, offset -30 and width 60,
  // Left gives 70 and Right 130.
  static int32_t Left(Fighter& f) { return sys::ToInt(f.x_) + Rect(f)[0]; }
  static int32_t Right(Fighter& f) { return Left(f) + Rect(f)[2]; }
  static bool OnTop(const orvel::FormPtr& form) { return Forms().GetTopForm() == form; }
  // The ground crew of that role.
  static std::vector<RunwayForm::SceneObject> Crew(const RunwayForm& form, int32_t id) {
    // The list holds copies, so it shows the crew as they stood at the call; a case has to ask
    // again after each update.
    std::vector<RunwayForm::SceneObject> out;
    for (const auto& o : form.objects_) {
      if (o[RunwayForm::OBJ_TYPE] == RunwayForm::OBJTYPE_CREW && o[RunwayForm::OBJ_ID] == id) out.push_back(o);
    }
    return out;
  }
  // The team an arena battle is fought against: one pilot of the demo in
  // the base fighter.
  std::shared_ptr<game::ArenaTeam> Opponent() {
    auto team = std::make_shared<game::ArenaTeam>();
    // A copy of the demo's pilot, so the aircraft given on the next line goes to the opponent and
    // the character in characters_ keeps its own.
    auto pilot = std::make_shared<game::Character>(*App().characters_[3]);
    pilot->plane_ = std::make_shared<game::Airplane>(Model(kModel));
    team->pilots_.push_back(pilot);
    return team;
  }

  std::shared_ptr<StandIn> field_ = std::make_shared<StandIn>();
  std::shared_ptr<StandIn> battle_ = std::make_shared<StandIn>();
};

// --- the take-off's line-up ---

TEST_F(Runway, TheSquadLinesUpInRowsOfTwoAWidePlaneAloneEachRowAHundredBehindTheOneAhead) {
  struct Case {
    const char* what;
    std::vector<bool> wide;
    // Each plane's y: 130 for a row's first, 80 nearer for its second,
    // 40 nearer for a wide plane.
    std::vector<int32_t> y;
    // The planes whose row is the one ahead of which plane: {behind,
    // ahead}, the same place in their rows.
    std::vector<std::array<size_t, 2>> behind;
    // {second, first} of a pair.
    std::vector<std::array<size_t, 2>> pairs;
  } cases[] = {
      {"pilots A, W (wide), B make rows [A], [W], [B]", {false, true, false}, {130, 170, 130}, {}, {}},
      {"four ordinary planes make two rows of two", {false, false, false, false}, {130, 210, 130, 210},
       {{2, 0}, {3, 1}}, {{1, 0}, {3, 2}}},
      {"one plane stands alone", {false}, {130}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases board three, four and one pilots. Without the clearing, the last one would still
    // find the four-plane case's pilots in places 1 to 3.
    App().battleTeam_ = {};
    for (size_t i = 0; i < c.wide.size(); ++i) {
      Board(kPilots[i], Model(kModel, c.wide[i] ? AirplaneData::FLAG_WIDE : 0), i);
    }
    // Open runs the set-up but no frame, so the positions below are those of the line-up itself,
    // before anything rolls.
    auto form = Open(RunwayForm::TYPE_TAKEOFF);
    ASSERT_EQ(form->fighters_.size(), c.wide.size());
    for (size_t i = 0; i < c.y.size(); ++i) EXPECT_EQ(Plane(*form, i).y_, c.y[i]) << "plane " << i;
    for (const auto& [b, a] : c.behind) {
      // A least distance, not an exact one: the second plane of the row ahead stands 60 further
      // left than its first, so the gap measured to the first can be wider than 100.
      EXPECT_LE(Right(Plane(*form, b)) + 100, Left(Plane(*form, a))) << b << " behind " << a;
    }
    for (const auto& [second, first] : c.pairs) {
      EXPECT_EQ(Plane(*form, second).x_, Plane(*form, first).x_ - 60) << second << " beside " << first;
    }
    if (c.wide.size() == 3) {
      // W's row stands 100 behind A's; W itself 30 further back. B's row
      // stands 100 behind W's row, where W stood before stepping back.
      Fighter &a = Plane(*form, 0), &w = Plane(*form, 1), &b = Plane(*form, 2);
      // With A's left edge at 300, W's right edge is at 170: 100 for the row and 30 for the step
      // back.
      EXPECT_EQ(Right(w) + 100 + 30, Left(a));
      // With W's left edge at 110, its row's edge counts as 140, so B's right edge is at 40. B
      // does not inherit the 30 of W's step back.
      EXPECT_EQ(Right(b) + 100, Left(w) + 30);
    }
    // Starting from 0 is what caps the camera. A plane at x 20 with offset -30 gives 20 - 60 - 30
    // = -70 and the camera stands there; one at x 200 gives 110 and the camera stays at 0.
    int32_t leftmost = 0;
    for (size_t i = 0; i < c.wide.size(); ++i) {
      Fighter& f = Plane(*form, i);
      leftmost = std::min(leftmost, sys::ToInt(f.x_) - 60 + Rect(f)[0]);
    }
    EXPECT_EQ(form->camX_, leftmost) << "the camera 60 left of the leftmost plane, at 0 at the most";
    // The start signal by the first plane, waiting.
    const auto go = Crew(*form, RunwayForm::CREWID_GO);
    ASSERT_EQ(go.size(), 1u);
    EXPECT_EQ(go[0][RunwayForm::OBJ_X], Right(Plane(*form, 0)) - 10);
    EXPECT_EQ(go[0][RunwayForm::OBJ_Y], 150);
    EXPECT_EQ(go[0][RunwayForm::OBJ_FRAME], 0);
    // Ends this case's scene before the next one boards its squad; the removal is carried out by
    // the second call.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// --- the take-off ---

TEST_F(Runway, TheRowsRollOffOneAfterAnotherLiftOffPastTheLineAndFadeToTheField) {
  Board(kLeader, Model(kModel), 0);
  Board(0, Model(kLight), 1);
  Board(1, Model(kBig), 2);
  auto form = Open(RunwayForm::TYPE_TAKEOFF);
  const size_t n = form->fighters_.size();
  ASSERT_EQ(n, 3u);
  // Each mark holds the first frame at which its event was seen, counted from 1; -1 means not yet.
  int32_t panned = -1, signal = -1, gone = -1, faded = -1, landed = -1;
  std::vector<int32_t> rolls(n, -1), climbs(n, -1);
  std::vector<float> before(n), last(n);
  for (int32_t frame = 1; frame <= kFramesMax && landed == -1; ++frame) {
    for (size_t i = 0; i < n; ++i) {
      // Sampled ahead of Frame, so before is the x a plane takes into this update and last the x
      // it took into the previous one. The line is judged on the x at an update's start, which is
      // why the climb check needs both.
      last[i] = before[i];
      before[i] = Plane(*form, i).x_;
    }
    Frame();
    // Looked at before the scene's own state, since the scene has handed over by then and its
    // planes are no longer to be measured.
    if (OnTop(field_)) {
      landed = frame;
      break;
    }
    // The start of the camera's pan is the zero point for the timings checked after the loop.
    if (panned == -1 && form->camMode_ == 1) panned = frame;
    const auto go = Crew(*form, RunwayForm::CREWID_GO);
    // The list can be empty: the take-off drops crew who fall behind the view, the signaller among
    // them.
    if (signal == -1 && !go.empty() && go[0][RunwayForm::OBJ_FRAME] == 1) signal = frame;
    bool allGone = true;
    for (size_t i = 0; i < n; ++i) {
      Fighter& f = Plane(*form, i);
      // The propeller's first turn marks the start of a plane's run.
      if (rolls[i] == -1 && f.isRotatePropeller_) rolls[i] = frame;
      const int32_t mode = form->fighters_[i].mode;
      if (climbs[i] == -1 && mode == RunwayForm::FIGHTER_MODE_CLIMB) {
        climbs[i] = frame;
        EXPECT_GT(before[i], RunwayForm::TAKEOFF_POINT) << "plane " << i << " lifts off past the line";
        EXPECT_LE(last[i], RunwayForm::TAKEOFF_POINT) << "plane " << i << " on the first update past it";
      }
      if (mode != RunwayForm::FIGHTER_MODE_CLIMB) {
        EXPECT_EQ(f.GetH(), 0) << "plane " << i << " rolls on the ground";
      }
      // The view is 240 wide. The planes must be past its right edge in the same frame, measured
      // by their x and not by their drawn edge.
      allGone = allGone && f.x_ >= form->camX_ + 240;
    }
    if (gone == -1 && allGone) gone = frame;
    if (faded == -1 && form->fadeType_ == 1) faded = frame;
  }
  // The differences below count from this frame, so they would mean nothing if it were still -1.
  ASSERT_NE(panned, -1);
  for (size_t i = 0; i < n; ++i) {
    // The three planes start 20, 22 and 24 updates after the pan begins.
    EXPECT_EQ(rolls[i] - panned, 20 + 2 * static_cast<int32_t>(i)) << "plane " << i << " starts its run";
    EXPECT_NE(climbs[i], -1) << "plane " << i << " climbs";
  }
  EXPECT_EQ(signal - panned, 40) << "the start signal as the lead's propeller is up to speed";
  ASSERT_NE(gone, -1);
  // With the last plane out of view at frame 300, the fade begins at 309 and the field map is on
  // top at 329.
  EXPECT_EQ(faded, gone + 9) << "the fade begins 9 updates after the last plane left the view";
  EXPECT_EQ(landed, faded + 20) << "the field map follows the 20 updates of the fade";
  EXPECT_EQ(field_->inits, 1);
  EXPECT_EQ(battle_->inits, 0);
}

// Both ways out share one body: the tap only shortens the wait, and the checks on the battle, the
// missing fade and the picture hold for either.
TEST_F(Runway, AnArenaTakeOffGoesToTheBattleWithoutAFadeWhenThePlanesLeaveAndOnATap) {
  for (const bool tap : {false, true}) {
    SCOPED_TRACE(tap ? "a tap" : "the planes leave the view");
    // Emptied on each turn, so the picture found at the end was made by this turn's scene.
    App().imgOffScreen_.reset();
    battle_ = std::make_shared<StandIn>();
    App().frmBattle_ = battle_;
    Board(kLeader, Model(kModel), 0);
    // Set before Open, because the set-up gathers the pilots and builds a fighter for each.
    App().battleArenaTeam_ = Opponent();
    auto form = Open(RunwayForm::TYPE_TAKEOFF);
    EXPECT_EQ(form->fighters_.size(), 2u) << "the opponent's pilot rolls with the squad";
    EXPECT_EQ(form->pilots_.back(), App().battleArenaTeam_->pilots_[0]);
    if (tap) {
      Frames(3);
      Press(Canvas::KEY_SELECT);
    }
    const int32_t drawn = form->draw_;
    // FramesUntil asks before each frame and once after the last, so the missing fade is checked
    // all along the way, and a battle that is on top right after the tap is accepted without
    // another frame.
    const bool left = FramesUntil(kFramesMax, [&] {
      EXPECT_EQ(form->fadeType_, -1) << "no fade";
      return OnTop(battle_);
    });
    ASSERT_TRUE(left);
    EXPECT_EQ(battle_->inits, 1);
    EXPECT_EQ(field_->inits, 0);
    ASSERT_NE(App().imgOffScreen_, nullptr) << "the battle opens over the scene's picture";
    EXPECT_EQ(form->draw_, drawn) << "the picture is no frame of the screen: its counter stays";
    App().battleArenaTeam_.reset();
  }
}

// The second case has no plane whose leaving could end the scene, so it shows that an empty
// take-off still finds its way to the field map.
TEST_F(Runway, ATapFadesTheTakeOffToTheFieldAndATakeOffWithoutPlanesEndsAsWell) {
  struct Case {
    const char* what;
    bool board;
    bool tap;
  } cases[] = {{"a tap", true, true}, {"nobody with a plane", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field_ = std::make_shared<StandIn>();
    App().frmField_ = field_;
    App().battleTeam_ = {};
    if (c.board) Board(kLeader, Model(kModel), 0);
    auto form = Open(RunwayForm::TYPE_TAKEOFF);
    Frames(3);
    if (c.tap) {
      Press(Canvas::KEY_SELECT);
      EXPECT_EQ(form->fadeType_, 1) << "the fade starts at the tap";
      // 19 updates leave the scene on top and the 20th hands over, which pins the fade's length
      // from both sides.
      Frames(19);
      EXPECT_FALSE(OnTop(field_));
      Frame();
      EXPECT_TRUE(OnTop(field_)) << "20 updates after the tap";
    } else {
      EXPECT_TRUE(form->fighters_.empty());
      EXPECT_TRUE(FramesUntil(60, [&] { return OnTop(field_); }));
    }
    EXPECT_EQ(field_->inits, 1);
  }
}

// --- engine loops and speed ---

TEST_F(Runway, TheEngineLoopsFollowThePlanesAtTheEffectLevelTheJetStoppingAtLevel0) {
  Board(kLeader, Model(kModel), 0);
  Board(0, Model(kModel, 0, AirplaneData::DRIVE_JET), 1);
  auto form = Open(RunwayForm::TYPE_TAKEOFF);
  // The two engine types share the scene, and the case can only start once both loops have been
  // given a volume.
  ASSERT_TRUE(FramesUntil(kFramesMax, [&] { return form->jetVolume_ > 0 && form->propellerVolume_ > 0; }));
  // One more update lets the players follow the volumes seen above.
  Frame();
  EXPECT_TRUE(Playing(RunwayForm::SOUND_JET));
  EXPECT_TRUE(Playing(RunwayForm::SOUND_PROPELLER));
  EXPECT_GT(Volume(RunwayForm::SOUND_JET), 0);
  EXPECT_GT(Volume(RunwayForm::SOUND_PROPELLER), 0);
  EXPECT_TRUE(Playing(RunwayForm::BGM_RUNWAY)) << "the scene's music";
  App().sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL] = 0;
  Frame();
  // Shows that the level silenced the jet and not the scene, whose own volume for it is still
  // above 0.
  ASSERT_GT(form->jetVolume_, 0) << "the jet still asks to be heard";
  EXPECT_FALSE(Playing(RunwayForm::SOUND_JET)) << "level 0 stops the jet";
  EXPECT_TRUE(Playing(RunwayForm::SOUND_PROPELLER)) << "the propeller plays on";
  EXPECT_EQ(Volume(RunwayForm::SOUND_PROPELLER), 0) << "at volume 0";
  App().sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL] = 3;
  Frame();
  EXPECT_TRUE(Playing(RunwayForm::SOUND_JET)) << "the jet starts again";
  EXPECT_GT(Volume(RunwayForm::SOUND_PROPELLER), 0);
  // The scene's end stops both loops.
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  EXPECT_FALSE(Playing(RunwayForm::SOUND_JET));
  EXPECT_FALSE(Playing(RunwayForm::SOUND_PROPELLER));
}

// The delivery serves here because its plane approaches at a steady speed, so the distance covered
// in a frame counts the updates.
TEST_F(Runway, AtTenFramesASecondEachFrameRunsTwoUpdates) {
  const auto plane = std::make_shared<game::Airplane>(Model(kModel));
  // 8 frames a second still gives two updates, the same as 10.
  for (const auto& [fps, updates] : {std::pair{20, 1}, std::pair{10, 2}, std::pair{8, 2}}) {
    SCOPED_TRACE(fps);
    Forms().SetTargetFps(fps);
    auto form = Open(RunwayForm::TYPE_DELIVER, plane);
    const float x = Plane(*form, 0).x_;
    const int32_t frames = form->frame_;
    Frame();
    EXPECT_EQ(form->frame_ - frames, updates);
    // The plane flies towards smaller x, hence the old x minus the new: 20 points at one update,
    // 40 at two.
    EXPECT_EQ(x - Plane(*form, 0).x_, 20.0f * static_cast<float>(updates)) << "20 points an update";
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // The form manager is shared by the whole run, and the other cases count one update a frame.
  Forms().SetTargetFps(20);
}

// --- scene objects ---

TEST_F(Runway, SmokeDriftsSlowsAndGoesAfter60UpdatesAndCrewWalkOnceTheViewIsNear) {
  struct Case {
    const char* what;
    int32_t type;
    int32_t objType, id, x;
    // Given in points an update but kept in hundredths. Smoke at -10 moves 500 to 490, slows from
    // -1000 to -800, moves to 482 and slows to -640. Dust at 10 moves to 510, slows to 950, moves
    // 9 whole points to 519 and slows to 902, the fraction dropped both times.
    float vx;
    int32_t updates;
    // After them: x, speed in hundredths, frame, or gone.
    int32_t wantX, wantVx, wantFrame;
    bool gone;
  } cases[] = {
      {"tyre smoke slows by a fifth", RunwayForm::TYPE_DELIVER, RunwayForm::OBJTYPE_SMOKE, 0, 500, -10, 2, 500 - 10 - 8,
       -640, 1, false},
      {"take-off dust by a twentieth", RunwayForm::TYPE_DELIVER, RunwayForm::OBJTYPE_SMOKE2, 0, 500, 10, 2,
       500 + 10 + 9, 902, 1, false},
      {"smoke lives 59 updates", RunwayForm::TYPE_DELIVER, RunwayForm::OBJTYPE_SMOKE, 0, 500, 0, 59, 500, 0, 1, false},
      {"and goes on the 60th", RunwayForm::TYPE_DELIVER, RunwayForm::OBJTYPE_SMOKE, 0, 500, 0, 60, 0, 0, 0, true},
      {"a runner far ahead waits", RunwayForm::TYPE_TAKEOFF, RunwayForm::OBJTYPE_CREW, RunwayForm::CREWID_RUN, 261, -7,
       3, 261, -700, 0, false},
      {"a runner near the view runs", RunwayForm::TYPE_TAKEOFF, RunwayForm::OBJTYPE_CREW, RunwayForm::CREWID_RUN, 260,
       -7, 5, 225, -700, 1, false},
      {"a runner behind the view leaves the take-off", RunwayForm::TYPE_TAKEOFF, RunwayForm::OBJTYPE_CREW,
       RunwayForm::CREWID_RUN, -25, -7, 1, 0, 0, 0, true},
      {"the delivery keeps its crew", RunwayForm::TYPE_DELIVER, RunwayForm::OBJTYPE_CREW, RunwayForm::CREWID_STOP,
       -25, -7, 10, -95, -700, 1, false},
  };
  const auto plane = std::make_shared<game::Airplane>(Model(kModel));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The form is never pushed, so no set-up fills it with crew of its own, and UpdateObject runs
    // on the one object added below.
    RunwayForm form(c.type);
    // With the camera at 0 the table's x values are also places in the view: 260 is 20 past the
    // right edge, -25 is off the left one.
    form.camX_ = 0;
    form.AddObject(c.objType, c.id, c.x, 100, 0, 58, 0, c.vx, 0, 100, 0);
    for (int32_t i = 0; i < c.updates; ++i) form.UpdateObject();
    if (c.gone) {
      EXPECT_TRUE(form.objects_.empty());
      // The wanted values of a row that ends in gone are fillers and are not compared.
      continue;
    }
    ASSERT_EQ(form.objects_.size(), 1u);
    const auto& o = form.objects_[0];
    EXPECT_EQ(o[RunwayForm::OBJ_X], c.wantX);
    EXPECT_EQ(o[RunwayForm::OBJ_VX], c.wantVx);
    EXPECT_EQ(o[RunwayForm::OBJ_FRAME], c.wantFrame);
  }
}

TEST_F(Runway, TheEndLetsGoOfTheScenesFightersImagesAndPicture) {
  Board(kLeader, Model(kModel), 0);
  Board(0, Model(kModel), 1);
  const size_t before = App().fighters_.size();
  auto form = Open(RunwayForm::TYPE_TAKEOFF);
  ASSERT_EQ(form->createFighters_.size(), 2u);
  EXPECT_EQ(App().fighters_.size(), before + 2);
  EXPECT_NE(form->offscreen_, nullptr);
  EXPECT_EQ(form->ToString(), orvel::String(u"RunwayForm:1"));
  EXPECT_TRUE(form->ProcessBackKey()) << "the back key is taken";
  EXPECT_FALSE(form->CheckMainWindow()) << "the screens below show while it opens";
  Frames(10);
  EXPECT_TRUE(form->CheckMainWindow());
  // A copy that keeps the fighters alive, so they can still be looked for by pointer once the
  // scene has emptied its own list.
  const auto made = form->createFighters_;
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  EXPECT_TRUE(form->createFighters_.empty());
  EXPECT_EQ(form->offscreen_, nullptr);
  for (const auto& f : made) {
    EXPECT_EQ(std::find(App().fighters_.begin(), App().fighters_.end(), f), App().fighters_.end());
  }
  // Back to the old count: the scene's two fighters went and nobody else's did.
  EXPECT_EQ(App().fighters_.size(), before);
}

// --- the delivery ---

class Delivery : public Runway {
 protected:
  void SetUp() override {
    Runway::SetUp();
    if (HasFatalFailure()) return;
    plane_ = std::make_shared<game::Airplane>(Model(kModel));
    // The shopkeeper who flies the plane in is away from the shop.
    const auto keeper = App().characters_[AppData::CHARA_PLANE_SHOP];
    shop_ = game::GameForm::GetRoomObject(game::RoomObject::TYPE_SHOP, keeper);
    // The base room may have no shop object yet, and the closing needs one to bring back.
    if (!shop_) {
      shop_ = game::GameForm::AddRoomObject(game::RoomObject::TYPE_SHOP, std::make_shared<game::DataPack>(keeper), 40,
                                            120, 0, sys::Array<int32_t>());
    }
    ASSERT_NE(shop_, nullptr);
    // Hidden at the start, so a case can see the closing clear the flag.
    shop_->FlagOn(game::RoomObject::FLAG_INVISIBLE);
  }
  // The application counts how often each event has run; a count above 0 for the first delivery's
  // event selects the usual one.
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }

  std::shared_ptr<game::Airplane> plane_;
  std::shared_ptr<game::RoomObject> shop_;
};

// Follows one scene from approach to pop, noting the first frame of each stage. The two turns
// differ only in whether the first delivery's event has run before.
TEST_F(Delivery, ThePlaneLandsStopsAndTheClosingRunsTheFirstDeliverysEventOrTheUsualOne) {
  struct Case {
    const char* what;
    bool firstSeen;
    int32_t event;
  } cases[] = {
      {"the first delivery", false, game::AppData2::EVENT_DELIVER_AIRPLANE_FIRST},
      {"a delivery once event 254 has run", true, game::AppData2::EVENT_DELIVER_AIRPLANE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().eventNum_[game::AppData2::EVENT_DELIVER_AIRPLANE_FIRST] = c.firstSeen ? 1 : 0;
    App().eventNum_[game::AppData2::EVENT_DELIVER_AIRPLANE] = 0;
    // The closing of the turn before made the shopkeeper visible again.
    shop_->FlagOn(game::RoomObject::FLAG_INVISIBLE);
    auto form = Open(RunwayForm::TYPE_DELIVER, plane_);
    EXPECT_EQ(form->firstDelver_, !c.firstSeen);
    const auto base = std::dynamic_pointer_cast<game::GameForm>(App().frmGame_);
    ASSERT_NE(base, nullptr);
    int32_t landing = -1, touchdown = -1, stopped = -1, closing = -1, faded = -1, popped = -1;
    float lastX = Plane(*form, 0).x_;
    for (int32_t frame = 1; frame <= kFramesMax; ++frame) {
      // Height and x are taken before the frame, so the checks below compare the two sides of a
      // single update.
      const float h = Plane(*form, 0).GetH();
      lastX = Plane(*form, 0).x_;
      Frame();
      // The scene's end is looked for first, as the planes and modes below belong to a scene still
      // running.
      if (!OnTop(form)) {
        popped = frame;
        break;
      }
      const int32_t mode = form->fighters_[0].mode;
      if (landing == -1 && mode == RunwayForm::FIGHTER_MODE_LANDING) {
        landing = frame;
        // The plane flies left, so past the point means a smaller x. Unlike the lift-off, the mode
        // changes in the same update that carries the plane over.
        EXPECT_LT(Plane(*form, 0).x_, RunwayForm::LANDING_POINT) << "past the landing point";
        EXPECT_GE(lastX, RunwayForm::LANDING_POINT) << "on the update that passed it";
      }
      if (touchdown == -1 && h > 0 && Plane(*form, 0).GetH() <= 0) touchdown = frame;
      if (stopped == -1 && mode == RunwayForm::FIGHTER_MODE_STOPPED) {
        stopped = frame;
        EXPECT_EQ(Plane(*form, 0).speed_, 0);
        EXPECT_EQ(form->camSpeedX_, 0) << "the camera halts with the plane";
      }
      if (closing == -1 && form->deliverEndFrame_ == 0) closing = frame;
      // The closing is noted at count 0 and judged at count 1, by when the event must have run and
      // the shopkeeper must be back.
      if (closing != -1 && form->deliverEndFrame_ == 1) {
        EXPECT_EQ(Runs(c.event), 1) << "the event runs as the closing begins";
        EXPECT_FALSE(shop_->Check(game::RoomObject::FLAG_INVISIBLE)) << "the shopkeeper is back";
      }
      if (faded == -1 && form->fadeType_ == 1) {
        faded = frame;
        EXPECT_EQ(base->fadeType_, 2) << "the base below is ready to fade in";
      }
    }
    ASSERT_NE(landing, -1);
    EXPECT_LT(landing, touchdown);
    EXPECT_LT(touchdown, stopped);
    // With the plane stopped at frame 200, the closing begins at 220, the fade at 230, and the
    // scene is gone at 250.
    EXPECT_EQ(closing, stopped + 20) << "the closing 20 updates after the stop";
    EXPECT_EQ(faded, closing + 10);
    EXPECT_EQ(popped, faded + 20);
    // The first delivery's count starts at 1 in the second turn, so one run makes the sum 2 there
    // and 1 in the first.
    EXPECT_EQ(Runs(game::AppData2::EVENT_DELIVER_AIRPLANE_FIRST) + Runs(game::AppData2::EVENT_DELIVER_AIRPLANE),
              c.firstSeen ? 2 : 1)
        << "one event runs";
    EXPECT_TRUE(OnTop(App().frmGame_));
  }
}

// Unlike a full landing, the skip leaves no 10 updates between the event and the fade: both come
// on the first update after the tap.
TEST_F(Delivery, ATapParksThePlaneTheEventRunsOnTheNextUpdateAndTheFadeWithIt) {
  App().eventNum_[game::AppData2::EVENT_DELIVER_AIRPLANE_FIRST] = 1;
  auto form = Open(RunwayForm::TYPE_DELIVER, plane_);
  Frames(5);
  // The plane must still be on its approach, or the tap would have no landing to skip.
  ASSERT_EQ(form->fighters_[0].mode, RunwayForm::FIGHTER_MODE_APPROACH);
  Press(Canvas::KEY_SELECT);
  Fighter& f = Plane(*form, 0);
  // The view spans 104 to 344 with the camera at 104, and the plane's place is 2 short of its
  // right edge.
  EXPECT_EQ(f.x_, 342);
  EXPECT_EQ(form->camX_, 104);
  EXPECT_EQ(f.GetH(), 0);
  EXPECT_EQ(f.speed_, 0);
  EXPECT_EQ(f.tireDownRaio_, 100);
  EXPECT_EQ(f.rotate_, f.GetBaseRotate());
  EXPECT_GT(form->openFrame_, 9) << "the opening is over";
  EXPECT_EQ(Runs(game::AppData2::EVENT_DELIVER_AIRPLANE), 0);
  EXPECT_EQ(form->fadeType_, -1);
  Frame();
  EXPECT_EQ(Runs(game::AppData2::EVENT_DELIVER_AIRPLANE), 1);
  EXPECT_EQ(form->fadeType_, 1) << "the fade in the same update";
  EXPECT_EQ(f.x_, 342) << "the parked plane stays";
  // The fade is already running here, and a tap during it must not run the event again.
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(Runs(game::AppData2::EVENT_DELIVER_AIRPLANE), 1) << "a second tap changes nothing";
}

// A skip parks the plane two points inside the view's right edge; the
// plane, facing left, lies ahead of its place, so the whole of it stands
// inside the view, whichever silhouette the demo's model has (the fighter,
// the biplane, the big aircraft).
TEST_F(Delivery, ASkipsParkedPlaneStandsInsideTheView) {
  App().eventNum_[game::AppData2::EVENT_DELIVER_AIRPLANE_FIRST] = 1;
  for (const int32_t model : {kModel, 22, 23}) {
    SCOPED_TRACE("model " + std::to_string(model));
    auto form = Open(RunwayForm::TYPE_DELIVER, std::make_shared<game::Airplane>(Model(model)));
    Frames(5);
    Press(Canvas::KEY_SELECT);
    Fighter& f = Plane(*form, 0);
    const auto rect = f.GetRenderRect();
    // An empty rectangle would meet both limits below without showing anything.
    ASSERT_GT(rect[2], 0);
    // The drawn left edge as seen in the view. With x 342, camera 104, offset -60 and width 50 it
    // is 178, and the right edge 228 lies within 240.
    const float left = f.x_ + static_cast<float>(rect[0]) - form->camX_;
    EXPECT_GE(left, 0) << "past the left edge";
    EXPECT_LE(left + static_cast<float>(rect[2]), 240) << "past the right edge";
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// With no plane to stop, the closing that runs the event is never reached, so both counts stay at
// 0.
TEST_F(Delivery, ADeliveryWithoutAnAircraftOnlyFadesOutAndCloses) {
  auto form = Open(RunwayForm::TYPE_DELIVER);
  EXPECT_TRUE(form->fighters_.empty());
  EXPECT_EQ(form->fadeType_, 1);
  // The fade is set during the set-up, before the first update. The scene is therefore still on
  // top after 20 frames and pops on the 21st.
  Frames(20);
  EXPECT_TRUE(OnTop(form));
  Frame();
  EXPECT_FALSE(OnTop(form)) << "the fade's 20 updates, then the scene pops";
  EXPECT_EQ(Runs(game::AppData2::EVENT_DELIVER_AIRPLANE) + Runs(game::AppData2::EVENT_DELIVER_AIRPLANE_FIRST), 0)
      << "nothing was delivered";
}

// The scene hands its waiting script to the routines when it closes, and the script runs on their
// next step, outside the change of screens.
TEST_F(Delivery, ThePendingScriptRunsOnTheUpdateAfterTheSceneHasGone) {
  const int32_t before = App().save_->ints[AppData::SAVEI_POINT];
  auto form = Open(RunwayForm::TYPE_DELIVER, plane_);
  const game::IntTable script{game::IntArray{game::EventData::SCR_POINT, 5},
                              game::IntArray{game::EventData::SCR_POINT, 7}};
  form->delayEvent_ = std::make_shared<game::DelayEvent>(script, 1, 0, -1, AppData::CHARA_PLANE_SHOP,
                                                         orvel::String(), game::IntArray());
  Press(Canvas::KEY_SELECT);
  ASSERT_TRUE(FramesUntil(100, [&] { return !OnTop(form); }));
  EXPECT_EQ(form->delayEvent_, nullptr) << "the scene handed it on";
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_POINT], before) << "not inside the change";
  game::Routines::Step();
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_POINT], before + 7) << "the rest from its line, once";
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_TALK_CHARA], AppData::CHARA_PLANE_SHOP);
  // A second step adds nothing, so the script was dropped once it had run.
  game::Routines::Step();
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_POINT], before + 7);
}

}  // namespace
}  // namespace gametest
