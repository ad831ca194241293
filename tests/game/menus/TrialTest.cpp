// The trials and the compensations: the list's first visit and its leave,
// the result's reveal, its medal counter and its prize event by the number
// achieved; the compensation texts as they read, the gifts they may run
// and the screen that drains them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData2.h"
#include "game/data/BaseData.h"
#include "game/data/EventData.h"
#include "game/menus/SubFormTrial.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/model/TrialEvent.h"
#include "tests/game/menus/ScreenTable.h"
#include "tests/support/StoppingFileIo.h"

namespace gametest {
namespace {

using game::AppData2;
using game::EventData;
using game::IntArray;
using game::TrialEvent;
using Trials = game::SubForm::Trials;

// Copies an array into a vector, which gtest can compare and print element by element. A null
// array comes out empty, the same as an array of length 0, so a test that cares about the
// difference has to check IsNull on its own.
std::vector<int32_t> Vec(const IntArray& a) {
  std::vector<int32_t> v;
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) v.push_back(a[i]);
  return v;
}

class TrialScreens : public ScreenTable {
 protected:
  // A running series of seven trials, the first `achieved` of them
  // achieved, trial i paying 10 * (i + 1) medals.
  void Series(int32_t achieved) {
    // A reference to the app's own array, so the assignment below replaces the trials that a
    // screen opened afterwards reads.
    auto& trials = App().trialEvents_;
    trials = sys::Array<std::shared_ptr<TrialEvent>>(7);
    for (int32_t i = 0; i < 7; ++i) {
      auto t = std::make_shared<TrialEvent>();
      t->achieve_ = i < achieved;
      t->medal_ = 10 * (i + 1);
      // A count below its goal keeps a missed trial missed.
      t->terms_ = 1;
      t->day_ = i;
      trials[i] = t;
    }
    // State 1 is what a first visit to the list leaves behind; closing the result turns it to -1.
    App().save_->lngs[AppData::SAVEL_TRIAL_STATE] = 1;
  }
  // The counts add up over a whole test, so callers compare with a count taken beforehand instead
  // of expecting a fixed number.
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
};

// Five prize events cover eight results: none achieved runs 604, one to three 605, four or five
// 606, six 607 and all seven 608.
TEST_F(TrialScreens, TheResultsPrizeEventFollowsTheNumberAchieved) {
  const struct {
    int32_t achieved;
    int32_t event;
  } cases[] = {{0, 604}, {1, 605}, {2, 605}, {3, 605}, {4, 606}, {5, 606}, {6, 607}, {7, 608}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.achieved);
    Series(c.achieved);
    // Neighbouring cases share an event, as 1, 2 and 3 share 605, so its count is already above
    // zero when the later ones begin.
    const int32_t runs = Runs(c.event);
    const auto form = Open(SubForm::TYPE_TRIAL_RESULT);
    ASSERT_EQ(form->qlist1_.size(), 7u);
    // Select held through the reveal (clicked in every frame).
    for (int32_t i = 0; i < 80 && form->select_ < 7; ++i) Press(Canvas::KEY_SELECT);
    // One update without select: the finished reveal must stay on the stack until a new press
    // closes it.
    Frame();
    ASSERT_EQ(form->select_, 7) << "every row revealed";
    EXPECT_TRUE(OnStack(form));
    Press(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(Runs(c.event), runs + 1);
    // The first trials are the achieved ones, so the sum runs from the smallest prize: four
    // achieved pay 10 + 20 + 30 + 40 = 100.
    int32_t medals = 0;
    for (int32_t i = 0; i < c.achieved; ++i) medals += 10 * (i + 1);
    EXPECT_EQ(form->value2_, medals);
    EXPECT_EQ(App().save_->lngs[AppData::SAVEL_TRIAL_STATE], -1);
    // The wait ends 3600000 ms, one hour, after the close. The equality is exact, so it holds only
    // while the clock gives the screen and this line the same time.
    EXPECT_EQ(App().save_->lngs[AppData::SAVEL_TRIAL_WAIT], AppData::GetTimeMillis() + 3600000);
  }
}

TEST_F(TrialScreens, TheRevealJudgesEachRowAtItsFrameAndTheCounterFollowsAtHalfTheRate) {
  // Only the first row pays, so the total can only go from 0 to 10 and the step at which it does
  // so is plain to see.
  Series(1);
  const auto form = Open(SubForm::TYPE_TRIAL_RESULT);
  EXPECT_EQ(form->select_, -1);
  // Five updates pass with no row chosen. The sixth picks row 0 and already counts as that row's
  // first step.
  Frames(5);
  EXPECT_EQ(form->select_, -1) << "the opening pause";
  EXPECT_EQ(form->frame_, 5);
  Frame();
  EXPECT_EQ(form->select_, 0);
  EXPECT_EQ(form->qlist1_[0][0], 1) << "the pause's last step starts the first row";
  // The row stands at 1, so 21 more updates bring it to 22, the last step before the judging; the
  // single update after that makes 23.
  Frames(21);
  EXPECT_EQ(form->value2_, 0);
  Frame();
  EXPECT_EQ(form->qlist1_[0][0], 23);
  EXPECT_EQ(form->value2_, 10) << "judged at frame 23";
  EXPECT_EQ(form->value1_, 1) << "the counter starts on the judging step";
  // From step 23 to step 27 the counter gains 4 / 2 = 2 on top of the 1 it began with.
  Frames(4);
  EXPECT_EQ(form->value1_, 3) << "one medal every second step";
  // 27 + 13 = 40: the step that completes the row also moves the selection on, and the next row's
  // own count is still 0.
  Frames(13);
  EXPECT_EQ(form->qlist1_[0][0], 40);
  EXPECT_EQ(form->select_, 1) << "the next row after frame 39";
  EXPECT_EQ(form->qlist1_[1][0], 0);

  // Select down: five steps in one update.
  const int32_t before = form->qlist1_[1][0];
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(form->qlist1_[1][0], before + 5);
  EXPECT_TRUE(OnStack(form)) << "select ends nothing before every row is revealed";
}

TEST_F(TrialScreens, TheListsFirstVisitStartsASeriesAndLaterVisitsGreet) {
  const struct {
    const char* what;
    int64_t state;
    bool firstEventRan;
    int32_t event;
  } cases[] = {{"the first visit ever", 0, false, 601},
               {"the first visit after the introduction", 0, true, 602},
               {"a later visit", 1, true, 609},
               {"a visit between series", -1, true, 609}};
  // A visit can leave a changed state, a counted event and a filled trial array, so each case sets
  // all three again before it opens the list.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    App().save_->lngs[AppData::SAVEL_TRIAL_STATE] = c.state;
    // With state 0, this count alone decides between events 601 and 602.
    App().eventNum_[601] = c.firstEventRan ? 1 : 0;
    App().trialEvents_ = sys::Array<std::shared_ptr<TrialEvent>>();
    // Read after the line that sets the count of 601, since in the first case that is the very
    // count compared.
    const int32_t runs = Runs(c.event);
    const auto form = Open(SubForm::TYPE_TRIAL_LIST);
    EXPECT_EQ(Runs(c.event), runs + 1);
    EXPECT_EQ(form->chara_, game::RecordAt(App().characters_, 35));
    const bool started = c.state == 0;
    // Only state 0 is changed, to 1. A visit between series keeps its -1 and finds no trials made.
    EXPECT_EQ(App().save_->lngs[AppData::SAVEL_TRIAL_STATE], started ? 1 : c.state);
    EXPECT_EQ(!App().trialEvents_.IsNull(), started) << "a series starts on the first visit only";
    // Leaves the list before the next case opens its own.
    EXPECT_TRUE(PressLabel("戻る"));
  }
}

