// The minstrel: the story event each visit tells (the first, no rise, the
// category that rose most, with its name and the rise), the score kept in
// the system save and the visit remembered, the count-up, the choice that
// opens after it, the rankings, and the registration refused at 0 points
// or started on the screen's worker.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/sys/Clock.h"
#include "framework/forms/FormBase.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/AreaData.h"
#include "game/data/DecorationData.h"
#include "game/menus/SubFormMinstrel.h"
#include "game/menus/SubFormThread.h"
#include "tests/game/menus/MenuWorld.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::AppData;
using game::AppData2;
using game::LongTable;

// A data folder that takes no file, as a full disk.
class MinstrelFullDisk : public orvel::FileIo {
 public:
  // Counts the attempt before throwing, so a test can tell a refused write from one that was never
  // tried. ThrowErrno leaves by exception, so the function needs no return value.
  int OpenForWrite(const std::filesystem::path& path) override {
    ++refused_;
    ThrowErrno(ENOSPC, "cannot write", path);
  }
  int refused_ = 0;
};

// Fixture shared by the tests below. They set points through the saved money, open the screen or
// call TaleOf directly, then read the form's fields and the shared App() state. That state carries
// over between passes of a loop, so looping tests set what they depend on again in each pass.
class MinstrelScreen : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    AddEvents({AppData2::EVENT_MINSTREL_FIRST, AppData2::EVENT_MINSTREL_KEEP, AppData2::EVENT_MINSTREL_GOLDUP,
               AppData2::EVENT_MINSTREL_RANKUP, AppData2::EVENT_MINSTREL_DECO, AppData2::EVENT_MINSTREL_STAGE,
               AppData2::EVENT_MINSTREL_EXIT, AppData2::EVENT_MINSTREL_SCORE});
    App().save_->strs[AppData::SAVES_NAME] = orvel::String(u"空の団");
  }
  void TearDown() override {
    // Thread bodies outlive the test body that set them, and one below captures a local by
    // reference. Dropping them here keeps a later test from running a body whose captured variable
    // is gone.
    SubForm::ResetThreadBodiesForTest();
    MenuWorld::TearDown();
  }
  // Play points: rank, money, decorations, stages each as {count, points}.
  static LongTable Details(int64_t rank, int64_t money, int64_t deco, int64_t stage) {
    // The row index is the category used throughout: 0 rank, 1 money, 2 decorations, 3 stages.
    // Column 1 holds the points that the rises are taken from; the counts in column 0 stay the
    // same in every case.
    LongTable d(4);
    d[0] = game::LongArray{1, rank};
    d[1] = game::LongArray{20, money};
    d[2] = game::LongArray{0, deco};
    d[3] = game::LongArray{0, stage};
    return d;
  }
  // Sets the remembered visit as a whole: the total must equal the sum of the four point columns.
  // Details(2000, 500, 0, 0) gives 2500.
  void LastVisit(const LongTable& d) {
    int64_t sum = 0;
    for (int32_t c = 0; c < 4; ++c) {
      App().lastPlayPointDetails_[static_cast<size_t>(c)] = {d[c][0], d[c][1]};
      sum += d[c][1];
    }
    App().lastPlayPoint_ = sum;
  }
  // Marks the first-visit event as already run, so the next opening counts as a return visit.
  void Visited() { App().eventNum_[AppData2::EVENT_MINSTREL_FIRST] = 1; }
  // Money making points of play points.
  void Money(int64_t points) { App().save_->lngs[AppData::SAVEL_MONEY] = points * 20; }
  // Updates until the count-up has ended and the choice is open.
  void ToTheChoice(const SubForm& form) {
    // The limit of 300 updates turns a count that never ends into a failure instead of a hang. The
    // assertion returns from this helper only, not from the calling test.
    for (int32_t i = 0; i < 300 && !form.switch1_; ++i) Step();
    ASSERT_TRUE(form.switch1_) << "the choice opened";
  }
};

