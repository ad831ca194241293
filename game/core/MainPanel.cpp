#include "game/core/MainPanel.h"

#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/StringUtil.h"

namespace game::panel {

bool MainPanel::IsNameChar(char16_t c) {
  if (c == u'\b') return true;
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return false;
  // The line and paragraph separators break a line as a line feed does.
  if (c == 0x2028 || c == 0x2029) return false;
  return c != u'<';
}

bool MainPanel::IsName(const orvel::String& text) {
  if (text.IsNull()) return true;
  for (const char16_t c : text.View()) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

void MainPanel::ComponentAction(const std::shared_ptr<orvel::panel::Component>& c, int32_t type, int32_t param) {
  if (type != BUTTON_PRESSED || !btn || c != btn || !txtBox || IsName(txtBox->GetText())) {
    orvel::panel::MainPanel::ComponentAction(c, type, param);
    return;
  }
  auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_WARNING, u"ﾒｯｾｰｼﾞ");
  dialog->SetText(orvel::StringUtil::Replace(
      orvel::Language::TranslateText(u"システムの都合上 <0> は使えません", true), u"/ | < >"));
  if (orvel::Config::GUI_DIALOG.load()) {
    // The panel opens again, with the text typed, once the warning is read.
    const std::shared_ptr<orvel::panel::FepPanel> self = shared_from_this();
    dialog->Show([self](int32_t) { self->Start(); });
    return;
  }
  dialog->Show();
  ReStart();
}

}  // namespace game::panel
