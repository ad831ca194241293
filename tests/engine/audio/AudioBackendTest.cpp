// The behaviour every backend shares, run on the silent backend under a
// virtual clock and on OpenAL Soft's loopback device (which mixes only when
// told to, so no hardware and no real time are involved).

#include <gtest/gtest.h>

#include "tests/support/Requires.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "tests/support/OggMaker.h"

namespace engine {
namespace {

// Drives playback through the AudioBackend interface alone, so one set of test bodies holds for
// both parameter names. SetUp chooses the backend by name and pairs it with a function that moves
// its playback time on. Tests start from a stopped source holding a one-second clip, advance by
// milliseconds and read the state back. Playback stands still between advances, so the expected
// positions follow from simple sums.
constexpr int32_t RATE = 22050;

// One clip of exactly one second, made once.
const std::vector<uint8_t>& OneSecond() {
  // Built on the first call and then shared by the later tests, so a test that wants other bytes
  // must change a copy. RATE frames at RATE frames a second make the one second.
  static const std::vector<uint8_t> bytes = testsupport::MakeOggTone(1, RATE, RATE);
  return bytes;
}

// A backend under test and the way its playback time moves on.
struct Rig {
  std::shared_ptr<AudioBackend> backend;
  // On the silent backend this captures the fixture, so it must not be called after the test
  // object is gone.
  std::function<void(int32_t millis)> advance;
};

class AudioBackendTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // Any other name falls through to the loopback device, so a further backend needs a branch
    // here as well as a name in the list at the end.
    if (GetParam() == "silent") {
      rig_.backend = std::make_shared<SilentAudioBackend>();
      rig_.advance = [this](int32_t ms) { clock_->Advance(ms); };
    } else {
      std::shared_ptr<OpenAlAudioBackend> al = OpenAlAudioBackend::OpenLoopback(RATE);
      SKYBASE_REQUIRE(al, "no OpenAL loopback device");
      rig_.backend = al;
      // Turns milliseconds into frames in two parts, so that RATE * ms is never formed: it would
      // overflow 32 bits above about 97 seconds. For 250 ms this is 22 * 250 + 50 * 250 / 1000 =
      // 5512 frames, the half frame dropped.
      rig_.advance = [al](int32_t ms) { al->RenderLoopback(RATE / 1000 * ms + RATE % 1000 * ms / 1000); };
    }
    b_ = rig_.backend.get();
    clip_ = b_->LoadClip(OneSecond());
    src_ = b_->CreateSource();
    b_->SetClip(src_, clip_);
  }

  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1000);
  // Declared after clock_, which it is built from, and before rig_, so that the backend is
  // destroyed while this clock is still in place.
  sys::ScopedClock scoped_{clock_};
  Rig rig_;
  // Borrowed from rig_.backend, which keeps the backend alive.
  AudioBackend* b_ = nullptr;
  AudioClipId clip_ = 0;
  AudioSourceId src_ = 0;
};

// Mixing works in blocks, so a position is right to a few milliseconds.
constexpr float TOLERANCE = 0.02f;

TEST_P(AudioBackendTest, NewSourceAndClipDefaults) {
  EXPECT_NEAR(b_->GetClipLength(clip_), 1.0f, 1e-4f);
  const AudioSourceId fresh = b_->CreateSource();
  EXPECT_EQ(b_->GetClip(fresh), 0u);
  EXPECT_FALSE(b_->IsPlaying(fresh));
  EXPECT_FLOAT_EQ(b_->GetVolume(fresh), 1.0f);
  EXPECT_FLOAT_EQ(b_->GetPitch(fresh), 1.0f);
  EXPECT_FALSE(b_->GetLoop(fresh));
  EXPECT_FLOAT_EQ(b_->GetTime(fresh), 0.0f);
  b_->Play(fresh);  // without a clip nothing plays
  EXPECT_FALSE(b_->IsPlaying(fresh));
}

TEST_P(AudioBackendTest, PlayingAdvancesThePositionAndEndsAtTheClipEnd) {
  b_->Play(src_);
  EXPECT_TRUE(b_->IsPlaying(src_));
  rig_.advance(250);
  EXPECT_NEAR(b_->GetTime(src_), 0.25f, TOLERANCE);
  EXPECT_TRUE(b_->IsPlaying(src_));
  rig_.advance(500);
  EXPECT_NEAR(b_->GetTime(src_), 0.75f, TOLERANCE);
  // 250 + 500 + 400 = 1150 ms, well past the end. Finishing rewinds the source, so the position is
  // exactly zero and needs no tolerance.
  rig_.advance(400);
  EXPECT_FALSE(b_->IsPlaying(src_));
  EXPECT_FLOAT_EQ(b_->GetTime(src_), 0.0f);
}

