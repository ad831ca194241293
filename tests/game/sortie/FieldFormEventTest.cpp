// The field map's events: what the first frame of an event queues for each
// kind of cell, the faces of the event die, the timing gauge's runs and the
// moment of its key, the outcome of a coloured cell's random event and of
// a treasure, a rescue or a map event, and the parked queue's return.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/MapEventData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldEventWorld.h"

namespace gametest {
namespace {

using game::FieldChip;
using game::FieldForm;
using game::RandomEventData;
using Row = std::vector<int32_t>;

// Drives the event modes one logic frame at a time and compares what they leave behind: queued
// steps, the die's table, the gauge and the next mode. A test draws a small map, puts the marker
// on a cell with EventOn, sets up its case, enters a mode and calls EventFrame. That call updates
// the mode without playing the queue, so Ops, Steps and Texts still find the steps waiting. Faces
// copies the die's table into plain vectors, which compare by value and row width. Entering the
// die's mode through ChangeEventMode builds a new table, so tests with their own Face write
// eventMode_ directly or enter a later mode.
std::vector<Row> Faces(const sys::Array<sys::Array<int32_t>>& table) {
  std::vector<Row> faces;
  for (const auto& row : table) faces.emplace_back(row.begin(), row.end());
  return faces;
}

class FieldEvents : public FieldEventWorld {
 protected:
  void SetUp() override {
    FieldEventWorld::SetUp();
    // The events the modes run once a game, and the rescue's in a quest.
    for (const int32_t id : {144, 145, 224, 325}) AddEvent(id, "");
  }

  // The die shows face, whose row names random event id.
  void Face(int32_t face, int32_t id, int32_t value = 0, int32_t points = 0) {
    // The other five faces get a two-column row of nothing, while the chosen one has three
    // columns: event id, value and mile-point mark. Faces count from 0, so Face(3, ...) sets the
    // row of the die showing 4 pips.
    form_->eventDiceTable_ = sys::Array<sys::Array<int32_t>>(6);
    for (auto& row : form_->eventDiceTable_) row = sys::Array<int32_t>{RandomEventData::ID_NONE, 0};
    form_->eventDiceTable_[face] = sys::Array<int32_t>{id, value, points};
    form_->diceNumber_ = face;
  }
  // A map event of the table at index, on the cell (id 100 + index).
  std::shared_ptr<game::MapEventData> MapEvent(int32_t index, int32_t type, const std::shared_ptr<FieldChip>& chip) {
    auto event = std::make_shared<game::MapEventData>();
    // The event's own id and its place in the table differ on purpose: index 0 gives id 40, while
    // the cell refers to it as MAP_EVENT_BASE + 0. Code that mixed the two up would look in the
    // wrong slot.
    event->id_ = 40 + index;
    event->type_ = type;
    event->state_ = game::MapEventData::STATE_FINDED;
    // With the three script tables empty, the steps a test finds in the queue come from the event
    // mode itself and not from a script of the event.
    event->successScript_ = game::IntTable(0);
    event->failureScript_ = game::IntTable(0);
    event->execsScript_ = game::IntTable(0);
    Put(App().mapEventData_, index, event);
    chip->eventId_ = FieldChip::MAP_EVENT_BASE + index;
    return event;
  }
  // A drop's options in the order the field map reads them: the item count first, the lock at
  // index 3 (-1 for none) and the untaken flag at index 4 (0 once it has been taken). Drop(3, 4,
  // 1) is three items behind a lock of 4, still there to take.
  static std::shared_ptr<game::DataPack> Drop(int32_t count, int32_t lock, int32_t untaken) {
    auto drop = std::make_shared<game::DataPack>(1);
    drop->SetOption(std::vector<int32_t>{count, 1, 0, lock, untaken});
    return drop;
  }
  // The texts of the queued notices, then of the messages.
  std::vector<std::string> Texts(int32_t op) const {
    std::vector<std::string> texts;
    // A null text is written as the word null, which keeps it apart from an empty text in a
    // comparison.
    for (const auto& step : Steps(op)) texts.push_back(step->refs.text.IsNull() ? "null" : step->refs.text.ToUtf8());
    return texts;
  }

