/*
 * Lists the achievement ids as rows with three command rows after them, and carries out the
 * selected one. Init gathers the ids, Draw lays out the rows and registers a touch area for each,
 * and Update moves select_ and hands it to selectRow; touches go to the base class through
 * OnTouchDlgCmd. The same row numbers run through all of them: with n achievements, rows 0 to n -
 * 1 are ids and n to n + 2 commands, so a new command has to be added to selectRow, Draw and
 * GetRowCount together.
 */
#include "framework/forms/TrophyManagementForm.h"

#include <algorithm>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/SteamInputManager.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Trophy.h"

namespace orvel {

namespace {

// Colours are ARGB with an opaque top byte; the literals are unsigned and cast because they are
// too large for a positive int32_t.
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int32_t kYellow = static_cast<int32_t>(0xFFFFFF00u);
constexpr int32_t kAchievementIdMax = 100;

}  // namespace

bool TrophyManagementForm::Init() {
  LibraryFormBase::Init();
  SetSoftLabel(String(u""), String(u"戻る"), String(), String());
  trophyList_.clear();
  for (int32_t i = 0; i < kAchievementIdMax; ++i) {
    const String id = Trophy::GetAchievementId(i);
    // Unset table entries leave no gap in the list, so row and table index can differ: with ids at
    // 0 and 2 only, row 1 stands for index 2. selectRow therefore looks a single row's index up
    // from its id.
    if (!id.IsNull()) trophyList_.push_back(id);
  }
  select_ = 0;
  return true;
}

void TrophyManagementForm::selectRow(int32_t row) {
  const auto n = static_cast<int32_t>(trophyList_.size());
  if (row < n) {
    const String& id = trophyList_[static_cast<size_t>(row)];
    const int32_t index = Trophy::GetAchievementIndex(id);
    if (Trophy::IsUnlock(index)) {
      Trophy::Lock(index);
      Log(String(u"[") + id + u"] をリセットしました");
    } else {
      Trophy::Unlock(index, true);
      Log(String(u"[") + id + u"] をアンロックしました");
    }
  } else if (row == n) {
    for (int32_t t = 0; t < n; ++t) Trophy::Unlock(t, false);
    Log(String(u"全ての実績をアンロックしました"));
  } else if (row == n + 1) {
    Trophy::Clear();
    Log(String(u"全ての実績をリセットしました"));
  } else {
    PlayerPrefs::DeleteKey(String(SteamInputManager::PREF_STEAM_REVIEW));
    PlayerPrefs::Save();
    Log(String(u"フラグをリセットしました"));
  }
}

bool TrophyManagementForm::Update() {
  LibraryFormBase::Update();
  Canvas& canvas = Canvas::GetInstance();
  const int32_t rows = GetRowCount();
  // Adding rows - 1 steps back without a negative remainder: with 5 rows, row 0 goes to (0 + 4) %
  // 5 = 4. The three commands keep the divisor from being 0.
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) select_ = (select_ + rows - 1) % rows;
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) select_ = (select_ + 1) % rows;
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    selectRow(std::clamp(select_, 0, rows - 1));
  } else if (IsPushSoftLabel(String(u"戻る"))) {
    if (FormManagerBase* fm = GetFormManager()) fm->Pop(SelfOnStack());
  }
  // A line logged earlier in this call already counts 1 here. At 20 the text becomes null, which
  // is what Draw tests before drawing it.
  if (++logTime_ > LOG_FRAMES - 1) log_ = String();
  return true;
}

bool TrophyManagementForm::OnTouchEvent(TouchEvent& e) {
  // The row travels in the component's value, where Draw packed it as VALUE_SELECT | row.
  if (e.component && e.component->id == ID_DLGCMD) OnTouchDlgCmd(e.type, e.component->value, e);
  return false;
}

void TrophyManagementForm::Draw(Graphics& g) {
  LibraryFormBase::Draw(g);
  const float originX = g.GetOriginFX(), originY = g.GetOriginFY();
  g.SetOrigin(0, 0);
  sys::ScopeGuard restore([&] { g.SetOrigin(originX, originY); });
  const std::array<int32_t, 2> screen = GetScreenSize();
  const int32_t sw = screen[0], sh = screen[1];
  DrawDimmer(g, sw, sh, 192);
  g.PushFont(8);
  sys::ScopeGuard popFont([&] { g.PopFont(); });
  const auto text = [&](const String& s, int32_t x, int32_t y) {
    g.DrawString(s, static_cast<float>(x), static_cast<float>(y), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP,
                 kWhite);
  };
  const auto area = [&](int32_t row, int32_t x, int32_t y, int32_t h) {
    AddTouch(ID_DLGCMD, x, y, sw, h, VALUE_SELECT | row, TouchOption::Create(TouchOption::FLAG_MARKER));
  };

  // Measured after PushFont, so the widths are those of size 8. The widest id, but at least 80,
  // decides where the state texts line up.
  int32_t d = 80;
  if (const std::shared_ptr<Font>& font = g.GetFont()) {
    for (const String& id : trophyList_) d = std::max(d, font->StringWidth(id));
  }
  const auto n = static_cast<int32_t>(trophyList_.size());
  int32_t x = 25, y = 10, m = 10;
  for (int32_t i = 0; i < n; ++i) {
    if (select_ == i) text(String(u"○"), x - 15, y);
    String no = JString::ValueOf(i);
    while (no.Length() < 2) no = String(u" ") + no;
    text(String(u"No.") + no + u" " + trophyList_[static_cast<size_t>(i)], x, y);
    text(String(Trophy::IsUnlock(Trophy::GetAchievementIndex(trophyList_[static_cast<size_t>(i)])) ? u"[UNLOCK]"
                                                                                                   : u"[------]"),
         x + d + 20, y);
    area(i, x, y - 2, 16);
    y += STEP;
    if (i != 0 && i % ROWS_PER_COLUMN == 0) {
      // A full column: the next row starts the column to the right.
      x += 150;
      y = 10;
    }
    m = std::max(m, y);
  }
  const auto command = [&](int32_t row, const char16_t* label, int32_t cy) {
    if (select_ == row) text(String(u"○"), x - 15, cy);
    text(String(label), x, cy);
    area(row, x, cy - 1, 14);
  };
  // With 3 achievements y ends at 10 + 3 * 11 = 43, so m is 43, this line is drawn at 54 and "All
  // Unlock" at 59.
  g.FillRect(10, static_cast<float>(m + 11), static_cast<float>(sw - 20), 1, kWhite);
  command(n, u"All Unlock", m + 16);
  command(n + 1, u"All Reset", m + 27);
  g.FillRect(10, static_cast<float>(m + 38), static_cast<float>(sw - 20), 1, kWhite);
  command(n + 2, u"Thanks Reset", m + 43);
  if (!log_.IsNull()) {
    g.DrawString(log_, static_cast<float>(sw / 2), static_cast<float>(sh - 10),
                 Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM, kYellow);
  }
}

}  // namespace orvel
