// Recruitment: the request's fee and its rows, the candidates of another
// player's entries (read, skipped when damaged or already hired, priced,
// their names shown as plain text), the choice of non-player candidates by
// the budget, the list's screens and the notices.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormRecruit.h"
#include "game/menus/SubFormThread.h"
#include "game/model/DataPack.h"
#include "game/online/MyFriend.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::AppData2;
using game::Character;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

// Level L costs ((L - 1)^2 * 75 + 1000) down to a step of 50.
constexpr int32_t kLevelCost40 = 115050;
// 59 * 59 * 75 + 1000 is 262075, which the step of 50 cuts to 262050.
constexpr int32_t kLevelCost60 = 262050;
// 89 * 89 * 75 + 1000 is 595075, cut to 595050 in the same way.
constexpr int32_t kLevelCost90 = 595050;

// The leader (id 0), then ids 1 to kPilots - 1 free for each test; three
// jobs of mercenary types 0, 1 and 2.
class RecruitScreens : public ScreenWorld {
 protected:
  // Sizes the roster array, so an id given to Npc must lie between 1 and 15; id 0 would replace
  // the leader.
  static constexpr int32_t kPilots = 16;

  // The base world is built first and then gets its own event, job and character tables, so a test
  // starts from fresh run counters and a roster that holds just the leader.
  void SetUp() override {
    ScreenWorld::SetUp();
    App().eventNum_ = game::IntArray(1000);
    App().eventData_ = sys::Array<std::shared_ptr<game::EventData>>(1000);
    App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>(3);
    for (int32_t job = 0; job < 3; ++job) {
      auto data = std::make_shared<game::JobData>();
      data->id_ = job;
      data->mercenaryType_ = game::IntArray(3);
      // Job j has a single type set, at index j: job 1 gets {0, 1, 0}. A request of kind 1 favours
      // job 0, so kind 1 goes with index 0.
      data->mercenaryType_[job] = 1;
      App().jobData_[job] = data;
    }
    App().characters_ = sys::Array<std::shared_ptr<Character>>(kPilots);
    auto leader = std::make_shared<Character>(0);
    leader->type_ = Character::TYPE_PC;
    leader->state_ = Character::STATE_MEMBER;
    leader->job_ = 0;
    App().characters_[0] = leader;
    // The same object sits in the roster and in the member list, so a change made through one is
    // seen through the other.
    App().members_.push_back(leader);
  }

