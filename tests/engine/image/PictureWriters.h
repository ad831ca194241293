#pragma once
// Encoders that make test pictures in every layout the decoders must read: a
// small PNG writer of its own (any colour type, bit depth, palette,
// transparency key and interlacing, so the bytes are exactly what a case asks
// for), JPEG through TurboJPEG and GIF through giflib.

#include <cstdint>
#include <vector>

namespace imagetest {

struct PngPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bitDepth = 8;
  uint8_t colorType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  bool interlaced = false;
  std::vector<uint8_t> palette{};  // RGB triples (PLTE)
  std::vector<uint8_t> tRNS{};     // the chunk's bytes as stored
  // One value per sample, pixels row by row from the top, each below 2^bitDepth.
  std::vector<uint16_t> samples{};
};
std::vector<uint8_t> WritePng(const PngPicture& picture);

// Baseline or progressive JPEG of packed RGB rows (top first); `grey` writes
// one luminance channel.
std::vector<uint8_t> WriteJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality,
                               bool progressive = false, bool grey = false);

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  int transparent = -1;             // colour index, -1 for none
  std::vector<uint8_t> palette{};     // local table (RGB triples), empty for none
  std::vector<uint8_t> indices{};     // width * height, rows from the top
};
struct GifPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> palette{};  // global table, empty for none
  std::vector<GifFrame> frames{};
};
std::vector<uint8_t> WriteGif(const GifPicture& picture);

}  // namespace imagetest
