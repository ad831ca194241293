// The parts table drawn over the base on the menu bench: the six rows from
// the scroll with their touch values, the part it hands back, the header
// and remove rows, the empty equip table, the reinforcement page's slots,
// the equip screen's overweight and greyed rows, the equip window's rows,
// the composition's level line and the improvement items' empty rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ComposeKit.h"
#include "tests/game/menus/DrawPartsKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::GameView;
using game::MyFormBase;
using game::Parts;
using game::PartsData;
using game::SubForm;
using orvel::Graphics;
using PackList = std::vector<std::shared_ptr<DataPack>>;

using drawpartskit::Painted;
using drawpartskit::RgbInt;
using drawpartskit::RowValues;

// Calls the table's draw directly with hand-made lists, or a whole screen's draw, and checks two
// records of it: the touch areas it registered and the marks a `Painted` observer collected. A
// test opens a screen over the bench, then writes the form's cursor, scroll or rows, because the
// draw reads them from the form, and draws on the one `g`. The observer must be alive during the
// draw and keeps adding marks, so a loop makes a new one for each case. Expected places are
// offsets from the window layout's box, compared exactly as whole-number floats.
class PartsTableDraw : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    g.Init();
    // Both sets are replaced before a test opens a screen, so that what is drawn from them comes
    // from known test banks and not from the content.
    for (auto* set : {&App().resCom_, &App().resGame_}) *set = FontBankSet(230, 80, 6, 6);
  }
  // The nth model of the master data that is a weapon or not (a part
  // reads its model there, so a test changes the model in place).
  std::shared_ptr<PartsData> Model(bool arms, int32_t nth = 0) {
    // Walks the models in master order and counts `nth` down on matches alone: the `&&` chain
    // reaches `nth--` after the category check. With nth 1, the first match takes it to 0 and the
    // second is returned. Empty entries and models without a category are passed over, and null
    // comes back when there are too few matches.
    const auto& models = App().partsData_;
    for (int32_t i = 0; i < models.Length(); ++i) {
      const auto& m = models[i];
      const auto category = m ? m->GetCategory() : nullptr;
      if (category && category->Check(game::PartsCategoryData::FLAG_ARMS) == arms && nth-- == 0) return m;
    }
    return nullptr;
  }
  // Makes a new part at every call, but over the same first matching model. Two such parts
  // therefore differ as objects while a change to their model shows in both.
  std::shared_ptr<Parts> Part(bool arms = false) {
    const auto model = Model(arms);
    EXPECT_NE(model, nullptr);
    return std::make_shared<Parts>(model);
  }
  static std::shared_ptr<DataPack> Pack(const std::shared_ptr<Parts>& part) { return std::make_shared<DataPack>(part); }
  // For screens that need nothing set beforehand. Tests that must give the form an aircraft before
  // it opens build the `SubForm` themselves and repeat these two steps.
  std::shared_ptr<SubForm> Screen(int32_t type) {
    auto form = Open(type);
    Frame();
    return form;
  }
  // The window the part selection draws the table in.
  static MyFormBase::WindowLayout Window() { return MyFormBase::GetWindowLayout(218, 214, 8, 24, 8); }
  // The touch areas one draw of the table registers; the part it returns
  // in result.
  std::vector<TouchArea> Table(SubForm& form, const PackList& list, int32_t pageId, std::shared_ptr<Parts>* result,
                               const std::shared_ptr<game::Airplane>& equip = nullptr, int32_t cateId = -1) {
    // Goes around the form's own `Draw`, so the list, page and aircraft are the caller's, while
    // the cursor and scroll are still the form's. `result` is written when it is not null, even
    // with a null part, so a case can tell that nothing was handed back.
    return RecordTouches(g, [&](Graphics& on) {
      auto part = form.DrawPartsTable(on, Window(), cateId, list, pageId, equip, false);
      if (result) *result = part;
    });
  }

  Graphics g;
};

