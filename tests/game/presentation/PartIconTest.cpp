// Part, weapon, category and technology icons with their marks, the
// magazine style, and part pictures with their bullets, on the software
// screen (frames are shapes coloured by their frame number).

#include <gtest/gtest.h>

#include <memory>

#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::PartsCategoryData;
using game::PartsData;
using orvel::Graphics;

constexpr int32_t X = 40;
constexpr int32_t Y = 50;
constexpr int32_t GUN = PartsCategoryData::ID_GUN;
// Tests index the category table with this. SetUp sizes that table as GUN + 1, so the value must
// stay below GUN.
constexpr int32_t WING = 3;

// Fixture for icons drawn at (X, Y). The bank sizes are chosen so that one pixel can identify one
// layer: (X + 13, Y + 13) lies on the 14 x 14 background outside the 6 x 6 icon, (X + 3, Y + 3)
// lies on the icon outside the 2 x 2 attribute mark, and (X, Y) lies under all three and shows the
// topmost one drawn. Changing a bank's size or a probe point means checking the other.
class PartIcons : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // Eight frames, because the magazine backgrounds reach frame 7.
    SetBank(AppData::RESCOM_PARTS_ICON_BG, FontBank(8, 14, 14));
    SetBank(AppData::RESCOM_PARTS_ICON, FontBank(8, 6, 6));
    SetBank(AppData::RESCOM_ARMS_ATTRIBUTE, FontBank(6, 2, 2));
    SetBank(AppData::RESCOM_ICON_LEVEL, FontBank(1, 9, 6));
    SetBank(AppData::RESCOM_NUM_ICON_LEVEL, FontBank(10, 3, 6));
    SetBank(AppData::RESCOM_STAR, FontBank(1, 2, 2));
    SetBank(AppData::RESCOM_BATSU, FontBank(1, 4, 4));
    // A long, flat bar rather than a square, so that a turn about its origin lights different
    // pixels.
    SetBank(AppData::RESCOM_ARMS_UP_EFFECT, FontBank(1, 6, 2));
    SetBank(AppData::RESCOM_MAGA_GAUGE, FontBank(3, 2, 1));
    SetBank(AppData::RESCOM_ICON, FontBank(8, 26, 18));
    App().resCom_ = pack;
    auto& categories = App().partsCategoryData_;
    // Entries other than GUN and WING stay null, so models made here should use one of those two
    // categories.
    categories = sys::Array<std::shared_ptr<PartsCategoryData>>(GUN + 1);
    // Only GUN carries the weapon flag, which decides between backgrounds 1 and 2 and whether an
    // attribute mark appears. The category icons 5 and 6 differ from the model icons used below,
    // so a fallback to the category shows.
    categories[GUN] = Category(GUN, PartsCategoryData::FLAG_ARMS, 5);
    categories[WING] = Category(WING, 0, 6);
    auto attribute = std::make_shared<game::AttributeData>();
    attribute->armsIcon_ = 4;
    // Attribute 1 leads to mark frame 4, which no background or model icon in these tests uses.
    App().attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>{nullptr, attribute};
    ClearScreen();
  }
  static std::shared_ptr<PartsCategoryData> Category(int32_t id, int32_t flag, int32_t icon) {
    auto c = std::make_shared<PartsCategoryData>();
    c->id_ = id;
    c->flag_ = flag;
    c->icon_ = icon;
    return c;
  }
  // A loose model that is not entered in the part table, for the calls that take a definition
  // directly.
  static std::shared_ptr<PartsData> Model(int32_t category, int32_t icon) {
    auto m = std::make_shared<PartsData>();
    m->category_ = category;
    m->icon_ = icon;
    return m;
  }
  // The model at id in the part table, which owned parts name.
  std::shared_ptr<PartsData> Listed(int32_t id, int32_t category, int32_t icon) {
    auto m = Model(category, icon);
    m->id_ = id;
    auto& table = App().partsData_;
    // The array has a fixed length, so a higher id needs a longer copy that keeps the entries
    // already there. With no table yet, id 1 gives length 2 with entry 0 null; adding id 2 then
    // gives length 3 and keeps entry 1.
    if (table.IsNull() || table.Length() <= id) {
      sys::Array<std::shared_ptr<PartsData>> grown(id + 1);
      for (int32_t i = 0; !table.IsNull() && i < table.Length(); ++i) grown[i] = table[i];
      table = grown;
    }
    // An id used before is replaced: each call of Gun() puts a fresh model at entry 1.
    table[id] = m;
    return m;
  }
  // A gun of icon 3 with attribute 1, level 7 and quality 2.
  game::PartsPtr Gun() {
    auto parts = std::make_shared<game::Parts>(Listed(1, GUN, 3));
    parts->attribute_ = 1;
    parts->level_ = 7;
    parts->quality_ = 2;
    return parts;
  }
  game::AirplanePtr Fighter() {
    auto model = std::make_shared<game::AirplaneData>();
    model->id_ = 0;
    model->name_ = orvel::String(u"F");
    model->modelNumber_ = orvel::String(u"F");
    model->type_ = game::AirplaneData::TYPE_FIGHTER;
    // Replaces the whole aircraft table; id 0 matches the model's index in it.
    App().airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};
    return std::make_shared<game::Airplane>(model);
  }
};

