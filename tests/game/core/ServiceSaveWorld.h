#pragma once
// A game world whose saves carry the online service's part: the client
// offline, a fresh medal wallet, a system save, a game save of the squadron
// "Wing", characters 0 to 9 and the aircraft model 0.

#include <memory>

#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/online/CoinManager.h"
#include "game/online/OrvelService.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {

class ServiceSaveWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    game::MyCoin::ResetForTest();
    game::OrvelService::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(true);
    game::OrvelService::GetInstance();
    game::AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = game::AppData::NewGameSave();
    app.save_->strs[game::AppData::SAVES_NAME] = orvel::String(u"Wing");
    app.characters_ = sys::Array<std::shared_ptr<game::Character>>(10);
    for (int32_t i = 0; i < 10; ++i) {
      app.characters_[i] = std::make_shared<game::Character>(i);
      app.characters_[i]->name_ = orvel::String(u"P");
    }
    auto model = std::make_shared<game::AirplaneData>();
    model->id_ = 0;
    app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};
    game::MyCoin::GetInstance().NewGame(0);
  }
  void TearDown() override {
    game::OrvelService::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    orvel::OrvelBase::SetLastCoinTime(0);
    game::MyCoin::ResetForTest();
    GameWorld::TearDown();
  }
  // An empty wallet in place of the one there was, with the client made
  // again to bind it, as a new process starts.
  static void RenewWallet() {
    game::MyCoin::ResetForTest();
    game::OrvelService::GetInstance();
    game::MyCoin::GetInstance().NewGame(0);
  }
  static void Earn(int32_t medals) {
    game::MyCoin::GetInstance().AddCoin(medals, nullptr, game::MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
  }
};

}  // namespace gametest
