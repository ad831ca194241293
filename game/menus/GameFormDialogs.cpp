// The base screen's questions and what their answers do: the contract, a
// room object's story, the retried login, the hand-over of recipes and
// plans, the foreman's licence, the notification invitation and the review.
// They stand with the menus because they make and read SubForms.

#include <memory>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/GameText.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"

namespace game {

namespace {


// The review state after each answer, and the count the later answer
// starts again from.
constexpr int32_t REVIEW_STATE_ACCEPTED = 2;
constexpr int32_t REVIEW_STATE_NONE = 0;
constexpr int32_t REVIEW_COUNT_LATER = 21;

// A handed-over plan or recipe keeps this state.
constexpr int32_t ITEM_STATE_HANDED = 3;

// What a hand-over gives: a lunch recipe, an aircraft plan, or a part plan
// of a weapon or of any other part.
enum class Handed { Recipe, Plane, Weapon, Custom };

// The record a plan or recipe names: the first value of its data.
int32_t NamedRecord(const ItemData& item) {
  if (item.data_.IsNull() || item.data_.Length() == 0) return -1;
  const IntArray& row = item.data_[0];
  return row.IsNull() || row.Length() == 0 ? -1 : row[0];
}

}  // namespace

bool GameForm::AnswerDialog() {
  const auto dialog = std::dynamic_pointer_cast<SubForm>(dialog_);
  dialog_.reset();
  if (!dialog) return true;
  AppData& app = *apdat_;
  auto& ints = app.save_->ints;
  const bool yes = dialog->result_ == 0;

  // Every positive stock of the category's records goes, one screen each
  // in table order; the count goes to 0 and the event runs.
  const auto handOver = [&](int32_t category, Handed kind, int32_t event, int32_t stockSlot) {
    const auto& table = app.itemDataTable_;
    if (!table.IsNull() && category < table.Length()) {
      for (const auto& item : table[category]) {
        if (!item || item->GetStock() <= 0) continue;
        const int32_t named = NamedRecord(*item);
        std::shared_ptr<SubForm> shown;
        if (kind == Handed::Recipe) {
          const auto lunch = RecordAt(app.itemData_, named);
          if (!lunch) continue;
          item->AddStock(-item->GetStock());
          lunch->Find();
          shown = std::make_shared<SubForm>(SubForm::TYPE_NEW_LUNCH);
          shown->itemData_ = lunch;
        } else if (kind == Handed::Plane) {
          const auto model = RecordAt(app.airplaneData_, named);
          if (!model) continue;
          item->AddStock(-item->GetStock());
          item->ChangeState(ITEM_STATE_HANDED);
          model->Find();
          model->StartShopSale(true);
          shown = std::make_shared<SubForm>(SubForm::TYPE_NEW_AIRPLANE);
          shown->data_ = std::make_shared<DataPack>(model);
        } else {
          const auto model = RecordAt(app.partsData_, named);
          if (!model || model->IsArms() != (kind == Handed::Weapon)) continue;
          item->AddStock(-item->GetStock());
          item->ChangeState(ITEM_STATE_HANDED);
          model->Find();
          model->StartShopSale(true);
          shown = std::make_shared<SubForm>(SubForm::TYPE_NEW_PARTS);
          shown->data_ = std::make_shared<DataPack>(model);
        }
        Push(shown);
      }
    }
    app.ExecEvent(event);
    ints[stockSlot] = 0;
  };

  switch (dialog->dialogId_) {
    case DLGID_CONTRACT_YARROW:
      if (yes) {
        app.ExecEvent(AppData2::EVENT_YARROW_CONTRACT_OK);
        return true;
      }
      app.ExecEvent(AppData2::EVENT_YARROW_CONTRACT_NG);
      PushContract();
      return false;
    case DLGID_FACTORY_QUEST:
      if (!yes) return true;
      app.ExecEvent(AppData2::EVENT_FACTORY_QUEST2);
      return false;
    case DLGID_LOGIN_RETRY:
      if (!yes) {
        app.StartUpdateGuildRankOrTechnology();
        return true;
      }
      ThreadStart(THMODE_LOGIN);
      return false;
    case DLGID_TRANSFER_RECIPE:
      if (!yes) return true;
      handOver(ItemData::CATEGORY_RECIPE, Handed::Recipe, AppData2::EVENT_RECIPE_LUNCH, AppData::SAVEI_RECIPE_STOCK);
      return false;
    case DLGID_TRANSFER_PLANE:
      if (!yes) return true;
      handOver(ItemData::CATEGORY_PLAN_PLANE, Handed::Plane, AppData2::EVENT_TRANSFER_PLANE_PLAN,
               AppData::SAVEI_PLAN_PLANE_STOCK);
      return false;
    case DLGID_TRANSFER_WEAPON:
      if (!yes) return true;
      handOver(ItemData::CATEGORY_PLAN_PARTS, Handed::Weapon, AppData2::EVENT_TRANSFER_WEAPON_PLAN,
               AppData::SAVEI_PLAN_WEAPON_STOCK);
      return false;
    case DLGID_TRANSFER_CUSTOM:
      if (!yes) return true;
      handOver(ItemData::CATEGORY_PLAN_PARTS, Handed::Custom, AppData2::EVENT_TRANSFER_CUSTOM_PLAN,
               AppData::SAVEI_PLAN_CUSTOM_STOCK);
      return false;
    case DLGID_BOSS_LICENSE: {
      if (!yes) {
        app.ExecEvent(AppData2::EVENT_BOSS_LICENSE_BUY_NG);
        return true;
      }
      const auto licence = RecordAt(app.itemData_, ITEM_BOSS_LICENSE);
      if (!licence) return true;
      const int64_t price = licence->GetPrice();
      if (!app.CheckMoney(price)) {
        Push(GameText::LT(u"お金が足りません"));
        return false;
      }
      app.SubMoney(price);
      app.Off(AppData::FLAG_SALE_BOSS_LICENSE);
      app.ExecEvent(AppData2::EVENT_BOSS_LICENSE_BUY);
      return true;
    }
    case DLGID_PUSHINTRO:
      if (yes) orvel::OrvelPlugin::jumpNotificationSettings();
      return false;
    case DLGID_REVIEW:
      if (yes) {
        ints[AppData::SAVEI_REVIEW_STATE] = REVIEW_STATE_ACCEPTED;
        app.AutoSave();
        orvel::Canvas::OpenBrowser(StorePageLink());
      } else {
        ints[AppData::SAVEI_REVIEW_STATE] = REVIEW_STATE_NONE;
        ints[AppData::SAVEI_REVIEW_COUNT] = REVIEW_COUNT_LATER;
        app.ExecEvent(AppData2::EVENT_NOT_REVIEW);
        app.AutoSave();
      }
      return true;
    default:
      return true;
  }
}

void GameForm::ShowPushIntro() {
  if (!pushIntro_) return;
  pushIntro_ = false;
  auto dialog = SubForm::MakeDialog(
      GameText::LT(
          u"プッシュ通知をONにしていると<br>プレゼントがもらえたり<br>オルベル社の新作ゲームやセール情報が届くかも"),
      GameText::LT(u"はい\tいいえ"), 1);
  dialog->dialogId_ = DLGID_PUSHINTRO;
  dialog_ = dialog;
  Push(dialog);
}

bool GameForm::PushContract() {
  auto dialog = SubForm::MakeDialog(GameText::LT(u"秘書契約を交わします"), GameText::LT(u"はい\tいいえ"));
  dialog->dialogId_ = DLGID_CONTRACT_YARROW;
  dialog_ = dialog;
  return Push(dialog);
}

String GameForm::StorePageLink() {
  const String package = orvel::IApplication::GetPackageName();
  return u"market://details?id=" + package +
         u"&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D" + package +
         u"_lite%26utm_campaign%3Dbanner";
}

}  // namespace game
