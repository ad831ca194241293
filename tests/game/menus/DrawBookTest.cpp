// The trait book, the attribute chart and the town information drawn over
// the base on the menu bench: the rows' places, colours and touch areas from
// the scroll, the read marks the next update sets, the empty book, the
// chart's columns filled from the right with its grid, the town's growth in
// its two colours and the goods with or without a price.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using drawbookkit::RefArea;
using drawbookkit::RefBox;
using drawbookkit::RefBoxOf;
using drawbookkit::RefRgb;
using drawskillkit::Shown;
using game::AppData;
using game::GameView;
using game::IntArray;
using game::SubForm;
using orvel::Graphics;

// The helpers below replace whole tables of App(), so the fixture keeps the ones it found and puts
// them back after a test. A helper that replaces a further table needs a saved member for it here
// too.
class BookDraw : public drawbookkit::ReferenceBench {
 protected:
  void SetUp() override {
    // The base goes first, so what is saved is the content as the bench has set it up.
    ReferenceBench::SetUp();
    savedEffects_ = App().specialEffectData_;
    savedAttributes_ = App().attributeData_;
    savedTowns_ = App().townData_;
  }
  void TearDown() override {
    // The tables go back before the base tears down, so the bench ends with the tables it started
    // with.
    App().specialEffectData_ = savedEffects_;
    App().attributeData_ = savedAttributes_;
    App().townData_ = savedTowns_;
    ReferenceBench::TearDown();
  }
  // n traits of their own, each new and unread, named and explained by
  // its index.
  std::vector<std::shared_ptr<game::SpecialEffectData>> Traits(int32_t n) {
    // The returned list and the table hold the same objects, so a test can watch the read marks
    // the form sets through App().
    std::vector<std::shared_ptr<game::SpecialEffectData>> out;
    sys::Array<std::shared_ptr<game::SpecialEffectData>> table(n);
    for (int32_t i = 0; i < n; ++i) {
      auto e = std::make_shared<game::SpecialEffectData>();
      // The id equals the table index, so an entry of list1_ means the same trait whichever of the
      // two it is looked up by.
      e->id_ = i;
      e->name_ = String(u"特性") + orvel::JString::ValueOf(i);
      e->explain_ = String(u"説明") + orvel::JString::ValueOf(i);
      e->new_ = true;
      table[i] = e;
      out.push_back(e);
    }
    App().specialEffectData_ = table;
    return out;
  }
  // Attributes 0 to n - 1, each affinity frame the defender's id.
  void Attributes(int32_t n) {
    sys::Array<std::shared_ptr<game::AttributeData>> table(n);
    for (int32_t i = 0; i < n; ++i) {
      auto a = std::make_shared<game::AttributeData>();
      a->id_ = i;
      a->name_ = String(u"属性") + orvel::JString::ValueOf(i);
      a->explain_ = String(u"相性") + orvel::JString::ValueOf(i);
      a->affinities_ = IntArray(n);
      // A cell's frame thus tells its column: against attribute 3 every row has frame 3. It says
      // nothing about the row.
      for (int32_t k = 0; k < n; ++k) a->affinities_[k] = k;
      table[i] = a;
    }
    App().attributeData_ = table;
  }
  // The town information on one town of the content with these goods.
  std::shared_ptr<SubForm> TownInfo(int32_t growth, game::DataList goods) {
    // Null stands for content without a town; the callers assert on the form before they draw it.
    if (App().townData_.IsNull() || App().townData_.Length() < 1) return nullptr;
    // The growth is written to a copy, so the town in the saved table keeps its own value.
    auto town = std::make_shared<game::TownData>(*App().townData_[0]);
    town->growth_ = growth;
    App().townData_ = sys::Array<std::shared_ptr<game::TownData>>{town};
    auto form = Over(SubForm::TYPE_TOWN_INFO);
    // These fields are set after Over has opened the form and run a frame, so the next draw uses
    // them and not what the opening left there. One town and one goods list go with page 0.
    form->list1_ = IntArray{0};
    form->page_ = 0;
    form->aryList_ = {std::move(goods)};
    form->scrollValue_ = 0;
    return form;
  }
  // Picks the recorded primitives by the kind of drawing call, where the text or the colour would
  // not tell them apart.
  static std::vector<Shown::Item> Named(const Shown& shown, const std::string& name) {
    std::vector<Shown::Item> out;
    for (const auto& i : shown.items) {
      if (i.name == name) out.push_back(i);
    }
    return out;
  }

