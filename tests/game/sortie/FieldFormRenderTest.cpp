// The field map's map layer: the walking-distance map and its cache, the
// land and roads of the static content, the records of the dynamic content
// (reach markers, fog, boxes and what rises out of them), the layer kept
// under a menu, the squad's cursor and move arrows of the frame's
// composition, and a token's map scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/graphics/Offscreen.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/SortieFighter.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/ZExtension.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/ShapeData.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/LetterMap.h"
#include "tests/support/game/PackedBench.h"
#include "tools/democontent/GameData.h"

namespace gametest {
namespace {

using game::AppData;
using game::CommandBox;
using game::Field;
using game::FieldChip;
using game::FieldForm;
using game::MapEventData;
using Cell = std::array<int32_t, 2>;
using Grid = std::vector<std::vector<int32_t>>;

// The map view's corner on the screen with the camera at 0, 0.
constexpr int32_t kOfsX = 0;
// Dynamic records carry this in their y and static ones do not: a cell in row 0 is left at y 54 by
// the dynamic content and at y 0 by the static content.
constexpr int32_t kOfsY = 54;

// What a test reads of a draw record.
struct Rec {
  // The defaulted comparison takes in all seven fields, so a case that expects a whole Rec also
  // pins its depth and alpha. The frame counts within the sprite named by seb.
  int32_t type, seb, frame, x, y, depth, alpha;
  bool operator==(const Rec&) const = default;
};

// GoogleTest finds this by argument lookup when a comparison fails, so it has to stay in the
// namespace of Rec; without it a mismatch would print as raw bytes.
std::ostream& operator<<(std::ostream& os, const Rec& r) {
  return os << "{type " << r.type << ", seb " << r.seb << ", frame " << r.frame << ", at " << r.x << "," << r.y
            << ", depth " << r.depth << ", alpha " << r.alpha << "}";
}

// Public: the tables of cases set the world up through a reference to it.
class FieldMapLayer : public BattleScreenWorld {
 public:
  using BattleScreenWorld::App;

 protected:
  void SetUp() override {
    BattleScreenWorld::SetUp();
    // The expected positions and the captured picture both rest on this size. The picture test
    // centres its camera on 120, half of the 240, and captures the full 240 by 280.
    game::GameView::GetInstance().SetSize(240, 280);
    area_->id_ = 0;
    area_->baseLandform_ = game::AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area_};
    App().resMapChip_ = MakeSet(20, 0);
    PutBank(App().resField_, FieldForm::RESFIELD_FOG_OPEN, FontBank(8, 1, 1));
    PutBank(App().resField_, FieldForm::RESFIELD_CURSOR, FontBank(4, 1, 1));
    form_ = std::make_shared<FieldForm>();
    App().frmField_ = form_;
    App().InitZLists();
    // The map's set-up switches the depth resolver off; its records keep
    // their own depths.
    game::ZExtension::SetEnable(false);
  }
  void TearDown() override {
    // The switch is static and outlives the fixture, so it goes back on here for the tests that
    // run after this one.
    game::ZExtension::SetEnable(true);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    // The layer exists only if the test asked for it. Its callbacks read form_ through the
    // fixture, so it is disposed while both are still there.
    if (layer_) layer_->Dispose();
    App().frmField_.reset();
    App().field_.reset();
    App().cards_.clear();
    BattleScreenWorld::TearDown();
  }

 public:
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static CommandBox& Box() { return CommandBox::GetInstance(); }

  // The field of the letters (LetterMap.h) on the screen, the squad's
  // marker on `squad`, the map waiting for a command.
  std::shared_ptr<Field> Map(const std::vector<std::string>& rows, Cell squad = {0, 0}) {
    // The letters go into the stage before the field is initialised from it. Each call makes a new
    // field and a new form, so routes, script steps and the cached distance map of an earlier case
    // are gone. The layer is kept, along with the picture it holds.
    PutLetterMap(*stage_, rows);
    field_ = std::make_shared<Field>();
    field_->Init(area_, stage_);
    App().field_ = field_;
    form_ = std::make_shared<FieldForm>();
    App().frmField_ = form_;
    form_->field_ = field_;
    form_->state_ = FieldForm::STATE_COMMAND;
    Stand(squad);
    return field_;
  }
  // Turns grid indexes into the pixel position the form works with: cell 0, 0 has its centre at
  // 11, 8, and each column further right adds 30. The route and the place where a move began are
  // left alone.
  void Stand(Cell cell) {
    const auto centre = Field::GetCellCenter(cell[0], cell[1]);
    form_->unitX_ = centre[0];
    form_->unitPosY_ = centre[1];
  }
  // The route is chosen with a card of `value` from the cell.
  void Choose(int32_t value, Cell begin) {
    // Puts the form into the choice of a route without moving the marker, so a test can have the
    // two apart by calling Stand as well. The begin position holds the pixel centre first and then
    // the grid column and row. The steps already taken, moveRoute_, are not reset here.
    form_->state_ = FieldForm::STATE_MOVE_SELECT;
    form_->card_ = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, value);
    form_->moveDist_ = value;
    const auto centre = Field::GetCellCenter(begin[0], begin[1]);
    form_->moveBeginPosition_ = {centre[0], centre[1], begin[0], begin[1], 0};
  }
  // Takes column and then row, while distMap_ and routeMap_ are indexed by row first.
  std::shared_ptr<FieldChip> Chip(Cell cell) const { return field_->GetMapChip(cell[0], cell[1]); }
  void OpenAll() {
    for (const auto& row : field_->mapchips_) {
      for (const auto& chip : row) chip->blind_ = 0;
    }
  }

