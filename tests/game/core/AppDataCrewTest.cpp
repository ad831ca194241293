/*
 * Drives the crew and visitor side of AppData: hiring and dismissing, the timed free mercenary
 * offer, the periodic guest, the friend logs and the lunch in use. The tests write characters and
 * save values directly, call one AppData method and read the same save values and tables back.
 * Time comes from a held clock that the fixture installs, so stored times can be compared to the
 * millisecond. Where a method draws at random, the test seeds the generator, predicts the draw,
 * seeds it again with the same value and then makes the call. The guest tests build on the crew
 * fixture and add their own starting state.
 */
#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/StockWorld.h"
#include "tests/support/TestClocks.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::CharacterPtr;
using Crew = std::vector<CharacterPtr>;

// 2024-03-18 10:00:00 UTC.
constexpr int64_t kMonday10 = 1710756000000;

// Fixture with 30 characters, a held clock and the UTC zone. A test may therefore use ids 0 to 29
// and expect a time saved now to equal kMonday10 exactly.
class CrewTest : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    // The base has to be set up first, because the lines below write into the App and its save.
    sys::Clock::Install(clock_);
    AddCharacters(30);
    App().sysSave_ = AppData::NewSystemSave();
    App().sysSave_->strs[AppData::SYSSAVES_TIMEZONE] = orvel::String(u"UTC");
    // A nonzero offset would shift the game's time away from the held clock, and the exact times
    // expected below would no longer match.
    Long(AppData::SAVEL_OFFSETTIME) = 0;
  }
  void TearDown() override {
    // Dropped before the base is torn down, so the clock of this test does not stay installed for
    // the next one.
    sys::Clock::Install(nullptr);
    StockWorld::TearDown();
  }
  // Rewrites an entry that is already in the character table, so id must lie inside it. The
  // returned pointer shares the object with the table: a change through either is seen by both.
  // STATE_FINDED is the state before hiring, and Layoff puts a member back into it.
  CharacterPtr Chara(int32_t id, int32_t type, int32_t level = 1, int32_t flag = 0) {
    auto& c = App().characters_[id];
    c->type_ = type;
    c->level_ = level;
    c->flag_ = flag;
    c->state_ = Character::STATE_FINDED;
    return c;
  }
  // Copied into a standard vector so that a whole log row can be compared and printed by one
  // EXPECT_EQ.
  static std::vector<int32_t> Row(const game::IntArray& row) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < row.Length(); ++i) out.push_back(row[i]);
    return out;
  }
  // GoogleTest builds a new fixture for each test, so a clock moved by Advance or Set starts at
  // kMonday10 again in the next one.
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(kMonday10);
};

TEST_F(CrewTest, MembersKeepThePlayerThenPupilsThenTheRest) {
  AppData& app = App();
  auto pc = Chara(1, Character::TYPE_PC);
  auto a = Chara(2, Character::TYPE_NPC_PILOT);
  auto b = Chara(3, Character::TYPE_SPECIAL);
  auto pupil = Chara(4, Character::TYPE_PUPIL);
  auto friendPilot = Chara(5, Character::TYPE_NETWORK);
  for (const auto& c : {pc, a, b}) app.Employ(c);
  // Hired last of the four on purpose: the pupil must be put in behind the player, ahead of pilots
  // who joined earlier, while the friend's pilot below goes to the end.
  app.Employ(pupil);
  EXPECT_EQ(app.members_, (Crew{pc, pupil, a, b}));
  app.Employ(friendPilot);
  EXPECT_EQ(app.members_, (Crew{pc, pupil, a, b, friendPilot}));
  EXPECT_EQ(friendPilot->state_, Character::STATE_MEMBER);
  EXPECT_EQ(friendPilot->mercenarySortieMax_, Character::MERCENARY_SORTIE_MAX);
  EXPECT_EQ(pupil->mercenarySortieMax_, 0);
  EXPECT_EQ(pupil->auraLevel_, -1);
  // Five members but three mercenaries: the player and the pupil are not counted, the friend's
  // pilot is. That equals the maximum checked below.
  EXPECT_EQ(app.GetMercenaryNum(), 3);
  EXPECT_EQ(app.GetMercenaries(), (Crew{a, b, friendPilot}));
  EXPECT_EQ(AppData::GetMercenaryMax(), 3);
}

