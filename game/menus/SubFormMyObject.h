#pragma once
// The animated objects of a screen's celebration (the composition's
// materials, sparkles and bursts): a small list of positioned objects, each
// moved by its velocity once per update, its sprite bank stepped at its own
// pace and sorted by depth before it is drawn.
//
// An object advances its sprite from its second update on, once every
// wait + 1 updates while its count is at least 0 (a negative count delays
// it), and dies when the frame reaches its bank's frame count. An object of
// type SE is a delayed sound: it plays sound id once its count reaches 0
// and dies.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "game/menus/SubForm.h"

namespace orvel {
class Seb;
}  // namespace orvel

namespace game {

class DataPack;

class SubForm::MyObject : public sys::Object {
 public:
  // A delayed sound.
  static constexpr int32_t TYPE_SE = -99;
  static constexpr int32_t ARGS_COUNT = 10;

  MyObject() = default;

  // One update: the move, the depth, the sprite's step, a delayed sound's
  // play; nothing once killed.
  void Update();
  // The sort key of the position: (int)(y * 200 + depthOffset) + layer *
  // 200000.
  int64_t DepthOf() const;

  int32_t type = 0;
  int32_t id = 0;
  float x = 0;
  float y = 0;
  // The height above the ground.
  float h = 0;
  float vx = 0;
  float vy = 0;
  float vh = 0;
  float speed = 0;
  std::shared_ptr<orvel::Seb> seb;
  int32_t sebId = -1;
  int32_t state = 0;
  int32_t dir = -1;
  int32_t frame = 0;
  // The sprite advances every wait + 1 updates; negative: never.
  int32_t wait = 0;
  // Updates since creation; a negative start delays the object.
  int32_t count = 0;
  int64_t depth = 0;
  int32_t depthOffset = 0;
  int32_t layer = 0;
  int32_t alpha = 255;
  float angle = 0;
  sys::Array<int32_t> args = sys::Array<int32_t>(ARGS_COUNT);
  sys::Array<float> argsf = sys::Array<float>(ARGS_COUNT);
  std::shared_ptr<DataPack> data;
  std::shared_ptr<sys::Object> obj;
  bool kill = false;
  // It has been updated once.
  bool updated = false;
};

class SubForm::MyObjectManager : public sys::Object {
 public:
  using ObjectPtr = std::shared_ptr<MyObject>;

  // Appends obj and answers it.
  ObjectPtr Add(ObjectPtr obj);
  // A new object with these values and the depth of its place, appended.
  ObjectPtr Add(int32_t type, int32_t id, float x, float y, float h, int32_t layer, int32_t depthOffset,
                std::shared_ptr<orvel::Seb> seb, int32_t frame, int32_t wait);
  // The first object of type (and id) in list order, or null.
  ObjectPtr Search(int32_t type) const;
  ObjectPtr Search(int32_t type, int32_t id) const;
  // Every such object, in list order.
  std::vector<ObjectPtr> SearchAll(int32_t type) const;
  std::vector<ObjectPtr> SearchAll(int32_t type, int32_t id) const;
  void Remove(const ObjectPtr& obj);
  void Clear() { list_.clear(); }
  // Removes every killed object.
  void CheckAndKill();
  // Orders the list by depth, smallest first; equal depths keep their
  // order.
  void ZSort();

  std::vector<ObjectPtr> list_;
};

}  // namespace game
