// Item icons with their backgrounds and quality marks, the bullet meter and
// the weight text, on the software screen.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Item.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::String;

constexpr int32_t X = 40;
constexpr int32_t Y = 50;

class Icons : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(80, 80);
    SetBank(AppData::RESCOM_ICON_BG, FontBank(2, 14, 14));
    // Icons 13 x 13 on a 14 x 14 background: the 15 % larger glow shows in
    // the last column of the box.
    SetBank(AppData::RESCOM_ICON, FontBank(8, 13, 13));
    SetBank(AppData::RESCOM_NUM18, FontBank(12, 4, 6));
    SetBank(AppData::RESCOM_ICON_SKILL, FontBank(8, 13, 13));
    SetBank(AppData::RESCOM_ICON_LEVEL, FontBank(1, 9, 6));
    SetBank(AppData::RESCOM_NUM_ICON_LEVEL, FontBank(10, 3, 6));
    SetBank(AppData::RESCOM_BATSU, FontBank(1, 4, 4));
    // Bullet meter frame f: a piece from sheet column 5 f, cells 4 wide.
    std::vector<democontent::bank::Rec> meter;
    for (int16_t f = 0; f < 7; ++f) {
      meter.push_back(Piece(f, 0, 0, 0, static_cast<int16_t>(5 * f), 0, f == 4 || f == 6 ? 4 : 1, 5));
    }
    SetBank(AppData::RESCOM_BULLET_METER, PieceBank(7, {meter}));
    App().resCom_ = pack;
    ClearScreen();
  }
  static std::shared_ptr<game::ItemData> Model(int32_t icon) {
    auto model = std::make_shared<game::ItemData>();
    model->icon_ = icon;
    // A material with grades, so an owned stack keeps its quality.
    model->category_ = game::ItemData::CATEGORY_MATERIAL;
    model->flag_ = game::ItemData::FLAG_QUALITY;
    return model;
  }
  static std::shared_ptr<game::Item> Owned(int32_t icon, int32_t quality) {
    return std::make_shared<game::Item>(Model(icon), quality);
  }
  // The meter piece a pixel shows, -1 for none.
  static int32_t MeterAt(int32_t x, int32_t y) {
    const auto s = SourceAt(x, y);
    return s ? s->first / 5 : -1;
  }
};

TEST_F(Icons, NumberedIconsSitOnTheirBackground) {
  struct Case {
    int32_t icon;
    bool bg;
    int32_t centre, corner;  // frame at (X + 5, Y + 5) and at (X + 13, Y + 13)
  } cases[] = {{3, true, 3, 1}, {-1, true, 0, 0}, {5, false, 5, -1}, {-1, false, -1, -1}};
  for (const Case& c : cases) {
    ClearScreen();
    App().DrawIcon(g, X, Y, c.icon, c.bg);
    EXPECT_EQ(FrameAt(X + 5, Y + 5), c.centre) << c.icon << (c.bg ? " with" : " without") << " background";
    EXPECT_EQ(FrameAt(X + 13, Y + 13), c.corner) << c.icon;
  }
  // An absent model is icon -1.
  ClearScreen();
  App().DrawIcon(g, X, Y, std::shared_ptr<game::ItemData>(), true);
  EXPECT_EQ(FrameAt(X + 5, Y + 5), 0);
  ClearScreen();
  App().DrawIcon(g, X, Y, Model(4), true);
  EXPECT_EQ(FrameAt(X + 5, Y + 5), 4);
}

TEST_F(Icons, AnItemDefinitionIsPlacedByItsAnchor) {
  App().DrawItemIcon(g, X, Y, Model(2));
  EXPECT_EQ(FrameAt(X, Y), 2);
  EXPECT_EQ(FrameAt(X - 1, Y), -1);
  ClearScreen();
  App().DrawItemIcon(g, X, Y, Model(2), orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_BOTTOM);
  EXPECT_EQ(FrameAt(X - 13, Y - 13), 2);
  EXPECT_EQ(FrameAt(X - 14, Y - 13), -1);
  EXPECT_EQ(FrameAt(X, Y), -1);
}

