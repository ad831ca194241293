// The special-effect and attribute choices and the painting on the menu
// bench: a choice kept by back or replaced after its question, "いいえ"
// going back to the list; the colour prices by the money held, the colours
// a damaged save lists left out, the same colour and too little money
// refused, and the price taken in the update that paints, never by a
// painting whose worker failed.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormPaint.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ComposeKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::AppData;
using game::IntArray;
using game::SubForm;
using orvel::Canvas;
using Paint = SubForm::Paint;
using SubFormPtr = std::shared_ptr<SubForm>;

// A null array gives an empty vector: IsNull is tested before Length on every pass.
std::vector<int32_t> Ints(const IntArray& a) {
  std::vector<int32_t> v;
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) v.push_back(a[i]);
  return v;
}

// Choice and Colours keep the part and the aircraft they hand to a screen in part_ and plane_, so
// a test can still read what the screen did to them after it has closed.
class PaintScreen : public MenuBench {
 protected:
  void TearDown() override {
    // The thread body is set on the class, not on one form, so it would outlive the test. An empty
    // body brings back the normal painting, even when an assertion left the test early with the
    // throwing body set.
    SubForm::SetThreadBody(SubForm::THMODE_PAINT, {});
    MenuBench::TearDown();
  }
  static SubFormPtr TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  int64_t& Money() { return App().save_->lngs[AppData::SAVEL_MONEY]; }
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  // The times event id has run.
  int32_t Runs(int32_t id) { return id < App().eventNum_.Length() ? App().eventNum_[id] : 0; }
  SubFormPtr Choice(int32_t type) {
    auto form = std::make_shared<SubForm>(type);
    part_ = std::make_shared<game::Parts>(composekit::PartModel(App(), true));
    // The last number of a row marks a fixed effect. Row 0 is fixed and row 1 is not, so row 1 is
    // the one a new effect may replace.
    part_->specialEffects_ = sys::Array<IntArray>{IntArray{3, 9, 0, 1}, IntArray{0, 5, 0, 0}};
    form->parts_ = part_;
    // Row 0 repeats the numbers of the part's unfixed effect, so taking it keeps what the part
    // has; row 1 is the new effect, whose 12 shows up as "+12%" in the question.
    form->qlist1_ = {IntArray{0, 5, 0, 0}, IntArray{1, 12, 1, 0}};
    // Row 0 is the attribute the part already has, row 1 the new attribute 2.
    form->list1_ = IntArray{part_->attribute_, 2};
    Open(form);
    Frame();
    return form;
  }
  SubFormPtr Colours(const char16_t* colours, int64_t money) {
    // The colour list and the money go into the save before Open, because the set-up of the screen
    // builds its rows and their prices from them.
    App().save_->strs[AppData::SAVES_PAINT_COLORS] = orvel::String(colours);
    Money() = money;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_PAINT_COLOR);
    plane_ = composekit::ModelPlane(App());
    plane_->color_ = AirplaneData::PAINT_RED;
    form->airplane_ = plane_;
    return Open(form);
  }
  std::shared_ptr<game::Parts> part_;
  std::shared_ptr<game::Airplane> plane_;
};

TEST_F(PaintScreen, BackAsksToKeepTheEffectNoGoesBackToTheListAndAChosenOneReplacesTheFirstUnfixed) {
  const auto form = Choice(SubForm::TYPE_CHOOSE_PARTS_SE);
  EXPECT_EQ(Runs(game::AppData2::EVENT_CHOOSE_PARTS_SE), 1);
  EXPECT_TRUE(PressLabel("戻る"));
  auto question = TopScreen();
  ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
  EXPECT_EQ(question->GetText().ToUtf8().find("特性:"), 0u) << question->GetText().ToUtf8();
  // The question opens on its yes answer, so one step right reaches いいえ. Further down, a plain
  // select on the second question accepts it.
  Press(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), form) << "いいえ returns to the list";
  // Declining leaves value1_ at -1, so the list stands as if nothing had been picked.
  EXPECT_EQ(form->value1_, -1);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  question = TopScreen();
  ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
  EXPECT_NE(question->GetText().ToUtf8().find("+12%"), std::string::npos) << question->GetText().ToUtf8();
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(Ints(part_->specialEffects_[0]), std::vector<int32_t>({3, 9, 0, 1})) << "the fixed effect stays";
  EXPECT_EQ(Ints(part_->specialEffects_[1]), std::vector<int32_t>({1, 12, 1, 0}));
}

TEST_F(PaintScreen, TheAttributeChosenIsSetAndRowZeroKeepsTheCurrentOne) {
  for (const int32_t row : {0, 1}) {
    SCOPED_TRACE(row);
    const auto form = Choice(SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE);
    const int32_t before = part_->attribute_;
    // A copy of the part takes attribute 2 through SetAttribute, so the check compares with
    // whatever that method stores and does not assume it is the bare 2.
    auto expected = std::make_shared<game::Parts>(*part_);
    expected->SetAttribute(2);
    if (row == 1) Tap(Canvas::KEY_DOWN);
    Tap(Canvas::KEY_SELECT);
    ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_DIALOG);
    EXPECT_EQ(TopScreen()->GetText().ToUtf8().find("属性:"), 0u);
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, row);
    EXPECT_EQ(part_->attribute_, row == 0 ? before : expected->attribute_);
  }
}

