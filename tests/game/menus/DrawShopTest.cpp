// The shop screens drawn over the base on the menu bench: the rows' touch
// areas and values, the sell and lottery rows, the empty page, the town
// shop's sold-out goods, the read marks the rows leave and the medal shops
// in the shop layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::GameView;
using game::IntArray;
using game::ItemData;
using game::SubForm;
using orvel::TouchOption;
using SubFormPtr = std::shared_ptr<SubForm>;

// The shop window's inner box on the design area.
constexpr int32_t L = 19, T = 57, R = 221, H = 146;

using Area = FlaggedArea;

class ShopDraw : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    g.Init();
    // Every bank of the sets the shops draw from: a font bank, so any frame
    // draws.
    for (auto* set : {&App().resCom_, &App().resGame_, &App().resField_}) *set = FontBankSet(kBanks, 80, 6, 6);
  }
  static constexpr int32_t kBanks = 230;
  // The shop of type open over the base with the goods as its only page.
  SubFormPtr Shop(int32_t type, std::vector<std::shared_ptr<DataPack>> goods) {
    auto shop = Open(type);
    Frame();
    shop->aryList_.assign(1, std::move(goods));
    shop->list1_ = IntArray{-1};
    shop->page_ = 0;
    shop->select_ = 0;
    shop->scrollValue_ = 0;
    return shop;
  }
  // Items for sale, count of them, each with the stock.
  std::vector<std::shared_ptr<DataPack>> Items(int32_t count, int32_t stock = -1) {
    std::vector<std::shared_ptr<DataPack>> goods;
    for (int32_t i = 0; i < App().itemData_.Length() && static_cast<int32_t>(goods.size()) < count; ++i) {
      const auto& item = App().itemData_[i];
      if (!item || item->category_ == ItemData::CATEGORY_MEDALSHOP) continue;
      auto good = std::make_shared<DataPack>(item);
      good->SetOption(stock);
      goods.push_back(good);
    }
    return goods;
  }
  // The areas one draw of the form registers.
  std::vector<Area> Draw(const SubFormPtr& form) {
    ClearScreen();
    RecordTouches(g, [&form](orvel::Graphics& on) { form->Draw(on); });
    return Registered();
  }
  // What the view makes of the areas {id, value, x, y, w, h, flag} given
  // in the design coordinates of form, registered in this order (the view
  // adds each kind's margins and fits neighbouring rows together).
  // Registered after the drawing: the rows reach the scroll bar the drawing
  // registered, so the bar stands in the expected registration too.
  std::vector<Area> Expected(const SubForm& form, const std::vector<Area>& raw) {
    return ExpectedAreas(g, form.GetWindowPosition(), [&raw](orvel::Graphics& on) { AddAreas(on, raw); }, true);
  }
  static std::vector<Area> Registered() { return FlaggedAreas(); }
  static std::vector<Area> Of(const std::vector<Area>& areas, int32_t id) { return WithId(areas, id); }
  // Pixels of a strong red in the rectangle (design coordinates of form).
  static int32_t Reds(const SubForm& form, int32_t x, int32_t y, int32_t w, int32_t h) {
    const auto [ox, oy] = form.GetWindowPosition();
    int32_t n = 0;
    for (int32_t py = oy + y; py < oy + y + h; ++py) {
      for (int32_t px = ox + x; px < ox + x + w; ++px) {
        const auto p = testsupport::ScreenAt(px, py);
        n += p.r > 180 && p.g < 90 && p.b < 90;
      }
    }
    return n;
  }
  // The leftmost x (design) of a strong red on the row band, -1 for none.
  static int32_t RedLeft(const SubForm& form, int32_t y) {
    const auto [ox, oy] = form.GetWindowPosition();
    for (int32_t px = 0; px < 240; ++px) {
      for (int32_t py = oy + y; py < oy + y + 13; ++py) {
        const auto p = testsupport::ScreenAt(ox + px, py);
        if (p.r > 180 && p.g < 90 && p.b < 90) return px;
      }
    }
    return -1;
  }

  orvel::Graphics g;
};

