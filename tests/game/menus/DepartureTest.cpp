// The outcomes that end a sortie plan, each taken from a real worker: the
// departure pays its stamina and money, records the sortie and hands over
// to the take-off; the challenge lobby's entry; the arena's search.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"
#include "game/model/Quest.h"
#include "game/sortie/RunwayForm.h"
#include "tests/game/menus/WorkerWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using game::IntTable;
using game::SubForm;
using orvel::String;

// Copies into a vector so that whole lists compare in one expectation. A null array gives an empty
// vector, so null and empty arrays look the same to the caller.
std::vector<int32_t> Vec(const IntArray& a) {
  std::vector<int32_t> v;
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) v.push_back(a[i]);
  return v;
}

class Departure : public WorkerOutcome {
 protected:
  void SetUp() override {
    WorkerOutcome::SetUp();
    PutSavableGame(App(), 3);
    App().eventNum_ = IntArray(0);
    Money() = 100000;
    // Items 3, 4 and 7 fill inventory slots in the tests, 6 serves as the lunch, and the ticket
    // can pay for that lunch. Expected sums read prices back through Price() instead of repeating
    // the figures given here.
    for (int32_t id : {3, 4, 6, 7, game::Item::ID_LUNCH_TICKET}) {
      AddItemRecord(id, game::ItemData::CATEGORY_MATERIAL, 0, 100 * id);
    }
    area_ = std::make_shared<game::AreaData>();
    area_->id_ = 2;
    // Both entries of each table are equal, so the costs do not depend on which entry the stage
    // reads.
    area_->stageStamina_ = IntArray{12, 12};
    area_->stageDepartCost_ = IntArray{400, 400};
    Put(App().areaData_, 2, area_);
    stage_ = std::make_shared<game::StageData>();
    stage_->id_ = 21;
    stage_->area_ = 2;
  }
  int64_t Price(int32_t id) { return App().itemData_[id]->GetPrice(); }
  int64_t StockOf(int32_t id) { return App().GetStockItem(id); }
  // A plan of the type, flying to the stage.
  game::SubFormPtr Plan(int32_t type) {
    // The plan shares the fixture's area and stage, so a test that changes area_ also changes it
    // for its plans. Tests that need a plan without a stage call Open directly.
    const auto plan = Open(type);
    plan->area_ = area_;
    plan->stage_ = stage_;
    return plan;
  }

  std::shared_ptr<game::AreaData> area_;
  std::shared_ptr<game::StageData> stage_;
};