TEST_F(PartIcons, AnOwnedWeaponShowsItsBackgroundIconAttributeLevelAndStars) {
  App().DrawIcon(g, X, Y, Gun(), true, true, 0, 0, nullptr);
  EXPECT_EQ(FrameAt(X + 13, Y + 13), 1) << "weapons sit on background 1";
  EXPECT_EQ(FrameAt(X + 3, Y + 3), 3);
  EXPECT_EQ(FrameAt(X, Y), 4) << "the attribute mark from (X - 1, Y)";
  EXPECT_EQ(FrameAt(X - 1, Y), 4);
  EXPECT_EQ(FrameAt(X + 1, Y + 11), 1) << "no level plate without the level bit";

  ClearScreen();
  // The same weapon with both display arguments set, which brings out the level plate and the
  // stars.
  App().DrawIcon(g, X, Y, Gun(), true, true, 1, 1, nullptr);
  // At two thirds: the plate from (X - 1, Y + 10), the number from X + 6;
  // at half size two stars from (X - 2, Y + 6), 3.5 apart.
  EXPECT_EQ(FrameAt(X, Y + 11), 0);
  EXPECT_EQ(FrameAt(X + 7, Y + 12), 7);
  EXPECT_EQ(FrameAt(X - 2, Y + 6), 0);
  EXPECT_EQ(FrameAt(X - 2, Y + 7), -1) << "half-size stars are a pixel high";
  EXPECT_EQ(FrameAt(X + 1, Y + 6), 0) << "the second star at X + 1.5";
  // Stars start at X - 2 and X + 1.5, so a third would start at X + 5, where the background still
  // shows.
  EXPECT_EQ(FrameAt(X + 5, Y + 6), 1) << "quality 2: no third star";
  // The plate and stars are drawn scaled; a matrix left pushed would distort whatever is drawn
  // next.
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);

  // A part (not a weapon) shows no attribute mark and sits on background 2.
  ClearScreen();
  auto wing = std::make_shared<game::Parts>(Listed(2, WING, -1));
  // The attribute is set on purpose, so the missing mark comes from the category and not from a
  // missing attribute.
  wing->attribute_ = 1;
  App().DrawIcon(g, X, Y, wing, true, true, 0, 0, nullptr);
  EXPECT_EQ(FrameAt(X, Y), 6) << "a model without an icon shows its category's";
  EXPECT_EQ(FrameAt(X + 13, Y + 13), 2);
}

