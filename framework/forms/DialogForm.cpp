/*
 * Builds a message box, sizes it to its text and turns key presses into a result. The constructor
 * settles the buttons and then lays the text out again and again until it fits; Init resets the
 * focus, and Update reads the keys. Decide and Back only record the result and raise end_, and the
 * Update after that takes the form off the stack. The result goes to the instance and to one
 * static atomic, so the newest dialog overwrites an older one's answer.
 */
#include "framework/forms/DialogForm.h"

#include <algorithm>
#include <limits>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

namespace {

// Keeps empty pieces and does not trim: "a,,b" gives three labels, and an empty text gives one
// empty label.
std::vector<String> SplitAtComma(const String& text) {
  std::vector<String> parts;
  std::u16string_view rest = text.View();
  for (;;) {
    const std::size_t comma = rest.find(u',');
    parts.emplace_back(std::u16string(rest.substr(0, comma)));
    if (comma == std::u16string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return parts;
}

// Enough for any message a dialog shows; the screen caps the window first.
constexpr int32_t kMostWrappedLines = 40;

// Counts the breaks written in the text, a newline or a lower-case br tag: two breaks give 3, an
// empty text 1. The result is at least 1, so callers may divide by it.
int32_t CountLines(const String& message) {
  const std::u16string_view v = message.View();
  int32_t lines = 1;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == u'\n') {
      ++lines;
    } else if (v.substr(i, 4) == u"<br>") {
      ++lines;
      // With the loop's own step this passes all four characters of the tag.
      i += 3;
    }
  }
  return lines;
}

}  // namespace

DialogForm::DialogForm(int32_t type, const String& title, const String& message, const String& cmds,
                       bool cmdsVertical)
    : LibraryFormBase(FORMID_DIALOG), cmdsVertical_(cmdsVertical), title_(title.IsNull() ? String(u"") : title),
      message_(message.IsNull() ? String(u"") : message) {
  // Reset before the form is on a stack, so that GetResult does not report the previous dialog's
  // answer for this one.
  dialogResult_.store(-99);
  std::vector<const char16_t*> labels;
  switch (type) {
    case Dialog::DIALOG_INFO:
    case Dialog::DIALOG_WARNING:
    case Dialog::DIALOG_ERROR:
      buttonResults_ = {Dialog::BUTTON_OK};
      labels = {u"了解"};
      break;
    case Dialog::DIALOG_YESNO:
      buttonResults_ = {Dialog::BUTTON_YES, Dialog::BUTTON_NO};
      labels = {u"はい", u"いいえ"};
      break;
    case Dialog::DIALOG_YESNOCANCEL:
      buttonResults_ = {Dialog::BUTTON_YES, Dialog::BUTTON_NO, Dialog::BUTTON_CANCEL};
      labels = {u"はい", u"いいえ", u"中止"};
      break;
    default:
      labels = {u"了解"};
      break;
  }
  // Given labels replace only the texts; the results of the type stay and are paired with them by
  // position.
  if (cmds.IsNull()) {
    for (const char16_t* label : labels) buttonTexts_.push_back(Language::LT(String(label), String(u"")));
  } else {
    buttonTexts_ = SplitAtComma(cmds);
  }
  // Buttons without a result of their type answer their index.
  for (std::size_t i = buttonResults_.size(); i < buttonTexts_.size(); ++i) {
    buttonResults_.push_back(static_cast<int32_t>(i));
  }
  // Fewer labels than results drop the surplus results, so one index is valid in both vectors.
  buttonResults_.resize(buttonTexts_.size());

  const auto n = static_cast<int32_t>(buttonTexts_.size());
  buttonWidth_ = 100;
  if (cmdsVertical_) {
    buttonWidth_ = 192;
    buttonAreaH_ = n * BUTTON_H + 37;
  } else {
    // Two buttons get min(100, (198 - 12) / 2) = 93, three get (198 - 18) / 3 = 60.
    if (n > 1) buttonWidth_ = std::min(100, (198 - BUTTON_PADING * n) / n);
    buttonAreaH_ = 58;
  }
  // Without a running application no screen limits the height.
  int32_t cap = std::numeric_limits<int32_t>::max();
  if (IApplication::GetCurrentApp() != nullptr) {
    const std::array<int32_t, 2> screen = GetScreenSize();
    // Leaves a margin of 20 on a screen wider than high, else 60: a 240 by 400 screen caps the
    // window at 340.
    cap = screen[1] - (screen[0] > screen[1] ? 20 : 60);
  }
  // Lays out for an assumed number of lines and tells whether the window may still grow. The line
  // space shrinks as lines are added: with side-by-side buttons 3 lines get 6 and a height of 58 +
  // 3 * 18 = 112, 8 lines get 3 and 58 + 8 * 15 = 178.
  const auto layOut = [this, cap](int32_t lines) {
    const int32_t lineSpace = std::clamp(24 / lines, 1, 6);
    const int32_t height = std::min(buttonAreaH_ + lines * (lineSpace + 12), cap);
    ResizeWindow(DEFAULT_WINDOW_W, height, lineSpace);
    return height < cap;
  };
  // The height counts the message's own breaks; a line the window's width
  // wraps adds one more, so that no part of a message is cut off below the
  // window (up to the screen's height).
  int32_t lines = CountLines(message_);
  bool room = layOut(lines);
  while (room && textLay_->IsOverArea() && lines < kMostWrappedLines) room = layOut(++lines);
}

