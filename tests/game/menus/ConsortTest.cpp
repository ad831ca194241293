// Consorts: the choice before a departure, the rating after the sortie
// (places per record, the friend button), the rating's reward and its
// screen, and the own units' list and status screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/online/MyFriend.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/online/CoinManager.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::AppData2;
using game::Character;
using game::FieldUnit;
using game::ItemData;
using game::SubForm;
using orvel::Canvas;
using orvel::String;
using FormPtr = std::shared_ptr<SubForm>;

// Drives the consort, bonus and unit status screens by hand, without a running game loop, and
// checks their fields, the save values and the form stack. A test sets a form's inputs, opens it
// with Open, advances it one update at a time with Step or SoftKey, and reads what came up with
// Top. The form manager, AppData and canvas are shared singletons, so SetUp builds the world
// afresh and TearDown empties the stack. Sending a rating, asking for a friend, departing and
// searching for guests run on a worker, which a test has to wait for before it reads the result or
// ends.
class ConsortScreens : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    engine::Engine::ResetForTest();
    // One test compares a notice with its Japanese wording, so the language is fixed here.
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    game::MyCoin::ResetForTest();
    game::MyCoin::GetInstance().NewGame(0);
    // The event that the bonus screen test passes as arg1_ when it needs no particular talk.
    AddEvent(999, "");
    AddCharacters(4);
    // Money (gold, one a piece), points (data) and medals.
    App().itemData_ = sys::Array<std::shared_ptr<ItemData>>(21);
    const std::pair<int32_t, int32_t> kinds[] = {{ItemData::ID_MONEY, ItemData::CATEGORY_GOLD},
                                                 {ItemData::ID_POINT, ItemData::CATEGORY_DATA},
                                                 {ItemData::ID_MEDAL, ItemData::CATEGORY_MEDAL}};
    App().itemIndexTable_ = game::IntTable(21);
    for (const auto& [id, category] : kinds) {
      auto data = std::make_shared<ItemData>();
      data->id_ = id;
      data->category_ = category;
      data->data_ = game::IntTable{game::IntArray{1}};
      App().itemData_[id] = data;
      // The index is taken before the push, so it names the item about to be added: with n items
      // present, the entry is n and the new item lands at n. Pushing first would make it one too
      // high.
      App().itemIndexTable_[id] = game::IntArray{static_cast<int32_t>(App().items_.size())};
      App().items_.push_back(std::make_shared<game::Item>(data));
    }
  }
  // The forms are removed and their finish is run while the field and the engine still exist; the
  // base world goes last, in the reverse order of SetUp.
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().field_.reset();
    engine::Engine::ResetForTest();
    UnitWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Runs the pending init before returning, so a test can read at once what the screen set up.
  // Inputs such as unit_, fighters_ or consortList_ therefore have to be assigned before this
  // call.
  static FormPtr Open(FormPtr form) {
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  // One update of the top form, with key 0 meaning no key. The click is registered before the key
  // state is decided, so this update sees it. Forms pushed or popped during the update take effect
  // in the last line, so Top and OnStack are current when this returns. A form must be on the
  // stack, since the top one is used unchecked.
  static void Step(int32_t key = 0) {
    Canvas& canvas = Canvas::GetInstance();
    if (key != 0) canvas.KeyClick(key);
    canvas.DecideKeyState();
    Forms().GetTopForm()->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  // Screens tell soft keys apart by the label they carry, not by the key alone, so the wanted
  // label is put on the second soft key just before it is clicked.
  static void SoftKey(int32_t label) {
    Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[label]);
    Step(Canvas::KEY_SOFT2);
  }
  // Null if the top form is not a SubForm.
  static FormPtr Top() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  static bool OnStack(const FormPtr& form) { return Forms().GetFormIndex(form) >= 0; }
  // The player's group on a new field, one unit per record row.
  std::vector<std::shared_ptr<FieldUnit>> Group(const std::vector<std::array<int32_t, 9>>& records) {
    App().field_ = std::make_shared<game::Field>();
    App().field_->myGroup_ = std::make_shared<game::FieldGroup>();
    std::vector<std::shared_ptr<FieldUnit>> units;
    for (const auto& row : records) {
      auto fighter = PlaneUnit();
      fighter->pilot_ = Pilot();
      auto unit = PlaceInGroup(fighter, App().field_->myGroup_);
      // An empty row {} in a call becomes nine zeros, which gives a unit with a blank record. The
      // units are returned in row order, so units[i] belongs to row i.
      for (size_t i = 0; i < row.size(); ++i) unit->records_[i] = row[i];
      units.push_back(unit);
    }
    return units;
  }
  // The counts carry on through a test, so callers compare the values before and after.
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
  int32_t Medals() { return App().GetMedal(); }
  // Spins until the screen's run has been left by its worker, running the
  // work it hands to the UI thread meanwhile.
  void AwaitWorker(const std::shared_ptr<SubForm::ThreadFrame>& frame) {
    // A null frame counts as finished. ASSERT_TRUE leaves just this helper, so the calling test
    // goes on after a failed wait.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !frame || frame->Done(); }, [this] { app_.ExecuteUIMethods(); }))
        << "the worker did not end";
  }
};

