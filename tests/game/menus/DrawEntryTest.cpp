// The sub-screens' draw entry: where each type's design area lands on views
// of several sizes over several bottom screens, which screens show under
// others, the connecting sign while a worker runs, the screen beneath a
// waiting one, and the drawing's state left as it was found.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "framework/forms/FormBase.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/model/Quest.h"
#include "tests/support/TestApplication.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using SubFormPtr = std::shared_ptr<SubForm>;

// A bottom screen of an id of its own (the title, the ranking).
class Plain final : public orvel::FormBase {
 public:
  // The id goes straight to the base class, so this one class serves as the title or the ranking;
  // a test that looks at the stack needs the id and nothing drawn.
  explicit Plain(int32_t id) : FormBase(id) {}
  bool Update() override { return true; }
  void Draw(orvel::Graphics&) override {}
};

// These tests run over the bench's own base screen, while TitleStack below builds a stack with the
// title at the bottom, because the placing rules depend on which screen lies there.
class DrawEntry : public MenuBench {
 protected:
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  void TearDown() override {
    // The game view is shared by the whole process, so a size set by one case would carry over
    // into later tests unless it is put back here.
    game::GameView::GetInstance().SetSize(240, 280);
    MenuBench::TearDown();
  }
  static void View(int32_t w, int32_t h) { game::GameView::GetInstance().SetSize(w, h); }
  // The third column of the type's row is the amount added to y. Reading it from the table lets
  // the expectations follow a change of the row.
  static int32_t Offset(int32_t type) { return SubForm::configData_[type][2]; }
  // A screen of type at (x, y), pushed over the top without its set-up.
  static SubFormPtr Placed(int32_t type, int32_t x, int32_t y) {
    // The screen is built but not given to the form manager, so its position is worked out against
    // the stack as it already stands, and nothing has to be popped between cases.
    auto form = std::make_shared<SubForm>(type, x, y);
    return form;
  }
};

