// The base screen's camera, cursor and touch: the scenes' bounds, how the
// camera follows the cursor, the arrow keys' speeds, a flick's glide and
// the line between a tap and a drag.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/TouchEvent.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::GameForm;
using orvel::Canvas;
using orvel::TouchEvent;
using Pair = std::array<int32_t, 2>;
using Rect = std::array<int32_t, 4>;

// Calls the screen's camera methods directly on a form that is never opened, so a test sets the
// fields a method reads and checks the result at once. Cursor and camera are in scene coordinates,
// touches in screen coordinates, which start 25 lower because of the top bar: with the camera at
// (0, 0) a touch at (100, 100) is scene point (100, 75).
class BaseCamera : public GameWorld {
 protected:
  // The hangar scene's size comes from its floors, so the hangar is filled before a test enters a
  // scene. The view is a shared instance that some tests resize, so its size is set again for each
  // test.
  void SetUp() override {
    GameWorld::SetUp();
    PutSavableGame(App(), 1);
    AddNewGameFloorModels(App());
    App().hangar_ = std::make_shared<game::Hangar>();
    App().hangar_->NewGame();
    SetView(240, 280);
  }
  // The canvas is shared too: an arrow key left held by a failed test would move the next test's
  // cursor.
  void TearDown() override {
    Canvas& canvas = Canvas::GetInstance();
    for (int32_t key : {Canvas::KEY_UP, Canvas::KEY_DOWN, Canvas::KEY_LEFT, Canvas::KEY_RIGHT}) canvas.KeyUp(key);
    canvas.DecideKeyState();
    GameWorld::TearDown();
  }
  static void SetView(int32_t w, int32_t h) { game::GameView::GetInstance().SetSize(w, h); }
  // Writes the state itself instead of calling ChangeState, so no scene change runs and the
  // cameras have to be placed by hand.
  void Enter(int32_t state) {
    base_.state_ = state;
    base_.PlaceCameras();
  }
  Pair Cam() const { return base_.cam_[static_cast<size_t>(base_.GetSceneType())]; }
  Pair Cursor() const { return base_.GetSceneCursor(); }
  static void Hold(std::initializer_list<int32_t> keys) {
    Canvas& canvas = Canvas::GetInstance();
    for (int32_t key : keys) canvas.KeyDown(key, true);
    canvas.DecideKeyState();
  }
  void Touch(int32_t type, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    TouchEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.dx = dx;
    e.dy = dy;
    base_.OnTouchCamera(type, 0, e);
  }

  GameForm base_;
};

TEST_F(BaseCamera, ScenesBoundTheCameraAndTheCursor) {
  // A 240 by 280 view leaves a 240 by 231 play area over the pub.
  EXPECT_EQ(base_.GetGameWidth(), 240);
  EXPECT_EQ(base_.GetGameHeight(), 231);
  // Rectangles are x, y, width, height. The pub reaches from -110 to 189, so with 231 of play area
  // the camera's y runs from -110 to 189 - 231 = -42, and the starting -76 is the middle. In x
  // there is no room, as pub and view are both 240 wide.
  EXPECT_EQ(base_.GetSceneView(GameForm::SCENE_PUB), (Rect{0, -110, 240, 299}));
  EXPECT_EQ(base_.GetSceneView(GameForm::SCENE_HANGAR), (Rect{0, 0, 380, 461})) << "five rows of floors";
  EXPECT_EQ(base_.GetSceneView(GameForm::SCENE_END), (Rect{}));

  Enter(GameForm::STATE_PUB);
  EXPECT_EQ(Cam(), (Pair{0, -76})) << "centred: 34 up and 34 down are left";
  EXPECT_EQ(Cursor(), (Pair{120, 150}));
  base_.SetCameraPosition(50, -1000);
  EXPECT_EQ(Cam(), (Pair{0, -110}));
  EXPECT_EQ(Cursor(), (Pair{120, 5})) << "the cursor goes to the play area's centre";
  base_.SetCameraPosition(-50, 1000);
  EXPECT_EQ(Cam(), (Pair{0, -42}));
  // The cursor stops 6 short of the right edge and 12 short of the bottom (240 - 6 = 234, 189 - 12
  // = 177), but reaches the left and top edges themselves.
  base_.SetCursor(1000, 1000, true);
  EXPECT_EQ(Cursor(), (Pair{234, 177}));
  EXPECT_EQ(Cam(), (Pair{0, -42}));
  base_.SetCursor(-1000, -1000, true);
  EXPECT_EQ(Cursor(), (Pair{0, -110}));
  EXPECT_EQ(Cam(), (Pair{0, -110}));

  Enter(GameForm::STATE_HANGAR);
  EXPECT_EQ(Cam(), (Pair{0, 0}));
  EXPECT_EQ(Cursor(), (Pair{120, 115}));
  EXPECT_EQ(base_.GetScreenPosition(10, 20), (Pair{10, 45})) << "below the top bar";

  // A taller play area shows more sky above the pub.
  SetView(240, 380);
  // The bottom stays at 189 and the top rises to 189 - 331 = -142, so the scene is just as high as
  // the play area.
  EXPECT_EQ(base_.GetSceneView(GameForm::SCENE_PUB), (Rect{0, -142, 240, 331}));
}