  sys::Array<std::shared_ptr<game::SpecialEffectData>> savedEffects_;
  sys::Array<std::shared_ptr<game::AttributeData>> savedAttributes_;
  sys::Array<std::shared_ptr<game::TownData>> savedTowns_;
};

// --- the trait book ---

TEST_F(BookDraw, TraitRowsFollowTheScrollWithTheCursorRowInTheSelectionColours) {
  // The box comes from the window's own layout function, so the literals in the checks are only
  // offsets inside the box. The five sizes have to be those of the form's window.
  const RefBox b = RefBoxOf(218, 182, 8, 24, 21);
  const auto traits = Traits(8);
  auto form = Over(SubForm::TYPE_SE_BOOK);
  form->list1_ = IntArray{0, 1, 2, 3, 4, 5, 6, 7};
  // Eight entries scrolled by one leave one trait hidden above the six visible rows (0) and one
  // below them (7), so both ends of the visible range are checked.
  form->scrollValue_ = 1;
  form->select_ = 3;
  Shown shown;
  const auto rows = Of(Draw(form), GameView::ID_SLIST);
  std::vector<RefArea> want;
  for (int32_t k = 0; k < 6; ++k) {
    // Row k sits 18 below the one before it and carries its place in the list, not on the screen:
    // k = 2 gives the value VALUE_SELECT + 3 at T + 45.
    want.push_back({GameView::ID_SLIST, GameView::VALUE_SELECT + 1 + k, b.L + 9, b.T + 8 + 18 * k + 1, b.R - b.L - 18,
                    14, 0});
  }
  // InView registers the expected areas through the same game view, with the form's window
  // position as origin, so both sides carry the same offsets and margins. It clears the registered
  // areas first, which is why the form's own were copied into rows before.
  EXPECT_EQ(rows, Of(InView(*form, want), GameView::ID_SLIST)) << "rows 1 to 6, each valued by its list row";

  const auto bar = shown.Fills(AppData::COLOR_SELECT_BG & 0xFFFFFF);
  ASSERT_EQ(bar.size(), 1u);
  // List row 3 scrolled by 1 is the visible row 2, hence 18 * 2. The bar is narrower than the
  // touch area: it starts 40 further right and ends at R - 19 instead of R - 9.
  EXPECT_EQ(bar[0].args, (std::array<float, 4>{float(b.L + 49), float(b.T + 8 + 18 * 2 + 1), float(b.R - b.L - 68), 14}));
  // The first visible row, the selected one and the last one. Row 6 has its name at T + 8 + 18 * 5
  // + 2 = T + 100.
  struct Case {
    int32_t row;
    int32_t rgb;
  } cases[] = {{1, AppData::COLOR_FONT_BLACK & 0xFFFFFF},
               {3, AppData::COLOR_SELECT_TEXT & 0xFFFFFF},
               {6, AppData::COLOR_FONT_BLACK & 0xFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const auto name = shown.Texts(traits[c.row]->name_.ToUtf8());
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].rgb, c.rgb);
    EXPECT_EQ(name[0].args[0], b.L + 50);
    EXPECT_EQ(name[0].args[1], b.T + 8 + 18 * (c.row - 1) + 2);
  }
  EXPECT_TRUE(shown.Texts(traits[0]->name_.ToUtf8()).empty()) << "scrolled off";
  EXPECT_TRUE(shown.Texts(traits[7]->name_.ToUtf8()).empty()) << "below the six rows";

  // Trait 3 is the selected one, so its explanation is the text at the footer's height.
  const auto explain = shown.Texts("説明3");
  ASSERT_FALSE(explain.empty());
  EXPECT_EQ(explain[0].name, "DrawString2") << "tagged text";
  EXPECT_EQ(explain[0].args[0], 120);
  EXPECT_EQ(explain[0].args[1], b.FY);
  EXPECT_EQ(explain[0].rgb, RefRgb(30, 30, 30));
}