TEST_F(Icons, OwnedItemsWithoutQualityShowThePlainIcon) {
  for (const bool flag : {false, true}) {
    ClearScreen();
    App().DrawIcon(g, X, Y, Owned(3, flag ? 0 : 2), true, flag);
    EXPECT_EQ(FrameAt(X + 5, Y + 5), 3) << flag;
    EXPECT_EQ(FrameAt(X + 2, Y + 12), 3) << flag << ": no grade number";
    EXPECT_EQ(FrameAt(X + 13, Y + 13), 1) << flag << ": the filled background";
    EXPECT_EQ(FrameAt(X + 13, Y + 5), 1) << flag << ": no glow over it";
  }
  // Without an item: the empty background, or nothing.
  ClearScreen();
  App().DrawIcon(g, X, Y, std::shared_ptr<game::Item>(), true, true);
  EXPECT_EQ(FrameAt(X + 5, Y + 5), 0);
  ClearScreen();
  App().DrawIcon(g, X, Y, std::shared_ptr<game::Item>(), false, true);
  EXPECT_EQ(FrameAt(X + 5, Y + 5), -1);
  ClearScreen();
  App().DrawIcon(g, X, Y, Owned(-1, 2), true, true);
  EXPECT_EQ(FrameAt(X + 5, Y + 5), 1) << "a model without an icon shows the filled background only";
}

TEST_F(Icons, GradesGlowInTheirColourAndShowTheirNumber) {
  App().DrawIcon(g, X, Y, Owned(3, 0), false, true);
  const engine::Color32 plain = At(X + 5, Y + 5);
  struct Case {
    int32_t grade;
    bool reddish;
  } cases[] = {{1, false}, {2, true}};
  for (const Case& c : cases) {
    ClearScreen();
    App().DrawIcon(g, X, Y, Owned(3, c.grade), false, true);
    // The glow reaches past the 10-pixel icon, cut at the 14 x 14 box.
    const engine::Color32 glow = At(X + 13, Y + 5);
    EXPECT_NE(glow.r + glow.g + glow.b, 0) << c.grade;
    EXPECT_EQ(c.reddish, glow.r > glow.g) << c.grade;
    const engine::Color32 outside = At(X - 1, Y + 5);
    EXPECT_EQ(outside.r + outside.g + outside.b, 0) << c.grade << ": clipped";
    // The icon itself is brightened.
    EXPECT_GT(At(X + 5, Y + 5).r, plain.r) << c.grade;
    // ";" then the grade at half size, standing on Y + 14.
    EXPECT_EQ(FrameAt(X, Y + 12), 11) << c.grade;
    EXPECT_EQ(FrameAt(X + 2, Y + 12), c.grade) << c.grade;
    EXPECT_EQ(FrameAt(X + 2, Y + 14), -1) << c.grade;
  }
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
}

TEST_F(Icons, BulletMeterCellsAndSeparators) {
  App().DrawBulletMeter(g, X, Y, 1, 3, 17);
  const int32_t want[] = {0, 6, 6, 6, 6, 3, 4, 4, 4, 4, 3, 4, 4, 4, 4, 2};
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(MeterAt(X + i, Y + 2), want[i]) << "+" << i;
  EXPECT_EQ(MeterAt(X + 16, Y + 2), -1) << "16 pixels wide";
  // All filled, right-anchored.
  ClearScreen();
  App().DrawBulletMeter(g, X, Y, 3, 3, orvel::Graphics::ANCHOR_RIGHT);
  EXPECT_EQ(MeterAt(X - 16, Y + 2), 0);
  EXPECT_EQ(MeterAt(X - 11, Y + 2), 5);
  EXPECT_EQ(MeterAt(X - 6, Y + 2), 5);
  EXPECT_EQ(MeterAt(X - 5, Y + 2), 6);
  EXPECT_EQ(MeterAt(X - 1, Y + 2), 2);
  EXPECT_EQ(MeterAt(X, Y + 2), -1);
}

