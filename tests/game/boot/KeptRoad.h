#pragma once
// The kept battle roads: a road's run (its trace, its key frames and its
// last frame), the steps a player takes in a battle and through the result
// screen after it over the scripted keys, and the check that two runs on
// one clock came out the same, with the trace and the key frames kept
// beside the tests.

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "engine/host/Engine.h"
#include "engine/host/Frame.h"
#include "engine/render/RenderDevice.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/MotionEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/command/Card.h"
#include "game/core/GameView.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/sortie/ResultForm.h"
#include "tests/game/boot/BattleRoad.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {

// The weapon skill the leader is given.
inline constexpr int32_t kWeaponSkill = 5;
// A cannon of the demo that fires at the sky and the ground.
inline constexpr int32_t kCannon = 11;

// What one run leaves: its trace, the key frames by name and the last frame.
struct RoadRun {
  std::string trace;
  std::map<std::string, engine::FrameImage> frames;
  engine::FrameImage last;
  int32_t result = game::BattleForm::BATTLERESULT_NONE;
  size_t bulletsLeft = 0;
};

class KeptRoad : public BattleRoad {
 public:
  using BattleForm = game::BattleForm;
  using Canvas = orvel::Canvas;
  using Card = game::Card;
  using SubForm = game::SubForm;
  // The screen as the frame leaves it: the application's pass between the
  // update and the repaint (the offscreens render the battle's sides), then
  // the repaint of the form stack through the game's surfaces onto a
  // cleared software screen of the window's size.
  engine::FrameImage Screen() {
    Repaint();
    return CaptureScreen();
  }
  // The frame's repaint alone, for a road that draws every frame as the
  // game does.
  void Repaint() {
    engine::RenderDevice& device = engine::RenderDevice::Instance();
    const int32_t w = engine::Engine::GetScreenWidth(), h = engine::Engine::GetScreenHeight();
    if (device.GetScreenWidth() != w || device.GetScreenHeight() != h) device.SetScreenSize(w, h);
    app_.OnAfterFrame();
    app_.OnPreRender();
    device.Clear(true, true, {0, 0, 0, 1}, true);
    // The game's configuration shows no frame rate (it is the wall clock's).
    const bool fps = orvel::Config::SHOW_FPS;
    orvel::Config::SHOW_FPS = false;
    const auto restore = sys::ScopeGuard([fps] { orvel::Config::SHOW_FPS = fps; });
    // Texts are drawn in the repaint's GUI group, which its end puts on the
    // screen.
    orvel::Graphics::InitGUIGroup();
    Forms().OnDraw();
    orvel::Graphics::EndGUIGroup();
  }
  void Keep(const std::string& name) { run_.frames[name] = Screen(); }
  // The hand's card of `type` picked from the battle command: the hand
  // opens on its first card, right moves on.
  void PlayCard(int32_t type) {
    const auto& hand = App().cards_;
    size_t at = 0;
    while (at < hand.size() && hand[at]->type_ != type) ++at;
    ASSERT_LT(at, hand.size()) << "the hand holds a card of type " << type;
    Press(Canvas::KEY_SELECT);
    for (size_t i = 0; i < at; ++i) Press(Canvas::KEY_RIGHT);
    Press(Canvas::KEY_SELECT);
  }
  SubForm* Top() { return dynamic_cast<SubForm*>(Forms().GetTopForm().get()); }
  bool TopIs(int32_t type) {
    const auto* top = Top();
    return top && top->type_ == type;
  }
  // The weapon chosen and its target decided: the cursor on the weapon
  // list to the leader's cannon (the first row where the list holds none),
  // the select key, then the select key on the target.
  void ArmsAndTarget() {
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_ARMS_SELECT); }));
    // The list opens where its cursor last stood.
    for (int32_t row = Top()->GetCursor(); row < CannonRow(); ++row) Press(Canvas::KEY_DOWN);
    for (int32_t row = Top()->GetCursor(); row > CannonRow(); --row) Press(Canvas::KEY_UP);
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_TARGET_SELECT); }));
    Press(Canvas::KEY_SELECT);
  }
  // The weapon list's row of the cannon, 0 where it holds none.
  int32_t CannonRow() {
    const auto* list = Top();
    const auto plane = list->fighter_ ? list->fighter_->airplane_ : nullptr;
    if (!plane || plane->parts_.Length() <= game::Airplane::PARTS_ARMS) return 0;
    const auto& arms = plane->parts_[game::Airplane::PARTS_ARMS];
    for (size_t row = 0; row < list->qlist1_.size(); ++row) {
      const int32_t slot = list->qlist1_[row][0];
      if (slot < 0 || slot >= arms.Length() || !arms[slot]) continue;
      const auto data = arms[slot]->GetData();
      if (data && data->id_ == kCannon) return static_cast<int32_t>(row);
    }
    return 0;
  }
  // The creature's turn runs out and the member's command is awaited, or
  // the battle ends.
  bool CreatureAnswers() {
    const int32_t before = creature_->turnCount_;
    if (!StepsUntil([&] { return creature_->turnCount_ > before || Battle()->battleResult_ != BattleForm::BATTLERESULT_NONE; })) {
      return false;
    }
    trace_.Line(frame_, "creature's turn");
    return StepsUntil([&] { return AwaitsCommand() || Battle()->battleResult_ != BattleForm::BATTLERESULT_NONE; });
  }
  // The result screen after a won battle: it fades in over the battle, a
  // tap completes its counting without leaving, the next commits and
  // leaves; with a name, the screen after the counting is kept under it.
  void ThroughTheResult(const std::string& keep = "") {
    const auto result = [this] { return std::dynamic_pointer_cast<game::ResultForm>(Forms().GetTopForm()); };
    ASSERT_TRUE(StepsUntil([&] { return result() != nullptr; }));
    const auto screen = result();
    ASSERT_TRUE(StepsUntil([&] { return screen->state_ == game::ResultForm::STATE_NORMAL; }));
    trace_.Line(frame_, "result");
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(screen->fin_) << "the tap completes the counting";
    ASSERT_EQ(Forms().GetTopForm(), screen) << "and does not leave";
    if (!keep.empty()) {
      for (int32_t i = 0; i < 4; ++i) Step();
      Keep(keep);
    }
    Press(Canvas::KEY_SELECT);
  }
  void Finish() {
    run_.trace = trace_.Text();
    run_.last = Screen();
    run_.result = Battle()->battleResult_;
    run_.bulletsLeft = App().bullets_.size();
  }
  // A photo from the command: the camera skill from the hand's skill card
  // aimed at the first target (Shoot); once the gauge runs the player taps as the
  // cursor enters the run's peak (the clock is put at that moment), every
  // frame of the shot is drawn as the game draws it, and the select key
  // closes the photograph. The gauge, the shutter and the result are kept
  // as name_gauge, name_shutter and name_result.
  void Photograph(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(PlayCard(Card::TYPE_SKILL));
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_SKILL_SELECT); }));
    Press(Canvas::KEY_SELECT);
    ASSERT_NO_FATAL_FAILURE(Shoot(name));
  }
  // The photo's target chosen on the open target list: the first one.
  void Shoot(const std::string& name) {
    const auto battle = Battle();
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_TARGET_SELECT); }));
    // The battle's last picture before the photo, which stays under it.
    Screen();
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(StepsUntil([&] { return battle->state_ == BattleForm::STATE_PHOTO; }));
    ASSERT_TRUE(StepsUntil([&] { return battle->photoMode_ == BattleForm::PHOTOMODE_TRY; }));
    trace_.Line(frame_, "gauge running");
    // The player waits for the cursor on the run's peak and taps: the clock
    // is put at the next moment the cursor enters that cell.
    int64_t peak = clock_->NowMillis();
    const int64_t give = peak + 10'000;
    while (battle->GetPhotoCursor(peak) != 31 && peak < give) ++peak;
    clock_->Set(peak);
    ASSERT_EQ(battle->GetPhotoCursor(orvel::ClockTime::GetTime()), 31);
    Keep(name + "_gauge");
    for (const int32_t action : {orvel::MotionEvent::ACTION_DOWN, orvel::MotionEvent::ACTION_UP}) {
      game::GameView::GetInstance().OnReceiveTouchEvent(
          orvel::MotionEvent(action, sys::Array<int32_t>{0}, sys::Array<float>{120, 100}, sys::Array<float>()));
    }
    // Every frame of the shot is drawn, as the game draws it: the shutter
    // asks for the picture, which the next update makes.
    const auto shotStep = [&] {
      Step();
      Screen();
      app_.ExecuteUpdateMethods();
    };
    for (int32_t n = 0; n < 10 && battle->photoMode_ != BattleForm::PHOTOMODE_SHOT; ++n) shotStep();
    ASSERT_EQ(battle->photoMode_, BattleForm::PHOTOMODE_SHOT);
    trace_.Line(frame_, "shot on cell " + std::to_string(battle->photoTarget_) + ", rank " +
                            std::to_string(battle->photoRank_) + ", points " +
                            std::to_string(battle->photoPointAddMax_));
    while (battle->photoFrame_ < 3) shotStep();
    Keep(name + "_shutter");
    for (int32_t n = 0; n < 200 && !battle->photoFin_; ++n) shotStep();
    ASSERT_TRUE(battle->photoFin_);
    EXPECT_NE(battle->photoImage_, nullptr) << "the picture was made during the shutter";
    Keep(name + "_result");
    Press(Canvas::KEY_SELECT);
    ASSERT_NE(battle->state_, BattleForm::STATE_PHOTO);
    trace_.Line(frame_, "photo closed");
  }
  RoadRun run_;
  orvel::Graphics g_;
};