// Centring adds half of what the view has beyond 240 in each direction: 320 x 480 gives (320 -
// 240) / 2 = 40 and (480 - 240) / 2 = 120, so a dialog at (3, 4) lands on (43, 124) plus its row.
// On 200 x 220 the same sum would be negative, and the expected place shows that it is not
// applied.
TEST_F(DrawEntry, OverTheBaseEachTypeIsLoweredByItsRowAndCentredOnALargerView) {
  struct Case {
    const char* what;
    int32_t type, w, h, x, y;
    std::array<int32_t, 2> want;
  } cases[] = {
      {"a dialog on 320 x 480", SubForm::TYPE_DIALOG, 320, 480, 3, 4, {3 + 40, 4 + 120 + Offset(1)}},
      {"a view of 240 x 240 is not centred", SubForm::TYPE_DIALOG, 240, 240, 3, 4, {3, 4 + Offset(1)}},
      {"a smaller view neither", SubForm::TYPE_DIALOG, 200, 220, 3, 4, {3, 4 + Offset(1)}},
      {"a menu over the base is not centred", SubForm::TYPE_ACTION_MENU, 320, 480, 7, 9, {7, 9 + Offset(3)}},
      {"the sort menu is", SubForm::TYPE_PLANE_SORT_MENU, 320, 480, 0, 0, {40, 120 + Offset(144)}},
      {"a shop ten points higher", SubForm::TYPE_TOOL_SHOP, 240, 240, 0, 20, {0, 10 + Offset(153)}},
      {"the consort result five", SubForm::TYPE_CONSORT_RESULT, 240, 240, 0, 20, {0, 15 + Offset(115)}},
      {"the lottery is never centred", SubForm::TYPE_LOTTERY, 320, 480, 0, 0, {0, Offset(71)}},
      {"nor the lobby", SubForm::TYPE_LOBBY, 320, 480, 0, 0, {0, Offset(166)}},
      {"nor the arms panel", SubForm::TYPE_ARMS_SELECT, 320, 480, 0, 0, {0, Offset(53)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View(c.w, c.h);
    EXPECT_EQ(Placed(c.type, c.x, c.y)->GetWindowPosition(), c.want);
  }
}

TEST_F(DrawEntry, TheSettingsScreenStaysOnAShortView) {
  // Over the base the row lowers the screen by 17 before the check.
  ASSERT_EQ(Offset(SubForm::TYPE_CONFIG), 17);
  struct Case {
    // On a view 250 high centring adds 5. From y 0 that makes 0 + 17 + 5 = 22, which stands; from
    // y 40 it would be 62, and the screen is put at 17 instead. On 480 the sum 17 + 120 = 137
    // stands.
    int32_t y, h, want;
  } cases[] = {{0, 250, 22}, {40, 250, 17}, {0, 480, 137}};
  for (const Case& c : cases) {
    SCOPED_TRACE("y " + std::to_string(c.y) + " on " + std::to_string(c.h));
    View(240, c.h);
    EXPECT_EQ(Placed(SubForm::TYPE_CONFIG, 0, c.y)->GetWindowPosition()[1], c.want);
  }
}

TEST_F(DrawEntry, TheSortMenuMovesTheShopsAndListsAside) {
  // A view of exactly 240 x 240 adds no centring, so the x read below is the shift made by the
  // sort menu alone.
  View(240, 240);
  const auto sort = Open(SubForm::TYPE_PLANE_SORT_MENU);
  Frame();
  // The first case needs the menu on top and not merely on the stack, so the test stops here if it
  // did not open.
  ASSERT_EQ(Top(), sort);
  struct Case {
    const char* what;
    int32_t type;
    // The two shifts add up: 25 for a shop and 20 for an aircraft list, so the plane shop, which
    // meets both conditions, moves 25 + 20 = 45.
    int32_t dx;
  } cases[] = {{"a shop, the sort menu on top", SubForm::TYPE_TOWN_SHOP, 25},
               {"the plane shop, both", SubForm::TYPE_PLANE_SHOP, 45},
               {"an aircraft list, the menu on the stack", SubForm::TYPE_AIRPLANE_LIST, 20},
               {"a dialog, neither", SubForm::TYPE_DIALOG, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Placed(c.type, 0, 0)->GetWindowPosition()[0], c.dx);
  }
}

// The title's stack, without a game.
class TitleStack : public ::testing::Test {
 protected:
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  void SetUp() override {
    // Forms left by an earlier test are cleared first, so that the title pushed next is the bottom
    // of the stack. ExecuteInitAndFinish follows each change to settle the stack before the next
    // step.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    Forms().Push(std::make_shared<Plain>(AppData::FORMID_TITLE));
    Forms().ExecuteInitAndFinish();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    game::GameView::GetInstance().SetSize(240, 280);
  }
  static void View(int32_t w, int32_t h) { game::GameView::GetInstance().SetSize(w, h); }
  static SubFormPtr Placed(int32_t type, int32_t x, int32_t y) { return std::make_shared<SubForm>(type, x, y); }
  // As a member the application is built before SetUp and destroyed after TearDown, so it is there
  // for both of the fixture's clean-ups of the form manager.
  testsupport::TestApplication app_;
};

// The save menu takes half of the usual vertical centring: on 400 a dialog is lowered by (400 -
// 240) / 2 = 80 and the menu by 40, on 280 the menu by 10 and not 20. Its x is centred in full. No
// row offset is added over the title.
TEST_F(TitleStack, TheSaveMenuSitsLowAndOthersAreCentredUnlessTheRankingIsOpen) {
  struct Case {
    const char* what;
    int32_t type, w, h;
    std::array<int32_t, 2> want;
  } cases[] = {{"the save menu on 280", SubForm::TYPE_SAVE_MENU, 320, 280, {40, 10}},
               {"the save menu on 400", SubForm::TYPE_SAVE_MENU, 320, 400, {40, 40}},
               {"a dialog", SubForm::TYPE_DIALOG, 320, 400, {40, 80}},
               {"a dialog on a view 240 high", SubForm::TYPE_DIALOG, 320, 240, {40, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View(c.w, c.h);
    EXPECT_EQ(Placed(c.type, 0, 0)->GetWindowPosition(), c.want);
  }
  // With the net ranking second on the stack rule B decides: the arms
  // panel is not centred.
  Forms().Push(std::make_shared<Plain>(AppData::FORMID_RANK));
  Forms().ExecuteInitAndFinish();
  View(320, 400);
  EXPECT_EQ(Placed(SubForm::TYPE_ARMS_SELECT, 0, 0)->GetWindowPosition(), (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(Placed(SubForm::TYPE_DIALOG, 0, 0)->GetWindowPosition(), (std::array<int32_t, 2>{40, 80}));
  // The settings screen without the base's offset, on a view 250 high.
  View(240, 250);
  // Centring alone gives (250 - 240) / 2 = 5. From y 40 the sum is 45, and the screen goes to 17
  // as it does over the base.
  EXPECT_EQ(Placed(SubForm::TYPE_CONFIG, 0, 0)->GetWindowPosition()[1], 5);
  EXPECT_EQ(Placed(SubForm::TYPE_CONFIG, 0, 40)->GetWindowPosition()[1], 17);
}

TEST_F(DrawEntry, AScreenShowsUnderMenusAndItsOwnTypeAndGoesUnderAnythingElse) {
  const SubFormPtr shop = Open(SubForm::TYPE_TOOL_SHOP);
  Frame();
  ASSERT_TRUE(shop->IsDrawn());
  const SubFormPtr same = Open(SubForm::MakeDialog(orvel::String(u"一つ目")));
  Frame();
  EXPECT_FALSE(shop->IsDrawn()) << "under a dialog";
  const SubFormPtr second = Open(SubForm::MakeDialog(orvel::String(u"二つ目")));
  Frame();
  EXPECT_TRUE(same->IsDrawn()) << "a dialog under a dialog";
  EXPECT_FALSE(shop->IsDrawn()) << "still under a dialog";
  shop->forceDraw_ = true;
  EXPECT_TRUE(shop->IsDrawn()) << "drawn by force";
  // Each override is cleared before the next is tried, so that the final check under the menu
  // cannot pass because of a flag left on.
  shop->forceDraw_ = false;
  shop->waitArg_ = 2;
  EXPECT_TRUE(shop->IsDrawn()) << "drawn for a waiting screen";
  shop->waitArg_ = 0;
  // Both dialogs have to go before the menu opens, or the shop would still lie under a dialog.
  Forms().Pop(second);
  Forms().Pop(same);
  Forms().ExecuteInitAndFinish();
  const SubFormPtr sort = Open(SubForm::TYPE_PLANE_SORT_MENU);
  Frame();
  EXPECT_TRUE(shop->IsDrawn()) << "under a menu";
}

TEST_F(DrawEntry, WhileAWorkerRunsOnlyTheConnectingSignShowsSaveForTheSearchesAndTheSamples) {
  // An event screen counts its frames as it is drawn: a frame counted is a
  // screen drawn.
  const SubFormPtr form = Open(SubForm::TYPE_WORKSHOP);
  form->resEvents_.resize(1);
  Frame();
  orvel::Graphics g;
  struct Case {
    const char* what;
    int32_t state, mode;
    bool drawn;
  } cases[] = {{"no worker", SubForm::THSTATE_NONE, 0, true},
               {"a worker running", SubForm::THSTATE_RUN, SubForm::THMODE_PAINT, false},
               {"its result not taken", SubForm::THSTATE_OK, SubForm::THMODE_PAINT, false},
               {"the arena's search", SubForm::THSTATE_RUN, SubForm::THMODE_ARENA_SEARCH, true},
               {"the arena's ranking", SubForm::THSTATE_RUN, SubForm::THMODE_ARENA_RANKING, true},
               {"the lottery's samples", SubForm::THSTATE_RUN, SubForm::THMODE_LOTTERY_SAMPLE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The state is written by hand and no thread runs, so each case holds still while the frame is
    // drawn.
    form->thState_.store(c.state);
    form->thMode_ = c.mode;
    // The count is read before Frame as well as before the explicit Draw, so a case that expects
    // no drawing fails if either of them advances it.
    const int32_t before = form->frame_;
    Frame();
    form->Draw(g);
    EXPECT_EQ(form->frame_ != before, c.drawn);
  }
  // No worker exists that would end the state, so it is reset before the bench takes the form
  // down.
  form->thState_.store(SubForm::THSTATE_NONE);
}

TEST_F(DrawEntry, AWaitingScreenShowsTheScreenBeneathAndLeavesItAsItWas) {
  const SubFormPtr below = Open(SubForm::TYPE_WORKSHOP);
  below->resEvents_.resize(1);
  Frame();
  const SubFormPtr waiting = Open(SubForm::TYPE_WAIT);
  waiting->wait_ = 5;
  waiting->waitArg_ = 1;
  // The hiding flag is raised beforehand so that the check below can tell a draw that clears it
  // from one that leaves it alone.
  below->untilActiveHide_ = true;
  orvel::Graphics g;
  const int32_t before = below->frame_;
  Frame();
  waiting->Draw(g);
  EXPECT_NE(below->frame_, before) << "the screen beneath was drawn";
  EXPECT_FALSE(below->untilActiveHide_);
  EXPECT_EQ(below->waitArg_, 0);
  waiting->waitArg_ = 0;
  const int32_t after = below->frame_;
  Frame();
  waiting->Draw(g);
  EXPECT_EQ(below->frame_, after) << "a plain wait draws nothing beneath";
}

TEST_F(DrawEntry, EveryStackOfTheGraphicsEndsAtTheDepthTheDrawingFoundIt) {
  orvel::Graphics g;
  // Something is pushed on the origin and font stacks first, so that a drawing that pops more than
  // it pushed changes the state and is noticed, which empty stacks might not show.
  g.PushOrigin(3, 4, false);
  g.PushFont(12);
  const auto entry = g.GetStackState();
  for (const int32_t type : {SubForm::TYPE_DIALOG, SubForm::TYPE_LOTTERY_SELECT, SubForm::TYPE_TOOL_SHOP,
                             SubForm::TYPE_MAIN_MENU, SubForm::TYPE_KIYAKU}) {
    SCOPED_TRACE(type);
    const SubFormPtr form = Open(type);
    Frame();
    // A type that has left the stack after its first frame is skipped, since there is no open
    // screen to draw.
    if (!OnStack(form)) continue;
    // A drawing that fails (the bench holds no picture sets for some
    // screens) also leaves every stack as it found it.
    try {
      form->Draw(g);
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(g.GetStackState() == entry);
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(DrawEntry, AReadMarkTheDrawingLeavesIsSetByTheNextUpdate) {
  const SubFormPtr form = Open(SubForm::TYPE_TOOL_SHOP);
  Frame();
  auto record = std::make_shared<game::Quest>();
  record->read_ = false;
  // The aliasing pointer points at the flag but shares ownership of the whole record, so the flag
  // stays valid for as long as the form holds the mark.
  form->MarkRead(std::shared_ptr<bool>(record, &record->read_));
  EXPECT_FALSE(record->read_) << "not while drawing";
  // The frame's update applies the mark and empties the list, so a mark is applied once.
  Frame();
  EXPECT_TRUE(record->read_);
  EXPECT_TRUE(form->drawnReads_.empty());
}

}  // namespace
}  // namespace gametest
