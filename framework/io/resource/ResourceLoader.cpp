/*
 * Runs a queue of loading tasks on one background worker while the calling thread polls for the
 * end. A task is keyed by its name or, without one, by the field it fills, and adding another with
 * the same key replaces the queued one in place. The worker writes a task's outcome into the task
 * itself, where Progress and the waiting loop read it. Failures are kept there too and raised in
 * the caller once the whole queue has run.
 */
#include "framework/io/resource/ResourceLoader.h"

#include "engine/sys/Exception.h"
#include "engine/sys/ThreadPool.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

namespace {

// The read-only store of packaged resource records.
constexpr int32_t RESOURCE_STORE = 1;
constexpr int32_t M3D_VERSION = 3;
constexpr int32_t POLL_MILLIS = 10;

}  // namespace

// For "a.b.Pack" the last dot is at 3 and the scan back stops at 2, which gives "b". A text
// without a dot, or with nothing before or after the last one, gives "this".
String FieldSelector::OwnerText() const {
  // The text matched by ([^.]+)\.[^.]+$ : the identifier before the last dot.
  const String fallback(u"this");
  if (text_.IsNull()) return fallback;
  const int32_t last = text_.LastIndexOf(u'.');
  if (last <= 0 || last + 1 >= text_.Length()) return fallback;
  int32_t start = last;
  while (start > 0 && text_[start - 1] != u'.') --start;
  if (start == last) return fallback;
  return text_.Substring(start, last - start);
}

LoadTask::LoadTask(FieldSlot fieldInfo, int32_t resRecord, std::shared_ptr<void> obj, PackPtr res)
    : Object(std::move(obj)), FieldInfo(fieldInfo), ResRecord(resRecord), Resource(std::move(res)) {}

LoadTask::LoadTask(FieldSlot fieldInfo, const String& resDirectory, std::shared_ptr<void> obj, PackPtr res)
    : Object(std::move(obj)), FieldInfo(fieldInfo), ResDirectory(resDirectory), Resource(std::move(res)) {}

LoadTask::LoadTask(TaskMethod method, const String& name) : Name(name), Method(std::move(method)) {}

void LoadTask::Execute() {
  if (!FieldInfo) {
    if (Method) Method(Name);
    return;
  }
  if (*FieldInfo.Field) return;  // already holds a pack
  // A new pack (default list files) only when one is really loaded.
  PackPtr pack = Resource ? Resource : std::make_shared<ResourceManager>();
  // -1 is the default of ResRecord, which the folder constructor leaves as it is, so it selects
  // the folder. The field is written only after Load returns: a load that throws leaves it empty.
  if (ResRecord == -1) {
    pack->Load(ResDirectory, M3D_VERSION);
  } else {
    pack->Load(RecordStore::ReadRecord(RESOURCE_STORE, ResRecord), M3D_VERSION);
  }
  *FieldInfo.Field = pack;
}

void LoadTask::_run() {
  try {
    Execute();
    _setState(States::Complete);
  } catch (const std::exception&) {
    // Stored before the state changes: the release store in _setState pairs with the acquire load
    // in State, so a caller that sees Failure also sees the error.
    error_ = std::current_exception();
    _setState(States::Failure);
  } catch (const sys::ThreadAbortException&) {
    // Handed to the waiting caller, whose own sleep ends the same way.
    error_ = std::current_exception();
    _setState(States::Failure);
  }
}

FieldSlot ResourceLoader::GetField(const FieldOwner& obj, const FieldSelector& e) {
  if (e.static_) return FieldSlot{e.static_};
  if (!e.member_) throw sys::Exception(String("見つかりません"));
  if (!obj.Ptr) throw sys::Exception(e.OwnerText() + String(" を引数 obj に渡して下さい。"));
  if (obj.Type == nullptr || *obj.Type != *e.ownerType_) throw sys::Exception(String("見つかりません"));
  return FieldSlot{e.member_(obj.Ptr.get())};
}

void ResourceLoader::Add(LoadTask::TaskMethod method, const String& name) {
  Add(std::make_shared<LoadTask>(std::move(method), name));
}

void ResourceLoader::Add(const FieldSelector& e, const String& resName, FieldOwner obj) {
  const FieldSlot slot = GetField(obj, e);
  Add(std::make_shared<LoadTask>(slot, resName, e.IsStatic() ? nullptr : obj.Ptr, nullptr));
}

void ResourceLoader::Add(const FieldSelector& e, int32_t resRecord, FieldOwner obj, PackPtr res) {
  const FieldSlot slot = GetField(obj, e);
  Add(std::make_shared<LoadTask>(slot, resRecord, e.IsStatic() ? nullptr : obj.Ptr, std::move(res)));
}

void ResourceLoader::Add(std::shared_ptr<LoadTask> task) {
  if (!task) throw sys::ArgumentNullException(u"task");
  const bool byName = !task->Name.IsNull();
  for (auto& queued : tasks_) {
    const bool same = byName ? (!queued->Name.IsNull() && queued->Name == task->Name)
                             : (queued->Name.IsNull() && queued->FieldInfo == task->FieldInfo);
    if (same) {
      queued = std::move(task);
      return;
    }
  }
  tasks_.push_back(std::move(task));
}

int32_t ResourceLoader::Progress() const {
  if (tasks_.empty()) return 0;
  int64_t complete = 0;
  for (const auto& t : tasks_) {
    if (t->State() == LoadTask::States::Complete) ++complete;
  }
  // Rounds down, so 2 of 3 gives 66; a failed task does not count as complete.
  const int64_t percent = complete * 100 / static_cast<int64_t>(tasks_.size());
  return static_cast<int32_t>(percent > 100 ? 100 : percent);
}

void ResourceLoader::StartLoading() {
  auto& pool = sys::ThreadPool::Shared();
  pool.SetMaxThreads(1);  // one worker: the tasks run one after another, in list order
  const auto tasks = tasks_;
  for (const auto& task : tasks) {
    if (task->State() == LoadTask::States::Complete) continue;
    task->error_ = nullptr;
    // Set before the task is queued: the waiting loop ends when no task is Loading, so a task
    // still at None would not be waited for. Tasks that failed in an earlier run come through here
    // again.
    task->_setState(LoadTask::States::Loading);
    pool.QueueUserWorkItem([task] { task->_run(); });
  }
  for (;;) {
    bool loading = false;
    for (const auto& task : tasks) {
      if (task->State() == LoadTask::States::Loading) {
        loading = true;
        break;
      }
    }
    if (!loading) break;
    JThread::Sleep(POLL_MILLIS);
  }
  // Reached only when every task has ended, so one failure does not stop the tasks behind it.
  for (const auto& task : tasks) {
    if (task->State() == LoadTask::States::Failure) std::rethrow_exception(task->error_);
  }
}

}  // namespace orvel
