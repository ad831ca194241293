// The text-entry panels of the plug-in facade.

#include <mutex>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/OrvelPluginDetail.h"
#include "framework/platform/util/Dialog.h"
#include "framework/platform/util/StringUtil.h"

namespace orvel {

namespace {

// The arguments of the last started panel.
struct FepArguments {
  std::mutex mutex;
  String title;
  String text;
  int32_t mode = 0;
  String positive;
  String negative;
  int32_t maxLength = 0;
};

FepArguments& Fep() {
  static FepArguments f;
  return f;
}

IApplication* App() { return IApplication::GetCurrentApp(); }

using D = OrvelPluginDetail;

// The editor's external dialog program; none when it gives no answer.
StringArray EditorInput(const String& title, const String& text, const String& positive, const String& negative) {
  return native::util::Dialog::ShowOmbraDialog({u"input", title, text, positive, negative});
}

}  // namespace

bool OrvelPlugin::CheckNgWord(const String& /*text*/) { return false; }

StringArray OrvelPlugin::ShowFepPanel(const String& title, const String& text, int32_t mode, const String& positive,
                                      const String& negative, int32_t maxLength) {
  if (IApplication* app = App()) app->Deactivate();
  if (Config::GUI_INPUTPANEL.load()) {
    throw sys::InvalidOperationException(u"\t\t<<< DA ME DEATH >>>\tCustom Keyboard Change! [A]\t\t");
  }
  if (IsDevicePlatform()) {
    return D::OnUi([&] {
      return native::util::StringUtil::GetStrArray(
          D::Utility<String>(u"showInputPanel", {title, text, mode, positive, negative, maxLength}));
    });
  }
  if (Config::APPLI_TYPE.load() == Config::APPLITYPE_IPHONE && !Config::OMBRA_EDITOR.load()) {
    return StringArray::From(std::vector<String>{text, text});
  }
  return EditorInput(title, text, positive, negative);
}

void OrvelPlugin::StartFepPanel(const String& title, const String& text, int32_t mode, const String& positive,
                                const String& negative, int32_t maxLength) {
  {
    std::lock_guard lock(Fep().mutex);
    Fep().title = title;
    Fep().text = text;
    Fep().mode = mode;
    Fep().positive = positive;
    Fep().negative = negative;
    Fep().maxLength = maxLength;
  }
  if (!Config::GUI_INPUTPANEL.load()) {
    if (IsDevicePlatform()) {
      D::OnUi([&] { D::Utility(u"startInputPanel", {title, text, mode, positive, negative, maxLength}); });
    }
    return;
  }
  IApplication::RunOnUiThread(
      [&] {
        if (IApplication* app = App()) app->StartGUI_Input(title, text, mode, positive, negative);
      },
      true);
}

bool OrvelPlugin::IsFepPanelFinish() {
  if (!Config::GUI_INPUTPANEL.load()) {
    if (IsDevicePlatform()) return D::OnUi([] { return D::Utility<bool>(u"isInputPanelFinish"); });
    return true;
  }
  bool finished = true;
  IApplication::RunOnUiThread(
      [&finished] {
        if (IApplication* app = App()) finished = app->IsEndGUI();
      },
      true);
  return finished;
}

StringArray OrvelPlugin::GetFepPanelResult() {
  if (!Config::GUI_INPUTPANEL.load()) {
    if (IsDevicePlatform()) {
      return D::OnUi(
          [] { return native::util::StringUtil::GetStrArray(D::Utility<String>(u"getInputPanelResult")); });
    }
    if (Config::APPLI_TYPE.load() == Config::APPLITYPE_IPHONE && !Config::OMBRA_EDITOR.load()) return StringArray();
    FepArguments& f = Fep();
    std::lock_guard lock(f.mutex);
    return EditorInput(f.title, f.text, f.positive, f.negative);
  }
  StringArray result(2);
  IApplication::RunOnUiThread(
      [&result] {
        IApplication* app = App();
        if (app != nullptr && app->GetGUI_Result() == 1) {
          result[0] = app->GetGUI_InputText();
          result[1] = app->GetGUI_InputText();
        }
      },
      true);
  return result;
}

}  // namespace orvel
