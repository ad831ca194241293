// The base screen's picture on the software screen: the darkening picture
// under the entry worker, the scene fade, the opening curtain, the depth
// lists of each scene with the distant view and the balloons, the money,
// the cached picture under a covering screen, and the touch areas of each
// state.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Offscreen.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/model/ArenaLog.h"
#include "game/model/DataPack.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::FormManager;
using game::GameForm;
using game::GameView;
using game::RoomObject;
using game::RoomObjectPtr;
using orvel::TouchOption;

// A screen laid over the base.
class Cover : public orvel::FormBase {
 public:
  // It takes the id of a sub screen, and its three overrides only report success, so pushing it
  // changes nothing but which form is on top.
  Cover() : orvel::FormBase(AppData::FORMID_SUB) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

// The sprites the pictures and records of the tests draw.
constexpr int32_t PICTURE = 40;  // a pub and hangar sprite of three frames

// The fixture stands the base form up without running its own entry: each test sets the state,
// camera or fade it needs straight on the form's fields and then draws. Sprite sets are blank by
// default, so a lit pixel or a frame read back comes from a bank the test has put in, or from what
// the screen draws without these sets.
class BaseDraw : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // The language is static state, so it is set for every test instead of being left to whichever
    // ran before.
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(true);
    AppData& a = App();
    a.save_ = AppData::NewGameSave();
    a.hangar_ = std::make_shared<game::Hangar>();
    // The characters must exist before a record can name one; the touch area test takes the one at
    // index 3.
    sys::Array<std::shared_ptr<game::Character>> charas(8);
    for (int32_t i = 0; i < charas.Length(); ++i) charas[i] = std::make_shared<game::Character>(i);
    a.characters_ = charas;
    // Every bank of the sets the screen draws from draws nothing unless a
    // test puts its own there.
    a.resCom_ = BlankSet();
    a.resGame_ = BlankSet();
    a.resPub_ = BlankSet();
    a.resHangar_ = BlankSet();
    // The same sprite number is filled in both sets, so a picture record is told apart by its type
    // and not by its sprite.
    PutBank(a.resPub_, PICTURE, FontBank(3, 10, 10));
    PutBank(a.resHangar_, PICTURE, FontBank(3, 10, 10));
    // Every coordinate in the tests is a pixel of this view of 240 by 280 at scale 100; another
    // size or scale would move all the expected numbers.
    view().SetScaleRatio(100);
    view().SetSize(240, 280);
    view().SetTouchRegistEnable(true);
    base_ = std::make_shared<GameForm>();
    // The state is set by hand, so the tests start in the pub without playing the opening first.
    base_->state_ = GameForm::STATE_PUB;
    a.frmGame_ = base_;
    // The form has to be the top one of the manager: the balloons and the cached picture depend on
    // whether something covers it.
    FormManager::GetInstance().Push(base_);
  }
  // The manager, the application data and the fixture each hold the form. All three let go of it
  // here, after the offscreens are disposed of and before the world beneath is torn down.
  void TearDown() override {
    orvel::Offscreen::DisposeAll();
    FormManager::ResetForTest();
    App().frmGame_.reset();
    base_.reset();
    orvel::OrvelBase::SetOfflineMode(false);
    SceneWorld::TearDown();
  }
  static GameView& view() { return GameView::GetInstance(); }
  // A screen laid over the base, and taken off again.
  static void CoverBase() { FormManager::GetInstance().Push(std::make_shared<Cover>()); }
  // The manager is emptied and the base pushed again, which leaves the base alone on the stack.
  // The form survives the reset because the fixture holds it too.
  void Uncover() {
    FormManager::ResetForTest();
    FormManager::GetInstance().Push(base_);
  }
  // The clip is x, y, width and height. It starts below the 25 rows of the top bar and ends at 25
  // + 231 = 256, the row where the bottom buttons begin.
  static sys::Array<int32_t> PlayArea() {
    sys::Array<int32_t> clip(4);
    clip[0] = 0, clip[1] = 25, clip[2] = 240, clip[3] = 231;
    return clip;
  }
  // All 260 slots get one bank whose frame has no pieces. The tests use sprite numbers up to 224
  // by value, so the set must stay long enough for them.
  static std::shared_ptr<orvel::ResourceManager> BlankSet() {
    auto set = MakeSet(260, 0);
    const auto blank = PieceBank(64, {{}});
    for (int32_t i = 0; i < set->seb.Length(); ++i) PutBank(set, i, blank);
    return set;
  }
  // A picture of the scene's list: sprite PICTURE of the pub set (in the
  // hangar of the hangar set) at the scene point (x, y).
  RoomObjectPtr Picture(int32_t scene, float x, float y, int32_t frame = 0) {
    auto obj = std::make_shared<RoomObject>();
    // The kind given to the data pack becomes the record's type, which decides the sprite set the
    // picture is drawn from.
    const int32_t kind = scene == RoomObject::SCENE_PUB ? AppData::GOBJTYPE_PUB : AppData::GOBJTYPE_HANGAR;
    // The object goes straight into the scene's own list, with no flags. The caller keeps the
    // returned pointer to move it or to change its frame between renders.
    obj->Init(scene, RoomObject::TYPE_IMAGE, std::make_shared<DataPack>(kind), x, y, 0, PICTURE, frame, 0,
              sys::Array<int32_t>());
    (scene == RoomObject::SCENE_PUB ? App().pubObjects_ : App().hangar_->roomObjects_).push_back(obj);
    return obj;
  }
  std::vector<sys::Array<int32_t>> Records(int32_t list) {
    std::vector<sys::Array<int32_t>> out;
    // Only the first gameObjectSize_ entries of a list belong to the current pass, so the size is
    // the bound and not the length of the storage.
    for (int32_t i = 0; i < App().gameObjectSize_[list]; ++i) out.push_back(App().gameObjects_[list][i]);
    return out;
  }
  // On a white ground a black cover of a given opacity can be read straight from a pixel: what is
  // left is 255 less the opacity.
  static void FillWhite(orvel::Graphics& g) {
    g.SetColor(255, 255, 255);
    g.FillRect(0.0f, 0.0f, 240.0f, 280.0f);
  }
  // {id, value, x, y, w, h} of every area registered by one repaint.
  std::vector<std::array<int32_t, 6>> Areas() {
    // Areas of an earlier repaint are dropped first. The result keeps the order of registration,
    // and the tests compare that order as well as the numbers.
    view().ClearTouchComponent();
    base_->Draw(g);
    std::vector<std::array<int32_t, 6>> out;
    for (int32_t i = 0; i < view().GetComponentLength(); ++i) {
      const auto c = view().GetComponent(i);
      out.push_back({c->id, c->value, c->x, c->y, c->width, c->height});
    }
    return out;
  }
  // Whether any screen pixel shows the frame of a kit bank.
  static bool Shows(int32_t frame) {
    // The whole view is searched, so a false result proves the frame is nowhere on the screen, not
    // just missing from its usual place.
    for (int32_t y = 0; y < 280; ++y) {
      for (int32_t x = 0; x < 240; ++x) {
        if (FrameAt(x, y) == frame) return true;
      }
    }
    return false;
  }

  std::shared_ptr<GameForm> base_;
};

