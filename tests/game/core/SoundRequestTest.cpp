// Sound requests of AppData on the silent sound backend under a virtual
// clock: music switching, the one-a-frame resolution of sound effects, the
// gun cut-off and jingles.

#include <gtest/gtest.h>

#include "framework/forms/FormBase.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "game/core/GameView.h"
#include "game/core/SurfaceManager.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Main.h"
#include "tests/framework/io/resource/SoundTestFixture.h"
#include "tests/support/TestClocks.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::SoundBase;
using orvel::SoundPlayer;

// Effects are requested with PlaySe and settled once an update by PlaySeFinal, after which the
// tests move the clock on by 50 ms. Music switches as soon as PlayBgm is called, whereas a jingle
// waits for PlaySeFinal. The id of the form at the bottom of the stack decides whether the gun is
// cut off, and this empty form exists to supply that id.
class Bottom final : public orvel::FormBase {
 public:
  explicit Bottom(int32_t id) : FormBase(id) {}
};

class SoundRequests : public resourcetest::SoundFixture {
 protected:
  SoundRequests() {
    // The form stack is shared by the whole process, so it is emptied before the test and again
    // afterwards; a form left over would decide the gun rule in its place.
    game::FormManager::ResetForTest();
    app_.resSound_ = std::make_shared<orvel::ResourceManager>();
    auto& sounds = app_.resSound_->sound;
    sounds = sys::Array<std::shared_ptr<SoundBase>>(AppData::RESSOUND_END);
    for (int32_t i = 0; i < AppData::RESSOUND_END; ++i) sounds[i] = Clip(SoundPlayer::TYPE_SE, 0, 10);
    // The music ids are replaced with endless clips after the effects have filled the whole array,
    // so the order of the two loops matters.
    for (int32_t i = 0; i < AppData::BGM.Length(); ++i) {
      sounds[AppData::BGM[i]] = Clip(SoundPlayer::TYPE_BGM, SoundPlayer::LOOP_INFINITY, 100);
    }
  }
  ~SoundRequests() override {
    // Main keeps the jingle outside the fixture, so it is dropped by hand. app_ is still alive
    // here, because members are destroyed after the destructor body.
    Main::SetJingle(nullptr, 0);
    game::FormManager::ResetForTest();
    AppData::ResetForTest();
    // The surfaces and the image atlas AppData's start-up made.
    game::SurfaceManager::ResetForTest();
    game::GameView::ResetForTest();
    orvel::ImageAtlasManager::ResetForTest();
  }

  bool Playing(int32_t id) { return Sound(id)->GetState() == SoundBase::PLAYING; }
  const std::shared_ptr<SoundBase>& Sound(int32_t id) { return app_.resSound_->sound[id]; }
  void BottomForm(int32_t id) {
    auto& forms = game::FormManager::GetInstance();
    forms.Push(std::make_shared<Bottom>(id));
    forms.ExecuteInitAndFinish();
  }
  // One update of 50 ms in which `requests` are asked for.
  void Update(std::initializer_list<int32_t> requests) {
    for (int32_t se : requests) app_.PlaySe(se);
    // The clock moves after the settling. A grant in one update is stamped t, and the following
    // updates settle at t + 50, t + 100 and so on.
    app_.PlaySeFinal();
    Advance(50);
  }
  using Main = game::Main;

  AppData app_;
};

TEST_F(SoundRequests, OnlyTheLatestRequestOfAFrameStarts) {
  Update({9, 14});
  EXPECT_TRUE(Playing(14));
  EXPECT_FALSE(Playing(9));
  Update({});
  EXPECT_FALSE(Playing(9));  // the dropped request is not kept for later
  EXPECT_EQ(app_.playSeCount_, 0);
}

TEST_F(SoundRequests, ASoundGrantedWithin150MillisecondsIsDropped) {
  Update({9});   // granted at t
  Advance(50);   // t + 100
  // The clip is stopped so that it could only be playing again if the second request had been
  // granted.
  Sound(9)->Stop();
  // 9 is the latest request but is still held, so the earlier request for 14 gets the frame. A
  // held sound does not use up the frame's one start.
  Update({14, 9});
  EXPECT_FALSE(Playing(9));
  EXPECT_TRUE(Playing(14));
  // Asked in every update at 20 a second: granted every fourth update.
  std::vector<int> granted;
  for (int i = 0; i < 9; ++i) {
    // A changed stamp is the sign of a grant, since the clip may already be playing. After the
    // grant at 0, the requests at 50, 100 and 150 ms are refused and the one at 200 ms is granted.
    const int64_t before = app_.playSeTime_[7];
    Update({7});
    if (app_.playSeTime_[7] != before) granted.push_back(i);
  }
  EXPECT_EQ(granted, (std::vector<int>{0, 4, 8}));
}

TEST_F(SoundRequests, TheGunIsNotRestartedAndIsCutAfter180Milliseconds) {
  BottomForm(AppData::FORMID_BATTLE);
  const int32_t gun = AppData::RESSOUND_GUN;
  Update({gun});
  ASSERT_TRUE(Playing(gun));
  for (int i = 0; i < 3; ++i) Update({});  // 150 ms since the grant
  EXPECT_TRUE(Playing(gun));
  Update({});  // 200 ms: more than 180 without a grant
  EXPECT_FALSE(Playing(gun));

  Update({gun});
  const float started = Sound(gun)->GetTime();
  for (int i = 0; i < 3; ++i) Update({});
  // This update settles 200 ms after the grant, past the 180 ms limit, but the new grant moves the
  // stamp first and the gun is not cut. The three updates after it reach only 150 ms from the new
  // stamp.
  Update({gun});  // granted while it plays: the stamp moves, the clip goes on
  EXPECT_TRUE(Playing(gun));
  EXPECT_GT(Sound(gun)->GetTime(), started);
  for (int i = 0; i < 3; ++i) Update({});
  EXPECT_TRUE(Playing(gun));
}

