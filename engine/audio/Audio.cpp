/*
 * Keeps one process-wide backend and gives the framework clip and source objects that work through
 * it. A backend is opened from a setting that the environment can override, and a failed device
 * ends in the silent backend. Clips and sources each share ownership of the backend they were made
 * on, so replacing or forgetting the current one leaves them working. Clips pair a backend handle
 * with a cached length; sources pass their calls on with their own handle and keep the clip they
 * were given alive.
 */
#include "engine/audio/Audio.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/sys/Exception.h"

namespace engine {

namespace {
// The current backend. Only the UI thread reads or replaces it, so it has no
// lock.
std::shared_ptr<AudioBackend>& Current() {
  static std::shared_ptr<AudioBackend> backend;
  // Returned by reference, so the callers below replace the shared pointer itself.
  return backend;
}
// The missing device was reported in this process.
std::atomic<bool> g_saidSilent{false};
}  // namespace

std::optional<AudioBackendKind> ParseAudioBackendKind(std::string_view name) {
  std::string lower;
  // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "auto") return AudioBackendKind::Auto;
  if (lower == "openal") return AudioBackendKind::OpenAl;
  if (lower == "silent") return AudioBackendKind::Silent;
  return std::nullopt;
}

std::shared_ptr<AudioBackend> OpenAudioBackend(AudioBackendKind setting) {
  AudioBackendKind kind = setting;
  if (const char* env = std::getenv(AUDIO_BACKEND_ENV)) {
    // An unrecognised value leaves the setting alone: with Auto configured, "loud" keeps Auto,
    // while "Silent" forces silence.
    if (auto parsed = ParseAudioBackendKind(env)) kind = *parsed;
  }
  if (kind != AudioBackendKind::Silent) {
    if (auto device = OpenAlAudioBackend::Open()) return device;
    // Said once a process, however often a backend is opened.
    if (!g_saidSilent.exchange(true)) std::cerr << NO_SOUND_DEVICE_TEXT << '\n';
  }
  return std::make_shared<SilentAudioBackend>();
}

std::shared_ptr<AudioBackend> Audio::Start(AudioBackendKind setting) {
  // The assignment happens after opening succeeds, so an exception while opening leaves the
  // earlier backend current.
  Current() = OpenAudioBackend(setting);
  return Current();
}

void Audio::Install(std::shared_ptr<AudioBackend> backend) { Current() = std::move(backend); }

std::shared_ptr<AudioBackend> Audio::GetBackend() {
  // Also true after Shutdown() or Install(nullptr), so the next caller here opens a backend again.
  if (!Current()) Start();
  return Current();
}

void Audio::Shutdown() { Current().reset(); }

void Audio::ResetForTest() {
  Shutdown();
  g_saidSilent = false;
}

// --- AudioClip ---

std::shared_ptr<AudioClip> AudioClip::Load(const sys::String& name, std::span<const uint8_t> oggBytes,
                                           std::shared_ptr<AudioBackend> backend) {
  if (!backend) throw sys::ArgumentNullException(u"backend");
  const AudioClipId id = backend->LoadClip(oggBytes);
  const float length = backend->GetClipLength(id);
  // The constructor is private, which rules out std::make_shared.
  return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(backend), id, length));
}

AudioClip::~AudioClip() {
  try {
    Unload();
  } catch (const std::exception&) {
    // A device that fails while freeing has nothing left to free.
  }
}

float AudioClip::GetLength() const { return id_ ? length_ : 0.0f; }

void AudioClip::Unload() {
  if (id_ == 0) return;
  const AudioClipId id = id_;
  // Cleared before the backend call: if that throws, the destructor's Unload() finds 0 and does
  // not free the handle twice.
  id_ = 0;
  backend_->UnloadClip(id);
}

// --- AudioSource ---

AudioSource::AudioSource(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) throw sys::ArgumentNullException(u"backend");
  id_ = backend_->CreateSource();
}

AudioSource::~AudioSource() {
  try {
    backend_->DestroySource(id_);
  } catch (const std::exception&) {
  }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip) {
    // Handles are numbers private to a backend, so clip 1 of another backend could name a
    // different sound here.
    if (&clip->GetBackend() != backend_.get()) throw sys::ArgumentException(u"audio clip of another backend");
    if (!clip->IsLoaded()) throw sys::ArgumentException(u"audio clip was unloaded");
  }
  // The backend goes first; if it throws, clip_ still holds the earlier clip.
  backend_->SetClip(id_, clip ? clip->GetId() : 0);
  clip_ = std::move(clip);
}

// An unloaded clip object stays in clip_ until the next SetClip(), but is reported as nullptr.
std::shared_ptr<AudioClip> AudioSource::GetClip() const { return clip_ && clip_->IsLoaded() ? clip_ : nullptr; }

void AudioSource::Play() { backend_->Play(id_); }
void AudioSource::Stop() { backend_->Stop(id_); }
void AudioSource::Pause() { backend_->Pause(id_); }
void AudioSource::UnPause() { backend_->UnPause(id_); }
bool AudioSource::IsPlaying() { return backend_->IsPlaying(id_); }
void AudioSource::SetVolume(float volume) { backend_->SetVolume(id_, volume); }
float AudioSource::GetVolume() { return backend_->GetVolume(id_); }
void AudioSource::SetLoop(bool loop) { backend_->SetLoop(id_, loop); }
bool AudioSource::GetLoop() { return backend_->GetLoop(id_); }
void AudioSource::SetPitch(float pitch) { backend_->SetPitch(id_, pitch); }
float AudioSource::GetPitch() { return backend_->GetPitch(id_); }
void AudioSource::SetTime(float seconds) { backend_->SetTime(id_, seconds); }
float AudioSource::GetTime() { return backend_->GetTime(id_); }

}  // namespace engine
