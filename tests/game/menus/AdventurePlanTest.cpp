// The sortie and arena preparation: the party it puts together, the items
// it reserves without touching the stock, the answers of the screens it
// opens, the checks before a departure and the worker each sortie starts;
// the refuelling price beside it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/game/menus/WorkerWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::IntArray;
using game::IntTable;
using game::SubForm;
using game::SubFormPtr;
using orvel::Canvas;
using orvel::String;
using PartyRows = std::vector<std::vector<int32_t>>;

constexpr int32_t kLeader = AppData::CHARA_LEADER;
// Item A has two pieces in stock after SetUp, item B none. B costs 400, a sum that the money tests
// count with.
constexpr int32_t kItemA = 3;
constexpr int32_t kItemB = 4;

// A game with the leader and pupils 1 to 4 as members and four armed aircraft with ids 10 to 13.
// The plan's rows name an aircraft by its index in airplanes_, while lastPlaneId_ and the kept
// challenge party use its id, so here an id is the index plus 10.
class AdventurePlan : public WorkerOutcome {
 protected:
  void SetUp() override {
    WorkerOutcome::SetUp();
    PutSavableGame(App(), kLeader + 2);
    // The event list starts empty, so the run counts that the tests read belong to the events
    // added here.
    App().eventNum_ = IntArray(0);
    for (int32_t id : {SubForm::PLAN_EVENT_ADJUSTED, SubForm::PLAN_EVENT_MORE_PLANES, SubForm::PLAN_EVENT_MANY_MEMBERS,
                       SubForm::PLAN_EVENT_ITEMS, SubForm::PLAN_EVENT_REPAIRED, SubForm::PLAN_EVENT_TICKET,
                       SubForm::PLAN_EVENT_LUNCH, SubForm::PLAN_EVENT_OVERWEIGHT}) {
      AddEvent(id, "");
    }
    // Enough for any departure cost and purchase below. A test about money sets its own sum.
    Money() = 100000;
    for (int32_t id : {1, 2, 3, 4, kLeader}) {
      // Membership is held twice, in the state and in the members_ list. The set-up of a party
      // drops a pilot whose state alone has changed, so both have to agree here.
      App().characters_[id]->state_ = Character::STATE_MEMBER;
      App().characters_[id]->type_ = id == kLeader ? Character::TYPE_PC : Character::TYPE_PUPIL;
      App().members_.push_back(App().characters_[id]);
    }
    for (int32_t i = 0; i < 4; ++i) App().airplanes_.push_back(ArmedPlane(10 + i));
    AddItemRecord(kItemA, game::ItemData::CATEGORY_ITEM, 0, 300);
    AddItemRecord(kItemB, game::ItemData::CATEGORY_ITEM, 0, 400);
    AddItemRecord(game::Item::ID_LUNCH_TICKET, game::ItemData::CATEGORY_ITEM, 0, 0);
    App().AddStockItem(kItemA, 2);
    area_ = std::make_shared<game::AreaData>();
    area_->id_ = 2;
    area_->stageStamina_ = IntArray{5, 5};
    // The 100 that the departure adds to the price of pieces to buy.
    area_->stageDepartCost_ = IntArray{100, 100};
    // The area is stored under the same number that the stage names in area_.
    Put(App().areaData_, 2, area_);
    stage_ = std::make_shared<game::StageData>();
    stage_->id_ = 21;
    stage_->area_ = 2;
    // The departing workers do nothing: the tests read the mode they run.
    for (int32_t mode : {SubForm::THMODE_DEPARTURE, SubForm::THMODE_CONSORT, SubForm::THMODE_LOBBY_ENTER}) {
      SubForm::SetThreadBody(mode, [](SubForm::ThreadFrame&) {});
    }
  }

  // An aircraft with a weapon, of the given weight over a payload of 10.
  std::shared_ptr<game::Airplane> ArmedPlane(int32_t id, int32_t weight = 0) {
    auto plane = EmptyRowsPlane();
    plane->id_ = id;
    plane->overloadSpeck_.assign(game::AirplaneData::SPECK_END, 0);
    // A weight above the payload of 10 makes the aircraft overweight. The default 0 keeps that
    // question out of the tests that are not about it.
    plane->overloadSpeck_[game::AirplaneData::SPECK_WEIGHT] = weight;
    plane->overloadSpeck_[game::AirplaneData::SPECK_PAYLOAD] = 10;
    // An empty Parts object is enough for the aircraft to count as armed; a test that wants it
    // unarmed resets this pointer.
    plane->parts_[game::Airplane::PARTS_ARMS][0] = std::make_shared<game::Parts>();
    // Full durability, so that there is nothing to repair until a test lowers it.
    plane->durability_ = plane->GetDurabilityMax(true);
    return plane;
  }
  // A plan of type flying to the stage, set by prepare before it opens.
  SubFormPtr Plan(int32_t type, const std::function<void(SubForm&)>& prepare = nullptr) {
    auto plan = std::make_shared<SubForm>(type);
    if (type == SubForm::TYPE_ADVENTURE_PLAN) {
      plan->area_ = area_;
      plan->stage_ = stage_;
    }
    // Has to run before the form is initialised below, because the set-up builds the party and the
    // slots from what the plan holds by then.
    if (prepare) prepare(*plan);
    Forms().Push(plan);
    // A pushed form is initialised here, not by Push. Without this call the plan would have no
    // party rows to look at.
    Forms().ExecuteInitAndFinish();
    return plan;
  }
  // One update of form with key clicked, the labels of the last update
  // shown.
  static bool Key(const SubFormPtr& form, int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.UpdateSoftLabel();
    canvas.KeyClick(key);
    // Makes the click the key state that Update reads. The second call, after Update, moves the
    // state on so that the same click does not count for the next update too.
    canvas.DecideKeyState();
    const bool result = form->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
    return result;
  }
  // The cursor put on a cell, as a touch puts it.
  static void Cell(const SubFormPtr& plan, int32_t section, int32_t column) { plan->selects_ = {column, section}; }
  // The screen plan opened answers result, and plan takes the answer.
  void Answer(const SubFormPtr& plan, int32_t result) {
    // Keeps the child alive on its own, since the plan may let go of dialog_ once it takes the
    // answer.
    const auto child = plan->dialog_;
    ASSERT_NE(child, nullptr);
    child->result_ = result;
    // A child that is not on the form stack has nothing to pop; its result_ alone is then the
    // answer. The plan reads it in the step at the end, so no test has to step the plan itself.
    if (Shown(child)) child->Pop(result);
    Forms().ExecuteInitAndFinish();
    Step(plan);
  }
  // The departure run the plan started, waited for.
  void AwaitPlan(const SubFormPtr& plan) {
    ASSERT_NE(plan->threadFrame_.Get(), nullptr);
    // Await waits for the frames listed in frames_, so the plan's own frame has to be added first.
    frames_.push_back(plan->threadFrame_.Get());
    Await();
  }
  // The party as plain rows of pilot id and aircraft index, with -1 for an empty half. A row may
  // hold a pilot without an aircraft or the other way round.
  static PartyRows Party(const SubForm& plan) {
    PartyRows rows;
    for (const IntArray& row : plan.qlist1_) rows.push_back(row.ToVector());
    return rows;
  }
  // Each slot as item id and a flag: 0 for a piece reserved from the stock, 1 for one still to be
  // bought. An empty slot is {-1, 0}.
  static std::vector<std::vector<int32_t>> Slots(const SubForm& plan) {
    std::vector<std::vector<int32_t>> slots;
    for (const IntArray& slot : plan.adventureInventory_) slots.push_back(slot.ToVector());
    return slots;
  }
  std::shared_ptr<Character> Pilot(int32_t id) { return App().characters_[id]; }
  std::shared_ptr<game::Airplane> PlaneAt(int32_t index) { return App().airplanes_[static_cast<size_t>(index)]; }