// Calls TaleOf without opening the screen, so each row controls both the remembered and the
// current points. The decoration is stored under id 3 and the area under id 2, the ids the rows
// below refer to.
TEST_F(MinstrelScreen, EachVisitTellsTheEventOfTheCategoryThatRoseMost) {
  auto deco = std::make_shared<game::DecorationData>();
  deco->name_ = orvel::String(u"翼章");
  Put(App().decorationData_, 3, deco);
  auto area = std::make_shared<game::AreaData>();
  area->name_ = orvel::String(u"北の海");
  Put(App().areaData_, 2, area);
  struct Case {
    const char* what;
    bool visited;
    LongTable last;
    LongTable now;
    // For both ids, -1 means nothing is remembered since the last visit.
    int32_t decoId;
    int32_t areaId;
    int32_t event;
    // The name, a tab, then the rise with thousands separators. The name is empty for rank and
    // money, and the rise reads 0 when nothing rose.
    std::u16string text;
  };
  // A rise is now minus last for one category. In the rank row, rank rises 2000 and money 100, so
  // rank is told. Without a remembered id, the 25000 of a decoration is passed over and money's
  // 100 wins. On a tie of 5000 the stage goes before money. A fall from 900 to 500 counts as no
  // rise.
  const Case cases[] = {
      {"the first visit whatever the points", false, Details(0, 0, 0, 0), Details(2000, 500, 0, 0), -1, -1,
       AppData2::EVENT_MINSTREL_FIRST, u"\t0"},
      {"no rise", true, Details(2000, 500, 0, 0), Details(2000, 500, 0, 0), -1, -1, AppData2::EVENT_MINSTREL_KEEP,
       u"\t0"},
      {"a fall", true, Details(2000, 900, 0, 0), Details(2000, 500, 0, 0), -1, -1, AppData2::EVENT_MINSTREL_KEEP,
       u"\t0"},
      {"money only", true, Details(2000, 500, 0, 0), Details(2000, 3500, 0, 0), -1, -1,
       AppData2::EVENT_MINSTREL_GOLDUP, u"\t3,000"},
      {"the rank over a smaller rise of money", true, Details(0, 500, 0, 0), Details(2000, 600, 0, 0), -1, -1,
       AppData2::EVENT_MINSTREL_RANKUP, u"\t2,000"},
      {"a decoration awarded since", true, Details(0, 0, 0, 0), Details(0, 100, 25000, 0), 3, -1,
       AppData2::EVENT_MINSTREL_DECO, u"翼章\t25,000"},
      {"money over a decoration", true, Details(0, 0, 0, 0), Details(0, 30000, 25000, 0), 3, -1,
       AppData2::EVENT_MINSTREL_GOLDUP, u"\t30,000"},
      {"a decoration's points not remembered", true, Details(0, 0, 0, 0), Details(0, 100, 25000, 0), -1, -1,
       AppData2::EVENT_MINSTREL_GOLDUP, u"\t100"},
      {"a stage cleared, equal to money", true, Details(0, 0, 0, 0), Details(0, 5000, 0, 5000), -1, 2,
       AppData2::EVENT_MINSTREL_STAGE, u"北の海\t5,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set in both directions, since the flag would otherwise keep its value from the row before.
    App().eventNum_[AppData2::EVENT_MINSTREL_FIRST] = c.visited ? 1 : 0;
    LastVisit(c.last);
    App().playPointDecoId_ = c.decoId;
    App().playPointDecoRank_ = 0;
    App().playPointClearArea_ = c.areaId;
    int64_t points = 0;
    for (int32_t k = 0; k < 4; ++k) points += c.now[k][1];
    const auto tale = SubForm::Minstrel::TaleOf(c.now, points);
    EXPECT_EQ(tale.event, c.event);
    EXPECT_EQ(tale.text.ToUtf8(), orvel::String(c.text).ToUtf8());
  }
}

TEST_F(MinstrelScreen, TheVisitKeepsTheScoreInTheSystemSaveAndMovesTheLastVisitOn) {
  Money(1234);
  // Values other than the cleared ones, so the checks for -1 and 0 further down prove that the
  // visit resets them.
  App().playPointDecoId_ = 4;
  App().playPointDecoRank_ = 2;
  App().playPointClearArea_ = 1;
  App().playPointClearStage_ = 3;
  const int32_t first = Runs(AppData2::EVENT_MINSTREL_FIRST);
  const auto form = Open(SubForm::TYPE_MINSTREL);
  const int64_t points = App().GetPlayPoint();
  // The total comes from money alone here: 24680 money at 20 per point.
  ASSERT_EQ(points, 1234) << "rank 1 counts 0";
  EXPECT_EQ(form->valueL1_, points);
  EXPECT_EQ(Runs(AppData2::EVENT_MINSTREL_FIRST), first + 1);
  EXPECT_EQ(App().sysSave_->lngs[AppData::SYSSAVEL_PLAYSCORE], points);
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_PLAYSCORE_NAME].ToUtf8(), "空の団");
  EXPECT_EQ(App().lastPlayPoint_, points);
  EXPECT_EQ(App().lastPlayPointDetails_[1][1], 1234);
  EXPECT_EQ(App().lastPlayPointDetails_[1][0], 1234 * 20);
  EXPECT_EQ(App().playPointDecoId_, -1);
  EXPECT_EQ(App().playPointDecoRank_, 0);
  EXPECT_EQ(App().playPointClearArea_, -1);
  EXPECT_EQ(App().playPointClearStage_, -1);
  ASSERT_EQ(form->qlistL1_.Length(), 4);
  EXPECT_EQ(form->qlistL1_[1][SubForm::MINSTREL_RAW], 1234 * 20);
  // Nothing is counted at opening, so the part left is still the full points.
  EXPECT_EQ(form->qlistL1_[1][SubForm::MINSTREL_LEFT], 1234);
  EXPECT_EQ(form->qlistL1_[0][SubForm::MINSTREL_STEP], 1) << "no points still count in steps of 1";
  // The written system save holds the score.
  App().sysSave_->lngs[AppData::SYSSAVEL_PLAYSCORE] = 0;
  // The score in memory was zeroed just before, so 1234 can only come back from the stored file.
  ASSERT_TRUE(App().LoadSystem(game::ByteArray()));
  EXPECT_EQ(App().sysSave_->lngs[AppData::SYSSAVEL_PLAYSCORE], points);
}

