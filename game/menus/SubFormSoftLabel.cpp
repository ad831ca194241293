// The soft-key labels of a screen: its type's configured ones, as the rule
// of its type changes them with the screen's state, all off while a worker
// runs.

#include <cstdint>

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"

namespace game {

namespace {

struct Labels {
  int32_t left = 0;
  int32_t right = 0;
  int32_t third = -1;
  int32_t fourth = -1;
  // Switches all four off at once, the third included, unlike the cases that set SOFT_NONE on
  // single keys.
  void Off() { *this = Labels{0, 0, -1, -1}; }
};

// The pilot information hides its command label while a sortie or arena
// plan is open below it.
void CommandUnderPlan(const AppData& app, Labels& labels) {
  // Touches the left label only while it still is SOFT_COMMAND, so a label that an earlier rule
  // has put there survives.
  if (labels.left == AppData::SOFT_COMMAND &&
      (app.CheckForm(AppData::FORMID_SUB, SubForm::TYPE_ADVENTURE_PLAN) ||
       app.CheckForm(AppData::FORMID_SUB, SubForm::TYPE_ARENA_PLAN))) {
    labels.left = AppData::SOFT_NONE;
  }
}

bool Within(const IntArray& list, int32_t index) { return !list.IsNull() && index >= 0 && index < list.Length(); }

}  // namespace

void SubForm::SetSoftlabel() {
  // A type without a configured row returns before SetSoftLabel, which leaves the labels that are
  // already set.
  if (type_ < 0 || type_ >= configData_.Length() || configData_[type_].IsNull()) return;
  const IntArray& row = configData_[type_];
  // The third label is in column 6, which shorter rows lack; they get -1. No case below sets the
  // fourth, so it stays -1.
  Labels labels{row[0], row[1], row.Length() > 6 ? row[6] : -1, -1};
  const AppData& app = AppData::GetInstance();
  switch (type_) {
    case TYPE_CHARA_INFO: CommandUnderPlan(app, labels); break;
    case TYPE_AIRPLANE_INFO:
    case TYPE_BOARD_AIRPLANE:
    case TYPE_IMPROVE_PLANE_SELECT:
    case TYPE_SALE_PLANE_SELECT:
    case TYPE_PAINT_PLANE:
    case TYPE_COMPOSE_PLANE_SELECT:
    case TYPE_SALE_PLANE_SELECT2: {
      const std::shared_ptr<Airplane> plane = Within(list1_, page_) ? GetPlane(list1_[page_]) : nullptr;
      // No tab shown (tabs_ not set up yet) counts as neither tab 0 nor 2.
      const int32_t tab = Within(tabs_, scrollValue_) ? tabs_[scrollValue_] : -1;
      const bool sale = type_ == TYPE_SALE_PLANE_SELECT || type_ == TYPE_SALE_PLANE_SELECT2;
      if (tab == 2) labels.left = AppData::SOFT_NONE;
      // Comes after the rule for tab 2 on purpose: with planes in the trunk, SOFT_TRUNK replaces
      // the SOFT_NONE set just above.
      if (sale && arg1_ == 1) {
        labels.right = AppData::SOFT_NONE;
        if (!app.trunkAirplanes_.empty()) labels.left = AppData::SOFT_TRUNK;
      }
      // Without a plane in normal state the labels stay as they are so far, except for a command
      // label hidden under a plan.
      if (!plane || plane->state_ != Airplane::STATE_NORMAL) {
        CommandUnderPlan(app, labels);
      } else if (tab != 0) {
        if (type_ == TYPE_AIRPLANE_INFO) {
          // Also replaces the SOFT_NONE of tab 2, so for a plane in normal state the plane
          // information shows this label on every tab but 0.
          labels.left = AppData::SOFT_PURCHASE;
        } else {
          CommandUnderPlan(app, labels);
        }
      } else if (sale) {
        CommandUnderPlan(app, labels);
      } else {
        labels.left = mode_ == 0 ? AppData::SOFT_MAGAZINE : AppData::SOFT_AUTO;
      }
      break;
    }
    case TYPE_TANSEL_SHOP:
      if (arg1_ == 1) labels.right = AppData::SOFT_NONE;
      break;
    case TYPE_IMPROVE_PLANE:
      if (airplane_ && !airplane_->parts_.IsNull() && airplane_->parts_.Length() > 0) {
        const auto& slots = airplane_->parts_[0];
        if (!slots.IsNull() && select_ >= 0 && select_ < slots.Length() && slots[select_]) {
          labels.left = AppData::SOFT_HAZUSU;
        }
      }
      break;
    case TYPE_REINFORCE_PARTS:
      if (select_ >= 0 && static_cast<size_t>(select_) < qlist1_.size()) {
        const IntArray& slot = qlist1_[static_cast<size_t>(select_)];
        if (Within(slot, 0) && slot[0] != -1) labels.left = AppData::SOFT_HAZUSU;
      }
      break;
    case TYPE_EQUIP_SKILL:
      // The same condition under which updateEquipSkill accepts this key.
      if (skill_) labels.left = AppData::SOFT_HAZUSU;
      break;
    case TYPE_JOB_SELECT:
    case TYPE_USE_TOOL_CHARA:
    case TYPE_USE_TOOL:
    case TYPE_CHALLENGE_AREA:
    case TYPE_ACQUIRE_SKILL_TRY:
      // For the learning attempt and the job change, a mode other than 0 means the price is paid
      // and the animation has begun; their updates read no soft key from then on.
      if (mode_ != 0) labels.right = AppData::SOFT_NONE;
      break;
    case TYPE_LOTTERY:
      if (mode_ != 1 && mode_ != 2 && mode_ != 3) labels.right = AppData::SOFT_NONE;
      break;
    case TYPE_ANALYZE:
      if (Within(list1_, select_) && list1_[select_] != -1) labels.left = AppData::SOFT_HAZUSU;
      break;
    case TYPE_TEAM_REGIST:
      // Entries 1 and 2 of the screen stand for list1_ 0 and 1, so select_ 2 looks at list1_[1].
      // Other entries keep the configured label.
      if ((select_ == 1 || select_ == 2) && Within(list1_, select_ - 1) && list1_[select_ - 1] != -1) {
        labels.left = AppData::SOFT_HAZUSU;
      }
      break;
    case TYPE_LOGIN_NEWS:
    case TYPE_LOTTERY_SELECT:
      if (mode_ == 0) labels.right = AppData::SOFT_NONE;
      break;
    case TYPE_FLOOR_EDIT:
      if (mode_ != 0) labels.Off();
      break;
    case TYPE_CONSORT_RESULT:
      if (mode_ != 1) labels.Off();
      break;
    case TYPE_EQUIP_ITEM:
      if (item_) labels.left = AppData::SOFT_HAZUSU;
      break;
    case TYPE_CREATURE_LIST:
      if (!ary1_.empty()) labels.right = AppData::SOFT_NONE;
      break;
    case TYPE_LOBBY:
      if (mode_ == 0 || mode_ == 2) labels.left = labels.right = AppData::SOFT_NONE;
      break;
    case TYPE_FIELD_SELECT:
      if (mode_ != 0) labels.left = labels.right = AppData::SOFT_NONE;
      break;
    case TYPE_REINFORCE_PARTS_SELECT:
    case TYPE_COMPOSE_PARTS_SELECT:
      // Any other value4_ keeps the third label from the configured row.
      if (value4_ == 0) labels.third = AppData::SOFT_LIST_PLANE;
      if (value4_ == 1) labels.third = AppData::SOFT_LIST_ALL;
      break;
    case TYPE_ADVENTURE_PLAN:
    case TYPE_ARENA_PLAN:
      for (const IntArray& member : qlist1_) {
        // The second number of a row is an index into airplanes_. Rows too short to have one,
        // negative numbers and numbers past the end are passed over.
        if (!Within(member, 1) || member[1] < 0 || static_cast<size_t>(member[1]) >= app.airplanes_.size()) continue;
        const auto& plane = app.airplanes_[static_cast<size_t>(member[1])];
        // One plane below its full durability is enough, so the break ends the loop over the
        // members; the one after the loop ends the case.
        if (plane && plane->durability_ < plane->GetDurabilityMax(true)) {
          labels.third = AppData::SOFT_ALL_REPAIR;
          break;
        }
      }
      break;
    case TYPE_MEDAL_SHOP:
    case TYPE_MEDAL_SHOP2:
      if (mode_ != 0 && mode_ != 1) labels.right = AppData::SOFT_NONE;
      break;
    case TYPE_TRUNK_ROOM:
      if (app.trunkAirplanes_.empty()) labels.left = AppData::SOFT_NONE;
      break;
    case TYPE_ARENA:
      // Mode 1 keeps the configured left and right labels and adds the third. In the other modes
      // it is the third that keeps its configured value.
      if (mode_ == 1) {
        labels.third = AppData::SOFT_FRIEND;
      } else {
        labels.left = labels.right = AppData::SOFT_NONE;
      }
      break;
    case TYPE_ARENA_LOG:
      if (page_ == 1) labels.left = AppData::SOFT_UPDATE;
      if (page_ == 0) labels.left = AppData::SOFT_KIRIKAE;
      break;
    default: break;
  }
  // Stands last so that it overrides whatever the type's rule chose. The one worker mode named
  // here runs with the labels left on.
  if (th_ && thMode_ != THMODE_LOBBY_UPDATE_COOP_ASYNC) labels.Off();
  SetSoftLabel(labels.left, labels.right, labels.third, labels.fourth);
}

}  // namespace game
