/*
 * Reads a sprite-animation bank from a binary stream and answers which sprite a layer shows at a
 * given frame. Loading packs the key records into shared tables, then derives one rectangle per
 * frame, then reads trailing chunks that may carry pixel rectangles. A look-up goes from lookUp
 * through the optional cache to compute, which finds the key or interpolates between two, and on
 * to unpackFrame, which widens the packed record and applies mirroring. Frame numbers from 10000
 * up mean the mirrored form of the frame modulo 10000. Look-ups reuse buffers held by the bank or
 * the thread.
 */
#include "framework/io/resource/Seb.h"

#include <algorithm>
#include <string>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/DataInputStream.h"
#include "framework/runtime/util/IllegalFileException.h"

namespace orvel {

namespace {

// The one-byte entry number of an overflow record (and of a frame's
// rectangle group) addresses this many entries; a bank needing more would
// have its later records point at earlier entries.
constexpr int32_t kMaxOverflow = 256;
// Least bytes one layer header and one record take in each version.
constexpr int32_t kLayerBytes[2] = {4, 2};
// Version 0 stores ten shorts. Version 1 stores at least frame, texture, x, y, width and height as
// shorts plus the blend byte, 13 bytes; colour, u, v and flags come on top where present.
constexpr int32_t kRecordBytes[2] = {20, 13};

String Text(const std::string& s) { return String(s); }

[[noreturn]] void Damaged(const std::string& what) {
  throw IllegalFileException(Text("damaged sprite bank: " + what));
}

// A count read from the bank must fit in the bytes still to come, when the
// stream can tell how many those are; tables grow only as bytes arrive, so a
// stream that cannot tell still fails at its end rather than by allocating.
void CheckRoom(const InputStreamPtr& in, int64_t count, int32_t each, const char* what) {
  const int32_t available = in->Available();
  // An answer of 0 is taken as "cannot tell" and passes. The count is 64 bits wide, so the product
  // cannot overflow: 100 records of version 1 need 1300 bytes.
  if (available > 0 && count * each > available) {
    Damaged(std::string(what) + " count " + std::to_string(count) + " needs at least " +
            std::to_string(count * each) + " bytes, " + std::to_string(available) + " remain");
  }
}

// 32-bit products that wrap as the platform's int arithmetic does.
int32_t Mul32(int32_t a, int32_t b) {
  // Unsigned multiplication wraps by definition, while signed overflow would be undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Fixed-point interpolation with 12 fraction bits, f0 and f1 being different frames. From 10 at
// frame 0 to 18 at frame 4, the step is 8 * 4096 / 4 = 8192, so frame 1 gives 10 + 8192 / 4096 =
// 12.
int32_t Interpolate(int32_t a, int32_t b, int32_t f0, int32_t f1, int32_t c) {
  const int32_t step = sys::Div(Mul32(b - a, 4096), f1 - f0);
  return a + sys::Div(Mul32(step, c - f0), 4096);
}

// Reflects a span about 0 and returns its new start: position 3 with size 10 becomes -13. An odd
// size is halved rounding down, so 3 with size 5 becomes -7. Applying it twice gives the position
// back.
int32_t Mirror(int32_t pos, int32_t size) { return -2 * (size / 2) - pos; }

int16_t Low16(int32_t v) { return static_cast<int16_t>(v); }

bool FitsSigned8(int32_t v) { return v >= -128 && v <= 127; }
bool FitsUnsigned8(int32_t v) { return v >= 0 && v <= 255; }

// Shared by the banks used on this thread: scratch records for interpolation, and the buffers
// behind the Local look-ups.
thread_local Seb::WorkStaticValue t_work;

}  // namespace

// ---------------------------------------------------------------- loading

Seb::Seb(const ByteArray& data) {
  initBank();
  _load(data);
}

Seb::Seb(const InputStreamPtr& stream) {
  initBank();
  _load(stream);
}

// A copy shares the record and rectangle tables and gets its own work buffers. The current frame,
// the cache and the mirroring are not taken over. Loading replaces tables whole and Dispose drops
// only the bank's own reference, so neither disturbs the other bank.
Seb::Seb(const Seb& seb)
    : sys::Object(),
      name_(seb.name_),
      resource_(seb.resource_),
      maxFrame_(seb.maxFrame_),
      records_(seb.records_),
      boundingRect_(seb.boundingRect_),
      frameRects_(seb.frameRects_),
      pixelBoundingRects_(seb.pixelBoundingRects_) {
  initBank();
}

Seb::~Seb() {
  // A bank gone before the next repaint is not advanced.
  for (size_t i = 0; i < thisFrameRenderSebCount_; ++i) {
    // The entry is nulled, not removed, so the count and the other positions stay as they are.
    if (thisFrameRenderSebs_[i] == this) thisFrameRenderSebs_[i] = nullptr;
  }
}

void Seb::initBank() {
  pixelBoundingRect_ = Rect::Null;
  threadLocal_.reset();
  GetWorkValue();
}

void Seb::_load(const ByteArray& data) {
  auto in = std::make_shared<ByteArrayInputStream>(data);
  // The guard closes the stream also when the bank turns out to be damaged.
  auto closing = sys::ScopeGuard([&] { in->Close(); });
  _load(in);
}

void Seb::_load(const InputStreamPtr& stream) {
  // The old content goes first, so a null stream or a damaged record leaves the bank with no
  // layers and no frames.
  Dispose();
  if (!stream) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'stream')");
  auto in = std::make_shared<DataInputStream>(stream);

