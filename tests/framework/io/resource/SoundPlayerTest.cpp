/*
 * Plays clips on a player with four ports and checks who gets a port, how loud each source is, and
 * how a jingle interrupts music. The port tests rest on one priority order, in which looping clips
 * beat one-shot music and one-shot music beats one-shot effects. Volume tests follow a level from
 * the player through mute, master factor and the clip's own level down to the source's gain.
 * Jingle tests step the clock and call UpdateJingle by hand, since the jingle's state moves on in
 * that call.
 */
#include "framework/io/resource/SoundPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/framework/io/resource/SoundTestFixture.h"
#include "tests/support/TestSupport.h"

namespace resourcetest {
namespace {

constexpr int32_t BGM = SoundPlayer::TYPE_BGM;
constexpr int32_t SE = SoundPlayer::TYPE_SE;
constexpr int32_t ONCE = SoundPlayer::LOOP_NONE;
constexpr int32_t LOOP = SoundPlayer::LOOP_INFINITY;

using PortTest = SoundFixture;

struct Started {
  int32_t type;
  int32_t loop;
  // In tenths of a second: 5 is a clip that has ended after 600 ms.
  int32_t tenths;  // length of the clip
};

// Clips started one after the other on the 4 ports; `waitMillis` passes
// before the last one starts. `ports` is the port each clip holds at the end
// (-1 for none).
struct PortCase {
  const char* what;
  std::vector<Started> clips;
  int64_t waitMillis;
  std::vector<int32_t> ports;
};

// When all ports are busy, the clip with the lowest priority is picked, the first port winning a
// tie. The newcomer takes that port if its own priority is at least as high: an effect can replace
// an equal effect and a loop an equal loop, but a one-shot clip cannot replace a loop. A port
// whose clip has ended is used before anyone is displaced.
TEST_F(PortTest, ClipsShareTheFourPortsByPriority) {
  const std::vector<PortCase> cases = {
      {"a fifth effect takes the port of the first one-shot effect",
       {{SE, ONCE, 100}, {SE, ONCE, 100}, {SE, ONCE, 100}, {SE, ONCE, 100}, {SE, ONCE, 100}},
       0,
       {-1, 1, 2, 3, 0}},
      {"a one-shot effect cannot displace looping effects",
       {{SE, LOOP, 100}, {SE, LOOP, 100}, {SE, LOOP, 100}, {SE, LOOP, 100}, {SE, ONCE, 100}},
       0,
       {0, 1, 2, 3, -1}},
      {"a looping effect displaces even a looping clip",
       {{SE, LOOP, 100}, {BGM, LOOP, 100}, {SE, LOOP, 100}, {SE, LOOP, 100}, {SE, LOOP, 100}},
       0,
       {-1, 1, 2, 3, 0}},
      {"one-shot music cannot displace looping clips",
       {{BGM, LOOP, 100}, {SE, LOOP, 100}, {BGM, LOOP, 100}, {SE, LOOP, 100}, {BGM, ONCE, 100}},
       0,
       {0, 1, 2, 3, -1}},
      {"the lowest priority goes first, wherever it is",
       {{BGM, ONCE, 100}, {SE, LOOP, 100}, {SE, ONCE, 100}, {BGM, LOOP, 100}, {SE, ONCE, 100}},
       0,
       {0, 1, -1, 3, 2}},
      {"one-shot music displaces a one-shot effect before one-shot music",
       {{BGM, ONCE, 100}, {BGM, ONCE, 100}, {BGM, ONCE, 100}, {SE, ONCE, 100}, {BGM, ONCE, 100}},
       0,
       {0, 1, 2, -1, 3}},
      {"a one-shot effect cannot displace one-shot music",
       {{BGM, ONCE, 100}, {BGM, ONCE, 100}, {BGM, ONCE, 100}, {BGM, ONCE, 100}, {SE, ONCE, 100}},
       0,
       {0, 1, 2, 3, -1}},
      {"a looping effect displaces the first one-shot music",
       {{BGM, ONCE, 100}, {BGM, ONCE, 100}, {BGM, ONCE, 100}, {BGM, ONCE, 100}, {SE, LOOP, 100}},
       0,
       {-1, 1, 2, 3, 0}},
      {"a port whose clip has ended is free again, whatever the priorities",
       {{SE, LOOP, 100}, {SE, ONCE, 5}, {SE, LOOP, 100}, {SE, LOOP, 100}, {SE, ONCE, 100}},
       1000,
       {0, -1, 2, 3, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs four empty ports, because the expected port numbers assume that clips fill
    // them from 0 upward.
    FreshPlayer();
    std::vector<std::shared_ptr<SoundOGG>> clips;
    for (std::size_t i = 0; i < c.clips.size(); ++i) {
      // The clock moves only before the last clip. In the final case 1000 ms ends the half-second
      // effect on port 1, so the newcomer goes there although the loops outrank it.
      if (i + 1 == c.clips.size()) Advance(c.waitMillis);
      clips.push_back(Clip(c.clips[i].type, c.clips[i].loop, c.clips[i].tenths));
      Player()->Play(clips.back());
    }
    // Checked after all clips have started, since a later start can take the port of an earlier
    // clip. A displaced clip and one that was refused look the same: no port and state PAUSED.
    for (std::size_t i = 0; i < clips.size(); ++i) {
      SCOPED_TRACE("clip " + std::to_string(i));
      EXPECT_EQ(PortOf(clips[i]), c.ports[i]);
      EXPECT_EQ(clips[i]->GetState(), c.ports[i] >= 0 ? SoundBase::PLAYING : SoundBase::PAUSED);
    }
    EXPECT_EQ(Player()->GetPortMax(), 4);
  }
}

// Any loop count other than 0 gives priority 2, makes the source loop and puts the clip on the
// playing list. One-shot clips get 0 for effects and 1 for music and stay off that list.
TEST_F(PortTest, PrioritiesFollowTypeAndLoop) {
  const struct {
    int32_t type, loop, priority;
  } cases[] = {{SE, ONCE, 0}, {SE, LOOP, 2}, {SE, 3, 2}, {BGM, ONCE, 1}, {BGM, LOOP, 2}, {BGM, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.loop));
    auto s = Clip(c.type, c.loop);
    Player()->Play(s);
    EXPECT_EQ(s->GetPriority(), c.priority);
    EXPECT_EQ(s->Track()->GetLoop(), c.loop != 0);
    EXPECT_EQ(Player()->GetPlayingList().Contains(s), c.loop != 0);
    // Stopping gives the port back. Six cases run on four ports, so without it later clips would
    // have to compete for one.
    s->Stop();
    EXPECT_FALSE(Player()->GetPlayingList().Contains(s));
  }
}

// A second Play of a clip that is still playing does not take another port; it rewinds the one it
// has from 2.5 s to 0.
TEST_F(PortTest, APlayingClipStartedAgainRestartsFromTheBeginningOnItsPort) {
  auto s = Clip(SE, ONCE);
  Player()->Play(s);
  const int32_t port = PortOf(s);
  Advance(2500);
  EXPECT_NEAR(s->GetTime(), 2.5f, 1e-3f);
  Player()->Play(s);
  EXPECT_EQ(PortOf(s), port);
  EXPECT_FLOAT_EQ(s->GetTime(), 0.0f);
  EXPECT_EQ(s->GetState(), SoundBase::PLAYING);
}

// A clip that ran to its end reports PAUSED, not NO_DATA, and can be played again from the
// beginning.
TEST_F(PortTest, AnEndedClipStartsAgainOnAPort) {
  auto s = Clip(SE, ONCE, 5);
  Player()->Play(s);
  Advance(1000);
  EXPECT_EQ(s->GetState(), SoundBase::PAUSED);
  Player()->Play(s);
  EXPECT_EQ(s->GetState(), SoundBase::PLAYING);
  EXPECT_FLOAT_EQ(s->GetTime(), 0.0f);
}

// The source of a port is reused, so starting a clip must also clear the loop setting left by the
// one before. If it stayed on, the half-second clip would still be playing after 600 ms.
TEST_F(PortTest, AOneShotClipOnAPortUsedByALoopingOneDoesNotLoop) {
  auto looping = Clip(SE, LOOP);
  Player()->Play(looping);
  ASSERT_EQ(PortOf(looping), 0);
  looping->Stop();
  auto once = Clip(SE, ONCE, 5);
  Player()->Play(once);
  ASSERT_EQ(PortOf(once), 0);
  EXPECT_FALSE(once->Track()->GetLoop());
  Advance(600);
  EXPECT_EQ(once->GetState(), SoundBase::PAUSED);
}

// All ports hold one-shot effects, so a playable fifth effect would take port 0. A clip without
// data must not push anyone out.
TEST_F(PortTest, AClipWithoutDataTakesNoPort) {
  std::vector<std::shared_ptr<SoundOGG>> playing;
  for (int i = 0; i < 4; ++i) {
    playing.push_back(Clip(SE, ONCE));
    Player()->Play(playing.back());
  }
  auto empty = SoundOGG::Load(u"missing.ogg");
  ASSERT_EQ(empty->GetState(), SoundBase::NO_DATA);
  Player()->Play(empty);
  EXPECT_EQ(PortOf(empty), -1);
  EXPECT_EQ(empty->GetState(), SoundBase::NO_DATA);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PortOf(playing[static_cast<std::size_t>(i)]), i);
}

TEST_F(PortTest, AFailingStartIsLoggedAndLeavesNoPort) {
  testsupport::ConsoleCapture console;
  // Messages reach the console only under this setting, so it is turned on for the call. The old
  // value is put back before the checks.
  const bool print = Config::PRINT.load();
  Config::PRINT.store(true);
  // A looping clip is used because starting one would also enter it in the playing list; a failed
  // start must leave neither a port nor an entry there.
  auto s = Clip(SE, LOOP);
  s->GetData()->Unload();  // the engine refuses a clip that is gone
  EXPECT_NO_THROW(Player()->Play(s));
  Config::PRINT.store(print);
  EXPECT_TRUE(console.Contains(u"unloaded"));
  EXPECT_EQ(PortOf(s), -1);
  EXPECT_FALSE(Player()->GetPlayingList().Contains(s));
}

// Shrinking to 2 ports stops the clips on the removed ones and takes their sources away, while
// ports 0 and 1 play on. After growing to 6, the four new clips fill the free ports, giving 2 + 4
// = 6 playing. The two clips stopped earlier do not resume by themselves.
TEST_F(PortTest, PortCountCanChange) {
  std::vector<std::shared_ptr<SoundOGG>> clips;
  for (int i = 0; i < 4; ++i) {
    clips.push_back(Clip(SE, LOOP));
    Player()->Play(clips.back());
  }
  Player()->SetPortMax(2);
  EXPECT_EQ(Player()->GetPortMax(), 2);
  EXPECT_EQ(backend_->GetSourceCount(), 2);
  EXPECT_EQ(clips[0]->GetState(), SoundBase::PLAYING);
  EXPECT_EQ(clips[2]->GetState(), SoundBase::PAUSED);
  EXPECT_EQ(clips[2]->Track(), nullptr);

  Player()->SetPortMax(6);
  EXPECT_EQ(backend_->GetSourceCount(), 6);
  for (int i = 0; i < 4; ++i) {
    clips.push_back(Clip(SE, LOOP));
    Player()->Play(clips.back());
  }
  int32_t playing = 0;
  for (const auto& c : clips) playing += c->GetState() == SoundBase::PLAYING ? 1 : 0;
  EXPECT_EQ(playing, 6);
  EXPECT_THROW(Player()->SetPortMax(-1), sys::ArgumentOutOfRangeException);
}

// The playing list is filled at the start according to the loop setting, but that setting may
// change later. Stop and StopAll must go by the list and not by the current loop value, or `b` and
// `c` would be left behind.
TEST_F(PortTest, StopAllEndsEveryLoopingClipEvenOneWhoseLoopWasCleared) {
  auto a = Clip(BGM, LOOP);
  auto b = Clip(SE, LOOP);
  auto c = Clip(SE, LOOP);
  Player()->Play(a);
  Player()->Play(b);
  Player()->Play(c);
  b->SetLoop(0);
  b->Stop();
  EXPECT_FALSE(Player()->GetPlayingList().Contains(b));
  c->SetLoop(0);
  Player()->StopAll();
  EXPECT_TRUE(Player()->GetPlayingList().IsEmpty());
  EXPECT_EQ(a->GetState(), SoundBase::PAUSED);
  EXPECT_EQ(c->GetState(), SoundBase::PAUSED);
}

TEST_F(PortTest, SuspendLeavesPlayingClipsAlone) {
  auto music = Clip(BGM, LOOP);
  Player()->Play(music);
  Player()->Suspend();
  EXPECT_EQ(music->GetState(), SoundBase::PLAYING);
  Player()->Resume();
  EXPECT_EQ(music->GetState(), SoundBase::PLAYING);
}

// Dispose gives back all sources, but the clip's data belongs to the clip and stays. The next
// Player() call creates a new player, and the music does not resume on it.
TEST_F(PortTest, DisposeStopsTheLoopsAndFreesTheSources) {
  auto music = Clip(BGM, LOOP);
  Player()->Play(music);
  SoundPlayer::Dispose();
  EXPECT_EQ(backend_->GetSourceCount(), 0);
  EXPECT_EQ(backend_->GetClipCount(), 1);  // the clip itself stays loaded
  // A later use makes a fresh player with fresh ports.
  EXPECT_EQ(Player()->GetPortMax(), 4);
  EXPECT_EQ(music->GetState(), SoundBase::PAUSED);
}

// ---- Volumes and mutes ----

using VolumeTest = SoundFixture;

TEST_F(VolumeTest, SourceGainOfAVolume) {
  const float curveMid = 0.6f * (0.5f - 50.0f / 314.15927f);
  const struct {
    const char* what;
    int32_t appliType;
    bool editor;
    int32_t baseVolume;
    int32_t volume;
    float gain;
  } cases[] = {
      {.what = "phone silence", .appliType = Config::APPLITYPE_ANDROID, .editor = false, .baseVolume = 255, .volume = 0,
       .gain = 0.0f},
      {.what = "phone start level", .appliType = Config::APPLITYPE_ANDROID, .editor = false, .baseVolume = 255,
       .volume = 127, .gain = 127.0f / 255.0f},
      {.what = "phone full", .appliType = Config::APPLITYPE_ANDROID, .editor = false, .baseVolume = 255, .volume = 255,
       .gain = 1.0f},
      {.what = "phone beyond full", .appliType = Config::APPLITYPE_ANDROID, .editor = false, .baseVolume = 255,
       .volume = 400, .gain = 1.0f},
      {.what = "phone negative", .appliType = Config::APPLITYPE_ANDROID, .editor = false, .baseVolume = 255,
       .volume = -20, .gain = 0.0f},
      {.what = "phone half base", .appliType = Config::APPLITYPE_ANDROID, .editor = false, .baseVolume = 102,
       .volume = 255, .gain = 0.4f},
      {.what = "phone base times volume", .appliType = Config::APPLITYPE_ANDROID, .editor = false, .baseVolume = 102,
       .volume = 51, .gain = 0.08f},
      {.what = "iphone is a phone", .appliType = Config::APPLITYPE_IPHONE, .editor = false, .baseVolume = 255,
       .volume = 51, .gain = 0.2f},
      {.what = "editor cuts to a tenth", .appliType = Config::APPLITYPE_ANDROID, .editor = true, .baseVolume = 255,
       .volume = 255, .gain = 25.0f / 255.0f},
      {.what = "editor truncates", .appliType = Config::APPLITYPE_ANDROID, .editor = true, .baseVolume = 255,
       .volume = 19, .gain = 1.0f / 255.0f},
      {.what = "desktop silence", .appliType = Config::APPLITYPE_STEAM, .editor = false, .baseVolume = 255, .volume = 0,
       .gain = 0.0f},
      {.what = "desktop middle of the curve", .appliType = Config::APPLITYPE_STEAM, .editor = false, .baseVolume = 255,
       .volume = 102, .gain = curveMid},
      {.what = "desktop end of the curve", .appliType = Config::APPLITYPE_STEAM, .editor = false, .baseVolume = 255,
       .volume = 204, .gain = 0.6f},
      {.what = "desktop held after the curve", .appliType = Config::APPLITYPE_STEAM, .editor = false, .baseVolume = 255,
       .volume = 254, .gain = 0.6f},
      {.what = "desktop full", .appliType = Config::APPLITYPE_STEAM, .editor = false, .baseVolume = 255, .volume = 255,
       .gain = 1.0f},
      {.what = "desktop beyond full", .appliType = Config::APPLITYPE_STEAM, .editor = false, .baseVolume = 255,
       .volume = 300, .gain = 1.0f},
      {.what = "desktop half base", .appliType = Config::APPLITYPE_STEAM, .editor = false, .baseVolume = 51,
       .volume = 255, .gain = 0.2f},
      {.what = "desktop editor cuts before the curve", .appliType = Config::APPLITYPE_STEAM, .editor = true,
       .baseVolume = 255, .volume = 2040, .gain = 0.6f},
      {.what = "desktop editor reaches full at 2550", .appliType = Config::APPLITYPE_STEAM, .editor = true,
       .baseVolume = 255, .volume = 2550, .gain = 1.0f},
  };
  auto s = Clip(SE, LOOP);
  Player()->Play(s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Config::APPLI_TYPE.store(c.appliType);
    Config::OMBRA_EDITOR.store(c.editor);
    // The base level is set first so that the gain worked out by the following SetVolume already
    // includes it.
    s->SetBaseVolume(c.baseVolume);
    s->SetVolume(c.volume, false);
    EXPECT_NEAR(SourceVolume(s), c.gain, 1e-5f);
    // The second argument is the mute flag; it gives gain 0 at any volume, and the next case's
    // call lifts it again.
    s->SetVolume(c.volume, true);
    EXPECT_FLOAT_EQ(SourceVolume(s), 0.0f);
  }
}

// The player updates running clips through its playing list, which holds loops only. One-shot
// music that is already playing keeps the gain it started with, 127 / 255. Types other than 0 and
// 1 throw here, unlike in SetMasterVolume.
TEST_F(VolumeTest, PlayersVolumeReachesThePlayingClipsOfItsTypeOnly) {
  auto music = Clip(BGM, LOOP);
  auto effect = Clip(SE, LOOP);
  auto oneShotMusic = Clip(BGM, ONCE);
  Player()->Play(music);
  Player()->Play(effect);
  Player()->Play(oneShotMusic);
  EXPECT_NEAR(SourceVolume(music), 127.0f / 255.0f, 1e-6f);
  Player()->SetVolume(BGM, 255);
  EXPECT_FLOAT_EQ(SourceVolume(music), 1.0f);
  EXPECT_NEAR(SourceVolume(effect), 127.0f / 255.0f, 1e-6f);
  // Only the playing list (looping clips) is updated.
  EXPECT_NEAR(SourceVolume(oneShotMusic), 127.0f / 255.0f, 1e-6f);
  EXPECT_EQ(Player()->GetVolume(BGM), 255);
  EXPECT_EQ(Player()->GetVolume(SE), 127);
  EXPECT_THROW(Player()->GetVolume(2), sys::IndexOutOfRangeException);
  EXPECT_THROW(Player()->SetMute(-1, true), sys::IndexOutOfRangeException);
}

// The master factor works apart from the type's volume, so GetVolume still says 127 while the
// source is silent. Clips started later are silenced as well.
TEST_F(VolumeTest, MasterFactorSilencesAType) {
  auto music = Clip(BGM, LOOP);
  Player()->Play(music);
  Player()->SetMasterVolume(BGM + 2, 0);  // the type is taken modulo 2
  EXPECT_FLOAT_EQ(SourceVolume(music), 0.0f);
  EXPECT_EQ(Player()->GetVolume(BGM), 127);
  // The clip's own level does not bring a silenced type back.
  music->SetBaseVolume(200);
  EXPECT_FLOAT_EQ(SourceVolume(music), 0.0f);
  auto later = Clip(BGM, LOOP);
  Player()->Play(later);
  EXPECT_FLOAT_EQ(SourceVolume(later), 0.0f);
  // The factor acts as a switch here: with 7 the gain is 127 / 255 times the clip's 200 / 255,
  // with no trace of the 7.
  Player()->SetMasterVolume(BGM, 7);
  EXPECT_NEAR(SourceVolume(music), 127.0f / 255.0f * 200.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(SourceVolume(later), 127.0f / 255.0f, 1e-6f);
}

// A muted effect is not started at all, so lifting the mute brings nothing back. Muted music, in
// the next test, does start and runs silently.
TEST_F(VolumeTest, AMutedEffectDoesNotStart) {
  Player()->SetMute(SE, true);
  auto effect = Clip(SE, LOOP);
  Player()->Play(effect);
  EXPECT_EQ(PortOf(effect), -1);
  EXPECT_FALSE(Player()->GetPlayingList().Contains(effect));
  Player()->SetMute(SE, false);
  EXPECT_EQ(PortOf(effect), -1);
}

// Both clips start with gain 0. Unmuting goes through the playing list, so the loop is heard again
// while the one-shot clip stays silent for the rest of its run.
TEST_F(VolumeTest, MutedMusicStartsSilentAndLoopingMusicComesBackOnUnmute) {
  Player()->SetMute(BGM, true);
  auto looping = Clip(BGM, LOOP);
  auto once = Clip(BGM, ONCE);
  Player()->Play(looping);
  Player()->Play(once);
  EXPECT_EQ(looping->GetState(), SoundBase::PLAYING);
  EXPECT_EQ(once->GetState(), SoundBase::PLAYING);
  EXPECT_FLOAT_EQ(SourceVolume(looping), 0.0f);
  EXPECT_FLOAT_EQ(SourceVolume(once), 0.0f);
  Player()->SetMute(BGM, false);
  EXPECT_NEAR(SourceVolume(looping), 127.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(SourceVolume(once), 0.0f);
  EXPECT_TRUE(Player()->IsMute(BGM) == false);
}

TEST_F(VolumeTest, ReflectReappliesTheStoredValues) {
  auto music = Clip(BGM, LOOP);
  auto effect = Clip(SE, LOOP);
  Player()->Play(music);
  Player()->Play(effect);
  Player()->SetVolume(SE, 51);
  Player()->SetMute(BGM, true);
  // Writing to the sources directly makes them differ from what the player has stored. Reflecting
  // must overwrite both: 0 for the muted music and 51 / 255 = 0.2 for the effect.
  music->Track()->SetVolume(0.9f);
  effect->Track()->SetVolume(0.9f);
  Player()->ReflectVolumeAndMute();
  EXPECT_FLOAT_EQ(SourceVolume(music), 0.0f);
  EXPECT_NEAR(SourceVolume(effect), 0.2f, 1e-6f);
}

// ---- Jingles ----

class JingleTest : public SoundFixture {
 protected:
  // Looping music that has played 3 s when a half-second jingle starts.
  void StartJingle(int32_t afterWait) {
    // The order counts: the 3 seconds must pass before the jingle starts, as that is the position
    // the music is sent back to. The wait is in milliseconds.
    Player()->Play(music_);
    Advance(3000);
    Player()->PlayJingle(jingle_, afterWait);
  }
  // These initialisers run while the test object is being built, after the base fixture's
  // constructor but before SetUp. The music lasts 10 s and the jingle half a second.
  std::shared_ptr<SoundOGG> music_ = Clip(BGM, LOOP, 100);
  std::shared_ptr<SoundOGG> jingle_ = Clip(SE, ONCE, 5);
};

// The music is not paused: it keeps its port and runs on with its type's volume set to 0. At 200
// ms the half-second jingle is still playing, so an update changes nothing.
TEST_F(JingleTest, MusicGoesOnSilentlyWhileTheJinglePlays) {
  StartJingle(20);
  EXPECT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::Play);
  EXPECT_EQ(music_->GetState(), SoundBase::PLAYING);
  EXPECT_FLOAT_EQ(SourceVolume(music_), 0.0f);
  EXPECT_EQ(Player()->GetVolume(BGM), 0);
  EXPECT_EQ(jingle_->GetState(), SoundBase::PLAYING);
  EXPECT_NEAR(SourceVolume(jingle_), 127.0f / 255.0f, 1e-6f);
  Advance(200);
  Player()->UpdateJingle();
  EXPECT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::Play);
}

// Coming back takes two updates. The first notices that the jingle has ended and starts the wait;
// a later one restores position and volume once 20 ms have passed, so 19 is too early and 20 is
// enough. A clock that went back by 5 ms also counts as waited, so the music cannot stay silent
// until the clock catches up.
TEST_F(JingleTest, MusicComesBackAtItsPositionAfterTheWait) {
  // Time after the jingle was seen to end, and whether the music is back.
  const struct {
    int64_t afterEndMillis;
    bool back;
  } cases[] = {{0, false}, {19, false}, {20, true}, {500, true}, {-5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.afterEndMillis);
    // Cases share one player, so the music is stopped and the volume reset to 127, the level each
    // case expects to be restored.
    Player()->StopAll();
    Player()->SetVolume(BGM, 127);
    StartJingle(20);
    Advance(600);  // the jingle has ended
    Player()->UpdateJingle();
    ASSERT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::End);
    Advance(c.afterEndMillis);
    Player()->UpdateJingle();
    if (c.back) {
      EXPECT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::None);
      EXPECT_NEAR(music_->GetTime(), 3.0f, 1e-3f);
      EXPECT_EQ(Player()->GetVolume(BGM), 127);
      EXPECT_NEAR(SourceVolume(music_), 127.0f / 255.0f, 1e-6f);
    } else {
      EXPECT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::End);
      EXPECT_FLOAT_EQ(SourceVolume(music_), 0.0f);
    }
    // In the 0 and 19 ms cases the jingle is still in state End. A null jingle finishes it, so
    // that the next case does not start in the middle of one.
    Player()->PlayJingle(nullptr);  // ends what is left of this case
  }
}

