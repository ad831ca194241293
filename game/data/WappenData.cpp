/*
 * Parses a wappen's row, builds its translated explanations and links it to the aircraft its event
 * gives. Load uses only the row and the text tables, while NewGame searches the events and
 * aircraft held by AppData, so those must be loaded before it runs. GetMedal picks the build's
 * value from medal_, both for callers and for the explanation texts.
 */
#include "game/data/WappenData.h"

#include "framework/app/Config.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/OrvelText.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/EventData.h"

namespace game {

using orvel::JInteger;

namespace {

// The kind of a packed element that names an aircraft.
constexpr int32_t kElementAircraft = 2;
constexpr int32_t kElementAircraftModel = 5;

}  // namespace

WappenData::WappenData(const String& src) { Load(src); }

void WappenData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"wappen");
  id_ = JInteger::ParseInt(c[0]);
  name_ = c[1];
  photoGraph_ = c[2];
  image_ = JInteger::ParseInt(c[3]);
  const IntArray medal = Util::GetIntArray(c[4]);
  const int32_t n = medal.IsNull() ? 0 : medal.Length();
  if (n < 1 || n > 2) {
    throw orvel::IllegalFileException(u"wappen " + JInteger::ToString(id_) + u": medals need one or two values, has " +
                                      JInteger::ToString(n));
  }
  // One value serves every build.
  medal_ = IntArray{medal[0], n == 2 ? medal[1] : medal[0]};
  compose_ = JInteger::ParseInt(c[5]);
  exp_ = JInteger::ParseInt(c[6]);
  auraRatio_ = JInteger::ParseInt(c[7]);
  airplane_ = JInteger::ParseInt(c[8]);
  // GetMedal reads medal_, so medal_, compose_ and exp_ must be set by now. Values 5, 10 and 20
  // give the tab-separated list "5", "10", "20", in placeholder order.
  const String args = JInteger::ToString(GetMedal()) + u"\t" + JInteger::ToString(compose_) + u"\t" +
                      JInteger::ToString(exp_);
  // Each of the three values fills its own placeholder of the translation.
  explains_ = sys::Array<String>{orvel::StringUtil::Replace(OrvelText::LT(c[9]), args),
                                 orvel::StringUtil::Replace(OrvelText::LT(c[10]), args)};
  flag_ = JInteger::ParseInt(c[11]);
}

void WappenData::NewGame() {
  eventId_ = id_ == ID_GOLD_WAPPEN ? EVENT_GOLD_WAPPEN : id_ == ID_PLATINUM_WAPPEN ? EVENT_PLATINUM_WAPPEN : -1;
  // Cleared before the early return, so a wappen without an event does not keep a plane from an
  // earlier call.
  plane_.reset();
  AppData& app = AppData::GetInstance();
  const int32_t index = eventId_ < 0 ? -1 : EventData::Search(app.eventData_, eventId_);
  if (index < 0) return;
  const auto& script = app.eventData_[index]->execsScript_;
  for (int32_t i = 0; !script.IsNull() && i < script.Length(); ++i) {
    const IntArray& row = script[i];
    // Only gift rows long enough to carry an element in their second value count; other script
    // rows are passed over.
    if (row.IsNull() || row.Length() < 2 || row[0] != EventData::SCR_GIFT) continue;
    const auto info = AppData::UnpackElementsInfo(row[1]);
    // An aircraft or an aircraft model (DataPack kinds 2 and 5).
    if (!info || ((*info)[0] != kElementAircraft && (*info)[0] != kElementAircraftModel)) continue;
    const int32_t model = (*info)[3];
    // The loop does not stop at a match, so a later gift replaces an earlier one. A model without
    // a record leaves the plane found so far.
    if (model < app.airplaneData_.Length() && app.airplaneData_[model]) plane_ = app.airplaneData_[model];
  }
}

String WappenData::GetPhotoGraphCode() const { return u"<pic=" + photoGraph_ + u">"; }

int32_t WappenData::GetMedal() const {
  // Index 1 is valid even when the row named a single medal value, since Load stores that value
  // twice.
  return orvel::Config::APPLI_TYPE == orvel::Config::APPLITYPE_IPHONE ? medal_[1] : medal_[0];
}

}  // namespace game