DialogForm::~DialogForm() = default;

void DialogForm::ResizeWindow(int32_t windowW, int32_t windowH, int32_t lineSpace) {
  if (lineSpace < 0) lineSpace = std::clamp(24 / CountLines(message_), 1, 6);
  lineSpace_ = lineSpace;
  windowSize_ = {windowW, windowH};
  // The text keeps 8 free on each side and stays above the buttons, so buttonAreaH_ must be set
  // before the first call.
  messageSize_ = {windowW - 16, windowH - buttonAreaH_};
  textLay_ = std::make_unique<TextLayout>();
  textLay_->SetSize(static_cast<float>(messageSize_[0]), static_cast<float>(messageSize_[1]));
  textLay_->SetLineSpace(lineSpace);
  textLay_->SetColor(COLOR_TEXT);
  textLay_->SetText(message_);
  // The message shows whole at once, as the box opens.
  textLay_->Flush();
}

// Without an application the manager's own instance is used; with neither, no dialog opens.
void DialogForm::Start(int32_t type, const String& title, const String& message, const String& cmds) {
  IApplication* app = IApplication::GetCurrentApp();
  FormManagerBase* fm = app ? app->GetFormManager() : FormManagerBase::GetInstance();
  if (fm) fm->Push(std::make_shared<DialogForm>(type, title, message, cmds, false));
}

// Looks at the top form alone: a form pushed over a dialog makes this true while the dialog is
// still open beneath it.
bool DialogForm::IsEnd() {
  IApplication* app = IApplication::GetCurrentApp();
  FormManagerBase* fm = app ? app->GetFormManager() : FormManagerBase::GetInstance();
  const FormPtr top = fm ? fm->GetTopForm() : nullptr;
  return !(top && top->GetId() == FORMID_DIALOG);
}

void DialogForm::Decide() {
  if (buttonResults_.empty()) {
    result_ = 0;
  } else {
    const int32_t last = static_cast<int32_t>(buttonResults_.size()) - 1;
    // The clamp keeps the index valid whatever select_ holds.
    result_ = buttonResults_[static_cast<std::size_t>(std::clamp(select_, 0, last))];
  }
  dialogResult_.store(result_);
  end_ = true;
}

void DialogForm::Back() {
  result_ = -1;
  dialogResult_.store(-1);
  end_ = true;
}

// end_ is not reset, so one instance serves one showing: pushed again after a decision, its first
// Update would pop it.
bool DialogForm::Init() {
  LibraryFormBase::Init();
  select_ = 0;
  frame_ = 0;
  removeCount_ = 0;
  SetSoftLabel(String(u""), String(u"戻る"), String(), String());
  return true;
}

bool DialogForm::Update() {
  LibraryFormBase::Update();
  if (end_) {
    if (FormManagerBase* fm = GetFormManager()) fm->Pop(SelfOnStack());
    return true;
  }
  frame_ = (frame_ + 1) % FRAME_MAX;
  Canvas& canvas = Canvas::GetInstance();
  const auto n = static_cast<int32_t>(buttonTexts_.size());
  if (n > 1) {
    const int32_t back = cmdsVertical_ ? Canvas::KEY_UP : Canvas::KEY_LEFT;
    const int32_t next = cmdsVertical_ ? Canvas::KEY_DOWN : Canvas::KEY_RIGHT;
    // Adding n first keeps the remainder from going negative: from button 0 of 3, back gives (0 +
    // 3 - 1) % 3 = 2.
    if (canvas.CheckKeyRepeat(back)) select_ = (select_ + n - 1) % n;
    if (canvas.CheckKeyRepeat(next)) select_ = (select_ + 1) % n;
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    Decide();
    // Leaving here keeps a soft key pressed in the same frame from replacing the decision with -1.
    return true;
  }
  removeSavesStep();
  if (IsPushSoftLabel(String(u"戻る"))) Back();
  return true;
}