TEST_F(ConsortScreens, WithNoPointsEverTheBonusIsAlwaysMoney) {
  Long(AppData::SAVEL_TOTAL_POINT) = 0;
  Int(AppData::SAVEI_RANK) = 10;
  auto pilot = std::make_shared<Character>(1);
  // The kind of a bonus is drawn at random, so a single round would prove little. The day's
  // counter is not cleared between rounds and must read 1 after the first and 20 after the last,
  // while the points counter stays at 0.
  for (int32_t round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    auto rater = Open(std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT));
    rater->EstimateBonus(pilot, 312);
    // EstimateBonus pushes the bonus screen; this call makes it the initialized top form.
    Forms().ExecuteInitAndFinish();
    const auto bonus = Top();
    ASSERT_TRUE(bonus && bonus->type_ == SubForm::TYPE_ESTIMATE_BONUS);
    ASSERT_TRUE(bonus->data_);
    EXPECT_EQ(bonus->data_->GetItemData()->id_, ItemData::ID_MONEY);
    EXPECT_EQ(bonus->arg1_, 312);
    EXPECT_EQ(bonus->chara_, pilot);
    EXPECT_EQ(Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY), round + 1);
    EXPECT_EQ(Int(AppData::SAVEI_ESTIMATEBONUS_DAY_POINT), 0);
  }
}

TEST_F(ConsortScreens, EachKindGrantedTodayLowersItsChanceUntilPointsStop) {
  Int(AppData::SAVEI_RANK) = 10;
  Long(AppData::SAVEL_TOTAL_POINT) = 5;
  auto rater = Open(std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT));
  // Points start at weight 100 and fit a loss of 25 for each points bonus granted today: 100 - 3 *
  // 25 = 25, and 100 - 4 * 25 = 0. The case of 400 checks that the weight does not turn negative,
  // and the last case that an exhausted money weight still leaves a valid draw.
  const struct {
    int32_t moneyToday, pointsToday;
    bool pointsPossible;
  } cases[] = {
      {0, 3, true},        // points still weigh 25
      {0, 4, false},       // their weight has reached 0
      {0, 400, false},     // and stays there
      {1000000, 0, true},  // money never drops below 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.moneyToday) + "/" + std::to_string(c.pointsToday));
    int32_t points = 0;
    int32_t money = 0;
    // Forty seeds make a possible kind show up: with weights 50 for money and 25 for points,
    // points come up in one draw of three, so missing them forty times has a chance of about one
    // in ten million.
    for (int32_t seed = 1; seed <= 40; ++seed) {
      // Each bonus raises one of these counters, so both are put back before every draw; otherwise
      // the weights would drift away from the case under test.
      Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY) = c.moneyToday;
      Int(AppData::SAVEI_ESTIMATEBONUS_DAY_POINT) = c.pointsToday;
      game::Util::Randomize(seed);
      rater->EstimateBonus(nullptr, 312);
      Forms().ExecuteInitAndFinish();
      const auto bonus = Top();
      ASSERT_EQ(bonus->type_, SubForm::TYPE_ESTIMATE_BONUS);
      if (bonus->data_->GetItemData()->id_ == ItemData::ID_POINT) {
        ++points;
        EXPECT_EQ(Int(AppData::SAVEI_ESTIMATEBONUS_DAY_POINT), c.pointsToday + 1);
      } else {
        ++money;
        EXPECT_EQ(Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY), c.moneyToday + 1);
      }
      // The bonus is closed again so that the screens do not pile up on the rater over the seeds.
      bonus->Pop(-1);
      Forms().ExecuteInitAndFinish();
    }
    EXPECT_EQ(points > 0, c.pointsPossible);
    if (!c.pointsPossible) {
      EXPECT_EQ(money, 40) << "every bonus is money";
    }
  }
}

