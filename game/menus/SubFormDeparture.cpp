// The outcomes that end a sortie plan: the departure (it pays, records the
// sortie, hands over to the take-off and closes the screens that led to
// it), the entry into a challenge lobby
// and the arena's search for opponents.

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/core/MyConfig.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"
#include "game/model/Quest.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/sortie/RunwayForm.h"

namespace game {

namespace {

// The area the plan flies to: its own, else its stage's.
std::shared_ptr<AreaData> PlanArea(const std::shared_ptr<AreaData>& area, const std::shared_ptr<StageData>& stage) {
  if (area) return area;
  return stage ? stage->GetArea() : nullptr;
}

// An id outside the table, such as -1 for an empty slot, gives null instead of reading past the
// end.
std::shared_ptr<ItemData> ItemRecord(AppData& app, int32_t id) {
  if (app.itemData_.IsNull() || id < 0 || id >= app.itemData_.Length()) return nullptr;
  return app.itemData_[id];
}

}  // namespace

// Carries out the departure in a fixed order: payment and stock, the sortie's record in the save,
// the save itself, the aircraft images, then the take-off form. Moving a payment below AutoSave
// would leave it out of that save.
std::optional<bool> SubForm::departureSucceeded() {
  takeSortieField();
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  auto& lngs = app.save_->lngs;
  const std::shared_ptr<AreaData> area = PlanArea(area_, stage_);
  const bool challenge = area && area->IsChallenge();
  if (type_ == TYPE_ARENA_PLAN) Counter::CountUp(Counter::Arena, 1);

  int32_t stamina = 0;
  // The order of the tests decides the cost. The revenge log comes first, so a revenge stays free
  // even when an opposing team is set as well; a quest's cost goes before its stage's.
  if (arenaLog_) {
    stamina = 0;  // a revenge is free
  } else if (arenaTeam_) {
    stamina = AppData::GetArenaCost(*arenaTeam_);
  } else if (quest_) {
    stamina = quest_->GetStaminaCost();
  } else if (stage_) {
    stamina = stage_->GetStaminaCost();
  }
  if (stamina > 0) app.SubStamina(stamina);
  ints[AppData::SAVEI_RECOVERY_COUNT] = 0;
  ints[AppData::SAVEI_CARDRESET_COUNT] = 0;
  ints[AppData::SAVEI_RETRY_COUNT] = 0;

  int64_t money = 0;
  const int32_t slots = adventureInventory_.IsNull() ? 0 : adventureInventory_.Length();
  if (enableInventory_) {
    ints[AppData::SAVEI_LUNCH] = itemData_ ? itemData_->id_ : -1;
    // Adds up the whole bill before charging it once. With a departure cost of 100, a lunch of 50
    // and one bought piece of 30, it comes to 180; a lunch ticket makes it 130.
    int64_t cost = stage_ ? stage_->GetDepartCost() : 0;
    if (itemData_) {
      // -1 is a lunch chosen without a ticket kept for it: it is bought.
      if (value3_ == 1) {
        app.SubStockItem(Item::ID_LUNCH_TICKET, 1);
      } else {
        cost += itemData_->GetPrice();
      }
    }
    // A reserved piece never left the stock: the sortie takes it from there
    // when it is used. A piece to buy is paid and joins the stock.
    IntArray record(slots);
    for (int32_t i = 0; i < slots; ++i) {
      IntArray& slot = adventureInventory_[i];
      // The id is noted before the state is tested, so a slot in another state still appears in
      // the record.
      record[i] = slot[0];
      if (slot[0] == -1 || (slot[1] != PLAN_SLOT_RESERVED && slot[1] != PLAN_SLOT_BUY)) continue;
      if (slot[1] == PLAN_SLOT_BUY) {
        app.AddStockItem(slot[0], 1);
        if (const auto item = ItemRecord(app, slot[0])) cost += item->GetPrice();
      }
      // The slot is a reference into the plan, so the mark stays there. Another pass over the same
      // plan would neither charge for the piece nor add it to the stock again.
      slot[1] = PLAN_SLOT_HANDED;
    }
    app.advInventoryRecord_ = record;
    app.SubMoney(cost);
    money = cost;
  }
  // Built anew for each departure. Without the inventory its slots are all null, and
  // advInventoryRecord_ keeps its earlier contents.
  app.advInventory_ = sys::Array<std::shared_ptr<ItemData>>(slots);
  if (enableInventory_) {
    int32_t filled = 0;
    for (int32_t i = 0; i < slots; ++i) {
      const int32_t id = app.advInventoryRecord_.Length() > i ? app.advInventoryRecord_[i] : -1;
      if (id == -1) continue;
      // Closes the gaps: a record of {5, -1, 7} gives the items 5 and 7, then a null slot. The
      // record itself keeps the positions of the plan.
      app.advInventory_[filled++] = ItemRecord(app, id);
    }
  }
  lngs[AppData::SAVEL_DEPARTURE_TIME] = AppData::GetTimeMillis();
  if (challenge) {
    ints[AppData::SAVEI_CHALLENGE_WANTED] = 0;
    // A challenge uses one ticket, never going below 0. Using the last one closes the challenge
    // and notes the time.
    ints[AppData::SAVEI_CHALLENGE_TICKET] = std::max(ints[AppData::SAVEI_CHALLENGE_TICKET] - 1, 0);
    if (ints[AppData::SAVEI_CHALLENGE_TICKET] < 1) {
      ints[AppData::SAVEI_CHALLENGE_CLOSE] = 1;
      lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME] = AppData::GetTimeMillis();
    }
  }
  // A quest does not overwrite the last field and stage, so they keep naming the latest sortie
  // flown without one.
  if (!quest_ && stage_) {
    ints[AppData::SAVEI_LAST_FIELD] = stage_->area_;
    ints[AppData::SAVEI_LAST_STAGE] = stage_->id_;
    if (challenge) ints[AppData::SAVEI_LAST_STARTPOINT] = ints[AppData::SAVEI_CHALLENGE_STARTPOINT];
  }
  ints[AppData::SAVEI_ADV_USED_COIN] = 0;
  if (area && area->IsGuerrilla()) Counter::CountUp(Counter::Guerrilla, 1, area);
  ints[AppData::SAVEI_DEPATURE_STAMINA] = stamina;
  // The bill is summed in 64 bits but saved in a 32-bit slot, so a larger amount is held at the
  // limit instead of wrapping.
  ints[AppData::SAVEI_DEPATURE_MONEY] = static_cast<int32_t>(std::clamp<int64_t>(money, INT32_MIN, INT32_MAX));
  app.AutoSave();
  app.UpdateAirplaneResource();
  std::vector<std::shared_ptr<Airplane>> planes;
  for (const auto& pilot : app.battleTeam_) {
    if (pilot && pilot->plane_) planes.push_back(pilot->plane_);
  }
  app.UpdateAirplaneImages(planes, false);
  if (challenge) {
    const auto arg = std::dynamic_pointer_cast<DepartureArgument>(thArgument_);
    // The event is sent for a challenge whose thread argument is of kind 1 and has a partner. Its
    // text is the team name, a tab and the first member's name, which is empty when there is no
    // such member.
    if (arg && arg->kind == 1 && arg->partner) {
      const auto& members = arg->partner->members_;
      const String first = !members.IsNull() && members.Length() > 0 && members[0] ? members[0]->name_ : String(u"");
      app.ExecEvent(519, arg->partner->teamName_ + u"\t" + first);
    }
  }
  // The arena state is set before the take-off form is made, with the previous result cleared.
  // Outside the arena the null team and log replace those of an earlier battle.
  app.battleArenaTeam_ = arenaTeam_;
  app.battleArenaResult_ = 0;
  app.battleArenaLog_ = arenaLog_;
  FormBase::Push(std::make_shared<RunwayForm>(RunwayForm::TYPE_TAKEOFF));
  // The take-off leaves the base: the sub-screens that led to this one
  // (the plan, the stage and field lists ...) close with it.
  FormManager& forms = FormManager::GetInstance();
  // Walks down from the form just below this one and stops at the first that is no SubForm, which
  // stays open. Going downwards, closing one does not shift the indexes still to visit.
  for (int32_t i = forms.GetFormIndex(this) - 1; i >= 0; --i) {
    const auto below = std::dynamic_pointer_cast<SubForm>(forms.GetForm(i));
    if (!below) break;
    below->Pop(1);
  }
  return Pop(1);
}

