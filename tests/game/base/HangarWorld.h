#pragma once
// The world the hangar's tests start from: the stock world under a held
// clock, floor models 0 to 7, a material item record at quality 0 with 10
// pieces in stock and part model 3. A fixture adds what it needs and then
// makes the new-game hangar (NewHangar).

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/runtime/util/ClockTime.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/model/Item.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {

class HangarWorld : public StockWorld {
 protected:
  void SetUpWorld(int64_t startMillis, int32_t material) {
    StockWorld::SetUp();
    clock_ = std::make_shared<testsupport::HeldClock>(startMillis);
    scoped_.emplace(clock_);
    orvel::ClockTime::ResetForTest();
    PutFloorModels(App(), 8);
    AddItemRecord(material, 0, 0);
    Stack(material, 0).stock_ = 10;
    AddPartsModel(3, false);
  }
  void NewHangar() {
    App().hangar_ = std::make_shared<game::Hangar>();
    App().hangar_->NewGame();
  }
  void TearDown() override {
    scoped_.reset();
    orvel::ClockTime::ResetForTest();
    StockWorld::TearDown();
  }

  std::shared_ptr<testsupport::HeldClock> clock_;
  std::optional<sys::ScopedClock> scoped_;
};

}  // namespace gametest