TEST_F(ConsortScreens, TheBonusAmountFollowsItsKind) {
  Int(AppData::SAVEI_RANK) = 10;
  Long(AppData::SAVEL_TOTAL_POINT) = 5;
  auto pilot = std::make_shared<Character>(1);
  auto rater = Open(std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT));
  for (int32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // The same draws as the bonus makes, replayed from the seed: no bonus
    // granted today weighs money 50 and points 100.
    game::Util::Randomize(seed);
    // The result is an index into the weights: 0 is money, 1 is points. The kind is drawn before
    // the amount, and this order must match the bonus code, or the replay reads different random
    // numbers.
    const int32_t kind = game::Util::RandomChoice(game::IntArray{50, 100});
    const int64_t drawn = kind == 1 ? App().RandomChoicePoint() : App().RandomChoiceMoney();
    // Points are a quarter of the draw and at least 1: 30 gives 7, 3 gives 1. Money is a sixth,
    // rounded down to a multiple of 50 and at least 100: 2000 gives 333 and then 300, while 500
    // gives 83, then 50, and is raised to 100.
    const int64_t expected = kind == 1 ? std::max<int64_t>(drawn / 4, 1) : std::max<int64_t>(drawn / 6 / 50 * 50, 100);
    // Seeding again rewinds the generator, so EstimateBonus meets the same numbers as the replay
    // above.
    game::Util::Randomize(seed);
    rater->EstimateBonus(pilot, 313);
    Forms().ExecuteInitAndFinish();
    const auto bonus = Top();
    ASSERT_EQ(bonus->type_, SubForm::TYPE_ESTIMATE_BONUS);
    EXPECT_EQ(bonus->data_->GetItemData()->id_, kind == 1 ? ItemData::ID_POINT : ItemData::ID_MONEY);
    EXPECT_EQ(bonus->data_->opt_[0], expected);
    EXPECT_EQ(Int(kind == 1 ? AppData::SAVEI_ESTIMATEBONUS_DAY_POINT : AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY), 1);
    bonus->Pop(-1);
    Forms().ExecuteInitAndFinish();
    // Without clearing the counters the next seed would be drawn with lowered weights, and the 50
    // and 100 used in the replay would no longer hold.
    Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY) = 0;
    Int(AppData::SAVEI_ESTIMATEBONUS_DAY_POINT) = 0;
  }
}

TEST_F(ConsortScreens, TheBonusScreenGrantsAsItShowsCountsUpAndClosesOnSelect) {
  const struct {
    int32_t item;
    int32_t amount;
  } cases[] = {{ItemData::ID_MONEY, 1200}, {ItemData::ID_POINT, 7}, {ItemData::ID_MEDAL, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // The balances carry over from one case to the next, so each case measures the change from its
    // own start.
    const int64_t money = Long(AppData::SAVEL_MONEY);
    const int32_t points = Int(AppData::SAVEI_POINT);
    const int32_t medals = Medals();
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ESTIMATE_BONUS);
    form->data_ = std::make_shared<game::DataPack>(App().itemData_[c.item]);
    form->data_->opt_ = {c.amount};
    form->arg1_ = 999;
    Open(form);
    // Granted on opening, so that a game closed before the select keeps it.
    const auto granted = [&] {
      EXPECT_EQ(Long(AppData::SAVEL_MONEY) - money, c.item == ItemData::ID_MONEY ? c.amount : 0);
      EXPECT_EQ(Int(AppData::SAVEI_POINT) - points, c.item == ItemData::ID_POINT ? c.amount : 0);
      EXPECT_EQ(Medals() - medals, c.item == ItemData::ID_MEDAL ? c.amount : 0);
    };
    granted();
    ASSERT_EQ(form->ary2_.size(), 1U);
    // opt_[0] is the number counted up so far and opt_[1] the amount it climbs to.
    EXPECT_EQ(form->ary2_[0]->opt_[0], 0);
    EXPECT_EQ(form->ary2_[0]->opt_[1], c.amount);
    // The count takes ten updates. After five it must lie strictly between the ends, which for the
    // smallest amount, 5, means 1 to 4.
    for (int32_t i = 0; i < 5; ++i) Step();
    EXPECT_GT(form->ary2_[0]->opt_[0], 0);
    EXPECT_LT(form->ary2_[0]->opt_[0], c.amount) << "halfway up";
    for (int32_t i = 0; i < 5; ++i) Step();
    EXPECT_EQ(form->ary2_[0]->opt_[0], c.amount);
    // One select is enough here because the count has ended and no talk text is still appearing.
    Step(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form));
    granted();
  }
}

