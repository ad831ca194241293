// The team screens: the information's pages and its grid of decorations
// won, the registration of the name and the emblems, and the emblem
// picker's two grids.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/platform/panel/FepPanel.h"
#include "game/core/AppData.h"
#include "game/core/MainPanel.h"
#include "game/data/DecorationData.h"
#include "game/data/EmblemData.h"
#include "game/menus/SubFormTeam.h"
#include "tests/game/menus/WorkerWorld.h"
#include "tests/support/ConfigSnapshot.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using game::SubForm;
using orvel::Canvas;
using orvel::String;
using FormPtr = std::shared_ptr<SubForm>;

// Fixture for the screens that need a running form stack. The config_ member is built before SetUp
// and destroyed after TearDown, so its lifetime spans the change SetUp makes to the configuration.
class TeamScreens : public WorkerOutcome {
 protected:
  void SetUp() override {
    WorkerOutcome::SetUp();
    // With this flag on, the name row opens a FepPanel, which Type can then answer. Without a
    // panel Type stops at its first assertion.
    orvel::Config::GUI_INPUTPANEL = true;
  }
  void TearDown() override {
    // The panel state is static, so it is cleared here too, for a test that ended before Type
    // reached its own reset.
    orvel::panel::FepPanel::ResetForTest();
    WorkerOutcome::TearDown();
  }
  // Emblems whose images are given, at ids 0 up.
  void PutEmblems(const std::vector<std::vector<int32_t>>& images) {
    sys::Array<std::shared_ptr<game::EmblemData>> table(static_cast<int32_t>(images.size()));
    for (size_t e = 0; e < images.size(); ++e) {
      auto emblem = std::make_shared<game::EmblemData>();
      // The id equals the table index, so the emblem numbers expected in the picker's grid can be
      // read as either.
      emblem->id_ = static_cast<int32_t>(e);
      emblem->images_ = IntArray(static_cast<int32_t>(images[e].size()));
      for (size_t k = 0; k < images[e].size(); ++k) emblem->images_[static_cast<int32_t>(k)] = images[e][k];
      table[static_cast<int32_t>(e)] = emblem;
    }
    // The whole table is replaced. The registration draws its starting images from it while
    // opening, so tests fill it before they open the form.
    App().emblemData_ = table;
  }
  // Decorations {id, sort, state, acquired rank} at the table's indices.
  void PutDecorations(const std::vector<std::array<int32_t, 4>>& rows) {
    sys::Array<std::shared_ptr<game::DecorationData>> table(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      auto deco = std::make_shared<game::DecorationData>();
      // Unlike emblems, a decoration's id is given apart from its index. Tests use ids from 100 up
      // so that a list of indices cannot be mistaken for a list of ids.
      deco->id_ = rows[i][0];
      deco->sort_ = rows[i][1];
      deco->state_ = rows[i][2];
      deco->acquireRank_ = rows[i][3];
      table[static_cast<int32_t>(i)] = deco;
    }
    App().decorationData_ = table;
  }
  // Types into the open name panel and presses its OK, or its cancel.
  static void Type(const FormPtr& form, const char16_t* text, bool ok) {
    const auto& panel = form->GetPanel();
    // A fatal assertion leaves only this helper, not the calling test, which goes on with its next
    // line.
    ASSERT_NE(panel, nullptr) << "the name panel is open";
    if (ok) panel->txtBox->SetText(text);
    // The text is set before the button is pressed, because the press is what answers the panel.
    // On a cancel the text argument is not used at all.
    panel->ComponentAction(ok ? panel->btn : panel->btn2, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
    orvel::panel::FepPanel::ResetForTest();
    Canvas::GetInstance().SetInputGuard(0);
    // The form picks up the panel's answer in its own update, so text_ may be checked only after
    // this call.
    form->Update();
    EXPECT_EQ(form->GetPanel(), nullptr) << "the panel has answered";
  }
  static std::vector<int32_t> Row(const IntArray& row) { return std::vector<int32_t>(row.begin(), row.end()); }

  testsupport::ConfigSnapshot config_;
};

constexpr int32_t kFound = game::BaseData::STATE_FINDED;
constexpr int32_t kUnfound = game::BaseData::STATE_UNFINDED;

// --- the grids --------------------------------------------------------------------

TEST(TeamGrid, ValuesFillByColumnOrByRowAndThoseBeyondTheCellsStayOut) {
  const std::vector<int32_t> values = {10, 11, 12, 13, 14, 15, 16};
  // Three rows of two cells, filled downwards: value i lands in row i % 3, column i / 3. So 13, at
  // i = 3, goes to row 0, column 1, while 16, at i = 6, would need a third column and is dropped.
  const auto byColumn = SubForm::Team::Grid(values, 3, 2, true);
  ASSERT_EQ(byColumn.size(), 3u);
  EXPECT_EQ(std::vector<int32_t>(byColumn[0].begin(), byColumn[0].end()), (std::vector<int32_t>{10, 13}));
  EXPECT_EQ(std::vector<int32_t>(byColumn[1].begin(), byColumn[1].end()), (std::vector<int32_t>{11, 14}));
  EXPECT_EQ(std::vector<int32_t>(byColumn[2].begin(), byColumn[2].end()), (std::vector<int32_t>{12, 15}))
      << "the seventh value has no cell";
  const auto byRow = SubForm::Team::Grid({1, 2, 3}, 2, 2, false);
  EXPECT_EQ(std::vector<int32_t>(byRow[0].begin(), byRow[0].end()), (std::vector<int32_t>{1, 2}));
  // Cells left over after the last value hold -1, the mark for an empty cell.
  EXPECT_EQ(std::vector<int32_t>(byRow[1].begin(), byRow[1].end()), (std::vector<int32_t>{3, -1}));
  // Find answers {column, row}, the reverse of the grid's own [row][column] indexing: 3 stands in
  // byRow[1][0] and is found at {0, 1}. The forms' selects_ uses the same order.
  EXPECT_EQ(SubForm::Team::Find(byRow, 3), (std::array<int32_t, 2>{0, 1}));
  EXPECT_FALSE(SubForm::Team::Find(byRow, 9).has_value());
  EXPECT_EQ(SubForm::Team::At(byRow, {1, 1}), -1);
  // A position outside the grid reads as -1, just like an empty cell, so a caller has one case to
  // handle.
  EXPECT_EQ(SubForm::Team::At(byRow, {5, 0}), -1) << "outside the grid";
}

// --- the team information -----------------------------------------------------

TEST_F(TeamScreens, TheInformationShowsTheDecorationsWonInTheirOrderAndPlacesTheFirstEight) {
  // Ten shown decorations (found or awarded), one neither; sorted by sort_,
  // ties in table order.
  std::vector<std::array<int32_t, 4>> rows;
  // Row 3 is not found but has an acquired rank of 1, which is enough for it to be shown.
  for (int32_t i = 0; i < 10; ++i) rows.push_back({100 + i, 50 - i, i == 3 ? kUnfound : kFound, i == 3 ? 1 : 0});
  // Its sort value of 0 would put this row first if it were wrongly let in, so the list check
  // below would notice at once.
  rows.push_back({200, 0, kUnfound, 0});
  rows.push_back({201, 50, kFound, 0});
  PutDecorations(rows);
  const FormPtr form = Open(SubForm::TYPE_TEAM_INFO);
  // Indices by sort: 9 (41), 8, 7, 6, 5, 4, 3, 2, 1, 0 (50) and 11 (50).
  EXPECT_EQ(Row(form->list1_), (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11}));
  ASSERT_EQ(form->qlist1_.size(), 2u);
  // list1_ holds table indices but the grid holds ids: index 9 appears here as 109. The grid is
  // two rows of four, filled along the rows.
  EXPECT_EQ(Row(form->qlist1_[0]), (std::vector<int32_t>{109, 108, 107, 106}));
  EXPECT_EQ(Row(form->qlist1_[1]), (std::vector<int32_t>{105, 104, 103, 102})) << "the ninth on has no cell";
  EXPECT_EQ(form->selects_, (std::array<int32_t, 2>{0, 0}));
}

