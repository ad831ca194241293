// The quest screens on the software screen: the taken tab's summary counts
// the accepted quests whose goal is met, the rows shown leave their read
// marks for the screen's next update, the prize line shows a prize text
// alone or the first prize row with its icon, placed by the width it is
// given, and the details offer the command of the quest's state.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Quest.h"
#include "tests/game/menus/DrawDialogKit.h"

namespace gametest {
namespace {

using game::DataList;
using game::DataPack;
using game::Quest;
using game::QuestData;
using QuestPtr = std::shared_ptr<Quest>;

// The blue of the list's footer line. FooterOf sets the same three numbers by hand, so the two
// must change together: Footer finds only points of this colour.
constexpr Rgb kBlue{60, 100, 200};
constexpr Rgb kDark{30, 30, 30};
constexpr int32_t kIconBank = 9;

// Fixture for the quest screens. Forms are filled by hand with quests the test still holds, so it
// can read on a quest what the screen did to it. Texts are checked by the columns they light,
// pictures by the frame number found at a point.
class DrawQuest : public DrawBench {
 protected:
  void SetUp() override {
    DrawBench::SetUp();
    for (const int32_t bank : {AppData::RESCOM_FUKIBOX, AppData::RESCOM_TITLEBAR}) ComBank(bank, 6);
    for (const int32_t bank : {1, kIconBank, 10, 15, 44, 88, 100, 140, 152, 164, 165, 208}) ComBank(bank, 12);
    for (const int32_t bank : {11, 37, 104}) GameBank(bank, 2);
    items_ = CountedItems();
    // ASSERT leaves SetUp here when there are too few items. Going on, resize would fill the gap
    // with null pointers and the icon writes below would go through them.
    ASSERT_GE(items_.size(), 2u) << "two counted items in the content";
    items_.resize(2);
    // Two different icon numbers let the prize tests tell from the frame drawn which item was
    // taken: 2 for the first, 3 for the second.
    items_[0]->icon_ = 2;
    items_[1]->icon_ = 3;
  }
  // A collection of `wanted` pieces of the first item in state.
  QuestPtr Collection(int32_t state, int32_t wanted) {
    auto record = std::make_shared<QuestData>();
    record->questType_ = QuestData::QUESTTYPE_COLLECT;
    record->name_ = String(u"Q");
    // The goal is the pair of item id and wanted number. The tests pass 0 for a goal that is met
    // at once and 999 for one that is not, so no stock has to be set up.
    record->questData_ = game::IntArray{items_[0]->id_, wanted};
    record->client_ = -1;
    auto quest = std::make_shared<Quest>();
    quest->Init(record);
    quest->client_ = -1;
    quest->state_ = state;
    return quest;
  }
  static std::shared_ptr<DataPack> Entry(const QuestPtr& quest) {
    auto entry = std::make_shared<DataPack>();
    entry->data_ = quest;
    return entry;
  }
  // A quest list showing tab page with these quests on it.
  static SubFormPtr List(int32_t page, const std::vector<QuestPtr>& quests) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_LIST);
    // One list for each of the three tabs. Only the list of page gets rows, and page is used as an
    // index, so it must be 0 to 2.
    form->aryList_.assign(3, DataList());
    for (const auto& q : quests) form->aryList_[static_cast<size_t>(page)].push_back(Entry(q));
    form->page_ = page;
    form->select_ = -1;
    return form;
  }
  std::vector<Area> DrawScreen(SubForm& form) {
    return Draw([&](orvel::Graphics& gr) { form.drawQuestScreen(gr); });
  }
  // The columns of the blue line at the list's footer (y 215).
  static std::array<int32_t, 2> Footer() { return Span(215, kBlue, 14); }
  // The columns text lights drawn as the footer's line is.
  std::array<int32_t, 2> FooterOf(const String& text) {
    // Draws the text by itself and measures it as the form's footer is measured. Both go to the
    // same screen, so the expected columns must be taken before the form is drawn; afterwards
    // Footer would read this text instead.
    Draw([&](orvel::Graphics& gr) {
      gr.SetColor(60, 100, 200);
      gr.DrawString(text, 120, 215, orvel::Graphics::ANCHOR_CENTER);
    });
    return Footer();
  }