TEST_F(BookDraw, TheTraitsDrawnAreReadFromTheNextUpdateOn) {
  const auto traits = Traits(8);
  auto form = Over(SubForm::TYPE_SE_BOOK);
  form->list1_ = IntArray{0, 1, 2, 3, 4, 5, 6, 7};
  form->scrollValue_ = 1;
  Draw(form);
  // Drawing and updating are kept apart: the draw may only note which rows it showed, and the
  // marks appear once Frame has run an update.
  for (const auto& t : traits) EXPECT_FALSE(t->read_) << "the drawing writes no mark";
  Frame();
  // With a scroll of 1 the rows 1 to 6 were drawn; traits 0 and 7 were never on the screen and
  // stay unread.
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(traits[static_cast<size_t>(i)]->read_, i >= 1 && i <= 6) << i;
}

TEST_F(BookDraw, AnEmptyTraitBookShowsItsSubtitleAndNoRowsOrExplanation) {
  const RefBox b = RefBoxOf(218, 182, 8, 24, 21);
  Traits(3);
  auto form = Over(SubForm::TYPE_SE_BOOK);
  // The table still has three traits; only the form's list is empty. The selection 0 then points
  // at no entry, so the draw must not look up a trait for the explanation.
  form->list1_ = IntArray(0);
  form->select_ = 0;
  Shown shown;
  const auto areas = Draw(form);
  const auto subtitle = shown.Texts("ゲーム中に発見した特性の一覧");
  ASSERT_EQ(subtitle.size(), 1u);
  EXPECT_EQ(subtitle[0].args[0], 120);
  EXPECT_EQ(subtitle[0].args[1], b.HY);
  EXPECT_EQ(subtitle[0].rgb, RefRgb(60, 100, 200));
  EXPECT_TRUE(Of(areas, GameView::ID_SLIST).empty());
  // The explanation is the text drawn with DrawString2, as the scrolled book's test checks, so no
  // such call means no explanation.
  EXPECT_TRUE(Named(shown, "DrawString2").empty()) << "no explanation";
}

// --- the attribute chart ---

