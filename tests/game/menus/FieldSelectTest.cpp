// Field and stage selection on the menu bench: the mini map's codes over a
// small fixture map, the bell keeper's threshold by rank, the field lists'
// order and entries, the paid re-opening of the challenge field, the stage
// lists' choices and what they hand the sortie preparation, the challenge
// list's stages, reveal and start points, the bell, the new-field pop-up,
// and the road a player walks from the base's menu to the preparation.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "game/battle/field/FieldUnit.h"
#include "framework/graphics/Offscreen.h"
#include "game/boot/RecordHooks.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/data/AreaData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/Airplane.h"
#include "game/model/Quest.h"
#include "game/online/RankForm.h"
#include "game/sortie/RunwayForm.h"
#include "game/online/CoinManager.h"
#include "tests/game/menus/ScreenTable.h"
#include "tests/game/menus/ScreenWorld.h"

namespace gametest {
namespace {

using game::AreaData;
using game::IntArray;
using game::IntTable;
using game::StageData;
using game::AppData2;

// The mini map and the bell's threshold need the game's tables alone.
class MiniMap : public ScreenWorld {
 protected:
  using AppData = game::AppData;
  using SubForm = game::SubForm;

  // A stage whose chip map is drawn by rows of characters: '.' off the
  // route, '#' a route, 'S' the start, 'G' the goal, 'B' the boss, 'T' a
  // town, digits the map event of that id; every chip but '.' is on the
  // route. Nothing is seen.
  static std::shared_ptr<StageData> Fixture(const std::vector<std::string>& rows) {
    // Builds only what the mini map reads: the chips and whether each was seen. The stage gets no
    // id here, so a test whose drop or rescue quest refers to a stage must set the id and put the
    // stage in the table itself.
    auto stage = std::make_shared<StageData>();
    const auto height = static_cast<int32_t>(rows.size());
    stage->mapchips_ = game::IntTable3(height);
    stage->visibleMapChips_ = sys::Array<sys::Array<uint8_t>>(height);
    for (int32_t i = 0; i < height; ++i) {
      const std::string& row = rows[static_cast<size_t>(i)];
      const auto width = static_cast<int32_t>(row.size());
      stage->mapchips_[i] = IntTable(width);
      stage->visibleMapChips_[i] = sys::Array<uint8_t>(width);
      for (int32_t j = 0; j < width; ++j) {
        const char c = row[static_cast<size_t>(j)];
        // An event of -1 means none, which is also what '#' and '.' get. A digit is added to
        // EVENT_MAP, so '2' stands for the map event with the id 2.
        int32_t event = -1;
        if (c == 'S') event = StageData::EVENT_START;
        if (c == 'G') event = StageData::EVENT_GOAL;
        if (c == 'B') event = StageData::EVENT_BOSS;
        if (c == 'T') event = StageData::EVENT_TOWN;
        if (c >= '0' && c <= '9') event = StageData::EVENT_MAP + (c - '0');
        // The second value says whether the chip is on the route, 0 for yes and -1 for no, and the
        // third is the event. A start, a goal or a town is therefore always on the route as well.
        stage->mapchips_[i][j] = IntArray{0, c == '.' ? -1 : 0, event, 0};
      }
    }
    return stage;
  }
  // Marks every chip of the stage seen but those on the route listed.
  static void SeeAllBut(StageData& stage, const std::vector<std::pair<int32_t, int32_t>>& unseen) {
    // Marks everything first and then takes back the listed chips, given as row and column. In the
    // other order the listed ones would be overwritten. Chips off the route are marked too, which
    // lets a test name one of them as unseen.
    for (int32_t i = 0; i < stage.visibleMapChips_.Length(); ++i) {
      for (int32_t j = 0; j < stage.visibleMapChips_[i].Length(); ++j) stage.visibleMapChips_[i][j] = 1;
    }
    for (const auto& [i, j] : unseen) stage.visibleMapChips_[i][j] = 0;
  }
  // The code of chip [i][j] in a mini map.
  static int32_t At(const IntTable& map, int32_t i, int32_t j) { return map[i + 1][j + 1]; }