TEST_F(SoundRequests, AWallClockSetBackNeitherHoldsEffectsNorKeepsTheGun) {
  BottomForm(AppData::FORMID_BATTLE);
  auto held = std::make_shared<testsupport::HeldClock>(5'000'000);
  sys::ScopedClock scoped(held);
  held->Advance(1'000'000);
  const auto step = [&](std::initializer_list<int32_t> requests, int64_t wallBack) {
    for (int32_t se : requests) app_.PlaySe(se);
    app_.PlaySeFinal();
    held->Advance(50);
    // Only the reading of NowMillis is set back; the expected results follow the 50 ms advances.
    // Measured on that reading, 200 ms after the grant would come out as 200 - 3,600,000, which is
    // below both limits.
    held->Set(held->NowMillis() - wallBack);
  };
  step({9}, 3'600'000);  // the device clock goes back an hour
  for (int i = 0; i < 3; ++i) step({}, 0);
  Sound(9)->Stop();
  step({9}, 0);
  EXPECT_TRUE(Playing(9));  // 200 ms after the first grant

  const int32_t gun = AppData::RESSOUND_GUN;
  step({gun}, 3'600'000);
  ASSERT_TRUE(Playing(gun));
  for (int i = 0; i < 3; ++i) step({}, 0);
  EXPECT_TRUE(Playing(gun));
  step({}, 0);
  EXPECT_FALSE(Playing(gun));  // cut 200 ms after its grant
}

TEST_F(SoundRequests, TheBootScreenKeepsTheGun) {
  BottomForm(AppData::FORMID_BOOT);
  Update({AppData::RESSOUND_GUN});
  // The last of these updates settles 400 ms after the grant, more than twice the limit that cuts
  // the gun in battle.
  for (int i = 0; i < 8; ++i) Update({});
  EXPECT_TRUE(Playing(AppData::RESSOUND_GUN));
}

TEST_F(SoundRequests, OutOfRangeRequestsAndAMissingSoundSetAreIgnored) {
  app_.PlaySe(-1);
  app_.PlaySe(AppData::RESSOUND_END);
  EXPECT_EQ(app_.playSeCount_, 0);
  // This instance has no sound set. Requests pass without effect on sound, but PlayBgm still
  // records the id, as GetBgm shows.
  AppData bare;
  bare.PlaySe(3);
  EXPECT_NO_THROW(bare.PlaySeFinal());
  EXPECT_NO_THROW(bare.PlayBgm(2));
  EXPECT_EQ(bare.GetBgm(), 2);
  EXPECT_NO_THROW(bare.PlayJingle(4, 1));
}

TEST_F(SoundRequests, MusicSwitchesWithoutRestarting) {
  app_.PlayBgm(AppData::RESSOUND_MAIN);
  ASSERT_TRUE(Playing(AppData::RESSOUND_MAIN));
  // The clip has to move away from its start, or a restart could not be told from continued play.
  Advance(500);
  const float position = Sound(AppData::RESSOUND_MAIN)->GetTime();
  app_.PlayBgm(AppData::RESSOUND_MAIN);
  EXPECT_GE(Sound(AppData::RESSOUND_MAIN)->GetTime(), position);
  app_.PlayBgm(AppData::RESSOUND_BATTLE);
  EXPECT_FALSE(Playing(AppData::RESSOUND_MAIN));
  EXPECT_TRUE(Playing(AppData::RESSOUND_BATTLE));
  app_.PlayBgm(-1);
  EXPECT_FALSE(Playing(AppData::RESSOUND_BATTLE));
  EXPECT_EQ(app_.GetBgm(), -1);
  EXPECT_EQ(app_.oldBgmId_, -1);
}

TEST_F(SoundRequests, ResumeRestartsOnlyEndlessMusic) {
  app_.PlayBgm(AppData::RESSOUND_MAIN);
  // The clip is stopped behind AppData's back, so the music id stays current and ResumeBgm has
  // something to restart.
  Sound(AppData::RESSOUND_MAIN)->Stop();
  app_.ResumeBgm();
  EXPECT_TRUE(Playing(AppData::RESSOUND_MAIN));

  // This clip plays once instead of endlessly. After it has stopped, resuming must leave it
  // silent, even though its id is still current.
  app_.resSound_->sound[AppData::RESSOUND_HAPPY] = Clip(SoundPlayer::TYPE_BGM, 1, 100);
  app_.PlayBgm(AppData::RESSOUND_HAPPY);
  Sound(AppData::RESSOUND_HAPPY)->Stop();
  app_.ResumeBgm();
  EXPECT_FALSE(Playing(AppData::RESSOUND_HAPPY));
}

TEST_F(SoundRequests, AJingleStartsWithTheFrameAndStops) {
  app_.PlayJingle(AppData::RESSOUND_WIN, 2);
  EXPECT_EQ(Main::GetJingle(), Sound(AppData::RESSOUND_WIN));
  EXPECT_FALSE(Playing(AppData::RESSOUND_WIN));
  app_.PlaySeFinal();
  EXPECT_TRUE(Playing(AppData::RESSOUND_WIN));
  // Stopping takes effect at once, without waiting for PlaySeFinal as the start does.
  app_.PlayJingle(-1, 0);
  EXPECT_FALSE(Playing(AppData::RESSOUND_WIN));
}

}  // namespace
}  // namespace gametest
