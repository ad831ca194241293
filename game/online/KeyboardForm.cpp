/*
 * Asks for one text without blocking: the first Update opens the panel, later ones poll the shared
 * Answer its callback fills, and the one that finds it done stores the result and pops the form.
 */
#include "game/online/KeyboardForm.h"

#include "framework/app/Canvas.h"
#include "game/core/MainPanel.h"

namespace game {

// The panel's answer, written by its finish callback.
struct KeyboardForm::Answer {
  bool done = false;
  String text;
};

KeyboardForm::KeyboardForm() : MyFormBase(FORMID_KEYBOARD) {}

std::shared_ptr<KeyboardForm> KeyboardForm::MakeKeyboardForm(int32_t inputID, const String& title, const String& text,
                                                             int32_t maxLength) {
  auto form = std::make_shared<KeyboardForm>();
  form->inputID_ = inputID;
  form->title_ = title;
  form->text_ = text;
  form->maxLength_ = maxLength;
  return form;
}

bool KeyboardForm::Init() {
  MyFormBase::Init();
  frame_ = 0;
  MyFormBase::SetSoftLabel(0, 0, -1, -1);
  return true;
}

bool KeyboardForm::Update() {
  MyFormBase::Update();
  frame_ = frame_ == INT32_MAX - 1 ? 0 : frame_ + 1;
  if (!answer_) {
    answer_ = std::make_shared<Answer>();
    panel_ = std::make_shared<panel::MainPanel>(title_, text_, maxLength_);
    // Held weakly, so a callback that comes after the form is gone finds no Answer and writes
    // nothing.
    std::weak_ptr<Answer> answer = answer_;
    panel_->Show(*canvas_, [answer](const String& result) {
      if (const auto a = answer.lock()) {
        a->text = result;
        a->done = true;
      }
    });
    return true;
  }
  if (!answer_->done) return true;
  // A null result keeps the default text; an empty but non-null one counts as a change.
  isChange_ = !answer_->text.IsNull();
  resultText_ = isChange_ ? answer_->text : text_;
  panel_.reset();
  return Pop(-1);
}

}  // namespace game
