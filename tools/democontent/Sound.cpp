/*
 * Turns a tone description into samples and packs samples into an OGG Vorbis stream held in
 * memory. RenderTone shapes a wave note by note under an envelope and yields one channel;
 * EncodeOgg takes interleaved samples of its own channel count, so a caller passes 1 for a
 * rendered tone. Nothing is kept between calls, and the noise starts from a fixed value, so equal
 * input gives equal samples.
 */
#include "tools/democontent/Sound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace democontent {

namespace {

// A page points into memory the stream owns, so its bytes are copied here before the next page is
// asked for.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Tone::Wave WaveOf(const std::string& name) {
  if (name == "sine") return Tone::Wave::Sine;
  if (name == "square") return Tone::Wave::Square;
  if (name == "noise") return Tone::Wave::Noise;
  throw std::invalid_argument("a wave is sine, square or noise");
}

std::vector<float> RenderTone(const Tone& tone) {
  const auto total = static_cast<int64_t>(std::llround(tone.seconds * tone.sampleRate));
  // At least one sample comes out, even for a length of zero, so the divisions below have
  // something to share.
  std::vector<float> out(static_cast<size_t>(std::max<int64_t>(total, 1)), 0.0f);
  const size_t notes = std::max<size_t>(tone.notes.size(), 1);
  // The division rounds down and the last note takes the rest: 10 samples over 3 notes give 3, 3
  // and 4. Sample 9 would fall in a fourth note (9 / 3 = 3), which the clamp to notes - 1 brings
  // back to the last.
  const auto perNote = static_cast<int64_t>(out.size() / notes);
  const double pi = 3.14159265358979323846;
  uint32_t noise = 0x2545F491u;
  float held = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t n = std::min(static_cast<size_t>(perNote == 0 ? 0 : static_cast<int64_t>(i) / perNote), notes - 1);
    const double f = tone.notes.empty() ? 440.0 : tone.notes[n];
    const double t = static_cast<double>(i) / tone.sampleRate;
    const double local = static_cast<double>(static_cast<int64_t>(i) - static_cast<int64_t>(n) * perNote) / tone.sampleRate;
    const double length = n + 1 == notes ? static_cast<double>(out.size() - n * static_cast<size_t>(perNote)) / tone.sampleRate
                                         : static_cast<double>(perNote) / tone.sampleRate;
    double v = 0.0;
    switch (tone.wave) {
      case Tone::Wave::Sine:
        v = std::sin(2.0 * pi * f * t);
        break;
      case Tone::Wave::Square:
        v = std::sin(2.0 * pi * f * t) >= 0.0 ? 0.6 : -0.6;
        break;
      case Tone::Wave::Noise: {
        // New noise values at the note's rate, held in between.
        const auto step = static_cast<size_t>(std::max(1.0, tone.sampleRate / std::max(f, 1.0)));
        // Steps count from the start of the clip, so sample 0 draws at once. At 22050 samples a
        // second and 440, a value holds for 50 samples.
        if (i % step == 0) {
          noise = noise * 1664525u + 1013904223u;
          // The top 24 bits, 0 to 16777215, map to -1 up to just under 1.
          held = static_cast<float>(static_cast<double>(noise >> 8) / 8388608.0 - 1.0);
        }
        v = held;
        break;
      }
    }
    double env = 1.0;
    if (tone.attack > 0.0 && local < tone.attack) env = local / tone.attack;
    // Where a short note's rise and fall overlap, the lower of the two wins, so the level does not
    // jump.
    if (tone.release > 0.0 && length - local < tone.release) env = std::min(env, std::max(0.0, (length - local) / tone.release));
    out[i] = static_cast<float>(v * env * tone.volume);
  }
  return out;
}

std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int32_t channels, int32_t sampleRate,
                               int32_t serial) {
  if (channels < 1 || channels > 8) throw std::runtime_error("a clip has 1 to 8 channels");
  const auto perFrame = static_cast<size_t>(channels);
  // Samples that do not fill a whole frame are dropped: 5 samples in 2 channels make 2 frames.
  const size_t frames = samples.size() / perFrame;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, sampleRate, 0.1f) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("the Vorbis encoder refuses the sample rate");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  std::vector<uint8_t> out;
  ogg_packet header, comments, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  // Flushing closes the page after the three header packets, as Vorbis requires the audio to begin
  // on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

  const size_t chunk = 1024;
  size_t done = 0;
  bool eos = false;
  // The page marked as last ends the loop, not the last sample: the encoder still holds blocks
  // when the frames run out.
  while (!eos) {
    const size_t n = std::min(chunk, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        for (size_t c = 0; c < perFrame; ++c) buffer[c][i] = samples[(done + i) * perFrame + c];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // the end of the stream
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          Append(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  // The info goes last because the encoder state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace democontent