  game::AppData& A() { return App(); }
};

// The helpers hand out the game's live data and not copies, so a change to an area, a stage or the
// saved numbers is what the screens see next. In a loop of cases such a change lasts into the next
// round unless it is set again.
class FieldSelect : public ScreenTable {
 protected:
  AppData& A() { return App(); }
  std::shared_ptr<AreaData> Area(int32_t id) { return A().areaData_[id]; }
  std::shared_ptr<StageData> Stage(int32_t id) { return A().stageData_[id]; }
  // Counts how often an event ran. Tests read it before and after an action and compare the
  // difference, so runs from the set-up do not disturb them.
  int32_t Runs(int32_t event) { return A().eventNum_[event]; }
  game::IntArray& Ints() { return A().save_->ints; }
  // Gives null when the form on top is not a SubForm, as with the rankings or the take-off.
  // Callers that may meet those have to test the pointer before they use it.
  std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // Frames each followed by a render of the screen's picture, as the
  // application renders the pictures after every update.
  void RenderedFrames(SubForm& form, int32_t n) {
    // The picture has to be rendered and not just updated, because the challenge list's reveal
    // moves on while its picture is drawn. The assertion in the loop leaves only this helper, so
    // the calling test goes on after a failure.
    for (int32_t i = 0; i < n; ++i) {
      Frame();
      ASSERT_TRUE(form.offscreen_);
      form.offscreen_->Render();
    }
  }
  // An owned aircraft, which the sortie menu asks for.
  void OwnAPlane() { A().airplanes_.push_back(EmptyRowsPlane()); }
  // The challenge area, its stage number 0 the current one.
  std::shared_ptr<AreaData> ChallengeArea() {
    // May return null when there is no challenge area. An area already found keeps its state, but
    // the current stage number is set back to 0 on every call, so a test that wants another number
    // must write it after calling this.
    auto area = A().challengeArea_;
    if (area && !area->IsAppear()) area->ChangeState(game::BaseData::STATE_FINDED);
    Ints()[AppData::SAVEI_CHALLENGE_STAGE] = 0;
    return area;
  }
};

// --- the mini map ---

TEST_F(MiniMap, AStartPointsToItsFirstRouteNeighbourRightLeftDownUp) {
  // The start is at row 1, column 1 of every map. The codes go round from 200 for up, 201 for
  // right and 202 for down to 203 for left, but the search asks right, left, down, up, so the
  // order of the codes does not tell which neighbour wins.
  struct Case {
    const char* what;
    std::vector<std::string> map;
    int32_t code;
  };
  // The first four maps have a single neighbour each. The next three take the winner away step by
  // step and so prove the order pair by pair; the last two show that corners do not count and that
  // a lone start gets -1.
  const std::vector<Case> cases = {
      {"right", {"....", ".S#.", "...."}, 201},
      {"left", {"....", "#S..", "...."}, 203},
      {"down", {"....", ".S..", ".#.."}, 202},
      {"up", {".#..", ".S..", "...."}, 200},
      {"right before the others", {".#..", "#S#.", ".#.."}, 201},
      {"left before down and up", {".#..", "#S..", ".#.."}, 203},
      {"down before up", {".#..", ".S..", ".#.."}, 202},
      {"a diagonal is no neighbour", {"#...", ".S..", "..#."}, -1},
      {"no route beside it", {"....", ".S..", "...."}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto stage = Fixture(c.map);
    SeeAllBut(*stage, {});
    const IntTable map = SubForm::MakeMiniMap(stage);
    EXPECT_EQ(At(map, 1, 1), c.code);
  }
}

// A treasure drop or a rescue target on the start never covers its code,
// whether it points to a neighbour or, with no route beside it, is -1.
TEST_F(MiniMap, TheStartKeepsItsCodeUnderADropOrARescueTarget) {
  // The second map matters most: its start has the code -1, which could be taken for an empty chip
  // and be filled by the drop or the target.
  for (const auto& [map, code] : std::vector<std::pair<std::vector<std::string>, int32_t>>{
           {{"....", ".S#.", "...."}, 201}, {{"....", ".S..", "...."}, -1}}) {
    SCOPED_TRACE(code);
    const auto stage = Fixture(map);
    SeeAllBut(*stage, {});
    // The drop lies on the start chip, at row 1 and column 1, and the rescue target below is put
    // on the same chip, so both try to cover the start at once.
    auto drop = std::make_shared<game::DataPack>();
    drop->opt_ = {1, 1, 1, -1, 1};
    stage->fieldDropItems_.push_back(drop);
    auto rescue = std::make_shared<game::Quest>();
    rescue->state_ = game::Quest::STATE_ACCEPT;
    rescue->questType_ = game::QuestData::QUESTTYPE_RESCUE;
    rescue->questData_ = IntArray{0};
    rescue->rescueX_ = 1;
    rescue->rescueY_ = 1;
    A().questList_.push_back(rescue);
    // The quest's data names stage 0, so the fixture stage is entered in the stage table under
    // that id to be the one the quest is about.
    A().stageData_ = sys::Array<std::shared_ptr<StageData>>(1);
    A().stageData_[0] = stage;
    stage->id_ = 0;
    EXPECT_EQ(At(SubForm::MakeMiniMap(stage), 1, 1), code);
    // The quest list belongs to the game and outlives the round; without clearing it the second
    // map would be drawn with two targets.
    A().questList_.clear();
  }
}

TEST_F(MiniMap, TheLastGoalIsMarkedOnlyOnceEveryRouteChipIsSeen) {
  // The last goal turns from 204 to 304 on two conditions: every route chip is seen and the
  // achievement is still below 10000. With {0, 1} unseen it stays 204, and with the goal itself
  // unseen it is just a route chip, 100. The earlier goal is 204 throughout.
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> unseen;
    int32_t achieve;
    int32_t first;
    int32_t last;
  };
  // Route chips: the row 0 chips and the second goal at [2][3].
  const std::vector<Case> cases = {
      {"everything seen", {}, 5000, 204, 304},
      {"a route chip unseen", {{0, 1}}, 5000, 204, 204},
      {"the marked goal itself unseen", {{2, 3}}, 5000, 204, 100},
      {"fully explored", {}, 10000, 204, 204},
      {"an off-route chip unseen counts for nothing", {{1, 0}}, 9999, 204, 304},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto stage = Fixture({"S#G#", "....", "...G"});
    SeeAllBut(*stage, c.unseen);
    stage->achieveRatio_ = c.achieve;
    const IntTable map = SubForm::MakeMiniMap(stage);
    EXPECT_EQ(At(map, 0, 2), c.first);
    EXPECT_EQ(At(map, 2, 3), c.last);
    EXPECT_EQ(At(map, 0, 0), 201) << "the start keeps its code";
  }
  // Without a goal there is nothing to mark, and the search for the last one must not turn some
  // other chip into a marked goal.
  const auto noGoal = Fixture({"S##.", "....", "...."});
  SeeAllBut(*noGoal, {});
  const IntTable map = SubForm::MakeMiniMap(noGoal);
  for (int32_t j = 1; j < 3; ++j) EXPECT_EQ(At(map, 0, j), 100) << "no goal, no mark";
}

TEST_F(MiniMap, TheMiniMapFramesTheStageAndCodesWhatIsSeen) {
  struct Case {
    const char* what;
    std::vector<std::string> map;
    int32_t rows;
    int32_t columns;
  };
  // The map gets one frame row and column in front and one more row behind: 7 rows make 9, and 32
  // columns make 33. Below the least size of 7 by 30 it is filled up, as the 3 by 4 map shows.
  const std::vector<Case> sizes = {
      {"a small map takes the least size", {"S#..", "....", "...."}, 7, 30},
      {"a tall map", {"S", "#", "#", "#", "#", "#", "#"}, 9, 30},
      {"a wide map", {std::string("S") + std::string(31, '#')}, 7, 33},
  };
  for (const Case& c : sizes) {
    SCOPED_TRACE(c.what);
    const IntTable map = SubForm::MakeMiniMap(Fixture(c.map));
    ASSERT_EQ(map.Length(), c.rows);
    // Fatal, so that the two loops after it never read beyond a row that came out too short.
    for (int32_t r = 0; r < map.Length(); ++r) ASSERT_EQ(map[r].Length(), c.columns);
    for (int32_t r = 0; r < map.Length(); ++r) EXPECT_EQ(map[r][0], -1) << "the frame's first column";
    for (int32_t col = 0; col < c.columns; ++col) EXPECT_EQ(map[0][col], -1) << "the frame's first row";
  }

  // Map events 0 to 3: a closed chest, an opened one, a checkpoint ahead and
  // one passed.
  auto& events = A().mapEventData_;
  events = sys::Array<std::shared_ptr<game::MapEventData>>(4);
  // Type and state for each event. State 2 is the finished one for both types, a chest opened and
  // a checkpoint passed, and 0 is the untouched one.
  const int32_t kinds[4][2] = {{game::MapEventData::TYPE_CASKET, 0},
                               {game::MapEventData::TYPE_CASKET, 2},
                               {game::MapEventData::TYPE_CHECKPOINT, 0},
                               {game::MapEventData::TYPE_CHECKPOINT, 2}};
  for (int32_t id = 0; id < 4; ++id) {
    events[id] = std::make_shared<game::MapEventData>();
    events[id]->id_ = id;
    events[id]->type_ = kinds[id][0];
    events[id]->state_ = kinds[id][1];
  }
  // The digits place the four events of the table above, so a digit on the map and its row in
  // kinds have to be kept in step.
  const auto stage = Fixture({"S#B#T#", "0#1#2#", "3####."});
  stage->id_ = 0;
  A().stageData_ = sys::Array<std::shared_ptr<StageData>>(1);
  A().stageData_[0] = stage;
  // A treasure drop at row 2, column 2 and a rescue target at row 2,
  // column 3, both seen; the route chip at row 2, column 4 unseen.
  auto drop = std::make_shared<game::DataPack>();
  drop->opt_ = {1, 2, 2, -1, 1};
  stage->fieldDropItems_.push_back(drop);
  auto rescue = std::make_shared<game::Quest>();
  rescue->state_ = game::Quest::STATE_ACCEPT;
  rescue->questType_ = game::QuestData::QUESTTYPE_RESCUE;
  rescue->questData_ = IntArray{0};
  rescue->rescueX_ = 3;
  rescue->rescueY_ = 2;
  A().questList_.push_back(rescue);
  SeeAllBut(*stage, {{2, 4}});
  const IntTable map = SubForm::MakeMiniMap(stage);
  // Some codes are shared: the boss has the 204 of a goal, and a closed chest and a treasure drop
  // are both 206. A reader of the map cannot tell them apart by the code.
  EXPECT_EQ(At(map, 0, 2), 204) << "the boss";
  EXPECT_EQ(At(map, 0, 4), 205) << "the town";
  EXPECT_EQ(At(map, 1, 0), 206) << "a closed chest";
  EXPECT_EQ(At(map, 1, 2), 100) << "an opened chest is route";
  EXPECT_EQ(At(map, 1, 4), 400) << "a checkpoint ahead";
  EXPECT_EQ(At(map, 2, 0), 401) << "a passed checkpoint";
  EXPECT_EQ(At(map, 2, 2), 206) << "a treasure drop";
  EXPECT_EQ(At(map, 2, 3), 207) << "the rescue target";
  EXPECT_EQ(At(map, 2, 4), 100) << "an unseen route chip";
  EXPECT_EQ(At(map, 2, 5), -1) << "off the route";

  // Unseen, the drop and the target are route chips; a target of a quest
  // not accepted shows nothing.
  stage->visibleMapChips_[2][2] = 0;
  // The target's chip stays seen while the quest goes back to being merely posted, so the 100 at
  // column 3 comes from the quest's state. At column 2 it is the chip's visibility that changed.
  rescue->state_ = game::Quest::STATE_POST;
  const IntTable hidden = SubForm::MakeMiniMap(stage);
  EXPECT_EQ(At(hidden, 2, 2), 100);
  EXPECT_EQ(At(hidden, 2, 3), 100);
}

// --- the bell ---

TEST_F(MiniMap, TheBellKeepersThresholdFollowsTheRank) {
  // The threshold rises by 5 a rank up to rank 9, from 0 to 40, and more slowly after that. Ranks
  // 9 and 10, 33 and 34, 73 and 74 stand side by side because the slope changes there, where an
  // off-by-one would show.
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 0},    {9, 40},    {10, 42},  {33, 100},
                                                          {34, 101}, {40, 108}, {73, 150}, {74, 150}, {80, 154}};
  for (const auto& [rank, threshold] : cases) {
    EXPECT_EQ(SubForm::BellThreshold(rank), threshold) << "rank " << rank;
  }
}

