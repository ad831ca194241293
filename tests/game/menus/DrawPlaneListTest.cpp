// The aircraft lists drawn over the base on the menu bench: the rows' touch
// values, the selection fill per column set, the resistances' colours, the
// boarding list's release row, the dealer shown on an empty list, the
// room the trunk lists' marks leave and their keeper, and the labels of
// these screens and the parts screens read in English.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "tests/game/menus/DrawPartsKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::Airplane;
using game::AirplaneData;
using game::AppData;
using game::GameView;
using game::SubForm;
using orvel::Graphics;

using Shown = drawpartskit::Painted;
using drawpartskit::RgbInt;
using drawpartskit::RowValues;

// The list window's inner box (228 x 198) and its footer line.
constexpr int32_t L = 14, T = 61, R = 226, FY = 202;

// Fills the app's hangar and trunk with plain aircraft, opens a list screen over the bench and
// draws it whole, then compares its touch areas and recorded marks with fixed places in the box.
// The lists start empty, so a row's index follows from what the test added. Aircraft have to be in
// place before a screen opens, since its rows are made then; cursor, scroll, columns and marks are
// written to the form afterwards. Rows are 21 pixels apart, row n having its text line at T + 9 +
// 21 n.
class PlaneListDraw : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    g.Init();
    App().airplanes_.clear();
    App().salvageAirplanes_.clear();
    App().trunkAirplanes_.clear();
    for (auto* set : {&App().resCom_, &App().resGame_, &App().resResident_, &App().resBody_, &App().resHead_,
                      &App().resCap_}) {
      *set = FontBankSet(230, 80, 6, 6);
    }
  }
  // The default model is made anew at each call, so aircraft do not share one unless a test passes
  // it in.
  std::shared_ptr<Airplane> Plane(const std::shared_ptr<AirplaneData>& model = std::make_shared<AirplaneData>()) {
    return std::make_shared<Airplane>(model);
  }
  std::shared_ptr<SubForm> Screen(int32_t type, const std::shared_ptr<Airplane>& seat = nullptr) {
    auto form = std::make_shared<SubForm>(type);
    // The seat's aircraft is set before `Open`, so that the form already has it when it opens. It
    // stays null for the lists that have no seat.
    form->airplane_ = seat;
    form = Open(form);
    Frame();
    return form;
  }
  // The column set c on the form's first page.
  static void ShowColumns(SubForm& form, int32_t c) {
    // Leaves a single tab, so that page 0 is the column set c whatever tabs the screen opened
    // with.
    form.tabs_ = game::IntArray{c};
    form.page_ = 0;
  }
  std::vector<TouchArea> Draw(SubForm& form) {
    return RecordTouches(g, [&form](Graphics& on) { form.Draw(on); });
  }

  Graphics g;
};

// Nine aircraft with scroll 2 show rows 2 to 7; row 8 is out of view and must take no touch.
TEST_F(PlaneListDraw, SixRowsFromTheScrollTakeTheirIndexAsTheirValue) {
  for (int32_t i = 0; i < 9; ++i) App().airplanes_.push_back(Plane());
  const auto form = Screen(SubForm::TYPE_AIRPLANE_LIST);
  ASSERT_EQ(form->list1_.Length(), 9);
  form->scrollValue_ = 2;
  form->select_ = 3;
  EXPECT_EQ(RowValues(Draw(*form)), (std::vector<int32_t>{0x20002, 0x20003, 0x20004, 0x20005, 0x20006, 0x20007}));
}