TEST_F(BookDraw, TheChartsColumnsFillFromTheRightWithAGridLineBesideEach) {
  const RefBox b = RefBoxOf(226, 204, 8, 24, 21);
  Attributes(5);
  // Column heads and cells told apart by their heights, their frames by
  // their widths.
  SheetBanks({{17, 10, 8}, {103, 20, 6}});
  // The sheet gives heads of 10 + f by 8 and cells of 20 + f by 6, so a picture 13 wide and 8 high
  // is a head with frame 3, and one 23 wide and 6 high is a cell with frame 3.
  auto form = Over(SubForm::TYPE_ATTRIBUTE_CHART);
  form->list1_ = IntArray{0, 1, 2};
  // Attribute 0 is left out of the columns, so a column's place in the list differs from its
  // attribute and a mix-up of the two shows as a wrong frame.
  form->list2_ = IntArray{1, 2, 3, 4};
  form->select_ = 1;
  Shown shown;
  const auto rows = Of(Draw(form), GameView::ID_LIST);

  // {centre x, frame} of each head, and of the cells of the first row.
  std::vector<std::array<int32_t, 2>> headsShown, firstRow;
  for (const auto& i : Named(shown, "DrawImage")) {
    const int32_t w = static_cast<int32_t>(i.args[2]);
    // The half width is cut to a whole number: a head 13 wide starting at x has its centre at x +
    // 6.
    const int32_t centre = static_cast<int32_t>(i.args[0]) + w / 2;
    if (i.args[3] == 8) headsShown.push_back({centre, w - 10});
    // Cells are 6 high, so adding 3 gives their middle; only the first row's lies at T + 5, and
    // the rows below are passed over.
    if (i.args[3] == 6 && static_cast<int32_t>(i.args[1]) + 3 == b.T + 6 - 1) firstRow.push_back({centre, w - 20});
  }
  // The columns are 18 apart. The recorded order is compared as well, so the drawing has to go
  // from the last attribute at the right to the first.
  const std::vector<std::array<int32_t, 2>> want{{b.R - 14, 4}, {b.R - 32, 3}, {b.R - 50, 2}, {b.R - 68, 1}};
  EXPECT_EQ(headsShown, want) << "the last attribute of the list at the right";
  EXPECT_EQ(firstRow, want) << "each cell the row's affinity against its column";

  std::vector<int32_t> verticals, horizontals;
  for (const auto& i : Named(shown, "DrawLine")) {
    EXPECT_EQ(i.rgb, AppData::COLOR_RULED_LINE & 0xFFFFFF);
    // A line's arguments are its two end points, so equal x means a vertical line and equal y a
    // horizontal one.
    if (i.args[0] == i.args[2]) verticals.push_back(static_cast<int32_t>(i.args[0]));
    if (i.args[1] == i.args[3]) horizontals.push_back(static_cast<int32_t>(i.args[1]));
  }
  // Each line stands 9 left of its column's centre, half the column's width: R - 14 - 9 = R - 23.
  EXPECT_EQ(verticals, (std::vector<int32_t>{b.R - 23, b.R - 41, b.R - 59, b.R - 77}));
  EXPECT_EQ(horizontals, (std::vector<int32_t>{b.T + 20, b.T + 37})) << "between the three rows";

  std::vector<RefArea> wantRows;
  for (int32_t r = 0; r < 3; ++r) {
    wantRows.push_back({GameView::ID_LIST, GameView::VALUE_SELECT + r, b.L + 9, b.T + 6 + 17 * r - 1, b.R - b.L - 18, 14, 0});
  }
  EXPECT_EQ(rows, Of(InView(*form, wantRows), GameView::ID_LIST));
  const auto bar = shown.Fills(AppData::COLOR_SELECT_BG & 0xFFFFFF);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].args[1], b.T + 6 + 17 - 1);
  // One match also shows that the rows and heads do not write the attribute's name as text.
  const auto name = shown.Texts("属性1");
  ASSERT_EQ(name.size(), 1u) << "the selected row's attribute explained below the box";
  EXPECT_EQ(name[0].args[1], b.FY);
  EXPECT_EQ(name[0].rgb, RefRgb(60, 100, 200));
}

TEST_F(BookDraw, OutsideJapaneseTheChartsExplanationIsOneSmallerLineAndTheFontComesBack) {
  const RefBox b = RefBoxOf(226, 204, 8, 24, 21);
  Attributes(3);
  // The priority language is global, so the guard takes the current one now and sets it again on
  // leaving the test, even when an ASSERT returns early.
  const sys::ScopeGuard language([was = orvel::Language::PriorityLanguage()] {
    orvel::Language::SetPriorityLanguage(was);
  });
  struct Case {
    int32_t language;
    float x, y;
  } cases[] = {{orvel::Language::JAPANESE, float(b.L), float(b.FY)},
               {orvel::Language::ENGLISH, 120, float(b.FY - 5)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    orvel::Language::SetPriorityLanguage(c.language);
    // The form is opened after the language is set, and closed at the end of the case so that the
    // next one opens over the base again.
    auto form = Over(SubForm::TYPE_ATTRIBUTE_CHART);
    form->list1_ = IntArray{0, 1, 2};
    form->list2_ = IntArray{0, 1, 2};
    form->select_ = 2;
    // The font size belongs to the graphics object and outlasts a draw, so a smaller size left
    // behind would carry over to whatever is drawn next.
    const int32_t size = g.GetFontSize();
    Shown shown;
    Draw(form);
    EXPECT_EQ(g.GetFontSize(), size);
    const auto name = shown.Texts("属性2");
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].args[0], c.x);
    EXPECT_EQ(name[0].args[1], c.y);
    form->Pop(-1);
    Frame();
  }
}

// --- the town information ---

