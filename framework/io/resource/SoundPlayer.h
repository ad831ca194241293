#pragma once
// The sound singleton. It owns a fixed set of ports (one engine audio source
// each) that the clips share by priority, a volume, a mute flag and a master
// factor per sound type, the list of looping clips that were started and not
// stopped, and the jingle: a short piece that silences the music while it
// plays and puts the music back, at the position it had, a little after it
// ends.
//
// The application host calls UpdateJingle every frame and Suspend when the
// application loses focus. Every operation that touches the ports, the lists
// or the jingle runs on the UI thread (handed over and waited for), so the
// player may be called from worker threads.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/io/resource/SoundBase.h"
#include "framework/runtime/util/Vector.h"

namespace engine {
class AudioSource;
}

namespace orvel {

class SoundPlayer {
 public:
  static constexpr int32_t MAX_VOLUME = 255;
  static constexpr int32_t MAX_PRIO = 255;
  static constexpr int32_t TYPE_BGM = 0;
  static constexpr int32_t TYPE_SE = 1;
  static constexpr int32_t TYPE_MAX = 2;
  static constexpr int32_t LOOP_NONE = 0;
  static constexpr int32_t LOOP_INFINITY = -1;
  static constexpr int32_t LOOP_MAX = 255;
  static constexpr int32_t DEFAULT_PORTS = 4;

  enum class JingleState : int32_t { None = 0, Play = 1, End = 2 };

  struct Port {
    std::unique_ptr<engine::AudioSource> component;
    std::shared_ptr<SoundBase> sound;  // the clip that holds the port, or none
  };

  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // The singleton, made on first use with 4 ports on the current backend.
  static std::shared_ptr<SoundPlayer> GetInstance();
  // Disposes the current singleton, if any, and makes a new one. The port
  // count is always 4 (usePort is not used; see SetPortMax).
  static void Init(int32_t usePort);
  // Stops every looping clip, frees the ports and forgets the singleton.
  static void Dispose();

  // Starts the clip with the volume of its type times the master factor of
  // its type, and the mute of its type.
  void Play(const std::shared_ptr<SoundBase>& s);
  void Stop(const std::shared_ptr<SoundBase>& s);
  // Stops every clip of the playing list, in list order.
  void StopAll();

  // Type 0 (music) or 1 (effects); another type raises IndexOutOfRangeException.
  int32_t GetVolume(int32_t type) const;
  bool IsMute(int32_t type) const;
  // Stores the volume (0..255) and applies it to the playing clips of the
  // type. Setting the music volume outside a jingle drops the level saved by
  // the jingle, so its end does not bring the old level back.
  void SetVolume(int32_t type, int32_t volume);
  void SetMute(int32_t type, bool mute);
  void ReflectVolumeAndMute();
  // The master factor of type (modulo 2) becomes 1 for vol > 0, else 0.
  void SetMasterVolume(int32_t type, int32_t vol);

  // The source of the first port that the clip holds, or null (UI thread).
  engine::AudioSource* GetAudioSource(const SoundBase* sound) const;
  // Frees the ports whose sources no longer play; then the first free port,
  // or else the first port held by a clip of the lowest priority not above
  // `priority`; -1 when there is none.
  int32_t GetPort(int32_t priority);
  void RemovePort(int32_t port);
  void RemovePort(const SoundBase* sound);
  void SetPort(int32_t port, const std::shared_ptr<SoundBase>& sound);

  void AddPlayingList(const std::shared_ptr<SoundBase>& sb);
  void RemovePlayingList(const SoundBase* sb);
  Vector<std::shared_ptr<SoundBase>> GetPlayingList() const { return playingList_; }

  // Keeps the first ports, destroys the sources beyond max and adds new ones.
  void SetPortMax(int32_t max);
  int32_t GetPortMax() const;

  void PlayJingle(const std::shared_ptr<SoundBase>& sound) { PlayJingle(sound, 1000); }
  // With a clip: silences the music (keeping its positions) and plays the
  // jingle; the music comes back afterWait ms after the jingle is seen to end.
  // Without a clip: ends the jingle at once and brings the music back.
  void PlayJingle(const std::shared_ptr<SoundBase>& sound, int32_t afterWait);
  // Called every frame: notices the end of the jingle and, after the wait,
  // brings the music back.
  void UpdateJingle();
  JingleState GetJingleState() const { return jingleState_; }

  // Called when the application loses and regains focus; only the flag moves.
  void Suspend() { suspend2_.store(true); }
  void Resume() { suspend2_.store(false); }
  bool IsSilentMode() const { return false; }
  bool IsOtherAudioPlay() const { return isOtherAudioPlay_; }
  void UpdateOtherAudioPlay() {}
  // The receiver of the platform's audio broadcasts: no broadcast changes the
  // player.
  void OnReceive(const sys::ObjectPtr& /*context*/, const sys::ObjectPtr& /*intent*/) {}

 private:
  friend class SoundBase;
  friend class SoundOGG;

  SoundPlayer();
  // The first ports, the volumes, mutes and master factors of the start.
  void Init();
  // Destroys every port's source (UI thread).
  void releasePorts();
  void checkPort(int32_t port) const;
  void applyToPlaying(int32_t type);

  std::array<std::atomic<int32_t>, TYPE_MAX> volume_{};
  std::array<std::atomic<bool>, TYPE_MAX> mute_{};
  Vector<std::shared_ptr<SoundBase>> playingList_;
  std::vector<Port> port_;
  std::atomic<bool> suspend2_{false};
  bool isSilentMode_ = false;
  bool isOtherAudioPlay_ = false;
  std::array<std::atomic<int32_t>, TYPE_MAX> masterVolume_{};
  JingleState jingleState_ = JingleState::None;
  std::shared_ptr<SoundBase> jingle_;
  int64_t jingleEndTime_ = 0;
  int32_t jingleBgmVolume_ = -1;
  std::shared_ptr<SoundBase> jinglePauseBgm_;
  int32_t jingleAfterWait_ = 20;
  bool playJingleNow_ = false;
};

}  // namespace orvel