TEST_F(CrewTest, ANewMemberTakesAFreeSlotWithAnAircraftFirst) {
  AppData& app = App();
  auto member = Chara(1, Character::TYPE_PC);
  auto former = Chara(2, Character::TYPE_NPC_PILOT);  // not a member: its slot is free
  app.members_ = {member};
  member->state_ = Character::STATE_MEMBER;
  // Slots 1 and 3 are held by a current member. Slot 0 is empty and slot 2 names someone who is no
  // member, so these two are the free ones.
  app.sortiePilots_ = {nullptr, member, former, member};
  app.sortiePlanes_ = {nullptr, nullptr, std::make_shared<game::Airplane>(), nullptr};
  auto first = Chara(3, Character::TYPE_NPC_PILOT);
  app.Employ(first);
  // Slot 0 is free too and comes earlier, but slot 2 has the aircraft and wins. The next pilot
  // then gets slot 0.
  EXPECT_EQ(app.sortiePilots_[2], first);
  auto second = Chara(4, Character::TYPE_NPC_PILOT);
  app.Employ(second);
  EXPECT_EQ(app.sortiePilots_[0], second);
  auto third = Chara(5, Character::TYPE_NPC_PILOT);
  app.Employ(third);  // no free slot
  EXPECT_EQ(std::count(app.sortiePilots_.begin(), app.sortiePilots_.end(), third), 0);
}

TEST_F(CrewTest, LayoffFreesWhatTheMemberHeldAndStartsTheFreeMercenary) {
  AppData& app = App();
  auto pc = Chara(1, Character::TYPE_PC);
  auto pupil = Chara(2, Character::TYPE_PUPIL);
  auto merc = Chara(3, Character::TYPE_NPC_PILOT);
  // The one character here given the recruit flag, which makes the offer at the end predictable:
  // merc has flag 0 and cannot be drawn after the dismissal.
  Chara(6, Character::TYPE_NPC_PILOT, 1, Character::FLAG_MERCENARY_RECRUIT);
  for (const auto& c : {pc, pupil, merc}) app.Employ(c);
  auto plane = std::make_shared<game::Airplane>();
  app.sortiePlanes_[2] = plane;
  EXPECT_EQ(app.sortiePilots_[2], merc);  // the slot with an aircraft
  // The aircraft is now referred to from the sortie slot and from the pilot. Layoff has to clear
  // both.
  merc->plane_ = plane;
  Int(AppData::SAVEI_CURRENT_PUPIL) = 2;
  Int(AppData::SAVEI_FREE_MERCENARY) = -1;
  app.Off(AppData::FLAG_FREE_MERCENARY);
  app.hangar_ = std::make_shared<game::Hangar>();
  auto inHangar = std::make_shared<game::RoomObject>();
  inHangar->type_ = game::RoomObject::TYPE_CHARA;
  inHangar->data_ = std::make_shared<game::DataPack>(merc);
  app.hangar_->roomObjects_ = {inHangar};
  // A copy of the room object is a separate object, but its data still leads to merc. The hangar
  // and the pub must each be searched for the character.
  auto inPub = std::make_shared<game::RoomObject>(*inHangar);
  app.pubObjects_ = {inPub};

  app.Layoff(pupil);
  // The saved id 2 was the pupil's, so it is reset to -1; otherwise the save would name a pupil
  // who has left.
  EXPECT_EQ(Int(AppData::SAVEI_CURRENT_PUPIL), -1);
  EXPECT_FALSE(app.Check(AppData::FLAG_FREE_MERCENARY));  // a mercenary remains

  app.Layoff(merc);
  EXPECT_EQ(merc->state_, Character::STATE_FINDED);
  EXPECT_EQ(merc->plane_, nullptr);
  EXPECT_EQ(app.members_, (Crew{pc}));
  EXPECT_EQ(app.sortiePilots_[2], nullptr);
  EXPECT_EQ(app.sortiePlanes_[2], nullptr);
  EXPECT_TRUE(app.hangar_->roomObjects_.empty());
  EXPECT_TRUE(app.pubObjects_.empty());
  // With the last mercenary gone, the same call switches the offer on, draws pilot 6 at once and
  // stamps the offer with the current time.
  EXPECT_TRUE(app.Check(AppData::FLAG_FREE_MERCENARY));
  EXPECT_EQ(Int(AppData::SAVEI_FREE_MERCENARY), 6);
  EXPECT_EQ(Long(AppData::SAVEL_FREE_MERCENARY_TIME), kMonday10);
}

