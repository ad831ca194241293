// The screen of the minstrel and the play points. The choice's
// registration runs on the screen's worker; its progress and the ranking
// it answers with are the worker outcome's.

#include "game/menus/SubFormMinstrel.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/GameText.h"
#include "game/data/AreaData.h"
#include "game/data/DecorationData.h"

namespace game {

namespace {

using orvel::Canvas;

// Updates of the opening's pause and of the pause before the choice.
constexpr int32_t kMinstrelWait = 11;
constexpr int32_t kMinstrelChoiceWait = 20;

template <class T>
std::shared_ptr<T> MinstrelRecord(const sys::Array<std::shared_ptr<T>>& table, int32_t id) {
  // The ids passed in may be -1 for "none", so a null table and an id outside it both answer null
  // instead of being indexed.
  return !table.IsNull() && id >= 0 && id < table.Length() ? table[id] : nullptr;
}

}  // namespace

SubForm::Minstrel::Tale SubForm::Minstrel::TaleOf(const LongTable& details, int64_t points) {
  // Only reads the last visit's record. init must therefore call this before it overwrites that
  // record, or every rise would come out as 0.
  const AppData& app = AppData::GetInstance();
  const auto text = [](const String& name, int64_t rise) { return name + u"\t" + GameText::Comma(rise); };
  if (!app.CheckAlreadyEvent(AppData2::EVENT_MINSTREL_FIRST)) return {AppData2::EVENT_MINSTREL_FIRST, text(u"", 0)};
  // Compares the totals, so a category that rose is not told when the sum did not.
  if (app.lastPlayPoint_ >= points) return {AppData2::EVENT_MINSTREL_KEEP, text(u"", 0)};
  int64_t best = 0;
  int32_t event = AppData2::EVENT_MINSTREL_KEEP;
  String name(u"");
  for (int32_t c = 0; c < 4 && c < details.Length(); ++c) {
    // A decoration or an area can be told only if one was noted since the last visit; without its
    // id the category is left out, however much it rose.
    if (c == AppData::PLAYPOINT_DECO && app.playPointDecoId_ == -1) continue;
    if (c == AppData::PLAYPOINT_STAGE && app.playPointClearArea_ == -1) continue;
    const int64_t rise = details[c][1] - app.lastPlayPointDetails_[static_cast<size_t>(c)][1];
    // Equal rises pass, so the later category wins: with rises of 20, 40 and 40 the third is told.
    // A fall never passes, as best starts at 0.
    if (rise < best) continue;
    best = rise;
    switch (c) {
      case AppData::PLAYPOINT_RANK:
        event = AppData2::EVENT_MINSTREL_RANKUP;
        name = String(u"");
        break;
      case AppData::PLAYPOINT_GOLD:
        event = AppData2::EVENT_MINSTREL_GOLDUP;
        name = String(u"");
        break;
      case AppData::PLAYPOINT_DECO: {
        event = AppData2::EVENT_MINSTREL_DECO;
        const auto deco = MinstrelRecord(app.decorationData_, app.playPointDecoId_);
        name = deco ? deco->GetName(app.playPointDecoRank_) : String(u"");
        break;
      }
      default: {
        event = AppData2::EVENT_MINSTREL_STAGE;
        const auto area = MinstrelRecord(app.areaData_, app.playPointClearArea_);
        name = area ? area->name_ : String(u"");
        break;
      }
    }
  }
  return {event, text(name, best)};
}

void SubForm::Minstrel::init() {
  AppData& app = AppData::GetInstance();
  s.chara_ = MinstrelRecord(app.characters_, MINSTREL_CHARA);
  const LongTable details = app.GetPlayPointDetails();
  int64_t points = 0;
  for (int32_t c = 0; c < details.Length(); ++c) points += details[c][1];
  s.valueL1_ = points;
  app.sysSave_->lngs[AppData::SYSSAVEL_PLAYSCORE] = points;
  app.sysSave_->strs[AppData::SYSSAVES_PLAYSCORE_NAME] = app.save_->strs[AppData::SAVES_NAME];
  // The score stays in the record when the write fails; the next system
  // save writes it.
  app.TrySaveSystem();
  // Has to stand before the last visit's points and the noted ids are replaced further down,
  // because the tale is drawn from both.
  const Tale tale = TaleOf(details, points);
  app.ExecEvent(tale.event, tale.text);
  s.mode_ = 0;
  s.frame_ = 0;
  s.valueL2_ = 0;
  s.switch1_ = false;
  s.select_ = 0;
  s.qlistL1_ = LongTable(details.Length());
  for (int32_t c = 0; c < details.Length(); ++c) {
    const int64_t categoryPoints = details[c][1];
    const int64_t pace = orvel::Graph::Easing(int64_t{10}, int64_t{60}, int64_t{500000}, categoryPoints, 0);
    LongArray row(MINSTREL_COLUMNS);
    row[MINSTREL_RAW] = details[c][0];
    row[MINSTREL_SHOWN] = 0;
    row[MINSTREL_LEFT] = categoryPoints;
    // The step is at least 1 so that small amounts still count up: 1000 points at a pace of 20
    // give 50, while 5 points would give 0.
    row[MINSTREL_STEP] = std::max<int64_t>(pace > 0 ? categoryPoints / pace : 0, 1);
    s.qlistL1_[c] = row;
  }
  // Compared before the high score is raised; equalling it is not a new one.
  s.value4_ = app.playPointHighScore_ < points ? 1 : 0;
  if (s.value4_ == 1) app.playPointHighScore_ = points;
  app.lastPlayPoint_ = points;
  // The record has four rows of two, so the copy stops at whichever is smaller, the table or the
  // record.
  for (int32_t c = 0; c < 4 && c < details.Length(); ++c) {
    for (int32_t k = 0; k < 2 && k < details[c].Length(); ++k) {
      app.lastPlayPointDetails_[static_cast<size_t>(c)][static_cast<size_t>(k)] = details[c][k];
    }
  }
  // Reset once the tale has used them, so the next visit tells only what is noted from now on.
  app.playPointDecoId_ = -1;
  app.playPointDecoRank_ = 0;
  app.playPointClearArea_ = -1;
  app.playPointClearStage_ = -1;
}

bool SubForm::Minstrel::update() {
  AppData& app = AppData::GetInstance();
  ++s.frame_;
  // Taken before switch1_ can change below, so the press that opens the choice does not also pick
  // a button in the same update.
  const bool open = s.switch1_;
  const bool press = !open && s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
  if (s.mode_ == 0) {
    if (s.frame_ >= kMinstrelWait || press) {
      s.mode_ = 1;
      s.frame_ = 0;
    }
  } else if (s.mode_ == 1) {
    countUp(press);
  } else if (!open && (s.frame_ >= kMinstrelChoiceWait || press)) {
    s.switch1_ = true;
    if (!app.CheckAlreadyEvent(AppData2::EVENT_MINSTREL_SCORE)) {
      app.ExecEvent(AppData2::EVENT_MINSTREL_SCORE, GameText::Comma(s.valueL1_));
    }
  }
  if (open) {
    Canvas& canvas = *s.canvas_;
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
      // With two buttons, 1 - select_ swaps 0 and 1, so both keys do the same.
      s.select_ = 1 - s.select_;
    }
    if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return choose();
  }
  // Works in every mode, even during the count-up. Nothing is lost by leaving early, since init
  // has already recorded the points.
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
    if (s.switch1_) app.ExecEvent(AppData2::EVENT_MINSTREL_EXIT);
    return s.Pop(-1);
  }
  return true;
}

