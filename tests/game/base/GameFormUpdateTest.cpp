// The base screen's entry through its worker, the opening, the logic
// updates of a frame, the scene fades with their soft keys, and a failed
// entry raised on the UI thread.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "framework/app/AppEvent.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Image.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "tests/game/base/BaseScreenWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::GameForm;
using orvel::Canvas;

// Drives the screen through whole frames. Opening it starts the entry work on a worker thread,
// FramesUntilEntered runs frames until that work has ended, and tests that press keys then let
// three more frames pass, because keys are ignored until keyInvalidWait_ is 0. Tests that need a
// new entry for each case finish the screen, reset the form manager and drop base_ at the end of
// the case. The game data in App() stays, so a case has to set what it depends on.
class BaseScreen : public BaseScreenWorld {
 protected:
  // The base screen made current, as the title and the sorties do.
  void Open(bool openPub) { MakeCurrent(openPub); }
  // Frames until the entry worker has ended; the frames it took. A frame
  // after which the worker still runs ran under it: no logic update.
  int32_t FramesUntilEntered() {
    // The worker can end at any moment, so its state is read again before the frame, as it may
    // have ended since the loop's own test, and after it, as the two checks hold only for a frame
    // that ran wholly under the entry. InitFrame has to equal the frames counted here, so no frame
    // may run between the opening and this call. A failed entry ends the wait as well; callers
    // check the state they need.
    int32_t frames = 0;
    EXPECT_TRUE(testsupport::SpinUntil([&] { return base_->ThState() != GameForm::THSTATE_RUN; }, [&] {
      if (base_->ThState() == GameForm::THSTATE_RUN) {
        Frame();
        ++frames;
        if (base_->ThState() == GameForm::THSTATE_RUN) {
          EXPECT_EQ(base_->frame_, 0) << "a logic update ran under the entry";
          EXPECT_EQ(base_->InitFrame(), frames);
        }
      } else {
        app_.ExecuteUIMethods();
      }
    }));
    return frames;
  }
  // The soft keys the canvas shows, as text.
  static std::string Label(int32_t id) {
    // A null label becomes a marker text of its own, so a failed comparison shows that the key had
    // no label at all.
    const auto label = Canvas::GetInstance().GetSoftLabel(id);
    return label.IsNull() ? std::string("<none>") : label.ToUtf8();
  }
  // One frame with soft key 1 pressed.
  void PressSoft1() {
    // The release follows the frame, so the frame itself still sees the key as pressed.
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(Canvas::KEY_SOFT1, true);
    Frame();
    canvas.KeyUp(Canvas::KEY_SOFT1);
  }
};