  // Time stands still unless a test sets it, so the gauge can be stopped at an exact millisecond.
  // clock_ must stay declared before scoped_, because members are initialised in declaration order
  // and scoped_ is built from it.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(5'000'000);
  sys::ScopedClock scoped_{clock_};
};

TEST_F(FieldEvents, TheFirstFrameQueuesTheStepsOfTheCellsKind) {
  const struct Case {
    const char* what;
    char cell;
    std::vector<int32_t> ops;
    std::vector<std::string> notices;
  } cases[] = {
      {"the goal", 'G', {FieldForm::SCR_GOAL}, {}},
      {"a red cell throws the event die", 'R', {FieldForm::SCR_EVENTMODE}, {}},
      {"a blue cell", 'U', {FieldForm::SCR_EVENTMODE}, {}},
      {"a town", 'T', {FieldForm::SCR_NOTICE, FieldForm::SCR_EVENTMODE}, {"集落だ!!"}},
      {"a cell without event goes to its outcome", 'o', {FieldForm::SCR_EVENTMODE}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cell under test is the second letter of a one-row map, at column 1 and row 0, which is
    // where EventOn puts the marker.
    Map({std::string("o") + c.cell});
    EventOn(1, 0);
    // Starts as a failure, so finding it true below proves that the first frame set it for a cell
    // that has no die to throw.
    form_->succeedEvent_ = false;
    EventFrame();
    EXPECT_EQ(Ops(), c.ops);
    EXPECT_EQ(Texts(FieldForm::SCR_NOTICE), c.notices);
    const auto modes = Steps(FieldForm::SCR_EVENTMODE);
    // The goal queues no mode step at all, hence the check for an empty list. In a queued step
    // script[0] is the operation and its arguments begin at script[2], here the mode to change to.
    if (!modes.empty()) {
      const bool dice = c.cell == 'R' || c.cell == 'U';
      EXPECT_EQ(modes[0]->script[2], dice ? FieldForm::EVENTMODE_EVENT_DICE : FieldForm::EVENTMODE_EXEC);
      if (!dice) {
        EXPECT_TRUE(form_->succeedEvent_);
      }
    }
  }
}

TEST_F(FieldEvents, AnEnemyOnTheCellIsAnnouncedAndFoughtBeforeTheOutcome) {
  Map({"oG"});
  const auto chip = EventOn(1, 0);
  auto enemies = std::make_shared<game::FieldGroup>();
  // An empty group is enough to count as an enemy on the cell. The cell is a goal as well, so the
  // expected order shows that the notice and the battle are queued ahead of the cell's own step.
  chip->group_ = enemies;
  EventFrame();
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_NOTICE, FieldForm::SCR_BATTLE, FieldForm::SCR_GOAL}));
  const auto notice = Steps(FieldForm::SCR_NOTICE)[0];
  EXPECT_EQ(notice->refs.text.ToUtf8(), "敵と遭遇した!!");
  EXPECT_EQ(notice->script[2], 1) << "a warning";
  EXPECT_EQ(notice->script[3], 32);
  EXPECT_EQ(Steps(FieldForm::SCR_BATTLE)[0]->refs.chip, chip);
}

TEST_F(FieldEvents, ARescueCellNamesTheCharacterOfItsQuest) {
  Map({"oo"});
  const auto chip = EventOn(1, 0);
  chip->eventId_ = FieldChip::EVENT_RESQUE;
  auto chara = std::make_shared<game::Character>(6);
  // The name itself contains <0>, which looks like a slot of the notice's text. The notice has to
  // show it with full-width brackets, so that the name is neither filled in a second time nor read
  // as markup.
  chara->name_ = orvel::String(u"<0>ミナ");
  Put(App().characters_, 6, chara);
  chip->quest_ = std::make_shared<game::Quest>();
  // The quest's client is the character's index in the table, so 6 here must match the slot filled
  // above.
  chip->quest_->client_ = 6;
  EventFrame();
  EXPECT_EQ(Texts(FieldForm::SCR_NOTICE), std::vector<std::string>{"＜0＞ミナさんを発見!!"})
      << "the name is filled in once and its marks kept as text";
  EXPECT_TRUE(form_->succeedEvent_);
}

