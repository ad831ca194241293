/*
 * Builds complete PNG, JPEG and GIF files as byte vectors in memory. For PNG, samples are packed
 * into unfiltered rows, either straight through or pass by pass when interlaced, then deflated and
 * wrapped in chunks that carry their own length and checksum. JPEG and GIF pixels go to the
 * encoder libraries, whose output is copied or streamed into the returned vector. No state
 * outlives a call, and a failing library step surfaces as a std::runtime_error that names it.
 */
#include "tests/engine/image/PictureWriters.h"

#include <gif_lib.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace imagetest {

namespace {

// Most significant byte first, the order PNG uses for all its integers: 258 becomes 00 00 01 02.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The length field counts the body alone, while the CRC covers the type and the body. That is why
// the start is noted after the length is written. Exactly four characters of the type are read.
void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  put32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Samples per pixel. A palette pixel is a single index, so type 3 counts as one channel like grey.
int channelsOf(uint8_t colorType) {
  switch (colorType) {
    case 0: case 3: return 1;
    case 2: return 3;
    case 4: return 2;
    default: return 4;
  }
}

// Appends one filtered (filter "none") row of the given pixels' samples.
void putRow(std::vector<uint8_t>& raw, const PngPicture& p, uint32_t y, uint32_t x0, uint32_t step) {
  const int channels = channelsOf(p.colorType);
  raw.push_back(0);
  uint32_t bits = 0, used = 0;
  for (uint32_t x = x0; x < p.width; x += step) {
    for (int c = 0; c < channels; ++c) {
      // Samples lie interleaved by pixel. The checked access throws std::out_of_range when a
      // picture supplies fewer samples than its size and colour type need.
      const uint16_t v = p.samples.at((static_cast<size_t>(y) * p.width + x) * channels + c);
      if (p.bitDepth == 16) {
        raw.push_back(uint8_t(v >> 8));
        raw.push_back(uint8_t(v));
      } else if (p.bitDepth == 8) {
        raw.push_back(uint8_t(v));
      } else {
        // Depths 1, 2 and 4 fill a byte from its high bits down, and since they divide 8 no sample
        // straddles two bytes.
        bits = bits << p.bitDepth | v;
        used += p.bitDepth;
        if (used == 8) {
          raw.push_back(uint8_t(bits));
          bits = used = 0;
        }
      }
    }
  }
  // A row must end on a whole byte, so the rest is zero padding. At depth 2 the samples 1, 2, 3
  // gather as 011011 with 6 bits used, and the shift by 2 stores 0x6C.
  if (used > 0) raw.push_back(uint8_t(bits << (8 - used)));
}

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// giflib's output callback. UserData is the vector handed to EGifOpen, and returning the full
// count reports that everything was written.
int gifWrite(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib accepts only colour maps whose size is a power of two, so the table is rounded up and
// padded with black. Five colours (15 bytes) take the count from 2 over 4 to 8, leaving three
// black entries. An empty table gives null, meaning no map.
std::unique_ptr<ColorMapObject, MapDeleter> mapOf(const std::vector<uint8_t>& rgb) {
  if (rgb.empty()) return nullptr;
  int count = 2;
  while (count * 3 < static_cast<int>(rgb.size())) count *= 2;
  std::vector<GifColorType> colors(static_cast<size_t>(count), GifColorType{0, 0, 0});
  for (size_t i = 0; i < rgb.size() / 3; ++i) colors[i] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
  return std::unique_ptr<ColorMapObject, MapDeleter>(GifMakeMapObject(count, colors.data()));
}

}  // namespace

std::vector<uint8_t> WritePng(const PngPicture& p) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  put32(header, p.width);
  put32(header, p.height);
  // The two zeros are the compression and filter methods, for which PNG defines no other value.
  header.insert(header.end(), {p.bitDepth, p.colorType, 0, 0, uint8_t(p.interlaced ? 1 : 0)});
  putChunk(out, "IHDR", header);
  if (!p.palette.empty()) putChunk(out, "PLTE", p.palette);
  if (!p.tRNS.empty()) putChunk(out, "tRNS", p.tRNS);
  std::vector<uint8_t> raw;
  if (!p.interlaced) {
    for (uint32_t y = 0; y < p.height; ++y) putRow(raw, p, y, 0, 1);
  } else {
    // Adam7: x start, y start, x step, y step of each pass.
    static constexpr std::array<std::array<uint32_t, 4>, 7> kPasses = {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    for (const auto& [x0, y0, dx, dy] : kPasses) {
      // A pass without columns must add nothing, not even the filter byte putRow starts each row
      // with. A pass without rows needs no test, as its loop does not run.
      if (x0 >= p.width) continue;
      for (uint32_t y = y0; y < p.height; y += dy) putRow(raw, p, y, x0, dx);
    }
  }
  // On input to compress this is the room available, on return the bytes used, hence the resize
  // afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  check(compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size())) == Z_OK, "zlib");
  packed.resize(packedSize);
  putChunk(out, "IDAT", packed);
  putChunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> WriteJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality,
                               bool progressive, bool grey) {
  std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
  check(handle != nullptr, "tjInitCompress");
  // A null buffer with size 0 makes TurboJPEG allocate the output itself. The pitch of 0 in the
  // call means rows of width * 3 bytes without padding.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int flags = progressive ? TJFLAG_PROGRESSIVE : 0;
  const int rc = tjCompress2(handle.get(), rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size,
                             grey ? TJSAMP_GRAY : TJSAMP_444, quality, flags);
  // Takes ownership before the result is checked, so the buffer is freed on a throw as well.
  std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
  check(rc == 0, "tjCompress2");
  return std::vector<uint8_t>(jpeg, jpeg + size);
}

std::vector<uint8_t> WriteGif(const GifPicture& picture) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, gifWrite, &error);
  check(gif != nullptr, "EGifOpen");
  // Selects GIF89a, which the graphics control extension belongs to. It has to come before the
  // screen descriptor, since that call writes the file header.
  EGifSetGifVersion(gif, true);
  bool ok = true;
  {
    // giflib copies the map, so ours may be freed at the end of the block.
    const auto global = mapOf(picture.palette);
    ok = EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, global.get()) == GIF_OK;
  }
  for (const GifFrame& f : picture.frames) {
    // Failures are carried in `ok` instead of thrown, so that the encoder is still closed below
    // before anything is reported.
    if (!ok) break;
    if (f.transparent >= 0) {
      GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, f.transparent};
      GifByteType block[4];
      EGifGCBToExtension(&control, block);
      ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block) == GIF_OK;
    }
    const auto local = mapOf(f.palette);
    ok = ok && EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local.get()) == GIF_OK;
    std::vector<int> order;
    if (f.interlaced) {
      // The four GIF interlace passes as first row and step. A frame of height 5 is sent in the
      // order 0, 4, 2, 1, 3.
      for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = start; y < f.height; y += step) order.push_back(y);
      }
    } else {
      for (int y = 0; y < f.height; ++y) order.push_back(y);
    }
    for (const int y : order) {
      if (!ok) break;
      // EGifPutLine takes a non-const pointer, so it gets a copy of the row.
      std::vector<GifPixelType> line(f.indices.begin() + y * f.width, f.indices.begin() + (y + 1) * f.width);
      ok = EGifPutLine(gif, line.data(), f.width) == GIF_OK;
    }
  }
  const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
  check(ok && closed, "giflib encoder");
  return out;
}

}  // namespace imagetest