// The keeper's leaving depends on a random draw, so the two cases are chosen so far out that no
// draw can change them. A change of the formula needs new cases that are again beyond the range.
TEST_F(FieldSelect, TheBellRingsOnOpeningAndTheKeeperLeavesByTheUsesAndRank) {
  struct Case {
    const char* what;
    int32_t rank;
    int32_t usesBefore;
    int32_t result;
  };
  // Rank 80 and the first use: 45 - 154 - 40 is below any draw. Rank 1 and
  // the tenth use: 450 - 0 - 40 is above any.
  const std::vector<Case> cases = {{"the keeper stays", 80, 0, -1}, {"the keeper leaves", 1, 9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put in place for each case because a leaving keeper runs an event.
    PutEventBanks();
    Ints()[AppData::SAVEI_RANK] = c.rank;
    Ints()[AppData::SAVEI_BELLSHOP_USE_COUNT] = c.usesBefore;
    // Set back for each case, so the absence found at the end was caused by this ringing.
    Ints()[AppData::SAVEI_BELL_ABSENCE] = 0;
    const int32_t total = Ints()[AppData::SAVEI_BELLSHOP_USE_TOTAL];
    const int32_t leaves = Runs(AppData2::EVENT_BELL_SOLDOUT);
    const auto stage = Stage(0);
    const int32_t bells = stage->bellUseNum_;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_BELL_EXEC);
    form->stage_ = stage;
    Open(form);
    EXPECT_EQ(stage->bellUseNum_, bells + 1) << "rung as it opens";
    ASSERT_EQ(form->qlist1_.size(), 2u);
    // A row holds the value before, the value after and the difference. The first row is the
    // level, whose new value must already be the stage's own, since the bell was rung during the
    // opening.
    for (const IntArray& row : form->qlist1_) EXPECT_EQ(row[2], row[1] - row[0]);
    EXPECT_EQ(form->qlist1_[0][1], stage->GetLevel());
    Tap(Canvas::KEY_SELECT);
    EXPECT_TRUE(form->switch1_);
    EXPECT_TRUE(OnStack(form)) << "the first select shows the bell rung";
    // Taken before the select that closes the screen. Together with the time read afterwards it
    // encloses the moment the keeper left, so the test needs no exact clock value.
    const int64_t rung = AppData::GetTimeMillis();
    Tap(Canvas::KEY_SELECT);
    ASSERT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, c.result);
    EXPECT_EQ(Ints()[AppData::SAVEI_BELLSHOP_USE_COUNT], c.usesBefore + 1);
    EXPECT_EQ(Ints()[AppData::SAVEI_BELLSHOP_USE_TOTAL], total + 1);
    EXPECT_EQ(Ints()[AppData::SAVEI_BELL_ABSENCE], c.result == 1 ? 1 : 0);
    EXPECT_EQ(Runs(AppData2::EVENT_BELL_SOLDOUT), leaves + (c.result == 1 ? 1 : 0));
    if (c.result == 1) {
      EXPECT_GE(A().save_->lngs[AppData::SAVEL_BELL_ABSENCE_TIME], rung) << "the time the keeper left";
      EXPECT_LE(A().save_->lngs[AppData::SAVEL_BELL_ABSENCE_TIME], AppData::GetTimeMillis());
    }
  }
}

