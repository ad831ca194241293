/*
 * Turns a clip name into a decoded audio clip read from the packaged files, and can register
 * itself with SoundOGG as the source that clips are looked up in.
 */
#include "framework/io/resource/PackagedClipSource.h"

#include <mutex>

#include "engine/assets/PackagedAssets.h"
#include "engine/audio/Audio.h"
#include "framework/io/resource/SoundOGG.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

std::shared_ptr<engine::AudioClip> PackagedClipSource::FindClip(const String& name) {
  if (name.IsNull()) return nullptr;
  const ByteArray bytes = engine::PackagedAssets::Load(name + u".ogg");
  if (bytes.IsNull()) return nullptr;
  try {
    return engine::AudioClip::Load(name, std::span<const uint8_t>(bytes.Data(), static_cast<std::size_t>(bytes.Length())));
  } catch (const sys::FormatException& e) {
    // A damaged clip is a clip without data: it never plays.
    Log::Info(String(u"PackagedClipSource: ") + name, &e);
    return nullptr;
  }
}

void PackagedClipSource::InstallIfNone() {
  static std::mutex lock;
  // The lock makes the check and the installation one step, so two threads calling this together
  // cannot both find no source.
  std::lock_guard guard(lock);
  if (!SoundOGG::GetClipSource()) SoundOGG::SetClipSource(std::make_shared<PackagedClipSource>());
}

}  // namespace orvel
