#pragma once
// The audio backend over OpenAL Soft. Clips are OGG Vorbis decoded in memory
// into OpenAL buffers; each source is one OpenAL source.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
 public:
  // Opens the named output device (empty: the system's default). Returns
  // nullptr when no device opens (no sound hardware, no sound server).
  static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& deviceName = {});
  // Opens a loopback device (ALC_SOFT_loopback), which mixes 16-bit stereo
  // at the given rate only when RenderLoopback asks, with no hardware.
  // Returns nullptr when the extension is missing.
  static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int32_t sampleRate = 44100);

  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  // Mixes this many frames of a loopback device, moving its sources on
  // (InvalidOperationException on a hardware device).
  void RenderLoopback(int32_t frames);

  sys::String GetName() const override { return u"openal"; }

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

 private:
  struct Impl;
  explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
