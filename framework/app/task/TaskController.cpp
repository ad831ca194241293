// Building, running, searching and saving a task tree.

#include "framework/app/task/TaskController.h"

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"

namespace orvel::task {

namespace {

// Walks depth first and appends matches in visiting order. With `all` false it stops at the first
// match, so `found` must come in empty for that mode.
void SearchChain(const TaskPtr& head, int32_t id, std::vector<TaskPtr>& found, bool all) {
  for (TaskPtr t = head; t; t = t->Next) {
    if (t->Id.Value == id) {
      found.push_back(t);
      if (!all) return;
    }
    for (const TaskPtr& child : t->Childs) {
      SearchChain(child, id, found, all);
      // The return inside the recursive call leaves only that level; a non-empty `found` carries
      // the stop up through the parents.
      if (!all && !found.empty()) return;
    }
  }
}

}  // namespace

String TaskController::ToString() const {
  std::u16string out;
  int32_t index = 0;
  for (TaskPtr t = first_; t; t = t->Next, ++index) {
    if (index > 0) out += u'\n';
    out += (u"[" + JString::ValueOf(index) + u"] " + t->ToString()).Units();
  }
  return String(std::move(out));
}

void TaskController::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  StreamUtil::WriteBoolean(stream, first_ != nullptr);
  if (first_) first_->Serialize(stream);
}

void TaskController::Deserialize(const std::shared_ptr<InputStream>& stream) {
  if (!StreamUtil::ReadBoolean(stream)) return;
  auto head = std::make_shared<Task>();
  head->Deserialize(stream);
  // Assigned only after the read succeeded, so an exception while reading leaves the old tree in
  // place.
  first_ = std::move(head);
}

void TaskController::Clear() {
  first_ = nullptr;
  pointer_ = nullptr;
}

TaskPtr TaskController::Add(TaskPtr add) {
  if (beginInsert_) {
    add->Next = first_;
    first_ = add;
    beginInsert_ = false;
  } else if (!first_) {
    first_ = add;
  } else if (pointer_) {
    // With A -> C and A current, adding B gives A -> B -> C; B then becomes current, so repeated
    // Adds keep their call order.
    add->Next = pointer_->Next;
    pointer_->Next = add;
  } else {
    Last()->Next = add;
  }
  pointer_ = add;
  return add;
}

void TaskController::BeginChilds() {
  if (!first_) Add(std::make_shared<Task>());
  if (!pointer_) pointer_ = first_;
  stack_.push_back(pointer_);
  // Childs holds only the head of each chain. The placeholder is that head, so the following Adds
  // link behind it through Next: placeholder -> A -> B. Its first update puts A in its place.
  auto placeholder = std::make_shared<Task>();
  pointer_->Childs.push_back(placeholder);
  pointer_ = std::move(placeholder);
}

void TaskController::EndChilds() {
  if (stack_.empty()) return;
  // Back to the parent, so the next Add lands after it and not in the child chain.
  pointer_ = stack_.back();
  stack_.pop_back();
}

void TaskController::Remove(const TaskPtr& task) {
  // Only the Id changes; the node stays linked until its own child chains are done.
  if (task) task->Id = orvel::Id::Empty;
}

void TaskController::Update() {
  if (!first_) return;
  OnBeginTask();
  while (first_ && updateTask(first_)) first_ = first_->Next;
  OnEndTask();
}

bool TaskController::updateTask(const TaskPtr& task) {
  for (;;) {
    // Children first: a finished child gives way to its Next at once.
    for (std::size_t i = 0; i < task->Childs.size();) {
      if (!updateTask(task->Childs[i])) {
        ++i;
        continue;
      }
      // i stays put in both cases, so the successor, or the chain that an erase moved into this
      // slot, is updated in the same frame.
      if (TaskPtr next = task->Childs[i]->Next) {
        task->Childs[i] = std::move(next);
      } else {
        task->Childs.erase(task->Childs.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (task->Id.Value == -1) return task->Childs.empty();

    // Set after the children, whose updates can leave pointer_ null; an Add in the callback then
    // goes right behind this node.
    pointer_ = task;
    ++task->Frame;
    ++task->Count;
    if (task->Paint && task->Paint->AutoReset) task->Paint->Reset();
    if (!DoTask) {
      task->Id = orvel::Id::Empty;
      break;
    }
    task->FrameChecker().Init(*task);
    // Taken before the call: false here and children afterwards means the callback just made them.
    // The extra pass raises Frame and Count once more.
    const bool hadChildren = !task->Childs.empty();
    bool finish = false;
    {
      auto clearing = sys::ScopeFailGuard([this] { pointer_ = nullptr; });
      try {
        DoTask(*this, *task, finish);
      } catch (const std::exception& e) {
        Log::Error(u"タスクの実行に失敗しました:" + task->ToString() + u" : " + sys::ExceptionText(e), nullptr);
        throw;
      }
    }
    if (finish) {
      task->Id = orvel::Id::Empty;
      break;
    }
    // Children the callback just made run at once, then the node again.
    if (hadChildren || task->Childs.empty()) break;
  }
  pointer_ = nullptr;
  return task->Id.Value == -1 && task->Childs.empty();
}

TaskPtr TaskController::Search(int32_t id) const {
  std::vector<TaskPtr> found;
  SearchChain(first_, id, found, false);
  return found.empty() ? nullptr : found.front();
}

std::vector<TaskPtr> TaskController::SearchAll(int32_t id) const {
  std::vector<TaskPtr> found;
  SearchChain(first_, id, found, true);
  return found;
}

TaskPtr TaskController::Last() const {
  TaskPtr t = first_;
  while (t && t->Next) t = t->Next;
  return t;
}

int32_t TaskController::GetTotal() const {
  int32_t n = 0;
  for (TaskPtr t = first_; t; t = t->Next) ++n;
  return n;
}

}  // namespace orvel::task
