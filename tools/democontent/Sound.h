#pragma once
// Sounds made from tones: notes of a sine, square or noise wave under an
// attack-and-release envelope, encoded as OGG Vorbis with libvorbisenc. The
// same tone and serial give the same bytes. The content generator and the
// tests' clip maker share it (library democontent_sound).

#include <cstdint>
#include <string>
#include <vector>

namespace democontent {

struct Tone {
  enum class Wave { Sine, Square, Noise };
  double seconds = 0.3;
  // Played one after another, each an equal share of the length; a noise
  // tone uses the first as its filter rate.
  std::vector<double> notes{440.0};
  Wave wave = Wave::Sine;
  double volume = 0.5;
  double attack = 0.01;   // seconds of each note's rise
  double release = 0.05;  // seconds of each note's fall
  int32_t sampleRate = 22050;
};

// The mono samples of the tone, from -1 to 1.
std::vector<float> RenderTone(const Tone& tone);
// The samples (frames of `channels` interleaved values) as an OGG Vorbis
// stream; throws std::runtime_error when the encoder refuses them.
std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int32_t channels, int32_t sampleRate,
                               int32_t serial);

// "sine", "square" or "noise"; throws std::invalid_argument otherwise.
Tone::Wave WaveOf(const std::string& name);

}  // namespace democontent
