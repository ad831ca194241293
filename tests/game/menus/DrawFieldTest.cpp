// The field and stage lists on the software screen: the route of a field's
// stages (its points' places, the dots between them, the fade after an
// unfound stage, the touch areas of the points drawn, a route too long for
// dots), the first info page's shortest clear, the challenge row's
// countdown while the field is closed (the drawing writing no save, the
// update reopening it), and the mini map's scale, offsets and black
// ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/DrawDialogKit.h"

namespace gametest {
namespace {

using game::AreaData;
using game::IntArray;
using game::IntTable;
using game::StageData;
using game::SubForm;
using StagePtr = std::shared_ptr<StageData>;

constexpr Rgb kRed{255, 0, 0};
// The stage list's window box (height 186).
constexpr int32_t kL = 19, kT = 51, kR = 221, kB = 192;

class DrawField : public DrawBench {
 protected:
  void SetUp() override {
    DrawBench::SetUp();
    // Every bank drawn: the screens' pictures, their windows and widgets.
    for (int32_t bank = 0; bank < COM_BANKS; ++bank) ComBank(bank, 16);
    for (int32_t bank = 0; bank < GAME_BANKS; ++bank) GameBank(bank, 8);
    App().resResident_ = MakeSet(4, 1);
    for (int32_t bank = 0; bank < 4; ++bank) PutBank(App().resResident_, bank, FontBank(8, 4, 4));
    // The command line's pilots are drawn by the body packs, which the
    // bench lacks.
    savedPilots_ = App().sortiePilots_;
    App().sortiePilots_ = {};
    savedStages_ = App().stageData_;
    area_ = App().areaData_[0];
    savedRoute_ = area_->stages_;
  }
  void TearDown() override {
    area_->stages_ = savedRoute_;
    App().stageData_ = savedStages_;
    App().sortiePilots_ = savedPilots_;
    App().resResident_.reset();
    DrawBench::TearDown();
  }
  // A route of stages in these states on the first field, every stage of
  // the master data being one of them.
  std::vector<StagePtr> Route(const std::vector<int32_t>& states) {
    const auto n = static_cast<int32_t>(states.size());
    sys::Array<StagePtr> table(n);
    IntArray ids(n);
    std::vector<StagePtr> out;
    for (int32_t i = 0; i < n; ++i) {
      auto stage = std::make_shared<StageData>();
      stage->id_ = i;
      stage->area_ = area_->id_;
      stage->stageNo_ = i;
      stage->state_ = states[static_cast<size_t>(i)];
      table[i] = stage;
      ids[i] = i;
      out.push_back(stage);
    }
    App().stageData_ = table;
    area_->stages_ = ids;
    return out;
  }
  // A stage list of the first field showing the route of stages ids.
  SubFormPtr StageList(const std::vector<StagePtr>& route, int32_t type = SubForm::TYPE_STAGE_SELECT) {
    auto form = std::make_shared<SubForm>(type);
    form->area_ = area_;
    IntArray ids(static_cast<int32_t>(route.size()));
    for (size_t i = 0; i < route.size(); ++i) ids[static_cast<int32_t>(i)] = route[i]->id_;
    form->list1_ = ids;
    form->page_ = 0;
    return form;
  }
  std::vector<Area> DrawScreen(SubForm& form) {
    const bool fields = form.type_ == SubForm::TYPE_FIELD_SELECT || form.type_ == SubForm::TYPE_BELL_FIELD;
    return Draw([&](orvel::Graphics& gr) {
      if (fields) {
        form.drawFieldSelect(gr);
      } else {
        form.drawStageSelect(gr);
      }
    });
  }