TEST_F(ShopDraw, FiveRowsFromTheScrollRegisterTheirRowsWithTheMarker) {
  const auto shop = Shop(SubForm::TYPE_TOOL_SHOP, Items(7));
  ASSERT_EQ(shop->aryList_[0].size(), 7u);
  shop->scrollValue_ = 1;
  const auto rows = Of(Draw(shop), GameView::ID_SLIST);
  std::vector<Area> want;
  for (int32_t n = 0; n < 5; ++n) {
    want.push_back({GameView::ID_SLIST, GameView::VALUE_SELECT | (1 + n), L + 9, T + 10 + 22 * n - 1, R - L - 18, 14,
                    TouchOption::FLAG_MARKER});
  }
  EXPECT_EQ(rows, Of(Expected(*shop, want), GameView::ID_SLIST));
}

TEST_F(ShopDraw, TheSellAndLotteryRowsReachTheRowsRightEdge) {
  auto sell = std::make_shared<DataPack>();
  sell->type_ = DataPack::TYPE_NONE;
  struct Case {
    const char* what;
    int32_t type, mode, right;
  } cases[] = {
      {"the plane shop's prices: the edge 20 in", SubForm::TYPE_PLANE_SHOP, 0, R - 20},
      {"its specs: 10 in", SubForm::TYPE_PLANE_SHOP, 1, R - 10},
      {"the tool shop: 10 in", SubForm::TYPE_TOOL_SHOP, 0, R - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shop = Shop(c.type, {sell});
    shop->mode_ = c.mode;
    const auto drawn = Of(Draw(shop), GameView::ID_SLIST);
    EXPECT_EQ(drawn,
              Of(Expected(*shop, {{GameView::ID_SLIST, GameView::VALUE_SELECT, L + 9, T + 9, c.right - L - 8, 14, 0}}),
                 GameView::ID_SLIST));
    shop->Pop(-1);
    Frame();
  }
}

TEST_F(ShopDraw, AircraftRowsCarryTheMarkerOnlyInThePawnShop) {
  std::shared_ptr<game::AirplaneData> model;
  for (int32_t i = 0; i < App().airplaneData_.Length() && !model; ++i) model = App().airplaneData_[i];
  ASSERT_TRUE(model);
  for (const int32_t type : {SubForm::TYPE_PLANE_SHOP, SubForm::TYPE_PAWN_SHOP}) {
    SCOPED_TRACE(type);
    const auto shop = Shop(type, {std::make_shared<DataPack>(model)});
    const auto rows = Of(Draw(shop), GameView::ID_SLIST);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].flag, type == SubForm::TYPE_PAWN_SHOP ? TouchOption::FLAG_MARKER : 0);
    shop->Pop(-1);
    Frame();
  }
}