TEST_F(PartIcons, UnusablePartsAreHalfStrengthAndCrossedOut) {
  App().DrawIcon(g, X, Y, Gun(), true, true, 0, 0, nullptr);
  // This point is on the background, clear of the icon and of the 4 x 4 cross, so it measures the
  // dimming alone.
  const auto full = At(X + 12, Y + 12);
  ClearScreen();
  App().DrawIcon(g, X, Y, Gun(), true, false, 0, 0, nullptr);
  EXPECT_LT(At(X + 12, Y + 12).b, full.b);
  EXPECT_EQ(FrameAt(X + 4, Y + 4), 0) << "the cross at full strength from (X + 3, Y + 3)";
  // A null part: the dimmed empty background only.
  ClearScreen();
  App().DrawIcon(g, X, Y, game::PartsPtr(), true, false, 1, 1, nullptr);
  EXPECT_LT(At(X + 4, Y + 4).b, full.b);
  // Lit but matching no frame colour is how a dimmed background reads; a cross at full strength
  // would give 0 here.
  EXPECT_GT(At(X + 4, Y + 4).b, 0);
  EXPECT_EQ(FrameAt(X + 4, Y + 4), -1) << "no cross";
  // The render mode is back to normal afterwards.
  ClearScreen();
  // A half-strength mode left on would dim this background too, and FrameAt would give -1 instead
  // of 0.
  App().DrawIcon(g, X, Y, game::PartsPtr(), true, true, 0, 0, nullptr);
  EXPECT_EQ(FrameAt(X + 4, Y + 4), 0);
}

TEST_F(PartIcons, TheSuitedWeaponMarkerTurnsFourDegreesPerCount) {
  const auto plane = Fighter();
  const auto gun = Gun();
  // The marker depends on this bonus, so the pixel checks below mean nothing without it.
  ASSERT_TRUE(plane->IsArmsBonus(gun));
  // The angle comes from the form manager's shared counter, not from an argument, so it has to be
  // set before each draw that checks it.
  game::FormManager::GetInstance().loopCounter_ = 0;
  App().DrawIcon(g, X, Y, gun, true, true, 0, 0, plane);
  // Unturned, the 6 x 2 bar covers X + 8 to X + 13 and Y + 8 to Y + 9. After 45 x 4 = 180 degrees
  // about its corner it covers X + 2 to X + 7 and Y + 6 to Y + 7.
  EXPECT_EQ(FrameAt(X + 12, Y + 8), 0) << "the bar points right from (X + 8, Y + 8)";
  EXPECT_EQ(FrameAt(X + 7, Y + 7), 1);
  // 45 counts: 180 degrees, the bar points left and up from its place.
  game::FormManager::GetInstance().loopCounter_ = 45;
  ClearScreen();
  App().DrawIcon(g, X, Y, gun, true, true, 0, 0, plane);
  EXPECT_EQ(FrameAt(X + 12, Y + 8), 1);
  EXPECT_EQ(FrameAt(X + 6, Y + 7), 0);
  // Without an aircraft, no marker.
  ClearScreen();
  // The counter is still 45, so the bar would cover the pixel checked next if it were drawn.
  App().DrawIcon(g, X, Y, gun, true, true, 0, 0, nullptr);
  EXPECT_EQ(FrameAt(X + 6, Y + 7), 1);
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
}

