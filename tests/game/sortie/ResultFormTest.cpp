// The result screen after a won battle: the items merged and pruned, the
// pilots' experience counted with their level-ups and lines, the taps that
// complete the counting and then commit, the commit of the items, the
// notices of the emphasised ones, the music, and the way to the next
// screen (at once, through a fade after an arena battle, or by popping).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/forms/FormBase.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundPlayer.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Main.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/sortie/ResultForm.h"
#include "tests/game/sortie/ResultWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::DataPack;
using game::ItemData;
using game::ResultForm;
using orvel::Canvas;

// Drives a real result form update by update and compares what it did to pilots, stock, form stack
// and music. The fixture fills the item, parts and job tables first, because the packs and pilots
// handed to Open rely on them. Once Open has shown the merged and pruned items, PastTheStart runs
// out the fade-in and Frame steps the counting. The later stages come in a fixed order: counting,
// an update that sets fin_, the tap that commits, then notices, a fade or the next screen. The
// checks read the form's own fields, so they are tied to its exact update counts.
constexpr int32_t kMedal = ItemData::ID_MEDAL;
constexpr int32_t kPoint = ItemData::ID_POINT;
// Records the tests give the packs: two other medals, two materials, a
// research datum and an emphasised item.
constexpr int32_t kGoldMedal = 21;
// Worth 3 against the gold medal's 5, so a merged total of 8 can only come from counting both.
constexpr int32_t kSilverMedal = 22;
constexpr int32_t kOre = 30;
constexpr int32_t kGem = 31;
constexpr int32_t kDatum = 32;
constexpr int32_t kTreasure = 33;
// The experience every level asks for.
constexpr int32_t kStep = 20;

using Items = std::vector<std::pair<int32_t, int64_t>>;

// Adds to the stock world the records these tests share. The values are picked so that a result
// shows its source: medals are worth 5 and 3, a datum 4, and ore ranks below gem for pruning.
class ResultScreen : public ResultWorld {
 protected:
  void SetUp() override {
    // The base set-up has to come first: it prepares the world and the form stack that the records
    // below are added to.
    ResultWorld::SetUp();
    AddItemRecord(kMedal, ItemData::CATEGORY_MEDAL, 0);
    AddItemRecord(kPoint, ItemData::CATEGORY_DATA, 0);
    // The first number of data_ is what one such pack adds to the merged medal pack.
    AddItemRecord(kGoldMedal, ItemData::CATEGORY_MEDAL, 0)->data_ = game::IntTable{game::IntArray{5}};
    AddItemRecord(kSilverMedal, ItemData::CATEGORY_MEDAL, 0)->data_ = game::IntTable{game::IntArray{3}};
    // A lower priority is pruned earlier, so among ore and gems the ore goes first. Parts carry no
    // priority here, and the pruning cases show them going before even the ore.
    AddItemRecord(kOre, ItemData::CATEGORY_MATERIAL, 0)->priority_ = 1;
    AddItemRecord(kGem, ItemData::CATEGORY_MATERIAL, 0)->priority_ = 2;
    App().itemData_[kOre]->name_ = orvel::String(u"鉱石");
    App().itemData_[kGem]->name_ = orvel::String(u"宝石");
    // Research points per datum: three of them commit as 3 * 4 = 12 in SAVEI_ADV_POINT.
    AddItemRecord(kDatum, ItemData::CATEGORY_DATA, 0)->data_ = game::IntTable{game::IntArray{4}};
    // The one record flagged for emphasis from the start, so a commit without it raises no notice
    // unless a test flags another item.
    AddItemRecord(kTreasure, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_EMPHASIS)->name_ = orvel::String(u"宝珠");
    AddPartsCategories();
    AddPartsModel(0, false);
    // Jobs of grades 0 and 1; a level-up raises the toughness by 2 and the
    // speed by 1, plus up to 2 at random.
    sys::Array<std::shared_ptr<game::JobData>> jobs(2);
    // Id, index and grade are the same number, so the job passed to Pilot also picks the grade:
    // Pilot(9, 1) has a grade-1 job.
    for (int32_t i = 0; i < 2; ++i) {
      jobs[i] = std::make_shared<game::JobData>();
      jobs[i]->id_ = i;
      jobs[i]->grade_ = i;
      // One entry for each status. A zero entry gets no random part either, which lets a test
      // demand that IQ stays put after three level-ups.
      jobs[i]->levelupStatus_ = game::IntArray{2, 0, 1, 0, 0, 0};
    }
    App().jobData_ = jobs;
    App().nextExpTable_ = game::IntArray{kStep};
    // High enough that only the level cap test, with its pilot at 99, meets it.
    Int(AppData::SAVEI_LEVELCAP) = 99;
    // The expected counts take the experience as handed in. With another ratio 65 points would not
    // arrive as 65, and each update number below would shift, so the set-up stops here.
    ASSERT_EQ(App().GetReviseExpRatio(), 100);
  }
  void TearDown() override {
    // The music test puts its own sound manager into the shared app data. It is dropped here so
    // that the next test doesn't inherit those tracks.
    App().resSound_.reset();
    ResultWorld::TearDown();
  }