TEST_P(AudioBackendTest, LoopingWrapsAroundAndKeepsPlaying) {
  b_->SetLoop(src_, true);
  EXPECT_TRUE(b_->GetLoop(src_));
  b_->Play(src_);
  rig_.advance(1250);
  EXPECT_TRUE(b_->IsPlaying(src_));
  EXPECT_NEAR(b_->GetTime(src_), 0.25f, TOLERANCE);
  // Clearing the loop takes effect in mid-play: from 0.25 s another 800 ms reaches 1.05 s, past
  // the end by more than the tolerance.
  b_->SetLoop(src_, false);
  rig_.advance(800);
  EXPECT_FALSE(b_->IsPlaying(src_));
}

TEST_P(AudioBackendTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  b_->UnPause(src_);  // not paused: nothing starts
  EXPECT_FALSE(b_->IsPlaying(src_));
  b_->Play(src_);
  rig_.advance(300);
  b_->Pause(src_);
  EXPECT_FALSE(b_->IsPlaying(src_));
  // Were the pause to let time run, the position would read 0.8 here.
  rig_.advance(500);
  EXPECT_NEAR(b_->GetTime(src_), 0.3f, TOLERANCE);
  b_->UnPause(src_);
  EXPECT_TRUE(b_->IsPlaying(src_));
  rig_.advance(200);
  EXPECT_NEAR(b_->GetTime(src_), 0.5f, TOLERANCE);
}

TEST_P(AudioBackendTest, PlayOnAPausedSourceResumesIt) {
  b_->Play(src_);
  rig_.advance(400);
  b_->Pause(src_);
  // Play goes on from the held position only when the source is paused; on a playing source it
  // starts over.
  b_->Play(src_);
  EXPECT_TRUE(b_->IsPlaying(src_));
  EXPECT_NEAR(b_->GetTime(src_), 0.4f, TOLERANCE);
}

TEST_P(AudioBackendTest, StopRewindsAndPlayOfAPlayingSourceRestarts) {
  b_->Play(src_);
  rig_.advance(400);
  b_->Play(src_);
  EXPECT_TRUE(b_->IsPlaying(src_));
  EXPECT_NEAR(b_->GetTime(src_), 0.0f, TOLERANCE);
  rig_.advance(300);
  b_->Stop(src_);
  EXPECT_FALSE(b_->IsPlaying(src_));
  EXPECT_FLOAT_EQ(b_->GetTime(src_), 0.0f);
  // Starts from zero after Stop: a kept position would give 0.4 after the next 100 ms.
  b_->Play(src_);
  rig_.advance(100);
  EXPECT_NEAR(b_->GetTime(src_), 0.1f, TOLERANCE);
}

TEST_P(AudioBackendTest, SetTimeOnAStoppedSourceTakesEffectAtPlay) {
  b_->SetTime(src_, 0.6f);
  EXPECT_NEAR(b_->GetTime(src_), 0.6f, 1e-4f);
  EXPECT_FALSE(b_->IsPlaying(src_));
  b_->Play(src_);
  rig_.advance(100);
  EXPECT_NEAR(b_->GetTime(src_), 0.7f, TOLERANCE);
}

TEST_P(AudioBackendTest, SetTimeWhilePlayingMovesAtOnce) {
  b_->Play(src_);
  rig_.advance(100);
  b_->SetTime(src_, 0.8f);
  EXPECT_NEAR(b_->GetTime(src_), 0.8f, TOLERANCE);
  rig_.advance(300);
  EXPECT_FALSE(b_->IsPlaying(src_));
}

