// The usage counters: named counts kept in the client's record until the
// service has taken them.

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/util/Log.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Adds to the first counter of that name, else appends one while the list
// has room in the record's signed count byte.
bool AddCount(std::vector<OrvelBase::AccessCount>& list, const String& name, int64_t value) {
  for (OrvelBase::AccessCount& c : list) {
    if (c.name_ == name) {
      c.value_ = SaturatingAdd(c.value_, value);
      return true;
    }
  }
  if (static_cast<int32_t>(list.size()) >= OrvelBase::MAX_COUNTERS) return false;
  list.push_back(OrvelBase::AccessCount{name, value});
  return true;
}

}  // namespace

String OrvelBase::AccessCount::ToString() const {
  return name_ + (value_ >= 0 ? u"+" : u"") + String(std::to_string(value_));
}

bool OrvelBase::AddAccessCount(int32_t kind, const String& name, int64_t value) {
  std::lock_guard lock(stateLock_);
  return AddCount(kind == ACCESSCOUNT_COMMON ? accessCounter_ : userCounter_, name, value);
}

std::vector<OrvelBase::AccessCount> OrvelBase::GetAccessCounts(int32_t kind) const {
  std::lock_guard lock(stateLock_);
  return kind == ACCESSCOUNT_COMMON ? accessCounter_ : userCounter_;
}

bool OrvelBase::AccessCounter(int32_t kind, const String& name, int64_t up, bool save) {
  const bool counted = AddAccessCount(kind, name, up);
  if (save) {
    try {
      Save();
    } catch (const std::exception&) {
      // The count stays in the lists and goes with the next save.
    }
  }
  return counted;
}

void OrvelBase::ConnectAccessCounter() {
  if (!IsLogin() || OfflineMode()) return;
  auto send = [this](std::vector<AccessCount> OrvelBase::*which, const String& script, bool withPackage) {
    std::vector<AccessCount> taken;
    {
      std::lock_guard lock(stateLock_);
      taken.swap(this->*which);
    }
    if (taken.empty()) return;
    String values(u"");
    for (const AccessCount& c : taken) values += (values.IsEmpty() ? String(u"") : String(u",")) + c.ToString();
    String cgi = script + MakeQuery(u"values", values);
    if (withPackage) cgi += MakeQuery(u"pkg", OrvelPlugin::GetPackageName());
    {
      sys::ScopeFailGuard putBack([&] {
        Log::Info(script + u": the counts wait for the next send", nullptr);
        // Counts made while the request was out join the ones set aside, so
        // none is lost.
        std::lock_guard lock(stateLock_);
        for (const AccessCount& c : this->*which) AddCount(taken, c.name_, c.value_);
        (this->*which) = std::move(taken);
      });
      HttpConnect(MakeUrl(cgi), ByteArray(), true);
    }
    Save();
  };
  send(&OrvelBase::accessCounter_, String(u"counter.php"), true);
  send(&OrvelBase::userCounter_, String(u"user_counter.php"), false);
}

}  // namespace orvel
