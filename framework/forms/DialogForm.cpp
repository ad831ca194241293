#include "framework/forms/DialogForm.h"

#include <algorithm>

#include "engine/host/Engine.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/lang/Language.h"

namespace orvel {

DialogForm::DialogForm(int32_t type, const String& title, const String& message, const String& cmds, bool)
    : FormBase(FORMID_DIALOG), title_(title.IsNull() ? String(u"") : title),
      message_(message.IsNull() ? String(u"") : message) {
  dialogResult_.store(-99);
  if (type == Dialog::DIALOG_YESNO) {
    buttonResults_ = {Dialog::BUTTON_YES, Dialog::BUTTON_NO};
    buttonTexts_ = {u"はい", u"いいえ"};
  } else if (type == Dialog::DIALOG_YESNOCANCEL) {
    buttonResults_ = {Dialog::BUTTON_YES, Dialog::BUTTON_NO, Dialog::BUTTON_CANCEL};
    buttonTexts_ = {u"はい", u"いいえ", u"中止"};
  } else {
    buttonResults_ = {Dialog::BUTTON_OK};
    buttonTexts_ = {u"了解"};
  }
  for (String& t : buttonTexts_) t = Language::LT(t, String(u""));
  if (!cmds.IsNull()) {
    buttonTexts_.clear();
    std::u16string_view rest = cmds.View();
    for (;;) {
      const std::size_t comma = rest.find(u',');
      buttonTexts_.emplace_back(std::u16string(rest.substr(0, comma)));
      if (comma == std::u16string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    buttonTexts_.resize(std::max(buttonTexts_.size(), buttonResults_.size()));
    buttonResults_.resize(buttonTexts_.size(), buttonResults_.back());
  }
}

void DialogForm::Start(int32_t type, const String& title, const String& message, const String& cmds) {
  IApplication* app = IApplication::GetCurrentApp();
  FormManagerBase* fm = app ? app->GetFormManager() : FormManagerBase::GetInstance();
  if (fm) fm->Push(std::make_shared<DialogForm>(type, title, message, cmds, false));
}

bool DialogForm::IsEnd() {
  FormManagerBase* fm = FormManagerBase::GetInstance();
  const FormPtr top = fm ? fm->GetTopForm() : nullptr;
  return !(top && top->GetId() == FORMID_DIALOG);
}

void DialogForm::Decide() {
  const std::size_t at = static_cast<std::size_t>(std::clamp<int32_t>(select_, 0, static_cast<int32_t>(buttonResults_.size()) - 1));
  result_ = buttonResults_[at];
  dialogResult_.store(result_);
  end_ = true;
}

void DialogForm::Back() {
  result_ = -1;
  dialogResult_.store(-1);
  end_ = true;
}

bool DialogForm::Init() {
  select_ = 0;
  return true;
}

bool DialogForm::Update() {
  if (end_) {
    if (FormManagerBase* fm = GetFormManager()) fm->Pop(nullptr);
  }
  return true;
}

void DialogForm::Draw(Graphics& g) {
  if (end_) return;
  const float w = static_cast<float>(engine::Engine::GetScreenWidth());
  const float h = static_cast<float>(engine::Engine::GetScreenHeight());
  const int32_t size = std::max(8, static_cast<int32_t>(std::min(w, h) / 24));
  g.SetColor(0, 0, 0, 128);
  g.FillRect(0, 0, w, h);
  const float left = w * 0.05f, width = w * 0.9f;
  g.PushFont(size);
  const float titleH = static_cast<float>(size) * 1.75f;
  const float messageH = static_cast<float>(size) * 6;
  const float top = (h - titleH - messageH - titleH) / 2;
  g.SetColor(40, 40, 120);
  g.FillRect(left, top, width, titleH);
  g.SetColor(20, 20, 20);
  g.FillRect(left, top + titleH, width, messageH + titleH);
  g.SetColor(255, 255, 255);
  g.DrawString(title_, left + static_cast<float>(size) / 2, top + static_cast<float>(size) / 4);
  g.DrawString(message_, left + static_cast<float>(size) / 2, top + titleH + static_cast<float>(size) / 2);
  const float buttonW = width / static_cast<float>(buttonTexts_.size());
  for (std::size_t i = 0; i < buttonTexts_.size(); ++i) {
    const float x = left + buttonW * static_cast<float>(i);
    g.SetColor(static_cast<int32_t>(i) == select_ ? 90 : 60, 60, 60);
    g.FillRect(x + 2, top + titleH + messageH, buttonW - 4, titleH - 2);
    g.SetColor(255, 255, 255);
    g.DrawString(buttonTexts_[i], x + buttonW / 2, top + titleH + messageH + static_cast<float>(size) / 4,
                 Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  }
  g.PopFont();
}

bool DialogForm::Finish() {
  if (std::shared_ptr<Dialog> pending = Dialog::Current()) pending->Finish();
  return true;
}

}  // namespace orvel