TEST_F(ConsortScreens, TheBonusTalkIsShownWholeBeforeSelectCloses) {
  // The text is long enough to be unfinished right after opening. If it were complete by then, the
  // first select would close the screen and the two steps could not be told apart.
  App().talks_ = game::StringArray{String(u"0\t-1\t0\t-1\t<0>さん、\nありがとう！ とても長いお話がここに続きます")};
  AddEvent(312, "2,0");
  auto pilot = std::make_shared<Character>(1);
  pilot->name_ = String(u"Pal");
  auto form = std::make_shared<SubForm>(SubForm::TYPE_ESTIMATE_BONUS);
  form->chara_ = pilot;
  form->data_ = std::make_shared<game::DataPack>(App().itemData_[ItemData::ID_MONEY]);
  form->data_->opt_ = {500};
  form->arg1_ = 312;
  // Read before Open, because the screen grants the money while it opens.
  const int64_t money = Long(AppData::SAVEL_MONEY);
  Open(form);
  ASSERT_TRUE(form->textLay_) << "the event's talk is laid out";
  ASSERT_FALSE(form->textLay_->IsEnd());
  Step(Canvas::KEY_SELECT);
  EXPECT_TRUE(OnStack(form)) << "the first select shows the whole text";
  EXPECT_TRUE(form->textLay_->IsEnd());
  // Only one update has run, so the select itself must have moved frame_ on to the ten updates
  // that the count-up needs.
  EXPECT_GE(form->frame_, 10);
  Step(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), money + 500) << "granted once";
}

TEST_F(ConsortScreens, TheConsortsPlaceInEachRecordCountsOnlyBetterUnits) {
  // The place in a column is 1 plus the number of units with a strictly higher value, in misses
  // and defeats as well. Column 0 has 9 above 5 and a tie that does not count, so place 2; column
  // 1 has two units above 0, so place 3; column 2 has none above 1, so place 1.
  const auto units = Group({
      {5, 0, 1, 0, 0, 0, 0, 0, 0},  // the consort
      {5, 1, 0, 2, 0, 0, 0, 0, 3},  // ties on hits, better in misses, defence, defeats
      {9, 1, 0, 0, 0, 0, 0, 0, 4},
  });
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT);
  form->unit_ = units[0];
  Open(form);
  EXPECT_EQ(form->chara_, units[0]->fighter_->pilot_);
  EXPECT_EQ(std::vector<int32_t>(form->list1_.begin(), form->list1_.end()),
            (std::vector<int32_t>{2, 3, 1, 2, 1, 1, 1, 1, 3}));
  // The rating starts on the middle one of its three grades, 0 to 2.
  EXPECT_EQ(form->select2_, 1);
}

TEST_F(ConsortScreens, TheRatingWaitsTenUpdatesThenChoosesWithinThreeAndSends) {
  // The rating's worker lasts 1500 ms for grade 2, on a clock its sleeps move.
  const sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1'000'000'000));
  const auto units = Group({{0, 0, 0, 0, 0, 0, 0, 0, 0}});
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT);
  form->unit_ = units[0];
  Open(form);
  // Nine updates with the key pressed leave both the mode and the grade alone; the tenth, below,
  // switches to mode 1, where keys count.
  for (int32_t i = 0; i < 9; ++i) Step(Canvas::KEY_LEFT);
  EXPECT_EQ(form->mode_, 0);
  EXPECT_EQ(form->select2_, 1) << "keys wait for the record to show";
  Step();
  EXPECT_EQ(form->mode_, 1);
  // The presses take select2_ from 1 to 2, hold it at 2, then bring it to 1, to 0, and hold it at
  // 0.
  Step(Canvas::KEY_RIGHT);
  Step();
  Step(Canvas::KEY_RIGHT);
  EXPECT_EQ(form->select2_, 2) << "no wrap past the best";
  Step(Canvas::KEY_LEFT);
  Step();
  Step(Canvas::KEY_LEFT);
  Step();
  Step(Canvas::KEY_LEFT);
  EXPECT_EQ(form->select2_, 0) << "no wrap past the worst";

  // No squad to send a friend request to.
  Step(Canvas::KEY_USER1);
  ASSERT_TRUE(Top() && Top() != form);
  EXPECT_EQ(Top()->GetText().ToUtf8(), "この人にはフレンド\n申請出来ません");
  // Step updates just the top form, so the notice has to go before the rating can receive keys
  // again.
  Top()->Pop(0);
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);

  // From grade index 0 this moves to 1; value1_ is the index plus one, so the select sends 2.
  Step(Canvas::KEY_RIGHT);
  Step(Canvas::KEY_SELECT);
  EXPECT_EQ(form->value1_, 2);
  EXPECT_NE(form->thState_.load(), SubForm::THSTATE_NONE) << "the rating is sent";
  EXPECT_EQ(form->thMode_, SubForm::THMODE_ESTIMATE);
  AwaitWorker(form->threadFrame_.Get());
  // The worker's end is noticed in the form's next update, which closes the rating and opens the
  // bonus.
  Step();
  EXPECT_FALSE(OnStack(form)) << "sent, the rating closes";
  const auto bonus = Top();
  ASSERT_TRUE(bonus);
  EXPECT_EQ(bonus->type_, SubForm::TYPE_ESTIMATE_BONUS);
  EXPECT_EQ(bonus->arg1_, 313) << "grade 2's talk";
  EXPECT_EQ(bonus->chara_, units[0]->fighter_->pilot_);
}

