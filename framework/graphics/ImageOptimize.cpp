// Option files (images drawn piece by piece) and palette files of Image.
//
// Most pieces fit in 7 bytes (REF a signed byte, the rest unsigned bytes)
// and most access codes in one byte; the 16-bit forms hold the rest.

#include <algorithm>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Image.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"

namespace orvel {

namespace {

// Marks an empty slot in the 16-bit access table; kNone does the same in the 8-bit one.
constexpr uint16_t kNoneL = 0xFFFF;
constexpr uint8_t kNone = 0xFF;
// Set in an access code when the record lies in the wide table; the low 15 bits are the index.
// Wide record 5 has code 0x8005.
constexpr uint16_t kWideBit = 0x8000;

// Undoes the sign of a stored byte: -56 becomes 200.
int32_t U8(int8_t v) { return static_cast<uint8_t>(v); }

// A count read as a signed byte; the table it sizes cannot be negative.
int32_t CheckedCount(int32_t n) {
  // A byte of 0x80 arrives as -128 and would turn into a huge size when cast for the vector.
  if (n < 0) throw sys::OverflowException();
  return n;
}

// A piece's REF: -1 (the image itself) or an index into the images.
void CheckRef(int32_t ref) {
  if (ref < -1) throw sys::OverflowException();
}

}  // namespace

void Image::LoadOptimize(const ByteArray& data, const Array<std::shared_ptr<Image>>& images) {
  if (data.IsNull()) return;
  const InputStreamPtr stream = std::make_shared<ByteArrayInputStream>(data);
  // Closes the stream even when a damaged file makes the reading below throw.
  const auto closing = sys::ScopeGuard([&] { stream->Close(); });
  LoadOptimize(stream, images);
}

// Works in four steps: read the records of each block, sort them into a narrow and a wide table
// while noting a code per record, pack the codes into bytes if they all fit, then assign the
// members together.
void Image::LoadOptimize(const InputStreamPtr& stream, const Array<std::shared_ptr<Image>>& images) {
  // Everything is read into locals and the image takes it only once the
  // whole file has been read: a damaged file leaves the image as it was
  // (without option data it is drawn whole).
  int16_t blockWidth = 0;
  int16_t blockHeight = 0;
  // The sprite form keeps the grid size the image had.
  int32_t widthNum = optimizeWidthNum_;
  int32_t heightNum = optimizeHeightNum_;
  // The largest record count of any block, and the number of access slots each block gets. It
  // starts at 1, so a block without records still has a slot that reads as none.
  int32_t pass = 1;
  Array<uint8_t> seb;
  Array<int16_t> sebEx;
  std::vector<OptimizeRecord> narrow;
  std::vector<OptimizeRecord> wide;
  // Records of each block (or entry), in file order.
  std::vector<std::vector<OptimizeRecord>> blocks;
  auto readPieces = [&](int32_t count) {
    std::vector<OptimizeRecord> pieces(static_cast<std::size_t>(count));
    for (auto& piece : pieces) {
      for (int32_t& v : piece) v = StreamUtil::ReadShort(stream);
      CheckRef(piece[OPT_REF]);
    }
    return pieces;
  };

  // A first byte of -1 selects the sprite form, so 255 cannot be a block width. Other widths above
  // 127 arrive negative, 200 as -56, and are put right by U8 below.
  blockWidth = StreamUtil::ReadByte(stream);
  if (blockWidth != -1) {
    blockHeight = StreamUtil::ReadByte(stream);
    widthNum = StreamUtil::ReadByte(stream);
    heightNum = StreamUtil::ReadByte(stream);
    blockWidth = static_cast<int16_t>(U8(static_cast<int8_t>(blockWidth)));
    blockHeight = static_cast<int16_t>(U8(static_cast<int8_t>(blockHeight)));
    const int32_t cells = CheckedCount(widthNum) * CheckedCount(heightNum);
    // Cells are stored row by row, the order GetOptimize relies on when it computes bx + by *
    // width.
    for (int32_t i = 0; i < cells; ++i) {
      const int32_t count = CheckedCount(StreamUtil::ReadByte(stream));
      blocks.push_back(readPieces(count));
      pass = std::max(pass, count);
    }
  } else {
    blockHeight = -1;
    const int32_t entries = CheckedCount(StreamUtil::ReadByte(stream));
    seb = Array<uint8_t>(entries * OPTSEB_END);
    std::vector<OptimizeSebEntry> wideEntries;
    for (int32_t e = 0; e < entries; ++e) {
      const int32_t count = CheckedCount(StreamUtil::ReadByte(stream));
      OptimizeSebEntry entry{};
      for (int32_t& v : entry) v = U8(StreamUtil::ReadByte(stream));
      // 255 in the first byte of an entry is the mark for "look in the wide table", so an entry
      // whose real value is 255 has to go there itself.
      if (entry[OPTSEB_U] == 255) {
        seb[e * OPTSEB_END] = 255;
        // The entry count is a signed byte, at most 127, so this index fits in the byte and stays
        // positive when GetOptimizeSeb reads it back as signed.
        seb[e * OPTSEB_END + 1] = static_cast<uint8_t>(wideEntries.size());
        wideEntries.push_back(entry);
      } else {
        for (int32_t k = 0; k < OPTSEB_END; ++k) seb[e * OPTSEB_END + k] = static_cast<uint8_t>(entry[k]);
      }
      blocks.push_back(readPieces(count));
      pass = std::max(pass, count);
    }
    if (!wideEntries.empty()) {
      sebEx = Array<int16_t>(static_cast<int32_t>(wideEntries.size()) * OPTSEB_END);
      for (std::size_t i = 0; i < wideEntries.size(); ++i) {
        for (int32_t k = 0; k < OPTSEB_END; ++k) {
          sebEx[static_cast<int32_t>(i) * OPTSEB_END + k] = static_cast<int16_t>(wideEntries[i][k]);
        }
      }
    }
  }

  // Access table: one slot per record, the rest none.
  Array<uint16_t> access(static_cast<int32_t>(blocks.size()) * pass);
  for (uint16_t& slot : access) slot = kNoneL;
  int32_t largest = -1;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    for (std::size_t k = 0; k < blocks[b].size(); ++k) {
      const OptimizeRecord& r = blocks[b][k];
      // REF is the one field that may be negative, hence its own range and the start at the second
      // field.
      const bool fits = r[OPT_REF] >= -128 && r[OPT_REF] <= 127 &&
                        std::all_of(r.begin() + 1, r.end(), [](int32_t v) { return v >= 0 && v <= 255; });
      uint16_t code = 0;
      if (fits) {
        code = static_cast<uint16_t>(narrow.size());
        narrow.push_back(r);
      } else {
        // Narrow and wide records are numbered separately, and the top bit tells the two apart.
        code = static_cast<uint16_t>(wide.size() | kWideBit);
        wide.push_back(r);
      }
      largest = std::max(largest, static_cast<int32_t>(code & 0x7FFF));
      access[static_cast<int32_t>(b) * pass + static_cast<int32_t>(k)] = code;
    }
  }
  Array<uint8_t> compact;
  Array<uint16_t> full;
  // The limit is 126, not 127, because wide index 127 would pack to 0xFF, which is kNone. One
  // larger index in either table moves the whole access table to 16 bits.
  if (largest <= 126) {
    compact = Array<uint8_t>(access.Length());
    for (int32_t i = 0; i < access.Length(); ++i) {
      const uint16_t code = access[i];
      // Moves the wide flag from bit 15 to bit 7: 0x8005 becomes 0x85, and narrow code 5 stays 5.
      compact[i] = code == kNoneL ? kNone : static_cast<uint8_t>((code & 0x7F) | ((code & kWideBit) != 0 ? 0x80 : 0));
    }
  } else {
    full = access;
  }
  Array<int8_t> narrowTable;
  if (!narrow.empty()) {
    narrowTable = Array<int8_t>(static_cast<int32_t>(narrow.size()) * OPT_END);
    for (std::size_t i = 0; i < narrow.size(); ++i) {
      for (int32_t k = 0; k < OPT_END; ++k) {
        // Values from 128 to 255 wrap to negative here, and GetOptimize restores them with U8; REF
        // is kept signed.
        narrowTable[static_cast<int32_t>(i) * OPT_END + k] = static_cast<int8_t>(narrow[i][k]);
      }
    }
  }
  Array<int16_t> wideTable;
  if (!wide.empty()) {
    wideTable = Array<int16_t>(static_cast<int32_t>(wide.size()) * OPT_END);
    for (std::size_t i = 0; i < wide.size(); ++i) {
      for (int32_t k = 0; k < OPT_END; ++k) {
        wideTable[static_cast<int32_t>(i) * OPT_END + k] = static_cast<int16_t>(wide[i][k]);
      }
    }
  }

