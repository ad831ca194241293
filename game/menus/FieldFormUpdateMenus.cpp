// The screens the field map opens over itself from its frame loop and what
// it does with their answers: the main menu, the status list and the
// escape choice of the key pass, the skill and item choices of the command
// box, the medal dialogs of the status panels' buttons, the result state's
// windows, and the answers of the map's own dialogs (escape, rescue,
// question, contact, medals). They stand with the menus because they make
// or read SubForms.

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

// The notice holds a banner from this frame on, which the decide key ends
// by moving it to kNoticeCut.
constexpr int32_t kNoticeCutFrom = 5;
constexpr int32_t kNoticeCutTo = 19;
constexpr int32_t kNoticeCut = 20;
// The key pass's clock difference is kept within a second.
constexpr int64_t kKeyTimeMax = 1000;
// The main menu's place.
constexpr int32_t kMenuX = 5;
constexpr int32_t kMenuY = 39;
// The notice window of a failed sortie is 26 high, centred on the map view.
constexpr int32_t kNoticeHeight = 26;
// The talk of a unit that leaves: the player's leader, a member of the
// team, a hired pilot.
constexpr int32_t kEventEscapePc = 141;
constexpr int32_t kEventEscapeMember = 142;
constexpr int32_t kEventEscapeOther = 143;
// Hidden cells this close (in chips) to the squad can be shown by a
// contact.
constexpr double kContactMapReach = 4.1;
// The talks after the rescue question: the rescue, and leaving the one in
// need.
constexpr int32_t kEventRescue = 323;
constexpr int32_t kEventNoRescue = 324;
// A contact's fight: the other team's fuel and its weapons' loads grow.
constexpr int32_t kContactFuelTimes = 10;
constexpr int32_t kContactArmsFrom = 4;
constexpr int32_t kContactArmsTimes = 3;

// The fighters of the squad's front units that still stand, in unit order.
std::vector<std::shared_ptr<Fighter>> FrontFighters(const FieldGroup* group) {
  std::vector<std::shared_ptr<Fighter>> fighters;
  if (!group) return fighters;
  for (const auto& unit : group->units_) {
    if (unit && unit->IsExistFront() && unit->fighter_) fighters.push_back(unit->fighter_);
  }
  return fighters;
}

// Spends medals the player holds; false (nothing spent) when they fall
// short.
bool PayMedals(int32_t cost) {
  AppData& app = AppData::GetInstance();
  if (cost <= 0) return true;
  if (app.GetMedal() < cost) return false;
  app.SubMedal(cost, CoinLogType::GAME, IntArray(0));
  return true;
}

// The other team a contact's answer is about: the one met.
std::shared_ptr<OtherTeam> ContactTeam() { return AppData::GetInstance().challengeContact_; }

// The unit a chosen fighter flies as.
std::shared_ptr<FieldUnit> UnitOf(const std::shared_ptr<Fighter>& fighter) {
  return fighter ? fighter->unit_.lock() : nullptr;
}

// A talk with the other team met: its help comes first in the queue, the
// hidden cells near the squad shown (one time in three, when there are
// any) or a gift.
void TalkWithOtherTeam(FieldForm& form) {
  std::vector<std::array<int32_t, 2>> cells;
  const auto here = Field::GetCellLocation(form.unitX_, form.unitPosY_);
  if (form.field_) {
    for (const auto& chip : form.field_->cellList_) {
      if (!chip || chip->blind_ < FieldChip::BLIND_CLOSED) continue;
      if (chip->xi_ == here[0] && chip->yi_ == here[1]) continue;
      const double dx = chip->xi_ - here[0];
      const double dy = chip->yi_ - here[1];
      if (std::sqrt(dx * dx + dy * dy) <= kContactMapReach) cells.push_back({chip->xi_, chip->yi_});
    }
  }
  form.insertScriptIndex_ = 0;
  if (cells.empty() || Util::Random(3) != 0) {
    form.AddScriptContactGift();
  } else {
    form.AddScriptContactMap(cells);
  }
  form.insertScriptIndex_ = -1;
}