  // The map layer, drawn by the screen's callbacks.
  orvel::Offscreen& Layer() {
    // Made on first use and then reused. The callbacks capture the fixture and look up form_ when
    // they run, so after another Map call the same layer draws the new form.
    if (!layer_) {
      layer_ = orvel::Offscreen::CreateOffscreen(
          [this](orvel::Graphics& g, orvel::Offscreen& o) { return form_->DynamicRenderField(g, o); },
          [this](orvel::Graphics& g, orvel::Offscreen& o) { return form_->StaticRenderField(g, o); },
          [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { form_->GetLayoutField(w, h, f, m); }, -1, 1);
    }
    return *layer_;
  }
  // The records the dynamic content leaves in list 0.
  std::vector<Rec> Dynamic() {
    // Runs the dynamic content directly, without a Render of the layer, and drops its result. A
    // call is expected to start the list anew: the fog test calls this about a hundred times and
    // still finds a single fog record.
    form_->DynamicRenderField(g, Layer());
    return Records();
  }
  std::vector<Rec> Records() {
    std::vector<Rec> out;
    const AppData& app = App();
    // The list's array may be longer than what is in use, so the size kept beside it sets the end.
    // Records come out in list order, which several cases rely on.
    for (int32_t i = 0; i < app.gameObjectSize_[AppData::ZLIST_NORMAL]; ++i) {
      const auto o = app.gameObjects_[AppData::ZLIST_NORMAL][i];
      out.push_back({o[AppData::GOBJP_TYPE], o[AppData::GOBJP_SEB], o[AppData::GOBJP_FRAME], o[AppData::GOBJP_X],
                     o[AppData::GOBJP_Y], o[AppData::GOBJP_DEPTH], o[AppData::GOBJP_ALPHA]});
    }
    return out;
  }
  // Matches the sprite together with its type and keeps the order of the records, so expected
  // lists can be compared entry by entry and an index such as markers[1] means the second one
  // left.
  static std::vector<Rec> Of(const std::vector<Rec>& records, int32_t type, std::vector<int32_t> sebs) {
    std::vector<Rec> out;
    for (const Rec& r : records) {
      if (r.type == type && std::find(sebs.begin(), sebs.end(), r.seb) != sebs.end()) out.push_back(r);
    }
    return out;
  }
  std::shared_ptr<MapEventData> PutEvent(int32_t id, int32_t type, int32_t state) {
    auto event = std::make_shared<MapEventData>();
    event->id_ = id;
    event->type_ = type;
    event->state_ = state;
    Put(App().mapEventData_, id, event);
    return event;
  }
  // Queues a step already at the given frame, so a test picks the moment to be drawn instead of
  // running the script up to it. The chip may be null for steps that are not about a cell.
  void PushStep(int32_t op, int32_t frame, const std::shared_ptr<FieldChip>& chip) {
    auto step = std::make_shared<FieldForm::ScriptEntry>();
    step->script = sys::Array<int32_t>{op, frame, 0, 0, 0, 0, 0};
    step->refs.chip = chip;
    form_->script_.push_back(step);
  }

  std::shared_ptr<game::AreaData> area_ = std::make_shared<game::AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
  std::shared_ptr<Field> field_;
  std::shared_ptr<FieldForm> form_;
  std::shared_ptr<orvel::Offscreen> layer_;
};

// --- the distance map ---

TEST_F(FieldMapLayer, TheDistanceMapCountsCellsNotWaysAndMarksWhatNoPassageReaches) {
  // The origin is column and row, the wanted grid is indexed by row and column. Entering a cell
  // adds one, entering a way adds nothing: along o-o-o from column 0 the way at 1 keeps 0, the
  // cell at 2 gets 1, the way at 3 keeps 1 and the cell at 4 gets 2. -1 marks what is not reached,
  // gaps included.
  const struct Case {
    const char* what;
    std::vector<std::string> rows;
    Cell origin;
    Grid want;
  } cases[] = {
      {"a row of cells and ways", {"o-o-o"}, {0, 0}, {{0, 0, 1, 1, 2}}},
      {"a gap stops it", {"o-o.o"}, {0, 0}, {{0, 0, 1, -1, -1}}},
      {"from a way", {"o-o"}, {1, 0}, {{1, 0, 1}}},
      {"round a corner, first visits first", {"o-o", "=.=", "o-o"}, {0, 0}, {{0, 0, 1}, {0, -1, 1}, {1, 1, 2}}},
      {"from off the grid", {"o-o"}, {5, 5}, {{-1, -1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The new form matters here as well as the new field: the first two cases share the origin 0,
    // 0, and a form kept between them would answer the second from its cache.
    Map(c.rows);
    form_->UpdateDistMap(c.origin[0], c.origin[1]);
    EXPECT_EQ(form_->distMap_, c.want);
    EXPECT_EQ(form_->distMapBeginX_, c.origin[0]);
    EXPECT_EQ(form_->distMapBeginY_, c.origin[1]);
  }
}

TEST_F(FieldMapLayer, TheDistanceMapIsComputedOncePerOrigin) {
  Map({"o-o-o"});
  form_->UpdateDistMap(0, 0);
  ASSERT_EQ(form_->distMap_, (Grid{{0, 0, 1, 1, 2}}));
  // The way closes; the same origin keeps what it counted.
  Chip({3, 0})->route_ = -1;
  form_->UpdateDistMap(0, 0);
  EXPECT_EQ(form_->distMap_, (Grid{{0, 0, 1, 1, 2}}));
  // Drawing asks for the marker's cell each frame, and it is that cell.
  form_->DynamicRenderField(g, Layer());
  form_->DrawField(g, 0, 0);
  EXPECT_EQ(form_->distMap_, (Grid{{0, 0, 1, 1, 2}}));
  // With the way at column 3 closed, counting from column 2 gives 1 for the cell on the left, 0
  // for the way between and for the origin itself, and -1 for all to the right.
  form_->UpdateDistMap(2, 0);
  EXPECT_EQ(form_->distMap_, (Grid{{1, 0, 0, -1, -1}})) << "another origin counts again";
  // While the squad flies in nothing asks for it.
  Stand({4, 0});
  // The marker now stands on column 4, so a drawing that asked for the distances would move the
  // origin from 2 to 4; finding 2 still there shows that it did not ask.
  form_->state_ = FieldForm::STATE_START;
  form_->DynamicRenderField(g, Layer());
  EXPECT_EQ(form_->distMapBeginX_, 2);
}

// --- static content ---

TEST_F(FieldMapLayer, TheStaticContentHoldsTheLandAndRoadsOfTheWholeFieldColumnByColumn) {
  Map({"o-o", "=.="});
  // Land set to the back gets the fixed depth -200000 in place of 0, and land_ picks the frame.
  // Both are changed on one cell only, so the first cell shows the plain values beside it.
  Chip({2, 0})->landBack_ = true;
  Chip({2, 0})->land_ = 3;
  form_->StaticRenderField(g, Layer());
  constexpr int32_t T = AppData::GOBJTYPE_MAPCHIP;
  const int32_t land = FieldForm::RESMAPCHIP_LAND, road = FieldForm::RESMAPCHIP_ROUTE;
  // The order is part of what is checked: down the first column, then the way across, then down
  // the last column; the gap leaves nothing. A row lies 16 down and 8 to the left, and a road's
  // depth is its y times 200 less 90, so the ways of the second row get 16 * 200 - 90 = 3110. Ways
  // have a road record but no land.
  const std::vector<Rec> want = {
      {T, land, 0, 0, 0, 0, 255},           {T, road, 2, 0, 0, -90, 255},   // the first cell
      {T, road, 1, -8, 16, 3200 - 90, 255},                                 // the way down
      {T, road, 0, 30, 0, -90, 255},                                        // the way across
      {T, land, 3, 60, 0, -200000, 255},    {T, road, 2, 60, 0, -90, 255},  // land behind all
      {T, road, 1, 52, 16, 3200 - 90, 255},
  };
  EXPECT_EQ(Records(), want) << "map positions; the camera places the content";
}

// --- dynamic content ---

TEST_F(FieldMapLayer, ReachMarkersStandOnTheCellsTheCardReachesNeverBeyondOrOnWays) {
  struct Case {
    const char* what;
    std::function<void(FieldMapLayer&)> set;
    // {column, sprite, frame} of each marker, column by column.
    std::vector<std::array<int32_t, 3>> want;
  };
  // In the wanted lists a reach marker has frame 1 on the cell the distance is counted from and
  // frame 0 on the others.
  constexpr int32_t R = FieldForm::RESFIELD_REACH, E = FieldForm::RESFIELD_ROUTE_CELL;
  const Case cases[] = {
      {"a card of 2 while the route is chosen",
       [](FieldMapLayer& t) {
         t.Choose(2, {0, 0});
       },
       {{0, R, 1}, {2, R, 0}, {4, R, 0}}},
      {"from where the move began, wherever the marker is",
       [](FieldMapLayer& t) {
         t.Choose(1, {2, 0});
         t.Stand({0, 0});
       },
       {{0, R, 0}, {2, R, 1}, {4, R, 0}}},
      {"a cell a route ends on",
       [](FieldMapLayer& t) {
         t.Choose(2, {0, 0});
         // Indexed by row, then column, then route, each route being its chips from first to last.
         // The one route here is filed under column 4, the cell it ends on, and only that cell
         // changes its sprite.
         t.form_->routeMap_.assign(1, std::vector<std::vector<std::vector<std::shared_ptr<FieldChip>>>>(9));
         t.form_->routeMap_[0][4].push_back({t.Chip({0, 0}), t.Chip({2, 0}), t.Chip({4, 0})});
         t.form_->loopCounter_ = 10;
       },
       {{0, R, 1}, {2, R, 0}, {4, E, 1}}},
      {"the card chosen in the box",
       [](FieldMapLayer& t) {
         Box().SetMode(CommandBox::MODE_CARD);
         t.App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1),
                           std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3)};
         // Index 1 is the card of 3, which reaches column 6; the card of 1 at index 0 would stop
         // at column 2.
         Box().cardSelect_ = 1;
       },
       {{0, R, 1}, {2, R, 0}, {4, R, 0}, {6, R, 0}}},
      {"no card at the box's choice",
       [](FieldMapLayer& t) {
         Box().SetMode(CommandBox::MODE_CARD);
         t.App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1)};
         // One past the end of a hand of one card, so there is no value to count with and no
         // marker may appear.
         Box().cardSelect_ = 1;
       },
       {}},
      {"the box still busy",
       [](FieldMapLayer& t) {
         Box().SetMode(CommandBox::MODE_CARD);
         t.App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3)};
         Box().cardSelect_ = 0;
         // The queued wait is what makes the box busy. Without it this would be an ordinary card
         // of 3 with markers as far as column 6.
         Box().AddScriptWait(5);
       },
       {}},
      {"the command list",
       [](FieldMapLayer& t) {
         // No mode is set here, so the box stays as its reset and Init leave it; a hand and a
         // selection alone must not bring up markers.
         t.App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3)};
         Box().cardSelect_ = 0;
       },
       {}},
      {"a half-move skill on a card of 1 still reaches a cell",
       [](FieldMapLayer& t) {
         Box().SetMode(CommandBox::MODE_CARD_SKILL);
         Box().skill_ = t.App().skillData_[0];
         // The reach is the card's value times this percentage: 1 * 50 / 100 is 0 in whole
         // numbers, yet one cell is still reached. With 200 in the next case, 1 * 200 / 100 gives
         // two cells, up to column 4. The skill is the app's own shared record, so a case sets the
         // percentage it needs.
         Box().skill_->movementPer_ = 50;
         t.App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1)};
         Box().cardSelect_ = 0;
       },
       {{0, R, 1}, {2, R, 0}}},
      {"a double-move skill",
       [](FieldMapLayer& t) {
         Box().SetMode(CommandBox::MODE_CARD_SKILL);
         Box().skill_ = t.App().skillData_[0];
         Box().skill_->movementPer_ = 200;
         t.App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1)};
         Box().cardSelect_ = 0;
       },
       {{0, R, 1}, {2, R, 0}, {4, R, 0}}},
      {"an event runs",
       [](FieldMapLayer& t) {
         t.Choose(2, {0, 0});
         // The card and the begin position from Choose stay in place; the state alone takes the
         // markers away.
         t.form_->state_ = FieldForm::STATE_EVENT;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The box is a singleton, so the mode, selection, skill or queued wait of one case would
    // otherwise reach into the next.
    CommandBox::ResetForTest();
    Box().Init(CommandBox::SCENE_FIELD);
    // The box's card cursor lists the routes of the card it lands on: no
    // hand is left from the case before.
    App().cards_.clear();
    Map({"o-o-o-o"});
    // Open cells are needed for the one depth checked below: a marker on a hidden cell gets 10
    // instead of -80, as the end of this test shows.
    OpenAll();
    c.set(*this);
    // Where routes end is the case's to say: the box may make routes as a
    // card is chosen.
    if (std::string(c.what) != "a cell a route ends on") form_->routeMap_.clear();
    std::vector<std::array<int32_t, 3>> got;
    for (const Rec& r : Of(Dynamic(), AppData::GOBJTYPE_FIELD, {R, E})) {
      EXPECT_EQ(r.y, kOfsY) << "at the cell's corner";
      // Checked before the division by 30 that turns x into a column, since the division would
      // swallow a smaller offset.
      EXPECT_EQ(r.x % 30, 0);
      EXPECT_EQ(r.depth, -80) << "over the roads, under the fog";
      got.push_back({r.x / 30, r.seb, r.frame});
    }
    EXPECT_EQ(got, c.want);
  }
  // A hidden cell's marker shows over its fog.
  Map({"o-o"});
  OpenAll();
  Choose(1, {0, 0});
  Chip({2, 0})->blind_ = FieldChip::BLIND_CLOSED;
  const auto markers = Of(Dynamic(), AppData::GOBJTYPE_FIELD, {R});
  ASSERT_EQ(markers.size(), 2u);
  // Fog in row 0 has depth 0, so 10 puts the marker in front of it where the usual -80 would leave
  // it behind.
  EXPECT_EQ(markers[1].depth, 10);
}