TEST_F(TrialScreens, LeavingTheListClearsTheNewMarksOfTheTrialsReadOnly) {
  Series(0);
  // The trials are shared objects, so the marks set here are the ones the screen clears and the
  // ones read again after it closes.
  auto& trials = App().trialEvents_;
  for (int32_t i = 0; i < 7; ++i) {
    trials[i]->new_ = true;
    trials[i]->read_ = i % 2 == 0;
  }
  const auto form = Open(SubForm::TYPE_TRIAL_LIST);
  Frames(3);
  const int32_t exits = Runs(AppData2::EVENT_TRIALMAN_EXIT);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(Runs(AppData2::EVENT_TRIALMAN_EXIT), exits + 1);
  // Trials 0, 2, 4 and 6 were read and lose the mark; 1, 3 and 5 keep it.
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(trials[i]->new_, i % 2 != 0) << "trial " << i;
}

TEST(CompensationText, ReadsItsScriptTextsAndNumbers) {
  // Bars part the fields: script, texts, numbers, with further ones ignored. Blanks around a piece
  // are dropped. Texts are joined by tabs; empty pieces before the first text vanish while one
  // between two texts stays, so ",,a,,b" gives a, tab, tab, b. An absent field is null, but a
  // present and empty one, as in "28||", is empty and not null.
  const struct {
    const char* text;
    std::vector<int32_t> script;
    bool hasTexts;
    std::u16string texts;
    bool hasNumbers;
    std::vector<int32_t> numbers;
  } cases[] = {
      {"27,5,1|a, b|4,5", {27, 5, 1}, true, u"a\tb", true, {4, 5}},
      {"30,1|,x", {30, 1}, true, u"x", false, {}},
      {"30,1|,,a,,b", {30, 1}, true, u"a\t\tb", false, {}},
      {"31, 3 ", {31, 3}, false, u"", false, {}},
      {" 0 , 50 | t |7|ignored|too", {0, 50}, true, u"t", true, {7}},
      {"28||", {28}, true, u"", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Trials::Compensation gift = Trials::ParseCompensation(orvel::String(c.text));
    EXPECT_EQ(Vec(gift.script), c.script);
    EXPECT_EQ(!gift.texts.IsNull(), c.hasTexts);
    if (c.hasTexts) {
      EXPECT_EQ(std::u16string(gift.texts.View()), c.texts);
    }
    // Vec shows null and empty alike, so this check is what tells an absent numbers field from an
    // empty one.
    EXPECT_EQ(!gift.numbers.IsNull(), c.hasNumbers);
    EXPECT_EQ(Vec(gift.numbers), c.numbers);
  }
  // A word in the script, an empty number between commas, a word in the numbers field, and a value
  // above the int32_t limit of 2147483647. The empty text field of the third is allowed, so its
  // "y" is what throws.
  for (const char* bad : {"x,1", "30,,1", "30,1||4,y", "30,99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Trials::ParseCompensation(orvel::String(bad)), std::exception);
  }
}

class CompensationRules : public ScreenTable {
 protected:
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
};

TEST_F(CompensationRules, OnlyTheListedGiftsWithinTheirBoundsMayRun) {
  // A script value from here on stands for an entry of the numbers field: "30,ref||250" becomes
  // the row {30, 250}, and with no numbers to read it is refused.
  const int32_t ref0 = EventData::ARGUMENT_FIRST;
  // The rows for commands 27 and 10 name item 0, so they could not be accepted if the content
  // lacked it.
  ASSERT_TRUE(App().itemData_.Length() > 0 && App().itemData_[0]) << "the content has item 0";
  const std::string item = "0";
  const std::string ref = std::to_string(ref0);
  const struct {
    std::string text;
    bool runs;
    std::vector<int32_t> row;
  } cases[] = {
      {"0,500", true, {0, 500}},
      {"0,-500", false, {}},
      {"0,500,7", false, {}},
      {"0,10000001", false, {}},
      {"30,100", true, {30, 100}},
      {"31,10", true, {31, 10}},
      {"31,1001", false, {}},
      {"31,10,3", false, {}},
      {"27," + item + ",2", true, {27, 0, 2}},
      {"27," + item + ",0", false, {}},
      {"27,60000,1", false, {}},
      {"28", true, {28}},
      {"28,1", false, {}},
      {"10," + item, true, {10, 0}},
      {"34,-5", false, {}},
      {"30," + ref + "||250", true, {30, 250}},
      {"30," + ref, false, {}},
      {"1,5", false, {}},
      {"8,1", false, {}},
      {"23,0", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    orvel::String why;
    // Every text in this table parses, even the empty one, so each refusal here comes from the
    // check and not from an exception.
    const auto row = Trials::CheckCompensation(Trials::ParseCompensation(orvel::String(c.text.c_str())), why);
    // An ASSERT, because the row is dereferenced below and must hold a value there.
    ASSERT_EQ(row.has_value(), c.runs) << why.ToUtf8();
    if (c.runs) {
      EXPECT_EQ(Vec(*row), c.row);
    } else {
      EXPECT_FALSE(why.IsNull() || why.Length() == 0) << "a refusal says why";
    }
  }
}

TEST_F(CompensationRules, TheScreenRunsTheAllowedGiftsOneAnUpdateAndClosesOnceDrained) {
  // The app's own list, which the screen empties while it runs; its size shows how many texts are
  // still waiting.
  auto& texts = App().compensations_;
  const int64_t money = App().save_->lngs[AppData::SAVEL_MONEY];
  const int32_t points = App().save_->ints[AppData::SAVEI_POINT];
  const int32_t events = Runs(5);
  texts = {orvel::String(u"30,100"), orvel::String(u"1,5"), orvel::String(u"not a text"),
           orvel::String(u"0,-1000"), orvel::String(u"0,700")};
  const auto form = Open(SubForm::TYPE_COMPENSATION);
  Frame();
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_POINT], points + 100);
  EXPECT_EQ(texts.size(), 4u) << "one text an update";
  // Four updates for the four texts left: a refused or unreadable text takes an update and leaves
  // the list just like one that is given.
  Frames(4);
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(Runs(5), events) << "the event command is refused";
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], money + 700) << "nothing taken, the gift given";
  EXPECT_TRUE(OnStack(form));
  Frame();
  EXPECT_FALSE(OnStack(form)) << "closes in the update that finds the list empty";
}

