#include "engine/audio/SilentAudioBackend.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioCommon.h"
#include "engine/audio/OggDecoder.h"
#include "engine/sys/Clock.h"

namespace engine {

using namespace audio_detail;

namespace {
int64_t Now() { return sys::Clock::Current().MonotonicNanos(); }
std::string Call(const char* name, AudioSourceId id) { return std::string(name) + "(" + std::to_string(id) + ")"; }
std::string Call(const char* name, AudioSourceId id, const std::string& arg) {
  return std::string(name) + "(" + std::to_string(id) + ", " + arg + ")";
}
}  // namespace

std::string audio_detail::FormatFloat(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

void SilentAudioBackend::_Record(const std::string& line) {
  if (recording_) calls_.push_back(line);
}

SilentAudioBackend::Source& SilentAudioBackend::_Source(AudioSourceId id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) UnknownHandle("source", id);
  return it->second;
}

SilentAudioBackend::Clip& SilentAudioBackend::_Clip(AudioClipId id) {
  auto it = clips_.find(id);
  if (it == clips_.end()) UnknownHandle("clip", id);
  return it->second;
}

void SilentAudioBackend::_Settle(Source& s) {
  if (s.state != State::Playing) return;
  const int64_t now = Now();
  const double elapsed = static_cast<double>(now - s.anchorNanos) / 1e9 * s.pitch;
  s.anchorNanos = now;
  if (elapsed <= 0) return;
  const double length = s.clip ? _Clip(s.clip).length : 0.0;
  double p = s.position + elapsed;
  if (p >= length) {
    if (s.loop && length > 0) {
      p = std::fmod(p, length);
    } else {
      s.state = State::Stopped;
      p = 0;
    }
  }
  s.position = p;
}

void SilentAudioBackend::_CheckEnd(Source& s) {
  if (s.state != State::Playing) return;
  const double length = s.clip ? _Clip(s.clip).length : 0.0;
  if (s.position < length) return;
  if (!s.loop || length <= 0) s.state = State::Stopped;
  s.position = 0;
}

AudioClipId SilentAudioBackend::LoadClip(std::span<const uint8_t> oggBytes) {
  const DecodedAudio audio = DecodeOggVorbis(oggBytes);
  const AudioClipId id = nextClip_++;
  clips_[id] = Clip{audio.Length()};
  _Record("LoadClip(" + std::to_string(id) + ")");
  return id;
}

void SilentAudioBackend::UnloadClip(AudioClipId clip) {
  _Clip(clip);
  for (auto& [id, s] : sources_) {
    if (s.clip == clip) s = Source{0, s.volume, s.pitch, s.loop};
  }
  clips_.erase(clip);
  _Record("UnloadClip(" + std::to_string(clip) + ")");
}

float SilentAudioBackend::GetClipLength(AudioClipId clip) { return static_cast<float>(_Clip(clip).length); }

AudioSourceId SilentAudioBackend::CreateSource() {
  const AudioSourceId id = nextSource_++;
  sources_[id] = Source{};
  _Record(Call("CreateSource", id));
  return id;
}

void SilentAudioBackend::DestroySource(AudioSourceId source) {
  _Source(source);
  sources_.erase(source);
  _Record(Call("DestroySource", source));
}

void SilentAudioBackend::SetClip(AudioSourceId source, AudioClipId clip) {
  Source& s = _Source(source);
  if (clip != 0) _Clip(clip);
  s.clip = clip;
  s.state = State::Stopped;
  s.position = 0;
  _Record(Call("SetClip", source, std::to_string(clip)));
}

AudioClipId SilentAudioBackend::GetClip(AudioSourceId source) { return _Source(source).clip; }

void SilentAudioBackend::Play(AudioSourceId source) {
  Source& s = _Source(source);
  _Settle(s);
  _Record(Call("Play", source));
  if (s.clip == 0) return;
  if (s.state == State::Playing) s.position = 0;
  s.state = State::Playing;
  s.anchorNanos = Now();
  _CheckEnd(s);  // a clip of no length, or a start at its very end
}

void SilentAudioBackend::Stop(AudioSourceId source) {
  Source& s = _Source(source);
  s.state = State::Stopped;
  s.position = 0;
  _Record(Call("Stop", source));
}

void SilentAudioBackend::Pause(AudioSourceId source) {
  Source& s = _Source(source);
  _Settle(s);
  if (s.state == State::Playing) s.state = State::Paused;
  _Record(Call("Pause", source));
}

void SilentAudioBackend::UnPause(AudioSourceId source) {
  Source& s = _Source(source);
  if (s.state == State::Paused) {
    s.state = State::Playing;
    s.anchorNanos = Now();
  }
  _Record(Call("UnPause", source));
}

bool SilentAudioBackend::IsPlaying(AudioSourceId source) {
  Source& s = _Source(source);
  _Settle(s);
  return s.state == State::Playing;
}

void SilentAudioBackend::SetVolume(AudioSourceId source, float volume) {
  Source& s = _Source(source);
  s.volume = ClampVolume(volume);
  _Record(Call("SetVolume", source, FormatFloat(s.volume)));
}

float SilentAudioBackend::GetVolume(AudioSourceId source) { return _Source(source).volume; }

void SilentAudioBackend::SetLoop(AudioSourceId source, bool loop) {
  Source& s = _Source(source);
  _Settle(s);
  s.loop = loop;
  _Record(Call("SetLoop", source, loop ? "true" : "false"));
}

bool SilentAudioBackend::GetLoop(AudioSourceId source) { return _Source(source).loop; }

void SilentAudioBackend::SetPitch(AudioSourceId source, float pitch) {
  Source& s = _Source(source);
  CheckPitch(pitch);
  _Settle(s);  // time so far ran at the old pitch
  s.pitch = pitch;
  _Record(Call("SetPitch", source, FormatFloat(pitch)));
}

float SilentAudioBackend::GetPitch(AudioSourceId source) { return _Source(source).pitch; }

void SilentAudioBackend::SetTime(AudioSourceId source, float seconds) {
  Source& s = _Source(source);
  _Settle(s);
  const double length = s.clip ? _Clip(s.clip).length : 0.0;
  s.position = ClampTime(seconds, length);
  s.anchorNanos = Now();
  _Record(Call("SetTime", source, FormatFloat(static_cast<float>(s.position))));
  _CheckEnd(s);  // a playing source moved to the very end
}

float SilentAudioBackend::GetTime(AudioSourceId source) {
  Source& s = _Source(source);
  _Settle(s);
  return static_cast<float>(s.position);
}

}  // namespace engine
