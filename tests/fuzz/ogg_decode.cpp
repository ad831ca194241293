// Feeds arbitrary bytes to the OGG Vorbis decoder, as a damaged sound file of
// a resource pack would. It must never crash, hang or allocate without bound:
// it either raises FormatException or gives whole frames of 1 or 2 channels
// within the decoded-size limit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/OggDecoder.h"
#include "engine/sys/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::DecodedAudio audio;
  try {
    audio = engine::DecodeOggVorbis(std::span<const uint8_t>(data, size));
  } catch (const sys::FormatException&) {
    return 0;
  }
  if (audio.channels != 1 && audio.channels != 2) std::abort();
  if (audio.sampleRate <= 0) std::abort();
  if (audio.samples.size() % static_cast<size_t>(audio.channels) != 0) std::abort();
  if (static_cast<int64_t>(audio.samples.size()) > engine::MAX_DECODED_SAMPLES) std::abort();
  return 0;
}