TEST_F(FieldMapLayer, TheFogCoversHiddenCellsAndThinsAsItLifts) {
  Map({"o-o"});
  Chip({0, 0})->blind_ = 0;
  form_->loopCounter_ = 8;
  constexpr int32_t F = FieldForm::RESFIELD_FOG, O = FieldForm::RESFIELD_FOG_OPEN;
  auto fogs = Of(Dynamic(), AppData::GOBJTYPE_FIELD, {F, O});
  ASSERT_EQ(fogs.size(), 1u) << "the open cell and the way show none";
  EXPECT_EQ(fogs[0], (Rec{AppData::GOBJTYPE_FIELD, F, 1, 60, kOfsY, 0, 255})) << "drifting every 8 counts";

  std::vector<int32_t> frames;
  // These are the values between open and closed, where the lifting sprite stands in for the
  // drifting one. The count falls as the fog lifts, so the loop runs in the order a player sees.
  for (int32_t blind = 99; blind >= 1; --blind) {
    Chip({2, 0})->blind_ = blind;
    fogs = Of(Dynamic(), AppData::GOBJTYPE_FIELD, {F, O});
    ASSERT_EQ(fogs.size(), 1u) << blind;
    EXPECT_EQ(fogs[0].seb, O);
    frames.push_back(fogs[0].frame);
  }
  EXPECT_EQ(frames.front(), 0) << "thick as it starts to lift";
  EXPECT_EQ(frames.back(), 7) << "all but gone";
  // Equal neighbours pass, as they must: 99 values share the frames 0 to 7, so many in a row give
  // the same one.
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end())) << "the frames run forward as the fog lifts";
  Chip({2, 0})->blind_ = 0;
  EXPECT_TRUE(Of(Dynamic(), AppData::GOBJTYPE_FIELD, {F, O}).empty());
}

