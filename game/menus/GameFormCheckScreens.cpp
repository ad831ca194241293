// The screens the base's chain of checks opens: a screen of a type with
// what it shows, and the review request whose answer the base reads. They
// stand with the menus because they make SubForms.

#include "game/base/GameForm.h"
#include "game/core/GameText.h"
#include "game/menus/SubForm.h"

namespace game {

bool GameForm::pushCheckScreen(int32_t type, const CheckScreen& screen) {
  auto form = std::make_shared<SubForm>(type);
  form->arg1_ = screen.arg1;
  form->mode_ = screen.mode;
  form->value1_ = screen.value1;
  form->value2_ = screen.value2;
  form->airplane_ = screen.airplane;
  form->chara_ = screen.chara;
  form->itemData_ = screen.item;
  form->ary1_ = screen.list;
  return Push(form);
}

bool GameForm::pushReviewDialog() {
  auto dialog = SubForm::MakeDialog(GameText::LT(u"レビューしますか？\n今なら<0>30枚GET!!", GameText::MEDAL_NAME),
                                    GameText::LT(u"はい\tあとで"));
  dialog->dialogId_ = DLGID_REVIEW;
  dialog_ = dialog;
  return Push(dialog);
}

}  // namespace game