TEST_F(MinstrelScreen, AFailedWriteOfTheScoreLeavesTheOldRecordAndTheNextSaveWritesIt) {
  // Puts a good record with score 0 on disk before the failing write, giving the later load
  // something to find.
  App().TrySaveSystem();
  Money(1234);
  const auto failing = std::make_shared<MinstrelFullDisk>();
  // The failing store is in place only while the screen opens, which is when the score is written.
  // The saves after it need the normal store back.
  orvel::FileIo::Install(failing);
  const auto form = Open(SubForm::TYPE_MINSTREL);
  orvel::FileIo::Install(nullptr);
  ASSERT_GT(failing->refused_, 0) << "the write was refused";
  EXPECT_EQ(Top(), form) << "the visit goes on";
  EXPECT_EQ(App().sysSave_->lngs[AppData::SYSSAVEL_PLAYSCORE], 1234) << "kept for the next save";
  // A start from the disk finds the old record whole.
  const auto kept = App().sysSave_;
  // Loading puts another object in sysSave_, so the pointer kept above still holds 1234 while the
  // loaded one shows 0.
  ASSERT_TRUE(App().LoadSystem(game::ByteArray()));
  EXPECT_EQ(App().sysSave_->lngs[AppData::SYSSAVEL_PLAYSCORE], 0);
  // Returns to the running game's state, in which the score is in memory but not yet on disk.
  App().sysSave_ = kept;
  App().TrySaveSystem();
  ASSERT_TRUE(App().LoadSystem(game::ByteArray()));
  EXPECT_EQ(App().sysSave_->lngs[AppData::SYSSAVEL_PLAYSCORE], 1234);
}

