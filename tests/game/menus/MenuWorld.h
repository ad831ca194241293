#pragma once
// The command menus' world: a game save, a base-like screen at the bottom
// of the game's form stack, menus pushed over it and driven one update at
// a time with a key, placeholder event records whose runs are counted, and
// a hangar made of the floors a test lists.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormBase.h"
#include "framework/lang/Language.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/Item.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {

class MenuWorld : public GameWorld {
 protected:
  using SubForm = game::SubForm;
  using SubFormPtr = std::shared_ptr<SubForm>;
  using Canvas = orvel::Canvas;

  // The base screen: it only sits at the bottom.
  class Base : public orvel::FormBase {
   public:
    Base() : orvel::FormBase(game::AppData::FORMID_GAME) {}
    bool Init() override { return true; }
    bool Update() override { return true; }
    bool Finish() override { return true; }
  };

  void SetUp() override {
    GameWorld::SetUp();
    engine::Engine::ResetForTest();
    game::GameView::ResetForTest();
    game::GamePad::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    App().save_ = game::AppData::NewGameSave();
    App().eventNum_ = game::IntArray(0);
    base_ = std::make_shared<Base>();
    Forms().Push(base_);
    Forms().ExecuteInitAndFinish();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    SubForm::SetOnlineScreens({});
    game::GameView::ResetForTest();
    game::GamePad::ResetForTest();
    engine::Engine::ResetForTest();
    GameWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }

  // A screen of type pushed over the top screen and set up.
  SubFormPtr Open(const SubFormPtr& form) {
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  SubFormPtr Open(int32_t type) { return Open(std::make_shared<SubForm>(type)); }

  SubFormPtr Top() const { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }

  // One update of the top screen with key clicked in it (0: none).
  void Step(int32_t key = 0) {
    Canvas& canvas = Canvas::GetInstance();
    if (key != 0) canvas.KeyClick(key);
    canvas.DecideKeyState();
    const auto top = Forms().GetTopForm();
    if (top) top->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  // One update with the soft key that shows the top screen's left (slot
  // 0) or right (slot 1) label pressed.
  void Soft(int32_t slot) {
    const SubFormPtr top = Top();
    ASSERT_TRUE(top);
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(0, top->GetLeftSoftLabel());
    canvas.SetSoftLabel(1, top->GetRightSoftLabel());
    Step(slot == 0 ? Canvas::KEY_SOFT1 : Canvas::KEY_SOFT2);
  }
  // Moves the top menu's cursor onto menu id and selects it.
  void Choose(int32_t menu) {
    const SubFormPtr top = Top();
    ASSERT_TRUE(top);
    int32_t index = -1;
    for (int32_t i = 0; i < top->menus_.Length(); ++i) {
      if (top->menus_[i][0] == menu) index = i;
    }
    ASSERT_NE(index, -1) << "menu " << menu << " is not an entry of type " << top->type_;
    top->select_ = index;
    Step(Canvas::KEY_SELECT);
  }

  // The types of the screens over the base, bottom first.
  static std::vector<int32_t> Stack() {
    std::vector<int32_t> types;
    for (int32_t i = 0; i < Forms().GetFormsNum(); ++i) {
      if (const auto* sub = dynamic_cast<const SubForm*>(Forms().GetForm(i).get())) types.push_back(sub->type_);
    }
    return types;
  }
  // The entries of a menu as {id, state} pairs.
  static std::vector<std::array<int32_t, 2>> Entries(const SubForm& menu) {
    std::vector<std::array<int32_t, 2>> entries;
    for (int32_t i = 0; i < menu.menus_.Length(); ++i) entries.push_back({menu.menus_[i][0], menu.menus_[i][1]});
    return entries;
  }

  // Placeholder records, with no script, for the events a test runs.
  void AddEvents(const std::vector<int32_t>& ids) {
    game::AppData& app = App();
    for (const int32_t id : ids) {
      if (app.eventData_.Length() <= id) {
        sys::Array<std::shared_ptr<game::EventData>> grown(id + 1);
        game::IntArray counts(id + 1);
        for (int32_t i = 0; i < app.eventData_.Length(); ++i) grown[i] = app.eventData_[i];
        for (int32_t i = 0; i < app.eventNum_.Length(); ++i) counts[i] = app.eventNum_[i];
        app.eventData_ = grown;
        app.eventNum_ = counts;
      }
      auto record = std::make_shared<game::EventData>();
      record->id_ = id;
      app.eventData_[id] = record;
    }
  }
  // The times event id has run.
  int32_t Runs(int32_t id) { return id < App().eventNum_.Length() ? App().eventNum_[id] : 0; }

  // A floor of model, busy with a lab task or idle, finished or building.
  static game::HangarFloorPtr Floor(int32_t model, bool busy = false, bool built = true, int32_t number = 0) {
    auto floor = std::make_shared<game::HangarFloor>();
    floor->modelId_ = model;
    floor->number_ = number;
    floor->state_ = built ? game::HangarFloor::STATE_NORMAL : game::HangarFloor::STATE_BUILD;
    if (busy) floor->laboTask_.type_ = game::LaboTask::TYPE_ANALYZE;
    return floor;
  }
  // The game's hangar holding these floors in one row.
  void PutHangar(const std::vector<game::HangarFloorPtr>& floors) {
    auto hangar = std::make_shared<game::Hangar>();
    sys::Array<game::HangarFloorPtr> row(static_cast<int32_t>(floors.size()));
    for (size_t i = 0; i < floors.size(); ++i) row[static_cast<int32_t>(i)] = floors[i];
    hangar->floors_ = sys::Array<sys::Array<game::HangarFloorPtr>>{row};
    App().hangar_ = hangar;
  }

  // Item record id with one stack of stock pieces.
  std::shared_ptr<game::ItemData> AddItem(int32_t id, int32_t stock) {
    game::AppData& app = App();
    auto record = std::make_shared<game::ItemData>();
    record->id_ = id;
    record->data_ = game::IntTable{game::IntArray{1}};
    Grow(app.itemData_, id);
    Grow(app.itemIndexTable_, id);
    app.itemData_[id] = record;
    auto item = std::make_shared<game::Item>(record);
    item->id_ = static_cast<int32_t>(app.items_.size());
    item->stock_ = stock;
    app.itemIndexTable_[id] = game::IntArray{item->id_};
    app.items_.push_back(item);
    return record;
  }
  template <class T>
  static void Grow(sys::Array<T>& table, int32_t id) {
    if (table.Length() > id) return;
    sys::Array<T> grown(id + 1);
    for (int32_t i = 0; i < table.Length(); ++i) grown[i] = table[i];
    table = grown;
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<Base> base_;
};

}  // namespace gametest
