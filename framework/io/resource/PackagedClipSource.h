#pragma once
// The clip source of the resource packs: a clip name (without extension) is
// the packaged file <name>.ogg, decoded on the current audio backend.

#include "framework/io/resource/SoundClipSource.h"

namespace orvel {

class PackagedClipSource final : public SoundClipSource {
 public:
  std::shared_ptr<engine::AudioClip> FindClip(const String& name) override;
  // Installs a PackagedClipSource unless a source is installed already.
  static void InstallIfNone();
};

}  // namespace orvel
