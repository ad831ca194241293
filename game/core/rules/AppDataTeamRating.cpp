// The rules of the rating ladder and the photo collection that the game
// core and the menus share: the "<class>" placeholder, the promotion into
// the next class and the payment of a reached photo bonus.

#include <algorithm>
#include <exception>

#include "engine/sys/Exception.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/PhotoBonusData.h"
#include "game/data/TeamRatingData.h"

namespace game {

using orvel::JInteger;
using orvel::StringUtil;

namespace {

int32_t ClassCount(const sys::Array<std::shared_ptr<TeamRatingData>>& list) {
  return list.IsNull() ? 0 : list.Length();
}

}  // namespace

// Whatever stands in the way, be it no game, a short save table or a class without a name, the
// text comes back unchanged with its placeholder.
String AppDataRules::ReplaceTeamRating(const String& text) const {
  if (text.IsNull()) return text;
  const int32_t count = ClassCount(teamRatingData_);
  if (!save_ || save_->ints.IsNull() || save_->ints.Length() <= SAVEI_TEAM_RATING || count == 0) return text;
  // The saved class can lie past the end of the table, since TeamRatingUp goes on counting there.
  // With 10 classes, a saved 12 shows the name of index 9.
  const int32_t index = std::clamp(save_->ints[SAVEI_TEAM_RATING], 0, count - 1);
  const auto& rating = teamRatingData_[index];
  if (!rating || rating->name_.IsNull()) return text;
  return StringUtil::Replace(text, u"<class>", rating->name_);
}

void AppDataRules::TeamRatingUp() {
  const int32_t count = ClassCount(teamRatingData_);
  if (!save_) throw sys::InvalidOperationException(u"a promotion needs a game");
  if (count == 0) throw sys::InvalidOperationException(u"team_ratings.txt has no class to promote to");
  const int32_t current = save_->ints[SAVEI_TEAM_RATING];
  // At the top of the ladder the last class is used again: with 10 classes and a current 9, record
  // 9 runs its script and pays its prizes once more.
  const int32_t index = std::clamp(current + 1, 0, count - 1);
  const auto rating = teamRatingData_[index];
  if (!rating) throw sys::InvalidOperationException(u"team rating " + JInteger::ToString(index) + u" has no record");
  App().ExecuteScript(rating->clearScript_, true, rating->name_, IntArray(), 0);
  const auto& prizes = rating->prizeItems_;
  for (int32_t i = 0; !prizes.IsNull() && i < prizes.Length(); ++i) {
    const IntArray& row = prizes[i];
    // A row is an element and a count; -1 as the element marks an unused row.
    if (row.IsNull() || row.Length() < 2 || row[0] == -1) continue;
    const String text = MyFormBase::LT(u"昇格ﾎﾞｰﾅｽ『<co=60,100,200><0></co>』を取得", GetRatingPrizeText(row[0], row[1]));
    App().AddPopupScriptBuffer(-1, IntArray{EventData::SCR_ADD_ITEM, row[0], row[1]}, 9, text, -1, 1);
  }
  // Written last and without the clamp. The class script still sees the old class, and an
  // exception above leaves the rating where it was.
  save_->ints[SAVEI_TEAM_RATING] = current + 1;
}

// An element that cannot be unpacked gives an empty text. The count is added only from 2 upwards,
// and items word it with their own counter.
String AppDataRules::GetRatingPrizeText(int32_t element, int32_t count) const {
  const auto info = UnpackElementsInfo(element);
  if (!info) return String(u"");
  const auto [kind, attribute, quality, id] = *info;
  String name(u"");
  std::shared_ptr<ItemData> item;
  if (kind == ELEMENT_ITEM) {
    item = RecordAt(itemData_, id);
    if (item) name = item->GetName(quality);
  } else if (kind == ELEMENT_PARTS) {
    if (const auto parts = RecordAt(partsData_, id)) name = parts->GetName(quality, attribute);
  } else if (kind == ELEMENT_AIRPLANE) {
    if (const auto plane = RecordAt(airplaneData_, id)) name = plane->GetName();
  }
  if (count <= 1) return name;
  if (item) return name + u" " + item->GetNumText(count);
  // Other goods show their count only in Japanese.
  if (orvel::Language::Japanese()) return name + u" " + JInteger::ToString(count) + u"個";
  return name;
}

void AppDataRules::AcquirePhotoBonus(PhotoBonusData& bonus) {
  const String points = MyFormBase::Comma(bonus.points_);
  const IntArray numbers{bonus.item_, bonus.itemNum_};
  // The payment tells the player; a failure in its script must not keep the
  // bonus from being collected.
  try {
    // The bonus's own script goes first; without one the common photo event pays. Both receive the
    // same points text and the same item and count.
    if (!bonus.script_.IsNull() && bonus.script_.Length() > 0) {
      App().ExecuteScript(bonus.script_, true, points, numbers, 0);
    } else {
      App().ExecEvent(AppData2::EVENT_PHOTO_BONUS, points, numbers);
    }
  } catch (const std::exception&) {
  }
  // Nothing here checks the state beforehand, so a second call for the same bonus would pay it
  // again. Callers must pass only bonuses that are still to be collected.
  bonus.ChangeState(PhotoBonusData::STATE_COMPLETE);
}

}  // namespace game
