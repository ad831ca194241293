// The deferred requests: queued with their finished address and body, kept
// in the service record and sent in order whenever a request has gone
// through or the game asks for it.

#include <algorithm>

#include "framework/io/net/Http.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/ErrorCode.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {
constexpr int32_t kLimitMax = 100;
constexpr int64_t kDayMs = 86400000;

int32_t Capped(int32_t limit) { return limit == -1 ? -1 : std::min(limit, kLimitMax); }
}  // namespace

void OrvelBase::ConnectAsync(const String& cgi, const ByteArray& send, int32_t count, int32_t day) {
  OrvelBase& ks = GetInstance();
  ConnectTask task;
  task.url = ks.MakeUrl(cgi, send);
  if (!send.IsNull()) {
    task.send = ByteArray(send.Length());
    for (int32_t i = 0; i < send.Length(); ++i) task.send[i] = send[i];
  }
  task.time = ClockTime::GetTime();
  task.count = 0;
  task.dayMax = Capped(day);
  task.countMax = Capped(count);
  bool dropped = false;
  {
    std::lock_guard lock(ks.stateLock_);
    // A service that stays away must not grow the queue, and the record
    // with it, without end: the oldest task gives way.
    if (ks.connectTaskList_.size() >= static_cast<size_t>(MAX_CONNECT_TASKS)) {
      ks.connectTaskList_.erase(ks.connectTaskList_.begin());
      dropped = true;
    }
    ks.connectTaskList_.push_back(std::move(task));
  }
  if (dropped) Log::Info(String(u"deferred request queue full: the oldest request is dropped"), nullptr);
}

int32_t OrvelBase::GetAsyncConnectNum() {
  // The list's own lock only: a run holds its lock while it sends, and the
  // UI thread, which reads the count, is the one a send waits for.
  std::lock_guard lock(stateLock_);
  return static_cast<int32_t>(connectTaskList_.size());
}

void OrvelBase::ExecuteConnectTask() {
  // Offline nothing is sent: the queue waits for a start online.
  if (!IsLogin() || OfflineMode()) return;
  std::lock_guard run(executeConnectTaskLock_);
  while (true) {
    ConnectTask task;
    {
      std::lock_guard lock(stateLock_);
      if (connectTaskList_.empty()) return;
      task = connectTaskList_.front();
      connectTaskList_.erase(connectTaskList_.begin());
    }
    // The count stays within the record's byte: a task without a count
    // limit keeps its attempts at the cap.
    const bool counted = task.count < kLimitMax;
    if (counted) ++task.count;
    String address = task.url;
    if (!address.Contains(u"&userid=")) address = address + u"&userid=" + GetUserId();
    try {
      HttpConnect(address, task.send, true);
      continue;
    } catch (const std::exception& e) {
      // The address is not logged: its query belongs to the request.
      Log::Info(String(u"deferred request failed"), e);
    }
    std::lock_guard lock(stateLock_);
    if (Http::GetErrorCode() == ErrorCode::ERROR_MAINTENANCE) {
      if (counted) --task.count;
      connectTaskList_.insert(connectTaskList_.begin(), std::move(task));
      return;
    }
    const int64_t days = (ClockTime::GetTime() - task.time) / kDayMs;
    const bool dayOk = task.dayMax == -1 || days < task.dayMax;
    const bool countOk = task.countMax == -1 || task.count < task.countMax;
    if (dayOk && countOk) connectTaskList_.push_back(std::move(task));
    return;
  }
}

}  // namespace orvel