  // A hireable non-player pilot of the level and job.
  std::shared_ptr<Character> Npc(int32_t id, int32_t level, int32_t job = 0) {
    auto c = std::make_shared<Character>(id);
    c->type_ = Character::TYPE_NPC_PILOT;
    c->state_ = Character::STATE_FINDED;
    c->level_ = level;
    c->job_ = job;
    // The letter follows the id: id 1 is "NB", id 2 "NC" and id 3 "ND". The expected name lists
    // below rest on this.
    c->name_ = String(u"N" + std::u16string(1, static_cast<char16_t>(u'A' + id)));
    c->flag_ |= Character::FLAG_MERCENARY_RECRUIT;
    // A second call with the same id replaces the pilot, which drops whatever a test changed on
    // the former one.
    App().characters_[id] = c;
    return c;
  }
  void Request(int32_t kind, int32_t budget, int64_t money) {
    App().recruitRequire_ = game::IntArray{kind, budget};
    App().save_->lngs[AppData::SAVEL_MONEY] = money;
  }
  // Another player's entry: friend id, squad, number, character id and the
  // upload form of a pilot of the level and name.
  static game::ByteArray Entry(int64_t friendId, const String& team, int32_t level, const String& name,
                               int32_t number = 0, int32_t charaId = 7) {
    // The pilot is a local object that never enters the roster; it exists to be written out, and
    // just its bytes leave the method.
    Character pilot(charaId);
    pilot.job_ = 0;
    pilot.level_ = level;
    pilot.name_ = name;
    pilot.omit_ = name;
    pilot.energy_ = 0;
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    // The order is the wire format: friend id, squad, number, character id, then the pilot's form.
    // The list reads the four header values back into the candidate's belong fields, so a swap
    // here would shift what follows.
    orvel::StreamUtil::WriteLong(os, friendId);
    orvel::StreamUtil::WriteString(os, team);
    orvel::StreamUtil::WriteInt(os, number);
    orvel::StreamUtil::WriteInt(os, charaId);
    pilot.SerializeUpload(os);
    return os->ToByteArray();
  }
  std::shared_ptr<SubForm> Open(const std::shared_ptr<SubForm>& form) {
    Forms().Push(form);
    // Push alone leaves the opening pending. Running it here means that a caller can read the
    // lists the screen fills as soon as Open returns.
    Forms().ExecuteInitAndFinish();
    return form;
  }
  std::shared_ptr<SubForm> Open(int32_t type) { return Open(std::make_shared<SubForm>(type)); }
  // Gives null when the top form is no SubForm, so callers assert the result before they use it.
  static std::shared_ptr<SubForm> Top() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  static void SoftKey(const std::shared_ptr<SubForm>& form, int32_t label) {
    // The label is put on the key by hand before the click, as the screen acts on what the key is
    // labelled and not just on which key it is.
    Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[label]);
    Update(form, Canvas::KEY_SOFT2);
  }
  // Closes the open question with a result, completes the closing, and then updates the asking
  // form, which reads the result in that update. For the questions here 0 is yes and 1 is no.
  static void Answer(const std::shared_ptr<SubForm>& form, int32_t answer) {
    const auto question = Top();
    // Without an open question the top form would be the screen itself, and the Pop below would
    // close it. The assertion leaves just this helper; the test goes on.
    ASSERT_NE(question, form) << "a question is open";
    question->Pop(answer);
    Forms().ExecuteInitAndFinish();
    Update(form);
  }
  static std::vector<std::string> Names(const game::DataList& list) {
    std::vector<std::string> out;
    for (const auto& pack : list) out.push_back(pack->GetChara()->name_.ToUtf8());
    return out;
  }
  static std::vector<int32_t> Prices(const game::DataList& list) {
    std::vector<int32_t> out;
    // A pack without options shows as -1, so a missing price fails a comparison instead of reading
    // past the end.
    for (const auto& pack : list) out.push_back(pack->opt_.empty() ? -1 : pack->opt_[0]);
    return out;
  }
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
};

// The base is rank * 50 + 450. Each category takes a percentage of it, divided by 5000 and then
// multiplied by 50, and the integer division in between rounds each part down to a step of 50. For
// rank 10 and budget 3: 950 * 75 / 5000 is 14, so 700.
TEST_F(RecruitScreens, TheRequestFeeCountsEachCategoryInSteps) {
  const struct {
    int32_t rank, kind, budget, fee;
  } cases[] = {
      {10, 1, 3, 1650},  // 950 * 100 / 5000 * 50 = 950, 950 * 75 / 5000 * 50 = 700
      {1, 0, 2, 350},    // 500: 2 * 50 + 5 * 50
      {1, 0, 0, 150},    // 500: 2 * 50 + 1 * 50
      {30, 3, 4, 3400},  // 1950: 29 * 50 + 39 * 50
      {10, 4, 3, 700},   // a kind outside the table adds nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rank) + "/" + std::to_string(c.kind) + "/" + std::to_string(c.budget));
    // The rank has to be set before the form opens, because the base is already in value1_ when
    // Open returns.
    App().save_->ints[AppData::SAVEI_RANK] = c.rank;
    const auto form = Open(SubForm::TYPE_MERCENARY_REQUIRE);
    EXPECT_EQ(form->value1_, c.rank * 50 + 450);
    // A fresh request starts on kind 0 and budget 2.
    EXPECT_EQ(std::vector<int32_t>(form->list1_.begin(), form->list1_.end()), (std::vector<int32_t>{0, 2}));
    // Writing the choices directly skips the rows, and so lets the last case use kind 4, which the
    // rows cannot reach as they wrap after four.
    form->list1_ = game::IntArray{c.kind, c.budget};
    EXPECT_EQ(form->GetMercenaryRequireCost(), c.fee);
    // The form is closed before the next case so that the openings do not pile up on the stack.
    form->Pop(-1);
    Forms().ExecuteInitAndFinish();
  }
  EXPECT_EQ(Runs(AppData2::EVENT_MERCENARY_REQUIRE), 5) << "each opening runs the request's talk";
}