TEST_F(BaseScreen, TheEntryShowsOnlyTheDarkeningPictureThenTheOpeningLeadsToThePub) {
  Open(true);
  EXPECT_EQ(base_->ThState(), GameForm::THSTATE_RUN);
  EXPECT_EQ(base_->thMode_, GameForm::THMODE_INIT);
  // A lower bound, not an exact count: the worker runs on its own thread, and frames go on until
  // its end is seen.
  const int32_t dark = FramesUntilEntered();
  EXPECT_GE(dark, GameForm::INIT_DARK_FRAMES) << "the worker holds the darkening picture for ten frames";
  EXPECT_GE(base_->InitFrame(), GameForm::INIT_DARK_FRAMES);
  EXPECT_EQ(base_->state_, GameForm::STATE_OPEN);
  EXPECT_EQ(base_->errFunc_, -1);
  EXPECT_EQ(base_->openWait_, 2);
  ASSERT_NE(base_->menu_, nullptr);

  // The leader's figure walks in while the opening counts its frames.
  auto leader = std::make_shared<game::RoomObject>();
  // The test makes the figure itself and keeps the pointer, so it can read the place that the
  // opening gives it.
  leader->data_ = std::make_shared<game::DataPack>(App().GetLeader());
  App().pubObjects_.push_back(leader);
  // Where the figure stood after each counted frame (the first may have
  // been counted before it was placed in the pub).
  std::map<int32_t, std::array<float, 2>> walk;
  std::vector<int32_t> opened;
  int32_t frames = 0;
  // A frame that does not advance openFrame_ writes the same key of the map again, so the last
  // place for a count is the one kept. The limit of 100 ends the loop if the opening never does.
  while (base_->state_ == GameForm::STATE_OPEN && frames < 100) {
    Frame();
    ++frames;
    walk[base_->openFrame_] = {leader->x_, leader->y_};
    // The day's bulletin opens once at the eleventh counted frame; it is
    // closed as the player does.
    FormManager& forms = FormManager::GetInstance();
    // Settles the forms so that GetTopForm sees a bulletin opened by this very frame. It is then
    // popped and the forms are settled again, because a covered base runs no logic updates and the
    // opening would not go on.
    forms.ExecuteInitAndFinish();
    if (auto top = std::dynamic_pointer_cast<game::SubForm>(forms.GetTopForm())) {
      opened.push_back(top->type_);
      EXPECT_EQ(base_->openFrame_, 11);
      forms.Pop(top);
      forms.ExecuteInitAndFinish();
    }
  }
  EXPECT_EQ(opened, (std::vector<int32_t>{96})) << "the bulletin, once";
  EXPECT_NE(base_->loginNewsDate_, 0);
  // The figure moves up by one for each counted frame: y is 205 - openFrame_, so 203 at 2, 196 at
  // 9 and 195 at 10, where it stays.
  EXPECT_EQ(walk[2], (std::array<float, 2>{67, 203}));
  EXPECT_EQ(walk[9], (std::array<float, 2>{70, 196}));
  EXPECT_EQ(walk[10], (std::array<float, 2>{70, 195})) << "in place after ten counted frames";
  EXPECT_EQ(walk[20], (std::array<float, 2>{70, 195}));
  EXPECT_EQ(base_->state_, GameForm::STATE_PUB);
  EXPECT_EQ(base_->openFrame_, 20) << "after 20 counted frames";
  EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NONE) << "the worker's outcome was taken";
  EXPECT_EQ(base_->ToString().ToUtf8(), "GameForm:1,-1,0");

  // Another opening on the same day shows no second bulletin.
  base_->ChangeState(GameForm::STATE_OPEN);
  // The opening needs 20 counted frames, so 25 leave a few for frames that are not counted.
  for (int32_t i = 0; i < 25 && base_->state_ == GameForm::STATE_OPEN; ++i) Frame();
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_EQ(base_->state_, GameForm::STATE_PUB);
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), base_);
}

TEST_F(BaseScreen, LogicUpdatesPerFrameFollowSceneSpeedAndFrameRate) {
  Open(false);
  FramesUntilEntered();
  ASSERT_EQ(base_->state_, GameForm::STATE_PUB);
  Int(AppData::SAVEI_GAME_SPEED) = 1;
  // At game speed 1 the pub runs two updates for 50 ms and the hangar one. A frame at 10 fps lasts
  // 100 ms and doubles both, so the pub comes to 2 * 2 = 4.
  const struct {
    int32_t state;
    int32_t fps;
    int32_t updates;
  } cases[] = {
      {GameForm::STATE_PUB, 20, 2},
      {GameForm::STATE_HANGAR, 20, 1},
      {GameForm::STATE_PUB, 10, 4},
      {GameForm::STATE_HANGAR, 10, 2},
  };
  for (const auto& c : cases) {
    FormManager::GetInstance().SetTargetFps(c.fps);
    // Sets frame_ back to 0, even if the state stays the same, so after a single frame it holds
    // the number of updates which that frame ran.
    base_->ChangeState(c.state);
    Frame();
    EXPECT_EQ(base_->frame_, c.updates) << "state " << c.state << " at " << c.fps << " fps";
  }
  Int(AppData::SAVEI_GAME_SPEED) = 0;
  FormManager::GetInstance().SetTargetFps(20);
  base_->ChangeState(GameForm::STATE_PUB);
  Frame();
  EXPECT_EQ(base_->frame_, 1) << "the normal speed runs one";

  // A screen on top stops the logic updates; the first frame on top again
  // runs the re-activation.
  auto cover = std::make_shared<Cover>();
  // The pushed form counts as the top one once ExecuteInitAndFinish has run, so that call follows
  // the push here and the pop below before the next frame is judged.
  FormManager::GetInstance().Push(cover);
  FormManager::GetInstance().ExecuteInitAndFinish();
  base_->ChangeState(GameForm::STATE_PUB);
  Frame();
  EXPECT_EQ(base_->frame_, 0) << "no logic update under another screen";
  EXPECT_FALSE(base_->deactive_);
  FormManager::GetInstance().Pop(cover);
  FormManager::GetInstance().ExecuteInitAndFinish();
  // Cleared first, so that the 9 found below can come only from the re-activation and not from an
  // earlier value. Note the sense of deactive_: it is false after the covered frame and true once
  // the screen has been re-activated.
  Int(AppData::SAVEI_SCRIPT_ACTIVE_WAIT) = 0;
  Frame();
  EXPECT_EQ(base_->frame_, 1);
  EXPECT_TRUE(base_->deactive_);
  // Set to 10 by the re-activation, then counted down by that update's
  // calendar step.
  EXPECT_EQ(Int(AppData::SAVEI_SCRIPT_ACTIVE_WAIT), 9);
}