TEST_F(PlaneListDraw, OnlyTheNameAndSpecColumnsFillTheSelectedRow) {
  App().airplanes_ = {Plane(), Plane()};
  const auto form = Screen(SubForm::TYPE_AIRPLANE_LIST);
  struct Case {
    int32_t c;
    bool fill;
  } cases[] = {
      {SubForm::PLANELISTPAGE_MAIN, true},   {SubForm::PLANELISTPAGE_SPECK, true},
      {SubForm::PLANELISTPAGE_DEFFENSE, true}, {SubForm::PLANELISTPAGE_ARMS, false},
      {SubForm::PLANELISTPAGE_PARTS, false}, {SubForm::PLANELISTPAGE_SPECIAL, false},
      {SubForm::PLANELISTPAGE_SALE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    ShowColumns(*form, c.c);
    form->select_ = 1;
    form->scrollValue_ = 0;
    Shown shown;
    Draw(*form);
    // Row 1 at y = T + 9 + 21: the fill at (L + 39, y - 1), R - L - 48 wide.
    const auto fills = shown.At("FillRect", L + 39, T + 9 + 21 - 1);
    // `At` matches the place alone, so colour and size are checked here. For row 1 the fill is at
    // (53, 90), 226 - 14 - 48 = 164 wide and 14 high.
    const bool filled = std::any_of(fills.begin(), fills.end(), [](const Shown::Mark& m) {
      return m.rgb == (AppData::COLOR_SELECT_BG & 0xFFFFFF) && m.args[2] == R - L - 48 && m.args[3] == 14;
    });
    EXPECT_EQ(filled, c.fill);
  }
}

TEST_F(PlaneListDraw, ResistancesShowTheirDistanceFromAHundredInTheirColour) {
  auto model = std::make_shared<AirplaneData>();
  const auto& ids = AirplaneData::DEFSPECKSHOWS;
  // The first three cover the three outcomes: 100 gives "0" in the normal colour, 80 gives "20" in
  // red, and 130 gives "30" in green. The sign is shown by the colour alone.
  const int32_t values[] = {100, 80, 130, 100, 100, 100, 100};
  for (size_t j = 0; j < ids.size(); ++j) model->speck_[ids[j]] = values[j];
  const auto plane = Plane(model);
  ASSERT_EQ(plane->GetSpeck(ids[1]), 80);
  App().airplanes_ = {plane};
  const auto form = Screen(SubForm::TYPE_AIRPLANE_LIST);
  ShowColumns(*form, SubForm::PLANELISTPAGE_DEFFENSE);
  // Keeps the cursor off the row, whose selected text would have a colour of its own.
  form->select_ = -1;
  struct Case {
    int32_t j;
    const char* text;
    int32_t rgb;
  } cases[] = {
      {0, "0", RgbInt(30, 30, 30)},
      {1, "20", RgbInt(255, 0, 0)},
      {2, "30", RgbInt(0, 220, 0)},
  };
  Shown shown;
  Draw(*form);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.j);
    // Columns are 24 pixels apart, counted back from the right edge: j = 0 stands at 226 - 144 -
    // 16 = 66, and j = 1 at 90.
    const auto texts = shown.At("DrawString", static_cast<float>(R - 24 * (6 - c.j) - 16), T + 9);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].rgb, c.rgb);
  }
}

TEST_F(PlaneListDraw, TheBoardingListShowsItsReleaseRowAndOutlinesTheSeatsAircraft) {
  const auto seat = Plane();
  App().airplanes_ = {seat};
  const auto form = Screen(SubForm::TYPE_BOARD_AIRPLANELIST, seat);
  ASSERT_EQ(form->list1_.Length(), 2);
  // The entry -1 stands for the release row, which comes before the aircraft and moves the only
  // one to row 1.
  ASSERT_EQ(form->list1_[0], -1);
  ShowColumns(*form, SubForm::PLANELISTPAGE_MAIN);
  form->select_ = 0;
  Shown shown;
  EXPECT_EQ(RowValues(Draw(*form)), (std::vector<int32_t>{0x20000, 0x20001})) << "the release row is touchable";
  const auto release = shown.At("DrawString", L + 40, T + 9);
  ASSERT_EQ(release.size(), 1u);
  EXPECT_EQ(release[0].rgb, AppData::COLOR_SELECT_TEXT & 0xFFFFFF);
  // The seat's aircraft (row 1) outlined at (L + 37, y - 3).
  const auto outline = shown.At("DrawRect", L + 37, T + 9 + 21 - 3);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0].rgb, AppData::COLOR_SELECT_BG & 0xFFFFFF);
}