TEST_F(MinstrelScreen, ANewHighScoreIsMarkedOnlyAboveTheOldOne) {
  struct Case {
    int64_t high;
    int32_t marked;
    int64_t after;
  };
  // The comparison is strict: 1000 points beat 999, but equal a high of 1000 without a mark.
  // Against 5000 the old high stays.
  for (const Case& c : {Case{999, 1, 1000}, Case{1000, 0, 1000}, Case{5000, 0, 5000}}) {
    SCOPED_TRACE(c.high);
    Money(1000);
    App().playPointHighScore_ = c.high;
    const auto form = Open(SubForm::TYPE_MINSTREL);
    EXPECT_EQ(form->value4_, c.marked);
    EXPECT_EQ(App().playPointHighScore_, c.after);
    // Closes the screen fully before the next pass opens a new one with its own high score.
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(MinstrelScreen, ThePointsCountUpAfterAPauseThenTheChoiceOpensAndTellsTheScoreOnce) {
  Visited();
  Money(100000);
  const auto form = Open(SubForm::TYPE_MINSTREL);
  // Ten updates stay within the pause, the eleventh switches the mode without counting, and the
  // twelfth adds the first step.
  for (int32_t i = 0; i < 10; ++i) Step();
  EXPECT_EQ(form->mode_, 0);
  Step();
  EXPECT_EQ(form->mode_, 1) << "the pause ends at the 11th update";
  Step();
  EXPECT_EQ(form->valueL2_, 5000) << "counted in steps: 100000 points in 20";
  ToTheChoice(*form);
  EXPECT_EQ(form->valueL2_, 100000);
  EXPECT_EQ(form->qlistL1_[1][SubForm::MINSTREL_SHOWN], 100000);
  EXPECT_EQ(Runs(AppData2::EVENT_MINSTREL_SCORE), 1);
  Forms().Pop(form);
  Forms().ExecuteInitAndFinish();
  // The points are unchanged on this second visit, so the count runs again but the score event
  // must not.
  const auto again = Open(SubForm::TYPE_MINSTREL);
  ToTheChoice(*again);
  EXPECT_EQ(Runs(AppData2::EVENT_MINSTREL_SCORE), 1) << "told once";
}

// A category counts up in 10 steps at no points to 60 at 500000 or more,
// a step at least 1: the first update of the count adds one step.
TEST_F(MinstrelScreen, ACategorysStepGrowsWithItsPointsFromTenToSixtySteps) {
  // The number of steps grows evenly, by one for each 10000 points: 100000 gives 10 + 10 = 20 and
  // 250000 gives 35, a step of 7142 after integer division. 600000 would give 70 but is held at
  // 60. For 5 points, 5 / 10 is 0, raised to 1.
  const struct {
    int64_t points;
    int64_t step;
  } cases[] = {{5, 1}, {100000, 100000 / 20}, {250000, 250000 / 35}, {600000, 600000 / 60}};
  Visited();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    Money(c.points);
    const auto form = Open(SubForm::TYPE_MINSTREL);
    EXPECT_EQ(form->qlistL1_[1][SubForm::MINSTREL_STEP], c.step);
    for (int32_t i = 0; i < 11; ++i) Step();
    ASSERT_EQ(form->mode_, 1);
    Step();
    EXPECT_EQ(form->qlistL1_[1][SubForm::MINSTREL_SHOWN], c.step);
    // What is shown and what is left add up to the category's points after each step.
    EXPECT_EQ(form->qlistL1_[1][SubForm::MINSTREL_LEFT], c.points - c.step);
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(MinstrelScreen, SelectCutsThePausesAndTheCountAndOnlyThenWorksTheChoice) {
  Visited();
  Money(100000);
  const auto form = Open(SubForm::TYPE_MINSTREL);
  // Each press moves on by one stage: the first ends the pause, the second finishes the count at
  // the full total, the third opens the choice.
  Step(Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 1);
  Step(Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 2);
  EXPECT_EQ(form->valueL2_, 100000);
  Step(Canvas::KEY_SELECT);
  EXPECT_TRUE(form->switch1_);
  EXPECT_EQ(Top(), form) << "the press that opens the choice chooses nothing";
  // A select on the open choice starts the registration, so an idle thread state shows that this
  // press was not used twice.
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
}

TEST_F(MinstrelScreen, TheBackLabelClosesAndSaysFarewellOnlyOnceTheChoiceIsOpen) {
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "the choice open" : "while counting");
    Visited();
    const auto form = Open(SubForm::TYPE_MINSTREL);
    if (open) ToTheChoice(*form);
    // Event runs add up over both passes, so only the difference across the press is compared.
    const int32_t farewells = Runs(AppData2::EVENT_MINSTREL_EXIT);
    Soft(1);
    EXPECT_NE(Top(), form);
    EXPECT_EQ(form->result_, -1);
    EXPECT_EQ(Runs(AppData2::EVENT_MINSTREL_EXIT) - farewells, open ? 1 : 0);
  }
}

TEST_F(MinstrelScreen, TheRankingsButtonOpensTheRankingsOfKindOne) {
  int32_t asked = -1;
  auto ranking = std::make_shared<Base>();
  SubForm::OnlineScreens screens;
  // Records the kind passed in and hands back a known form, so the test can check both the
  // argument and which form ends up on top.
  screens.ranking = [&asked, ranking](int32_t kind) -> std::shared_ptr<orvel::FormBase> {
    asked = kind;
    return ranking;
  };
  SubForm::SetOnlineScreens(std::move(screens));
  const auto form = Open(SubForm::TYPE_MINSTREL);
  ToTheChoice(*form);
  // The choice opens on registration, at 0; one move right selects the rankings, at 1.
  Step(Canvas::KEY_RIGHT);
  EXPECT_EQ(form->select_, 1);
  Step(Canvas::KEY_SELECT);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Forms().GetTopForm(), ranking);
}