TEST_F(BaseScreen, TheDebugSwitchWithKeysFourAndFiveHeldRepeatsTheLogicUpdates) {
  Open(false);
  FramesUntilEntered();
  ASSERT_EQ(base_->state_, GameForm::STATE_PUB);
  Int(AppData::SAVEI_GAME_SPEED) = 1;
  // Key 4 gives 20 repeats in place of the pub's double speed, hence 20 there and not 40, while a
  // longer frame still multiplies: 20 * 2 = 40 at 10 fps. Key 5 adds a second factor, 20 * 20 =
  // 400, but does nothing without key 4.
  const struct {
    const char* name;
    bool debug;
    int32_t held;
    int32_t state;
    int32_t fps;
    int32_t updates;
  } cases[] = {
      {"key 4 without the switch", false, Canvas::KEY_4, GameForm::STATE_HANGAR, 20, 1},
      {"keys 4 and 5 without the switch", false, Canvas::KEY_4 | Canvas::KEY_5, GameForm::STATE_PUB, 20, 2},
      {"key 4", true, Canvas::KEY_4, GameForm::STATE_HANGAR, 20, 20},
      {"key 4 in the fast pub", true, Canvas::KEY_4, GameForm::STATE_PUB, 20, 20},
      {"keys 4 and 5", true, Canvas::KEY_4 | Canvas::KEY_5, GameForm::STATE_HANGAR, 20, 400},
      {"key 5 alone", true, Canvas::KEY_5, GameForm::STATE_HANGAR, 20, 1},
      {"key 4 at 10 fps", true, Canvas::KEY_4, GameForm::STATE_HANGAR, 10, 40},
      {"no key held", true, 0, GameForm::STATE_PUB, 20, 2},
  };
  Canvas& canvas = Canvas::GetInstance();
  for (const auto& c : cases) {
    FormManager::GetInstance().SetTargetFps(c.fps);
    base_->ChangeState(c.state);
    // The switch is global, so it is on for this one frame and off again before the result is
    // checked. The keys are released and decided as well, or the next case would start with them
    // held.
    orvel::Config::DEBUG = c.debug;
    if (c.held != 0) canvas.KeyDown(c.held, false);
    Frame();
    canvas.KeyUp(Canvas::KEY_4 | Canvas::KEY_5);
    canvas.DecideKeyState();
    orvel::Config::DEBUG = false;
    EXPECT_EQ(base_->frame_, c.updates) << c.name;
  }

  // The repeats stop as soon as one of them leaves the base covered: the
  // first one's select key on the sky opens the sortie's field selection.
  FormManager::GetInstance().SetTargetFps(20);
  base_->ChangeState(GameForm::STATE_PUB);
  for (int32_t i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(base_->keyInvalidWait_, 0);
  App().airplanes_.push_back(std::make_shared<game::Airplane>());
  App().eventNum_[137] = 1;  // the first aircraft's event has run
  base_->SetCursor(120, -11, true);
  // Called after the waiting frames because it restarts frame_: the 1 expected at the end then
  // counts the updates of the next frame alone. If the repeats went on under the opened screen, it
  // would be 20.
  base_->ChangeState(GameForm::STATE_PUB);
  orvel::Config::DEBUG = true;
  canvas.KeyDown(Canvas::KEY_4, false);
  canvas.KeyDown(Canvas::KEY_SELECT, true);
  Frame();
  canvas.KeyUp(Canvas::KEY_4 | Canvas::KEY_SELECT);
  orvel::Config::DEBUG = false;
  FormManager::GetInstance().ExecuteInitAndFinish();
  const auto top = std::dynamic_pointer_cast<game::SubForm>(FormManager::GetInstance().GetTopForm());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->type_, 26);
  EXPECT_EQ(base_->frame_, 1) << "the repeats after the one that opened a screen";
}

