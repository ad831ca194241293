#pragma once
// A small writer of sprite-animation banks: layers of records in either file
// version, and trailing chunks. The content generator and the tests share it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sys/Array.h"

namespace democontent::bank {

// One keyframe as the file stores it. Version 0 stores every field (ninth
// and tenth carry the mirror flags, or blend and colour for shapes);
// version 1 stores only what its texture id needs.
struct Rec {
  int16_t frame = 0;
  int16_t tex = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t u = 0;
  int16_t v = 0;
  int16_t w = 0;
  int16_t h = 0;
  // Version 1.
  uint8_t blend = 0;
  uint32_t color = 0;
  uint8_t flags = 0;  // bit 0 left-right, bit 1 top-bottom
  // Version 0.
  int16_t ninth = 0;
  int16_t tenth = 0;
};

class Writer {
 public:
  std::vector<uint8_t> bytes;

  void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void I16(int32_t v) {
    U8(static_cast<uint32_t>(v) >> 8);
    U8(static_cast<uint32_t>(v));
  }
  void I32(int32_t v) {
    for (int s = 24; s >= 0; s -= 8) U8(static_cast<uint32_t>(v) >> s);
  }

  // The header: version 0 as a two-byte count, version 1 as 0xFF then int16.
  void Header(int32_t version, int32_t layers, int32_t frames) {
    if (version == 0) {
      I16(layers);
    } else {
      U8(static_cast<uint32_t>(-version));
      I16(layers);
    }
    I16(frames);
  }

  void Layer(int32_t version, const std::vector<Rec>& recs) {
    I16(static_cast<int32_t>(recs.size()));
    if (version == 0) I16(0);
    for (const Rec& r : recs) {
      if (version == 0) {
        for (int32_t v : {r.frame, r.tex, r.u, r.v, r.w, r.h, r.x, r.y, r.ninth, r.tenth}) I16(v);
        continue;
      }
      I16(r.frame);
      I16(r.tex);
      I16(r.x);
      I16(r.y);
      U8(r.blend);
      if ((r.tex >= -6 && r.tex <= -2) || (r.tex >= 0 && r.blend != 0)) {
        for (int s = 24; s >= 0; s -= 8) U8(r.color >> s);
      }
      if (r.tex >= 0 || r.tex == -8) {
        I16(r.u);
        I16(r.v);
      }
      I16(r.w);
      I16(r.h);
      if (r.tex >= 0) U8(r.flags);
    }
  }

  // A length-prefixed chunk: the tag, then the body.
  void Chunk(const std::string& tag, const std::vector<uint8_t>& body) {
    I32(static_cast<int32_t>(tag.size() + body.size()));
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
  }

  sys::ByteArray Bytes() const { return sys::ByteArray::From(bytes); }
};

// A whole bank in one call.
inline sys::ByteArray Bank(int32_t version, int32_t frames, const std::vector<std::vector<Rec>>& layers) {
  Writer w;
  w.Header(version, static_cast<int32_t>(layers.size()), frames);
  for (const auto& l : layers) w.Layer(version, l);
  return w.Bytes();
}

// An image record of version 1 at (x, y) with size (w, h).
inline Rec Img(int16_t frame, int16_t x, int16_t y, int16_t w = 4, int16_t h = 4, int16_t tex = 0) {
  Rec r;
  r.frame = frame;
  r.tex = tex;
  r.x = x;
  r.y = y;
  r.w = w;
  r.h = h;
  return r;
}

// The synthetic banks of the drawing tests and the placeholder banks: every
// frame of a font bank is one filled rectangle whose red channel names the
// frame, so the glyph drawn at a place is read back from its pixel.

// The red channel that names frame f.
inline int32_t FrameRed(int32_t frame) { return 8 + frame * 4; }

// The texture id of a record that fills its rectangle with its colour.
constexpr int16_t FILLED_RECT = -2;

// A filled rectangle coloured as frame `named` of a font bank.
inline Rec NamedRect(int16_t frame, int16_t x, int16_t y, int16_t w, int16_t h, int32_t named) {
  Rec r = Img(frame, x, y, w, h, FILLED_RECT);
  r.color = 0xFF000000u | (static_cast<uint32_t>(FrameRed(named)) << 16) | 0x4080u;
  return r;
}

// A one-layer bank of `frames` frames, each a width x height rectangle at
// the origin coloured by FrameRed.
inline sys::ByteArray FontBank(int32_t frames, int16_t width, int16_t height) {
  std::vector<Rec> recs;
  for (int32_t f = 0; f < frames; ++f) recs.push_back(NamedRect(static_cast<int16_t>(f), 0, 0, width, height, f));
  return Bank(1, frames, {recs});
}

// A one-frame bank of `lines` lines, line k a 6 x 6 rectangle at (10 k, 0)
// coloured as frame k of a font bank.
inline sys::ByteArray LineBank(int32_t lines) {
  std::vector<std::vector<Rec>> layers;
  for (int32_t k = 0; k < lines; ++k) layers.push_back({NamedRect(0, static_cast<int16_t>(10 * k), 0, 6, 6, k)});
  return Bank(1, 1, layers);
}

}  // namespace democontent::bank