TEST_F(TeamScreens, TheInformationTurnsItsPagesAndOpensADecorationOnlyOnTheThirdPage) {
  PutDecorations({{100, 1, kFound, 0}, {101, 2, kFound, 1}, {102, 3, kFound, 0}});
  const FormPtr form = Open(SubForm::TYPE_TEAM_INFO);
  Press(form, Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), form) << "select on the overview opens nothing";
  Press(form, Canvas::KEY_LEFT);
  EXPECT_EQ(form->page_, 2) << "left wraps to the last page";
  // Column 2, row 0 is the third decoration in sort order, id 102.
  form->selects_ = {2, 0};
  Press(form, Canvas::KEY_SELECT);
  const FormPtr info = Top();
  ASSERT_NE(info, form);
  EXPECT_EQ(info->type_, SubForm::TYPE_DECORATION_INFO);
  ASSERT_NE(info->decoration_, nullptr);
  EXPECT_EQ(info->decoration_->id_, 102);
  // The information moves on to another decoration; the grid's cursor
  // follows it once it closes.
  info->page_ = 1;
  // Pop only takes effect on the stack once ExecuteInitAndFinish has run, so the two go together
  // before the next key.
  Forms().Pop(info);
  Forms().ExecuteInitAndFinish();
  // This press shows two things: the form takes over the closed screen's page, where page 1
  // becomes column 1, row 0, and the key itself turns the page from 2 to 0.
  Press(form, Canvas::KEY_RIGHT);
  EXPECT_EQ(form->selects_, (std::array<int32_t, 2>{1, 0}));
  EXPECT_EQ(form->page_, 0) << "right wraps to the first page";
  form->page_ = 2;
  // Column 3, row 1 is the eighth cell, and only three decorations are shown.
  form->selects_ = {3, 1};
  Press(form, Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), form) << "an empty cell opens nothing";
  PressLabel(form, SubForm::SOFTLABEL_BACK);
  EXPECT_FALSE(Shown(form));
}