TEST_F(CompensationRules, ASaveThatFailsAfterTheDrainReloadsEachTextWithItsGiftOrWithout) {
  App().compensations_ = {orvel::String(u"30,100")};
  // Puts a save on record in which the text waits and its gift is not given. The writer has to be
  // idle before the failing file access is installed, or this save could be the one that is cut.
  App().SaveGame(false, true);
  orvel::SaveWriter::Instance().AwaitIdle();
  const int32_t points = App().save_->ints[AppData::SAVEI_POINT];
  const auto form = Open(SubForm::TYPE_COMPENSATION);
  // Gives the gift and removes the text in memory, while the record still holds both as they were.
  Frame();
  ASSERT_EQ(App().save_->ints[AppData::SAVEI_POINT], points + 100);
  const auto io = testsupport::StoppingIo::AtStep(0, testsupport::StoppingIo::How::Fail);
  orvel::FileIo::Install(io);
  try {
    // This update finds the list empty, closes the screen and saves. The wait lets that write
    // reach the cut, so the update after it runs with the failure already there.
    Frame();
    orvel::SaveWriter::Instance().AwaitIdle();
    Frame();
  } catch (const std::exception&) {
    // The save failed; the game goes on.
  }
  // Normal file access has to be back before the load below reads the record.
  orvel::FileIo::Install(nullptr);
  // Without this the test could pass on a save that was never disturbed.
  EXPECT_TRUE(io->Stopped()) << "the closing save was cut";
  EXPECT_FALSE(OnStack(form));
  App().LoadGame(0, orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1));
  // Whatever the saves kept: the text waits and its gift is not held, or
  // the text is gone and its gift held; never one without the other.
  const int32_t held = App().save_->ints[AppData::SAVEI_POINT];
  const size_t waiting = App().compensations_.size();
  // With 500 points before, a load may show one text and 500, or no text and 600. One text with
  // 600 would give the gift twice; no text with 500 would lose it.
  EXPECT_TRUE((waiting == 1 && held == points) || (waiting == 0 && held == points + 100))
      << waiting << " texts waiting, " << held - points << " points given";
}

}  // namespace
}  // namespace gametest