  std::shared_ptr<game::AreaData> area_;
  std::shared_ptr<game::StageData> stage_;
};

// --- the party set up -------------------------------------------------------

TEST_F(AdventurePlan, TheSetUpPutsTheLastPartyBackWhereItStillFlies) {
  // The kept lists have four places, a stage plan shows three. Each case changes the kept party,
  // opens a new plan and compares its rows.
  const struct {
    const char* what;
    std::function<void()> arrange;
    PartyRows party;
  } cases[] = {
      {"the last party",
       [this] {
         App().sortiePilots_ = {Pilot(1), Pilot(2), nullptr, nullptr};
         App().sortiePlanes_ = {PlaneAt(2), PlaneAt(0), nullptr, nullptr};
       },
       {{1, 2}, {2, 0}, {-1, -1}}},
      {"a pilot and an aircraft twice keep their first places",
       [this] {
         // A repeated pilot or aircraft would sit in two places at once, so the second mention
         // becomes -1 in both halves.
         App().sortiePilots_ = {Pilot(1), Pilot(1), nullptr, nullptr};
         App().sortiePlanes_ = {PlaneAt(1), PlaneAt(1), nullptr, nullptr};
       },
       {{1, 1}, {-1, -1}, {-1, -1}}},
      {"one who is no member any more is left out",
       [this] {
         // The state alone is taken away; the pilot is still in members_. His aircraft keeps its
         // place, as the row {-1, 0} shows.
         Pilot(2)->state_ = 0;
         App().sortiePilots_ = {Pilot(2), Pilot(3), nullptr, nullptr};
         App().sortiePlanes_ = {PlaneAt(0), PlaneAt(1), nullptr, nullptr};
       },
       {{-1, 0}, {3, 1}, {-1, -1}}},
      {"a pilot without an aircraft takes the last one he flew",
       [this] {
         // Id 12 is the aircraft at index 2, hence the row {3, 2}.
         Pilot(3)->lastPlaneId_ = 12;
         App().sortiePilots_ = {Pilot(3), nullptr, nullptr, nullptr};
       },
       {{3, 2}, {-1, -1}, {-1, -1}}},
      {"else the first free one",
       [this] {
         // Id 10 is index 0, which pilot 1 already flies. The search then goes on to index 1, the
         // first one free.
         Pilot(3)->lastPlaneId_ = 10;
         App().sortiePilots_ = {Pilot(1), Pilot(3), nullptr, nullptr};
         App().sortiePlanes_ = {PlaneAt(0), nullptr, nullptr, nullptr};
       },
       {{1, 0}, {3, 1}, {-1, -1}}},
      {"an aircraft sold since is dropped",
       [this] {
         // No owned aircraft has id 99. Pilot 1 is then without one and gets the first free one,
         // index 0.
         App().sortiePilots_ = {Pilot(1), nullptr, nullptr, nullptr};
         App().sortiePlanes_ = {ArmedPlane(99), nullptr, nullptr, nullptr};
       },
       {{1, 0}, {-1, -1}, {-1, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Two of the cases set the pilots and no aircraft; the aircraft of the case before would
    // otherwise fill their places.
    App().sortiePilots_ = {};
    App().sortiePlanes_ = {};
    c.arrange();
    const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
    EXPECT_EQ(Party(*plan), c.party);
    EXPECT_EQ(plan->select_, 1);
    // The cursor starts on the departure, so a test can press KEY_SELECT at once to depart. No
    // lunch is chosen yet and the ticket value is -1, undecided.
    EXPECT_EQ(plan->selects_, (std::array<int32_t, 2>{0, SubForm::PLAN_SECTION_DEPART}));
    EXPECT_EQ(plan->itemData_, nullptr);
    EXPECT_EQ(plan->value3_, -1);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    for (int32_t id : {1, 2, 3}) {
      // Undoes what a case did to the pilots: a missing membership or a last aircraft would change
      // the party of the next case.
      Pilot(id)->state_ = Character::STATE_MEMBER;
      Pilot(id)->lastPlaneId_ = -1;
    }
  }
}

TEST_F(AdventurePlan, AChallengeFliesTheLeaderAndPupilOrTheKeptPartyWithTwoPlaces) {
  area_->type_ = game::AreaData::TYPE_CHALLENGE;
  Int(AppData::SAVEI_CURRENT_PUPIL) = 4;
  // The pupil is listed before the leader on purpose. The plan puts the leader first, and each of
  // them keeps his own aircraft: the leader index 1, the pupil index 3.
  App().sortiePilots_ = {Pilot(4), Pilot(kLeader), nullptr, nullptr};
  App().sortiePlanes_ = {PlaneAt(3), PlaneAt(1), nullptr, nullptr};
  auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  EXPECT_EQ(Party(*plan), (PartyRows{{kLeader, 1}, {4, 3}}));
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  // An open co-operation request brings back the party it was made with.
  Int(AppData::SAVEI_CHALLENGE_WANTED) = 1;
  App().challengePilots_ = IntArray{2, 0};
  // Ids, not indexes: 13 becomes index 3 in the expected row, and 11 is the aircraft put down on
  // the next line.
  App().challengePlanes_ = IntArray{13, 11};
  PlaneAt(1)->state_ = game::Airplane::STATE_FALL;
  App().challengeLunch_ = kItemB;
  App().itemData_[kItemB]->state_ = game::ItemData::STATE_FINDED;
  App().challengeLunchTicket_ = true;
  App().AddStockItem(game::Item::ID_LUNCH_TICKET, 1);
  App().challengeItems_ = IntArray{-1, kItemA};
  // Differs from the kept challenge items, so the expected slots show which list was used: one
  // piece of A in the second slot, not two from the first on. The third slot, for which the kept
  // list has no entry, is empty.
  App().advInventoryRecord_ = IntArray{kItemA, kItemA};
  plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  EXPECT_EQ(Party(*plan), (PartyRows{{2, 3}, {-1, -1}})) << "pilot 0 is no member, aircraft 11 is down";
  EXPECT_EQ(plan->itemData_, App().itemData_[kItemB]);
  EXPECT_EQ(plan->value3_, 1) << "the kept ticket, still in stock";
  EXPECT_EQ(Slots(*plan), (std::vector<std::vector<int32_t>>{{-1, 0}, {kItemA, 0}, {-1, 0}}));
}

TEST_F(AdventurePlan, TheArenaHasFourPlacesAndTheRecordKeepsThePartyForNextTime) {
  App().sortiePilots_ = {Pilot(1), Pilot(2), Pilot(3), Pilot(4)};
  App().sortiePlanes_ = {PlaneAt(0), PlaneAt(1), PlaneAt(2), PlaneAt(3)};
  const auto plan = Plan(SubForm::TYPE_ARENA_PLAN);
  EXPECT_EQ(Party(*plan), (PartyRows{{1, 0}, {2, 1}, {3, 2}, {4, 3}}));
  // Two incomplete places: an aircraft without a pilot, then a pilot without an aircraft.
  plan->qlist1_[1] = IntArray{-1, 1};
  plan->qlist1_[2] = IntArray{3, -1};
  // Records each half of a place by itself, so the lone aircraft is kept beside a null pilot. A
  // last aircraft is noted for a pilot who has one: pilot 4 gets id 13 from index 3, and pilot 3
  // keeps -1.
  plan->RecordSortie();
  EXPECT_EQ(App().sortiePilots_[1], nullptr);
  EXPECT_EQ(App().sortiePlanes_[1], PlaneAt(1));
  EXPECT_EQ(App().sortiePlanes_[2], nullptr);
  EXPECT_EQ(Pilot(3)->lastPlaneId_, -1);
  EXPECT_EQ(Pilot(4)->lastPlaneId_, 13);
}

// Leaving with KEY_SOFT2 records the party just as a departure would, so a changed row is there
// again at the next opening. The result stays -1, which tells the opener that nothing was chosen.
TEST_F(AdventurePlan, BackingOutRecordsThePartyAndClosesWithoutAnAnswer) {
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  plan->qlist1_[0] = IntArray{2, 3};
  Key(plan, Canvas::KEY_SOFT2);
  EXPECT_FALSE(Shown(plan));
  EXPECT_EQ(plan->result_, -1);
  EXPECT_EQ(App().sortiePilots_[0], Pilot(2));
  EXPECT_EQ(App().sortiePlanes_[0], PlaneAt(3));
  EXPECT_EQ(Pilot(2)->lastPlaneId_, 13);
}

// --- items reserved, not taken ----------------------------------------------

TEST_F(AdventurePlan, ItemsAreReservedWithoutLeavingTheStockUntilTheDeparture) {
  App().AddStockItem(kItemB, 1);
  // B is on sale through its two marks and the shop flag; A is not. That decides what happens to a
  // restored item without a free piece.
  App().itemData_[kItemB]->shopSale_ = true;
  App().itemData_[kItemB]->isSaleNormal_ = true;
  Long(AppData::SAVEL_FLAG) |= AppData::FLAG_TOOL_SHOP_OK;
  App().advInventoryRecord_ = IntArray{kItemA, kItemA, kItemA};
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  // Two pieces in stock: the third restored slot has none left to reserve
  // and is not sold, so it stays empty.
  EXPECT_EQ(Slots(*plan), (std::vector<std::vector<int32_t>>{{kItemA, 0}, {kItemA, 0}, {-1, 0}}));
  EXPECT_EQ(App().GetStockItem(kItemA), 2) << "a save written now holds the whole stock";
  EXPECT_EQ(SubForm::GetFreeStockItem(kItemA), 0);

  // The steps build on one another in the same plan. Slot 2 first takes the one piece of B;
  // changing it to A releases B, which is why the last step can reserve B for slot 0. An answer of
  // -99 empties a slot.
  const struct {
    const char* what;
    int32_t slot;
    int32_t chosen;
    std::vector<int32_t> after;
    int64_t freeA;
  } steps[] = {
      {"the last piece of B is reserved", 2, kItemB, {kItemB, 0}, 0},
      {"A has no free piece: it is to be bought", 2, kItemA, {kItemA, 1}, 0},
      {"emptying a slot frees its piece", 0, -99, {-1, 0}, 1},
      {"the freed piece is reserved again", 2, kItemA, {kItemA, 0}, 0},
      {"the same item chosen again keeps its piece", 2, kItemA, {kItemA, 0}, 0},
      {"B on a slot, with B free again", 0, kItemB, {kItemB, 0}, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    Cell(plan, SubForm::PLAN_SECTION_ITEM, s.slot);
    Key(plan, Canvas::KEY_SELECT);
    ASSERT_NE(plan->dialog_, nullptr);
    ASSERT_EQ(plan->dialog_->type_, SubForm::TYPE_INVENTORY_SELECT);
    EXPECT_EQ(plan->dialog_->list2_.Data(), plan->adventureInventory_[s.slot].Data()) << "the choice reads the slot itself";
    Answer(plan, s.chosen);
    EXPECT_EQ(plan->adventureInventory_[s.slot].ToVector(), s.after);
    EXPECT_EQ(SubForm::GetFreeStockItem(kItemA), s.freeA);
    // Reserving is bookkeeping in the slots alone: the free count moves with each choice, the
    // stock count does not.
    EXPECT_EQ(App().GetStockItem(kItemA), 2);
    EXPECT_EQ(App().GetStockItem(kItemB), 1);
  }
}

TEST_F(AdventurePlan, APieceToBuyCountsInTheMoneyTheItemChoiceAndTheDepartureSee) {
  App().itemData_[kItemB]->shopSale_ = true;
  App().itemData_[kItemB]->isSaleNormal_ = true;
  Long(AppData::SAVEL_FLAG) |= AppData::FLAG_TOOL_SHOP_OK;
  // A has two pieces in stock and is reserved; B has none and is marked to be bought.
  App().advInventoryRecord_ = IntArray{kItemA, kItemB, -1};
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  ASSERT_EQ(Slots(*plan), (std::vector<std::vector<int32_t>>{{kItemA, 0}, {kItemB, 1}, {-1, 0}}));
  // One complete place with an armed aircraft of no weight, so that money is the only thing that
  // can stop the departure.
  plan->qlist1_[0] = IntArray{1, 0};
  Cell(plan, SubForm::PLAN_SECTION_ITEM, 2);
  Key(plan, Canvas::KEY_SELECT);
  ASSERT_NE(plan->dialog_, nullptr);
  EXPECT_EQ(plan->dialog_->value1_, 100 + 400) << "the departure cost and the piece to buy";
  // Backing out leaves the slots as they were, so the sum of 500 still holds below.
  Answer(plan, -1);

  // One short of 100 + 400. The next attempt has exactly 500, which is enough and leaves 0.
  Money() = 499;
  Cell(plan, SubForm::PLAN_SECTION_DEPART, 0);
  Key(plan, Canvas::KEY_SELECT);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_EQ(TopDialog()->GetText(), String(u"費用が不足しています"));
  Forms().Pop(TopDialog());
  Forms().ExecuteInitAndFinish();

  Money() = 500;
  Key(plan, Canvas::KEY_SELECT);
  ASSERT_EQ(plan->thMode_, SubForm::THMODE_DEPARTURE);
  AwaitPlan(plan);
  // The worker has ended; the plan gets one more update to notice it before the results are
  // compared.
  Step(plan);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(App().GetStockItem(kItemA), 2) << "the reserved piece stays for the sortie to use";
  EXPECT_EQ(App().GetStockItem(kItemB), 1) << "the bought piece joins the stock";
  EXPECT_EQ(App().advInventoryRecord_.ToVector(), (std::vector<int32_t>{kItemA, kItemB, -1}));
}

// --- the answers of the screens it opens ------------------------------------

TEST_F(AdventurePlan, TheAircraftAndPilotChoicesFillThePlaceUnderTheCursor) {
  // An aircraft answer is an index in airplanes_, a pilot answer a character id. In both, -99
  // means none and -1 means no decision. The steps run in one plan, each starting from the party
  // the last one left.
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  const struct {
    const char* what;
    int32_t section;
    int32_t place;
    int32_t opens;
    int32_t answer;
    PartyRows party;
  } steps[] = {
      {"an aircraft for place 0", SubForm::PLAN_SECTION_PLANE, 0, SubForm::TYPE_BOARD_AIRPLANELIST, 2,
       {{-1, 2}, {-1, -1}, {-1, -1}}},
      {"another for place 1", SubForm::PLAN_SECTION_PLANE, 1, SubForm::TYPE_BOARD_AIRPLANELIST, 3,
       {{-1, 2}, {-1, 3}, {-1, -1}}},
      {"place 0's aircraft for place 1 exchanges them", SubForm::PLAN_SECTION_PLANE, 1,
       SubForm::TYPE_BOARD_AIRPLANELIST, 2, {{-1, 3}, {-1, 2}, {-1, -1}}},
      {"none leaves place 1 empty", SubForm::PLAN_SECTION_PLANE, 1, SubForm::TYPE_BOARD_AIRPLANELIST, -99,
       {{-1, 3}, {-1, -1}, {-1, -1}}},
      {"backing out changes nothing", SubForm::PLAN_SECTION_PLANE, 0, SubForm::TYPE_BOARD_AIRPLANELIST, -1,
       {{-1, 3}, {-1, -1}, {-1, -1}}},
      {"a pilot for place 0", SubForm::PLAN_SECTION_PILOT, 0, SubForm::TYPE_PILOT_SELECT, 4,
       {{4, 3}, {-1, -1}, {-1, -1}}},
      {"no pilot", SubForm::PLAN_SECTION_PILOT, 0, SubForm::TYPE_PILOT_SELECT, -99, {{-1, 3}, {-1, -1}, {-1, -1}}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    Cell(plan, s.section, s.place);
    Key(plan, Canvas::KEY_SELECT);
    ASSERT_NE(plan->dialog_, nullptr);
    EXPECT_EQ(plan->dialog_->type_, s.opens);
    Answer(plan, s.answer);
    EXPECT_EQ(Party(*plan), s.party);
  }
}

TEST_F(AdventurePlan, ThePilotChoiceOffersTheMembersPlacedNowhereElse) {
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  plan->qlist1_ = {IntArray{1, -1}, IntArray{3, -1}, IntArray{-1, -1}};
  Cell(plan, SubForm::PLAN_SECTION_PILOT, 1);
  Key(plan, Canvas::KEY_SELECT);
  ASSERT_NE(plan->dialog_, nullptr);
  // Pilot 1 is missing because place 0 has him. Pilot 3 is offered although he is placed, since
  // the place under the cursor is his own.
  EXPECT_EQ(plan->dialog_->list1_.ToVector(), (std::vector<int32_t>{2, 3, 4, kLeader}));
  EXPECT_EQ(plan->dialog_->chara_, Pilot(3));
  Answer(plan, -1);

  // Both remaining members now sit in the other two places, so the empty place 1 has nobody to
  // choose from and a message takes the place of the choice.
  plan->qlist1_ = {IntArray{1, -1}, IntArray{-1, -1}, IntArray{3, -1}};
  App().members_ = {Pilot(1), Pilot(3)};
  Key(plan, Canvas::KEY_SELECT);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_EQ(TopDialog()->GetText(), String(u"搭乗可能な乗員が\n残っていません"));
}

TEST_F(AdventurePlan, AConsortAnswerClosesThePlanAndALunchAnswerIsTaken) {
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  auto lunch = std::make_shared<SubForm>(SubForm::TYPE_LUNCH_SELECT);
  lunch->itemData_ = App().itemData_[kItemB];
  lunch->value3_ = 1;
  lunch->result_ = 0;
  // The screen is handed over without being pushed: the plan sees a child that is not shown and
  // holds a result, as if it had just closed.
  plan->dialog_ = lunch;
  Step(plan);
  EXPECT_EQ(plan->itemData_, App().itemData_[kItemB]);
  EXPECT_EQ(plan->value3_, 1);

  auto consort = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_SELECT);
  consort->result_ = -1;
  plan->dialog_ = consort;
  Step(plan);
  EXPECT_TRUE(Shown(plan)) << "a consort choice left without an answer";
  consort->result_ = 1;
  // Set a second time, because the plan has dealt with the first answer and needs the child again
  // to see the new result.
  plan->dialog_ = consort;
  Step(plan);
  EXPECT_FALSE(Shown(plan));
  EXPECT_EQ(plan->result_, 1);
}

TEST_F(AdventurePlan, TheLunchAsksAboutATicketFirstAndOpensTheLunchChoice) {
  // Replaces all flags, which is why the shop flag further down is added with |=.
  Long(AppData::SAVEL_FLAG) = AppData::FLAG_LUNCH;
  App().itemData_[game::Item::ID_LUNCH_TICKET]->name_ = String(u"券");
  App().itemData_[kItemB]->shopSale_ = true;
  App().itemData_[kItemB]->isSaleNormal_ = true;
  Long(AppData::SAVEL_FLAG) |= AppData::FLAG_TOOL_SHOP_OK;
  App().advInventoryRecord_ = IntArray{kItemB};
  const struct {
    const char* what;
    int64_t tickets;
    int32_t answer;  // of the ticket question; -1 none asked
    int32_t lunchValue1;
    int32_t lunchValue3;
    int32_t ticketRuns;
    int32_t lunchRuns;
  } cases[] = {
      {"a ticket used", 2, 0, 100, 1, 1, 0},
      {"a ticket refused", 2, 1, 100, 0, 1, 0},
      {"no ticket: the lunch is bought with the items to buy", 0, -1, 100 + 400, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The events run once per game, so their counts go back to 0 for each case.
    App().eventNum_[SubForm::PLAN_EVENT_TICKET] = 0;
    App().eventNum_[SubForm::PLAN_EVENT_LUNCH] = 0;
    // Adds the difference to the wanted number: 0 in the second case, where the two tickets are
    // still in stock, and -2 in the third.
    App().AddStockItem(game::Item::ID_LUNCH_TICKET, c.tickets - App().GetStockItem(game::Item::ID_LUNCH_TICKET));
    const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
    ASSERT_EQ(plan->adventureInventory_[0].ToVector(), (std::vector<int32_t>{kItemB, 1}));
    // The slots fill the columns from 0 on, so the column numbered like their maximum is the one
    // behind them, the lunch.
    Cell(plan, SubForm::PLAN_SECTION_ITEM, AppData::GetAdvInventoryMax());
    Key(plan, Canvas::KEY_SELECT);
    if (c.answer != -1) {
      ASSERT_NE(TopDialog(), nullptr);
      EXPECT_EQ(TopDialog()->GetText(), String(u"券を利用しますか？"));
      Answer(plan, c.answer);
    }
    ASSERT_NE(plan->dialog_, nullptr);
    ASSERT_EQ(plan->dialog_->type_, SubForm::TYPE_LUNCH_SELECT);
    EXPECT_EQ(plan->dialog_->value1_, c.lunchValue1);
    EXPECT_EQ(plan->dialog_->value3_, c.lunchValue3);
    EXPECT_EQ(Runs(SubForm::PLAN_EVENT_TICKET), c.ticketRuns);
    EXPECT_EQ(Runs(SubForm::PLAN_EVENT_LUNCH), c.lunchRuns);
    // Writes the choice into the child as the lunch screen would. The plan takes both the item and
    // the ticket value from there.
    plan->dialog_->itemData_ = App().itemData_[kItemA];
    Answer(plan, 0);
    EXPECT_EQ(plan->itemData_, App().itemData_[kItemA]);
    EXPECT_EQ(plan->value3_, c.lunchValue3);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(AdventurePlan, TheOtherKeysOpenTheAircraftInformationAndTheArenaRules) {
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  // Aircraft 3 in place 1, so that place number and aircraft index cannot be mistaken for each
  // other in the checks below.
  plan->qlist1_[1] = IntArray{2, 3};
  Cell(plan, SubForm::PLAN_SECTION_PLANE, 1);
  Key(plan, Canvas::KEY_USER1);
  ASSERT_NE(plan->dialog_, nullptr);
  EXPECT_EQ(plan->dialog_->type_, SubForm::TYPE_AIRPLANE_INFO);
  EXPECT_EQ(plan->dialog_->airplane_, PlaneAt(3));
  EXPECT_EQ(plan->dialog_->list1_.ToVector(), (std::vector<int32_t>{3}));
  Answer(plan, -1);

  // The other places hold as many aircraft as are owned: none is left.
  App().airplanes_.resize(2);
  plan->qlist1_ = {IntArray{1, -1}, IntArray{2, 0}, IntArray{3, 1}};
  Cell(plan, SubForm::PLAN_SECTION_PLANE, 0);
  Key(plan, Canvas::KEY_SELECT);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_EQ(TopDialog()->GetText(), String(u"搭乗可能な飛行機が\n残っていません"));
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  const auto arena = Plan(SubForm::TYPE_ARENA_PLAN);
  Key(arena, Canvas::KEY_SOFT1);
  const auto top = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->type_, SubForm::TYPE_ARENA_EXPLAIN);
}

TEST_F(AdventurePlan, TheSetUpRunsItsEventsOnceEach) {
  App().itemDataTable_ = sys::Array<sys::Array<std::shared_ptr<game::ItemData>>>(1);
  // Together with the skill usable in scene 1 and the flag of the tool skill this makes A an item
  // for battle; the assertion below stops the test if that preparation fails.
  App().itemDataTable_[0] = sys::Array<std::shared_ptr<game::ItemData>>{App().itemData_[kItemA]};
  auto skill = std::make_shared<game::SkillData>();
  skill->usableScene_[1] = true;
  App().skillData_ = sys::Array<std::shared_ptr<game::SkillData>>{skill};
  App().itemData_[kItemA]->toolSkilId_ = 0;
  ASSERT_TRUE(App().itemData_[kItemA]->IsBattle());
  Long(AppData::SAVEL_FLAG) = AppData::FLAG_YARROW;
  // 50 over a payload of 10, which calls for the adjustment event.
  PlaneAt(0)->overloadSpeck_[game::AirplaneData::SPECK_WEIGHT] = 50;
  // Six aircraft against five members, more than can be flown.
  for (int32_t i = 0; i < 2; ++i) App().airplanes_.push_back(ArmedPlane(20 + i));
  ASSERT_GT(App().airplanes_.size(), App().members_.size());
  // The second opening tells the events apart: the adjustment has run twice by then, the other
  // three still once.
  for (int32_t opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    Plan(SubForm::TYPE_ADVENTURE_PLAN);
    EXPECT_EQ(Runs(SubForm::PLAN_EVENT_ADJUSTED), opening + 1) << "an overweight aircraft is adjusted every time";
    EXPECT_EQ(Runs(SubForm::PLAN_EVENT_MORE_PLANES), 1);
    EXPECT_EQ(Runs(SubForm::PLAN_EVENT_MANY_MEMBERS), 1);
    EXPECT_EQ(Runs(SubForm::PLAN_EVENT_ITEMS), 1);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// --- the checks before the departure and the worker it starts ---------------

TEST_F(AdventurePlan, UnarmedOrOverweightAircraftAskWithTheCursorOnNo) {
  const struct {
    const char* what;
    bool armed;
    int32_t weight;
    const char16_t* asks;
  } cases[] = {
      {"unarmed", false, 0, u"兵器を装備していない機体が\nありますが、出発しますか？"},
      {"unarmed and overweight", false, 20, u"兵器を装備していない機体が\nありますが、出発しますか？"},
      {"overweight", true, 20, u"重量オーバーしていますが、\n出発しますか？"},
      {"neither", true, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared because the event runs once, and two of the cases are overweight.
    App().eventNum_[SubForm::PLAN_EVENT_OVERWEIGHT] = 0;
    const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
    const auto plane = ArmedPlane(30, c.weight);
    if (!c.armed) plane->parts_[game::Airplane::PARTS_ARMS][0].reset();
    App().airplanes_.push_back(plane);
    // The aircraft of the case is the last in the list, so its index is the size less one. It is
    // taken off again at the end of the round to keep the list from growing.
    plan->qlist1_[0] = IntArray{1, static_cast<int32_t>(App().airplanes_.size()) - 1};
    Key(plan, Canvas::KEY_SELECT);
    if (c.asks) {
      ASSERT_NE(TopDialog(), nullptr);
      EXPECT_EQ(TopDialog()->GetText(), String(c.asks));
      EXPECT_EQ(TopDialog()->GetCursor(), 1);
      EXPECT_EQ(TopDialog()->GetButtons()[1], String(u"いいえ"));
      EXPECT_EQ(TopDialog()->dialogId_, SubForm::DLGID_DEPATURE);
      // The missing weapon is asked about first. An aircraft that is both unarmed and overweight
      // brings up that question alone and does not run the overweight event.
      EXPECT_EQ(Runs(SubForm::PLAN_EVENT_OVERWEIGHT), c.armed ? 1 : 0);
      EXPECT_EQ(plan->th_, nullptr);
      // "いいえ" stays; "はい" departs.
      Answer(plan, 1);
      EXPECT_EQ(plan->th_, nullptr);
      Key(plan, Canvas::KEY_SELECT);
      // One yes is enough: the worker has started after it, without a second question for the
      // weight.
      Answer(plan, 0);
    }
    ASSERT_NE(plan->th_, nullptr);
    EXPECT_EQ(plan->thMode_, SubForm::THMODE_DEPARTURE);
    EXPECT_EQ(App().battleTeam_[0], Pilot(1));
    EXPECT_EQ(Pilot(1)->plane_, plane);
    // The worker has to end before the forms are removed and its aircraft taken off the list.
    AwaitPlan(plan);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().airplanes_.pop_back();
  }
}

TEST_F(AdventurePlan, APartyWithoutACompletePlaceDoesNotDepart) {
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  // One place lacks the aircraft, another the pilot. Two halves in different places do not make
  // one that can fly.
  plan->qlist1_ = {IntArray{1, -1}, IntArray{-1, 2}, IntArray{-1, -1}};
  Key(plan, Canvas::KEY_SELECT);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_EQ(TopDialog()->GetText(), String(u"搭乗機を\n設定してください"));
  EXPECT_EQ(plan->th_, nullptr);

  // A place without its aircraft stays at the base.
  Forms().Pop(TopDialog());
  Forms().ExecuteInitAndFinish();
  plan->qlist1_ = {IntArray{1, -1}, IntArray{2, 2}, IntArray{-1, -1}};
  Key(plan, Canvas::KEY_SELECT);
  AwaitPlan(plan);
  // The team keeps the places of the plan: the incomplete first place stays null and pilot 2 is
  // not moved up.
  EXPECT_EQ(App().battleTeam_[0], nullptr);
  EXPECT_EQ(App().battleTeam_[1], Pilot(2));
}

TEST_F(AdventurePlan, EachSortieStartsItsOwnWorkerMode) {
  auto escortModel = std::make_shared<game::AirplaneData>();
  escortModel->id_ = Character::ESCORT_PLANE_MODEL;
  // The escort flies this model, so its record has to be in the table before an escort quest
  // departs.
  Put(App().airplaneData_, Character::ESCORT_PLANE_MODEL, escortModel);
  auto escortData = std::make_shared<game::QuestData>();
  auto escortQuest = std::make_shared<game::Quest>();
  escortQuest->data_ = escortData;
  escortQuest->questType_ = game::QuestData::QUESTTYPE_ESCORT;
  escortQuest->client_ = 5;
  // The yarrow flag is set in four of the five cases to show its rank: a challenge, an escort and
  // the arena each go their own way in spite of it.
  const struct {
    const char* what;
    int32_t type;
    bool challenge;
    bool yarrow;
    bool escort;
    int32_t mode;
  } cases[] = {
      {"a challenge stage enters the lobby", SubForm::TYPE_ADVENTURE_PLAN, true, true, false,
       SubForm::THMODE_LOBBY_ENTER},
      {"with the yarrow flag consorts are chosen first", SubForm::TYPE_ADVENTURE_PLAN, false, true, false,
       SubForm::THMODE_CONSORT},
      {"else it departs", SubForm::TYPE_ADVENTURE_PLAN, false, false, false, SubForm::THMODE_DEPARTURE},
      {"an escort departs", SubForm::TYPE_ADVENTURE_PLAN, false, true, true, SubForm::THMODE_DEPARTURE},
      {"the arena departs", SubForm::TYPE_ARENA_PLAN, false, true, false, SubForm::THMODE_DEPARTURE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    area_->type_ = c.challenge ? game::AreaData::TYPE_CHALLENGE : 0;
    Long(AppData::SAVEL_FLAG) = c.yarrow ? AppData::FLAG_YARROW : 0;
    // The quest is set before the plan opens, through prepare.
    const auto plan = Plan(c.type, [&](SubForm& p) { p.quest_ = c.escort ? escortQuest : nullptr; });
    plan->qlist1_[0] = IntArray{1, 0};
    Key(plan, Canvas::KEY_SELECT);
    EXPECT_EQ(plan->thMode_, c.mode);
    // Place 3 of the team is the escort's. The arena also has a fourth place, but no pilot is put
    // there in this test.
    EXPECT_EQ(App().battleTeam_[3] != nullptr, c.escort);
    AwaitPlan(plan);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(AdventurePlan, TheEscortTakesTheTruncatedAverageOfTheMembers) {
  auto escortModel = std::make_shared<game::AirplaneData>();
  escortModel->id_ = Character::ESCORT_PLANE_MODEL;
  Put(App().airplaneData_, Character::ESCORT_PLANE_MODEL, escortModel);
  auto quest = std::make_shared<game::Quest>();
  quest->data_ = std::make_shared<game::QuestData>();
  quest->questType_ = game::QuestData::QUESTTYPE_ESCORT;
  quest->client_ = 5;
  App().characters_[5]->name_ = String(u"Mira");
  // Three members give (30 + 31 + 36) / 3 = 97 / 3, cut to 32. Without pilot 2 it is (30 + 36) / 2
  // = 33; the aircraft left in his place does not count as a member. An empty party gives 0 and
  // must not divide by its size.
  const std::vector<int16_t> tough = {30, 31, 36};
  for (size_t i = 0; i < tough.size(); ++i) {
    for (int32_t s = 0; s < Character::STATUS_END; ++s) Pilot(static_cast<int32_t>(i) + 1)->status_[s] = tough[i];
  }
  // A bare pilot acts with his own statuses but the two techniques, which
  // other statuses make.
  for (int32_t s = 0; s < Character::STATUS_ATK_TEC; ++s) ASSERT_EQ(Pilot(1)->GetStatus(s), 30) << "status " << s;
  const struct {
    const char* what;
    PartyRows party;
    int32_t average;
  } cases[] = {
      {"three members", {{1, 0}, {2, 1}, {3, 2}}, 32},
      {"two members", {{1, 0}, {-1, 1}, {3, 2}}, 33},
      {"none", {{-1, -1}, {-1, -1}, {-1, -1}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN, [&](SubForm& p) { p.quest_ = quest; });
    for (size_t k = 0; k < c.party.size(); ++k) plan->qlist1_[k] = IntArray{c.party[k][0], c.party[k][1]};
    // The departure question answered "はい".
    auto question = SubForm::MakeDialog(String(u"?"), String(SubForm::BUTTONSTR_HAI_IIE));
    // Handing over the answered question skips the check for a complete place, which would turn
    // away the case without members.
    question->dialogId_ = SubForm::DLGID_DEPATURE;
    question->result_ = 0;
    plan->dialog_ = question;
    Step(plan);
    const auto escort = App().battleTeam_[3];
    ASSERT_NE(escort, nullptr);
    EXPECT_EQ(escort->name_, String(u"Mira"));
    for (int32_t s = 0; s < Character::STATUS_ATK_TEC; ++s) EXPECT_EQ(escort->status_[s], c.average) << "status " << s;
    AwaitPlan(plan);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(AdventurePlan, TheRepairOfEveryDamagedAircraftIsPaidInMilePoints) {
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  // The third place has an aircraft and no pilot. Its damage is still repaired and paid for, while
  // aircraft 1 is undamaged and adds nothing.
  plan->qlist1_ = {IntArray{1, 0}, IntArray{2, 1}, IntArray{-1, 2}};
  for (int32_t i : {0, 2}) PlaneAt(i)->durability_ = 1;
  // Taken before the repair, while both aircraft are still damaged.
  const int32_t cost = PlaneAt(0)->GetRepairCost() + PlaneAt(2)->GetRepairCost();
  ASSERT_GT(cost, 0);
  Int(AppData::SAVEI_POINT) = cost - 1;
  // Key acts on the labels of the last update, so the plan needs one update with the damaged
  // aircraft before KEY_SOFT3 is pressed.
  Step(plan);
  Key(plan, Canvas::KEY_SOFT3);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_NE(TopDialog()->GetText().IndexOf(String(u"不足")), -1);
  Forms().Pop(TopDialog());
  Forms().ExecuteInitAndFinish();

  Int(AppData::SAVEI_POINT) = cost + 5;
  Key(plan, Canvas::KEY_SOFT3);
  ASSERT_NE(plan->dialog_, nullptr);
  EXPECT_EQ(plan->dialog_->dialogId_, SubForm::DLGID_REPAIR);
  Answer(plan, 0);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 5);
  for (int32_t i : {0, 2}) EXPECT_EQ(PlaneAt(i)->durability_, PlaneAt(i)->GetDurabilityMax(true));
  EXPECT_EQ(Runs(SubForm::PLAN_EVENT_REPAIRED), 1);
}

// --- the cursor --------------------------------------------------------------

TEST_F(AdventurePlan, TheCursorWrapsOverSectionsAndTheirColumns) {
  // The lunch adds a fourth column behind the three item slots; the last step wraps onto it.
  Long(AppData::SAVEL_FLAG) = AppData::FLAG_LUNCH;
  const auto plan = Plan(SubForm::TYPE_ADVENTURE_PLAN);
  // Each step goes on from the cell before. Down from the departure wraps to section 0, left from
  // column 0 to column 2 of the three places. Right on the departure stays put, since it has a
  // single column.
  const struct {
    int32_t key;
    std::array<int32_t, 2> selects;
  } steps[] = {
      {Canvas::KEY_DOWN, {0, SubForm::PLAN_SECTION_PLANE}}, {Canvas::KEY_LEFT, {2, 0}},
      {Canvas::KEY_RIGHT, {0, 0}},                          {Canvas::KEY_UP, {0, SubForm::PLAN_SECTION_DEPART}},
      {Canvas::KEY_RIGHT, {0, 3}},                          {Canvas::KEY_UP, {0, SubForm::PLAN_SECTION_ITEM}},
      {Canvas::KEY_LEFT, {3, 2}} /* the lunch after three slots */,
  };
  for (const auto& s : steps) {
    Key(plan, s.key);
    // An update without a key between two steps, so that the next key is a new press.
    Key(plan, 0);
    EXPECT_EQ(plan->selects_, s.selects) << "key " << s.key;
  }
}

// --- refuelling --------------------------------------------------------------

TEST_F(AdventurePlan, TheRefuelIsFreeBelowAHundredThenCostsStepsOfFifty) {
  auto field = std::make_shared<game::Field>();
  field->myGroup_ = std::make_shared<game::FieldGroup>();
  field->quest_ = std::make_shared<game::Quest>();
  App().field_ = field;
  // Builds a unit with the given fuel and maximum. One that is not on the field is marked dead,
  // which takes it out of the count.
  const auto unit = [&](int32_t fuel, int32_t max, bool onField) {
    auto fighter = std::make_shared<game::Fighter>();
    fighter->status_[game::Fighter::STATUS_FUEL] = fuel;
    fighter->statusMax_[game::Fighter::STATUS_FUEL] = max;
    if (!onField) fighter->state_ = game::Fighter::STATE_DEAD;
    auto u = std::make_shared<game::FieldUnit>();
    u->fighter_ = fighter;
    return u;
  };
  // The size is the sum of what each unit on the field lacks: two units at 25 of 30 make 5 + 5 =
  // 10. A unit at 40 of 30 counts 0, not -10, so it cannot hide the one piece its neighbour lacks.
  const struct {
    const char* what;
    std::vector<std::array<int32_t, 3>> units;  // fuel, max, on the field
    int32_t level;
    int32_t size;
    int32_t cost;
  } cases[] = {
      {"nothing missing", {{30, 30, 1}}, 0, 0, 0},
      {"one missing at level 0", {{29, 30, 1}}, 0, 1, 50},
      {"ten missing at level 0", {{25, 30, 1}, {25, 30, 1}}, 0, 10, 250},
      {"a unit off the field counts nothing", {{25, 30, 1}, {0, 30, 0}}, 0, 5, 100},
      {"more fuel than the maximum counts nothing", {{40, 30, 1}, {29, 30, 1}}, 0, 1, 50},
      {"the level raises the price", {{27, 30, 1}}, 20, 3, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The field is shared by the cases, so the units of the last one have to go first.
    field->myGroup_->units_.clear();
    for (const auto& u : c.units) field->myGroup_->units_.push_back(unit(u[0], u[1], u[2] != 0));
    field->quest_->level_ = c.level;
    EXPECT_EQ(SubForm::GetRefuelSize(), c.size);
    EXPECT_EQ(SubForm::GetRefuelCost(), c.cost);
  }
  App().field_.reset();
  EXPECT_EQ(SubForm::GetRefuelCost(), 0) << "no field, no fuel to buy";
}

}  // namespace
}  // namespace gametest
