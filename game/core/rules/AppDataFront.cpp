// The medals the front overlay, the card reset and the scripts use.

#include "framework/forms/FormBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/online/CoinManager.h"

namespace game {

int32_t AppDataEvents::GetMedal() const { return MyCoin::GetInstance().GetCoin(); }

int32_t AppDataEvents::AddMedal(int32_t add, int32_t logType, const IntArray& logParams) {
  MyCoin& wallet = MyCoin::GetInstance();
  wallet.AddCoin(add, nullptr, logType, logParams);
  if (add > 0) save_->lngs[SAVEL_TOTAL_MEDAL] += add;
  redrawFigures();
  return wallet.GetCoin();
}

int64_t AppDataEvents::SubMedal(int32_t sub, int32_t logType, const IntArray& logParams) {
  MyCoin& wallet = MyCoin::GetInstance();
  const int32_t before = wallet.GetCoin();
  // A balance short of sub spends what there is: only that counts.
  const int32_t spent = wallet.UseCoin(sub, logType, logParams) ? sub : before - wallet.GetCoin();
  redrawFigures();
  FormManager& forms = FormManager::GetInstance();
  if (forms.GetFormsNum() > 0) {
    const auto bottom = forms.GetForm(0);
    const int32_t id = bottom ? bottom->GetId() : -1;
    if (id == FORMID_FIELD || id == FORMID_BATTLE || id == FORMID_RESULT) save_->ints[SAVEI_ADV_USED_COIN] += spent;
  }
  return wallet.GetCoin();
}

int32_t AppDataEvents::RefundMedal(int32_t refund, int32_t logType, const IntArray& logParams) {
  MyCoin& wallet = MyCoin::GetInstance();
  wallet.AddCoin(refund, nullptr, logType, logParams);
  redrawFigures();
  // Takes back what SubMedal counted towards the sortie whose screens are
  // at the bottom.
  FormManager& forms = FormManager::GetInstance();
  if (forms.GetFormsNum() > 0) {
    const auto bottom = forms.GetForm(0);
    const int32_t id = bottom ? bottom->GetId() : -1;
    if (id == FORMID_FIELD || id == FORMID_BATTLE || id == FORMID_RESULT) save_->ints[SAVEI_ADV_USED_COIN] -= refund;
  }
  return wallet.GetCoin();
}

}  // namespace game
