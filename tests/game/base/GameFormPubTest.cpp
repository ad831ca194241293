// The pub's objects: the seat table, who sits where and who is pushed, the
// staff and special characters by the progress flags, members, residents,
// the guest of the day, the tables' and chairs' pictures, the distant
// view's traffic and the passers-by.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "framework/runtime/lang/JInteger.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/DataPack.h"
#include "tests/game/base/BaseScreenWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::DataPack;
using game::GameForm;
using game::RoomObject;
using game::RoomObjectPtr;

using Seat = GameForm::Seat;

// Residents and guests of the tests take these ids.
constexpr int32_t FIRST_EXTRA = 40;
// Ids run from 0 to 59, which leaves room above FIRST_EXTRA for the largest groups the tests
// build: residents 41 to 49 on the full guest seats and members 50 to 53.
constexpr int32_t CHARACTERS = 60;

// Fixture for a pub form that is set up by hand instead of through the screen's entry. Tests
// change the save entries, the object list or the seat table, call UpdatePubObjects, and compare
// both sides of the result: the objects in the list and the marks in the seat table. The helpers
// keep those two sides easy to set and to check together.
class Pub : public BaseScreenWorld {
 protected:
  void SetUp() override {
    BaseScreenWorld::SetUp();
    AppData& app = App();
    // Each character gets its index as its id, so looking up C(id) and reading id_ back agree. The
    // tests depend on this when they compare a seat's mark with a character's id.
    sys::Array<std::shared_ptr<Character>> list(CHARACTERS);
    for (int32_t i = 0; i < CHARACTERS; ++i) list[i] = std::make_shared<Character>(i);
    app.characters_ = list;
    // These entries start at "nobody" or "nothing": -1 for the guest, the mercenary, the present
    // and the trial, and 0 for the news. A test that wants one of these visitors has to set its
    // entry itself, so objects nobody asked for do not disturb the counts.
    app.save_->ints[AppData::SAVEI_GUEST_CHARA] = -1;
    app.save_->ints[AppData::SAVEI_FREE_MERCENARY] = -1;
    app.save_->ints[AppData::SAVEI_RESIDENT_PRESENT] = -1;
    app.save_->ints[AppData::SAVEI_INFORMATION_NEW] = 0;
    app.save_->lngs[AppData::SAVEL_TRIAL_STATE] = -1;
    // A fixed seed makes the random choices of each test repeatable. Tests about a random choice
    // reseed in a loop of their own to see more than one outcome.
    game::Util::Randomize(7);
    base_ = std::make_shared<GameForm>();
    base_->state_ = GameForm::STATE_PUB;
    app.frmGame_ = base_;
    // The entry is not run here, so the seats must be built by hand. The helpers index seatTable_
    // directly and need its tables and chairs to exist.
    base_->BuildSeatTable();
  }

  std::shared_ptr<Character> C(int32_t id) { return App().characters_[id]; }
  void SetFlag(int64_t bit) { App().save_->lngs[AppData::SAVEL_FLAG] |= bit; }
  // Takes one bit or several joined with |, and leaves the other progress bits as they are.
  void ClearFlag(int64_t bit) { App().save_->lngs[AppData::SAVEL_FLAG] &= ~bit; }
  // Returns the application's own list, not a copy. Clearing it empties the pub but leaves the
  // marks in the seat table, which is why the loops below call BuildSeatTable along with it.
  std::vector<RoomObjectPtr>& Objects() { return App().pubObjects_; }

  // The type and the character must both match. The same id under another type is not found, and
  // the result is then null.
  RoomObjectPtr Of(int32_t type, int32_t id) { return GameForm::GetRoomObject(type, C(id), GameForm::SCENE_PUB); }
  int32_t Count(int32_t type) { return static_cast<int32_t>(GameForm::GetRoomObjects(type, GameForm::SCENE_PUB).size()); }
  // Puts the object in the list without giving it a seat. A caller who wants it seated goes on
  // with SetSeatChara, which chooses a seat, or with SitAt, which takes a given one.
  RoomObjectPtr Add(int32_t type, int32_t id) {
    return GameForm::AddRoomObject(type, std::make_shared<DataPack>(C(id)), 0, 0, 0, 2, 0, RoomObject::FLAG_TALK,
                                   sys::Array<int32_t>());
  }
  // A resident who may sit.
  RoomObjectPtr AddResident(int32_t id) {
    auto chara = C(id);
    // With this talk_ value a character needs the sitting motion to be given a seat. With -1 it
    // would be seated even without the motion, as the cases of
    // CharactersThatCannotSitStayWhereTheyStand show.
    chara->talk_ = 1;
    chara->motions_ = sys::Array<uint8_t>(4);
    chara->motions_[Character::MOTION_SIT] = 1;
    return Add(RoomObject::TYPE_RESIDENT, id);
  }
  // Puts the object on the seat as SetSeatChara would.
  void SitAt(const RoomObjectPtr& obj, int32_t table, int32_t chair) {
    // Bound by reference, so the mark below lands in the form's table and not in a copy.
    Seat& seat = base_->seatTable_[static_cast<size_t>(table)][static_cast<size_t>(chair)];
    // The mark on the seat and the indices on the object must agree. UpdatePubObjects frees a seat
    // whose recorded character has no object sitting there, so a half-made sitter would lose its
    // seat at the next call. The body picture and drink_ are not set here, so tests of those go
    // through SetSeatChara.
    seat[GameForm::SEATPARAM_CHARA] = obj->GetChara()->id_;
    obj->sitTableIndex_ = table;
    obj->sitChairIndex_ = chair;
    obj->x_ = static_cast<float>(seat[GameForm::SEATPARAM_X]);
    obj->y_ = static_cast<float>(seat[GameForm::SEATPARAM_Y]);
    obj->h_ = static_cast<float>(seat[GameForm::SEATPARAM_H]);
    obj->dir_ = seat[GameForm::SEATPARAM_DIR];
  }
  const Seat& SeatAt(int32_t table, int32_t chair) {
    return base_->seatTable_[static_cast<size_t>(table)][static_cast<size_t>(chair)];
  }
  // Every seat of the tables, as {table, chair}.
  std::vector<std::array<int32_t, 2>> SeatsOf(const std::vector<int32_t>& tables) {
    // The order is that of the given tables, with chairs ascending. For the guest tables 0, 1, 2,
    // 3 and 5 this gives {0, 0}, {0, 1}, {1, 0} and so on to {5, 1}, ten pairs in all.
    std::vector<std::array<int32_t, 2>> seats;
    for (const int32_t t : tables) {
      for (size_t c = 0; c < base_->seatTable_[static_cast<size_t>(t)].size(); ++c) {
        seats.push_back({t, static_cast<int32_t>(c)});
      }
    }
    return seats;
  }
  // The object sits where the seat table says, and nobody else holds that
  // seat or another seat of the character.
  void ExpectSeated(const RoomObjectPtr& obj) {
    // A failed ASSERT leaves this helper but not the test that called it. A test that must stop at
    // a missing object needs an ASSERT of its own.
    ASSERT_NE(obj, nullptr);
    const int32_t id = obj->GetChara()->id_;
    // Checked before SeatAt, because -1 cast to size_t would index far outside the table.
    ASSERT_NE(obj->sitTableIndex_, -1) << "character " << id << " is not seated";
    const Seat& seat = SeatAt(obj->sitTableIndex_, obj->sitChairIndex_);
    EXPECT_EQ(seat[GameForm::SEATPARAM_CHARA], id);
    EXPECT_EQ(obj->x_, static_cast<float>(seat[GameForm::SEATPARAM_X]));
    EXPECT_EQ(obj->y_, static_cast<float>(seat[GameForm::SEATPARAM_Y]));
    EXPECT_EQ(obj->h_, static_cast<float>(seat[GameForm::SEATPARAM_H]));
    EXPECT_EQ(obj->dir_, seat[GameForm::SEATPARAM_DIR]);
    // Counts the character's marks over all the tables, members' tables included. A move that
    // takes the new seat but forgets to free the old one would pass the checks above and give 2
    // here.
    int32_t held = 0;
    for (const auto& seats : base_->seatTable_) {
      for (const Seat& s : seats) held += s[GameForm::SEATPARAM_CHARA] == id ? 1 : 0;
    }
    EXPECT_EQ(held, 1) << "character " << id << " holds one seat";
  }
  static bool In(const std::vector<int32_t>& tables, int32_t table) {
    return std::find(tables.begin(), tables.end(), table) != tables.end();
  }
};

// --- the seat table ---

TEST_F(Pub, TheTablesGiveFourteenSeatsInTwoGroups) {
  // One table with its expected seats. The chairs are listed in index order, because the
  // comparison goes by position.
  struct Expected {
    int32_t table;
    std::vector<std::array<int32_t, 4>> seats;  // x, y, h, dir
  };
  // The last number is the direction a sitter faces: 0 away from the viewer, 1 right, 2 towards
  // the viewer, 3 left. Tables 0 and 1 are the counters, whose seats all face away. The positions
  // are absolute, so moving a table or a chair offset in the form's data means changing these rows
  // too.
  const std::vector<Expected> expected = {
      {0, {{67, 43, 7, 0}, {95, 43, 7, 0}}},   {1, {{126, 43, 7, 0}, {154, 43, 7, 0}}},
      {2, {{24, 101, 5, 0}, {51, 92, 5, 2}}},  {3, {{115, 83, 5, 1}, {141, 83, 5, 2}}},
      {4, {{197, 94, 5, 1}, {224, 103, 5, 3}}}, {5, {{49, 146, 5, 1}, {75, 146, 5, 2}}},
      {6, {{183, 149, 5, 1}, {209, 149, 5, 2}}},
  };
  int32_t total = 0;
  for (const auto& e : expected) {
    const auto& seats = base_->seatTable_[static_cast<size_t>(e.table)];
    // An ASSERT, because the loop below indexes the expected seats with the built table's chair
    // numbers.
    ASSERT_EQ(seats.size(), e.seats.size()) << "table " << e.table;
    ASSERT_EQ(GameForm::PUB_TABLE_CHAIRS[static_cast<size_t>(e.table)].size(), e.seats.size());
    for (size_t c = 0; c < seats.size(); ++c) {
      const auto& s = seats[c];
      // Relies on x, y, h and direction being the first four entries of a seat, in that order. The
      // extra parentheses keep the macro from splitting its arguments at the commas inside the
      // braces.
      EXPECT_EQ((std::array<int32_t, 4>{s[0], s[1], s[2], s[3]}), e.seats[c]) << "table " << e.table << " chair " << c;
      EXPECT_EQ(s[GameForm::SEATPARAM_CHARA], -1);
      EXPECT_EQ(s[GameForm::SEATPARAM_TABLE], e.table);
    }
    total += static_cast<int32_t>(seats.size());
  }
  EXPECT_EQ(total, 14);
  // The form fills these two lists while building. Ten of the fourteen seats are for guests and
  // four for members, and later tests count on that split.
  EXPECT_EQ(GameForm::SEATTABLE_NPC, (std::vector<int32_t>{0, 1, 2, 3, 5}));
  EXPECT_EQ(GameForm::SEATTABLE_MEMBER, (std::vector<int32_t>{4, 6}));

  // Every entry frees the seats again and keeps the groups as they are.
  base_->seatTable_[3][1][GameForm::SEATPARAM_CHARA] = 12;
  // The groups are static and outlive a build, so a second build must not append to them. If it
  // did, the guest list would hold ten entries instead of five, and random choices and seat counts
  // would work on doubled tables.
  base_->BuildSeatTable();
  EXPECT_EQ(SeatAt(3, 1)[GameForm::SEATPARAM_CHARA], -1);
  EXPECT_EQ(GameForm::SEATTABLE_NPC.size(), 5U);
  EXPECT_EQ(base_->objChairs_[4].size(), 2U);
}