TEST_F(CrewTest, LayoffEmptiesEveryPlaceOfTheFloorThePilotLodgesIn) {
  AppData& app = App();
  auto pilot = Chara(3, Character::TYPE_NPC_PILOT);
  auto other = Chara(4, Character::TYPE_NPC_PILOT);
  for (const auto& c : {pilot, other}) app.Employ(c);
  auto floor = std::make_shared<game::HangarFloor>();
  // The pilot stands in places 0 and 2 with another between them, so stopping at the first match
  // would leave place 2 pointing at someone dismissed.
  floor->charas_ = sys::Array<CharacterPtr>{pilot, other, pilot};
  pilot->room_ = floor;
  other->room_ = floor;

  app.Layoff(pilot);
  EXPECT_EQ(floor->charas_[0], nullptr);
  EXPECT_EQ(floor->charas_[1], other);
  EXPECT_EQ(floor->charas_[2], nullptr);
  // The floor is still owned by this test, so the expired link shows that Layoff cleared it and
  // not that the floor was destroyed.
  EXPECT_TRUE(pilot->room_.expired());
  EXPECT_EQ(other->room_.lock(), floor);
}

TEST_F(CrewTest, TheFreeOfferLastsHalfAnHourAndIsNeverMadeTwiceInARow) {
  AppData& app = App();
  Chara(6, Character::TYPE_NPC_PILOT, 1, Character::FLAG_MERCENARY_RECRUIT);
  Chara(7, Character::TYPE_NPC_PILOT, 1, Character::FLAG_MERCENARY_RECRUIT);
  app.On(AppData::FLAG_FREE_MERCENARY);
  Int(AppData::SAVEI_FREE_MERCENARY) = 6;
  // Half an hour is 1800000 ms, and this offer is 1799999 ms old: it stands. One more millisecond
  // makes the age exactly 1800000, which already counts as run out.
  Long(AppData::SAVEL_FREE_MERCENARY_TIME) = kMonday10 - 1799999;
  app.UpdateFreeMercenary();
  EXPECT_EQ(Int(AppData::SAVEI_FREE_MERCENARY), 6);
  clock_->Advance(1);
  app.UpdateFreeMercenary();
  // Both pilots can be recruited, but 6 was offered last and is left out of the draw, so 7 is
  // certain without a seed.
  EXPECT_EQ(Int(AppData::SAVEI_FREE_MERCENARY), 7);
  EXPECT_EQ(Long(AppData::SAVEL_FREE_MERCENARY_TIME), kMonday10 + 1);

  // A pool of one pilot that was just offered gives no offer.
  app.characters_[6]->flag_ = 0;
  clock_->Advance(1800000);
  app.UpdateFreeMercenary();
  EXPECT_EQ(Int(AppData::SAVEI_FREE_MERCENARY), -1);
  // Without the flag nothing happens.
  app.Off(AppData::FLAG_FREE_MERCENARY);
  // 5 is not a pilot set up for the pool, and the full half hour passes below. A value still at 5
  // shows that neither a draw nor a reset took place.
  Int(AppData::SAVEI_FREE_MERCENARY) = 5;
  clock_->Advance(1800000);
  app.UpdateFreeMercenary();
  EXPECT_EQ(Int(AppData::SAVEI_FREE_MERCENARY), 5);
}

