/*
 * Builds small sprite banks in memory with the bank writer, loads them as Seb objects and checks
 * what comes back. Bytes pass through the header, record packing, look-up by frame and layer,
 * mirroring, the record cache and finally the rectangles. The peer class opens the packed tables
 * so that tests can tell a small record from an overflow one, while the other tests use the public
 * methods. Expected values are written out by hand, so a change to rounding, mirroring or record
 * layout shows up as a changed number.
 */
#include "framework/io/resource/Seb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "tests/framework/io/resource/SebWriter.h"

namespace orvel {

// Reads the packed tables the look-ups work from.
class SebTestPeer {
 public:
  // The first byte of a packed record is the marker: -128 says that the real values sit in an
  // overflow entry. The index is multiplied by the packed record size, and at() throws if it lies
  // beyond the table.
  static bool IsOverflow(const Seb& seb, int32_t index) {
    return seb.records_->buffer.at(static_cast<size_t>(index) * Seb::SPBUF_END) == -128;
  }
  // Counts entries, not values: the overflow table is flat, so its size is divided by the length
  // of one entry.
  static int32_t OverflowEntries(const Seb& seb) {
    return static_cast<int32_t>(seb.records_->bufferEx.size() / Seb::SPBUFEX_END);
  }
  // Compares which table object is held, not its contents, so two banks loaded from equal bytes
  // would not count as sharing.
  static bool SharesTables(const Seb& a, const Seb& b) { return a.records_ == b.records_; }
};

namespace {

using democontent::bank::Bank;
using democontent::bank::Img;
using democontent::bank::Rec;
using democontent::bank::Writer;

std::vector<int32_t> Values(const IntArray& sp) { return sp.ToVector(); }

// Unpacks record `index` without mirroring.
IntArray Unpacked(const Seb& seb, int32_t index) {
  // The index is a record's position in the packed table, not a frame number. Reading it directly
  // shows what packing stored, without the frame search and interpolation of GetSprite.
  IntArray sp(Seb::SP_END);
  return seb.ConvBufferToSprite(index, sp, seb.IsFlipHorizontal());
}

// The top bit of the first byte decides how the header is read. In the first case 00 03 gives 3
// layers and 00 07 gives 7 frames, followed by 4 bytes for each of the 3 empty layers. In the last
// case FF is the version, 00 02 the layers and 00 05 the frames, and an empty layer takes 2 bytes.
TEST(SebHeader, VersionAndLayerCountComeFromTheFirstBytes) {
  struct Case {
    std::vector<uint8_t> bytes;
    int32_t layers;
    int32_t frames;
  };
  const Case cases[] = {
      // Version 0: a big-endian count with the top bit clear; each empty layer
      // has its record count and one ignored int16.
      {{0x00, 0x03, 0x00, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 7},
      {{0x01, 0x00, 0x00, 0x00}, 256, 0},
      // Version 1: -1, then the layer count.
      {{0xFF, 0x00, 0x02, 0x00, 0x05, 0, 0, 0, 0}, 2, 5},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.bytes;
    // The 256-layer case gets its 1024 bytes of empty layers here to keep the table short. Without
    // them the layer count would exceed what the remaining bytes can hold and the load would
    // throw.
    if (c.layers == 256) {
      for (int i = 0; i < 256; ++i) bytes.insert(bytes.end(), {0, 0, 0, 0});
    }
    Seb seb(ByteArray::From(bytes));
    EXPECT_EQ(seb.GetLayersNum(), c.layers) << "first bytes " << int(bytes[0]) << " " << int(bytes[1]);
    EXPECT_EQ(seb.GetMaxFrame(), c.frames);
    EXPECT_EQ(seb.Length(), c.frames);
  }
}

TEST(SebHeader, UnknownVersionsAreRejected) {
  for (const uint8_t first : {0xFE, 0x80}) {  // versions 2 and 128
    // After the version byte come 1 layer, 1 frame and 0 records, a complete version 1 bank, so
    // the version is what gets it refused.
    const ByteArray bytes{first, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
    EXPECT_THROW(Seb{bytes}, IllegalFileException) << int(first);
  }
}

// A record is packed small only if its values fit the small form, and otherwise moves whole to an
// overflow entry. Either way it must unpack to the same twelve values, so each case checks the
// chosen form as well as the result.
TEST(SebPacking, RecordsThatDoNotFitBecomeOverflowRecords) {
  Rec big = Img(0, 200, 0, 4, 4, 5);
  Rec frect;
  frect.tex = Seb::TEXID_FRECT;
  frect.w = 10;
  frect.h = 3;
  frect.color = 0xFF102030;
  Rec none;
  none.tex = Seb::TEXID_NONE;
  none.w = 3;
  // Blend 1 with alpha 255 is stored as blend 0 with colour 0, so this record fits the small form.
  // The next one has alpha 128 (0x80), keeps both blend and colour, and therefore overflows.
  Rec opaqueBlend = Img(0, 1, 1);
  opaqueBlend.blend = 1;
  opaqueBlend.color = 0xFF000000;
  Rec halfBlend = Img(0, 1, 1);
  halfBlend.blend = 1;
  halfBlend.color = 0x80FFFFFF;
  // u is 300 here, past the 255 limit of the small form; the u of 250 in the next test still fits.
  Rec bigU = Img(0, 0, 0);
  bigU.u = 300;
  Rec tex128;
  tex128.tex = -128;
  tex128.x = 3;
  struct Case {
    const char* name;
    Rec rec;
    bool overflow;
    // Order of the values: frame, texture id, u, v, w, h, x, y, left-right mirror, top-bottom
    // mirror, blend, colour.
    std::vector<int32_t> expect;  // the unpacked record
  };
  const Case cases[] = {
      {"x 200", big, true, {0, 5, 0, 0, 4, 4, 200, 0, 0, 0, 0, 0}},
      {"filled rectangle keeps its colour", frect, true,
       {0, -2, 0, 0, 10, 3, 0, 0, 0, 0, 0, static_cast<int32_t>(0xFF102030)}},
      {"nothing, small", none, false, {0, -1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}},
      {"blend 1 at alpha 255 is blend 0", opaqueBlend, false, {0, 0, 0, 0, 4, 4, 1, 1, 0, 0, 0, 0}},
      {"blend 1 at alpha 128", halfBlend, true, {0, 0, 0, 0, 4, 4, 1, 1, 0, 0, 1, static_cast<int32_t>(0x80FFFFFF)}},
      {"u above 255", bigU, true, {0, 0, 300, 0, 4, 4, 0, 0, 0, 0, 0, 0}},
      // -128 in the first byte marks an overflow record: the id itself must
      // go to the overflow entry or it would be misread.
      {"texture id -128", tex128, true, {0, -128, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Seb seb(Bank(1, 1, {{c.rec}}));
    // The marker is checked apart from the values because both forms unpack alike. The values are
    // then read by table index and by frame and layer, and the two routes must agree.
    EXPECT_EQ(SebTestPeer::IsOverflow(seb, 0), c.overflow) << c.name;
    EXPECT_EQ(Values(Unpacked(seb, 0)), c.expect) << c.name;
    EXPECT_EQ(Values(seb.GetSprite(0, 0)), c.expect) << c.name;
  }
}

// Flags 3 sets both mirror bits: bit 1 gives the left-right flag and bit 2 the top-bottom flag.
// The negative x of -5 and the u of 250 must both survive in the small form, so offsets keep their
// sign while texture positions go above 127.
TEST(SebPacking, FlagsAndMirrorBitsSurvivePacking) {
  Rec r = Img(0, -5, 7, 9, 2, 3);
  r.u = 250;
  r.v = 17;
  r.flags = 3;
  Seb seb(Bank(1, 1, {{r}}));
  EXPECT_FALSE(SebTestPeer::IsOverflow(seb, 0));
  EXPECT_EQ(Values(Unpacked(seb, 0)), (std::vector<int32_t>{0, 3, 250, 17, 9, 2, -5, 7, 1, 1, 0, 0}));
}

// Version 1 leaves out fields that a record's kind does not need, and the reader keeps one work
// record across the layer. A field left out therefore holds the value of the last record that
// stored it, which makes the reading order matter.
TEST(SebPacking, Version1RecordsReuseTheWorkRecordForFieldsTheyDoNotStore) {
  Rec first = Img(0, 0, 0);
  first.u = 11;
  first.v = 12;
  first.blend = 2;
  first.color = 0x40112233;
  // A filled rectangle stores a colour but no u, v: they stay 11 and 12.
  Rec shape;
  shape.frame = 1;
  shape.tex = Seb::TEXID_FRECT;
  shape.color = 0xFFABCDEF;
  // An image without blend stores no colour: it keeps the shape's.
  Rec later = Img(2, 300, 0);
  Seb seb(Bank(1, 3, {{first, shape, later}}));
  const IntArray s = Unpacked(seb, 1);
  EXPECT_EQ(s[Seb::SP_U], 11);
  EXPECT_EQ(s[Seb::SP_V], 12);
  EXPECT_EQ(s[Seb::SP_COLOR], static_cast<int32_t>(0xFFABCDEF));
  const IntArray l = Unpacked(seb, 2);
  // The x of 300 sends this record to an overflow entry, where the inherited colour stays visible.
  // In the small records tested above the colour reads back as 0.
  EXPECT_EQ(l[Seb::SP_COLOR], static_cast<int32_t>(0xFFABCDEF));
  EXPECT_EQ(l[Seb::SP_TRANS_X], 300);
}

// For shapes the ninth value holds the blend in its high byte and red in its low byte, and the
// tenth holds green and blue. 0x2080 with 0x1234 gives blend 1, red 0x80, green 0x12 and blue
// 0x34. Alpha comes out as 0x80 in the three blended cases and as 0xFF in the unblended one.
TEST(SebPacking, Version0ShapesCarryBlendAndColourInTheLastTwoValues) {
  struct Case {
    int16_t ninth;
    int16_t tenth;
    int32_t blend;
    uint32_t color;
  };
  const Case cases[] = {
      {0x2080, 0x1234, 1, 0x80801234},
      {0x4001, 0x0000, 2, 0x80010000},
      {static_cast<int16_t>(0x80FF), static_cast<int16_t>(0xFFFF), 3, 0x80FFFFFF},
      {0x1122, 0x3344, 0, 0xFF223344},
  };
  for (const Case& c : cases) {
    Rec r;
    r.tex = Seb::TEXID_FRECT;
    r.w = 5;
    r.h = 5;
    r.ninth = c.ninth;
    r.tenth = c.tenth;
    Seb seb(Bank(0, 1, {{r}}));
    const IntArray sp = seb.GetSprite(0, 0);
    // A null record must end the test here, since the lines below index into it.
    ASSERT_FALSE(sp.IsNull());
    EXPECT_EQ(sp[Seb::SP_BLEND], c.blend) << std::hex << c.ninth;
    EXPECT_EQ(static_cast<uint32_t>(sp[Seb::SP_COLOR]), c.color) << std::hex << c.ninth;
    // Images use the same two values as mirror flags, so a shape has to leave both flags at 0
    // whatever its colour bits are.
    EXPECT_EQ(sp[Seb::SP_REVERS_U], 0);
    EXPECT_EQ(sp[Seb::SP_REVERS_V], 0);
  }
}

// Ninth 1 and tenth 0 become left-right mirror 1 and top-bottom mirror 0. Blend and colour stay 0,
// because for an image these two values are not read as a colour.
TEST(SebPacking, Version0ImagesTakeTheirMirrorFlagsFromTheLastTwoValues) {
  Rec r = Img(0, 1, 2, 3, 4, 6);
  r.u = 7;
  r.v = 8;
  r.ninth = 1;
  r.tenth = 0;
  Seb seb(Bank(0, 1, {{r}}));
  EXPECT_EQ(Values(seb.GetSprite(0, 0)), (std::vector<int32_t>{0, 6, 7, 8, 3, 4, 1, 2, 1, 0, 0, 0}));
}

TEST(SebPacking, AtMost256OverflowEntriesFit) {
  for (const int32_t count : {256, 257}) {
    std::vector<Rec> recs;
    // An x of 500 does not fit the small form, so each record needs an overflow entry. Its frame
    // number equals its index, which lets the check on entry 255 prove that the last one is
    // reached and not confused with another.
    for (int32_t i = 0; i < count; ++i) recs.push_back(Img(static_cast<int16_t>(i), 500, 0));
    const ByteArray bytes = Bank(1, 1, {recs});
    if (count == 256) {
      Seb seb(bytes);
      EXPECT_EQ(SebTestPeer::OverflowEntries(seb), 256);
      EXPECT_EQ(Unpacked(seb, 255)[Seb::SP_FRAME_NO], 255);
      EXPECT_EQ(Unpacked(seb, 255)[Seb::SP_TRANS_X], 500);
    } else {
      // The 257th overflow record fails the whole load; it is neither dropped nor allowed to reuse
      // an entry.
      EXPECT_THROW(Seb{bytes}, IllegalFileException);
    }
  }
}

// Offsets move in a straight line between two keys and are cut toward zero. From 0 to 10 over 4
// frames, frame 1 is 2.5 and gives 2, and frame 3 is 7.5 and gives 7. Going to -10 the same frames
// give -2 and -7, where rounding down would give -3 and -8.
TEST(SebLookup, OffsetsBetweenKeysAreInterpolated) {
  struct Case {
    int16_t to;
    std::vector<int32_t> expect;  // frames 1 to 3
  };
  const Case cases[] = {{10, {2, 5, 7}}, {-10, {-2, -5, -7}}, {4, {1, 2, 3}}};
  for (const Case& c : cases) {
    Rec k0 = Img(0, 0, 0, 4, 4, 3);
    k0.u = 9;
    // The second key differs in texture and size too, so the checks can tell that those fields
    // come from the earlier key and are not blended.
    Rec k1 = Img(4, c.to, static_cast<int16_t>(2 * c.to), 8, 8, 4);
    Seb seb(Bank(1, 5, {{k0, k1}}));
    for (int32_t f = 1; f <= 3; ++f) {
      const IntArray sp = seb.GetSprite(f, 0);
      ASSERT_FALSE(sp.IsNull()) << f;
      // The record carries the frame that was asked for, not the frame of the key it was made
      // from.
      EXPECT_EQ(sp[Seb::SP_FRAME_NO], f);
      EXPECT_EQ(sp[Seb::SP_TRANS_X], c.expect[static_cast<size_t>(f - 1)]) << "to " << c.to << " frame " << f;
      // The rest is the earlier key's.
      EXPECT_EQ(sp[Seb::SP_TEX_ID], 3);
      EXPECT_EQ(sp[Seb::SP_U], 9);
      EXPECT_EQ(sp[Seb::SP_W], 4);
    }
    // y runs from 0 to twice `to`, so half way it equals `to`. Frame 4 is itself a key and takes
    // the second key's texture.
    EXPECT_EQ(seb.GetSprite(2, 0)[Seb::SP_TRANS_Y], c.to);
    EXPECT_EQ(seb.GetSprite(4, 0)[Seb::SP_TEX_ID], 4);
  }
}

// A layer shows something from its first key to its last, both included: here 3 to 8. Frames
// outside that span, a negative frame and a layer without keys give a null record instead of an
// error.
TEST(SebLookup, FramesOutsideTheKeysGiveNoRecord) {
  Seb seb(Bank(1, 20, {{Img(3, 0, 0), Img(8, 0, 0)}, {}}));
  for (const int32_t f : {0, 2, 9, 19, -1}) EXPECT_TRUE(seb.GetSprite(f, 0).IsNull()) << f;
  for (const int32_t f : {3, 5, 8}) EXPECT_FALSE(seb.GetSprite(f, 0).IsNull()) << f;
  EXPECT_TRUE(seb.GetSprite(5, 1).IsNull());
}

TEST(SebLookup, BinarySearchFindsEveryKeyOfALongLayer) {
  std::vector<Rec> recs;
  // Keys lie on the even frames 0 to 198 with x equal to half the frame. Frame 5 lies between x 2
  // and x 3, so 2.5 is cut to 2, the same as 5 / 2 in the check below.
  for (int16_t f = 0; f < 200; f += 2) recs.push_back(Img(f, static_cast<int16_t>(f / 2), 0));
  Seb seb(Bank(1, 200, {recs}));
  for (int32_t f = 0; f < 199; ++f) {
    const IntArray sp = seb.GetSprite(f, 0);
    ASSERT_FALSE(sp.IsNull()) << f;
    EXPECT_EQ(sp[Seb::SP_TRANS_X], f / 2) << f;  // odd frames truncate toward the earlier key
  }
  // The bank has 200 frames but its last key is on 198, so 199 has no record even though it is a
  // valid frame of the bank.
  EXPECT_TRUE(seb.GetSprite(199, 0).IsNull());
}

TEST(SebLookup, EveryLayerAndNoOtherIsLookedUp) {
  Seb seb(Bank(1, 2, {{Img(0, 1, 0)}, {}, {Img(0, 3, 0)}}));
  // The shared and the local look-up must give the same layout. The empty middle layer keeps its
  // place as a null entry, so an index into the result is still the layer number.
  for (const bool local : {false, true}) {
    const Array<IntArray>& all = local ? seb.GetSpritesLocal(0) : seb.GetSprites(0);
    ASSERT_EQ(all.Length(), 3);
    EXPECT_EQ(all[0][Seb::SP_TRANS_X], 1);
    EXPECT_TRUE(all[1].IsNull());
    EXPECT_EQ(all[2][Seb::SP_TRANS_X], 3);
  }
  const Array<Sprite>& sprites = seb.Get(0);
  EXPECT_EQ(sprites[2].X(), 3);
  // The Sprite form shows a missing record as an empty sprite, where the array form has null.
  EXPECT_TRUE(sprites[1].IsEmpty());
  // A layer number outside the bank (including -1) is the caller's error.
  for (const int32_t layer : {-1, 3}) {
    EXPECT_THROW(seb.GetSprite(0, layer), sys::IndexOutOfRangeException) << layer;
    EXPECT_THROW(seb.GetSpriteLocal(0, layer), sys::IndexOutOfRangeException) << layer;
  }
}

// Mirroring turns x into -2 x T(w / 2) - x, so x 2 with width 5 becomes -4 - 2 = -6, and y 1 with
// height 3 becomes -2 - 1 = -3. Depth lines have no width term: offset, u and w (or v and h) just
// change sign. A mirrored frame in a bank that is mirrored left-right cancels out.
TEST(SebMirror, FramesOf10000AndAboveAreMirroredLeftRight) {
  Rec line;
  line.tex = Seb::TEXID_HIDELINE;
  line.x = 2;
  line.y = 3;
  line.u = 4;
  line.v = 5;
  line.w = 6;
  line.h = 7;
  struct Case {
    const char* name;
    Rec rec;
    bool bankU;
    bool bankV;
    int32_t frame;
    // This order differs from the record's own, which puts u, v, w and h before x and y.
    std::vector<int32_t> xyuvwh;  // x, y, u, v, w, h
    int32_t reverseU;
    int32_t reverseV;
  };
  const Case cases[] = {
      {.name = "plain", .rec = Img(0, 2, 1, 5, 3), .bankU = false, .bankV = false, .frame = 0,
       .xyuvwh = {2, 1, 0, 0, 5, 3}, .reverseU = 0, .reverseV = 0},
      {.name = "mirrored frame", .rec = Img(0, 2, 1, 5, 3), .bankU = false, .bankV = false, .frame = 10000,
       .xyuvwh = {-6, 1, 0, 0, 5, 3}, .reverseU = 1, .reverseV = 0},
      {.name = "bank mirrored", .rec = Img(0, 2, 1, 5, 3), .bankU = true, .bankV = false, .frame = 0,
       .xyuvwh = {-6, 1, 0, 0, 5, 3}, .reverseU = 1, .reverseV = 0},
      {.name = "both cancel", .rec = Img(0, 2, 1, 5, 3), .bankU = true, .bankV = false, .frame = 10000,
       .xyuvwh = {2, 1, 0, 0, 5, 3}, .reverseU = 0, .reverseV = 0},
      {.name = "bank top-bottom", .rec = Img(0, 2, 1, 5, 3), .bankU = false, .bankV = true, .frame = 0,
       .xyuvwh = {2, -3, 0, 0, 5, 3}, .reverseU = 0, .reverseV = 1},
      {.name = "mirrored both ways", .rec = Img(0, 2, 1, 5, 3), .bankU = false, .bankV = true, .frame = 10000,
       .xyuvwh = {-6, -3, 0, 0, 5, 3}, .reverseU = 1, .reverseV = 1},
      {.name = "depth line left-right", .rec = line, .bankU = false, .bankV = false, .frame = 10000,
       .xyuvwh = {-2, 3, -4, 5, -6, 7}, .reverseU = 1, .reverseV = 0},
      {.name = "depth line top-bottom", .rec = line, .bankU = false, .bankV = true, .frame = 0,
       .xyuvwh = {2, -3, 4, -5, 6, -7}, .reverseU = 0, .reverseV = 1},
      {.name = "depth line both", .rec = line, .bankU = false, .bankV = true, .frame = 10000,
       .xyuvwh = {-2, -3, -4, -5, -6, -7}, .reverseU = 1, .reverseV = 1},
  };
  for (const Case& c : cases) {
    Seb seb(Bank(1, 1, {{c.rec}}));
    seb.Reverse(c.bankU, c.bankV);
    const IntArray sp = seb.GetSprite(c.frame, 0);
    ASSERT_FALSE(sp.IsNull()) << c.name;
    // The 10000 is taken off before the look-up, so the record names frame 0 for frame 10000 as
    // well.
    EXPECT_EQ(sp[Seb::SP_FRAME_NO], 0) << c.name;
    const std::vector<int32_t> got{sp[Seb::SP_TRANS_X], sp[Seb::SP_TRANS_Y], sp[Seb::SP_U],
                                   sp[Seb::SP_V],       sp[Seb::SP_W],       sp[Seb::SP_H]};
    EXPECT_EQ(got, c.xyuvwh) << c.name;
    EXPECT_EQ(sp[Seb::SP_REVERS_U], c.reverseU) << c.name;
    EXPECT_EQ(sp[Seb::SP_REVERS_V], c.reverseV) << c.name;
  }
}

// Width 4 gives a mirror term of -4, so the keys' x of 0 and 10 turn into -4 and -14. Frame 10002
// stands for frame 2 of the 0 to 4 span.
TEST(SebMirror, InterpolationRunsOnTheMirroredKeys) {
  Seb seb(Bank(1, 5, {{Img(0, 0, 0, 4, 4), Img(4, 10, 0, 4, 4)}}));
  // Mirrored keys: x = -4 and -14, so frame 10002 lies half way.
  EXPECT_EQ(seb.GetSprite(10002, 0)[Seb::SP_TRANS_X], -9);
}

// Mode 0 takes 10005 down to 5 and mode 1 takes 5 up to 10005. Modes 2 and 3 hand back the frames
// tried here unchanged, and removing the offset leaves numbers below 10000 alone, negative ones
// included.
TEST(SebMirror, FlipFrameNumbers) {
  struct Case {
    int32_t got;
    int32_t expect;
  };
  const Case cases[] = {
      {Seb::GetFlipFrame(10005, 0), 5}, {Seb::GetFlipFrame(5, 1), 10005}, {Seb::GetFlipFrame(10005, 3), 10005},
      {Seb::GetFlipFrame(7, 2), 7},     {Seb::GetRemoveFlipFrame(10012), 12}, {Seb::GetRemoveFlipFrame(-3), -3},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expect);
  EXPECT_TRUE(Seb::IsFlipFrame(10000));
  EXPECT_FALSE(Seb::IsFlipFrame(9999));
}

// The flip inverts the record's own left-right flag instead of setting it, so a record stored with
// flag 1 reads 0. Switching it off gives 1 again, because the packed record itself is not changed.
TEST(SebMirror, FlipTogglesTheImageMirrorOfComputedRecords) {
  Rec r = Img(0, 0, 0);
  r.flags = 1;
  Seb seb(Bank(1, 1, {{r}}));
  seb.SetFlip(true);
  EXPECT_EQ(seb.GetSprite(0, 0)[Seb::SP_REVERS_U], 0);
  EXPECT_EQ(seb.GetSpriteLocal(0, 0)[Seb::SP_REVERS_U], 0);
  seb.SetFlip(false);
  EXPECT_EQ(seb.GetSprite(0, 0)[Seb::SP_REVERS_U], 1);
}

// x is ten times the frame, so the value shows which frame a slot holds. The slots are arrays that
// get reused: a caller that keeps a record sees its values change once the slot is given to
// another frame.
TEST(SebCache, RecentRecordsAreAnsweredFromTheCache) {
  Seb seb(Bank(1, 10, {{Img(0, 0, 0), Img(9, 90, 0)}}));
  seb.SetCacheSize(2);
  const IntArray a = seb.GetSprite(1, 0);
  const IntArray b = seb.GetSprite(2, 0);
  EXPECT_FALSE(ReferenceEquals(a, b));
  // This hit matters for the next step: it makes frame 1 the more recent entry, so frame 3 evicts
  // frame 2.
  EXPECT_TRUE(ReferenceEquals(seb.GetSprite(1, 0), a));  // hit, moves to the front
  EXPECT_EQ(a[Seb::SP_TRANS_X], 10);
  // A third frame takes the least recently used slot, frame 2's.
  const IntArray c = seb.GetSprite(3, 0);
  EXPECT_TRUE(ReferenceEquals(c, b));
  EXPECT_EQ(a[Seb::SP_TRANS_X], 10);
  EXPECT_EQ(c[Seb::SP_TRANS_X], 30);
  // The key is the frame alone: the mirrored frame is answered unmirrored.
  EXPECT_EQ(seb.GetSprite(10001, 0)[Seb::SP_TRANS_X], 10);
  // Mirroring empties the cache.
  seb.Reverse(true, false);
  // Frame 1 has x 10 and width 4, so it becomes -4 - 10 = -14. A cached record left over from
  // before the call would still say 10.
  EXPECT_EQ(seb.GetSprite(1, 0)[Seb::SP_TRANS_X], -14);
}

// With no cache the second look-up writes into the same array as the first, so `a` reads 20
// although it was fetched for frame 1. Callers must copy the values they need before looking up
// the same layer again.
TEST(SebCache, WithoutACacheEachLayerHasOneOutputRecord) {
  Seb seb(Bank(1, 10, {{Img(0, 0, 0), Img(9, 90, 0)}}));
  const IntArray a = seb.GetSprite(1, 0);
  const IntArray b = seb.GetSprite(2, 0);
  EXPECT_TRUE(ReferenceEquals(a, b));
  EXPECT_EQ(a[Seb::SP_TRANS_X], 20);
  EXPECT_THROW(seb.SetCacheSize(-1), sys::ArgumentOutOfRangeException);
}

// A frame's rectangle is the union of its visible records. For frame 0 the layers span x -5 to -1
// and 6 to 8, and y 2 to 5 and -1 to 1, which gives (-5, -1, 13, 6). The marker is 500 wide and
// would stand out at once if it were counted.
TEST(SebRects, FrameRectanglesCoverTheVisibleRecords) {
  Rec hidden;
  hidden.tex = Seb::TEXID_HIDERECT;
  hidden.x = -100;
  hidden.w = 500;
  Rec wide = Img(2, -100, -3, 300, 6);
  Seb seb(Bank(1, 4, {{Img(0, -5, 2, 4, 3), hidden, wide}, {Img(0, 6, -1, 2, 2), Img(1, 0, 0)}}));
  struct Case {
    int32_t frame;
    Rect expect;
  };
  const Case cases[] = {
      {0, Rect(-5, -1, 13, 6)},
      {1, Rect(0, 0, 4, 4)},         // only layer 1; layer 0 is the hidden marker
      {2, Rect(-100, -3, 300, 6)},   // stored in an overflow group
      {3, Rect(0, 0, 0, 0)},         // nothing shown
      {10000, Rect(-7, -1, 13, 6)},  // mirrored: -2 x T(13 / 2) + 5
  };
  // For frame 10000 the finished rectangle is mirrored as a whole, giving x -7. Mirroring each
  // record first and then joining them would give -8, because the division by 2 is cut for each
  // width separately.
  for (const Case& c : cases) {
    EXPECT_EQ(seb.GetBRect(c.frame), c.expect) << c.frame;
    const auto b = seb.GetBoundingRect(c.frame);
    EXPECT_EQ((Rect{b[0], b[1], b[2], b[3]}), c.expect) << c.frame;
  }
  // The bank's rectangle holds every frame and the origin of the empty one.
  EXPECT_EQ(seb.GetBRect(), Rect(-100, -3, 300, 8));
  const auto all = seb.GetBoundingRect();
  EXPECT_EQ((std::array<int32_t, 4>{-100, -3, 300, 8}), all);
  // The bank's mirror flags act on the stored rectangles as well: x is -2 x 150 + 100 = -200 and y
  // is -2 x 4 + 3 = -5.
  seb.Reverse(true, true);
  EXPECT_EQ(seb.GetBRect(), Rect(-200, -5, 300, 8));
  EXPECT_EQ(seb.GetBRect(0), Rect(-7, -5, 13, 6));
}

TEST(SebRects, LayerRectangleIsTheRecordsOffsetAndSize) {
  Seb seb(Bank(1, 2, {{Img(0, 3, 4, 5, 6)}}));
  EXPECT_EQ(seb.GetBRect(0, 0), Rect(3, 4, 5, 6));
  // Frame 1 exists but lies after the layer's only key, so the answer is an empty rectangle, not
  // an error.
  EXPECT_TRUE(seb.GetBRect(1, 0).IsEmpty());
}

TEST(SebRects, PixelRectanglesComeFromTheRectChunk) {
  Writer w;
  w.Header(1, 1, 3);
  w.Layer(1, {Img(0, 1, 1, 2, 2), Img(2, 1, 1, 2, 2)});
  // A chunk with an unknown name must be stepped over by its length, or the RECT chunk behind it
  // would not be found.
  w.Chunk("JUNK", {1, 2, 3});
  // Two of the three frames; the third falls back to the sprite rectangle.
  Writer body;
  body.I16(2);
  for (int32_t v : {-10, -20, 30, 40, 5, 6, 7, 8}) body.I16(v);
  w.Chunk("RECT", body.bytes);
  Seb seb(w.Bytes());
  EXPECT_EQ(seb.GetPixelRect(0), Rect(-10, -20, 30, 40));
  EXPECT_EQ(seb.GetPixelRect(1), Rect(5, 6, 7, 8));
  EXPECT_EQ(seb.GetPixelRect(2), Rect(1, 1, 2, 2));
  // Mirrored like the sprite rectangles: -2 x 15 + 10 = -20, with y unchanged.
  EXPECT_EQ(seb.GetPixelRect(10000), Rect(-20, -20, 30, 40));
  EXPECT_EQ(seb.GetPixelRect(), Rect(-10, -20, 30, 40));

  // Without the chunk both fall back to the sprite rectangles.
  Seb plain(Bank(1, 3, {{Img(0, 1, 1, 2, 2), Img(2, 1, 1, 2, 2)}}));
  EXPECT_EQ(plain.GetPixelRect(1), plain.GetBRect(1));
  EXPECT_EQ(plain.GetPixelRect(), plain.GetBRect());
}

TEST(SebRects, ARectChunkShorterThanItClaimsFails) {
  Writer w;
  w.Header(1, 1, 2);
  w.Layer(1, {Img(0, 0, 0)});
  Writer body;
  body.I16(2);
  // A count of 2 needs eight values and only five follow, so reading runs off the end of the
  // chunk.
  for (int32_t v : {1, 2, 3, 4, 5}) body.I16(v);
  w.Chunk("RECT", body.bytes);
  EXPECT_THROW(Seb{w.Bytes()}, sys::EndOfStreamException);
}

// The bank mixes an image, a shape with colour, an overflow record and a chunk, so the cuts fall
// inside many kinds of field. Each shortened copy, the empty one included, must fail with an
// IOException or a type derived from it.
TEST(SebLoad, DamagedBanksGiveErrorsNeverCrashes) {
  Writer w;
  w.Header(1, 2, 4);
  Rec shape;
  shape.frame = 1;
  shape.tex = Seb::TEXID_FRECT;
  shape.color = 0x80FFFFFF;
  w.Layer(1, {Img(0, 0, 0), shape, Img(3, 200, 9)});
  w.Layer(1, {Img(0, 1, 1)});
  // Cut at this length the bank is complete and simply has no chunk. It loads, so the loop below
  // leaves that length out.
  const size_t withoutChunk = w.bytes.size();
  Writer body;
  body.I16(1);
  for (int32_t v : {1, 2, 3, 4}) body.I16(v);
  w.Chunk("RECT", body.bytes);
  const std::vector<uint8_t> whole = w.bytes;
  EXPECT_NO_THROW(Seb{w.Bytes()});
  // Every cut short of the whole ends in the system's error.
  for (size_t n = 0; n < whole.size(); ++n) {
    if (n == withoutChunk) continue;  // a whole bank without its chunk
    const auto cut = ByteArray::From(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(n)));
    EXPECT_THROW(Seb{cut}, sys::IOException) << n << " bytes";
  }
}

// Counts are compared with the bytes that are left before they are used. 7F FF claims 32767 layers
// or records with only a few bytes following, and 80 00 and FF FF are negative as int16. The
// exception differs from the one for a chunk that ends early.
TEST(SebLoad, CountsBeyondTheRemainingBytesAreRejected) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"layers", {0xFF, 0x7F, 0xFF, 0x00, 0x01, 0x00, 0x00, 0x00}},
      {"version 0 layers", {0x7F, 0xFF, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {"records", {0xFF, 0x00, 0x01, 0x00, 0x01, 0x7F, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"negative layers", {0xFF, 0x80, 0x00, 0x00, 0x01}},
      {"negative records", {0xFF, 0x00, 0x01, 0x00, 0x01, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(Seb{ByteArray::From(c.bytes)}, IllegalFileException) << c.name;
  }
}

// A copy takes over the name and the packed tables, but starts at frame 0 and unmirrored. At frame
// 1 x is half way between 2 and 4, so the copy gives 3 and the mirrored bank, with width 5, gives
// -4 - 3 = -7.
TEST(SebLoad, LoadsFromAStreamAndCopiesShareTheTables) {
  const ByteArray bytes = Bank(1, 3, {{Img(0, 2, 0, 5, 1), Img(2, 4, 0, 5, 1)}});
  auto in = std::make_shared<ByteArrayInputStream>(bytes);
  Seb seb(std::static_pointer_cast<InputStream>(in));
  seb.SetName(u"walk.seb");
  seb.Reverse(true, false);
  seb.SetCurFrame(2);
  Seb copy(seb);
  EXPECT_TRUE(SebTestPeer::SharesTables(seb, copy));
  EXPECT_EQ(copy.GetName(), String(u"walk.seb"));
  EXPECT_EQ(copy.GetCurFrame(), 0);
  EXPECT_FALSE(copy.IsFlipHorizontal());
  EXPECT_EQ(copy.GetSprite(1, 0)[Seb::SP_TRANS_X], 3);
  EXPECT_EQ(seb.GetSprite(1, 0)[Seb::SP_TRANS_X], -7);
  EXPECT_EQ(seb.ToString(), String(u"[walk.seb] orvel.Seb"));
}

// After Dispose the bank reports no layers, so layer 0 is out of range for a look-up. The
// rectangles were worked out before that and can still be asked for.
TEST(SebLoad, DisposeDropsTheRecordsButKeepsTheRectangles) {
  Seb seb(Bank(1, 2, {{Img(0, 1, 2, 3, 4)}}));
  seb.SetCacheSize(3);
  seb.Dispose();
  EXPECT_EQ(seb.GetLayersNum(), 0);
  EXPECT_EQ(seb.GetMaxFrame(), 0);
  EXPECT_THROW(seb.GetSprite(0, 0), sys::IndexOutOfRangeException);
  EXPECT_EQ(seb.GetBRect(0), Rect(1, 2, 3, 4));
}

// The frame goes up by one and wraps at the frame count: with 3 frames, 2 goes to 0. A count of 0
// never wraps, so 41 goes to 42, and a count of -1 gives 0. Frame() leaves the number alone when
// AutoAnimation is on or commonFramesUpdate is off.
TEST(SebFrames, FrameAdvancesTheCurrentFrame) {
  struct Case {
    int32_t frames;
    int32_t from;
    bool auto_;
    bool common;
    int32_t expect;
  };
  const Case cases[] = {
      {3, 0, false, true, 1}, {3, 2, false, true, 0}, {0, 41, false, true, 42},
      {-1, 5, false, true, 0}, {3, 1, true, true, 1},  {3, 1, false, false, 1},
  };
  for (const Case& c : cases) {
    Writer w;
    w.Header(1, 0, c.frames);
    Seb seb(w.Bytes());
    seb.SetCurFrame(c.from);
    Seb::AutoAnimation = c.auto_;
    IApplication::commonFramesUpdate = c.common;
    seb.Frame();
    // Both switches are static and shared by all banks, so they are put back before the check and
    // cannot leak into other tests.
    Seb::AutoAnimation = false;
    IApplication::commonFramesUpdate = true;
    EXPECT_EQ(seb.GetCurFrame(), c.expect) << c.frames << " from " << c.from;
  }
}

// A frame is empty when it has no record, just a hidden marker, or an image of size 0 x 0. One
// side above 0 is enough to count as visible: the line is 3 x 0 and the picture 1 x 0.
TEST(SebFrames, EmptyFramesShowNothingVisible) {
  Rec marker;
  marker.tex = Seb::TEXID_HIDERECT;
  marker.w = 5;
  marker.h = 5;
  Rec line;
  line.frame = 1;
  line.tex = Seb::TEXID_LINE;
  line.w = 3;
  Rec flat = Img(2, 0, 0, 0, 0);
  Rec pic = Img(3, 0, 0, 1, 0);
  Seb seb(Bank(1, 5, {{marker, line, flat, pic}}));
  struct Case {
    int32_t frame;
    bool empty;
  };
  // Frame 3 is the picture; 4 lies after the last key.
  const Case cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, true}, {10001, false}};
  for (const Case& c : cases) EXPECT_EQ(seb.CheckEmpty(c.frame), c.empty) << c.frame;
}


// Frame rectangles look records up only where a layer has keys, and a bank
// whose layers claim more look-ups than MAX_RECT_WORK is refused at once.
TEST(SebLoad, FrameRectangleWorkIsBoundedByTheLayersKeySpans) {
  // 32,767 frames and 3,000 layers, each with keys at the first and the last
  // frame: about 98 million look-ups claimed by some 110 KB.
  Writer hostile;
  hostile.Header(1, 3000, 32767);
  for (int32_t l = 0; l < 3000; ++l) hostile.Layer(1, {Img(0, 0, 0), Img(32766, 1, 1)});
  EXPECT_THROW(Seb{hostile.Bytes()}, IllegalFileException);

  // Just over the limit: 513 layers spanning 512 frames.
  static_assert(Seb::MAX_RECT_WORK == 512 * 512);
  Writer over;
  over.Header(1, 513, 512);
  for (int32_t l = 0; l < 513; ++l) over.Layer(1, {Img(0, 0, 0), Img(511, 1, 1)});
  EXPECT_THROW(Seb{over.Bytes()}, IllegalFileException);

  // As many frames and layers, but each layer keyed on one frame: a few
  // look-ups per layer, so the bank loads.
  Writer sparse;
  sparse.Header(1, 3000, 32767);
  for (int32_t l = 0; l < 3000; ++l) sparse.Layer(1, {Img(static_cast<int16_t>(l), 1, 2, 3, 4)});
  Seb seb(sparse.Bytes());
  // Each layer has its single key on the frame of its own number, so frame 2999 belongs to the
  // last layer and frame 3000 shows nothing.
  EXPECT_EQ(seb.GetBRect(2999), Rect(1, 2, 3, 4));
  EXPECT_EQ(seb.GetBRect(3000), Rect(0, 0, 0, 0));
}

// With 10001 frames the last frame number is 10000, which look-ups read as frame 0 mirrored. The
// two rectangles span x 2 to 7 and -6 to -1, so together they start at -6 and are 13 wide.
TEST(SebRects, MirroredFramesFrom10000OnWidenTheBankRectangle) {
  // One key at frame 0; frame 10000 shows it mirrored: x = -2 x T(5 / 2) - 2.
  Seb seb(Bank(1, 10001, {{Img(0, 2, 0, 5, 1)}}));
  EXPECT_EQ(seb.GetBRect(0), Rect(2, 0, 5, 1));
  EXPECT_EQ(seb.GetBRect(), Rect(-6, 0, 13, 1));
}

// A 4 x 4 picture whose pixel (x, y), counted from the top-left, is
// (x * 60, y * 60, 7) opaque.
ByteArray Picture() {
  engine::Texture2D tex(4, 4, engine::TextureFormat::ARGB32);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      // The texture counts its rows from the bottom, so row y from the top is written to 3 - y.
      tex.SetPixel(x, 3 - y, engine::Color(static_cast<float>(x * 60) / 255.0f,
                                           static_cast<float>(y * 60) / 255.0f, 7.0f / 255.0f));
    }
  }
  return ByteArray::From(tex.EncodeToPNG());
}

// The same colour as Picture() writes, packed as ARGB: pixel (1, 2) has red 60 and green 120,
// which gives 0xFF3C7807.
int32_t PixelAt(int32_t x, int32_t y) {
  return static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(x * 60) << 16 |
                              static_cast<uint32_t>(y * 60) << 8 | 7u);
}

TEST(SebOwner, ImagesAndPixelsComeFromTheOwningPack) {
  auto pack = std::make_shared<ResourceManager>();
  // Slot 0 stays null on purpose; the record `empty` points at it.
  pack->img = Array<std::shared_ptr<Image>>(2);
  pack->img[1] = Image::Load(Picture(), Image::Format::ARGB32, Image::Filter::Point);
  Rec shape;
  shape.tex = Seb::TEXID_FRECT;
  shape.w = 3;
  shape.h = 3;
  Rec tile = Img(0, 0, 0, 2, 2, 1);
  tile.u = 1;
  tile.v = 2;
  Rec empty = Img(0, 0, 0, 2, 2, 0);
  Seb seb(Bank(1, 2, {{tile}, {shape}, {empty}}));
  seb.SetResource(pack);

  EXPECT_EQ(seb.GetManager(), pack);
  EXPECT_TRUE(ReferenceEquals(seb.img(), pack->img));
  EXPECT_EQ(seb.GetImage(1), pack->img[1]);
  // The record starts at u 1, v 2, so offset (2, 1) reads texture pixel (3, 3). The offset is not
  // held to the record's width of 2.
  EXPECT_EQ(seb.GetPixel(0, 0, 2, 1), PixelAt(3, 3)) << "(u + x, v + y)";
  EXPECT_EQ(seb.GetTextureColor(0, 0), PixelAt(1, 2)) << "(u, v)";
  // The two readers answer differently when there is no picture: GetTextureColor gives opaque
  // black, GetPixel gives 0. The bank without an owner below behaves the same way.
  EXPECT_EQ(seb.GetTextureColor(0, 1), static_cast<int32_t>(0xFF000000u)) << "a shape has no texture";
  EXPECT_EQ(seb.GetPixel(0, 1, 0, 0), 0);
  EXPECT_EQ(seb.GetPixel(0, 2, 0, 0), 0) << "an empty slot of the pack";
  EXPECT_EQ(seb.GetPixel(1, 0, 0, 0), 0) << "no record at that frame";

  // A copy shares the owner; it is a bank of its own.
  const Seb copy(seb);
  EXPECT_EQ(copy.GetManager(), pack);
  EXPECT_NE(copy.GetHashCode(), seb.GetHashCode());

  Seb alone(Bank(1, 1, {{tile}}));
  EXPECT_EQ(alone.GetManager(), nullptr);
  EXPECT_TRUE(alone.img().IsNull());
  EXPECT_EQ(alone.GetImage(1), nullptr);
  EXPECT_EQ(alone.GetPixel(0, 0, 0, 0), 0);
  EXPECT_EQ(alone.GetTextureColor(0, 0), static_cast<int32_t>(0xFF000000u));
}

}  // namespace
}  // namespace orvel