TEST_P(AudioBackendTest, SetTimeIsClampedToTheClip) {
  const struct {
    float asked;
    float kept;
  } cases[] = {{-1.0f, 0.0f}, {0.5f, 0.5f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    b_->SetTime(src_, c.asked);
    EXPECT_NEAR(b_->GetTime(src_), c.kept, 1e-4f);
  }
}

TEST_P(AudioBackendTest, StartAtTheVeryEndFinishesOrWraps) {
  b_->SetTime(src_, 1.0f);
  b_->Play(src_);
  // No time has been advanced: with nothing left to play, the source finishes within Play itself.
  EXPECT_FALSE(b_->IsPlaying(src_));
  EXPECT_FLOAT_EQ(b_->GetTime(src_), 0.0f);
  b_->SetLoop(src_, true);
  b_->SetTime(src_, 1.0f);
  b_->Play(src_);
  EXPECT_TRUE(b_->IsPlaying(src_));
  EXPECT_NEAR(b_->GetTime(src_), 0.0f, TOLERANCE);
}

TEST_P(AudioBackendTest, PitchScalesTheSpeed) {
  b_->SetPitch(src_, 2.0f);
  EXPECT_FLOAT_EQ(b_->GetPitch(src_), 2.0f);
  b_->Play(src_);
  rig_.advance(200);
  // Positions count clip time, not elapsed time: 200 ms at double speed is 0.4 s.
  EXPECT_NEAR(b_->GetTime(src_), 0.4f, TOLERANCE);
  // A bad pitch is refused, where a bad volume or time is clamped, and the last good value stays.
  for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(b_->SetPitch(src_, bad), sys::ArgumentOutOfRangeException);
  }
  EXPECT_FLOAT_EQ(b_->GetPitch(src_), 2.0f);
}

TEST_P(AudioBackendTest, VolumeIsClampedToZeroToOne) {
  const struct {
    float asked;
    float kept;
  } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    b_->SetVolume(src_, c.asked);
    EXPECT_FLOAT_EQ(b_->GetVolume(src_), c.kept);
  }
}

TEST_P(AudioBackendTest, SetClipStopsAndRewinds) {
  b_->Play(src_);
  rig_.advance(300);
  const AudioClipId other = b_->LoadClip(OneSecond());
  b_->SetClip(src_, other);
  EXPECT_EQ(b_->GetClip(src_), other);
  EXPECT_FALSE(b_->IsPlaying(src_));
  EXPECT_FLOAT_EQ(b_->GetTime(src_), 0.0f);
  // Zero is the handle for no clip, so this detaches the clip and Play then does nothing.
  b_->SetClip(src_, 0);
  EXPECT_EQ(b_->GetClip(src_), 0u);
  b_->Play(src_);
  EXPECT_FALSE(b_->IsPlaying(src_));
}

TEST_P(AudioBackendTest, UnloadingAClipStopsTheSourcesThatHoldIt) {
  const AudioSourceId second = b_->CreateSource();
  b_->SetClip(second, clip_);
  b_->Play(src_);
  b_->Play(second);
  // OpenAL refuses to delete a buffer that a source still holds, so unloading has to detach it
  // from both sources, even while they play.
  b_->UnloadClip(clip_);
  for (AudioSourceId s : {src_, second}) {
    EXPECT_FALSE(b_->IsPlaying(s));
    EXPECT_EQ(b_->GetClip(s), 0u);
  }
  EXPECT_THROW(b_->GetClipLength(clip_), sys::ArgumentException);
}

TEST_P(AudioBackendTest, UnknownHandlesAreRefused) {
  // A handle that was once valid, so the calls below also show that destroyed sources are
  // forgotten.
  const AudioSourceId gone = b_->CreateSource();
  b_->DestroySource(gone);
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"Play", [&] { b_->Play(gone); }},
      {"Stop", [&] { b_->Stop(gone); }},
      {"IsPlaying", [&] { b_->IsPlaying(gone); }},
      {"SetVolume", [&] { b_->SetVolume(gone, 1); }},
      {"GetTime", [&] { b_->GetTime(gone); }},
      {"DestroySource twice", [&] { b_->DestroySource(gone); }},
      {"SetClip of unknown clip", [&] { b_->SetClip(src_, 9999); }},
      {"UnloadClip of unknown clip", [&] { b_->UnloadClip(9999); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    EXPECT_THROW(call(), sys::ArgumentException);
  }
  EXPECT_EQ(b_->GetClip(src_), clip_);  // the failed SetClip changed nothing
}

TEST_P(AudioBackendTest, DamagedClipFailsAndLeavesNothingBehind) {
  std::vector<uint8_t> damaged = OneSecond();
  // Cuts the copy, not the shared clip, so that only the start of the Ogg stream is left.
  damaged.resize(40);
  EXPECT_THROW(b_->LoadClip(damaged), sys::FormatException);
  // The next clip still loads and plays.
  const AudioClipId next = b_->LoadClip(OneSecond());
  b_->SetClip(src_, next);
  b_->Play(src_);
  EXPECT_TRUE(b_->IsPlaying(src_));
}

// Each parameter doubles as the test name's suffix, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, AudioBackendTest, ::testing::Values("silent", "openal_loopback"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace engine