// A fight with the other team met: it leaves the map's play, its side
// turns enemy with ten times the fuel and three times the loads of its
// larger magazines, and the battle screen takes over with the map's
// picture.
void FightOtherTeam(FieldForm& form, const std::shared_ptr<OtherTeam>& team) {
  AppData& app = AppData::GetInstance();
  auto* battle = dynamic_cast<BattleForm*>(app.frmBattle_.get());
  if (!battle) return;
  team->ChangeState(OtherTeam::STATE_ESCAPE);
  if (const auto& group = team->group_) {
    group->type_ = FieldGroup::TYPE_ENEMY;
    for (const auto& unit : group->units_) {
      if (!unit) continue;
      unit->type_ = FieldUnit::TYPE_ENEMY;
      const auto& fighter = unit->fighter_;
      if (!fighter) continue;
      auto& fuelMax = fighter->statusMax_[Fighter::STATUS_FUEL];
      fuelMax *= kContactFuelTimes;
      fighter->status_[Fighter::STATUS_FUEL] = fuelMax;
      const auto& plane = fighter->airplane_;
      if (!plane || plane->parts_.IsNull() || plane->parts_.Length() <= Airplane::PARTS_ARMS) continue;
      const auto& arms = plane->parts_[Airplane::PARTS_ARMS];
      for (int32_t i = 0; !arms.IsNull() && i < arms.Length(); ++i) {
        const auto& weapon = arms[i];
        if (!weapon || weapon->useMax_ <= kContactArmsFrom) continue;
        weapon->useNum_ *= kContactArmsTimes;
        weapon->useMax_ *= kContactArmsTimes;
        weapon->advUseMax_ *= kContactArmsTimes;
      }
    }
  }
  GameView& view = GameView::GetInstance();
  app.imgOffScreen_ = orvel::Image::CreateImage(view.GetGameWidth(), view.GetGameHeight(), orvel::Image::Format::RGB24,
                                                orvel::Image::Filter::Default);
  try {
    orvel::Offscreen::Render(app.imgOffScreen_,
                             [&form](orvel::Graphics& g, orvel::Offscreen& o) { return form.RenderBattlePicture(g, o); });
  } catch (const std::exception&) {
    // The battle opens over whatever the picture got.
  }
  form.battleChip_.reset();
  battle->groups_ = {form.myGroup_, team->group_};
  battle->card_ = form.card_;
  form.card_.reset();
  FormManager::GetInstance().ChangeCurrentForm(app.frmBattle_, false);
}

}  // namespace

bool FieldForm::Key() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  const int64_t now = orvel::ClockTime::GetTime();
  diffKeyTime_ = std::clamp<int64_t>(now - lastKeyTime_, 0, kKeyTimeMax);
  lastKeyTime_ = now;
  if (!noticeText_.IsNull() && noticeFrame_ >= kNoticeCutFrom && noticeFrame_ <= kNoticeCutTo &&
      canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    noticeFrame_ = kNoticeCut;
  }
  if (app.IsPushSoftLabel(AppData::SOFT_STATUS)) {
    return orvel::FormBase::Push(std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS_LIST));
  }
  if (app.IsPushSoftLabel(AppData::SOFT_ESCAPE)) {
    auto escape = std::make_shared<SubForm>(SubForm::TYPE_ESCAPE_SELECT);
    escape->fighters_ = FrontFighters(myGroup_.get());
    dialog_ = escape;
    return orvel::FormBase::Push(escape);
  }
  return true;
}

bool FieldForm::OpenMainMenu() {
  if (!menu_) menu_ = std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU, kMenuX, kMenuY);
  return orvel::FormBase::Push(menu_);
}

