/*
 * Runs the name entry from opening to result. Init builds the controls and limits, a Show overload
 * opens the panel, and ComponentAction receives the pressed button, cleans the text and passes it
 * to Check. A refused text leads to a warning and another round; an accepted or cancelled one sets
 * end_ and goes through finish. Init has to come before Show, since it creates the controls that
 * ComponentAction compares against.
 */
#include "framework/platform/panel/MainPanel.h"

#include <string>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Font.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel::panel {

namespace {

bool IsWhite(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Strips both ends only; units inside the text stay. The result is a view into the caller's text,
// which must outlive it.
std::u16string_view Trimmed(std::u16string_view v, bool (*strip)(char16_t)) {
  while (!v.empty() && strip(v.front())) v.remove_prefix(1);
  while (!v.empty() && strip(v.back())) v.remove_suffix(1);
  return v;
}

bool IsMark(char16_t c) { return c == u'\b'; }

std::u16string WithoutMarks(const String& s) {
  std::u16string out = s.IsNull() ? std::u16string() : s.Units();
  std::erase(out, u'\b');
  return out;
}

// The language code begins with "th" (any case).
bool IsThai(const String& code) {
  if (code.IsNull() || code.Length() < 2) return false;
  const std::u16string_view v = code.View();
  return (v[0] == u't' || v[0] == u'T') && (v[1] == u'h' || v[1] == u'H');
}

}  // namespace

MainPanel::MainPanel() = default;

MainPanel::MainPanel(const String& label, const String& defaultText, int32_t maxLength, int32_t inputMode,
                     const String& itemName) {
  Init(label, defaultText, maxLength, inputMode, itemName);
}

void MainPanel::Init(const String& label, const String& defaultText, int32_t maxLength, int32_t inputMode,
                     const String& itemName) {
  // Kept unshortened and with its end marks, so that an unchanged entry can return it as it was.
  originalText_ = defaultText;
  maxLength_ = maxLength;
  inputMode_ = inputMode;
  if (!itemName.IsNull()) itemName_ = itemName;
  // For other modes this overrides earlier SetEndMark and SetTrim calls, so callers who want
  // different values must set them after Init. KANA leaves both as they are.
  if (inputMode != TextBox::KANA) {
    endMark_ = false;
    trim_ = true;
  }
  const String ws = maxLength < 1 ? String() : String(std::u16string(static_cast<std::size_t>(maxLength), u'w'));
  // The cast drops the fraction: if the row of "w" measures 28, the limit is 36.4, stored as 36. A
  // maximum below 1 gives a limit of 0.
  maxWidth_ = static_cast<int32_t>(1.3 * GetStringWidth(ws));

  String shown = defaultText;
  if (!Language::Japanese() && !defaultText.IsNull()) {
    // The longest prefix that fits the width.
    int32_t n = 0;
    while (n < defaultText.Length() && GetStringWidth(defaultText.Substring(0, n + 1)) <= maxWidth_) ++n;
    shown = defaultText.Substring(0, n);
  }
  String title = label;
  if (Config::Platform() == Platforms::NSwitch) {
    const String code = Language::GetLanguageCode();
    if (code.IsNull() || IsThai(code)) title = u"Change Name";
  }
  lbl1 = std::make_shared<Label>(title);
  txtBox = std::make_shared<TextBox>(shown, 20, 1, 0);
  txtBox->SetInputMode(inputMode);
  txtBox->SetMaxLength(maxLength);
  btn = std::make_shared<Button>(u"決定");
  btn2 = std::make_shared<Button>(u"戻る");
  // Read back from the box, so this is the text as displayed: shortened to the width where needed
  // and without end marks. ComponentAction compares the entry with it to detect an unchanged one.
  defaultText_ = txtBox->GetText();
  // The order of the two buttons matters: Add makes the first one positive and the second
  // negative.
  Add(lbl1);
  Add(txtBox);
  Add(btn);
  Add(btn2);
}

void MainPanel::SetProhibition(const CharArray& words) {
  prohibition_.clear();
  if (words.IsNull()) return;
  for (int32_t i = 0; i < words.Length(); ++i) prohibition_.push_back(words[i]);
}

bool MainPanel::IsSupportsLanguage() {
  const String code = Language::GetLanguageCode();
  // A null code counts as supported here, whereas Init also replaces the title for a null code.
  return !(!code.IsNull() && Config::Platform() == Platforms::NSwitch && IsThai(code));
}

int32_t MainPanel::GetStringWidth(const String& str) {
  Font font;
  const int32_t width = str.IsNull() ? 0 : font.StringWidth(str);
  font.Dispose();
  return width;
}

// The tests run in sequence and a later failure overwrites an earlier code, so a text that is both
// too long and contains "';" reports TB_NG_SYMBOL2.
int32_t MainPanel::Check(const String& s) const {
  int32_t code = TB_OK;
  const bool japanese = Language::Japanese();
  if (maxLength_ > 3 && !japanese) {
    if (GetStringWidth(s) > maxWidth_) code = TB_NG_OVER;
  } else if (maxLength_ > 3) {
    // With a maximum of 14, seven "山" count 14 and pass, while eight count 16 and are refused.
    if (GetStringLength(s) > maxLength_) code = TB_NG_OVER;
  } else if (s.Length() > maxLength_) {
    code = TB_NG_OVER;
  }
  // Stands before the remaining tests so that it can cancel only the length code; a number with a
  // forbidden character is still refused.
  if (code == TB_NG_OVER && Config::DEBUG.load() && inputMode_ == TextBox::NUMBER) {
    Log::Println(u"文字数を超えましたが無視します　※デバッグ版");
    code = TB_OK;
  }
  for (const char16_t c : prohibition_) {
    if (s.IndexOf(c) >= 0) code = TB_NG_SYMBOL;
  }
  // Marks come off the ends first, then white space, so a text made of spaces followed by end
  // marks counts as empty.
  if (Trimmed(Trimmed(s.View(), IsMark), IsWhite).empty()) code = TB_NG_EMPTY;
  if (s.Contains(u"';")) code = TB_NG_SYMBOL2;
  // An entry equal to the original without its marks skips the word check, so a default name is
  // not refused for its wording. The comparison comes first and saves the platform call.
  if (Config::CHECK_NGWORD_PANEL.load() && s.View() != WithoutMarks(originalText_) && OrvelPlugin::CheckNgWord(s)) {
    code = TB_NG_WORD;
  }
  return code;
}

String MainPanel::warningText(int32_t code) const {
  const bool japanese = Language::Japanese();
  auto filled = [](const String& text, const String& arg) {
    // The template is translated before the argument goes in, so the item name or number is
    // inserted untranslated.
    return StringUtil::Replace(Language::TranslateText(text, true), arg);
  };
  switch (code) {
    case TB_NG_OVER:
      if (!japanese) return Language::TranslateText(u"内容を短くして下さい", true);
      if (inputMode_ == TextBox::KANA && maxLength_ > 3) {
        // Full-width characters count 2 each, so a maximum of 14 is shown to the player as 7.
        return filled(u"全角<0>文字以内にして下さい", JString::ValueOf(maxLength_ / 2));
      }
      return filled(u"<0>文字以内にして下さい", JString::ValueOf(maxLength_));
    case TB_NG_SYMBOL: {
      std::u16string chars;
      for (const char16_t c : prohibition_) {
        if (!chars.empty()) chars += u' ';
        chars += c;
      }
      return filled(u"システムの都合上 <0> は使えません", String(std::move(chars)));
    }
    case TB_NG_EMPTY: return filled(u"<0>を入力して下さい", itemName_);
    case TB_NG_SYMBOL2: return filled(u"システムの都合上 <0> は使えません", u"';");
    default: return Language::TranslateText(u"入力された言葉（単語）はご使用になれません。", true);
  }
}

void MainPanel::ComponentAction(const std::shared_ptr<Component>& c, int32_t type, int32_t /*param*/) {
  if (type != BUTTON_PRESSED) return;
  // Without the second test, a panel that has no controls would take a null component as its null
  // positive button and go on to accept.
  if (c != btn || !btn) {
    result_ = String();
    end_ = true;
    Canvas::GetInstance().SetInputGuard(100);
  } else {
    std::u16string text = txtBox && !txtBox->GetText().IsNull() ? txtBox->GetText().Units() : std::u16string();
    // Line feeds become spaces before trimming, so those at the ends are removed too when trim_ is
    // on.
    for (char16_t& ch : text) {
      if (ch == u'\n') ch = u' ';
    }
    String s(trim_ ? std::u16string(Trimmed(text, IsWhite)) : text);
    const int32_t code = Check(s);
    if (code == TB_OK) {
      // An unchanged entry answers the caller's default exactly.
      result_ = s == defaultText_ ? originalText_ : String(s.Units() + u'\b');
      // Also needed for an unchanged entry, because the caller's original may itself carry marks.
      if (!endMark_ && !result_.IsNull()) {
        std::u16string r = result_.Units();
        while (!r.empty() && r.back() == u'\b') r.pop_back();
        result_ = String(std::move(r));
      }
      end_ = true;
    } else {
      auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_WARNING, u"ﾒｯｾｰｼﾞ");
      dialog->SetText(warningText(code));
      if (Config::GUI_DIALOG.load()) {
        // The panel opens again, with the text typed, once the player has
        // read the warning.
        const std::shared_ptr<FepPanel> self = shared_from_this();
        // The captured pointer keeps the panel alive while the warning is open. The return that
        // follows prevents the Start below from opening the panel before the warning is read.
        dialog->Show([self](int32_t) { self->Start(); });
        return;
      }
      dialog->Show();
    }
  }
  if (end_) {
    finish();
  } else {
    Start();
  }
}

