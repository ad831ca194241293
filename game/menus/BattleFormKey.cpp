// The battle screen's own keys, run once per logic update on the first of
// its caught-up frames: the select key cuts a notice short, the status soft
// key opens the fighters' status list on the active unit, and the escape
// soft key asks whether the active unit leaves or the sortie retreats. It
// stands with the menus because it makes SubForms.

#include <memory>

#include "framework/app/Canvas.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

// The escape dialogs: the active unit alone leaves, or the sortie retreats.
constexpr int32_t kEscapeOne = 8;
constexpr int32_t kEscapeAll = 9;
// The event that runs before the sortie is given up.
constexpr int32_t kEventRetreat = 132;
// A notice may be cut short from its fifth step until it holds at 20.
constexpr int32_t kNoticeCutFrom = 5;
constexpr int32_t kNoticeCutTo = 19;
constexpr int32_t kNoticeCut = 20;

}  // namespace

bool BattleForm::Key() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  if (!noticeText_.IsNull() && noticeFrame_ >= kNoticeCutFrom && noticeFrame_ <= kNoticeCutTo &&
      canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    noticeFrame_ = kNoticeCut;
  }
  if (app.IsPushSoftLabel(AppData::SOFT_STATUS)) {
    auto list = std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS_LIST);
    list->unit_ = activeUnit_;
    return orvel::FormBase::Push(list);
  }
  if (!app.IsPushSoftLabel(AppData::SOFT_ESCAPE)) return true;
  card_.reset();
  const auto mine = groups_.size() > static_cast<size_t>(GROUP_MY) ? groups_[GROUP_MY] : nullptr;
  int32_t others = 0;
  for (const auto& unit : mine ? mine->units_ : std::vector<std::shared_ptr<FieldUnit>>{}) {
    if (unit && unit != activeUnit_ && unit->IsExistFront() && !unit->IsCompanion()) ++others;
  }
  // The unit's name goes in as it stands: a player's name is no text to
  // translate.
  const sys::String name = activeUnit_ ? activeUnit_->GetNameP() : sys::String(u"");
  std::shared_ptr<SubForm> dialog;
  if (others > 0) {
    dialog = SubForm::MakeDialog(ReplacePlain(LT(u"<co=60,100,200><0></co>を\n離脱させます"), {name}),
                                 LT(u"はい\tいいえ"));
    dialog->dialogId_ = kEscapeOne;
  } else {
    app.ExecEvent(kEventRetreat, name);
    const bool quest = app.field_ && app.field_->quest_;
    dialog = SubForm::MakeDialog(quest ? LT(u"依頼失敗になりますが、\nよろしいですか？") : LT(u"戦闘から離脱し、\n探検を中止します"),
                                 LT(u"はい\tいいえ"));
    dialog->dialogId_ = kEscapeAll;
  }
  return OpenDialog(std::move(dialog));
}

}  // namespace game