  // A pilot of the leader's kind (or a mercenary), at a level of a job.
  static std::shared_ptr<Character> Pilot(int32_t level, int32_t job = 0, int32_t type = Character::TYPE_PC) {
    auto pilot = std::make_shared<Character>(3);
    pilot->type_ = type;
    pilot->job_ = job;
    pilot->level_ = level;
    // One rank slot for each of the two jobs in the table, so job 0 and job 1 are both valid
    // indices.
    pilot->jobRank_ = game::ShortArray(2);
    // Every status starts at 10, so a final status minus 10 must equal the bonus the screen
    // recorded.
    for (int32_t s = 0; s < Character::STATUS_END; ++s) pilot->status_[s] = 10;
    return pilot;
  }
  std::shared_ptr<DataPack> Pack(int32_t itemId, int32_t option = 0) {
    auto pack = std::make_shared<DataPack>(App().GetItem(itemId, 0));
    // An option of 0 leaves the pack without a count. Held reads such a pack as 1, and the commit
    // gives one item for it.
    if (option > 0) pack->SetOption(option);
    return pack;
  }
  // Each call makes a new part, so two packs can be told apart by pointer although Held shows both
  // as -1.
  std::shared_ptr<DataPack> PartPack() { return std::make_shared<DataPack>(NewParts(0)); }

  // Returned by reference so a test can zero the request, run an update and see whether that
  // update asked for the sound.
  int32_t& SeRequest(int32_t se) { return App().playSeTable_[se]; }

  // What the screen holds of its items: {item id or -1 for a part, count}.
  Items Held() const {
    Items out;
    for (const auto& pack : result_->items_) {
      const auto item = pack->GetItem();
      // A part has no item, hence the -1. An empty opt_ stands for a single piece, so {kOre, 0}
      // going in is read back as {kOre, 1}.
      out.emplace_back(item ? item->GetItemId() : -1, pack->opt_.empty() ? 1 : pack->opt_[0]);
    }
    return out;
  }
};

// --- the items ---