// The two queries cover different seats. CheckSeatSpace looks at all the guest tables, while
// GetSeatSpace counts the free seats at the two counters alone, so they can disagree.
TEST_F(Pub, SeatSpaceCountsGuestTablesAndTheCounters) {
  // An empty pub has four free counter seats: two at table 0 and two at table 1.
  EXPECT_TRUE(base_->CheckSeatSpace());
  EXPECT_EQ(base_->GetSeatSpace(), 4);
  // Members' tables do not count as guest space.
  for (const auto& [t, c] : SeatsOf(GameForm::SEATTABLE_NPC)) base_->seatTable_[t][c][GameForm::SEATPARAM_CHARA] = 50;
  EXPECT_FALSE(base_->CheckSeatSpace());
  EXPECT_EQ(base_->GetSeatSpace(), 0);
  // A free counter seat satisfies both queries. The round table freed further down satisfies
  // CheckSeatSpace but adds nothing to the number.
  base_->seatTable_[1][0][GameForm::SEATPARAM_CHARA] = -1;
  EXPECT_TRUE(base_->CheckSeatSpace());
  EXPECT_EQ(base_->GetSeatSpace(), 1);
  base_->seatTable_[1][0][GameForm::SEATPARAM_CHARA] = 50;
  base_->seatTable_[5][1][GameForm::SEATPARAM_CHARA] = -1;
  EXPECT_TRUE(base_->CheckSeatSpace());
  EXPECT_EQ(base_->GetSeatSpace(), 0) << "only the counters count";
}

TEST_F(Pub, SearchAndRemoveFindTheFirstSeatAndFreeItsSitters) {
  // Null stands for "no seat", so callers must test the pointer before reading the pair.
  EXPECT_EQ(base_->SearchSeatChara(20), nullptr);
  auto a = AddResident(20);
  SitAt(a, 5, 1);
  // The pointer leads to one static result shared by the searches. A caller who needs the pair
  // beyond a later search has to copy it first.
  const auto* found = base_->SearchSeatChara(20);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, (std::array<int32_t, 2>{5, 1}));
  EXPECT_EQ(found, &GameForm::searchSeatChara_result) << "the shared result";

  base_->RemoveSeatChara(21);  // no seat: nothing changes
  EXPECT_EQ(SeatAt(5, 1)[GameForm::SEATPARAM_CHARA], 20);
  EXPECT_EQ(a->sitTableIndex_, 5);

  // Freeing works on both sides: the mark in the table goes to -1, and so do the two indices of
  // the object found in that seat.
  base_->RemoveSeatChara(20);
  EXPECT_EQ(SeatAt(5, 1)[GameForm::SEATPARAM_CHARA], -1);
  EXPECT_EQ(a->sitTableIndex_, -1);
  EXPECT_EQ(a->sitChairIndex_, -1);
  EXPECT_EQ(base_->SearchSeatChara(20), nullptr);
}

TEST_F(Pub, SetSeatCharaSeatsOnAFreeGuestSeatWithTheSittingBody) {
  // The seat is drawn at random, so one seed would prove little. The table and the list are
  // emptied in each round, so that earlier sitters do not narrow the choice.
  for (int32_t seed = 1; seed <= 20; ++seed) {
    game::Util::Randomize(seed);
    base_->BuildSeatTable();
    Objects().clear();
    auto pilot = Add(RoomObject::TYPE_SHOP, 12);
    auto resident = AddResident(FIRST_EXTRA);
    base_->SetSeatChara(C(12));
    base_->SetSeatChara(C(FIRST_EXTRA));
    ExpectSeated(pilot);
    ExpectSeated(resident);
    EXPECT_TRUE(In(GameForm::SEATTABLE_NPC, pilot->sitTableIndex_));
    // Folds table and chair into one number, since chair indices stay below ten: table 5, chair 1
    // becomes 51. Equal numbers would mean two characters on one seat.
    EXPECT_NE(pilot->sitTableIndex_ * 10 + pilot->sitChairIndex_,
              resident->sitTableIndex_ * 10 + resident->sitChairIndex_);
    // The sitting picture comes from the direction of the chosen seat, so it can be checked
    // without knowing which seat was drawn. Residents have a look-up of their own with another
    // base body, 3 instead of 10.
    EXPECT_EQ(pilot->seb_, AppData::GetRotateBody(10, pilot->dir_));
    EXPECT_EQ(pilot->baseSeb_, pilot->seb_);
    EXPECT_EQ(resident->seb_, AppData::GetResidentRotateBody(3, resident->dir_));
    // Seating also draws one of four drinks, numbered 0 to 3.
    EXPECT_GE(C(12)->drink_, 0);
    EXPECT_LT(C(12)->drink_, 4);
    // Seated already: nothing moves.
    const auto before = std::array<int32_t, 2>{pilot->sitTableIndex_, pilot->sitChairIndex_};
    // SetSeatChara must leave a seated character alone. Drawing again would make the character hop
    // to another seat.
    base_->SetSeatChara(C(12));
    EXPECT_EQ((std::array<int32_t, 2>{pilot->sitTableIndex_, pilot->sitChairIndex_}), before);
  }
}

TEST_F(Pub, CharactersThatCannotSitStayWhereTheyStand) {
  // Separates the two reasons for staying unseated: a talking resident without the sitting motion,
  // and a character with no object in the pub. The fourth and fifth cases share talk -1, so the
  // missing object alone can explain the different result.
  struct Case {
    const char* what;
    int32_t talk;
    int32_t sitMotion;  // -1: no motion entries at all
    bool inPub;
    bool seated;
  };
  const Case cases[] = {
      {"a resident with the sitting motion", 1, 1, true, true},
      {"a resident without the sitting motion", 1, 0, true, false},
      {"a resident without motions", 1, -1, true, false},
      {"an ordinary character needs no motion", -1, 0, true, true},
      {"a character without an object", -1, -1, false, false},
  };
  for (const Case& c : cases) {
    base_->BuildSeatTable();
    Objects().clear();
    auto chara = C(FIRST_EXTRA);
    chara->talk_ = c.talk;
    // Covers an empty motion list as well as a zero entry. The form must look at the length before
    // it reads MOTION_SIT.
    chara->motions_ = sys::Array<uint8_t>(c.sitMotion < 0 ? 0 : 4);
    if (c.sitMotion >= 0) chara->motions_[Character::MOTION_SIT] = static_cast<uint8_t>(c.sitMotion);
    RoomObjectPtr obj;
    if (c.inPub) {
      obj = Add(RoomObject::TYPE_RESIDENT, FIRST_EXTRA);
      // No seat has x 33, so finding this value afterwards shows that the object was not moved.
      obj->x_ = 33;
    }
    base_->SetSeatChara(chara);
    EXPECT_EQ(base_->SearchSeatChara(FIRST_EXTRA) != nullptr, c.seated) << c.what;
    if (obj) {
      EXPECT_EQ(obj->sitTableIndex_ != -1, c.seated) << c.what;
      if (!c.seated) {
        EXPECT_EQ(obj->x_, 33) << c.what;
      }
    }
  }
}

// Sets up the one situation in which somebody has to be pushed: the guest seats that face right or
// towards the viewer are all taken, while those facing away are free.
TEST_F(Pub, AFreeMercenaryPushesAnUpperSitterWhoIsSeatedAgain) {
  // The guest seats facing right or towards the viewer.
  std::vector<std::array<int32_t, 2>> upper;
  for (const auto& [t, c] : SeatsOf(GameForm::SEATTABLE_NPC)) {
    const int32_t dir = SeatAt(t, c)[GameForm::SEATPARAM_DIR];
    if (dir == 1 || dir == 2) upper.push_back({t, c});
  }
  // The five are chair 1 of table 2 and both chairs of tables 3 and 5. The other five guest seats
  // face away, so the pushed sitter has somewhere to go even though the shop-keeper takes a seat
  // as well.
  ASSERT_EQ(upper.size(), 5U);
  for (int32_t seed = 1; seed <= 30; ++seed) {
    game::Util::Randomize(seed);
    base_->BuildSeatTable();
    Objects().clear();
    std::vector<RoomObjectPtr> sitters;
    for (size_t i = 0; i < upper.size(); ++i) {
      sitters.push_back(AddResident(FIRST_EXTRA + static_cast<int32_t>(i)));
      // Seated by hand, because SetSeatChara draws freely among the guest seats and could leave an
      // upper one open.
      SitAt(sitters.back(), upper[i][0], upper[i][1]);
    }
    App().save_->ints[AppData::SAVEI_FREE_MERCENARY] = 30;
    base_->UpdatePubObjects();
    const auto mercenary = Of(RoomObject::TYPE_FREE_MERCENARY, 30);
    ExpectSeated(mercenary);
    const int32_t dir = mercenary->dir_;
    EXPECT_TRUE(dir == 1 || dir == 2) << "seed " << seed;
    for (const auto& sitter : sitters) {
      // Each sitter must still hold exactly one seat. That covers the pushed one, whose old mark
      // has to be replaced by the mercenary's and whose new seat must be recorded.
      ExpectSeated(sitter);
      EXPECT_TRUE(In(GameForm::SEATTABLE_NPC, sitter->sitTableIndex_));
    }
    // The pushed one went to a seat facing away or left: no upper seat was
    // free.
    int32_t onLower = 0;
    // With five sitters and five upper seats, one of them now the mercenary's, exactly one sitter
    // must have moved down. A sum of 0 would mean that nobody made room, and 2 that more than one
    // was pushed.
    for (const auto& sitter : sitters) onLower += (sitter->dir_ == 0 || sitter->dir_ == 3) ? 1 : 0;
    EXPECT_EQ(onLower, 1) << "seed " << seed;
  }
}

