/*
 * Keeps the base's grid of floors and finds, adds, builds and clears floors in it. Most lookups
 * hand a small function to one shared walker that stops at the first true answer, so grid order
 * decides which floor wins. ExpandFloor creates floor objects, BuildFloor turns an empty one into
 * a model through HangarFloor::Init, and DestructFloor turns it back into an empty one in the same
 * cell. Building and clearing both end by having AppData recompute the store.
 */
#include "game/base/Hangar.h"

#include <algorithm>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Every floor of the grid, row by row and left cell first, until fn
// answers true.
template <typename Fn>
void EachFloor(const sys::Array<sys::Array<HangarFloorPtr>>& floors, Fn&& fn) {
  // A null grid, null row or empty cell is passed over, so fn receives only real floors. The walk
  // holds references into the grid, so fn must not replace the grid or its rows.
  for (int32_t row = 0; !floors.IsNull() && row < floors.Length(); ++row) {
    const auto& places = floors[row];
    for (int32_t i = 0; !places.IsNull() && i < places.Length(); ++i) {
      if (places[i] && fn(places[i])) return;
    }
  }
}

// Objects are compared by pointer: another object with equal contents does not match.
template <typename T>
bool Holds(const sys::Array<std::shared_ptr<T>>& slots, const std::shared_ptr<T>& object) {
  if (!object) return true;
  for (int32_t i = 0; !slots.IsNull() && i < slots.Length(); ++i) {
    if (slots[i] == object) return true;
  }
  return false;
}

// Each floor has a laboTask_ whatever its model, so the idle searches use this test to keep bays
// and other models from being taken for idle workplaces.
bool HasWorkOrder(int32_t modelId) {
  return modelId == HangarFloor::MODEL_WORKSHOP || modelId == HangarFloor::MODEL_LABORATORY;
}

}  // namespace

Hangar::Hangar() : floors_{sys::Array<HangarFloorPtr>(2)} {}

Hangar::~Hangar() {
  EachFloor(floors_, [this](const HangarFloorPtr& floor) {
    // Floors are shared and may outlive the hangar, so their back pointer must not dangle. The
    // test spares a floor that points to another hangar.
    if (floor->hangar_ == this) floor->hangar_ = nullptr;
    return false;
  });
}

int64_t Hangar::GetExpandCost() const {
  // The clamp keeps the index inside the table: after 12 expansions the price is the last entry,
  // 300000, and a negative count would give the first, 5000.
  return EXPAND_COST[static_cast<size_t>(std::clamp<int32_t>(expandFloorNum_, 0, static_cast<int32_t>(EXPAND_COST.size()) - 1))];
}

std::array<int32_t, 2> Hangar::GetViewSize() const {
  const int32_t rows = floors_.IsNull() ? 0 : floors_.Length();
  // With five rows the last row's height is -(4 x 80) - 71 = -391, so the view is 70 + 391 = 461
  // high. No rows give 61.
  return {380, 70 - GetFloorPosition(0, rows - 1)[1]};
}

int32_t Hangar::GetFloorNum() const {
  int32_t num = 0;
  EachFloor(floors_, [&num](const HangarFloorPtr&) {
    ++num;
    return false;
  });
  return num;
}

std::vector<HangarFloorPtr> Hangar::GetFloors(int32_t modelId, bool excludeConstruction) const {
  std::vector<HangarFloorPtr> found;
  EachFloor(floors_, [&](const HangarFloorPtr& floor) {
    if (floor->modelId_ == modelId && (!excludeConstruction || floor->state_ == HangarFloor::STATE_NORMAL)) {
      found.push_back(floor);
    }
    return false;
  });
  // Numbers can be equal, since BuildFloor leaves 0 on models that do not count their floors; the
  // stable sort then keeps grid order.
  std::stable_sort(found.begin(), found.end(),
                   [](const HangarFloorPtr& a, const HangarFloorPtr& b) { return a->number_ < b->number_; });
  return found;
}

HangarFloorPtr Hangar::SearchFloor(int32_t modelId, bool excludeConstruction) const {
  HangarFloorPtr found;
  EachFloor(floors_, [&](const HangarFloorPtr& floor) {
    if (floor->modelId_ == modelId && (!excludeConstruction || floor->state_ == HangarFloor::STATE_NORMAL)) {
      found = floor;
    }
    return found != nullptr;
  });
  return found;
}