TEST_F(BaseScreen, TheQuestBoardPulseOpensTheQuestListAndEndsTheFrame) {
  const int32_t questList = game::SubForm::TYPE_QUEST_LIST;
  // When both keys are pulsed, the bottom bar's key takes the frame's turn even though it opens
  // nothing, so the quest list stays closed.
  const struct {
    const char* name;
    int32_t keys;   // pulsed together in one frame
    bool waitKeys;  // in the first updates after the entry
    bool fading;
    int32_t type;  // the screen on top after it, -1 none
  } cases[] = {
      {"the quest list", Canvas::KEY_USER2, false, false, questList},
      {"right after the entry", Canvas::KEY_USER2, true, false, -1},
      {"during a fade", Canvas::KEY_USER2, false, true, -1},
      // The bottom bar's pulse comes first; with nothing to open the
      // frame's logic updates run.
      {"with the bottom bar's pulse", Canvas::KEY_USER1 | Canvas::KEY_USER2, false, false, -1},
  };
  for (const auto& c : cases) {
    Open(false);
    FramesUntilEntered();
    if (!c.waitKeys) {
      for (int32_t i = 0; i < 3; ++i) Frame();
      ASSERT_EQ(base_->keyInvalidWait_, 0) << c.name;
    } else {
      ASSERT_GT(base_->keyInvalidWait_, 0) << c.name;
    }
    ASSERT_EQ(base_->state_, GameForm::STATE_PUB) << c.name;
    // The bottom bar's aircraft information, with nothing to show.
    App().airplanes_.clear();
    Int(AppData::SAVEI_GET_AIRPLANE) = 0;
    base_->select_ = 1;
    // Started after the waiting frames, so the key pulse falls into the fade's first frame.
    if (c.fading) base_->SetFade(GameForm::STATE_HANGAR, true, true);
    // The frames run so far have already counted updates, so the result is compared with this
    // value and not with 0.
    const int32_t frame = base_->frame_;
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(c.keys, true);
    // The frame that opens the quest list returns true although it runs no logic update, so the
    // result and frame_ are checked separately.
    const bool result = Frame();
    canvas.KeyUp(c.keys);
    FormManager::GetInstance().ExecuteInitAndFinish();
    const auto top = std::dynamic_pointer_cast<game::SubForm>(FormManager::GetInstance().GetTopForm());
    if (c.type == -1) {
      EXPECT_EQ(top, nullptr) << c.name;
      if (c.fading) {
        EXPECT_EQ(base_->frame_, frame) << c.name << ": no logic update during a fade";
      } else {
        EXPECT_GT(base_->frame_, frame) << c.name << ": the frame's logic updates ran";
      }
    } else {
      ASSERT_NE(top, nullptr) << c.name;
      EXPECT_EQ(top->type_, c.type) << c.name;
      EXPECT_TRUE(result) << c.name;
      EXPECT_EQ(base_->frame_, frame) << c.name << ": the frame ends before its logic updates";
      Frame();
      EXPECT_EQ(base_->frame_, frame) << c.name << ": no logic update under it";
    }
    // Ends this case's screen before the form manager is reset and the test's own pointer is
    // dropped; the next case then opens a new screen with an entry of its own.
    base_->Finish();
    FormManager::ResetForTest();
    base_.reset();
  }
}