// Copies the plan into the app's challenge fields and opens the lobby with the same plan. Unlike
// departureSucceeded it charges nothing and leaves the slots' states alone.
std::optional<bool> SubForm::lobbyEntered() {
  AppData& app = AppData::GetInstance();
  app.challengeStage_ = stage_ ? stage_->id_ : -1;
  app.challengeStart_ = app.save_->ints[AppData::SAVEI_CHALLENGE_STARTPOINT];
  app.challengeLunch_ = itemData_ ? itemData_->id_ : -1;
  app.challengeLunchTicket_ = value3_ == 1;
  const int32_t slots = adventureInventory_.IsNull() ? 0 : adventureInventory_.Length();
  app.challengeItems_ = IntArray(slots);
  for (int32_t i = 0; i < slots; ++i) app.challengeItems_[i] = adventureInventory_[i][0];
  app.challengePilots_ = IntArray{-1, -1};
  app.challengePlanes_ = IntArray{-1, -1};
  for (int32_t i = 0; i < 2 && i < static_cast<int32_t>(qlist1_.size()); ++i) {
    // A row holds positions in the pilot and aircraft tables, which are stored as ids. A missing
    // row or a position without a record leaves -1.
    const IntArray& row = qlist1_[static_cast<size_t>(i)];
    if (row.IsNull() || row.Length() < 2) continue;
    if (row[0] >= 0 && row[0] < app.characters_.Length() && app.characters_[row[0]]) {
      app.challengePilots_[i] = app.characters_[row[0]]->id_;
    }
    if (row[1] >= 0 && row[1] < static_cast<int32_t>(app.airplanes_.size()) && app.airplanes_[row[1]]) {
      app.challengePlanes_[i] = app.airplanes_[row[1]]->id_;
    }
  }
  auto lobby = std::make_shared<SubForm>(TYPE_LOBBY);
  lobby->area_ = area_;
  lobby->stage_ = stage_;
  lobby->itemData_ = itemData_;
  lobby->adventureInventory_ = adventureInventory_;
  lobby->value3_ = value3_;
  lobby->takeLobby(thResult_);
  // Kept as this screen's dialog as well as pushed, so the screen still has hold of the lobby it
  // opened.
  dialog_ = lobby;
  return FormBase::Push(lobby);
}

