// Attribute and bullet records: the rows, enchant chances, default shock,
// hit rectangles and the thrust points of the bullet's sprite frames.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::AttributeData;
using game::BulletData;

// Copies into a vector so that whole rows can be compared at once. A null array gives an empty
// vector, so the two cannot be told apart here.
std::vector<int32_t> V(const game::IntArray& a) {
  std::vector<int32_t> out;
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) out.push_back(a[i]);
  return out;
}

// A row of a sprite frame as the sprite set hands it out.
game::IntArray Row(int32_t tex, int32_t x, int32_t y) {
  // Sized by SP_END so that the SP_ constants are valid indexes.
  game::IntArray r(orvel::Seb::SP_END);
  r[orvel::Seb::SP_TEX_ID] = tex;
  r[orvel::Seb::SP_TRANS_X] = x;
  r[orvel::Seb::SP_TRANS_Y] = y;
  return r;
}

// Keeps the order of the rows, because a thrust point's third number depends on where its row
// stands relative to the image.
std::vector<std::vector<int32_t>> Points(const std::vector<game::IntArray>& rows) {
  sys::Array<game::IntArray> frame(static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) frame[static_cast<int32_t>(i)] = rows[i];
  const auto points = BulletData::ThrustPoints(frame);
  std::vector<std::vector<int32_t>> out;
  for (int32_t i = 0; i < points.Length(); ++i) out.push_back(V(points[i]));
  return out;
}

TEST(AttributeData, ReadsEnchantChancesByKind) {
  const AttributeData plain(3, AttributeRow().Line());
  EXPECT_EQ(plain.id_, 3);
  EXPECT_EQ(plain.name_.ToUtf8(), "Fire");
  // Without any pairs in column 5 there are still ten chances, all 0, so code may index by kind
  // without a length check.
  EXPECT_EQ(V(plain.enchantRatio_), std::vector<int32_t>(10, 0));
  EXPECT_EQ(plain.contrary_, -1);
  EXPECT_TRUE(plain.Check(AttributeData::FLAG_ATTACK));
  const AttributeData rich(0, AttributeRow().Set(5, "2,30&9,5").Line());
  // Pairs are split by "&" and each is kind, then chance: "2,30&9,5" puts 30 at index 2 and 5 at
  // index 9.
  EXPECT_EQ(V(rich.enchantRatio_), (std::vector<int32_t>{0, 0, 30, 0, 0, 0, 0, 0, 0, 5}));
  // Kind 10 is one past the ten slots and must be refused, not written outside the array.
  EXPECT_THROW(AttributeData(0, AttributeRow().Set(5, "10,30").Line()), orvel::IllegalFileException);
  EXPECT_THROW(AttributeData(0, AttributeRow().Drop(1).Line()), orvel::IllegalFileException);
}

TEST(BulletData, ThrustPointsAreOrderedBehindAndInFrontOfTheImage) {
  const int32_t m = BulletData::TEXID_THRUST_POINT;
  using P = std::vector<std::vector<int32_t>>;
  // Each point is x, y and an order. Points before the image count up to -1, those after it count
  // from 1, and 0 is not used.
  EXPECT_EQ(Points({Row(m, 1, 2), Row(0, 0, 0), Row(m, 3, 4), Row(m, 5, 6)}), (P{{1, 2, -1}, {3, 4, 1}, {5, 6, 2}}));
  // The first of two points before the image gets -2, so its order depends on how many points
  // still follow before the image.
  EXPECT_EQ(Points({Row(m, 1, 2), Row(m, 3, 4), Row(2, 0, 0)}), (P{{1, 2, -2}, {3, 4, -1}}));
  // Special rows (negative ids) are not images.
  EXPECT_EQ(Points({Row(-3, 0, 0), Row(m, 7, 8)}), (P{{7, 8, -1}}));
  // A frame without thrust points yields one at the origin with order -1, as does an empty frame,
  // so index 0 can be read in both cases.
  EXPECT_EQ(Points({Row(0, 9, 9)}), (P{{0, 0, -1}}));
  EXPECT_EQ(Points({}), (P{{0, 0, -1}}));
}

class BulletWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    auto marker = [](int16_t frame, int16_t x, int16_t y) { return democontent::bank::Img(frame, x, y, 1, 1, -10); };
    auto res = std::make_shared<orvel::ResourceManager>();
    // Entry 0 stays null and entry 1 holds the set below, which gives the failure test both an
    // empty slot and an index past the end.
    res->seb = sys::Array<std::shared_ptr<orvel::Seb>>(2);
    // Frame 0 has a marker, an image and another marker, so its points get orders -1 and 1. Frame
    // 1 has only an image and falls back to the point at the origin.
    res->seb[1] = std::make_shared<orvel::Seb>(
        democontent::bank::Bank(1, 2,
                                {{marker(0, 1, 2)},
                                 {democontent::bank::Img(0, -3, -2, 6, 4), democontent::bank::Img(1, -3, -2, 6, 4)},
                                 {marker(0, 3, 4)}}));
    AppData::GetInstance().resBullet_ = res;
  }
};

TEST_F(BulletWorld, NewGameWorksOutShockRectangleAndThrustPoints) {
  BulletData b(4, BulletRow().Set(14, "1").Set(3, "2").Line());
  EXPECT_EQ(b.id_, 4);
  EXPECT_EQ(b.text_.ToUtf8(), "Bang");
  b.NewGame();
  // This row leaves column 12 alone, so the 12 is worked out by NewGame. The second bullet below
  // gives 5 there and keeps it.
  EXPECT_EQ(b.hitStruckShock_, 12);
  // The expected box is asked from the sprite set itself, so the check still holds if the image
  // sizes in SetUp change.
  const auto box = b.GetSeb()->GetBoundingRect(0);
  EXPECT_EQ(V(b.rect_), (std::vector<int32_t>{box[0], box[1], box[2], box[3]}));
  // The outer index is the sprite frame, the inner one the point within that frame.
  ASSERT_EQ(b.thrustPoints_.Length(), 2);
  EXPECT_EQ(V(b.thrustPoints_[0][0]), (std::vector<int32_t>{1, 2, -1}));
  EXPECT_EQ(V(b.thrustPoints_[0][1]), (std::vector<int32_t>{3, 4, 1}));
  EXPECT_EQ(V(b.thrustPoints_[1][0]), (std::vector<int32_t>{0, 0, -1}));
  // Repeating it at a load gives the same result.
  b.NewGame();
  // Points appended to the earlier ones would make this 4.
  EXPECT_EQ(b.thrustPoints_[0].Length(), 2);

  BulletData given(0, BulletRow().Set(14, "1").Set(12, "5").Line());
  // A reference to the shared table, not a local copy: the assignment below is what NewGame reads.
  auto& domains = AppData::GetInstance().resBulletDomains_;
  domains = sys::Array<game::IntTable>(2);
  // Of the two rectangles only the first ends up as the bullet's hit rectangle.
  domains[1] = game::IntTable{game::IntArray{-4, -4, 8, 8}, game::IntArray{0, 0, 1, 1}};
  given.NewGame();
  EXPECT_EQ(given.hitStruckShock_, 5);
  EXPECT_EQ(V(given.rect_), (std::vector<int32_t>{-4, -4, 8, 8}));
  domains[1][0][0] = 99;
  EXPECT_EQ(given.rect_[0], -4);  // a copy, not the shared domain
}

TEST_F(BulletWorld, BadRowsAndMissingSpriteSetsFail) {
  EXPECT_THROW(BulletData(0, BulletRow().Drop(1).Line()), orvel::IllegalFileException);
  // The constructor accepts set 7; the lookup happens in NewGame, so that is where a bad index
  // shows.
  BulletData missing(0, BulletRow().Set(14, "7").Line());
  EXPECT_THROW(missing.NewGame(), sys::IndexOutOfRangeException);
  // Index 0 is inside the array but its entry is null, and it is reported like an index out of
  // range.
  BulletData empty(0, BulletRow().Set(14, "0").Line());
  EXPECT_THROW(empty.NewGame(), sys::IndexOutOfRangeException);
  // The value 9 in column 3 also passes the constructor and is refused by NewGame, this time as a
  // bad file.
  BulletData oddSize(0, BulletRow().Set(14, "1").Set(3, "9").Line());
  EXPECT_THROW(oddSize.NewGame(), orvel::IllegalFileException);
}

}  // namespace
}  // namespace gametest