TEST_F(FieldEvents, ALockedTreasureStartsTheLockJudgeAndAnOpenOneItsOutcome) {
  const struct Case {
    const char* what;
    int32_t lock;
    int32_t untaken;
    bool guideRan;  // the treasure's guide event ran in an earlier sortie
    std::vector<int32_t> ops;
    int32_t mode;
  } cases[] = {
      {"a lock of 4", 4, 1, false,
       {FieldForm::SCR_NOTICE, FieldForm::SCR_BIND_EVENT, FieldForm::SCR_EVENTMODE}, FieldForm::EVENTMODE_JUDGE_DICE},
      {"a lock of 4, the guide seen", 4, 1, true, {FieldForm::SCR_NOTICE, FieldForm::SCR_EVENTMODE},
       FieldForm::EVENTMODE_JUDGE_DICE},
      {"no lock", -1, 1, false, {FieldForm::SCR_NOTICE, FieldForm::SCR_EVENTMODE}, FieldForm::EVENTMODE_EXEC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Map({"oD"});
    const auto chip = EventOn(1, 0);
    chip->fieldDropItem_ = Drop(2, c.lock, c.untaken);
    // The guide is bound only while its count is 0, which is why the second case, with the same
    // lock of 4, queues one step fewer than the first.
    App().eventNum_[224] = c.guideRan ? 1 : 0;
    // Set to true so that the judge has something to clear. If it were left standing, a drop's
    // lock would open by itself after a map event with a forced lock.
    form_->judgeDiceForceSuccess_ = true;  // left from an earlier judge
    EventFrame();
    EXPECT_EQ(Ops(), c.ops);
    EXPECT_EQ(Texts(FieldForm::SCR_NOTICE), std::vector<std::string>{"宝箱だ!!"});
    EXPECT_EQ(Steps(FieldForm::SCR_EVENTMODE)[0]->script[2], c.mode);
    if (c.mode == FieldForm::EVENTMODE_JUDGE_DICE) {
      EXPECT_EQ(form_->judgeDiceTerms_, 4);
      EXPECT_EQ(form_->judgeDicePicking_, 0) << "a squad without picking";
      EXPECT_FALSE(form_->judgeDiceForceSuccess_) << "a drop's lock is never forced";
    } else {
      EXPECT_TRUE(form_->succeedEvent_);
    }
    const auto binds = Steps(FieldForm::SCR_BIND_EVENT);
    if (!binds.empty()) {
      EXPECT_EQ(binds[0]->script[2], 224);
      EXPECT_EQ(binds[0]->script[3], -1);
    }
  }
}

TEST_F(FieldEvents, AMapEventsLockForceAndTermsDecideItsJudge) {
  const struct Case {
    const char* what;
    int32_t type;
    int32_t dice;
    int32_t flag;
    const char* terms;
    int32_t mode;
    bool forced;
    bool succeed;
  } cases[] = {
      {"a casket with a forced lock", game::MapEventData::TYPE_CASKET, 5, game::MapEventData::FLAG_FORCE_SUCCESS, "",
       FieldForm::EVENTMODE_JUDGE_DICE, true, false},
      {"a casket with a lock", game::MapEventData::TYPE_CASKET, 5, 0, "", FieldForm::EVENTMODE_JUDGE_DICE, false, false},
      {"a story event whose terms fail", game::MapEventData::TYPE_EVENT, -1, 0, "0,0",
       FieldForm::EVENTMODE_EXEC, false, false},
      {"a story event without terms", game::MapEventData::TYPE_EVENT, -1, 0, "", FieldForm::EVENTMODE_EXEC, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Map({"oo"});
    const auto chip = EventOn(1, 0);
    const auto event = MapEvent(0, c.type, chip);
    event->dice_ = c.dice;
    // The flag and the lock travel from the event to the judge: dice_ 5 becomes judgeDiceTerms_ 5,
    // and FLAG_FORCE_SUCCESS becomes judgeDiceForceSuccess_. With dice_ at -1 there is no lock,
    // and the event's terms decide success at once.
    event->flag_ = c.flag;
    event->achieveTermScript_ = Rows(c.terms);
    // Begins at the opposite of the expected result, so a mode that forgot to set it would fail
    // the check in both story event cases.
    form_->succeedEvent_ = !c.succeed;
    EventFrame();
    EXPECT_EQ(Steps(FieldForm::SCR_EVENTMODE).back()->script[2], c.mode);
    if (c.mode == FieldForm::EVENTMODE_JUDGE_DICE) {
      EXPECT_EQ(form_->judgeDiceForceSuccess_, c.forced);
      EXPECT_EQ(form_->judgeDiceTerms_, 5);
    } else {
      EXPECT_EQ(form_->succeedEvent_, c.succeed);
    }
  }
}

TEST_F(FieldEvents, TheBuiltInRedFacesAreBirdStrikesOrTheStagesWeatherWithOneToThreeFacesOfNothing) {
  Map({"oR"});
  // Attribute 2 makes thunder the weather of this area, so a red face can hold a bird strike,
  // thunder or nothing.
  area_->attributes_ = game::IntArray{2};
  std::set<int32_t> nothings;
  std::set<int32_t> kinds;
  for (int64_t seed = 1; seed <= 200; ++seed) {
    // A fixed seed for each pass makes the drawn tables repeatable, and a failure names the seed
    // that gave it. 200 passes are enough for the collected sets below to be complete.
    game::Util::Randomize(seed);
    EventOn(1, 0);
    form_->ChangeEventMode(FieldForm::EVENTMODE_EVENT_DICE);
    const auto faces = Faces(form_->eventDiceTable_);
    ASSERT_EQ(faces.size(), 6u);
    int32_t none = 0;
    for (size_t f = 0; f < faces.size(); ++f) {
      ASSERT_EQ(faces[f].size(), 2u);
      const int32_t id = faces[f][0];
      ASSERT_TRUE(id == RandomEventData::ID_BIRDSTRIKE || id == RandomEventData::ID_THUNDER ||
                  id == RandomEventData::ID_NONE)
          << "seed " << seed << " face " << f << ": " << id;
      // The value depends on the face and not on the event drawn for it: 5 for face 0, 10 for face
      // 1, up to 30 for face 5. Faces of nothing carry it too.
      EXPECT_EQ(faces[f][1], 5 * static_cast<int32_t>(f + 1));
      if (id == RandomEventData::ID_NONE) ++none;
      kinds.insert(id);
    }
    nothings.insert(none);
  }
  // Comparing the whole set checks both sides at once: no table had 0 or 4 faces of nothing, and
  // the counts 1, 2 and 3 each turned up in some pass.
  EXPECT_EQ(nothings, (std::set<int32_t>{1, 2, 3}));
  EXPECT_EQ(kinds.size(), 3u) << "both weathers and nothing appear";
}

TEST_F(FieldEvents, TheBuiltInBlueAndYellowFaces) {
  Map({"oUY"});
  for (int64_t seed = 1; seed <= 100; ++seed) {
    game::Util::Randomize(seed);
    EventOn(1, 0);
    form_->ChangeEventMode(FieldForm::EVENTMODE_EVENT_DICE);
    const auto faces = Faces(form_->eventDiceTable_);
    // The blue cell's event and fuel values are fixed by the face; what the seed changes is the
    // third column, the mile-point marks. Their sum over the six faces has to stay between 1 and
    // 3, so a blue table has at least one marked face.
    const int32_t fuel[] = {10, 20, 30, 40, 60, 80};
    int32_t marked = 0;
    for (size_t f = 0; f < 6; ++f) {
      ASSERT_EQ(faces[f].size(), 3u);
      EXPECT_EQ(faces[f][0], RandomEventData::ID_FUEL);
      EXPECT_EQ(faces[f][1], fuel[f]);
      marked += faces[f][2];
    }
    EXPECT_GE(marked, 1) << "seed " << seed;
    EXPECT_LE(marked, 3) << "seed " << seed;
  }
  // The yellow cell's first face follows the stage's attribute.
  const std::map<int32_t, int32_t> firstFace = {{0, RandomEventData::ID_ENG_TROUBLE}, {1, RandomEventData::ID_BURN},
                                                {2, RandomEventData::ID_SHORT},      {3, RandomEventData::ID_BLIND},
                                                {4, RandomEventData::ID_BLIND},      {5, RandomEventData::ID_ENG_TROUBLE}};
  // Only face 0 depends on the attribute; the other five rows are the same for the six attributes
  // tried. Attributes 3 and 4 share the blindness, and 0 and 5 share the engine trouble. Yellow
  // rows have two columns, so none of them carries a mile-point mark.
  for (const auto& [attribute, first] : firstFace) {
    SCOPED_TRACE("attribute " + std::to_string(attribute));
    area_->attributes_ = game::IntArray{attribute};
    EventOn(2, 0);
    form_->ChangeEventMode(FieldForm::EVENTMODE_EVENT_DICE);
    EXPECT_EQ(Faces(form_->eventDiceTable_),
              (std::vector<Row>{{first, 0},
                                {RandomEventData::ID_FUEL_LEAK, 0},
                                {RandomEventData::ID_SPEED_UP, 0},
                                {RandomEventData::ID_EVADE_UP, 0},
                                {RandomEventData::ID_HIT_UP, 0},
                                {RandomEventData::ID_OFFENSE_UP, 0}}));
  }
}

TEST_F(FieldEvents, AnAreasListFillsTheFacesFromTheLastDown) {
  Map({"oU"});
  // Rows name entries of the random event table; a value of -1 takes the
  // face's index.
  area_->randomEvents_[game::AreaData::RANDOMEVENT_BLUE] =
      game::IntTable{game::IntArray{RandomEventData::ID_HP, 30}, game::IntArray{RandomEventData::ID_SPEED_UP, -1}};
  EventOn(1, 0);
  form_->ChangeEventMode(FieldForm::EVENTMODE_EVENT_DICE);
  EXPECT_EQ(Faces(form_->eventDiceTable_), (std::vector<Row>{{RandomEventData::ID_NONE, 0},
                                                             {RandomEventData::ID_NONE, 0},
                                                             {RandomEventData::ID_NONE, 0},
                                                             {RandomEventData::ID_NONE, 0},
                                                             {RandomEventData::ID_SPEED_UP, 4},
                                                             {RandomEventData::ID_HP, 30}}));
  EXPECT_EQ(form_->diceState_, FieldForm::DICESTATE_KEY) << "a new die waits in the hand";
}

TEST_F(FieldEvents, TheGaugeStrikesMoreUnitsTowardsItsPeak) {
  Map({"oR"});
  Event(RandomEventData::ID_THUNDER).flag_ = RandomEventData::FLAG_TARGET_SELECT;
  Event(RandomEventData::ID_HIT_UP).flag_ = RandomEventData::FLAG_TARGET_SELECT | RandomEventData::FLAG_BAD;
  // The gauge holds a unit count for each of its 40 positions. For four units the counts climb in
  // shrinking runs, 1 at 19 to 22, 2 at 23 to 25, 3 at 26 and 27, reach 4 at 28 and fall again to
  // 1 at 31 to 34. A smaller squad starts later but also ends at 34. A bad event holds the
  // complement: where a plain one strikes 3 of 4 units, as at 26, the bad one strikes 1.
  const struct Case {
    const char* what;
    int32_t units;
    int32_t event;
    std::map<int32_t, int32_t> struck;  // positions that are not 0 (bad: not n)
  } cases[] = {
      {"four units", 4, RandomEventData::ID_THUNDER,
       {{19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 2}, {24, 2}, {25, 2}, {26, 3}, {27, 3}, {28, 4}, {29, 3}, {30, 2},
        {31, 1}, {32, 1}, {33, 1}, {34, 1}}},
      {"three units", 3, RandomEventData::ID_THUNDER,
       {{20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 2}, {25, 2}, {26, 2}, {27, 3}, {28, 3}, {29, 3}, {30, 2}, {31, 1},
        {32, 1}, {33, 1}, {34, 1}}},
      {"two units", 2, RandomEventData::ID_THUNDER,
       {{23, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 2}, {28, 2}, {29, 2}, {30, 2}, {31, 1}, {32, 1}, {33, 1}, {34, 1}}},
      {"one unit", 1, RandomEventData::ID_THUNDER,
       {{27, 1}, {28, 1}, {29, 1}, {30, 1}, {31, 1}, {32, 1}, {33, 1}, {34, 1}}},
      {"no unit", 0, RandomEventData::ID_THUNDER, {}},
      {"a bad event on four units spares most at the peak", 4, RandomEventData::ID_HIT_UP,
       {{19, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 2}, {24, 2}, {25, 2}, {26, 1}, {27, 1}, {28, 0}, {29, 1}, {30, 2},
        {31, 3}, {32, 3}, {33, 3}, {34, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new map brings a new group with empty slots. Without it Squad(3) after Squad(4) would
    // leave the fourth unit of the case before in slot 3, and the gauge would be built for four.
    Map({"oR"});
    Squad(c.units);
    EventOn(1, 0);
    Face(3, c.event);
    form_->ChangeEventMode(FieldForm::EVENTMODE_TARGET);
    const bool bad = c.event == RandomEventData::ID_HIT_UP;
    ASSERT_EQ(form_->eventTargetGauge_.Length(), 40);
    for (int32_t p = 0; p < 40; ++p) {
      const auto at = c.struck.find(p);
      // A position missing from the case's list strikes nobody in a plain event but the whole
      // squad in a bad one: position 0 with four units holds 0 for the first and 4 for the second.
      const int32_t rest = bad ? c.units : 0;
      EXPECT_EQ(form_->eventTargetGauge_[p], at == c.struck.end() ? rest : at->second) << "position " << p;
    }
  }
}

TEST_F(FieldEvents, TheKeysMomentInTheGaugesPeriodGivesThePosition) {
  Map({"oR"});
  Squad(4);
  Event(RandomEventData::ID_THUNDER).flag_ = RandomEventData::FLAG_TARGET_SELECT;
  // The period is 750 ms: 125 ms at position 0, a 500 ms sweep over the 40 positions at 12.5 ms
  // each, and 125 ms at position 39. So 137 ms is 12 / 12.5, still 0, and 138 ms is 13 / 12.5,
  // already 1; 375 ms gives 250 / 12.5 = 20. At 8000 ms ten periods (7500 ms) drop out, and the
  // remaining 500 ms give 375 / 12.5 = 30.
  const struct Case {
    int64_t after;  // milliseconds after the gauge's begin time
    int32_t position;
  } cases[] = {{0, 0},    {124, 0},   {125, 0},   {137, 0},   {138, 1},    {375, 20},   {624, 39},
               {625, 39}, {749, 39},  {750, 0},   {875, 0},   {1125, 20},  {7500 + 500, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE("a press " + std::to_string(c.after) + " ms after the begin time");
    EventOn(1, 0);
    Face(3, RandomEventData::ID_THUNDER);
    form_->ChangeEventMode(FieldForm::EVENTMODE_TARGET);
    for (int32_t i = 0; i < 9; ++i) EventFrame();
    EXPECT_EQ(form_->eventState_, 0) << "the gauge waits 10 frames";
    EventFrame();
    ASSERT_EQ(form_->eventState_, 1);
    // The begin time lies 100 ms before the frame that starts the gauge, so the gauge is already
    // 100 ms into its rest at position 0 when it starts.
    EXPECT_EQ(form_->eventTargetBeginTime_, clock_->NowMillis() - 100);
    // The time is set from the gauge's own begin time, so earlier cases do not shift later ones.
    // For the press at 0 ms this turns the clock back by 100 ms. The clock then stays put until
    // the frame has handled the key.
    clock_->Set(form_->eventTargetBeginTime_ + c.after);
    form_->OnKeyDown(orvel::Canvas::KEY_SELECT);
    EventFrame();
    EXPECT_EQ(form_->eventState_, 2);
    EXPECT_EQ(form_->eventTarget_, c.position);
    for (int32_t i = 0; i < 14; ++i) EventFrame();
    EXPECT_EQ(form_->eventMode_, FieldForm::EVENTMODE_TARGET);
    EventFrame();
    EXPECT_EQ(form_->eventMode_, FieldForm::EVENTMODE_EXEC) << "the stopped gauge shows for 15 frames";
  }
}

TEST_F(FieldEvents, TheEventDiesFaceLeadsToTheGaugeOrStraightToTheOutcome) {
  Event(RandomEventData::ID_THUNDER).flag_ = RandomEventData::FLAG_TARGET_SELECT;
  Event(RandomEventData::ID_TORNADO).flag_ = RandomEventData::FLAG_TARGET_SELECT | RandomEventData::FLAG_BAD;
  const struct Case {
    const char* what;
    int32_t event;
    int32_t mode;
    int32_t guide;  // the event run once a game at the die's 14th frame
  } cases[] = {
      {"a striking event", RandomEventData::ID_THUNDER, FieldForm::EVENTMODE_TARGET, 144},
      {"a bad striking event", RandomEventData::ID_TORNADO, FieldForm::EVENTMODE_TARGET, 145},
      {"an event for everyone", RandomEventData::ID_FUEL, FieldForm::EVENTMODE_EXEC, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Map({"oR"});
    EventOn(1, 0);
    // Both guides run once a game, so their counts go back to 0 for each case; otherwise a guide
    // run in one case would still count as run in the next.
    App().eventNum_[144] = 0;
    App().eventNum_[145] = 0;
    // The mode is written directly and the die set down as finished. ChangeEventMode would put a
    // new die in the hand and build a new table over the face chosen here.
    form_->eventMode_ = FieldForm::EVENTMODE_EVENT_DICE;
    Face(2, c.event);
    form_->diceState_ = FieldForm::DICESTATE_FIN;
    form_->diceFrame_ = 0;
    // The finished die is shown for 15 frames: nothing runs up to the 13th, the guide of a
    // striking event runs on the 14th, and the 15th changes the mode. An event for everyone waits
    // just as long, without a guide.
    for (int32_t i = 0; i < 13; ++i) EventFrame();
    EXPECT_FALSE(App().CheckAlreadyEvent(144) || App().CheckAlreadyEvent(145));
    EventFrame();
    EXPECT_EQ(App().CheckAlreadyEvent(144), c.guide == 144);
    EXPECT_EQ(App().CheckAlreadyEvent(145), c.guide == 145);
    EXPECT_EQ(form_->eventMode_, FieldForm::EVENTMODE_EVENT_DICE);
    EventFrame();
    EXPECT_EQ(form_->eventMode_, c.mode);
  }
}

TEST_F(FieldEvents, AStrikingEventQueuesItsUnitsFromTheGaugeAndEndsTheEvent) {
  Event(RandomEventData::ID_THUNDER).flag_ = RandomEventData::FLAG_TARGET_SELECT | RandomEventData::FLAG_DAMAGE;
  Event(RandomEventData::ID_THUNDER).comments_[0] = orvel::String(u"雷だ!!");
  const struct Case {
    const char* what;
    int32_t position;
    int32_t struck;
  } cases[] = {{"the peak strikes all four", 28, 4}, {"the rim strikes one", 19, 1}, {"two", 30, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Map({"oR"});
    const auto squad = Squad(4);
    EventOn(1, 0);
    Face(1, RandomEventData::ID_THUNDER, 25);
    form_->ChangeEventMode(FieldForm::EVENTMODE_TARGET);
    // Stands in for the key press: the position is written after the target mode has built the
    // gauge and before the outcome reads it. Position 28 holds 4 for a squad of four, 19 holds 1
    // and 30 holds 2.
    form_->eventTarget_ = c.position;
    form_->ChangeEventMode(FieldForm::EVENTMODE_EXEC);
    EventFrame();
    std::vector<int32_t> ops = {FieldForm::SCR_COMMAND_BOX, FieldForm::SCR_MESSAGE, FieldForm::SCR_SCREEN_EFFECT,
                                FieldForm::SCR_MSGWAIT};
    // One step for each struck unit goes between the message and the closing steps, so the queue
    // has eight steps plus the struck units: 12 at the peak and 9 at the rim.
    ops.insert(ops.end(), static_cast<size_t>(c.struck), FieldForm::SCR_RANDOMEVENT_UNIT);
    ops.insert(ops.end(), {FieldForm::SCR_MSGPUSH, FieldForm::SCR_COMMAND_BOX, FieldForm::SCR_ERASE_EVENT,
                           FieldForm::SCR_EVENTMODE});
    EXPECT_EQ(Ops(), ops);
    EXPECT_EQ(Texts(FieldForm::SCR_MESSAGE), std::vector<std::string>{"雷だ!!"});
    // A set drops duplicates, so its size falls short if one unit was drawn twice. Which units are
    // struck is left open; they only have to belong to the squad.
    std::set<game::FieldUnit*> struck;
    for (const auto& step : Steps(FieldForm::SCR_RANDOMEVENT_UNIT)) {
      EXPECT_EQ(step->script[3], RandomEventData::ID_THUNDER);
      EXPECT_EQ(step->script[4], 25);
      ASSERT_NE(std::find(squad.begin(), squad.end(), step->refs.unit), squad.end());
      struck.insert(step->refs.unit.get());
    }
    EXPECT_EQ(struck.size(), static_cast<size_t>(c.struck)) << "each unit once";
    const auto boxes = Steps(FieldForm::SCR_COMMAND_BOX);
    // The arguments of a command box step are the mode, the active flag and the visible flag, then
    // one more. The first step opens the box for messages; the second passes -1 for what it leaves
    // unchanged and 0 to hide it.
    EXPECT_EQ(std::vector<int32_t>(boxes[0]->script.begin() + 2, boxes[0]->script.end()),
              (std::vector<int32_t>{game::CommandBox::MODE_MESSAGE, 1, 1, 1}));
    EXPECT_EQ(boxes[1]->script[2], -1) << "the mode stays";
    EXPECT_EQ(boxes[1]->script[3], -1) << "the active flag stays";
    EXPECT_EQ(boxes[1]->script[4], 0) << "the box hides";
    EXPECT_EQ(Steps(FieldForm::SCR_EVENTMODE)[0]->script[2], FieldForm::EVENTMODE_FINISH);
  }
}

TEST_F(FieldEvents, AnEventThatStrikesNobodyOrEveryoneSaysSo) {
  Event(RandomEventData::ID_NONE).comments_[0] = orvel::String(u"何も起こらなかった");
  Event(RandomEventData::ID_THUNDER).flag_ = RandomEventData::FLAG_TARGET_SELECT | RandomEventData::FLAG_DAMAGE;
  Event(RandomEventData::ID_THUNDER).comments_[0] = orvel::String(u"雷だ!!");
  Event(RandomEventData::ID_SPEED_UP).flag_ = RandomEventData::FLAG_TARGET_SELECT;
  Event(RandomEventData::ID_FUEL).comments_[0] = orvel::String(u"燃料だ");
  const struct Case {
    const char* what;
    int32_t event;
    std::string message;
  } cases[] = {
      {"damage that missed everyone", RandomEventData::ID_THUNDER, "全機が回避に成功!!"},
      {"a boost that reached nobody", RandomEventData::ID_SPEED_UP, "何も起こらなかった"},
      {"an event for everyone", RandomEventData::ID_FUEL, "燃料だ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Map({"oR"});
    Squad(2);
    EventOn(1, 0);
    Face(0, c.event, 10);
    form_->ChangeEventMode(FieldForm::EVENTMODE_TARGET);
    // The two events with FLAG_TARGET_SELECT read 0 units here. With FLAG_DAMAGE that is reported
    // as a successful dodge, without it the comment of the event of nothing is used. The fuel
    // event has no such flag, so the position does not matter to it: it shows its own comment and
    // queues no step for single units.
    form_->eventTarget_ = 0;  // position 0 strikes no unit
    form_->ChangeEventMode(FieldForm::EVENTMODE_EXEC);
    EventFrame();
    EXPECT_EQ(Texts(FieldForm::SCR_MESSAGE), std::vector<std::string>{c.message});
    EXPECT_TRUE(Steps(FieldForm::SCR_RANDOMEVENT_UNIT).empty());
  }
}

// The table has a hole where the face's event should stand: the face holds
// no event, so it says what the face without an event says (not an empty
// box to tap away), strikes nobody, and its mile-point mark still pays.
TEST_F(FieldEvents, AFaceWhoseEventHasNoRowSaysNothingHappened) {
  Event(RandomEventData::ID_NONE).comments_[0] = orvel::String(u"何も起こらなかった");
  App().randomEventData_[RandomEventData::ID_BIRDSTRIKE] = nullptr;
  Map({"oR"});
  Squad(2);
  EventOn(1, 0);
  Face(3, RandomEventData::ID_BIRDSTRIKE, 20, 1);
  // Cleared so that the balance read after the outcome is the amount awarded. The amount itself is
  // not fixed by the test; the message has to quote the same number.
  App().save_->ints[game::AppData::SAVEI_POINT] = 0;
  form_->eventMode_ = FieldForm::EVENTMODE_EVENT_DICE;
  form_->diceState_ = FieldForm::DICESTATE_FIN;
  form_->diceFrame_ = 0;
  // The 15 frames are those of the finished die. The last of them changes the mode, and the extra
  // frame below runs the outcome that fills the queue.
  for (int32_t i = 0; i < 15; ++i) EventFrame();
  EXPECT_EQ(form_->eventMode_, FieldForm::EVENTMODE_EXEC) << "no gauge for a face without an event";
  EventFrame();
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_COMMAND_BOX, FieldForm::SCR_MESSAGE, FieldForm::SCR_MESSAGE,
                                         FieldForm::SCR_MSGPUSH, FieldForm::SCR_COMMAND_BOX,
                                         FieldForm::SCR_ERASE_EVENT, FieldForm::SCR_EVENTMODE}));
  const int32_t points = App().save_->ints[game::AppData::SAVEI_POINT];
  EXPECT_GE(points, 1);
  EXPECT_EQ(Texts(FieldForm::SCR_MESSAGE),
            (std::vector<std::string>{"何も起こらなかった", "<pic=pt>ﾏｲﾙﾎﾟｲﾝﾄ <co=0,112,192>" +
                                                                 std::to_string(points) + "</co>pt獲得!!"}));
}

TEST_F(FieldEvents, AMarkedFaceAwardsMilePoints) {
  Map({"oU"});
  Squad(1);
  EventOn(1, 0);
  // The last argument is the mark. The award is paid while the outcome is being queued, and its
  // message follows the event's own, so it is the second of the two.
  Face(4, RandomEventData::ID_FUEL, 30, 1);
  App().save_->ints[game::AppData::SAVEI_POINT] = 0;
  form_->ChangeEventMode(FieldForm::EVENTMODE_EXEC);
  EventFrame();
  const int32_t points = App().save_->ints[game::AppData::SAVEI_POINT];
  EXPECT_GE(points, 1);
  const auto texts = Texts(FieldForm::SCR_MESSAGE);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "<pic=pt>ﾏｲﾙﾎﾟｲﾝﾄ <co=0,112,192>" + std::to_string(points) + "</co>pt獲得!!");
  EXPECT_EQ(Steps(FieldForm::SCR_MESSAGE)[1]->script[2], 2);
}

TEST_F(FieldEvents, AnEncounterFaceMeetsEnemiesOnTheCell) {
  Map({"oR"});
  Squad(1);
  const auto chip = EventOn(1, 0);
  Face(5, RandomEventData::ID_ENCOUNT);
  form_->ChangeEventMode(FieldForm::EVENTMODE_EXEC);
  EventFrame();
  // An encounter shows no message box: a notice and a battle on the same cell take its place, and
  // the event ends after the battle.
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_NOTICE, FieldForm::SCR_BATTLE, FieldForm::SCR_EVENTMODE}));
  EXPECT_EQ(Texts(FieldForm::SCR_NOTICE), std::vector<std::string>{"敵の襲撃だ!!"});
  EXPECT_EQ(Steps(FieldForm::SCR_BATTLE)[0]->refs.chip, chip);
  EXPECT_EQ(Steps(FieldForm::SCR_EVENTMODE)[0]->script[2], FieldForm::EVENTMODE_FINISH);
}

TEST_F(FieldEvents, ATreasuresOutcomeHandsTheDropOverOrSaysTheLockHeld) {
  const struct Case {
    const char* what;
    bool succeed;
    int32_t untaken;
    std::vector<int32_t> ops;
    int32_t taken;  // drops the stage counts as taken
  } cases[] = {
      {"opened", true, 1, {FieldForm::SCR_GETITEM, FieldForm::SCR_MAPEVENT_STATE, FieldForm::SCR_EVENTMODE}, 1},
      {"opened, already taken", true, 0, {FieldForm::SCR_EVENTMODE}, 0},
      {"the lock held", false, 1, {FieldForm::SCR_NOTICE, FieldForm::SCR_EVENTMODE}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Map({"oD"});
    // The stage is shared by the cases, so the count has to start from 0 in each. It goes up in
    // the frame that queues the item, before the queued step has run.
    stage_->acquireDropItem_ = 0;
    const auto chip = EventOn(1, 0);
    // The lock of 4 is the same in the three cases. By the time of the outcome it no longer
    // counts: succeedEvent_ decides, and then the untaken flag, so a drop already taken just ends
    // the event.
    chip->fieldDropItem_ = Drop(3, 4, c.untaken);
    form_->succeedEvent_ = c.succeed;
    form_->ChangeEventMode(FieldForm::EVENTMODE_EXEC);
    EventFrame();
    EXPECT_EQ(Ops(), c.ops);
    EXPECT_EQ(stage_->acquireDropItem_, c.taken);
    if (const auto items = Steps(FieldForm::SCR_GETITEM); !items.empty()) {
      EXPECT_EQ(items[0]->refs.data, chip->fieldDropItem_);
      EXPECT_EQ(items[0]->script[2], 3);
      EXPECT_EQ(Steps(FieldForm::SCR_MAPEVENT_STATE)[0]->script[2], game::MapEventData::STATE_FINISH);
    }
    if (const auto notices = Steps(FieldForm::SCR_NOTICE); !notices.empty()) {
      EXPECT_EQ(notices[0]->refs.text.ToUtf8(), "ロック解除に失敗…");
      EXPECT_EQ(notices[0]->script[3], 7);
    }
  }
}

TEST_F(FieldEvents, AMapEventsOutcomeSetsItsStateOrStartsItsCheckPoint) {
  const struct Case {
    const char* what;
    int32_t type;
    bool succeed;
    std::vector<int32_t> ops;
  } cases[] = {
      {"a casket opened", game::MapEventData::TYPE_CASKET, true,
       {FieldForm::SCR_MAPEVENT_STATE, FieldForm::SCR_EVENTMODE}},
      {"a check point", game::MapEventData::TYPE_CHECKPOINT, true, {FieldForm::SCR_CHECKPOINT, FieldForm::SCR_EVENTMODE}},
      {"a casket that stayed shut", game::MapEventData::TYPE_CASKET, false,
       {FieldForm::SCR_NOTICE, FieldForm::SCR_EVENTMODE}},
      {"a story event that failed", game::MapEventData::TYPE_EVENT, false, {FieldForm::SCR_EVENTMODE}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Map({"oo"});
    const auto chip = EventOn(1, 0);
    const auto event = MapEvent(0, c.type, chip);
    // A failure is reported for a casket, which has a lock to fail at, while a failed story event
    // ends without a word. A check point queues its own step in place of the change of state.
    form_->succeedEvent_ = c.succeed;
    form_->ChangeEventMode(FieldForm::EVENTMODE_EXEC);
    EventFrame();
    EXPECT_EQ(Ops(), c.ops);
    if (const auto points = Steps(FieldForm::SCR_CHECKPOINT); !points.empty()) {
      EXPECT_EQ(points[0]->refs.mapEvent, event);
    }
  }
}

TEST_F(FieldEvents, ARescueOutsideAQuestAsksAndInAQuestTellsWhyNot) {
  Map({"oo"});
  auto chip = EventOn(1, 0);
  chip->eventId_ = FieldChip::EVENT_RESQUE;
  form_->succeedEvent_ = true;
  form_->ChangeEventMode(FieldForm::EVENTMODE_EXEC);
  EventFrame();
  EXPECT_TRUE(Ops().empty()) << "the answer queues the rest";
  ASSERT_NE(form_->dialog_, nullptr);
  EXPECT_EQ(form_->dialog_->dialogId_, game::SubForm::DLGID_RESCUE);
  EXPECT_EQ(form_->dialog_->GetText().ToUtf8(), "救助しますか？\n※退却します");

  form_->dialog_.reset();
  // The cell stays the same; it is the quest on the field that turns the question into event 325.
  // The dialog is cleared first, as the one from the first half would otherwise hide whether a
  // second was opened.
  field_->quest_ = std::make_shared<game::Quest>();
  form_->ChangeEventMode(FieldForm::EVENTMODE_EXEC);
  EventFrame();
  EXPECT_EQ(form_->dialog_, nullptr);
  EXPECT_TRUE(App().CheckAlreadyEvent(325));
  EXPECT_EQ(Ops(), std::vector<int32_t>{FieldForm::SCR_EVENTMODE});
}

TEST_F(FieldEvents, TheFinishPutsTheParkedQueueBack) {
  Map({"oo"});
  EventOn(1, 0);
  form_->script_.clear();
  form_->AddScriptWait(3);
  form_->AddScriptLanding();
  form_->eventBackupScript_ = std::move(form_->script_);
  // A moved-from container has no specified content, so the queue is emptied explicitly. The steps
  // found after the finish must then have come from the parked queue.
  form_->script_.clear();
  form_->ChangeEventMode(FieldForm::EVENTMODE_FINISH);
  EventFrame();
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_WAIT, FieldForm::SCR_LANDING}));
  // The finish empties the optional as well as restoring its steps, so the same queue cannot be
  // put back a second time by a later event.
  EXPECT_FALSE(form_->eventBackupScript_.has_value());
  EXPECT_EQ(form_->state_, FieldForm::STATE_EVENT) << "the landing step leaves the event";
}

}  // namespace
}  // namespace gametest