TEST_F(BaseScreen, TheHangarKeyFadesOutChangesSceneAndFadesIn) {
  Open(false);
  FramesUntilEntered();
  ASSERT_EQ(base_->state_, GameForm::STATE_PUB);
  // Keys wait for the first two updates after the entry.
  for (int32_t i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(base_->keyInvalidWait_, 0);
  ASSERT_EQ(base_->openWait_, 0);
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1), "ﾚﾝﾀﾙ基地");
  EXPECT_EQ(Label(Canvas::SOFT_KEY_2), "メニュー");

  const int32_t views = Int(AppData::SAVEI_HANGAR_VIEW_COUNT);
  // The frame that takes the key starts the fade but is not counted in it. Six frames of the loop
  // below still show the pub, the seventh changes the scene, and another seven fade the hangar in.
  PressSoft1();
  EXPECT_EQ(base_->fadeType_, 1);
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1), "") << "blank keys during the fade";
  EXPECT_EQ(Label(Canvas::SOFT_KEY_2), "");
  for (int32_t i = 1; i < GameForm::FADE_FRAMES; ++i) {
    const int32_t frame = base_->frame_;
    Frame();
    EXPECT_EQ(base_->state_, GameForm::STATE_PUB) << "fade-out frame " << i;
    EXPECT_EQ(base_->frame_, frame) << "no logic update during a fade";
  }
  // The key is pressed on the very frame that changes the scene. In the hangar the same key leads
  // back, so reading it here would show up as another fade than the fade-in.
  PressSoft1();
  EXPECT_EQ(base_->state_, GameForm::STATE_HANGAR) << "the seventh frame changes the scene";
  EXPECT_EQ(Int(AppData::SAVEI_HANGAR_VIEW_COUNT), views + 1);
  EXPECT_EQ(base_->fadeType_, 2) << "a key pressed in the fade did nothing";
  for (int32_t i = 1; i < GameForm::FADE_FRAMES; ++i) {
    Frame();
    EXPECT_EQ(Label(Canvas::SOFT_KEY_1), "") << "fade-in frame " << i;
  }
  EXPECT_FALSE(Frame()) << "the fade's last frame ends without a logic update";
  EXPECT_EQ(base_->fadeType_, -1);
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1), "戻る");
  EXPECT_EQ(Label(Canvas::SOFT_KEY_2), "メニュー");
  // The scene change set frame_ back to 0, and none of the fade-in's frames has run an update
  // since.
  EXPECT_EQ(base_->frame_, 0);
}

TEST_F(BaseScreen, AFailedEntryIsRaisedOnTheUiThread) {
  // The damage is a plain function pointer, which works because the lambdas capture nothing. Both
  // kinds of damage stop the entry at the same step, 3, and are told apart by the exception's
  // type.
  const struct {
    const char* name;
    void (*damage)(AppData&);
    const char* error;
  } cases[] = {
      // A game state without its aircraft shape table fails the entry
      // work's shape step.
      {"no shape table", [](AppData& app) { app.airplaneShape_ = {}; }, "System.NullReferenceException"},
      {"no loaded game", [](AppData& app) { app.save_.reset(); }, "System.InvalidOperationException"},
  };
  for (const auto& c : cases) {
    // Kept aside and put back at the end of the case, because the cases share one App(). The
    // damage has to be done before the opening, which starts the worker.
    auto save = App().save_;
    auto shapes = App().airplaneShape_;
    c.damage(App());
    Open(false);
    // The entry work fails before the darkening wait.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return base_->ThState() == GameForm::THSTATE_NG; },
                                       [&] { app_.ExecuteUIMethods(); }))
        << c.name;
    EXPECT_EQ(base_->errFunc_, 3) << c.name << ": the entry work names where it stopped";
    // The wait above served the UI methods but ran no frame, so the failure is still held as
    // THSTATE_NG. Update takes it, sets the state to THSTATE_NONE and throws on the calling
    // thread, so a later update does not raise the same failure again.
    try {
      base_->Update();
      ADD_FAILURE() << c.name << ": nothing raised";
    } catch (const sys::Exception& e) {
      EXPECT_EQ(e.TypeName().ToUtf8(), c.error) << c.name;
    }
    EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NONE) << c.name << ": raised once";
    App().save_ = save;
    App().airplaneShape_ = shapes;
    base_->Finish();
    FormManager::ResetForTest();
    base_.reset();
  }
}