// Twelve rows with scroll 3 leave 3 to 8 in view. A touch value is 0x20000 with the row's index in
// the list, not its place on the screen: the first row shown gives 0x20003.
TEST_F(PartsTableDraw, ScrollThreeOfTwelveDrawsRowsThreeToEight) {
  const auto form = Screen(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  PackList list;
  for (int32_t i = 0; i < 12; ++i) list.push_back(Pack(Part()));
  form->scrollValue_ = 3;
  form->select_ = 4;
  const auto w = Window();
  const int32_t top = w[MyFormBase::WNDRET_BOX_TOP], left = w[MyFormBase::WNDRET_BOX_LEFT];
  Painted painted;
  const auto areas = Table(*form, list, SubForm::PARTSLIST_MAIN, nullptr);
  EXPECT_EQ(RowValues(areas), (std::vector<int32_t>{0x20003, 0x20004, 0x20005, 0x20006, 0x20007, 0x20008}));
  // Each shown row's name at (left + 30, top + 7 + 20 n), and none below.
  for (int32_t n = 0; n < 7; ++n) {
    SCOPED_TRACE(n);
    // The loop runs one step past the six rows, so that n = 6 proves a seventh name is not drawn
    // under the window although the list still has rows.
    EXPECT_EQ(painted.TextsAt(static_cast<float>(left + 30), static_cast<float>(top + 7 + 20 * n)).size(),
              n < 6 ? 1u : 0u);
  }
  // The cursor row (4, the second shown) is filled over its bar.
  const auto fills = painted.Named("FillRect");
  // Row 4 with scroll 3 is n = 1, so its text stands at top + 7 + 20 and its fill one pixel
  // higher. The colour is masked to 24 bits because the recorder drops the alpha byte.
  const bool cursor = std::any_of(fills.begin(), fills.end(), [&](const Painted::Mark& m) {
    return m.args[0] == left + 29 && m.args[1] == top + 7 + 20 - 1 && m.rgb == (AppData::COLOR_SELECT_BG & 0xFFFFFF);
  });
  EXPECT_TRUE(cursor);
}

TEST_F(PartsTableDraw, ThePartUnderTheCursorIsHandedBackOnlyOnAPartRow) {
  const auto form = Screen(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  auto plane = std::make_shared<game::Airplane>(std::make_shared<game::AirplaneData>());
  const auto part = Part();
  // The pack's content decides the kind of row: an aircraft makes a header, a null part the remove
  // row, a part an ordinary row.
  const PackList list = {std::make_shared<DataPack>(plane), Pack(nullptr), Pack(part)};
  struct Case {
    const char* what;
    int32_t select;
    bool part;
  } cases[] = {
      {"the aircraft's header", 0, false},
      {"the remove row", 1, false},
      {"a part", 2, true},
      {"past the list", 3, false},
      {"before it", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->select_ = c.select;
    form->scrollValue_ = 0;
    std::shared_ptr<Parts> got;
    Painted painted;
    const auto areas = Table(*form, list, SubForm::PARTSLIST_MAIN, &got);
    // Compares the pointers, so the very part in the list must come back and not an equal one. The
    // cursor values 3 and -1 lie just outside the three rows and must give null without reading
    // the list there.
    EXPECT_EQ(got, c.part ? part : nullptr);
    // The header row takes no touch; the remove and part rows do.
    EXPECT_EQ(RowValues(areas), (std::vector<int32_t>{0x20001, 0x20002}));
  }
}

// The cursor and a marked part's check play their banks' own animation:
// drawn at the bank's running frame, which notes the bank as drawn in this
// repaint so that it advances by itself.
TEST_F(PartsTableDraw, TheCursorAndTheMarkPlayTheirBanksOwnFrames) {
  const auto form = Screen(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  const auto part = Part();
  // The marked list gets its own pack around the same part. The check is therefore drawn only if
  // the table matches marks by the part and not by the pack object.
  form->ary3_ = {Pack(part)};
  form->select_ = 0;
  form->scrollValue_ = 0;
  for (const int32_t bank : {AppData::RESCOM_FINGER_R, SubForm::RESCOM_CHECK}) {
    SCOPED_TRACE(bank);
    orvel::Seb& seb = *App().resCom_->seb[bank];
    // Any frame but the first would do here: a draw that rewound the bank or always used frame 0
    // would not leave 5 behind.
    seb.SetCurFrame(5);
    // The notes are shared by the banks and outlive a draw, so they are cleared just before it.
    // Otherwise a note from the screen's own frame, or from the turn before, could pass for this
    // draw's.
    orvel::Seb::ResetThisFrameRender();
    Table(*form, {Pack(part)}, SubForm::PARTSLIST_MAIN, nullptr);
    // Asking also notes the bank, and the answer is false when it was noted already. False
    // therefore means that the table's draw came first.
    EXPECT_FALSE(seb.PushThisFrameRender()) << "the draw noted the bank";
    EXPECT_EQ(seb.GetCurFrame(), 5);
  }
  // Clears the shared notes again, so that the banks touched here do not count as drawn in a later
  // test.
  orvel::Seb::ResetThisFrameRender();
}

TEST_F(PartsTableDraw, OnAHeaderTheSpecHeadsFollowTheRowAfterIt) {
  const auto form = Screen(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  auto plane = std::make_shared<game::Airplane>(std::make_shared<game::AirplaneData>());
  // The weapon stands directly after the header. With the cursor on row 0 there is no part to take
  // the heads from, so the table must look one row ahead, to row 1.
  const PackList list = {std::make_shared<DataPack>(plane), Pack(Part(true))};
  form->select_ = 0;
  form->scrollValue_ = 0;
  const auto w = Window();
  const float right = static_cast<float>(w[MyFormBase::WNDRET_BOX_RIGHT]);
  const float cy = static_cast<float>(MyFormBase::GetBoxHeaderY(w[MyFormBase::WNDRET_BOX_TOP]));
  Painted painted;
  Table(*form, list, SubForm::PARTSLIST_SPECK, nullptr);
  // A weapon's heads: power at right - 87 and target at right - 132.
  EXPECT_EQ(painted.TextsAt(right - 87, cy).size(), 1u);
  // Weapon heads and category heads differ by as little as two pixels (right - 87 against right -
  // 89), so the exact places tell which set was chosen.
  EXPECT_EQ(painted.TextsAt(right - 132, cy).size(), 1u);
  EXPECT_EQ(painted.TextsAt(right - 89, cy).size(), 0u) << "no category spec heads";
}

// An empty list alone is not enough: the message and the tap area appear when an aircraft is
// passed too. Without one the table stays bare, with neither of them.
TEST_F(PartsTableDraw, AnEmptyEquipTableMakesTheWholeViewOneTap) {
  const auto form = Screen(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  auto plane = std::make_shared<game::Airplane>(std::make_shared<game::AirplaneData>());
  const auto top = Window()[MyFormBase::WNDRET_BOX_TOP];
  for (const bool equip : {true, false}) {
    SCOPED_TRACE(equip ? "with an aircraft" : "without");
    Painted painted;
    const auto areas = Table(*form, {}, SubForm::PARTSLIST_MAIN, nullptr, equip ? plane : nullptr);
    const auto taps = WithId(areas, GameView::ID_DLGCMD);
    ASSERT_EQ(taps.size(), equip ? 1u : 0u);
    if (equip) {
      EXPECT_EQ(taps[0].value, 22);
    }
    EXPECT_EQ(painted.TextsAt(120, static_cast<float>(top + 7)).size(), equip ? 1u : 0u) << "the message";
  }
}

TEST_F(PartsTableDraw, ThreeReinforcementSlotsStandLastFirstAndEndTheBar) {
  const auto form = Screen(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  // A model with three slots.
  auto model = Model(false);
  // The slot count is a value of the model and not of the part, so it is set there. The assertion
  // after it makes sure that the part reports the 3 before any slot is filled.
  model->speck_[PartsData::SPECK_REINFORCE] = 3;
  auto part = std::make_shared<Parts>(model);
  ASSERT_EQ(part->GetSpeck(PartsData::SPECK_REINFORCE), 3);
  // Each slot a different material, so that its piece tells the slot.
  for (int32_t k = 0; k < 3; ++k) part->reinforceSlot_[static_cast<size_t>(k)].type_ = k == 0 ? 0 : 1;
  form->select_ = 0;
  form->scrollValue_ = 0;
  const auto w = Window();
  const int32_t left = w[MyFormBase::WNDRET_BOX_LEFT], right = w[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t b = w[MyFormBase::WNDRET_BOX_TOP] + 7;
  Painted painted;
  Table(*form, {Pack(part)}, SubForm::PARTSLIST_REINFORCE, nullptr);
  // The bar (the cursor's fill) from left + 29 to right - 56.
  const auto fills = painted.Named("FillRect");
  // Takes the first fill in the cursor's colour on the row's line. The line is b - 1, as the bar
  // starts one pixel above the row's text.
  const auto bar = std::find_if(fills.begin(), fills.end(), [&](const Painted::Mark& m) {
    return m.rgb == (AppData::COLOR_SELECT_BG & 0xFFFFFF) && m.args[1] == b - 1;
  });
  ASSERT_NE(bar, fills.end());
  EXPECT_EQ(bar->args[0], left + 29);
  // The bar runs from h - 1 with h = left + 30, and is e - h + 2 wide with e = right - 56. It ends
  // at e + 1 = right - 55, one pixel before the first slot piece at right - 54.
  EXPECT_EQ(bar->args[0] + bar->args[2], right - 56 + 2 - 1) << "width e - h + 2 from h - 1";
  // The slot pieces (the test banks draw their frames as fills) at
  // right - 54, right - 39, right - 24 on the row.
  std::vector<float> xs;
  for (const auto& m : painted.marks) {
    // Gathers the x of whatever is drawn on that line, the bar included, so the check below asks
    // whether a piece stands at each of the three places, 15 pixels apart, and not how many marks
    // there are.
    if (m.args[1] == b - 1) xs.push_back(m.args[0]);
  }
  for (const float x : {right - 54.0f, right - 39.0f, right - 24.0f}) {
    EXPECT_NE(std::find(xs.begin(), xs.end(), x), xs.end()) << x;
  }
}

TEST_F(PartsTableDraw, TheEquipScreenPaintsTheOverweightWeightRedUnlessTheRowIsGreyed) {
  // Built by hand because the aircraft has to be on the form before it is opened.
  auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_PARTS);
  auto planeModel = std::make_shared<game::AirplaneData>();
  planeModel->compatiblePartsBits_ = -1;  // takes every category
  form->airplane_ = std::make_shared<game::Airplane>(planeModel);
  form = Open(form);
  Frame();
  auto heavyModel = Model(false, 0);
  heavyModel->speck_[PartsData::SPECK_WEIGHT] = 100000;
  heavyModel->speck_[PartsData::SPECK_PAYLOAD] = 0;
  // Must be the second model, not the first again: parts read their values from the shared model,
  // so one model for both rows would give them the same weight and payload.
  auto lightModel = Model(false, 1);
  ASSERT_NE(lightModel, nullptr);
  lightModel->speck_[PartsData::SPECK_WEIGHT] = 1;
  lightModel->speck_[PartsData::SPECK_PAYLOAD] = 100000;
  const auto heavy = std::make_shared<Parts>(heavyModel);
  const auto light = std::make_shared<Parts>(lightModel);
  const int32_t categories = App().partsCategoryData_.Length();
  const auto w = Window();
  const float right = static_cast<float>(w[MyFormBase::WNDRET_BOX_RIGHT]);
  const float top = static_cast<float>(w[MyFormBase::WNDRET_BOX_TOP]);
  struct Case {
    const char* what;
    bool full;  // the categories full on the aircraft: the rows grey
    int32_t heavyRgb, lightRgb;
  } cases[] = {
      {"room in the category", false, RgbInt(255, 0, 0), RgbInt(30, 30, 30)},
      {"the categories full", true, RgbInt(128, 128, 128), RgbInt(128, 128, 128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->equipPartsCategories_ = game::IntTable(categories);
    for (int32_t i = 0; i < categories; ++i) {
      // The pair reads as places taken and places allowed: {4, 4} leaves no room and {0, 4} leaves
      // four. Every category gets the same pair, so the result does not depend on which one the
      // two models belong to.
      form->equipPartsCategories_[i] = c.full ? game::IntArray{4, 4} : game::IntArray{0, 4};
    }
    // No row is under the cursor, so the colours come from the rows' state and not from a
    // selection.
    form->select_ = -1;
    form->scrollValue_ = 0;
    Painted painted;
    Table(*form, {Pack(heavy), Pack(light)}, SubForm::PARTSLIST_MAIN, nullptr, form->airplane_);
    const auto heavyWeight = painted.TextsAt(right - 65, top + 7);
    const auto lightWeight = painted.TextsAt(right - 65, top + 27);
    ASSERT_EQ(heavyWeight.size(), 1u);
    ASSERT_EQ(lightWeight.size(), 1u);
    // Grey wins over red: the heavy part is overweight in both cases, but its weight is red only
    // while its category has room.
    EXPECT_EQ(heavyWeight[0].rgb, c.heavyRgb);
    EXPECT_EQ(lightWeight[0].rgb, c.lightRgb);
    // The improvement cost, in the row's colour, at right - 10.
    const auto cost = painted.TextsAt(right - 10, top + 7);
    ASSERT_EQ(cost.size(), 1u);
    // The cost of the heavy row keeps the normal text colour when the part is overweight, which
    // shows that red marks the weight and not the whole row.
    EXPECT_EQ(cost[0].rgb, c.full ? RgbInt(128, 128, 128) : RgbInt(30, 30, 30));
  }
}

TEST_F(PartsTableDraw, TheEquipWindowRegistersTheRowsOfItsPage) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_ARMS);
  form->airplane_ = std::make_shared<game::Airplane>(std::make_shared<game::AirplaneData>());
  form = Open(form);
  Frame();
  const PackList rows = {Pack(nullptr), Pack(Part(true)), Pack(Part(true))};
  // Replaces the rows the screen made when it opened, so this has to follow `Open`. The table then
  // holds one page, and page 0 is the one drawn.
  form->partsTable_ = {{-1, rows}};
  form->page_ = 0;
  form->select_ = 0;
  form->scrollValue_ = 0;
  Painted painted;
  const auto areas = RecordTouches(g, [&form](Graphics& on) { form->Draw(on); });
  EXPECT_EQ(RowValues(areas), (std::vector<int32_t>{0x20000, 0x20001, 0x20002}));
  // The remove row of the weapons' screen, centred on the window.
  const auto layout = MyFormBase::GetWindowLayout(222, 226, 8, 24, 21);
  const auto removal = painted.TextsAt(120, static_cast<float>(layout[MyFormBase::WNDRET_BOX_TOP] + 7));
  ASSERT_EQ(removal.size(), 1u);
  // The third argument of a `DrawString` call is its anchor, recorded as a float. It is turned
  // back into an int to test the centring bit, whatever other bits are set.
  EXPECT_EQ(static_cast<int32_t>(removal[0].args[2]) & Graphics::ANCHOR_CENTER, Graphics::ANCHOR_CENTER);
}

TEST_F(PartsTableDraw, TheCompositionsPartShowsItsLevelAndExperienceOnlyInsideTheList) {
  // The part is made before the screen is opened, because its row is then looked up in the table
  // the screen built.
  const auto part = composekit::ReinforcePart(App(), true);
  ASSERT_TRUE(part->HasLevel());
  for (auto* set : {&App().resCom_, &App().resGame_}) *set = FontBankSet(230, 80, 6, 6);
  const auto form = Screen(SubForm::TYPE_COMPOSE_PARTS_SELECT);
  ASSERT_FALSE(form->partsTable_.empty());
  const auto& rows = form->partsTable_.front().rows;
  // Gives the row's index, or the number of rows when the part is not found, which the assertion
  // below turns into a failure. Packs may be null, hence the check before `GetParts`.
  const auto row = static_cast<int32_t>(std::find_if(rows.begin(), rows.end(), [&](const auto& pack) {
                                          return pack && pack->GetParts() == part;
                                        }) - rows.begin());
  ASSERT_LT(row, static_cast<int32_t>(rows.size()));
  const auto w = MyFormBase::GetWindowLayout(218, 227, 8, 24, 21);
  const float L = static_cast<float>(w[MyFormBase::WNDRET_BOX_LEFT]);
  const float R = static_cast<float>(w[MyFormBase::WNDRET_BOX_RIGHT]);
  const float FY = static_cast<float>(MyFormBase::GetBoxFooterY(w[MyFormBase::WNDRET_BOX_BOTTOM]));
  part->exp_ = 7;
  struct Case {
    const char* what;
    int32_t select, level;
    const char* numbers;  // the experience line, empty for none
  } cases[] = {
      {"on the part", row, 1, "7/"},
      {"at the top level: the gauge without numbers", row, game::Parts::LEVEL_MAX, ""},
      {"past the list", static_cast<int32_t>(rows.size()), 1, ""},
      {"before it", -1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    part->level_ = c.level;
    form->select_ = c.select;
    Painted painted;
    RecordTouches(g, [&form](Graphics& on) { form->Draw(on); });
    const auto numbers = painted.TextsAt(R - 43, FY + 1);
    if (c.numbers[0] == '\0') {
      EXPECT_TRUE(numbers.empty());
    } else {
      ASSERT_EQ(numbers.size(), 1u);
      // `rfind` from position 0 tests for a prefix: with 7 points of experience the text must
      // begin with "7/". What follows the slash is left open.
      EXPECT_EQ(numbers[0].text.rfind(c.numbers, 0), 0u) << numbers[0].text;
      EXPECT_EQ(numbers[0].rgb, RgbInt(30, 30, 30));
    }
    // The experience mark at (L + 40, FY + 1) on the part's rows only.
    const bool inside = c.select == row;
    bool mark = false;
    for (const auto& m : painted.marks) mark = mark || (m.args[0] == L + 40 && m.args[1] == FY + 1);
    EXPECT_EQ(mark, inside);
  }
}

// These rows register under `ID_LIST` and not under the parts table's `ID_SLIST`, so their values
// are gathered here by hand. Row m gives `VALUE_SELECT` with m in the low bits, even when it holds
// no item.
TEST_F(PartsTableDraw, AnEmptyItemRowIsDrawnEmptyButTouchable) {
  const auto form = Screen(SubForm::TYPE_REINFORCE_PARTS_ITEM);
  ASSERT_EQ(form->qlist1_.size(), 1u) << "one page of empty rows";
  const int32_t rows = form->qlist1_[0].Length();
  ASSERT_GT(rows, 0);
  form->select_ = 0;
  const auto w = MyFormBase::GetWindowLayout(218, 196, 8, 24, 21);
  const int32_t L = w[MyFormBase::WNDRET_BOX_LEFT], T = w[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = w[MyFormBase::WNDRET_BOX_RIGHT];
  Painted painted;
  const auto areas = RecordTouches(g, [&form](Graphics& on) { form->Draw(on); });
  std::vector<int32_t> values;
  for (const TouchArea& a : WithId(areas, GameView::ID_LIST)) values.push_back(a.value);
  std::vector<int32_t> want;
  for (int32_t m = 0; m < rows; ++m) want.push_back(GameView::VALUE_SELECT | m);
  EXPECT_EQ(values, want);
  for (int32_t m = 0; m < rows; ++m) {
    SCOPED_TRACE(m);
    const auto y = static_cast<float>(T + 9 + 20 * m);
    // Name and cost stand on different lines of the same row, y + 1 and y, so each is looked for
    // at its own place.
    EXPECT_TRUE(painted.TextsAt(static_cast<float>(L + 30), y + 1).empty()) << "no name";
    EXPECT_TRUE(painted.TextsAt(static_cast<float>(R - 10), y).empty()) << "no cost";
  }
  // The selected empty row is filled over (L + 29, y), (R - L) - 38 wide.
  const auto fills = painted.Named("FillRect");
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const Painted::Mark& m) {
    return m.args[0] == L + 29 && m.args[1] == T + 9 && m.args[2] == R - L - 38 &&
           m.rgb == (AppData::COLOR_SELECT_BG & 0xFFFFFF);
  }));
}

}  // namespace
}  // namespace gametest