void MainPanel::finish() {
  // The callback runs before the saved soft labels are put back on the canvas.
  if (onFinishMethod_) onFinishMethod_(result_);
  if (bkCanvas_ != nullptr) bkCanvas_->SetSoftLabel(bkSoftLabels_[0], bkSoftLabels_[1], bkSoftLabels_[2], bkSoftLabels_[3]);
}

void MainPanel::Show(Canvas& canvas, OnFinishMethod onFinishMethod) {
  // Only a plain pointer is kept, so the canvas must live until finish has run.
  bkCanvas_ = &canvas;
  // The labels have to be saved before the next call blanks them.
  for (int32_t i = 0; i < 4; ++i) bkSoftLabels_[static_cast<std::size_t>(i)] = canvas.GetSoftLabel(i);
  canvas.SetSoftLabel(u"", u"", String(), String());
  canvas.UpdateSoftLabel();
  end_ = false;
  onFinishMethod_ = std::move(onFinishMethod);
  FepPanel::Start();
}

String MainPanel::Show(Canvas& canvas) {
  bkCanvas_ = &canvas;
  end_ = false;
  // Each round returns after ComponentAction has handled the answer; a refused text leaves end_
  // false and the loop asks again.
  while (!end_) {
    FepPanel::Show();
    IApplication::Sleep(1);
  }
  return result_;
}

}  // namespace orvel::panel
