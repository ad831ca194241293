// A sortie's field built from its stage's map: geometry, cells and their
// events, links, treasure ratios, the overwrite event, fog, speakers, the
// characters of map events and the checks of the map data.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/runtime/util/Log.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/EventData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/AircraftKit.h"
#include "tests/support/game/LetterMap.h"
#include "tests/support/game/PlaceUnit.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/GameData.h"

namespace gametest {
namespace {

using game::AppData;
using game::AreaData;
using game::Field;
using game::FieldChip;
using game::IntArray;
using game::MapEventData;
using Cells = std::vector<int32_t>;
using Point = std::optional<std::array<int32_t, 2>>;

// The creature table holds ids 0 to 3, so the encounter arrays of a built field have four entries
// and a creature 9 lies off the table.
constexpr int32_t CREATURES = 4;

// The base for the field tests: one meadow area and one stage, registered in the app's tables,
// from which Build() makes a field. googletest creates a new object for each test, so a test may
// change area_ and stage_ before building without touching the next one.
class FieldMap : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    area_->id_ = 0;
    area_->baseLandform_ = AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    // The table has a single entry at index 0, which agrees with area_->id_ and with
    // stage_->area_; change one of the three and the other two must follow.
    App().areaData_ = sys::Array<std::shared_ptr<AreaData>>{area_};
    App().creatureData_ = sys::Array<std::shared_ptr<game::CreatureData>>(CREATURES);
    for (int32_t i = 0; i < CREATURES; ++i) {
      App().creatureData_[i] = std::make_shared<game::CreatureData>();
      App().creatureData_[i]->id_ = i;
      App().creatureData_[i]->name_ = orvel::String(u"Beast");
      App().creatureData_[i]->status_ = sys::Array<int32_t>(game::CreatureData::STATUS_END);
    }
  }

  // Letters as the kit reads them (LetterMap.h).
  void SetMap(const std::vector<std::string>& rows) { PutLetterMap(*stage_, rows); }

  // Writes the letters into the stage first, which replaces a map set earlier. A test that edits
  // the expanded map by hand must call SetMap, make its edits and then use the Build without rows.
  std::shared_ptr<Field> Build(const std::vector<std::string>& rows) {
    SetMap(rows);
    return Build();
  }
  // Runs Init on the shared area_ and stage_, so a second build in one test sees what the first
  // one left behind in them and in the app's tables.
  std::shared_ptr<Field> Build() {
    auto field = std::make_shared<Field>();
    field->Init(area_, stage_);
    return field;
  }

  // Files the event under its id and returns the same object, so a test can still change it after
  // the field is built. A digit in a letter map names this id, and the cell then shows event 100 +
  // id: digit 3 gives 103.
  std::shared_ptr<MapEventData> AddMapEvent(int32_t id, int32_t type, int32_t state) {
    auto event = std::make_shared<MapEventData>();
    event->id_ = id;
    event->type_ = type;
    event->state_ = state;
    Put(App().mapEventData_, id, event);
    return event;
  }

  // Reads the shown events through GetEventId, not the stored eventId_, so an overwrite in force
  // on the field is part of the result.
  static Cells Events(const Field& field, int32_t yi) {
    Cells out;
    for (const auto& chip : field.mapchips_[static_cast<size_t>(yi)]) out.push_back(chip->GetEventId());
    return out;
  }

  std::shared_ptr<AreaData> area_ = std::make_shared<AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
};

// The expected numbers fit x = 30 * xi - 8 * yi and y = 16 * yi: each row is shifted 8 points left
// of the one above. Cell (2, 3) thus has its corner at 60 - 24 = 36 and 48.
TEST_F(FieldMap, CellPositionsAndLocationsRoundTripDownToTheMapsReach) {
  for (int32_t yi = -100; yi <= 60; ++yi) {
    for (int32_t xi = -100; xi <= 100; ++xi) {
      const auto corner = Field::GetCellPosition(xi, yi);
      // Rows further down are shifted left, past the reach of the map. In row 60 column -100
      // starts at -3000 - 480 = -3480 and is skipped; the first column kept there is -84, whose
      // corner is exactly -3000.
      if (corner[0] < -3000 || corner[1] < -1600) continue;
      const auto back = Field::GetCellLocation(corner[0], corner[1]);
      ASSERT_EQ(back, (std::array<int32_t, 2>{xi, yi})) << "corner " << corner[0] << "," << corner[1];
      const auto centre = Field::GetCellCenter(xi, yi);
      // The centre has to fall in the same cell as the corner, although the rows are slanted.
      EXPECT_EQ(Field::GetCellLocation(centre[0], centre[1]), back);
      // The left neighbour of the first column of the reach lies off it.
      if (xi > -100) {
        // A cell owns its left edge, and the point just before it belongs to the neighbour, so
        // cells in a row neither overlap nor leave a gap.
        EXPECT_EQ(Field::GetCellLocation(corner[0] - 1, corner[1]), (std::array<int32_t, 2>{xi - 1, yi}));
      }
    }
  }
  EXPECT_EQ(Field::GetCellLocation(-2200, -1600), (std::array<int32_t, 2>{-100, -100}));
  EXPECT_EQ(Field::GetCellLocation(-3000, 0), (std::array<int32_t, 2>{-100, 0}));
  EXPECT_EQ(Field::GetCellPosition(2, 3), (std::array<int32_t, 2>{36, 48}));
  EXPECT_EQ(FieldChip(2, 3).x_, 36);
  EXPECT_EQ(FieldChip(2, 3).y_, 48);
}

