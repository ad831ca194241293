#pragma once
// Runs a tree of task nodes frame by frame (UI thread, from a screen's
// update). The top-level chain runs head first: each Update runs the head,
// and when it finishes its Next becomes the head and runs in the same
// frame. Running a node first updates its child chains (each the same way,
// all in one frame while they finish), then, unless the node is a finished
// placeholder, counts its frame and calls DoTask, which decides from the
// node's Id what it does and sets `finish` when it is done. A node whose
// callback finished waits for its child chains; one that is not finished is
// called again every frame after its children's update.
//
// Building: Add appends to the top-level chain, or inserts after the current
// node (the one running, or the one added last); BeginInsert puts the next
// Add at the front; BeginChilds / EndChilds bracket the building of a child
// chain of the current node.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/app/task/Task.h"

namespace orvel::task {

class TaskController : public sys::Object, public ISerializable {
 public:
  using DoTaskDelegate = std::function<void(TaskController& controller, Task& task, bool& finish)>;

  explicit TaskController(DoTaskDelegate method = {}) : DoTask(std::move(method)) {}

  void SetDoTaskMethod(DoTaskDelegate method) { DoTask = std::move(method); }

  // One line per top-level node: "[" + index + "] " + the node's text.
  String ToString() const override;
  // A presence flag and the head in the node form.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const override;
  // A present head replaces the tree; an absent one leaves it as it is.
  void Deserialize(const std::shared_ptr<InputStream>& stream) override;
  // Hooks around every Update.
  virtual void OnBeginTask() {}
  virtual void OnEndTask() {}
  // No head and no current node.
  virtual void Clear();
  // Adds `add` (see above); it becomes the current node. Returns it.
  virtual TaskPtr Add(TaskPtr add);

  void BeginInsert() { beginInsert_ = true; }
  // The following Adds build a child chain of the current node (of the
  // head without one; of an empty placeholder without a head).
  void BeginChilds();
  void EndChilds();
  // Marks the node finished; it is dropped when next reached.
  void Remove(const TaskPtr& task);
  // Runs one frame. A failure of DoTask is logged and passed on.
  void Update();

  // The first node of that id value: each node before its children, its
  // children (chain by chain) before its Next. None when absent.
  TaskPtr Search(int32_t id) const;
  std::vector<TaskPtr> SearchAll(int32_t id) const;

  TaskPtr First() const { return first_; }
  // The last node of the top-level chain.
  TaskPtr Last() const;
  bool Empty() const { return first_ == nullptr; }
  orvel::Id FirstId() const { return first_ ? first_->Id : orvel::Id::Empty; }
  // The number of nodes in the top-level chain.
  int32_t GetTotal() const;
  // The node being run, or the insertion point while building.
  TaskPtr Pointer() const { return pointer_; }

  DoTaskDelegate DoTask;

 private:
  // One node's frame; true when it is finished.
  bool updateTask(const TaskPtr& task);

  TaskPtr first_;
  TaskPtr pointer_;
  std::vector<TaskPtr> stack_;
  bool beginInsert_ = false;
};

}  // namespace orvel::task