TEST_F(ConsortScreens, TheFriendButtonAsksTheConsortsSquad) {
  const auto units = Group({{0, 0, 0, 0, 0, 0, 0, 0, 0}});
  // A squad id turns the friend button from the notice seen in the previous test into a request.
  units[0]->fighter_->pilot_->belongTeamId_ = 12;
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT);
  form->unit_ = units[0];
  Open(form);
  for (int32_t i = 0; i < 10; ++i) Step();
  ASSERT_EQ(form->mode_, 1);
  Step(Canvas::KEY_USER1);
  EXPECT_EQ(Top(), form) << "no notice";
  EXPECT_NE(form->thState_.load(), SubForm::THSTATE_NONE);
  EXPECT_EQ(form->thMode_, SubForm::THMODE_FRIEND);
  // The run is held before the interrupt, so the wait is for this very run whatever threadFrame_
  // holds afterwards. Waiting keeps the worker from going on while the world is torn down.
  const auto run = form->threadFrame_.Get();
  form->ThreadInterrupt();
  AwaitWorker(run);
}

TEST_F(ConsortScreens, TheFriendButtonOpensTheFriendsPageWhenTheSquadIsAFriend) {
  OnlineScope online;
  game::MyFriend::GetInstance().SetFriendName(u"Ace");
  // The answer has to be in place before the list is fetched. Its row starts with squad id 12, the
  // one the consort gets below.
  gametest::Answer("friend/friend_get.php", "OK\n12|Bo|3|5|0");
  game::MyFriend::GetInstance().CgiGetFriendList();
  // If squad 12 were not a friend by now, the button would send a request, as in the previous
  // test, and the checks below would mean nothing.
  ASSERT_TRUE(App().CheckFriend(12));
  std::vector<std::string> asked;
  const auto page = SubForm::MakeDialog(String(u"page"));
  SubForm::OnlineScreens screens;
  // The hook refers to the local vector asked, so it must not be called once this test has ended.
  // The reset guard is declared later and therefore runs before asked is destroyed, also when an
  // ASSERT returns early.
  screens.friendPage = [&asked, page](const String& teamId) -> std::shared_ptr<orvel::FormBase> {
    asked.push_back(teamId.ToUtf8());
    return page;
  };
  SubForm::SetOnlineScreens(std::move(screens));
  const sys::ScopeGuard reset([] { SubForm::ResetThreadBodiesForTest(); });
  const auto units = Group({{0, 0, 0, 0, 0, 0, 0, 0, 0}});
  units[0]->fighter_->pilot_->belongTeamId_ = 12;
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT);
  form->unit_ = units[0];
  Open(form);
  for (int32_t i = 0; i < 10; ++i) Step();
  ASSERT_EQ(form->mode_, 1);
  Step(Canvas::KEY_USER1);
  // Asked exactly once, with the squad's id as decimal text.
  EXPECT_EQ(asked, std::vector<std::string>{"12"});
  EXPECT_EQ(Top(), page) << "the friend's page, no request";
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
}

TEST_F(ConsortScreens, TheFriendLabelOpensTheFriendServicesScreenAndBackLeavesUnrated) {
  const auto friends = SubForm::MakeDialog(String(u"friends"));
  SubForm::OnlineScreens screens;
  screens.friendScreen = [friends]() -> std::shared_ptr<orvel::FormBase> { return friends; };
  SubForm::SetOnlineScreens(std::move(screens));
  const sys::ScopeGuard reset([] { SubForm::ResetThreadBodiesForTest(); });
  const auto units = Group({{0, 0, 0, 0, 0, 0, 0, 0, 0}});
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT);
  form->unit_ = units[0];
  Open(form);
  for (int32_t i = 0; i < 10; ++i) Step();
  SoftKey(AppData::SOFT_FRIEND);
  EXPECT_EQ(Top(), friends);
  // Closing the friend screen makes the rating the top form again, so that it gets the next soft
  // key.
  friends->Pop(-1);
  Forms().ExecuteInitAndFinish();
  // The two counters are added up because a bonus would raise one or the other; an unchanged sum
  // rules out both.
  const int32_t granted = Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY) + Int(AppData::SAVEI_ESTIMATEBONUS_DAY_POINT);
  SoftKey(AppData::SOFT_MODORU);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE) << "nothing is sent";
  EXPECT_EQ(Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY) + Int(AppData::SAVEI_ESTIMATEBONUS_DAY_POINT), granted);
}