// The extra is 5 % of what lies above 5000. Gray starts at 350: 25000 gives 20000 * 5 % = 1000, so
// 1350; 6099 gives 1099 * 5 % = 54.95, cut to 50, so 400; 5001 gives less than 50, so nothing is
// added. The largest int64 money must end at INT32_MAX and not wrap.
TEST_F(PaintScreen, ThePriceAddsFivePercentOfTheMoneyAboveFiveThousandRoundedDownToFifty) {
  const struct {
    int32_t id;
    int64_t money;
    int32_t price;
  } cases[] = {
      {AirplaneData::PAINT_GRAY, 0, 350},
      {AirplaneData::PAINT_GRAY, 5000, 350},
      {AirplaneData::PAINT_GRAY, 5001, 350},
      {AirplaneData::PAINT_GRAY, 25000, 1350},
      {AirplaneData::PAINT_BLACK, 25000, 2000},
      {AirplaneData::PAINT_ORANGE, 6099, 800},
      {AirplaneData::PAINT_GRAY, 6099, 400},
      {AirplaneData::PAINT_YELLOW, INT64_MAX, INT32_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " with " + std::to_string(c.money));
    EXPECT_EQ(Paint::Price(c.id, c.money), c.price);
  }
}

TEST_F(PaintScreen, TheColoursComeFromTheSaveAndPiecesNamingNoPaintAreLeftOut) {
  // Of the eight pieces 9, -1, x and the empty one are dropped, and the other four keep the order
  // of the save.
  const auto form = Colours(u"0,5,9,-1,x,,7,3", 25000);
  std::vector<int32_t> ids;
  for (const auto& row : form->qlist1_) ids.push_back(row[0]);
  EXPECT_EQ(ids, std::vector<int32_t>({0, 5, 7, 3}));
  EXPECT_EQ(Ints(form->qlist1_[0]), std::vector<int32_t>({0, 1350}));
  EXPECT_EQ(Runs(game::AppData2::EVENT_PAINT_COLOR_SELECT), 1);
  // Up from row 0 lands on row 3, the last of the four rows left.
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(form->select_, 3) << "the cursor wraps";
}

TEST_F(PaintScreen, TheSameColourTellsAndTooLittleMoneyRefusesWithoutPainting) {
  // Row 0 is red, the colour the aircraft has, and row 1 is gray. Money of 300 is below the 5000
  // where the extra starts, so gray costs its plain 350, which is 50 too much.
  const auto form = Colours(u"6,0", 300);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Runs(game::AppData2::EVENT_PAINT_EQUAL), 1) << "red is the aircraft's colour";
  EXPECT_EQ(Top(), form);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_DIALOG);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "お金が足りません");
  EXPECT_EQ(Money(), 300);
  EXPECT_EQ(plane_->color_, AirplaneData::PAINT_RED);
}

TEST_F(PaintScreen, ThePriceIsTakenInTheUpdateThatPaintsAndAFailedPaintingTakesNothing) {
  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails ? "failing" : "painting");
    // The throwing body makes the worker fail; the empty one leaves the real painting in place.
    SubForm::SetThreadBody(SubForm::THMODE_PAINT, fails ? SubForm::ThreadBody([](SubForm::ThreadFrame&) {
      throw sys::InvalidOperationException(u"refused");
    })
                                                        : SubForm::ThreadBody());
    const auto form = Colours(u"0", 25000);
    // The copy is painted through SetPaint before the screen acts, which gives the colour value to
    // expect without assuming that color_ holds the paint's id.
    auto expected = std::make_shared<game::Airplane>(*plane_);
    expected->SetPaint(AirplaneData::PAINT_GRAY);
    Tap(Canvas::KEY_SELECT);
    const auto exec = form->dialog_;
    ASSERT_TRUE(exec);
    ASSERT_EQ(exec->type_, SubForm::TYPE_PAINT_EXEC);
    bool together = true;
    // The painting runs on a worker, so the number of frames it takes is not fixed; frames are run
    // until the screen has left the stack.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !OnStack(exec); },
                                       [&] {
                                         Frame();
                                         // After every frame the colour and the money must both be
                                         // old or both be new. The result is carried with &&, so a
                                         // single frame that shows one without the other fails the
                                         // test for good.
                                         const bool painted = plane_->color_ != AirplaneData::PAINT_RED;
                                         together = together && painted == (Money() != 25000);
                                       }));
    EXPECT_TRUE(together) << "the colour and the price go in one update";
    EXPECT_EQ(exec->result_, fails ? -1 : 1);
    EXPECT_EQ(Money(), fails ? 25000 : 25000 - 1350);
    EXPECT_EQ(plane_->color_, fails ? AirplaneData::PAINT_RED : expected->color_);
    // The failure's message, then the colour choice again.
    while (TopScreen() && TopScreen() != form) Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(Top(), form);
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_FALSE(OnStack(form));
  }
}

}  // namespace
}  // namespace gametest
