// A quest hands its prize over through the prize screen of the menus.

#include <memory>
#include <utility>

#include "engine/sys/Exception.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"
#include "game/model/Quest.h"

namespace game {

void Quest::AcquirePrize() {
  if (GetPrizeList().Length() == 0) return;
  auto self = weak_from_this().lock();
  if (!self) throw sys::InvalidOperationException(u"a quest's prize is handed over from the quest list");
  auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_PRIZE);
  form->quest_ = std::move(self);
  apdat_->Push(form);
}

}  // namespace game