bool FieldForm::OpenCommandDialog(int32_t command) {
  const auto fighters = FrontFighters(myGroup_.get());
  std::shared_ptr<SubForm> dialog;
  if (command == CommandBox::COMMAND_SKILL) {
    if (fighters.size() == 1) {
      dialog = std::make_shared<SubForm>(SubForm::TYPE_SKILL_SELECT);
      dialog->fighter_ = fighters.front();
    } else {
      dialog = std::make_shared<SubForm>(SubForm::TYPE_SKILL_CHARA);
      dialog->fighters_ = fighters;
    }
  } else if (command == CommandBox::COMMAND_ITEM) {
    dialog = std::make_shared<SubForm>(SubForm::TYPE_USE_INVENTORY_SELECT);
    dialog->fighter_ = fighters.empty() ? nullptr : fighters.front();
  } else {
    return false;
  }
  dialog_ = dialog;
  orvel::FormBase::Push(dialog);
  return true;
}

bool FieldForm::UpdateSpecialButtons() {
  AppData& app = AppData::GetInstance();
  if (TouchCardReset) {
    const int32_t cost = app.GetCardResetCost();
    const String text = ReplacePlain(LT(u"<0>を<co=60,100,200><1>枚</co>使って\nカードをリセットします"),
                                     {String(MEDAL_NAME), orvel::JString::ValueOf(cost)});
    dialog_ = SubForm::MakeMedalDialogYesNo(text, cost, SubForm::DLGID_CARDRESET);
    return orvel::FormBase::Push(dialog_);
  }
  if (TouchRecovery == -1) {
    SpecialButtonEnable = true;
    return false;
  }
  const auto& units = myGroup_ ? myGroup_->units_ : std::vector<std::shared_ptr<FieldUnit>>{};
  const auto unit =
      TouchRecovery >= 0 && static_cast<size_t>(TouchRecovery) < units.size() ? units[static_cast<size_t>(TouchRecovery)]
                                                                               : nullptr;
  if (!unit) return false;
  const int32_t cost = app.GetRecoveryCost();
  // The name goes in as it stands, in the one pass that fills the text.
  const String text = ReplacePlain(LT(u"<0>を<co=60,100,200><1>枚</co>使って<br><2>を復活させます"),
                                   {String(MEDAL_NAME), orvel::JString::ValueOf(cost), unit->GetNameP()});
  auto dialog = SubForm::MakeMedalDialogYesNo(text, cost, SubForm::DLGID_RECOVERY);
  dialog->value2_ = TouchRecovery;
  dialog_ = dialog;
  return orvel::FormBase::Push(dialog);
}

bool FieldForm::PushResultNotice() {
  static constexpr const char16_t* kBanner[] = {u"", u"全滅しました…", u"撤退しました", u"護衛失敗しました…", u"時間切れ…"};
  if (result_ < RESULT_DESTROY || result_ > RESULT_TIMELIMIT) return false;
  auto notice = std::make_shared<SubForm>(SubForm::TYPE_NOTICE, 0, VIEW_Y + (VIEW_H - kNoticeHeight) / 2);
  notice->text_ = LT(kBanner[result_]);
  notice->arg1_ = result_ == RESULT_RETREAT ? 0 : 1;
  return orvel::FormBase::Push(notice);
}

bool FieldForm::PushAdventureResult() {
  auto result = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_RESULT);
  result->arg1_ = 0;
  result->fieldGroup_ = myGroup_;
  return orvel::FormBase::Push(result);
}

bool FieldForm::PushConsortResult() {
  auto estimate = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT);
  if (myGroup_) {
    for (const auto& unit : myGroup_->unitList_) {
      if (unit && unit->IsCompanion()) {
        estimate->unit_ = unit;
        break;
      }
    }
  }
  return orvel::FormBase::Push(estimate);
}

