// The message dialogs and the waits. The cursor moves over the buttons and
// wraps; select closes the dialog with the chosen button as its result and
// the back key closes it with none. The site question and the install
// offer open their page on their first button. The stamina and money
// notices offer to pay in medals through a child question and spend the
// medals themselves once it is answered "はい"; the medal question spends
// nothing and refuses "はい" while the player has too few medals. A wait
// closes when its frames have passed.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/CoinLogType.h"

namespace game {

namespace {

// The premium currency as the medal texts name it.
// Medals spent on the game's own screens are logged under this type.
constexpr int32_t SPEND_LOG = CoinLogType::GAME;

String MedalArgs(int32_t count) { return String(GameText::MEDAL_NAME) + u"\t" + orvel::JString::ValueOf(count); }

String Buttons(const String& first, const String& second) { return first + u"\t" + second; }

// The record whose medal cost buys a stamina recovery.
ItemData& StaminaItem() {
  const auto item = RecordAt(AppData::GetInstance().itemData_, ItemData::ID_STAMINA_HEAL);
  if (!item) {
    throw sys::InvalidOperationException(u"the item table holds no stamina recovery (item " +
                                         orvel::JString::ValueOf(ItemData::ID_STAMINA_HEAL) + u")");
  }
  return *item;
}

}  // namespace

SubForm& SubFormDialog::self() { return static_cast<SubForm&>(*this); }
const SubForm& SubFormDialog::self() const { return static_cast<const SubForm&>(*this); }

void SubFormDialog::InitDialog(const String& text, const String& buttons) {
  SubForm& s = self();
  s.x_ = 0;
  s.y_ = 0;
  s.select_ = 0;
  s.text_ = text;
  s.selectButtons_ = orvel::StringUtil::Split(String::IsNullOrEmpty(buttons) ? GameText::LT(u"了解") : buttons, u"\t",
                                              false, false, false);
}

SubFormPtr SubFormDialog::MakeDialog(int32_t type, const String& text, const String& buttons) {
  auto form = std::make_shared<SubForm>(type);
  form->InitDialog(text, buttons);
  return form;
}

SubFormPtr SubFormDialog::MakeDialog(const String& text) { return MakeDialog(text, String(u"")); }

SubFormPtr SubFormDialog::MakeDialog(const String& text, const String& buttons) {
  return MakeDialog(SubForm::TYPE_DIALOG, text, buttons);
}

SubFormPtr SubFormDialog::MakeDialog(const String& text, const String& buttons, int32_t defaultSelect) {
  auto form = MakeDialog(text, buttons);
  form->select_ = defaultSelect;
  return form;
}

SubFormPtr SubFormDialog::MakeWait(int32_t wait) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_WAIT);
  form->wait_ = wait;
  return form;
}

SubFormPtr SubFormDialog::MakeWait(int32_t wait, int32_t waitArg) {
  auto form = MakeWait(wait);
  form->waitArg_ = waitArg;
  return form;
}

SubFormPtr SubFormDialog::MakeInstallDialog(const String& appliName, const String& packageid) {
  auto form = MakeDialog(SubForm::TYPE_DIALOG_INSTALL,
                         GameText::LT(u"<co=60,100,200><0></co>\nをインストールしますか？", appliName),
                         Buttons(GameText::LT(u"はい"), GameText::LT(u"いいえ")));
  form->object_ = packageid;
  return form;
}

SubFormPtr SubFormDialog::MakeMedalDialogYesNo(const String& text, int32_t medal, int32_t dialogId) {
  auto form = MakeDialog(SubForm::TYPE_DIALOG_MEDAL, text, Buttons(GameText::LT(u"はい"), GameText::LT(u"いいえ")));
  form->dialogId_ = dialogId;
  form->value1_ = medal;
  return form;
}

