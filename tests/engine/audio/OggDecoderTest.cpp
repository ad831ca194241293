/*
 * Checks the Ogg Vorbis decoder on tones encoded in memory, so no sound files are needed. Intact
 * mono and stereo tones must keep their format and exact length, and their samples must reach a
 * plausible peak. Damaged or unsupported data must raise a FormatException rather than return
 * partial audio.
 */
#include "engine/audio/OggDecoder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/sys/Exception.h"
#include "tests/support/OggMaker.h"

namespace engine {
namespace {

struct ToneCase {
  int32_t channels;
  int32_t rate;
  int32_t frames;
};

TEST(OggDecoderTest, DecodesToneWithItsFormatAndExactLength) {
  // The one-frame tone is shorter than any Vorbis block, so the decoder has to cut the surplus
  // samples for the count to be exact.
  const ToneCase cases[] = {{1, 22050, 22050}, {2, 44100, 11025}, {1, 8000, 1}, {2, 48000, 100000}};
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " ch " + std::to_string(c.rate) + " Hz " + std::to_string(c.frames));
    const DecodedAudio audio = DecodeOggVorbis(testsupport::MakeOggTone(c.channels, c.rate, c.frames));
    EXPECT_EQ(audio.channels, c.channels);
    EXPECT_EQ(audio.sampleRate, c.rate);
    EXPECT_EQ(audio.FrameCount(), c.frames);
    EXPECT_NEAR(audio.Length(), static_cast<double>(c.frames) / c.rate, 1e-9);
  }
}

TEST(OggDecoderTest, DecodedToneIsNotSilence) {
  const DecodedAudio audio = DecodeOggVorbis(testsupport::MakeOggTone(1, 22050, 4410));
  int32_t peak = 0;
  for (int16_t v : audio.samples) peak = std::max(peak, std::abs(static_cast<int32_t>(v)));
  // The tone's amplitude is half of full scale.
  EXPECT_GT(peak, 12000);
  // Half of 32768 is 16384; the bounds on both sides leave room for the error of lossy coding.
  EXPECT_LT(peak, 20000);
}

TEST(OggDecoderTest, DamagedOrUnsupportedDataFailsCleanly) {
  const std::vector<uint8_t> good = testsupport::MakeOggTone(2, 44100, 100000);
  // A byte inside the audio pages (not the last one): the page's checksum no
  // longer matches and its audio would go missing.
  std::vector<uint8_t> flipped = good;
  flipped[good.size() / 2] ^= 0x5A;
  std::vector<uint8_t> flippedLater = good;
  flippedLater[good.size() - good.size() / 4] ^= 0x5A;
  const std::string text = "this is not an ogg file at all, just some text";
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"text", std::vector<uint8_t>(text.begin(), text.end())},
      {"first 30 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"flipped audio byte", flipped},
      {"flipped later audio byte", flippedLater},
      {"three channels", testsupport::MakeOggTone(3, 22050, 2205)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The three-channel tone is an intact stream, so it is refused for its channel count, not for
    // damage.
    EXPECT_THROW(DecodeOggVorbis(c.bytes), sys::FormatException);
  }
}

}  // namespace
}  // namespace engine
