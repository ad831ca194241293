/*
 * Simulates playback without sound by working out positions from the clock on demand rather than
 * on a timer. A playing source stores a position and the clock reading it belongs to, and
 * settleSource folds the time since then into the position. Calls that depend on the position or
 * on having reached the end settle first, so even IsPlaying and GetTime may change a source's
 * state. Clips and sources live in two maps keyed by ids counted up from 1, which leaves 0 free to
 * mean no clip.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioCommon.h"
#include "engine/audio/OggDecoder.h"
#include "engine/sys/Clock.h"

namespace engine {

using namespace detail;

namespace {
int64_t Now() { return sys::Clock::Current().MonotonicNanos(); }
std::string Call(const char* name, AudioSourceId id) { return std::string(name) + "(" + std::to_string(id) + ")"; }
std::string Call(const char* name, AudioSourceId id, const std::string& arg) {
  return std::string(name) + "(" + std::to_string(id) + ", " + arg + ")";
}
}  // namespace

// %g gives at most six significant digits and drops trailing zeros, so 0.5 logs as "0.5" and 1 as
// "1".
std::string detail::FormatFloat(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

void SilentAudioBackend::recordCall(const std::string& line) {
  if (recording_) calls_.push_back(line);
}

SilentAudioBackend::Source& SilentAudioBackend::sourceAt(AudioSourceId id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) UnknownHandle("source", id);
  return it->second;
}

SilentAudioBackend::Clip& SilentAudioBackend::clipAt(AudioClipId id) {
  auto it = clips_.find(id);
  if (it == clips_.end()) UnknownHandle("clip", id);
  return it->second;
}

// With pitch 2, half a second of clock time moves position 1.0 to 2.0. On a clip of 1.5 seconds a
// looping source then lands at 0.5, while any other stops at 0.
void SilentAudioBackend::settleSource(Source& s) {
  if (s.state != State::Playing) return;
  const int64_t now = Now();
  const double elapsed = static_cast<double>(now - s.anchorNanos) / 1e9 * s.pitch;
  // The anchor moves together with the position, otherwise the next call would count the same
  // stretch again.
  s.anchorNanos = now;
  if (elapsed <= 0) return;
  const double length = s.clip ? clipAt(s.clip).length : 0.0;
  double p = s.position + elapsed;
  if (p >= length) {
    if (s.loop && length > 0) {
      // The remainder covers several laps at once: 8 seconds into a 3 second clip is position 2.
      p = std::fmod(p, length);
    } else {
      s.state = State::Stopped;
      p = 0;
    }
  }
  s.position = p;
}

// Reads no clock, so it suits callers that have just set both position and anchor. A looping clip
// of no length stops too, as it could never advance.
void SilentAudioBackend::checkEnd(Source& s) {
  if (s.state != State::Playing) return;
  const double length = s.clip ? clipAt(s.clip).length : 0.0;
  if (s.position < length) return;
  if (!s.loop || length <= 0) s.state = State::Stopped;
  s.position = 0;
}

AudioClipId SilentAudioBackend::LoadClip(std::span<const uint8_t> oggBytes) {
  // Decoding comes first, so data that makes it throw uses up no id and leaves no log line.
  const DecodedAudio audio = DecodeOggVorbis(oggBytes);
  const AudioClipId id = nextClip_++;
  clips_[id] = Clip{audio.Length()};
  recordCall("LoadClip(" + std::to_string(id) + ")");
  return id;
}

void SilentAudioBackend::UnloadClip(AudioClipId clip) {
  // Looked up only to reject an unknown id before any source is touched.
  clipAt(clip);
  for (auto& [id, s] : sources_) {
    // Detaches the clip and resets state, position and anchor, but keeps volume, pitch and loop.
    // It must precede the erase, since a source still holding the id would fail in clipAt when
    // next settled.
    if (s.clip == clip) s = Source{0, s.volume, s.pitch, s.loop};
  }
  clips_.erase(clip);
  recordCall("UnloadClip(" + std::to_string(clip) + ")");
}

float SilentAudioBackend::GetClipLength(AudioClipId clip) { return static_cast<float>(clipAt(clip).length); }

AudioSourceId SilentAudioBackend::CreateSource() {
  const AudioSourceId id = nextSource_++;
  sources_[id] = Source{};
  recordCall(Call("CreateSource", id));
  return id;
}

void SilentAudioBackend::DestroySource(AudioSourceId source) {
  sourceAt(source);
  sources_.erase(source);
  recordCall(Call("DestroySource", source));
}

void SilentAudioBackend::SetClip(AudioSourceId source, AudioClipId clip) {
  Source& s = sourceAt(source);
  // Checked before the source changes, so an unknown clip leaves the old one in place; 0 detaches.
  if (clip != 0) clipAt(clip);
  s.clip = clip;
  s.state = State::Stopped;
  s.position = 0;
  recordCall(Call("SetClip", source, std::to_string(clip)));
}

AudioClipId SilentAudioBackend::GetClip(AudioSourceId source) { return sourceAt(source).clip; }

void SilentAudioBackend::Play(AudioSourceId source) {
  Source& s = sourceAt(source);
  settleSource(s);
  recordCall(Call("Play", source));
  if (s.clip == 0) return;
  // Only a source still playing restarts from 0. A paused one goes on from its held position, and
  // a stopped one starts where SetTime left it.
  if (s.state == State::Playing) s.position = 0;
  s.state = State::Playing;
  s.anchorNanos = Now();
  checkEnd(s);  // a clip of no length, or a start at its very end
}

void SilentAudioBackend::Stop(AudioSourceId source) {
  Source& s = sourceAt(source);
  s.state = State::Stopped;
  s.position = 0;
  recordCall(Call("Stop", source));
}

void SilentAudioBackend::Pause(AudioSourceId source) {
  Source& s = sourceAt(source);
  // Fixes the position at this moment. A source whose clip has already run out becomes Stopped
  // here and so is not paused.
  settleSource(s);
  if (s.state == State::Playing) s.state = State::Paused;
  recordCall(Call("Pause", source));
}

void SilentAudioBackend::UnPause(AudioSourceId source) {
  Source& s = sourceAt(source);
  if (s.state == State::Paused) {
    s.state = State::Playing;
    // A fresh anchor leaves the paused time out: a source paused at 2 seconds resumes at 2,
    // however long it waited.
    s.anchorNanos = Now();
  }
  recordCall(Call("UnPause", source));
}

bool SilentAudioBackend::IsPlaying(AudioSourceId source) {
  Source& s = sourceAt(source);
  settleSource(s);
  return s.state == State::Playing;
}

void SilentAudioBackend::SetVolume(AudioSourceId source, float volume) {
  Source& s = sourceAt(source);
  s.volume = ClampVolume(volume);
  recordCall(Call("SetVolume", source, FormatFloat(s.volume)));
}

float SilentAudioBackend::GetVolume(AudioSourceId source) { return sourceAt(source).volume; }

void SilentAudioBackend::SetLoop(AudioSourceId source, bool loop) {
  Source& s = sourceAt(source);
  // Time already passed is judged by the old setting: a 2 second clip started 3 seconds ago
  // without looping has stopped, and turning looping on now does not revive it.
  settleSource(s);
  s.loop = loop;
  recordCall(Call("SetLoop", source, loop ? "true" : "false"));
}

bool SilentAudioBackend::GetLoop(AudioSourceId source) { return sourceAt(source).loop; }

void SilentAudioBackend::SetPitch(AudioSourceId source, float pitch) {
  Source& s = sourceAt(source);
  CheckPitch(pitch);
  settleSource(s);  // the elapsed time ran at the old pitch
  s.pitch = pitch;
  recordCall(Call("SetPitch", source, FormatFloat(pitch)));
}

float SilentAudioBackend::GetPitch(AudioSourceId source) { return sourceAt(source).pitch; }

void SilentAudioBackend::SetTime(AudioSourceId source, float seconds) {
  Source& s = sourceAt(source);
  // Settling first lets a clip that has run out stop, so the seek moves its position without
  // setting it playing again.
  settleSource(s);
  const double length = s.clip ? clipAt(s.clip).length : 0.0;
  s.position = ClampTime(seconds, length);
  s.anchorNanos = Now();
  recordCall(Call("SetTime", source, FormatFloat(static_cast<float>(s.position))));
  checkEnd(s);  // a playing source moved to the very end
}

float SilentAudioBackend::GetTime(AudioSourceId source) {
  Source& s = sourceAt(source);
  settleSource(s);
  return static_cast<float>(s.position);
}

}  // namespace engine
