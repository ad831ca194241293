#pragma once
// The engine's audio service: the backend chosen at start, and the clip and
// source objects that the framework's sound player holds.
//
// Every call here, and every AudioClip and AudioSource, belongs to the UI
// thread (see AudioBackend.h).

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioBackendKind {
  Auto,    // OpenAL on the default device, silent when none opens
  OpenAl,  // the same (a missing device still falls back to silent)
  Silent,  // never touch a device
};

// "auto", "openal", "silent" (any case); anything else gives nothing.
std::optional<AudioBackendKind> ParseAudioBackendKind(std::string_view name);

// Name of the environment variable that, when it holds one of the names
// above, overrides the configured kind (so a tester can force silence).
inline constexpr const char* AUDIO_BACKEND_ENV = "SKYBASE_AUDIO";

// The line standard error gets, once a process, when no device opens.
inline constexpr const char* NO_SOUND_DEVICE_TEXT = "No sound device: running silent.";

// Opens a backend of the given kind, after the environment override. Never
// returns null: without a device the backend is silent. The device is
// probed without the sound libraries' own messages.
std::shared_ptr<AudioBackend> OpenAudioBackend(AudioBackendKind setting);

class Audio {
 public:
  // Opens the backend (OpenAudioBackend) and makes it the current one,
  // replacing any earlier one. Objects made on the earlier one keep it alive.
  static std::shared_ptr<AudioBackend> Start(AudioBackendKind setting = AudioBackendKind::Auto);
  // Makes the given backend current (tests install a SilentAudioBackend).
  static void Install(std::shared_ptr<AudioBackend> backend);
  // The current backend; started with Auto on first use.
  static std::shared_ptr<AudioBackend> GetBackend();
  // Forgets the current backend.
  static void Shutdown();
  // Forgets the current backend and that the missing device was reported.
  static void ResetForTest();
};

// A decoded sound. Unloaded when the last holder lets go (or by Unload).
class AudioClip {
 public:
  // Decodes OGG Vorbis bytes on the backend; damaged data raises
  // sys::FormatException.
  static std::shared_ptr<AudioClip> Load(const sys::String& name, std::span<const uint8_t> oggBytes,
                                         std::shared_ptr<AudioBackend> backend = Audio::GetBackend());
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const sys::String& GetName() const { return name_; }
  // Length in seconds; 0 once unloaded.
  float GetLength() const;
  // Frees the audio data at once; sources holding the clip stop and drop it.
  // A second call does nothing.
  void Unload();
  bool IsLoaded() const { return id_ != 0; }
  AudioClipId GetId() const { return id_; }
  AudioBackend& GetBackend() const { return *backend_; }

 private:
  AudioClip(sys::String name, std::shared_ptr<AudioBackend> backend, AudioClipId id, float length)
      : name_(std::move(name)), backend_(std::move(backend)), id_(id), length_(length) {}
  sys::String name_;
  std::shared_ptr<AudioBackend> backend_;
  AudioClipId id_;
  float length_;
};

// One voice. Destroyed with the object. Semantics of the calls: AudioBackend.h.
class AudioSource {
 public:
  explicit AudioSource(std::shared_ptr<AudioBackend> backend = Audio::GetBackend());
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // nullptr detaches. A clip of another backend, or an unloaded one, raises
  // sys::ArgumentException.
  void SetClip(std::shared_ptr<AudioClip> clip);
  // The clip set here; nullptr when none is set or after it was unloaded.
  std::shared_ptr<AudioClip> GetClip() const;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying();
  void SetVolume(float volume);
  float GetVolume();
  void SetLoop(bool loop);
  bool GetLoop();
  void SetPitch(float pitch);
  float GetPitch();
  void SetTime(float seconds);
  float GetTime();

  AudioSourceId GetId() const { return id_; }

 private:
  std::shared_ptr<AudioBackend> backend_;
  AudioSourceId id_;
  std::shared_ptr<AudioClip> clip_;
};

}  // namespace engine