// Walks from the field list over the stage list and the question to the bell. The result 1 of a
// leaving keeper then has to travel back up and close both lists.
TEST_F(FieldSelect, TheBellListAsksToPayForAClearedStageAndALeavingKeeperClosesTheChain) {
  PutEventBanks();
  const auto stage = Stage(0);
  Area(0)->ChangeState(game::BaseData::STATE_FINDED);
  stage->ChangeState(StageData::STATE_CLEAR);
  // Rank 1 with nine uses makes this the tenth ringing, the case in which the keeper is sure to
  // leave.
  Ints()[AppData::SAVEI_RANK] = 1;
  Ints()[AppData::SAVEI_BELLSHOP_USE_COUNT] = 9;
  const int64_t cost = stage->GetBellCost();
  // Adds the price to whatever the new game holds, so paying is always possible, and the balance
  // is read only afterwards.
  A().AddMoney(cost);
  const int64_t money = A().save_->lngs[AppData::SAVEL_MONEY];

  const auto fields = Open(SubForm::TYPE_BELL_FIELD);
  ASSERT_EQ(fields->qlist1_.size(), 1u);
  for (int32_t i = 0; i < fields->qlist1_[0].Length(); ++i) {
    EXPECT_EQ(Area(fields->qlist1_[0][i])->type_, AreaData::TYPE_NORMAL) << "the bell lists normal fields";
  }
  Frame();
  Tap(Canvas::KEY_SELECT);
  const auto stages = TopScreen();
  ASSERT_EQ(stages->type_, SubForm::TYPE_BELL_STAGE);
  EXPECT_EQ(stages->area_, Area(0));
  Frame();
  Tap(Canvas::KEY_SELECT);
  const auto question = TopScreen();
  ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
  EXPECT_EQ(question->GetText().ToUtf8(), SubForm::YEN(cost).ToUtf8() + "支払い、\nベルを鳴らします")
      << question->GetText().ToUtf8();
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(A().save_->lngs[AppData::SAVEL_MONEY], money - cost);
  const auto bell = TopScreen();
  ASSERT_EQ(bell->type_, SubForm::TYPE_BELL_EXEC);
  EXPECT_EQ(bell->stage_, stage);
  // The first select shows the bell as rung and the second closes it. The two frames after that
  // give the stage list and then the field list time to take over the result.
  Tap(Canvas::KEY_SELECT);
  Tap(Canvas::KEY_SELECT);
  Frames(2);
  EXPECT_EQ(bell->result_, 1);
  EXPECT_EQ(stages->result_, 1);
  EXPECT_EQ(fields->result_, 1);
  EXPECT_TRUE(BaseOnTop());
}

// The same open list meets both refusals in turn. The first tells its event and leaves the list on
// top; once the stage is cleared only the money is short, by 50, and a notice opens instead.
TEST_F(FieldSelect, TheBellListRefusesAStageNotClearedOrNotPaidFor) {
  const auto stage = Stage(0);
  Area(0)->ChangeState(game::BaseData::STATE_FINDED);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_BELL_STAGE);
  form->area_ = Area(0);
  Open(form);
  Frame();
  const int32_t refusals = Runs(AppData2::EVENT_BELL_NOCLEAR);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Runs(AppData2::EVENT_BELL_NOCLEAR), refusals + 1) << "a stage not cleared";
  EXPECT_TRUE(Top() == form);
  stage->ChangeState(StageData::STATE_CLEAR);
  A().save_->lngs[AppData::SAVEL_MONEY] = stage->GetBellCost() - 50;
  Tap(Canvas::KEY_SELECT);
  const auto notice = TopScreen();
  ASSERT_NE(notice, form);
  EXPECT_EQ(notice->GetText().ToUtf8(), "お金が足りません");
}

// --- the field lists ---

TEST_F(FieldSelect, TheFieldListShowsChallengeGuerrillaAndNormalFieldsEachByNumberLargestFirst) {
  // Fields 0 to 2 normal, numbered 5, 9, 7; 3 a guerrilla field; the
  // challenge field found; 4 unfound.
  const int32_t numbers[] = {5, 9, 7, 1};
  // The numbers are out of step with the ids on purpose: in descending order 9, 7, 5 give the ids
  // 1, 2, 0, which neither a list by id nor one by rising number would show.
  for (int32_t id = 0; id < 4; ++id) {
    Area(id)->number_ = numbers[id];
    Area(id)->ChangeState(game::BaseData::STATE_FINDED);
  }
  Area(3)->type_ = AreaData::TYPE_GUERRILLA;
  // Field 2 is cleared and not just found, and it must still appear at the place its number gives
  // it.
  Area(2)->ChangeState(AreaData::STATE_CLEAR);
  const int32_t challenge = ChallengeArea()->id_;
  struct Case {
    const char* what;
    int32_t type;
    bool arena;
    std::vector<int32_t> ids;
  };
  // The kind comes before the number: the guerrilla field with number 1 stands ahead of a normal
  // one with 9. The arena is no field and is entered as -1 at the very front, so code that uses
  // these entries as ids has to test for it. The bell leaves out all but normal fields, even with
  // the arena open.
  const std::vector<Case> cases = {
      {"a sortie", SubForm::TYPE_FIELD_SELECT, false, {challenge, 3, 1, 2, 0}},
      {"a sortie with the arena open", SubForm::TYPE_FIELD_SELECT, true, {-1, challenge, 3, 1, 2, 0}},
      {"the bell", SubForm::TYPE_BELL_FIELD, true, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets or clears the arena's bit alone, since the other flags of the saved game share this
    // number.
    A().save_->lngs[AppData::SAVEL_FLAG] =
        c.arena ? A().save_->lngs[AppData::SAVEL_FLAG] | AppData::FLAG_ARENA
                : A().save_->lngs[AppData::SAVEL_FLAG] & ~AppData::FLAG_ARENA;
    const auto form = Open(c.type);
    ASSERT_EQ(form->qlist1_.size(), 1u);
    std::vector<int32_t> shown(form->qlist1_[0].begin(), form->qlist1_[0].end());
    EXPECT_EQ(shown, c.ids);
    game::FormManager::GetInstance().Pop(form);
    Frame();
  }
}

TEST_F(FieldSelect, TheArenaEntryFirstTellsOfTheArenaThenOpensIt) {
  A().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_ARENA;
  const auto form = Open(SubForm::TYPE_FIELD_SELECT);
  ASSERT_EQ(form->qlist1_[0][0], -1);
  Frame();
  const int32_t told = Runs(AppData2::EVENT_ARENA_FIRST);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Runs(AppData2::EVENT_ARENA_FIRST), told + 1);
  // The demo's first entry tells of the arena in talks, then opens the team
  // registration, which only a registered name closes: it is taken off here
  // as its own tests show it closing.
  bool registration = false;
  // Taps through the talks until the list is on top again. The limit of 40 makes a screen that
  // never closes fail the assertion below and not hang the test.
  for (int32_t i = 0; i < 40 && !(Top() == form); ++i) {
    const auto top = TopScreen();
    if (top && top->type_ == SubForm::TYPE_TEAM_REGIST) {
      registration = true;
      // Closed directly and carried out at once, and the loop then starts over without a tap, so
      // no select falls on the list by accident.
      top->Pop(-1);
      game::FormManager::GetInstance().ExecuteInitAndFinish();
      continue;
    }
    Tap(Canvas::KEY_SELECT);
  }
  ASSERT_TRUE(Top() == form) << "the first entry's screens close back onto the list";
  EXPECT_TRUE(registration) << "the first entry opens the team registration";
  // The second select goes straight to the arena, and the count checked at the end shows that the
  // introduction was not told again.
  Tap(Canvas::KEY_SELECT);
  const auto arena = TopScreen();
  ASSERT_TRUE(arena);
  EXPECT_EQ(arena->type_, SubForm::TYPE_ARENA);
  EXPECT_EQ(Runs(AppData2::EVENT_ARENA_FIRST), told + 1);
}