// Row 0 holds the kind, row 1 the budget and row 2 the post. mode_ 0 moves between rows and mode_
// 1 between the values of a row, where select2_ is a trial value that reaches list1_ on select and
// is dropped on back.
TEST_F(RecruitScreens, TheRequestRowsChooseAValueAndAskBeforePosting) {
  App().save_->ints[AppData::SAVEI_RANK] = 10;
  const auto form = Open(SubForm::TYPE_MERCENARY_REQUIRE);
  Update(form, Canvas::KEY_DOWN);
  EXPECT_EQ(form->select_, 1);
  Update(form, Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 1);
  EXPECT_EQ(form->select2_, 2) << "the choice starts on the budget held";
  // Three steps down from budget 2 go 3, 4 and then 0.
  Update(form, Canvas::KEY_DOWN);
  Update(form, Canvas::KEY_DOWN);
  Update(form, Canvas::KEY_DOWN);
  EXPECT_EQ(form->select2_, 0) << "five budgets wrap";
  SoftKey(form, AppData::SOFT_MODORU);
  EXPECT_EQ(form->mode_, 0);
  EXPECT_EQ(form->list1_[1], 2) << "back keeps the value";
  Update(form, Canvas::KEY_SELECT);
  // Up from the held budget 2 gives 1, which the select below stores.
  Update(form, Canvas::KEY_UP);
  Update(form, Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 0);
  EXPECT_EQ(form->list1_[1], 1);
  Update(form, Canvas::KEY_UP);
  Update(form, Canvas::KEY_SELECT);
  ASSERT_EQ(form->mode_, 1);
  // The kind is still 0, so one step up wraps to 3, the last of the four.
  Update(form, Canvas::KEY_UP);
  Update(form, Canvas::KEY_SELECT);
  EXPECT_EQ(form->list1_[0], 3) << "four kinds wrap";

  // The post: 950 * 75 / 5000 * 50 + 950 * 25 / 5000 * 50 = 700 + 200.
  Update(form, Canvas::KEY_DOWN);
  Update(form, Canvas::KEY_DOWN);
  ASSERT_EQ(form->select_, 2);
  // One below the fee of 900; the next try has exactly the fee, which must be enough.
  App().save_->lngs[AppData::SAVEL_MONEY] = 899;
  Update(form, Canvas::KEY_SELECT);
  ASSERT_TRUE(Top());
  EXPECT_EQ(Top()->GetText().ToUtf8(), "お金が足りません");
  // A notice closed with 0 carries the same result as a yes, so the form has to tell a notice from
  // the question and must not start its worker here.
  Answer(form, 0);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE) << "a notice starts nothing";
  App().save_->lngs[AppData::SAVEL_MONEY] = 900;
  Update(form, Canvas::KEY_SELECT);
  ASSERT_TRUE(Top());
  EXPECT_EQ(Top()->GetText().ToUtf8(), "費用を支払い、\n求人を貼りだします");
  Answer(form, 1);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE) << "no starts nothing";
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], 900);
  SoftKey(form, AppData::SOFT_MODORU);
  EXPECT_FALSE(InStack(form));
}

