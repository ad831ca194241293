// The facade's advertising id, identity texts and folder helpers, and the
// members of services this platform does not have.

#include <filesystem>

#include "engine/device/SystemInfo.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/FolderCopy.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/OrvelPluginDetail.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

using D = OrvelPluginDetail;
namespace fs = std::filesystem;

namespace {

void LogPrinting(const String& text) {
  if (Config::PRINT.load()) Log::Info(text, nullptr);
}

}  // namespace

void OrvelPlugin::StartAdvertisingId() {
  D::Queued([] {
    if (IsDevicePlatform()) D::Utility(u"startAdvertisingId");
  });
}

int32_t OrvelPlugin::CheckAdvertisingId() {
  return D::Queued([] {
    if (!IsDevicePlatform()) return 0;
    return D::Utility<int32_t>(u"checkAdvertisingId");
  });
}

String OrvelPlugin::GetAdvertisingId() {
  return D::Queued([] {
    if (IsDevicePlatform()) return D::Utility<String>(u"getAdvertisingId");
    if (Config::OMBRA_EDITOR.load()) return engine::SystemInfo::DeviceName();
    return String(u"");
  });
}

String OrvelPlugin::GetDT(const String& dateFormat) {
  const String text = JCalendar::GetInstance()->GetString(dateFormat);
  LogPrinting(u"GetDT[" + text + u"]");
  return text;
}

String OrvelPlugin::GetPF() {
  LogPrinting(u"GetPF[android]");
  return String(u"android");
}

String OrvelPlugin::GetPFUID() {
  LogPrinting(u"GetPFUID[ (null) ]");
  return String();
}

bool OrvelPlugin::ExistsSaveDirectory(const String& dirName) {
  std::error_code ec;
  return fs::is_directory(fs::path((IApplication::GetPersistentDataPath() + u"/" + dirName).ToUtf8()), ec);
}

void OrvelPlugin::CopyDirectory(const String& src, const String& dst) {
  // The copy takes the destination's place only when complete.
  FolderCopy::ReplaceTree(fs::path(src.ToUtf8()), fs::path(dst.ToUtf8()));
}

void OrvelPlugin::AchievementResetAll() {
  Log::Info(u"AchievementResetAll failed", nullptr);
  Log::Info(u"[AchievementResetAll]End", nullptr);
}

}  // namespace orvel