TEST_F(FieldSelect, AClosedChallengeFieldIsReopenedForMedalsAndTheTicketClockRestartsAtTwo) {
  struct Case {
    const char* what;
    int32_t reopenings;
    // A ticket refilled while the question was open.
    bool refilled;
    bool restarts;
  };
  // The price is 4 medals plus 6 for each earlier re-opening: 4 for the first and 2 * 6 + 4 = 16
  // for the third. In the second case a ticket arrives while the question is open, so the bought
  // one makes two, and only then does the clock restart.
  const std::vector<Case> cases = {{"the first ticket", 0, false, false}, {"the second ticket", 2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto area = ChallengeArea();
    Ints()[AppData::SAVEI_CHALLENGE_CLOSE] = 1;
    Ints()[AppData::SAVEI_CHALLENGE_TICKET] = 0;
    Ints()[AppData::SAVEI_CHALLENGE_MEDAL] = c.reopenings;
    // No ticket refills while the test runs.
    A().save_->lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME] = AppData::GetTimeMillis();
    const int32_t cost = c.reopenings * 6 + 4;
    // Gives exactly the price on top of what is already held. The check afterwards uses the
    // difference, so medals from the set-up do no harm.
    game::MyCoin::GetInstance().AddCoin(cost, nullptr);
    const int32_t medals = A().GetMedal();
    const auto form = Open(SubForm::TYPE_FIELD_SELECT);
    ASSERT_EQ(form->qlist1_[0][0], area->id_);
    Frame();
    Tap(Canvas::KEY_SELECT);
    const auto question = TopScreen();
    ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG_MEDAL);
    EXPECT_EQ(question->value1_, cost);
    EXPECT_EQ(question->GetText().ToUtf8(),
              "ルミナメダルを <co=60,100,200>" + std::to_string(cost) + "枚</co>使って、\nすぐに再開しますか？");
    if (c.refilled) Ints()[AppData::SAVEI_CHALLENGE_TICKET] = 1;
    // Read after the refill, so the expected increase of one is the bought ticket alone.
    const int32_t tickets = Ints()[AppData::SAVEI_CHALLENGE_TICKET];
    const int64_t before = A().save_->lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME];
    // Moves the clock on by a second. Without it a restarted time could equal the old one, and the
    // comparison below could not tell a restart from none.
    Clock().Advance(1000);
    Tap(Canvas::KEY_SELECT);
    EXPECT_TRUE(Top() == form);
    EXPECT_EQ(A().GetMedal(), medals - cost);
    EXPECT_EQ(Ints()[AppData::SAVEI_CHALLENGE_CLOSE], 0);
    EXPECT_EQ(Ints()[AppData::SAVEI_CHALLENGE_MEDAL], c.reopenings + 1);
    EXPECT_EQ(Ints()[AppData::SAVEI_CHALLENGE_TICKET], tickets + 1);
    EXPECT_EQ(A().save_->lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME] != before, c.restarts);
    EXPECT_EQ(form->mode_, 1);
    // The pause ignores select, then the challenge list opens.
    Frames(30);
    // Falls into the pause on purpose. The same key opens the challenge list after the next five
    // frames, so the pause has ended by then without any input.
    Tap(Canvas::KEY_SELECT);
    EXPECT_TRUE(Top() == form) << "no input during the pause";
    Frames(5);
    Tap(Canvas::KEY_SELECT);
    ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_CHALLENGE_AREA);
    EXPECT_EQ(TopScreen()->area_, area);
    game::FormManager::GetInstance().Pop(Top());
    game::FormManager::GetInstance().Pop(form);
    Frame();
  }
}

TEST_F(FieldSelect, TheRankingLabelOpensTheRankingsOfTheFieldListsKind) {
  const auto form = Open(SubForm::TYPE_FIELD_SELECT);
  Frame();
  // The label the field list's rule does not show, put on the right key for
  // one update of the list.
  const auto pressRanking = [&form] {
    // Updates the list directly and not through a frame, so the label set here by hand is still on
    // the key when the list reads it.
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    canvas.SetSoftLabel(1, AppData::softLabels_[AppData::SOFT_RANKING]);
    canvas.KeyClick(Canvas::KEY_SOFT2);
    // Makes the click visible to the one update that follows. The second call clears it again, so
    // no later frame sees the key as pressed.
    canvas.DecideKeyState();
    form->Update();
    canvas.DecideKeyState();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  };
  // The boot gives the rankings (the game's start installs its screens).
  pressRanking();
  const auto rank = std::dynamic_pointer_cast<game::RankForm>(Top());
  ASSERT_TRUE(rank) << "the rankings open over the list";
  EXPECT_EQ(rank->GetState(), game::RankForm::STATE_RANK_MENU);
  EXPECT_EQ(rank->GetPage(), 1) << "the period choice of the second page (kind 2)";
  EXPECT_TRUE(OnStack(form)) << "the list stays under the rankings";
  game::FormManager::GetInstance().Pop(rank);
  Frame();
  // Without the online screens the label does nothing.
  SubForm::ResetThreadBodiesForTest();
  // Puts the online screens back when the test ends, also when it ends early, because the
  // installation is shared by the whole process and later tests expect the rankings to be there.
  sys::ScopeGuard reinstall([] { game::InstallRecordHooks(); });
  pressRanking();
  EXPECT_TRUE(Top() == form);
}

// The field list and the town information work together in both directions: the list passes the
// town of the selected field, and on closing it reads which town was shown last. A result of -1
// only moves the cursor, and 1 closes the list too.
TEST_F(FieldSelect, TheTownInformationOpensOnTheFieldsTownAndItsTownMovesTheCursor) {
  // Field 1 listed first, then field 0, whose town is town 0.
  Area(1)->number_ = 5;
  // Field 1 has the larger number and so stands at index 0, and field 0 with its town is at index
  // 1. The cursor therefore has to move before a town can be found.
  Area(0)->number_ = 1;
  Area(1)->ChangeState(game::BaseData::STATE_FINDED);
  const auto town = A().townData_[0];
  ASSERT_EQ(town->field_, 0);
  town->ChangeState(game::BaseData::STATE_FINDED);
  const auto form = Open(SubForm::TYPE_FIELD_SELECT);
  ASSERT_EQ(form->qlist1_[0].Length(), 2);
  ASSERT_EQ(form->qlist1_[0][1], 0);
  Frame();
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_USER1);
  auto info = TopScreen();
  ASSERT_EQ(info->type_, SubForm::TYPE_TOWN_INFO);
  EXPECT_EQ(info->town_, town) << "the selected field's found town";
  game::FormManager::GetInstance().Pop(info);
  Frame();
  Tap(Canvas::KEY_UP);
  Tap(Canvas::KEY_USER1);
  info = TopScreen();
  ASSERT_EQ(info->type_, SubForm::TYPE_TOWN_INFO);
  EXPECT_EQ(info->town_, nullptr) << "field 1 has no town";
  // The screen went on to show town 0 and closed without a choice.
  info->town_ = town;
  // Closed without a choice while town 0 is shown. The cursor was on index 0 and has to follow the
  // town to its field at index 1.
  info->Pop(-1);
  Frames(2);
  EXPECT_TRUE(Top() == form);
  EXPECT_EQ(form->select_, 1) << "on the field of the town shown";
  Tap(Canvas::KEY_USER1);
  info = TopScreen();
  info->Pop(1);
  Frames(2);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->result_, 1) << "a choice made there closes the list with it";
}