TEST_F(BaseScreen, KeysOpenScreensAndNoLogicUpdateRunsUnderThem) {
  // The sky ends between -11 and -10: the select key opens the sortie at -11 and nothing at -10,
  // and without an aircraft it opens nothing in the sky either. For KEY_USER1 it is select_ that
  // decides, 0 for the belongings and 1 for the aircraft information, which needs an aircraft too.
  const struct {
    const char* name;
    int32_t key;
    int32_t select;
    int32_t cursorY;
    bool aircraft;
    int32_t type;  // -1: nothing opens
  } cases[] = {
      {"the menu", Canvas::KEY_SOFT2, 0, 60, false, game::SubForm::TYPE_MAIN_MENU},
      {"belongings from the bottom bar", Canvas::KEY_USER1, 0, 60, false, 81},
      {"aircraft information without aircraft", Canvas::KEY_USER1, 1, 60, false, -1},
      {"aircraft information", Canvas::KEY_USER1, 1, 60, true, 19},
      {"the sky without aircraft", Canvas::KEY_SELECT, 0, -11, false, -1},
      {"the sky: the sortie's field selection", Canvas::KEY_SELECT, 0, -11, true, 26},
      {"the pub below the sky", Canvas::KEY_SELECT, 0, -10, true, -1},
  };
  for (const auto& c : cases) {
    Open(false);
    FramesUntilEntered();
    for (int32_t i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(base_->keyInvalidWait_, 0) << c.name;
    // An aircraft added by an earlier case would still be here, as App() outlives the case's
    // screen.
    App().airplanes_.clear();
    if (c.aircraft) App().airplanes_.push_back(std::make_shared<game::Airplane>());
    base_->select_ = c.select;
    base_->SetCursor(120, c.cursorY, true);
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(c.key, true);
    Frame();
    canvas.KeyUp(c.key);
    FormManager::GetInstance().ExecuteInitAndFinish();
    const auto top = std::dynamic_pointer_cast<game::SubForm>(FormManager::GetInstance().GetTopForm());
    if (c.type == -1) {
      EXPECT_EQ(top, nullptr) << c.name;
    } else {
      ASSERT_NE(top, nullptr) << c.name;
      EXPECT_EQ(top->type_, c.type) << c.name;
      if (c.type == game::SubForm::TYPE_MAIN_MENU) {
        // The key shows the very form that the screen holds in menu_; it does not make a new one.
        EXPECT_EQ(top, base_->menu_) << c.name;
      }
      const int32_t frame = base_->frame_;
      Frame();
      Frame();
      EXPECT_EQ(base_->frame_, frame) << c.name << ": no logic update under it";
    }
    base_->Finish();
    FormManager::ResetForTest();
    base_.reset();
  }
}

TEST_F(BaseScreen, ADragAndATapOnTheStoreFloorOpenItsInformationAndItsBackKeyClosesIt) {
  Open(false);
  FramesUntilEntered();
  for (int32_t i = 0; i < 3; ++i) Frame();
  // Goes straight to the hangar, without the fade that the soft key would run and during which
  // keys do nothing.
  base_->ChangeState(GameForm::STATE_HANGAR);
  // The first index is the row and the second the column, so cell (1, 2) is found at [2][1].
  const auto store = App().hangar_->floors_[2][1];
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->modelId_, game::HangarFloor::MODEL_STORE) << "the new hangar's store floor at cell (1, 2)";
  const auto floorObject = GameForm::GetRoomObject(game::RoomObject::TYPE_FLOOR, store, game::RoomObject::SCENE_HANGAR);
  ASSERT_NE(floorObject, nullptr);
  const auto touch = [this](int32_t type, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    orvel::TouchEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.dx = dx;
    e.dy = dy;
    base_->OnTouchCamera(type, 0, e);
  };
  // A drag moves the camera down the hangar and opens nothing.
  const auto before = base_->cam_[game::RoomObject::SCENE_HANGAR];
  touch(orvel::TouchEvent::TYPE_DOWN, 120, 200, 0, 0);
  touch(orvel::TouchEvent::TYPE_GRID_DRAG, 120, 170, 0, -30);
  touch(orvel::TouchEvent::TYPE_UP, 120, 170, 0, 0);
  touch(orvel::TouchEvent::TYPE_CLICK, 120, 170, 0, 0);
  // These frames give a key from the click the chance to open a screen, so the check that follows
  // means something. They also let the glide move the camera on, which is why the tap's place is
  // worked out only afterwards.
  for (int32_t i = 0; i < 8; ++i) Frame();
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_GT(base_->cam_[game::RoomObject::SCENE_HANGAR][1], before[1]) << "the drag moved the camera";
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), base_) << "a drag is no tap";
  // A tap on the middle of the store floor's box.
  const auto box = floorObject->GetBoundRect();
  const auto& cam = base_->cam_[game::RoomObject::SCENE_HANGAR];
  // The box is relative to the object's place, with the object's height taken off y, and half its
  // width and height lead to the middle. To get from the scene to the screen the camera is
  // subtracted and the top bar's VIEW_Y added, the reverse of what OnTouchCamera does with a
  // touch.
  const int32_t sceneX = floorObject->GetX() + box[0] + box[2] / 2;
  const int32_t sceneY = floorObject->GetY() - floorObject->GetH() + box[1] + box[3] / 2;
  const int32_t x = sceneX - cam[0];
  const int32_t y = sceneY - cam[1] + GameForm::VIEW_Y;
  touch(orvel::TouchEvent::TYPE_DOWN, x, y, 0, 0);
  touch(orvel::TouchEvent::TYPE_UP, x, y, 0, 0);
  touch(orvel::TouchEvent::TYPE_CLICK, x, y, 0, 0);
  Frame();
  FormManager::GetInstance().ExecuteInitAndFinish();
  const auto info = std::dynamic_pointer_cast<game::SubForm>(FormManager::GetInstance().GetTopForm());
  ASSERT_NE(info, nullptr) << "the tap opened a screen";
  EXPECT_EQ(info->type_, game::SubForm::TYPE_FLOOR_INFO);
  // The same object, not an equal one: the screen works on the floor that stands in the hangar.
  EXPECT_EQ(info->floor_, store);
  const int32_t frame = base_->frame_;
  Frame();
  Frame();
  EXPECT_EQ(base_->frame_, frame) << "no logic update under it";
  // Its back key closes it.
  Canvas& canvas = Canvas::GetInstance();
  // The sub-screen is updated directly and not through a frame, so the test itself sets the label
  // of the second soft key and decides the key state before and after the update.
  canvas.SetSoftLabel(1, AppData::softLabels_[game::SubForm::SOFTLABEL_BACK]);
  canvas.KeyClick(Canvas::KEY_SOFT2);
  canvas.DecideKeyState();
  info->Update();
  canvas.DecideKeyState();
  FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), base_);
}