TEST_F(ResultScreen, TheItemsAreMergedIntoOnePackOfEachPurseAndPrunedToFour) {
  // The rows with five packs that merge show the order of the two steps. Points of 5, 5 and 10
  // with an ore and a gem are five packs, yet nothing is lost: they shrink to three before the
  // limit of four is applied.
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> packs;  // {item id or -1 for a part, option}
    Items want;
  } cases[] = {
      {"five drops leave four, the part first",
       {{kOre, 0}, {-1, 0}, {kGem, 0}, {kOre, 2}, {kGem, 3}},
       {{kOre, 1}, {kGem, 1}, {kOre, 2}, {kGem, 3}}},
      {"five items leave the lowest priority",
       {{kGem, 0}, {kOre, 0}, {kGem, 2}, {kGem, 3}, {kGem, 4}},
       {{kGem, 1}, {kGem, 2}, {kGem, 3}, {kGem, 4}}},
      {"medals of 3 and 5 become one medal pack of 8 at the front",
       {{kOre, 0}, {kSilverMedal, 0}, {kGem, 0}, {kGoldMedal, 0}},
       {{kMedal, 8}, {kOre, 1}, {kGem, 1}}},
      {"the medal item's own packs count their record's value, one each",
       {{kMedal, 0}, {kOre, 0}, {kMedal, 0}},
       {{kMedal, 2}, {kOre, 1}}},
      {"points of 5, 5 and 10 become one pack of 20 in the place of the first",
       {{kOre, 0}, {kPoint, 5}, {kGem, 0}, {kPoint, 5}, {kPoint, 10}},
       {{kOre, 1}, {kPoint, 20}, {kGem, 1}}},
      {"a point pack without a count counts one",
       {{kPoint, 0}, {kPoint, 4}},
       {{kPoint, 5}}},
      {"four stay as they are", {{kGem, 0}, {-1, 0}, {kOre, 0}, {kDatum, 2}}, {{kGem, 1}, {-1, 1}, {kOre, 1}, {kDatum, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::shared_ptr<DataPack>> packs;
    // The structured binding turns -1 into a fresh part, while other ids go through the item
    // table.
    for (const auto& [id, option] : c.packs) packs.push_back(id == -1 ? PartPack() : Pack(id, option));
    Open({}, packs);
    EXPECT_EQ(Held(), c.want);
    // The screen must leave the stack before the next row, as Open pushes a new one over the
    // battle.
    Close();
  }
}

TEST_F(ResultScreen, PruningTakesOneOfTheLowestAtRandom) {
  // Two parts and three gems: one of the parts goes, either of them.
  bool firstGone = false, secondGone = false;
  // A single seed can show only one outcome. The loop tries up to 40 and stops as soon as each
  // part has been the one removed.
  for (int64_t seed = 1; seed <= 40 && !(firstGone && secondGone); ++seed) {
    game::Util::Randomize(seed);
    const auto a = PartPack(), b = PartPack();
    Open({}, {a, Pack(kGem), b, Pack(kGem, 2), Pack(kGem, 3)});
    ASSERT_EQ(result_->items_.size(), 4u);
    // Counted by pointer, because Held would give -1 for whichever part is left.
    const bool hasA = std::count(result_->items_.begin(), result_->items_.end(), a) == 1;
    const bool hasB = std::count(result_->items_.begin(), result_->items_.end(), b) == 1;
    ASSERT_NE(hasA, hasB) << "exactly one part goes";
    firstGone = firstGone || !hasA;
    secondGone = secondGone || !hasB;
    Close();
  }
  EXPECT_TRUE(firstGone && secondGone) << "the lowest packs go at random";
}

TEST_F(ResultScreen, WithoutAMedalItemInTheTablesTheMedalsStayAsTheyAre) {
  // An empty index row makes GetItem return null for the medal, so there is no item to build the
  // merged pack from. The assertion after it proves that the premise holds.
  App().itemIndexTable_[kMedal] = game::IntArray(0);
  ASSERT_EQ(App().GetItem(kMedal, 0), nullptr);
  Open({}, {Pack(kGoldMedal), Pack(kOre), nullptr});
  EXPECT_EQ(Held(), (Items{{kGoldMedal, 1}, {kOre, 1}})) << "a missing pack is no item";
}

// --- the counting ---

TEST_F(ResultScreen, ATapInTheFadeInStartsTheCountingAtOnceYetThePilotsStillWait) {
  // The fade-in and the pilots' wait are separate: the tap ends the first but not the second.
  // After it 19 updates leave all 3 points in the buffer, and the 20th moves one of them to the
  // pilot.
  const auto pilot = Pilot(1);
  Open({{pilot, 3}});
  Frame();
  EXPECT_EQ(result_->state_, ResultForm::STATE_START);
  Frame(true);
  ASSERT_EQ(result_->state_, ResultForm::STATE_NORMAL) << "the tap ends the fade-in";
  for (int32_t n = 1; n <= 19; ++n) {
    Frame();
    ASSERT_EQ(Info(0)[ResultForm::INFOP_EXP_BUF], 3) << "update " << n << " of the wait";
  }
  Frame();
  EXPECT_EQ(Info(0)[ResultForm::INFOP_EXP_BUF], 2) << "one point a level of 20 an update";
  EXPECT_EQ(pilot->exp_, 1);
}

TEST_F(ResultScreen, ThreeLevelsWithoutTapsLevelUpOnThreeUpdatesEachWithItsSoundAndSparkle) {
  const auto pilot = Pilot(1);
  // 65 points are three levels of 20 with 5 left over, so the run ends in the middle of a level.
  Open({{pilot, 3 * kStep + 5}});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  std::vector<int32_t> levelUps;
  for (int32_t n = 1; n <= 200 && Info(0)[ResultForm::INFOP_MODE] != ResultForm::MODE_DONE; ++n) {
    // Cleared before each update, so a request found afterwards belongs to that update and not to
    // an earlier level-up.
    SeRequest(ResultForm::SE_LEVELUP) = 0;
    const int32_t before = Info(0)[ResultForm::INFOP_LVUP];
    const size_t sparkles = result_->effects_.size();
    Frame();
    if (Info(0)[ResultForm::INFOP_LVUP] == before) continue;
    levelUps.push_back(n);
    EXPECT_EQ(Info(0)[ResultForm::INFOP_LVUP], before + 1) << "one level an update at most";
    EXPECT_NE(SeRequest(ResultForm::SE_LEVELUP), 0) << "update " << n;
    EXPECT_EQ(result_->effects_.size(), sparkles + 1) << "update " << n;
    // This counter starts again with each level-up, unlike INFOP_LVUP_TFRAME, which runs on from
    // the first.
    EXPECT_EQ(Info(0)[ResultForm::INFOP_LVUP_FRAME], 1);
  }
  // 19 updates of waiting, then a point an update.
  EXPECT_EQ(levelUps, (std::vector<int32_t>{39, 59, 79}));
  EXPECT_EQ(pilot->level_, 4);
  EXPECT_EQ(pilot->exp_, 5);
  EXPECT_EQ(Info(0)[ResultForm::INFOP_LVUP_TFRAME], 84 - 39 + 1) << "the mark ages from the first level-up";
  EXPECT_EQ(result_->lvupBonus_[0][Character::STATUS_IQ], 0) << "the job raises no IQ";
  // Each level gives 2 plus 0 to 2 at random, so three levels give between 6 and 12.
  EXPECT_GE(result_->lvupBonus_[0][Character::STATUS_TOUGH], 3 * 2);
  EXPECT_LE(result_->lvupBonus_[0][Character::STATUS_TOUGH], 3 * 4);
  EXPECT_EQ(pilot->status_[Character::STATUS_TOUGH], 10 + result_->lvupBonus_[0][Character::STATUS_TOUGH]);
  EXPECT_TRUE(Showing()) << "the counting alone never leaves";
}

TEST_F(ResultScreen, ATapDuringTheCountingCompletesItWithoutLeavingAndTheNextCommitsAndLeaves) {
  const auto a = Pilot(1), b = Pilot(1);
  // The first pilot has exactly three levels to gain and ends with 0 points over. The second has
  // half a level, so it must end with 10 points and no sparkle.
  Open({{a, 3 * kStep}, {b, kStep / 2}}, {Pack(kOre, 2)});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  Frame();
  Frame(true);
  EXPECT_EQ(a->level_, 4) << "every level at once";
  EXPECT_EQ(a->exp_, 0);
  EXPECT_EQ(b->exp_, kStep / 2);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Info(i)[ResultForm::INFOP_MODE], ResultForm::MODE_DONE) << i;
  EXPECT_EQ(result_->effects_.size(), 3u) << "a sparkle for each level-up";
  EXPECT_TRUE(Showing());
  EXPECT_EQ(Stock(kOre, 0), 0) << "nothing is given before the second tap";
  // This update without a tap lets the form notice that the rows are done and set fin_. Only a tap
  // after that commits.
  Frame();
  EXPECT_TRUE(result_->fin_);
  EXPECT_TRUE(Showing()) << "no tap, no way out";
  Frame(true);
  EXPECT_EQ(Stock(kOre, 0), 2);
  EXPECT_EQ(Forms().GetTopForm(), next_);
  EXPECT_EQ(Forms().GetFormIndex(result_), -1);
}

TEST_F(ResultScreen, TheResultCommitsOnceWhateverSelectPulsesFollow) {
  Open({}, {Pack(kOre, 2), Pack(kDatum, 3)});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  Frame();
  ASSERT_TRUE(result_->fin_);
  // Commit, then a late pulse before the stack has let the screen go.
  Canvas& canvas = Canvas::GetInstance();
  for (int32_t n = 0; n < 2; ++n) {
    canvas.KeyClick(Canvas::KEY_SELECT);
    canvas.DecideKeyState();
    // Update is called directly instead of through Frame, which would also carry out the stack's
    // changes and remove the screen after the first pulse. The form thus gets a second select when
    // it has already committed. A double commit would show as 4 ore and 24 points.
    result_->Update();
    canvas.DecideKeyState();
    canvas.DecideKeyState();
  }
  EXPECT_EQ(Stock(kOre, 0), 2);
  EXPECT_EQ(Int(AppData::SAVEI_ADV_POINT), 3 * 4);
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(Forms().GetTopForm(), next_);
}

TEST_F(ResultScreen, AJobChangeThatOpensIsAddedAsALineAndTheBoxScrollsToIt) {
  // Grade 2 opens at level 10 for a pilot of a grade-1 job.
  const auto pilot = Pilot(9, 1);
  // Same level and experience but a grade-0 job, so the only difference that can explain the
  // missing line is the grade.
  const auto other = Pilot(9, 0);
  Open({{pilot, kStep}, {other, kStep}});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  int32_t n = 0;
  // Counts the updates until the first row is done. The limit of 200 keeps a row that never ends
  // from hanging the test.
  for (; n < 200 && Info(0)[ResultForm::INFOP_MODE] != ResultForm::MODE_DONE; ++n) Frame();
  ASSERT_EQ(pilot->level_, 10);
  ASSERT_EQ(result_->infoLine_[0].size(), 2u);
  EXPECT_TRUE(result_->infoLine_[0][0].IsNull()) << "the status line first";
  EXPECT_EQ(result_->infoLine_[0][1], orvel::String(u"転職が可能になりました!!"));
  EXPECT_EQ(Info(0)[ResultForm::INFOP_CURRENT_LINE], 1) << "the box stays on the message";
  EXPECT_EQ(Info(0)[ResultForm::INFOP_LINE_SCROLL], 0);
  EXPECT_EQ(result_->infoLine_[1].size(), 1u) << "a grade-0 job opens nothing at 10";
  // The 39 updates of counting, the line's pause of 5 and scroll of 10,
  // then the pause of 40 after it.
  EXPECT_EQ(n, 19 + kStep + 4 + 10 + 40);
}

TEST_F(ResultScreen, AMercenaryAndAnEmptyRowCountNothingAndEndAtOnce) {
  const auto mercenary = Pilot(5, 0, Character::TYPE_NPC_PILOT);
  Open({{mercenary, 50}, {nullptr, 50}});
  // Zero already before the first update: the 50 points are refused when the row is set up, not
  // during the counting. With nothing to count the rows also skip the wait of 19 updates, so one
  // update ends them.
  EXPECT_EQ(Info(0)[ResultForm::INFOP_EXP], 0);
  EXPECT_EQ(Info(1)[ResultForm::INFOP_EXP], 0);
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  Frame();
  EXPECT_EQ(Info(0)[ResultForm::INFOP_MODE], ResultForm::MODE_DONE);
  EXPECT_EQ(Info(1)[ResultForm::INFOP_MODE], ResultForm::MODE_DONE);
  EXPECT_EQ(mercenary->exp_, 0);
  EXPECT_EQ(mercenary->level_, 5);
}

TEST_F(ResultScreen, APilotAtTheLevelCapUsesUpItsExperienceAndGainsNone) {
  const auto pilot = Pilot(99);
  Open({{pilot, 500}});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  // The tap completes the counting on the first update. The buffer has to reach 0 although nothing
  // is credited, as the row would otherwise still have points to count.
  Frame(true);
  EXPECT_EQ(Info(0)[ResultForm::INFOP_EXP_BUF], 0);
  EXPECT_EQ(Info(0)[ResultForm::INFOP_MODE], ResultForm::MODE_DONE);
  EXPECT_EQ(pilot->exp_, 0);
  EXPECT_EQ(pilot->level_, 99);
}

// --- the commit and the way out ---

TEST_F(ResultScreen, TheCommitGivesPartsItemsAndResearchAndAClearedQuestIsDone) {
  // Has to be set before Open, which passes quest_ to the form's Start.
  quest_ = std::make_shared<game::Quest>();
  App().questList_ = {quest_};
  const auto part = PartPack();
  Open({}, {part, Pack(kOre, 3), Pack(kDatum, 2)}, ResultForm::RESULTTYPE_QUEST_CLEAR);
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  // With no pilots one update is enough to finish the counting, so the tap that follows is already
  // the committing one.
  Frame();
  Frame(true);
  // Compared by pointer: the very part from the pack joins the owned parts, not a copy.
  EXPECT_NE(std::find(App().parts_.begin(), App().parts_.end(), part->GetParts()), App().parts_.end());
  EXPECT_EQ(Stock(kOre, 0), 3);
  EXPECT_EQ(Int(AppData::SAVEI_ADV_POINT), 2 * 4) << "a datum counts its record's value";
  EXPECT_EQ(quest_->state_, game::Quest::STATE_COMPLETED);
  EXPECT_TRUE(App().questList_.empty());
}

TEST_F(ResultScreen, WithoutANextScreenTheResultPopsItself) {
  // The last argument makes Open pass a null next screen to Start.
  Open({}, {}, ResultForm::RESULTTYPE_BATTLE_WIN, false);
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  Frame();
  Frame(true);
  EXPECT_EQ(Forms().GetFormIndex(result_), -1);
  EXPECT_EQ(Forms().GetTopForm()->GetId(), AppData::FORMID_BATTLE) << "the battle shows again";
}

TEST_F(ResultScreen, AfterAnArenaWinWithoutNoticesTheScreenFadesForTwentyUpdatesToTheBase) {
  // Set before the tap that commits, which is when the form chooses between the fade and leaving
  // at once. The fixture's tear-down clears it again.
  App().battleArenaTeam_ = std::make_shared<game::ArenaTeam>();
  Open({}, {Pack(kOre)});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  Frame();
  Frame(true);
  EXPECT_EQ(result_->fadeType_, 1);
  EXPECT_EQ(Stock(kOre, 0), 1) << "the items go before the fade";
  // Every even update carries a tap. None of them may shorten the fade or commit again, which is
  // why the stock is compared once more at the end. The screen still shows at frame 20 and leaves
  // on the update after it.
  for (int32_t n = 1; n <= 20; ++n) {
    Frame(n % 2 == 0);
    ASSERT_TRUE(Showing()) << "update " << n << " of the fade";
    ASSERT_EQ(result_->fadeFrame_, n);
  }
  Frame();
  EXPECT_EQ(Forms().GetTopForm(), next_);
  EXPECT_EQ(Stock(kOre, 0), 1);
}

// --- notices ---

TEST_F(ResultScreen, AnEmphasisedItemGetsOneNoticeWithItsTotal) {
  struct Case {
    const char* what;
    std::vector<int32_t> options;
    const char16_t* text;
    int32_t num;
  } cases[] = {
      {"one pack of one", {0}, u"『宝珠』を入手", 1},
      {"two packs of one", {0, 0}, u"『宝珠』を 2個入手", 2},
      {"packs of 2 and 3", {2, 3}, u"『宝珠』を 5個入手", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::shared_ptr<DataPack>> packs{Pack(kOre)};
    for (const int32_t option : c.options) packs.push_back(Pack(kTreasure, option));
    // The stock isn't emptied between rows, so each row compares the gain: after the first row's
    // 1, the second starts from 1 and ends at 3.
    const int64_t before = Stock(kTreasure, 0);
    Open({}, packs);
    ASSERT_NO_FATAL_FAILURE(PastTheStart());
    Frame();
    Frame(true);
    ASSERT_EQ(result_->state_, ResultForm::STATE_NOTICE);
    // The ore in the same result has no emphasis flag and must not add a second notice.
    ASSERT_EQ(result_->noticeList_.size(), 1u);
    const auto& notice = result_->noticeList_.front();
    EXPECT_EQ(notice.Text, orvel::String(c.text));
    EXPECT_EQ(notice.Num, c.num);
    EXPECT_EQ(notice.Se, ResultForm::SE_NOTICE);
    EXPECT_FALSE(notice.Warning);
    ASSERT_NE(notice.Data, nullptr);
    EXPECT_EQ(notice.Data->GetItem(), App().GetItem(kTreasure, 0)) << "the owned stack";
    EXPECT_EQ(Stock(kTreasure, 0) - before, c.num);
    Close();
  }
}

TEST_F(ResultScreen, ANoticeWaitsForATapFromItsFifthUpdateThenGoesAndTheScreenLeaves) {
  App().battleArenaTeam_ = std::make_shared<game::ArenaTeam>();
  const auto gem = App().GetItem(kGem, 0);
  // A second emphasised item gives a second notice, so the test sees one notice hand over to the
  // next.
  gem->GetData()->flag_ = ItemData::FLAG_EMPHASIS;
  Open({}, {Pack(kTreasure), Pack(kGem)});
  ASSERT_NO_FATAL_FAILURE(PastTheStart());
  Frame();
  Frame(true);
  ASSERT_EQ(result_->noticeList_.size(), 2u);
  EXPECT_EQ(result_->fadeType_, -1) << "notices, no fade";
  // Reads the front of the list anew on each call, so after the first notice is removed it follows
  // the second.
  const auto frame = [&] { return result_->noticeList_.front().Frame; };
  Frame(true);
  Frame(true);
  EXPECT_EQ(frame(), 2) << "taps before the fifth update are not taken";
  // The counter climbs to 19 and holds there until a tap, and the limit of 30 only guards against
  // a counter that stalls earlier.
  for (int32_t n = 0; n < 30 && frame() < 19; ++n) Frame();
  ASSERT_EQ(frame(), 19);
  for (int32_t n = 0; n < 5; ++n) Frame();
  EXPECT_EQ(frame(), 19) << "the notice waits for a tap";
  Frame(true);
  EXPECT_EQ(frame(), 20);
  // From 20 the counter runs on without taps: 21 and 22 here, and at 23 the notice goes.
  Frame();
  Frame();
  ASSERT_EQ(result_->noticeList_.size(), 2u);
  Frame();
  ASSERT_EQ(result_->noticeList_.size(), 1u) << "gone at 23";
  EXPECT_EQ(result_->noticeList_.front().Text, orvel::String(u"『") + gem->GetName() + u"』を入手");
  for (int32_t n = 0; n < 5; ++n) Frame();
  // Here the tap comes before the counter has reached 19. It jumps straight to 20, and three more
  // updates bring it to 23.
  Frame(true);
  EXPECT_EQ(frame(), 20) << "a tap from the fifth update on ends the wait";
  for (int32_t n = 0; n < 3; ++n) Frame();
  EXPECT_EQ(Forms().GetTopForm(), next_) << "the last notice leads on at once, after an arena battle too";
}

// --- the music ---

// A music track that reports itself playing or not.
class Track final : public orvel::SoundBase {
 public:
  // The state is fixed at construction. Playing or stopping the track doesn't alter it, so the
  // form's calls cannot change what the test set up.
  explicit Track(bool playing) : orvel::SoundBase(nullptr, orvel::SoundPlayer::TYPE_BGM, 0), playing_(playing) {}
  void Play(int32_t, bool) override {}
  void SetVolume(int32_t, bool) override {}
  void Stop() override {}
  int32_t GetState() override { return playing_ ? PLAYING : READY; }

 private:
  bool playing_;
};

TEST_F(ResultScreen, WinsAndClearsPlayTheResultMusicLossesTheJingleAndAClearedQuestGivesTheMusicBack) {
  constexpr int32_t kFieldMusic = AppData::RESSOUND_FLIGHT;
  // The last two columns differ only for a cleared quest, which returns to the music that played
  // before. A win keeps the result music even after the screen has gone.
  struct Case {
    const char* what;
    int32_t type;
    int32_t music;        // after the first update
    bool jingle;
    int32_t afterFinish;  // the music once the screen is gone
  } cases[] = {
      {"a won battle", ResultForm::RESULTTYPE_BATTLE_WIN, ResultForm::BGM_RESULT, false, ResultForm::BGM_RESULT},
      {"a cleared quest", ResultForm::RESULTTYPE_QUEST_CLEAR, ResultForm::BGM_RESULT, false, kFieldMusic},
      {"a cleared field", ResultForm::RESULTTYPE_FIELD_CLEAR, ResultForm::BGM_RESULT, false, ResultForm::BGM_RESULT},
      {"a lost battle", ResultForm::RESULTTYPE_BATTLE_LOSE, kFieldMusic, true, kFieldMusic},
      {"a time limit", ResultForm::RESULTTYPE_TIMELIMIT, kFieldMusic, true, kFieldMusic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().resSound_ = std::make_shared<orvel::ResourceManager>();
    auto& sounds = App().resSound_->sound;
    sounds = sys::Array<std::shared_ptr<orvel::SoundBase>>(AppData::RESSOUND_END);
    // Each sound slot gets a track, so no index the form asks for is null, and only the field
    // music reports itself as playing.
    for (int32_t i = 0; i < sounds.Length(); ++i) sounds[i] = std::make_shared<Track>(i == kFieldMusic);
    App().bgm_ = kFieldMusic;
    SeRequest(ResultForm::JINGLE_LOST) = 0;
    Open({}, {}, c.type);
    Frame();
    EXPECT_EQ(App().GetBgm(), c.music);
    EXPECT_EQ(SeRequest(ResultForm::JINGLE_LOST) != 0, c.jingle);
    if (c.type == ResultForm::RESULTTYPE_QUEST_CLEAR) {
      EXPECT_EQ(result_->backupBgm_, kFieldMusic);
    }
    // Finishing the form is what gives the music back, so the second check has to follow this.
    Close();
    EXPECT_EQ(App().GetBgm(), c.afterFinish);
  }
  // The jingle is held by Main and not by the form, so closing the screen doesn't clear it for the
  // tests that follow.
  game::Main::SetJingle(nullptr, 0);
}

TEST_F(ResultScreen, TheBackKeyIsTakenAndFinishLetsTheListsAndOffscreenGo) {
  Open({{Pilot(1), 5}}, {Pack(kOre)});
  EXPECT_TRUE(result_->ProcessBackKey());
  ASSERT_NE(result_->offscreen_, nullptr);
  // A second owner keeps the offscreen alive after the form has dropped it, so its disposal can
  // still be asked about.
  const auto offscreen = result_->offscreen_;
  Forms().Pop(result_);
  Forms().ExecuteInitAndFinish();
  EXPECT_TRUE(offscreen->IsDisposed());
  EXPECT_EQ(result_->offscreen_, nullptr);
  EXPECT_TRUE(result_->fighters_.empty());
  EXPECT_TRUE(result_->items_.empty());
  EXPECT_EQ(result_->next_, nullptr);
}

}  // namespace
}  // namespace gametest