TEST_F(ShopDraw, TheWeakLabelMovesFifteenPerStrongResistanceBeyondThreeAndBackPerWeakOne) {
  std::shared_ptr<game::AirplaneData> base;
  for (int32_t i = 0; i < App().airplaneData_.Length() && !base; ++i) base = App().airplaneData_[i];
  ASSERT_TRUE(base);
  // The middle of the detail line: L + 5 + (R - L - 60) / 2.
  constexpr int32_t kMiddle = L + 5 + (R - L - 60) / 2;
  struct Case {
    const char* what;
    int32_t strong, weak;  // of the eight resistances, the rest exactly 100
    int32_t x;
  } cases[] = {
      {"three of each", 3, 3, kMiddle},
      {"five strong", 5, 1, kMiddle + 30},
      {"five weak", 1, 5, kMiddle - 30},
      {"four and four", 4, 4, kMiddle},
      {"all at 100", 0, 0, kMiddle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = std::make_shared<game::AirplaneData>(*base);
    model->speck_ = IntArray(base->speck_.Length());
    for (int32_t i = 0; i < base->speck_.Length(); ++i) model->speck_[i] = base->speck_[i];
    int32_t k = 0;
    for (const int32_t id : game::AirplaneData::DEFSPECKS) {
      model->speck_[id] = k < c.strong ? 120 : k < c.strong + c.weak ? 80 : 100;
      ++k;
    }
    const auto shop = Shop(SubForm::TYPE_PLANE_SHOP, {std::make_shared<DataPack>(model)});
    DrawRecorder recorder;
    Draw(shop);
    int32_t found = 0;
    for (const auto& call : recorder.Named("DrawString")) {
      if (call.text != "苦手") continue;
      ++found;
      EXPECT_EQ(call.args[0], c.x);
      EXPECT_EQ(call.args[1], 202 - 18) << "the first detail line, B - 18";
    }
    EXPECT_EQ(found, 1);
    shop->Pop(-1);
    Frame();
  }
}

TEST_F(ShopDraw, ThePlaneShopsSpecPageSetsItsColumnsFromTheRightOverTheSameRows) {
  std::shared_ptr<game::AirplaneData> model;
  for (int32_t i = 0; i < App().airplaneData_.Length() && !model; ++i) model = App().airplaneData_[i];
  ASSERT_TRUE(model);
  const auto shop = Shop(SubForm::TYPE_PLANE_SHOP, {std::make_shared<DataPack>(model)});
  const auto& ids = game::AirplaneData::MAINSPECKS;
  constexpr int32_t HY = T - 16;
  const auto texts = [&](int32_t mode) {
    shop->mode_ = mode;
    DrawRecorder recorder;
    const auto rows = Of(Draw(shop), GameView::ID_SLIST);
    EXPECT_EQ(rows.size(), 1u) << "the window page leaves the goods as they are";
    return recorder.Named("DrawString");
  };
  const auto at = [](const std::vector<DrawRecorder::Call>& calls, int32_t x, int32_t y) {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      if (c.args[0] == x && c.args[1] == y) out.push_back(c.text);
    }
    return out;
  };
  const auto specs = texts(1);
  for (int32_t k = 0; k < static_cast<int32_t>(ids.size()); ++k) {
    SCOPED_TRACE(k);
    const int32_t id = ids[ids.size() - 1 - static_cast<size_t>(k)];
    const int32_t x = R - 20 - 28 * k;
    // The first two columns are labelled by icons, the others by name.
    const auto head = at(specs, x, HY);
    if (id == game::AirplaneData::SPECK_AP || id == game::AirplaneData::SPECK_FUEL) {
      EXPECT_TRUE(head.empty());
    } else {
      EXPECT_EQ(head, std::vector<std::string>{game::GameText::LT(game::AirplaneData::SPECKNAMES[static_cast<size_t>(id)]).ToUtf8()});
    }
    EXPECT_EQ(at(specs, x, T + 10), std::vector<std::string>{std::to_string(model->GetSpeck(id))});
  }
  const auto prices = texts(0);
  EXPECT_EQ(at(prices, R - 25, HY), std::vector<std::string>{"価格"});
  EXPECT_TRUE(at(specs, R - 25, HY).empty());
}

TEST_F(ShopDraw, AnEmptyPageTakesATapAnywhereBelowEverythingElse) {
  const auto shop = Shop(SubForm::TYPE_WEAPON_SHOP, {});
  // The keeper's own sprites are not the test's.
  shop->chara_.reset();
  const auto taps = Of(Draw(shop), GameView::ID_DLGCMD);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].value, 22);
  EXPECT_TRUE(taps[0].flag & TouchOption::FLAG_MIN_PRIORITY);
}