// Here the upper seats start out free, so there is no need to push anybody. The repeated direction
// check shows that the mercenary does not simply take any guest seat.
TEST_F(Pub, AFreeMercenaryTakesAFreeUpperSeatWhenThereIsOne) {
  for (int32_t seed = 1; seed <= 20; ++seed) {
    game::Util::Randomize(seed);
    base_->BuildSeatTable();
    Objects().clear();
    App().save_->ints[AppData::SAVEI_FREE_MERCENARY] = 30;
    base_->UpdatePubObjects();
    const auto mercenary = Of(RoomObject::TYPE_FREE_MERCENARY, 30);
    ExpectSeated(mercenary);
    EXPECT_TRUE(mercenary->dir_ == 1 || mercenary->dir_ == 2) << "seed " << seed;
  }
}

TEST_F(Pub, AFreeMercenaryWhoJoinedOrWasReplacedLeavesItsSeat) {
  App().save_->ints[AppData::SAVEI_FREE_MERCENARY] = 30;
  base_->UpdatePubObjects();
  ExpectSeated(Of(RoomObject::TYPE_FREE_MERCENARY, 30));

  // Another mercenary is free now: 30 leaves, 31 comes.
  App().save_->ints[AppData::SAVEI_FREE_MERCENARY] = 31;
  // A single call must handle the whole change: drop the old object, free its seat, then add and
  // seat the new one.
  base_->UpdatePubObjects();
  EXPECT_EQ(Of(RoomObject::TYPE_FREE_MERCENARY, 30), nullptr);
  EXPECT_EQ(base_->SearchSeatChara(30), nullptr);
  ExpectSeated(Of(RoomObject::TYPE_FREE_MERCENARY, 31));
  EXPECT_EQ(Count(RoomObject::TYPE_FREE_MERCENARY), 1);

  // 31 joins the squadron: the mercenary's object goes.
  C(31)->state_ = Character::STATE_MEMBER;
  // The save entry still names 31 here, so it is the character's state_ that removes the
  // mercenary. An update that looked at the entry alone would keep the object.
  base_->UpdatePubObjects();
  EXPECT_EQ(Count(RoomObject::TYPE_FREE_MERCENARY), 0);
  for (const auto& [t, c] : SeatsOf(GameForm::SEATTABLE_NPC)) EXPECT_NE(SeatAt(t, c)[GameForm::SEATPARAM_CHARA], 31);

  // Nobody free: none.
  App().save_->ints[AppData::SAVEI_FREE_MERCENARY] = -1;
  base_->UpdatePubObjects();
  EXPECT_EQ(Count(RoomObject::TYPE_FREE_MERCENARY), 0);
}

// Many visitors are due at once and no guest seat is free. Those who need a seat must stay out
// without pushing anybody, since a pushed sitter would have nowhere to go.
TEST_F(Pub, FullGuestSeatsAddNoStaffAndLeaveTheSeatedOnesInPlace) {
  // The shop-keeper holds one guest seat, residents the other nine.
  auto keeper = Add(RoomObject::TYPE_SHOP, 12);
  std::vector<RoomObjectPtr> sitters = {keeper};
  const auto seats = SeatsOf(GameForm::SEATTABLE_NPC);
  // Guards the arithmetic below: the keeper on the first seat plus nine residents with ids 41 to
  // 49.
  ASSERT_EQ(seats.size(), 10U);
  SitAt(keeper, seats[0][0], seats[0][1]);
  for (size_t i = 1; i < seats.size(); ++i) {
    sitters.push_back(AddResident(FIRST_EXTRA + static_cast<int32_t>(i)));
    SitAt(sitters.back(), seats[i][0], seats[i][1]);
  }
  // The rest means something only if the pub is really full. One overlooked seat would let a
  // visitor in for a good reason.
  ASSERT_FALSE(base_->CheckSeatSpace());
  // These flags, the trial entry and the free mercenary would each bring somebody to an emptier
  // pub, as the staff and mercenary tests show.
  SetFlag(AppData::FLAG_WEAPON_SHOP | AppData::FLAG_CUSTOM_SHOP | AppData::FLAG_TOOL_SHOP | AppData::FLAG_CLEARPOINT |
          AppData::FLAG_TRUNK_ROOM | AppData::FLAG_WORKER_QUEST);
  App().save_->lngs[AppData::SAVEL_TRIAL_STATE] = 0;
  App().save_->ints[AppData::SAVEI_FREE_MERCENARY] = 30;
  // The count is ten here, the seated company alone.
  const auto before = Objects().size();
  base_->UpdatePubObjects();
  EXPECT_EQ(Count(RoomObject::TYPE_SHOP), 1) << "only the seated shop-keeper";
  for (const int32_t type : {RoomObject::TYPE_MINSTREL, RoomObject::TYPE_TRUNK, RoomObject::TYPE_TRIAL,
                             RoomObject::TYPE_FREE_MERCENARY}) {
    EXPECT_EQ(Count(type), 0) << "type " << type;
  }
  EXPECT_EQ(Of(RoomObject::TYPE_CHARA, 6), nullptr);
  // Comparing the exact table and chair also catches two sitters trading places, which
  // ExpectSeated alone would accept.
  for (size_t i = 0; i < sitters.size(); ++i) {
    ExpectSeated(sitters[i]);
    EXPECT_EQ(sitters[i]->sitTableIndex_, seats[i][0]);
    EXPECT_EQ(sitters[i]->sitChairIndex_, seats[i][1]);
  }
  // What came is the fixed company of the pub only: quest board and master.
  EXPECT_EQ(Objects().size(), before + 2);
  EXPECT_NE(GameForm::GetRoomObject(RoomObject::TYPE_QUEST, GameForm::SCENE_PUB), nullptr);
  EXPECT_NE(Of(RoomObject::TYPE_MASTER, 5), nullptr);
}

// --- staff and special characters ---

TEST_F(Pub, StaffFollowTheProgressFlags) {
  // A case names the character to look for and keeps being present apart from being seated,
  // because some visitors stand: the post, orvel and the guild appear without taking a seat.
  struct Case {
    const char* what;
    int64_t flags;
    int32_t infoNew;
    int64_t trial;
    int32_t type;
    int32_t chara;
    bool present;
    bool seated;
  };
  // Most staff come in pairs of cases, one with the condition and one without, so that an
  // unconditional object fails as surely as a missing one. The trial runs the other way round from
  // a flag: -1 keeps its keeper away and 0 already brings him.
  const Case cases[] = {
      {"the plane shop-keeper always", 0, 0, -1, RoomObject::TYPE_SHOP, 12, true, true},
      {"the weapon shop needs its flag", 0, 0, -1, RoomObject::TYPE_SHOP, 13, false, false},
      {"the weapon shop with its flag", AppData::FLAG_WEAPON_SHOP, 0, -1, RoomObject::TYPE_SHOP, 13, true, true},
      {"the custom shop with its flag", AppData::FLAG_CUSTOM_SHOP, 0, -1, RoomObject::TYPE_SHOP, 25, true, true},
      {"the tool shop with its flag", AppData::FLAG_TOOL_SHOP, 0, -1, RoomObject::TYPE_SHOP, 26, true, true},
      {"the post with news", 0, 1, -1, RoomObject::TYPE_POST, 33, true, false},
      {"no post without news", 0, 0, -1, RoomObject::TYPE_POST, 33, false, false},
      {"the minstrel", AppData::FLAG_CLEARPOINT, 0, -1, RoomObject::TYPE_MINSTREL, 16, true, true},
      {"no minstrel", 0, 0, -1, RoomObject::TYPE_MINSTREL, 16, false, false},
      {"the trunk keeper", AppData::FLAG_TRUNK_ROOM, 0, -1, RoomObject::TYPE_TRUNK, 34, true, true},
      {"the trial keeper", 0, 0, 0, RoomObject::TYPE_TRIAL, 35, true, true},
      {"no trial keeper", 0, 0, -1, RoomObject::TYPE_TRIAL, 35, false, false},
      {"the worker on his quest", AppData::FLAG_WORKER_QUEST, 0, -1, RoomObject::TYPE_CHARA, 6, true, true},
      {"orvel on his quest", AppData::FLAG_ORVEL_QUEST, 0, -1, RoomObject::TYPE_CHARA, 27, true, false},
      {"the guild", AppData::FLAG_GUILD, 0, -1, RoomObject::TYPE_GUILD, 21, true, false},
      {"no guild", 0, 0, -1, RoomObject::TYPE_GUILD, 21, false, false},
      {"no campaign keeper without one", AppData::FLAG_YARROW, 0, -1, RoomObject::TYPE_CAMPAIGN, 30, false, false},
  };
  for (const Case& c : cases) {
    base_->BuildSeatTable();
    Objects().clear();
    // Assigned and not joined with |, so the flags of the previous case do not carry over.
    App().save_->lngs[AppData::SAVEL_FLAG] = c.flags;
    App().save_->ints[AppData::SAVEI_INFORMATION_NEW] = c.infoNew;
    App().save_->lngs[AppData::SAVEL_TRIAL_STATE] = c.trial;
    base_->UpdatePubObjects();
    const auto obj = Of(c.type, c.chara);
    ASSERT_EQ(obj != nullptr, c.present) << c.what;
    // An expected absence ends the case here, before the null object would be read.
    if (!obj) continue;
    EXPECT_EQ(obj->sitTableIndex_ != -1, c.seated) << c.what;
    if (c.seated) {
      ExpectSeated(obj);
      // Seated staff share the guest tables with the residents. The members' tables 4 and 6 stay
      // out of their reach.
      EXPECT_TRUE(In(GameForm::SEATTABLE_NPC, obj->sitTableIndex_)) << c.what;
    }
    EXPECT_TRUE(obj->Check(RoomObject::FLAG_TALK)) << c.what;
  }
}