// --- the stage lists ---

TEST_F(FieldSelect, AChosenStageOpensThePreparationOrTellsWhatIsShort) {
  PutStaminaItem(*this);
  const auto area = Area(0);
  area->ChangeState(game::BaseData::STATE_FINDED);
  // Its stages take 5 stamina and 1000 money.
  area->stageStamina_ = IntArray{5, 5};
  area->stageDepartCost_ = IntArray{1000, 1000};
  const auto stage = Stage(0);
  struct Case {
    const char* what;
    int32_t stamina;
    int64_t money;
    bool lackTold;
    int32_t opens;
  };
  // The costs are read from the stage, so the cases sit right at the limit: one stamina short, 50
  // money short, and exactly enough of both, which must already do.
  const int32_t staminaCost = stage->GetStaminaCost();
  const int64_t departCost = stage->GetDepartCost();
  const std::vector<Case> cases = {
      {"too little stamina, the first time", staminaCost - 1, departCost, false, -1},
      {"too little stamina again", staminaCost - 1, departCost, true, SubForm::TYPE_DIALOG_STAMINA},
      {"too little money", staminaCost, departCost - 50, true, SubForm::TYPE_DIALOG},
      {"enough of both", staminaCost, departCost, true, SubForm::TYPE_ADVENTURE_PLAN},
  };
  ASSERT_GT(staminaCost, 0);
  ASSERT_GE(departCost, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ints()[AppData::SAVEI_STAMINA] = c.stamina;
    A().save_->lngs[AppData::SAVEL_MONEY] = c.money;
    // Only the first case takes the telling back, so the first lack runs the event and later ones
    // open the stamina dialog.
    if (!c.lackTold) A().eventNum_[AppData2::EVENT_LACK_STAMINA] = 0;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_STAGE_SELECT);
    form->area_ = area;
    Open(form);
    Frame();
    const int32_t told = Runs(AppData2::EVENT_LACK_STAMINA);
    Tap(Canvas::KEY_SELECT);
    // The chosen stage is kept on the form even when the departure is refused.
    EXPECT_EQ(form->stage_, stage);
    if (c.opens == -1) {
      EXPECT_EQ(Runs(AppData2::EVENT_LACK_STAMINA), told + 1);
    } else {
      const auto child = TopScreen();
      ASSERT_NE(child, form);
      EXPECT_EQ(child->type_, c.opens);
      if (c.opens == SubForm::TYPE_DIALOG) {
        EXPECT_EQ(child->GetText().ToUtf8(), "出発費用が不足しています");
      }
      if (c.opens == SubForm::TYPE_ADVENTURE_PLAN) {
        EXPECT_EQ(child->area_, area);
        EXPECT_EQ(child->stage_, stage);
      }
    }
    auto& forms = game::FormManager::GetInstance();
    // The cases leave different screens open, so everything above the base is taken off one by one
    // until the base is on top.
    while (!BaseOnTop()) {
      forms.Pop(forms.GetTopForm());
      forms.ExecuteInitAndFinish();
    }
    Frame();
    // Marks the lack as told, which the cases after the first rely on.
    A().eventNum_[AppData2::EVENT_LACK_STAMINA] = 1;
  }
}