// --- the registration ---------------------------------------------------------

TEST_F(TeamScreens, TheRegistrationStartsWithTwoRandomEmblemImagesAndAnEmptyName) {
  // The images run from 5 to 10 without a gap across the three emblems, so a range check is enough
  // whichever ones are drawn.
  PutEmblems({{5, 6}, {7}, {8, 9, 10}});
  const FormPtr form = Open(SubForm::TYPE_TEAM_REGIST);
  EXPECT_EQ(form->text_, String(u""));
  ASSERT_EQ(form->list1_.Length(), 2);
  for (const int32_t image : form->list1_) EXPECT_TRUE(image >= 5 && image <= 10) << image;
  App().emblemData_ = sys::Array<std::shared_ptr<game::EmblemData>>(0);
  const FormPtr bare = Open(SubForm::TYPE_TEAM_REGIST);
  EXPECT_EQ(Row(bare->list1_), (std::vector<int32_t>{-1, -1})) << "no emblems, no images";
}

TEST_F(TeamScreens, AnEmptyNameIsRefusedAndATypedOneIsAskedAboutThenRegistered) {
  // Event 212 is put in place so that its run after a successful registration can be counted at
  // the end.
  AddEvent(212, "");
  PutEmblems({{5}});
  const FormPtr form = Open(SubForm::TYPE_TEAM_REGIST);
  Press(form, Canvas::KEY_UP);
  EXPECT_EQ(form->select_, SubForm::TEAMREGIST_ENTRY) << "up wraps to the entry row";
  Press(form, Canvas::KEY_SELECT);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_EQ(TopDialog()->GetText(), String(u"名前を入力してください"));
  // The refusal comes before any worker is started.
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
  // The dialog has to leave the stack before the form can be driven again.
  Forms().Pop(TopDialog());
  Forms().ExecuteInitAndFinish();

  Press(form, Canvas::KEY_DOWN);
  ASSERT_EQ(form->select_, SubForm::TEAMREGIST_NAME);
  Press(form, Canvas::KEY_SELECT);
  Type(form, u"Hawk", true);
  // The panel ends a typed name with its end mark.
  const String typed(u"Hawk\b");
  EXPECT_EQ(form->text_, typed);
  Press(form, Canvas::KEY_SELECT);
  Type(form, u"", false);
  EXPECT_EQ(form->text_, typed) << "a cancelled entry keeps the name";

  form->select_ = SubForm::TEAMREGIST_ENTRY;
  Press(form, Canvas::KEY_SELECT);
  const FormPtr question = TopDialog();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->GetText(), String(u"この内容で宜しいですか？\n※他の人へ公開されます"));
  EXPECT_NE(App().save_->strs[AppData::SAVES_NAME], typed) << "nothing is stored before";
  // A result of 0 is the yes that lets the registration go ahead; the form reads it in the Step
  // after the question has closed.
  question->result_ = 0;
  Forms().Pop(question);
  Forms().ExecuteInitAndFinish();
  // The empty body must be in place before the Step below, since that Step starts the worker.
  SubForm::SetThreadBody(SubForm::THMODE_TEAM_REGIST, [](SubForm::ThreadFrame&) {});
  Step(form);
  ASSERT_EQ(form->thMode_, SubForm::THMODE_TEAM_REGIST);
  // The form started this worker itself, not the Start helper, so its frame is added to frames_ by
  // hand before Await.
  frames_.push_back(form->threadFrame_.Get());
  Await();
  // The name is stored, the event run and the screen closed in this update, after the worker has
  // ended.
  Step(form);
  EXPECT_EQ(App().save_->strs[AppData::SAVES_NAME], typed);
  EXPECT_EQ(Runs(212), 1);
  EXPECT_FALSE(Shown(form));
}