  std::vector<std::shared_ptr<game::ItemData>> items_;
};

TEST_F(DrawQuest, TheTakenTabCountsTheAcceptedQuestsWhoseGoalIsMet) {
  struct Case {
    const char* what;
    std::vector<std::array<int32_t, 2>> quests;  // {state, wanted}
    const char16_t* text;
    int64_t arg;
  } cases[] = {
      {"one accepted and met of two", {{Quest::STATE_ACCEPT, 0}, {Quest::STATE_ACCEPT, 999}},
       u"<0>件の依頼が解決可能です", 1},
      {"a posted quest whose goal is met never counts", {{Quest::STATE_POST, 0}, {Quest::STATE_ACCEPT, 999}},
       u"<0>件の依頼を受注しています", 2},
      {"none met", {{Quest::STATE_ACCEPT, 999}}, u"<0>件の依頼を受注しています", 1},
      {"an empty list", {}, u"受注した依頼はありません", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<QuestPtr> quests;
    for (const auto& [state, wanted] : c.quests) quests.push_back(Collection(state, wanted));
    // An argument of 0 marks a text without a number. In the second case the met quest is only
    // posted, so none counts as solvable, and the number is then 2, the length of the whole list
    // with the posted row in it.
    const String want = c.arg > 0 ? SubForm::LT(String(c.text), c.arg) : SubForm::LT(String(c.text));
    const auto expected = FooterOf(want);
    const auto form = List(0, quests);
    DrawScreen(*form);
    EXPECT_EQ(Footer(), expected);
  }
}

TEST_F(DrawQuest, TheTabsTakeTapsOnlyWhileNoRowOrScrollButtonIsHeld) {
  struct Case {
    const char* what;
    int32_t held;  // the component held down, -1 none
    bool tabs;
  } cases[] = {{"nothing held", -1, true},
               {"a row held", GameView::ID_SLIST, false},
               {"a scroll button held", GameView::ID_VSCROLLBTN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameView& view = GameView::GetInstance();
    view.ClearTouchLists();
    const auto form = List(1, {Collection(Quest::STATE_POST, 999)});
    if (c.held != -1) {
      // A finger on an area of that component.
      Draw([&](orvel::Graphics& gr) { GameView::AddTouch(gr, c.held, 30, 60, 20, 20, 0); });
      view.TouchDown(c.held);
      // Makes sure the press took hold; otherwise the cases that expect no tabs would not be
      // testing a held component.
      ASSERT_TRUE(view.CheckTouch(c.held));
    }
    const auto areas = Of(DrawScreen(*form), GameView::ID_TAB);
    // Cleared once the areas are read, so neither the press nor the form's areas carry over into
    // the drawing of the expected ones.
    view.ClearTouchLists();
    if (!c.tabs) {
      EXPECT_TRUE(areas.empty());
      continue;
    }
    // Tab i 52 x 19 at (19 + 51 i, 33 - 2), its index as the page, over
    // the rows.
    const auto want = Draw([](orvel::Graphics& gr) {
      // Tab 1 gives x 19 + 51 = 70. The step is one point less than the width, so neighbouring
      // tabs share a column.
      for (int32_t i = 0; i < 3; ++i) {
        GameView::AddTouch(gr, GameView::ID_TAB, 19 + 51 * i, 31, 52, 19, GameView::VALUE_PAGE | i,
                           orvel::TouchOption::Create(orvel::TouchOption::FLAG_MAX_PRIORITY));
      }
    });
    EXPECT_EQ(areas, want);
  }
}

TEST_F(DrawQuest, TheCurrentTabsArrowsSwingOutOnTheTopScreenOnly) {
  struct Case {
    const char* what;
    int32_t draw;
    bool top;
    int32_t swing;  // -1: no arrows
  } cases[] = {{"at rest", 0, true, 0},
               {"three points out", 15, true, 3},
               {"the last repaint of the swing", 19, true, 3},
               {"back at rest", 20, true, 0},
               {"not the top screen", 15, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = List(1, {});
    if (c.top) Open(form);
    // Set after Open, right before drawing, so the swing comes from exactly this count. 19 still
    // gives 3 points, 20 gives 0.
    form->draw_ = c.draw;
    DrawScreen(*form);
    // The second tab's arrows: frame 0 at (70 + 7 - swing, 40), frame 1 at
    // (70 + 45 + swing, 40).
    if (c.swing < 0) {
      EXPECT_EQ(FrameAt(77, 41), -1);
      EXPECT_EQ(FrameAt(115, 41), -1);
      continue;
    }
    // With swing 3 the left arrow starts at 77 - 3 = 74 and the right one at 115 + 3 = 118. The
    // column just before each must not show the same frame, which proves where the arrow begins.
    EXPECT_EQ(FrameAt(77 - c.swing, 41), 0);
    EXPECT_NE(FrameAt(76 - c.swing, 41), 0);
    EXPECT_EQ(FrameAt(115 + c.swing, 41), 1);
    EXPECT_NE(FrameAt(114 + c.swing, 41), 1);
  }
}

TEST_F(DrawQuest, TheCompletedTabsFooterShowsTheSelectedQuestsDateOrItsHint) {
  auto done = std::make_shared<QuestData>();
  done->name_ = String(u"D");
  done->completeDate_ = AppData::GetTimeMillis();
  auto entry = std::make_shared<DataPack>();
  // The completed tab's pack holds the quest's data record itself, not a Quest as the packs of the
  // other two tabs do.
  entry->data_ = done;
  const auto other = std::make_shared<DataPack>();  // the random quests' row
  struct Case {
    const char* what;
    int32_t select;
    bool dateLabel, date;
  } cases[] = {{"a quest selected: its date", 0, true, true},
               {"the random quests' row: the label alone", 1, true, false},
               {"nothing selected: the hint", 2, false, false}};
  const auto hint = FooterOf(SubForm::LT(String(u"達成済みの依頼です")));
  // Of the calendar's fields 0, 1, 2, 4, 5 and 6 are used, as year, month, day, hour, minute and
  // second; 3 is passed over.
  const game::IntArray t = App().GetCalendar(done->completeDate_, false);
  const String text = SubForm::Format(t[0], 0) + String(u"/") + SubForm::Format(t[1], 2) + String(u"/") +
                      SubForm::Format(t[2], 2) + String(u" ") + SubForm::Format(t[4], 2) + String(u":") +
                      AppData::Format(t[5], 2, u'0') + String(u":") + AppData::Format(t[6], 2, u'0');
  Draw([&](orvel::Graphics& gr) {
    gr.SetColor(30, 30, 30);
    gr.DrawString(text, 221, 215, orvel::Graphics::ANCHOR_RIGHT);
  });
  const auto want = Span(215, kDark, 14);
  // Span gives -1 when it finds nothing. Were the expected date not found, an empty line on the
  // form would match it, so the test stops here.
  ASSERT_NE(want[0], -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_LIST);
    form->aryList_.assign(3, DataList());
    form->aryList_[2] = {entry, other};
    form->page_ = 2;
    // There are two rows, so 2 lies past the end and stands for no selection.
    form->select_ = c.select;
    DrawScreen(*form);
    if (c.dateLabel) {
      // "達成日" from the box's left, 19.
      const auto label = Footer();
      EXPECT_GE(label[0], 19);
      EXPECT_LT(label[0], 23);
      EXPECT_LT(label[1], 19 + 3 * 12);
    } else {
      EXPECT_EQ(Footer(), hint);
    }
    // The date, dark, right-aligned at the box's right, 221: year/month/day
    // hour:minute:second, the minute and second zero-padded.
    const auto date = Span(215, kDark, 14);
    if (c.date) {
      EXPECT_EQ(date, want);
    } else {
      EXPECT_EQ(date[0], -1);
    }
  }
}

TEST_F(DrawQuest, AnOutingsStaminaCostMovesLeftForTwoDigitsAndTurnsRedBeyondTheStamina) {
  // The red number font 6 points a digit, the normal one 4.
  ComBank(165, 12, 6, 6);
  struct Case {
    const char* what;
    int32_t cost, stamina;
    int32_t firstX, digitW;  // the first digit's left and width
  } cases[] = {{"one digit", 5, 10, 143, 4},
               {"two digits: 2 points left", 12, 20, 141, 4},
               {"beyond the stamina: the red digits", 12, 5, 141, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto record = std::make_shared<QuestData>();
    record->questType_ = QuestData::QUESTTYPE_ADVENTURE;
    record->name_ = String(u"A");
    record->client_ = -1;
    record->costDefine_ = game::IntArray{0, c.cost};
    auto quest = std::make_shared<Quest>();
    quest->Init(record);
    quest->client_ = -1;
    quest->state_ = Quest::STATE_ACCEPT;
    App().save_->ints[AppData::SAVEI_STAMINA] = c.stamina;
    const auto form = List(0, {quest});
    form->mode_ = 0;
    DrawScreen(*form);
    // The first row's line at y 72: the cost from (L + 124, 76), L 19.
    const int32_t first = c.cost / 10 > 0 ? c.cost / 10 : c.cost;
    EXPECT_EQ(FrameAt(c.firstX, 77), first);
    EXPECT_NE(FrameAt(c.firstX - 1, 77), first);
    EXPECT_EQ(FrameAt(c.firstX + c.digitW - 1, 77), first);
    if (c.cost > 9) {
      // The second digit follows without a gap: for 12 in the normal font the 2 is at 141 + 4 =
      // 145, in the red one at 141 + 6 = 147.
      EXPECT_EQ(FrameAt(c.firstX + c.digitW, 77), c.cost % 10);
    }
  }
}

TEST_F(DrawQuest, TheRowsShownAreMarkedReadByTheScreensNextUpdate) {
  std::vector<QuestPtr> quests;
  // Six quests against four visible rows leave one unread on either side when the list is scrolled
  // by one.
  for (int32_t i = 0; i < 6; ++i) quests.push_back(Collection(Quest::STATE_POST, 999));
  const auto form = Open(std::make_shared<SubForm>(SubForm::TYPE_QUEST_LIST));
  const auto shown = List(1, quests);
  // The copied packs still point to the quests above, which is how the marks are seen on them
  // later.
  form->aryList_ = shown->aryList_;
  form->page_ = 1;
  form->scrollValue_ = 1;
  const auto areas = Of(DrawScreen(*form), GameView::ID_SLIST);
  // Four rows from the scroll position, each a touch area of its index.
  ASSERT_EQ(areas.size(), 4u);
  for (int32_t n = 0; n < 4; ++n) EXPECT_EQ(areas[static_cast<size_t>(n)].value, GameView::VALUE_SELECT | (n + 1));
  for (const auto& q : quests) EXPECT_FALSE(q->read_) << "the drawing writes nothing";
  // The marks are written by the update, not by the drawing, so one update runs between the two
  // checks.
  Frame();
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(quests[static_cast<size_t>(i)]->read_, i >= 1 && i <= 4) << "quest " << i;
}

TEST_F(DrawQuest, ThePrizeLineShowsAPrizeTextAloneOrTheFirstPrizeWithItsIcon) {
  const auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_INFO);
  const int32_t item0 = AppData::PackElementsInfo({0, -1, -1, items_[0]->id_});
  const int32_t item1 = AppData::PackElementsInfo({0, -1, -1, items_[1]->id_});
  struct Case {
    const char* what;
    const char16_t* prizeText;
    std::vector<std::vector<int32_t>> prizes;
    int32_t icon;  // the icon frame at the line's start, -1 none
    bool text;
  } cases[] = {
      {"a prize text goes before the prizes", u"Gold bar", {{Quest::PRIZETYPE_PACK, item0, 1}}, -1, true},
      {"the first prize only", u"", {{Quest::PRIZETYPE_PACK, item1, 2}, {Quest::PRIZETYPE_PACK, item0, 1}}, 3, true},
      {"a row of another kind: an empty line", u"", {{5, item0, 1}}, -1, false},
      {"no prize", u"", {}, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto quest = Collection(Quest::STATE_POST, 1);
    quest->data_->prizeText_ = String(c.prizeText);
    quest->prizeList_ = game::IntTable(static_cast<int32_t>(c.prizes.size()));
    for (size_t i = 0; i < c.prizes.size(); ++i) {
      quest->prizeList_[static_cast<int32_t>(i)] = game::IntArray{c.prizes[i][0], c.prizes[i][1], c.prizes[i][2]};
    }
    Draw([&](orvel::Graphics& gr) { form->DrawQuestPrize(gr, 30, 50, 150, quest); });
    // The icon is looked for one point above the line's y of 50. The second case expects 3 because
    // item1's row comes first, whatever stands behind it.
    EXPECT_EQ(FrameAt(30, 49), c.icon);
    EXPECT_EQ(Count(0, 40, 240, 30, kDark) > 0, c.text);
    // With no icon the text itself begins at the line's start; up to 3 points are allowed for the
    // blank edge of the first letter.
    if (c.icon == -1 && c.text) {
      const int32_t first = Span(50, kDark, 14)[0];
      EXPECT_GE(first, 30) << "the text from the line's start";
      EXPECT_LT(first, 34);
    }
  }
}

TEST_F(DrawQuest, ARightAnchoredPrizeLineIsPlacedByTheWidthWhenItsTextIsWider) {
  const auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_INFO);
  const int32_t item0 = AppData::PackElementsInfo({0, -1, -1, items_[0]->id_});
  auto quest = Collection(Quest::STATE_POST, 1);
  quest->prizeList_ = game::IntTable(1);
  quest->prizeList_[0] = game::IntArray{Quest::PRIZETYPE_PACK, item0, 1};
  // The full line is the name's width plus 20 points for the icon in front.
  const int32_t line = g.StringWidth(items_[0]->GetName(-1)) + 20;
  struct Case {
    const char* what;
    int32_t width, iconX;
  } cases[] = {{"room for the line: placed by the line", line + 40, 200 - line},
               {"a narrow width: placed by the width", line - 10, 200 - (line - 10)}};
  // With a line of 80, the first case gives a width of 120 and the icon starts at 200 - 80 = 120.
  // The second gives a width of 70 and starts at 130, so the start stays inside the width although
  // the line is 10 points longer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Draw([&](orvel::Graphics& gr) {
      form->DrawQuestPrize(gr, 200, 50, c.width, quest, orvel::Graphics::ANCHOR_RIGHT);
    });
    EXPECT_EQ(FrameAt(c.iconX, 49), 2);
    EXPECT_EQ(FrameAt(c.iconX - 1, 49), -1);
  }
}

TEST_F(DrawQuest, TheDetailsOfferTheCommandOfTheQuestsState) {
  struct Case {
    const char* what;
    int32_t state, wanted;
    bool command;
    Rgb line;  // the colour of the state line at the footer, when no command
  } cases[] = {
      {"posted: take it on", Quest::STATE_POST, 999, true, {}},
      {"accepted, met: hand it in", Quest::STATE_ACCEPT, 0, true, {}},
      {"accepted: cancel", Quest::STATE_ACCEPT, 999, true, {}},
      {"completed: a line, no command", Quest::STATE_COMPLETED, 0, false, kDark},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto quest = Collection(c.state, c.wanted);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_INFO);
    form->ary1_ = {Entry(quest)};
    form->page_ = 0;
    form->arg1_ = 0;
    const auto areas = Of(DrawScreen(*form), GameView::ID_DLGCMD);
    // Posted, met and unmet quests each give exactly one command area; a completed one gives none
    // and must show its dark line instead.
    EXPECT_EQ(areas.size(), c.command ? 1u : 0u);
    if (!c.command) {
      EXPECT_GT(Count(0, 196, 240, 14, c.line), 0);
    }
  }
}

}  // namespace
}  // namespace gametest