TEST_F(FieldMapLayer, ABoxShowsItsKindItsStateAndItsFogsAlpha) {
  auto rareItem = std::make_shared<game::ItemData>();
  rareItem->rare_ = 1;
  const auto item = [](std::shared_ptr<game::ItemData> data) {
    return std::make_shared<game::DataPack>(std::make_shared<game::Item>(std::move(data)));
  };
  struct Case {
    const char* what;
    int32_t type;   // of map event 0; -1 for a drop on a plain cell
    int32_t state;  // of the event
    std::function<void(MapEventData&, game::DataPack&)> set;
    int32_t blind;
    std::optional<std::array<int32_t, 3>> want;  // {sprite, frame, alpha}
  };
  // Within this test the name Box is the sprite and hides the fixture's Box(), so the command box
  // cannot be reached by that name here.
  constexpr int32_t Box = FieldForm::RESCOM_CASKET, Lock = FieldForm::RESCOM_CASKET_LOCK;
  constexpr int32_t Rare = FieldForm::RESCOM_CASKET_RARE, RareLock = FieldForm::RESCOM_CASKET_RARE_LOCK;
  const auto none = [](MapEventData&, game::DataPack&) {};
  const Case cases[] = {
      {"a chest", MapEventData::TYPE_CASKET, 1, none, 0, {{Box, 1, 255}}},
      {"a locked chest",
       MapEventData::TYPE_CASKET,
       1,
       [](MapEventData& e, game::DataPack&) { e.dice_ = 3; },
       0,
       {{Lock, 1, 255}}},
      {"a luxurious chest",
       MapEventData::TYPE_CASKET,
       1,
       [](MapEventData& e, game::DataPack&) { e.flag_ = MapEventData::FLAG_LUXURIOUS; },
       0,
       {{Rare, 1, 255}}},
      {"a luxurious locked chest",
       MapEventData::TYPE_CASKET,
       1,
       [](MapEventData& e, game::DataPack&) {
         e.flag_ = MapEventData::FLAG_LUXURIOUS;
         e.dice_ = 2;
       },
       0,
       {{RareLock, 1, 255}}},
      {"a finished chest stays open", MapEventData::TYPE_CASKET, MapEventData::STATE_FINISH, none, 0, {{Box, 2, 255}}},
      {"half under the fog", MapEventData::TYPE_CASKET, 1, none, 50, {{Box, 1, 127}}},
      {"hidden", MapEventData::TYPE_CASKET, 1, none, 100, std::nullopt},
      {"a battle", MapEventData::TYPE_BATTLE, 1, none, 0, std::nullopt},
      {"a finished battle", MapEventData::TYPE_BATTLE, MapEventData::STATE_FINISH, none, 0, std::nullopt},
      {"a drop", -1, 0, none, 0, {{Box, 1, 255}}},
      {"a taken drop", -1, 0, [](MapEventData&, game::DataPack& d) { d.opt_[4] = 0; }, 0, {{Box, 2, 255}}},
      {"a locked drop", -1, 0, [](MapEventData&, game::DataPack& d) { d.opt_[3] = 4; }, 0, {{Lock, 1, 255}}},
      {"a rare item dropped", -1, 0, none, 0, {{Rare, 1, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool drop = c.type == -1;
    // Made for the drop cases too, because the set function takes a reference to an event; there
    // the letter D puts no event on the cell and the record goes unread by the map. For the others
    // the event is in the table, and not finished, before the field is built.
    auto event = PutEvent(0, drop ? MapEventData::TYPE_CASKET : c.type, MapEventData::STATE_FINDED);
    Map({drop ? "D" : "0"});
    // An event that finishes during the sortie stays on its cell.
    event->state_ = c.state;
    auto pack = item(std::string(c.what) == "a rare item dropped" ? rareItem : std::make_shared<game::ItemData>());
    // The options are count, column, row, dice term and available. They are filled before the
    // case's own change, which overwrites entry 3 to lock the box or entry 4 to mark it taken. The
    // chip shares this pack, so that change shows in the drawing.
    pack->SetOption(std::vector<int32_t>{1, 0, 0, -1, 1});
    if (drop) Chip({0, 0})->fieldDropItem_ = pack;
    c.set(*event, *pack);
    // The box's alpha falls with the fog left on its cell: 50 gives 255 * (100 - 50) / 100 = 127
    // after truncation, and 100 leaves no record at all.
    Chip({0, 0})->blind_ = c.blind;
    const auto boxes = Of(Dynamic(), AppData::GOBJTYPE_COM, {Box, Lock, Rare, RareLock});
    if (!c.want) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    // Standing 3 over the cell's centre (11, 8), a point right of it.
    EXPECT_EQ(boxes[0], (Rec{AppData::GOBJTYPE_COM, (*c.want)[0], (*c.want)[1], 12, kOfsY + 5, 6 * 200, (*c.want)[2]}));
  }
}

TEST_F(FieldMapLayer, WhatIsTakenRisesOutOfTheOpenBoxAndASurpriseMarksItsCell) {
  auto data = std::make_shared<game::ItemData>();
  // Comes back below as the frame of the icon's record.
  data->icon_ = 6;
  Map({"D"});
  const auto chip = Chip({0, 0});
  chip->blind_ = 0;
  chip->fieldDropItem_ = std::make_shared<game::DataPack>(std::make_shared<game::Item>(data));
  chip->fieldDropItem_->SetOption(std::vector<int32_t>{1, 0, 0, -1, 1});
  constexpr int32_t Box = FieldForm::RESCOM_CASKET;
  const struct Case {
    int32_t frame;
    // The item starts 15 over the centre and slows as it climbs: 17 more by frame 4, but only 8
    // more from there to frame 9. From frame 10 on, it is gone while the box stays open.
    int32_t lift;  // of the item over the centre, -1 when it shows no more
  } cases[] = {{0, 15}, {4, 32}, {9, 40}, {10, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    form_->script_.clear();
    PushStep(FieldForm::SCR_GETITEM, c.frame, chip);
    const auto records = Dynamic();
    const auto box = Of(records, AppData::GOBJTYPE_COM, {Box});
    const auto icon = Of(records, AppData::GOBJTYPE_COM, {AppData::RESCOM_ICON});
    // While the item shows, the box takes two records of the same sprite, first its front and then
    // the open box; afterwards only the open box is left. That makes back() the open box in both
    // situations.
    ASSERT_EQ(box.size(), c.lift < 0 ? 1u : 2u);
    EXPECT_EQ(box.back().frame, 2) << "the box stands open";
    if (c.lift < 0) {
      EXPECT_TRUE(icon.empty());
      continue;
    }
    EXPECT_EQ(box[0].frame, 3) << "its front";
    // The item's depth, 1210, lies between the 1200 of the box and the 1220 of its front, so it
    // seems to come out from inside.
    EXPECT_EQ(box[0].depth, 6 * 200 + 20) << "in front of the item";
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0],
              (Rec{AppData::GOBJTYPE_COM, AppData::RESCOM_ICON, 6, 11 - 6, kOfsY + 8 - c.lift - 3, 6 * 200 + 10, 255}));
  }
  // Another chip's step leaves the box shut.
  form_->script_.clear();
  // The step carries a chip that is not on the map. The box opens only for the chip its step
  // refers to, so this one keeps the shut frame 1.
  PushStep(FieldForm::SCR_GETITEM, 0, std::make_shared<FieldChip>());
  EXPECT_EQ(Of(Dynamic(), AppData::GOBJTYPE_COM, {Box}).back().frame, 1);

  form_->script_.clear();
  PushStep(FieldForm::SCR_EVENTSURPRISE, 5, nullptr);
  // This step finds its cell through the form's eventChip_; the reference in the step itself is
  // null.
  form_->eventChip_ = chip;
  const auto marks = Of(Dynamic(), AppData::GOBJTYPE_COM, {FieldForm::RESCOM_SURPRISE});
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0],
            (Rec{AppData::GOBJTYPE_COM, FieldForm::RESCOM_SURPRISE, 0, 12, kOfsY + 8 - 10 - 26, 8 * 200 - 390, 255}))
      << "jumped up 10 by the fifth frame";
}