TEST_F(FieldMap, TheGridHoldsItsCellsStartGoalTownAndView) {
  stage_->timeLimit_ = 33;
  // The top row has a way at column 1 and the middle row is made of ways and blanks, so the grid
  // is 5 by 3 but holds nine cells.
  const auto field = Build({"S-oRB", ".=.=.", "GoTYo"});
  EXPECT_EQ(field->GetWidth(), 5);
  EXPECT_EQ(field->GetHeight(), 3);
  EXPECT_EQ(field->startPoint_, (Point{{0, 0}}));
  EXPECT_EQ(field->GetMapChip(0, 0)->eventId_, -1) << "the start cell carries no event";
  EXPECT_EQ(field->goalPoint_, (Point{{0, 2}}));
  // goal_ and goalPoint_ are found by different rules. The boss at (4, 0) is passed over here
  // because the goal cell comes later in row order.
  EXPECT_EQ(field->goal_, field->GetMapChip(0, 2)) << "the last boss or goal cell in row order";
  EXPECT_TRUE(field->isTown_);
  EXPECT_EQ(field->timeLimit_, 33);
  EXPECT_EQ(field->turn_, 1);
  EXPECT_EQ(field->overwriteCell_, Field::OVERWRITE_NONE);
  std::vector<std::array<int32_t, 2>> cells;
  for (const auto& chip : field->cellList_) cells.push_back({chip->xi_, chip->yi_});
  // The list runs row by row and leaves out ways and blanks: (1, 0) is missing and the middle row
  // adds nothing.
  EXPECT_EQ(cells, (std::vector<std::array<int32_t, 2>>{{0, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}));
  // The last cell (4, 2) has its corner at (104, 32).
  EXPECT_EQ(field->view_, (std::array<int32_t, 4>{0, 0, 126, -12}));
  // A way is never a cell, has no frame, and shows its own event.
  const auto way = field->GetMapChip(1, 1);
  EXPECT_TRUE(way->IsWay());
  EXPECT_FALSE(way->IsCell());
  EXPECT_EQ(way->GetCellFrame(), -1);
  // The map letters gave this way no event, so one is stored by hand to show that GetEventId hands
  // it out.
  way->eventId_ = FieldChip::EVENT_BLUE;
  EXPECT_EQ(way->GetEventId(), FieldChip::EVENT_BLUE);
  EXPECT_EQ(Events(*field, 2), (Cells{2, -1, 7, 5, -1}));
  EXPECT_EQ(field->GetMapChip(5, 0), nullptr);
  EXPECT_EQ(field->GetMapChip(0, -1), nullptr);
  // Cell (2, 1) has its corner at 60 - 8 = 52 and 16, and the point lies 5 right and 3 below it.
  // The place is blank in the map, yet it has a chip that can be found.
  EXPECT_EQ(field->GetMapChipFromPosition(52 + 5, 16 + 3), field->GetMapChip(2, 1));
  EXPECT_EQ(field->GetMapChip(2, 2)->field_.lock(), field);
}

// goalPoint_ prefers a goal cell and takes a boss cell when there is none; goal_ takes whichever
// of the two kinds comes last. In the first map they differ: the point is the goal at (2, 0), the
// cell is the boss at (2, 1). With neither kind, the point is empty and the cell null.
TEST_F(FieldMap, TheGoalPointFallsBackOnTheBoss) {
  struct Case {
    std::vector<std::string> map;
    Point goalPoint;
    std::optional<std::array<int32_t, 2>> goal;
  };
  const std::vector<Case> cases = {
      {{"SoG", "ooB"}, Point{{2, 0}}, std::array<int32_t, 2>{2, 1}},
      {{"SBo", "ooo"}, Point{{1, 0}}, std::array<int32_t, 2>{1, 0}},
      {{"Soo", "ooo"}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto field = Build(c.map);
    EXPECT_EQ(field->goalPoint_, c.goalPoint) << c.map[0];
    if (c.goal) {
      EXPECT_EQ(field->goal_, field->GetMapChip((*c.goal)[0], (*c.goal)[1])) << c.map[0];
    } else {
      EXPECT_EQ(field->goal_, nullptr) << c.map[0];
    }
  }
}

// The link numbers are directions: 0 up, 1 right, 2 down, 3 left. In column 0 the = way joins the
// cells above and below it. The - way in column 1 does not, and neither do the cells that touch
// directly in column 2.
TEST_F(FieldMap, UpAndDownLinkOnlyThroughRouteOneWays) {
  const auto field = Build({"ooo.", "=-o.", "ooo."});
  // Indexed by row, then column. Links need not be mutual: (0, 0) lists 2 towards the = way below
  // it, while that way lists 1 and not 0.
  const std::vector<std::vector<Cells>> links = {
      {{1, 2}, {1, 3}, {3}, {}},
      {{1}, {1, 3}, {3}, {}},
      {{0, 1}, {1, 3}, {3}, {}},
  };
  for (int32_t yi = 0; yi < 3; ++yi) {
    for (int32_t xi = 0; xi < 4; ++xi) {
      EXPECT_EQ(field->GetMapChip(xi, yi)->link_, links[static_cast<size_t>(yi)][static_cast<size_t>(xi)])
          << xi << "," << yi;
    }
  }
}

// One open side gives 1000, no open side 0, and a place the path runs through 100. The two rows
// with 100 are the ways at (1, 0) and (1, 1), so the ratio is defined for ways as well as cells.
TEST_F(FieldMap, TreasureRatiosFollowTheCellsShape) {
  const auto field = Build({"o-o.o", ".=...", ".o..."});
  struct Case {
    int32_t xi, yi, ratio;
    const char* shape;
  };
  for (const Case& c : {Case{0, 0, 1000, "dead end"}, Case{4, 0, 0, "isolated"}, Case{1, 0, 100, "corridor"},
                        Case{1, 1, 100, "corridor down"}, Case{2, 0, 1000, "dead end left"},
                        Case{1, 2, 1000, "dead end at the bottom"}}) {
    EXPECT_EQ(field->GetMapChip(c.xi, c.yi)->GetTreasureRatio(), c.ratio) << c.shape;
  }
}

TEST_F(FieldMap, AnOverwriteShowsOnEventlessAndColourCellsOnly) {
  AddMapEvent(3, MapEventData::TYPE_EVENT, MapEventData::STATE_FINDED);
  const auto field = Build({"oRYUETB3o", "=........"});
  // This cell has no event either, like the first one, so the flag is all that tells them apart:
  // under the overwrite the first turns yellow and this one stays at -1.
  field->GetMapChip(8, 0)->overwritable_ = false;  // an erased event
  field->GetMapChip(0, 1)->eventId_ = -1;
  EXPECT_EQ(Events(*field, 0), (Cells{-1, 4, 5, 6, 0, 7, 1, 103, -1}));
  Cells frames;
  for (const auto& chip : field->mapchips_[0]) frames.push_back(chip->GetCellFrame());
  // The frames stand for the colour cells: 2 for red, 3 for yellow, 1 for blue. The other kinds of
  // cell in the row get 0, whereas a way gives -1.
  EXPECT_EQ(frames, (Cells{0, 2, 3, 1, 0, 0, 0, 0, 0}));

  field->overwriteCell_ = FieldChip::EVENT_YELLOW;
  // The eventless cell and the three colours turn to 5. The enemy, the town, the boss and map
  // event 103 keep their own events, since an overwrite must not hide them.
  EXPECT_EQ(Events(*field, 0), (Cells{5, 5, 5, 5, 0, 7, 1, 103, -1}));
  EXPECT_EQ(field->GetMapChip(0, 1)->GetEventId(), -1) << "a way is no cell";
  frames.clear();
  for (const auto& chip : field->mapchips_[0]) frames.push_back(chip->GetCellFrame());
  // The frame follows the event shown, so the first four cells change together; the stored events
  // are untouched.
  EXPECT_EQ(frames, (Cells{3, 3, 3, 3, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(field->GetMapChip(0, 0)->CheckEventFalg(FieldChip::EVENTFLAG_OVERWRITE));
}

// Each digit is one fate. Battle 0 is finished and vanishes, check point 1 stays although
// finished, casket 2 waits for bells, event 3 is shown, and 4 has no record and leaves a plain
// cell.
TEST_F(FieldMap, MapEventsStayGoOrWaitForBells) {
  AddMapEvent(0, MapEventData::TYPE_BATTLE, MapEventData::STATE_FINISH);
  AddMapEvent(1, MapEventData::TYPE_CHECKPOINT, MapEventData::STATE_FINISH);
  AddMapEvent(2, MapEventData::TYPE_CASKET, MapEventData::STATE_UNFINDED)->bell_ = 2;
  const auto found = AddMapEvent(3, MapEventData::TYPE_EVENT, MapEventData::STATE_UNFINDED);
  found->flag_ = MapEventData::FLAG_FORCE_STOP;
  // One bell is used and casket 2 asks for two, so its cell shows -1 and keeps 102 in
  // reservedEventId_ for later.
  stage_->bellUseNum_ = 1;
  const auto field = Build({"01234"});
  EXPECT_EQ(Events(*field, 0), (Cells{-1, 101, -1, 103, -1})) << "map event 4 is not in the table";
  EXPECT_EQ(field->GetMapChip(2, 0)->reservedEventId_, 102);

  const auto checkpoint = field->GetMapChip(1, 0);
  const auto event = field->GetMapChip(3, 0);
  EXPECT_FALSE(checkpoint->CheckEventFalg(FieldChip::EVENTFLAG_RADER)) << "finished";
  EXPECT_FALSE(checkpoint->CheckForceStop());
  EXPECT_TRUE(event->CheckEventFalg(FieldChip::EVENTFLAG_RADER));
  EXPECT_FALSE(event->CheckEventFalg(FieldChip::EVENTFLAG_SURPRISE)) << "a map event answers the radar only";
  EXPECT_TRUE(event->CheckForceStop());
  EXPECT_TRUE(event->CheckSurprise());
  // Opening the cell also writes to the event record, which the app's table shares: the state
  // moves from unfound to found.
  event->Open();
  EXPECT_EQ(found->state_, MapEventData::STATE_FINDED);
  // The forced stop is taken away first, so the check that follows sees a map event with no flags
  // whose cell has begun to open.
  found->flag_ = 0;
  EXPECT_FALSE(event->CheckSurprise()) << "opening";
}

TEST_F(FieldMap, OpeningClearsTheFogAndMarksTheSourceSeen) {
  const auto field = Build({"oEG", "oDo"});
  const auto enemy = field->GetMapChip(1, 0);
  EXPECT_EQ(enemy->blind_, 100);
  EXPECT_TRUE(enemy->CheckSurprise());
  enemy->Open();
  // Open() starts the clearing by taking one step from 100 to 99; it does not clear the fog by
  // itself. Passing true, as for the goal below, goes to 0 at once.
  EXPECT_EQ(enemy->blind_, 99);
  // The seen-cell map is indexed by row, then column, so cell (1, 0) is entry [0][1]. It is marked
  // as soon as the opening starts, and its neighbour stays 0.
  EXPECT_EQ(stage_->visibleMapChips_[0][1], game::StageData::VISIBLE_CELL);
  EXPECT_EQ(stage_->visibleMapChips_[0][0], 0);
  EXPECT_FALSE(enemy->CheckSurprise());
  enemy->blind_ = 0;
  enemy->Open();
  EXPECT_EQ(enemy->blind_, 0) << "an opened cell stays open";
  const auto goal = field->GetMapChip(2, 0);
  goal->Open(true);
  EXPECT_EQ(goal->blind_, 0);
  EXPECT_TRUE(goal->CheckForceStop());

  // An enemy cell stops the squad only while a group stands on it.
  EXPECT_FALSE(enemy->CheckForceStop());
  // The enemy event alone is not enough to stop the squad; the answer turns on the group pointer,
  // which is set here by hand.
  const auto group = EmptyGroup(game::FieldGroup::TYPE_ENEMY);
  enemy->group_ = group;
  EXPECT_TRUE(enemy->CheckForceStop());

  // A hidden drop surprises until the cell is fully open.
  const auto drop = field->GetMapChip(1, 1);
  // The cell's own event is removed so that the drop alone can cause the surprise. In the option
  // list the second and third numbers are the column and row, here (1, 1).
  drop->eventId_ = -1;
  drop->fieldDropItem_ = std::make_shared<game::DataPack>();
  drop->fieldDropItem_->SetOption(std::vector<int32_t>{1, 1, 1, -1, 1});
  // At 99 the enemy cell above had already stopped surprising, but a drop still does; it takes a
  // value of 0 to end it.
  drop->blind_ = 99;
  EXPECT_TRUE(drop->CheckSurprise());
  drop->blind_ = 0;
  EXPECT_FALSE(drop->CheckSurprise());
}

// A row starts with the creature's id, has the rare mark in its fourth number, and gives the
// weights by stage from the fifth on. Stage 1 reads the sixth number: 20 for creature 0, and 7 for
// creature 1, which goes to the rare array.
TEST_F(FieldMap, EncounterWeightsComeFromTheStagesColumn) {
  stage_->stageNo_ = 1;
  // Creature 2 has a single weight, and stage 1 still gets 40 from it, so a short row falls back
  // on its last number. The row with id -1 adds no weight to either array.
  area_->creatures_ = game::IntTable{IntArray{0, -1, -1, 0, 10, 20, 30}, IntArray{1, -1, -1, 1, 5, 7},
                                     IntArray{-1, -1, -1, 0, 99, 99}, IntArray{2, -1, -1, 0, 40},
                                     IntArray{9, -1, -1, 0, 50, 50}};
  testsupport::ConsoleCapture console;
  // Log lines are printed for the length of the build alone; the capture has to exist before that
  // to catch them.
  orvel::Log::IsPrinting = true;
  const auto field = Build({"So"});
  orvel::Log::IsPrinting = false;
  EXPECT_EQ(field->creatureRatio_, (Cells{20, 0, 40, 0}));
  EXPECT_EQ(field->creatureRatioRare_, (Cells{0, 7, 0, 0}));
  EXPECT_EQ(field->creatureNum_, (Cells{0, 0, 0, 0}));
  EXPECT_EQ(field->creaturesDefeat_, (Cells{0, 0, 0, 0}));
  EXPECT_TRUE(console.Contains(u"creature 9")) << "a creature off the table is skipped with a log line";
}

// Each fault is placed so that good data follows it: a bad row, record or drop must cost no more
// than itself, and the build goes on to the end.
TEST_F(FieldMap, MapDataThatDoesNotFitIsSkippedWithALogLine) {
  SetMap({"oEo", "oo", "ooo"});
  stage_->expandMap_[2][1] = IntArray{0, 2};               // a short record
  // The source packs two coordinates into one number, 7 in the high byte and 2 in the low one. The
  // map is three by three, so 7 falls outside; the cell itself is still built, only without a
  // source.
  stage_->expandMap_[2][2][game::StageData::MC_SRC] = (7 << 8) | 2;  // off the seen-cell map
  auto on = std::make_shared<game::DataPack>();
  on->SetOption(std::vector<int32_t>{1, 2, 0, -1, 1});
  auto off = std::make_shared<game::DataPack>();
  off->SetOption(std::vector<int32_t>{1, 9, 9, -1, 1});
  // The drop that lies off the grid comes first, which shows that skipping it does not end the
  // loop before the good one at (2, 0).
  stage_->fieldDropItems_ = {off, on};
  testsupport::ConsoleCapture console;
  orvel::Log::IsPrinting = true;
  // The build without rows is needed here, as writing the letters again would wipe out the records
  // damaged above.
  const auto field = Build();
  orvel::Log::IsPrinting = false;

  ASSERT_EQ(field->GetHeight(), 3);
  // The blank row still has its chips, with route -1, so code that walks the grid finds an object
  // at each place.
  for (const auto& chip : field->mapchips_[1]) EXPECT_EQ(chip->route_, -1) << "the ragged row is left blank";
  // Row 2 stands at 2 * 16 = 32. Had the bad row been dropped and not left blank, this would be
  // 16.
  EXPECT_EQ(field->GetMapChip(0, 2)->y_, 32) << "later rows keep their place";
  EXPECT_EQ(field->GetMapChip(0, 2)->src_, (Point{{0, 2}}));
  EXPECT_EQ(field->GetMapChip(1, 2)->route_, -1);
  EXPECT_FALSE(field->GetMapChip(2, 2)->src_.has_value());
  EXPECT_TRUE(field->GetMapChip(2, 2)->IsCell());
  EXPECT_EQ(field->GetMapChip(2, 0)->eventId_, FieldChip::EVENT_DROP);
  EXPECT_EQ(field->GetMapChip(2, 0)->fieldDropItem_, on);
  for (const char16_t* line : {u"row 1", u"short record at 1,2", u"source off the seen-cell map at 2,2",
                               u"a drop off the grid"}) {
    EXPECT_TRUE(console.Contains(line)) << orvel::String(line).ToUtf8();
  }
}

TEST_F(FieldMap, TheTownsRestockedGoodsAndAChallengesStartAndGroundAndLevel) {
  auto town = std::make_shared<game::TownData>();
  town->field_ = 0;
  // The second number of a row marks goods that are restocked: items 5 and 7 get their bought
  // count set back to 0, while item 6 keeps its 4.
  town->items_ = game::IntTable{IntArray{5, 1}, IntArray{6, 0}, IntArray{7, 1}};
  town->buyItemNum_ = IntArray{3, 4, 2};
  App().townData_ = sys::Array<std::shared_ptr<game::TownData>>{town};
  AddMapEvent(2, MapEventData::TYPE_CHECKPOINT, MapEventData::STATE_FINDED);
  // The saved check point is set before both builds, so the area's type alone decides whether the
  // start moves from (0, 0) to (2, 0).
  App().save_->ints[game::AppData::SAVEI_CHALLENGE_STARTPOINT] = 2;
  stage_->bellUseNum_ = 1;
  stage_->level_ = 7;
  const auto normal = Build({"So2"});
  EXPECT_EQ(normal->GetTown(), town);
  EXPECT_EQ(std::vector<int32_t>(town->buyItemNum_.begin(), town->buyItemNum_.end()), (Cells{0, 4, 0}));
  EXPECT_EQ(normal->startPoint_, (Point{{0, 0}})) << "only a challenge stage starts at its saved check point";
  // 7 for the stage plus 2 for the one bell used gives 9.
  EXPECT_EQ(normal->GetLevel(), 9) << "the stage's level, two up for its bell";
  EXPECT_EQ(normal->GetGroundArea(), game::FieldUnit::AREA_LAND);

  area_->type_ = AreaData::TYPE_CHALLENGE;
  // The area stays a meadow. A challenge takes its ground from the stage's own landform, so the
  // sea here turns the ground from land to marine.
  stage_->chalLandform_ = AreaData::LANDFORM_SEA;
  const auto challenge = Build({"So2"});
  EXPECT_EQ(challenge->startPoint_, (Point{{2, 0}}));
  EXPECT_EQ(challenge->GetGroundArea(), game::FieldUnit::AREA_MARINE);
}

TEST_F(FieldMap, SpeakersOfACellsScripts) {
  auto talker = std::make_shared<game::Character>(2);
  auto mayor = std::make_shared<game::Character>(4);
  Put(App().characters_, 2, talker);
  Put(App().characters_, 4, mayor);
  AddMapEvent(1, MapEventData::TYPE_EVENT, MapEventData::STATE_FINDED)->chara_ = 2;
  AddMapEvent(2, MapEventData::TYPE_EVENT, MapEventData::STATE_FINDED);
  auto town = std::make_shared<game::TownData>();
  town->field_ = 0;
  town->chara_ = 4;
  App().townData_ = sys::Array<std::shared_ptr<game::TownData>>{town};
  App().characters_[2]->planeModel_ = -1;  // no aircraft: nobody stands on the cell
  const auto field = Build({"1TE2"});
  // A reference into the save, so each script run below can be seen writing the speaker. It is set
  // back to -1 where a leftover value could pass for a new one.
  int32_t& talk = App().save_->ints[game::AppData::SAVEI_TALK_CHARA];
  // The table does nothing when run, which leaves the choice of the speaker as the one effect to
  // observe.
  const game::IntTable none{IntArray{-1}};  // a row of no command

  talk = -1;
  field->GetMapChip(0, 0)->ExecuteScript(none);
  EXPECT_EQ(talk, 2);
  field->GetMapChip(1, 0)->ExecuteScript(none);
  EXPECT_EQ(talk, 4);

  const auto group = EmptyGroup(game::FieldGroup::TYPE_ENEMY);
  auto beast = std::make_shared<game::Fighter>();
  beast->creature_ = App().creatureData_[3];
  group->mainUnit_ = PlaceUnit(group, 0, beast, game::FieldUnit::TYPE_ENEMY);
  // Column 2 is an enemy cell, and column 3 a map event that names no character. With the same
  // group on both, each has to answer with the group's creature.
  for (const int32_t xi : {2, 3}) {
    talk = -1;
    field->GetMapChip(xi, 0)->group_ = group;
    field->GetMapChip(xi, 0)->ExecuteScript(none);
    // Creature 3 is written as 10003, which keeps creatures apart from character numbers such as 2
    // and 4.
    EXPECT_EQ(talk, 10003) << "the group's creature speaks, also on a map event without character";
  }
}

// Adds a squad of one and a character who stands on the cell of map event 0. The four models are
// set up so that a single one, model 3, fits a joining character; changing a number here can
// change that choice.
class FieldMapCharacters : public FieldMap {
 protected:
  void SetUp() override {
    FieldMap::SetUp();
    // Model 0 the squad's, weak against the ground; 1 the character's;
    // 2 and 3 sold in the shop, 2 dearer than the character's.
    AddModel(0, [](game::AirplaneData& m) { m.speck_[game::AirplaneData::SPECK_TO_GROUND] = 50; });
    AddModel(1, [](game::AirplaneData& m) {
      m.speck_[game::AirplaneData::SPECK_TO_GROUND] = 20;
      m.appearTechnology_ = sys::Array<int8_t>{5};
    });
    // Model 2 is the strongest against the ground but has technology 7, above the 5 of the
    // character's own model, so it must be refused although it comes first in the table.
    AddModel(2, [](game::AirplaneData& m) {
      m.shopSale_ = true;
      m.speck_[game::AirplaneData::SPECK_TO_GROUND] = 150;
      m.appearTechnology_ = sys::Array<int8_t>{7};
    });
    // Technology 3 is within the character's 5 and 120 is strong enough, so the search should end
    // here.
    AddModel(3, [](game::AirplaneData& m) {
      m.shopSale_ = true;
      m.speck_[game::AirplaneData::SPECK_TO_GROUND] = 120;
      m.appearTechnology_ = sys::Array<int8_t>{3};
    });
    lead_ = std::make_shared<game::Character>(0);
    lead_->plane_ = std::make_shared<game::Airplane>(App().airplaneData_[0]);
    App().battleTeam_[0] = lead_;
    chara_ = std::make_shared<game::Character>(1);
    chara_->planeModel_ = 1;
    Put(App().characters_, 1, chara_);
    event_ = AddMapEvent(0, MapEventData::TYPE_CHARA, MapEventData::STATE_FINDED);
    event_->chara_ = 1;
  }
  std::shared_ptr<game::Character> lead_;
  std::shared_ptr<game::Character> chara_;
  std::shared_ptr<MapEventData> event_;
};

TEST_F(FieldMapCharacters, TheFieldOwnsTheCharacterStandingOnItsCell) {
  auto field = Build({"S0"});
  ASSERT_EQ(field->allUnitList_.size(), 1u);
  // Held weakly, so that the test does not keep the unit alive and can see the field let go of it.
  const std::weak_ptr<game::FieldUnit> unit = field->allUnitList_[0];
  // This pointer, on the other hand, keeps the chip alive past Dispose, so its own links can be
  // checked after the field has dropped it.
  const auto chip = field->GetMapChip(1, 0);
  EXPECT_EQ(chip->charaUnit_.lock(), unit.lock());
  EXPECT_EQ(unit.lock()->type_, game::FieldUnit::TYPE_OTHER);
  ASSERT_TRUE(unit.lock()->fighter_);
  EXPECT_EQ(unit.lock()->fighter_->pilot_, chara_);
  EXPECT_EQ(chara_->planeModel_, 1) << "a character that does not join keeps its model";

  field->Dispose();
  EXPECT_TRUE(field->mapchips_.empty());
  EXPECT_TRUE(field->cellList_.empty());
  EXPECT_TRUE(unit.expired()) << "the cell only points to the field's unit";
  EXPECT_TRUE(chip->charaUnit_.expired());
  // Drops the test's last hold on the field. Had the chip owned its field, the two would keep each
  // other alive and field_ would not expire.
  field.reset();
  EXPECT_TRUE(chip->field_.expired()) << "a cell keeps no field alive";
}

TEST_F(FieldMapCharacters, AJoiningCharacterTakesAModelThatCoversTheSquadsWeakness) {
  // The join command in the success script, with character 1 as its argument, is what makes the
  // build fit a new model; the same event without it leaves the model alone.
  event_->successScript_ = game::IntTable{IntArray{game::EventData::SCR_PARTY_JOIN, 1}};
  // The field itself is not needed: the build's write to the character's record is the result
  // under test.
  Build({"S0"});
  EXPECT_EQ(chara_->planeModel_, 3) << "the first shop model, no dearer, strong against the ground";

  // A squad strong at both keeps the character's model.
  chara_->planeModel_ = 1;
  // The squad's 50 against the ground was the weakness. With 100 in both values nothing is left to
  // cover, so the character keeps model 1 although the event still lets it join.
  App().airplaneData_[0]->speck_[game::AirplaneData::SPECK_TO_GROUND] = 100;
  App().airplaneData_[0]->speck_[game::AirplaneData::SPECK_TO_AIR] = 100;
  Build({"S0"});
  EXPECT_EQ(chara_->planeModel_, 1);
}

// A field built for a worker keeps its writes to the town and to the
// characters until the UI thread hands it over, and builds what a field
// built at once builds: the character flies the fitted model already, also
// where it stands on two cells.
TEST_F(FieldMapCharacters, AHeldFieldWritesTheTownAndTheCharacterOnlyAtItsHandOver) {
  event_->successScript_ = game::IntTable{IntArray{game::EventData::SCR_PARTY_JOIN, 1}};
  auto town = std::make_shared<game::TownData>();
  town->field_ = 0;
  town->items_ = game::IntTable{IntArray{5, 1}, IntArray{6, 0}};
  App().townData_ = sys::Array<std::shared_ptr<game::TownData>>{town};
  // Copies the counts as they are at the moment of the call, into a type that can be compared with
  // a plain list.
  const auto counts = [&town] { return Cells(town->buyItemNum_.begin(), town->buyItemNum_.end()); };
  // Reads the model from the unit's aircraft and not from the character's record, since the two
  // differ while writes are held: the units fly 3 and the record still says 1.
  const auto models = [](const Field& field) {
    Cells out;
    for (const auto& unit : field.allUnitList_) out.push_back(unit->fighter_->airplane_->GetData()->id_);
    return out;
  };
  // The same event stands on two cells, so one character gets two units. The second is built while
  // the record still names the old model.
  SetMap({"S00"});

  town->buyItemNum_ = IntArray{3, 4};
  auto held = std::make_shared<Field>();
  // Must be set before Init, because the town and character writes fall due during the build.
  held->holdWrites_ = true;
  held->Init(area_, stage_);
  EXPECT_EQ(chara_->planeModel_, 1) << "the character's record waits for the hand-over";
  EXPECT_EQ(counts(), (Cells{3, 4})) << "so do the town's counts";
  // A second unit built from the unchanged record would fly model 1 and give 3, 1; the fitted
  // model has to be remembered within the field.
  EXPECT_EQ(models(*held), (Cells{3, 3})) << "both of its units fly the fitted model";
  held->HandOver();
  EXPECT_EQ(chara_->planeModel_, 3);
  EXPECT_EQ(counts(), (Cells{0, 4}));
  // What was handed over is written once.
  chara_->planeModel_ = 1;
  town->buyItemNum_ = IntArray{3, 4};
  // Both records were put back by hand just above. A second hand-over that repeated its writes
  // would bring back 3 and 0, 4.
  held->HandOver();
  EXPECT_EQ(chara_->planeModel_, 1);
  EXPECT_EQ(counts(), (Cells{3, 4}));

  const auto direct = Build();
  EXPECT_EQ(chara_->planeModel_, 3) << "a field built at once writes as it builds";
  EXPECT_EQ(counts(), (Cells{0, 4}));
  // The direct build starts from the same records as the held one, so equal models show that
  // holding the writes changes their time and not the field.
  EXPECT_EQ(models(*direct), models(*held));
}

// The demo content's stage of every cell kind, built as a sortie's field.
class FieldMapDemo : public ScriptWorld {};

TEST_F(FieldMapDemo, TheDemoStageOfEveryCellKindBuildsThemAll) {
  democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
  std::shared_ptr<game::StageData> stage;
  // Table slots can be null and are passed over; the ASSERT after the loop ends the test if no
  // stage has the name.
  for (const auto& s : App().stageData_) {
    if (s && s->name_ == orvel::String(u"平原の全景")) stage = s;
  }
  ASSERT_TRUE(stage);
  const auto area = stage->GetArea();
  ASSERT_TRUE(area);
  EXPECT_EQ(area->baseLandform_, AreaData::LANDFORM_MEADOW);
  auto field = std::make_shared<Field>();
  field->Init(area, stage);
  std::set<int32_t> kinds;
  int32_t deadEnds = 0;
  for (const auto& chip : field->cellList_) {
    // Map events are numbered upwards from MAP_EVENT_BASE, and the minimum folds them into one
    // kind, so the set does not depend on which events the stage uses.
    kinds.insert(std::min(chip->GetEventId(), FieldChip::MAP_EVENT_BASE));
    // The comparison adds 1 for a dead end and 0 otherwise.
    deadEnds += chip->GetTreasureRatio() == 1000;
  }
  EXPECT_EQ(kinds, (std::set<int32_t>{-1, 0, 1, 2, 4, 5, 6, 7, 8, 9, FieldChip::MAP_EVENT_BASE}));
  ASSERT_TRUE(field->startPoint_);
  EXPECT_EQ(field->GetMapChip((*field->startPoint_)[0], (*field->startPoint_)[1])->eventId_, -1);
  ASSERT_TRUE(field->goalPoint_);
  EXPECT_EQ(field->GetMapChip((*field->goalPoint_)[0], (*field->goalPoint_)[1])->eventId_, FieldChip::EVENT_GOAL);
  EXPECT_TRUE(field->isTown_);
  EXPECT_GE(deadEnds, 2) << "the start, the goal and the rescue end their paths";
  // Every cell of the stage's map is a real cell, linked to its neighbours
  // through ways.
  EXPECT_EQ(field->cellList_.size(), 11u);
  for (const auto& chip : field->cellList_) EXPECT_FALSE(chip->link_.empty());
}

// The cells of the shortest walk over linked chips from one cell to
// another (ways cost nothing and are left out), both ends included; empty
// when the goal cannot be reached.
std::vector<std::shared_ptr<FieldChip>> ShortestWalk(const Field& field, const std::shared_ptr<FieldChip>& from,
                                                     const std::shared_ptr<FieldChip>& to) {
  // Serves as the record of visited cells and as the way back. The start has no predecessor, and
  // its null entry is what ends the walk back.
  std::map<const FieldChip*, std::shared_ptr<FieldChip>> cameFrom{{from.get(), nullptr}};
  std::vector<std::shared_ptr<FieldChip>> frontier{from};
  // The list grows while it is read, so it is walked by index. Cells come out in order of
  // distance, which is why the first arrival at a cell is along a shortest walk.
  for (size_t i = 0; i < frontier.size(); ++i) {
    // A copy and not a reference, as the push_back below may move the vector's storage.
    const auto chip = frontier[i];
    for (const int32_t d : chip->link_) {
      const auto& step = AppData::DIRECT1[d];
      auto next = field.GetMapChip(chip->xi_ + step[0], chip->yi_ + step[1]);
      while (next && next->IsWay()) next = field.GetMapChip(next->xi_ + step[0], next->yi_ + step[1]);
      // A step ends here off the grid, on a blank place or on a cell already reached. Replacing an
      // earlier entry could lengthen the walk or close it into a loop.
      if (!next || !next->IsCell() || cameFrom.count(next.get())) continue;
      cameFrom[next.get()] = chip;
      frontier.push_back(next);
    }
  }
  // Tested with count, because reading the map with [] would insert a null entry and make an
  // unreachable goal look like a walk of one cell.
  if (!cameFrom.count(to.get())) return {};
  std::vector<std::shared_ptr<FieldChip>> walk;
  // Follows the predecessors from the goal and puts each in front, so the walk reads from start to
  // goal. When both ends are the same cell it holds that one cell.
  for (auto at = to; at; at = cameFrom[at.get()]) walk.insert(walk.begin(), at);
  return walk;
}

// The demo content's short forest trail: a start, a goal, one blue cell
// and one locked chest on the way between them, nothing that fights and
// no raids, so a sortie there is walked with a few move cards.
TEST_F(FieldMapDemo, TheDemoForestTrailLeadsPastABlueCellAndALockedChestToTheGoal) {
  democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
  std::shared_ptr<game::StageData> stage;
  for (const auto& s : App().stageData_) {
    if (s && s->name_ == orvel::String(u"森の小径")) stage = s;
  }
  ASSERT_TRUE(stage);
  const auto area = stage->GetArea();
  ASSERT_TRUE(area);
  EXPECT_EQ(area->baseLandform_, AreaData::LANDFORM_FOREST);
  // An area's first stage in table order is the one a new game finds.
  bool follows = false;
  // Looks at the slots before the stage's own, taking its id as its index in the table, for one of
  // the same area.
  for (int32_t i = 0; i < stage->id_; ++i) follows = follows || (App().stageData_[i] && App().stageData_[i]->area_ == stage->area_);
  EXPECT_TRUE(follows) << "the forest's gate stays its first stage";
  // Raids: every encounter threshold of the stage is -1, and the stage
  // scatters no events over its cells.
  ASSERT_GT(stage->encount_.Length(), 0);
  // The length is asserted first, since a loop over an empty array would pass without testing a
  // threshold.
  for (const int32_t threshold : stage->encount_) EXPECT_EQ(threshold, -1);
  EXPECT_EQ(stage->distribution_.Length(), 0);

  auto field = std::make_shared<Field>();
  field->Init(area, stage);
  EXPECT_TRUE(field->groups_.empty()) << "no cell holds an enemy group";
  EXPECT_EQ(field->cellList_.size(), static_cast<size_t>(stage->cellsNum_));
  std::shared_ptr<FieldChip> blue, chest;
  int32_t blues = 0, events = 0;
  for (const auto& chip : field->cellList_) {
    const int32_t id = chip->eventId_;
    EXPECT_TRUE(id != FieldChip::EVENT_ENEMY && id != FieldChip::EVENT_BOSS) << chip->xi_ << "," << chip->yi_;
    EXPECT_EQ(chip->reservedEventId_, -1) << "no event waits for bells";
    if (id == FieldChip::EVENT_BLUE) {
      ++blues;
      // Keeps the last match; the count checked after the loop makes sure that it is the sole one.
      // The same holds for the chest.
      blue = chip;
    }
    if (id >= FieldChip::MAP_EVENT_BASE) {
      ++events;
      chest = chip;
    }
  }
  EXPECT_EQ(blues, 1);
  ASSERT_EQ(events, 1);
  ASSERT_TRUE(blue);

  // The chest: a casket whose lock a die must open, holding an item of the
  // items table, with no battle.
  const auto event = FieldChip::GetMapEvent(chest->eventId_);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->type_, MapEventData::TYPE_CASKET);
  EXPECT_FALSE(event->IsBattle());
  // The lock number has to lie from 2 to 6: at 1 every throw would open it, and at 7 none would.
  EXPECT_GE(event->dice_, 2) << "a lock that a throw of the die can fail";
  EXPECT_LE(event->dice_, 6) << "a lock that a throw of the die can open";
  EXPECT_EQ(event->flag_ & MapEventData::FLAG_FORCE_SUCCESS, 0) << "the die decides";
  // Unpacks the packed prize: entry 0 is the kind of thing and entry 3 its index in the table of
  // that kind, used below for the items.
  const auto prize = AppData::UnpackElementsInfo(event->item_);
  ASSERT_TRUE(prize);
  EXPECT_EQ((*prize)[0], AppData::ELEMENT_ITEM);
  const auto& items = App().itemData_;
  // The range is tested before the slot is read, and the slot must not be null either.
  EXPECT_TRUE((*prize)[3] >= 0 && (*prize)[3] < items.Length() && items[(*prize)[3]]) << (*prize)[3];
  EXPECT_GE(event->itemNum_, 1);

  ASSERT_TRUE(field->startPoint_);
  ASSERT_TRUE(field->goalPoint_);
  const auto start = field->GetMapChip((*field->startPoint_)[0], (*field->startPoint_)[1]);
  const auto goal = field->GetMapChip((*field->goalPoint_)[0], (*field->goalPoint_)[1]);
  ASSERT_TRUE(start && goal);
  EXPECT_EQ(goal->eventId_, FieldChip::EVENT_GOAL);
  EXPECT_EQ(field->goal_, goal);
  // The goal is reached over linked cells, through the blue cell and the
  // chest, as far from the start as the stage's goal distance.
  const auto walk = ShortestWalk(*field, start, goal);
  ASSERT_FALSE(walk.empty()) << "the goal is reachable from the start";
  // A walk includes its starting cell, so the distance is one less than its size: five cells are
  // four moves.
  EXPECT_EQ(static_cast<int32_t>(walk.size()) - 1, stage->goalDist_);
  EXPECT_NE(std::find(walk.begin(), walk.end(), blue), walk.end()) << "the blue cell lies on the way";
  EXPECT_NE(std::find(walk.begin(), walk.end(), chest), walk.end()) << "the chest lies on the way";

  // As the squad arrives the field map's camera looks a quarter of its
  // 240-point view ahead of the marker, so the start's centre stands 60
  // points from the view's left edge. The goal's balloon stands on the
  // goal cell's centre (one point right of it) and its round body reaches
  // 13 points further right: the goal and its balloon are inside that view.
  constexpr int32_t kView = 240, kBalloonReach = 1 + 13;
  const int32_t from = Field::GetCellCenter(start->xi_, start->yi_)[0];
  const int32_t to = Field::GetCellCenter(goal->xi_, goal->yi_)[0];
  // 60 + distance + 14 must not pass 240, which leaves 166 points between the two centres. Columns
  // are 30 apart, so on one row the goal may lie five columns on (150) but not six (180).
  EXPECT_LE(kView / 4 + (to - from) + kBalloonReach, kView) << "the goal's balloon at the start's view";
}

// The letters count like spreadsheet columns, with no letter for zero: 0 to 25 are A to Z, and 26
// starts again at AA and not BA. Two letters cover 26 * 26 = 676 numbers, so they end at 26 + 676
// - 1 = 701, ZZ, and 702 needs a third.
TEST(EnemyLetters, RunOnPastZ) {
  struct Case {
    int32_t count;
    const char16_t* letters;
  };
  for (const Case& c : {Case{0, u"A"}, Case{1, u"B"}, Case{25, u"Z"}, Case{26, u"AA"}, Case{27, u"AB"},
                        Case{51, u"AZ"}, Case{52, u"BA"}, Case{701, u"ZZ"}, Case{702, u"AAA"}}) {
    EXPECT_EQ(game::FieldUnit::GetEnemyLetters(c.count), orvel::String(c.letters)) << c.count;
  }
}

}  // namespace
}  // namespace gametest