TEST_F(PartIcons, MagazinesShowCellsUpToSixAndBarsBeyond) {
  auto gun = Gun();
  // This count on the model, not the part's own maximum, is what changes between the two halves of
  // the test: 6 gives cells, 20 gives bars.
  gun->GetData()->speck_[PartsData::SPECK_COUNT] = 6;
  gun->useMax_ = 4;
  gun->useNum_ = 3;
  ASSERT_EQ(gun->GetUseMax(), 4);
  App().DrawIconMagazine(g, X, Y, gun, true, 0, 0, nullptr);
  EXPECT_EQ(FrameAt(X + 13, Y + 13), 6) << "magazine background: weapon background + 5";
  EXPECT_EQ(FrameAt(X + 16, Y + 1), 0);
  // From the bottom up: three loaded, one empty, and nothing for a fifth because the maximum is 4.
  // The gauge stands right of the 14-wide background, so -1 means bare screen.
  const int32_t cells[] = {1, 1, 1, 2, -1};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(FrameAt(X + 17, Y + 12 - 2 * i), cells[i]) << "cell " << i;
  EXPECT_EQ(FrameAt(X + 17, Y + 11), -1) << "cells are 2 apart";

  ClearScreen();
  gun->GetData()->speck_[PartsData::SPECK_COUNT] = 20;
  // useNum_ stays 3. At 6 lines for 10, 3 loaded come to 1.8 lines, drawn as 2: green at the
  // bottom up to Y + 12, magenta above it up to Y + 8.
  gun->useMax_ = 10;
  App().DrawIconMagazine(g, X, Y, gun, true, 0, 0, nullptr);
  // Size 10 of 20: 6 lines of magenta; 3 loaded: 2 lines of green over it.
  const auto green = At(X + 17, Y + 13);
  const auto magenta = At(X + 18, Y + 9);
  EXPECT_EQ((std::array<int32_t, 3>{green.r, green.g, green.b}), (std::array<int32_t, 3>{20, 250, 0}));
  EXPECT_EQ((std::array<int32_t, 3>{magenta.r, magenta.g, magenta.b}), (std::array<int32_t, 3>{239, 44, 196}));
  EXPECT_EQ(At(X + 17, Y + 11).r, 239);
  EXPECT_NE(At(X + 17, Y + 7).r, 239) << "the bar is 6 high";
  EXPECT_EQ(FrameAt(X + 17, Y + 12), -1) << "no cells";

  // Suited to the aircraft the background is frame 7; without a part 5.
  ClearScreen();
  App().DrawIconMagazine(g, X, Y, gun, true, 0, 0, Fighter());
  EXPECT_EQ(FrameAt(X + 13, Y + 13), 7);
  ClearScreen();
  App().DrawIconMagazine(g, X, Y, game::PartsPtr(), true, 0, 0, nullptr);
  EXPECT_EQ(FrameAt(X + 13, Y + 13), 5);
  EXPECT_EQ(FrameAt(X + 16, Y + 1), -1) << "no gauge without a part";
}