TEST_F(Pub, FixedCharactersStandInTheirPlaces) {
  // FLAG_RECRUIT and FLAG_QUEST are left out on purpose: the master and the quest board must be
  // there without them, but not yet open to talk.
  SetFlag(AppData::FLAG_ORVEL_QUEST | AppData::FLAG_GUILD | AppData::FLAG_WORKER_QUEST);
  App().save_->ints[AppData::SAVEI_INFORMATION_NEW] = 1;
  App().save_->lngs[AppData::SAVEL_TRIAL_STATE] = 0;
  base_->UpdatePubObjects();
  // The trial keeper has no fixed place. He takes a random guest seat and is therefore checked
  // through the seat table instead of the list of places.
  ExpectSeated(Of(RoomObject::TYPE_TRIAL, 35));
  struct Place {
    int32_t type;
    int32_t chara;
    float x;
    float y;
  };
  for (const Place& p : {Place{RoomObject::TYPE_MASTER, 5, 21, 42}, Place{RoomObject::TYPE_POST, 33, 43, 176},
                         Place{RoomObject::TYPE_CHARA, 27, 24, 168}, Place{RoomObject::TYPE_GUILD, 21, 154, 176}}) {
    const auto obj = Of(p.type, p.chara);
    ASSERT_NE(obj, nullptr) << "type " << p.type;
    EXPECT_EQ(obj->x_, p.x) << "type " << p.type;
    EXPECT_EQ(obj->y_, p.y) << "type " << p.type;
  }
  EXPECT_TRUE(Of(RoomObject::TYPE_CHARA, 27)->Check(RoomObject::FLAG_EMPHASIS));
  EXPECT_TRUE(Of(RoomObject::TYPE_CHARA, 6)->Check(RoomObject::FLAG_EMPHASIS));
  EXPECT_FALSE(Of(RoomObject::TYPE_MASTER, 5)->Check(RoomObject::FLAG_TALK)) << "no recruiting yet";
  const auto board = GameForm::GetRoomObject(RoomObject::TYPE_QUEST, GameForm::SCENE_PUB);
  ASSERT_NE(board, nullptr);
  // The board stands for no character and carries no data, so it is looked up by type alone. Code
  // that walks the list must not expect a character on each object.
  EXPECT_EQ(board->data_, nullptr);
  EXPECT_EQ((std::array<float, 3>{board->x_, board->y_, board->h_}), (std::array<float, 3>{122, 177, 39}));
  EXPECT_EQ(board->boundRect_, (std::array<int32_t, 4>{-25, 0, 50, 26}));
  EXPECT_FALSE(board->Check(RoomObject::FLAG_TALK));

  // Flags that come later light up the objects; the post moves back when
  // pushed away; nothing is made twice.
  SetFlag(AppData::FLAG_RECRUIT | AppData::FLAG_QUEST);
  Of(RoomObject::TYPE_POST, 33)->x_ = 0;
  // Several calls in a row show that the update can be repeated. It corrects the existing objects,
  // and the counts below would reveal a second copy. The pointer to the board was taken before
  // these calls, so its new talk flag must have been set on the same object.
  for (int32_t i = 0; i < 5; ++i) base_->UpdatePubObjects();
  EXPECT_TRUE(Of(RoomObject::TYPE_MASTER, 5)->Check(RoomObject::FLAG_TALK));
  EXPECT_TRUE(board->Check(RoomObject::FLAG_TALK));
  EXPECT_EQ(Of(RoomObject::TYPE_POST, 33)->x_, 43);
  for (const int32_t type : {RoomObject::TYPE_MASTER, RoomObject::TYPE_QUEST, RoomObject::TYPE_POST,
                             RoomObject::TYPE_GUILD, RoomObject::TYPE_TRIAL}) {
    EXPECT_EQ(Count(type), 1) << "type " << type;
  }

  // Flags gone: the post and orvel leave; the trial keeper goes with its
  // trial.
  App().save_->ints[AppData::SAVEI_INFORMATION_NEW] = 0;
  App().save_->lngs[AppData::SAVEL_TRIAL_STATE] = -1;
  ClearFlag(AppData::FLAG_ORVEL_QUEST);
  // This call removes the trial keeper's object while his mark may still be in the table. Seat
  // marks are therefore not to be trusted as proof of presence straight after a removal.
  base_->UpdatePubObjects();
  EXPECT_EQ(Count(RoomObject::TYPE_POST), 0);
  EXPECT_EQ(Of(RoomObject::TYPE_CHARA, 27), nullptr);
  EXPECT_EQ(Count(RoomObject::TYPE_TRIAL), 0);
  // Its seat is freed at the next call, when nobody sits on it any more.
  base_->UpdatePubObjects();
  EXPECT_EQ(base_->SearchSeatChara(35), nullptr);
}

// Pilots, network characters and pupils who are not members are cleared out of the pub. The same
// pilot type with STATE_MEMBER stays, so type and state have to be judged together.
TEST_F(Pub, FormerPilotsLeaveThePubButMembersAndSpecialCharactersStay) {
  struct Case {
    int32_t type;
    int32_t state;
    bool stays;
  };
  const Case cases[] = {
      {Character::TYPE_NPC_PILOT, 0, false}, {Character::TYPE_NETWORK, 0, false},
      {Character::TYPE_PUPIL, 0, false},     {Character::TYPE_SPECIAL, 0, true},
      {Character::TYPE_NPC_PILOT, Character::STATE_MEMBER, true},
  };
  // One pass over all of them: the removal walks the list backwards.
  std::vector<RoomObjectPtr> objs;
  // The three who leave stand next to each other at the front of the list. A forward walk that
  // erased one and then stepped on would skip its neighbour and leave the second one standing.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int32_t id = FIRST_EXTRA + static_cast<int32_t>(i);
    C(id)->type_ = cases[i].type;
    C(id)->state_ = cases[i].state;
    objs.push_back(Add(RoomObject::TYPE_CHARA, id));
  }
  base_->UpdatePubObjects();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Compares the object itself. Looking it up by character would also accept one that was
    // removed and made again in the same call.
    const bool stays = std::find(Objects().begin(), Objects().end(), objs[i]) != Objects().end();
    EXPECT_EQ(stays, cases[i].stays) << "case " << i;
  }
}

// Covers three relations between a seat and its object: both agree, the mark has no object, and
// the object sits where another character is recorded. Only the first may survive the sweep.
TEST_F(Pub, ASeatWhoseSitterIsGoneIsFreedAtTheNextCall) {
  auto a = AddResident(FIRST_EXTRA);
  SitAt(a, 2, 1);
  // A stale mark of somebody with no object on the seat.
  base_->seatTable_[3][0][GameForm::SEATPARAM_CHARA] = FIRST_EXTRA + 1;
  // An object on a seat that records another character.
  auto b = AddResident(FIRST_EXTRA + 2);
  // Writes the object's side alone, and the next statement puts a different character on the seat.
  // The result is an object of 42 sitting on a seat marked 43.
  b->sitTableIndex_ = 5;
  b->sitChairIndex_ = 0;
  base_->seatTable_[5][0][GameForm::SEATPARAM_CHARA] = FIRST_EXTRA + 3;
  base_->UpdatePubObjects();
  EXPECT_EQ(SeatAt(2, 1)[GameForm::SEATPARAM_CHARA], FIRST_EXTRA) << "kept: its object sits there";
  EXPECT_EQ(SeatAt(3, 0)[GameForm::SEATPARAM_CHARA], -1);
  // Asks no more than that the wrong id is gone, since the same call may already have given the
  // freed seat to somebody else.
  EXPECT_NE(SeatAt(5, 0)[GameForm::SEATPARAM_CHARA], FIRST_EXTRA + 3);
}

// --- members, residents and the guest ---

TEST_F(Pub, AMemberLeavesAGuestTableForTableFourOrSix) {
  std::set<int32_t> tables;
  // Collects the tables over twenty rounds, because either members' table is a correct choice in a
  // single round.
  for (int32_t seed = 1; seed <= 20; ++seed) {
    game::Util::Randomize(seed);
    base_->BuildSeatTable();
    Objects().clear();
    // Last round's member must go too. A left-over entry would be brought in as a member before
    // this round's character has joined.
    App().members_.clear();
    auto chara = C(31);
    chara->type_ = Character::TYPE_NPC_PILOT;
    chara->state_ = 0;
    auto obj = Add(RoomObject::TYPE_CHARA, 31);
    // Seats him while he is not yet a member. This has to come before any update, which would send
    // a former pilot out of the pub.
    base_->SetSeatChara(chara);
    ASSERT_TRUE(In(GameForm::SEATTABLE_NPC, obj->sitTableIndex_));
    const int32_t guestTable = obj->sitTableIndex_;
    const int32_t guestChair = obj->sitChairIndex_;
    chara->state_ = Character::STATE_MEMBER;
    // Joining touches two places, the character's state_ and the members' list. Both are set
    // before the update so that it sees a finished change.
    App().members_.push_back(chara);
    base_->UpdatePubObjects();
    ExpectSeated(obj);
    EXPECT_TRUE(obj->sitTableIndex_ == 4 || obj->sitTableIndex_ == 6);
    EXPECT_EQ(SeatAt(guestTable, guestChair)[GameForm::SEATPARAM_CHARA], -1);
    tables.insert(obj->sitTableIndex_);
  }
  EXPECT_EQ(tables, (std::set<int32_t>{4, 6})) << "both members' tables are chosen";
}