// A null jingle skips both the rest of the clip and the 1000 ms wait. The volume returns to the
// 200 set before the jingle, not to the starting level of 127.
TEST_F(JingleTest, EndingTheJingleAtOnceStopsItAndRestoresTheMusic) {
  Player()->SetVolume(BGM, 200);
  StartJingle(1000);
  Advance(100);
  Player()->PlayJingle(nullptr);
  EXPECT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::None);
  EXPECT_EQ(jingle_->GetState(), SoundBase::PAUSED);
  EXPECT_NEAR(music_->GetTime(), 3.0f, 1e-3f);
  EXPECT_EQ(Player()->GetVolume(BGM), 200);
}

// When the second jingle starts, the music volume is already 0. Saving it again would lose the 127
// and leave the music silent afterwards.
TEST_F(JingleTest, ASecondJingleKeepsTheFirstSavedVolume) {
  StartJingle(20);
  auto second = Clip(SE, ONCE, 5);
  Player()->PlayJingle(second, 20);
  Player()->PlayJingle(nullptr);
  EXPECT_EQ(Player()->GetVolume(BGM), 127);
}

// A volume set from outside during the jingle takes effect at once and replaces the saved one, so
// the end does not bring back 127. The position is left alone too: 3 s + 600 ms + 20 ms = 3.62 s.
TEST_F(JingleTest, OutsideMusicVolumeDuringAJingleIsKeptAfterIt) {
  StartJingle(20);
  Player()->SetVolume(BGM, 60);
  EXPECT_NEAR(SourceVolume(music_), 60.0f / 255.0f, 1e-6f);
  Advance(600);
  Player()->UpdateJingle();
  Advance(20);
  Player()->UpdateJingle();
  EXPECT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::None);
  EXPECT_EQ(Player()->GetVolume(BGM), 60);
  // Nothing was restored: the music went on from where it was.
  EXPECT_NEAR(music_->GetTime(), 3.62f, 1e-3f);
}

