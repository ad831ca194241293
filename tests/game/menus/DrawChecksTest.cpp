// The check screens of development builds drawn over the base on the menu
// bench: nothing without a debug switch; the item list's rows, rule and the
// detail of the cursor entry (one centred line, or a box for a lunch);
// the job list's slots past the end left untouchable and the price's font
// by the player's points.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using drawbookkit::RefBox;
using drawbookkit::RefBoxOf;
using drawskillkit::Shown;
using game::AppData;
using game::GameView;
using game::IntArray;
using game::SubForm;
using orvel::String;

// Bench for the two check screens. The tests swap in small item and job tables, so the originals
// are kept and put back before the base is torn down. DEBUG is on by default here, as the screens
// draw nothing without a switch.
class ChecksDraw : public drawbookkit::ReferenceBench {
 protected:
  void SetUp() override {
    ReferenceBench::SetUp();
    savedItems_ = App().itemData_;
    savedJobs_ = App().jobData_;
    orvel::Config::DEBUG = true;
  }
  void TearDown() override {
    App().itemData_ = savedItems_;
    App().jobData_ = savedJobs_;
    game::MyConfig::LTCHECK = false;
    ReferenceBench::TearDown();
  }
  // Item records 0 to n - 1 of category, named and explained by index.
  void Items(int32_t n, int32_t category) {
    // A whole new table is built and assigned; the records of the saved one are never edited, so
    // restoring it brings the original content back. Id and index agree, so a list entry of 3
    // shows 品3.
    sys::Array<std::shared_ptr<game::ItemData>> table(n);
    for (int32_t i = 0; i < n; ++i) {
      auto d = std::make_shared<game::ItemData>();
      d->id_ = i;
      d->category_ = category;
      d->name_ = String(u"品") + orvel::JString::ValueOf(i);
      d->explain_ = String(u"説明") + orvel::JString::ValueOf(i);
      table[i] = d;
    }
    App().itemData_ = table;
  }
  void Jobs(int32_t n) {
    sys::Array<std::shared_ptr<game::JobData>> table(n);
    for (int32_t i = 0; i < n; ++i) {
      auto j = std::make_shared<game::JobData>();
      j->name_ = String(u"職") + orvel::JString::ValueOf(i);
      j->explain_ = String(u"職の説明") + orvel::JString::ValueOf(i);
      table[i] = j;
    }
    App().jobData_ = table;
  }
  // The fields are set after the screen is opened, replacing what opening left there. The scroll
  // starts at 0; a test that wants another sets it on the returned form.
  std::shared_ptr<SubForm> ItemTest(IntArray list, int32_t select) {
    auto form = Over(SubForm::TYPE_ITEM_TEST);
    form->list1_ = std::move(list);
    form->select_ = select;
    form->scrollValue_ = 0;
    return form;
  }
  // Keeps the calls made through one drawing function, such as DrawLine or DrawString2, in the
  // order drawn, so back() is the last one made.
  static std::vector<Shown::Item> Named(const std::vector<Shown::Item>& items, const std::string& name) {
    std::vector<Shown::Item> out;
    for (const auto& i : items) {
      if (i.name == name) out.push_back(i);
    }
    return out;
  }

  // Created with the fixture, so before SetUp switches DEBUG on. TearDown resets only LTCHECK by
  // hand.
  testsupport::ConfigSnapshot config_;
  sys::Array<std::shared_ptr<game::ItemData>> savedItems_;
  sys::Array<std::shared_ptr<game::JobData>> savedJobs_;
};

