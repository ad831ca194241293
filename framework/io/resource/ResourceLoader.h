#pragma once
// Queued resource loading: a list of loading tasks run one after another on
// the background worker pool while the caller waits. A task either fills a
// pack field of the application (a static field, or a field of an owner
// object) with a resource pack loaded from a packaged folder or from a
// record of the resource store (store 1), or calls a method with its name.
//
// Field selectors are written as a pointer to a static pack field or as a
// pointer to a pack member, together with the text the caller writes for it
// ("game.Pack"): the text names the owner object in the error raised when
// an instance field is given no owner.
//
// StartLoading sleeps in the caller until the tasks are done, and pack
// loading hands its engine work to the UI thread: never call it on the UI
// thread while tasks need it.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class ResourceManager;
using PackPtr = std::shared_ptr<ResourceManager>;

// Names one pack field: static, or a member of an owner type.
class FieldSelector {
 public:
  // Names no field.
  FieldSelector() = default;
  FieldSelector(PackPtr* staticField, String text) : text_(std::move(text)), static_(staticField) {}
  template <class T>
  FieldSelector(PackPtr T::*member, String text)
      : text_(std::move(text)),
        ownerType_(member ? &typeid(T) : nullptr),
        member_(member ? std::function<PackPtr*(void*)>([member](void* o) { return &(static_cast<T*>(o)->*member); })
                       : nullptr) {}

  const String& Text() const { return text_; }
  bool IsStatic() const { return static_ != nullptr; }
  // The identifier before the last "." of the text, or "this".
  String OwnerText() const;

 private:
  friend class ResourceLoader;
  String text_;
  PackPtr* static_ = nullptr;
  const std::type_info* ownerType_ = nullptr;
  std::function<PackPtr*(void*)> member_;
};

// The object whose field a task fills, with its type (none for static fields).
struct FieldOwner {
  FieldOwner() = default;
  FieldOwner(std::nullptr_t) {}  // NOLINT: none
  template <class T>
  FieldOwner(std::shared_ptr<T> p)  // NOLINT: any owner object
      : Ptr(std::move(p)), Type(&typeid(T)) {}
  std::shared_ptr<void> Ptr;
  const std::type_info* Type = nullptr;
};

// A resolved pack field that can be read and written; two slots are the
// same field when they reach the same storage.
struct FieldSlot {
  PackPtr* Field = nullptr;
  explicit operator bool() const { return Field != nullptr; }
  friend bool operator==(const FieldSlot& a, const FieldSlot& b) { return a.Field == b.Field; }
};

class LoadTask {
 public:
  enum class States : int32_t { None = 0, Loading = 1, Complete = 2, Failure = 3 };
  using TaskMethod = std::function<void(const String&)>;

  LoadTask(FieldSlot fieldInfo, int32_t resRecord, std::shared_ptr<void> obj, PackPtr res);
  LoadTask(FieldSlot fieldInfo, const String& resDirectory, std::shared_ptr<void> obj, PackPtr res);
  LoadTask(TaskMethod method, const String& name);

  // Runs the task once on the calling thread; errors reach the caller.
  void Execute();

  States State() const { return static_cast<States>(state_.load(std::memory_order_acquire)); }
  // The failure of the last run, or null.
  std::exception_ptr Error() const { return error_; }

  std::shared_ptr<void> Object;  // keeps the field's owner alive
  String Name;
  FieldSlot FieldInfo;
  int32_t ResRecord = -1;
  String ResDirectory;
  TaskMethod Method;
  PackPtr Resource;

 private:
  friend class ResourceLoader;
  void _run();
  void _setState(States s) { state_.store(static_cast<int32_t>(s), std::memory_order_release); }

  std::atomic<int32_t> state_{static_cast<int32_t>(States::None)};
  std::exception_ptr error_;
};

class ResourceLoader {
 public:
  ResourceLoader() = default;

  void Add(LoadTask::TaskMethod method, const String& name);
  // A field task loading from the packaged folder resName.
  void Add(const FieldSelector& e, const String& resName, FieldOwner obj = {});
  // A field task loading from record resRecord of the resource store into
  // res (null: a new pack).
  void Add(const FieldSelector& e, int32_t resRecord, FieldOwner obj, PackPtr res);
  // Replaces the first queued task with the same key (its name, or for a
  // task without a name its field) in place, else appends.
  void Add(std::shared_ptr<LoadTask> task);

  // Complete tasks x 100 / tasks, at most 100; 0 without tasks.
  int32_t Progress() const;
  // Runs every task not complete, one at a time in list order, and waits;
  // then raises the error of the first failed task in list order.
  void StartLoading();

  const std::vector<std::shared_ptr<LoadTask>>& Tasks() const { return tasks_; }

  // Resolves a field selector: "見つかりません" when it names no field of
  // the owner's type, "<owner> を引数 obj に渡して下さい。" for an
  // instance field without an owner.
  static FieldSlot GetField(const FieldOwner& obj, const FieldSelector& e);

 private:
  std::vector<std::shared_ptr<LoadTask>> tasks_;
};

}  // namespace orvel
