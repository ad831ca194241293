// The language selection panel of the platform facade.

#include <vector>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/forms/LanguageSelectForm.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/OrvelPluginDetail.h"
#include "framework/platform/util/Dialog.h"
#include "framework/platform/util/StringUtil.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

namespace {

using D = OrvelPluginDetail;

// UI thread only.
struct LanguagePanel {
  std::shared_ptr<LanguageSelectForm> languageDialog;  // pushed by the last start, until its result is taken
  StringArray languageResults;                          // the result last taken from that screen
  StringArray langPanelResult;                          // the editor dialog's answer
};

LanguagePanel& Panel() {
  static LanguagePanel panel;
  return panel;
}

String Joined(const StringArray& titles) {
  if (titles.IsNull()) return String(u"");
  std::u16string out;
  for (int32_t i = 0; i < titles.Length(); ++i) {
    if (i > 0) out += u',';
    if (!titles[i].IsNull()) out += titles[i].Units();
  }
  return String(std::move(out));
}

}  // namespace

void OrvelPlugin::StartLanguagePanel(const StringArray& languages, int32_t index, const String& customPackLocation,
                                     int32_t mode) {
  _startLanguagePanel(languages, index, customPackLocation, mode);
  Language::SaveNewLanguage();
}

void OrvelPlugin::_startLanguagePanel(const StringArray& languages, int32_t index, const String& customPackLocation,
                                      int32_t mode) {
  D::OnUi([&] {
    IApplication* app = IApplication::GetCurrentApp();
    if (app) app->Deactivate();
    if (Config::FORM_LANGUAGESELECT.load()) {
      auto form = std::make_shared<LanguageSelectForm>(languages, index, customPackLocation);
      Panel().languageDialog = form;
      Panel().languageResults = StringArray();
      FormManagerBase* fm = app ? app->GetFormManager() : FormManagerBase::GetInstance();
      if (fm) fm->Push(form);
      return;
    }
    if (!IsDevicePlatform()) {
      Panel().langPanelResult = native::util::Dialog::ShowOmbraDialog(
          {String(u"lang"), Joined(languages), JString::ValueOf(index), customPackLocation, JString::ValueOf(mode)});
      return;
    }
    D::Utility(u"startLanguagePanel", {languages, index, customPackLocation, mode});
  });
}

bool OrvelPlugin::IsLanguagePanelFinish() {
  return D::OnUi([] {
    if (Config::FORM_LANGUAGESELECT.load()) return true;
    if (Config::BUILD_TYPE.load() == Config::BUILDTYPE_HATCH) return true;
    if (IsDevicePlatform()) return D::Utility<bool>(u"isLanguagePanelFinish");
    return true;
  });
}

StringArray OrvelPlugin::GetLanguagePanelResult() {
  return D::OnUi([] {
    LanguagePanel& panel = Panel();
    if (Config::FORM_LANGUAGESELECT.load()) {
      if (!panel.languageDialog) return StringArray(2);
      panel.languageResults = panel.languageDialog->GetResults();
      panel.languageDialog = nullptr;
      return panel.languageResults;
    }
    if (!IsDevicePlatform()) return panel.langPanelResult;
    return native::util::StringUtil::GetStrArray(D::Utility<String>(u"getLanguagePanelResult"));
  });
}

void OrvelPlugin::ResetLanguagePanelForTest() { Panel() = LanguagePanel(); }

}  // namespace orvel
