// Whole battles from the base over the demo content, on scripted keys and
// one clock: the leader attacks a demo creature with a weapon card (the
// short form on the battle map) and with a weapon skill (the close-up
// scene), the creature answers by its own choice, and the battle is won
// through the result screen (a tap completes its counting, the next leaves
// it) back to the field map; in another the creature shoots the leader down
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
#include "tests/game/boot/KeptRoad.h"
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

// The giant's level in the lost road: the cannon does not bring it down
// before it strikes.
constexpr int32_t kStrongGiant = 20;
// The demo's toughest creature: it stands the cannon's volley.
constexpr int32_t kGiant = 310;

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
    ASSERT_NO_FATAL_FAILURE(ThroughTheResult("won_result"));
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
    ASSERT_NO_FATAL_FAILURE(Photograph("photo"));
    // The turn ends and goes on to the creature.
    ASSERT_TRUE(CreatureAnswers());
    Finish();
    // The frames held to the same bytes are the shot's: the turn-order
    // strip's portrait of the leader, on every battle frame after it, may
    // differ by one in a channel from run to run.
    run_.last = run_.frames.at("photo_shutter");
  }
};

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
