#pragma once
// The base screen over a new game's hangar, offline, on a 240 x 280 view at
// 20 frames a second, its opening story told: made current as the title and the sorties make it,
// then run frame by frame. The tests of its update and of its calendar
// start from here.

#include <memory>

#include "framework/app/Canvas.h"
#include "framework/forms/FormBase.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {

// A screen laid over the base that does nothing.
class Cover : public orvel::FormBase {
 public:
  Cover() : orvel::FormBase(6) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

class BaseScreenWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    orvel::OrvelBase::SetOfflineMode(true);
    game::AppData& app = App();
    PutSavableGame(app, game::AppData::CHARA_LEADER + 1);
    AddNewGameFloorModels(app);
    app.hangar_ = std::make_shared<game::Hangar>();
    app.hangar_->NewGame();
    // Events without scripts (a run only counts); the first visits and the
    // wappens' events have run, as in a game past its opening story.
    app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>(700);
    app.eventNum_ = game::IntArray(700);
    for (const int32_t id : {100, 346, 552, 553}) app.eventNum_[id] = 1;
    game::GameView::GetInstance().SetSize(240, 280);
    game::FormManager::GetInstance().SetTargetFps(20);
  }
  void TearDown() override {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    canvas.KeyUp(orvel::Canvas::KEY_SOFT1);
    canvas.DecideKeyState();
    if (base_) {
      base_->Finish();
      App().frmGame_.reset();
      base_.reset();
    }
    game::FormManager::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    GameWorld::TearDown();
  }
  // A new base screen made current, its entry started; openPub_ runs the
  // opening.
  void MakeCurrent(bool openPub) {
    base_ = std::make_shared<game::GameForm>();
    base_->openPub_ = openPub;
    App().frmGame_ = base_;
    game::FormManager::GetInstance().Push(base_);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  // MakeCurrent, then frames while the entry worker runs and the UI
  // thread's queue served until it has ended: no logic update follows it.
  // False when the worker never ended.
  bool Enter(bool openPub) {
    MakeCurrent(openPub);
    return testsupport::SpinUntil([&] { return base_->ThState() != game::GameForm::THSTATE_RUN; }, [&] {
      if (base_->ThState() == game::GameForm::THSTATE_RUN) {
        Frame();
      } else {
        app_.ExecuteUIMethods();
      }
    });
  }
  // One frame: the keys decided, the update, the soft keys shown, the UI
  // thread's queue served.
  bool Frame() {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    canvas.DecideKeyState();
    const bool result = base_->Update();
    canvas.UpdateSoftLabel();
    app_.ExecuteUIMethods();
    return result;
  }
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }

  std::shared_ptr<game::GameForm> base_;
};

}  // namespace gametest