TEST_F(FieldMapLayer, UnderAMenuTheLayerKeepsItsPictureButForAMoveSkillBeingAimed) {
  Map({"o-o"});
  // Gives the layer a picture first. An empty layer is drawn whatever the menu, so the false
  // results below would mean nothing without it.
  Layer().Render();
  ASSERT_FALSE(Layer().IsEmpty());
  EXPECT_FALSE(form_->DynamicRenderField(g, Layer())) << "the map is not the top form";
  Box().SetMode(CommandBox::MODE_CARD_SKILL);
  Box().skill_ = App().skillData_[0];
  Box().skill_->movementPer_ = -1;
  EXPECT_FALSE(form_->DynamicRenderField(g, Layer())) << "a skill that does not move";
  Box().skill_->movementPer_ = 100;
  EXPECT_TRUE(form_->DynamicRenderField(g, Layer())) << "a move skill aimed from a menu";
  // Fills the layer again after the direct call, so the false that follows comes from the box's
  // mode and not from the state of the picture.
  Layer().Render();
  ASSERT_FALSE(Layer().IsEmpty());
  Box().SetMode(CommandBox::MODE_COMMAND);
  EXPECT_FALSE(form_->DynamicRenderField(g, Layer()));
  Forms().Push(form_);
  EXPECT_TRUE(form_->DynamicRenderField(g, Layer())) << "the top form draws every frame";
  Forms().RemoveAllForms();
  // By now the form is off the stack and the box is back at its command list, which leaves the
  // empty layer as the only reason to draw.
  Layer().Clear(0, 0, 0, 0);
  EXPECT_TRUE(form_->DynamicRenderField(g, Layer())) << "a layer without a picture is drawn";
}