// The leader flies with a cannon that reaches the sky and the ground
// beside the bomb the demo's first aircraft carries, and carries the
// demo's strong blow, a skill that fires a weapon the pilot picks.
inline void ArmTheLeader(game::Character& leader) {
  leader.planeParts_ = sys::IntArray({kCannon});
  leader.equipSkill_[0] = kWeaponSkill;
}


// Runs a road in a world of its own; a throw ends the road as a failure
// and the world is still torn down.
template <class Road>
RoadRun RunRoad() {
  Road road;
  road.SetUp();
  try {
    road.Road();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the road threw: " << e.what() << "\n" << road.trace_.Text();
  }
  if (testing::Test::HasFailure()) {
    road.Finish();
    std::cout << road.run_.trace;
  }
  RoadRun run = std::move(road.run_);
  road.TearDown();
  return run;
}

// Twice with one clock and one set of keys: one outcome, one trace, the
// same last frame and no bullet left; the trace and the key frames are
// kept.
inline void KeepTheSameTwice(const RoadRun& first, const RoadRun& second, const std::string& name) {
  EXPECT_EQ(first.bulletsLeft, 0u);
  EXPECT_EQ(second.result, first.result);
  EXPECT_EQ(second.trace, first.trace) << "the same clock and the same keys give the same road";
  EXPECT_EQ(second.last.Pixels(), first.last.Pixels()) << "the last frame is the same";

  const auto folder = testsupport::SourceDir() / "tests" / "game" / "boot" / "golden";
  const auto trace = folder / (name + ".trace");
  if (WritingGoldens()) {
    std::filesystem::create_directories(folder);
    std::ofstream(trace, std::ios::binary) << first.trace;
  } else {
    std::ifstream in(trace, std::ios::binary);
    ASSERT_TRUE(in) << trace << " (SKYBASE_WRITE_GOLDEN=1 writes it)";
    std::stringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(first.trace, stored.str());
  }
  const GoldenFolder pictures(folder, TestOutput("battle_road"));
  if (!pictures.FontMismatch().empty()) GTEST_SKIP() << pictures.FontMismatch();
  for (const auto& [frame, image] : first.frames) EXPECT_EQ(pictures.Check(frame, image), "");
}

// The leader flies the demo's first aircraft, armed, as its own, and the
// party a sortie plan offers is the leader in it.
inline void BoardTheLeader() {
  game::AppData& app = game::AppData::GetInstance();
  const auto& leader = app.characters_[game::AppData::CHARA_LEADER];
  const auto& models = app.airplaneData_;
  for (int32_t i = 0; i < models.Length() && leader->planeModel_ == -1; ++i) {
    if (models[i]) leader->planeModel_ = i;
  }
  BattleRoad::PinTheLeader(*leader);
  ArmTheLeader(*leader);
  const auto plane = leader->MakeDefaultAirplane(false);
  ASSERT_NE(plane, nullptr);
  app.AddAirplane(plane);
  app.sortiePilots_[0] = leader;
  app.sortiePlanes_[0] = plane;
}

}  // namespace gametest
