#include "framework/service/LobiManager.h"

#include <mutex>

#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/IntentUtil.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

std::mutex& InstanceLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<LobiManager>& Instance() {
  static std::shared_ptr<LobiManager> instance;
  return instance;
}

}  // namespace

LobiManager::LobiManager() {
  const JLocalePtr locale = JLocale::GetDefault();
  country_ = locale != nullptr ? locale->GetCountry() : String(u"");
}

LobiManager* LobiManager::GetInstance() {
  std::lock_guard lock(InstanceLock());
  return Instance().get();
}

void LobiManager::SetInstance(std::shared_ptr<LobiManager> manager) {
  std::lock_guard lock(InstanceLock());
  Instance() = std::move(manager);
}

bool LobiManager::IsEnabled() { return IsGlobal() || (!country_.IsNull() && country_ == String(u"JP")); }

ByteArray LobiManager::WriteSendData(int32_t type, int32_t number) {
  auto os = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteInt(os, Config::PID.load());
  StreamUtil::WriteLong(os, int64_t{number});
  if (type == TYPE_RANKING) {
    const std::vector<std::vector<int64_t>> rows = GetScoreList();
    StreamUtil::WriteInt(os, static_cast<int32_t>(rows.size()));
    for (const auto& row : rows) {
      StreamUtil::WriteInt(os, static_cast<int32_t>(row.size()));
      for (const int64_t v : row) StreamUtil::WriteLong(os, v);
    }
  }
  return os->ToByteArray();
}

void LobiManager::Open(int32_t type, int32_t number) {
  if (!IsEnabled()) return;
  OrvelBase::GetInstance().SaveAll();
  const String data = IntentUtil::PackSendData(WriteSendData(type, number));
  try {
    OrvelPlugin::LaunchLobi(data, type, number);
  } catch (const std::exception& e) {
    // Nothing else to do: the player stays in the game.
    Log::Info(u"LobiManager: Open Lobi failed.", e);
  }
}

}  // namespace orvel
