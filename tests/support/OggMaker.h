#pragma once
// Makes small OGG Vorbis files in memory for the audio tests.

#include <cstdint>
#include <vector>

namespace testsupport {

// A sine tone of the given number of frames, encoded with libvorbisenc.
std::vector<uint8_t> MakeOggTone(int32_t channels, int32_t sampleRate, int32_t frames);

}  // namespace testsupport