// The expected order is that of the scores. In the first case the costs are 115050, 262050 and
// 595050, which score 75, 100 and 50 against 200,000 to 300,000, so id 2 leads, then id 1, then id
// 3.
TEST_F(RecruitScreens, NonPlayerCandidatesComeByTheirScoreInTheBudget) {
  // Money 2,000,000, budget 2: high 300,000 and low 200,000.
  const struct {
    const char* what;
    int32_t kind, budget;
    std::vector<int32_t> levels;  // ids 1, 2 ...
    int32_t num;
    std::vector<std::string> picked;
  } cases[] = {
      {"above high 50, between 100, below low 75", 0, 2, {40, 60, 90}, 3, {"NC", "NB", "ND"}},
      {"num cuts the list", 0, 2, {40, 60, 90}, 2, {"NC", "NB"}},
      {"budget 0: nothing is too cheap", 0, 0, {2, 90}, 2, {"NB", "NC"}},
      // 300,000 * 20 = 6,000,000: level 300 costs 6,706,050 and scores 1.
      {"far above the budget comes last", 0, 2, {300, 40}, 2, {"NC", "NB"}},
      // Jobs 0, 1, 2 in turn: the fighter wanted (kind 1) keeps job 0's
      // full score, the others lose one.
      {"a wanted kind ranks its job first", 1, 2, {60, 60, 60}, 1, {"NB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at id 1 so that the leader stays in place while the pilots of the case before are
    // removed.
    for (int32_t id = 1; id < kPilots; ++id) App().characters_[id].reset();
    for (size_t i = 0; i < c.levels.size(); ++i) {
      // Entry i becomes id i + 1 with job i % 3, so the three level 60 pilots of the last case
      // differ in their job alone.
      Npc(static_cast<int32_t>(i) + 1, c.levels[i], static_cast<int32_t>(i) % 3);
    }
    Request(c.kind, c.budget, 2000000);
    std::vector<std::string> picked;
    for (const auto& p : SubForm::GetRecruitNpcList(c.num)) picked.push_back(p->name_.ToUtf8());
    EXPECT_EQ(picked, c.picked);
  }
}

// Above high the bands begin past 1, 2, 3, 4, 6, 8, 10 and 20 times high, and the rows sit one
// past each of these. Below low they are cut at a half and a third of low: 200000 / 3 is 66666 in
// integers, so 66666 scores 50 and 66665 scores 25.
TEST_F(RecruitScreens, TheScoreFollowsTheCostBands) {
  const Character plain(1);
  const struct {
    int64_t cost, low, high;
    int32_t score;
  } cases[] = {
      {kLevelCost40, 200000, 300000, 75}, {kLevelCost60, 200000, 300000, 100}, {kLevelCost90, 200000, 300000, 50},
      {300000, 200000, 300000, 100},      {300001, 0, 300000, 50},             {600001, 0, 300000, 25},
      {900001, 0, 300000, 15},            {1200001, 0, 300000, 13},            {1800001, 0, 300000, 10},
      {2400001, 0, 300000, 7},            {3000001, 0, 300000, 4},             {6000001, 0, 300000, 1},
      {66665, 200000, 300000, 25},        {66666, 200000, 300000, 50},         {100000, 200000, 300000, 75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cost) + " in " + std::to_string(c.low) + ".." + std::to_string(c.high));
    EXPECT_EQ(SubForm::Recruit::npcScore(c.cost, c.low, c.high, 0, plain), c.score);
  }
}

// Pilot 1 stays free in each case and pilot 2 gets one change that rules it out. Five are asked
// for, so a result of one comes from the filter and not from the limit.
TEST_F(RecruitScreens, OnlyFreeHireablePilotsAreCandidates) {
  const struct {
    const char* what;
    void (*change)(Character&);
  } cases[] = {
      {"a member", [](Character& c) { c.state_ = Character::STATE_MEMBER; }},
      {"a locked pilot", [](Character& c) { c.mercenaryLock_ = true; }},
      {"a pilot not for hire", [](Character& c) { c.flag_ &= ~Character::FLAG_MERCENARY_RECRUIT; }},
      {"a pupil", [](Character& c) { c.type_ = Character::TYPE_PUPIL; }},
  };
  Request(0, 2, 2000000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both pilots are made anew for each case, so the change of the case before does not linger.
    Npc(1, 10);
    c.change(*Npc(2, 20));
    const auto picked = SubForm::GetRecruitNpcList(5);
    ASSERT_EQ(picked.size(), 1U);
    EXPECT_EQ(picked[0]->id_, 1);
  }
}

TEST_F(RecruitScreens, TheListReadsEntriesSkipsDamagedAndHiredOnesAndPricesEach) {
  OnlineScope online;
  game::MyFriend::GetInstance().SetFriendName(u"Ace");
  // The fixture has an Answer of its own that hides the online kit's, so the name needs its
  // namespace. The reply must be in place before the friend list is fetched on the next line; it
  // makes id 11 a friend.
  gametest::Answer("friend/friend_get.php", "OK\n11|Bo|3|5|0");
  game::MyFriend::GetInstance().CgiGetFriendList();
  ASSERT_TRUE(App().CheckFriend(11));
  // A network member already hired from squad 12, pilot number 4, id 9.
  auto hired = std::make_shared<Character>(5);
  hired->type_ = Character::TYPE_NETWORK;
  hired->state_ = Character::STATE_MEMBER;
  // Squad, pilot number and character id together mark a hired pilot. The entry "Hired" has the
  // same three values, 12, 4 and 9; the first entry shares just the squad and so stays in the
  // list.
  hired->belongTeamId_ = 12;
  hired->belongNumber_ = 4;
  hired->belongCharaId_ = 9;
  App().characters_[5] = hired;
  App().members_.push_back(hired);
  Npc(1, 2);
  Request(0, 2, 2000000);

  const game::ByteArray good = Entry(12, String(u"<co=255,0,0>Reds"), 2, String(u"<b>Ace\tOne"), 1, 3);
  // Three bytes fewer leave the header whole and end the data inside the pilot's form, unlike the
  // three-byte entry, which ends in the header.
  game::ByteArray cut(good.Length() - 3);
  for (int32_t i = 0; i < cut.Length(); ++i) cut[i] = good[i];
  // Set by hand so that its being cleared after the opening proves something.
  App().recruitRun_ = true;
  App().recruitEntry_ = {
      good,
      cut,                                         // ends inside the form
      game::ByteArray{1, 2, 3},                    // ends inside the header
      Entry(12, String(u"Reds"), 5, String(u"Hired"), 4, 9),  // already a member
      Entry(11, String(u"Bo's"), 2, String(u"Pal")),          // a friend's: 1050 halved
      Entry(11, String(u"Bo's"), 1, String(u"Cheap")),        // 1000 halved
  };
  const auto list = Open(SubForm::TYPE_RECRUIT_LIST);
  // Fetched entries come first and keep their order; the non-player pilot follows. The angle
  // brackets turn into full-width ones and the tab into a space.
  EXPECT_EQ(Names(list->ary1_), (std::vector<std::string>{"＜b＞Ace One", "Pal", "Cheap", "NB"}));
  // Level 2 costs 75 + 1000 = 1075, cut to 1050. Half of that is 525, cut to 500 for a friend's
  // pilot, and level 1 gives 1000 / 2 = 500.
  EXPECT_EQ(Prices(list->ary1_), (std::vector<int32_t>{1050, 500, 500, 1050}));
  const auto first = list->ary1_[0]->GetChara();
  EXPECT_EQ(first->type_, Character::TYPE_NETWORK);
  // A fetched candidate has no place in the roster yet; its id in the other squad is kept in
  // belongCharaId_.
  EXPECT_EQ(first->id_, -1);
  EXPECT_EQ(first->belongTeam_.ToUtf8(), "＜co=255,0,0＞Reds") << "the squad adds no markup";
  EXPECT_EQ(first->belongTeamId_, 12);
  EXPECT_EQ(first->belongNumber_, 1);
  EXPECT_EQ(first->belongCharaId_, 3);
  EXPECT_FALSE(App().recruitRun_) << "the request is over";
  EXPECT_EQ(std::vector<int32_t>(list->tabs_.begin(), list->tabs_.end()), (std::vector<int32_t>{3, 0, 1, 2}));
  EXPECT_EQ(Runs(AppData2::EVENT_EMPLOY_SELECT), 1);
}

// The number of non-player pilots is 8 less the fetched ones, but at least 3: 5 fetched gives 3,
// and 9 fetched still gives 3, a list of 12.
TEST_F(RecruitScreens, NonPlayerCandidatesFillUpToEightAndAlwaysAddThree) {
  const struct {
    int32_t fetched, npcs;
  } cases[] = {{0, 8}, {3, 5}, {5, 3}, {8, 3}, {9, 3}};
  // Fifteen free pilots are more than the eight a case can ask for, so the supply never limits the
  // result.
  for (int32_t id = 1; id < kPilots; ++id) Npc(id, 10 + id);
  Request(0, 2, 2000000);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fetched) + " fetched");
    App().recruitEntry_.clear();
    // Each entry gets its own squad, number and character id, so that no two look like the same
    // pilot; none of the squads is a friend's.
    for (int32_t i = 0; i < c.fetched; ++i) App().recruitEntry_.push_back(Entry(100 + i, String(u"S"), 2, String(u"F"), i, i));
    const auto list = Open(SubForm::TYPE_RECRUIT_LIST);
    EXPECT_EQ(list->ary1_.size(), static_cast<size_t>(c.fetched + c.npcs));
    list->Pop(-1);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(RecruitScreens, TheListOpensACandidateAndClosesWhenNoneIsLeft) {
  for (int32_t id = 1; id <= 3; ++id) Npc(id, 10 * id);
  Request(0, 2, 2000000);
  const auto list = Open(SubForm::TYPE_RECRUIT_LIST);
  ASSERT_EQ(list->ary1_.size(), 3U);
  Update(list, Canvas::KEY_DOWN);
  Update(list, Canvas::KEY_DOWN);
  Update(list, Canvas::KEY_SELECT);
  auto candidate = Top();
  ASSERT_TRUE(candidate);
  ASSERT_EQ(candidate->type_, SubForm::TYPE_CHARA_RECRUIT);
  EXPECT_EQ(candidate->page_, 2);
  EXPECT_EQ(candidate->ary1_, list->ary1_) << "the candidate screen works on the list's candidates";

  // One candidate hired there: the list shows the rest, its cursor on the
  // candidate screen's page.
  candidate->ary1_.erase(candidate->ary1_.begin());
  candidate->page_ = 1;
  candidate->Pop(-1);
  Forms().ExecuteInitAndFinish();
  // The list takes over what the candidate screen left in its own update, so it must run once
  // after that screen has closed.
  Update(list);
  EXPECT_EQ(list->ary1_.size(), 2U);
  EXPECT_EQ(list->select_, 1);
  EXPECT_TRUE(InStack(list));

  Update(list, Canvas::KEY_SELECT);
  candidate = Top();
  ASSERT_EQ(candidate->type_, SubForm::TYPE_CHARA_RECRUIT);
  candidate->ary1_.clear();
  candidate->Pop(-1);
  Forms().ExecuteInitAndFinish();
  Update(list);
  EXPECT_FALSE(InStack(list)) << "the last one hired ends the list";
}