// Takes over a finished search. A revenge without data closes the screen with a message; the other
// paths set mode 1, restart the frame count and return no result of their own.
std::optional<bool> SubForm::arenaSearched() {
  arenaSearchDone_ = true;
  if (arenaLog_) {
    if (arenaNewTeams_.empty()) {
      Push(LT(String(u"対戦データが見つかりません")));
      return FormBase::Pop();
    }
    arenaTeams_ = arenaNewTeams_;
    frame_ = 0;
    mode_ = 1;
    return std::nullopt;
  }
  if (!arenaTeams_.empty()) {
    const bool inRange = page_ >= 0 && page_ < static_cast<int32_t>(arenaTeams_.size());
    // The team on show has to be fetched before page_ goes back to 0, as it is compared with the
    // new list below.
    const std::shared_ptr<ArenaTeam> shown = inRange ? arenaTeams_[static_cast<size_t>(page_)] : nullptr;
    page_ = 0;
    // A repeated search that found nothing keeps the earlier teams and starts again from the
    // first.
    if (arenaNewTeams_.empty()) {
      frame_ = 0;
      mode_ = 1;
      return std::nullopt;
    }
    // The opponent just shown is not offered first again.
    if (arenaNewTeams_.size() > 1 && shown && arenaNewTeams_.front() &&
        arenaNewTeams_.front()->friendId_ == shown->friendId_) {
      // If A was shown and the search brings {A, B, C}, the list becomes {C, B, A}. With a single
      // team there is nothing to swap, so it is offered again.
      std::swap(arenaNewTeams_.front(), arenaNewTeams_.back());
    }
  }
  page_ = 0;
  arenaTeams_ = arenaNewTeams_;
  // With this switch on, the result is altered at random: the first team's score becomes 1000, the
  // list is emptied, or the first team is marked as not existing.
  if (MyConfig::LTCHECK.load()) {
    switch (Util::Random(3)) {
      case 0:
        if (!arenaTeams_.empty() && arenaTeams_.front()) arenaTeams_.front()->score_ = 1000;
        break;
      case 1: arenaTeams_.clear(); break;
      case 2:
        if (!arenaTeams_.empty() && arenaTeams_.front()) arenaTeams_.front()->exist_ = false;
        break;
      default: break;
    }
  }
  frame_ = 0;
  mode_ = 1;
  return std::nullopt;
}

}  // namespace game
