#pragma once
// An audio backend that plays nothing but keeps every source's state as a
// real device would: a playing source's position advances with the engine
// clock (sys::Clock::Current(), times the pitch) and it stops at the end of
// its clip unless it loops. Used when no audio device opens, and by tests.
// Clips are decoded in full, so damaged data fails here as on a device.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
 public:
  sys::String GetName() const override { return u"silent"; }

  AudioClipId LoadClip(std::span<const uint8_t> oggBytes) override;
  void UnloadClip(AudioClipId clip) override;
  float GetClipLength(AudioClipId clip) override;

  AudioSourceId CreateSource() override;
  void DestroySource(AudioSourceId source) override;
  void SetClip(AudioSourceId source, AudioClipId clip) override;
  AudioClipId GetClip(AudioSourceId source) override;

  void Play(AudioSourceId source) override;
  void Stop(AudioSourceId source) override;
  void Pause(AudioSourceId source) override;
  void UnPause(AudioSourceId source) override;
  bool IsPlaying(AudioSourceId source) override;

  void SetVolume(AudioSourceId source, float volume) override;
  float GetVolume(AudioSourceId source) override;
  void SetLoop(AudioSourceId source, bool loop) override;
  bool GetLoop(AudioSourceId source) override;
  void SetPitch(AudioSourceId source, float pitch) override;
  float GetPitch(AudioSourceId source) override;
  void SetTime(AudioSourceId source, float seconds) override;
  float GetTime(AudioSourceId source) override;

  // Call log, off by default (a long game would otherwise grow it without
  // end). While on, every state-changing call appends one line such as
  // "Play(1)" or "SetVolume(1, 0.5)"; queries are not logged.
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<std::string>& GetCalls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  int32_t GetClipCount() const { return static_cast<int32_t>(clips_.size()); }
  int32_t GetSourceCount() const { return static_cast<int32_t>(sources_.size()); }

 private:
  enum class State { Stopped, Playing, Paused };
  struct Clip {
    double length = 0;
  };
  struct Source {
    AudioClipId clip = 0;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    State state = State::Stopped;
    double position = 0;     // seconds, as of anchorNanos while playing
    int64_t anchorNanos = 0;
  };

  Source& sourceAt(AudioSourceId id);
  Clip& clipAt(AudioClipId id);
  // Moves a playing source on to the clock's present (ending or wrapping it).
  void settleSource(Source& s);
  // A playing source at or past its clip's end wraps (loop) or stops.
  void checkEnd(Source& s);
  void recordCall(const std::string& line);

  std::map<AudioClipId, Clip> clips_;
  std::map<AudioSourceId, Source> sources_;
  AudioClipId nextClip_ = 1;
  AudioSourceId nextSource_ = 1;
  bool recording_ = false;
  std::vector<std::string> calls_;
};

}  // namespace engine