TEST_F(Departure, ItPaysTheProvisionsAddsWhatItBuysAndTakesOff) {
  // With a free stage, the sums below would still match if the departure cost were never charged.
  ASSERT_GT(stage_->GetDepartCost(), 0);
  // Gives the slot with state 0 a piece to draw on. The counts below are read after this, so they
  // already include it.
  App().AddStockItem(3, 1);
  const int64_t stock3 = StockOf(3), stock4 = StockOf(4);
  const int64_t before = AppData::GetTimeMillis();
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  plan->itemData_ = App().itemData_[6];
  plan->value3_ = 0;
  // {item, state}: from the stock, bought for the trip, empty, settled.
  plan->adventureInventory_ = IntTable{IntArray{3, 0}, IntArray{4, 1}, IntArray{-1, 0}, IntArray{7, -1}};
  RunToOutcome(plan, SubForm::THMODE_DEPARTURE);

  // Only the stage, the lunch and the slot with state 1 cost money. Item 3 comes from the stock
  // and item 7 is already settled, so neither adds to the sum.
  const int64_t paid = stage_->GetDepartCost() + Price(6) + Price(4);
  EXPECT_EQ(Money(), 100000 - paid);
  EXPECT_EQ(Int(AppData::SAVEI_DEPATURE_MONEY), paid);
  // The reserved piece stays in the stock for the sortie to use; the bought
  // one joins it.
  EXPECT_EQ(StockOf(3), stock3);
  EXPECT_EQ(StockOf(4), stock4 + 1);
  EXPECT_EQ(Int(AppData::SAVEI_LUNCH), 6);
  // Both the reserved and the bought slot become settled (-1), the state item 7 had from the
  // start. The empty slot keeps its 0.
  EXPECT_EQ(plan->adventureInventory_[0][1], -1);
  EXPECT_EQ(plan->adventureInventory_[1][1], -1);
  EXPECT_EQ(plan->adventureInventory_[2][1], 0);
  // The two lists treat the gap differently. The record keeps slot positions, with -1 for the
  // empty third slot, while advInventory_ packs the items to the front: 3, 4, 7, then null.
  EXPECT_EQ(Vec(App().advInventoryRecord_), (std::vector<int32_t>{3, 4, -1, 7}));
  ASSERT_EQ(App().advInventory_.Length(), 4);
  EXPECT_EQ(App().advInventory_[0], App().itemData_[3]);
  EXPECT_EQ(App().advInventory_[1], App().itemData_[4]);
  EXPECT_EQ(App().advInventory_[2], App().itemData_[7]);
  EXPECT_EQ(App().advInventory_[3], nullptr);
  EXPECT_EQ(Int(AppData::SAVEI_LAST_FIELD), 2);
  EXPECT_EQ(Int(AppData::SAVEI_LAST_STAGE), 21);
  // Stamped after the worker's rest, when the outcome is taken.
  EXPECT_GE(App().save_->lngs[AppData::SAVEL_DEPARTURE_TIME], before + 500);
  EXPECT_LE(App().save_->lngs[AppData::SAVEL_DEPARTURE_TIME], AppData::GetTimeMillis());

  EXPECT_FALSE(Shown(plan));
  EXPECT_EQ(plan->result_, 1);
  const auto runway = std::dynamic_pointer_cast<game::RunwayForm>(Forms().GetTopForm());
  ASSERT_NE(runway, nullptr);
  EXPECT_EQ(runway->type_, game::RunwayForm::TYPE_TAKEOFF);
}