// The rank-point notice counts once a frame in the update, from frame 1
// to its wrap at 60; without points, or in the opening, it stands.
TEST_F(BaseScreen, ARankPointNoticeFromFrameOneRunsFiftyNineFramesAndStops) {
  Open(false);
  FramesUntilEntered();
  Frame();
  ASSERT_NE(base_->state_, GameForm::STATE_OPEN);
  Int(AppData::SAVEI_RANKPOINT_NOTICE_VALUE) = 5;
  Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME) = 1;
  Frame();
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME), 2) << "one step a frame";
  Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME) = 1;
  int32_t frames = 0;
  // Counting from 1, the 59th step reaches 60, which is stored as 0 and ends the loop. The limit
  // of 200 stops it if the counter never wraps.
  while (Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME) != 0 && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 59);
  // The points are still 5 here, so it is the frame number 0 that keeps the notice from starting
  // over.
  Frame();
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME), 0) << "ended, it stays";
}

TEST_F(BaseScreen, ARankPointNoticeWithoutPointsOrInTheOpeningStands) {
  Open(false);
  FramesUntilEntered();
  Frame();
  Int(AppData::SAVEI_RANKPOINT_NOTICE_VALUE) = 0;
  // A value in the middle of the run from 1 to 59, where the counter would move if the points were
  // not 0.
  Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME) = 7;
  Frame();
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME), 7);
  Int(AppData::SAVEI_RANKPOINT_NOTICE_VALUE) = 5;
  // Written directly, so the state is the one thing that changes besides the points, which are 5
  // again and would let the notice count in the pub.
  base_->state_ = GameForm::STATE_OPEN;
  Frame();
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME), 7);
}