TEST_F(CrewTest, TheOfferIsDrawnAmongPilotsNotAboveTheLeaderOrTheThreeLowest) {
  AppData& app = App();
  const struct {
    std::vector<int32_t> levels;
    // How many of the lowest pilots take part, for a leader of level 10. Levels 3, 5, 12 and 14
    // have two not above 10, so the minimum of three applies and 12 joins in. In the second case
    // five levels are at most 10. In the third none is, and the pool has just two pilots.
    int32_t range;
  } cases[] = {{{14, 3, 12, 5}, 3}, {{30, 1, 2, 3, 4, 5}, 5}, {{20, 25}, 2}};
  app.characters_[AppData::CHARA_LEADER]->level_ = 10;
  app.On(AppData::FLAG_FREE_MERCENARY);
  for (const auto& c : cases) {
    AddCharacters(30);
    // Set after AddCharacters, which prepares the table anew for each case.
    app.characters_[AppData::CHARA_LEADER]->level_ = 10;
    std::vector<std::pair<int32_t, int32_t>> pool;  // {level, id}
    for (size_t i = 0; i < c.levels.size(); ++i) {
      const int32_t id = 10 + static_cast<int32_t>(i);
      Chara(id, Character::TYPE_NPC_PILOT, c.levels[i], Character::FLAG_MERCENARY_RECRUIT);
      pool.emplace_back(c.levels[i], id);
    }
    Chara(20, Character::TYPE_NPC_PILOT, 1, 0);                        // not recruitable
    Chara(21, Character::TYPE_SPECIAL, 1, Character::FLAG_MERCENARY_RECRUIT);  // not an NPC pilot
    Chara(22, Character::TYPE_NPC_PILOT, 1, Character::FLAG_MERCENARY_RECRUIT)->mercenaryLock_ = true;
    // Lowest level first, so that a draw below range is an index into the pilots who take part.
    std::stable_sort(pool.begin(), pool.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (int64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(seed);
      // With -1 no offer stands. A draw is then made although the clock does not move between
      // seeds, and no pilot is left out as the last one offered.
      Int(AppData::SAVEI_FREE_MERCENARY) = -1;
      game::Util::Randomize(seed);
      const int32_t expected = pool[static_cast<size_t>(game::Util::Random(c.range))].second;
      // Seeded again so that the method meets the same number the test just drew. This holds as
      // long as its first draw is Random over the same range; an extra draw before it would break
      // the prediction.
      game::Util::Randomize(seed);
      app.UpdateFreeMercenary();
      ASSERT_EQ(Int(AppData::SAVEI_FREE_MERCENARY), expected);
    }
  }
}

TEST_F(CrewTest, FriendsPilotsPupilsAndLogs) {
  AppData& app = App();
  AddCharacters(150);
  auto friendPilot = std::make_shared<Character>(0);
  app.AddNewCharacter(friendPilot);
  // The table ends at id 149, yet the new character gets 200. Added characters are numbered from
  // 200 up, and the gap from 150 is filled with null, so code that walks the table must expect
  // null entries.
  EXPECT_EQ(friendPilot->id_, 200);
  ASSERT_EQ(app.characters_.Length(), 201);
  EXPECT_EQ(app.characters_[150], nullptr);
  EXPECT_EQ(app.characters_[200], friendPilot);
  auto next = std::make_shared<Character>(0);
  app.AddNewCharacter(next);
  EXPECT_EQ(next->id_, 201);

  friendPilot->type_ = Character::TYPE_NETWORK;
  // Beyond 32 bits, to show that the whole id is compared: 5000000000 - 4294967296 = 705032704,
  // the value refused below.
  friendPilot->belongTeamId_ = 5000000000;
  friendPilot->belongNumber_ = 2;
  friendPilot->belongCharaId_ = 7;
  app.members_ = {friendPilot};
  EXPECT_TRUE(app.CheckMercenaryFriend(5000000000, 2, 7));
  EXPECT_FALSE(app.CheckMercenaryFriend(5000000000, 2, 8));
  EXPECT_TRUE(app.CheckMercenaryFriend(5000000000));
  EXPECT_FALSE(app.CheckMercenaryFriend(705032704));  // the low 32 bits only

  Int(AppData::SAVEI_CURRENT_PUPIL) = -1;
  EXPECT_EQ(app.GetPupil(), nullptr);
  Int(AppData::SAVEI_CURRENT_PUPIL) = 3;
  EXPECT_EQ(app.GetPupil(), app.characters_[3]);
  // The two additions made the table 202 long, so 202 is the first id past its end. GetPupil
  // answers null and also repairs the save to -1.
  Int(AppData::SAVEI_CURRENT_PUPIL) = 202;
  EXPECT_EQ(app.GetPupil(), nullptr);
  EXPECT_EQ(Int(AppData::SAVEI_CURRENT_PUPIL), -1);
  app.characters_[4]->pupilNumber_ = 2;
  app.pupilList_ = {app.characters_[3], app.characters_[4]};
  // With an argument, the pupil list is searched by pupilNumber_ and not by character id: number 2
  // finds character 4.
  EXPECT_EQ(app.GetPupil(2), app.characters_[4]);
  EXPECT_EQ(app.GetPupil(5), nullptr);

  // The month counts from zero, so 18 March 2024 is 20240218 and not 20240318.
  EXPECT_EQ(app.GetDate(), 2024 * 10000 + 2 * 100 + 18);
  EXPECT_TRUE(app.GetMercenaryLog(9, 1, 2).IsNull());
  app.AddMercenaryLog(9, 1, 2);
  app.AddMercenaryLog(9, 1, 2);
  app.AddMercenaryLog(9, 1, 3);
  ASSERT_EQ(app.mercenaryLog_.size(), 2u);
  // A log row holds the three keys, the date and a count. Repeating the same keys on the same day
  // raised the count to 2, while the third call, with another last key, opened a second row.
  EXPECT_EQ(Row(app.GetMercenaryLog(9, 1, 2)), (std::vector<int32_t>{9, 1, 2, 20240218, 2}));
  EXPECT_TRUE(app.helperLog_.empty());
  app.AddHelperLog(9, 1, 2);
  EXPECT_EQ(Row(app.GetHelperLog(9, 1, 2)), (std::vector<int32_t>{9, 1, 2, 20240218, 1}));
}

TEST_F(CrewTest, GuestPeriodsBeginAtMidnightSixAndEighteen) {
  AppData& app = App();
  const int64_t midnight = kMonday10 - 10 * 3600000LL;
  const struct {
    int64_t at;
    int64_t begins;
  } cases[] = {{midnight + 5 * 3600000LL + 59 * 60000, midnight},
               {midnight + 6 * 3600000LL, midnight + 6 * 3600000LL},
               {midnight + 17 * 3600000LL + 59 * 60000 + 59999, midnight + 6 * 3600000LL},
               {midnight + 18 * 3600000LL, midnight + 18 * 3600000LL}};
  for (const auto& c : cases) {
    clock_->Set(c.at);
    EXPECT_EQ(app.GetLastGuestCharaTime(), c.begins) << c.at;
  }
  // In the player's zone (9 hours ahead): 10:00 UTC is 19:00 there.
  app.sysSave_->strs[AppData::SYSSAVES_TIMEZONE] = orvel::String(u"Asia/Tokyo");
  clock_->Set(kMonday10);
  // It is 19:00 in Tokyo, so the period began at 18:00 there, which is 09:00 UTC, one hour before
  // the clock's time.
  EXPECT_EQ(app.GetLastGuestCharaTime(), kMonday10 - 3600000);
  EXPECT_EQ(app.GetDate(), 20240218);
}

// Fixture in which the listed guests, apart from Tansel, may visit, nobody is present and no visit
// has been recorded.
class GuestTest : public CrewTest {
 protected:
  void SetUp() override {
    CrewTest::SetUp();
    AppData& app = App();
    // Column 1 of a GUESTCHARAS row is the flag that belongs to the character id in column 0. The
    // Off call must come after this loop, which would otherwise switch that flag on again.
    for (int32_t i = 0; i < AppData::GUESTCHARAS.Length(); ++i) app.On(AppData::GUESTCHARAS[i][1]);
    app.Off(AppData::FLAG_TANSEL);  // the restock is tested on its own
    Int(AppData::SAVEI_GUEST_CHARA) = -1;
    // Time 0 lies before the current period, so the first update finds a new period and brings a
    // guest.
    Long(AppData::SAVEL_LAST_GUEST_TIME) = 0;
  }
  int32_t Guest() { return Int(AppData::SAVEI_GUEST_CHARA); }
};

TEST_F(GuestTest, OneGuestAPeriodWhoStaysAwayForTwoPeriodsAfter) {
  AppData& app = App();
  app.UpdateGuestChara(false);
  const int32_t first = Guest();
  ASSERT_NE(first, -1);
  // The count rises by one each period and gives weight once it is above zero. From -2 the guest
  // passes through -1 and 0, two periods without a chance, before reaching 1.
  EXPECT_EQ(app.characters_[first]->unGuestCount_, -2);
  EXPECT_EQ(Int(AppData::SAVEI_GUEST_COUNT), 1);
  app.UpdateGuestChara(false);  // the same period: nothing
  EXPECT_EQ(Guest(), first);
  EXPECT_EQ(Int(AppData::SAVEI_GUEST_COUNT), 1);
  for (int32_t i = 0; i < AppData::GUESTCHARAS.Length(); ++i) {
    const int32_t id = static_cast<int32_t>(AppData::GUESTCHARAS[i][0]);
    // Tansel is left out because its flag is off in this fixture.
    if (id != first && id != AppData::CHARA_TANSEL) {
      EXPECT_EQ(app.characters_[id]->unGuestCount_, 1) << id;
    }
  }
  clock_->Advance(8 * 3600000LL);  // 18:00: the next period
  app.UpdateGuestChara(false);
  EXPECT_NE(Guest(), first);
  EXPECT_EQ(app.characters_[first]->unGuestCount_, -1);
  EXPECT_EQ(Int(AppData::SAVEI_GUEST_COUNT), 2);
}

TEST_F(GuestTest, AnEmphasisedGuestStaysAndIsPreferred) {
  AppData& app = App();
  auto bell = app.characters_[AppData::CHARA_BELL];
  bell->flag_ = Character::FLAG_EMPHASIS;
  // One step from -5 gives -4, still without weight, while Bell goes from 0 to 1. The draw has a
  // single possible result and needs no seed.
  for (int32_t i = 0; i < 30; ++i) app.characters_[i]->unGuestCount_ = -5;
  bell->unGuestCount_ = 0;  // only Bell has weight
  app.UpdateGuestChara(false);
  EXPECT_EQ(Guest(), AppData::CHARA_BELL);
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 1u);
  EXPECT_EQ(app.roomObjectEmphasis_[0].data->GetChara(), bell);
  EXPECT_EQ(app.roomObjectEmphasis_[0].type, game::RoomObject::TYPE_GUEST);
  clock_->Advance(8 * 3600000LL);
  app.UpdateGuestChara(false);
  EXPECT_EQ(Guest(), AppData::CHARA_BELL);  // stays until looked at
  EXPECT_EQ(Int(AppData::SAVEI_GUEST_COUNT), 1);
}

