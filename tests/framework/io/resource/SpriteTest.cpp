/*
 * Checks that a sprite is a view sharing an int record with its source, and that depth lines and
 * bounding boxes come out right from such records and from a bank's mirror flags. Writes through a
 * view reach the record, and a later bank look-up changes views taken earlier.
 */
#include "framework/io/resource/Sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/Seb.h"
#include "tests/framework/io/resource/SebWriter.h"

namespace orvel {
namespace {

TEST(Sprite, EmptyViewsTestFalseAndEqualEachOther) {
  const Sprite none;
  const Sprite alsoNone{IntArray()};
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_FALSE(static_cast<bool>(none));
  EXPECT_TRUE(none == alsoNone);
  const IntArray rec(Seb::SP_END);
  EXPECT_FALSE(none == Sprite(rec));
  EXPECT_TRUE(static_cast<bool>(Sprite(rec)));
}

TEST(Sprite, PropertiesReadTheSharedRecord) {
  IntArray rec{7, 3, 10, 11, 12, 13, -4, 5, 1, 0, 2, static_cast<int32_t>(0x80FF0000)};
  const Sprite s(rec);
  const std::vector<int32_t> got{s.FrameNo(), s.TexId(), s.U(),        s.V(),        s.W(),     s.H(),
                                 s.X(),       s.Y(),     s.ReverseU(), s.ReverseV(), s.Blend(), s.Color()};
  EXPECT_EQ(got, rec.ToVector());
  EXPECT_EQ(s.TransX(), -4);
  EXPECT_EQ(s.TransY(), 5);
  s[Seb::SP_TRANS_X] = 9;  // writes through to the record
  EXPECT_EQ(rec[Seb::SP_TRANS_X], 9);
  EXPECT_TRUE(s == rec);
  EXPECT_TRUE(ReferenceEquals(static_cast<IntArray>(s), rec));
  // Equality is identity of the array: a clone with the same twelve values is a different sprite.
  EXPECT_FALSE(s == rec.Clone());
}

TEST(Sprite, ViewsOfABankLookUpFollowItsNextLookUp) {
  using democontent::bank::Img;
  Seb seb(democontent::bank::Bank(1, 5, {{Img(0, 0, 0), Img(4, 40, 0)}}));
  const Sprite early(seb.GetSprite(1, 0));
  // Both look-ups share one record, so this one overwrites what early shows. From x 0 at frame 0
  // to x 40 at frame 4, frame 3 gives 40 x 3 / 4 = 30.
  const Sprite later(seb.GetSprite(3, 0));
  EXPECT_TRUE(early == later);
  EXPECT_EQ(early.X(), 30);
  EXPECT_EQ(early.FrameNo(), 3);
}

TEST(DepthInfo, DepthLinesFromADepthLineRecord) {
  struct Case {
    const char* name;
    std::array<int32_t, 6> xyuvwh;
    int32_t scale;
    std::vector<int32_t> lines;
  };
  // Rays (u, v) and (w, h) start at (x, y), and scale multiplies y alone. In the first case the
  // start is (2, 3 x 2) and the ends are (2 + 4, 6) and (2, (3 + 5) x 2). With no ray, one line of
  // zeros remains, not the start point.
  const Case cases[] = {
      {"both rays", {2, 3, 4, 0, 0, 5}, 2, {2, 6, 6, 6, 2, 6, 2, 16}},
      {"second ray only", {1, 2, 0, 0, 4, 1}, 3, {1, 6, 5, 9}},
      {"first ray only", {1, 2, -3, 4, 0, 0}, 1, {1, 2, -2, 6}},
      {"no ray", {1, 2, 0, 0, 0, 0}, 5, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    IntArray sp(Seb::SP_END);
    sp[Seb::SP_TEX_ID] = Seb::TEXID_HIDELINE;
    sp[Seb::SP_TRANS_X] = c.xyuvwh[0];
    sp[Seb::SP_TRANS_Y] = c.xyuvwh[1];
    sp[Seb::SP_U] = c.xyuvwh[2];
    sp[Seb::SP_V] = c.xyuvwh[3];
    sp[Seb::SP_W] = c.xyuvwh[4];
    sp[Seb::SP_H] = c.xyuvwh[5];
    DepthInfo info(nullptr);
    info.CreateDepthLines(sp, c.scale);
    EXPECT_EQ(info.depthLines.ToVector(), c.lines) << c.name;
  }
}

TEST(DepthInfo, DepthLineArrayIsReusedWhenItsLengthFits) {
  IntArray sp(Seb::SP_END);
  sp[Seb::SP_W] = 4;
  DepthInfo info(nullptr);
  info.CreateDepthLines(sp, 1);
  const IntArray first = info.depthLines;
  // Still one line of four ints, so the next call refills the array that first refers to.
  sp[Seb::SP_H] = 2;
  info.CreateDepthLines(sp, 1);
  EXPECT_TRUE(ReferenceEquals(first, info.depthLines));
  EXPECT_EQ(info.depthLines.ToVector(), (std::vector<int32_t>{0, 0, 4, 2}));
  sp[Seb::SP_U] = 1;  // two lines now
  info.CreateDepthLines(sp, 1);
  EXPECT_EQ(info.depthLines.Length(), 2 * DepthInfo::DLINE_SIZE);
}

TEST(DepthInfo, BoundingBoxIsMirroredByTheBankAndMoved) {
  using democontent::bank::Img;
  struct Case {
    bool u;
    bool v;
    std::array<int32_t, 4> expect;
  };
  // Box (-1, -8, 7, 8) moved by (10, 20): left-right x = -2 x T(7 / 2) + 1,
  // top-bottom y = -2 x T(8 / 2) + 8.
  const Case cases[] = {
      {false, false, {9, 12, 7, 8}},
      {true, false, {5, 12, 7, 8}},
      {false, true, {9, 20, 7, 8}},
      {true, true, {5, 20, 7, 8}},
  };
  Seb seb(democontent::bank::Bank(1, 1, {{Img(0, 0, 0)}}));
  for (const Case& c : cases) {
    // Sets both flags outright instead of toggling them, so one bank serves the cases in turn.
    seb.Reverse(c.u, c.v);
    DepthInfo info(&seb);
    info.SetBoundingRect(-1, -8, 7, 8);
    EXPECT_EQ(info.GetBoundingRect(10, 20), c.expect) << c.u << c.v;
  }
  seb.Reverse(true, false);
  DepthInfo info(&seb);
  // Here x = -2 x 3 + 3 = -3, so the box mirrors onto itself and lands at 10 - 3 = 7.
  info.SetBoundingRect(-3, -8, 7, 8);
  EXPECT_EQ(info.GetBoundingRect(10, 20), (std::array<int32_t, 4>{7, 12, 7, 8}));
}

TEST(DepthInfo, FieldsStartAsMadeAndBoxFieldsKeepSixteenBits) {
  DepthInfo info(nullptr);
  EXPECT_EQ(info.scale, 1);
  EXPECT_EQ(info.bound, 0);
  EXPECT_TRUE(info.depthLines.IsNull());
  info.start = 3;
  info.length = 4;
  EXPECT_EQ(info.GetLast(), 6);
  // Four 16-bit fields, x in the highest bits and h in the lowest. Upper bits are dropped, 70000
  // becoming 70000 - 65536 = 0x1170, and reading back extends the sign.
  info.SetBoundingRect(-1, 0x12345, -32768, 70000);
  EXPECT_EQ(static_cast<uint64_t>(info.bound), 0xFFFF234580001170ull);
  EXPECT_EQ(info.GetBoundingRect(0, 0), (std::array<int32_t, 4>{-1, 0x2345, -32768, 0x1170}));
}

}  // namespace
}  // namespace orvel
