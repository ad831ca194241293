#pragma once
// The battle screen tests' common ground: a battle whose two groups, the
// player's and the enemy's, start with four empty front slots, and units
// put straight into a slot.

#include <cstdint>
#include <memory>

#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/command/CommandBox.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "game/model/Fighter.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {

// A group of the type with four empty front slots.
inline std::shared_ptr<game::FieldGroup> EmptyGroup(int32_t type) {
  auto group = std::make_shared<game::FieldGroup>();
  group->type_ = type;
  group->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
  return group;
}

// A unit of `type` bound to the fighter in front slot `slot` of the group,
// without the group's placing rules (no flip, no lists).
inline std::shared_ptr<game::FieldUnit> PlaceUnit(const std::shared_ptr<game::FieldGroup>& group, int32_t slot,
                                                  const std::shared_ptr<game::Fighter>& fighter, int32_t type) {
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
  unit->type_ = type;
  unit->index_ = slot;
  unit->group_ = group;
  fighter->unit_ = unit;
  group->units_[static_cast<size_t>(slot)] = unit;
  return unit;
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

  orvel::Graphics g;
};

}  // namespace gametest