SubFormPtr SubFormDialog::MakeMedalDialogInfo(const String& text, int32_t medal, int32_t dialogId) {
  auto form = MakeDialog(SubForm::TYPE_DIALOG_MEDAL, text, GameText::LT(u"了解"));
  form->dialogId_ = dialogId;
  form->value1_ = medal;
  return form;
}

SubFormPtr SubFormDialog::MakeStaminaDialog() {
  const int32_t cost = StaminaItem().medalCost_;
  return MakeDialog(SubForm::TYPE_DIALOG_STAMINA, GameText::LT(u"スタミナが足りません"),
                    Buttons(GameText::LT(u"了解"), GameText::LT(u"<pic=medal><0>枚で回復", cost)));
}

SubFormPtr SubFormDialog::MakeMoneyDialog(int64_t money) {
  // One medal per started 1000; money + 999 is not formed, so the largest
  // amounts cannot overflow.
  const int64_t medals = money > 0 ? money / 1000 + (money % 1000 != 0 ? 1 : 0) : (money + 999) / 1000;
  const auto value = static_cast<int32_t>(std::min<int64_t>(medals, std::numeric_limits<int32_t>::max()));
  auto form = MakeDialog(SubForm::TYPE_DIALOG_MONEY, GameText::LT(u"お金が足りません"),
                         Buttons(GameText::LT(u"了解"), GameText::LT(u"<pic=medal><0>枚で購入", value)));
  form->value1_ = value;
  return form;
}

bool SubFormDialog::IsDialogType(int32_t type) {
  switch (type) {
    case SubForm::TYPE_DIALOG:
    case SubForm::TYPE_NO_MYMENU:
    case SubForm::TYPE_DIALOG_STAMINA:
    case SubForm::TYPE_DIALOG_MONEY:
    case SubForm::TYPE_DIALOG_INSTALL: return true;
    default: return false;
  }
}

SubFormPtr SubFormDialog::MakeNoMymenu(const String& text) {
  auto form = MakeDialog(text, GameText::LT(u"はい\tいいえ"));
  form->type_ = SubForm::TYPE_NO_MYMENU;
  return form;
}

bool SubFormDialog::IsClosed() const {
  const SubForm& s = self();
  if (s.result_ != -1) return true;
  return s.GetFormManager() != nullptr && s.GetProcessMode() == orvel::FormManagerBase::MODE_FINISH;
}

void SubForm::initDialogs() {
  // A price the player cannot pay puts the cursor on "いいえ".
  if (type_ == TYPE_DIALOG_MEDAL && !selectButtons_.IsNull() && selectButtons_.Length() >= 2 &&
      AppData::GetInstance().GetMedal() < value1_) {
    select_ = 1;
  }
}

bool SubForm::updateDialogs() {
  switch (type_) {
    case TYPE_WAIT: return updateWait();
    case TYPE_DIALOG_MEDAL: return updateMedalDialog();
    default: return IsDialogType(type_) ? UpdateDialog() : true;
  }
}

bool SubForm::updateWait() {
  // The head counted wait_ down; value1_ holds the further updates to
  // stay (none from the factories).
  const int32_t before = value1_;
  --value1_;
  if (before < 2) return orvel::FormBase::Pop();
  return true;
}

bool SubForm::moveButtonCursor() {
  const int32_t n = selectButtons_.IsNull() ? 0 : selectButtons_.Length();
  if (n == 0) return false;
  orvel::Canvas& canvas = *canvas_;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) {
    select_ = (select_ + 1) % n;
    return true;
  }
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) {
    select_ = (select_ + n - 1) % n;
    return true;
  }
  return false;
}

bool SubForm::selectPressed() {
  orvel::Canvas& canvas = *canvas_;
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return true;
  return orvel::Config::DEBUG_CMD.load() && canvas.CheckKeyState(orvel::Canvas::KEY_6);
}