// Either switch alone is enough to show the screens. With both off there must be no row to tap and
// no draw call at all, not merely an empty window.
TEST_F(ChecksDraw, WithoutADebugSwitchNeitherScreenShowsAnything) {
  Items(3, game::ItemData::CATEGORY_ITEM);
  Jobs(3);
  struct Case {
    const char* name;
    bool debug, check, shown;
  };
  for (const Case& c : {Case{"both off", false, false, false}, Case{"debug", true, false, true},
                        Case{"the text check", false, true, true}}) {
    for (const int32_t type : {SubForm::TYPE_ITEM_TEST, SubForm::TYPE_JOB_TEST}) {
      SCOPED_TRACE(testing::Message() << c.name << ", type " << type);
      // SetUp has turned DEBUG on, so each case sets both switches, and does so before the screen
      // is opened.
      orvel::Config::DEBUG = c.debug;
      game::MyConfig::LTCHECK = c.check;
      auto form = Over(type);
      // Starts recording after the screen is opened, so only the calls of the Draw below count.
      Shown shown;
      const auto areas = Draw(form);
      EXPECT_EQ(Of(areas, GameView::ID_SLIST).empty(), !c.shown);
      EXPECT_EQ(shown.items.empty(), !c.shown);
    }
  }
}

// One list mixes items and a part: entries 0 to 11 are item ids, and the last,
// ITEMTEST_PARTS_BASE, stands for the first record of partsData_.
TEST_F(ChecksDraw, ItemRowsFollowTheScrollAndThePartUnderTheCursorIsExplainedOnTheFooter) {
  Items(14, game::ItemData::CATEGORY_ITEM);
  const RefBox b = RefBoxOf(218, 266, 8, 8, 32);
  IntArray list(13);
  for (int32_t i = 0; i < 12; ++i) list[i] = i;
  list[12] = SubForm::ITEMTEST_PARTS_BASE;
  auto form = ItemTest(list, 12);
  form->scrollValue_ = 2;
  Shown shown;
  const auto areas = Draw(form);
  const auto rows = Of(areas, GameView::ID_SLIST);
  // Thirteen entries from a scroll of 2 leave 2 to 12, eleven rows. Their values carry the list
  // index, not the place on the page.
  ASSERT_EQ(rows.size(), 11u) << "eleven rows from the scroll";
  EXPECT_EQ(rows.front().value, GameView::VALUE_SELECT | 2);
  EXPECT_EQ(rows.back().value, GameView::VALUE_SELECT | 12);
  EXPECT_TRUE(shown.Texts("品1").empty());
  ASSERT_EQ(shown.Texts("品2").size(), 1u);
  EXPECT_EQ(shown.Texts("品2")[0].args[1], b.T + 8);
  const auto cursor = shown.Fills(AppData::COLOR_SELECT_BG & 0xFFFFFF);
  ASSERT_EQ(cursor.size(), 1u);
  // The cursor's entry 12 is at place 12 - 2 = 10, and rows are 16 apart, so the band starts at T
  // + 8 + 160 - 1 = T + 167, one point above the row's text.
  EXPECT_EQ(cursor[0].args, (std::array<float, 4>{float(b.L + 29), float(b.T + 8 + 16 * 10 - 1),
                                                   float(b.R - b.L - 38), 14.0f}));
  const auto part = App().partsData_[0];
  ASSERT_TRUE(part);
  const auto name = shown.Texts(part->name_.ToUtf8());
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name[0].rgb, AppData::COLOR_SELECT_TEXT & 0xFFFFFF);
  // The part comes from the bench's own content and may have no explanation; the footer line is
  // checked only when there is one.
  if (!String::IsNullOrEmpty(part->explain_)) {
    const auto explain = Named(shown.Texts(part->explain_.ToUtf8()), "DrawString2");
    ASSERT_EQ(explain.size(), 1u);
    EXPECT_EQ(explain[0].args[0], 120);
    EXPECT_EQ(explain[0].args[1], b.FY);
  }
}