TEST_F(ConsortScreens, ChoosingAConsortPutsItInTheLastSlotAndDepartsNextUpdate) {
  auto npc = App().characters_[2];
  npc->type_ = Character::TYPE_NPC_PILOT;
  // Id -1 marks a pilot who is not yet among the characters; choosing the guest must give it a
  // real id.
  auto guest = std::make_shared<Character>(-1);
  guest->type_ = Character::TYPE_NETWORK;
  guest->name_ = String(u"Guest");
  const struct {
    const char* what;
    std::vector<int32_t> keys;
    bool network;
  } cases[] = {
      {"the first offered, a non-player pilot", {Canvas::KEY_SELECT}, false},
      {"up wraps to the last, another player's", {Canvas::KEY_UP, Canvas::KEY_SELECT}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case filled the slot and may have saved a consort id, so both are cleared
    // before the next choice.
    App().battleTeam_[3].reset();
    Int(AppData::SAVEI_ADVENTURE_CONSORT) = -1;
    // One of the three greetings runs for each choice, and the test leaves open which, so their
    // sum is compared.
    const int32_t greetings = Runs(490) + Runs(491) + Runs(492);
    const int32_t firstTalks = Runs(AppData2::EVENT_CONSORT_SELECT_FIRST);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_SELECT);
    form->consortList_ = {npc, guest};
    Open(form);
    EXPECT_EQ(App().consortList_.Length(), 2);
    // network doubles here as the mark of the second case: the first talk runs in the first case
    // and is not repeated, so swapping the cases would break this check.
    EXPECT_EQ(Runs(AppData2::EVENT_CONSORT_SELECT_FIRST) - firstTalks, c.network ? 0 : 1) << "the first talk once";
    for (const int32_t key : c.keys) Step(key);
    const auto chosen = c.network ? guest : npc;
    EXPECT_EQ(App().battleTeam_[3], chosen);
    // Read after the choice, so for the guest this is the id it has just been given.
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), chosen->id_);
    EXPECT_EQ(Runs(490) + Runs(491) + Runs(492) - greetings, 1);
    if (c.network) {
      EXPECT_GE(guest->id_, 0) << "another player's pilot joins the characters";
      EXPECT_EQ(App().characters_[guest->id_], guest);
      EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_CONSORT), guest->id_);
    } else {
      // The saved consort id is for a joined network pilot; a non-player pilot leaves it at -1.
      EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_CONSORT), -1);
    }
    // Choosing only sets value1_ to 1. The next update puts it back to 0 and starts the departure
    // worker.
    EXPECT_EQ(form->value1_, 1);
    EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
    Step();
    EXPECT_EQ(form->value1_, 0);
    EXPECT_EQ(form->thMode_, SubForm::THMODE_DEPARTURE);
    EXPECT_NE(form->thState_.load(), SubForm::THSTATE_NONE) << "the departure starts";
    const auto run = form->threadFrame_.Get();
    // The test needs just the start of the departure, so the run is stopped and awaited before the
    // form is popped for the next case.
    form->ThreadInterrupt();
    AwaitWorker(run);
    form->Pop(-1);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(ConsortScreens, TheConsortChoiceDepartsAloneOrLeaves) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_SELECT);
  form->consortList_ = {App().characters_[2]};
  Open(form);
  SoftKey(AppData::SOFT_SKIP);
  EXPECT_EQ(form->value1_, 1);
  EXPECT_FALSE(App().battleTeam_[3]) << "no consort";
  // Skipping has left a departure pending. It is withdrawn by hand so that the next update handles
  // the back key instead of starting the worker.
  form->value1_ = 0;
  SoftKey(AppData::SOFT_MODORU);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
}

