/*
 * Shows a message with buttons and an optional link, either through the platform plugin, which
 * returns the answer directly, or through the framework's own form when GUI_DIALOG is on. The form
 * path is split in two: Start publishes the dialog as the current one and opens the form, and
 * Finish later collects the result, runs the callback and follows the link. SetText must come
 * before showing, since it fills both message and link.
 */
#include "framework/app/Dialog.h"

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/DialogForm.h"
#include "framework/graphics/Font.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {
std::mutex g_currentLock;
std::shared_ptr<Dialog> g_current;  // guarded by g_currentLock

// Strips leading and trailing characters up to U+0020.
String Trim(const String& s) {
  std::u16string_view v = s.View();
  while (!v.empty() && v.front() <= u' ') v.remove_prefix(1);
  while (!v.empty() && v.back() <= u' ') v.remove_suffix(1);
  return String(std::u16string(v));
}

String ReplaceAll(const String& text, std::u16string_view from, std::u16string_view to) {
  std::u16string s = text.Units();
  // Resuming after the inserted text keeps a replacement that contains the search text from being
  // replaced again. The search text must not be empty.
  for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::u16string::npos; pos += to.size()) {
    s.replace(pos, from.size(), to);
  }
  return String(std::move(s));
}
}  // namespace

Dialog::Dialog(int32_t type, const String& title)
    : type_(type), title_(Language::TranslateText(title, true)), font_(std::make_shared<Font>()) {}

void Dialog::SetText(const String& msg) {
  url_ = String();
  if (msg.IsNull() || msg.IsEmpty()) {
    msg_ = u"";
    return;
  }
  const int32_t tab = msg.IndexOf(u'\t');
  const String first = Trim(tab < 0 ? msg : msg.Substring(0, tab));
  msg_ = ReplaceAll(Language::TranslateText(first, true), u"<br>", u"\n");
  if (tab >= 0) {
    const String rest = msg.Substring(tab + 1);
    const int32_t next = rest.IndexOf(u'\t');
    url_ = Trim(next < 0 ? rest : rest.Substring(0, next));
  }
}

String Dialog::joinedButtons() const {
  if (cmds_.IsNull()) return String();
  std::u16string joined;
  for (int32_t i = 0; i < cmds_.Length(); ++i) {
    if (i > 0) joined += u',';
    // A null caption still leaves its empty slot, so later buttons keep their positions: A, null,
    // B becomes "A,,B".
    if (!cmds_[i].IsNull()) joined += cmds_[i].Units();
  }
  return String(std::move(joined));
}

int32_t Dialog::ShowSelection() {
  if (Config::GUI_DIALOG.load()) {
    // Drops a callback left by an earlier Show, which Finish would otherwise run. The -1 returned
    // here means not answered yet.
    onFinishMethod_ = nullptr;
    Start();
    return -1;
  }
  if (Config::PRINT.load()) Log::Info(u"Dialog[" + title_ + u"] " + msg_, nullptr);
  result_ = OrvelPlugin::ShowDialog(type_, title_, msg_, joinedButtons());
  // Off the device the answer is OK without any player having seen the
  // dialog, so only a device's answer may open the link.
  if (OrvelPlugin::IsDevicePlatform()) openLink(result_);
  // The key that closed a dialog must not reach the game.
  IApplication::RunOnUiThread([] { Canvas::GetInstance().ClearKeyBuffer(); }, true);
  return result_;
}

void Dialog::Show(OnFinishMethod onFinish) {
  if (Config::GUI_DIALOG.load()) {
    onFinishMethod_ = std::move(onFinish);
    Start();
    return;
  }
  const int32_t result = ShowSelection();
  if (onFinish) onFinish(result);
}

void Dialog::Start() {
  {
    std::lock_guard lock(g_currentLock);
    // Holds the dialog alive while the form is open, even if the caller drops its pointer; it must
    // therefore already be owned by a shared_ptr.
    g_current = shared_from_this();
  }
  result_ = -1;
  DialogForm::Start(type_, title_, msg_, joinedButtons());
}

void Dialog::Finish() {
  result_ = DialogForm::GetResult();
  {
    std::lock_guard lock(g_currentLock);
    // A newer dialog stays current. This may release the last stored reference, so the caller of
    // Finish must hold its own, as members are read below.
    if (g_current.get() == this) g_current.reset();
  }
  // Runs outside the lock, because a callback that starts another dialog takes it again.
  if (onFinishMethod_) onFinishMethod_(result_);
  openLink(result_);
}

void Dialog::openLink(int32_t answer) const {
  if (String::IsNullOrEmpty(url_) || (answer != BUTTON_OK && answer != BUTTON_YES)) return;
  if (!IsOpenableLink(url_)) {
    Log::Info(u"Dialog: link refused: " + url_, nullptr);
    return;
  }
  Canvas::OpenBrowser(url_);
}

bool Dialog::IsOpenableLink(const String& url) {
  if (String::IsNullOrEmpty(url)) return false;
  std::u16string lower;
  for (const char16_t c : url.View()) {
    // One blank or control character anywhere refuses the whole link.
    if (c <= u' ' || c == 0x7F) return false;
    lower += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  }
  const std::u16string_view v(lower);
  for (const std::u16string_view web : {std::u16string_view(u"http://"), std::u16string_view(u"https://")}) {
    if (v.starts_with(web)) {
      const std::u16string_view rest = v.substr(web.size());
      // A host comes first.
      return !rest.empty() && rest.front() != u'/' && rest.front() != u'?' && rest.front() != u'#';
    }
  }
  return v.starts_with(u"market://") && v.size() > 9;
}

bool Dialog::AskConnectionRetry(const String& text) {
  const bool japanese = Language::Japanese();
  const String title = japanese ? String(u"接続確認") : String(u"Connection");
  // The form cannot answer synchronously, so a plain error is shown and the caller is told not to
  // retry.
  if (Config::GUI_DIALOG.load()) {
    auto dialog = std::make_shared<Dialog>(DIALOG_ERROR, title);
    dialog->SetText(text);
    dialog->ShowSelection();
    return false;
  }
  auto question = std::make_shared<Dialog>(DIALOG_YESNO, title);
  question->SetText(text);
  question->SetButtons(StringUtil::Split(japanese ? String(u"再接続,中止") : String(u"Retry,Cancel"), u","));
  return question->ShowSelection() == BUTTON_YES;
}

std::shared_ptr<Dialog> Dialog::Current() {
  std::lock_guard lock(g_currentLock);
  return g_current;
}

}  // namespace orvel
