#pragma once
// The one concrete clip kind: an OGG Vorbis clip decoded by the engine.

#include <memory>

#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundClipSource.h"
#include "framework/runtime/lang/InputStream.h"

namespace orvel {

class SoundOGG final : public SoundBase {
 public:
  // The packaged clip of that name, without what follows its last ".", found
  // on the UI thread through the installed clip source. The result is an
  // effect that plays once; a name without a clip gives a clip without data
  // (state NO_DATA), which never plays.
  static std::shared_ptr<SoundOGG> Load(const String& file);
  // Clips are only loaded by name: these always raise NotSupportedException.
  [[noreturn]] static std::shared_ptr<SoundOGG> Load(const InputStreamPtr& stream);
  [[noreturn]] static std::shared_ptr<SoundOGG> Load(const ByteArray& data);

  // A clip over decoded audio (or none), of a sound type and loop count.
  static std::shared_ptr<SoundOGG> Create(std::shared_ptr<engine::AudioClip> data, int32_t type, int32_t loop);

  // The source of clips loaded by name; null (the start) finds nothing.
  static void SetClipSource(std::shared_ptr<SoundClipSource> source);
  static std::shared_ptr<SoundClipSource> GetClipSource();

  void Play(int32_t volume, bool mute) override;
  void SetVolume(int32_t volume, bool mute) override;
  void Stop() override;
  void Dispose() override;
  int32_t GetState() override { return State(); }

 private:
  struct Key {};

 public:
  SoundOGG(Key, std::shared_ptr<engine::AudioClip> data, int32_t type, int32_t loop);

 private:
  void playOnUi(int32_t volume, bool mute);
  void setVolumeOnUi(int32_t volume, bool mute);
  void stopOnUi();
};

}  // namespace orvel
