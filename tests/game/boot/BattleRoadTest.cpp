// Whole battles from the base over the demo content, on scripted keys and
// one clock: the leader attacks a demo creature with a weapon card (the
// short form on the battle map) and with a weapon skill (the close-up
// scene), the creature answers by its own choice, and the battle is won
// through the result screen back to the field map; in another the creature shoots the leader down
// and the banner offers the continue; in a third the leader photographs the
// creature. Each road runs twice: the trace, the
// outcome and the last frame's bytes are the same, and no bullet is left.
// The traces and a few key frames are kept beside the tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <exception>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Frame.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "game/battle/command/Card.h"
#include "game/core/GameView.h"
#include "framework/app/MotionEvent.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "tests/game/boot/BattleRoad.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::Card;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

// The weapon skill the leader is given.
constexpr int32_t kWeaponSkill = 5;
// A cannon of the demo that fires at the sky and the ground.
constexpr int32_t kCannon = 11;
// The giant's level in the lost road: the cannon does not bring it down
// before it strikes.
constexpr int32_t kStrongGiant = 20;
// The demo's toughest creature: it stands the cannon's volley.
constexpr int32_t kGiant = 310;

// What one run leaves: its trace, the key frames by name and the last frame.
struct RoadRun {
  std::string trace;
  std::map<std::string, engine::FrameImage> frames;
  engine::FrameImage last;
  int32_t result = BattleForm::BATTLERESULT_NONE;
  size_t bulletsLeft = 0;
};

class KeptRoad : public BattleRoad {
 public:
  // The screen as the frame leaves it: the application's pass between the
  // update and the repaint (the offscreens render the battle's sides), then
  // the repaint of the form stack through the game's surfaces onto a
  // cleared software screen of the window's size.
  engine::FrameImage Screen() {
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
    return CaptureScreen();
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
  // The weapon chosen and its target decided: the select key on the
  // weapon list, then on the target.
  void ArmsAndTarget() {
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_ARMS_SELECT); }));
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_TARGET_SELECT); }));
    Press(Canvas::KEY_SELECT);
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
  void Finish() {
    run_.trace = trace_.Text();
    run_.last = Screen();
    run_.result = Battle()->battleResult_;
    run_.bulletsLeft = App().bullets_.size();
  }
  RoadRun run_;
  orvel::Graphics g_;
};

// The leader flies with a cannon that reaches the ground (the demo's
// first aircraft carries none) and carries the demo's strong blow, a
// skill that fires a weapon the pilot picks.
void ArmTheLeader(game::Character& leader) {
  leader.planeParts_ = sys::IntArray({kCannon});
  leader.equipSkill_[0] = kWeaponSkill;
}

// Won: the leader's weapon card plays in the short form, the creature
// answers, and the weapon skill plays as the close-up scene until the
// creature falls; the result screen hands the sortie back to the field
// map.
class WonRoad : public KeptRoad {
 public:
  void Road() {
    Meeting meeting;
    meeting.pilot = ArmTheLeader;
    // The creature stands the card's volley and falls to the skill.
    meeting.pick = [](const game::CreatureData& creature) { return creature.id_ == kGiant; };
    ASSERT_NO_FATAL_FAILURE(Sortie(meeting));
    const auto battle = Battle();
    ASSERT_TRUE(StepsUntil([&] { return AwaitsCommand() || battle->activeUnit_ == creature_; }));
    ASSERT_TRUE(AwaitsCommand()) << "the member has the first turn";
    // The command box offers the commands and the hand, the strip the order.
    Keep("won_command");
    ASSERT_NO_FATAL_FAILURE(PlayCard(Card::TYPE_ATTACK));
    ASSERT_NO_FATAL_FAILURE(ArmsAndTarget());
    trace_.Line(frame_, "weapon card played");
    ASSERT_TRUE(StepsUntil([&] { return battle->state_ == BattleForm::STATE_BATTLE_FAST; }));
    for (int32_t i = 0; i < 4; ++i) Step();
    Keep("won_short_form");
    ASSERT_TRUE(StepsUntil([&] { return battle->state_ != BattleForm::STATE_BATTLE_FAST; }));
    ASSERT_TRUE(CreatureAnswers());
    ASSERT_EQ(battle->battleResult_, BattleForm::BATTLERESULT_NONE);
    ASSERT_NO_FATAL_FAILURE(PlayCard(Card::TYPE_SKILL));
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_SKILL_SELECT); }));
    Press(Canvas::KEY_SELECT);
    ASSERT_NO_FATAL_FAILURE(ArmsAndTarget());
    trace_.Line(frame_, "weapon skill used");
    ASSERT_TRUE(StepsUntil([&] { return battle->state_ == BattleForm::STATE_BATTLE; }));
    for (int32_t i = 0; i < 30; ++i) Step();
    Keep("won_close_up");
    // The result screen hands over to the field map within its first frame.
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmField_; }));
    EXPECT_EQ(battle->battleResult_, BattleForm::BATTLERESULT_WIN);
    trace_.Line(frame_, "field map");
    Keep("won_field_map");
    Finish();
  }
};

