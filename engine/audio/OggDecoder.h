#pragma once
// Decoding of OGG Vorbis bytes held in memory into 16-bit PCM.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct DecodedAudio {
  int32_t channels = 0;        // 1 or 2
  int32_t sampleRate = 0;      // frames per second
  std::vector<int16_t> samples;  // interleaved, channels values per frame

  int64_t FrameCount() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  // Length in seconds.
  double Length() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

// Decoded audio is bounded so that a small damaged or hostile file cannot
// ask for an unbounded amount of memory (about 12 minutes of 44.1 kHz stereo).
inline constexpr int64_t MAX_DECODED_SAMPLES = int64_t{64} * 1024 * 1024;

// Decodes a whole OGG Vorbis stream. Raises sys::FormatException when the
// bytes are not OGG Vorbis, are damaged, have other than 1 or 2 channels,
// change format between chained streams, or decode beyond MAX_DECODED_SAMPLES.
DecodedAudio DecodeOggVorbis(std::span<const uint8_t> bytes);

}  // namespace engine