  std::shared_ptr<AreaData> area_;
  sys::Array<StagePtr> savedStages_;
  decltype(AppData::sortiePilots_) savedPilots_{};
  IntArray savedRoute_;
};

TEST_F(DrawField, TheRouteSpacesItsPointsByTheDotsTheBoxHoldsAndNeverFewerThanNone) {
  struct Case {
    const char* what;
    int32_t stages;
    std::vector<int32_t> centres;  // the first points' centre x
  } cases[] = {
      {"one stage: no dots, its point in the middle", 1, {120}},
      {"three stages: four dots in each gap, the middle point in the middle", 3, {48, 120, 192}},
      {"fifteen stages: too many for dots, points 24 apart", 15, {-48, -24, 0, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto route = Route(std::vector<int32_t>(static_cast<size_t>(c.stages), StageData::STATE_FINDED));
    const auto form = StageList(route);
    const auto areas = DrawScreen(*form);
    ASSERT_EQ(form->routePointX_.size(), static_cast<size_t>(c.stages)) << "a centre per point of the route";
    for (size_t i = 0; i < c.centres.size(); ++i) EXPECT_EQ(form->routePointX_[i], c.centres[i]) << "point " << i;
    const auto points = Of(areas, GameView::ID_DLGSEL);
    ASSERT_EQ(points.size(), static_cast<size_t>(c.stages));
    EXPECT_EQ(points[0], Registered(GameView::ID_DLGSEL, c.centres[0] - 13, kT + 3, 27, 28, GameView::VALUE_PAGE | 0));
  }
}

TEST_F(DrawField, TheRouteListFollowsARouteThatGrows) {
  const auto form = StageList(Route({StageData::STATE_FINDED}));
  DrawScreen(*form);
  ASSERT_EQ(form->routePointX_.size(), 1u);
  const auto longer = Route(std::vector<int32_t>(4, StageData::STATE_FINDED));
  form->list1_ = IntArray{0, 1, 2, 3};
  DrawScreen(*form);
  EXPECT_EQ(form->routePointX_.size(), 4u);
}

TEST_F(DrawField, TheRouteFadesAfterAnUnfoundStageAndPointsGoneDarkTakeNoTap) {
  struct Case {
    const char* what;
    std::vector<int32_t> states;
    std::vector<int32_t> tappable;
  } cases[] = {
      {"all found", {1, 1, 1}, {0, 1, 2}},
      // Five steps of 51: the four dots and the unfound point itself
      // darken it to nothing.
      {"the second unfound", {1, 0, 1}, {0}},
      {"the last unfound: the dots before it fade", {1, 1, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = StageList(Route(c.states));
    const auto points = Of(DrawScreen(*form), GameView::ID_DLGSEL);
    std::vector<int32_t> got;
    for (const Area& a : points) got.push_back(a.value & 0xffff);
    EXPECT_EQ(got, c.tappable);
  }
}

TEST_F(DrawField, AStageNeverClearedShowsARedShortestClear) {
  const auto route = Route({StageData::STATE_FINDED});
  const auto form = StageList(route);
  // "未" right-aligned at R - 10 on the row B - 35.
  const auto reds = [&] { return Count(kR - 22, kB - 37, 14, 16, kRed); };
  route[0]->highscoreTurn_ = -1;
  DrawScreen(*form);
  EXPECT_GT(reds(), 0);
  route[0]->highscoreTurn_ = 12;
  DrawScreen(*form);
  EXPECT_EQ(reds(), 0) << "a turn count is dark";
}

TEST_F(DrawField, TheClosedChallengeRowCountsToTheNextTicketAndTheDrawingWritesNoSave) {
  auto& ints = App().save_->ints;
  auto& lngs = App().save_->lngs;
  const auto fields = std::make_shared<SubForm>(SubForm::TYPE_FIELD_SELECT);
  fields->qlist1_ = {IntArray{App().challengeArea_->id_}};
  fields->select_ = -1;
  const int64_t now = AppData::GetTimeMillis();
  struct Case {
    const char* what;
    int32_t tickets;
    int64_t stampAgo;
    int64_t left;  // the time the row shows
  } cases[] = {
      {"no ticket: ten hours after the stamp", 0, 3600000, 36000000 - 3600000},
      {"a ticket: nothing left to wait", 1, 3600000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ints[AppData::SAVEI_CHALLENGE_CLOSE] = 1;
    ints[AppData::SAVEI_CHALLENGE_TICKET] = c.tickets;
    lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME] = now - c.stampAgo;
    DrawRecorder recorder;
    DrawScreen(*fields);
    std::vector<std::string> texts;
    for (const auto& call : recorder.Named("DrawString")) texts.push_back(call.text);
    const std::string label = SubForm::LT(u"再開まで").ToUtf8();
    const auto at = std::find(texts.begin(), texts.end(), label);
    ASSERT_NE(at, texts.end());
    ASSERT_NE(at + 1, texts.end());
    const int64_t shown = c.left - (AppData::GetTimeMillis() - now);
    EXPECT_EQ(*(at + 1), AppData::GetTimeTextUnit(shown).ToUtf8());
    EXPECT_EQ(ints[AppData::SAVEI_CHALLENGE_CLOSE], 1) << "the drawing reopens nothing";
    EXPECT_EQ(ints[AppData::SAVEI_CHALLENGE_TICKET], c.tickets) << "the drawing hands out no ticket";
  }
}

TEST_F(DrawField, BothTicketsHeldShowNoCountdown) {
  auto& ints = App().save_->ints;
  ints[AppData::SAVEI_CHALLENGE_CLOSE] = 0;
  ints[AppData::SAVEI_CHALLENGE_TICKET] = 2;
  const auto fields = std::make_shared<SubForm>(SubForm::TYPE_FIELD_SELECT);
  fields->qlist1_ = {IntArray{App().challengeArea_->id_}};
  DrawRecorder recorder;
  DrawScreen(*fields);
  for (const auto& call : recorder.Named("DrawString")) EXPECT_NE(call.text, SubForm::LT(u"発券まで").ToUtf8());
}

TEST_F(DrawField, TheBellFieldListNeverShowsTheTownAndAFieldWithoutOneAsksForAField) {
  for (const int32_t type : {SubForm::TYPE_FIELD_SELECT, SubForm::TYPE_BELL_FIELD}) {
    SCOPED_TRACE(type);
    const auto fields = std::make_shared<SubForm>(type);
    fields->qlist1_ = {IntArray{area_->id_}};
    fields->select_ = 0;
    const auto town = area_->GetTown();
    if (town) town->ChangeState(type == SubForm::TYPE_BELL_FIELD ? 1 : 0);
    DrawRecorder recorder;
    const auto areas = DrawScreen(*fields);
    std::vector<std::string> texts;
    for (const auto& call : recorder.Named("DrawString")) texts.push_back(call.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), SubForm::LT(u"エリアを選んでください").ToUtf8()), texts.end());
    EXPECT_TRUE(Of(areas, GameView::ID_DLGCMD).empty()) << "no town button";
    EXPECT_EQ(Of(areas, GameView::ID_SLIST).size(), 1u) << "the row takes taps";
  }
}

// --- the mini map ---

// A map of rows x columns of land with a route on its top left cell.
IntTable MapOf(int32_t rows, int32_t columns) {
  IntTable map(rows);
  for (int32_t r = 0; r < rows; ++r) {
    map[r] = IntArray(columns);
    for (int32_t c = 0; c < columns; ++c) map[r][c] = -1;
  }
  map[0][0] = SubForm::MINIMAP_ROUTE;
  return map;
}

TEST_F(DrawField, AChallengeMapIsFittedIntoTheViewOnBlackAndARegularOneKeepsItsScale) {
  auto challenge = std::make_shared<StageData>();
  challenge->area_ = App().challengeArea_->id_;
  challenge->chalLandform_ = 3;
  ASSERT_TRUE(challenge->IsChallenge());
  auto regular = std::make_shared<StageData>();
  regular->area_ = area_->id_;
  ASSERT_FALSE(regular->IsChallenge());
  auto form = std::make_shared<SubForm>(SubForm::TYPE_STAGE_SELECT);
  int32_t scale = 0;
  DrawRecorder recorder;
  // 40 x 5 in 183 x 88: 18300 / 279 = 65 %, the map moved to (0, 34).
  Draw([&](orvel::Graphics& gr) { scale = form->DrawMiniMap(gr, 0, 0, 183, 88, -1, -3, challenge, MapOf(5, 40)); });
  EXPECT_EQ(scale, 65);
  EXPECT_EQ(FrameAt(1, 35), 1) << "the route cell, dimmed, at the map's moved corner";
  EXPECT_EQ(FrameAt(8, 35), 3) << "the stage's land beside it";
  bool black = false;
  for (const auto& call : recorder.Named("FillRect")) {
    black = black || (call.args == std::array<float, 4>{0, 0, 183, 88});
  }
  EXPECT_TRUE(black) << "the view filled black first";
  recorder.Clear();
  Draw([&](orvel::Graphics& gr) { scale = form->DrawMiniMap(gr, 0, 0, 183, 34, -1, -3, regular, MapOf(5, 40)); });
  EXPECT_EQ(scale, 100);
  for (const auto& call : recorder.Named("FillRect")) {
    EXPECT_NE(call.args, (std::array<float, 4>{0, 0, 183, 34})) << "a regular map is never filled black";
  }
  // A challenge map that fits keeps the full scale.
  Draw([&](orvel::Graphics& gr) { scale = form->DrawMiniMap(gr, 0, 0, 183, 88, -1, -3, challenge, MapOf(5, 20)); });
  EXPECT_EQ(scale, 100);
}

TEST_F(DrawField, AScaledDownMapCountsTheCellsOfTheWholeViewUnderItsTranslation) {
  auto challenge = std::make_shared<StageData>();
  challenge->area_ = App().challengeArea_->id_;
  ASSERT_TRUE(challenge->IsChallenge());
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CHALLENGE_AREA);
  form->mode_ = 1;
  Draw([&](orvel::Graphics& gr) { form->DrawMiniMap(gr, 0, 0, 183, 88, -1, -3, challenge, MapOf(5, 40)); });
  // At 65 % the 88 points hold 23 rows from the translated corner; the
  // grid above the map grows by 6 x 9 rows, and 183 points hold 41 columns.
  ASSERT_EQ(form->qlist1_.size(), 77u) << "one appear clock a background row";
  EXPECT_EQ(form->qlist1_[0].Length(), 41);
  EXPECT_EQ(form->qlist1_[0][0], 0) << "the top-left cell appears first";
  EXPECT_LT(form->qlist1_[76][40], form->qlist1_[0][40]) << "the bottom-right last";
}

TEST_F(DrawField, TheMapFrameStandsThreePointsOutOfTheMap) {
  // The bench's frames are 4 x 4: the corners overlap the map by a point.
  const auto form = std::make_shared<SubForm>(SubForm::TYPE_STAGE_SELECT);
  Draw([&](orvel::Graphics& gr) { form->DrawMiniMapFrame(gr, 50, 60, 40, 20); });
  struct Case {
    const char* what;
    int32_t x, y, frame;
  } cases[] = {
      {"top-left corner", 47, 57, 0},     {"nothing beyond it", 46, 56, -1},  {"top-right corner", 92, 57, 1},
      {"bottom-left corner", 47, 82, 2},  {"bottom-right corner", 92, 82, 3}, {"left edge", 47, 70, 4},
      {"right edge", 91, 70, 5},          {"top edge", 70, 57, 6},            {"bottom edge", 70, 81, 7},
      {"the map inside left alone", 70, 70, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameAt(c.x, c.y), c.frame) << c.what;
}

TEST_F(DrawField, TheStageNumberStandsOnTheMapsLowerEdge) {
  const auto route = Route({StageData::STATE_FINDED});
  route[0]->stageNo_ = 2;
  const auto form = StageList(route);
  DrawScreen(*form);
  // The map: x 29, y T + 63, 183 x 34; the number's frame 3, 4 points
  // high, ends a point above the map's lower edge.
  constexpr int32_t kMapX = 29, kMapBottom = kT + 63 + 34;
  EXPECT_EQ(FrameAt(kMapX + 2, kMapBottom - 3), 3);
  EXPECT_NE(FrameAt(kMapX + 2, kMapBottom + 1), 3) << "nothing of it below the map";
}

TEST_F(DrawField, ARouteCellShowsDiscoveredOnlyOnceTheStageWasAchievedAndTheChipSeen) {
  auto stage = std::make_shared<StageData>();
  stage->area_ = area_->id_;
  stage->visibleMapChips_ = sys::Array<sys::Array<uint8_t>>(1);
  stage->visibleMapChips_[0] = sys::Array<uint8_t>(1);
  // The map's cell (1, 1) holds the stage's chip (0, 0).
  IntTable map = MapOf(3, 3);
  map[0][0] = -1;
  map[1][1] = SubForm::MINIMAP_ROUTE;
  const auto form = std::make_shared<SubForm>(SubForm::TYPE_STAGE_SELECT);
  struct Case {
    const char* what;
    int32_t achieve;
    uint8_t seen;
    int32_t frame;
  } cases[] = {{"never achieved", 0, 1, 1}, {"achieved, the chip unseen", 5, 0, 1}, {"achieved and seen", 5, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage->achieveRatio_ = c.achieve;
    stage->visibleMapChips_[0][0] = c.seen;
    // Offsets (0, 0): the cell (1, 1) stands at (7, 6).
    Draw([&](orvel::Graphics& gr) { form->DrawMiniMap(gr, 0, 0, 183, 34, 0, 0, stage, map); });
    EXPECT_EQ(FrameAt(8, 7), c.frame);
  }
}

}  // namespace
}  // namespace gametest