// Stop asks first: 1 keeps the list open and 0 ends it. A look at the own team in between must
// bring the player back to the same list, which then runs its continue event.
TEST_F(RecruitScreens, TheListEndsOnlyWhenTheEndIsConfirmed) {
  Npc(1, 10);
  Request(0, 2, 2000000);
  const auto list = Open(SubForm::TYPE_RECRUIT_LIST);
  SoftKey(list, AppData::SOFT_STOP);
  ASSERT_TRUE(Top());
  EXPECT_EQ(Top()->GetText().ToUtf8(), "契約を終了します");
  Answer(list, 1);
  EXPECT_TRUE(InStack(list));
  SoftKey(list, AppData::SOFT_TEAM);
  ASSERT_EQ(Top()->type_, SubForm::TYPE_CHARA_INFO);
  EXPECT_EQ(Top()->arg1_, 1) << "the own members only looked at";
  EXPECT_EQ(Runs(AppData2::EVENT_RECRUIT_TEAM), 1);
  Top()->Pop(-1);
  Forms().ExecuteInitAndFinish();
  Update(list);
  EXPECT_EQ(Runs(AppData2::EVENT_RECRUIT_CONTINUE), 1);
  SoftKey(list, AppData::SOFT_STOP);
  Answer(list, 0);
  EXPECT_FALSE(InStack(list));
}

