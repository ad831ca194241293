// The screens of development builds: the time advance the title offers
// before a saved game goes on (value1_ the hours, in steps of
// TIMEADVANCE_STEP; list1_ the time played since the save was made, for
// the drawing), and the lists of every item and part and of every job,
// which only scroll.

#include "game/menus/SubFormDebug.h"

#include <algorithm>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/PartsData.h"

namespace game {

namespace {

using orvel::Canvas;

// Lets a list that was never set scroll as an empty one.
int32_t Length(const IntArray& list) { return list.IsNull() ? 0 : list.Length(); }

}  // namespace

IntArray SubForm::Debug::ItemTestList() {
  const AppData& app = AppData::GetInstance();
  std::vector<int32_t> listed;
  for (int32_t i = 0; i < app.itemData_.Length(); ++i) {
    const auto& item = app.itemData_[i];
    if (item && !item->name_.IsNull() && item->name_.Length() > 0 && item->name_ != String(u"-")) listed.push_back(i);
  }
  for (int32_t i = 0; i < app.partsData_.Length(); ++i) {
    // The base keeps parts apart from items in one list: part 3 is entered as ITEMTEST_PARTS_BASE
    // + 3. This holds as long as the item indexes stay below the base.
    if (app.partsData_[i]) listed.push_back(ITEMTEST_PARTS_BASE + i);
  }
  IntArray out(static_cast<int32_t>(listed.size()));
  std::copy(listed.begin(), listed.end(), out.begin());
  return out;
}

void SubForm::Debug::init() {
  AppData& app = AppData::GetInstance();
  switch (s.type_) {
    case TYPE_DEBUG_TIMEADVANCE: {
      s.value1_ = 0;
      s.mode_ = 0;
      // Without a save the start is 0, so the difference is the whole current time value.
      const int64_t created = app.save_ ? app.save_->lngs[AppData::SAVEL_CREATE_TIME] : 0;
      const auto played = AppData::GetTimeElements(AppData::GetTimeMillis() - created);
      s.list1_ = IntArray(static_cast<int32_t>(played.size()));
      std::copy(played.begin(), played.end(), s.list1_.begin());
      break;
    }
    case TYPE_ITEM_TEST: s.list1_ = ItemTestList(); break;
    case TYPE_JOB_TEST: s.chara_ = app.GetLeader(); break;
    default: break;
  }
}

// The time advance handles its own keys and returns directly. The two lists scroll first and then
// share the back key, which closes them with -1.
bool SubForm::Debug::update() {
  AppData& app = AppData::GetInstance();
  switch (s.type_) {
    case TYPE_DEBUG_TIMEADVANCE: return updateTimeAdvance();
    case TYPE_ITEM_TEST: s.ScrollControl(Length(s.list1_), SHOW_ITEMTEST_H); break;
    case TYPE_JOB_TEST: s.ScrollControl(app.jobData_.IsNull() ? 0 : app.jobData_.Length(), SHOW_JOBTEST_H); break;
    default: return true;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

bool SubForm::Debug::updateTimeAdvance() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  ++s.frame_;
  // Mode 0 is the opening: the forms are drawn and keys ignored until frame_ reaches
  // TIMEADVANCE_OPEN_FRAMES. Mode 1 then takes the input.
  if (s.mode_ == 0) {
    FormManager::GetInstance().DrawAllForms();
    if (s.frame_ >= TIMEADVANCE_OPEN_FRAMES) s.mode_ = 1;
    return true;
  }
  if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
    s.value1_ += TIMEADVANCE_STEP;
  } else if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) {
    // The hours stop at 0 going down; going up there is no limit here.
    s.value1_ = std::max(s.value1_ - TIMEADVANCE_STEP, 0);
  }
  // Closing with 1 confirms the hours left in value1_, which may be 0; the back key closes with
  // -1.
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return s.Pop(1);
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

}  // namespace game
