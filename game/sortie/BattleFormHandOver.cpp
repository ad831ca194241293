// A won battle hands over to the result screen: the pilots with their
// experience, the shared experience and the drops, best ranked first with
// the quest's or map event's fixed drop at the head. It stands with the
// sorties because it makes the result screen and marks the field map.

#include <algorithm>
#include <utility>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"
#include "game/sortie/ResultForm.h"

namespace game {

namespace {

// Parts first, then items by their rank; anything else last.
int32_t DropRank(const DataPack& pack) {
  if (pack.type_ == DataPack::TYPE_PARTS) return 1000;
  if (pack.type_ == DataPack::TYPE_ITEM) {
    const auto item = pack.GetItem();
    return item ? item->GetRank() : 0;
  }
  return 0;
}

// The drop every battle against the group gives: {item element, pieces}.
std::pair<int32_t, int32_t> FixedDrop(const FieldGroup& enemy) {
  const auto& quest = enemy.battleScriptQuest_;
  if (quest && quest->data_ && quest->data_->dropItem_ != -1) return {quest->data_->dropItem_, quest->data_->dropItemNum_};
  if (const auto& event = enemy.battleScriptEvent_) {
    return {event->item_, event->item_ == -1 ? 0 : event->itemNum_};
  }
  return {-1, 0};
}

}  // namespace

void BattleForm::SortDrops(std::vector<std::shared_ptr<DataPack>>& items) {
  const int32_t n = static_cast<int32_t>(items.size());
  for (int32_t i = 0; i < n; ++i) std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(Util::Random(n))]);
  // A stable bubble sort, so equal ranks keep their shuffled order.
  for (int32_t end = n - 1; end > 0; --end) {
    for (int32_t i = 0; i < end; ++i) {
      auto& a = items[static_cast<size_t>(i)];
      auto& b = items[static_cast<size_t>(i + 1)];
      if (DropRank(*a) < DropRank(*b)) std::swap(a, b);
    }
  }
}

void BattleForm::GotoResult() {
  AppData& app = AppData::GetInstance();
  std::shared_ptr<orvel::FormBase> next;
  if (app.battleArenaTeam_) {
    next = app.frmGame_;
    app.battleArenaResult_ = 1;
  } else {
    next = app.frmField_;
    if (auto* field = dynamic_cast<FieldForm*>(next.get())) field->returnFromBattle_ = true;
  }
  DisposeOffscreens(true);
  const auto& field = app.field_;
  const auto stage = field ? field->stage_ : nullptr;
  auto result = std::make_shared<ResultForm>();
  result->Start(next, ResultForm::RESULTTYPE_BATTLE_WIN, field ? field->area_ : nullptr, stage,
                field ? field->quest_ : nullptr);
  const auto mine = groups_.empty() ? nullptr : groups_[GROUP_MY];
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  const int32_t pilots = stage && stage->IsChallenge() ? 2 : 3;
  for (int32_t i = 0; i < pilots && static_cast<size_t>(i) < app.battleTeam_.size(); ++i) {
    const auto& pilot = app.battleTeam_[static_cast<size_t>(i)];
    if (!pilot || pilot->state_ != Character::STATE_MEMBER) continue;
    std::shared_ptr<FieldUnit> flown;
    for (const auto& unit : mine ? mine->unitList_ : std::vector<std::shared_ptr<FieldUnit>>{}) {
      if (unit && unit->fighter_ && unit->fighter_->pilot_ == pilot) flown = unit;
    }
    if (flown) {
      result->AddUnit(flown, flown->acquireExp_);
    } else {
      result->AddPilot(pilot, 0);
    }
  }
  if (enemy) {
    result->SetExp(enemy->dropExp_);
    for (const auto& pack : enemy->dropItems_) {
      if (!pack) continue;
      result->AddItem(pack);
      if (pack->type_ == DataPack::TYPE_ITEM) {
        const auto item = pack->GetItem();
        if (item && item->GetData()) item->GetData()->isCollectRandomQuest_ = true;
      }
    }
  }
  SortDrops(result->items_);
  const auto [drop, pieces] = enemy ? FixedDrop(*enemy) : std::pair<int32_t, int32_t>{-1, 0};
  if (drop != -1 && pieces > 0) {
    const size_t keep = static_cast<size_t>(std::max(0, ResultForm::DROPITEM_MAX - pieces));
    if (result->items_.size() > keep) result->items_.resize(keep);
    const int32_t attribute = stage ? stage->GetAttribute() : -1;
    for (int32_t k = 0; k < pieces; ++k) {
      if (auto pack = app.UnpackElements(drop, 0, attribute)) result->AddItem(pack, true);
    }
  }
  orvel::FormBase::Push(result);
}

}  // namespace game