TEST_F(ConsortScreens, TheUnitListShowsTheUnitsOnTheFieldAndOpensTheChosenOne) {
  const auto units = Group({{}, {}, {}});
  // Set before opening, as the list gathers its fighters while it opens.
  units[1]->fighter_->state_ = game::Fighter::STATE_CRASH;  // off the field
  auto form = std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS_LIST);
  form->unit_ = units[2];
  Open(form);
  // The list has four slots: units on the field move up without gaps and the rest stay null. The
  // crashed unit 1 is left out, so unit 2 sits at index 1.
  ASSERT_EQ(form->fighters_.size(), 4U);
  EXPECT_EQ(form->fighters_[0], units[0]->fighter_);
  EXPECT_EQ(form->fighters_[1], units[2]->fighter_);
  EXPECT_FALSE(form->fighters_[2]);
  EXPECT_EQ(form->select_, 1) << "on the current unit";
  // The cursor goes from 1 to the empty slot 2, and the two presses of up below bring it over 1 to
  // 0.
  Step(Canvas::KEY_DOWN);
  Step(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), form) << "an empty slot opens nothing";
  Step(Canvas::KEY_UP);
  Step();
  Step(Canvas::KEY_UP);
  Step(Canvas::KEY_SELECT);
  const auto status = Top();
  ASSERT_EQ(status->type_, SubForm::TYPE_FIGHTER_STATUS);
  // The status screen is handed the filled slots alone, so its pages have no gaps.
  EXPECT_EQ(status->fighters_, (std::vector<std::shared_ptr<game::Fighter>>{units[0]->fighter_, units[2]->fighter_}));
  EXPECT_EQ(status->page_, 0);

  // Paged to the other unit there: the list's cursor follows it back.
  Step(Canvas::KEY_RIGHT);
  EXPECT_EQ(status->page_, 1);
  SoftKey(AppData::SOFT_MODORU);
  EXPECT_FALSE(OnStack(status));
  // The list takes over the page in its own next update, which moves its cursor from 0 to 1.
  Step();
  EXPECT_EQ(form->select_, 1);
  SoftKey(AppData::SOFT_MODORU);
  EXPECT_FALSE(OnStack(form));
}

TEST_F(ConsortScreens, TheStatusShowsACopyAndAPageChangeRebuildsItFromTheTop) {
  const auto units = Group({{}, {}});
  auto form = std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS);
  form->fighters_ = {units[0]->fighter_, units[1]->fighter_};
  Open(form);
  ASSERT_TRUE(form->viewport_);
  Step();
  ASSERT_TRUE(form->fighter_) << "a display copy is built";
  EXPECT_NE(form->fighter_, units[0]->fighter_);
  EXPECT_EQ(form->fighter_->airplane_, units[0]->fighter_->airplane_);
  // The copy shares the airplane, but building it must not redirect the original fighter's link to
  // its unit.
  EXPECT_EQ(units[0]->fighter_->unit_.lock(), units[0]) << "the shown unit keeps its place";
  // Holding the old copy keeps it alive, so a rebuilt one cannot get the same address and pass for
  // it in the comparisons below.
  const auto first = form->fighter_;
  // Arbitrary non-zero positions: an ordinary update must keep them and a page change must set
  // them back to 0.
  form->scrollValue_ = 3;
  form->select_ = 2;
  Step();
  EXPECT_EQ(form->fighter_, first) << "the copy stays while the page does";
  EXPECT_EQ(form->scrollValue_, 3);
  Step(Canvas::KEY_LEFT);
  EXPECT_EQ(form->page_, 1) << "left wraps";
  EXPECT_NE(form->fighter_, first);
  EXPECT_EQ(form->fighter_->airplane_, units[1]->fighter_->airplane_);
  EXPECT_EQ(form->scrollValue_, 0);
  EXPECT_EQ(form->select_, 0);
}

