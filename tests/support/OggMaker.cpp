/*
 * Fills interleaved float samples with a 440 Hz sine at half of full scale and encodes them in
 * memory.
 */
#include "tests/support/OggMaker.h"

#include <cmath>

#include "tools/democontent/Sound.h"

namespace testsupport {

std::vector<uint8_t> MakeOggTone(int32_t channels, int32_t sampleRate, int32_t frames) {
  std::vector<float> samples;
  // Negative counts become 0, as the cast would turn them into huge sizes.
  samples.reserve(static_cast<size_t>(frames > 0 ? frames : 0) * static_cast<size_t>(channels > 0 ? channels : 0));
  for (int32_t i = 0; i < frames; ++i) {
    const float v = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / sampleRate);
    // Channels are identical: two give v0 v0 v1 v1.
    for (int32_t c = 0; c < channels; ++c) samples.push_back(v);
  }
  return democontent::EncodeOgg(samples, channels, sampleRate, 1234);
}

}  // namespace testsupport
