// The base's floor grid, the floor windows and the facility choice, and
// the part choices, the paint screens and the pupil menu, drawn over the
// base on the menu bench: every type from a bare screen with the stacks
// balanced and the save untouched; the grid's window by its rows, its
// cells' areas and the one area outside browsing, the expansion's ticket
// and price; a limited floor none of which remain; a busy floor's two
// commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/model/Item.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/DrawBonusKit.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using drawbonuskit::Rgb;
using game::AppData;
using game::GameText;
using game::GameView;
using game::HangarFloor;
using game::MyFormBase;
using game::SubForm;
using orvel::Graphics;
using SubFormPtr = std::shared_ptr<SubForm>;
using Call = SortieRecorder::Call;

// The tests drive a form by writing its fields and then drawing it, and they read the result from
// two sides: the touch areas that Draw returns and the calls that a SortieRecorder in scope has
// noted. Tests that go through several forms pop each one before opening the next, so that no
// earlier form is left on the stack.
class FloorEditDraw : public drawbonuskit::BonusBench {
 protected:
  // Only the model is set. A test that depends on the floor's task sets laboTask_ itself.
  static std::shared_ptr<HangarFloor> Floor(int32_t model) {
    auto floor = std::make_shared<HangarFloor>();
    floor->modelId_ = model;
    return floor;
  }
  // The grid opened with rows of two empty floors (the last one cell when
  // half), no pictures.
  SubFormPtr Grid(int32_t rows, bool half = false) {
    // Opening and one frame come first, and the form's own cells are thrown away only afterwards,
    // so the tests know which floors the grid holds.
    const SubFormPtr form = Open(SubForm::TYPE_FLOOR_EDIT);
    Frame();
    form->floorTable_.clear();
    // Cells lie row by row, so row r and column c sit at index 2 * r + c. With two rows and half
    // set, indices 0 to 2 are floors and index 3, the right cell of row 1, is null.
    for (int32_t i = 0; i < 2 * rows; ++i) {
      form->floorTable_.push_back(half && i == 2 * rows - 1 ? nullptr : Floor(HangarFloor::MODEL_EMPTY));
    }
    form->floorEditImage_.assign(8, nullptr);
    form->scrollValue_ = 0;
    form->select_ = 0;
    form->select2_ = 0;
    return form;
  }
  static std::vector<Area> Of(const std::vector<Area>& areas, int32_t id) { return WithId(areas, id); }
};

// --- every type of the family ---