TEST_F(BaseCamera, TheCameraCarriesTheCursorUntilTheSceneEdge) {
  Enter(GameForm::STATE_HANGAR);
  base_.SetCursor(120, 115, true);
  base_.SetCursor(200, 115);
  EXPECT_EQ(Cam(), (Pair{80, 0})) << "the camera moves by the cursor's step";
  // The camera's limit is 380 - 240 = 140, the cursor's 380 - 6 = 374. At 300 below, a centred
  // camera would be at 300 - 120 = 180, which is clamped to the same 140.
  base_.SetCursor(400, 115);
  EXPECT_EQ(Cursor(), (Pair{374, 115}));
  EXPECT_EQ(Cam(), (Pair{140, 0})) << "and stops at the edge";
  base_.SetCursor(300, 115);
  EXPECT_EQ(Cam(), (Pair{140, 0})) << "the centring place equals the camera: the cursor moves alone";
}

TEST_F(BaseCamera, HeldArrowKeysSpeedUpByScene) {
  // The step grows with the frame's length in units of 50 ms, and so does the count of held
  // frames: at 100 ms a count of 2 stands for 4, which is past the first four frames, so the step
  // is 12 * 2 = 24. On a diagonal the vertical part is halved in whole numbers, 9 / 2 = 4.
  const struct {
    const char* name;
    int32_t state;
    int32_t pressed;
    int64_t diffKeyTime;
    std::initializer_list<int32_t> keys;
    Pair step;
  } cases[] = {
      {"pub, first frames", GameForm::STATE_PUB, 0, 50, {Canvas::KEY_RIGHT}, {4, 0}},
      {"pub, held", GameForm::STATE_PUB, 6, 50, {Canvas::KEY_RIGHT}, {6, 0}},
      {"hangar, first four frames", GameForm::STATE_HANGAR, 3, 50, {Canvas::KEY_RIGHT}, {9, 0}},
      {"hangar, the next seventeen", GameForm::STATE_HANGAR, 4, 50, {Canvas::KEY_RIGHT}, {12, 0}},
      {"hangar, twenty-first", GameForm::STATE_HANGAR, 20, 50, {Canvas::KEY_RIGHT}, {12, 0}},
      {"hangar, from the twenty-second", GameForm::STATE_HANGAR, 21, 50, {Canvas::KEY_RIGHT}, {15, 0}},
      {"hangar at 10 fps moves twice as far", GameForm::STATE_HANGAR, 1, 100, {Canvas::KEY_RIGHT}, {18, 0}},
      {"hangar at 10 fps speeds up sooner", GameForm::STATE_HANGAR, 2, 100, {Canvas::KEY_RIGHT}, {24, 0}},
      {"a fast frame counts as 50 ms", GameForm::STATE_HANGAR, 0, 0, {Canvas::KEY_LEFT}, {-9, 0}},
      {"up and right", GameForm::STATE_HANGAR, 0, 50, {Canvas::KEY_UP, Canvas::KEY_RIGHT}, {9, -4}},
      {"down and left", GameForm::STATE_HANGAR, 0, 50, {Canvas::KEY_DOWN, Canvas::KEY_LEFT}, {-9, 4}},
      {"down", GameForm::STATE_HANGAR, 0, 50, {Canvas::KEY_DOWN}, {0, 9}},
  };
  for (const auto& c : cases) {
    Enter(c.state);
    // Far enough from the edges that the longest way tested, 2 * 24 = 48, is not cut short by a
    // clamp.
    base_.SetCursor(120, c.state == GameForm::STATE_PUB ? 60 : 200, true);
    const Pair before = Cursor();
    base_.cursorPressCnt_ = c.pressed;
    base_.diffKeyTime_ = c.diffKeyTime;
    base_.touchCameraSpeed_ = {5, 0, 0};
    Hold(c.keys);
    base_.MoveCursor();
    Canvas& canvas = Canvas::GetInstance();
    for (int32_t key : c.keys) canvas.KeyUp(key);
    canvas.DecideKeyState();
    EXPECT_EQ(Cursor()[0] - before[0], 2 * c.step[0]) << c.name << ": two steps a frame";
    EXPECT_EQ(Cursor()[1] - before[1], 2 * c.step[1]) << c.name;
    EXPECT_EQ(base_.cursorPressCnt_, c.pressed + 1) << c.name;
    EXPECT_EQ(base_.touchCameraSpeed_.x, 0) << c.name << ": a key stops the glide";
  }
  base_.MoveCursor();
  EXPECT_EQ(base_.cursorPressCnt_, 0) << "no key held";
}

