// The widget page: the creation form of a leader or a pupil drawn with the
// shared widgets over the menu bench and the demo content's picture packs,
// read back through the drawing kit (the touch areas a draw registers, the
// primitives it calls, the stack depths it leaves) in the fixed-metric
// font. The window of each page and type, the rows' touch values (each its
// row on the page), the arrows that appear only where a value can move,
// the eight statuses with their values, the key help line, the command
// of each page and type, and a picture of both pages that stays inside its
// window.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/Png.h"
#include "engine/render/RenderDevice.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::Character;
using game::GameView;
using game::MyFormBase;
using game::SubForm;
using orvel::String;
using SubFormPtr = std::shared_ptr<SubForm>;

// The flag joined with a row index in a touch value: row 3 registers kSelect | 3, and the low 16
// bits give the row back.
constexpr int32_t kSelect = GameView::VALUE_SELECT;

// Literals pass through LT before they are compared, so they match the text as LT returns it and
// not necessarily as it is spelled here.
std::string Text(const char16_t* s) { return MyFormBase::LT(String(s)).ToUtf8(); }

// The text calls of a draw with the colour each was drawn in.
class TextColours final : public orvel::Graphics::DrawObserver {
 public:
  struct Call {
    std::string text;
    float x, y;
    int32_t color;
  };
  // Only one observer is installed at a time, so the constructor keeps the one in force and the
  // destructor puts it back. Nested observers must therefore end in reverse order, which local
  // variables do by themselves. Calls are not passed on to the previous observer.
  TextColours() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~TextColours() override { orvel::Graphics::SetDrawObserver(previous_); }
  // A copy would have its own destructor and would put the previous observer back while the first
  // object was still listening.
  TextColours(const TextColours&) = delete;
  TextColours& operator=(const TextColours&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    // The colour is read from the context during the call, because by the end of the draw it may
    // have been set to something else. Calls without a text, such as fills and images, are
    // dropped.
    if (call.Text != nullptr) calls.push_back({call.Text->ToUtf8(), call.Args[0], call.Args[1], g.GetColor()});
  }
  // The first call of that text, null for none.
  const Call* Find(const std::string& text) const {
    // The whole text must match, and the earliest call wins when a text is drawn twice. The
    // pointer leads into the vector, so it holds only until a further text call is recorded.
    const auto it = std::find_if(calls.begin(), calls.end(), [&](const Call& c) { return c.text == text; });
    return it == calls.end() ? nullptr : &*it;
  }
  std::vector<Call> calls;

 private:
  orvel::Graphics::DrawObserver* previous_;
};

// The fixture opens a creation form, puts it on a chosen page and row, and draws it through
// DrawTest while touches or texts are recorded. The GameView it configures is a single shared
// instance, so its touch lists are cleared again after each test.
class DrawWidgetPage : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it has to be asked
    // for here before the context is used.
    if (HasFatalFailure()) return;
    // The context takes the font in force when it begins.
    font_.emplace();
    g_.Init();
    // Touch areas in design points.
    GameView::GetInstance().SetScaleRatio(100);
    GameView::GetInstance().SetTouchRegistEnable(true);
  }
  void TearDown() override {
    GameView::GetInstance().ClearTouchLists();
    PackedBench::TearDown();
    // The font is released last, after the bench that drew with it has been torn down.
    font_.reset();
  }

  // A creation screen of type set up and on top, on page with the cursor on
  // row select.
  SubFormPtr Creation(int32_t type, int32_t page = 0, int32_t select = 0) {
    // Open sets the form up first and the fields are overwritten afterwards, so page and cursor
    // are reached without playing through input. Loop counter 0 is the phase in which the arrows
    // stand still, which keeps positions comparable between draws.
    const SubFormPtr form = Open(type);
    form->page_ = page;
    form->select_ = select;
    form->loopCounter_ = 0;
    return form;
  }
  std::vector<TouchArea> Areas(SubForm& form) {
    return RecordTouches(g_, [&](orvel::Graphics& g) { form.DrawTest(g); });
  }
  // The order of registration is kept, so the n-th left arrow and the n-th right arrow belong to
  // the same row.
  static std::vector<TouchArea> Of(const std::vector<TouchArea>& areas, int32_t id) {
    std::vector<TouchArea> out;
    std::copy_if(areas.begin(), areas.end(), std::back_inserter(out), [id](const TouchArea& a) { return a.id == id; });
    return out;
  }
  // The index of the page-1 row of status id.
  static int32_t StatusRow(const SubForm& form, int32_t id) {
    const auto& rows = form.clist1_[1];
    for (size_t r = 0; r < rows.size(); ++r) {
      if (rows[r][0] == SubForm::CREATEPC_STATUS && rows[r][1] == id) return static_cast<int32_t>(r);
    }
    return -1;
  }

  // Optional so that its lifetime can be steered: it begins in SetUp before the context is
  // initialised, and a test may drop it early to draw in the machine's own font.
  std::optional<FixedMetricFont> font_;
};