TEST_F(FloorEditDraw, EveryTypeDrawsFromABareScreenBalancedAndWritesNoSave) {
  for (const int32_t type :
       {SubForm::TYPE_FLOOR_EDIT, SubForm::TYPE_FLOOR_INFO, SubForm::TYPE_FLOOR_BUILD,
        SubForm::TYPE_CREATE_FLOOR_SELECT, SubForm::TYPE_CHOOSE_PARTS_SE, SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE,
        SubForm::TYPE_PAINT_COLOR, SubForm::TYPE_PAINT_EXEC, SubForm::TYPE_PUPIL_MANAGER}) {
    SCOPED_TRACE(type);
    const SubFormPtr form = Open(type);
    Frame();
    // The copies are taken after the opening and its frame, so only what the drawing itself writes
    // to the save can fail the comparison.
    const auto ints = App().save_->ints.Clone();
    const auto longs = App().save_->lngs.Clone();
    // With an origin and a font already pushed, the stacks are not empty at entry, and a pop too
    // many inside the drawing shows as a depth below entry. The two pops after the check undo
    // these in reverse order.
    g.PushOrigin(3, 4, false);
    g.PushFont(12);
    const Depths entry = DepthsOf(g);
    SortieRecorder rec;
    RecordTouches(g, [&form](Graphics& on) { form->Draw(on); });
    EXPECT_EQ(DepthsOf(g), entry) << Describe(DepthsOf(g));
    EXPECT_FALSE(rec.calls.empty()) << "the screen drew its window";
    g.PopFont();
    g.PopOrigin();
    for (int32_t i = 0; i < ints.Length(); ++i) EXPECT_EQ(App().save_->ints[i], ints[i]) << "int " << i;
    for (int32_t i = 0; i < longs.Length(); ++i) EXPECT_EQ(App().save_->lngs[i], longs[i]) << "long " << i;
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

// The selection cursor runs its own animation: each screen shows the
// finger at the frame the pack's animation stands on.
TEST_F(FloorEditDraw, TheCursorShowsTheFingerAtItsRunningFrame) {
  // The finger gets a size of its own, 7 x 5, by which the recorded calls are searched below.
  PutBank(App().resCom_, AppData::RESCOM_FINGER_R, FontBank(8, 7, 5));
  // Taken after PutBank, so that the reference is to the animation just put in and not to the one
  // it replaced.
  orvel::Seb& finger = *App().resCom_->seb[AppData::RESCOM_FINGER_R];
  auto workshop = Floor(HangarFloor::MODEL_WORKSHOP);
  workshop->laboTask_.type_ = -1;
  // The list holds functions, not forms: each screen is opened in its own turn of the loop, after
  // the one before it was popped.
  const std::vector<std::pair<const char*, std::function<SubFormPtr()>>> screens = {
      {"the grid", [&] { return Grid(2); }},
      {"a floor's menu",
       [&] {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
         form->floor_ = workshop;
         Open(form);
         Frame();
         return form;
       }},
      {"the pupils' menu",
       [&] {
         const SubFormPtr form = Open(SubForm::TYPE_PUPIL_MANAGER);
         Frame();
         return form;
       }},
  };
  for (const auto& [name, open] : screens) {
    SCOPED_TRACE(name);
    const SubFormPtr form = open();
    for (const int32_t frame : {0, 3, 6}) {
      // The frame is set on the shared animation and not on the form, so a screen that kept a
      // frame of its own would show the wrong colour.
      finger.SetCurFrame(frame);
      SortieRecorder rec;
      Draw(form);
      const auto drawn = rec.Sized(7, 5);
      ASSERT_EQ(drawn.size(), 1u) << "one cursor at frame " << frame;
      // Each frame of the bank is told by its red value; shifting an RRGGBB colour right by 16
      // leaves just that part.
      EXPECT_EQ(drawn[0].rgb >> 16, FrameRed(frame));
    }
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

// --- the grid ---

TEST_F(FloorEditDraw, TheWindowGrowsWithItsRowsUpToFourAndAScrollBarTakesOver) {
  struct Case {
    int32_t rows, height;
    bool scroll;
  };
  // Each row adds 29 to a base of 70: one row gives 99, four give 70 + 116 = 186. From the fifth
  // row on the height stays and the scroll bar appears.
  for (const Case c : {Case{1, 99, false}, Case{2, 128, false}, Case{3, 157, false}, Case{4, 186, false},
                       Case{5, 186, true}, Case{9, 186, true}}) {
    SCOPED_TRACE(c.rows);
    const SubFormPtr form = Grid(c.rows);
    SortieRecorder rec;
    const auto areas = Draw(form);
    const auto header = rec.Texts("どの部屋を工事しましょう？");
    ASSERT_EQ(header.size(), 1u);
    // The height is checked through the header's place. The window is centred on y 136 and its box
    // begins 24 below its top; the halving drops the remainder, so a height of 99 gives 136 - 49 +
    // 24 = 111.
    const int32_t boxTop = 136 - c.height / 2 + 24;
    EXPECT_EQ(header[0].y, MyFormBase::GetBoxHeaderY(boxTop)) << "the window is " << c.height << " high";
    const auto cells = Of(areas, GameView::ID_SLIST);
    // Rows out of view register nothing: five rows hold ten cells but give eight areas.
    EXPECT_EQ(cells.size(), static_cast<size_t>(2 * std::min(c.rows, 4))) << "four rows show at most";
    EXPECT_EQ(!Of(areas, GameView::ID_VSCROLLBAR).empty(), c.scroll);
    game::FormManager::GetInstance().Pop(form);
    Frame();
  }
}

TEST_F(FloorEditDraw, EachCellRegistersItsRowAndColumnAndAHalfRowLeavesTheRightEmpty) {
  const SubFormPtr form = Grid(2, true);
  form->select_ = 1;
  form->select2_ = 0;
  // 128 is the window height for two rows, so these edges match the grid opened above.
  const auto l = MyFormBase::GetWindowLayout(218, 128, 8, 24, 21);
  const int32_t L = l[MyFormBase::WNDRET_BOX_LEFT], R = l[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t T = l[MyFormBase::WNDRET_BOX_TOP];
  const auto cells = Of(Draw(form), GameView::ID_SLIST);
  // The wanted areas go through AddTouch like any others, instead of being written out as
  // rectangles. The lists are compared in order, so the cells must register row by row, left
  // before right.
  const auto want = Expected(*form, [&](Graphics& on) {
    for (int32_t row = 0; row < 2; ++row) {
      for (int32_t c = 0; c < 2; ++c) {
        if (row == 1 && c == 1) continue;
        const auto span = AppData::GetEvenlyDivisionArea(L + 6, R - 6, 2, c, 2);
        auto zero = orvel::TouchOption::Create();
        zero->Margin(0, 0, 0, 0);
        // An area starts a point outside its cell and is as high as the row step, so rows meet
        // without overlapping: row 0 covers T + 5 up to T + 34, where row 1 begins. The value
        // carries the row from bit 8 up and the column below it, so row 1, column 0 adds 0x100.
        GameView::AddTouch(on, GameView::ID_SLIST, span[0] - 1, T + 6 + 29 * row - 1, span[1] - span[0] + 2, 29,
                           GameView::VALUE_SELECT_1_2 | (row << 8) | c, zero);
      }
    }
  });
  EXPECT_EQ(cells, want);
  // The selected cell is filled behind its picture.
  SortieRecorder rec;
  Draw(form);
  const auto span = AppData::GetEvenlyDivisionArea(L + 6, R - 6, 2, 0, 2);
  // The fill has the same box as the cell's touch area. Finding exactly one of that size shows
  // that the unselected cells are not filled.
  const auto fills = rec.Sized(static_cast<float>(span[1] - span[0] + 2), 29);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].y, T + 6 + 29 - 1);
}

TEST_F(FloorEditDraw, OutsideBrowsingOnlyTheWholeViewTakesATouchAndNoFooterShows) {
  for (const int32_t mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    const SubFormPtr form = Grid(2);
    form->mode_ = mode;
    form->frame_ = 12;
    // The floor is one of the grid's own, the right cell of the first row.
    form->floor_ = form->floorTable_[1];
    form->expandAnim_ = {1, 3, -20, 2, 0};
    SortieRecorder rec;
    const auto areas = Draw(form);
    // The count is over all ids, so no cell can still be tapped beside the one command.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].id, GameView::ID_DLGCMD);
    EXPECT_TRUE(rec.Texts("タッチで作成出来ます").empty());
    EXPECT_TRUE(rec.Texts("どの部屋を工事しましょう？").empty());
    EXPECT_TRUE(rec.Texts("建設").empty()) << "no labels while an animation plays";
    game::FormManager::GetInstance().Pop(form);
    Frame();
  }
}

TEST_F(FloorEditDraw, TheExpansionShowsTheTicketCountOrThePriceRedWhenTheMoneyFallsShort) {
  ASSERT_TRUE(App().hangar_);
  const SubFormPtr form = Grid(1);
  // A model of -1 makes the cell the expansion cell. It replaces the first cell, which Grid has
  // left selected, so the texts are about the expansion.
  form->floorTable_[0] = Floor(-1);
  const int64_t price = App().hangar_->GetExpandCost();
  ASSERT_GT(price, 0);
  const std::string priceText = GameText::YEN(price).ToUtf8();
  // The content's expansion ticket, its stack put back as it was at the end.
  const auto stack = App().GetItem(game::ItemData::ID_EXPAND_TICKET, 0);
  ASSERT_TRUE(stack);
  const int64_t held = stack->stock_;
  // The guard puts the stock back also when an ASSERT leaves the test early; the stack belongs to
  // the application's data and outlives the test.
  const sys::ScopeGuard back([&] { stack->stock_ = held; });
  const auto tickets = [&](int64_t n) { stack->stock_ = n; };
  const int64_t money = App().save_->lngs[AppData::SAVEL_MONEY];
  const sys::ScopeGuard restore([&] { App().save_->lngs[AppData::SAVEL_MONEY] = money; });
  struct Case {
    int64_t money;
    int32_t rgb;
  };
  tickets(0);
  // The two sides of the limit: money equal to the price is enough and stays dark, one less turns
  // it red.
  for (const Case c : {Case{price, Rgb(30, 30, 30)}, Case{price - 1, Rgb(255, 0, 0)}}) {
    App().save_->lngs[AppData::SAVEL_MONEY] = c.money;
    SortieRecorder rec;
    Draw(form);
    const auto shown = rec.Texts(priceText);
    ASSERT_EQ(shown.size(), 1u) << c.money;
    EXPECT_EQ(shown[0].rgb, c.rgb) << c.money;
    EXPECT_EQ(rec.Texts("部屋を増やします").size(), 1u);
  }
  // The money is still one short of the price from the last case, so the ticket has to replace the
  // price whatever the money is.
  tickets(2);
  SortieRecorder rec;
  Draw(form);
  EXPECT_TRUE(rec.Texts(priceText).empty()) << "a ticket pays instead";
  EXPECT_EQ(rec.Texts(GameText::LT(u"<0>枚", 2).ToUtf8()).size(), 1u);
  EXPECT_EQ(rec.Texts("増築").size(), 1u);
  tickets(0);
}

// --- the facility choice ---

TEST_F(FloorEditDraw, ALimitedFloorNoneOfWhichRemainIsGreyAndKeepsItsArea) {
  std::shared_ptr<game::FloorData> kind;
  // Any limited kind will do; the loop keeps the last one it meets.
  for (const auto& data : App().floorData_) {
    if (data && data->IsUnique()) kind = data;
  }
  ASSERT_TRUE(kind);
  const int32_t have = kind->haveNum_;
  // The kind is shared with the application's floor data, so the change below reaches that record
  // and has to be undone.
  const sys::ScopeGuard restore([&] { kind->haveNum_ = have; });
  const SubFormPtr form = Open(SubForm::TYPE_CREATE_FLOOR_SELECT);
  Frame();
  // With this kind alone in the list and page 0 open, the one command and its label can only be
  // about it.
  form->list1_ = game::IntArray{kind->id_};
  form->page_ = 0;
  for (const int32_t left : {0, 1}) {
    kind->haveNum_ = left;
    SortieRecorder rec;
    const auto areas = Draw(form);
    const auto next = rec.Texts("次へ");
    ASSERT_EQ(next.size(), 1u);
    // Comparing two truth values checks both ways: grey with none left, and not grey with one
    // left.
    EXPECT_EQ(next[0].rgb == Rgb(128, 128, 128), left == 0) << left;
    const auto commands = Of(areas, GameView::ID_DLGCMD);
    ASSERT_EQ(commands.size(), 1u) << "the command keeps its area, " << left << " left";
    EXPECT_EQ(commands[0].value, 0);
  }
}

// --- the floor information ---

// Every floor but the tall one has the information bar's outline, also one
// whose kind and task have no heading of their own.
TEST_F(FloorEditDraw, EveryFloorButTheTallOneHasTheBarsOutline) {
  struct Case {
    const char* what;
    int32_t model;
    int32_t task;
    size_t outlines;
  };
  for (const Case& c : {Case{"an empty floor", HangarFloor::MODEL_EMPTY, game::LaboTask::TYPE_NONE, 1},
                        Case{"a warehouse", HangarFloor::MODEL_STORE, game::LaboTask::TYPE_NONE, 1},
                        Case{"a laboratory repairing", HangarFloor::MODEL_LABORATORY, game::LaboTask::TYPE_REPAIR, 1},
                        Case{"a workshop analysing", HangarFloor::MODEL_WORKSHOP, game::LaboTask::TYPE_ANALYZE, 1},
                        Case{"the tall floor", 5, game::LaboTask::TYPE_NONE, 0}}) {
    SCOPED_TRACE(c.what);
    auto floor = Floor(c.model);
    floor->laboTask_.type_ = c.task;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
    // The floor is given before Open, so the form already has it when it is opened.
    form->floor_ = floor;
    Open(form);
    Frame();
    SortieRecorder rec;
    Draw(form);
    size_t outlines = 0;
    for (const Call& call : rec.calls) outlines += call.name == "DrawRect" && call.h == 19 ? 1 : 0;  // 20 high, edges inclusive
    EXPECT_EQ(outlines, c.outlines);
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(FloorEditDraw, ABusyFloorsTwoCommandsFollowTheSecondCursorAndBothStayRegistered) {
  auto floor = Floor(HangarFloor::MODEL_WORKSHOP);
  floor->laboTask_.type_ = game::LaboTask::TYPE_REPAIR;
  auto form = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
  form->floor_ = floor;
  Open(form);
  Frame();
  for (const int32_t on : {0, 1}) {
    // The cursor is moved by hand; both commands must keep their areas and their order wherever it
    // stands, so that the one not active can still be tapped.
    form->select2_ = on;
    SortieRecorder rec;
    const auto commands = Of(Draw(form), GameView::ID_DLGCMD);
    ASSERT_EQ(commands.size(), 2u) << on;
    EXPECT_EQ(commands[0].value, GameView::VALUE_SELECT2 | 0);
    EXPECT_EQ(commands[1].value, GameView::VALUE_SELECT2 | 1);
    const auto stop = rec.Texts("作業を中止する");
    ASSERT_EQ(stop.size(), 1u);
    // The stop command is the second one, index 1, so it is red only in the second pass.
    EXPECT_EQ(stop[0].rgb == Rgb(255, 0, 0), on == 1) << "red while it is the active command";
  }
}

}  // namespace
}  // namespace gametest
