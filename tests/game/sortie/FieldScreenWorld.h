#pragma once
// The field map as the top form over the software screen, for the tests of
// its frame and its head-up display layer: set up as a sortie without a
// stage starts it (its layers made, the command box bound), the game view
// 240 by 280, the aura gauge's banks as kit banks (the frame draws the
// gauge over the map's corner), and a frame context `g` on the screen.

#include <gtest/gtest.h>

#include <memory>

#include "framework/graphics/Offscreen.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/battle/screen/BattleKit.h"

namespace gametest {

class FieldScreenWorld : public BattleScreenWorld {
 public:
  static constexpr int32_t kWidth = 240;
  static constexpr int32_t kHeight = 280;

 protected:
  void SetUp() override {
    BattleScreenWorld::SetUp();
    game::GameView::GetInstance().SetSize(kWidth, kHeight);
    game::CommandBox::ResetForTest();
    map_ = std::make_shared<game::FieldForm>();
    App().frmField_ = map_;
    Forms().Push(map_);
    Forms().ExecuteInitAndFinish();
    map_->cmdBox_ = &game::CommandBox::GetInstance();
    PutBank(App().resField_, game::AppData::RESFIELD_AURA_GAUGE, FontBank(2, 1, 1));
    PutBank(App().resCom_, game::AppData::RESCOM_AURA_LIGHT, FontBank(1, 1, 1));
    // The medal counter the lock judge's medal button shows at the top.
    for (const int32_t bank : {game::AppData::RESCOM_MEDAL_BG, game::AppData::RESCOM_MEDAL_PLUS,
                               game::AppData::RESCOM_MEDAL, game::AppData::RESCOM_NUM22, game::AppData::RESCOM_NUM30}) {
      PutBank(App().resCom_, bank, FontBank(16, 1, 1));
    }
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().frmField_.reset();
    App().field_.reset();
    App().statusBox_ = {};
    game::CommandBox::ResetForTest();
    BattleScreenWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // The frame as a repaint makes it: the head-up display layer renders,
  // then the frame is drawn.
  void Repaint() {
    map_->offscreen_->Render();
    map_->Draw(g);
  }
  // The turns' counter of the game's field as kit banks, and the field.
  std::shared_ptr<game::Field> TurnsOf() {
    FieldBank(game::AppData::RESFIELD_TURN, 1, 1, 1);
    FieldBank(game::AppData::RESFIELD_FUKI_TIMELIMIT, 3, 1, 1);
    for (const int32_t font : {game::AppData::RESCOM_NUM_TURN1, game::AppData::RESCOM_NUM_TURN2,
                               game::AppData::RESCOM_NUM_TURN3}) {
      PutBank(App().resCom_, font, FontBank(16, 1, 1));
    }
    auto field = std::make_shared<game::Field>();
    App().field_ = field;
    map_->field_ = field;
    return field;
  }
  // A bank of kit frames in the field set.
  void FieldBank(int32_t bank, int32_t frames, int16_t w, int16_t h) {
    PutBank(App().resField_, bank, FontBank(frames, w, h));
  }

  std::shared_ptr<game::FieldForm> map_;
};

}  // namespace gametest