TEST_F(MinstrelScreen, NoPointsCannotBeRegisteredAndPointsGoToTheWorker) {
  // Atomic because the body below writes it on the worker while the test reads it. -1 means the
  // body has not run.
  std::atomic<int64_t> registered{-1};
  // Replaces the real registration, so the test sees only the points the worker reads from the
  // screen.
  SubForm::SetThreadBody(SubForm::THMODE_REGIST_SCORE, [&registered](SubForm::ThreadFrame& frame) {
    frame.WithScreen([&registered](SubForm& s) { registered = s.valueL1_; });
  });
  auto clock = std::make_shared<sys::VirtualClock>(1000000);
  sys::ScopedClock scoped(clock);
  for (const int64_t points : {int64_t{0}, int64_t{4321}}) {
    SCOPED_TRACE(points);
    Money(points);
    const auto form = Open(SubForm::TYPE_MINSTREL);
    ToTheChoice(*form);
    Step(Canvas::KEY_SELECT);
    if (points == 0) {
      // The refusal is a message form above the screen, so it is popped before the screen itself.
      ASSERT_NE(Top(), form);
      EXPECT_EQ(Top()->GetText().ToUtf8(), "0Pは登録できません。");
      EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE) << "nothing sent";
      Forms().Pop(Top());
      Forms().ExecuteInitAndFinish();
    } else {
      EXPECT_EQ(form->thMode_, SubForm::THMODE_REGIST_SCORE);
      const auto run = form->threadFrame_.Get();
      // An empty frame counts as finished too, since the screen may already have let go of it.
      // Waiting here makes sure the body has run before its result is read and the screen is
      // closed.
      ASSERT_TRUE(testsupport::SpinUntil([&run] { return !run || run->Done(); }));
      EXPECT_EQ(registered.load(), 4321);
    }
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest
