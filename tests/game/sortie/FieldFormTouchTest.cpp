// The field map's touches: the map area's events against the command box's
// and the game view's, the line between a tap and a drag, the camera's
// drift after a drag, taps on reachable cells (the route that follows the
// stepped arrows, the marker's own cell, a card chosen in the command box),
// taps on the move arrows where their boxes overlap, and the feedback a
// finger going down leaves.

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffect.h"
#include "game/core/TouchEffectManager.h"
#include "game/data/SkillData.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldStepsKit.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/BankWriter.h"

namespace gametest {
namespace {

using game::CommandBox;
using game::Field;
using game::FieldForm;
using game::GameView;
using game::TouchEffect;
using orvel::Canvas;
using orvel::TouchEvent;
using Cell = std::array<int32_t, 2>;
using Point = std::array<int32_t, 2>;
using Dirs = std::vector<int32_t>;
using Arrow = std::optional<std::array<int32_t, 3>>;

constexpr int32_t kRight = 1;
constexpr int32_t kDown = 2;
constexpr int32_t kLeft = 3;

// Every frame of the arrow bank: a 15 x 15 sprite box from 7 left of and
// above the drawing point, so a widened box is 25 x 25.
constexpr int16_t kArrowBoxOffset = -7;
constexpr int16_t kArrowBoxSize = 15;

class FieldTouch : public FieldStepsWorld {
 protected:
  void SetUp() override {
    FieldStepsWorld::SetUp();
    form_->cmdBox_ = &Box();
    Box().scene_ = CommandBox::SCENE_FIELD;
    App().resField_ = MakeSet(FieldForm::RESFIELD_CURSOR_SHADOW + 1, 0);
    std::vector<democontent::bank::Rec> frames;
    for (int16_t d = 0; d < 4; ++d) {
      frames.push_back(
          democontent::bank::NamedRect(d, kArrowBoxOffset, kArrowBoxOffset, kArrowBoxSize, kArrowBoxSize, d));
    }
    PutBank(App().resField_, FieldForm::RESFIELD_ARROW, PieceBank(4, {frames}));
  }
  void TearDown() override {
    ReleaseKeys();
    App().cards_.clear();
    FieldStepsWorld::TearDown();
  }
  static void ReleaseKeys() {
    Canvas& canvas = Canvas::GetInstance();
    for (const int32_t key : {Canvas::KEY_UP, Canvas::KEY_RIGHT, Canvas::KEY_DOWN, Canvas::KEY_LEFT}) canvas.KeyUp(key);
    canvas.DecideKeyState();
    canvas.DecideKeyState();
  }

  // The map with the camera free to go far beyond it, the marker on `at`.
  void Open(const std::vector<std::string>& rows, Cell at) {
    Map(rows);
    form_->script_.clear();
    field_->view_ = {-1000, -1000, 3000, 3000};
    PutMarker(at[0], at[1]);
    form_->state_ = FieldForm::STATE_COMMAND;
  }
  // The route choice with a card of `value` from the marker's cell.
  void Choose(int32_t value) {
    Box().mode_ = CommandBox::MODE_CARD;
    card_ = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, value);
    form_->MoveSelectMode(card_, nullptr);
  }
  // The screen point over map point p.
  Point Screen(Point p) const { return {p[0] - form_->camX_, p[1] - form_->camY_ + FieldForm::VIEW_Y}; }
  Point CentreOf(Cell c) const {
    const auto centre = Field::GetCellCenter(c[0], c[1]);
    return {centre[0], centre[1]};
  }
  // An event of the map area at screen point p.
  void Touch(int32_t type, Point p, int32_t dx = 0, int32_t dy = 0) {
    TouchEvent e;
    e.type = type;
    e.x = p[0];
    e.y = p[1];
    e.dx = dx;
    e.dy = dy;
    form_->OnTouchCamera(type, 0, e);
  }
  // Down, then click and up where it went down: a tap on the map point.
  void Tap(Point mapPoint) {
    const Point at = Screen(mapPoint);
    Touch(TouchEvent::TYPE_DOWN, at);
    Touch(TouchEvent::TYPE_CLICK, at);
    Touch(TouchEvent::TYPE_UP, at);
  }
  // The keys clicked since the last look, as the next frame sees them.
  static std::vector<int32_t> Clicked() {
    Canvas& canvas = Canvas::GetInstance();
    canvas.DecideKeyState();
    std::vector<int32_t> keys;
    for (const int32_t key :
         {Canvas::KEY_SELECT, Canvas::KEY_UP, Canvas::KEY_RIGHT, Canvas::KEY_DOWN, Canvas::KEY_LEFT}) {
      if (canvas.CheckKeyPulse(key)) keys.push_back(key);
    }
    canvas.DecideKeyState();
    return keys;
  }
  // A frame of the route choice that sees the key clicked, and the key let
  // go after it.
  void Press(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    form_->UpdateMoveSelect();
    canvas.DecideKeyState();
  }
  Cell MarkerCell() const {
    const auto at = Field::GetCellLocation(form_->unitX_, form_->unitPosY_);
    return {at[0], at[1]};
  }
  Point Cam() const { return {form_->camX_, form_->camY_}; }
  // The cells the queued walk steps onto.
  std::vector<Cell> Walked() const {
    std::vector<Cell> cells;
    for (const auto& entry : form_->script_) {
      if (entry->script[0] != FieldForm::SCR_MOVE) continue;
      const auto at = Field::GetCellLocation(entry->script[2], entry->script[3]);
      cells.push_back({at[0], at[1]});
    }
    return cells;
  }
  static std::vector<std::shared_ptr<TouchEffect>>& Effects() {
    return game::TouchEffectManager::GetInstance().effects;
  }

  std::shared_ptr<game::Card> card_;
};

// --- where the events go ---

TEST_F(FieldTouch, TheMapAreasEventsReachTheCameraAndTheOthersGoOnToTheView) {
  Open({"o-o-o"}, {0, 0});
  const auto event = [](int32_t id, int32_t type) {
    auto c = std::make_shared<orvel::TouchComponent>();
    c->id = id;
    TouchEvent e(type, c);
    e.x = 57;
    e.y = 91;
    return e;
  };
  const struct {
    const char* what;
    bool boxLive;
    int32_t id;
    bool passedOn;
    bool reachesCamera;
  } cases[] = {
      {"the map area", false, GameView::ID_CAMERA, false, true},
      {"the map area under the live box", true, GameView::ID_CAMERA, false, true},
      {"a card of the live box", true, GameView::ID_CARD, false, false},
      {"a card while the box is hidden", false, GameView::ID_CARD, true, false},
      {"a dialog button", true, GameView::ID_DLGCMD, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Box().SetActive(true);
    Box().SetVisible(c.boxLive);
    form_->cameraDownX_ = form_->cameraDownY_ = 0;
    auto e = event(c.id, TouchEvent::TYPE_DOWN);
    EXPECT_EQ(form_->OnTouchEvent(e), c.passedOn);
    EXPECT_EQ(form_->cameraDownX_ == 57 && form_->cameraDownY_ == 91, c.reachesCamera);
  }

  // Through the game view, as a finger on the registered area sends it: the
  // map scrolls.
  Box().SetVisible(false);
  ASSERT_EQ(Forms().GetTopForm(), form_);
  const Point before = Cam();
  for (const auto& [type, x, dx] : {std::array<int32_t, 3>{TouchEvent::TYPE_DOWN, 100, 0},
                                    std::array<int32_t, 3>{TouchEvent::TYPE_GRID_DRAG, 90, -10},
                                    std::array<int32_t, 3>{TouchEvent::TYPE_UP, 90, 0}}) {
    auto e = event(GameView::ID_CAMERA, type);
    e.x = x;
    e.y = 100;
    e.dx = dx;
    GameView::GetInstance().OnTouchEvent(e);
  }
  EXPECT_EQ(Cam(), (Point{before[0] + 10, before[1]}));
}

TEST_F(FieldTouch, TouchValuesTheBoxDoesNotKnowGoToTheScreen) {
  Open({"o-o"}, {0, 0});
  Box().SetActive(true);
  Box().SetVisible(true);
  App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1),
                  std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 2)};
  Box().mode_ = CommandBox::MODE_CARD;
  form_->SetTouchValue(GameView::VALUE_CARD | 1, 1);
  EXPECT_EQ(Box().cardSelect_, 1) << "the box's own kind";
  EXPECT_EQ(form_->GetTouchValue(GameView::VALUE_CARD | 7, 0), 1);

  // The game speed is no value of the box's: the screen's own, whatever the
  // low half of the type.
  form_->SetTouchValue(GameView::VALUE_GAMESPEED | 3, 2);
  EXPECT_EQ(App().save_->ints[game::AppData::SAVEI_GAME_SPEED], 2);
  EXPECT_EQ(form_->GetTouchValue(GameView::VALUE_GAMESPEED | 5, 0), 2);
  // A key value clicks the key it names.
  form_->SetTouchValue(GameView::VALUE_KEY, GameView::KEYID_LEFT);
  EXPECT_EQ(Clicked(), std::vector<int32_t>{Canvas::KEY_LEFT});
}

// A finger on the game view over the map area as the map's drawing
// registers it: the view's touch step turns the motions into the area's
// events.
class FieldFinger : public FieldTouch {
 protected:
  class ViewSurfaces final : public orvel::SurfaceManagerBase {
   public:
    ViewSurfaces() { GetSurfaceList().push_back(GameView::GetShared()); }
  };
  void SetUp() override {
    FieldTouch::SetUp();
    GameView::GetInstance().SetScaleRatio(100);
    GameView::GetInstance().SetLocation(0, 0);
    // The world's set-up makes the view anew.
    surfaces_ = std::make_unique<ViewSurfaces>();
  }
  // One touch step with the finger's motion at screen point p.
  void Step(int32_t action, Point p) {
    GameView& view = GameView::GetInstance();
    view.ClearTouchComponent();
    view.SetTouchRegistEnable(true);
    GameView::AddTouch(g_, GameView::ID_CAMERA, FieldForm::VIEW_X, FieldForm::VIEW_Y, FieldForm::VIEW_W,
                       view.GetGameHeight(), 0, orvel::TouchOption::Drag(1, 1));
    view.SetTouchRegistEnable(false);
    view.OnReceiveTouchEvent(orvel::MotionEvent(action, sys::Array<int32_t>{0},
                                                sys::Array<float>{static_cast<float>(p[0]), static_cast<float>(p[1])},
                                                sys::Array<float>()));
    surfaces_->DoEvents();
  }
  // Down, moves to each point in turn, up at the last.
  void Stroke(Point down, const std::vector<Point>& moves) {
    Step(orvel::MotionEvent::ACTION_DOWN, down);
    for (const Point& p : moves) Step(orvel::MotionEvent::ACTION_MOVE, p);
    Step(orvel::MotionEvent::ACTION_UP, moves.empty() ? down : moves.back());
  }
  orvel::Graphics g_;
  std::unique_ptr<ViewSurfaces> surfaces_;
};

TEST_F(FieldFinger, ATapPicksTheRouteAndADragScrollsWithoutClicking) {
  Open({"o-o-o"}, {0, 0});
  Choose(2);
  form_->camX_ = form_->camY_ = 0;
  const Point cell = Screen(CentreOf({4, 0}));
  // A finger that wanders 3 pixels is still a tap.
  Stroke(cell, {{cell[0] + 2, cell[1] - 1}, {cell[0] + 3, cell[1] + 3}});
  EXPECT_EQ(Cam(), (Point{0, 0}));
  EXPECT_EQ(form_->moveRoute_, (Dirs{kRight, kRight}));
  EXPECT_EQ(MarkerCell(), (Cell{4, 0}));
  EXPECT_EQ(Clicked(), std::vector<int32_t>{Canvas::KEY_SELECT});

  // Ten pixels is a drag of the map, though the view would still call its
  // release a click.
  PutMarker(0, 0);
  form_->moveRoute_.clear();
  Stroke(cell, {{cell[0] - 4, cell[1]}, {cell[0] - 10, cell[1] + 2}});
  EXPECT_EQ(Cam(), (Point{10, -2}));
  EXPECT_EQ(form_->touchCameraSpeed_.GetX(), 6.0F) << "the last step drifts on";
  EXPECT_EQ(form_->touchCameraSpeed_.GetZ(), -2.0F);
  EXPECT_TRUE(form_->moveRoute_.empty());
  EXPECT_EQ(MarkerCell(), (Cell{0, 0}));
  EXPECT_TRUE(Clicked().empty());
}

// --- the camera ---

TEST_F(FieldTouch, ThreePixelsOrLessIsATapWithoutScrollOrDrift) {
  const struct {
    int32_t mx, my;
    bool drags;
  } cases[] = {{3, 3, false}, {-3, 2, false}, {0, -3, false}, {4, 0, true}, {-1, 4, true}, {-4, -4, true}};
  for (const auto& c : cases) {
    const bool drags = c.drags;
    SCOPED_TRACE(std::to_string(c.mx) + "," + std::to_string(c.my));
    Open({"o-o-o"}, {0, 0});
    Choose(2);
    form_->moveRoute_ = {kRight, kRight};
    PutMarker(4, 0);
    form_->camX_ = form_->camY_ = 0;
    const Point down = Screen(CentreOf({4, 0}));
    Touch(TouchEvent::TYPE_DOWN, down);
    Touch(TouchEvent::TYPE_GRID_DRAG, {down[0] + c.mx, down[1] + c.my}, c.mx, c.my);
    Touch(TouchEvent::TYPE_CLICK, {down[0] + c.mx, down[1] + c.my});
    Touch(TouchEvent::TYPE_UP, {down[0] + c.mx, down[1] + c.my});
    EXPECT_EQ(Cam(), drags ? (Point{-c.mx, -c.my}) : (Point{0, 0})) << "the camera moves against the finger";
    EXPECT_EQ(form_->touchCameraSpeed_.GetX() != 0 || form_->touchCameraSpeed_.GetZ() != 0, drags) << "drift";
    EXPECT_EQ(Clicked(), drags ? std::vector<int32_t>{} : std::vector<int32_t>{Canvas::KEY_SELECT})
        << "a tap on the marker's cell confirms the route";
    EXPECT_FALSE(form_->touchDragCamera_) << "released";
  }
}

TEST_F(FieldTouch, OnceADragHasBegunEveryStepMovesTheCamera) {
  Open({"o-o-o"}, {0, 0});
  form_->camX_ = form_->camY_ = 0;
  Touch(TouchEvent::TYPE_DOWN, {100, 100});
  Touch(TouchEvent::TYPE_GRID_DRAG, {96, 100}, -4, 0);
  Touch(TouchEvent::TYPE_GRID_DRAG, {98, 101}, 2, 1);
  EXPECT_EQ(Cam(), (Point{2, -1})) << "back within 3 pixels of the touch-down, the drag goes on";
  // The camera keeps to the field's view.
  field_->view_ = {0, 0, FieldForm::VIEW_W + 5, FieldForm::VIEW_H + 5};
  Touch(TouchEvent::TYPE_GRID_DRAG, {40, 100}, -58, -1);
  EXPECT_EQ(Cam(), (Point{5, 0}));
}

TEST_F(FieldTouch, AReleasedDragDriftsOnByItsLastStepAndANewTouchStopsIt) {
  Open({"o-o-o"}, {0, 0});
  form_->camX_ = form_->camY_ = 0;
  Touch(TouchEvent::TYPE_DOWN, {100, 100});
  for (int32_t i = 1; i <= 7; ++i) Touch(TouchEvent::TYPE_GRID_DRAG, {100 - 10 * i, 100}, -i, 2 * i);
  EXPECT_EQ(form_->touchCameraPoint_,
            (std::vector<std::array<int32_t, 2>>{{-7, 14}, {-6, 12}, {-5, 10}, {-4, 8}, {-3, 6}}))
      << "the five newest steps, newest first";
  const Point dragged = Cam();
  EXPECT_EQ(dragged, (Point{28, -56}));
  form_->touchCameraDecimal_.Set(0.5F, 0, 0.5F);
  Touch(TouchEvent::TYPE_UP, {30, 100});
  EXPECT_EQ(form_->touchCameraSpeed_.GetX(), 7.0F);
  EXPECT_EQ(form_->touchCameraSpeed_.GetZ(), -14.0F);
  EXPECT_EQ(form_->touchCameraDecimal_.GetX(), 0.0F) << "the drift starts with no fraction";
  EXPECT_EQ(Cam(), dragged) << "the release itself moves nothing";

  // The frame loop's drift: the last step again, then less by 1.75 a frame
  // until below half a pixel.
  std::vector<Point> drift;
  for (int32_t frame = 0; frame < 20; ++frame) {
    const Point before = Cam();
    form_->inertialCameraMove();
    if (Cam() != before) drift.push_back({Cam()[0] - before[0], Cam()[1] - before[1]});
  }
  EXPECT_EQ(drift, (std::vector<Point>{{7, -14}, {4, -8}, {2, -4}, {1, -3}, {1, -1}, {0, -1}}));

  // A drift under way stops at the next touch-down.
  form_->touchCameraSpeed_.Set(9, 0, 9);
  Touch(TouchEvent::TYPE_DOWN, {100, 100});
  EXPECT_EQ(form_->touchCameraSpeed_.GetX(), 0.0F);
  EXPECT_EQ(form_->touchCameraSpeed_.GetZ(), 0.0F);
  EXPECT_TRUE(form_->touchCameraPoint_.empty());
  // A release without a drag step leaves no drift.
  Touch(TouchEvent::TYPE_UP, {100, 100});
  EXPECT_EQ(form_->touchCameraSpeed_.GetX(), 0.0F);
}

// --- taps on cells ---

TEST_F(FieldTouch, ATapOnACellTakesTheRouteThatFollowsTheSteppedArrows) {
  // A ring: (2, 2) is two cells away over the top right and over the bottom
  // left; the search finds the way right first.
  const std::vector<std::string> ring = {"o-o", "=.=", "o-o"};
  const struct {
    const char* what;
    Dirs stepped;
    Cell marker;
    Dirs route;
    std::vector<Cell> walk;
  } cases[] = {
      {"nothing stepped: the first route", {}, {0, 0}, {kRight, kDown}, {{2, 0}, {2, 2}}},
      {"stepped right", {kRight}, {2, 0}, {kRight, kDown}, {{2, 0}, {2, 2}}},
      {"stepped down", {kDown}, {0, 2}, {kDown, kRight}, {{0, 2}, {2, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(ring, {0, 0});
    Choose(2);
    form_->moveRoute_ = c.stepped;
    PutMarker(c.marker[0], c.marker[1]);
    form_->camX_ = -13;
    form_->camY_ = 7;
    Tap(CentreOf({2, 2}));
    EXPECT_EQ(form_->moveRoute_, c.route);
    EXPECT_EQ(MarkerCell(), (Cell{2, 2}));
    EXPECT_EQ((Point{form_->unitX_, form_->unitPosY_}), CentreOf({2, 2})) << "on the cell's centre";
    EXPECT_EQ(Clicked(), std::vector<int32_t>{Canvas::KEY_SELECT});
    // The select key confirms it on the next frame: the squad walks it from
    // where the move began.
    Press(Canvas::KEY_SELECT);
    EXPECT_EQ(form_->state_, FieldForm::STATE_MOVE_EXEC);
    EXPECT_EQ(Walked(), c.walk);
  }
}

TEST_F(FieldTouch, ATapOnTheMarkersCellClicksSelectAndLeavesTheRoute) {
  Open({"o-o-o"}, {0, 0});
  Choose(2);
  form_->moveRoute_ = {kRight, kRight};
  PutMarker(4, 0);
  Tap(CentreOf({4, 0}));
  EXPECT_EQ(form_->moveRoute_, (Dirs{kRight, kRight}));
  EXPECT_EQ(MarkerCell(), (Cell{4, 0}));
  EXPECT_EQ(Clicked(), std::vector<int32_t>{Canvas::KEY_SELECT});
}

TEST_F(FieldTouch, ACardChosenInTheBoxEntersTheMoveAndPicksTheCellInOneTap) {
  const auto skill = [](int32_t movementPer) {
    auto s = std::make_shared<game::SkillData>();
    s->id_ = 9;
    s->movementPer_ = movementPer;
    return s;
  };
  const struct {
    const char* what;
    int32_t mode;
    std::shared_ptr<game::SkillData> skill;
    int32_t card;
    Cell target;
    Dirs route;
  } cases[] = {
      {"a move card", CommandBox::MODE_CARD, nullptr, 2, {4, 0}, {kRight, kRight}},
      {"a skill's half move", CommandBox::MODE_CARD_SKILL, skill(50), 4, {4, 0}, {kRight, kRight}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open({"o-o-o-o-o"}, {0, 0});
    App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1),
                    std::make_shared<game::Card>(game::Card::TYPE_ATTACK, c.card)};
    Box().mode_ = c.mode;
    Box().skill_ = c.skill;
    Box().SetVisible(true);
    Box().SetCardSelect(1);
    Tap(CentreOf(c.target));
    EXPECT_EQ(form_->state_, FieldForm::STATE_MOVE_SELECT);
    EXPECT_EQ(form_->card_, App().cards_[1]);
    EXPECT_EQ(form_->moveDist_, 2);
    EXPECT_EQ(form_->moveRoute_, c.route);
    EXPECT_EQ(form_->moveBeginPosition_[FieldForm::MOVEPOS_XI], 0) << "the move begins where the squad is";
    EXPECT_FALSE(Box().IsVisible());
    EXPECT_EQ(MarkerCell(), c.target);
    EXPECT_EQ(Clicked(), std::vector<int32_t>{Canvas::KEY_SELECT});
  }
}

TEST_F(FieldTouch, CellsTakeNoTapWithoutACardToMoveBy) {
  const struct {
    const char* what;
    int32_t state;
    int32_t mode;
    int32_t cardSelect;
    int32_t movementPer;  // of the box's skill, -2 for none
  } cases[] = {
      {"the box waits for a command", FieldForm::STATE_COMMAND, CommandBox::MODE_COMMAND, 0, -2},
      {"no card under the box's cursor", FieldForm::STATE_COMMAND, CommandBox::MODE_CARD, -1, -2},
      {"a cursor past the hand", FieldForm::STATE_COMMAND, CommandBox::MODE_CARD, 2, -2},
      {"a card skill that does not move", FieldForm::STATE_COMMAND, CommandBox::MODE_CARD_SKILL, 0, -1},
      {"the walk plays out", FieldForm::STATE_MOVE_EXEC, CommandBox::MODE_CARD, 0, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open({"o-o-o"}, {0, 0});
    App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 2)};
    form_->MakeRoute(2);
    form_->state_ = c.state;
    Box().mode_ = c.mode;
    Box().cardSelect_ = c.cardSelect;
    if (c.movementPer != -2) {
      Box().skill_ = std::make_shared<game::SkillData>();
      Box().skill_->movementPer_ = c.movementPer;
    }
    Touch(TouchEvent::TYPE_DOWN, Screen(CentreOf({4, 0})));
    EXPECT_TRUE(Effects().empty()) << "no feedback";
    Tap(CentreOf({4, 0}));
    EXPECT_EQ(form_->state_, c.state);
    EXPECT_TRUE(form_->moveRoute_.empty());
    EXPECT_EQ(MarkerCell(), (Cell{0, 0}));
    EXPECT_TRUE(Clicked().empty());
  }
}

TEST_F(FieldTouch, ATapDuringASkillsRouteChoiceKeepsWhereTheMoveBegan) {
  Open({"o-o-o-o-o"}, {0, 0});
  App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 4)};
  auto skill = std::make_shared<game::SkillData>();
  skill->movementPer_ = 50;
  Box().mode_ = CommandBox::MODE_CARD_SKILL;
  Box().skill_ = skill;
  Box().cardSelect_ = 0;
  form_->MoveSelectMode(App().cards_[0], skill);
  // One step right: the cursor stands a cell on, the squad where it began.
  form_->moveRoute_ = {kRight};
  PutMarker(2, 0);
  Tap(CentreOf({4, 0}));
  EXPECT_EQ(form_->moveBeginPosition_[FieldForm::MOVEPOS_XI], 0);
  EXPECT_EQ(form_->moveRoute_, (Dirs{kRight, kRight}));
  EXPECT_EQ(MarkerCell(), (Cell{4, 0}));
  EXPECT_EQ(Clicked(), std::vector<int32_t>{Canvas::KEY_SELECT});
}