TEST_F(PlaneListDraw, AnEmptyListShowsTheDealersMessageWhateverTheList) {
  for (const int32_t type : {SubForm::TYPE_AIRPLANE_LIST, SubForm::TYPE_TRUNK_POP_LIST}) {
    SCOPED_TRACE(type);
    const auto form = Screen(type);
    ASSERT_EQ(form->list1_.Length(), 0);
    Shown shown;
    EXPECT_TRUE(RowValues(Draw(*form)).empty());
    // Found by its line, 61 + 69 - 14 = 116, since the x of the text is not fixed here.
    const auto texts = shown.OnLine("DrawString", T + 138 / 2 - 14);
    ASSERT_EQ(texts.size(), 1u) << "the message, halfway down the box";
    EXPECT_EQ(texts[0].rgb, AppData::COLOR_FONT_LIGHTBLUE & 0xFFFFFF);
    // Takes the screen off again, so that the next one opens over the base and not over this list.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(PlaneListDraw, TheRoomLeftFollowsTheMarksNeverBelowZeroAndRedWhenOver) {
  const int32_t trunkMax = App().GetTrunkMax();
  // The cases start with trunkMax - 2 aircraft in the trunk, a number that must not be negative.
  ASSERT_GE(trunkMax, 2);
  struct Case {
    const char* what;
    int32_t type;
    int32_t inTrunk, inHangar, marked;
    int32_t left;
    bool red;
  } cases[] = {
      {"nothing marked", SubForm::TYPE_TRUNK_PUSH_LIST, trunkMax - 2, 3, 0, 2, false},
      {"one marked", SubForm::TYPE_TRUNK_PUSH_LIST, trunkMax - 2, 3, 1, 1, false},
      {"filled exactly", SubForm::TYPE_TRUNK_PUSH_LIST, trunkMax - 2, 3, 2, 0, false},
      {"overfilled: 0, red", SubForm::TYPE_TRUNK_PUSH_LIST, trunkMax - 2, 3, 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().trunkAirplanes_.clear();
    App().airplanes_.clear();
    for (int32_t i = 0; i < c.inTrunk; ++i) App().trunkAirplanes_.push_back(Plane());
    for (int32_t i = 0; i < c.inHangar; ++i) App().airplanes_.push_back(Plane());
    const auto form = Screen(c.type);
    ASSERT_EQ(form->selectList_.Length(), c.inHangar);
    // The marks are set after the open, when the list has one flag for each aircraft in the
    // hangar.
    for (int32_t i = 0; i < c.marked; ++i) form->selectList_[i] = true;
    Shown shown;
    Draw(*form);
    // The count's piece of the tagged line, in its own colour.
    std::vector<Shown::Mark> numbers;
    for (const auto& m : shown.OnLine("DrawString", FY)) {
      // The line is drawn in several pieces, one per colour, and the piece with a digit is the
      // count.
      if (m.text.find_first_of("0123456789") != std::string::npos) numbers.push_back(m);
    }
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_NE(numbers[0].text.find(std::to_string(c.left)), std::string::npos) << numbers[0].text;
    EXPECT_EQ(numbers[0].rgb, c.red ? RgbInt(255, 0, 0) : RgbInt(60, 100, 200));
    // Each marked row carries the check at (R - 8, y - 1).
    int32_t checks = 0;
    // Counts a row once, however many fills make up its check.
    for (int32_t n = 0; n < c.inHangar; ++n) checks += shown.At("FillRect", R - 8, T + 9 + 21 * n - 1).empty() ? 0 : 1;
    EXPECT_EQ(checks, c.marked);
    form->Pop(-1);
    Frame();
  }
}

// The trunk lists' keeper, character 34, is one the content has.
TEST_F(PlaneListDraw, TheTrunkListsHaveTheirKeeper) {
  // The trunk itself stays empty, so the second list must have its keeper even with nothing to
  // take out.
  App().airplanes_ = {Plane()};
  for (const int32_t type : {SubForm::TYPE_TRUNK_PUSH_LIST, SubForm::TYPE_TRUNK_POP_LIST}) {
    SCOPED_TRACE(type);
    const auto form = Screen(type);
    ASSERT_GT(App().characters_.Length(), 34);
    // Checked by itself because two null pointers would also pass the comparison below.
    EXPECT_NE(form->chara_, nullptr);
    EXPECT_EQ(form->chara_, App().characters_[34]);
    form->Pop(-1);
    Frame();
  }
}

// On the build's packed content.
class PackedPlaneList : public PackedBench<MenuBench> {};

// In English every label and title these screens draw reads in the
// translation the content gives.
TEST_F(PackedPlaneList, InEnglishTheirLabelsReadTranslated) {
  // The language is shared state. The cache is cleared and the table loaded after the switch, so
  // that the lookups below do not answer with Japanese texts read earlier.
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  orvel::Language::ClearCache();
  orvel::Language::LoadTranslateTable();
  for (const char16_t* label :
       {u"耐久度", u"兵器", u"搭乗機", u"費用", u"所有", u"削除する", u"次へ", u"効果", u"重さ", u"威力",
        u"特性", u"対象", u"全て", u"改良ｱｲﾃﾑ", u"積載", u"積載量", u"機体名", u"買取額", u"墜落", u"回収費用",
        u"搭載兵器", u"飛行機の一覧", u"搭乗機を選びましょう", u"預ける飛行機を選びましょう",
        u"取り出す飛行機を選びましょう", u"買い取れる物がありません", u"装備中の兵器ﾊﾟｰﾂ", u"発生している機体特性",
        u"装備中のｶｽﾀﾑﾊﾟｰﾂ", u"[搭乗機の解除]", u"預ける機体をタッチ。", u"取り出す機体をタッチ。",
        u"装着可能なパーツがありません", u"[兵器を外す]", u"[パーツを外す]", u"パーツの装着", u"改良するパーツの選択",
        u"合成するパーツの選択", u"このパーツは合成出来ません", u"ﾊﾟｰﾂ改良に使うｱｲﾃﾑ"}) {
    const std::string source = orvel::String(label).ToUtf8();
    SCOPED_TRACE(source);
    const std::string shown = game::GameText::LT(label).ToUtf8();
    EXPECT_FALSE(shown.empty());
    // `all_of` is true for an empty text, hence the check before it. A label left in Japanese
    // fails because its UTF-8 bytes are 0x80 or above; the cast keeps them from being negative
    // where char is signed.
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << shown;
  }
  // The placeholders stay for the game to fill.
  EXPECT_EQ(game::GameText::LT(u"<0> のﾊﾟｰﾂ", orvel::String(u"X")).ToUtf8(), "Parts of X");
  // Puts Japanese back for the tests that follow. The checks above are EXPECTs, which do not leave
  // the test, so a failed label still reaches this.
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  orvel::Language::ClearCache();
  orvel::Language::LoadTranslateTable();
}

}  // namespace
}  // namespace gametest