TEST_F(PartIcons, DefinitionCategoryAndTechnologyIcons) {
  const auto model = Model(GUN, 3);
  // The expected frames are read at the three layer points. Where a layer is absent the one
  // beneath shows through: without an attribute, mark is the icon's 3, and without a model all
  // three are the empty background 0.
  const struct {
    const char* name;
    std::shared_ptr<PartsData> model;
    bool bg;
    int32_t attribute, corner, centre, mark;
  } cases[] = {
      {"weapon with attribute", model, true, 1, 1, 3, 4},
      {"without background", model, false, 1, -1, 3, 4},
      {"no attribute", model, true, -1, 1, 3, 3},
      {"part with attribute", Model(WING, 2), true, 1, 2, 2, 2},
      {"none", nullptr, true, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ClearScreen();
    App().DrawIcon(g, X, Y, c.model, c.bg, c.attribute, nullptr);
    EXPECT_EQ(FrameAt(X + 13, Y + 13), c.corner) << c.name;
    EXPECT_EQ(FrameAt(X + 3, Y + 3), c.centre) << c.name;
    EXPECT_EQ(FrameAt(X, Y), c.mark) << c.name;
  }
  ClearScreen();
  App().DrawIcon(g, X, Y, App().partsCategoryData_[GUN], nullptr);
  EXPECT_EQ(FrameAt(X + 3, Y + 3), 5);
  EXPECT_EQ(FrameAt(X + 13, Y + 13), 1);
  ClearScreen();
  // The null is typed so that the category overload is chosen.
  App().DrawIcon(g, X, Y, std::shared_ptr<PartsCategoryData>(), nullptr);
  EXPECT_EQ(FrameAt(X + 3, Y + 3), 0);

  auto tech = std::make_shared<game::TechnologyData>();
  tech->icon_ = 6;
  tech->level_ = 1;
  ClearScreen();
  App().DrawIcon(g, X, Y, tech);
  const auto learnt = At(X + 25, Y + 17);
  EXPECT_EQ(FrameAt(X + 25, Y + 17), 6);
  tech->level_ = 0;
  ClearScreen();
  App().DrawIcon(g, X, Y, tech);
  // Both draws use frame 6, so their red values can be compared directly.
  EXPECT_LT(At(X + 25, Y + 17).r, learnt.r) << "dimmed below level 1";
  EXPECT_EQ(At(X + 26, Y + 17).r, 0) << "only over 26 x 18";
}

TEST_F(PartIcons, PartPicturesAreAnchoredByTheirRectangleWithTheirBulletsUnder) {
  auto parts = MakeSet(3, 0);
  PutBank(parts, 2, FontBank(1, 10, 8));
  auto bullets = MakeSet(2, 0);
  PutBank(bullets, 1, FontBank(3, 2, 2));
  App().resParts_ = parts;
  App().resBullet_ = bullets;
  // The lookup runs from the model's bullet_ 0 to this entry, then by sebNo_ 1 to the bank in slot
  // 1 of the bullet set, and frame_ picks the shape in it.
  auto bullet = std::make_shared<game::BulletData>();
  bullet->sebNo_ = 1;
  bullet->frame_ = -1;
  App().bulletData_ = sys::Array<std::shared_ptr<game::BulletData>>{bullet};
  auto model = Model(GUN, 3);
  model->image_ = 2;
  // Left, top, width and height within the picture. The anchor places this rectangle, and the
  // picture's origin lies 2 left of and 3 above its corner.
  model->rect_ = sys::Array<int32_t>{2, 3, 10, 8};
  model->bullet_ = 0;
  model->showBulletAlways_ = true;
  // Points count from the picture's origin, not the rectangle's corner. The second lies outside
  // the 10 x 8 picture, so its bullet can be seen by itself.
  model->bulletPoints_ = sys::Array<sys::Array<int32_t>>{sys::Array<int32_t>{1, 1}, sys::Array<int32_t>{20, 0}};

  // Anchor 17: the rectangle's corner at (50, 60), the picture at (48, 57).
  App().DrawParts(g, 50, 60, model, 17);
  EXPECT_EQ(FrameAt(48, 57), 0);
  EXPECT_EQ(FrameAt(57, 64), 0);
  EXPECT_EQ(FrameAt(47, 57), -1);
  EXPECT_EQ(FrameAt(49, 58), 0) << "the first bullet lies under the picture";
  EXPECT_EQ(FrameAt(68, 57), 0) << "the second at its point; frame -1 counts as 0";
  EXPECT_EQ(FrameAt(69, 58), 0);

  // Centre-bottom: the rectangle ends at (50, 60) and is centred on x.
  ClearScreen();
  // A frame other than the picture's 0, so that a bullet can be told from the picture.
  bullet->frame_ = 2;
  App().DrawParts(g, 50, 60, model, Graphics::ANCHOR_CENTER + Graphics::ANCHOR_BOTTOM);
  // The rectangle's corner is at (50 - 5, 60 - 8) = (45, 52), which puts the picture at (43, 49)
  // and the second bullet at (43 + 20, 49).
  EXPECT_EQ(FrameAt(43, 49), 0);
  EXPECT_EQ(FrameAt(52, 56), 0);
  EXPECT_EQ(FrameAt(63, 49), 2);

  // Without a picture the bullets sit at the origin; hidden bullets show
  // only with showBulletAlways_.
  ClearScreen();
  model->image_ = -1;
  App().DrawParts(g, 50, 60, model, 17);
  EXPECT_EQ(FrameAt(48, 57), 2);
  EXPECT_EQ(FrameAt(68, 57), -1);
  ClearScreen();
  model->image_ = 2;
  model->showBulletAlways_ = false;
  App().DrawParts(g, 50, 60, model, 17);
  EXPECT_EQ(FrameAt(68, 57), -1);
  // Nothing is checked after this: a null model only has to return normally.
  App().DrawParts(g, 50, 60, std::shared_ptr<PartsData>(), 17);
}

}  // namespace
}  // namespace gametest