  int32_t version = 0;
  int32_t layers = 0;
  // A negative first byte is the negated version, with the layer count in the next short: -1 means
  // version 1. Otherwise the byte is the high half of a version 0 layer count, so bytes 1 and 4
  // mean 260 layers.
  const int32_t first = in->ReadByte();
  if (first < 0) {
    version = -first;
    layers = in->ReadShort();
  } else {
    layers = first * 256 + in->ReadUnsignedByte();
  }
  if (version > 1) Damaged("unknown version " + std::to_string(version));
  if (layers < 0) Damaged("negative layer count " + std::to_string(layers));
  // May be 0 or -1 as well as a real count; Frame gives both a meaning of their own.
  const int32_t frameCount = in->ReadShort();
  CheckRoom(stream, layers, kLayerBytes[version], "layer");

  auto records = std::make_shared<Records>();
  // One work record serves every record of the file: fields a record does
  // not store keep the previous record's values.
  int32_t frame = 0, tex = 0, u = 0, v = 0, w = 0, h = 0, x = 0, y = 0;
  int32_t mirrorU = 0, mirrorV = 0, blend = 0, color = 0;
  for (int32_t layer = 0; layer < layers; ++layer) {
    // A layer stores just its first record's index; it ends where the next one begins, or at the
    // end of the table. Layers of 3, 0 and 2 records give heads 0, 3, 3.
    records->layerHeads.push_back(static_cast<int32_t>(records->frames.size()));
    const int32_t n = in->ReadShort();
    // Version 0 has a second short in the layer header. It is not used, but must be read to reach
    // the first record.
    if (version == 0) in->ReadShort();
    if (n < 0) Damaged("negative record count " + std::to_string(n) + " in layer " + std::to_string(layer));
    CheckRoom(stream, n, kRecordBytes[version], "record");
    for (int32_t r = 0; r < n; ++r) {
      if (version == 0) {
        frame = in->ReadShort();
        tex = in->ReadShort();
        u = in->ReadShort();
        v = in->ReadShort();
        w = in->ReadShort();
        h = in->ReadShort();
        x = in->ReadShort();
        y = in->ReadShort();
        // The last two shorts have two uses. For an image they are the mirror flags. For a
        // negative texture id they hold the blend selector and red, then green and blue: 0x20FF
        // and 0x8000 give blend 1 and colour 0x80FF8000.
        const int32_t ninth = in->ReadShort();
        const int32_t tenth = in->ReadShort();
        blend = 0;
        color = -1;
        mirrorU = ninth;
        mirrorV = tenth;
        if (tex < 0) {
          int32_t alpha = 0xFF;
          switch ((ninth >> 8) & 0xFF) {
            case 0x20: blend = 1; alpha = 0x80; break;
            case 0x40: blend = 2; alpha = 0x80; break;
            case 0x80: blend = 3; alpha = 0x80; break;
            default: break;
          }
          color = static_cast<int32_t>(static_cast<uint32_t>(alpha) << 24 |
                                       static_cast<uint32_t>(ninth & 0xFF) << 16 |
                                       static_cast<uint32_t>(tenth & 0xFFFF));
          mirrorU = 0;
          mirrorV = 0;
        }
      } else {
        frame = in->ReadShort();
        tex = in->ReadShort();
        x = in->ReadShort();
        y = in->ReadShort();
        blend = in->ReadUnsignedByte();
        mirrorU = 0;
        mirrorV = 0;
        // The colour is present just for these ids and for blended images; reading it in other
        // cases would shift the fields that follow.
        if ((tex >= -6 && tex <= -2) || (tex >= 0 && blend != 0)) {
          uint32_t argb = 0;
          for (int32_t i = 0; i < 4; ++i) argb = argb << 8 | static_cast<uint32_t>(in->ReadUnsignedByte());
          color = static_cast<int32_t>(argb);
        }
        // Records without a texture position skip u and v, which then keep the values of the
        // record before.
        if (tex >= 0 || tex == TEXID_HIDELINE) {
          u = in->ReadShort();
          v = in->ReadShort();
        }
        w = in->ReadShort();
        h = in->ReadShort();
        if (tex >= 0) {
          // Bit 0 mirrors u and bit 1 mirrors v, so a value of 2 mirrors v alone.
          const int32_t flags = in->ReadByte();
          mirrorU = flags & 1;
          mirrorV = (flags >> 1) & 1;
        }
      }
      // Blend 1 at alpha 255 is stored as blend 0, which lets the record stay compact if its other
      // values fit.
      if (blend == 1 && ((static_cast<uint32_t>(color) >> 24) & 0xFF) == 0xFF) blend = 0;

      // Packing. -128 in the first byte marks an overflow record, so a
      // texture id of -128 cannot stay compact.
      records->frames.push_back(Low16(frame));
      int8_t bytes[SPBUF_END] = {
          static_cast<int8_t>(tex), static_cast<int8_t>(x), static_cast<int8_t>(y),
          static_cast<int8_t>(u),   static_cast<int8_t>(v), static_cast<int8_t>(w),
          static_cast<int8_t>(h),   static_cast<int8_t>(blend | mirrorV << 5 | mirrorU << 6)};
      // Positions must fit a signed byte, texture coordinates and sizes an unsigned one: u = 200
      // stays compact, x = 200 does not. A blended record needs room for its colour and so is
      // never compact.
      const bool compact = blend == 0 && tex != TEXID_HIDELINE && tex != TEXID_LINE &&
                           tex != TEXID_RECT && tex != TEXID_FRECT && tex != -128 &&
                           FitsSigned8(tex) && FitsSigned8(x) && FitsSigned8(y) && FitsUnsigned8(u) &&
                           FitsUnsigned8(v) && FitsUnsigned8(w) && FitsUnsigned8(h);
      if (!compact) {
        // Seven shorts are appended per overflow record, so with 14 already stored the next entry
        // is number 2.
        const auto entry = static_cast<int32_t>(records->bufferEx.size() / SPBUFEX_END);
        if (entry >= kMaxOverflow) {
          Damaged("more than " + std::to_string(kMaxOverflow) + " overflow records");
        }
        const auto argb = static_cast<uint32_t>(color);
        // After the marker the byte slots are reused: x holds the entry number, and y, u, v and w
        // hold the colour. The flag byte keeps its meaning in both forms.
        bytes[SPBUF_TEX] = -128;
        bytes[SPBUF_X] = static_cast<int8_t>(entry);
        bytes[SPBUF_Y] = static_cast<int8_t>(argb >> 24);
        bytes[SPBUF_U] = static_cast<int8_t>(argb >> 16);
        bytes[SPBUF_V] = static_cast<int8_t>(argb >> 8);
        bytes[SPBUF_W] = static_cast<int8_t>(argb);
        for (const int32_t value : {tex, x, y, u, v, w, h}) records->bufferEx.push_back(Low16(value));
      }
      // Added in step with `frames`, so record i starts at byte i * SPBUF_END.
      records->buffer.insert(records->buffer.end(), bytes, bytes + SPBUF_END);
    }
  }