// Each chain is stacked on one base form and the departure runs from its top screen. However many
// screens led there, all must close with result 1, leaving the base with the runway above it.
TEST_F(Departure, ItClosesEveryScreenThatLedToItDownToTheBase) {
  const auto base = std::make_shared<BaseLike>();
  Forms().Push(base);
  Forms().ExecuteInitAndFinish();
  const struct {
    const char* what;
    std::vector<int32_t> chain;  // from the bottom; the last one departs
  } cases[] = {
      {"from the plan", {SubForm::TYPE_DIALOG, SubForm::TYPE_ADVENTURE_PLAN}},
      {"from the consort choice", {SubForm::TYPE_DIALOG, SubForm::TYPE_ADVENTURE_PLAN, SubForm::TYPE_CONSORT_SELECT}},
      {"from the lobby", {SubForm::TYPE_ADVENTURE_PLAN, SubForm::TYPE_LOBBY}},
      {"from the arena plan", {SubForm::TYPE_ARENA_PLAN}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<game::SubFormPtr> screens;
    for (int32_t type : c.chain) {
      // The dialog stands for the screens that open a plan.
      const auto screen = type == SubForm::TYPE_DIALOG ? SubForm::MakeDialog(String(u"opener"))
                                                       : std::make_shared<SubForm>(type);
      // Any screen in the chain may be the departing one, so each gets the stage.
      screen->stage_ = stage_;
      Forms().Push(screen);
      screens.push_back(screen);
    }
    Forms().ExecuteInitAndFinish();
    const auto departing = screens.back();
    RunToOutcome(departing, SubForm::THMODE_DEPARTURE);
    for (const auto& screen : screens) {
      EXPECT_FALSE(Shown(screen)) << screen->type_;
      EXPECT_EQ(screen->result_, 1) << screen->type_;
    }
    // Two means the base and the runway. The lobby chain, for example, has three forms before the
    // departure: the base, the plan and the lobby.
    ASSERT_EQ(Forms().GetFormsNum(), 2);
    EXPECT_EQ(Forms().GetForm(0), base);
    const auto runway = std::dynamic_pointer_cast<game::RunwayForm>(Forms().GetTopForm());
    ASSERT_NE(runway, nullptr);
    EXPECT_EQ(runway->type_, game::RunwayForm::TYPE_TAKEOFF);
    // The base is shared by all cases, so the runway has to go before the next chain is pushed, or
    // the count of two would no longer hold.
    Forms().Pop(Forms().GetTopForm());
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Departure, ALunchTicketPaysTheLunchAndAPlanWithoutProvisionsPaysNothing) {
  const int32_t ticket = game::Item::ID_LUNCH_TICKET;
  // Only a byTicket of 1 spends a ticket. Both 0 and -1 pay the lunch's price and leave the two
  // tickets alone. Without provisions even the stage's departure cost is dropped, and the ticket
  // stays although byTicket is 1.
  const struct {
    const char* what;
    bool provisions;
    int32_t byTicket;
    int64_t paid;
    int64_t ticketsLeft;
  } cases[] = {
      {"the lunch bought", true, 0, stage_->GetDepartCost() + Price(6), 2},
      {"the lunch by ticket", true, 1, stage_->GetDepartCost(), 1},
      // A lunch restored from a co-operation request without its ticket.
      {"the lunch with no ticket kept", true, -1, stage_->GetDepartCost() + Price(6), 2},
      {"no provisions", false, 1, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Money() = 100000;
    // Adds the difference to reach exactly two tickets in every case. After the ticket case leaves
    // one, this adds 2 - 1 = 1.
    App().AddStockItem(ticket, 2 - StockOf(ticket));
    // A value no lunch here has, so the case without provisions can show that the field was not
    // written.
    Int(AppData::SAVEI_LUNCH) = -7;
    const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
    plan->enableInventory_ = c.provisions;
    plan->itemData_ = App().itemData_[6];
    plan->value3_ = c.byTicket;
    RunToOutcome(plan, SubForm::THMODE_DEPARTURE);
    EXPECT_EQ(Money(), 100000 - c.paid);
    EXPECT_EQ(Int(AppData::SAVEI_DEPATURE_MONEY), c.paid);
    EXPECT_EQ(StockOf(ticket), c.ticketsLeft);
    EXPECT_EQ(Int(AppData::SAVEI_LUNCH), c.provisions ? 6 : -7);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Departure, TheStaminaTakenDependsOnWhatTheSortieIs) {
  ASSERT_GT(stage_->GetStaminaCost(), 0);
  auto questData = std::make_shared<game::QuestData>();
  // The quest case expects the 7, not the 0 in front of it.
  questData->costDefine_ = IntArray{0, 7};
  auto quest = std::make_shared<game::Quest>();
  quest->data_ = questData;
  // Two rows set more than one source and so fix which one wins: the revenge also has an opponent
  // yet costs nothing, and the quest also has a stage yet takes its own 7.
  const struct {
    const char* what;
    int32_t type;
    bool revenge;
    bool opponent;
    bool withQuest;
    bool withStage;
    int32_t taken;
  } cases[] = {
      {"a revenge is free", SubForm::TYPE_ARENA_PLAN, true, true, false, false, 0},
      {"an arena battle", SubForm::TYPE_ARENA_PLAN, false, true, false, false, AppData::GetArenaCost(game::ArenaTeam())},
      {"a quest", SubForm::TYPE_ADVENTURE_PLAN, false, false, true, true, 7},
      {"a stage", SubForm::TYPE_ADVENTURE_PLAN, false, false, false, true, stage_->GetStaminaCost()},
      {"nothing to fly to", SubForm::TYPE_ADVENTURE_PLAN, false, false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t full = App().GetStaminaMax();
    // Starting above the cost leaves some stamina afterwards, so the subtraction below is checked
    // without reaching zero.
    ASSERT_GT(full, c.taken);
    Int(AppData::SAVEI_STAMINA) = full;
    // Starts at -1 so that a recorded 0 proves the free sorties write the field too.
    Int(AppData::SAVEI_DEPATURE_STAMINA) = -1;
    const auto plan = Open(c.type);
    // Leaves provisions out, so these cases turn on stamina alone.
    plan->enableInventory_ = false;
    if (c.revenge) plan->arenaLog_ = std::make_shared<game::ArenaLog>();
    if (c.opponent) plan->arenaTeam_ = std::make_shared<game::ArenaTeam>();
    if (c.withQuest) plan->quest_ = quest;
    if (c.withStage) plan->stage_ = stage_;
    RunToOutcome(plan, SubForm::THMODE_DEPARTURE);
    EXPECT_EQ(Int(AppData::SAVEI_STAMINA), full - c.taken);
    EXPECT_EQ(Int(AppData::SAVEI_DEPATURE_STAMINA), c.taken);
    // The expected pointers are null in the cases without an opponent or a log. Since the app
    // lives through the whole loop, this also checks that the team of an earlier arena case is not
    // left behind.
    EXPECT_EQ(App().battleArenaTeam_, plan->arenaTeam_);
    EXPECT_EQ(App().battleArenaLog_, plan->arenaLog_);
    EXPECT_EQ(App().battleArenaResult_, 0);
    EXPECT_EQ(plan->result_, 1);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Departure, AChallengeSpendsATicketAndClosesWhenNoneIsLeft) {
  area_->type_ = game::AreaData::TYPE_CHALLENGE;
  AddEvent(519, "");
  // The challenge closes whenever no ticket remains after the departure. Starting from none also
  // closes it, and the count stays at 0 instead of going to -1.
  const struct {
    const char* what;
    int32_t tickets;
    int32_t left;
    bool closed;
  } cases[] = {
      {"tickets left", 3, 2, false},
      {"the last ticket", 1, 0, true},
      {"none to spend", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Int(AppData::SAVEI_CHALLENGE_TICKET) = c.tickets;
    Int(AppData::SAVEI_CHALLENGE_CLOSE) = 0;
    Int(AppData::SAVEI_CHALLENGE_WANTED) = 1;
    Int(AppData::SAVEI_CHALLENGE_STARTPOINT) = 4;
    // Cleared for each case, so a 0 afterwards means that no time was stamped.
    App().save_->lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME] = 0;
    const auto plan = Plan(SubForm::TYPE_LOBBY);
    const int64_t before = AppData::GetTimeMillis();
    RunToOutcome(plan, SubForm::THMODE_DEPARTURE);
    EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_TICKET), c.left);
    EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_CLOSE), c.closed ? 1 : 0);
    const int64_t stamped = App().save_->lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME];
    if (c.closed) {
      // The strict comparison relies on the worker's rest, which lets the clock move on between
      // reading before and taking the outcome.
      EXPECT_GT(stamped, before);
      EXPECT_LE(stamped, AppData::GetTimeMillis());
    } else {
      EXPECT_EQ(stamped, 0);
    }
    EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_WANTED), 0);
    EXPECT_EQ(Int(AppData::SAVEI_LAST_STARTPOINT), 4);
    // The plan does have a stage, but a challenge departure records no stamina for it.
    EXPECT_EQ(Int(AppData::SAVEI_DEPATURE_STAMINA), 0);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Departure, ALobbyDepartureWithAPartnerTellsTheirNames) {
  area_->type_ = game::AreaData::TYPE_CHALLENGE;
  AddEvent(519, "");
  // Set once for the whole loop. Each departure spends one ticket, so the three cases start with
  // 3, 2 and 1.
  Int(AppData::SAVEI_CHALLENGE_TICKET) = 3;
  auto partner = std::make_shared<game::LobbyPlayer>();
  partner->teamName_ = String(u"Owls");
  partner->members_ = sys::Array<std::shared_ptr<game::Character>>(1);
  partner->members_[0] = std::make_shared<game::Character>(9);
  partner->members_[0]->name_ = String(u"Kit");
  // The event runs only when the kind is 1 and a partner is given. Each of the other rows takes
  // away one of the two conditions.
  const struct {
    const char* what;
    int32_t kind;
    bool withPartner;
    int32_t runs;
  } cases[] = {
      {"with the partner chosen", 1, true, 1},
      {"another kind", 0, true, 0},
      {"no partner", 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each case, so the count shows the runs of this departure only.
    App().eventNum_[519] = 0;
    const auto plan = Plan(SubForm::TYPE_LOBBY);
    SubForm::SetThreadBody(SubForm::THMODE_DEPARTURE, nullptr);
    Start(plan, SubForm::THMODE_DEPARTURE,
          std::make_shared<game::DepartureArgument>(c.kind, c.withPartner ? partner : nullptr));
    // The worker has to finish before the screen is stepped, because the step is what takes the
    // outcome.
    Await();
    Step(plan);
    EXPECT_EQ(App().eventNum_[519], c.runs);
    EXPECT_EQ(plan->result_, 1);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Departure, TheLobbyEntryRecordsTheChallengeAndOpensTheLobby) {
  auto plane = std::make_shared<game::Airplane>();
  plane->id_ = 12;
  // The plane sits at index 1 but has the id 12, so an index stored in place of an id would show
  // up below.
  App().airplanes_ = {std::make_shared<game::Airplane>(), plane};
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  plan->itemData_ = App().itemData_[6];
  plan->value3_ = 1;
  plan->adventureInventory_ = IntTable{IntArray{3, 0}, IntArray{-1, 0}};
  // Each pair holds a character index and a plane index, and -1 marks an empty seat. The pair {2,
  // 1} is recorded as the id of characters_[2] and plane id 12, while the empty pair stays -1 in
  // both lists.
  plan->qlist1_ = {IntArray{2, 1}, IntArray{-1, -1}};
  Int(AppData::SAVEI_CHALLENGE_STARTPOINT) = 5;
  auto answer = std::make_shared<game::LobbyAnswer>();
  // Two records in the answer should become two entries in the lobby's list.
  answer->records = sys::Array<std::shared_ptr<orvel::GameDataRecord>>(2);
  for (auto& r : answer->records) r = std::make_shared<orvel::GameDataRecord>();
  RunToOutcome(plan, SubForm::THMODE_LOBBY_ENTER, answer);

  EXPECT_EQ(App().challengeStage_, 21);
  EXPECT_EQ(App().challengeStart_, 5);
  EXPECT_EQ(App().challengeLunch_, 6);
  EXPECT_TRUE(App().challengeLunchTicket_);
  EXPECT_EQ(Vec(App().challengeItems_), (std::vector<int32_t>{3, -1}));
  EXPECT_EQ(Vec(App().challengePilots_), (std::vector<int32_t>{App().characters_[2]->id_, -1}));
  EXPECT_EQ(Vec(App().challengePlanes_), (std::vector<int32_t>{12, -1}));
  // The lobby opens as the plan's dialog, above a plan that stays open, unlike a departure, which
  // closes its screens.
  const auto lobby = std::dynamic_pointer_cast<SubForm>(plan->dialog_);
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->type_, SubForm::TYPE_LOBBY);
  EXPECT_EQ(Forms().GetTopForm(), lobby);
  EXPECT_EQ(lobby->stage_, stage_);
  EXPECT_EQ(lobby->value3_, 1);
  EXPECT_EQ(lobby->lobbyList_.size(), 2u);
  EXPECT_EQ(lobby->lobbyCoop_, nullptr);
  EXPECT_TRUE(Shown(plan));
}

// --- the arena's search ---------------------------------------------------------

std::shared_ptr<game::ArenaTeam> Team(int32_t friendId) {
  auto team = std::make_shared<game::ArenaTeam>();
  team->friendId_ = friendId;
  return team;
}

using Teams = std::vector<std::shared_ptr<game::ArenaTeam>>;

std::vector<int32_t> Ids(const Teams& teams) {
  std::vector<int32_t> ids;
  // A missing team becomes 0, an id no case uses, so it shows up as a mismatch and is not
  // dereferenced.
  for (const auto& t : teams) ids.push_back(t ? t->friendId_ : 0);
  return ids;
}

TEST_F(Departure, TheArenaSearchNeverOffersTheOpponentJustShownFirst) {
  // The opponent just shown is before[page]. With {5, 1} and page 1 that is 1; the search finds
  // {1, 2, 3}, so its first and last entries swap, giving {3, 2, 1}. On page 0 the one shown is 5
  // and the order stays. Page 7 points at nobody, and a single result has nothing to swap with. An
  // empty result keeps the old list but still goes back to page 0.
  const struct {
    const char* what;
    bool revenge;
    std::vector<int32_t> before;
    int32_t page;
    std::vector<int32_t> found;
    std::vector<int32_t> shown;
    bool stays;
  } cases[] = {
      {"the first search", false, {}, 0, {1, 2, 3}, {1, 2, 3}, true},
      {"the one shown comes last", false, {5, 1}, 1, {1, 2, 3}, {3, 2, 1}, true},
      {"another one first", false, {5, 1}, 0, {1, 2, 3}, {1, 2, 3}, true},
      {"a page past the list", false, {5, 1}, 7, {1, 2}, {1, 2}, true},
      {"a single opponent may repeat", false, {1}, 0, {1}, {1}, true},
      {"nothing found keeps the old", false, {5, 1}, 1, {}, {5, 1}, true},
      {"a revenge target", true, {}, 0, {8}, {8}, true},
      {"a revenge target gone", true, {}, 0, {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto arena = Open(c.revenge ? SubForm::TYPE_ARENA_REVANGE : SubForm::TYPE_ARENA);
    if (c.revenge) arena->arenaLog_ = std::make_shared<game::ArenaLog>();
    for (int32_t id : c.before) arena->arenaTeams_.push_back(Team(id));
    arena->page_ = c.page;
    // Any count other than the expected 1 would do; it makes the restart visible.
    arena->frame_ = 30;
    // Stands in for the real search. It copies the ids into the body and leaves the teams in
    // arenaNewTeams_; ordering them into arenaTeams_ is left to the outcome, which is what the
    // test checks.
    SubForm::SetThreadBody(SubForm::THMODE_ARENA_SEARCH, [found = c.found](SubForm::ThreadFrame& frame) {
      Teams teams;
      for (int32_t id : found) teams.push_back(Team(id));
      frame.WithScreen([&teams](SubForm& s) { s.arenaNewTeams_ = teams; });
    });
    Start(arena, SubForm::THMODE_ARENA_SEARCH);
    Await();
    Step(arena);
    EXPECT_EQ(Shown(arena), c.stays);
    if (c.stays) {
      EXPECT_EQ(Ids(arena->arenaTeams_), c.shown);
      EXPECT_EQ(arena->page_, 0);
      EXPECT_EQ(arena->mode_, 1);
      // The outcome restarts the count; the screen's update that follows
      // it in the same frame counts that frame.
      EXPECT_EQ(arena->frame_, 1);
    } else {
      // Only a revenge with no target found gets here: the arena screen closes and a message takes
      // its place.
      ASSERT_NE(TopDialog(), nullptr);
      EXPECT_EQ(TopDialog()->GetText(), String(u"対戦データが見つかりません"));
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest
