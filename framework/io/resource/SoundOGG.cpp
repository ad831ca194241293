/*
 * Plays one clip through a port borrowed from the SoundPlayer singleton. The public calls hand
 * their work to the UI thread and wait; the private functions ending in OnUi do it there and may
 * call each other directly. Starting a clip releases what it held, picks a priority from its type
 * and loop count, takes over a port, sets up that port's source and only then plays. A standard
 * exception on this path is logged and ends in a stop, so a failed start keeps no port.
 */
#include "framework/io/resource/SoundOGG.h"

#include <algorithm>
#include <mutex>

#include "engine/audio/Audio.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

std::mutex& ClipSourceLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<SoundClipSource>& ClipSource() {
  static std::shared_ptr<SoundClipSource> source;
  return source;
}

// The true makes the call wait for the work, which is why the callers' lambdas may capture locals
// and parameters by reference.
template <class F>
void OnUiThread(F&& work) {
  IApplication::RunOnUiThread(std::forward<F>(work), true);
}

// The source gain of a player volume (0..255) for a clip of the given level.
float OutputGain(int32_t volume, int32_t baseVolume) {
  // In the editor a tenth of the volume is used: 200 becomes 2000 / 100 = 20.
  if (Config::OMBRA_EDITOR.load()) volume = sys::Div(volume * 10, 100);
  float gain;
  if (Config::APPLI_TYPE.load() == Config::APPLITYPE_STEAM) {
    // The desktop's loudness curve: eased in up to 0.6 at 204, full at 255.
    gain = volume <= 254 ? Graph::Easing(0.0f, 0.6f, 204.0f, static_cast<float>(volume), -50.0f) : 1.0f;
  } else {
    gain = static_cast<float>(volume) / 255.0f;
  }
  // The clip's own level scales the gain: off Steam, volume 127 and level 128 give 0.498 * 0.502 =
  // 0.25. The player stores volumes without a range check, so the clamp keeps 300 from giving more
  // than full gain.
  const float out = gain * static_cast<float>(baseVolume) / 255.0f;
  return std::clamp(out, 0.0f, 1.0f);
}

}  // namespace

SoundOGG::SoundOGG(Key, std::shared_ptr<engine::AudioClip> data, int32_t type, int32_t loop)
    : SoundBase(std::move(data), type, loop) {}

std::shared_ptr<SoundOGG> SoundOGG::Create(std::shared_ptr<engine::AudioClip> data, int32_t type, int32_t loop) {
  auto sound = std::make_shared<SoundOGG>(Key{}, std::move(data), type, loop);
  // Registration needs a shared_ptr that already owns the clip, so it can't move into the
  // constructor.
  Register(sound);
  return sound;
}

std::shared_ptr<SoundOGG> SoundOGG::Load(const String& file) {
  if (file.IsNull()) throw sys::ArgumentNullException(u"file");
  // Cuts at the last dot only: "bgm.title.ogg" gives "bgm.title".
  const int32_t dot = file.LastIndexOf(u'.');
  const String name = dot >= 0 ? file.Substring(0, dot) : file;
  std::shared_ptr<engine::AudioClip> clip;
  OnUiThread([&] {
    if (auto source = GetClipSource()) clip = source->FindClip(name);
  });
  return Create(std::move(clip), SoundPlayer::TYPE_SE, SoundPlayer::LOOP_NONE);
}

std::shared_ptr<SoundOGG> SoundOGG::Load(const InputStreamPtr&) {
  throw sys::NotSupportedException(u"load:ストリームからのロードは対応していません。");
}

std::shared_ptr<SoundOGG> SoundOGG::Load(const ByteArray&) {
  throw sys::NotSupportedException(u"load:バイナリからのロードは対応していません。");
}

void SoundOGG::SetClipSource(std::shared_ptr<SoundClipSource> source) {
  std::lock_guard lock(ClipSourceLock());
  ClipSource() = std::move(source);
}

// Hands out a copy, so the lock is free again before FindClip runs, and a load under way keeps its
// source even if another is installed meanwhile.
std::shared_ptr<SoundClipSource> SoundOGG::GetClipSource() {
  std::lock_guard lock(ClipSourceLock());
  return ClipSource();
}

