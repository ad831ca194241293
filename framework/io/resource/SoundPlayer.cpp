/*
 * Shares a few engine audio sources among the clips and keeps volume, mute and master factor by
 * sound type. Play multiplies volume and master factor and passes the result to the clip, which
 * comes back for a port and, if it loops, for a place in the playing list. Later volume and mute
 * changes go to the clips of that list. A jingle is a small state machine on top: PlayJingle saves
 * the music's level and positions and turns it down, and UpdateJingle waits for the end and calls
 * PlayJingle without a clip to restore them. Ports, list and jingle are changed on the UI thread.
 */
#include "framework/io/resource/SoundPlayer.h"

#include <cmath>
#include <mutex>

#include "engine/audio/Audio.h"
#include "framework/app/IApplication.h"
#include "framework/runtime/lang/JSystem.h"

namespace orvel {

namespace {

std::mutex& InstanceLock() {
  static std::mutex lock;
  return lock;
}

// Written only on the UI thread; read anywhere under the lock.
std::shared_ptr<SoundPlayer>& Instance() {
  static std::shared_ptr<SoundPlayer> instance;
  return instance;
}

template <class F>
void OnUiThread(F&& work) {
  IApplication::RunOnUiThread(std::forward<F>(work), true);
}

// Turns a type into an array index; -1 or 2 raises instead of reading past the arrays.
std::size_t TypeIndex(int32_t type) {
  if (type < 0 || type >= SoundPlayer::TYPE_MAX) sys::ThrowIndexOutOfRange();
  return static_cast<std::size_t>(type);
}

// Returns an owning copy, so the clip lives on while ports and lists drop theirs.
std::shared_ptr<SoundBase> Required(const std::shared_ptr<SoundBase>& s, const char16_t* name) {
  if (!s) throw sys::ArgumentNullException(name);
  return s;
}

}  // namespace

SoundPlayer::SoundPlayer() = default;

// Sources left at this point (a player forgotten without Dispose) go with it.
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Init() {
  auto backend = engine::Audio::GetBackend();
  port_.clear();
  for (int32_t i = 0; i < DEFAULT_PORTS; ++i) {
    port_.push_back(Port{std::make_unique<engine::AudioSource>(backend), nullptr});
  }
  playingList_ = Vector<std::shared_ptr<SoundBase>>();
  for (std::size_t t = 0; t < TYPE_MAX; ++t) {
    // The start volume is 127 of 255, about half.
    volume_[t].store(127);
    mute_[t].store(false);
    masterVolume_[t].store(1);
  }
  isSilentMode_ = false;
}

std::shared_ptr<SoundPlayer> SoundPlayer::GetInstance() {
  {
    std::lock_guard lock(InstanceLock());
    if (Instance()) return Instance();
  }
  // Made on the UI thread, where engine sources may be created; the lock is
  // never held while waiting for that thread.
  std::shared_ptr<SoundPlayer> made;
  OnUiThread([&] {
    std::lock_guard lock(InstanceLock());
    // Checked again because two threads can both have found no player above; the second one takes
    // what the first made.
    if (!Instance()) {
      std::shared_ptr<SoundPlayer> fresh(new SoundPlayer());
      fresh->Init();
      // Published only after Init, so no caller gets a player without ports.
      Instance() = fresh;
    }
    made = Instance();
  });
  return made;
}

void SoundPlayer::Init(int32_t /*usePort*/) {
  OnUiThread([] {
    Dispose();
    GetInstance();
  });
}

void SoundPlayer::Dispose() {
  OnUiThread([] {
    std::shared_ptr<SoundPlayer> current;
    {
      // The lock is held only for the copy. Stopping a clip calls GetInstance, which takes the
      // same non-recursive lock, and would hang if it were still held. The instance also has to
      // stay published until the clips have stopped, or GetInstance would make a new player.
      std::lock_guard lock(InstanceLock());
      current = Instance();
    }
    if (!current) return;
    current->StopAll();
    current->releasePorts();
    std::lock_guard lock(InstanceLock());
    if (Instance() == current) Instance().reset();
  });
}

void SoundPlayer::releasePorts() {
  for (std::size_t i = 0; i < port_.size(); ++i) RemovePort(static_cast<int32_t>(i));
  port_.clear();
}

void SoundPlayer::Play(const std::shared_ptr<SoundBase>& s) {
  auto sound = Required(s, u"s");
  OnUiThread([&] {
    if (isSilentMode_) return;
    const std::size_t t = TypeIndex(sound->GetSoundType());
    // The master factor is 0 or 1, so volume 127 is passed on as 127 or as 0 while GetVolume still
    // says 127.
    sound->Play(volume_[t].load() * masterVolume_[t].load(), mute_[t].load());
  });
}

void SoundPlayer::Stop(const std::shared_ptr<SoundBase>& s) { Required(s, u"s")->Stop(); }

void SoundPlayer::StopAll() {
  OnUiThread([&] {
    while (!playingList_.IsEmpty()) {
      // The copy keeps the clip alive when Stop removes it from the list. One-shot clips aren't
      // listed and play on.
      auto sound = playingList_.FirstElement();
      sound->Stop();
      // Stop takes the clip out; this makes sure the loop ends whatever it did.
      RemovePlayingList(sound.get());
    }
  });
}

int32_t SoundPlayer::GetVolume(int32_t type) const { return volume_[TypeIndex(type)].load(); }

bool SoundPlayer::IsMute(int32_t type) const { return mute_[TypeIndex(type)].load(); }

void SoundPlayer::applyToPlaying(int32_t type) {
  const std::size_t t = TypeIndex(type);
  const int32_t volume = volume_[t].load() * masterVolume_[t].load();
  const bool mute = mute_[t].load();
  // A copy: a clip that fails is stopped, which takes it out of the list.
  const auto playing = playingList_.ToArray();
  for (int32_t i = 0; i < playing.Length(); ++i) {
    if (playing[i]->GetSoundType() == type) playing[i]->SetVolume(volume, mute);
  }
}

void SoundPlayer::SetVolume(int32_t type, int32_t volume) {
  OnUiThread([&] {
    const std::size_t t = TypeIndex(type);
    // A caller's own music volume replaces the one a jingle saved. With 127 saved, setting 200
    // during the jingle drops the 127, and 200 stays when the jingle ends. The flag tells such a
    // call from those PlayJingle makes itself.
    if (type == TYPE_BGM && !playJingleNow_) jingleBgmVolume_ = -1;
    volume_[t].store(volume);
    applyToPlaying(type);
  });
}

void SoundPlayer::SetMute(int32_t type, bool mute) {
  OnUiThread([&] {
    mute_[TypeIndex(type)].store(mute);
    applyToPlaying(type);
  });
}

void SoundPlayer::ReflectVolumeAndMute() {
  // Storing the present values again is what pushes them to the looping clips.
  for (int32_t type = 0; type < TYPE_MAX; ++type) {
    SetVolume(type, GetVolume(type));
    SetMute(type, IsMute(type));
  }
}

void SoundPlayer::SetMasterVolume(int32_t type, int32_t vol) {
  const int32_t t = sys::Mod(type, TYPE_MAX);
  // Any vol above 0 counts as 1, so 80 and 255 act alike. Setting the unchanged volume afterwards
  // applies the new factor to the clips.
  masterVolume_[TypeIndex(t)].store(vol > 0 ? 1 : 0);
  SetVolume(t, GetVolume(t));
}

// The port owns the source. Adding ports leaves the pointer valid, but SetPortMax with a smaller
// count destroys the sources it drops.
engine::AudioSource* SoundPlayer::GetAudioSource(const SoundBase* sound) const {
  if (!sound) return nullptr;
  for (const auto& p : port_) {
    if (p.sound.get() == sound) return p.component.get();
  }
  return nullptr;
}

void SoundPlayer::checkPort(int32_t port) const {
  if (port < 0 || static_cast<std::size_t>(port) >= port_.size()) sys::ThrowIndexOutOfRange();
}

int32_t SoundPlayer::GetPort(int32_t priority) {
  // Chooses a port without taking it; the caller then uses RemovePort and SetPort. With four
  // playing clips of priorities 2, 1, 0, 0, a request of priority 1 gets port 2. With 2, 2, 1, 2,
  // a request of priority 0 gets -1.
  int32_t found = -1;
  OnUiThread([&] {
    const auto count = static_cast<int32_t>(port_.size());
    for (int32_t i = 0; i < count; ++i) {
      // A one-shot clip that has run out still holds its port until a request like this one frees
      // it.
      if (port_[i].sound && !port_[i].component->IsPlaying()) RemovePort(i);
    }
    for (int32_t i = 0; i < count; ++i) {
      if (!port_[i].sound) {
        found = i;
        return;
      }
    }
    // The first clip of the lowest priority that is not above the caller's.
    for (int32_t p = 0; p <= priority; ++p) {
      for (int32_t i = 0; i < count; ++i) {
        // No port is free at this point, so each has a clip to ask.
        if (port_[i].sound->GetPriority() == p) {
          found = i;
          return;
        }
      }
    }
  });
  return found;
}

void SoundPlayer::RemovePort(int32_t port) {
  OnUiThread([&] {
    checkPort(port);
    Port& p = port_[static_cast<std::size_t>(port)];
    p.component->SetClip(nullptr);
    // This may drop the last reference to the clip, so a caller that goes on using it needs its
    // own.
    p.sound.reset();
  });
}

void SoundPlayer::RemovePort(const SoundBase* sound) {
  if (!sound) return;
  OnUiThread([&] {
    for (std::size_t i = 0; i < port_.size(); ++i) {
      // The pointer is compared and never followed, so the clip may go away during the loop.
      if (port_[i].sound.get() == sound) RemovePort(static_cast<int32_t>(i));
    }
  });
}

void SoundPlayer::SetPort(int32_t port, const std::shared_ptr<SoundBase>& sound) {
  auto s = Required(sound, u"sound");
  OnUiThread([&] {
    checkPort(port);
    if (port_[static_cast<std::size_t>(port)].sound) RemovePort(port);
    Port& p = port_[static_cast<std::size_t>(port)];
    p.component->SetClip(s->GetData());
    p.sound = s;
  });
}

void SoundPlayer::AddPlayingList(const std::shared_ptr<SoundBase>& sb) {
  auto s = Required(sb, u"sb");
  OnUiThread([&] {
    // A clip is listed once at most, so RemovePlayingList can stop at the first match.
    if (!playingList_.Contains(s)) playingList_.AddElement(s);
  });
}

void SoundPlayer::RemovePlayingList(const SoundBase* sb) {
  if (!sb) return;
  OnUiThread([&] {
    for (int32_t i = 0; i < playingList_.Size(); ++i) {
      if (playingList_.ElementAt(i).get() == sb) {
        playingList_.RemoveElementAt(i);
        return;
      }
    }
  });
}

void SoundPlayer::SetPortMax(int32_t max) {
  // 0 is accepted: GetPort then returns -1 and clips don't start.
  if (max < 0) throw sys::ArgumentOutOfRangeException(u"max");
  OnUiThread([&] {
    const auto wanted = static_cast<std::size_t>(max);
    if (port_.size() == wanted) return;
    while (port_.size() > wanted) {
      // The clip lets go of the port before the source is destroyed.
      RemovePort(static_cast<int32_t>(port_.size() - 1));
      port_.pop_back();
    }
    auto backend = engine::Audio::GetBackend();
    while (port_.size() < wanted) port_.push_back(Port{std::make_unique<engine::AudioSource>(backend), nullptr});
  });
}

int32_t SoundPlayer::GetPortMax() const { return static_cast<int32_t>(port_.size()); }

void SoundPlayer::PlayJingle(const std::shared_ptr<SoundBase>& sound, int32_t afterWait) {
  OnUiThread([&] {
    // Marks the volume changes below as the jingle's own, and clears the mark even when something
    // throws.
    struct Now {
      bool& flag;
      explicit Now(bool& f) : flag(f) { flag = true; }
      ~Now() { flag = false; }
    } now(playJingleNow_);
    // A copy, since stopping a clip changes the list.
    const auto playing = playingList_.ToArray();
    if (sound) {
      // Only the first of several jingles in a row saves the level. A second one would find the 0
      // set below and lose, say, the 127 to return to.
      if (jingleBgmVolume_ == -1) jingleBgmVolume_ = volume_[TYPE_BGM].load();
      jingleAfterWait_ = afterWait;
      for (int32_t i = 0; i < playing.Length(); ++i) {
        if (playing[i]->GetSoundType() != TYPE_BGM) continue;
        // Music isn't paused but runs on at gain 0, so its position has to be noted now.
        playing[i]->playTimeReserve_ = playing[i]->GetTime();
        jinglePauseBgm_ = playing[i];
      }
      // If the clip can't start, for instance because no port is free, it reports PAUSED or
      // NO_DATA. UpdateJingle takes that for the end, and the music still comes back.
      jingleState_ = JingleState::Play;
      jingle_ = sound;
      SetVolume(TYPE_BGM, 0);
      Play(sound);
      return;
    }
    // Must come before the SetTime calls below: while a jingle plays, SetTime only keeps the time
    // for the next start instead of moving the position.
    jingleState_ = JingleState::None;
    if (jingle_) {
      jingle_->Stop();
      jingle_.reset();
    }
    // -1 means there is no level to restore: no jingle saved one, or the music volume was set
    // during it.
    if (jingleBgmVolume_ != -1) {
      for (int32_t i = 0; i < playing.Length(); ++i) {
        const auto& bgm = playing[i];
        if (bgm->GetSoundType() != TYPE_BGM || !bgm->HasReservedTime()) continue;
        bgm->SetTime(bgm->playTimeReserve_);
        bgm->playTimeReserve_ = std::numeric_limits<float>::quiet_NaN();
      }
      jinglePauseBgm_.reset();
      SetVolume(TYPE_BGM, jingleBgmVolume_);
      // Cleared last, so that the next jingle saves the level then in force.
      jingleBgmVolume_ = -1;
    }
  });
}

void SoundPlayer::UpdateJingle() {
  OnUiThread([&] {
    switch (jingleState_) {
      case JingleState::Play: {
        const int32_t state = jingle_ ? jingle_->GetState() : SoundBase::NO_DATA;
        // PAUSED covers both a source that has finished and a clip that has lost its port.
        if (state == SoundBase::PAUSED || state == SoundBase::NO_DATA) {
          jingleState_ = JingleState::End;
          jingle_.reset();
          jingleEndTime_ = JSystem::CurrentTimeMillis();
        }
        break;
      }
      case JingleState::End: {
        const int64_t waited = JSystem::CurrentTimeMillis() - jingleEndTime_;
        // With an end at 5000 ms and a wait of 1000, the music returns in the first frame at 6000
        // or later. A negative value means the clock was set back, and ends the wait at once. The
        // 1000 passed here has no effect, as the wait is stored only along with a clip.
        if (waited < 0 || waited >= jingleAfterWait_) PlayJingle(nullptr, 1000);
        break;
      }
      case JingleState::None:
        break;
    }
  });
}

}  // namespace orvel