// The frame counter is set by hand to both sides of the limit: at 16 a select is ignored, at 17 it
// closes the notice.
TEST_F(RecruitScreens, ANoticeClosesBySelectOnlyAfterItsAnimation) {
  for (const int32_t type : {SubForm::TYPE_EMPLOY, SubForm::TYPE_CONTRACT_CONTINUE}) {
    SCOPED_TRACE(type);
    const auto notice = Open(type);
    EXPECT_EQ(std::vector<int32_t>(notice->eventIds_.begin(), notice->eventIds_.end()),
              (std::vector<int32_t>{SubForm::EVENT_SPECIAL}));
    notice->frame_ = 16;
    Update(notice, Canvas::KEY_SELECT);
    EXPECT_TRUE(InStack(notice)) << "select waits for the animation";
    notice->frame_ = 17;
    Update(notice, Canvas::KEY_SELECT);
    EXPECT_FALSE(InStack(notice));
  }
}

TEST_F(RecruitScreens, EachHireTakesTheCandidateShownAndItsPrice) {
  for (int32_t id = 1; id <= 3; ++id) Npc(id, 1 + id);  // costs 1050, 1300, 1675 -> 1650
  Request(0, 2, 2000000);
  App().save_->lngs[AppData::SAVEL_MONEY] = 100000;
  const auto list = Open(SubForm::TYPE_RECRUIT_LIST);
  ASSERT_EQ(list->ary1_.size(), 3U);
  // Names and prices are copied before the first hire, because the candidate list shrinks with
  // each one.
  std::vector<std::string> order = Names(list->ary1_);
  std::vector<int32_t> prices = Prices(list->ary1_);
  Update(list, Canvas::KEY_SELECT);
  const auto candidate = Top();
  ASSERT_EQ(candidate->type_, SubForm::TYPE_CHARA_RECRUIT);
  for (int32_t hire = 0; hire < 3; ++hire) {
    SCOPED_TRACE(hire);
    // The detail shows the candidate at position list1_[page_] of ary1_.
    const int32_t page = candidate->page_;
    ASSERT_TRUE(page >= 0 && page < candidate->list1_.Length());
    // list1_ maps a page to a place in ary1_. A hire removes an entry from ary1_, so a map left as
    // it was could point past the end or at another pilot than the one shown.
    const int32_t at = candidate->list1_[page];
    ASSERT_TRUE(at >= 0 && static_cast<size_t>(at) < candidate->ary1_.size()) << "page " << page << " shows a candidate";
    const auto shown = candidate->ary1_[static_cast<size_t>(at)]->GetChara();
    EXPECT_EQ(shown->name_.ToUtf8(), order[static_cast<size_t>(hire)]);
    const int64_t money = App().save_->lngs[AppData::SAVEL_MONEY];
    Update(candidate, Canvas::KEY_SELECT);
    Answer(candidate, 0);
    const auto run = candidate->threadFrame_.Get();
    // The hire runs on a worker. An empty handle counts as finished, since there is then nothing
    // to wait for.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !run || run->Done(); })) << "the hire's worker did not end";
    // The result is taken in the form's own update after the worker has ended; money, members and
    // the notice are checked only after it.
    Update(candidate);
    EXPECT_EQ(money - App().save_->lngs[AppData::SAVEL_MONEY], prices[static_cast<size_t>(hire)]);
    EXPECT_EQ(App().members_.back(), shown) << "the pilot shown is the one hired";
    const auto notice = Top();
    ASSERT_TRUE(notice && notice->type_ == SubForm::TYPE_EMPLOY);
    EXPECT_EQ(notice->chara_, shown);
    notice->Pop(-1);
    Forms().ExecuteInitAndFinish();
  }
  EXPECT_FALSE(InStack(candidate));
  // The candidate screen closed itself after the third hire; the list notices in its own update
  // that nothing is left.
  Update(list);
  EXPECT_FALSE(InStack(list)) << "hiring the last closes the list too";
}