  // Nothing is assigned before this point, so an exception while reading leaves the earlier option
  // data whole. All members are replaced together because codes, tables and pass count are valid
  // only with each other.
  images_ = images;
  optimizeBlockWidth_ = blockWidth;
  optimizeBlockHeight_ = blockHeight;
  optimizeWidthNum_ = widthNum;
  optimizeHeightNum_ = heightNum;
  optimizeSeb_ = seb;
  optimizeSebEx_ = sebEx;
  // One of the two access tables is null, and GetOptimize uses that to tell which form is in use.
  optimizeAccess_ = compact;
  optimizeAccessL_ = full;
  optimize_ = narrowTable;
  optimizeEx_ = wideTable;
  optimizePass_ = pass;
}

// Gives nothing when the block has fewer records than passIndex or no option data is loaded. With
// 3 passes and a grid 4 wide, block (1, 2) at pass 1 reads slot 3 * (1 + 2 * 4) + 1 = 28. The
// arguments are not range-checked here.
std::optional<Image::OptimizeRecord> Image::GetOptimize(int32_t bx, int32_t by, int32_t passIndex) const {
  const int32_t slot = optimizePass_ * (bx + by * optimizeWidthNum_) + passIndex;
  if (!optimizeAccess_.IsNull()) {
    const uint8_t code = optimizeAccess_[slot];
    if (code == kNone) return std::nullopt;
    // The type of code picks the overload: a uint8_t is split at bit 7, a uint16_t at bit 15.
    return GetOptimize(code);
  }
  if (!optimizeAccessL_.IsNull()) {
    const uint16_t code = optimizeAccessL_[slot];
    if (code == kNoneL) return std::nullopt;
    return GetOptimize(code);
  }
  return std::nullopt;
}

