#pragma once
// The battle screen tests' common ground: a battle whose two groups, the
// player's and the enemy's, start with four empty front slots, and units
// put straight into a slot.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/ScriptObject.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "game/online/CoinManager.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/PlaceUnit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {

// The commands of a flow-script queue, head first.
inline std::vector<int32_t> ScriptCommands(const game::BattleForm::ScriptQueue& queue) {
  std::vector<int32_t> commands;
  for (const auto& entry : queue) commands.push_back(entry.items[0]);
  return commands;
}

// Ends a held effect as the game does: by its unlock event (signal) or by
// the effect itself ending.
inline void EndEffect(const std::shared_ptr<game::Effect>& effect, bool signal) {
  if (signal) {
    auto evt = std::make_shared<game::EffectEvent>();
    evt->effect_ = effect;
    evt->id_ = game::EffectEvent::ID_UNLOCK;
    game::AppData::GetInstance().AddEffectEvent(evt);
  } else {
    effect->alive_ = false;
  }
}

// The command ids of a choreography queue, group by group and lane by lane.
using SceneIds = std::vector<std::vector<std::vector<int32_t>>>;
inline SceneIds IdsOf(const std::vector<game::ScriptGroup>& groups) {
  SceneIds ids;
  for (const auto& group : groups) {
    auto& lanes = ids.emplace_back();
    for (const auto& lane : group.scripts_) {
      auto& commands = lanes.emplace_back();
      for (const auto& s : lane) commands.push_back(s.id_);
    }
  }
  return ids;
}

// The action scene's six views as the set-up makes them (hidden, empty,
// the sky ones high), each on a width x 100 rectangle, also listed in the
// game state.
inline void ActionViews(game::BattleForm& battle, int32_t width = 240) {
  battle.viewportList_.clear();
  for (int32_t i = 0; i < game::BattleForm::VIEW_END; ++i) {
    battle.viewportList_.push_back(std::make_shared<game::Viewport>());
  }
  battle.ResetAllViewport();
  for (const auto& view : battle.viewportList_) view->SetViewportRect(0, 0, width, 100);
  game::AppData::GetInstance().viewportList_ = battle.viewportList_;
}

// The game's effect table: a plain still effect for each id.
inline void PlainEffects(std::initializer_list<int32_t> ids) {
  std::vector<game::EffectDataPtr> rows;
  for (const int32_t id : ids) {
    rows.push_back(std::make_shared<game::EffectData>(EffectRow(id, 0, "0,-1,0,0,0").Line()));
  }
  game::AppData::GetInstance().effectData_ = game::AppData::AdjustDataList(sys::Array<game::EffectDataPtr>::From(rows));
}

// A battle over two empty sides with a fresh command box: the world of the
// flow-script tests. Fresh starts every case of a table anew.
class BattleScriptWorld : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    Fresh();
  }
  void TearDown() override {
    game::CommandBox::ResetForTest();
    UnitWorld::TearDown();
  }
  virtual void Fresh() {
    game::CommandBox::ResetForTest();
    mine_ = EmptyGroup(game::FieldGroup::TYPE_MY);
    enemies_ = EmptyGroup(game::FieldGroup::TYPE_ENEMY);
    battle_ = std::make_shared<game::BattleForm>();
    battle_->groups_ = {mine_, enemies_};
  }
  // An aircraft of the player's squad, at full status, in front slot `slot`.
  std::shared_ptr<game::FieldUnit> Member(int32_t slot) {
    auto fighter = PlaneUnit();
    fighter->status_ = fighter->statusMax_;
    return PlaceUnit(mine_, slot, fighter, game::FieldUnit::TYPE_MEMBER);
  }
  // A creature of the enemy in front slot `slot`.
  std::shared_ptr<game::FieldUnit> Enemy(int32_t slot) {
    return PlaceUnit(enemies_, slot, CreatureUnit(), game::FieldUnit::TYPE_ENEMY);
  }

  std::shared_ptr<game::FieldGroup> mine_, enemies_;
  std::shared_ptr<game::BattleForm> battle_;
};

// The same battle on a 240 x 280 screen, facing sides, put on top of the
// form stack by Open and stepped a frame at a time as the game does.
class BattleOnStack : public BattleScriptWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    Fresh();
  }
  void TearDown() override {
    orvel::Canvas::GetInstance().KeyUp(orvel::Canvas::KEY_SELECT);
    orvel::Canvas::GetInstance().DecideKeyState();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    Forms().SetTargetFps(30);
    App().field_.reset();
    BattleScriptWorld::TearDown();
  }
  void Fresh() override {
    BattleScriptWorld::Fresh();
    mine_->target_ = enemies_;
    enemies_->target_ = mine_;
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // A fresh medal purse holding n medals.
  static void GiveMedals(int32_t n) {
    game::MyCoin::ResetForTest();
    game::MyCoin::GetInstance().NewGame(0);
    game::MyCoin::GetInstance().AddCoin(n, nullptr);
  }
  // The battle on top of the stack, set up, then given back its two sides,
  // an empty flow script and the state.
  void Open(int32_t state) {
    Forms().Push(battle_);
    Forms().ExecuteInitAndFinish();
    battle_->groups_ = {mine_, enemies_};
    battle_->script_.clear();
    battle_->state_ = state;
  }
  // One frame, the stack's openings and closes after it.
  bool Frame() {
    orvel::Canvas::GetInstance().DecideKeyState();
    const bool answer = battle_->Update();
    Forms().ExecuteInitAndFinish();
    return answer;
  }
};

// The same battle over the software screen, with a frame context `g` on it.
class BattleScreenWorld : public BattleScriptWorld {
 protected:
  void SetUp() override {
    BattleScriptWorld::SetUp();
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    g.Init();
    ClearScreen();
    // Pilots stand as residents of blank banks, so the panels and views can
    // draw them without the people's sheets.
    auto residents = MakeSet(4, 0);
    for (int32_t bank = 0; bank < 4; ++bank) PutBank(residents, bank, FontBank(1, 1, 1));
    App().resResident_ = residents;
    // Empty sprite sets: a test puts in the banks it reads back.
    App().resBattle_ = MakeSet(40, 0);
    App().resField_ = MakeSet(70, 0);
    App().resCom_ = MakeSet(240, 0);
  }
  // A pilot drawn as a resident.
  static std::shared_ptr<game::Character> Resident() {
    auto pilot = Pilot();
    pilot->head_ = -1;
    return pilot;
  }
  void TearDown() override {
    g.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    BattleScriptWorld::TearDown();
  }
  static void ClearScreen() { engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true); }
  // The screen's pixel at (x, y), y down.
  static engine::Color32 At(int32_t x, int32_t y) {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    return s->Data()[static_cast<size_t>(s->GetHeight() - 1 - y) * static_cast<size_t>(s->GetWidth()) +
                     static_cast<size_t>(x)];
  }
  // The frame of a kit bank (FontBank) drawn at the pixel, -1 for none.
  static int32_t FrameAt(int32_t x, int32_t y) {
    const engine::Color32 p = At(x, y);
    for (int32_t f = 0; f < 64; ++f) {
      if (p.g == 0x40 && p.b == 0x80 && p.r == democontent::bank::FrameRed(f)) return f;
    }
    return -1;
  }

  orvel::Graphics g;
};

}  // namespace gametest
