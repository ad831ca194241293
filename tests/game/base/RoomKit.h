#pragma once
// A base with room objects: a game save, the base screen at the bottom of a
// form stack (the pub shown), an empty hangar, characters 0 to 39, and
// helpers that place objects in either scene's list.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/SurfaceBase.h"
#include "framework/forms/FormManagerBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/SurfaceManager.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {

// The game view as the balloons read it: a finger held (or not) on a
// phone-sized view, last seen at its top.
class TouchView : public orvel::SurfaceBase {
 public:
  int32_t GetGameWidth() override { return 240; }
  int32_t GetGameHeight() override { return 280; }
};

class RoomWorld : public GameWorld {
 protected:
  using AppData = game::AppData;
  using DataPack = game::DataPack;
  using GameForm = game::GameForm;
  using RoomObject = game::RoomObject;
  using RoomObjectPtr = game::RoomObjectPtr;
  using SubForm = game::SubForm;

  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    app.save_ = AppData::NewGameSave();
    app.save_->strs[AppData::SAVES_NAME] = orvel::String(u"Wing");
    app.eventNum_ = game::IntArray(0);
    app.hangar_ = std::make_shared<game::Hangar>();
    sys::Array<std::shared_ptr<game::Character>> charas(40);
    for (int32_t i = 0; i < charas.Length(); ++i) charas[i] = std::make_shared<game::Character>(i);
    app.characters_ = charas;
    base_ = std::make_shared<GameForm>();
    base_->state_ = GameForm::STATE_PUB;
    app.frmGame_ = base_;
    forms_.Push(base_);
  }
  void TearDown() override {
    game::SurfaceManager::view_.reset();
    RoomObject::residentTalkRatios_ = sys::Array<int32_t>();
    GameWorld::TearDown();
  }

  std::shared_ptr<DataPack> Chara(int32_t id) { return std::make_shared<DataPack>(App().characters_[id]); }

  // An object of the scene's list at (x, y), initialised as its owner
  // would.
  RoomObjectPtr Place(int32_t scene, int32_t type, std::shared_ptr<DataPack> data, float x, float y,
                      int32_t flag = RoomObject::FLAG_TALK) {
    auto obj = std::make_shared<RoomObject>();
    obj->Init(scene, type, std::move(data), x, y, 0, -1, 0, flag, sys::Array<int32_t>());
    auto& list = scene == RoomObject::SCENE_PUB ? App().pubObjects_ : App().hangar_->roomObjects_;
    list.push_back(obj);
    return obj;
  }

  // A finger held on the view, as the balloons see it.
  void HoldFinger(bool held) {
    if (!view_) {
      view_ = std::make_shared<TouchView>();
      game::SurfaceManager::view_ = view_;
    }
    view_->SetTouch(held);
  }

  // The screen on top of the stack as a menu screen, or null.
  std::shared_ptr<SubForm> TopMenu() const { return std::dynamic_pointer_cast<SubForm>(forms_.GetTopForm()); }

  orvel::FormManagerBase forms_;
  std::shared_ptr<GameForm> base_;
  std::shared_ptr<TouchView> view_;
};

}  // namespace gametest
