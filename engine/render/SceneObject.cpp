/*
 * Keeps the scene tree consistent while objects are created, moved and destroyed. A live object is
 * held by its parent's child list or by the root list, and points back at its parent weakly, so
 * parent and child form no ownership cycle.
 */
#include "engine/render/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {

void eraseFrom(std::vector<std::shared_ptr<SceneObject>>& list, const SceneObject* object) {
  std::erase_if(list, [&](const std::shared_ptr<SceneObject>& o) { return o.get() == object; });
}

}  // namespace

std::shared_ptr<SceneObject> SceneObject::Create(const std::string& name) {
  auto object = std::make_shared<SceneObject>(name);
  roots_.push_back(object);
  return object;
}

std::shared_ptr<SceneObject> SceneObject::Find(const std::string& name) {
  for (const auto& o : roots_) {
    if (o->name_ == name) return o;
  }
  return nullptr;
}

const std::vector<std::shared_ptr<SceneObject>>& SceneObject::Roots() { return roots_; }

void SceneObject::ResetForTest() {
  // Iterates a copy, because Destroy erases from roots_.
  const auto roots = roots_;
  for (const auto& o : roots) Destroy(o);
  roots_.clear();
}

// Drops the list's reference, so callers hold their own until they finish.
void SceneObject::detach() {
  if (auto parent = parent_.lock()) {
    eraseFrom(parent->children_, this);
  } else {
    eraseFrom(roots_, this);
  }
  parent_.reset();
}

void SceneObject::SetParent(const std::shared_ptr<SceneObject>& parent) {
  if (destroyed_ || parent.get() == this) return;
  // An object cannot move below its own descendant.
  for (auto p = parent; p; p = p->GetParent()) {
    if (p.get() == this) return;
  }
  // Keeps this object alive between leaving one list and entering the next.
  const std::shared_ptr<SceneObject> self = shared_from_this();
  detach();
  if (parent && !parent->destroyed_) {
    parent_ = parent;
    parent->children_.push_back(self);
  } else {
    // A destroyed parent counts as null.
    roots_.push_back(self);
  }
}

void SceneObject::Destroy(const std::shared_ptr<SceneObject>& object) {
  if (!object || object->destroyed_) return;
  // The argument may refer to the very list element that detach erases.
  const std::shared_ptr<SceneObject> keep = object;
  keep->detach();
  keep->destroyed_ = true;
  const auto children = keep->children_;
  keep->children_.clear();
  // Children are destroyed even when others still hold them.
  for (const auto& child : children) {
    child->parent_.reset();
    Destroy(child);
  }
  keep->behaviours_.clear();
}

}  // namespace engine