TEST_F(BaseDraw, UnderTheEntryWorkerOnlyTheFieldMapsPictureDarkens) {
  // In this sheet the colour of a pixel tells its position, with red at 10 + 3x, so one pixel
  // shows both the place and the darkening.
  base_->imgFieldForm_ = CoordSheet(40, 40);
  // The money and the picture are there to be left out: if either were drawn, the lit bounds below
  // would reach past the 40 by 40 sheet.
  App().save_->lngs[AppData::SAVEL_MONEY] = 1234;
  Picture(RoomObject::SCENE_PUB, 100, 100);
  base_->ThreadStart(GameForm::THMODE_INIT);
  ASSERT_EQ(base_->ThState(), GameForm::THSTATE_RUN) << "the entry work waits for the UI thread";
  const struct {
    int32_t frames;  // counted by the updates under the worker
    // The opacity grows by a tenth of 255 a frame, cut to a whole number, and stops at 255: frame
    // 5 gives 255 * 5 / 10 = 127, frame 14 still 255.
    int32_t opacity;
  } cases[] = {{0, 0}, {5, 127}, {10, 255}, {14, 255}};
  int32_t done = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    // The count runs on across the cases, so the cases must stay in rising order; they take 0, 5,
    // 5 and 4 updates.
    for (; done < c.frames; ++done) base_->Update();
    ASSERT_EQ(base_->InitFrame(), c.frames);
    ClearScreen();
    const auto areas = Areas();
    EXPECT_TRUE(areas.empty()) << "no touch areas";
    // The bounds are left, top, right and bottom, the last two exclusive. With nothing lit they
    // keep their starting values, which is what the all black case expects.
    const auto lit = testsupport::ScreenLitBounds();
    if (c.opacity == 255) {
      EXPECT_EQ(lit, (std::array<int32_t, 4>{1 << 30, 1 << 30, -1, -1})) << "all black";
      continue;
    }
    EXPECT_EQ(lit, (std::array<int32_t, 4>{0, 0, 40, 40})) << "the picture alone: no money, scene nor bars";
    // The sheet's pixel (30, 20) darkened by the cover.
    const engine::Color32 p = At(30, 20);
    // At x 30 the red is 100. After 5 frames 100 * (255 - 127) / 255 = 50 is left, give or take
    // one for the rounding of the blend.
    const int32_t red = 10 + 3 * 30;
    EXPECT_LE(std::abs(p.r - red * (255 - c.opacity) / 255), 1) << static_cast<int32_t>(p.r);
  }
}

TEST_F(BaseDraw, TheSceneFadeDarkensTheWholeViewFrameByFrame) {
  const struct {
    // Type 1 darkens over six frames and then holds, type 2 clears over the same six, and -1 is no
    // fade. At frame 3 type 1 has 255 * 3 / 6 = 127 and type 2 the rest, 128.
    int32_t type;
    int32_t frame;
    int32_t opacity;
  } cases[] = {{1, 0, 0},   {1, 3, 127}, {1, 6, 255}, {1, 9, 255},
               {2, 0, 255}, {2, 3, 128}, {2, 6, 0},   {-1, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.frame));
    base_->fadeType_ = c.type;
    base_->fadeFrame_ = c.frame;
    ClearScreen();
    FillWhite(g);
    base_->Draw(g);
    // The points lie in the play area, in the bottom bar and near the top right, so a fade clipped
    // to the play area would fail. None lies in the rows of the money, which would upset the white
    // ground.
    for (const auto& [x, y] : {std::array{120, 150}, std::array{2, 270}, std::array{200, 40}}) {
      EXPECT_LE(std::abs(At(x, y).g - (255 - c.opacity)), 1) << x << "," << y;
    }
  }
}