// Where a new member first appears depends on whether the leader was handled earlier in the same
// pass and on whether the pub is fresh. To make that spot visible, the members' seats are filled
// first, so that the member under test cannot walk on to a chair.
TEST_F(Pub, NewMembersComeInAtTheLeadersSpotOrTheLastTable) {
  auto leader = C(AppData::CHARA_LEADER);
  leader->type_ = Character::TYPE_PC;
  leader->state_ = Character::STATE_MEMBER;
  // Four members fill the members' tables first, so the last one finds no
  // seat and stays where it came in.
  std::vector<std::shared_ptr<Character>> first;
  // Four members for the four seats of tables 4 and 6.
  for (int32_t id = 50; id < 54; ++id) {
    C(id)->state_ = Character::STATE_MEMBER;
    first.push_back(C(id));
  }
  auto member = C(32);
  member->state_ = Character::STATE_MEMBER;
  // The order in the members' list decides the case, because the update handles the members in
  // that order.
  struct Case {
    const char* what;
    bool leaderFirst;
    bool fresh;
    std::array<float, 2> at;
  };
  // The first spot is the leader's own place. The second has x 196, midway between the seats of
  // table 6 at 183 and 209. The third equals the place where the master stands.
  const Case cases[] = {
      {"after the leader", true, true, {70, 195}},
      {"before the leader, fresh pub", false, true, {196, 156}},
      {"before the leader, later", false, false, {21, 42}},
  };
  for (const Case& c : cases) {
    base_->BuildSeatTable();
    Objects().clear();
    // One object of any kind is enough to make the pub count as entered before.
    if (!c.fresh) Add(RoomObject::TYPE_IMAGE, 0);
    // A copy, so that the four seat fillers come first in each case and the leader and the member
    // can change places behind them.
    auto members = first;
    if (c.leaderFirst) members.push_back(leader);
    members.push_back(member);
    if (!c.leaderFirst) members.push_back(leader);
    App().members_ = members;
    base_->UpdatePubObjects();
    for (const auto& m : first) {
      ExpectSeated(Of(RoomObject::TYPE_CHARA, m->id_));
      EXPECT_TRUE(In(GameForm::SEATTABLE_MEMBER, Of(RoomObject::TYPE_CHARA, m->id_)->sitTableIndex_)) << c.what;
    }
    const auto obj = Of(RoomObject::TYPE_CHARA, 32);
    ASSERT_NE(obj, nullptr) << c.what;
    EXPECT_EQ(obj->sitTableIndex_, -1) << c.what;
    EXPECT_EQ((std::array<float, 2>{obj->x_, obj->y_}), c.at) << c.what;
    const auto lead = Of(RoomObject::TYPE_CHARA, AppData::CHARA_LEADER);
    ASSERT_NE(lead, nullptr) << c.what;
    EXPECT_EQ((std::array<float, 2>{lead->x_, lead->y_}), (std::array<float, 2>{70, 195})) << c.what;
    EXPECT_EQ(lead->seb_, 10);
    EXPECT_EQ(lead->sitTableIndex_, -1) << "the leader stands";
  }
  // The leader is put back in place on every call.
  Of(RoomObject::TYPE_CHARA, AppData::CHARA_LEADER)->x_ = 5;
  base_->UpdatePubObjects();
  EXPECT_EQ(Of(RoomObject::TYPE_CHARA, AppData::CHARA_LEADER)->x_, 70);
  // Six are the leader, the four seated members and the one left standing. The extra call must not
  // have added another.
  EXPECT_EQ(Count(RoomObject::TYPE_CHARA), 6);
}

// Residents are drawn only while the pub is being filled for the first time. The seeds show both
// possible numbers, and the second call in each round shows that later updates bring no more.
TEST_F(Pub, AFreshPubSeatsOneOrTwoResidentsAndTheFirstCarriesThePresent) {
  // All five candidates can sit, so a round with a single resident comes from the drawn number and
  // not from a refusal.
  for (int32_t id = FIRST_EXTRA; id < FIRST_EXTRA + 5; ++id) {
    auto chara = C(id);
    chara->talk_ = 1;
    chara->motions_ = sys::Array<uint8_t>(4);
    chara->motions_[Character::MOTION_SIT] = 1;
  }
  App().sitResidents_ = game::IntArray(5);
  for (int32_t i = 0; i < 5; ++i) App().sitResidents_[i] = FIRST_EXTRA + i;
  // Any value but -1 would do for the test's purpose: a present is waiting, and exactly the first
  // resident must carry it.
  App().save_->ints[AppData::SAVEI_RESIDENT_PRESENT] = 3;
  std::set<size_t> counts;
  for (int32_t seed = 1; seed <= 30; ++seed) {
    game::Util::Randomize(seed);
    base_->BuildSeatTable();
    Objects().clear();
    base_->UpdatePubObjects();
    const auto residents = GameForm::GetRoomObjects(RoomObject::TYPE_RESIDENT, GameForm::SCENE_PUB);
    ASSERT_GE(residents.size(), 1U);
    ASSERT_LE(residents.size(), 2U);
    counts.insert(residents.size());
    EXPECT_TRUE(residents[0]->present_);
    if (residents.size() > 1) {
      EXPECT_FALSE(residents[1]->present_);
    }
    for (const auto& r : residents) ExpectSeated(r);
    // Only a fresh pub brings residents.
    base_->UpdatePubObjects();
    // The list is no longer empty at this call, so the number must stay at what the first call
    // drew.
    EXPECT_EQ(GameForm::GetRoomObjects(RoomObject::TYPE_RESIDENT, GameForm::SCENE_PUB).size(), residents.size());
  }
  EXPECT_EQ(counts, (std::set<size_t>{1, 2}));

  // One already in the pub (the shop-keeper) is never brought as a
  // resident.
  App().sitResidents_ = game::IntArray(2);
  // One candidate is the shop-keeper, whom the same call brings as staff. With him excluded a
  // single candidate is left, so each seed must give exactly one resident, character 40.
  App().sitResidents_[0] = 12;
  App().sitResidents_[1] = FIRST_EXTRA;
  for (int32_t seed = 1; seed <= 10; ++seed) {
    game::Util::Randomize(seed);
    base_->BuildSeatTable();
    Objects().clear();
    base_->UpdatePubObjects();
    const auto residents = GameForm::GetRoomObjects(RoomObject::TYPE_RESIDENT, GameForm::SCENE_PUB);
    ASSERT_EQ(residents.size(), 1U) << "seed " << seed;
    EXPECT_EQ(residents[0]->GetChara()->id_, FIRST_EXTRA);
  }
}

TEST_F(Pub, TheResidentListMarksOnlyIdsOfCharactersInThePub) {
  auto a = AddResident(FIRST_EXTRA);
  // Id 300 lies beyond the 256 entries of the list. The form must skip such an id, since writing
  // it would go past the end.
  auto outside = std::make_shared<Character>(300);
  GameForm::AddRoomObject(RoomObject::TYPE_RESIDENT, std::make_shared<DataPack>(outside), 0, 0, 0, 0, 0, 0,
                          sys::Array<int32_t>());
  // This object carries a plain number, 41, and no character. Treating that number as an id would
  // wrongly mark entry 41.
  GameForm::AddRoomObject(RoomObject::TYPE_VIEWOBJECT, std::make_shared<DataPack>(FIRST_EXTRA + 1), 0, 0, 0, 0, 0, 0,
                          sys::Array<int32_t>());
  const auto& table = base_->GetExistResidentList();
  // Walks the whole list, so a stray mark fails as well as a missing one. Only entry 40 may be
  // set.
  for (int32_t id = 0; id < 256; ++id) {
    EXPECT_EQ(table[static_cast<size_t>(id)], id == FIRST_EXTRA) << "id " << id;
  }
  // Cleared at each call.
  Objects().clear();
  // The list is kept between calls, so a mark that was not cleared would keep a departed resident
  // present.
  EXPECT_FALSE(base_->GetExistResidentList()[FIRST_EXTRA]);
}

TEST_F(Pub, TheGuestFollowsTheDaysGuestInOneCall) {
  struct Step {
    int32_t guest;
    bool present;
  };
  // A reference into the save data: assigning to it changes the day's guest that the update reads.
  int32_t& guest = App().save_->ints[AppData::SAVEI_GUEST_CHARA];
  // The steps cover arriving, staying, being replaced, leaving, and arriving after a gap. Each
  // gets a single update, so replacing 17 by 18 may not take a second call.
  const Step steps[] = {{17, true}, {17, true}, {18, true}, {-1, false}, {19, true}};
  RoomObjectPtr last;
  for (const Step& s : steps) {
    guest = s.guest;
    base_->UpdatePubObjects();
    const auto guests = GameForm::GetRoomObjects(RoomObject::TYPE_GUEST, GameForm::SCENE_PUB);
    ASSERT_EQ(guests.size(), s.present ? 1U : 0U) << "guest " << s.guest;
    if (!s.present) {
      // Forgets the earlier guest, so that the next one is not compared with somebody from before
      // the gap.
      last.reset();
      continue;
    }
    const auto& obj = guests[0];
    EXPECT_EQ(obj->GetChara()->id_, s.guest);
    EXPECT_EQ((std::array<float, 3>{obj->x_, obj->y_, obj->h_}), (std::array<float, 3>{202, 46, 0}));
    EXPECT_EQ(obj->flag_ & RoomObject::FLAG_TALK, RoomObject::FLAG_TALK);
    // The same id must mean the same object. Making it anew on each call would throw away whatever
    // the object had gone through since it arrived.
    if (last && last->GetChara()->id_ == s.guest) {
      EXPECT_EQ(obj, last) << "the same guest stays as it is";
    }
    last = obj;
  }
}

// --- furniture, tables and chairs ---