TEST_F(DrawWidgetPage, EachPageAndTypeDrawsItsTitledWindowOfItsSize) {
  struct Case {
    const char* what;
    int32_t type, page, width, height;
    const char16_t* title;
  } cases[] = {
      {"the leader's appearance", SubForm::TYPE_CREATE_PC, 0, 218, 202, u"リーダーの作成"},
      {"the leader's statuses", SubForm::TYPE_CREATE_PC, 1, 178, 250, u"リーダーの作成"},
      {"a page past the statuses", SubForm::TYPE_CREATE_PC, 2, 218, 170, u"リーダーの作成"},
      {"a pupil's appearance", SubForm::TYPE_CREATE_PUPIL, 0, 218, 202, u"弟子の作成"},
      {"a pupil's statuses", SubForm::TYPE_CREATE_PUPIL, 1, 178, 250, u"弟子の作成"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SubFormPtr form = Creation(c.type, c.page);
    DrawRecorder want;
    form->DrawWindow(g_, c.width, c.height, MyFormBase::LT(String(c.title)), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
    // This has to be a copy, since the recorder is cleared and used again for the form's own draw
    // on the next lines.
    const auto window = want.Calls();
    want.Clear();
    form->DrawTest(g_);
    const auto& got = want.Calls();
    ASSERT_GT(window.size(), 0u);
    ASSERT_GE(got.size(), window.size());
    // Only the first window.size() primitives are compared. The window must therefore come first
    // in the form's draw, unchanged, and whatever follows it is the page's content.
    for (size_t i = 0; i < window.size(); ++i) {
      EXPECT_EQ(got[i].name, window[i].name) << "primitive " << i;
      EXPECT_EQ(got[i].args, window[i].args) << "primitive " << i << " " << got[i].name;
      EXPECT_EQ(got[i].text, window[i].text) << "primitive " << i;
    }
  }
}

TEST_F(DrawWidgetPage, TheAppearanceRowsTouchAsTheirRowsWithArrowsOnTheChoices) {
  const SubFormPtr form = Creation(SubForm::TYPE_CREATE_PC);
  TextColours texts;
  const auto areas = Areas(*form);
  // The order matters as well as the values. Rows 0 and 1 have one box each, rows 2 to 4 a pair of
  // arrows each and row 5 is the command, which makes 2 + 6 + 1 = 9 areas.
  const std::vector<std::array<int32_t, 2>> want = {
      {GameView::ID_DLGSEL, kSelect | 0},        {GameView::ID_DLGSEL, kSelect | 1},
      {GameView::ID_ARROWPRESS_L, kSelect | 2},  {GameView::ID_ARROWPRESS_R, kSelect | 2},
      {GameView::ID_ARROWPRESS_L, kSelect | 3},  {GameView::ID_ARROWPRESS_R, kSelect | 3},
      {GameView::ID_ARROWPRESS_L, kSelect | 4},  {GameView::ID_ARROWPRESS_R, kSelect | 4},
      {GameView::ID_DLGCMD, kSelect | 5},
  };
  ASSERT_EQ(areas.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(areas[i].id, want[i][0]) << i << ": " << Describe(areas[i]);
    EXPECT_EQ(areas[i].value, want[i][1]) << i << ": " << Describe(areas[i]);
  }
  // The rows' labels stand in one column inside the box, a row apart.
  const auto box = MyFormBase::GetWindowLayout(218, 202, 8, 24, 21);
  const char16_t* labels[] = {u"名前", u"略称", u"性別", u"顔", u"職業"};
  for (size_t i = 0; i < std::size(labels); ++i) {
    SCOPED_TRACE(Text(labels[i]));
    const auto* label = texts.Find(Text(labels[i]));
    // On the first pass this is the same entry as the label, so the assertion below also covers it
    // for the later passes.
    const auto* first = texts.Find(Text(labels[0]));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, first->x);
    // The rows are 24 apart, which puts the fifth label 96 below the first.
    EXPECT_EQ(label->y - first->y, 24.0f * static_cast<float>(i));
    EXPECT_GT(label->x, static_cast<float>(box[MyFormBase::WNDRET_BOX_LEFT]));
    EXPECT_GT(label->y, static_cast<float>(box[MyFormBase::WNDRET_BOX_TOP]));
  }
  // The name boxes are one box wide; each choice's arrows stand in the same
  // columns on every row, the less one left of the more one, row by row
  // down the page.
  const auto names = Of(areas, GameView::ID_DLGSEL);
  EXPECT_EQ(names[1].x, names[0].x);
  EXPECT_EQ(names[1].w, names[0].w);
  const auto less = Of(areas, GameView::ID_ARROWPRESS_L);
  const auto more = Of(areas, GameView::ID_ARROWPRESS_R);
  for (size_t i = 0; i < less.size(); ++i) {
    // The middles of the areas are compared, not their edges, so the check holds even if the two
    // touch areas overlap.
    EXPECT_LT(less[i].x + less[i].w / 2, more[i].x + more[i].w / 2) << i;
    EXPECT_EQ(less[i].y, more[i].y) << i;
    EXPECT_EQ(less[i].x, less[0].x) << i;
    EXPECT_EQ(more[i].x, more[0].x) << i;
    if (i > 0) {
      EXPECT_GT(less[i].y, less[i - 1].y) << i;
    }
  }
  // The arrows are the scroll arrows' frames 0 and 1, tested before the
  // areas around them.
  for (const auto& c : GameView::GetInstance().GetComponents()) {
    // The component list holds everything the draw registered, and only the arrows have a frame
    // and a priority to check here.
    if (c->id != GameView::ID_ARROWPRESS_L && c->id != GameView::ID_ARROWPRESS_R) continue;
    EXPECT_EQ(c->paintFrame, c->id == GameView::ID_ARROWPRESS_L ? 0 : 1);
    ASSERT_NE(c->option, nullptr);
    EXPECT_TRUE(c->option->Check(orvel::TouchOption::FLAG_MAX_PRIORITY));
  }
  // The command lies below the box, centred on the window.
  const auto command = Of(areas, GameView::ID_DLGCMD);
  EXPECT_GT(command[0].y + command[0].h / 2, box[MyFormBase::WNDRET_BOX_BOTTOM]);
  EXPECT_NEAR(command[0].x + command[0].w / 2, 120, 1);
}

TEST_F(DrawWidgetPage, TheArrowsStepOutwardForFiveFramesInEveryTen) {
  for (const int32_t page : {0, 1}) {
    SCOPED_TRACE(page == 0 ? "appearance" : "statuses");
    const SubFormPtr form = Creation(SubForm::TYPE_CREATE_PC, page);
    if (page == 1) {
      // Every status can move both ways.
      form->value1_ = 5;
      for (auto& row : form->clist1_[1]) {
        if (row[0] == SubForm::CREATEPC_STATUS) row[2] = 1;
      }
      for (int32_t i = 0; i < form->chara_->status_.Length(); ++i) form->chara_->status_[i] = 10;
    }
    const auto still = Areas(*form);
    // Counters 0, 5 and 10 sample the still phase, the stepped phase and the start of the next
    // round of ten, where all areas must be back exactly where they were.
    form->loopCounter_ = 5;
    const auto stepped = Areas(*form);
    form->loopCounter_ = 10;
    const auto back = Areas(*form);
    ASSERT_EQ(stepped.size(), still.size());
    EXPECT_EQ(back, still);
    int32_t arrows = 0;
    for (size_t i = 0; i < still.size(); ++i) {
      // Outward is -1 for the left arrow and +1 for the right one. Every other area must stay put,
      // hence 0.
      const int32_t dx = still[i].id == GameView::ID_ARROWPRESS_L ? -1 : still[i].id == GameView::ID_ARROWPRESS_R ? 1
                                                                                                                  : 0;
      arrows += dx != 0 ? 1 : 0;
      EXPECT_EQ(stepped[i].x - still[i].x, dx) << Describe(still[i]);
      EXPECT_EQ(stepped[i].y, still[i].y) << Describe(still[i]);
    }
    // Three choices with two arrows make 6, and six status rows with two make 12. The count also
    // stops the loop from passing on a page that drew no arrows.
    EXPECT_EQ(arrows, page == 0 ? 6 : 12);
  }
}

TEST_F(DrawWidgetPage, AStatusShowsAnArrowOnlyWhereItsValueCanMove) {
  // The cap applies to base plus added and is 50: 49 + 0 may still rise, while 48 + 2 may not even
  // with points left. Lowering depends on the added points alone, so a base of 10 with none added
  // has no left arrow.
  struct Case {
    const char* what;
    int32_t base, added, left;
    bool less, more;
  } cases[] = {
      {"points added and points left", 10, 2, 5, true, true},
      {"nothing added yet", 10, 0, 5, false, true},
      {"no points left", 10, 3, 0, true, false},
      {"one below the cap", 49, 0, 5, false, true},
      {"at the cap", 48, 2, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SubFormPtr form = Creation(SubForm::TYPE_CREATE_PC, 1);
    form->value1_ = c.left;
    const int32_t row = StatusRow(*form, 2);
    ASSERT_GE(row, 0);
    form->chara_->status_[2] = static_cast<int16_t>(c.base);
    form->clist1_[1][static_cast<size_t>(row)][2] = c.added;
    const auto areas = Areas(*form);
    const auto on = [&](int32_t id) {
      // Id and row are both matched, because the other status rows register arrows of the same
      // ids.
      return std::any_of(areas.begin(), areas.end(),
                         [&](const TouchArea& a) { return a.id == id && a.value == (kSelect | row); });
    };
    EXPECT_EQ(on(GameView::ID_ARROWPRESS_L), c.less);
    EXPECT_EQ(on(GameView::ID_ARROWPRESS_R), c.more);
  }
}

TEST_F(DrawWidgetPage, TheStatusPageShowsAllEightStatusesWithTheirValues) {
  const SubFormPtr form = Creation(SubForm::TYPE_CREATE_PUPIL, 1);
  form->value1_ = 7;
  // Each status gets a different base, 3 for the first up to 10 for the eighth, so a value drawn
  // for the wrong status shows up.
  for (int32_t i = 0; i < form->chara_->status_.Length(); ++i) form->chara_->status_[i] = static_cast<int16_t>(i + 3);
  for (auto& row : form->clist1_[1]) {
    // Status 1 gets four added points and the other rows are set to none, so its line must show
    // the sum 4 + 4 = 8 while the others show their bare base.
    if (row[0] == SubForm::CREATEPC_STATUS) row[2] = row[1] == 1 ? 4 : 0;
  }
  TextColours texts;
  const auto areas = Areas(*form);
  int32_t lastY = -1;
  for (size_t z = 0; z < Character::STATUSNAME.size(); ++z) {
    SCOPED_TRACE(Text(Character::STATUSNAME[z]));
    const auto* name = texts.Find(Text(Character::STATUSNAME[z]));
    ASSERT_NE(name, nullptr);
    EXPECT_GT(name->y, lastY) << "the statuses stand in their order";
    lastY = static_cast<int32_t>(name->y);
    const int32_t value = static_cast<int32_t>(z) + 3 + (z == 1 ? 4 : 0);
    // The value is looked for on the name's own line and to its right, since the same number can
    // stand on another line too: 8 is also the base of status 5.
    const bool beside = std::any_of(texts.calls.begin(), texts.calls.end(), [&](const TextColours::Call& c) {
      return c.y == name->y && c.x > name->x && c.text == orvel::JString::ValueOf(value).ToUtf8();
    });
    EXPECT_TRUE(beside) << "the value " << value << " on the status's line";
  }
  // The statuses the page deals no points to have no arrows.
  for (const auto& a : areas) {
    if (a.id != GameView::ID_ARROWPRESS_L && a.id != GameView::ID_ARROWPRESS_R) continue;
    // The low 16 bits are the row on the page, which is checked against the list before it is used
    // as an index.
    const int32_t row = a.value & 0xFFFF;
    ASSERT_LT(static_cast<size_t>(row), form->clist1_[1].size()) << Describe(a);
    EXPECT_EQ(form->clist1_[1][static_cast<size_t>(row)][0], SubForm::CREATEPC_STATUS) << Describe(a);
  }
  EXPECT_NE(texts.Find(Text(u"残り")), nullptr);
  EXPECT_NE(texts.Find("7"), nullptr) << "the free points";
  // The random deal is the page's first row, the command its last.
  const auto random = Of(areas, GameView::ID_DLGSEL);
  ASSERT_EQ(random.size(), 1u);
  EXPECT_EQ(random[0].value, kSelect | 0);
  const auto command = Of(areas, GameView::ID_DLGCMD);
  ASSERT_EQ(command.size(), 1u);
  // The command is the last entry of the page's list, so its value follows the length of the list
  // and not a fixed number.
  EXPECT_EQ(command[0].value, kSelect | static_cast<int32_t>(form->clist1_[1].size() - 1));
}

TEST_F(DrawWidgetPage, TheCommandLeadsOnOrFinishesByPageAndType) {
  // On the second page the leader's text depends on arg1_: 0 starts the game and 1 only completes
  // the leader. A pupil completes with arg1_ at 0 too, so the type counts before the argument.
  struct Case {
    const char* what;
    int32_t type, page, arg1;
    const char16_t* text;
  } cases[] = {
      {"the leader's first page", SubForm::TYPE_CREATE_PC, 0, 0, u"次へ"},
      {"a new game's leader", SubForm::TYPE_CREATE_PC, 1, 0, u"ゲームを開始する"},
      {"a leader made later", SubForm::TYPE_CREATE_PC, 1, 1, u"作成完了"},
      {"a pupil's first page", SubForm::TYPE_CREATE_PUPIL, 0, 0, u"次へ"},
      {"a pupil", SubForm::TYPE_CREATE_PUPIL, 1, 0, u"作成完了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SubFormPtr form = Creation(c.type, c.page);
    form->arg1_ = c.arg1;
    TextColours texts;
    const auto areas = Areas(*form);
    const auto* command = texts.Find(Text(c.text));
    ASSERT_NE(command, nullptr);
    const int32_t height = c.page == 0 ? 202 : 250;
    const auto box = MyFormBase::GetWindowLayout(c.page == 0 ? 218 : 178, height, 8, 24, 21);
    // The command's text sits on the footer line worked out from the bottom of the box, so the
    // expected y follows from the window size of the page: 218 by 202 for the first, 178 by 250
    // for the second.
    EXPECT_EQ(command->y, static_cast<float>(MyFormBase::GetBoxFooterY(box[MyFormBase::WNDRET_BOX_BOTTOM])));
    const auto touch = Of(areas, GameView::ID_DLGCMD);
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(touch[0].value,
              kSelect | static_cast<int32_t>(form->clist1_[static_cast<size_t>(c.page)].size() - 1));
  }
}

TEST_F(DrawWidgetPage, TheKeyHelpLineNamesWhatTheCursorRowDoes) {
  // The action follows the kind of row under the cursor. On the status page, row 0 is the random
  // deal, row 3 one of the statuses and row 7 the command that ends the list.
  struct Case {
    const char* what;
    int32_t page, select;
    const char16_t* action;
  } cases[] = {
      {"the name", 0, 0, u"決定で入力"},
      {"the short name", 0, 1, u"決定で入力"},
      {"the gender", 0, 2, u"←→で変更"},
      {"the job", 0, 4, u"←→で変更"},
      {"the first page's command", 0, 5, u"決定で次へ"},
      {"the random deal", 1, 0, u"決定で振り直し"},
      {"a status", 1, 3, u"←→で割り振り"},
      {"the finish", 1, 7, u"決定で完了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SubFormPtr form = Creation(SubForm::TYPE_CREATE_PC, c.page, c.select);
    TextColours texts;
    form->DrawTest(g_);
    // The line is one text call made of the movement hint and the action, so both parts must be
    // joined before the search, which matches whole texts only.
    const std::string want = Text(u"↑↓で移動 ") + Text(c.action);
    const auto* line = texts.Find(want);
    ASSERT_NE(line, nullptr) << want;
    const auto box = MyFormBase::GetWindowLayout(c.page == 0 ? 218 : 178, c.page == 0 ? 202 : 250, 8, 24, 21);
    EXPECT_EQ(line->y, static_cast<float>(MyFormBase::GetBoxHeaderY(box[MyFormBase::WNDRET_BOX_TOP])));
  }
}

TEST_F(DrawWidgetPage, AnUnsetNameShowsGreyAndASetOneDark) {
  // Cursor row 0 is the name itself and row 1 the short name, so each name is drawn once selected
  // and once not. Only a name that is set takes the selection colour.
  struct Case {
    const char* what;
    const char16_t* name;
    int32_t select;
    std::string shown;
    int32_t color;
  } cases[] = {
      {"no name", u"", 1, Text(u"(未設定)"), orvel::Graphics::GetColorOfRGB(128, 128, 128)},
      {"no name under the cursor stays grey", u"", 0, Text(u"(未設定)"),
       orvel::Graphics::GetColorOfRGB(128, 128, 128)},
      {"a name", u"Kai", 1, "Kai", orvel::Graphics::GetColorOfRGB(30, 30, 30)},
      {"a name under the cursor", u"Kai", 0, "Kai", game::AppData::COLOR_SELECT_TEXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SubFormPtr form = Creation(SubForm::TYPE_CREATE_PUPIL, 0, c.select);
    form->chara_->name_ = String(c.name);
    // The short name is filled in so that it can't show the unset text as well. Otherwise Find
    // could return a call that belongs to the other row.
    form->chara_->omit_ = String(u"K");
    TextColours texts;
    form->DrawTest(g_);
    const auto* shown = texts.Find(c.shown);
    ASSERT_NE(shown, nullptr);
    // The mask leaves the top byte out, so only red, green and blue are compared.
    EXPECT_EQ(shown->color & 0xFFFFFF, c.color & 0xFFFFFF);
  }
}

TEST_F(DrawWidgetPage, EveryPageAndCursorLeavesTheStacksAsFound) {
  for (const int32_t type : {SubForm::TYPE_CREATE_PC, SubForm::TYPE_CREATE_PUPIL}) {
    for (const int32_t page : {0, 1, 2}) {
      const SubFormPtr form = Creation(type, page);
      // Pages 0 and 1 have a list whose rows the cursor walks through. The page after them is
      // drawn once, with the cursor at 0.
      const size_t rows = page < 2 ? form->clist1_[static_cast<size_t>(page)].size() : 1;
      for (size_t select = 0; select < rows; ++select) {
        SCOPED_TRACE("type " + std::to_string(type) + " page " + std::to_string(page) + " row " +
                     std::to_string(select));
        form->select_ = static_cast<int32_t>(select);
        // The depths are taken anew before each draw, so an unbalanced push or pop is reported for
        // the very row that caused it and doesn't carry over to the next.
        const Depths found = DepthsOf(g_);
        Areas(*form);
        EXPECT_EQ(DepthsOf(g_), found) << Describe(DepthsOf(g_));
      }
    }
  }
}

TEST_F(DrawWidgetPage, AScreenNotSetUpDrawsItsWindowAndCommandWithoutTouches) {
  // The form is built directly and not through Open, so it is drawn without the set-up that the
  // other tests get from Creation.
  const auto form = std::make_shared<SubForm>(SubForm::TYPE_CREATE_PC);
  TextColours texts;
  const Depths found = DepthsOf(g_);
  const auto areas = Areas(*form);
  // The message is built only when the expectation fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(areas.empty()) << Describe(areas.front());
  EXPECT_NE(texts.Find(Text(u"次へ")), nullptr);
  EXPECT_EQ(DepthsOf(g_), found);
}

TEST_F(DrawWidgetPage, BothPagesStayInsideTheirWindows) {
  // As a player sees them: the machine's font, the view's own arrows, the
  // design area placed in the view as the draw entry places it.
  font_.reset();
  g_.Init();
  orvel::JarInflater system(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, String(u"system.dat")));
  GameView::Load(system);
  GameView& view = GameView::GetInstance();
  // The design area is 240 high and is centred in the view: a game height of 320 would give an
  // offset of 40. The same offset is added to the window's edges further down, because the
  // captured picture is in view coordinates.
  const int32_t oy = (view.GetGameHeight() - 240) / 2;
  std::vector<engine::FrameImage> shots;
  for (const int32_t page : {0, 1}) {
    SCOPED_TRACE(page);
    const SubFormPtr form = Creation(SubForm::TYPE_CREATE_PC, page, page == 0 ? 4 : 2);
    if (page == 1) {
      form->value1_ = 12;
      // Row 2 is a status row and also the one under the cursor on this page, so the picture shows
      // a selected status with three points added.
      form->clist1_[1][2][2] = 3;
    }
    // The picture of the second repaint, as a screen shows from its second
    // frame on.
    for (int32_t repaint = 0; repaint < 2; ++repaint) {
      // Each repaint starts from plain black, so any other colour in the capture was put there by
      // the form.
      engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
      g_.Init();
      g_.PushOrigin(0, static_cast<float>(oy), false);
      Areas(*form);
      g_.PopOrigin();
    }
    const engine::FrameImage shot = CaptureScreen(view.GetWidth(), view.GetHeight());
    // The window with its title bar above it, and its shadow.
    const auto w = MyFormBase::GetWindowLayout(page == 0 ? 218 : 178, page == 0 ? 202 : 250, 8, 24, 21);
    // The margins around the window are part of the allowed area: 2 to the left and 6 to the
    // right, and above and below the height of the title as well.
    const int32_t left = w[MyFormBase::WNDRET_LEFT] - 2;
    const int32_t right = w[MyFormBase::WNDRET_RIGHT] + 6;
    const int32_t top = oy + w[MyFormBase::WNDRET_TOP] - MyFormBase::TITLE_HEIGHT - 2;
    const int32_t bottom = oy + w[MyFormBase::WNDRET_BOTTOM] + MyFormBase::TITLE_HEIGHT + 6;
    int32_t inside = 0;
    int32_t outside = 0;
    for (int32_t y = 0; y < shot.Height(); ++y) {
      for (int32_t x = 0; x < shot.Width(); ++x) {
        // Pixels whose upper 24 bits are zero count as untouched, with the low byte ignored. Black
        // drawn by the form is therefore not seen, neither inside nor outside.
        if ((shot.PixelAt(x, y) & 0xFFFFFF00u) == 0) continue;
        const bool in = x >= left && x < right && y >= top && y < bottom;
        (in ? inside : outside) += 1;
      }
    }
    // A blank picture would have no pixels outside either, so something must have been drawn
    // inside for the next check to mean anything.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0) << "pixels drawn outside the window";
    shots.push_back(shot);
  }
  const std::filesystem::path out = TestOutput("widgetpage");
  std::filesystem::create_directories(out);
  // The pixel checks above do not end the test when they fail, so the picture is still written and
  // can be looked at to see what went outside.
  engine::WritePng((out / "pages.png").string(), Tile(shots, 2).View());
}

}  // namespace
}  // namespace gametest
