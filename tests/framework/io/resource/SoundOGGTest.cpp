#include "framework/io/resource/SoundOGG.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include "tests/framework/io/resource/SoundTestFixture.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace resourcetest {
namespace {

constexpr int32_t BGM = SoundPlayer::TYPE_BGM;
constexpr int32_t SE = SoundPlayer::TYPE_SE;

// Packaged clips by name, and the names asked for.
class NamedClips final : public SoundClipSource {
 public:
  // The name is recorded before the search, so requests that find nothing are seen too. A missing
  // clip is answered with null, which the loaded sound shows as NO_DATA.
  std::shared_ptr<engine::AudioClip> FindClip(const String& name) override {
    asked.push_back(name);
    auto it = clips.find(name.ToUtf8());
    return it == clips.end() ? nullptr : it->second;
  }
  std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
  std::vector<String> asked;
};

using SoundOGGTest = SoundFixture;

// Only the last extension is cut off: a.b.ogg is looked up as a.b. An unknown or empty name still
// yields a sound object, just without data, whereas a null string throws.
TEST_F(SoundOGGTest, LoadFindsThePackagedClipByTheNameWithoutItsExtension) {
  auto source = std::make_shared<NamedClips>();
  source->clips["se/hit"] = EngineClip(5);
  source->clips["a.b"] = EngineClip(5);
  SoundOGG::SetClipSource(source);
  const struct {
    const char16_t* file;
    const char16_t* asked;
    bool found;
  } cases[] = {
      {u"se/hit.ogg", u"se/hit", true},
      {u"a.b.ogg", u"a.b", true},
      {u"se/hit", u"se/hit", true},
      {u"se/miss.ogg", u"se/miss", false},
      {u"", u"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.file).ToUtf8());
    // The list is emptied for each name so that the size check below proves there was exactly one
    // request, with no second try under another name.
    source->asked.clear();
    auto s = SoundOGG::Load(String(c.file));
    ASSERT_EQ(source->asked.size(), 1u);
    EXPECT_EQ(source->asked[0], String(c.asked));
    EXPECT_EQ(s->GetState(), c.found ? SoundBase::PAUSED : SoundBase::NO_DATA);
    EXPECT_EQ(s->GetSoundType(), SE);
    EXPECT_EQ(s->GetLoop(), SoundPlayer::LOOP_NONE);
    EXPECT_EQ(s->GetPriority(), SoundBase::NORM_PRIORITY);
  }
  EXPECT_THROW(SoundOGG::Load(String()), sys::ArgumentNullException);
}

// Loading needs no source to succeed; the result is a sound in state NO_DATA whose data pointer is
// null.
TEST_F(SoundOGGTest, WithoutAClipSourceEveryNameIsWithoutData) {
  auto s = SoundOGG::Load(u"bgm.ogg");
  EXPECT_EQ(s->GetState(), SoundBase::NO_DATA);
  EXPECT_EQ(s->GetData(), nullptr);
}

// The message is checked along with the exception type, hence the try blocks. The stream passed is
// null, and the answer is still "not supported", not a complaint about a null argument.
TEST_F(SoundOGGTest, LoadingFromBytesOrAStreamIsRefused) {
  try {
    SoundOGG::Load(ByteArray(4));
    FAIL() << "bytes were accepted";
  } catch (const sys::NotSupportedException& e) {
    EXPECT_EQ(e.Message(), String(u"load:バイナリからのロードは対応していません。"));
  }
  try {
    SoundOGG::Load(InputStreamPtr());
    FAIL() << "a stream was accepted";
  } catch (const sys::NotSupportedException& e) {
    EXPECT_EQ(e.Message(), String(u"load:ストリームからのロードは対応していません。"));
  }
}

TEST_F(SoundOGGTest, ClipsAreListedUntilDisposed) {
  auto a = Clip(BGM, -1);
  auto b = Clip(SE, 0);
  auto listed = [](const std::shared_ptr<SoundBase>& s) {
    for (const auto& x : SoundBase::GetSoundList())
      if (x == s) return true;
    return false;
  };
  EXPECT_TRUE(listed(a));
  EXPECT_TRUE(listed(b));
  // Playing `a` first means Dispose has more to undo: the playing list entry and the audio source,
  // besides the clip itself and its place in the sound list.
  Player()->Play(a);
  const int32_t clipsBefore = backend_->GetClipCount();
  a->Dispose();
  EXPECT_FALSE(listed(a));
  EXPECT_TRUE(listed(b));
  EXPECT_EQ(backend_->GetClipCount(), clipsBefore - 1);
  EXPECT_EQ(a->GetState(), SoundBase::NO_DATA);
  EXPECT_EQ(a->GetSoundType(), 0);
  EXPECT_FALSE(Player()->GetPlayingList().Contains(a));
  EXPECT_EQ(Player()->GetAudioSource(a.get()), nullptr);
  // Playing a disposed clip is allowed and has no effect; it does not throw.
  Player()->Play(a);  // nothing to play
  EXPECT_EQ(Player()->GetAudioSource(a.get()), nullptr);
}

TEST_F(SoundOGGTest, ToStringNamesTheClipAndItsClass) {
  auto s = Clip(SE, 0);
  s->SetName(u"hit");
  EXPECT_EQ(s->ToString(), String(u"[hit] orvel.SoundOGG"));
  EXPECT_EQ(Clip(SE, 0)->ToString(), String(u"[] orvel.SoundOGG"));
}

// A clip has a time only while it holds a port; without one GetTime is NaN, even after SetTime.
// The value set is kept for one start, so the second start begins at 0.
TEST_F(SoundOGGTest, TimeSetWithoutAPortIsUsedAtTheNextStart) {
  auto s = Clip(BGM, -1);
  EXPECT_TRUE(std::isnan(s->GetTime()));
  s->SetTime(4.5f);
  EXPECT_TRUE(std::isnan(s->GetTime()));
  Player()->Play(s);
  EXPECT_NEAR(s->GetTime(), 4.5f, 1e-4f);
  s->Stop();
  Player()->Play(s);  // the reservation was used up
  EXPECT_FLOAT_EQ(s->GetTime(), 0.0f);
  s->SetTime(2.0f);  // with a port: at once
  EXPECT_NEAR(s->GetTime(), 2.0f, 1e-4f);
}

TEST_F(SoundOGGTest, LoopAndPitchReachTheSourceOfAPlayingClip) {
  auto s = Clip(SE, 0);
  Player()->Play(s);
  EXPECT_FALSE(s->Track()->GetLoop());
  s->SetLoop(-1);
  EXPECT_TRUE(s->Track()->GetLoop());
  // SetLoop stores 3 but switches the source's looping off. This differs from starting a clip,
  // where each non-zero loop count tried makes the source loop.
  s->SetLoop(3);  // only -1 loops a clip that already plays
  EXPECT_FALSE(s->Track()->GetLoop());
  EXPECT_EQ(s->GetLoop(), 3);

  s->SetPitch(2.0f);
  EXPECT_FLOAT_EQ(s->Track()->GetPitch(), 2.0f);
  // Zero, negative, NaN and infinite pitches are refused before anything is stored, so the earlier
  // 2.0 stays in force.
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(s->SetPitch(bad), sys::ArgumentOutOfRangeException);
    EXPECT_FLOAT_EQ(s->GetPitch(), 2.0f);
  }
  // The pitch is kept for the next start.
  s->Stop();
  Player()->Play(s);
  EXPECT_FLOAT_EQ(s->Track()->GetPitch(), 2.0f);
  Advance(1000);
  // One second of clock at pitch 2 moves the clip on by two seconds.
  EXPECT_NEAR(s->GetTime(), 2.0f, 1e-3f);
}

TEST_F(SoundOGGTest, AWorkerThreadPlaysThroughTheUiThread) {
  // Declared before the worker starts, so there is an application whose UI thread can take over
  // the worker's calls.
  testsupport::TestApplication app;
  auto s = Clip(BGM, -1);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    Player()->Play(s);
    Player()->SetVolume(BGM, 255);
    done = true;
  });
  // The main thread runs the queued UI calls while it waits. Joining the worker first would leave
  // nobody to run them.
  EXPECT_TRUE(testsupport::SpinUntil([&] { return done.load(); }, [&] { app.ExecuteUIMethods(); }));
  worker.join();
  EXPECT_EQ(s->GetState(), SoundBase::PLAYING);
  EXPECT_FLOAT_EQ(SourceVolume(s), 1.0f);
}

}  // namespace
}  // namespace resourcetest