HangarFloorPtr Hangar::SearchFloor(int32_t modelId, const std::shared_ptr<Airplane>& airplane,
                                   const std::shared_ptr<Parts>& parts,
                                   const std::shared_ptr<Character>& chara) const {
  HangarFloorPtr found;
  EachFloor(floors_, [&](const HangarFloorPtr& floor) {
    // All conditions must hold on the same floor, and a floor under construction never matches,
    // even with model -1.
    if (floor->state_ == HangarFloor::STATE_NORMAL && (modelId == -1 || floor->modelId_ == modelId) &&
        Holds(floor->planes_, airplane) && Holds(floor->parts_, parts) && Holds(floor->charas_, chara)) {
      found = floor;
    }
    return found != nullptr;
  });
  return found;
}

int32_t Hangar::GetIdleFloors(int32_t modelId) const {
  if (!HasWorkOrder(modelId)) return 0;
  int32_t num = 0;
  EachFloor(floors_, [&](const HangarFloorPtr& floor) {
    if (floor->modelId_ == modelId && floor->state_ == HangarFloor::STATE_NORMAL &&
        floor->laboTask_.type_ == LaboTask::TYPE_NONE) {
      ++num;
    }
    return false;
  });
  return num;
}

HangarFloorPtr Hangar::GetIdleFloor(int32_t modelId) const {
  if (!HasWorkOrder(modelId)) return nullptr;
  HangarFloorPtr found;
  EachFloor(floors_, [&](const HangarFloorPtr& floor) {
    if (floor->modelId_ == modelId && floor->state_ == HangarFloor::STATE_NORMAL &&
        floor->laboTask_.type_ == LaboTask::TYPE_NONE) {
      found = floor;
    }
    return found != nullptr;
  });
  return found;
}

RoomObjectPtr Hangar::SearchRoomObject(int32_t type) const {
  for (const auto& obj : roomObjects_) {
    if (obj && obj->type_ == type) return obj;
  }
  return nullptr;
}

RoomObjectPtr Hangar::AddRoomObject(int32_t type, const DataPack& data, int32_t x, int32_t y, int32_t h, int32_t seb,
                                    int32_t frame, int32_t flag, const sys::Array<int32_t>& var) {
  auto obj = std::make_shared<RoomObject>();
  obj->Init(RoomObject::SCENE_HANGAR, type,
            data.type_ == DataPack::TYPE_NONE && !data.data_ ? nullptr : std::make_shared<DataPack>(data),
            static_cast<float>(x), static_cast<float>(y), static_cast<float>(h), seb, frame, flag, var);
  roomObjects_.push_back(obj);
  return obj;
}

void Hangar::RemoveRoomObject(const RoomObjectPtr& obj) {
  if (obj) std::erase(roomObjects_, obj);
}

void Hangar::Update() {
  // A floor's update may change the grid's objects but never the grid.
  EachFloor(floors_, [](const HangarFloorPtr& floor) {
    floor->Update();
    return false;
  });
}

void Hangar::DestructFloor(const HangarFloorPtr& floor) {
  if (!floor) return;
  // The floor object stays in its cell, and Init leaves its cell and position alone, so
  // ExpandFloor does not see the cell as free but BuildFloor can reuse it.
  floor->Init(HangarFloor::MODEL_EMPTY);
  AppData::GetInstance().UpdateStore();
}

void Hangar::NewGame() {
  floors_ = sys::Array<sys::Array<HangarFloorPtr>>{sys::Array<HangarFloorPtr>(2)};
  roomObjects_.clear();
  for (size_t i = 0; i < NEWGAME_FLOORS.size(); ++i) ExpandFloor();
  // Every expansion comes first, then each model takes the first empty floor. The -1 entries leave
  // empty floors only at the end of the grid: a model listed after a -1 would fill the earliest
  // empty floor, not skip one.
  for (int32_t model : NEWGAME_FLOORS) {
    if (model != -1) BuildFloor(model, nullptr, true, 0);
  }
  // The starting floors count as unpaid, so the next expansion costs 5000.
  expandFloorNum_ = 0;
}

int32_t Hangar::GetFloorNum(int32_t modelId, bool excludeConstruction) const {
  int32_t num = 0;
  for (int32_t row = 0; row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    if (places.IsNull()) continue;
    for (int32_t i = 0; i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (!floor || floor->modelId_ != modelId) continue;
      if (excludeConstruction && floor->state_ != HangarFloor::STATE_BUILT) continue;
      ++num;
    }
  }
  return num;
}