// Type 0 reads the byte table, any other type the 16-bit table. Both come back as plain integers,
// so callers need not know where a record was stored.
Image::OptimizeRecord Image::GetOptimize(int32_t type, int32_t index) const {
  OptimizeRecord r{};
  if (type == 0) {
    r[OPT_REF] = optimize_[index * OPT_END];
    for (int32_t k = 1; k < OPT_END; ++k) r[static_cast<std::size_t>(k)] = U8(optimize_[index * OPT_END + k]);
  } else {
    for (int32_t k = 0; k < OPT_END; ++k) r[static_cast<std::size_t>(k)] = optimizeEx_[index * OPT_END + k];
  }
  return r;
}

Image::OptimizeRecord Image::GetOptimize(uint8_t access) const {
  return GetOptimize((access & 0x80) != 0 ? 1 : 0, access & 0x7F);
}

Image::OptimizeRecord Image::GetOptimize(uint16_t access) const {
  return GetOptimize((access & kWideBit) != 0 ? 1 : 0, access & 0x7FFF);
}

Image::OptimizeSebEntry Image::GetOptimizeSeb(int32_t index) const {
  OptimizeSebEntry e{};
  // Mirrors LoadOptimize: after the 255 mark, the second byte is the entry's index in the wide
  // table.
  if (optimizeSeb_[index * OPTSEB_END] == 0xFF) {
    const int32_t wide = static_cast<int8_t>(optimizeSeb_[index * OPTSEB_END + 1]);
    for (int32_t k = 0; k < OPTSEB_END; ++k) e[static_cast<std::size_t>(k)] = optimizeSebEx_[wide * OPTSEB_END + k];
  } else {
    for (int32_t k = 0; k < OPTSEB_END; ++k) e[static_cast<std::size_t>(k)] = optimizeSeb_[index * OPTSEB_END + k];
  }
  return e;
}

ByteArray Image::OverwritePaletteData(const ByteArray& image, const ByteArray& palette) {
  if (image.IsNull() || palette.IsNull()) return image;
  // Three bytes make one colour, and a trailing partial colour is dropped.
  return OverwritePaletteData(image, palette, 0, 0, palette.Length() / 3);
}

// Writes straight into the caller's image bytes and returns that same array; it does not work on a
// copy. When there is nothing to write, the bytes stay as they were.
ByteArray Image::OverwritePaletteData(const ByteArray& image, const ByteArray& palette, int32_t imageOffset,
                                      int32_t paletteOffset, int32_t colors) {
  if (image.IsNull() || palette.IsNull()) return image;
  const auto info = GetPaletteInfo(image);
  if (!info) return image;
  const int32_t paletteColors = palette.Length() / 3;
  const int32_t imageColors = (*info)[1];
  // Both limits shorten the run instead of failing: 256 colours at image offset 10 of a 16-colour
  // table leave 6.
  if (paletteOffset + colors > paletteColors) colors = paletteColors - paletteOffset;
  if (imageOffset + colors > imageColors) colors = imageColors - imageOffset;
  // A table declared past the end of the bytes is written only where it lies.
  const int32_t start = (*info)[0] + imageOffset * 3;
  colors = std::min(colors, (image.Length() - start) / 3);
  // The limits above can push the count to zero or below, and negative offsets are turned away
  // here before any byte is copied.
  if (colors <= 0 || imageOffset < 0 || paletteOffset < 0) return image;
  std::copy_n(palette.Data() + paletteOffset * 3, colors * 3, image.Data() + start);
  return image;
}

}  // namespace orvel