TEST_F(FieldSelect, TheStageListShowsFoundStagesAndPagesFromTheLastOrTheLastFlown) {
  // Area 0 holds stages 0 and 1 when the demo content has a second one;
  // give it three of its own.
  const auto area = Area(0);
  // The stage in the middle is left unfound, so the list has two pages for three stages. list1_
  // holds the stage ids 0 and 2, and list2_ their places in the area; the two differ from the page
  // number as soon as a stage is skipped.
  area->stages_ = IntArray{0, 1, 2};
  area->ChangeState(game::BaseData::STATE_FINDED);
  Stage(0)->ChangeState(StageData::STATE_CLEAR);
  Stage(1)->ChangeState(game::BaseData::STATE_UNFINDED);
  Stage(2)->ChangeState(game::BaseData::STATE_FINDED);
  struct Case {
    const char* what;
    int32_t lastField;
    int32_t lastStage;
    int32_t type;
    int32_t page;
  };
  // Without a matching last flight the list opens on its last page, 1. The last stage counts only
  // together with its field, so the same stage number flown in field 1 changes nothing here.
  const std::vector<Case> cases = {
      {"the last stage", -1, -1, SubForm::TYPE_STAGE_SELECT, 1},
      {"the stage last flown here", 0, 0, SubForm::TYPE_STAGE_SELECT, 0},
      {"a stage last flown elsewhere", 1, 0, SubForm::TYPE_STAGE_SELECT, 1},
      {"the bell steps back from a stage not cleared", 0, 0, SubForm::TYPE_BELL_STAGE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ints()[AppData::SAVEI_LAST_FIELD] = c.lastField;
    Ints()[AppData::SAVEI_LAST_STAGE] = c.lastStage;
    auto form = std::make_shared<SubForm>(c.type);
    form->area_ = area;
    Open(form);
    ASSERT_EQ(form->list1_.Length(), 2);
    EXPECT_EQ(form->list1_[0], 0);
    EXPECT_EQ(form->list1_[1], 2);
    EXPECT_EQ(form->list2_[1], 2) << "the index in the area's stages";
    EXPECT_EQ(form->miniMaps_.size(), 2u);
    EXPECT_EQ(form->page_, c.page);
    EXPECT_TRUE(form->offscreen_);
    Frame();
    Tap(Canvas::KEY_RIGHT);
    // With two pages, right leads from page 1 back to 0, so the cases that start on the last page
    // also check the wrap.
    EXPECT_EQ(form->page_, (c.page + 1) % 2) << "right pages round";
    Tap(Canvas::KEY_LEFT);
    EXPECT_EQ(form->page_, c.page);
    game::FormManager::GetInstance().Pop(form);
    Frame();
  }
  auto kept = std::make_shared<SubForm>(SubForm::TYPE_STAGE_SELECT);
  kept->area_ = area;
  kept->arg1_ = 1;
  kept->page_ = 0;
  Open(kept);
  EXPECT_EQ(kept->page_, 0) << "the opener's page kept";
}

// A result of 1 means the player departs, and every list below the preparation has to close with
// it. Going back ends just one screen and leaves the field list open.
TEST_F(FieldSelect, ADepartureClosesTheStageAndFieldListsWithOne) {
  OwnAPlane();
  Area(0)->ChangeState(game::BaseData::STATE_FINDED);
  const auto fields = Open(SubForm::TYPE_FIELD_SELECT);
  Frame();
  Tap(Canvas::KEY_SELECT);
  const auto stages = TopScreen();
  ASSERT_EQ(stages->type_, SubForm::TYPE_STAGE_SELECT);
  Frame();
  Tap(Canvas::KEY_SELECT);
  const auto plan = TopScreen();
  ASSERT_EQ(plan->type_, SubForm::TYPE_ADVENTURE_PLAN);
  // The preparation departs.
  plan->Pop(1);
  // Each list reacts to the close of the one above it, so the result needs several frames to get
  // down to the base.
  Frames(3);
  EXPECT_EQ(stages->result_, 1);
  EXPECT_EQ(fields->result_, 1);
  EXPECT_TRUE(BaseOnTop());

  // Backing out of the preparation and of the stage list keeps the field
  // list.
  const auto again = Open(SubForm::TYPE_FIELD_SELECT);
  Frame();
  Tap(Canvas::KEY_SELECT);
  const auto list = TopScreen();
  Frame();
  EXPECT_TRUE(PressLabel("戻る"));
  Frame();
  EXPECT_FALSE(OnStack(list));
  EXPECT_TRUE(Top() == again);
}

// --- the challenge list ---

TEST_F(FieldSelect, TheChallengeListBuildsTheCurrentStageShowsTwoAndNeverALostOne) {
  const auto area = ChallengeArea();
  ASSERT_TRUE(area);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CHALLENGE_AREA);
  form->area_ = area;
  // The list builds every stage up to the current number, here 1 and 2 on top of 0, and then shows
  // the last two. Written after ChallengeArea, which sets the number to 0.
  Ints()[AppData::SAVEI_CHALLENGE_STAGE] = 2;
  Open(form);
  ASSERT_GE(area->stages_.Length(), 3) << "stages 1 and 2 are built";
  EXPECT_EQ(form->mode_, 1) << "a new stage is revealed";
  ASSERT_EQ(form->list1_.Length(), 2);
  EXPECT_EQ(form->list1_[0], area->stages_[1]);
  EXPECT_EQ(form->list1_[1], area->stages_[2]);
  EXPECT_EQ(form->clist2_.size(), 2u);
  // The set-up's picture makes the mini map's reveal table; the reveal
  // grows it past 99 after a pause.
  ASSERT_FALSE(form->qlist1_.empty());
  const IntArray first = form->qlist1_[0];
  // Updates alone, without rendering, and still within the pause, so the table must not have
  // moved.
  Frames(38);
  EXPECT_EQ(form->mode_, 1);
  EXPECT_EQ(form->qlist1_[0][0], first[0]) << "the pause";
  RenderedFrames(*form, 1);
  ASSERT_FALSE(form->qlist1_.empty());
  // The reveal's entries start at different values of 0 or below, and the smallest one arrives
  // last. It decides how long the reveal takes.
  int32_t lowest = 0;
  for (const IntArray& row : form->qlist1_) {
    for (int32_t v : row) lowest = std::min(lowest, v);
  }
  EXPECT_LE(form->qlist1_[0][0], 0);
  // The values grow by 15 with each rendered frame, and the reveal lasts until all are past 99.
  // From -30, for example, (99 + 30) / 15 gives 8 frames and the value 90, still too low; the two
  // frames after that bring it to 120 and end the reveal.
  RenderedFrames(*form, (99 - lowest) / 15);
  EXPECT_EQ(form->mode_, 1) << "a value is still at 99 or below";
  RenderedFrames(*form, 2);
  EXPECT_EQ(form->mode_, 0);
  game::FormManager::GetInstance().Pop(form);
  Frame();

  Stage(area->stages_[2])->ChangeState(StageData::STATE_LOST);
  auto lost = std::make_shared<SubForm>(SubForm::TYPE_CHALLENGE_AREA);
  lost->area_ = area;
  Open(lost);
  EXPECT_EQ(lost->mode_, 0) << "nothing new to build";
  // The lost stage is left out and no other takes its place, so the list shrinks to one entry.
  ASSERT_EQ(lost->list1_.Length(), 1);
  EXPECT_EQ(lost->list1_[0], area->stages_[1]);
}

// The list is opened twice: the first time builds the stage and its checkpoints, which are then
// marked as passed, and the second time collects the start points from them.
TEST_F(FieldSelect, TheChallengeStartPointIsChosenCyclicallyAndKeptForTheSortie) {
  const auto area = ChallengeArea();
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CHALLENGE_AREA);
  form->area_ = area;
  Open(form);
  ASSERT_EQ(form->list1_.Length(), 1);
  const auto stage = Stage(form->list1_[0]);
  // Pass every checkpoint of the stage, then open the list again.
  std::vector<int32_t> passed;
  for (int32_t i = 0; i < stage->mapEventIds_.Length(); ++i) {
    const auto event = A().mapEventData_[stage->mapEventIds_[i]];
    if (event && event->type_ == game::MapEventData::TYPE_CHECKPOINT) {
      event->state_ = 2;
      passed.push_back(event->id_);
    }
  }
  ASSERT_FALSE(passed.empty()) << "a challenge stage has checkpoints";
  game::FormManager::GetInstance().Pop(form);
  Frame();
  // Field and stage must both match for the last start point to be used, and -1 stands for the
  // start of the stage and not for a checkpoint.
  Ints()[AppData::SAVEI_LAST_FIELD] = area->id_;
  Ints()[AppData::SAVEI_LAST_STAGE] = stage->id_;
  Ints()[AppData::SAVEI_LAST_STARTPOINT] = -1;
  form = std::make_shared<SubForm>(SubForm::TYPE_CHALLENGE_AREA);
  form->area_ = area;
  Open(form);
  const IntTable& points = form->clist2_[0];
  const int32_t n = points.Length();
  ASSERT_EQ(n, static_cast<int32_t>(passed.size()) + 1) << "the start and every passed checkpoint";
  int32_t start = -1;
  // Each point holds an event id or -1, followed by its row and column. The loop finds the one
  // start and checks that the start's event lies at its position and at no checkpoint's.
  for (int32_t p = 0; p < n; ++p) {
    if (points[p][0] == -1) start = p;
    if (points[p][0] != -1) {
      EXPECT_NE(std::find(passed.begin(), passed.end(), points[p][0]), passed.end());
    }
    const IntArray& chip = stage->mapchips_[points[p][1]][points[p][2]];
    EXPECT_EQ(chip[StageData::MC_EVENT] == StageData::EVENT_START, points[p][0] == -1) << "its row and column";
  }
  ASSERT_NE(start, -1);
  EXPECT_EQ(form->list3_[0], start) << "the start point last flown from";
  Frame();
  Tap(Canvas::KEY_USER1);
  // Adding n before taking the remainder keeps the step back from 0 from going negative: with n =
  // 2 and start = 0 it gives 1. There are at least two points, because passed is not empty.
  EXPECT_EQ(form->list3_[0], (start + n - 1) % n) << "the previous, cyclically";
  Tap(Canvas::KEY_USER2);
  EXPECT_EQ(form->list3_[0], start);
  Tap(Canvas::KEY_USER2);
  EXPECT_EQ(form->list3_[0], (start + 1) % n) << "the next, cyclically";
  EXPECT_LT(form->frame3_, 3) << "a change restarts the frames";
  // Read before the select, which hands over the event id of the chosen point, or -1 for the
  // start, and not its index in the list.
  const int32_t chosen = points[form->list3_[0]][0];
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Ints()[AppData::SAVEI_CHALLENGE_STARTPOINT], chosen);
  const auto plan = TopScreen();
  ASSERT_EQ(plan->type_, SubForm::TYPE_ADVENTURE_PLAN);
  EXPECT_EQ(plan->stage_, stage);
  EXPECT_EQ(plan->area_, area);
}