// The category picks the form of the explanation. DrawString2 marks the single centred line; a
// lunch or medal shop item shows the same text through another call.
TEST_F(ChecksDraw, AnItemIsExplainedOnOneCentredLineALunchInABoxAndAnEmptyListOnlyByTheRule) {
  const RefBox b = RefBoxOf(218, 266, 8, 8, 32);
  struct Case {
    const char* name;
    int32_t category;
    int32_t rows;
    bool centred;
  };
  for (const Case& c : {Case{"a tool", game::ItemData::CATEGORY_ITEM, 1, true},
                        Case{"a lunch", game::ItemData::CATEGORY_LUNCH, 1, false},
                        Case{"a medal shop item", game::ItemData::CATEGORY_MEDALSHOP, 1, false},
                        Case{"no entries", game::ItemData::CATEGORY_ITEM, 0, false}}) {
    SCOPED_TRACE(c.name);
    Items(1, c.category);
    // The two lists look alike but differ: IntArray{0} has one entry, item 0, while IntArray(0)
    // has none.
    auto form = ItemTest(c.rows == 1 ? IntArray{0} : IntArray(0), 0);
    Shown shown;
    Draw(form);
    const auto rule = Named(shown.items, "DrawLine");
    ASSERT_FALSE(rule.empty());
    // The last line drawn is the rule above the detail. It is expected with an empty list too,
    // where no explanation follows it.
    EXPECT_EQ(rule.back().args[1], b.B - 24);
    EXPECT_EQ(rule.back().rgb, AppData::COLOR_RULED_LINE & 0xFFFFFF);
    const auto explain = shown.Texts("説明0");
    EXPECT_EQ(explain.empty(), c.rows == 0);
    EXPECT_EQ(Named(explain, "DrawString2").size(), c.centred ? 1u : 0u);
    EXPECT_TRUE(shown.Texts("ランク").empty()) << "no material, no rank";
  }
}

// The points are tried on both sides of the price: 29 is short and takes the narrower font, while
// 30, exactly the price, already counts as enough.
TEST_F(ChecksDraw, JobSlotsPastTheEndStayEmptyAndThePriceFontFollowsThePoints) {
  Jobs(6);
  // The price fonts' glyphs: 7 + digit wide (short of points) or 12 +
  // digit wide; the price is 30.
  SheetBanks({{AppData::RESCOM_NUM30, 7, 9}, {AppData::RESCOM_NUM22, 12, 9}});
  auto form = Over(SubForm::TYPE_JOB_TEST);
  ASSERT_TRUE(form->chara_);
  // Six jobs scrolled by 4 leave only jobs 4 and 5; the slots after them must register no touch
  // area. The cursor is on job 5, the last one.
  form->scrollValue_ = 4;
  form->select_ = 5;
  // The widths expected for the digits 3 and 0: 7 + 3 and 7 + 0 give 10 and 7 in one font, 12 + 3
  // and 12 + 0 give 15 and 12 in the other.
  for (const auto& [points, widths] :
       std::vector<std::pair<int32_t, std::vector<int32_t>>>{{29, {10, 7}}, {30, {15, 12}}}) {
    SCOPED_TRACE(testing::Message() << points << " points");
    App().save_->ints[AppData::SAVEI_POINT] = points;
    Shown shown;
    const auto areas = Draw(form);
    const auto rows = Of(areas, GameView::ID_SLIST);
    ASSERT_EQ(rows.size(), 2u) << "jobs 4 and 5 only";
    EXPECT_EQ(rows[1].value, GameView::VALUE_SELECT | 5);
    std::vector<int32_t> glyphs;
    for (const auto& i : Named(shown.items, "DrawImage")) {
      // Both price fonts were made 9 high, so the height picks the digits out of all the images
      // drawn, and the width then tells font and digit.
      if (i.args[3] == 9) glyphs.push_back(static_cast<int32_t>(i.args[2]));
    }
    std::vector<int32_t> want;
    // Each of the two filled slots shows the price once, so at 29 points the whole run is 10, 7,
    // 10, 7. A price in an empty slot would lengthen it.
    for (int32_t slot = 0; slot < 2; ++slot) want.insert(want.end(), widths.begin(), widths.end());
    EXPECT_EQ(glyphs, want);
    EXPECT_FALSE(shown.Texts("職の説明5").empty()) << "the cursor job explained";
  }
}

}  // namespace
}  // namespace gametest
