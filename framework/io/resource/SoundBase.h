#pragma once
// A sound clip: an engine audio clip with a sound type (music or effect), a
// loop count, a priority, a pitch and its own level. A clip plays through a
// port of the SoundPlayer, which it asks for when it starts.
//
// Every engine call is handed to the UI thread and waited for.

#include <cstdint>
#include <limits>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace orvel {

class SoundPlayer;

class SoundBase : public sys::Object, public std::enable_shared_from_this<SoundBase> {
 public:
  static constexpr int32_t MAX_VOLUME_SPF = 127;

  static constexpr int32_t EVENT_END = -1;
  static constexpr int32_t EVENT_LOOP = -2;
  static constexpr int32_t EVENT_PAUSE = -3;

  static constexpr int32_t NO_DATA = 0;
  static constexpr int32_t READY = 1;
  static constexpr int32_t PLAYING = 2;
  static constexpr int32_t PAUSED = 3;

  static constexpr int32_t MIN_PRIORITY = 0;
  static constexpr int32_t NORM_PRIORITY = 1;
  static constexpr int32_t MAX_PRIORITY = 2;

  ~SoundBase() override;
  SoundBase(const SoundBase&) = delete;
  SoundBase& operator=(const SoundBase&) = delete;

  // "[" + name + "] " + the class's type name.
  String ToString() const override;

  // Starts the clip at the given volume (0..255) or silenced.
  virtual void Play(int32_t volume, bool mute) = 0;
  // Applies a volume (0..255) or the mute to the clip's source.
  virtual void SetVolume(int32_t volume, bool mute) = 0;
  virtual void Stop() = 0;
  // Unloads the audio data, and the clip leaves the list of clips.
  virtual void Dispose();
  virtual int32_t GetState() = 0;

  // The source of the port that holds this clip, or null (UI thread only).
  engine::AudioSource* Track() const;
  // NO_DATA without audio data; PAUSED when no port holds the clip; else
  // PLAYING while its source plays and PAUSED when it does not.
  int32_t State() const;

  void SetName(const String& name) { name_ = name; }
  const String& GetName() const { return name_; }
  int32_t GetSoundType() const { return type_; }
  void SetSoundType(int32_t type) { type_ = type; }
  int32_t GetLoop() const { return loop_; }
  // When the clip holds a port, its source loops only for -1 (for ever).
  void SetLoop(int32_t loop);
  float GetPitch() const { return pitch_; }
  // A pitch must be a finite number above 0 (ArgumentOutOfRangeException).
  void SetPitch(float pitch);
  int32_t GetPriority() const { return priority_; }
  int32_t GetBaseVolume() const { return baseVolume_; }
  // The clip's own level (0..255), re-applied at once with the player's
  // volume, master factor and mute of the clip's type.
  void SetBaseVolume(int32_t volume);
  const std::shared_ptr<engine::AudioClip>& GetData() const { return data_; }

  // Playback position in seconds; not-a-number when no port holds the clip.
  float GetTime() const;
  // Without a port, or while a jingle plays, the time is kept for the next
  // start; otherwise the position moves at once.
  void SetTime(float time);

  // Every clip created and not yet disposed, in creation order.
  static Array<std::shared_ptr<SoundBase>> GetSoundList();

 protected:
  SoundBase(std::shared_ptr<engine::AudioClip> data, int32_t type, int32_t loop);
  // Adds a newly made clip to the list of clips (the factories call it).
  static void Register(const std::shared_ptr<SoundBase>& sound);
  // The reserved start position (0 without one), clearing the reservation.
  float TakeReservedTime();
  bool HasReservedTime() const;
  static void ClearReservedTime(SoundBase& sound);

  String name_{u""};
  std::shared_ptr<engine::AudioClip> data_;
  int32_t type_;
  int32_t loop_;
  int32_t priority_ = NORM_PRIORITY;
  float pitch_ = 1.0f;
  int32_t baseVolume_ = 255;
  float playTimeReserve_ = std::numeric_limits<float>::quiet_NaN();

 private:
  friend class SoundPlayer;
};

}  // namespace orvel