  maxFrame_ = frameCount;
  // The records are published once they have been read completely. The order of the calls below
  // matters: the rectangles need the records and the frame count, and the chunks fall back on the
  // rectangles.
  records_ = std::move(records);
  GetWorkValue();
  makeFrameRects();
  readChunks(in);
}

// Builds the rectangle of each frame in three passes: collect the frame spans in which layers have
// records, unite the visible records per frame, then pack the results and the bank's own
// rectangle.
void Seb::makeFrameRects() {
  const int32_t frames = std::max(maxFrame_, 0);
  // A layer has records only where the frame number (mod 10000: frames from
  // 10000 on are the mirrored ones) lies within its key span, first to last
  // key. Count the look-ups those spans need before doing any of them.
  struct Span {
    int32_t layer, from, to;
  };
  std::vector<Span> spans;
  int64_t work = 0;
  for (int32_t layer = 0; layer < GetLayersNum(); ++layer) {
    const size_t next = static_cast<size_t>(layer) + 1;
    const auto begin = static_cast<size_t>(records_->layerHeads[static_cast<size_t>(layer)]);
    const size_t end = next < records_->layerHeads.size() ? static_cast<size_t>(records_->layerHeads[next])
                                                          : records_->frames.size();
    if (begin >= end) continue;
    const int32_t first = std::max<int32_t>(records_->frames[begin], 0);
    const int32_t last = std::min<int32_t>(records_->frames[end - 1], kFlipFrame - 1);
    // The key span repeats once per block of 10000 frames. Keys 5 to 20 in a bank of 10010 frames
    // give the spans 5 to 20 and 10005 to 10009.
    for (int32_t base = 0; first <= last && base < frames; base += kFlipFrame) {
      const int32_t from = base + first;
      const int32_t to = std::min(base + last, frames - 1);
      if (from > to) continue;
      spans.push_back({layer, from, to});
      work += to - from + 1;
      // Checked while counting, before the per-frame tables are allocated.
      if (work > MAX_RECT_WORK) {
        Damaged("frame rectangles need more than " + std::to_string(MAX_RECT_WORK) + " record look-ups (" +
                std::to_string(frames) + " frames, " + std::to_string(GetLayersNum()) + " layers)");
      }
    }
  }
  // Per frame: left, top, right, bottom of the visible records, and whether
  // there is one. The records are those GetSpritesLocal gives (loading sets no
  // cache); the union does not depend on the order of the layers.
  std::vector<std::array<int32_t, 4>> edges(static_cast<size_t>(frames));
  std::vector<uint8_t> any(static_cast<size_t>(frames), 0);
  std::array<int32_t, SP_END> record{};
  for (const Span& span : spans) {
    for (int32_t f = span.from; f <= span.to; ++f) {
      if (!compute(f % kFlipFrame, f > kFlipFrame - 1, span.layer, record.data())) continue;
      const int32_t* s = record.data();
      const int32_t tex = s[SP_TEX_ID];
      if (tex == TEXID_NONE || tex == TEXID_HIDELINE || tex == TEXID_HIDERECT) continue;
      const int32_t sx = s[SP_TRANS_X], sy = s[SP_TRANS_Y];
      // Right and bottom are exclusive edges, so width and height later come out as plain
      // differences.
      const int32_t ex = sx + s[SP_W], ey = sy + s[SP_H];
      auto& e = edges[static_cast<size_t>(f)];
      // The first visible record sets the edges; starting from the zeros instead would pull the
      // origin into the union.
      if (any[static_cast<size_t>(f)] == 0) {
        e = {sx, sy, ex, ey};
        any[static_cast<size_t>(f)] = 1;
      } else {
        e = {std::min(e[0], sx), std::min(e[1], sy), std::max(e[2], ex), std::max(e[3], ey)};
      }
    }
  }

  auto rects = std::make_shared<FrameRects>();
  rects->rects.reserve(static_cast<size_t>(frames) * 4);
  int32_t bankL = 0, bankT = 0, bankR = 0, bankB = 0;
  for (int32_t f = 0; f < frames; ++f) {
    // A frame without visible records is (0, 0, 0, 0).
    const auto [l, t, r, b] = edges[static_cast<size_t>(f)];
    const int32_t values[4] = {l, t, r - l, b - t};
    // Four signed bytes suffice for a small rectangle. A left edge of exactly -128 takes the large
    // form too, because that value is the marker.
    if (FitsSigned8(values[0]) && FitsSigned8(values[1]) && FitsSigned8(values[2]) &&
        FitsSigned8(values[3]) && values[0] != -128) {
      for (const int32_t value : values) rects->rects.push_back(static_cast<int8_t>(value));
    } else {
      // The large form keeps the marker and a group number in the byte table and the full values
      // aside: a width of 200 in the first such frame gives -128, 0, 0, 0. Both forms take four
      // bytes, so frame f starts at 4 * f.
      const auto group = static_cast<int32_t>(rects->rectsEx.size() / 4);
      if (group >= kMaxOverflow) Damaged("more than " + std::to_string(kMaxOverflow) + " large frame rectangles");
      rects->rects.push_back(-128);
      rects->rects.push_back(static_cast<int8_t>(group));
      rects->rects.push_back(0);
      rects->rects.push_back(0);
      for (const int32_t value : values) rects->rectsEx.push_back(Low16(value));
    }
    if (f == 0) {
      bankL = l, bankT = t, bankR = r, bankB = b;
    } else {
      bankL = std::min(bankL, l), bankT = std::min(bankT, t);
      bankR = std::max(bankR, r), bankB = std::max(bankB, b);
    }
  }
  auto field = [](int32_t value) { return static_cast<uint64_t>(static_cast<uint16_t>(value)); };
  // Left, top, width and height take 16 bits each, from the top down. The cast to uint16_t keeps
  // the sign bits of a negative edge out of its neighbours: -1 is stored as 0xFFFF.
  boundingRect_ = static_cast<int64_t>(field(bankL) << 48 | field(bankT) << 32 |
                                       field(bankR - bankL) << 16 | field(bankB - bankT));
  frameRects_ = std::move(rects);
}

void Seb::readChunks(const InputStreamPtr& in) {
  while (in->Available() > 0) {
    const ByteArray chunk = StreamUtil::Read(in, true);
    // Chunks that are too short or carry another tag are passed over, as the whole chunk has been
    // read by then.
    if (chunk.Length() < 4 || chunk[0] != 'R' || chunk[1] != 'E' || chunk[2] != 'C' || chunk[3] != 'T') continue;
    auto body = std::make_shared<DataInputStream>(
        std::make_shared<ByteArrayInputStream>(chunk, 4, chunk.Length() - 4));
    const int32_t count = body->ReadShort();
    auto rects = std::make_shared<std::vector<Rect>>();
    const int32_t frames = std::max(maxFrame_, 0);
    rects->reserve(static_cast<size_t>(frames));
    for (int32_t f = 0; f < frames; ++f) {
      // Frames beyond the chunk's count get the rectangle derived from their records, so the table
      // covers the whole bank. Entries beyond the frame count are left unread.
      if (f < count) {
        const int32_t x = body->ReadShort();
        const int32_t y = body->ReadShort();
        const int32_t w = body->ReadShort();
        const int32_t h = body->ReadShort();
        rects->emplace_back(x, y, w, h);
      } else {
        rects->push_back(GetBRect(f));
      }
    }
    pixelBoundingRects_ = std::move(rects);
  }
}

// Drops this bank's hold on the records; a copy that shares them keeps them alive. The cache must
// go as well, since its slots are laid out for the old layers.
void Seb::Dispose() {
  currentFrame_ = 0;
  maxFrame_ = 0;
  cache_.clear();
  pixelBoundingRects_.reset();
  records_.reset();
}

// ---------------------------------------------------------------- records

int32_t Seb::GetLayersNum() const {
  return records_ ? static_cast<int32_t>(records_->layerHeads.size()) : 0;
}

void Seb::checkLayer(int32_t lineNo) const {
  // Without records the layer count is 0, so this also stops a look-up in a disposed bank before
  // it touches the tables.
  if (lineNo < 0 || lineNo >= GetLayersNum()) sys::ThrowIndexOutOfRange();
}

// Widens one packed record into the SP_* fields and applies the mirroring. `index` counts records
// through the whole bank; it is not a frame number.
void Seb::unpackFrame(int32_t index, int32_t* sp, bool flip) const {
  const Records& rec = *records_;
  if (index < 0 || static_cast<size_t>(index) >= rec.frames.size()) sys::ThrowIndexOutOfRange();
  const int8_t* b = rec.buffer.data() + static_cast<size_t>(index) * SPBUF_END;
  sp[SP_FRAME_NO] = rec.frames[static_cast<size_t>(index)];
  int32_t tex = 0, x = 0, y = 0, u = 0, v = 0, w = 0, h = 0;
  if (b[SPBUF_TEX] == -128) {
    sp[SP_COLOR] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(b[SPBUF_Y])) << 24 |
                                        static_cast<uint32_t>(static_cast<uint8_t>(b[SPBUF_U])) << 16 |
                                        static_cast<uint32_t>(static_cast<uint8_t>(b[SPBUF_V])) << 8 |
                                        static_cast<uint32_t>(static_cast<uint8_t>(b[SPBUF_W])));
    // The entry number is read back as unsigned, so entries 128 to 255 are reachable.
    const int16_t* e = rec.bufferEx.data() + static_cast<size_t>(static_cast<uint8_t>(b[SPBUF_X])) * SPBUFEX_END;
    tex = e[SPBUFEX_TEX], x = e[SPBUFEX_X], y = e[SPBUFEX_Y];
    u = e[SPBUFEX_U], v = e[SPBUFEX_V], w = e[SPBUFEX_W], h = e[SPBUFEX_H];
  } else {
    tex = b[SPBUF_TEX], x = b[SPBUF_X], y = b[SPBUF_Y];
    u = static_cast<uint8_t>(b[SPBUF_U]), v = static_cast<uint8_t>(b[SPBUF_V]);
    w = static_cast<uint8_t>(b[SPBUF_W]), h = static_cast<uint8_t>(b[SPBUF_H]);
  }
  // The low four bits are the blend, bit 5 mirrors v and bit 6 mirrors u: 0x42 is blend 2 with u
  // mirrored.
  const int32_t flags = static_cast<uint8_t>(b[SPBUF_FLAG]);
  int32_t reverseU = (flags >> 6) & 1;
  int32_t reverseV = (flags >> 5) & 1;
  bool vertical = IsFlipVertical();
  // A mirrored frame in a horizontally mirrored bank cancels out, hence the comparison. Mirroring
  // toggles the record's own flag, so a record already mirrored turns back.
  if (flip != IsFlipHorizontal()) {
    reverseU ^= 1;
    // This kind has x, u and w negated instead of being moved by its size. Vertical mirroring is
    // handled here too and must not run again below.
    if (tex == TEXID_HIDELINE) {
      x = -x, u = -u, w = -w;
      if (vertical) {
        reverseV ^= 1;
        y = -y, v = -v, h = -h;
      }
      vertical = false;  // done above
    } else {
      x = Mirror(x, w);
    }
  }
  if (vertical) {
    reverseV ^= 1;
    if (tex == TEXID_HIDELINE) {
      y = -y, v = -v, h = -h;
    } else {
      y = Mirror(y, h);
    }
  }
  sp[SP_TEX_ID] = tex;
  sp[SP_U] = u;
  sp[SP_V] = v;
  sp[SP_W] = w;
  sp[SP_H] = h;
  sp[SP_TRANS_X] = x;
  sp[SP_TRANS_Y] = y;
  sp[SP_REVERS_U] = reverseU;
  sp[SP_REVERS_V] = reverseV;
  sp[SP_BLEND] = flags & 0x0F;
}