TEST_F(ShopDraw, TheTownShopShowsItsGoodsOutOfStockInRedInPlaceOfThePrice) {
  auto town = std::make_shared<game::TownData>();
  town->items_ = game::IntTable(2);
  town->items_[0] = IntArray{0, 1};  // comes back in stock
  town->items_[1] = IntArray{0, 0};
  auto goods = Items(3);
  ASSERT_EQ(goods.size(), 3u);
  goods[0]->SetOption(std::vector<int32_t>{0, 0});
  goods[1]->SetOption(std::vector<int32_t>{0, 1});
  goods[2]->SetOption(std::vector<int32_t>{2, 1});
  App().save_->lngs[AppData::SAVEL_MONEY] = 1'000'000'000;
  auto shop = Open(SubForm::TYPE_TOWN_SHOP);
  shop->town_ = town;
  Frame();
  shop->aryList_.assign(1, goods);
  shop->list1_ = IntArray{-1};
  shop->select_ = 2;
  Draw(shop);
  const int32_t back = g.StringWidth(orvel::String(u"入荷中"));
  const int32_t gone = g.StringWidth(orvel::String(u"売り切れ"));
  ASSERT_NE(back, gone);
  // Right-aligned at R - 10, the text's own width to its left (less the
  // first glyph's bearing).
  const int32_t first = RedLeft(*shop, T + 10);
  const int32_t second = RedLeft(*shop, T + 32);
  EXPECT_GE(first, R - 10 - back) << "入荷中";
  EXPECT_LE(first, R - 10 - back + 4) << "入荷中";
  EXPECT_GE(second, R - 10 - gone) << "売り切れ";
  EXPECT_LE(second, R - 10 - gone + 4) << "売り切れ";
  EXPECT_EQ(Reds(*shop, L + 30, T + 54, R - L - 30, 12), 0) << "a good in stock is affordable, not red";
}