TEST_F(BaseDraw, TheOpeningCurtainOpensFromTheMiddleByItsFrame) {
  base_->state_ = GameForm::STATE_OPEN;
  // The screen's brightness left at points of the view (255 bright).
  const struct {
    int32_t openFrame;
    int32_t x, y;
    // Where a dark column and a dimmed row overlap, both apply in turn. At frame 5 the row leaves
    // 255 - 150 = 105, and the column at x 0 leaves 105 * (255 - 170) / 255 = 35 of that.
    int32_t bright;
  } cases[] = {
      {0, 125, 125, 0},    {0, 5, 275, 0},    {0, 235, 5, 0},
      // Frame 5: the columns more than 60 from x 120 still dark (the one at
      // x 0 by 170 of 255), every row dimmed by 150.
      {5, 125, 125, 105},  {5, 65, 125, 105}, {5, 5, 125, 35},
      // Frame 10: no columns; the rows still dimmed.
      {10, 5, 5, 105},     {10, 125, 275, 105},
      // Frame 14: the row at y 120 clear, the others dimmed by distance.
      {14, 5, 125, 255},   {14, 5, 65, 155},  {14, 5, 5, 105},   {14, 5, 205, 122},
      // Frame 20: all clear.
      {20, 5, 5, 255},     {20, 125, 275, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.openFrame) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    base_->openFrame_ = c.openFrame;
    ClearScreen();
    FillWhite(g);
    base_->Draw(g);
    // Two blends may lie over one pixel and each rounds, so the tolerance is 2 here.
    EXPECT_LE(std::abs(At(c.x, c.y).g - c.bright), 2) << static_cast<int32_t>(At(c.x, c.y).g);
  }
}

// The layers follow the camera sideways in full but up and down only in part, each by its own
// divisor, and that difference gives the depth of the view.
TEST_F(BaseDraw, TheDistantViewFollowsTheCameraByItsScroll) {
  const struct {
    int32_t camX, camY;
  } cameras[] = {{0, 0}, {30, -37}, {-12, 85}};
  // Each row is the layer's height below the top of the play area, its scroll divisor in
  // hundredths, and its sprite. With the camera at y 85 the second layer stands at 25 + 78 - 85 *
  // 100 / 400 = 82. At y -37 the first stands at 25 + 75 + 3 = 103, as -3.7 is cut to -3.
  const int32_t rows[3][3] = {{75, 1000, 8}, {78, 400, 11}, {70, 200, 10}};
  // The depth rises with the amount of scroll: the layer with divisor 1000 has the lowest value
  // and the one with 200 the highest.
  const int32_t depths[3] = {-1805000, -604400, -206000};
  for (const auto& cam : cameras) {
    SCOPED_TRACE(std::to_string(cam.camX) + "," + std::to_string(cam.camY));
    base_->cam_[GameForm::SCENE_PUB] = {cam.camX, cam.camY};
    // The lists are emptied for each camera, so that the three records counted below are those of
    // one call.
    App().ClearZSortObjects();
    base_->RenderDistantView();
    const auto records = Records(0);
    ASSERT_EQ(records.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const auto& r = records[i];
      EXPECT_EQ(r[AppData::GOBJP_TYPE], AppData::GOBJTYPE_PUB) << i;
      EXPECT_EQ(r[AppData::GOBJP_ID], -1) << i;
      EXPECT_EQ(r[AppData::GOBJP_DEPTH], depths[i]) << i;
      EXPECT_EQ(r[AppData::GOBJP_SEB], rows[i][2]) << i;
      EXPECT_EQ(r[AppData::GOBJP_FRAME], 0) << i;
      EXPECT_EQ(r[AppData::GOBJP_X], -cam.camX) << i;
      // A part of the camera's height, cut towards zero.
      EXPECT_EQ(r[AppData::GOBJP_Y], 25 + rows[i][0] - cam.camY * 100 / rows[i][1]) << i;
      EXPECT_EQ(r[AppData::GOBJP_LAYER], -1) << i;
      EXPECT_EQ(r[AppData::GOBJP_ALPHA], 255) << i;
    }
    for (int32_t list = 1; list < 5; ++list) EXPECT_EQ(App().gameObjectSize_[list], 0) << list;
  }
  // Drawn from the pub set: the nearest layer at (0, 100) with the camera
  // at the origin.
  PutBank(App().resPub_, 10, FontBank(1, 10, 10));
  base_->cam_[GameForm::SCENE_PUB] = {0, 0};
  ClearScreen();
  EXPECT_TRUE(base_->DynamicRender(g, nullptr));
  // With the camera at the origin the layer's top is 25 + 70 = 95, so row 100 lies inside its ten
  // rows and row 94 just above them.
  EXPECT_EQ(FrameAt(5, 100), 0);
  EXPECT_EQ(FrameAt(5, 94), -1);
}

