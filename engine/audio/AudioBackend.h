#pragma once
// The engine's audio device: clips (decoded sounds) and sources (voices that
// play one clip at a time), named by small integer handles.
//
// Threads: a backend and every object built on it (AudioClip, AudioSource)
// are touched only on the UI thread. Workers hand their audio work to it with
// IApplication::RunOnUiThread. Nothing here locks.
//
// Source semantics (both backends behave the same):
// - A new source has no clip, volume 1, pitch 1, no loop, position 0, stopped.
// - Play() starts from the current position: 0 after Stop() or after the clip
//   ended, the paused position after Pause(), or what SetTime() set. On a
//   source that is already playing, Play() restarts it from 0.
// - Stop() ends playback and rewinds to 0. Pause() keeps the position;
//   UnPause() resumes a paused source and does nothing otherwise.
// - A clip that reaches its end without loop stops and rewinds to 0; with loop
//   it wraps around. IsPlaying() is false while stopped or paused.
// - GetTime()/SetTime() are the position in seconds within the clip; SetTime
//   clamps to [0, length] and is kept across Play() of a stopped source.
// - SetClip() stops the source and rewinds it; clip 0 detaches the clip.
//   Play() without a clip does nothing.
// Unknown or destroyed handles raise sys::ArgumentException.

#include <cstdint>
#include <span>

#include "engine/sys/String.h"

namespace engine {

using AudioClipId = uint32_t;    // 0 is "no clip"
using AudioSourceId = uint32_t;  // 0 is never a source

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // "openal" or "silent".
  virtual sys::String GetName() const = 0;

  // Decodes OGG Vorbis bytes into a new clip. Damaged data raises
  // sys::FormatException and leaves nothing behind.
  virtual AudioClipId LoadClip(std::span<const uint8_t> oggBytes) = 0;
  // Frees the clip; sources that hold it are stopped and lose it.
  virtual void UnloadClip(AudioClipId clip) = 0;
  // Length of the clip in seconds.
  virtual float GetClipLength(AudioClipId clip) = 0;

  virtual AudioSourceId CreateSource() = 0;
  virtual void DestroySource(AudioSourceId source) = 0;

  virtual void SetClip(AudioSourceId source, AudioClipId clip) = 0;
  virtual AudioClipId GetClip(AudioSourceId source) = 0;

  virtual void Play(AudioSourceId source) = 0;
  virtual void Stop(AudioSourceId source) = 0;
  virtual void Pause(AudioSourceId source) = 0;
  virtual void UnPause(AudioSourceId source) = 0;
  virtual bool IsPlaying(AudioSourceId source) = 0;

  // Gain 0..1; values outside are clamped.
  virtual void SetVolume(AudioSourceId source, float volume) = 0;
  virtual float GetVolume(AudioSourceId source) = 0;
  virtual void SetLoop(AudioSourceId source, bool loop) = 0;
  virtual bool GetLoop(AudioSourceId source) = 0;
  // Playback speed factor (1 = normal); must be above 0.
  virtual void SetPitch(AudioSourceId source, float pitch) = 0;
  virtual float GetPitch(AudioSourceId source) = 0;
  virtual void SetTime(AudioSourceId source, float seconds) = 0;
  virtual float GetTime(AudioSourceId source) = 0;
};

}  // namespace engine
