#pragma once
// A sound player on the silent backend under a virtual clock: clip positions
// advance only when the test moves the clock.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/io/resource/SoundOGG.h"
#include "framework/io/resource/SoundPlayer.h"
#include "tests/support/OggMaker.h"

namespace resourcetest {

using namespace orvel;

// Encoded tones, made once per length (tenths of a second).
inline const std::vector<uint8_t>& Tone(int32_t tenths) {
  static std::map<int32_t, std::vector<uint8_t>> cache;
  auto it = cache.find(tenths);
  if (it == cache.end()) it = cache.emplace(tenths, testsupport::MakeOggTone(1, 8000, tenths * 800)).first;
  return it->second;
}

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() : clock_(std::make_shared<sys::VirtualClock>(1'000'000)), scoped_(clock_) {
    engine::Audio::Install(backend_);
    Config::OMBRA_EDITOR.store(false);
    Config::APPLI_TYPE.store(Config::APPLITYPE_ANDROID);
    SoundPlayer::Init(4);
  }
  ~SoundFixture() override {
    SoundPlayer::Dispose();
    for (const auto& s : SoundBase::GetSoundList()) s->Dispose();
    SoundOGG::SetClipSource(nullptr);
    engine::Audio::Shutdown();
    Config::OMBRA_EDITOR.store(editor_);
    Config::APPLI_TYPE.store(appliType_);
  }

  std::shared_ptr<engine::AudioClip> EngineClip(int32_t tenths) {
    return engine::AudioClip::Load(u"tone", Tone(tenths), backend_);
  }
  // A clip of the given length in tenths of a second.
  std::shared_ptr<SoundOGG> Clip(int32_t type, int32_t loop, int32_t tenths = 100) {
    return SoundOGG::Create(EngineClip(tenths), type, loop);
  }
  // A new player on a new backend, so that PortOf names its ports.
  void FreshPlayer() {
    SoundPlayer::Dispose();
    backend_ = std::make_shared<engine::SilentAudioBackend>();
    engine::Audio::Install(backend_);
    SoundPlayer::Init(4);
  }
  static std::shared_ptr<SoundPlayer> Player() { return SoundPlayer::GetInstance(); }
  void Advance(int64_t millis) { clock_->Advance(millis); }
  // The index of the port the clip holds, or -1. The player's first ports
  // are the first sources of the fixture's fresh backend, numbered from 1.
  static int32_t PortOf(const std::shared_ptr<SoundBase>& s) {
    engine::AudioSource* source = Player()->GetAudioSource(s.get());
    return source ? static_cast<int32_t>(source->GetId()) - 1 : -1;
  }
  static float SourceVolume(const std::shared_ptr<SoundBase>& s) {
    engine::AudioSource* source = s->Track();
    return source ? source->GetVolume() : -1.0f;
  }

  std::shared_ptr<engine::SilentAudioBackend> backend_ = std::make_shared<engine::SilentAudioBackend>();
  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;

 private:
  bool editor_ = Config::OMBRA_EDITOR.load();
  int32_t appliType_ = Config::APPLI_TYPE.load();
};

}  // namespace resourcetest