TEST_F(BaseDraw, EachSceneFillsTheListsWithItsOwnObjectsAndBackground) {
  Picture(RoomObject::SCENE_PUB, 100, 100, 0);
  Picture(RoomObject::SCENE_HANGAR, 60, 80, 1);
  // The two scenes get different cameras, so using the wrong one would show in the expected
  // positions.
  base_->cam_ = {{{10, 20}, {5, 30}}};
  const struct {
    const char* name;
    int32_t state;
    int32_t pictureType;
    // The view position is the scene point less the scene's camera, moved down by the 25 rows of
    // the top bar: (90, 105) for the pub and (55, 75) for the hangar.
    int32_t x, y, frame;
    size_t distant;
  } cases[] = {
      {"pub", GameForm::STATE_PUB, AppData::GOBJTYPE_PUB, 100 - 10, 25 + 100 - 20, 0, 3},
      {"opening", GameForm::STATE_OPEN, AppData::GOBJTYPE_PUB, 100 - 10, 25 + 100 - 20, 0, 3},
      {"hangar", GameForm::STATE_HANGAR, AppData::GOBJTYPE_HANGAR, 60 - 5, 25 + 80 - 30, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base_->state_ = c.state;
    // The field is cleared before each pass, so the 100 checked below must have been set by this
    // very call.
    base_->errLine_ = 0;
    App().ClearZSortObjects();
    base_->MakeZObjects(PlayArea(), sys::Array<sys::Array<int32_t>>());
    EXPECT_EQ(base_->errLine_, 100);
    size_t distant = 0;
    std::vector<sys::Array<int32_t>> pictures;
    for (const auto& r : Records(0)) {
      // The sprite number is tested first because the pub's own picture has the same record type
      // as the distant view and would otherwise be counted with it.
      if (r[AppData::GOBJP_SEB] == PICTURE) {
        pictures.push_back(r);
      } else if (r[AppData::GOBJP_TYPE] == AppData::GOBJTYPE_PUB) {
        ++distant;
      }
    }
    EXPECT_EQ(distant, c.distant) << "the distant view only behind the pub";
    ASSERT_EQ(pictures.size(), 1u) << "the scene's own object alone";
    EXPECT_EQ(pictures[0][AppData::GOBJP_TYPE], c.pictureType);
    EXPECT_EQ(pictures[0][AppData::GOBJP_X], c.x);
    EXPECT_EQ(pictures[0][AppData::GOBJP_Y], c.y);
    EXPECT_EQ(pictures[0][AppData::GOBJP_FRAME], c.frame);
    // The pass leaves the clip it was given in this field.
    EXPECT_EQ(base_->i4_, (std::array<int32_t, 4>{0, 25, 240, 231}));
  }
}

TEST_F(BaseDraw, ARenderClipsTheSceneToThePlayArea) {
  const auto obj = Picture(RoomObject::SCENE_PUB, 100, 100);
  base_->cam_[GameForm::SCENE_PUB] = {0, 0};
  base_->DynamicRender(g, nullptr);
  // The render works out its own clip here; unlike the test above, nothing is passed in for it.
  EXPECT_EQ((std::array<int32_t, 4>{base_->frontClips_[0], base_->frontClips_[1], base_->frontClips_[2],
                                    base_->frontClips_[3]}),
            (std::array<int32_t, 4>{0, 25, 240, 231}));
  size_t front = 0;
  for (const auto& r : Records(0)) front += r[AppData::GOBJP_SEB] == PICTURE ? 1 : 0;
  EXPECT_EQ(front, 1u);
  // Moved below the play area it touches no clip: no record.
  obj->y_ = 400;
  // The object now stands at view row 25 + 400 = 425, far below the clip's end at 256. That the
  // record of the first render is gone also shows that each render builds the lists anew.
  base_->DynamicRender(g, nullptr);
  for (const auto& r : Records(0)) EXPECT_NE(r[AppData::GOBJP_SEB], PICTURE);
}

TEST_F(BaseDraw, BalloonsShowOnlyWhileTheScreenIsOpenAndOnTopWhileTheObjectsAreDrawn) {
  // The bank is just long enough for the check mark to be its last frame.
  PutBank(App().resCom_, AppData::RESCOM_FUKIDASHI, FontBank(AppData::FUKIDASHI_CHECK + 1, 8, 8));
  const auto mark = std::make_shared<RoomObject>();
  // The object has no data and the sprite -1, so the balloon is the only thing that can make it
  // visible.
  mark->Init(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 160, 120, 0, -1, 0,
             RoomObject::FLAG_TALK | RoomObject::FLAG_EMPHASIS, sys::Array<int32_t>());
  App().pubObjects_.push_back(mark);
  Picture(RoomObject::SCENE_PUB, 60, 120);
  base_->cam_[GameForm::SCENE_PUB] = {0, 0};
  const struct {
    const char* name;
    int32_t state;
    bool covered;
    bool focus;
    // Making a record and drawing it are separate decisions. In the pub the record is made even
    // when the balloon is not drawn, while during the opening there is no record at all.
    bool record;
    bool balloon;
  } cases[] = {
      {"open and on top", GameForm::STATE_PUB, false, true, true, true},
      {"under a menu", GameForm::STATE_PUB, true, false, true, false},
      {"without focus", GameForm::STATE_PUB, false, false, true, false},
      {"opening", GameForm::STATE_OPEN, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base_->state_ = c.state;
    if (c.covered) CoverBase();
    app.OnFocusChange(c.focus);
    ClearScreen();
    EXPECT_TRUE(base_->DynamicRender(g, nullptr));
    bool record = false;
    for (const auto& r : Records(0)) record = record || r[AppData::GOBJP_TYPE] == AppData::GOBJTYPE_FUKIDASHI;
    EXPECT_EQ(record, c.record) << "the mark's record";
    EXPECT_EQ(Shows(AppData::FUKIDASHI_CHECK), c.balloon) << "the balloon";
    // The picture's corner is at (60, 25 + 120), so this pixel is its middle. It must show in
    // every case, which proves that the balloon alone is held back.
    EXPECT_EQ(FrameAt(65, 150), 0) << "the picture";
    // Focus and the cover outlive a repaint, so both are put back before the next case.
    app.OnFocusChange(true);
    if (c.covered) Uncover();
  }
}

TEST_F(BaseDraw, TheMoneyIsRedWhenNegative) {
  const struct {
    int64_t money;
    bool red;
  } cases[] = {{1200, false}, {0, false}, {-1200, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    App().save_->lngs[AppData::SAVEL_MONEY] = c.money;
    ClearScreen();
    base_->_draw(g);
    int32_t red = 0, white = 0;
    for (int32_t y = 0; y < 25; ++y) {
      for (int32_t x = 120; x < 240; ++x) {
        const engine::Color32 p = At(x, y);
        // Negative money is drawn in pure red and other amounts, zero included, in the near white
        // of the next line. The exact colours are compared, so each must be found where it is due
        // and be absent where it is not.
        red += p.r == 255 && p.g == 0 && p.b == 0 ? 1 : 0;
        white += p.r == 252 && p.g == 254 && p.b == 254 ? 1 : 0;
      }
    }
    EXPECT_EQ(red > 0, c.red) << red;
    EXPECT_EQ(white > 0, !c.red) << white;
    // Right-aligned at x 231: nothing lit beyond it.
    const auto lit = testsupport::ScreenLitBounds();
    // The right bound is exclusive, so 232 allows x 231 as the last lit column. The lower limit
    // below makes sure that the text does reach the right side.
    EXPECT_LE(lit[2], 232);
    EXPECT_GT(lit[2], 220);
  }
}

TEST_F(BaseDraw, TheCachedPictureStaysUnderAMenuUntilItIsReset) {
  const auto obj = Picture(RoomObject::SCENE_PUB, 100, 100, 0);
  base_->cam_[GameForm::SCENE_PUB] = {0, 0};
  // This only creates the picture; it stays empty until its first render.
  base_->MakeOffscreen();
  ASSERT_NE(base_->offscreen_, nullptr);
  ASSERT_TRUE(base_->offscreen_->IsEmpty());
  // The picture at scene (100, 100) stands at (100, 125) of the view.
  const auto shown = [&](int32_t frame) {
    // The frame is changed before the render, so the number read back tells which render the
    // repaint shows: the new frame if the picture was redrawn, an older one if it was kept.
    obj->frame_ = frame;
    base_->offscreen_->Render();
    ClearScreen();
    base_->_draw(g);
    return FrameAt(105, 130);
  };
  ClearScreen();
  base_->_draw(g);
  EXPECT_EQ(FrameAt(105, 130), 0) << "before its first render the play area is rendered straight";
  EXPECT_EQ(shown(0), 0) << "rendered on top";
  EXPECT_EQ(shown(1), 1) << "again on every repaint on top";
  CoverBase();
  // The object is already at frame 2, but a filled picture is not redrawn while another form lies
  // on top, so the 1 of the last render remains.
  EXPECT_EQ(shown(2), 1) << "kept under the menu";
  EXPECT_EQ(shown(0), 1);
  // Emptying the picture is the way to have a covered base redrawn: the next render fills it even
  // under the menu, once.
  base_->ResetOffscreen();
  EXPECT_TRUE(base_->offscreen_->IsEmpty());
  EXPECT_EQ(shown(2), 2) << "an empty picture is rendered once more";
  EXPECT_EQ(shown(0), 2) << "and then kept again";
  Uncover();
  EXPECT_EQ(shown(1), 1) << "on top again";
  // Finishing the screen lets the picture go: it draws straight again.
  base_->Finish();
  EXPECT_EQ(base_->offscreen_, nullptr);
  ClearScreen();
  obj->frame_ = 2;
  base_->_draw(g);
  EXPECT_EQ(FrameAt(105, 130), 2);
}

TEST_F(BaseDraw, TheApplicationsFramePassFillsThePictureTheRepaintShows) {
  const auto obj = Picture(RoomObject::SCENE_PUB, 100, 100, 0);
  base_->cam_[GameForm::SCENE_PUB] = {0, 0};
  base_->MakeOffscreen();
  ASSERT_NE(base_->offscreen_, nullptr);
  // The application's steps between a frame's update and its repaint.
  const auto pass = [&] {
    // The order matters: the work after the frame comes first and the rendering before the repaint
    // second, and only then does the repaint copy the picture.
    app.OnAfterFrame();
    app.OnPreRender();
  };
  const auto repaint = [&](int32_t frame) {
    // Here the frame is changed after the pass and nothing is rendered, so a repaint from the
    // cache shows the frame of the last pass and not this one.
    obj->frame_ = frame;
    ClearScreen();
    base_->_draw(g);
    return FrameAt(105, 130);
  };
  EXPECT_EQ(repaint(1), 1) << "before the first pass the play area is rendered straight";
  pass();
  EXPECT_FALSE(base_->offscreen_->IsEmpty());
  EXPECT_EQ(repaint(2), 1) << "the picture of the pass, not the scene of the repaint";
  obj->frame_ = 2;
  pass();
  EXPECT_EQ(repaint(0), 2) << "each frame's pass redraws it on top";
  CoverBase();
  // The object changes and a pass runs, yet the picture keeps frame 2, because the base is covered
  // and its picture is not empty.
  obj->frame_ = 1;
  pass();
  EXPECT_EQ(repaint(0), 2) << "kept under a menu";
}

TEST_F(BaseDraw, EachStateRegistersItsTouchAreas) {
  using Area = std::array<int32_t, 6>;
  // The medal box (AppData::DrawMedalPoint) takes its taps in every state.
  const Area medal{GameView::ID_MEDALGET, 0, 119, 20, 80, 25};
  // The camera's area is exactly the play area.
  const Area camera{GameView::ID_CAMERA, 0, 0, 25, 240, 231};
  // The area reaches from 200 rows above the view down to row 35, so it overlaps the first ten
  // rows of the camera's area.
  const Area top{GameView::ID_KEYCLICK, GameView::KEYID_SOFT2, 0, -200, 240, 235};
  // The three buttons share one id and differ in value. Their widths 86 + 94 + 60 fill the 240 of
  // the view without a gap, from row 256 to the bottom at 280.
  const std::vector<Area> bottom{{GameView::ID_DLGSEL, GameView::VALUE_SELECT, 0, 256, 86, 24},
                                 {GameView::ID_DLGSEL, GameView::VALUE_SELECT + 1, 86, 256, 94, 24},
                                 {GameView::ID_DLGSEL, GameView::VALUE_SELECT + 2, 180, 256, 60, 24}};
  const auto member = std::make_shared<RoomObject>();
  member->Init(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, std::make_shared<DataPack>(App().characters_[3]), 120,
               140, 0, -1, 0, RoomObject::FLAG_TALK, sys::Array<int32_t>());
  const struct {
    const char* name;
    int32_t state;
    bool onMember;
    std::vector<Area> areas;
  } cases[] = {
      {"opening", GameForm::STATE_OPEN, false, {medal}},
      {"pub", GameForm::STATE_PUB, false, {medal, camera, top, bottom[0], bottom[1], bottom[2]}},
      {"hangar", GameForm::STATE_HANGAR, false, {medal, camera, top, bottom[0], bottom[1], bottom[2]}},
      {"pub, the cursor on a member", GameForm::STATE_PUB, true, {medal, camera, top}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base_->state_ = c.state;
    App().pubObjects_.clear();
    // The character is made a member here, so that the object with the talk flag counts as one in
    // the last case.
    App().characters_[3]->state_ = game::Character::STATE_MEMBER;
    if (c.onMember) {
      App().pubObjects_.push_back(member);
      // The cursor is in scene coordinates, five above the member's point. With the cursor on a
      // member, the bottom buttons are not registered.
      base_->cursor_[RoomObject::SCENE_PUB] = {120, 135};
    }
    // The comparison is of whole lists, so an extra area or a changed order fails as well.
    EXPECT_EQ(Areas(), c.areas);
  }
  // The bottom buttons: a light touch without margins that sends KEY_USER1.
  base_->state_ = GameForm::STATE_PUB;
  App().pubObjects_.clear();
  // Called for its repaint only: it registers the pub's areas again, and the lookups below read
  // them from the view.
  Areas();
  const auto button = view().GetComponent(GameView::ID_DLGSEL, GameView::VALUE_SELECT + 1);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->option, nullptr);
  EXPECT_TRUE(button->option->Check(TouchOption::FLAG_TOUCH_LIGHT));
  EXPECT_EQ(GameView::GetKey(*button, 0), orvel::Canvas::KEY_USER1);
  const auto drag = view().GetComponent(GameView::ID_CAMERA, 0);
  ASSERT_NE(drag, nullptr);
  ASSERT_NE(drag->option, nullptr);
  EXPECT_EQ(drag->option->dragGridW, 1.0f);
  EXPECT_EQ(drag->option->dragGridH, 1.0f);
  EXPECT_FALSE(drag->option->Check(TouchOption::FLAG_TOP_PRIORITY));
  // A drag under way keeps the whole surface, over everything else.
  view().TouchDown(GameView::ID_CAMERA);
  // The touch is held by the view apart from its list of areas, so clearing the list in Areas does
  // not end the drag.
  const auto dragging = Areas();
  ASSERT_GE(dragging.size(), 2u);
  // The camera's area still comes second, after the medal box, but now runs from -1000 to 1000
  // both ways, so a finger that leaves the view or crosses a button goes on dragging.
  EXPECT_EQ(dragging[1], (Area{GameView::ID_CAMERA, 0, -1000, -1000, 2000, 2000}));
  const auto wide = view().GetComponent(GameView::ID_CAMERA, 0);
  ASSERT_NE(wide, nullptr);
  EXPECT_TRUE(wide->option->Check(TouchOption::FLAG_TOP_PRIORITY));
  EXPECT_TRUE(wide->option->Check(TouchOption::FLAG_CANCEL_SCREEN_LIMIT));
  EXPECT_EQ(wide->option->dragGridW, 1.0f);
}

TEST_F(BaseDraw, TheArenaPaneComesFirstAndTheQuestBoardShowsInTheHangar) {
  App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_ARENA | AppData::FLAG_QUEST;
  const auto board = std::make_shared<RoomObject>();
  // The board belongs to the pub's scene, yet its window is expected only in the hangar.
  board->Init(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 150, 90, 0, -1, 0, RoomObject::FLAG_TALK,
              sys::Array<int32_t>());
  App().pubObjects_.push_back(board);
  const struct {
    const char* name;
    int32_t state;
    bool board;
  } cases[] = {{"pub", GameForm::STATE_PUB, false}, {"hangar", GameForm::STATE_HANGAR, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base_->state_ = c.state;
    ClearScreen();
    const auto areas = Areas();
    const auto at = [&](int32_t id) {
      // This gives the place in the order of registration, or the size of the list if the id is
      // missing. The missing case must be ruled out first, as the index is used on the list below.
      return std::find_if(areas.begin(), areas.end(), [id](const auto& a) { return a[0] == id; }) - areas.begin();
    };
    ASSERT_LT(at(GameView::ID_ARENALOG), static_cast<std::ptrdiff_t>(areas.size()));
    EXPECT_LT(at(GameView::ID_ARENALOG), at(GameView::ID_CAMERA)) << "before the camera";
    EXPECT_LT(at(GameView::ID_CAMERA), at(GameView::ID_KEYCLICK)) << "the camera before the top bar";
    // 50 wide without a challenger, widened by its margins of 10 and kept
    // on the screen.
    EXPECT_EQ(areas[static_cast<size_t>(at(GameView::ID_ARENALOG))], (std::array<int32_t, 6>{
                  GameView::ID_ARENALOG, GameView::VALUE_DUMMY, 0, 26, 60, 34}));
    const auto arena = view().GetComponent(GameView::ID_ARENALOG, GameView::VALUE_DUMMY);
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->option->Check(TouchOption::FLAG_MAX_PRIORITY));
    const auto window = view().GetComponent(GameView::ID_DLGCMD, 0);
    EXPECT_EQ(window != nullptr, c.board);
    // The window's frame around (0, 36, 35, 21).
    const auto framed = [](int32_t x, int32_t y) {
      const engine::Color32 p = At(x, y);
      return p.r == 148 && p.g == 182 && p.b == 197;
    };
    // The frame lies on the last pixels inside the window: row 36 + 21 - 1 = 56 and column 35 - 1
    // = 34. Row 57 is already outside.
    EXPECT_EQ(framed(17, 56), c.board) << "its bottom edge";
    EXPECT_EQ(framed(34, 45), c.board) << "its right edge";
    EXPECT_FALSE(framed(17, 57));
    if (window) {
      EXPECT_EQ(GameView::GetKey(*window, 0), orvel::Canvas::KEY_USER2);
    }
  }
}

TEST_F(BaseDraw, TheChallengersBalloonWaitsNineRepaintsAfterEachChange) {
  App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_ARENA;
  const auto log = std::make_shared<game::ArenaLog>();
  log->vsFriendid_ = 77;
  // The starting values are set by hand: no challenger known and a count under way, so the first
  // repaint shows that an unchanged state just counts on.
  base_->vsFriendId_ = -1;
  base_->vsTime_ = 5;
  base_->Draw(g);
  EXPECT_EQ(base_->vsFriendId_, -1) << "still no challenger";
  EXPECT_EQ(base_->vsTime_, 6);
  App().arenaLog_[AppData::ARENALOG_DEFENCE].push_back(log);
  // The change is noticed by comparing the challenger of this repaint with the remembered one; the
  // count then restarts at -9.
  base_->Draw(g);
  EXPECT_EQ(base_->vsFriendId_, 77);
  EXPECT_EQ(base_->vsTime_, -9);
  // Each repaint without a change adds one, so nine of them bring the count from -9 to 0.
  for (int32_t i = 0; i < 9; ++i) base_->Draw(g);
  EXPECT_EQ(base_->vsTime_, 0);
  // A log that has been decided no longer counts as a challenger, although it stays in the list.
  log->decision_ = true;
  base_->Draw(g);
  EXPECT_EQ(base_->vsFriendId_, -1) << "the challenger gone is a change too";
  EXPECT_EQ(base_->vsTime_, -9);
  base_->state_ = GameForm::STATE_OPEN;
  base_->Draw(g);
  EXPECT_EQ(base_->vsTime_, -9) << "no pane while opening";
}

// A one-frame bank whose frame reads back as `named` (FrameAt), w x h.
std::shared_ptr<orvel::Seb> Marked(int32_t named, int16_t w, int16_t h) {
  // A bank of one frame would read back as 0 like any other; the chosen number lets several such
  // sprites be told apart on one screen.
  return PieceBank(1, {{democontent::bank::NamedRect(0, 0, 0, w, h, named)}});
}

TEST_F(BaseDraw, TheArenaPaneShowsItsPlateScoreGuideAndNewMark) {
  AppData& a = App();
  a.save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_ARENA;
  // The score has two different digits, so a swapped or missing one is noticed. The digits are 5
  // wide, which puts the 7 at x 25.
  a.save_->ints[AppData::SAVEI_ARENA_SERVER_SCORE] = 37;
  PutBank(a.resGame_, 111, FontBank(2, 10, 8));
  PutBank(a.resCom_, 224, FontBank(10, 5, 7));
  // The marks 20 and 21 lie beyond the ten digit frames and the two plate frames, so a search of
  // the whole screen cannot mistake one for the other.
  PutBank(a.resCom_, 205, Marked(20, 4, 4));
  PutBank(a.resCom_, AppData::RESCOM_NEW, Marked(21, 6, 6));
  const auto log = std::make_shared<game::ArenaLog>();
  log->vsFriendid_ = 5;
  const struct {
    const char* name;
    bool challenger;
    bool guide;
    int32_t loop;
    bool fresh;
    int32_t plate;
    // The pointer moves by one pixel every ten loops: 95 for loops 0 to 9, 94 for the next ten,
    // and at loop 25 it is back at 95.
    int32_t pointerX;  // -1 for none
  } cases[] = {
      {"nobody", false, false, 0, false, 0, -1},
      {"a challenger", true, false, 0, false, 1, -1},
      {"the guide, first ten frames", false, true, 0, false, 0, 95},
      {"the guide, next ten", false, true, 10, false, 0, 94},
      {"the guide, then back", false, true, 25, false, 0, 95},
      {"a new log", false, false, 0, true, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    a.arenaLog_[AppData::ARENALOG_DEFENCE].clear();
    if (c.challenger || c.fresh) a.arenaLog_[AppData::ARENALOG_DEFENCE].push_back(log);
    // The new log of the last case is in the list but already decided, so it brings the new mark
    // without turning the plate to the challenger's frame.
    log->decision_ = !c.challenger;
    log->new_ = c.fresh;
    a.touchGuide_[30][0] = c.guide ? 1 : 0;
    FormManager::GetInstance().loopCounter_ = c.loop;
    ClearScreen();
    base_->_draw(g);
    EXPECT_EQ(FrameAt(1, 37), c.plate) << "the plate at (0, 36)";
    EXPECT_EQ(FrameAt(21, 39), 3) << "the score's first digit at (20, 38)";
    EXPECT_EQ(FrameAt(26, 39), 7);
    if (c.pointerX >= 0) {
      EXPECT_EQ(FrameAt(c.pointerX, 42), 20) << "the pointer at y 41";
      // The pointer is 4 wide, so the pixels just before and just after it must be free; together
      // the three checks fix its position exactly.
      EXPECT_NE(FrameAt(c.pointerX - 1, 42), 20);
      EXPECT_NE(FrameAt(c.pointerX + 4, 42), 20);
    } else {
      EXPECT_FALSE(Shows(20)) << "no pointer";
    }
    EXPECT_EQ(Shows(21), c.fresh) << "the new mark";
  }
}

TEST_F(BaseDraw, TheItemsInUseStandFromTheRightWithTheStaminaMarkOnce) {
  AppData& a = App();
  PutBank(a.resCom_, AppData::RESCOM_ICON_BG, FontBank(2, 12, 12));
  PutBank(a.resCom_, 218, Marked(20, 6, 6));
  a.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(3);
  // Item 0 is left without an effect of its own, item 1 speeds the stamina and item 2 has another
  // speed effect that must not bring the mark.
  for (int32_t i = 0; i < 3; ++i) a.itemData_[i] = std::make_shared<game::ItemData>();
  a.itemData_[1]->toolUseEffect_ = game::IntArray{game::ItemData::USEEFF_STAMINA_SPEED};
  a.itemData_[2]->toolUseEffect_ = game::IntArray{game::ItemData::USEEFF_SPEED};
  const auto row = [](int64_t id) {
    game::LongArray r(10);
    // The id is an index into the item data, and the time is taken when the row is made, so each
    // case starts with fresh entries.
    r[0] = id;
    r[1] = AppData::GetTimeMillis();
    r[2] = 600000;
    return r;
  };
  const struct {
    const char* name;
    std::vector<int64_t> items;
    bool mark;
  } cases[] = {
      {"none", {}, false},
      {"one plain item", {2}, false},
      {"two, the second speeds the stamina", {0, 1}, true},
      {"both speed it: one mark", {1, 1}, true},
      {"an unknown item is left out", {7}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    a.usingItems_.clear();
    for (const int64_t id : c.items) a.usingItems_.push_back(row(id));
    ClearScreen();
    base_->_draw(g);
    // Entry k at x = 240 - 15 (k + 1), y 41.
    for (size_t k = 0; k < 3; ++k) {
      // The item data has three entries, so the id 7 is outside it and its place must stay empty.
      const bool shown = k < c.items.size() && c.items[k] < 3;
      // The entries start at x 225, 210 and 195, and one pixel is added to look inside. Frame 1 of
      // the background is the filled one.
      EXPECT_EQ(FrameAt(240 - 15 * static_cast<int32_t>(k + 1) + 1, 42), shown ? 1 : -1) << k << ": the filled background";
    }
    EXPECT_EQ(FrameAt(88, 21), c.mark ? 20 : -1) << "the mark at (87, 20)";
  }
}

}  // namespace
}  // namespace gametest
