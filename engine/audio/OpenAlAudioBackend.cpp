/*
 * Plays clips through OpenAL, with each clip backed by a buffer and each voice by an OpenAL
 * source. Public calls look up their handle in Impl, which also makes this backend's context
 * current and clears old errors; they then issue OpenAL calls and turn a reported error into an
 * exception. Since OpenAL drops a position once a source is rewound or stopped, the position
 * wanted for a stopped voice is kept beside it and applied by Play(). Clip and source records must
 * stay in step: a source's clip handle is 0 or names a clip still in the map.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <cstdlib>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioCommon.h"
#include "engine/audio/OggDecoder.h"

namespace engine {

using namespace detail;

namespace {

[[noreturn]] void AlFailure(const char* what, ALenum code) {
  throw sys::InvalidOperationException(
      sys::String::FromUtf8(std::string("OpenAL: ") + what + " failed (" + std::to_string(code) + ")"));
}

// Raises when the last OpenAL call of this context failed.
void Check(const char* what) {
  // alGetError() returns the recorded error and clears it, so one check covers all calls since the
  // last one.
  const ALenum code = alGetError();
  if (code != AL_NO_ERROR) AlFailure(what, code);
}

// Drops the sound library's messages while the device is probed: a machine
// without sound is no error of ours, and the caller reports it once.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft reads its log level at its first call; a level the user set
// stays. ALSA prints through its error handler, which libasound shares with
// OpenAL Soft's ALSA backend (one library in the process), so it is silenced
// while the device opens and handed back afterwards.
ALCdevice* OpenQuietly(const char* name) {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  snd_lib_error_set_handler(&QuietAlsa);
  // A null name asks OpenAL for its default device.
  ALCdevice* device = alcOpenDevice(name);
  // Passing null puts libasound's default handler back.
  snd_lib_error_set_handler(nullptr);
  return device;
}

}  // namespace

// Owns the device, the context and all OpenAL objects, and frees them in its destructor. A
// half-built one is fine too: when opening stops early, whatever was already acquired is released.
struct OpenAlAudioBackend::Impl {
  struct Clip {
    ALuint buffer = 0;
    double length = 0;
  };
  struct Source {
    ALuint name = 0;
    AudioClipId clip = 0;
    // Position asked for while stopped; OpenAL applies it at the next play.
    double pendingTime = 0;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  // std::map keeps references to its entries valid while others are added or removed, so the
  // methods can hold a Source& or Clip& across further lookups.
  std::map<AudioClipId, Clip> clips;
  std::map<AudioSourceId, Source> sources;
  AudioClipId nextClip = 1;
  AudioSourceId nextSource = 1;

  ~Impl() {
    if (context) {
      Use();
      // Sources go before buffers, as OpenAL will not delete a buffer still attached to a source.
      // The context is released before it is destroyed, and the device is closed last.
      for (auto& [id, s] : sources) alDeleteSources(1, &s.name);
      for (auto& [id, c] : clips) alDeleteBuffers(1, &c.buffer);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // The current context is process-wide; several backends (tests) take turns.
  void Use() {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    alGetError();  // start every operation with a clear error state
  }

  // Looks up a voice and prepares the context. Because Use() clears the error state, call this
  // before the OpenAL calls whose errors matter, not between them and their Check().
  Source& GetSource(AudioSourceId id) {
    auto it = sources.find(id);
    if (it == sources.end()) UnknownHandle("source", id);
    Use();
    return it->second;
  }
  Clip& GetClip(AudioClipId id) {
    auto it = clips.find(id);
    if (it == clips.end()) UnknownHandle("clip", id);
    Use();
    return it->second;
  }
  ALint State(const Source& s) {
    ALint state = AL_INITIAL;
    alGetSourcei(s.name, AL_SOURCE_STATE, &state);
    // This also reports and clears errors left by earlier calls in the same operation.
    Check("alGetSourcei(AL_SOURCE_STATE)");
    return state;
  }
  // The at() cannot miss, because UnloadClip() sets the handle to 0 in every source that held the
  // clip. Without a clip the length is 0.
  double ClipLength(const Source& s) { return s.clip ? clips.at(s.clip).length : 0.0; }
};

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& deviceName) {
  auto impl = std::make_unique<Impl>();
  impl->device = OpenQuietly(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!impl->device) return nullptr;
  impl->context = alcCreateContext(impl->device, nullptr);
  // The already opened device is closed by Impl's destructor on this return.
  if (!impl->context) return nullptr;
  impl->Use();
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

// Opens a device without sound hardware, whose mixing advances when RenderLoopback() asks for
// frames. Returns null when the extension, one of its functions or the format is not available.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int32_t sampleRate) {
  // Loopback functions are an extension, so they are looked up at run time rather than linked.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !render) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->device = open(nullptr);
  if (!impl->device) return nullptr;
  if (!supported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) return nullptr;
  // Pairs of key and value, ended by 0. The format must match what RenderLoopback() allocates:
  // 16-bit stereo.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                               ALC_FREQUENCY, sampleRate, 0};
  impl->context = alcCreateContext(impl->device, attributes);
  if (!impl->context) return nullptr;
  impl->loopback = true;
  impl->renderSamples = render;
  impl->Use();
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

void OpenAlAudioBackend::RenderLoopback(int32_t frames) {
  if (!impl_->loopback) throw sys::InvalidOperationException(u"not a loopback audio device");
  if (frames <= 0) return;
  impl_->Use();
  // Two values per frame for stereo, so 1024 frames need 2048. The mixed sound is discarded;
  // rendering serves to move playback forward.
  std::vector<ALshort> buffer(static_cast<std::size_t>(frames) * 2);
  impl_->renderSamples(impl_->device, buffer.data(), frames);
}

AudioClipId OpenAlAudioBackend::LoadClip(std::span<const uint8_t> oggBytes) {
  // Decoding comes first, so damaged data raises before any OpenAL buffer exists.
  const DecodedAudio audio = DecodeOggVorbis(oggBytes);
  impl_->Use();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  Check("alGenBuffers");
  // The size is in bytes: 44100 stereo frames are 88200 values, or 176400 bytes. OpenAL copies the
  // samples, so the decoded audio may go at the end of this method.
  alBufferData(buffer, audio.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, audio.samples.data(),
               static_cast<ALsizei>(audio.samples.size() * sizeof(int16_t)), audio.sampleRate);
  // Tested by hand instead of with Check(), because the new buffer has to be deleted before
  // raising.
  if (const ALenum code = alGetError(); code != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    AlFailure("alBufferData", code);
  }
  // Counting starts at 1, which leaves 0 to mean "no clip".
  const AudioClipId id = impl_->nextClip++;
  impl_->clips[id] = Impl::Clip{buffer, audio.Length()};
  return id;
}

void OpenAlAudioBackend::UnloadClip(AudioClipId clip) {
  Impl::Clip& c = impl_->GetClip(clip);
  // OpenAL refuses to delete a buffer that a source still holds.
  for (auto& [id, s] : impl_->sources) {
    if (s.clip != clip) continue;
    alSourceStop(s.name);
    // Stopping is not enough; buffer 0 detaches the clip, which also requires the source to be
    // stopped first.
    alSourcei(s.name, AL_BUFFER, 0);
    s.clip = 0;
    s.pendingTime = 0;
  }
  alDeleteBuffers(1, &c.buffer);
  // Erased before the check, so the handle is gone even if OpenAL reports an error. The reference
  // c is invalid from here on.
  impl_->clips.erase(clip);
  Check("alDeleteBuffers");
}

float OpenAlAudioBackend::GetClipLength(AudioClipId clip) { return static_cast<float>(impl_->GetClip(clip).length); }

AudioSourceId OpenAlAudioBackend::CreateSource() {
  impl_->Use();
  ALuint name = 0;
  alGenSources(1, &name);
  Check("alGenSources");
  // A flat voice: no 3D placement, no distance attenuation.
  alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
  // Position zero relative to the listener, together with a rolloff of 0, keeps the volume
  // independent of where the listener is.
  alSource3f(name, AL_POSITION, 0, 0, 0);
  alSourcef(name, AL_ROLLOFF_FACTOR, 0);
  // As in LoadClip(), the new object is deleted before the error is raised.
  if (const ALenum code = alGetError(); code != AL_NO_ERROR) {
    alDeleteSources(1, &name);
    AlFailure("alSource", code);
  }
  const AudioSourceId id = impl_->nextSource++;
  impl_->sources[id] = Impl::Source{name};
  return id;
}

void OpenAlAudioBackend::DestroySource(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  alSourceStop(s.name);
  alDeleteSources(1, &s.name);
  // s refers into the map, so its OpenAL name is used before this line.
  impl_->sources.erase(source);
  Check("alDeleteSources");
}

void OpenAlAudioBackend::SetClip(AudioSourceId source, AudioClipId clip) {
  Impl::Source& s = impl_->GetSource(source);
  // Both handles are looked up before the voice is touched, so an unknown clip raises while the
  // current sound keeps playing.
  const ALuint buffer = clip ? impl_->GetClip(clip).buffer : 0;
  // OpenAL refuses to change the buffer of a playing or paused source.
  alSourceStop(s.name);
  alSourcei(s.name, AL_BUFFER, static_cast<ALint>(buffer));
  alSourceRewind(s.name);
  Check("alSourcei(AL_BUFFER)");
  // Recorded after the check, so a failed attach does not store the new handle.
  s.clip = clip;
  s.pendingTime = 0;
}

AudioClipId OpenAlAudioBackend::GetClip(AudioSourceId source) { return impl_->GetSource(source).clip; }

void OpenAlAudioBackend::Play(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  if (s.clip == 0) return;
  const ALint state = impl_->State(s);
  // SetTime() on a paused voice moves the OpenAL offset directly, so resuming needs no stored
  // position.
  if (state == AL_PAUSED) {
    alSourcePlay(s.name);  // resumes where it paused
  } else {
    // Playing: restart from 0. Stopped: start from the asked-for position.
    double start = state == AL_PLAYING ? 0.0 : s.pendingTime;
    // Rewinding puts the source in its initial state, where an offset set next takes effect at the
    // following play.
    alSourceRewind(s.name);
    // Cleared ahead of the early return below, so a voice started at its end reports position 0
    // afterwards.
    s.pendingTime = 0;
    // With a 2 s clip, SetTime(5) while stopped stores 2, and 2 >= 2 lands here: without loop
    // nothing plays, with loop it starts from 0.
    if (start >= impl_->ClipLength(s)) {
      // Started at the very end: a looping voice wraps, any other one is done.
      ALint loop = 0;
      alGetSourcei(s.name, AL_LOOPING, &loop);
      if (loop != AL_TRUE) return;
      start = 0;
    }
    if (start > 0) alSourcef(s.name, AL_SEC_OFFSET, static_cast<ALfloat>(start));
    alSourcePlay(s.name);
  }
  s.pendingTime = 0;
  Check("alSourcePlay");
}

void OpenAlAudioBackend::Stop(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  alSourceStop(s.name);
  alSourceRewind(s.name);
  s.pendingTime = 0;
  Check("alSourceStop");
}

void OpenAlAudioBackend::Pause(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  // A stopped voice is left alone, and so keeps its stored position.
  if (impl_->State(s) == AL_PLAYING) alSourcePause(s.name);
  Check("alSourcePause");
}

void OpenAlAudioBackend::UnPause(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  // The test matters: alSourcePlay() would restart a playing voice and start a stopped one.
  if (impl_->State(s) == AL_PAUSED) alSourcePlay(s.name);
  Check("alSourcePlay");
}

bool OpenAlAudioBackend::IsPlaying(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  // A voice that ran to its end is in the stopped state, so this turns false without any call to
  // Stop().
  return impl_->State(s) == AL_PLAYING;
}

void OpenAlAudioBackend::SetVolume(AudioSourceId source, float volume) {
  Impl::Source& s = impl_->GetSource(source);
  // Clamping comes first because OpenAL rejects negative gains and would amplify above 1: 1.5
  // becomes 1, and -0.2 becomes 0.
  alSourcef(s.name, AL_GAIN, ClampVolume(volume));
  Check("alSourcef(AL_GAIN)");
}

float OpenAlAudioBackend::GetVolume(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  ALfloat gain = 0;
  alGetSourcef(s.name, AL_GAIN, &gain);
  Check("alGetSourcef(AL_GAIN)");
  return gain;
}

void OpenAlAudioBackend::SetLoop(AudioSourceId source, bool loop) {
  Impl::Source& s = impl_->GetSource(source);
  alSourcei(s.name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  Check("alSourcei(AL_LOOPING)");
}

bool OpenAlAudioBackend::GetLoop(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  ALint loop = 0;
  alGetSourcei(s.name, AL_LOOPING, &loop);
  Check("alGetSourcei(AL_LOOPING)");
  return loop == AL_TRUE;
}

void OpenAlAudioBackend::SetPitch(AudioSourceId source, float pitch) {
  Impl::Source& s = impl_->GetSource(source);
  // Raises for 0, negative, infinite and not-a-number values before OpenAL sees them, so the old
  // pitch stays.
  CheckPitch(pitch);
  alSourcef(s.name, AL_PITCH, pitch);
  Check("alSourcef(AL_PITCH)");
}

float OpenAlAudioBackend::GetPitch(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  ALfloat pitch = 1;
  alGetSourcef(s.name, AL_PITCH, &pitch);
  Check("alGetSourcef(AL_PITCH)");
  return pitch;
}

void OpenAlAudioBackend::SetTime(AudioSourceId source, float seconds) {
  Impl::Source& s = impl_->GetSource(source);
  const double length = impl_->ClipLength(s);
  // Without a clip the length is 0, so any requested time becomes 0.
  const double t = ClampTime(seconds, length);
  const ALint state = impl_->State(s);
  if (state == AL_PLAYING || state == AL_PAUSED) {
    // The clamp makes this the case for any time at or past the end: on a 3 s clip, both 3 and 10
    // arrive as 3.
    if (t >= length) {
      // At the very end: a looping voice wraps, any other one is finished.
      ALint loop = 0;
      alGetSourcei(s.name, AL_LOOPING, &loop);
      if (loop == AL_TRUE) {
        alSourcef(s.name, AL_SEC_OFFSET, 0);
      } else {
        alSourceStop(s.name);
        alSourceRewind(s.name);
      }
    } else {
      alSourcef(s.name, AL_SEC_OFFSET, static_cast<ALfloat>(t));
    }
    // A live voice keeps its position in OpenAL; a leftover value here would surface in GetTime()
    // once it stopped.
    s.pendingTime = 0;
  } else {
    // Read back by GetTime() and used by the next Play().
    s.pendingTime = t;
  }
  Check("alSourcef(AL_SEC_OFFSET)");
}

float OpenAlAudioBackend::GetTime(AudioSourceId source) {
  Impl::Source& s = impl_->GetSource(source);
  const ALint state = impl_->State(s);
  // After a clip ends by itself this gives 0, because Play() cleared the stored position when it
  // started.
  if (state != AL_PLAYING && state != AL_PAUSED) return static_cast<float>(s.pendingTime);
  ALfloat t = 0;
  alGetSourcef(s.name, AL_SEC_OFFSET, &t);
  Check("alGetSourcef(AL_SEC_OFFSET)");
  return t;
}

}  // namespace engine