TEST_F(ConsortScreens, NonPlayerGuestsComeFromTheLevelWindowAndWhatTheTeamLacksFirst) {
  AddModel(5, [](game::AirplaneData& m) { m.type_ = game::AirplaneData::TYPE_FIGHTER; });
  AddModel(6, [](game::AirplaneData& m) { m.type_ = game::AirplaneData::TYPE_ATTACKER; });
  AddCharacters(6);
  // The team flies one fighter: it lacks a ground attacker.
  auto leader = App().characters_[0];
  leader->plane_ = std::make_shared<game::Airplane>(App().airplaneData_[5]);
  App().battleTeam_[0] = leader;
  const auto npc = [this](int32_t id, int32_t level, int32_t model) {
    auto c = App().characters_[id];
    c->type_ = Character::TYPE_NPC_PILOT;
    c->state_ = Character::STATE_FINDED;
    c->level_ = level;
    c->planeModel_ = model;
    return c;
  };
  // Sorted, so these checks compare who was picked and not the order; the order is checked on the
  // list two.
  const auto ids = [](const std::vector<std::shared_ptr<Character>>& list) {
    std::vector<int32_t> out;
    for (const auto& c : list) out.push_back(c->id_);
    std::sort(out.begin(), out.end());
    return out;
  };
  npc(1, 10, 5);
  npc(2, 12, 6);
  npc(3, 30, 6);
  npc(4, 10, 5)->mercenaryLock_ = true;
  npc(5, 10, -1);  // no aircraft model
  // The arguments after the stage are the number wanted and the lowest and highest level. Pilots 1
  // (level 10) and 2 (level 12) are both inside 5 to 15, and the one place goes to 2, whose
  // aircraft is an attacker.
  EXPECT_EQ(ids(SubForm::Consorts::GetConsortNpcList(nullptr, 1, 5, 15)), (std::vector<int32_t>{2}))
      << "the attacker the team lacks before the fighter";
  const auto two = SubForm::Consorts::GetConsortNpcList(nullptr, 2, 5, 15);
  ASSERT_EQ(two.size(), 2U);
  EXPECT_EQ(two[0]->id_, 2);
  EXPECT_EQ(two[1]->id_, 1);
  // Five are wanted but three come back: pilot 3, at level 30, enters once the window has widened,
  // while the locked pilot 4 and pilot 5 without a model stay out however short the list is.
  EXPECT_EQ(ids(SubForm::Consorts::GetConsortNpcList(nullptr, 5, 5, 15)), (std::vector<int32_t>{1, 2, 3}))
      << "the window widens until the free pilots with a model are all in";
  EXPECT_EQ(ids(SubForm::Consorts::GetConsortNpcList(nullptr, 5, 25, 35)), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(SubForm::Consorts::GetConsortNpcList(nullptr, 0, 5, 15).empty());

  // Pilot 2 stands on the stage as map event 0.
  auto event = std::make_shared<game::MapEventData>();
  event->chara_ = 2;
  App().mapEventData_ = sys::Array<std::shared_ptr<game::MapEventData>>{event};
  game::StageData stage;
  stage.mapchips_ = game::IntTable3{game::IntTable{game::IntArray{0, 0, 5}, game::IntArray{0, 0, 100}}};
  // There is room for five, so pilot 2 is left out for standing on the stage and not for want of a
  // place.
  EXPECT_EQ(ids(SubForm::Consorts::GetConsortNpcList(&stage, 5, 5, 15)), (std::vector<int32_t>{1, 3}));
}

TEST_F(ConsortScreens, OfflineTheGuestSearchOffersNonPlayerPilotsWithTheirAircraft) {
  orvel::OrvelBase::SetOfflineMode(true);
  // Offline mode is shared state, so the guard switches it back even if an ASSERT ends the test
  // early.
  const sys::ScopeGuard online([] { orvel::OrvelBase::SetOfflineMode(false); });
  AddModel(5, [](game::AirplaneData& m) { m.type_ = game::AirplaneData::TYPE_FIGHTER; });
  AddCharacters(8);
  App().characters_[0]->type_ = Character::TYPE_PC;
  App().characters_[0]->level_ = 20;
  App().members_ = {App().characters_[0]};
  for (int32_t id = 1; id < 8; ++id) {
    auto c = App().characters_[id];
    c->type_ = Character::TYPE_NPC_PILOT;
    c->state_ = Character::STATE_FINDED;
    // Levels 15 to 21, around the leader's 20. That makes seven candidates for five places, so the
    // size checked below is the search's own limit.
    c->level_ = 14 + id;
    c->planeModel_ = 5;
  }
  // The list screen serves here as the form that owns the search worker; its own contents play no
  // part.
  auto plan = Open(std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS_LIST));
  plan->ThreadStart(SubForm::THMODE_CONSORT, nullptr);
  const auto run = plan->threadFrame_.Get();
  // Waits as AwaitWorker does, but in the test body, so a worker that does not end stops the test
  // here.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return !run || run->Done(); }, [&] { app_.ExecuteUIMethods(); }))
      << "the worker did not end";
  Step();
  const auto choice = Top();
  ASSERT_TRUE(choice);
  ASSERT_EQ(choice->type_, SubForm::TYPE_CONSORT_SELECT);
  ASSERT_EQ(choice->consortList_.size(), 5U) << "five guests";
  for (const auto& c : choice->consortList_) {
    EXPECT_EQ(c->type_, Character::TYPE_NPC_PILOT);
    ASSERT_TRUE(c->plane_) << "each with its own aircraft";
    // The candidates had just a model number, 5; the search has built each one an aircraft from
    // that model.
    EXPECT_EQ(c->plane_->GetData(), App().airplaneData_[5]);
  }
}

}  // namespace
}  // namespace gametest