bool SubForm::UpdateDialog() {
  // A child question of this dialog only leaves when it closes; "はい" to
  // it pays in medals.
  if (dialog_) {
    if (!dialog_->IsClosed()) return true;
    const int32_t answer = dialog_->result_;
    dialog_.reset();
    if (answer == 0 && type_ == TYPE_DIALOG_MONEY) {
      Counter::CountUp(Counter::Money, value1_);
      AppData::GetInstance().SubMedal(value1_, SPEND_LOG, IntArray(0));
      return Pop(1);
    }
    if (answer == 0 && type_ == TYPE_DIALOG_STAMINA) {
      buyStaminaRecovery();
      return orvel::FormBase::Pop();
    }
  }
  if (moveButtonCursor()) return true;
  if (selectPressed()) {
    if (type_ == TYPE_NO_MYMENU && select_ == 0) orvel::Canvas::OpenBrowser(orvel::Config::URL_SITE.Get());
    if (type_ == TYPE_DIALOG_INSTALL && select_ == 0 && !String::IsNullOrEmpty(object_)) {
      orvel::Canvas::OpenBrowser(object_);
    }
    if (type_ == TYPE_DIALOG_STAMINA && select_ == 1) return offerStaminaRecovery();
    if (type_ == TYPE_DIALOG_MONEY && select_ == 1) return offerMedalPayment();
    return Pop(select_);
  }
  if (apdat_ && apdat_->IsPushSoftLabel(SOFTLABEL_BACK)) return Pop(-1);
  return true;
}

bool SubForm::offerStaminaRecovery() {
  AppData& app = AppData::GetInstance();
  if (app.save_->ints[AppData::SAVEI_STAMINA] >= app.GetStaminaMax()) {
    orvel::FormBase::Pop();
    return Push(LT(u"スタミナが満タンです"));
  }
  const int32_t cost = StaminaItem().medalCost_;
  if (app.GetMedal() < cost) {
    orvel::FormBase::Pop();
    return orvel::FormBase::Push(MakeMedalDialogInfo(LT(u"<0>が足りません", String(MEDAL_NAME)), cost, -1));
  }
  return Push(LT(u"<0>を<1>枚使って、\nスタミナを回復します", MedalArgs(cost)), LT(BUTTONSTR_HAI_IIE));
}

bool SubForm::offerMedalPayment() {
  if (AppData::GetInstance().GetMedal() < value1_) {
    orvel::FormBase::Pop();
    return orvel::FormBase::Push(MakeMedalDialogInfo(LT(u"<0>が足りません", String(MEDAL_NAME)), value1_, -1));
  }
  return Push(LT(u"<0>を<1>枚使って、\n購入します", MedalArgs(value1_)), LT(BUTTONSTR_HAI_IIE));
}

void SubForm::buyStaminaRecovery() {
  AppData& app = AppData::GetInstance();
  ItemData& item = StaminaItem();
  const int32_t cost = item.medalCost_;
  app.SubMedal(cost, SPEND_LOG, IntArray(0));
  try {
    app.ExecuteScript(item.execsScript_, true, String(), IntArray(), 0);
  } catch (const std::exception& e) {
    // Nothing was recovered: the medals go back, and neither the usage
    // count nor the purchase counts nor the price move.
    orvel::Log::Info(u"the stamina recovery failed; its medals are given back", &e);
    app.RefundMedal(cost, SPEND_LOG, IntArray(0));
    return;
  }
  Counter::CountUp(Counter::Stamina, cost);
  ++item.buyNum_;
  ++item.buyContinues_;
  item.lastBuyTime_ = AppData::GetTimeMillis();
  item.RaiseMedalCost();
  item.RaisePrice();
}

bool SubForm::updateMedalDialog() {
  if (moveButtonCursor()) return true;
  if (selectPressed()) {
    if (selectButtons_.IsNull() || selectButtons_.Length() < 2) return orvel::FormBase::Pop();
    // "はい" waits until the player has the medals.
    if (select_ == 0 && AppData::GetInstance().GetMedal() < value1_) return true;
    return Pop(select_);
  }
  if (AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) return orvel::FormBase::Pop();
  return true;
}

}  // namespace game
