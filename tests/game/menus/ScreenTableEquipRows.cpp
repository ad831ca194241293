// The screen table's rows of the equip screens: the slot's part given back
// through the remove row, and the weapon choice left by its back label.
// Each fits an aircraft of the content's first model from the player's
// own parts of the content, which its check takes away again.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

namespace {

std::shared_ptr<game::Airplane> EquipRowPlane(const game::AppData& app) {
  std::shared_ptr<game::AirplaneData> model;
  for (int32_t i = 0; i < app.airplaneData_.Length() && !model; ++i) model = app.airplaneData_[i];
  return std::make_shared<game::Airplane>(model ? model : std::make_shared<game::AirplaneData>());
}

// Up to count parts of the content's models, weapons or not, that plane
// can take (any kind when it takes none of them).
std::vector<std::shared_ptr<game::Parts>> EquipRowParts(const game::AppData& app, const game::Airplane& plane,
                                                        bool arms, size_t count) {
  std::vector<std::shared_ptr<game::Parts>> fitting, others;
  for (int32_t i = 0; i < app.partsData_.Length(); ++i) {
    const auto& model = app.partsData_[i];
    const auto category = model ? model->GetCategory() : nullptr;
    if (!category || category->Check(game::PartsCategoryData::FLAG_ARMS) != arms) continue;
    auto part = std::make_shared<game::Parts>(model);
    (plane.CheckEquipPossible(part) ? fitting : others).push_back(std::move(part));
  }
  if (fitting.empty()) fitting = std::move(others);
  if (fitting.size() > count) fitting.resize(count);
  return fitting;
}

// The aircraft's first mounted custom part, null where it has none.
std::shared_ptr<game::Parts> EquipRowMounted(const game::Airplane& plane) {
  if (plane.parts_.IsNull() || plane.parts_.Length() < 1 || plane.parts_[0].IsNull()) return nullptr;
  for (const auto& part : plane.parts_[0]) {
    if (part) return part;
  }
  return nullptr;
}

void EquipRowOwn(game::AppData& app, const std::vector<std::shared_ptr<game::Parts>>& parts) {
  for (const auto& part : parts) app.parts_.push_back(part);
}

void EquipRowDisown(game::AppData& app, const std::vector<std::shared_ptr<game::Parts>>& parts) {
  for (const auto& part : parts) {
    const auto it = std::find(app.parts_.begin(), app.parts_.end(), part);
    if (it != app.parts_.end()) app.parts_.erase(it);
  }
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::EquipRows() {
  // The player's parts the rows put in the stock, for their checks.
  static std::vector<std::shared_ptr<game::Parts>> owned;
  return {
      {SubForm::TYPE_EQUIP_PARTS, "a slot's part removed by the remove row",
       [](ScreenTable& b) {
         // As the customisation opens it on a slot: the part mounted there
         // (the aircraft's first custom part) is the one being changed.
         auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_PARTS);
         form->airplane_ = EquipRowPlane(b.App());
         auto parts = EquipRowParts(b.App(), *form->airplane_, false, 4);
         if (parts.empty()) parts.push_back(std::make_shared<game::Parts>(std::make_shared<game::PartsData>()));
         const auto mounted = EquipRowMounted(*form->airplane_);
         form->parts_ = mounted ? mounted : parts.front();
         owned.assign(parts.begin() + (mounted ? 0 : 1), parts.end());
         EquipRowOwn(b.App(), owned);
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The remove row heads the loose parts of page 0.
         for (int32_t i = 0; i < 100 && form.select_ != 0; ++i) b.Tap(Canvas::KEY_UP);
         ASSERT_EQ(form.select_, 0);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(form.parts_, nullptr) << "the slot is emptied";
         EquipRowDisown(b.App(), owned);
       }},
      {SubForm::TYPE_EQUIP_ARMS, "the weapon choice left by its back label",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_ARMS);
         form->airplane_ = EquipRowPlane(b.App());
         owned = EquipRowParts(b.App(), *form->airplane_, true, 3);
         EquipRowOwn(b.App(), owned);
         return form;
       },
       [](ScreenTable& b, SubForm&) { EXPECT_TRUE(b.PressLabel("戻る")); }, true, -1,
       [](ScreenTable& b, const SubForm&) { EquipRowDisown(b.App(), owned); }},
  };
}

}  // namespace gametest
