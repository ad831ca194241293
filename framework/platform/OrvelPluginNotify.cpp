// The facade's notifications, push registration, permissions and settings
// screens.

#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/OrvelPluginDetail.h"
#include "framework/runtime/lang/JSystem.h"

namespace orvel {

using D = OrvelPluginDetail;

namespace {

// A command of the plug-in without an answer, on the device only.
void Command(const char16_t* method, const JavaArgs& args = {}) {
  // The closure borrows method and args by reference, so it must have run before Command returns.
  // The device test sits inside it, next to the call it guards.
  D::Queued([&] {
    if (OrvelPlugin::IsDevicePlatform()) D::Utility(method, args);
  });
}

}  // namespace

void OrvelPlugin::SendNotification(int64_t delay, const String& text, const String& option) {
  D::Queued([&] {
    // The plug-in gets a moment, not a delay: 60000 asked at clock 1000000 is sent as 1060000. The
    // clock is read when the closure runs, so time spent queued is added to the delay.
    if (IsDevicePlatform()) D::Utility(u"sendNotification", {JSystem::CurrentTimeMillis() + delay, text, option});
  });
}

void OrvelPlugin::CancelNotifications(bool notify, bool ararm) {
  // With neither kind chosen there is nothing to cancel, and the queue is not entered.
  if (!notify && !ararm) return;
  Command(u"cancelNotifications", {notify, ararm});
}

String OrvelPlugin::GetGCMRegistrationId() {
  return D::Queued([] {
    if (!IsDevicePlatform()) return String();
    return D::Utility<String>(u"getGCMRegistrationId");
  });
}

void OrvelPlugin::SetGCMRegistrationId(const String& regId) { Command(u"setGCMRegistrationId", {regId}); }

bool OrvelPlugin::CheckPlayServices() {
  return D::Queued([] { return IsDevicePlatform() && D::Utility<bool>(u"checkPlayServices"); });
}

StringArray OrvelPlugin::GetNotificationData() {
  return D::Queued([] {
    if (!IsDevicePlatform()) return StringArray();
    return D::Utility<StringArray>(u"getNotificationData");
  });
}

StringArray OrvelPlugin::GetNotificationDataDirect() {
  return D::Queued([] {
    // Off the device this answers an array of length zero, where GetNotificationData answers a
    // default-constructed one. On the device both make the same plug-in call.
    if (!IsDevicePlatform()) return StringArray(0);
    return D::Utility<StringArray>(u"getNotificationData");
  });
}

void OrvelPlugin::RemoveNotificationData() { Command(u"removeNotificationData"); }

void OrvelPlugin::SetNotificationFilter(int32_t filterLevel) { Command(u"setNotificationFilter", {filterLevel}); }

int32_t OrvelPlugin::GetNotificationFilter() {
  return D::Queued([] {
    // Off the device the filter level reads as 0, whatever SetNotificationFilter was given.
    if (!IsDevicePlatform()) return 0;
    // The plug-in takes one argument, which is absent.
    return D::Utility<int32_t>(u"getNotificationFilter", {JavaValue{}});
  });
}

void OrvelPlugin::SetNotificationBackground(bool enable) { Command(u"setNotificationBackground", {enable}); }

void OrvelPlugin::StartNotificationEnableDialog() {
  D::Queued([] {});
}

void OrvelPlugin::RequestPermission(const String& permissionName, bool changeReboot) {
  // This request goes through the application object, not the plug-in, and is dropped when there
  // is no current application. RequestPermission2 is the one that asks the plug-in directly.
  if (IApplication* app = IApplication::GetCurrentApp())
    app->RequestPermission(permissionName, String(), changeReboot, nullptr);
}

void OrvelPlugin::RequestPermission2(const String& permissionName) {
  if (String::IsNullOrEmpty(permissionName)) return;
  Command(u"requestPermission", {permissionName});
}

bool OrvelPlugin::HasPermission(const String& permissionName) {
  // No permission named means none is needed, so the answer is true.
  if (String::IsNullOrEmpty(permissionName)) return true;
  // Off the device each permission counts as granted; the short circuit keeps the plug-in from
  // being asked.
  return D::Queued([&] { return !IsDevicePlatform() || D::Utility<bool>(u"hasPermission", {permissionName}); });
}

bool OrvelPlugin::CheckPermissionConfirmAfter(const String& permissionName) {
  // Here an empty name and a platform other than the device both give false, the opposite of
  // HasPermission.
  if (String::IsNullOrEmpty(permissionName)) return false;
  return D::Queued(
      [&] { return IsDevicePlatform() && D::Utility<bool>(u"checkPermissionConfirmAfter", {permissionName}); });
}

void OrvelPlugin::LaunchSetting() { Command(u"launchSetting"); }

void OrvelPlugin::ShowDetailsSettings() { Command(u"showDetailsSettings"); }

}  // namespace orvel