void SubForm::Minstrel::countUp(bool press) {
  bool left = false;
  for (int32_t c = 0; c < s.qlistL1_.Length(); ++c) {
    LongArray& row = s.qlistL1_[c];
    const int64_t rest = std::max<int64_t>(row[MINSTREL_LEFT], 0);
    // Without a press the amount is the smallest of the step, a fifth of the rest and the rest
    // itself: with 100 left and a step of 30 it adds 20, then 16. The fifth is at least 1, so the
    // tail ends, and a finished row adds 0.
    const int64_t add = press ? rest : std::min({row[MINSTREL_STEP], std::max<int64_t>(rest / 5, 1), rest});
    row[MINSTREL_SHOWN] += add;
    row[MINSTREL_LEFT] = rest - add;
    s.valueL2_ += add;
    if (row[MINSTREL_LEFT] > 0) left = true;
  }
  if (!left) {
    s.mode_ = 2;
    s.frame_ = 0;
  }
}

bool SubForm::Minstrel::choose() {
  AppData& app = AppData::GetInstance();
  if (s.select_ == 1) {
    const auto& make = onlineScreens().ranking;
    // An unset maker or a null screen leaves the choice open.
    if (auto ranking = make ? make(1) : nullptr) return s.FormBase::Push(ranking);
    return true;
  }
  // A score below 1 never reaches the worker.
  if (app.sysSave_->lngs[AppData::SYSSAVEL_PLAYSCORE] < 1) return s.Push(String(u"0Pは登録できません。"));
  s.ThreadStart(THMODE_REGIST_SCORE, nullptr);
  return true;
}

}  // namespace game