TEST_F(GuestTest, NoWeightLeavesTheGuestAndArrivalsRunTheirRules) {
  AppData& app = App();
  // The step raises -1 to 0, which is still no weight, so nobody can be drawn.
  for (int32_t i = 0; i < 30; ++i) app.characters_[i]->unGuestCount_ = -1;
  Int(AppData::SAVEI_GUEST_CHARA) = 11;
  app.UpdateGuestChara(true);
  EXPECT_EQ(Guest(), 11);
  // The guest who remains is set back to -2 like one who has just come, while character 15 simply
  // moved up to 0.
  EXPECT_EQ(app.characters_[11]->unGuestCount_, -2);
  EXPECT_EQ(app.characters_[15]->unGuestCount_, 0);

  Int(AppData::SAVEI_BELL_ABSENCE) = 1;
  Int(AppData::SAVEI_BELLSHOP_USE_COUNT) = 4;
  // With false as the second argument the shop's use count stays at 4; with true it is cleared
  // together with the absence.
  app.SetGuestChara(AppData::CHARA_BELL, false);
  EXPECT_EQ(Int(AppData::SAVEI_BELLSHOP_USE_COUNT), 4);
  app.SetGuestChara(AppData::CHARA_BELL, true);
  EXPECT_EQ(Int(AppData::SAVEI_BELLSHOP_USE_COUNT), 0);
  EXPECT_EQ(Int(AppData::SAVEI_BELL_ABSENCE), 0);

  game::Util::Randomize(4);
  std::vector<int32_t> drawn;
  game::IntArray weights{100, 100, 100, 100, 100, 100, 100, 100};
  for (int32_t i = 0; i < 3; ++i) {
    drawn.push_back(game::Util::RandomChoice(weights));
    // A weight of zero takes the colour out of the next draw, so the three are different. The
    // saved text keeps them in the order drawn.
    weights[drawn.back()] = 0;
  }
  game::Util::Randomize(4);
  app.SetGuestChara(AppData::CHARA_PAINT_SHOP, true);
  const std::string expected =
      std::to_string(drawn[0]) + "," + std::to_string(drawn[1]) + "," + std::to_string(drawn[2]);
  EXPECT_EQ(app.save_->strs[AppData::SAVES_PAINT_COLORS].ToUtf8(), expected);
  EXPECT_EQ(Guest(), AppData::CHARA_PAINT_SHOP);

  Int(AppData::SAVEI_TANSEL_SEED) = 77;
  app.SetGuestChara(AppData::CHARA_TANSEL, true);  // restocks the shop
  game::Util::Randomize(77);
  // Restocking replaces the stored seed by the first draw of a generator seeded with the old one,
  // here 77.
  EXPECT_EQ(Int(AppData::SAVEI_TANSEL_SEED), game::Util::Random(2147483647));
}

