#pragma once
// The world of a screen test: the test game world in Japanese with a fresh
// system and game save; after each test the form stack is emptied and the
// engine reset. Updates with a key and the stack's question whether a
// screen is on it are shared too. A suite's fixture adds its own set-up
// after SetUp and its own tear-down before TearDown.

#include <memory>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {

// An aircraft with every part and weapon row present and empty.
inline std::shared_ptr<game::Airplane> EmptyRowsPlane() {
  auto plane = std::make_shared<game::Airplane>();
  plane->parts_ = sys::Array<sys::Array<game::PartsPtr>>(game::Airplane::PARTS_ROWS);
  for (int32_t r = 0; r < game::Airplane::PARTS_ROWS; ++r) {
    plane->parts_[r] = sys::Array<game::PartsPtr>(game::Airplane::PARTS_MAX);
  }
  return plane;
}

class ScreenWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    engine::Engine::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    App().save_ = game::AppData::NewGameSave();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    engine::Engine::ResetForTest();
    GameWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // One update of form with key clicked in it (none: no key), then the
  // stack's openings and closes.
  static void Update(const std::shared_ptr<game::SubForm>& form, int32_t key = 0) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    if (key != 0) canvas.KeyClick(key);
    canvas.DecideKeyState();
    form->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  static void Select(const std::shared_ptr<game::SubForm>& form) { Update(form, orvel::Canvas::KEY_SELECT); }
  static bool InStack(const std::shared_ptr<game::SubForm>& form) { return Forms().GetFormIndex(form) >= 0; }
};

}  // namespace gametest
