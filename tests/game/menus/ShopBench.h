#pragma once
// The shops' bench: the menu bench with nothing on sale until a test puts
// a model on sale, money to spend, and the helpers that open a shop, choose
// a row of its current tab and read what a tab lists.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {

class ShopBench : public MenuBench {
 protected:
  using AppData = game::AppData;
  using DataPack = game::DataPack;
  using SubForm = game::SubForm;
  using SubFormPtr = std::shared_ptr<SubForm>;
  using Canvas = orvel::Canvas;

  static constexpr int64_t MONEY = 1'000'000;

  void SetUp() override {
    MenuBench::SetUp();
    AppData& app = App();
    for (int32_t i = 0; i < app.itemData_.Length(); ++i) {
      if (app.itemData_[i]) app.itemData_[i]->shopSale_ = false;
    }
    for (int32_t i = 0; i < app.partsData_.Length(); ++i) {
      if (app.partsData_[i]) app.partsData_[i]->shopSale_ = false;
    }
    for (int32_t i = 0; i < app.airplaneData_.Length(); ++i) {
      if (app.airplaneData_[i]) app.airplaneData_[i]->shopSale_ = false;
    }
    app.shopGoods_.clear();
    Long(AppData::SAVEL_MONEY) = MONEY;
  }

  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }
  int64_t Money() { return Long(AppData::SAVEL_MONEY); }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Takes form off the stack at once, as a test's way out of a screen.
  static void Remove(const orvel::FormPtr& form) {
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
  // A player's tap: the key clicked for a frame and let go for the next.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }

  // The first item model of the category.
  std::shared_ptr<game::ItemData> ItemOf(int32_t category) {
    const auto& table = App().itemData_;
    for (int32_t i = 0; i < table.Length(); ++i) {
      if (table[i] && table[i]->category_ == category) return table[i];
    }
    return nullptr;
  }
  // The aircraft models of the demo content, in table order.
  std::vector<std::shared_ptr<game::AirplaneData>> Planes() {
    std::vector<std::shared_ptr<game::AirplaneData>> planes;
    const auto& table = App().airplaneData_;
    for (int32_t i = 0; i < table.Length(); ++i) {
      if (table[i]) planes.push_back(table[i]);
    }
    return planes;
  }

  SubFormPtr OpenShop(int32_t type) { return Open(std::make_shared<SubForm>(type)); }
  // The row of the current tab chosen with select.
  void Choose(SubForm& shop, int32_t row) {
    shop.select_ = row;
    Tap(Canvas::KEY_SELECT);
  }
  // The index of the first row of the all-goods tab holding data's object,
  // -1 when none does.
  static int32_t RowOf(const SubForm& shop, const std::shared_ptr<sys::Object>& data) {
    if (shop.aryList_.empty()) return -1;
    const auto& tab = shop.aryList_.front();
    for (size_t i = 0; i < tab.size(); ++i) {
      if (tab[i] && tab[i]->data_ == data) return static_cast<int32_t>(i);
    }
    return -1;
  }
  static std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
};

}  // namespace gametest
