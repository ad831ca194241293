/*
 * Checks audio from backend choice up to clip and source objects. The first tests parse backend
 * names and open, install, start and shut down backends; an override environment variable can
 * outrank the requested kind, so tests that depend on it set or clear it for a scope. The object
 * tests share a fixture with a silent backend and an installed virtual clock, so playback moves
 * when the test advances that clock, not with real time. They read the backend's handle counts to
 * see when clips and sources are freed.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "tests/support/OggMaker.h"

namespace engine {
namespace {

const std::vector<uint8_t>& HalfSecond() {
  // 11025 frames at 22050 Hz last 0.5 s. The static keeps one encoded copy for all callers, so the
  // tone is made once per process.
  static const std::vector<uint8_t> bytes = testsupport::MakeOggTone(1, 22050, 11025);
  return bytes;
}

// Matching folds case but trims nothing, so "silent " with its trailing space gives no kind.
TEST(AudioBackendKindTest, ParsesTheKnownNamesInAnyCase) {
  const struct {
    const char* text;
    std::optional<AudioBackendKind> kind;
  } cases[] = {
      {"auto", AudioBackendKind::Auto},     {"OpenAL", AudioBackendKind::OpenAl},
      {"silent", AudioBackendKind::Silent}, {"SILENT", AudioBackendKind::Silent},
      {"", std::nullopt},                   {"pulse", std::nullopt},
      {"silent ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseAudioBackendKind(c.text), c.kind);
  }
}

// Sets or clears the override variable for one test.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* value) {
    // The old value is copied into a string because setenv and unsetenv may invalidate the pointer
    // that getenv returned.
    if (const char* old = std::getenv(AUDIO_BACKEND_ENV)) old_ = old;
    if (value) {
      setenv(AUDIO_BACKEND_ENV, value, 1);
    } else {
      unsetenv(AUDIO_BACKEND_ENV);
    }
  }
  ~ScopedEnv() {
    // No stored value means the variable did not exist, so it is removed again rather than set to
    // an empty text.
    if (old_) {
      setenv(AUDIO_BACKEND_ENV, old_->c_str(), 1);
    } else {
      unsetenv(AUDIO_BACKEND_ENV);
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(OpenAudioBackendTest, SilentSettingOrEnvironmentGivesTheSilentBackend) {
  {
    ScopedEnv env(nullptr);
    EXPECT_EQ(OpenAudioBackend(AudioBackendKind::Silent)->GetName(), "silent");
  }
  {
    ScopedEnv env("silent");
    // The variable outranks the argument: even an explicit request for OpenAl gives the silent
    // backend.
    EXPECT_EQ(OpenAudioBackend(AudioBackendKind::OpenAl)->GetName(), "silent");
    EXPECT_EQ(OpenAudioBackend(AudioBackendKind::Auto)->GetName(), "silent");
  }
}

TEST(OpenAudioBackendTest, AnyKindGivesAWorkingBackend) {
  ScopedEnv env("no such backend");  // ignored
  for (AudioBackendKind kind : {AudioBackendKind::Auto, AudioBackendKind::OpenAl}) {
    std::shared_ptr<AudioBackend> backend = OpenAudioBackend(kind);
    ASSERT_NE(backend, nullptr);
    const AudioSourceId s = backend->CreateSource();
    backend->SetClip(s, backend->LoadClip(HalfSecond()));
    backend->Play(s);
    backend->Stop(s);
    // Play and Stop run back to back, so this holds whether a real device or silence was opened.
    EXPECT_FALSE(backend->IsPlaying(s));
  }
}

TEST(AudioServiceTest, InstallStartAndShutdown) {
  auto silent = std::make_shared<SilentAudioBackend>();
  Audio::Install(silent);
  EXPECT_EQ(Audio::GetBackend(), silent);
  {
    ScopedEnv env(nullptr);
    EXPECT_EQ(Audio::Start(AudioBackendKind::Silent)->GetName(), "silent");
  }
  // Start replaced the installed backend. The local pointer still keeps the old one alive, so the
  // new one cannot reuse its address and the comparison means something.
  EXPECT_NE(Audio::GetBackend(), silent);
  Audio::Shutdown();
  // After Shutdown the next GetBackend opens a backend by itself with no kind given, and the
  // variable is what makes that one silent on any machine.
  ScopedEnv env("silent");
  EXPECT_EQ(Audio::GetBackend()->GetName(), "silent");  // started on first use
  Audio::Shutdown();
}

class AudioObjectsTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so clock_ must stay above scoped_, which takes
  // it in its initialiser.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>();
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<SilentAudioBackend> backend_ = std::make_shared<SilentAudioBackend>();
};

TEST_F(AudioObjectsTest, ClipAndSourceFreeTheirHandles) {
  {
    std::shared_ptr<AudioClip> clip = AudioClip::Load(u"se_ok", HalfSecond(), backend_);
    EXPECT_EQ(clip->GetName(), "se_ok");
    EXPECT_NEAR(clip->GetLength(), 0.5f, 1e-4f);
    AudioSource source(backend_);
    source.SetClip(clip);
    clip.reset();  // the source keeps it
    EXPECT_EQ(backend_->GetClipCount(), 1);
    EXPECT_EQ(backend_->GetSourceCount(), 1);
    source.Play();
    // Advance counts milliseconds while GetTime gives seconds: 200 becomes 0.2, still inside the
    // half-second clip.
    clock_->Advance(200);
    EXPECT_NEAR(source.GetTime(), 0.2f, 1e-4f);
  }
  // The block's end destroyed the source, and with it the last reference to the clip, so both
  // handles are gone from the backend.
  EXPECT_EQ(backend_->GetClipCount(), 0);
  EXPECT_EQ(backend_->GetSourceCount(), 0);
}

TEST_F(AudioObjectsTest, UnloadWhileHeldStopsTheSource) {
  std::shared_ptr<AudioClip> clip = AudioClip::Load(u"bgm", HalfSecond(), backend_);
  AudioSource source(backend_);
  source.SetClip(clip);
  source.Play();
  // Unload takes effect although the source still holds the clip: playback stops and the source
  // reports no clip afterwards. The AudioClip object itself lives on with length 0, but a source
  // refuses it.
  clip->Unload();
  clip->Unload();  // twice is harmless
  EXPECT_FALSE(clip->IsLoaded());
  EXPECT_FLOAT_EQ(clip->GetLength(), 0.0f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.GetClip(), nullptr);
  EXPECT_THROW(source.SetClip(clip), sys::ArgumentException);
  EXPECT_EQ(backend_->GetClipCount(), 0);
}

TEST_F(AudioObjectsTest, ClipOfAnotherBackendIsRefused) {
  auto other = std::make_shared<SilentAudioBackend>();
  // A clip id has meaning only in the backend that gave it out, so a source must reject a clip
  // loaded elsewhere and keep no trace of it.
  std::shared_ptr<AudioClip> clip = AudioClip::Load(u"x", HalfSecond(), other);
  AudioSource source(backend_);
  EXPECT_THROW(source.SetClip(clip), sys::ArgumentException);
  EXPECT_EQ(source.GetClip(), nullptr);
}

TEST_F(AudioObjectsTest, DamagedBytesRaiseAndLoadNothing) {
  const std::vector<uint8_t> junk(100, 0x4F);
  EXPECT_THROW(AudioClip::Load(u"bad", junk, backend_), sys::FormatException);
  EXPECT_EQ(backend_->GetClipCount(), 0);
}

TEST_F(AudioObjectsTest, SilentBackendRecordsCallsOnlyWhenAsked) {
  // Created before recording starts, so the expected list holds no entry for it.
  const AudioSourceId s = backend_->CreateSource();
  EXPECT_TRUE(backend_->GetCalls().empty());
  backend_->SetRecording(true);
  const AudioClipId c = backend_->LoadClip(HalfSecond());
  backend_->SetClip(s, c);
  backend_->SetVolume(s, 0.5f);
  backend_->SetLoop(s, true);
  backend_->SetTime(s, 0.25f);
  backend_->Play(s);
  backend_->IsPlaying(s);  // queries are not recorded
  backend_->Pause(s);
  backend_->Stop(s);
  // Source and clip ids are counted separately, which is why the first of each is 1 and SetClip
  // shows (1, 1).
  const std::vector<std::string> expected = {"LoadClip(1)",         "SetClip(1, 1)",      "SetVolume(1, 0.5)",
                                             "SetLoop(1, true)",    "SetTime(1, 0.25)",   "Play(1)",
                                             "Pause(1)",            "Stop(1)"};
  EXPECT_EQ(backend_->GetCalls(), expected);
  backend_->ClearCalls();
  EXPECT_TRUE(backend_->GetCalls().empty());
}

TEST_F(AudioObjectsTest, SilentPositionFollowsTheInstalledClockOnly) {
  const AudioSourceId s = backend_->CreateSource();
  backend_->SetClip(s, backend_->LoadClip(HalfSecond()));
  backend_->Play(s);
  // No time passes on the virtual clock: the position stays put.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(backend_->GetTime(s), 0.0f);
  // The clip lasts 500 ms: at 499 it still plays, and one more millisecond reaches its end.
  clock_->Advance(499);
  EXPECT_TRUE(backend_->IsPlaying(s));
  clock_->Advance(1);
  EXPECT_FALSE(backend_->IsPlaying(s));
}

}  // namespace
}  // namespace engine
