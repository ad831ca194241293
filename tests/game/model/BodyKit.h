#pragma once
// A game world for the battle-unit body tests: aircraft models whose shapes
// are built in memory and placed in the shape list at the model's shape
// index, weapon models with hardpoints and bullet points, and creatures.

#include <initializer_list>
#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/ShapeData.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {

// One point {type, x, y, z}.
struct PointSpec {
  int32_t type, x, y, z;
};

class BodyWorld : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(ShapeIndex + 1);
    App().creatureShape_ = sys::Array<game::ShapeDataPtr>(ShapeIndex + 1);
  }

  // The shape index of every model of these tests (image 0).
  static constexpr int32_t ShapeIndex = 100;

  // A pose of the given type with render rectangle rect; its points are
  // grouped by type into sets of setSize points (0: one set of all).
  static std::shared_ptr<game::ShapePattern> Pose(int32_t type, std::array<int32_t, 4> rect,
                                                  std::initializer_list<PointSpec> points, size_t setSize = 0) {
    auto pat = std::make_shared<game::ShapePattern>();
    pat->type_ = type;
    pat->frame_ = type;
    *pat->renderRect_ = rect;
    pat->domainRect_ = std::make_shared<std::array<int32_t, 4>>(rect);
    std::array<std::vector<std::shared_ptr<game::ShapePoint>>, game::ShapePoint::TYPE_END> lists;
    for (const auto& p : points) {
      auto point = std::make_shared<game::ShapePoint>();
      point->type_ = p.type;
      point->x_ = p.x;
      point->y_ = p.y;
      point->z_ = p.z;
      lists[static_cast<size_t>(p.type)].push_back(point);
    }
    for (size_t t = 0; t < lists.size(); ++t) {
      auto& groups = (*pat->points_)[t];
      const auto& list = lists[t];
      if (setSize == 0 || list.empty()) {
        groups.push_back(list);
        continue;
      }
      for (size_t i = 0; i < list.size(); i += setSize) {
        groups.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(i),
                            list.begin() + static_cast<std::ptrdiff_t>(std::min(i + setSize, list.size())));
      }
    }
    return pat;
  }

  // A shape whose three poses are flight (land and inverted as its clones,
  // the inverted one flipped), unless given.
  static game::ShapeDataPtr Shape(const std::shared_ptr<game::ShapePattern>& flight,
                                  std::shared_ptr<game::ShapePattern> land = nullptr) {
    auto shape = std::make_shared<game::ShapeData>();
    if (!land) {
      land = flight->Clone();
      land->type_ = 0;
    }
    auto inverted = flight->Clone();
    inverted->flip_ = !inverted->flip_;
    shape->patterns_ = {land, flight, inverted};
    return shape;
  }

  // An aircraft of model 1 (drawn facing right) with the shape.
  std::shared_ptr<game::Airplane> Plane(const game::ShapeDataPtr& shape,
                                        const std::function<void(game::AirplaneData&)>& edit = {}) {
    const auto model = AddModel(1, edit);
    App().airplaneShape_[ShapeIndex] = shape;
    return std::make_shared<game::Airplane>(model);
  }

  // An aircraft body in the flight pose, facing right, at scale 100.
  std::shared_ptr<game::Fighter> PlaneBody(const std::shared_ptr<game::Airplane>& plane,
                                           int32_t coordType = game::Fighter::COORDTYPE_LAND) {
    auto f = std::make_shared<game::Fighter>();
    f->Init(coordType, plane, 1, nullptr, 0, 0, 100, false, game::Fighter::DIR_RIGHT);
    return f;
  }

  // A weapon model with hardpoint priorities {rail, pylon, bay}, the shot
  // speck and its bullet points.
  std::shared_ptr<game::PartsData> Weapon(int32_t id, std::array<int32_t, 3> hardpoint, int32_t shots,
                                          std::initializer_list<std::array<int32_t, 2>> bullets,
                                          int32_t category = CATEGORY_ARMS) {
    auto model = AddPartModel(id, category, true);
    model->hardpoint_ = sys::Array<int32_t>({hardpoint[0], hardpoint[1], hardpoint[2]});
    model->speck_[game::PartsData::SPECK_SHOT] = shots;
    model->bulletPoints_ = sys::Array<sys::Array<int32_t>>(static_cast<int32_t>(bullets.size()));
    int32_t i = 0;
    for (const auto& b : bullets) model->bulletPoints_[i++] = sys::Array<int32_t>({b[0], b[1]});
    return model;
  }

  static game::PartsPtr Fitted(const std::shared_ptr<game::PartsData>& model, int32_t useNum) {
    auto part = NewPart(model);
    part->useNum_ = useNum;
    return part;
  }

  // A creature drawn facing right in the given area, with its shape.
  std::shared_ptr<game::CreatureData> Creature(int32_t area, const game::ShapeDataPtr& shape = nullptr) {
    auto creature = std::make_shared<game::CreatureData>();
    creature->name_ = orvel::String(u"Wyvern");
    creature->status_ = sys::Array<int32_t>(game::CreatureData::STATUS_END);
    creature->baseArea_ = area;
    creature->seb_ = 0;
    App().creatureShape_[ShapeIndex] = shape;
    return creature;
  }

  std::shared_ptr<game::Fighter> CreatureBody(const std::shared_ptr<game::CreatureData>& creature) {
    auto f = std::make_shared<game::Fighter>();
    f->Init(game::Fighter::COORDTYPE_LAND, creature, 1, 100, false, game::Fighter::DIR_RIGHT);
    return f;
  }
};

}  // namespace gametest
