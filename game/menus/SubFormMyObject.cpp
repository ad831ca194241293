// The animated objects of the composition and their list.

#include "game/menus/SubFormMyObject.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"

namespace game {

int64_t SubForm::MyObject::DepthOf() const {
  // For y 10.5, offset 3 and layer 1 this is 2103 + 200000 = 202103. A layer outranks the position
  // only while the first part spans less than 200000, that is about 1000 units of y.
  return static_cast<int64_t>(static_cast<int32_t>(y * 200 + static_cast<float>(depthOffset))) +
         static_cast<int64_t>(layer) * 200000;
}

void SubForm::MyObject::Update() {
  if (kill) return;
  x += vx;
  y += vy;
  h += vh;
  depth = DepthOf();
  // updated is still false in the first update, so the starting frame is kept then. With a wait of
  // 2 and a count from 0 the frame steps at counts 3, 6 and so on.
  if (updated && seb && count >= 0 && wait >= 0 && count % (wait + 1) == 0) {
    ++frame;
    // Only marks the object; it stays in the list until CheckAndKill.
    if (frame >= seb->GetMaxFrame()) kill = true;
  }
  // Does not wait for updated, so a count of 0 plays in the very first update.
  if (type == TYPE_SE && count >= 0) {
    AppData::GetInstance().PlaySe(id);
    kill = true;
  }
  updated = true;
  ++count;
}

SubForm::MyObjectManager::ObjectPtr SubForm::MyObjectManager::Add(ObjectPtr obj) {
  list_.push_back(obj);
  return obj;
}

SubForm::MyObjectManager::ObjectPtr SubForm::MyObjectManager::Add(int32_t type, int32_t id, float x, float y, float h,
                                                                  int32_t layer, int32_t depthOffset,
                                                                  std::shared_ptr<orvel::Seb> seb, int32_t frame,
                                                                  int32_t wait) {
  auto obj = std::make_shared<MyObject>();
  obj->type = type;
  obj->id = id;
  obj->x = x;
  obj->y = y;
  obj->h = h;
  obj->layer = layer;
  obj->depthOffset = depthOffset;
  obj->seb = std::move(seb);
  obj->frame = frame;
  obj->wait = wait;
  // Computed after y, layer and depthOffset are set, so ZSort can place the object before its
  // first update. Velocities stay 0 unless the caller sets them through the returned pointer.
  obj->depth = obj->DepthOf();
  return Add(std::move(obj));
}

SubForm::MyObjectManager::ObjectPtr SubForm::MyObjectManager::Search(int32_t type) const {
  // Killed objects are still found until CheckAndKill has removed them; the same goes for the
  // other searches.
  const auto it = std::find_if(list_.begin(), list_.end(), [&](const ObjectPtr& o) { return o->type == type; });
  return it == list_.end() ? nullptr : *it;
}

SubForm::MyObjectManager::ObjectPtr SubForm::MyObjectManager::Search(int32_t type, int32_t id) const {
  const auto it =
      std::find_if(list_.begin(), list_.end(), [&](const ObjectPtr& o) { return o->type == type && o->id == id; });
  return it == list_.end() ? nullptr : *it;
}

std::vector<SubForm::MyObjectManager::ObjectPtr> SubForm::MyObjectManager::SearchAll(int32_t type) const {
  std::vector<ObjectPtr> found;
  for (const auto& o : list_) {
    if (o->type == type) found.push_back(o);
  }
  return found;
}

std::vector<SubForm::MyObjectManager::ObjectPtr> SubForm::MyObjectManager::SearchAll(int32_t type, int32_t id) const {
  std::vector<ObjectPtr> found;
  for (const auto& o : list_) {
    if (o->type == type && o->id == id) found.push_back(o);
  }
  return found;
}

void SubForm::MyObjectManager::Remove(const ObjectPtr& obj) {
  // Compares pointers, not contents, and removes one entry; an object not in the list changes
  // nothing.
  const auto it = std::find(list_.begin(), list_.end(), obj);
  if (it != list_.end()) list_.erase(it);
}

void SubForm::MyObjectManager::CheckAndKill() {
  // Runs backwards so that an erase shifts only entries already visited. The test before the
  // decrement also ends the loop at once on an empty list.
  for (size_t i = list_.size(); i-- > 0;) {
    if (list_[i]->kill) list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SubForm::MyObjectManager::ZSort() {
  // Adjacent exchanges from the end towards the front: a stable sort, so
  // objects of one depth keep the order they were added in.
  for (size_t pass = 0; pass + 1 < list_.size(); ++pass) {
    bool swapped = false;
    // The outer condition guarantees at least two objects here, so size() - 1 cannot wrap around.
    for (size_t j = list_.size() - 1; j > pass; --j) {
      if (list_[j - 1]->depth > list_[j]->depth) {
        std::swap(list_[j - 1], list_[j]);
        swapped = true;
      }
    }
    // A pass without an exchange means the list is in order, so the remaining passes are skipped.
    if (!swapped) break;
  }
}

}  // namespace game