// The request posted through the worker on the menu bench, offline: the
// worker stores the request and no fetched candidates, the result takes the
// fee, and the list becomes due thirty minutes later.
class RecruitRequest : public MenuBench {
 protected:
  // A key clicked for a frame and let go for the next.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
};

TEST_F(RecruitRequest, APostedRequestStoresItsChoicesAndPaysOnce) {
  AppData& app = App();
  // Rank 10 gives the base 950. Kind 1 and budget 3 then cost 950 + 700 = 1650, the sum taken from
  // the 5000 below.
  app.save_->ints[AppData::SAVEI_RANK] = 10;
  app.save_->lngs[AppData::SAVEL_MONEY] = 5000;
  // An entry left from an earlier request, there to show that a new post empties the list even
  // when nothing is fetched.
  app.recruitEntry_ = {game::ByteArray{1, 2, 3}};
  const auto form = Open(SubForm::TYPE_MERCENARY_REQUIRE);
  form->list1_ = game::IntArray{1, 3};
  Frame();
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  const auto question = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(question && question->type_ == SubForm::TYPE_DIALOG);
  Press(Canvas::KEY_SELECT);
  // Read right after the answer, so it is a lower bound for the start time that the finished post
  // stores.
  const int64_t posted = AppData::GetTimeMillis();
  // Frames must keep running while the worker works, because the form takes the result and closes
  // itself in a frame.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return !OnStack(form); }, [&] { Frame(); }));
  EXPECT_TRUE(app.recruitRun_);
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], 5000 - 1650);
  EXPECT_EQ(std::vector<int32_t>(app.recruitRequire_.begin(), app.recruitRequire_.end()),
            (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(app.recruitEntry_.empty()) << "offline nothing is fetched";
  EXPECT_EQ(app.recruitTimeMax_, 1800000);
  EXPECT_GE(app.recruitBegin_, posted);
  EXPECT_EQ(app.recruitUser_.ToUtf8(), "");
}

}  // namespace
}  // namespace gametest
