// The application component's permission requests: the request counter,
// the records waiting for the player's answer, and the answers.

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/platform/OrvelPlugin.h"

namespace orvel {

namespace {

void InfoDialog(const String& title, const String& message) {
  auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_INFO, title);
  dialog->SetText(message);
  dialog->ShowSelection();
}

}  // namespace

String IApplication::GetPermissionName(int32_t p) {
  if (p == static_cast<int32_t>(Permissions::WRITE_EXTERNAL_STORAGE))
    return String(u"android.permission.WRITE_EXTERNAL_STORAGE");
  return String(u"");
}

String IApplication::GetPermissionRequestKey(const String& permissionName) {
  const int32_t dot = permissionName.LastIndexOf(u'.');
  return u"REQUEST_" + (dot < 0 ? permissionName : permissionName.Substring(dot + 1));
}

void IApplication::RequestPermission(Permissions permission, const String& message, bool reboot,
                                     OnRequestPermissionResult method) {
  RequestPermission(GetPermissionName(static_cast<int32_t>(permission)), message, reboot, std::move(method));
}

void IApplication::RequestPermission(const String& permissionName, const String& message, bool reboot,
                                     OnRequestPermissionResult method) {
  if (OrvelPlugin::HasPermission(permissionName)) {
    if (method) RunOnUiThread([&] { method(true); }, true);
    return;
  }
  if (!String::IsNullOrEmpty(permissionName)) {
    const String key = GetPermissionRequestKey(permissionName);
    bool askedBefore = false;
    RunOnUiThread(
        [&] {
          const int32_t n = engine::PreferenceStore::GetInt(key, 1);
          engine::PreferenceStore::SetInt(key, n + 1);
          engine::PreferenceStore::Save();
          askedBefore = n > 1;
        },
        true);
    if (askedBefore && OrvelPlugin::CheckPermissionConfirmAfter(permissionName)) {
      if (method) {
        RunOnUiThread(
            [&] {
              if (method(false)) ShowPermissionError(permissionName, message);
            },
            true);
      }
      return;
    }
  }
  if (!message.IsNull()) RunOnUiThread([&] { InfoDialog(u"確認", message); }, true);
  {
    std::lock_guard lock(permissionLock_);
    requestPermissionTable_.push_back({permissionName, reboot, false, std::move(method)});
  }
  OrvelPlugin::RequestPermission2(permissionName);
}

void IApplication::OnPermit(const String& permissionName) { permissionAnswered(permissionName, true); }

void IApplication::OnNotPermit(const String& permissionName) { permissionAnswered(permissionName, false); }

void IApplication::permissionAnswered(const String& permissionName, bool permitted) {
  RequestPermissionRecord record;
  {
    std::lock_guard lock(permissionLock_);
    (permitted ? lastPermitPermissionName_ : lastNotPermitPermissionName_) = permissionName;
    auto it = std::find_if(requestPermissionTable_.begin(), requestPermissionTable_.end(),
                           [&](const RequestPermissionRecord& r) { return r.name_ == permissionName; });
    if (it == requestPermissionTable_.end()) return;
    record = std::move(*it);
    requestPermissionTable_.erase(it);
  }
  if (permitted) {
    if (record.method_) record.method_(true);
    if (!record.reboot_ && !record.alwaysReboot_) return;
    auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_INFO, String(u"確認"));
    dialog->SetText(u"アプリを再起動してください。");
    if (Config::GUI_DIALOG.load()) {
      dialog->Show([this](int32_t) { restartAfterPermission(); });
    } else {
      dialog->ShowSelection();
      restartAfterPermission();
    }
    return;
  }
  if (record.method_ && record.method_(false)) ShowPermissionError(permissionName, String());
  if (record.alwaysReboot_) restartAfterPermission();
}

void IApplication::restartAfterPermission() {
  FormManagerBase* fm = GetFormManager();
  if (fm) fm->RemoveAllForms();
  // With forms left, the frame update's termination check ends the
  // application once they are gone.
  if (!fm || fm->GetFormsNum() == 0) Terminate();
}

void IApplication::ShowPermissionError(const String& /*permissionName*/, const String& message) {
  if (!message.IsNull()) {
    InfoDialog(u"確認", message);
    OrvelPlugin::ShowDetailsSettings();
  } else {
    InfoDialog(u"ｴﾗｰ", u"アプリ情報>権限から権限を許可して頂く必要があります。");
  }
}

String IApplication::GetLastPermitPermissionName() const {
  std::lock_guard lock(permissionLock_);
  return lastPermitPermissionName_;
}

String IApplication::GetLastNotPermitPermissionName() const {
  std::lock_guard lock(permissionLock_);
  return lastNotPermitPermissionName_;
}

}  // namespace orvel