void DialogForm::removeSavesStep() {
  // A developer action: it must never run in a player's build, nor without
  // a question first.
  if (Config::APPLI_TYPE.load() != Config::APPLITYPE_STEAM || !Config::DEBUG.load()) return;
  if (!Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_0)) return;
  // Presses 1 to 4 show nothing, 5 to 9 count down from 5 to 1, 10 asks and 11 deletes; from 12 on
  // nothing happens until Init sets the count back.
  ++removeCount_;
  if (removeCount_ >= 5 && removeCount_ < 10) {
    message_ = String(u"セーブデータ削除まで\nあと ") + JString::ValueOf(10 - removeCount_) + String(u"回");
  } else if (removeCount_ == 10) {
    message_ = String(u"セーブデータを全て削除しますか？\nもう一度押すと削除します。");
  } else if (removeCount_ == 11) {
    const RecordStorePtr store = RecordStore::OpenRecordStore(0);
    store->RemoveAllRecord();
    store->CloseRecordStore();
    message_ = String(u"セーブデータを削除しました");
  } else {
    return;
  }
  // The window keeps its size, so the buttons do not move under the player's finger when the text
  // changes.
  ResizeWindow(windowSize_[0], windowSize_[1], lineSpace_);
}

void DialogForm::Draw(Graphics& g) {
  LibraryFormBase::Draw(g);
  // A decided dialog draws no window and adds no touch area while it waits to be popped.
  if (end_) return;
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  // The window is centred on the whole screen, so the caller's origin is set aside here and put
  // back at the end.
  g.SetOrigin(0, 0);
  const std::array<int32_t, 2> screen = GetScreenSize(g);
  if (bgDraw_) DrawDimmer(g, screen[0], screen[1], 192);
  const int32_t windowW = windowSize_[0], windowH = windowSize_[1];
  const int32_t x = screen[0] / 2 - windowW / 2;
  const int32_t y = screen[1] / 2 - windowH / 2;
  DrawWindow(g, x, y, windowW, windowH, title_);
  // The layout draws each block in the font it chose for it: outside
  // Japanese a text too long for the box is set smaller.
  textLay_->Draw(g, static_cast<float>(x + 8), static_cast<float>(y + 31));
  const auto n = static_cast<int32_t>(buttonTexts_.size());
  for (int32_t i = 0; i < n; ++i) {
    const bool focused = i == select_;
    const String& label = buttonTexts_[static_cast<std::size_t>(i)];
    const int32_t value = VALUE_SELECT | i;
    if (cmdsVertical_) {
      const int32_t bx = x + (windowW - buttonWidth_) / 2;
      // Stacked upward from the lower edge: the last button starts 20 above it, each earlier one
      // 21 higher.
      const int32_t by = y + windowH + 1 - BUTTON_H * n + BUTTON_H * i;
      DrawButton(g, bx, by, buttonWidth_, label, focused);
      if (n > 1) {
        const bool end = i == 0 || i == n - 1;
        // Neighbouring areas meet without a gap or overlap: the first runs from by - 14 to by +
        // 19, and the second starts at by + 21 - 2, the same height.
        AddTouch(ID_DLGCMD, bx, by - (i == 0 ? 14 : 2), buttonWidth_, end ? 33 : 21, value, nullptr);
      }
    } else {
      const int32_t bw = buttonWidth_;
      // Centres the row: two buttons of 93 in a window of 200 start at 53 - 49 = 4 and at 4 + 99 =
      // 103.
      const int32_t bx = x + (windowW - bw) / 2 - (n - 1) * (bw + BUTTON_PADING) / 2 + (bw + BUTTON_PADING) * i;
      const int32_t by = y + windowH - 20;
      DrawButton(g, bx, by, bw, label, focused);
      if (n > 1) AddTouch(ID_DLGCMD, bx, by - 12, bw, 40, value, nullptr);
    }
  }
  // One button: a tap anywhere decides it.
  if (n <= 1) AddTouch(ID_DLGCMD, nullptr);
  g.SetOrigin(originX, originY);
}

bool DialogForm::Finish() {
  LibraryFormBase::Finish();
  // Draw uses the layout unchecked, so an undecided dialog must not be drawn after this.
  textLay_.reset();
  if (std::shared_ptr<Dialog> pending = Dialog::Current()) pending->Finish();
  return true;
}

}  // namespace orvel