TEST_F(ShopDraw, APriceThePlayerCannotPayIsRedSaveInThePawnShop) {
  const auto goods = Items(1);
  ASSERT_EQ(goods.size(), 1u);
  App().save_->lngs[AppData::SAVEL_MONEY] = 0;
  struct Case {
    int32_t type;
    bool red;
  } cases[] = {{SubForm::TYPE_TOOL_SHOP, true}, {SubForm::TYPE_PAWN_SHOP, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const auto shop = Shop(c.type, goods);
    shop->select_ = -1;
    ASSERT_GT(shop->GetPrice(*goods[0]), 0);
    Draw(shop);
    EXPECT_EQ(Reds(*shop, R - 80, T + 10, 70, 12) > 0, c.red);
    shop->Pop(-1);
    Frame();
  }
}

TEST_F(ShopDraw, TheRowsShownAreMarkedReadByTheNextUpdateNotByTheDrawing) {
  const auto goods = Items(6);
  ASSERT_EQ(goods.size(), 6u);
  for (const auto& good : goods) good->GetItemData()->read_ = false;
  const auto shop = Shop(SubForm::TYPE_TOOL_SHOP, goods);
  Draw(shop);
  EXPECT_FALSE(goods[0]->GetItemData()->read_) << "the drawing changes nothing a save holds";
  Frame();
  for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(goods[static_cast<size_t>(i)]->GetItemData()->read_) << i;
  EXPECT_FALSE(goods[5]->GetItemData()->read_) << "a row not shown stays unread";
}

TEST_F(ShopDraw, TheMedalShopsDrawTheirRowsInTheShopLayout) {
  struct Case {
    int32_t type, rows, step;
  } cases[] = {{SubForm::TYPE_MEDAL_SHOP, 7, (H - 34) / 7}, {SubForm::TYPE_MEDAL_SHOP2, 4, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto shop = Open(c.type);
    Frame();
    ASSERT_EQ(shop->SHOW_MEDALSHOP_H, c.rows);
    shop->aryList_.assign(1, Items(9));
    shop->page_ = 0;
    const auto rows = Of(Draw(shop), GameView::ID_SLIST);
    std::vector<Area> want;
    for (int32_t n = 0; n < c.rows; ++n) {
      want.push_back({GameView::ID_SLIST, GameView::VALUE_SELECT | n, L + 9, T + 10 + c.step * n - 1, R - L - 18, 14,
                      TouchOption::FLAG_MARKER});
    }
    EXPECT_EQ(rows, Of(Expected(*shop, want), GameView::ID_SLIST));
    shop->Pop(-1);
    Frame();
  }
}

TEST_F(ShopDraw, TheHeadersCountOfGoodsNeverRunsIntoThePageName) {
  constexpr int32_t HY = T - 16;
  struct Case {
    const char* what;
    int32_t type, page;
    bool named;      // the header names the page
    bool atColumn;   // the count stands right-aligned at L + 87
  } cases[] = {
      {"the medal shop's top page, named by its currency", SubForm::TYPE_MEDAL_SHOP, 0, true, false},
      {"the second medal shop's top page", SubForm::TYPE_MEDAL_SHOP2, 0, true, false},
      {"a medal shop's inner page, unnamed", SubForm::TYPE_MEDAL_SHOP, 2, false, true},
      {"a shop's category page", SubForm::TYPE_TOOL_SHOP, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto shop = Open(c.type);
    Frame();
    shop->aryList_.assign(static_cast<size_t>(c.page + 1), Items(2));
    shop->list1_ = IntArray(c.page + 1);
    for (int32_t i = 0; i <= c.page; ++i) shop->list1_[i] = -1;
    shop->page_ = c.page;
    shop->select_ = 0;
    shop->scrollValue_ = 0;
    DrawRecorder recorder;
    Draw(shop);
    const std::string kinds = game::GameText::LT(u"<0>種類", 2).ToUtf8();
    std::vector<DrawRecorder::Call> names, counts;
    for (const auto& call : recorder.Named("DrawString")) {
      if (call.args[1] != HY) continue;
      if (call.args[0] == L + 10 && !call.text.empty()) names.push_back(call);
      if (call.text == kinds) counts.push_back(call);
    }
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(counts[0].args[2]) & orvel::Graphics::ANCHOR_RIGHT, orvel::Graphics::ANCHOR_RIGHT);
    const auto right = static_cast<int32_t>(counts[0].args[0]);
    if (c.atColumn) {
      EXPECT_EQ(right, L + 87);
    }
    ASSERT_EQ(names.size(), c.named ? 1u : 0u);
    if (c.named) {
      const int32_t nameEnd = L + 10 + g.StringWidth(orvel::String::FromUtf8(names[0].text));
      EXPECT_LT(nameEnd, right - g.StringWidth(game::GameText::LT(u"<0>種類", 2)));
    }
    shop->Pop(-1);
    Frame();
  }
}

// The marks a shop row and its detail line lay over a part as the demo
// content draws them: each picture stays in the place its caller gives it,
// so nothing of a row rises over the list's border or runs into the next
// row, and the pointer beside a command stays inside the window.
class PackedShopMarks : public PackedBench<MenuBench> {
 protected:
  // The lit bounds of one drawing on a cleared screen.
  std::array<int32_t, 4> LitBy(const std::function<void(orvel::Graphics&)>& draw) {
    ClearScreen();
    g_.Init();
    draw(g_);
    return testsupport::ScreenLitBounds();
  }
  static std::string Describe(const std::array<int32_t, 4>& b) {
    return std::to_string(b[0]) + "," + std::to_string(b[1]) + " to " + std::to_string(b[2]) + "," +
           std::to_string(b[3]);
  }
  // An owned weapon of the demo content with an attribute that has a mark.
  std::shared_ptr<game::Parts> MarkedWeapon(int32_t level) {
    std::shared_ptr<game::PartsData> model;
    for (int32_t i = 0; !model && i < App().partsData_.Length(); ++i) {
      const auto& m = App().partsData_[i];
      if (m && m->IsArms() && m->GetIcon() != -1) model = m;
    }
    int32_t attribute = -1;
    for (int32_t i = 0; attribute == -1 && i < App().attributeData_.Length(); ++i) {
      const auto& a = App().attributeData_[i];
      if (a && a->armsIcon_ != -1) attribute = i;
    }
    if (!model || attribute == -1) return nullptr;
    auto parts = std::make_shared<game::Parts>(model);
    parts->attribute_ = attribute;
    parts->level_ = level;
    return parts;
  }
};

// A row lays a part's icon at (x, y), 14 points square; its attribute mark
// stands on the icon's upper left corner and its level plate with the
// level's digits at two thirds over its lower left one, so the whole icon
// keeps to the icon's square, one point wider on the left (the mark's
// place) and three below (the plate's), inside the row's 22 points.
TEST_F(PackedShopMarks, APartIconsAttributeMarkAndLevelPlateStayOnTheIcon) {
  const auto parts = MarkedWeapon(7);
  ASSERT_TRUE(parts) << "the demo content holds a weapon and an attribute with a mark";
  constexpr int32_t x = 60, y = 80;
  const auto plain = LitBy([&](orvel::Graphics& g) { App().DrawIcon(g, x, y, parts, false, true, 0, 0, nullptr); });
  const struct {
    const char* what;
    int32_t level;
  } cases[] = {{"with its attribute mark", 0}, {"with its mark and level plate", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto lit =
        LitBy([&](orvel::Graphics& g) { App().DrawIcon(g, x, y, parts, false, true, c.level, 0, nullptr); });
    EXPECT_GE(lit[0], x - 1) << Describe(lit);
    EXPECT_GE(lit[1], y) << Describe(lit);
    EXPECT_LE(lit[2], x + 15) << Describe(lit);
    EXPECT_LE(lit[3], y + 17) << Describe(lit);
    if (c.level != 0) {
      EXPECT_GT(lit[3], plain[3]) << "the level plate shows under the icon";
    }
  }
}

// The detail line sets a weapon's shot count in a 14 by 12 box from its
// corner: the mark at the corner, the count six points right of it.
TEST_F(PackedShopMarks, AWeaponsShotCountStaysInItsBox) {
  constexpr int32_t x = 100, y = 120;
  for (const int32_t shots : {1, 4, 9}) {
    SCOPED_TRACE("shots " + std::to_string(shots));
    int32_t width = 0;
    const auto lit = LitBy([&](orvel::Graphics& g) { width = App().DrawArmsShotNum(g, x, y, shots); });
    EXPECT_EQ(width, 14);
    EXPECT_GE(lit[0], x) << Describe(lit);
    EXPECT_GE(lit[1], y) << Describe(lit);
    EXPECT_LE(lit[2], x + 14) << Describe(lit);
    EXPECT_LE(lit[3], y + 12) << Describe(lit);
    EXPECT_GT(lit[2], x + 6) << "the count shows after the mark";
  }
}

// The pointers stand round their places, by the window's frames: the one
// pointing left seven points right of a selected command's box, the one
// pointing right at a row's left edge, two to four points inside the box.
// On every frame of its bob each reaches towards what it points at and
// its cuff ends about ten points from its place (its outline's column on
// the left one more), so it stays inside the window.
TEST_F(PackedShopMarks, ThePointersStayNearTheirPlaces) {
  constexpr int32_t x = 120, y = 100;
  const struct {
    const char* what;
    int32_t bank;
    bool right;
  } cases[] = {{"pointing left", AppData::RESCOM_FINGER_L, false}, {"pointing right", AppData::RESCOM_FINGER_R, true}};
  for (const auto& c : cases) {
    for (int32_t frame = 0; frame < 16; ++frame) {
      SCOPED_TRACE(std::string(c.what) + ", frame " + std::to_string(frame));
      const auto lit = LitBy([&](orvel::Graphics& g) {
        App().resCom_->DrawSeb(g, static_cast<float>(x), static_cast<float>(y), c.bank, frame);
      });
      ASSERT_GT(lit[2], lit[0]) << "the pointer is drawn";
      if (c.right) {
        EXPECT_GE(lit[2], x + 6) << Describe(lit);
        EXPECT_GE(lit[0], x - 11) << Describe(lit);
      } else {
        EXPECT_LE(lit[0], x - 6) << Describe(lit);
        EXPECT_LE(lit[2], x + 11) << Describe(lit);
      }
    }
  }
}

}  // namespace
}  // namespace gametest