// Lost: the leader flies at 1 AP against the demo's toughest creature;
// each turn it attacks with a weapon card until the creature shoots it
// down; the banner offers the continue on the user key.
class LostRoad : public KeptRoad {
 public:
  void Road() {
    Meeting meeting;
    meeting.pilot = ArmTheLeader;
    meeting.pick = [](const game::CreatureData& creature) { return creature.id_ == kGiant; };
    meeting.level = kStrongGiant;
    meeting.prepare = [](game::Fighter& member, game::Fighter& /*creature*/) {
      member.AddStatus(game::Fighter::STATUS_AP, 1 - member.GetStatus(game::Fighter::STATUS_AP));
    };
    ASSERT_NO_FATAL_FAILURE(Sortie(meeting));
    const auto battle = Battle();
    for (int32_t turn = 0; turn < 8 && battle->battleResult_ == BattleForm::BATTLERESULT_NONE; ++turn) {
      ASSERT_TRUE(StepsUntil([&] { return AwaitsCommand() || battle->activeUnit_ == creature_; }));
      if (AwaitsCommand()) {
        ASSERT_NO_FATAL_FAILURE(PlayCard(Card::TYPE_ATTACK));
        ASSERT_NO_FATAL_FAILURE(ArmsAndTarget());
        trace_.Line(frame_, "weapon card played");
      }
      ASSERT_TRUE(CreatureAnswers());
    }
    ASSERT_EQ(battle->battleResult_, BattleForm::BATTLERESULT_DESTROY);
    EXPECT_TRUE(member_->fighter_->IsShootDown());
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_NOTICE); }));
    EXPECT_EQ(Top()->GetText(), String(u"全滅しました…"));
    EXPECT_EQ(Top()->arg2_, 1) << "the continue is offered";
    Keep("lost_banner");
    Press(Canvas::KEY_USER1);
    ASSERT_TRUE(StepsUntil([&] { return !TopIs(SubForm::TYPE_NOTICE); }));
    ASSERT_NE(Top(), nullptr);
    EXPECT_NE(Top()->GetText().ToUtf8().find("ｺﾝﾃｨﾆｭｰしますか"), std::string::npos) << Top()->GetText().ToUtf8();
    Finish();
  }
};

// A photo: the leader aims the camera skill at the creature; the gauge
// runs under the window and a tap stops it on its run's peak; the shutter
// closes and opens the iris while the picture is made, the photograph
// slides in with its stamp and points, and the select key closes it and
// hands the turn on.
class PhotoRoad : public KeptRoad {
 public:
  void Road() {
    Meeting meeting;
    meeting.pilot = [](game::Character& leader) {
      ArmTheLeader(leader);
      leader.equipSkill_[0] = game::SkillData::ID_PHOTO;
      leader.skillLevel_[game::SkillData::ID_PHOTO] = 1;
    };
    ASSERT_NO_FATAL_FAILURE(Sortie(meeting));
    const auto battle = Battle();
    ASSERT_TRUE(StepsUntil([&] { return AwaitsCommand() || battle->activeUnit_ == creature_; }));
    ASSERT_TRUE(AwaitsCommand()) << "the member has the first turn";
    ASSERT_NO_FATAL_FAILURE(PlayCard(Card::TYPE_SKILL));
    ASSERT_TRUE(StepsUntil([&] { return TopIs(SubForm::TYPE_SKILL_SELECT); }));
    Press(Canvas::KEY_SELECT);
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
    Keep("photo_gauge");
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
    Keep("photo_shutter");
    for (int32_t n = 0; n < 200 && !battle->photoFin_; ++n) shotStep();
    ASSERT_TRUE(battle->photoFin_);
    EXPECT_NE(battle->photoImage_, nullptr) << "the picture was made during the shutter";
    Keep("photo_result");
    Press(Canvas::KEY_SELECT);
    ASSERT_NE(battle->state_, BattleForm::STATE_PHOTO);
    trace_.Line(frame_, "photo closed");
    // The turn ends and goes on to the creature.
    ASSERT_TRUE(CreatureAnswers());
    Finish();
  }
};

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
void KeepTheSameTwice(const RoadRun& first, const RoadRun& second, const std::string& name) {
  EXPECT_EQ(first.bulletsLeft, 0u);
  EXPECT_EQ(second.result, first.result);
  EXPECT_EQ(second.trace, first.trace) << "the same clock and the same keys give the same battle";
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

TEST(BattleRoadTest, AWeaponCardAWeaponSkillAndTheCreaturesAnswerWinIntoTheResultTheSameWayTwice) {
  const RoadRun first = RunRoad<WonRoad>();
  ASSERT_FALSE(testing::Test::HasFailure()) << first.trace;
  const RoadRun second = RunRoad<WonRoad>();
  EXPECT_EQ(first.result, BattleForm::BATTLERESULT_WIN);
  for (const char* line : {"state 6", "state 5", "weapon skill used", "field map"}) {
    EXPECT_NE(first.trace.find(line), std::string::npos) << line << "\n" << first.trace;
  }
  KeepTheSameTwice(first, second, "won");
}

TEST(BattleRoadTest, ALeaderShotDownByTheCreatureLosesAndTheBannerOffersTheContinueTheSameWayTwice) {
  const RoadRun first = RunRoad<LostRoad>();
  ASSERT_FALSE(testing::Test::HasFailure()) << first.trace;
  const RoadRun second = RunRoad<LostRoad>();
  EXPECT_EQ(first.result, BattleForm::BATTLERESULT_DESTROY);
  KeepTheSameTwice(first, second, "lost");
}

TEST(BattleRoadTest, APhotoOfTheCreatureStopsOnItsGaugeSlidesInAndHandsTheTurnOnTheSameWayTwice) {
  const RoadRun first = RunRoad<PhotoRoad>();
  ASSERT_FALSE(testing::Test::HasFailure()) << first.trace;
  const RoadRun second = RunRoad<PhotoRoad>();
  EXPECT_NE(first.trace.find("rank 2"), std::string::npos) << first.trace;
  KeepTheSameTwice(first, second, "photo");
}


}  // namespace
}  // namespace gametest