TEST_F(BookDraw, TheTownsGrowthIsYellowFromAFullHundredPercent) {
  // The growth counts hundredths of a percent and the text drops the fraction: 12345 reads 123%,
  // and 9999 reads 99%, not 100%, and keeps the plain colours.
  struct Case {
    int32_t growth;
    const char* text;
    int32_t fill, outline;
  } cases[] = {{12345, "123%", RefRgb(255, 255, 0), RefRgb(0, 131, 255)}, {9999, "99%", RefRgb(255, 255, 255), RefRgb(30, 30, 30)}};
  const RefBox b = RefBoxOf(218, 172, 8, 34, 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto form = TownInfo(c.growth, {});
    ASSERT_TRUE(form) << "the content has a town";
    Shown shown;
    Draw(form);
    const auto growth = shown.Texts(c.text);
    ASSERT_FALSE(growth.empty());
    int32_t fills = 0, outlines = 0;
    // The same text is drawn several times, so its copies are told apart by colour. The fill must
    // come once at the right edge; how many copies make up the outline is left open.
    for (const auto& i : growth) {
      if (i.rgb == c.fill && i.args[0] == b.R - 10) ++fills;
      if (i.rgb == c.outline) ++outlines;
    }
    EXPECT_EQ(fills, 1) << "the text itself at the right edge";
    EXPECT_GE(outlines, 1) << "its outline";
    form->Pop(-1);
    Frame();
  }
}

TEST_F(BookDraw, TownGoodsShowTheirNamesAndOnlyPricedOnesAPriceAndAreReadFromTheNextUpdate) {
  const RefBox b = RefBoxOf(218, 172, 8, 34, 21);
  std::shared_ptr<game::ItemData> item;
  for (const auto& data : App().itemData_) {
    // The first item with a price and a name is taken, so the test depends on no particular item
    // of the content.
    if (!item && data && data->GetPrice() >= 1 && !data->name_.IsNull() && data->name_.Length() > 0) item = data;
  }
  std::shared_ptr<game::PartsData> parts;
  for (const auto& data : App().partsData_) {
    if (!parts && data && !data->name_.IsNull() && data->name_.Length() > 0 && data->name_ != item->name_) parts = data;
  }
  ASSERT_TRUE(item && parts) << "the content has a priced item and a part";
  // The marks are cleared on the content's own objects, so a mark seen later comes from this form.
  item->read_ = false;
  parts->read_ = false;
  // The part takes the first row and the item the second, 18 lower, so their names are at T + 8
  // and T + 26.
  auto form = TownInfo(100, {std::make_shared<game::DataPack>(parts), std::make_shared<game::DataPack>(item)});
  ASSERT_TRUE(form);
  Shown shown;
  const auto areas = Draw(form);

  const auto partName = shown.Texts(game::DataPack(parts).GetName().ToUtf8());
  const auto itemName = shown.Texts(game::DataPack(item).GetName().ToUtf8());
  ASSERT_FALSE(partName.empty());
  ASSERT_FALSE(itemName.empty());
  EXPECT_EQ(partName[0].args[0], b.L + 30);
  EXPECT_EQ(partName[0].args[1], b.T + 9 - 1);
  EXPECT_EQ(partName[0].rgb, RefRgb(30, 30, 30));
  EXPECT_EQ(itemName[0].args[1], b.T + 27 - 1);
  std::vector<float> priceRows;
  const std::string price = game::GameText::YEN(item->GetPrice()).ToUtf8();
  for (const auto& i : shown.items) {
    // The growth is written at the same right edge, so the text has to match the price too. What
    // is collected is the height, which tells the row.
    if (i.args[0] == b.R - 10 && i.name == "DrawString" && i.text == price) priceRows.push_back(i.args[1]);
  }
  EXPECT_EQ(priceRows, (std::vector<float>{float(b.T + 27 - 1)})) << "the part definition has no price";

  const auto command = Of(areas, GameView::ID_DLGCMD);
  ASSERT_EQ(command.size(), 1u);
  EXPECT_EQ(command[0].value, 0);
  // Only this one bit is tested; the option may carry others.
  EXPECT_NE(command[0].flag & orvel::TouchOption::FLAG_MIN_PRIORITY, 0);
  EXPECT_EQ(shown.Texts("この村を目指す").size(), 1u);

  EXPECT_FALSE(item->read_);
  EXPECT_FALSE(parts->read_);
  Frame();
  EXPECT_TRUE(item->read_);
  EXPECT_TRUE(parts->read_);
}

}  // namespace
}  // namespace gametest