std::shared_ptr<game::SkillData> Skill(int32_t icon, bool limited) {
  auto skill = std::make_shared<game::SkillData>();
  skill->icon_ = icon;
  skill->fuels_ = game::IntArray{limited ? 3 : -1};
  skill->countsMax_ = game::IntArray{-1};
  return skill;
}

TEST_F(Icons, SkillIconsWithTheirLevel) {
  App().DrawIcon(g, X, Y, Skill(4, false), 0, true);
  EXPECT_EQ(FrameAt(X + 5, Y + 5), 4);
  EXPECT_EQ(FrameAt(X + 5, Y + 10), 4) << "no level plate at level 0";
  ClearScreen();
  App().DrawIcon(g, X, Y, std::shared_ptr<game::SkillData>(), 2, false);
  EXPECT_EQ(FrameAt(X + 5, Y + 5), 0) << "no skill: the empty background, counted as usable";
  EXPECT_EQ(FrameAt(X + 3, Y + 3), 0) << "no cross";
  // At two thirds: the plate from (X - 1, Y + 8), the level from X + 6.
  ClearScreen();
  App().DrawIcon(g, X, Y, Skill(4, false), 7, true);
  EXPECT_EQ(FrameAt(X, Y + 9), 0);
  EXPECT_EQ(FrameAt(X + 7, Y + 10), 7);
  EXPECT_EQ(FrameAt(X + 5, Y + 5), 4);
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
}

TEST_F(Icons, UnusableSkillsAreCrossedOutOrPulse) {
  App().DrawIcon(g, X, Y, Skill(4, true), 0, true);
  const engine::Color32 full = At(X + 8, Y + 8);
  ASSERT_EQ(FrameAt(X + 8, Y + 8), 4);
  // A limited-use skill: half strength and a cross.
  ClearScreen();
  App().DrawIcon(g, X, Y, Skill(4, true), 0, false);
  EXPECT_LT(At(X + 8, Y + 8).b, full.b);
  EXPECT_EQ(FrameAt(X + 3, Y + 3), 0) << "the cross at full strength";
  // Another skill: the full icon with the pulsing frame.
  game::FormManager::GetInstance().loopCounter_ = 7;
  ClearScreen();
  App().DrawIcon(g, X, Y, Skill(4, false), 0, false);
  EXPECT_EQ(FrameAt(X + 8, Y + 8), 4) << "the inside stays as it is";
  EXPECT_NE(FrameAt(X + 3, Y + 3), 0) << "no cross";
  const engine::Color32 outer = At(X, Y + 8);
  const engine::Color32 inner = At(X + 2, Y + 8);
  EXPECT_GT(outer.b, full.b);
  EXPECT_GT(outer.b, inner.b) << "the rings fade inwards";
  EXPECT_GT(inner.b, full.b);
  // The pulse starts from nothing.
  game::FormManager::GetInstance().loopCounter_ = 18;
  ClearScreen();
  App().DrawIcon(g, X, Y, Skill(4, false), 0, false);
  EXPECT_EQ(At(X, Y + 8).b, full.b);
}

TEST(IconWeight, TenthsWithOneDecimal) {
  struct Case {
    int32_t weight;
    const char16_t* text;
  } cases[] = {{123, u"12.3"}, {-5, u"-0.5"}, {0, u"0.0"}, {-123, u"-12.3"}, {7, u"0.7"},
               {INT32_MIN, u"-214748364.8"}};
  for (const Case& c : cases) EXPECT_EQ(AppData::GetWeight(c.weight), String(c.text)) << c.weight;
}

}  // namespace
}  // namespace gametest