// The second argument's type picks the overload: SearchFloor(2, 1) looks for number 1, while
// SearchFloor(2, true) looks for the first finished floor.
HangarFloorPtr Hangar::SearchFloor(int32_t modelId, int32_t number) const {
  for (int32_t row = 0; !floors_.IsNull() && row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    for (int32_t i = 0; !places.IsNull() && i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (floor && floor->modelId_ == modelId && floor->number_ == number) return floor;
    }
  }
  return nullptr;
}

RoomObjectPtr Hangar::SearchRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data) const {
  for (const auto& obj : roomObjects_) {
    if (!obj || obj->type_ != type) continue;
    // The objects inside the packs are compared by pointer. A pack holding no object also matches
    // null data.
    if (obj->data_ ? obj->data_->data_ == data : data == nullptr) return obj;
  }
  return nullptr;
}

HangarFloorPtr Hangar::ExpandFloor() {
  int32_t xi = -1;
  int32_t yi = -1;
  // The break leaves only the inner loop; the test of xi ends the outer one.
  for (int32_t row = 0; xi == -1 && !floors_.IsNull() && row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    for (int32_t i = 0; !places.IsNull() && i < places.Length(); ++i) {
      if (!places[i]) {
        xi = i;
        yi = row;
        break;
      }
    }
  }
  if (xi == -1) {
    const int32_t rows = floors_.IsNull() ? 0 : floors_.Length();
    // No cell is free, so a grid one row longer is built. Existing floors keep their row and
    // column, which keeps their xi_ and yi_ true.
    sys::Array<sys::Array<HangarFloorPtr>> grown(rows + 1);
    for (int32_t row = 0; row < rows; ++row) {
      grown[row] = sys::Array<HangarFloorPtr>(2);
      const auto& places = floors_[row];
      for (int32_t i = 0; !places.IsNull() && i < places.Length() && i < 2; ++i) grown[row][i] = places[i];
    }
    grown[rows] = sys::Array<HangarFloorPtr>(2);
    floors_ = grown;
    xi = 0;
    yi = rows;
  }
  auto floor = std::make_shared<HangarFloor>(*this);
  floors_[yi][xi] = floor;
  floor->Init(HangarFloor::MODEL_EMPTY);
  const auto place = GetFloorPosition(xi, yi);
  floor->xi_ = xi;
  floor->yi_ = yi;
  floor->x_ = place[0];
  // The floor starts 72 above its cell's height: in row 0 that is -71 + 72 = 1.
  floor->h_ = place[1] + 72;
  return floor;
}

HangarFloorPtr Hangar::BuildFloor(int32_t modelId, HangarFloorPtr floor, bool buildSkip, int32_t medal) {
  AppData& app = AppData::GetInstance();
  const auto model = RecordAt(app.floorData_, modelId);
  if (!model) throw sys::ArgumentOutOfRangeException(u"no floor model " + orvel::JInteger::ToString(modelId));
  // A floor given by the caller skips the search, as both loops stop once floor is set.
  for (int32_t row = 0; !floor && !floors_.IsNull() && row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    for (int32_t i = 0; !floor && !places.IsNull() && i < places.Length(); ++i) {
      if (places[i] && places[i]->modelId_ == HangarFloor::MODEL_EMPTY) floor = places[i];
    }
  }
  if (!floor) floor = ExpandFloor();
  if (buildSkip) {
    floor->Init(modelId);
  } else {
    const int64_t time = model->GetBuildTimeLength(medal);
    floor->Init(modelId);
    // The construction fields are set after Init, which would reset them. A length of 0 or less
    // leaves the floor finished.
    if (time > 0) {
      floor->state_ = HangarFloor::STATE_BUILD;
      floor->buildTimeBegin_ = AppData::GetTimeMillis();
      floor->buildTimeLength_ = time;
    }
  }
  // This also has to follow Init, which zeroes the number. With buildCount_ at 3 the floor gets 3
  // and the next one 4.
  if (model->Check(FloorData::FLAG_IS_BUILD)) floor->number_ = model->buildCount_++;
  app.UpdateStore();
  return floor;
}

}  // namespace game