TEST_F(BaseCamera, AFlickGlidesOnWithFractionsCarried) {
  Enter(GameForm::STATE_HANGAR);
  Touch(TouchEvent::TYPE_DOWN, 100, 100, 0, 0);
  Touch(TouchEvent::TYPE_GRID_DRAG, 88, 100, -12, 0);
  EXPECT_EQ(Cam(), (Pair{12, 0})) << "the camera moves against the finger";
  Touch(TouchEvent::TYPE_UP, 88, 100, 0, 0);
  // Frames without movement are left out of the list. The steps add up to 27 and end at 12 + 27 =
  // 39, well before the limit of 140, so it is the falling speed and not the edge that ends the
  // glide.
  std::vector<int32_t> glide;
  for (int32_t frame = 0; frame < 10; ++frame) {
    const int32_t before = Cam()[0];
    base_.MoveCursor();
    if (Cam()[0] != before) glide.push_back(Cam()[0] - before);
  }
  EXPECT_EQ(glide, (std::vector<int32_t>{12, 6, 4, 3, 1, 1}));
  EXPECT_EQ(base_.touchCameraSpeed_.x, 0) << "the glide has stopped";
}

TEST_F(BaseCamera, ThreePointsIsATapAndFourADrag) {
  const struct {
    int32_t moved;
    bool drags;
  } cases[] = {{3, false}, {4, true}};
  for (const auto& c : cases) {
    Enter(GameForm::STATE_HANGAR);
    Touch(TouchEvent::TYPE_DOWN, 100, 100, 0, 0);
    EXPECT_EQ(Cursor(), (Pair{100, 75})) << "the cursor goes to the touched scene point";
    // The finger goes left and down, so the camera would go right and up. Up is already the edge
    // at 0, so x is what shows the drag.
    Touch(TouchEvent::TYPE_GRID_DRAG, 100 - c.moved, 100 + c.moved, -c.moved, c.moved);
    Touch(TouchEvent::TYPE_UP, 100 - c.moved, 100 + c.moved, 0, 0);
    Touch(TouchEvent::TYPE_CLICK, 100 - c.moved, 100 + c.moved, 0, 0);
    Canvas& canvas = Canvas::GetInstance();
    // Turns the click's key into a pulse that can be checked; the second call below clears it
    // before the next case.
    canvas.DecideKeyState();
    EXPECT_EQ(canvas.CheckKeyPulse(Canvas::KEY_SELECT), !c.drags) << c.moved << " points";
    EXPECT_EQ(Cam() != (Pair{0, 0}), c.drags) << c.moved << " points";
    canvas.DecideKeyState();
  }
  // The opening takes no tap.
  Enter(GameForm::STATE_OPEN);
  const Pair before = Cursor();
  Touch(TouchEvent::TYPE_DOWN, 100, 100, 0, 0);
  Touch(TouchEvent::TYPE_CLICK, 100, 100, 0, 0);
  Canvas::GetInstance().DecideKeyState();
  EXPECT_FALSE(Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT));
  EXPECT_EQ(Cursor(), before);
}

TEST_F(BaseCamera, AWiderViewMovesTheCursorByHalfTheChange) {
  Enter(GameForm::STATE_PUB);
  base_.lastGameViewWidth_ = 240;
  base_.lastGameViewHeight_ = 280;
  // The first call finds the stored size unchanged. The next finds 320 - 240 = 80 more, moves the
  // cursor by 40 and stores the new width, so that the same change is not applied twice.
  base_.UpdateGameViewSize();
  const Pair before = Cursor();
  SetView(320, 280);
  base_.UpdateGameViewSize();
  EXPECT_EQ(Cursor(), (Pair{before[0] + 40, before[1]}));
  EXPECT_EQ(base_.lastGameViewWidth_, 320);
}

}  // namespace
}  // namespace gametest