// The field map's picture shown while the entry work runs is let go with
// the entry's end.
TEST_F(BaseScreen, TheEntryLetsGoOfTheFieldMapsPicture) {
  // Built by hand because the picture has to be in the form before the push, whose initialisation
  // starts the worker.
  base_ = std::make_shared<GameForm>();
  const auto picture = std::make_shared<orvel::Image>(std::make_shared<engine::Texture2D>(4, 4));
  base_->imgFieldForm_ = picture;
  App().frmGame_ = base_;
  FormManager::GetInstance().Push(base_);
  FormManager::GetInstance().ExecuteInitAndFinish();
  ASSERT_EQ(base_->ThState(), GameForm::THSTATE_RUN);
  EXPECT_EQ(base_->imgFieldForm_, picture) << "shown while the entry runs";
  FramesUntilEntered();
  // One more frame, so that the worker's end has surely been taken on the UI thread. The test's
  // own pointer keeps the picture object alive, which lets it tell a disposed picture from one
  // that was merely dropped.
  Frame();
  EXPECT_EQ(base_->imgFieldForm_, nullptr);
  EXPECT_TRUE(picture->IsDisposed());
}

// The caller owns the counter, and the function moves it on by reference. It runs through the 17
// values 0 to 16 and the invitation shows at 0, so from 0 it shows on entry 1, then on 1 + 17 = 18
// and 18 + 17 = 35.
TEST(BaseNotificationInvitation, ShowsOnTheFirstEntryAndEverySeventeenthAfter) {
  int32_t count = 0;
  std::vector<int32_t> shown;
  for (int32_t entry = 1; entry <= 40; ++entry) {
    if (GameForm::CountPushIntro(count)) shown.push_back(entry);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 16);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 18, 35}));
  // The call that repairs the counter shows nothing itself. It leaves 0, the value the first entry
  // starts from, so the invitation comes with the next entry.
  int32_t damaged = -5;
  EXPECT_FALSE(GameForm::CountPushIntro(damaged));
  EXPECT_EQ(damaged, 0) << "a counter outside 0 .. 16 starts again";
}

TEST_F(BaseScreen, TouchValuesOfTheBottomBarSetTheSelection) {
  // A form of its own that is never opened: touch values need no entry. Setting with offset 5 and
  // reading with offset 7 reach the same select_, so the offset does not matter to the selection.
  GameForm base;
  base.SetTouchValue(GameForm::VALUE_SELECT + 5, 2);
  EXPECT_EQ(base.select_, 2);
  EXPECT_EQ(base.GetTouchValue(GameForm::VALUE_SELECT + 7, 0), 2);
}

TEST_F(BaseScreen, ApplicationEventsSaveOnTopAndHiddenRefetchesTheArena) {
  Open(false);
  FramesUntilEntered();
  // Set first, so that it can be seen which event clears it: Sleep is handled and leaves it alone,
  // Hidden is handled and clears it, and Resume is reported as not handled.
  base_->initialArenaUpdate_ = true;
  using orvel::AppEventType;
  EXPECT_TRUE(base_->ProcessEvent(orvel::AppEvent(AppEventType::Sleep, {})));
  EXPECT_TRUE(base_->initialArenaUpdate_);
  EXPECT_TRUE(base_->ProcessEvent(orvel::AppEvent(AppEventType::Hidden, {})));
  EXPECT_FALSE(base_->initialArenaUpdate_);
  EXPECT_FALSE(base_->ProcessEvent(orvel::AppEvent(AppEventType::Resume, {})));
}

}  // namespace
}  // namespace gametest