void FieldForm::ApplyDialogResult(const std::shared_ptr<SubForm>& dialog) {
  if (!dialog) return;
  AppData& app = AppData::GetInstance();
  const int32_t type = dialog->type_;
  const int32_t id = dialog->dialogId_;
  const int32_t answer = dialog->result_;
  if (type == SubForm::TYPE_SKILL_SELECT || type == SubForm::TYPE_SKILL_CHARA) {
    if (answer == -1) return;
    ExecuteSkill(UnitOf(dialog->fighter_), dialog->skill_, dialog->parts_, dialog->battleTarget_, nullptr);
    passageTurn_ = true;
    return;
  }
  if (type == SubForm::TYPE_USE_INVENTORY_SELECT) {
    if (answer == -1) return;
    auto& slots = app.advInventory_;
    if (slots.IsNull() || answer < 0 || answer >= slots.Length()) return;
    const auto item = slots[answer];
    if (item) item->AddStock(-1);
    slots[answer] = nullptr;
    ExecuteSkill(UnitOf(dialog->fighter_), dialog->skill_, dialog->parts_, dialog->battleTarget_, item);
    passageTurn_ = true;
    return;
  }
  if (type == SubForm::TYPE_ESCAPE_SELECT) {
    if (answer == -1 || !myGroup_) return;
    const auto& leaving = dialog->fighters_;
    for (const auto& unit : myGroup_->units_) {
      if (!unit || !unit->fighter_) continue;
      if (std::find(leaving.begin(), leaving.end(), unit->fighter_) != leaving.end()) {
        unit->fighter_->ChangeState(Fighter::STATE_ESCAPE);
      }
    }
    if (!HasFrontMember()) {
      ChangeResult(RESULT_RETREAT);
      return;
    }
    const auto& members = app.members_;
    for (const auto& fighter : leaving) {
      const auto& pilot = fighter ? fighter->pilot_ : nullptr;
      if (!pilot) continue;
      if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = pilot->id_;
      const bool member = std::find(members.begin(), members.end(), pilot) != members.end();
      app.ExecEvent(pilot->type_ == Character::TYPE_PC ? kEventEscapePc : member ? kEventEscapeMember
                                                                                  : kEventEscapeOther);
    }
    return;
  }
  if (id == SubForm::DLGID_RESCUE) {
    const auto quest = eventChip_ ? eventChip_->quest_ : nullptr;
    const int32_t chara = quest ? quest->GetChara() : -1;
    if (answer == 0) {
      AddScriptBindEvent(kEventRescue, chara, String());
      AddScriptRescue(quest);
    } else {
      AddScriptBindEvent(kEventNoRescue, chara, String());
    }
    AddScriptEventMode(EVENTMODE_FINISH);
    return;
  }
  if (id == SubForm::DLGID_QUESTION) {
    if (!eventChip_ || state_ != STATE_EVENT || eventMode_ != EVENTMODE_START) return;
    succeedEvent_ = answer == 0;
    ExecFieldScript();
    return;
  }
  if (type == SubForm::TYPE_CONTACT) {
    const auto team = ContactTeam();
    if (!team) return;
    if (answer == 0) {
      TalkWithOtherTeam(*this);
    } else if (answer == 1) {
      FightOtherTeam(*this, team);
    }
    return;
  }
  if (type == SubForm::TYPE_DIALOG_MEDAL && id == SubForm::DLGID_MEDALPICK) {
    if (answer == 0) UseMedalPick();
    return;
  }
  if (id == SubForm::DLGID_CARDRESET) {
    if (answer != 0 || !PayMedals(dialog->value1_)) return;
    Counter::CountUp(Counter::CardReset, dialog->value1_);
    if (cmdBox_) {
      cmdBox_->AddScriptCardReset();
      cmdBox_->AddScriptActive(1);
    }
    AddScriptWaitCommandBox();
    return;
  }
  if (id == SubForm::DLGID_RECOVERY) {
    if (answer != 0 || !myGroup_) return;
    const int32_t index = dialog->value2_;
    const auto& units = myGroup_->units_;
    const auto unit = index >= 0 && static_cast<size_t>(index) < units.size() ? units[static_cast<size_t>(index)]
                                                                               : nullptr;
    const int32_t cost = dialog->value1_;
    if (!unit || app.GetMedal() < cost) return;
    // The revival is done before the medals go, so that a failure in it
    // costs the player nothing.
    const auto box = unit->GetStatusBox();
    if (box) box->Effect(StatusBox::EFFTYPE_HEAL, nullptr);
    app.PlaySe(AppData::RESSOUND_HEAL);
    unit->Recovery();
    if (box) box->status_[0] = 0;
    Counter::CountUp(Counter::Recovery, cost);
    PayMedals(cost);
  }
}

}  // namespace game
