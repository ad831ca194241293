// The 7 x 7 enchantment icons: item and skill icons shrunk from their
// 14 x 14 sources, the small background, and the status-change arrows.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using Source = std::optional<std::pair<int32_t, int32_t>>;

constexpr int32_t X = 60;
constexpr int32_t Y = 70;

class EnchantIcons : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // Tall enough for the arrow's fixed source at (62, 140).
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(80, 160);
    SetBank(AppData::RESCOM_ICON_BG_MINI, FontBank(2, 9, 9));
    // Item icon 3 from (0, 0), icon 4 from (20, 0).
    SetBank(AppData::RESCOM_ICON, PieceBank(5, {{Piece(3, 0, 0, 0, 0, 0, 14, 14), Piece(4, 0, 0, 0, 20, 0, 14, 14)}}));
    // Skill icon 5 from (40, 0); the status frame 117 (icon 12 + 105) has a
    // first piece from the sheet and a second without an image.
    SetBank(AppData::RESCOM_ICON_SKILL,
            PieceBank(118, {{Piece(5, 0, 0, 0, 40, 0, 14, 14), Piece(117, 0, 0, 0, 0, 0, 4, 4)},
                            {democontent::bank::NamedRect(117, 0, 0, 4, 4, 1)}}));
    App().resCom_ = pack;
    App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(3);
    App().itemData_[1] = Item(3);
    App().itemData_[2] = Item(4);
    App().skillData_ = sys::Array<std::shared_ptr<game::SkillData>>(12);
    App().skillData_[3] = Skill(5, false);
    App().skillData_[4] = Skill(5, true);
    App().skillData_[10] = Skill(12, true);
    App().skillData_[11] = Skill(12, false);
    ClearScreen();
  }
  static std::shared_ptr<game::ItemData> Item(int32_t icon) {
    auto item = std::make_shared<game::ItemData>();
    item->icon_ = icon;
    return item;
  }
  static std::shared_ptr<game::SkillData> Skill(int32_t icon, bool bad) {
    auto skill = std::make_shared<game::SkillData>();
    skill->icon_ = icon;
    if (bad) skill->flag_ = game::SkillData::FLAG_BAD;
    return skill;
  }
  static Source Src(int32_t x, int32_t y) { return SourceAt(x, y); }
};

TEST_F(EnchantIcons, ItemsShowAtHalfSizeOnTheSmallBackgroundUnlessAHarmlessSkillComes) {
  const struct {
    const char* name;
    int32_t skill, item;
    bool background;
  } cases[] = {{"item alone", -1, 1, true}, {"with a harmful skill", 4, 1, true}, {"with a harmless skill", 3, 1, false}};
  for (const auto& c : cases) {
    ClearScreen();
    App().DrawEnchantMiniIcon(g, X, Y, c.skill, c.item);
    EXPECT_EQ(FrameAt(X + 8, Y + 8), c.background ? 1 : -1) << c.name;
    // 14 x 14 into 7 x 7: every screen pixel two source pixels on (each
    // pixel samples near its centre, so the first shows source (1, 1)).
    EXPECT_EQ(Src(X, Y), (Source{{1, 1}})) << c.name;
    EXPECT_TRUE(Src(X + 6, Y + 6)) << c.name;
    EXPECT_FALSE(Src(X + 7, Y)) << c.name;
    EXPECT_FALSE(Src(X, Y + 7)) << c.name;
    EXPECT_NE(Src(X + 6, Y + 2), (Source{{42, 2}})) << "no skill icon beside an item";
  }
  // A source right of column 14 is read one pixel in: from (21, 1).
  ClearScreen();
  App().DrawEnchantMiniIcon(g, X, Y, -1, 2);
  EXPECT_EQ(Src(X, Y), (Source{{22, 2}}));
  // Ids the tables lack draw no icon.
  ClearScreen();
  App().DrawEnchantMiniIcon(g, X, Y, -1, 40);
  EXPECT_FALSE(Src(X, Y));
}

TEST_F(EnchantIcons, SkillsShowTheirIconBesideAndStatusChangesTheirArrow) {
  App().DrawEnchantMiniIcon(g, X, Y, 3, -1);
  // From (41, 1), the source lying right of column 14.
  EXPECT_EQ(Src(X + 6, Y + 2), (Source{{42, 2}}));
  EXPECT_TRUE(Src(X + 12, Y + 8));
  EXPECT_FALSE(Src(X + 13, Y + 8));
  EXPECT_FALSE(Src(X + 5, Y + 2));
  EXPECT_EQ(FrameAt(X + 8, Y + 8), -1) << "no background";

  // A harmful status change draws its first piece's arrow from (62, 140).
  ClearScreen();
  App().DrawEnchantMiniIcon(g, X, Y, 10, -1);
  EXPECT_EQ(At(X + 6, Y + 2).r, 10 + 3 * 62);
  EXPECT_EQ(At(X + 10, Y + 7).r, 10 + 3 * 66);
  EXPECT_EQ(orvel::Graphics::GetOutlineWidth(), 1.0f);
  // A harmless one starts at the second piece, which has no image.
  ClearScreen();
  App().DrawEnchantMiniIcon(g, X, Y, 11, -1);
  EXPECT_EQ(At(X + 6, Y + 2).r, 0);
  // No skill and no item: nothing.
  ClearScreen();
  App().DrawEnchantMiniIcon(g, X, Y, -1, -1);
  App().DrawEnchantMiniIcon(g, X, Y, 7, -1);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{1 << 30, 1 << 30, -1, -1}));
}

TEST_F(EnchantIcons, AnEnchantmentRecordShowsByItsSkillAndItem) {
  game::Fighter::Enchant skill;
  skill.skillId_ = 3;
  skill.itemId_ = -1;
  App().DrawEnchantMiniIcon(g, X, Y, skill);
  EXPECT_EQ(Src(X + 6, Y + 2), (Source{{42, 2}})) << "the skill's icon beside";
  EXPECT_FALSE(Src(X, Y));

  game::Fighter::Enchant lunch;
  lunch.skillId_ = -1;
  lunch.itemId_ = 2;
  ClearScreen();
  App().DrawEnchantMiniIcon(g, X, Y, lunch);
  EXPECT_EQ(Src(X, Y), (Source{{22, 2}})) << "the item's icon";
  EXPECT_EQ(FrameAt(X + 8, Y + 8), 1) << "on the small background";
}

}  // namespace
}  // namespace gametest