TEST_F(TeamScreens, AFailedRegistrationLeavesTheScreenWithItsEntries) {
  PutEmblems({{5}});
  const FormPtr form = Open(SubForm::TYPE_TEAM_REGIST);
  form->text_ = String(u"Hawk");
  // The body throws inside the worker; the failure reaches the player as a dialog at the Step
  // after Await.
  SubForm::SetThreadBody(SubForm::THMODE_TEAM_REGIST,
                         [](SubForm::ThreadFrame&) { throw sys::InvalidOperationException(u"down"); });
  Start(form, SubForm::THMODE_TEAM_REGIST);
  Await();
  Step(form);
  EXPECT_TRUE(Shown(form));
  EXPECT_NE(TopDialog(), nullptr) << "the error shows";
  EXPECT_EQ(form->text_, String(u"Hawk"));
  EXPECT_NE(App().save_->strs[AppData::SAVES_NAME], String(u"Hawk"));
}

TEST_F(TeamScreens, ThePickersAnswerSetsClearsOrKeepsTheSlotItWasOpenedFor) {
  PutEmblems({{5, 6}, {7}});
  // Three kinds of answer: an image number goes into the slot, -99 empties it and -1 leaves it
  // alone. In the slots themselves -1 means no image, so the two uses of -1 must not be mixed up.
  const struct {
    const char* what;
    int32_t row;
    int32_t result;
    std::vector<int32_t> slots;
  } cases[] = {
      {"an image chosen for the body", SubForm::TEAMREGIST_BODY, 7, {7, 6}},
      {"an image chosen for the wings", SubForm::TEAMREGIST_WING, 5, {5, 5}},
      {"the emblem taken off", SubForm::TEAMREGIST_WING, -99, {5, -1}},
      {"backed out", SubForm::TEAMREGIST_BODY, -1, {5, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FormPtr form = Open(SubForm::TYPE_TEAM_REGIST);
    // Opening has filled the slots at random, so known images replace them before the picker takes
    // its copy.
    form->list1_ = IntArray{5, 6};
    form->select_ = c.row;
    Press(form, Canvas::KEY_SELECT);
    const FormPtr picker = Top();
    ASSERT_NE(picker, form);
    ASSERT_EQ(picker->type_, SubForm::TYPE_EMBLEM_SELECT);
    // The picker is told a slot index, not a row: the name row comes first, so the slot is the row
    // less one.
    EXPECT_EQ(picker->value1_, c.row - 1);
    EXPECT_EQ(Row(picker->list1_), (std::vector<int32_t>{5, 6}));
    EXPECT_NE(picker->list1_.Data(), form->list1_.Data()) << "the picker holds a copy";
    picker->result_ = c.result;
    Forms().Pop(picker);
    Forms().ExecuteInitAndFinish();
    Step(form);
    EXPECT_EQ(Row(form->list1_), c.slots);
    // Each case opens a registration of its own, so the stack is emptied to keep forms of one case
    // out of the next.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TeamScreens, TheRemoveLabelClearsTheEmblemOfTheRowOnly) {
  PutEmblems({{5, 6}});
  const FormPtr form = Open(SubForm::TYPE_TEAM_REGIST);
  form->list1_ = IntArray{5, 6};
  form->select_ = SubForm::TEAMREGIST_WING;
  PressLabel(form, AppData::SOFT_HAZUSU);
  EXPECT_EQ(Row(form->list1_), (std::vector<int32_t>{5, -1}));
  form->select_ = SubForm::TEAMREGIST_NAME;
  PressLabel(form, AppData::SOFT_HAZUSU);
  // The name row has no slot in list1_, so both slots must come through unchanged.
  EXPECT_EQ(Row(form->list1_), (std::vector<int32_t>{5, -1})) << "the name row has no emblem to remove";
}

// --- the emblem picker --------------------------------------------------------

FormPtr MakePicker(int32_t slot, IntArray images) {
  auto picker = std::make_shared<SubForm>(SubForm::TYPE_EMBLEM_SELECT);
  // value1_ is the index into list1_ of the slot being filled. Both are set before the push
  // because the opening cursor is worked out from them.
  picker->value1_ = slot;
  picker->list1_ = std::move(images);
  return picker;
}

TEST_F(TeamScreens, ThePickerLaysOutTwelveEmblemsAndOpensOnTheOneHoldingTheSlotsImage) {
  // Fourteen emblems: the grid holds the first twelve.
  std::vector<std::vector<int32_t>> emblems;
  // Emblem e holds images 10e and 10e + 1, so image 71 belongs to emblem 7 alone.
  for (int32_t e = 0; e < 14; ++e) emblems.push_back({e * 10, e * 10 + 1});
  PutEmblems(emblems);
  const FormPtr picker = MakePicker(1, IntArray{0, 71});
  Forms().Push(picker);
  Forms().ExecuteInitAndFinish();
  ASSERT_EQ(picker->qlist1_.size(), 6u);
  for (int32_t row = 0; row < 6; ++row) {
    // Six rows of two, filled downwards, so emblem 7 stands in column 1, row 1. Emblems 12 and 13
    // find no cell.
    EXPECT_EQ(Row(picker->qlist1_[static_cast<size_t>(row)]), (std::vector<int32_t>{row, row + 6})) << row;
  }
  EXPECT_EQ(picker->selects_, (std::array<int32_t, 2>{1, 1})) << "emblem 7 holds image 71";
  Press(picker, Canvas::KEY_SELECT);
  EXPECT_EQ(picker->mode_, 1);
  ASSERT_NE(picker->embelm_, nullptr);
  EXPECT_EQ(picker->embelm_->id_, 7);
  // The images also run down the first column, which leaves the second column empty for an emblem
  // with two images.
  EXPECT_EQ(Row(picker->qlist2_[0]), (std::vector<int32_t>{70, -1}));
  EXPECT_EQ(Row(picker->qlist2_[1]), (std::vector<int32_t>{71, -1}));
  EXPECT_EQ(picker->selects_, (std::array<int32_t, 2>{0, 1})) << "on the slot's image";
  Press(picker, Canvas::KEY_UP);
  Press(picker, Canvas::KEY_SELECT);
  EXPECT_FALSE(Shown(picker));
  // The answer is the image number under the cursor, not the emblem's id.
  EXPECT_EQ(picker->result_, 70);
}

TEST_F(TeamScreens, ThePickerBacksOutOfTheImagesToItsEmblemAndThenCloses) {
  PutEmblems({{5, 6}, {7}, {8}});
  // Both slots are empty, so neither grid has an image to open on and each starts at its first
  // cell.
  const FormPtr picker = MakePicker(0, IntArray{-1, -1});
  Forms().Push(picker);
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(picker->selects_, (std::array<int32_t, 2>{0, 0})) << "no emblem holds the slot's image";
  Press(picker, Canvas::KEY_DOWN);
  Press(picker, Canvas::KEY_DOWN);
  Press(picker, Canvas::KEY_SELECT);
  ASSERT_EQ(picker->mode_, 1);
  EXPECT_EQ(picker->embelm_->id_, 2);
  EXPECT_EQ(picker->selects_, (std::array<int32_t, 2>{0, 0}));
  // The first back only leaves the image grid and finds the cursor's place again from the emblem;
  // the second closes the picker with -1, the answer that keeps the slot.
  PressLabel(picker, SubForm::SOFTLABEL_BACK);
  EXPECT_EQ(picker->mode_, 0);
  EXPECT_EQ(picker->selects_, (std::array<int32_t, 2>{0, 2})) << "back on the emblem";
  PressLabel(picker, SubForm::SOFTLABEL_BACK);
  EXPECT_FALSE(Shown(picker));
  EXPECT_EQ(picker->result_, -1);
}

TEST_F(TeamScreens, AnEmptyCellOfEitherGridTakesTheEmblemOff) {
  // Two emblems, the first with two images, fill only the left column of either grid, so one step
  // right lands on an empty cell.
  PutEmblems({{5, 6}, {7}});
  const struct {
    const char* what;
    bool images;
  } cases[] = {{"the emblem grid", false}, {"the image grid", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FormPtr picker = MakePicker(0, IntArray{5, -1});
    Forms().Push(picker);
    Forms().ExecuteInitAndFinish();
    if (c.images) {
      // The slot holds image 5, so the cursor already stands on emblem 0 and select opens its
      // images.
      Press(picker, Canvas::KEY_SELECT);
      ASSERT_EQ(picker->mode_, 1);
    }
    Press(picker, Canvas::KEY_RIGHT);
    EXPECT_EQ(picker->selects_[0], 1);
    Press(picker, Canvas::KEY_SELECT);
    EXPECT_FALSE(Shown(picker));
    // Choosing an empty cell answers -99, which clears the slot, unlike the -1 of backing out.
    EXPECT_EQ(picker->result_, -99);
  }
}

}  // namespace
}  // namespace gametest
