// The text-entry panels of the plug-in facade.

#include <mutex>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"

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

}  // namespace

bool OrvelPlugin::CheckNgWord(const String& /*text*/) { return false; }

StringArray OrvelPlugin::ShowFepPanel(const String& /*title*/, const String& text, int32_t /*mode*/,
                                      const String& /*positive*/, const String& /*negative*/,
                                      int32_t /*maxLength*/) {
  if (IApplication* app = App()) app->Deactivate();
  if (Config::GUI_INPUTPANEL.load()) {
    throw sys::InvalidOperationException(u"\t\t<<< DA ME DEATH >>>\tCustom Keyboard Change! [A]\t\t");
  }
  if (Config::APPLI_TYPE.load() == Config::APPLITYPE_IPHONE && !Config::OMBRA_EDITOR.load()) {
    return StringArray::From(std::vector<String>{text, text});
  }
  return StringArray();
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
  if (!Config::GUI_INPUTPANEL.load()) return;
  IApplication::RunOnUiThread(
      [&] {
        if (IApplication* app = App()) app->StartGUI_Input(title, text, mode, positive, negative);
      },
      true);
}

bool OrvelPlugin::IsFepPanelFinish() {
  if (!Config::GUI_INPUTPANEL.load()) return true;
  bool finished = true;
  IApplication::RunOnUiThread(
      [&finished] {
        if (IApplication* app = App()) finished = app->IsEndGUI();
      },
      true);
  return finished;
}

StringArray OrvelPlugin::GetFepPanelResult() {
  if (!Config::GUI_INPUTPANEL.load()) return StringArray();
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
