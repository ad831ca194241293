#pragma once
// Where clips loaded by name come from: the application's packaged sound
// resources. The resource code installs one with SoundOGG::SetClipSource;
// until then every name finds nothing.

#include <memory>

#include "framework/runtime/lang/Base.h"

namespace engine {
class AudioClip;
}

namespace orvel {

class SoundClipSource {
 public:
  virtual ~SoundClipSource() = default;
  // The decoded clip packaged under this name (the name has no extension),
  // or null when there is none. Called on the UI thread.
  virtual std::shared_ptr<engine::AudioClip> FindClip(const String& name) = 0;
};

}  // namespace orvel
