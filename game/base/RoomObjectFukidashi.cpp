// The balloon over a room object: its line, its attention mark, what waits
// for the player there, or, under the player's finger, what a tap does.

#include "engine/sys/IntMath.h"
#include "framework/app/SurfaceBase.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/SurfaceManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/CampaignData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/model/TrialEvent.h"

namespace game {

namespace {

// A factor for the one-step bob in GetFukidashiInfo: 1 adds one to the balloon's height on every
// other beat, -1 takes one off, 0 holds it still.
constexpr int32_t BOB_NONE = 0;
constexpr int32_t BOB_UP = 1;
constexpr int32_t BOB_DOWN = -1;

// Stops at the first hit. A null table or a null slot counts as no match, so the tests passed in
// can take a plain reference.
template <typename Record, typename Test>
bool anyRecord(const sys::Array<std::shared_ptr<Record>>& table, Test test) {
  if (table.IsNull()) return false;
  for (int32_t i = 0; i < table.Length(); ++i) {
    if (table[i] && test(*table[i])) return true;
  }
  return false;
}

// The balloon a shop-keeper shows when one of its goods is new.
int32_t shopBalloon(const AppData& app, int32_t chara) {
  // One test serves both part shops: arms splits the same parts table between character 13 (arms)
  // and character 25 (the rest), so a new part lights up only one of them.
  const auto partOnSale = [&](bool arms) {
    return anyRecord(app.partsData_, [&](const PartsData& p) {
      return p.isEnable_ && p.shopSale_ && p.state_ == BaseData::STATE_FINDED && p.CheckAcquirePossible() &&
             p.IsArms() == arms && p.new_;
    });
  };
  bool fresh = false;
  switch (chara) {
    case 12:
      fresh = anyRecord(app.airplaneData_, [](const AirplaneData& a) {
        return a.shopSale_ && a.state_ == BaseData::STATE_FINDED && a.new_;
      });
      break;
    case 13: fresh = partOnSale(true); break;
    case 25: fresh = partOnSale(false); break;
    case 26:
      fresh = anyRecord(app.itemData_, [](const ItemData& d) {
        return d.IsTool() && d.shopSale_ && d.state_ == BaseData::STATE_FINDED && d.new_;
      });
      break;
    default: break;
  }
  // -1 stands for no balloon here and in GetGuestFukidashi; GetFukidashiInfo turns it into an
  // empty result.
  return fresh ? AppData::FUKIDASHI_NEW : -1;
}

// A found campaign counts when its result is OK and the success emphasis is set, or when it is NG
// with the failure emphasis set and a COUNT_FAILED total still at 0. Any other result does not
// count.
bool campaignWaits(const AppData& app) {
  return anyRecord(app.campaignData_, [](const CampaignData& c) {
    if (c.state_ != BaseData::STATE_FINDED) return false;
    if (c.result_ == CampaignData::RESULT_OK) return c.Check(CampaignData::FLAG_EMPHASIS_SUCCESS);
    return c.result_ == CampaignData::RESULT_NG && c.Check(CampaignData::FLAG_EMPHASIS_FAILURE) &&
           c.totalCount_[CampaignData::COUNT_FAILED] == 0;
  });
}

}  // namespace

// Only guests 4 and 15 can announce something new; every other guest gets -1.
int32_t RoomObject::GetGuestFukidashi(int32_t chara) {
  const AppData& app = AppData::GetInstance();
  if (chara == 4) {
    const auto& goods = app.shopGoods_;
    // The direction of the walk only decides how soon it stops, since one new good is enough for
    // the balloon.
    for (auto it = goods.rbegin(); it != goods.rend(); ++it) {
      const DataPack& good = *it;
      bool fresh = false;
      // A good is judged by the first kind it holds, in the order item, parts, plane. One that
      // holds none, or whose data is null, is never new.
      if (good.GetItem()) {
        const auto data = good.GetItemData(true);
        fresh = data && data->new_;
      } else if (good.GetParts()) {
        const auto data = good.GetPartsData(true);
        fresh = data && data->new_;
      } else if (good.GetPlane()) {
        const auto data = good.GetPlaneData(true);
        fresh = data && data->new_;
      }
      if (fresh) return AppData::FUKIDASHI_NEW;
    }
    return -1;
  }
  if (chara == 15) {
    // A new floor is announced only while the hangar has none of that id. With no hangar at all,
    // the count is taken as zero.
    const bool fresh = anyRecord(app.floorData_, [&](const FloorData& f) {
      return f.Check(FloorData::FLAG_IS_BUILD) && f.state_ == BaseData::STATE_FINDED && f.new_ &&
             (!app.hangar_ || app.hangar_->GetFloorNum(f.id_, false) == 0);
    });
    return fresh ? AppData::FUKIDASHI_NEW : -1;
  }
  return -1;
}

int32_t RoomObject::GetFukiHeight() {
  // A type outside the parameter table gets the offset -1 instead of reading past its end.
  const int32_t offset = type_ >= 0 && type_ < static_cast<int32_t>(TYPEPARAMS.size())
                             ? TYPEPARAMS[static_cast<size_t>(type_)][TPARA_FUKIDASHI]
                             : -1;
  if (isCharaData()) {
    // A character's balloon ignores the bounding box: at height 0 with offset 0 it stands 25 up
    // when the character has a table seat, 30 otherwise.
    return GetH() + offset + (sitTableIndex_ != -1 ? 25 : 30);
  }
  // The box's top is relative to the object, so a top of -40 with height 0 and offset 2 puts the
  // balloon 42 up.
  return GetH() + offset - GetBoundRect()[1];
}

std::optional<std::array<int32_t, 5>> RoomObject::GetFukidashiInfo(bool force) {
  if ((flag_ & FLAG_INVISIBLE) != 0) return std::nullopt;
  const AppData& app = AppData::GetInstance();
  const auto box = GetBoundRect();
  // The id starts at -1, so a branch below that finds nothing to show can leave it alone. X is the
  // middle of the bounding box: at 100 with left -10 and width 24 it is 102.
  std::array<int32_t, 5> info = {-1, GetX() + box[0] + box[2] / 2, GetY(), GetFukiHeight(), GetY() + 1000};
  int32_t bob = BOB_NONE;

  // A finger held on the play area above the bottom band.
  const auto& view = SurfaceManager::view_;
  // With a game height of 400, a touch at 376 still counts and one at 377 does not.
  const bool fingerDown = view && view->IsTouch() && view->GetGameHeight() - 24 >= view->LastTouchY();
  GameForm* base = form();
  const bool touched = fingerDown && base && base->GetTouchObject(false).get() == this;
  const auto chara = isCharaData() ? GetChara() : nullptr;

  // The tap label outranks talk, emphasis and waiting marks, and it does not bob. Objects without
  // a label of their own keep the dots.
  if (force || touched) {
    info[FUKIINFO_ID] = AppData::FUKIDASHI_DOT3;
    if (chara) {
      switch (chara->id_) {
        case 12: info[FUKIINFO_ID] = AppData::FUKIDASHI_PLANE_SHOP; break;
        case 13: info[FUKIINFO_ID] = AppData::FUKIDASHI_WEAPON_SHOP; break;
        case 25: info[FUKIINFO_ID] = AppData::FUKIDASHI_CUSTOM_SHOP; break;
        case 26: info[FUKIINFO_ID] = AppData::FUKIDASHI_TOOL_SHOP; break;
        case 16: info[FUKIINFO_ID] = AppData::FUKIDASHI_MINSTREL; break;
        case 34: info[FUKIINFO_ID] = AppData::FUKIDASHI_TRUNK; break;
        default: break;
      }
    }
    // The type tests come after the character's switch so that they override its label. A floor
    // ends at -1 and so shows nothing, even when forced.
    if (type_ == TYPE_FREE_MERCENARY) info[FUKIINFO_ID] = AppData::FUKIDASHI_FREE_MERCENARY;
    if (type_ == TYPE_GOLD_FRUIT || type_ == TYPE_POINT_FRUIT) info[FUKIINFO_ID] = AppData::FUKIDASHI_HARVEST;
    if (type_ == TYPE_FLOOR) info[FUKIINFO_ID] = -1;
  } else if (fingerDown && base && base->GetTouchObject(true).get() == this) {
    // Under the finger but waiting after a talk: no label, no mark.
    return std::nullopt;
  } else if (fukiType_ == FUKITYPE_TALK) {
    info[FUKIINFO_ID] = fukiId_;
  } else if (Check(FLAG_EMPHASIS)) {
    info[FUKIINFO_ID] = AppData::FUKIDASHI_CHECK;
    bob = BOB_DOWN;
  } else {
    // Reached only when no label, talk or emphasis applies. The save is dereferenced for every
    // type, so one must be in play by now.
    const auto& save = *app.save_;
    switch (type_) {
      case TYPE_SHOP:
        if (chara) info[FUKIINFO_ID] = shopBalloon(app, chara->id_);
        bob = BOB_UP;
        break;
      case TYPE_QUEST:
        // One accepted quest whose clear check passes is enough, wherever it stands in the list.
        for (const auto& q : app.questList_) {
          if (q && q->state_ == Quest::STATE_ACCEPT && q->CheckClear()) info[FUKIINFO_ID] = AppData::FUKIDASHI_QUEST_OK;
        }
        bob = BOB_UP;
        break;
      case TYPE_GUEST:
        if (chara) info[FUKIINFO_ID] = GetGuestFukidashi(chara->id_);
        bob = BOB_UP;
        break;
      case TYPE_GUILD:
        // These checks come first and hide the licence mark below. The photo count must be at
        // least 3, and it matters only while FLAG_PHOTO_REQUEST is off.
        if (app.CheckAcquireDecoration() || app.CheckAcquirePhotoBonus() ||
            (!app.Check(AppData::FLAG_PHOTO_REQUEST) && save.ints[AppData::SAVEI_PHOTO_COUNT] > 2)) {
          info[FUKIINFO_ID] = AppData::FUKIDASHI_CHECK;
        } else if (app.Check(AppData::FLAG_SALE_BOSS_LICENSE) && !app.Check(AppData::FLAG_PUPIL)) {
          info[FUKIINFO_ID] = app.CheckAlreadyEvent(360) ? AppData::FUKIDASHI_SALE_LICENSE : AppData::FUKIDASHI_CHECK;
        }
        bob = BOB_DOWN;
        break;
      case TYPE_FREE_MERCENARY: info[FUKIINFO_ID] = AppData::FUKIDASHI_FREE; break;
      case TYPE_POST:
        if (save.ints[AppData::SAVEI_INFORMATION_NEW] != 0) info[FUKIINFO_ID] = AppData::FUKIDASHI_CHECK;
        bob = BOB_DOWN;
        break;
      case TYPE_CAMPAIGN:
        if (campaignWaits(app)) info[FUKIINFO_ID] = AppData::FUKIDASHI_CHECK;
        bob = BOB_DOWN;
        break;
      case TYPE_TRIAL: {
        const int64_t trialState = save.lngs[AppData::SAVEL_TRIAL_STATE];
        // State 0, or state 1 with the trial finished, takes the check mark; only otherwise is
        // today's trial looked at for the new mark.
        if (trialState == 0 || (trialState == 1 && app.IsTrialFinish())) {
          info[FUKIINFO_ID] = AppData::FUKIDASHI_CHECK;
          bob = BOB_DOWN;
        } else if (const auto today = app.GetTodayTrial(); today && today->new_) {
          info[FUKIINFO_ID] = AppData::FUKIDASHI_NEW;
          bob = BOB_UP;
        }
        break;
      }
      default: break;
    }
  }
  // The beat changes every 8 counts: 0 to 7 add nothing, 8 to 15 add bob. The drawn y subtracts
  // the height, so adding one lifts the balloon.
  info[FUKIINFO_HEIGHT] += bob * sys::Mod(count_ / 8, 2);
  if (info[FUKIINFO_ID] == -1) return std::nullopt;
  return info;
}

}  // namespace game