TEST_F(Pub, AFreshPubHasItsFurnitureTablesAndChairs) {
  base_->UpdatePubObjects();
  std::vector<std::array<int32_t, 4>> images;  // sprite, frame, x, y
  for (const auto& obj : Objects()) {
    // The fountain has a type of its own but belongs to the pictures, so it is collected with them
    // and counts in the total below.
    if (obj->type_ != RoomObject::TYPE_IMAGE && obj->type_ != RoomObject::TYPE_FOUNTAIN) continue;
    ASSERT_NE(obj->data_, nullptr);
    ASSERT_NE(obj->data_->GetInteger(), nullptr);
    EXPECT_EQ(obj->data_->GetInteger()->IntValue(), AppData::GOBJTYPE_PUB);
    images.push_back({obj->seb_, obj->frame_, obj->GetX(), obj->GetY()});
  }
  // The pub, the counter, the lamps, the fountain.
  const std::vector<std::array<int32_t, 4>> furniture = {
      {0, 0, 0, GameForm::VIEW_H}, {9, 0, 120, 176}, {36, 0, 88, 90},  {36, 0, 170, 90}, {35, 0, 54, 127},
      {35, 0, 184, 127},           {36, 0, 7, 127},  {36, 0, 231, 127}, {38, 0, 119, 124}, {37, 0, 119, 124}};
  // Finds each piece in any order. Together with the total below, 10 pieces plus 5 tables plus 14
  // chairs, or 29 pictures, this also rules out anything extra.
  for (const auto& f : furniture) {
    EXPECT_NE(std::find(images.begin(), images.end(), f), images.end()) << "sprite " << f[0] << " at " << f[2];
  }
  EXPECT_EQ(Count(RoomObject::TYPE_FOUNTAIN), 1);
  // Five round tables and fourteen chairs, nobody seated: chairs pulled back.
  EXPECT_EQ(images.size(), furniture.size() + 5 + 14);
  for (size_t t = 0; t < GameForm::PUB_TABLE.size(); ++t) {
    const auto& table = GameForm::PUB_TABLE[t];
    // Layout 1 marks a round table. The two counters have no table object, so their entries in
    // objTables_ stay null and must be tested before use.
    const bool round = table[GameForm::PUBTABLE_LAYOUT] == 1;
    EXPECT_EQ(base_->objTables_[t] != nullptr, round);
    if (round) {
      EXPECT_EQ(base_->objTables_[t]->seb_, 4);
      // The resting picture is the table's group number. Ten is added once somebody sits there.
      EXPECT_EQ(base_->objTables_[t]->frame_, table[GameForm::PUBTABLE_GROUP]);
    }
    ASSERT_EQ(base_->objChairs_[t].size(), GameForm::PUB_TABLE_CHAIRS[t].size());
    for (const auto& chair : base_->objChairs_[t]) {
      ASSERT_NE(chair, nullptr);
      EXPECT_EQ(chair->seb_, round ? 2 : 5);
    }
  }
}

TEST_F(Pub, TakenSeatsLightTheirTableAndFreeChairsStandPulledBack) {
  // Nobody sits yet: without the plane shop-keeper the pub brings nobody.
  App().characters_[12] = nullptr;
  // Builds the furniture. The check that follows makes sure that the first chair positions below
  // are those of free chairs.
  base_->UpdatePubObjects();
  for (const auto& [t, c] : SeatsOf({0, 1, 2, 3, 4, 5, 6})) ASSERT_EQ(SeatAt(t, c)[GameForm::SEATPARAM_CHARA], -1);
  // Some numbers for the pulled-back places: table 2 chair 0 has its seat at (24, 101) and rests
  // at (30, 100), and chair 1 goes from (51, 92) to (45, 93). The sideways shift points to the
  // partner chair. Counter chair 0 moves only from (67, 43) to (67, 42).
  struct Case {
    int32_t table;
    int32_t chair;
    std::array<int32_t, 2> freeAt;  // where the free chair stands
  };
  // table + offset, pulled back: layout 1 by 6 sideways and 1 line, layout
  // 0 one line up.
  const Case cases[] = {
      {0, 0, {67, 42}},  {1, 1, {154, 42}}, {2, 0, {30, 100}}, {2, 1, {45, 93}},
      {3, 0, {121, 84}}, {4, 1, {218, 102}}, {6, 1, {203, 150}},
  };
  for (const Case& c : cases) {
    const auto& chair = base_->objChairs_[static_cast<size_t>(c.table)][static_cast<size_t>(c.chair)];
    EXPECT_EQ((std::array<int32_t, 2>{chair->GetX(), chair->GetY()}), c.freeAt)
        << "table " << c.table << " chair " << c.chair;
    // Taken, it stands at the seat.
    auto sitter = AddResident(FIRST_EXTRA + c.table);
    // Table 2 appears twice with the same id, 42. That works because the sitter is taken out of
    // the list at the end of its case.
    SitAt(sitter, c.table, c.chair);
    base_->UpdatePubObjects();
    const Seat& seat = SeatAt(c.table, c.chair);
    EXPECT_EQ((std::array<int32_t, 2>{chair->GetX(), chair->GetY()}),
              (std::array<int32_t, 2>{seat[GameForm::SEATPARAM_X], seat[GameForm::SEATPARAM_Y]}));
    // Null for the two counters, which have no table picture to light.
    if (const auto& t = base_->objTables_[static_cast<size_t>(c.table)]) {
      EXPECT_EQ(t->frame_, 10 + GameForm::PUB_TABLE[static_cast<size_t>(c.table)][GameForm::PUBTABLE_GROUP]);
    }
    // Free again: back to the table's resting picture.
    Objects().erase(std::remove(Objects().begin(), Objects().end(), sitter), Objects().end());
    // Only the object was erased, and the seat still carries its mark. This one call must both
    // free the seat and put the chair and the table back, so the sweep of stale seats has to come
    // before the pictures are set.
    base_->UpdatePubObjects();
    EXPECT_EQ((std::array<int32_t, 2>{chair->GetX(), chair->GetY()}), c.freeAt);
    if (const auto& t = base_->objTables_[static_cast<size_t>(c.table)]) {
      EXPECT_LT(t->frame_, 10) << "table " << c.table;
    }
  }
}

// --- the entry ---

TEST_F(Pub, ANewGamesEntryFillsThePub) {
  auto leader = C(AppData::CHARA_LEADER);
  leader->type_ = Character::TYPE_PC;
  leader->state_ = Character::STATE_MEMBER;
  App().members_ = {leader};
  // Both holders of the fixture's form let go of it, and the pub is emptied, so that what is
  // checked below comes from the entry and not from SetUp.
  App().frmGame_.reset();
  base_.reset();
  Objects().clear();
  MakeCurrent(false);
  // The entry's worker runs in real time: waited for by the clock, since a
  // loaded machine can use up any number of frames before it is scheduled.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return base_->ThState() != GameForm::THSTATE_RUN; }, [&] {
    // Each turn of the wait runs a frame and the queued UI methods, so the main thread's share of
    // the work goes on while the worker is busy.
    Frame();
    app_.ExecuteUIMethods();
  }));
  int32_t seats = 0;
  for (const auto& s : base_->seatTable_) seats += static_cast<int32_t>(s.size());
  EXPECT_EQ(seats, 14);
  const auto master = Of(RoomObject::TYPE_MASTER, 5);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ((std::array<float, 2>{master->x_, master->y_}), (std::array<float, 2>{21, 42}));
  const auto keeper = Of(RoomObject::TYPE_SHOP, 12);
  ExpectSeated(keeper);
  EXPECT_TRUE(In(GameForm::SEATTABLE_NPC, keeper->sitTableIndex_));
  const auto board = GameForm::GetRoomObject(RoomObject::TYPE_QUEST, GameForm::SCENE_PUB);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ((std::array<float, 2>{board->x_, board->y_}), (std::array<float, 2>{122, 177}));
  const auto lead = Of(RoomObject::TYPE_CHARA, AppData::CHARA_LEADER);
  ASSERT_NE(lead, nullptr);
  EXPECT_EQ((std::array<float, 2>{lead->x_, lead->y_}), (std::array<float, 2>{70, 195}));
  // The count raises the odds against further passers-by, so a new visit must start from zero.
  EXPECT_EQ(base_->passersCount_, 0);

  // Every logic update in the pub keeps it up to date: the leader is put
  // back in place, and nothing is made twice.
  ASSERT_EQ(base_->state_, GameForm::STATE_PUB);
  // From here on nothing calls UpdatePubObjects directly. The frames themselves must do it, which
  // the leader's return from x 5 to 70 proves.
  const auto objects = Objects().size();
  lead->x_ = 5;
  for (int32_t i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(lead->x_, 70);
  EXPECT_EQ(Count(RoomObject::TYPE_MASTER), 1);
  EXPECT_EQ(Count(RoomObject::TYPE_QUEST), 1);
  EXPECT_LE(Objects().size(), objects + 2) << "at most traffic or a passer-by came";
}

// --- the distant view and the passers-by ---

// The command numbers of the object's queue.
std::vector<int32_t> Commands(const RoomObject& obj) {
  // Takes the first number of each queued entry. The numbers behind it are the command's
  // arguments, which the tests read from script_ themselves.
  std::vector<int32_t> ids;
  for (const auto& entry : obj.script_) ids.push_back(entry.command[0]);
  return ids;
}

// For objects of the distant view, whose data is a number giving their kind. An object that
// carries a character must not be passed here.
int32_t ViewKind(const RoomObject& obj) { return obj.data_->GetInteger()->IntValue(); }