// --- the new field ---

TEST_F(FieldSelect, TheNewFieldTakesSelectAfterSixteenFramesFindsTheFieldAndCloses) {
  // The pop-up flies an aircraft, and as the leader has none it falls back on the first owned one.
  OwnAPlane();
  // Without its animation's pictures the pop-up runs all the same.
  for (const bool banks : {false, true}) {
    SCOPED_TRACE(banks ? "with the animation's pictures" : "without them");
    if (banks) PutEventBanks();
    // Each round takes another field, since the first round ends with its field found and the
    // pop-up needs one that is not. The round without pictures comes first, because pictures once
    // put there stay.
    const auto area = Area(banks ? 2 : 1);
    ASSERT_EQ(area->state_, game::BaseData::STATE_UNFINDED);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_NEW_FIELD);
    form->area_ = area;
    Open(form);
    EXPECT_EQ(form->resEvents_[SubForm::EVENT_SPECIAL] != nullptr, banks);
    EXPECT_EQ(form->airplane_, A().airplanes_.front()) << "the leader has no aircraft: the first owned one flies";
    ASSERT_TRUE(form->unit_);
    EXPECT_EQ(form->unit_->fighter_, form->fighter_);
    EXPECT_FALSE(form->stageMap_.IsNull());
    Frames(10);
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(form->mode_, 0) << "too early for select";
    // Together with the ten frames and the refused tap this goes beyond the sixteenth frame, from
    // which a select is taken.
    Frames(8);
    EXPECT_TRUE(form->switch1_);
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(form->mode_, 1);
    EXPECT_TRUE(area->IsAppear()) << "found as the pop-up ends";
    // The tap's second frame was the first of the closing; it ends past 5.
    Frames(4);
    EXPECT_TRUE(OnStack(form));
    Frame();
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, -1);
  }
}

// --- the road from the base ---

TEST_F(FieldSelect, APlayerGoesFromTheBasesMenuThroughAFieldAndAStageToTheTakeOff) {
  // Nothing else is prepared, so the walk uses what a new game offers. The aircraft carries no
  // arms, which brings up the question before the departure.
  OwnAPlane();
  ASSERT_TRUE(Area(0)->IsAppear()) << "the first field is found in a new game";
  Frame();
  ASSERT_TRUE(PressLabel("メニュー"));
  Frame();
  const auto menu = TopScreen();
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->type_, SubForm::TYPE_MAIN_MENU);
  ChooseEntry(*menu, SubForm::MENU_ADVENTURE);
  Frame();
  const auto fields = TopScreen();
  ASSERT_TRUE(fields);
  ASSERT_EQ(fields->type_, SubForm::TYPE_FIELD_SELECT);
  // Guards the search that follows, which steps down until field 0 is selected and would have
  // nothing to read in an empty list.
  ASSERT_GT(fields->qlist1_[0].Length(), 0);
  while (fields->qlist1_[0][fields->select_] != 0) Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  const auto stages = TopScreen();
  ASSERT_EQ(stages->type_, SubForm::TYPE_STAGE_SELECT);
  ASSERT_GT(stages->list1_.Length(), 0);
  Frame();
  Tap(Canvas::KEY_SELECT);
  const auto plan = TopScreen();
  ASSERT_EQ(plan->type_, SubForm::TYPE_ADVENTURE_PLAN);
  EXPECT_EQ(plan->area_, Area(0));
  EXPECT_EQ(plan->stage_, Stage(stages->list1_[stages->page_]));

  // Down to the departure, past the question of the unarmed aircraft.
  for (int32_t i = 0; i < SubForm::PLAN_SECTIONS && plan->selects_[1] != SubForm::PLAN_SECTION_DEPART; ++i) {
    Tap(Canvas::KEY_DOWN);
  }
  // The loop above also ends when its steps run out, so this makes sure the select really falls on
  // the departure.
  ASSERT_EQ(plan->selects_[1], SubForm::PLAN_SECTION_DEPART);
  Tap(Canvas::KEY_SELECT);
  const auto question = TopScreen();
  ASSERT_TRUE(question);
  ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
  // The question starts on its refusal, so a select alone would not depart; the step to the left
  // is needed first.
  EXPECT_EQ(question->GetCursor(), 1) << "the cursor on いいえ";
  Tap(Canvas::KEY_LEFT);
  Tap(Canvas::KEY_SELECT);
  // The departure's worker ends and the take-off follows.
  std::shared_ptr<game::RunwayForm> runway;
  // The departure is prepared by a worker outside the frames, so the test goes on running frames
  // and sleeps a millisecond between them to let it finish. The limit of 500 rounds turns a worker
  // that never ends into a failed test.
  for (int32_t i = 0; i < 500 && !runway; ++i) {
    Frame();
    runway = std::dynamic_pointer_cast<game::RunwayForm>(game::FormManager::GetInstance().GetTopForm());
    if (!runway) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(runway) << "the take-off scene is on top";
  EXPECT_EQ(runway->type_, game::RunwayForm::TYPE_TAKEOFF);
  // All three screens close with the result 1, the same result the lists pass on when the
  // preparation is closed by hand in the departure test.
  for (const auto& screen : {plan, stages, fields}) {
    EXPECT_FALSE(OnStack(screen)) << screen->type_;
    EXPECT_EQ(screen->result_, 1) << screen->type_ << " closes with the departure";
  }
}

}  // namespace
}  // namespace gametest
