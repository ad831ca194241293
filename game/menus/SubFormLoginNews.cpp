// The daily bulletin: what the day brings (its bonus, the open guerrilla
// areas, the day's trial, the garden floors' fruit) under a heading of the
// date, or nothing before the story has reached the garden keeper.

#include <algorithm>
#include <string>

#include "framework/app/Canvas.h"
#include "framework/graphics/TextLayout.h"
#include "framework/runtime/lang/JString.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/menus/SubForm.h"
#include "game/model/TrialEvent.h"

namespace game {

namespace {

// The event after which the guerrilla areas are looked at again.
constexpr int32_t kGuerrillaEvent = 565;
// The garden floors' fruit: one stage per 200 minutes after the first 200.
constexpr int64_t kFruitStageMillis = 36000000 / 3;
constexpr int32_t kFruitStageMax = 3;
// Bulletin frames before a key may close it, and the scroll step.
constexpr int32_t kLoginNewsWait = 5;
constexpr int32_t kScrollStep = 18;

String Num(int64_t v) { return orvel::JString::ValueOf(v); }

String Trimmed(const String& s) {
  std::u16string text(s.IsNull() ? std::u16string_view() : s.View());
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return String(u"");
  const auto last = text.find_last_not_of(u' ');
  return String(text.substr(first, last - first + 1));
}

// The fruit pictographs of the garden floors that bear.
String FruitPictographs(const Hangar& hangar, int64_t now) {
  std::u16string pics;
  for (int32_t y = 0; !hangar.floors_.IsNull() && y < hangar.floors_.Length(); ++y) {
    const auto& row = hangar.floors_[y];
    for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) {
      const auto& floor = row[x];
      if (!floor || floor->state_ != HangarFloor::STATE_NORMAL) continue;
      const bool gold = floor->modelId_ == HangarFloor::MODEL_GOLDTREE;
      if (!gold && floor->modelId_ != HangarFloor::MODEL_POINTTREE) continue;
      const int64_t planted = floor->paramL_.empty() ? now : floor->paramL_[0];
      const int64_t stage = std::clamp<int64_t>((now - planted) / kFruitStageMillis - 1, -1, kFruitStageMax);
      if (stage < 0) continue;
      pics += gold ? u"<pic=golf_fruit," : u"<pic=point_fruit,";
      pics += Num(stage + 10).View();
      pics += u">";
    }
  }
  return String(pics);
}

}  // namespace

void SubForm::initLoginNews() {
  AppData& app = AppData::GetInstance();
  std::u16string text;
  const auto add = [&text](const String& s) { text += s.View(); };
  app.calendarBonus_ = 0;
  const int32_t weekday = list1_.Length() > 3 ? std::clamp(list1_[3], 0, 6) : 0;
  if (app.Check(AppData::FLAG_YARROW)) {
    if (app.CheckAlreadyEvent(kGuerrillaEvent)) app.UpdateGuerrillaField(false);
    // The bonus of the day is its weekday's.
    const int32_t bonus = weekday;
    app.SetCalendarBonus(bonus, true);
    add(LT(u"<co=60,100,200>〜 <0>曜日ﾎﾞｰﾅｽ 〜</co>", AppData::WEEKS[weekday]));
    add(String(u"\n"));
    add(LT(AppData::CALBONUSTEXT[bonus]));
    if (const auto areas = app.GetAppearGuerrilla()) {
      add(String(u"\n"));
      for (const auto& area : *areas) {
        if (!area) continue;
        add(LT(u"\n<pic=excla,,,,-6> <pic=stg_mark,<0>,,,-4> <pic=excla,,,,-6>\n『<co=60,100,200><1></co>』出現中!!",
               Num(area->mark_) + u"\t" + AppData::Untagged(area->name_)));
      }
    }
    if (const auto trial = app.GetTodayTrial(); trial && !trial->achieve_) {
      add(LT(u"\n\n<co=60,100,200>〜 本日の課題<pic=medalman,0> 〜</co>\n<0>", trial->GetExplain()));
    }
    if (const auto& hangar = app.hangar_; hangar && (hangar->GetFloorNum(HangarFloor::MODEL_GOLDTREE, true) > 0 ||
                                                     hangar->GetFloorNum(HangarFloor::MODEL_POINTTREE, true) > 0)) {
      add(LT(u"\n\n<co=60,100,200>〜 やろうの園芸日誌<pic=yarrow,0> 〜</co>"));
      const String pics = FruitPictographs(*hangar, AppData::GetTimeMillis());
      add(LT(u"\n<0>\nが収穫出来ますよ", pics.IsEmpty() ? LT(u"\nまだ実がなっていません") : pics));
    }
  }
  if (!text.empty() && list1_.Length() > 2) {
    const String heading = LT(u"<co=60,100,200><0>月<1>日(<2>)</co>", Num(list1_[1]) + u"\t" + Num(list1_[2]) + u"\t" +
                                                                          Trimmed(LT(AppData::WEEKS[weekday])));
    text = std::u16string(heading.View()) + u"\n" + text;
  }
  for (const std::u16string_view mark : {std::u16string_view(u"<po=m>"), std::u16string_view(u"</po>")}) {
    for (auto at = text.find(mark); at != std::u16string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
  }
  mode_ = 0;
  scrollValue_ = 0;
  if (text.empty()) {
    text_ = String(u"");
    Pop(-1);
    return;
  }
  text_ = String(text) + LT(u"\n・・・・・・・・・・");
  SetSoftLabel(0, SOFTLABEL_BACK, -1, -1);
}

bool SubForm::updateLoginNews() {
  orvel::Canvas& canvas = *canvas_;
  // The drawing lays the text out on its first frame.
  if (textLay_ && textLay_->GetHeight() > textLay_->GetRenderingHeight()) {
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) scrollValue_ -= kScrollStep;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) scrollValue_ += kScrollStep;
    scrollValue_ = std::clamp(scrollValue_, 0, textLay_->GetHeight() - textLay_->GetRenderingHeight());
  }
  ++frame_;
  if (mode_ == 0) {
    if (frame_ >= kLoginNewsWait) mode_ = 1;
    return true;
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) || AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) {
    return Pop(-1);
  }
  return true;
}

}  // namespace game
