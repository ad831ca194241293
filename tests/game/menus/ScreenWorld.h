#pragma once
// The world of a screen test: the test game world in Japanese with a fresh
// system and game save; after each test the form stack is emptied and the
// engine reset. A suite's fixture adds its own set-up after SetUp and its
// own tear-down before TearDown.

#include "engine/host/Engine.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {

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
};

}  // namespace gametest
