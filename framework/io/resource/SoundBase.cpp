/*
 * Wraps one audio clip with its loop, pitch and volume settings and forwards changes to the source
 * SoundPlayer has for it. The source is looked up anew on each use, on the UI thread, and may be
 * absent. Registered sounds stay in a mutex-guarded list until Dispose removes them. A start time
 * that cannot be applied yet waits in playTimeReserve_ until it is taken or cleared.
 */
#include "framework/io/resource/SoundBase.h"

#include <cmath>
#include <mutex>

#include "engine/audio/Audio.h"
#include "framework/app/IApplication.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/runtime/util/Vector.h"

namespace orvel {

namespace {

// Clips are made and disposed by resource packs, whose loading and disposal
// may run on several threads; the list is guarded for that.
std::mutex& SoundListLock() {
  static std::mutex lock;
  return lock;
}

Vector<std::shared_ptr<SoundBase>>& SoundList() {
  static Vector<std::shared_ptr<SoundBase>> list;
  return list;
}

template <class F>
void OnUiThread(F&& work) {
  // State and GetTime return locals that the work fills by reference, so they depend on it having
  // finished when this returns.
  IApplication::RunOnUiThread(std::forward<F>(work), true);
}

}  // namespace

SoundBase::SoundBase(std::shared_ptr<engine::AudioClip> data, int32_t type, int32_t loop)
    : data_(std::move(data)), type_(type), loop_(loop) {}

SoundBase::~SoundBase() = default;

// Kept apart from the constructor, where no shared_ptr to the object exists yet.
void SoundBase::Register(const std::shared_ptr<SoundBase>& sound) {
  std::lock_guard lock(SoundListLock());
  SoundList().AddElement(sound);
}

Array<std::shared_ptr<SoundBase>> SoundBase::GetSoundList() {
  std::lock_guard lock(SoundListLock());
  // Returns a separate array, so callers can walk it without holding the lock.
  return SoundList().ToArray();
}

String SoundBase::ToString() const { return u"[" + name_ + u"] " + GetTypeName(); }

void SoundBase::Dispose() {
  if (data_) {
    // The extra reference keeps the clip alive for the unload, independently of data_.
    auto data = data_;
    OnUiThread([data] { data->Unload(); });
  }
  data_.reset();
  type_ = 0;
  // Locked only after the UI thread work, so that thread can still use the list meanwhile.
  std::lock_guard lock(SoundListLock());
  SoundList().RemoveElement(shared_from_this());
}

engine::AudioSource* SoundBase::Track() const { return SoundPlayer::GetInstance()->GetAudioSource(this); }

int32_t SoundBase::State() const {
  if (!data_) return NO_DATA;
  int32_t state = PAUSED;
  OnUiThread([&] {
    engine::AudioSource* source = Track();
    state = source && source->IsPlaying() ? PLAYING : PAUSED;
  });
  return state;
}

void SoundBase::SetLoop(int32_t loop) {
  loop_ = loop;
  OnUiThread([&] {
    if (engine::AudioSource* source = Track()) source->SetLoop(loop == SoundPlayer::LOOP_INFINITY);
  });
}

void SoundBase::SetPitch(float pitch) {
  // The negated comparison also rejects NaN.
  if (!(pitch > 0) || std::isinf(pitch)) {
    throw sys::ArgumentOutOfRangeException(u"pitch must be a finite number above 0");
  }
  pitch_ = pitch;
  OnUiThread([&] {
    if (engine::AudioSource* source = Track()) source->SetPitch(pitch);
  });
}

void SoundBase::SetBaseVolume(int32_t volume) {
  baseVolume_ = volume;
  auto player = SoundPlayer::GetInstance();
  // The master factor belongs in the level as it does at every other place a
  // volume is applied: a type switched off stays silent.
  const int32_t type = type_;
  // Must stay ahead of the next line, which uses the type as an array index.
  const int32_t level = player->GetVolume(type);  // checks the type
  const int32_t master = player->masterVolume_[static_cast<std::size_t>(type)].load();
  SetVolume(level * master, player->IsMute(type));
}

float SoundBase::GetTime() const {
  // NaN is the answer when there is no source.
  float time = std::numeric_limits<float>::quiet_NaN();
  OnUiThread([&] {
    if (engine::AudioSource* source = Track()) time = source->GetTime();
  });
  return time;
}

void SoundBase::SetTime(float time) {
  OnUiThread([&] {
    auto player = SoundPlayer::GetInstance();
    engine::AudioSource* source = player->GetAudioSource(this);
    // While a jingle plays, the position is stored instead of being applied to the source.
    if (!source || player->jingleState_ == SoundPlayer::JingleState::Play) {
      playTimeReserve_ = time;
    } else {
      source->SetTime(time);
    }
  });
}

bool SoundBase::HasReservedTime() const { return !std::isnan(playTimeReserve_); }

void SoundBase::ClearReservedTime(SoundBase& sound) {
  sound.playTimeReserve_ = std::numeric_limits<float>::quiet_NaN();
}

// Hands the stored time out once; the next call gives 0 unless another was set.
float SoundBase::TakeReservedTime() {
  const float time = HasReservedTime() ? playTimeReserve_ : 0.0f;
  playTimeReserve_ = std::numeric_limits<float>::quiet_NaN();
  return time;
}

}  // namespace orvel