void SoundOGG::Play(int32_t volume, bool mute) {
  OnUiThread([&] { playOnUi(volume, mute); });
}

void SoundOGG::playOnUi(int32_t volume, bool mute) {
  // Holds the clip for the whole call, since the steps below drop the references of the port and
  // the playing list.
  auto self = std::static_pointer_cast<SoundOGG>(shared_from_this());
  try {
    auto player = SoundPlayer::GetInstance();
    engine::AudioSource* source = player->GetAudioSource(this);
    if (source && State() == PLAYING && source->IsPlaying()) {
      // A playing clip restarts from the beginning (or its reserved time).
      setVolumeOnUi(volume, mute);
      source->SetTime(TakeReservedTime());
      return;
    }
    // Gives back a port the clip still holds without playing, so that it never ends up holding
    // two.
    stopOnUi();
    // A clip without audio data never plays, so it takes no port from a
    // clip that does.
    if (!data_) return;
    const bool effect = type_ == SoundPlayer::TYPE_SE;
    // A muted effect is skipped, but muted music still starts at gain 0: when it loops, a later
    // SetMute reaches it through the playing list.
    if (mute && effect) return;
    if (effect) {
      // GetPort takes a port only from a clip of equal or lower priority, so a one-shot effect (0)
      // can't push out one-shot music (1) or a loop (2).
      priority_ = loop_ != 0 ? MAX_PRIORITY : MIN_PRIORITY;
    } else {
      priority_ = loop_ != 0 ? MAX_PRIORITY : NORM_PRIORITY;
      auto& paused = player->jinglePauseBgm_;
      if (paused && paused.get() != this) {
        // Other music takes over, so the piece noted by a jingle loses its kept position. If this
        // clip is that piece, the position stays for the start below.
        ClearReservedTime(*paused);
        paused.reset();
      }
    }
    const int32_t port = player->GetPort(priority_);
    if (port == -1) return;
    // GetPort only chooses. The port must be bound before the volume is set, because setVolumeOnUi
    // finds the source through the port.
    player->RemovePort(port);
    player->SetPort(port, self);
    setVolumeOnUi(volume, mute);
    source = player->GetAudioSource(this);
    // Set both ways: the port's source may have looped for an earlier clip.
    source->SetLoop(loop_ != 0);
    // Only looping clips are listed, so later volume and mute changes by type don't reach a
    // one-shot clip.
    if (loop_ != 0) player->AddPlayingList(self);
    source->SetPitch(pitch_);
    source->SetTime(TakeReservedTime());
    source->Play();
  } catch (const std::exception& e) {
    Log::Info(&e);
    stopOnUi();
  }
}

void SoundOGG::SetVolume(int32_t volume, bool mute) {
  OnUiThread([&] { setVolumeOnUi(volume, mute); });
}

void SoundOGG::setVolumeOnUi(int32_t volume, bool mute) {
  try {
    engine::AudioSource* source = SoundPlayer::GetInstance()->GetAudioSource(this);
    if (!source) return;
    source->SetVolume(mute ? 0.0f : OutputGain(volume, baseVolume_));
  } catch (const std::exception& e) {
    Log::Info(&e);
    stopOnUi();
  }
}

void SoundOGG::Stop() {
  OnUiThread([&] { stopOnUi(); });
}

void SoundOGG::stopOnUi() {
  try {
    auto player = SoundPlayer::GetInstance();
    // The source is found through the port, so it has to be stopped before the port is given up.
    if (engine::AudioSource* source = player->GetAudioSource(this)) source->Stop();
    player->RemovePort(this);
    // Whatever the loop count is now: it may have been changed to 0 after
    // the clip started looping.
    player->RemovePlayingList(this);
  } catch (const std::exception& e) {
    Log::Info(&e);
  }
}

void SoundOGG::Dispose() {
  // Playback ends and the port lets go of the audio data before the base class unloads it.
  Stop();
  SoundBase::Dispose();
}

}  // namespace orvel
