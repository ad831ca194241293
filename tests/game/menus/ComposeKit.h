#pragma once
// What the composition's tests compose with: a material record with its
// stack in the game's stock, an owned aircraft of the content's first
// model, a loose part of a model that has levels, and the sparkle and
// burst banks of the animation.

#include <cstdint>
#include <memory>

#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest::composekit {

// A material record id (replacing the content's record of that id) that
// gives exp experience and durability (-1: none), its one stack holding
// stock pieces.
inline std::shared_ptr<game::Item> Material(game::AppData& app, int32_t id, int32_t exp, int32_t durability,
                                            int32_t stock) {
  // A second call for the same record sets its stock again.
  if (id < app.itemData_.Length() && app.itemData_[id] && app.itemData_[id]->name_.ToUtf8() == "合成素材" &&
      app.itemData_[id]->composeExp_ == exp && app.itemData_[id]->composeDurability_ == durability) {
    const auto stack = app.items_[static_cast<size_t>(app.itemIndexTable_[id][0])];
    stack->stock_ = stock;
    return stack;
  }
  auto record = std::make_shared<game::ItemData>();
  record->id_ = id;
  record->name_ = orvel::String(u"合成素材");
  record->category_ = game::ItemData::CATEGORY_MATERIAL;
  record->composeExp_ = exp;
  record->composeDurability_ = durability;
  record->value_ = 2;
  record->data_ = game::IntTable{game::IntArray{1}};
  if (app.itemData_.Length() <= id) {
    sys::Array<std::shared_ptr<game::ItemData>> grown(id + 1);
    for (int32_t i = 0; i < app.itemData_.Length(); ++i) grown[i] = app.itemData_[i];
    app.itemData_ = grown;
  }
  if (app.itemIndexTable_.Length() <= id) {
    game::IntTable grown(id + 1);
    for (int32_t i = 0; i < app.itemIndexTable_.Length(); ++i) grown[i] = app.itemIndexTable_[i];
    app.itemIndexTable_ = grown;
  }
  app.itemData_[id] = record;
  auto stack = std::make_shared<game::Item>(record);
  stack->stock_ = stock;
  stack->id_ = static_cast<int32_t>(app.items_.size());
  app.items_.push_back(stack);
  app.itemIndexTable_[id] = game::IntArray{stack->id_};
  if (id < app.itemTable_.Length()) app.itemTable_[id] = sys::Array<std::shared_ptr<game::Item>>{stack};
  return stack;
}

// A new aircraft of the content's first model, outside the hangar.
inline std::shared_ptr<game::Airplane> ModelPlane(const game::AppData& app) {
  for (int32_t i = 0; i < app.airplaneData_.Length(); ++i) {
    if (app.airplaneData_[i]) return std::make_shared<game::Airplane>(app.airplaneData_[i]);
  }
  return nullptr;
}

// The same, in the hangar list.
inline std::shared_ptr<game::Airplane> NewPlane(game::AppData& app) {
  auto plane = ModelPlane(app);
  if (!plane) return nullptr;
  plane->Regist();
  app.AddAirplane(plane);
  return plane;
}

// The first owned aircraft, or a new one.
inline std::shared_ptr<game::Airplane> OwnedPlane(game::AppData& app) {
  for (const auto& plane : app.airplanes_) {
    if (plane && plane->GetData()) return plane;
  }
  return NewPlane(app);
}

// The first part model of the content whose category has levels (made so
// when none has), or, with levels false, one whose category has none.
inline std::shared_ptr<game::PartsData> PartModel(game::AppData& app, bool levels) {
  for (int32_t i = 0; i < app.partsData_.Length(); ++i) {
    const auto& model = app.partsData_[i];
    if (model && model->GetCategory() && model->HasLevel() == levels) return model;
  }
  for (int32_t i = 0; i < app.partsData_.Length(); ++i) {
    const auto& model = app.partsData_[i];
    if (!model || !model->GetCategory()) continue;
    const auto category = model->GetCategory();
    if (levels) {
      category->flag_ |= game::PartsCategoryData::FLAG_LEVEL;
    } else {
      category->flag_ &= ~game::PartsCategoryData::FLAG_LEVEL;
    }
    return model;
  }
  return nullptr;
}

// A loose owned part of model.
inline std::shared_ptr<game::Parts> OwnedPart(game::AppData& app, const std::shared_ptr<game::PartsData>& model) {
  auto part = std::make_shared<game::Parts>(model);
  app.parts_.push_back(part);
  return part;
}

// A loose owned part, the only one, of a model made from one with levels
// (or without) that has two reinforcement slots, so that the part select
// lists it.
inline std::shared_ptr<game::Parts> ReinforcePart(game::AppData& app, bool levels) {
  const auto base = PartModel(app, levels);
  const int32_t id = app.partsData_.Length();
  auto model = std::make_shared<game::PartsData>(*base);
  model->id_ = id;
  model->speck_ = model->speck_.Clone();
  model->speck_[game::PartsData::SPECK_REINFORCE] = 2;
  sys::Array<std::shared_ptr<game::PartsData>> grown(id + 1);
  for (int32_t i = 0; i < id; ++i) grown[i] = app.partsData_[i];
  grown[id] = model;
  app.partsData_ = grown;
  app.parts_.clear();
  return OwnedPart(app, model);
}

// The sparkles' effect banks 25 to 29 (frames frames each) and the bursts'
// banks, over a common set of font banks the screens' windows draw with.
inline void PutBanks(game::AppData& app, int32_t frames) {
  app.resEffect_ = MakeSet(213, 0);
  for (int32_t id = 25; id < 30; ++id) PutBank(app.resEffect_, id, FontBank(frames, 4, 4));
  PutBank(app.resEffect_, 212, FontBank(frames, 4, 4));
  app.resCom_ = FontBankSet(230, 4, 4, 4);
  PutBank(app.resCom_, 158, FontBank(frames, 4, 4));
}

}  // namespace gametest::composekit