TEST_F(FieldTouch, TheReachableCellUnderAPointIsTheFirstInRowOrder) {
  // Two rows of cells side by side; their touch boxes overlap their
  // neighbours'.
  Open({"ooo", "ooo"}, {0, 0});
  form_->MakeRoute(0);
  const auto reach = [this](std::vector<Cell> cells) {
    for (auto& row : form_->routeMap_) {
      for (auto& routes : row) routes.clear();
    }
    for (const Cell& c : cells) form_->routeMap_[c[1]][c[0]].push_back({field_->GetMapChip(c[0], c[1])});
  };
  const auto corner = [](Cell c) {
    const auto p = Field::GetCellPosition(c[0], c[1]);
    return Point{p[0], p[1]};
  };
  const struct {
    const char* what;
    std::vector<Cell> reachable;
    Cell of;
    Point offset;  // from the corner of `of`
    std::optional<Cell> found;
  } cases[] = {
      {"inside the top left", {{1, 0}}, {1, 0}, {-10, -10}, Cell{1, 0}},
      {"on the left edge", {{1, 0}}, {1, 0}, {-11, 0}, std::nullopt},
      {"on the top edge", {{1, 0}}, {1, 0}, {0, -11}, std::nullopt},
      {"inside the bottom right", {{1, 0}}, {1, 0}, {33, 15}, Cell{1, 0}},
      {"on the right edge", {{1, 0}}, {1, 0}, {34, 0}, std::nullopt},
      {"on the bottom edge", {{1, 0}}, {1, 0}, {0, 16}, std::nullopt},
      {"a cell no route ends on", {{0, 0}}, {1, 0}, {11, 8}, std::nullopt},
      {"the overlap of two in a row: the left", {{0, 0}, {1, 0}}, {1, 0}, {-5, 0}, Cell{0, 0}},
      {"the overlap with the right one alone reachable", {{1, 0}}, {1, 0}, {-5, 0}, Cell{1, 0}},
      {"the overlap of two rows: the upper", {{1, 0}, {1, 1}}, {1, 1}, {11, -5}, Cell{1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reach(c.reachable);
    const Point p = corner(c.of);
    const auto chip = form_->GetTouchMoveCell(p[0] + c.offset[0], p[1] + c.offset[1]);
    ASSERT_EQ(chip != nullptr, c.found.has_value());
    if (chip) {
      EXPECT_EQ((Cell{chip->xi_, chip->yi_}), *c.found);
    }
  }
}

TEST_F(FieldTouch, TheMapPointOfATouchFollowsTheCamera) {
  Open({"o-o-o"}, {0, 0});
  Choose(1);
  form_->camX_ = 40;
  form_->camY_ = -30;
  const Point centre = CentreOf({2, 0});
  // The screen point of (2, 0) with the camera at the origin taps nothing.
  Touch(TouchEvent::TYPE_CLICK, {centre[0], centre[1] + FieldForm::VIEW_Y});
  EXPECT_TRUE(Clicked().empty());
  EXPECT_EQ(MarkerCell(), (Cell{0, 0}));
  Touch(TouchEvent::TYPE_CLICK, {centre[0] - 40, centre[1] + 30 + FieldForm::VIEW_Y});
  EXPECT_EQ(MarkerCell(), (Cell{2, 0}));
}

TEST_F(FieldTouch, ATapBringsTheDistanceMapUpToDateOutsideTheFlyIn) {
  const struct {
    int32_t state;
    Cell origin;  // {2147483647, 2147483647} for none
  } cases[] = {
      {FieldForm::STATE_START, {2147483647, 2147483647}},
      {FieldForm::STATE_COMMAND, {2, 0}},
      {FieldForm::STATE_MOVE_SELECT, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Open({"o-o-o"}, {0, 0});
    form_->distMapBeginX_ = form_->distMapBeginY_ = 2147483647;
    const auto begin = CentreOf({0, 0});
    form_->moveBeginPosition_ = {begin[0], begin[1], 0, 0, 0};
    PutMarker(2, 0);
    form_->state_ = c.state;
    Touch(TouchEvent::TYPE_CLICK, {1000, 1000});
    EXPECT_EQ((Cell{form_->distMapBeginX_, form_->distMapBeginY_}), c.origin);
  }
}

// --- taps on the move arrows ---

TEST_F(FieldTouch, TheArrowsShownTakeTapsInTheirWidenedBoxes) {
  // The marker on the middle cell of a row: arrows left and right.
  const Point u = CentreOf({2, 0});
  const struct {
    const char* what;
    int32_t frame;
    int32_t dist;
    Dirs stepped;
    Point at;  // from the marker
    Arrow arrow;
  } cases[] = {
      // The right arrow stands at (+10, -9); its box from (+3, -21), 25 x 25.
      {"the right box's first pixel", 0, 2, {}, {4, -20}, std::array<int32_t, 3>{u[0] + 10, u[1] - 9, kRight}},
      {"the right box's last pixel", 0, 2, {}, {27, 3}, std::array<int32_t, 3>{u[0] + 10, u[1] - 9, kRight}},
      {"the right box's left edge", 0, 2, {}, {3, -9}, std::nullopt},
      {"the right box's bottom edge", 0, 2, {}, {10, 4}, std::nullopt},
      {"the left arrow, 10 to the left", 0, 2, {}, {-26, -20}, std::array<int32_t, 3>{u[0] - 10, u[1] - 9, kLeft}},
      {"between them", 0, 2, {}, {0, -9}, std::nullopt},
      {"the arrows stand a pixel out from frame 8", 8, 2, {}, {4, -20}, std::nullopt},
      {"the arrows stand a pixel out from frame 8, further", 8, 2, {}, {6, -20},
       std::array<int32_t, 3>{u[0] + 12, u[1] - 9, kRight}},
      {"back in at frame 16", 16, 2, {}, {4, -20}, std::array<int32_t, 3>{u[0] + 10, u[1] - 9, kRight}},
      {"a complete route shows the way back only", 0, 1, {kRight}, {10, -9}, std::nullopt},
      {"the way back", 0, 1, {kRight}, {-10, -9}, std::array<int32_t, 3>{u[0] - 10, u[1] - 9, kLeft}},
      {"the way back the other way", 0, 1, {kLeft}, {10, -9}, std::array<int32_t, 3>{u[0] + 10, u[1] - 9, kRight}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open({"o-o-o"}, {2, 0});
    Choose(c.dist);
    form_->frame_ = c.frame;
    form_->moveRoute_ = c.stepped;
    EXPECT_EQ(form_->GetTouchArrow(u[0] + c.at[0], u[1] + c.at[1]), c.arrow);
  }

  // None outside the route choice or while steps are queued.
  Open({"o-o-o"}, {2, 0});
  Choose(2);
  EXPECT_TRUE(form_->GetTouchArrow(u[0] + 10, u[1] - 9).has_value());
  form_->AddScriptWait(1);
  EXPECT_FALSE(form_->GetTouchArrow(u[0] + 10, u[1] - 9).has_value()) << "a step queued";
  form_->script_.clear();
  form_->state_ = FieldForm::STATE_COMMAND;
  EXPECT_FALSE(form_->GetTouchArrow(u[0] + 10, u[1] - 9).has_value()) << "waiting for a command";
}

TEST_F(FieldTouch, WhereArrowBoxesOverlapTheLaterTakesThePointOnlyInsideItsDiamond) {
  // The marker's cell links down (over a way) and then left. The down arrow
  // stands at (-5, +6), its box from (-17, -1); the left one at (-10, -9),
  // its box from (-27, -21) with its centre at (-15, -9). They overlap from
  // (-16, 0) to (-3, 3).
  const Point u = CentreOf({2, 0});
  const auto down = std::array<int32_t, 3>{u[0] - 5, u[1] + 6, kDown};
  const auto left = std::array<int32_t, 3>{u[0] - 10, u[1] - 9, kLeft};
  const struct {
    const char* what;
    Point at;
    Arrow arrow;
  } cases[] = {
      {"deep in the overlap", {-10, 1}, left},
      {"the overlap's corner, one off the left diamond's edge", {-4, 3}, left},
      {"the overlap's corner, past the left diamond", {-3, 3}, down},
      {"below the left box", {-3, 4}, down},
      {"the left box alone", {-20, -1}, left},
  };
  Open({"o-o", "..=", "..o"}, {2, 0});
  Choose(1);
  ASSERT_EQ(field_->GetMapChip(2, 0)->link_, (Dirs{kDown, kLeft}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(form_->GetTouchArrow(u[0] + c.at[0], u[1] + c.at[1]), c.arrow);
  }
}

TEST_F(FieldTouch, ATapOnAnArrowStepsTheRouteThatWay) {
  Open({"o-o-o"}, {2, 0});
  Choose(2);
  const Point u = CentreOf({2, 0});
  Tap({u[0] + 10, u[1] - 9});
  EXPECT_EQ(Clicked(), std::vector<int32_t>{Canvas::KEY_RIGHT});
  // The key road steps the move on the frame that sees the key.
  Press(Canvas::KEY_RIGHT);
  EXPECT_EQ(form_->moveRoute_, Dirs{kRight});
  EXPECT_EQ(Walked(), (std::vector<Cell>{{4, 0}}));

  // After a drag the release clicks nothing.
  form_->script_.clear();
  PutMarker(2, 0);
  form_->moveRoute_.clear();
  const Point at = Screen({u[0] + 10, u[1] - 9});
  Touch(TouchEvent::TYPE_DOWN, at);
  Touch(TouchEvent::TYPE_GRID_DRAG, {at[0] + 5, at[1]}, 5, 0);
  Touch(TouchEvent::TYPE_CLICK, {at[0] + 5, at[1]});
  EXPECT_TRUE(Clicked().empty());
}

// --- feedback under the finger ---

TEST_F(FieldTouch, ATouchDownShowsTheCellOrTheArrowUnderTheFinger) {
  Open({"o-o-o"}, {2, 0});
  Choose(1);
  form_->loopCounter_ = 37;
  const Point u = CentreOf({2, 0});

  Touch(TouchEvent::TYPE_DOWN, Screen(CentreOf({4, 0})));
  ASSERT_EQ(Effects().size(), 1U);
  EXPECT_EQ(Effects()[0]->id_, TouchEffect::ID_FIELD_CELL);
  const auto* cell = std::any_cast<TouchEffect::FieldCellArg>(&Effects()[0]->arg_);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->chip, field_->GetMapChip(4, 0));
  EXPECT_EQ((std::array<int32_t, 3>{cell->px, cell->py, cell->count}), (std::array<int32_t, 3>{u[0], u[1], 37}));

  Effects().clear();
  Touch(TouchEvent::TYPE_DOWN, Screen({u[0] - 10, u[1] - 9}));
  ASSERT_EQ(Effects().size(), 1U);
  EXPECT_EQ(Effects()[0]->id_, TouchEffect::ID_FIELD_ARW);
  const auto* arrow = std::any_cast<std::array<int32_t, 3>>(&Effects()[0]->arg_);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(*arrow, (std::array<int32_t, 3>{u[0] - 10, u[1] - 9, kLeft}));

  Effects().clear();
  Touch(TouchEvent::TYPE_DOWN, Screen({u[0], u[1] + 40}));
  EXPECT_TRUE(Effects().empty()) << "nothing under the finger";
}

}  // namespace
}  // namespace gametest