// Unpacks into the caller's array, which needs room for SP_END values. A bank without records
// reports the index as out of range.
IntArray Seb::ConvBufferToSprite(int32_t index, const IntArray& sprite, bool flip) const {
  if (sprite.IsNull()) sys::ThrowNullReference();
  if (sprite.Length() < SP_END) sys::ThrowIndexOutOfRange();
  if (!records_) sys::ThrowIndexOutOfRange();
  unpackFrame(index, sprite.Data(), flip);
  return sprite;
}

// Finds the layer's record for frame `c` and writes it to `out`, or returns false, with `out`
// untouched, when `c` lies outside the layer's keys. It needs a valid layer and keys in ascending
// order.
bool Seb::compute(int32_t c, bool mirror, int32_t lineNo, int32_t* out) const {
  const Records& rec = *records_;
  const auto layer = static_cast<size_t>(lineNo);
  const int32_t begin = rec.layerHeads[layer];
  const int32_t end = layer + 1 < rec.layerHeads.size() ? rec.layerHeads[layer + 1]
                                                         : static_cast<int32_t>(rec.frames.size());
  if (begin >= end) return false;
  const int16_t* frames = rec.frames.data();
  if (c < frames[begin] || c > frames[end - 1]) return false;
  int32_t lo = begin;
  int32_t hi = end - 1;
  if (c >= 2) {
    // Halves the range until two keys remain. With keys 0, 10, 20, 30 and c = 15 it narrows to 10
    // and 20, and the scan below stops at 20.
    while (hi - lo + 1 >= 3) {
      const int32_t mid = lo + (hi - lo) / 2;
      const int32_t f = frames[mid];
      if (f == c) break;
      if (f < c) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
  }
  // frames[lo] <= c and frames[end - 1] >= c, so the scan stops inside the
  // layer; a key not at c has one before it, below c.
  int32_t k = lo;
  while (frames[k] < c) ++k;
  if (frames[k] == c) {
    unpackFrame(k, out, mirror);
  } else {
    // Both neighbours are unpacked with the same mirroring, so the interpolation runs between
    // mirrored positions.
    int32_t* sp1 = t_work.getSprite_sp1.data();
    int32_t* sp2 = t_work.getSprite_sp2.data();
    unpackFrame(k - 1, sp1, mirror);
    unpackFrame(k, sp2, mirror);
    const int32_t f0 = frames[k - 1];
    const int32_t f1 = frames[k];
    // Texture, size, blend and flags come from the earlier key; the frame number and position are
    // then replaced.
    std::copy(sp1, sp1 + SP_END, out);
    out[SP_FRAME_NO] = c;
    out[SP_TRANS_X] = Interpolate(sp1[SP_TRANS_X], sp2[SP_TRANS_X], f0, f1, c);
    out[SP_TRANS_Y] = Interpolate(sp1[SP_TRANS_Y], sp2[SP_TRANS_Y], f0, f1, c);
  }
  // Toggles the texture's mirroring alone; the position stays.
  if (flipU_) out[SP_REVERS_U] ^= 1;
  return true;
}

// Looks in the layer's cache first, when there is one, and computes the record otherwise. Frame
// 10005 is looked up as key 5, mirrored. The result is null where the layer has no record.
IntArray Seb::lookUp(int32_t frameNo, int32_t lineNo, const IntArray& work) {
  checkLayer(lineNo);
  const int32_t c = frameNo % kFlipFrame;
  const bool mirror = frameNo > kFlipFrame - 1;
  IntArray target = work;
  if (!cache_.empty()) {
    std::vector<IntArray>& slots = cache_[static_cast<size_t>(lineNo)];
    for (size_t i = 0; i < slots.size(); ++i) {
      const int32_t f = slots[i].Data()[SP_FRAME_NO];
      // -1 marks a slot without a record, and the search ends there.
      if (f == -1) break;
      if (f == c) {
        // A hit moves to the front, so slots not asked for lately drift to the end.
        std::rotate(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(i),
                    slots.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return slots.front();
      }
    }
    // A miss reuses the last slot, moved to the front, in place of the work buffer.
    std::rotate(slots.begin(), slots.end() - 1, slots.end());
    target = slots.front();
  }
  if (!compute(c, mirror, lineNo, target.Data())) return {};
  return target;
}

IntArray Seb::GetSprite(int32_t frameNo, int32_t lineNo) {
  checkLayer(lineNo);
  return lookUp(frameNo, lineNo, GetWorkValue().works[static_cast<size_t>(lineNo)]);
}

const Array<IntArray>& Seb::GetSprites(int32_t frameNo) {
  WorkValue& work = GetWorkValue();
  const int32_t layers = GetLayersNum();
  for (int32_t i = 0; i < layers; ++i) {
    // One buffer per layer lets the results of a whole frame stand side by side; a layer without a
    // record gives a null entry.
    work.result[i] = lookUp(frameNo, i, work.works[static_cast<size_t>(i)]);
  }
  return work.result;
}

const Array<Sprite>& Seb::Get(int32_t frameNo) {
  const Array<IntArray>& sprites = GetSprites(frameNo);
  // The layer count has not changed since the call above, so this is the same work value and
  // `sprites` stays valid.
  WorkValue& work = GetWorkValue();
  for (int32_t i = 0; i < sprites.Length(); ++i) work.result2[i] = Sprite(sprites[i]);
  return work.result2;
}

Seb::WorkStaticValue& Seb::GetWorkStaticValue() { return t_work; }

namespace {

// The thread's buffers for banks of `layers` layers, made on first use.
std::vector<IntArray>& LocalWorks(int32_t layers) {
  auto n = static_cast<size_t>(layers);
  // Buffers are indexed by layer count: a first bank of 5 layers grows the table to 6 entries.
  // Banks with equal counts share buffers on a thread, so a result holds until the next local
  // look-up there.
  if (t_work.works.size() <= n) {
    t_work.works.resize(n + 1);
    t_work.result.resize(n + 1);
  }
  std::vector<IntArray>& works = t_work.works[n];
  if (works.size() != n) {
    works.clear();
    for (size_t i = 0; i < n; ++i) works.emplace_back(Seb::SP_END);
    t_work.result[n] = Array<IntArray>(layers);
  }
  return works;
}

}  // namespace

IntArray Seb::GetSpriteLocal(int32_t frameNo, int32_t lineNo) {
  checkLayer(lineNo);
  return lookUp(frameNo, lineNo, LocalWorks(GetLayersNum())[static_cast<size_t>(lineNo)]);
}

const Array<IntArray>& Seb::GetSpritesLocal(int32_t frameNo) {
  const int32_t layers = GetLayersNum();
  std::vector<IntArray>& works = LocalWorks(layers);
  Array<IntArray>& result = t_work.result[static_cast<size_t>(layers)];
  for (int32_t i = 0; i < layers; ++i) result[i] = lookUp(frameNo, i, works[static_cast<size_t>(i)]);
  return result;
}

Seb::WorkValue& Seb::GetWorkValue() {
  const int32_t layers = GetLayersNum();
  // Rebuilt when the layer count differs, as after a load; references to the earlier buffers end
  // with it.
  if (!threadLocal_ || static_cast<int32_t>(threadLocal_->works.size()) != layers) {
    auto work = std::make_unique<WorkValue>();
    for (int32_t i = 0; i < layers; ++i) work->works.emplace_back(SP_END);
    work->result = Array<IntArray>(layers);
    work->result2 = Array<Sprite>(layers);
    threadLocal_ = std::move(work);
  }
  return *threadLocal_;
}

void Seb::Frame() {
  // Stepping by hand is off while the automatic animation runs or common frame updates are
  // stopped.
  if (AutoAnimation.load() || !IApplication::commonFramesUpdate.load()) return;
  // A count of 0 lets the frame number run on, and -1 holds it at 0. Otherwise it wraps: with 10
  // frames, 9 is followed by 0.
  if (maxFrame_ == 0) {
    ++currentFrame_;
  } else if (maxFrame_ == -1) {
    currentFrame_ = 0;
  } else {
    currentFrame_ = sys::Mod(currentFrame_ + 1, maxFrame_);
  }
}

// ---------------------------------------------------------------- rectangles

Rect Seb::GetBRect(int32_t frame) const {
  const int32_t f = frame % kFlipFrame;
  if (!frameRects_ || f < 0 || static_cast<size_t>(f) * 4 >= frameRects_->rects.size()) {
    sys::ThrowIndexOutOfRange();
  }
  const int8_t* b = frameRects_->rects.data() + static_cast<size_t>(f) * 4;
  int32_t x = b[0], y = b[1], w = b[2], h = b[3];
  // The marker sends the look-up to the full-size table, with the second byte as an unsigned group
  // number.
  if (x == -128) {
    const int16_t* e = frameRects_->rectsEx.data() + static_cast<size_t>(static_cast<uint8_t>(b[1])) * 4;
    x = e[0], y = e[1], w = e[2], h = e[3];
  }
  // The stored rectangle is the unmirrored one, so mirroring is applied on reading.
  if (IsFlipFrame(frame) != IsFlipHorizontal()) x = Low16(Mirror(x, w));
  if (IsFlipVertical()) y = Low16(Mirror(y, h));
  return {x, y, w, h};
}

Rect Seb::GetBRect() const {
  const auto b = static_cast<uint64_t>(boundingRect_);
  // The casts to int16_t bring back the sign of the packed fields.
  int32_t x = static_cast<int16_t>(b >> 48);
  int32_t y = static_cast<int16_t>(b >> 32);
  const int32_t w = static_cast<int16_t>(b >> 16);
  const int32_t h = static_cast<int16_t>(b);
  if (IsFlipHorizontal()) x = Low16(Mirror(x, w));
  if (IsFlipVertical()) y = Low16(Mirror(y, h));
  return {x, y, w, h};
}

Rect Seb::GetBRect(int32_t frame, int32_t layer) {
  const IntArray sp = GetSprite(frame, layer);
  // The layer has no record at this frame.
  if (sp.IsNull()) return Rect::Null;
  return {sp[SP_TRANS_X], sp[SP_TRANS_Y], sp[SP_W], sp[SP_H]};
}

std::array<int16_t, 4> Seb::GetBoundingRect(int32_t frame) const {
  const Rect r = GetBRect(frame);
  return {Low16(r.X), Low16(r.Y), Low16(r.Width), Low16(r.Height)};
}

std::array<int32_t, 4> Seb::GetBoundingRect() const {
  const Rect r = GetBRect();
  return {r.X, r.Y, r.Width, r.Height};
}

Rect Seb::GetPixelRect(int32_t frame) const {
  const int32_t f = frame % kFlipFrame;
  if (!pixelBoundingRects_ || f < 0 || static_cast<size_t>(f) >= pixelBoundingRects_->size()) {
    // Without a pixel rectangle for the frame, the one derived from its records is used.
    return GetBRect(frame);
  }
  Rect r = (*pixelBoundingRects_)[static_cast<size_t>(f)];
  if (IsFlipFrame(frame) != IsFlipHorizontal()) r.X = Low16(Mirror(r.X, r.Width));
  if (IsFlipVertical()) r.Y = Low16(Mirror(r.Y, r.Height));
  return r;
}

Rect Seb::GetPixelRect() {
  if (!pixelBoundingRect_.IsEmpty()) return pixelBoundingRect_;
  if (pixelBoundingRects_ && !pixelBoundingRects_->empty()) {
    const std::vector<Rect>& all = *pixelBoundingRects_;
    // The union is taken over edges, because widths cannot be merged directly; mirroring follows
    // once the full width is known.
    int32_t l = all[0].X, t = all[0].Y, r = all[0].GetRight(), b = all[0].GetBottom();
    for (const Rect& e : all) {
      l = std::min(l, e.X), t = std::min(t, e.Y);
      r = std::max(r, e.GetRight()), b = std::max(b, e.GetBottom());
    }
    int32_t x = l, y = t;
    const int32_t w = r - l, h = b - t;
    if (IsFlipHorizontal()) x = Low16(Mirror(x, w));
    if (IsFlipVertical()) y = Low16(Mirror(y, h));
    pixelBoundingRect_ = Rect(x, y, w, h);
  } else {
    pixelBoundingRect_ = GetBRect();
  }
  return pixelBoundingRect_;
}

// ---------------------------------------------------------------- mirroring, cache, queries

void Seb::Reverse(bool u, bool v) {
  // Bit 1 holds the horizontal flip and bit 0 the vertical one.
  flip_ = static_cast<uint8_t>((u ? 2 : 0) | (v ? 1 : 0));
  for (auto& slots : cache_) {
    // Cached records were unpacked with the earlier mirroring, so their slots are marked empty but
    // kept.
    for (IntArray& slot : slots) slot[SP_FRAME_NO] = -1;
  }
}

// Drops a mirroring already in the number, then applies the lowest bit of `flip`: 10005 gives 5
// for 0 and 10005 for 1.
int32_t Seb::GetFlipFrame(int32_t frame, int32_t flip) { return frame % kFlipFrame + (flip & 1) * kFlipFrame; }

// Sets how many records each layer caches; 0 turns the cache off. Call it after loading: the slots
// are laid out for the present layers, and loading clears them.
void Seb::SetCacheSize(int32_t size) {
  if (size < 0) sys::ThrowArgumentOutOfRange("size");
  cache_.clear();
  if (size == 0) return;
  const int32_t layers = GetLayersNum();
  cache_.resize(static_cast<size_t>(layers));
  for (auto& slots : cache_) {
    for (int32_t i = 0; i < size; ++i) {
      IntArray slot(SP_END);
      slot[SP_FRAME_NO] = -1;
      slots.push_back(slot);
    }
  }
}

// True when no layer shows an image or a line or rectangle shape at the frame.
bool Seb::CheckEmpty(int32_t frame) {
  const int32_t layers = GetLayersNum();
  for (int32_t i = 0; i < layers; ++i) {
    const IntArray sp = GetSprite(frame % kFlipFrame, i);
    if (sp.IsNull()) continue;
    const int32_t tex = sp[SP_TEX_ID];
    const bool shape = tex == TEXID_FRECT || tex == TEXID_RECT || tex == TEXID_LINE;
    if (tex < 0 && !shape) continue;
    if (sp[SP_W] == 0 && sp[SP_H] == 0) continue;
    return false;
  }
  return true;
}

Array<std::shared_ptr<Image>> Seb::img() const {
  // The local pointer keeps the pack alive during the access; with no pack the result is an empty
  // array.
  const auto pack = Resource();
  return pack ? pack->img : Array<std::shared_ptr<Image>>();
}

std::shared_ptr<Image> Seb::GetImage(int32_t texId) const {
  const auto pack = Resource();
  return pack ? pack->GetImage(texId) : nullptr;
}

int32_t Seb::GetPixel(int32_t frame, int32_t layer, int32_t x, int32_t y) {
  const IntArray sp = GetSprite(frame, layer);
  if (sp.IsNull() || sp[SP_TEX_ID] < 0) return 0;
  const auto image = GetImage(sp[SP_TEX_ID]);
  // x and y count from the record's corner in the image; mirroring is not applied.
  return image ? image->GetARGBPixel(sp[SP_U] + x, sp[SP_V] + y) : 0;
}

int32_t Seb::GetTextureColor(int32_t frame, int32_t layer) {
  const int32_t black = Graphics::GetColorOfRGB(0, 0, 0);
  const IntArray sp = GetSprite(frame, layer);
  if (sp.IsNull() || sp[SP_TEX_ID] < 0) return black;
  const auto image = GetImage(sp[SP_TEX_ID]);
  // Samples the first texel of the record's area.
  return image ? image->GetARGBPixel(sp[SP_U], sp[SP_V]) : black;
}

String Seb::ToString() const { return String(u"[") + name_ + u"] " + sys::Object::ToString(); }

}  // namespace orvel
