#pragma once
// The engine's scene objects: named objects in a tree, each with a position
// and behaviours attached to it. The editor shows the tree; the framework
// mirrors its UI components there so that they can be inspected. Objects
// without a parent are the scene's roots.
//
// An object lives while the scene (through its parent or the root list)
// holds it; Destroy takes it and its children out. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Something attached to a scene object.
class Behaviour {
 public:
  virtual ~Behaviour() = default;
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  // Makes a root object.
  static std::shared_ptr<SceneObject> Create(const std::string& name);
  // The first root object of that name, or null.
  static std::shared_ptr<SceneObject> Find(const std::string& name);
  // Takes the object and its children out of the scene; their behaviours
  // are dropped. Nothing for null or an object already destroyed.
  static void Destroy(const std::shared_ptr<SceneObject>& object);
  static const std::vector<std::shared_ptr<SceneObject>>& Roots();
  // An empty scene.
  static void ResetForTest();

  explicit SceneObject(std::string name) : name_(std::move(name)) {}
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // Null makes it a root again.
  void SetParent(const std::shared_ptr<SceneObject>& parent);
  std::shared_ptr<SceneObject> GetParent() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<SceneObject>>& GetChildren() const { return children_; }
  const Vector3& GetPosition() const { return position_; }
  void SetPosition(const Vector3& position) { position_ = position; }
  bool IsDestroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *behaviour;
    behaviours_.push_back(std::move(behaviour));
    return added;
  }
  // The first behaviour of that kind, or null.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& b : behaviours_) {
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    }
    return nullptr;
  }

 private:
  void detach();

  // Constant-initialised, so it outlives every function-local static whose
  // destruction may still destroy objects.
  static inline std::vector<std::shared_ptr<SceneObject>> roots_;

  std::string name_;
  std::weak_ptr<SceneObject> parent_;
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  Vector3 position_{0, 0, 0};
  bool destroyed_ = false;
};

}  // namespace engine