// --- the frame's composition ---

TEST_F(FieldMapLayer, WhileARouteIsChosenTheMarkerShowsAsACursorOnceItLeavesItsCell) {
  Map({"o-o-o"});
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, PlaneUnit());
  form_->myGroup_->Init(field_, nullptr, game::FieldGroup::TYPE_MY);
  form_->myGroup_->SetFrontUnit(unit, 0);
  form_->unit_ = unit;
  form_->unitVisible_ = true;
  form_->loopCounter_ = 2;  // the cursor's bob: (int)(4 sin 70 degrees) = 3
  constexpr int32_t S = FieldForm::RESFIELD_CURSOR_SHADOW, C = FieldForm::RESFIELD_CURSOR;
  const auto at = Field::GetCellCenter(2, 0);
  const Rec shadow{AppData::GOBJTYPE_FIELD, S, 0, at[0], kOfsY + at[1] - 6, at[1] * 200 - 1400, 128};
  // The argument is the bob, 3 at this loop count or 0 at rest. The cursor bobs when the route has
  // as many steps as the card allows, or the marker is on the goal, and holds still while the
  // route is short or a step is queued. Its depth is 1600 above the shadow's, so it is drawn over
  // it.
  const auto cursor = [&](int32_t c) {
    return Rec{AppData::GOBJTYPE_FIELD, C, 0, at[0], kOfsY + at[1] + c - 11, at[1] * 200 + 200, 255};
  };
  struct Case {
    const char* what;
    std::function<void(FieldMapLayer&)> set;
    std::vector<Rec> want;
  };
  const Case cases[] = {
      {"on the cell the move began on",
       [](FieldMapLayer& t) {
         t.Stand({0, 0});
       },
       {}},
      {"a cell on, the route complete", [](FieldMapLayer& t) { t.form_->moveRoute_ = {1}; }, {shadow, cursor(3)}},
      {"the route not complete",
       [](FieldMapLayer& t) {
         t.form_->moveDist_ = 2;
         t.form_->moveRoute_ = {1};
       },
       {shadow, cursor(0)}},
      {"the route not complete, on the goal",
       [](FieldMapLayer& t) {
         t.form_->moveDist_ = 2;
         t.form_->moveRoute_ = {1};
         t.Chip({2, 0})->eventId_ = FieldChip::EVENT_GOAL;
       },
       {shadow, cursor(3)}},
      {"a step queued",
       [](FieldMapLayer& t) {
         t.form_->moveRoute_ = {1};
         t.PushStep(FieldForm::SCR_WAIT, 0, nullptr);
       },
       {shadow, cursor(0)}},
      {"no longer choosing", [](FieldMapLayer& t) { t.form_->state_ = FieldForm::STATE_MOVE_EXEC; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The map is set up once for all cases here, so what a case may change is put back by hand:
    // the goal on the cell, the queued step, and through Choose the state and distance. The case's
    // own changes come last, as some move the marker back or replace the state. moveRoute_ carries
    // over unless a case sets it.
    Chip({2, 0})->eventId_ = -1;
    form_->script_.clear();
    Choose(1, {0, 0});
    Stand({2, 0});
    c.set(*this);
    form_->DrawField(g, 0, 0);
    EXPECT_EQ(Of(Records(), AppData::GOBJTYPE_FIELD, {S, C}), c.want);
  }
}

TEST_F(FieldMapLayer, MoveArrowsPointAlongTheCellsLinksWhileTheRouteMayGrowElseOnlyBack) {
  Map({"o-o-o", "..=..", "..o.."}, {2, 0});
  Choose(2, {2, 0});
  // Directions count 0 up, 1 right, 2 down and 3 left, and the middle cell has neighbours in the
  // last three. The same numbers are used in moveRoute_ and as the arrow's frame.
  Chip({2, 0})->link_ = {1, 2, 3};
  const auto at = Field::GetCellCenter(2, 0);
  const auto arrow = [&](int32_t d) {
    const auto& o = FieldForm::ARROW_OFFSET[static_cast<size_t>(d)];
    const int32_t step = d == 0 ? 9 : 5;
    const int32_t y = at[1] + o[1] * step;
    // The arrow down gets 5000 on top of its depth, which is why it comes last in the sorted list.
    // Arrows to the sides are drawn 5 points higher than the one down.
    return Rec{AppData::GOBJTYPE_FIELD,
               FieldForm::RESFIELD_ARROW,
               d,
               at[0] + o[0] * step,
               kOfsY + y - 4 - (d % 2 == 1 ? 5 : 0),
               y * 200 + (d == 2 ? 5000 : 0),
               255};
  };
  struct Case {
    const char* what;
    std::vector<int32_t> route;
    bool queued;
    std::vector<Rec> want;
  };
  const Case cases[] = {
      // Sorted by depth: the arrow down stands in front.
      {"the route may grow", {}, false, {arrow(1), arrow(3), arrow(2)}},
      {"the route is full: back along the last step", {3, 1}, false, {arrow(3)}},
      {"a step runs", {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form_->moveRoute_ = c.route;
    form_->script_.clear();
    if (c.queued) PushStep(FieldForm::SCR_MOVE, 0, nullptr);
    form_->DrawField(g, 0, 0);
    EXPECT_EQ(Of(Records(), AppData::GOBJTYPE_FIELD, {FieldForm::RESFIELD_ARROW}), c.want);
  }
}

// --- the map scale of a token ---

TEST_F(FieldMapLayer, ATokenIsDrawnAbout20PointsWidePlusAFifthOfWhatIsOver60) {
  // The aircraft models' shapes stand at their image + 100.
  App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(101);
  const auto model = AddModel(1);
  const auto token = [&](int32_t width) {
    const std::array<int32_t, 4> rect{-width / 2, -5, width, 10};
    auto pose = std::make_shared<game::ShapePattern>();
    pose->type_ = 1;
    pose->frame_ = 1;
    *pose->renderRect_ = rect;
    pose->domainRect_ = std::make_shared<std::array<int32_t, 4>>(rect);
    auto shape = std::make_shared<game::ShapeData>();
    shape->patterns_ = {pose->Clone(), pose, pose->Clone()};
    App().airplaneShape_[model->GetShapeIndex()] = shape;
    auto fighter = std::make_shared<game::Fighter>();
    fighter->Init(game::Fighter::COORDTYPE_TOKEN, std::make_shared<game::Airplane>(model), 1, nullptr, 0, 0, 100, false,
                  game::Fighter::DIR_RIGHT);
    // None of the expected results is 37, so a scale taken from the fighter itself rather than
    // worked out from its shape would show.
    fighter->scale_ = 37;
    return fighter;
  };
  const struct Case {
    int32_t width;
    int32_t scale;
  } cases[] = {{0, 0}, {10, 100}, {20, 100}, {40, 50}, {60, 33}, {61, 32}, {100, 28}, {160, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    auto fighter = token(c.width);
    ASSERT_EQ(fighter->GetRenderRect(100)[2], c.width) << "the shape's width at scale 100";
    EXPECT_EQ(FieldForm::GetUnitScale(*fighter), c.scale);
    game::FieldUnit unit;
    EXPECT_EQ(FieldForm::GetUnitScale(unit), 0) << "a unit without a token";
    unit.token_ = fighter;
    EXPECT_EQ(FieldForm::GetUnitScale(unit), c.scale);
  }
}

// --- the demo stage's map, kept as a picture ---

// The demo content's stage of every cell kind in the pack's pictures: the
// route is chosen with a card of 2, stepped out two cells past an enemy, a
// chest on the drop cell, the cells round the start open, one lifting, the
// rest fogged.
// The picture is kept as golden/field_map.png.
using FieldMapPacked = PackedBench<FieldMapLayer>;

TEST_F(FieldMapPacked, TheDemoStagesMapLayerIsKept) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/sortie/golden", TestOutput("field_map"));
  // A picture with text can only be compared where the same font is in use; elsewhere the test is
  // skipped with the reason instead of failing.
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
  // The creatures: their pack and shapes, as the boot reads them; shapes
  // load when first drawn.
  game::BootForm::LoadCreatureArchive(App(), [](int32_t) {});
  App().creatureShape_ = sys::Array<game::ShapeDataPtr>(App().creatureShapeFiles_.Length());
  std::shared_ptr<game::StageData> stage;
  for (const auto& s : App().stageData_) {
    if (s && s->name_ == orvel::String(u"平原の全景")) stage = s;
  }
  ASSERT_TRUE(stage);
  field_ = std::make_shared<Field>();
  field_->Init(stage->GetArea(), stage);
  App().field_ = field_;
  // The pictures of the field's creatures, as the sortie's resources make
  // them ready.
  const auto creatures = field_->GetUsingCreatureList();
  for (int32_t i = 0; i < creatures.Length(); ++i) {
    const auto& creature = App().creatureData_[creatures[i]];
    App().LoadPhotoCreatureImages(*creature);
    creature->Use();
  }
  form_ = std::make_shared<FieldForm>();
  App().frmField_ = form_;
  form_->field_ = field_;
  ASSERT_TRUE(field_->startPoint_);
  const Cell start{(*field_->startPoint_)[0], (*field_->startPoint_)[1]};

  // The squad: the leader's aircraft.
  auto pilot = App().characters_[8];
  ASSERT_TRUE(pilot);
  std::shared_ptr<game::AirplaneData> model;
  for (const auto& m : App().airplaneData_) {
    // Takes the first entry that exists, as the table may have empty slots.
    if (m && !model) model = m;
  }
  ASSERT_TRUE(model);
  // The plane has to be on the pilot before the fighter is made, since the fighter is built from
  // the pilot alone.
  pilot->plane_ = std::make_shared<game::Airplane>(model);
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, game::MakeSortieFighter(pilot, game::Fighter::DIR_RIGHT));
  form_->myGroup_->Init(field_, nullptr, game::FieldGroup::TYPE_MY);
  form_->myGroup_->SetFrontUnit(unit, 0);
  form_->unit_ = unit;
  form_->unitVisible_ = true;
  form_->unitH_ = FieldForm::FIELD_SKY;
  form_->fukidashiVisibleFrame_ = 100;
  // The loop count drives the fog's drift and the cursor's bob, so it is fixed to give the same
  // picture on each run.
  form_->loopCounter_ = 3;

  // A chest on the drop cell; fog over the cells past the start's
  // neighbours, one of them lifting.
  for (const auto& chip : field_->cellList_) {
    // Neighbouring cells are two columns or two rows apart with a way between, so a limit of 3
    // opens the start and its direct neighbours. A cell one across and one down is 2 + 2 = 4 away
    // and stays fogged. The drop cell is opened below at whatever distance.
    const int32_t steps = std::abs(chip->xi_ - start[0]) + std::abs(chip->yi_ - start[1]);
    chip->blind_ = steps <= 3 ? 0 : FieldChip::BLIND_CLOSED;
    if (chip->eventId_ == FieldChip::EVENT_DROP) {
      auto item = std::make_shared<game::Item>(App().itemData_[0]);
      chip->fieldDropItem_ = std::make_shared<game::DataPack>(item);
      chip->fieldDropItem_->SetOption(std::vector<int32_t>{1, chip->xi_, chip->yi_, 3, 1});
      chip->blind_ = 0;
    }
  }
  // Two cells right of the start is 4 steps, which the loop has just closed, so the value must be
  // set after it. The cell may not exist, hence the check.
  if (const auto lifting = Chip({start[0] + 4, start[1]})) lifting->blind_ = 40;

  // The route chosen with a card of 2 and stepped out past the enemy to
  // the second cell; the routes of the card end two cells out.
  Choose(2, start);
  const auto next = Field::GetCellCenter(start[0] + 2, start[1]);
  form_->unitX_ = next[0];
  form_->unitPosY_ = next[1];
  form_->moveRoute_ = {1, 1};
  // The route map below is filled from these distances, so they have to be counted first.
  form_->UpdateDistMap(start[0], start[1]);
  form_->routeMap_.assign(
      static_cast<size_t>(field_->GetHeight()),
      std::vector<std::vector<std::vector<std::shared_ptr<FieldChip>>>>(static_cast<size_t>(field_->GetWidth())));
  for (const auto& chip : field_->cellList_) {
    // Only the cell a route ends on matters for its marker, so a route of that single chip is
    // enough. These are the cells exactly two cells from the start, the reach of the card of 2.
    if (form_->distMap_[chip->yi_][chip->xi_] == 2) form_->routeMap_[chip->yi_][chip->xi_].push_back({chip});
  }
  // The camera centres the cells in the map view.
  int32_t left = 1 << 30, right = -(1 << 30), top = 1 << 30, bottom = -(1 << 30);
  // The limits start beyond any position, each on the wrong side, so the first cell replaces all
  // four. A cell's position is its corner, so its size of 30 by 16 is added on the right and at
  // the bottom.
  for (const auto& chip : field_->cellList_) {
    left = std::min(left, chip->x_);
    right = std::max(right, chip->x_ + 30);
    top = std::min(top, chip->y_);
    bottom = std::max(bottom, chip->y_ + 16);
  }
  form_->camX_ = (left + right) / 2 - 120;
  const int32_t viewH = game::GameView::GetInstance().GetGameHeight() - FieldForm::VIEW_Y - FieldForm::CMDBOX_HEIGHT;
  form_->camY_ = (top + bottom) / 2 - viewH / 2;

  form_->offField_ = orvel::Offscreen::CreateOffscreen(
      [this](orvel::Graphics& g, orvel::Offscreen& o) { return form_->DynamicRenderField(g, o); },
      [this](orvel::Graphics& g, orvel::Offscreen& o) { return form_->StaticRenderField(g, o); },
      [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { form_->GetLayoutField(w, h, f, m); }, -1, 1);
  // The form's own layer is rendered before the frame is composed, so DrawField has a map picture
  // to place. The form is not on the stack, but an empty layer is drawn all the same.
  form_->offField_->Render();
  ASSERT_FALSE(form_->offField_->IsEmpty());

  Clear();
  form_->DrawField(g_, 0, 0);
  const auto shot = CaptureScreen(240, 280);
  // The fixture's TearDown disposes only the layer it made itself, so this one is released here,
  // once the screen has been captured.
  form_->offField_->Dispose();
  // An empty result means the picture matches; otherwise the text returned becomes the failure
  // message.
  EXPECT_EQ(golden.Check("field_map", shot), "");
}

}  // namespace
}  // namespace gametest