TEST_F(GuestTest, TheVisitorCommandSetsTheGuestAndMayShowIt) {
  AppData& app = App();
  // The two values are the command and the character id. Without a third value the guest is set
  // and no form comes back; a third value of 1 returns the guest form.
  EXPECT_EQ(app.ExecuteScript(game::IntArray{37, 15}, false, orvel::String(), game::IntArray()), nullptr);
  EXPECT_EQ(Guest(), 15);
  auto form = std::dynamic_pointer_cast<game::SubForm>(
      app.ExecuteScript(game::IntArray{37, 11, 1}, false, orvel::String(), game::IntArray()));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->type_, game::SubForm::TYPE_GUEST);
  EXPECT_EQ(form->chara_, app.characters_[11]);
  EXPECT_THROW(app.ExecuteScript(game::IntArray{37, 99, 1}, false, orvel::String(), game::IntArray()),
               sys::ArgumentOutOfRangeException);
  // The id outside the table throws before the guest is changed, so 11 from the previous command
  // remains.
  EXPECT_EQ(Guest(), 11);
}

TEST_F(CrewTest, TheLunchInUse) {
  AppData& app = App();
  AddItemRecord(4, game::ItemData::CATEGORY_LUNCH, 0);
  Int(AppData::SAVEI_LUNCH) = -1;
  EXPECT_EQ(app.GetUsingLunch(), nullptr);
  Int(AppData::SAVEI_LUNCH) = 4;
  EXPECT_EQ(app.GetUsingLunch(), app.itemData_[4]);
  Int(AppData::SAVEI_LUNCH) = 40;
  EXPECT_EQ(app.GetUsingLunch(), nullptr);
  // Without a save there is no lunch id to read, and the answer is null as for an unknown item.
  app.save_.reset();
  EXPECT_EQ(app.GetUsingLunch(), nullptr);
}

}  // namespace
}  // namespace gametest