// Adds what the traffic tests need: a pub past its first call, a way to wait for a random arrival,
// and the objects' own updates. UpdatePubObjects decides who comes, while UpdateObjects makes the
// queues run, so a test that calls just the former keeps the traffic frozen.
class PubView : public Pub {
 protected:
  // A pub that is not fresh any more: the first call built it.
  void Built() {
    // The first call on an empty list places the starting traffic and resets the counters, so
    // tests set their own values after this.
    base_->UpdatePubObjects();
    ASSERT_FALSE(Objects().empty());
  }
  // Calls until the member changes from what it holds; the calls made, or
  // -1 when it never did.
  int32_t CallsUntilChanged(RoomObjectPtr GameForm::*member, int32_t limit) {
    // Holding the old pointer also keeps the old object alive, so a new one cannot appear at the
    // same address and be taken for it. A change to null counts as a change too.
    const RoomObjectPtr before = (*base_).*member;
    for (int32_t i = 1; i <= limit; ++i) {
      base_->UpdatePubObjects();
      if ((*base_).*member != before) return i;
    }
    return -1;
  }
  // The objects' updates of a logic frame, as the screen runs them.
  void UpdateObjects() {
    auto& list = Objects();
    // The index moves on only when nothing was erased, because an erased entry's successor slides
    // into the same position.
    for (size_t i = 0; i < list.size();) {
      // A copy of the pointer, so the object lives on through its update and its removal whatever
      // happens to the list.
      const RoomObjectPtr obj = list[i];
      obj->Update();
      if (obj->state_ == RoomObject::STATE_REMOVE) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
};

TEST_F(PubView, AFreshPubPlacesWhalesAndYachtsApartAndMayStartAHelicopterAndABoat) {
  std::set<size_t> farCounts;
  int32_t helis = 0;
  int32_t boats = 0;
  for (int32_t seed = 1; seed <= 60; ++seed) {
    game::Util::Randomize(seed);
    base_->BuildSeatTable();
    Objects().clear();
    // Start values other than zero, so that the reset of the two counters can be seen below.
    base_->distViewPlaneCount_ = {2, 1};
    base_->UpdatePubObjects();
    const auto& far = base_->distViewEtc_;
    farCounts.insert(far.size());
    for (size_t i = 0; i < far.size(); ++i) {
      const auto& obj = *far[i];
      EXPECT_TRUE(ViewKind(obj) == RoomObject::VIEWOBJ_WHALE || ViewKind(obj) == RoomObject::VIEWOBJ_YACHT);
      EXPECT_GE(obj.GetX(), 155);
      EXPECT_LT(obj.GetX(), 215);
      EXPECT_GE(obj.GetY(), 25);
      EXPECT_LT(obj.GetY(), 43);
      EXPECT_EQ(obj.scroll_, 1000);
      EXPECT_TRUE(obj.dir_ == 1 || obj.dir_ == 3);
      EXPECT_GE(obj.count_, 0);
      EXPECT_LT(obj.count_, 1000);
      EXPECT_NE(std::find(Objects().begin(), Objects().end(), far[i]), Objects().end()) << "in the pub's list";
      for (size_t j = 0; j < i; ++j) {
        const auto& other = *far[j];
        // Two objects are far enough apart when either distance is large enough. At (160, 30) and
        // (170, 33) they would overlap, with 10 across and 3 down. At (170, 37) the 7 lines down
        // are enough.
        const bool apart = std::abs(obj.GetX() - other.GetX()) > 12 || std::abs(obj.GetY() - other.GetY()) > 6;
        EXPECT_TRUE(apart) << "seed " << seed << ": far objects " << j << " and " << i << " overlap";
      }
    }
    // A parked helicopter or boat waits on its pad; one that came in during
    // the same call lands first.
    const auto& heli = base_->distViewHeli_;
    // Looking at the first command tells a parked helicopter from one that has just flown in,
    // whose queue starts with the landing.
    if (heli && heli->GetFirstScriptId() == RoomObject::SCR_WAIT) {
      ++helis;
      const auto pad = RoomObject::GetTakeoffPosition(ViewKind(*heli));
      EXPECT_TRUE(RoomObject::IsViewHeli(ViewKind(*heli)));
      EXPECT_EQ((std::array<float, 3>{heli->x_, heli->y_, heli->h_}),
                (std::array<float, 3>{static_cast<float>(pad[0]), static_cast<float>(pad[1]), 0}));
      EXPECT_EQ(Commands(*heli), (std::vector<int32_t>{RoomObject::SCR_WAIT, RoomObject::SCR_TAKEOFF,
                                                        RoomObject::SCR_REMOVE}));
      // The waiting time is drawn from 60 to 259.
      EXPECT_GE(heli->script_[0].command[1], 60);
      EXPECT_LT(heli->script_[0].command[1], 260);
    }
    const auto& boat = base_->distViewBoat_;
    if (boat && boat->GetFirstScriptId() == RoomObject::SCR_WAIT) {
      ++boats;
      const auto pad = RoomObject::GetTakeoffPosition(RoomObject::VIEWOBJ_BOAT);
      EXPECT_EQ((std::array<float, 3>{boat->x_, boat->y_, static_cast<float>(boat->dir_)}),
                (std::array<float, 3>{static_cast<float>(pad[0]), static_cast<float>(pad[1]), 3}));
      EXPECT_EQ(Commands(*boat), (std::vector<int32_t>{RoomObject::SCR_WAIT, RoomObject::SCR_TAKEOFF,
                                                        RoomObject::SCR_REMOVE}));
    }
    // Skipped if an aircraft came during the same call, because it has already been counted and
    // one of the numbers is no longer zero.
    if (!base_->distViewPlane_) {
      EXPECT_EQ(base_->distViewPlaneCount_, (std::array<int32_t, 2>{0, 0})) << "the rows start again";
    }
  }
  EXPECT_EQ(farCounts, (std::set<size_t>{2, 3, 4}));
  // About one in three pubs has each.
  EXPECT_GT(helis, 5);
  // With about one in three, sixty pubs give around twenty. The limits are wide enough to allow
  // for chance and still catch "nearly none" and "nearly all".
  EXPECT_LT(helis, 40);
  EXPECT_GT(boats, 5);
  EXPECT_LT(boats, 40);
}

TEST_F(PubView, AtMostThreeAircraftInARowTakeOffOrLand) {
  // The first count is take-offs in a row, the second landings in a row. The permissions say which
  // direction may come next: after three of a kind it must be the other one, while after two both
  // are still open.
  struct Case {
    std::array<int32_t, 2> counts;
    bool takeOffAllowed;
    bool landingAllowed;
  };
  const Case cases[] = {
      {{3, 0}, false, true},
      {{0, 3}, true, false},
      {{2, 0}, true, true},
      {{0, 2}, true, true},
  };
  for (const Case& c : cases) {
    std::set<int32_t> seen;
    for (int32_t seed = 1; seed <= 12; ++seed) {
      game::Util::Randomize(seed);
      base_->BuildSeatTable();
      Objects().clear();
      Built();
      base_->distViewPlane_.reset();
      // Set after the first call, which would reset the counters. With the old aircraft dropped as
      // well, the next change of the member is a new arrival.
      base_->distViewPlaneCount_ = c.counts;
      ASSERT_NE(CallsUntilChanged(&GameForm::distViewPlane_, 20000), -1);
      const auto& plane = *base_->distViewPlane_;
      EXPECT_TRUE(RoomObject::IsViewPlane(ViewKind(plane)));
      const int32_t padY = RoomObject::GetTakeoffPosition(ViewKind(plane))[1];
      // The whole queue is compared, so an aircraft with an extra or missing command counts as a
      // take-off here and then fails the check of that branch.
      const bool landing = Commands(plane) == std::vector<int32_t>{RoomObject::SCR_LANDING, RoomObject::SCR_REMOVE};
      if (landing) {
        EXPECT_EQ((std::array<float, 4>{plane.x_, plane.y_, plane.h_, static_cast<float>(plane.dir_)}),
                  (std::array<float, 4>{260, static_cast<float>(padY), 15, 3}));
        // Counting one direction clears the other. From {2, 0}, a landing gives {0, 1} and a
        // take-off gives {3, 0}.
        EXPECT_EQ(base_->distViewPlaneCount_, (std::array<int32_t, 2>{0, c.counts[1] + 1}));
      } else {
        EXPECT_EQ(Commands(plane), (std::vector<int32_t>{RoomObject::SCR_TAKEOFF, RoomObject::SCR_REMOVE}));
        EXPECT_EQ((std::array<float, 4>{plane.x_, plane.y_, plane.h_, static_cast<float>(plane.dir_)}),
                  (std::array<float, 4>{-20, static_cast<float>(padY), 0, 1}));
        EXPECT_EQ(base_->distViewPlaneCount_, (std::array<int32_t, 2>{c.counts[0] + 1, 0}));
      }
      seen.insert(landing ? 1 : 0);
    }
    // Checks both sides: a forbidden direction must not turn up in any of the twelve rounds, and
    // an allowed one must turn up at least once.
    EXPECT_EQ(seen.count(0) == 1, c.takeOffAllowed) << "counts " << c.counts[0] << ", " << c.counts[1];
    EXPECT_EQ(seen.count(1) == 1, c.landingAllowed) << "counts " << c.counts[0] << ", " << c.counts[1];
  }
}

TEST_F(PubView, AnAircraftFollowsOnlyOneWellUnderWay) {
  Built();
  base_->distViewPlaneCount_ = {0, 0};
  // Built by hand as an aircraft arriving from the right, so the test decides how far its landing
  // has got.
  auto plane = GameForm::AddRoomViewObject(RoomObject::VIEWOBJ_PLANE2, 260, 27, 15, 3, 1000);
  plane->AddCommandLanding();
  plane->AddCommandRemove();
  base_->distViewPlane_ = plane;
  // Five frames into its landing: no other aircraft.
  plane->script_[0].command[RoomObject::SCR_FLIGHT_FRAMES] = 5;
  // These calls do not run the objects' own updates, so the flight stays at five frames however
  // many calls are made.
  EXPECT_EQ(CallsUntilChanged(&GameForm::distViewPlane_, 3000), -1);
  // Six frames: one follows in the same direction.
  plane->script_[0].command[RoomObject::SCR_FLIGHT_FRAMES] = 6;
  ASSERT_NE(CallsUntilChanged(&GameForm::distViewPlane_, 20000), -1);
  EXPECT_EQ(Commands(*base_->distViewPlane_), (std::vector<int32_t>{RoomObject::SCR_LANDING, RoomObject::SCR_REMOVE}));
  // The follower is counted like any other aircraft, which takes the landings from 0 to 1.
  EXPECT_EQ(base_->distViewPlaneCount_, (std::array<int32_t, 2>{0, 1}));
  EXPECT_EQ(Commands(*plane), (std::vector<int32_t>{RoomObject::SCR_LANDING, RoomObject::SCR_REMOVE}))
      << "the earlier one finishes alone";
  // Removed: forgotten, and the next may come at once.
  base_->distViewPlane_->state_ = RoomObject::STATE_REMOVE;
  const auto removed = base_->distViewPlane_;
  // One call must be enough to let go of a removed aircraft. The member may then be empty or
  // already hold a new one, so both are accepted.
  ASSERT_NE(CallsUntilChanged(&GameForm::distViewPlane_, 1), -1);
  EXPECT_TRUE(base_->distViewPlane_ == nullptr || base_->distViewPlane_ != removed);
}

TEST_F(PubView, AHelicopterComesWhenTheLastOneLeavesAndABoatWhenTheLastIsGone) {
  Built();
  auto heli = GameForm::AddRoomViewObject(RoomObject::VIEWOBJ_HELI1, 260, 31, 15, 3, 1000);
  heli->AddCommandLanding();
  heli->AddCommandRemove();
  base_->distViewHeli_ = heli;
  // A helicopter that is still landing holds the place for as long as it takes.
  EXPECT_EQ(CallsUntilChanged(&GameForm::distViewHeli_, 2000), -1) << "landing: no other";
  // Taking off: forgotten, another comes in.
  heli->ClearScript();
  heli->AddCommandTakeOff();
  heli->AddCommandRemove();
  ASSERT_EQ(heli->GetFirstScriptId(), RoomObject::SCR_TAKEOFF);
  // Waits past two changes. The member first lets go of the departing helicopter and may stay null
  // for many calls before the next one arrives, so stopping at the first change would be too
  // early.
  for (int32_t i = 0; i < 20000 && (base_->distViewHeli_ == heli || !base_->distViewHeli_); ++i) {
    base_->UpdatePubObjects();
  }
  const auto next = base_->distViewHeli_;
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, heli);
  const int32_t padY = RoomObject::GetTakeoffPosition(ViewKind(*next))[1];
  EXPECT_TRUE(RoomObject::IsViewHeli(ViewKind(*next)));
  EXPECT_TRUE((next->x_ == 260 && next->dir_ == 3) || (next->x_ == -20 && next->dir_ == 1));
  EXPECT_EQ((std::array<int32_t, 2>{next->GetY(), next->GetH()}), (std::array<int32_t, 2>{padY, 15}));
  // An arriving helicopter gets its whole visit queued at once. A parked one in a fresh pub starts
  // with the wait, so there the waiting time is in entry 0 and here it is in entry 1.
  EXPECT_EQ(Commands(*next), (std::vector<int32_t>{RoomObject::SCR_LANDING, RoomObject::SCR_WAIT,
                                                    RoomObject::SCR_TAKEOFF, RoomObject::SCR_REMOVE}));
  EXPECT_GE(next->script_[1].command[1], 40);
  EXPECT_LT(next->script_[1].command[1], 120);

  // The boat: none while one is out; a removed one is forgotten.
  auto boat = GameForm::AddRoomViewObject(RoomObject::VIEWOBJ_BOAT, 260, 47, 0, 3, 1000);
  base_->distViewBoat_ = boat;
  // This boat has no commands at all. Its being there is enough to keep another away, unlike the
  // helicopter, whose place opens as soon as it takes off.
  EXPECT_EQ(CallsUntilChanged(&GameForm::distViewBoat_, 2000), -1);
  boat->state_ = RoomObject::STATE_REMOVE;
  for (int32_t i = 0; i < 20000 && (base_->distViewBoat_ == boat || !base_->distViewBoat_); ++i) {
    base_->UpdatePubObjects();
  }
  const auto nextBoat = base_->distViewBoat_;
  ASSERT_NE(nextBoat, nullptr);
  ASSERT_NE(nextBoat, boat);
  const auto pad = RoomObject::GetTakeoffPosition(RoomObject::VIEWOBJ_BOAT);
  // The boat comes in from the right alone and on the water, at height 0, where a helicopter may
  // enter from either side at height 15.
  EXPECT_EQ((std::array<int32_t, 4>{nextBoat->GetX(), nextBoat->GetY(), nextBoat->GetH(), nextBoat->dir_}),
            (std::array<int32_t, 4>{260, pad[1], 0, 3}));
  EXPECT_EQ(Commands(*nextBoat), (std::vector<int32_t>{RoomObject::SCR_LANDING, RoomObject::SCR_WAIT,
                                                        RoomObject::SCR_TAKEOFF, RoomObject::SCR_REMOVE}));
}

TEST_F(PubView, OverManyFramesNoFourAircraftInARowGoTheSameWay) {
  Built();
  std::vector<int32_t> directions;  // 0 take-off, 1 landing
  RoomObjectPtr last;
  for (int32_t frame = 0; frame < 12000; ++frame) {
    base_->UpdatePubObjects();
    // Without this the queues would stand still, and no aircraft would get far enough for another
    // to follow or be removed.
    UpdateObjects();
    const auto& plane = base_->distViewPlane_;
    // Records each aircraft once, on the first frame it is seen. Keeping it in last also stops a
    // later one from reusing its address and being missed.
    if (plane && plane != last) {
      const int32_t first = plane->script_.empty() ? -1 : plane->script_[0].command[0];
      directions.push_back(first == RoomObject::SCR_LANDING ? 1 : 0);
      last = plane;
    }
  }
  ASSERT_GE(directions.size(), 10U) << "aircraft come and go";
  int32_t run = 0;
  for (size_t i = 0; i < directions.size(); ++i) {
    // The length of the current row: landing, landing, landing, take-off gives 1, 2, 3, 1. A
    // fourth landing would give 4 and fail.
    run = i > 0 && directions[i] == directions[i - 1] ? run + 1 : 1;
    EXPECT_LE(run, 3) << "aircraft " << i;
  }
  // Both directions must occur, or traffic that stood still in one direction could pass unnoticed.
  EXPECT_NE(std::count(directions.begin(), directions.end(), 0), 0);
  EXPECT_NE(std::count(directions.begin(), directions.end(), 1), 0);
}

TEST_F(PubView, APasserByWalksAcrossFromEitherSide) {
  App().walkResidents_ = game::IntArray(2);
  App().walkResidents_[0] = FIRST_EXTRA;
  App().walkResidents_[1] = FIRST_EXTRA + 1;
  std::set<int32_t> sides;
  for (int32_t seed = 1; seed <= 12; ++seed) {
    game::Util::Randomize(seed);
    base_->BuildSeatTable();
    Objects().clear();
    // Reset in each round, because a higher count makes the next passer-by rarer and the wait
    // longer.
    base_->passersCount_ = 0;
    base_->UpdatePubObjects();
    ASSERT_EQ(Count(RoomObject::TYPE_PASSERS), 0) << "none in a fresh pub";
    int32_t calls = 0;
    // The limit ends the wait if nobody comes, and the size check after the loop then reports it.
    while (Count(RoomObject::TYPE_PASSERS) == 0 && calls < 5000) {
      base_->UpdatePubObjects();
      ++calls;
    }
    const auto passers = GameForm::GetRoomObjects(RoomObject::TYPE_PASSERS, GameForm::SCENE_PUB);
    ASSERT_EQ(passers.size(), 1U);
    const auto& p = *passers[0];
    EXPECT_EQ(base_->passersCount_, 1);
    const int32_t id = p.GetChara()->id_;
    EXPECT_TRUE(id == FIRST_EXTRA || id == FIRST_EXTRA + 1);
    const bool fromRight = p.dir_ == 3;
    sides.insert(p.dir_);
    // The two directions use different lines, 7 apart, and both start 20 outside the 240 wide
    // view.
    EXPECT_EQ((std::array<float, 2>{p.x_, p.y_}),
              fromRight ? (std::array<float, 2>{240 + 20, GameForm::VIEW_H - 172})
                        : (std::array<float, 2>{-20, GameForm::VIEW_H - 165}));
    EXPECT_EQ(p.seb_, AppData::GetResidentRotateBody(11, p.dir_));
    // No talk flag: a passer-by cannot be spoken to, unlike a resident who sits in the pub.
    EXPECT_EQ(p.flag_, 0);
    ASSERT_EQ(Commands(p), (std::vector<int32_t>{RoomObject::SCR_MOVE, RoomObject::SCR_WAIT, RoomObject::SCR_REMOVE}));
    // The walk ends as far outside the opposite edge as it began, from 260 to -20 or the other way
    // round. Then follow a wait of 200 and the removal.
    EXPECT_EQ(p.script_[0].command[2], fromRight ? -20 : 260);
    EXPECT_EQ(p.script_[0].command[3], 2147483647) << "the walk keeps its line";
    EXPECT_EQ(p.script_[1].command[1], 200);
  }
  EXPECT_EQ(sides, (std::set<int32_t>{1, 3}));
}

TEST_F(PubView, PassersByGrowRarerAndNeverDoubleSomebodyInThePub) {
  App().walkResidents_ = game::IntArray(1);
  App().walkResidents_[0] = FIRST_EXTRA;
  Built();
  // Already in the pub: never sent.
  auto standing = AddResident(FIRST_EXTRA);
  // At odds of about 1 in 50, this many calls would bring some sixty passers-by if the standing
  // resident did not rule out the only candidate.
  for (int32_t i = 0; i < 3000; ++i) base_->UpdatePubObjects();
  EXPECT_EQ(Count(RoomObject::TYPE_PASSERS), 0);
  // A candidate who is turned away must not be counted, or the odds would drop without anybody
  // having walked past.
  EXPECT_EQ(base_->passersCount_, 0);
  Objects().erase(std::remove(Objects().begin(), Objects().end(), standing), Objects().end());
  // The chance is 1 in 50 x (count + 1) up to five, then 1 in 300: the
  // number of calls for the sixth and later stay well above the first's.
  int64_t firstCalls = 0;
  int64_t laterCalls = 0;
  // Alternates between a count of 0 and one of 7, twenty rounds each, and adds up the calls.
  // Expected are about 20 x 50 = 1000 against 20 x 300 = 6000, so asking for a factor of two
  // leaves room for chance.
  for (int32_t round = 0; round < 40; ++round) {
    // Set anew in each round, since each passer-by raises the count.
    base_->passersCount_ = round % 2 == 0 ? 0 : 7;
    // The last round's passer-by has to go first. He would end the wait at once, and being the
    // only candidate he could not be sent again while still in the pub.
    for (const auto& p : GameForm::GetRoomObjects(RoomObject::TYPE_PASSERS, GameForm::SCENE_PUB)) {
      Objects().erase(std::remove(Objects().begin(), Objects().end(), p), Objects().end());
    }
    int64_t calls = 0;
    while (Count(RoomObject::TYPE_PASSERS) == 0 && calls < 20000) {
      base_->UpdatePubObjects();
      ++calls;
    }
    (round % 2 == 0 ? firstCalls : laterCalls) += calls;
  }
  EXPECT_GT(laterCalls, firstCalls * 2) << "1 in 300 against 1 in 50";
}

}  // namespace
}  // namespace gametest
