/*
 * Hands a panel's texts to the platform's input panel and turns the answer into a ComponentAction
 * call. Start and Update spread this over frames, while Show does it in one call; both routes end
 * in answer. The current panel is the shared state, and a mutex guards its reads and writes.
 */
#include "framework/platform/panel/FepPanel.h"

#include <mutex>

#include "framework/app/Config.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/Log.h"

namespace orvel::panel {

namespace {

std::mutex g_currentLock;
std::shared_ptr<FepPanel> g_current;  // guarded by g_currentLock

void SetCurrentPanel(std::shared_ptr<FepPanel> panel) {
  std::lock_guard lock(g_currentLock);
  g_current = std::move(panel);
}

String TextOf(const std::shared_ptr<Label>& label) { return label ? label->GetText() : String(); }
String TextOf(const std::shared_ptr<TextBox>& box) { return box ? box->GetText() : String(); }
String TextOf(const std::shared_ptr<Button>& button) { return button ? button->GetLabel() : String(); }

}  // namespace

std::shared_ptr<FepPanel> FepPanel::Current() {
  std::lock_guard lock(g_currentLock);
  return g_current;
}

void FepPanel::ResetForTest() { SetCurrentPanel(nullptr); }

void FepPanel::Add(const std::shared_ptr<Component>& c) {
  if (!c) return;
  if (auto label = std::dynamic_pointer_cast<Label>(c)) {
    label_ = std::move(label);
  } else if (auto box = std::dynamic_pointer_cast<TextBox>(c)) {
    text_ = std::move(box);
  } else if (auto button = std::dynamic_pointer_cast<Button>(c)) {
    (btn1_ ? btn2_ : btn1_) = std::move(button);
  }
}

void FepPanel::Start() {
  // shared_from_this needs a shared_ptr that already owns the panel, so Start cannot run in a
  // constructor or on a stack object.
  SetCurrentPanel(shared_from_this());
  // With the editor setting on, the first Update lowers this to 1 and returns; the second reaches
  // 0 and asks the platform.
  delay_ = 2;
  OrvelPlugin::StartFepPanel(TextOf(label_), TextOf(text_), text_ ? text_->GetInputMode() : TextBox::KANA,
                             TextOf(btn1_), TextOf(btn2_), text_ ? text_->GetMaxLength() : 0);
}

bool FepPanel::Update() {
  // The editor's panel answers a frame late.
  if (Config::OMBRA_EDITOR.load() && --delay_ > 0) return false;
  if (!OrvelPlugin::IsFepPanelFinish()) return false;
  {
    // Clears the entry only if it is still this panel, so another one made current stays. The lock
    // must end before answer, whose handler may call Start and take the same non-recursive mutex.
    std::lock_guard lock(g_currentLock);
    if (g_current.get() == this) g_current.reset();
  }
  answer(OrvelPlugin::GetFepPanelResult());
  return true;
}

void FepPanel::Show() {
  if (Config::PRINT.load()) {
    Log::Println(
        u"入力パネルはiPhone対応に向けて処理をブロックさせず、tfw.paenl.MainPanel.Show() "
        u"の第二引数にイベントハンドラを指定する方式に書き換えてください。");
  }
  answer(OrvelPlugin::ShowFepPanel(TextOf(label_), TextOf(text_), text_ ? text_->GetInputMode() : TextBox::KANA,
                                   TextOf(btn1_), TextOf(btn2_), text_ ? text_->GetMaxLength() : 0));
}

void FepPanel::answer(const StringArray& result) {
  const bool complete = !result.IsNull() && result.Length() >= 2;
  // The box takes the typed text before the handler runs, even when entry 0 is null and the
  // negative button is reported.
  if (complete && text_) text_->SetText(result[1]);
  const bool positive = complete && !result[0].IsNull();
  // The handler may start the panel again, which keeps it alive.
  const std::shared_ptr<FepPanel> self = shared_from_this();
  ComponentAction(positive ? std::static_pointer_cast<Component>(btn1_) : std::static_pointer_cast<Component>(btn2_),
                  BUTTON_PRESSED, 0);
}

bool FepPanel::IsSimpleChara(char16_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F); }

int32_t FepPanel::GetStringLength(const String& s) {
  if (s.IsNull()) return 0;
  int32_t n = 0;
  // "AB山" gives 1 + 1 + 2 = 4. Counting is by UTF-16 unit, so a surrogate pair adds 4.
  for (const char16_t c : s.View()) n += IsSimpleChara(c) ? 1 : 2;
  return n;
}

}  // namespace orvel::panel