// The jingle sets the volume of the music type to 0, and a jingle that is itself music falls under
// that as well.
TEST_F(JingleTest, AMusicJinglePlaysSilent) {
  auto musicJingle = Clip(BGM, ONCE, 5);
  Player()->PlayJingle(musicJingle, 20);
  EXPECT_EQ(musicJingle->GetState(), SoundBase::PLAYING);
  EXPECT_FLOAT_EQ(SourceVolume(musicJingle), 0.0f);
}

// Starting other looping music means the old music must not be rewound when the jingle ends: it
// stands at 3.62 s instead of 3. The new music has run for 600 + 20 ms and gets the normal volume
// back.
TEST_F(JingleTest, NewMusicDuringAJingleCancelsThePauseOfTheOldMusic) {
  StartJingle(20);
  auto other = Clip(BGM, LOOP);
  Player()->Play(other);
  Advance(600);
  Player()->UpdateJingle();
  Advance(20);
  Player()->UpdateJingle();
  EXPECT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::None);
  EXPECT_NEAR(music_->GetTime(), 3.62f, 1e-3f);  // not sent back
  EXPECT_NEAR(other->GetTime(), 0.62f, 1e-3f);
  EXPECT_NEAR(SourceVolume(other), 127.0f / 255.0f, 1e-6f);
}

// During a jingle SetTime does not move the music, it replaces the position to return to. The end
// then sends the music to 5 s instead of 3.
TEST_F(JingleTest, TimeSetDuringAJingleWaitsForTheNextStart) {
  StartJingle(20);
  music_->SetTime(5.0f);
  EXPECT_NEAR(music_->GetTime(), 3.0f, 1e-3f);  // unchanged while the jingle plays
  Player()->PlayJingle(nullptr);
  EXPECT_NEAR(music_->GetTime(), 5.0f, 1e-3f);  // the end sends it to the kept time
}

// With effects muted the jingle never starts playing, so the first update already finds it ended,
// without the clock moving. The wait and the restored volume follow as usual, so the music is not
// left silent.
TEST_F(JingleTest, AMutedJingleEndsAtTheNextFrame) {
  Player()->SetMute(SE, true);
  StartJingle(20);
  Player()->UpdateJingle();
  EXPECT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::End);
  Advance(20);
  Player()->UpdateJingle();
  EXPECT_EQ(Player()->GetJingleState(), SoundPlayer::JingleState::None);
  EXPECT_EQ(Player()->GetVolume(BGM), 127);
}

}  // namespace
}  // namespace resourcetest
