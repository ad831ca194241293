// The drawing of the check screens of development builds: every item and
// part definition with the explanation of the one under the cursor
// (TYPE_ITEM_TEST), and every job offered to a pilot at one price, laid out
// like the job change (TYPE_JOB_TEST). Without a debug switch they draw
// nothing.
#include <cstdint>
#include <memory>

#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubFormDebug.h"

namespace game {

namespace {

using orvel::Graphics;

float KF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
// The item list's row pitch, the job list's, and the one price of a job.
constexpr int32_t kItemRowStep = 16;
constexpr int32_t kJobRowStep = 20;
constexpr int32_t kJobPrice = 30;

// Looks up a definition without trusting the index: a null table or an index outside 0 to Length()
// - 1 gives a null pointer. An entry inside the table can be null too, so callers test the result
// in either case.
template <class T>
std::shared_ptr<T> Entry(const sys::Array<std::shared_ptr<T>>& table, int32_t i) {
  return !table.IsNull() && i >= 0 && i < table.Length() ? table[i] : nullptr;
}

}  // namespace

void SubForm::Debug::draw(Graphics& g) {
  if (!orvel::Config::DEBUG && !MyConfig::LTCHECK.load()) return;
  if (s.type_ == TYPE_ITEM_TEST) {
    drawItemTest(g);
  } else if (s.type_ == TYPE_JOB_TEST) {
    drawJobTest(g);
  }
}

void SubForm::Debug::drawItemTest(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 266, LT(u"アイテム・パーツの確認"), 8, 8, 32, MyFormBase::WNDFLAG_BOX);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  s.DrawScroll(g, wnd, count, SHOW_ITEMTEST_H, 0, GameView::VALUE_SELECT);
  // Keeps s.scrollValue_ + k below from overflowing a signed int: the largest value let through,
  // 0x7FFFFFF4, leaves room for k up to 11.
  if (s.scrollValue_ < 0x7FFFFFF5) {
    for (int32_t k = 0; k < SHOW_ITEMTEST_H; ++k) {
      const int32_t n = s.scrollValue_ + k;
      // n only grows with k, so the first index past the end finishes the list. A negative scroll
      // position also stops here and draws no rows.
      if (n < 0 || n >= count) break;
      const int32_t y = T + 8 + kItemRowStep * k;
      const bool cursor = n == s.select_;
      if (cursor) {
        g.SetColor(AppData::COLOR_SELECT_BG);
        g.FillRect(KF(L + 29), KF(y - 1), KF(R - L - 38), 14);
      }
      // The touch area is the same rectangle as the highlight. The row index is ORed into
      // VALUE_SELECT, so it must stay clear of that flag's bits.
      GameView::AddTouch(g, GameView::ID_SLIST, L + 29, y - 1, R - L - 38, 14, GameView::VALUE_SELECT | n);
      const int32_t v = s.list1_[n];
      String name;
      // One list holds both kinds: values below ITEMTEST_PARTS_BASE index itemData_, the others
      // index partsData_ after the base is subtracted. ITEMTEST_PARTS_BASE + 3 is partsData_[3],
      // for example.
      if (v < ITEMTEST_PARTS_BASE) {
        const auto item = Entry(app.itemData_, v);
        if (item) app.DrawIcon(g, L + 10, y - 1, item, false);
        if (item) name = item->GetName();
      } else {
        const auto part = Entry(app.partsData_, v - ITEMTEST_PARTS_BASE);
        if (part) app.DrawIcon(g, L + 10, y - 2, part, false, nullptr);
        if (part) name = part->name_;
      }
      g.SetColor(cursor ? AppData::COLOR_SELECT_TEXT : Graphics::GetColorOfRGB(30, 30, 30));
      // The name stays null when the definition is missing; such a row keeps its highlight and
      // touch area but shows no text.
      if (!name.IsNull()) g.DrawString(name, KF(L + 30), KF(y), kLeftTop);
    }
  }
  g.SetColor(AppData::COLOR_RULED_LINE);
  g.DrawLine(KF(L + 2), KF(B - 24), KF(R - 3), KF(B - 24), 1);

  // Also protects the list access below, since a null list gives a count of 0. The selection is
  // checked against the whole list, not the visible rows, so its details stay up when it is
  // scrolled out of view.
  if (s.select_ < 0 || s.select_ >= count) return;
  const int32_t v = s.list1_[s.select_];
  const int32_t y = B - 18;
  if (v < ITEMTEST_PARTS_BASE) {
    const auto item = Entry(app.itemData_, v);
    if (!item) return;
    // A rank of -1 means the item has none, and the whole rank line is left out.
    if (const int32_t rank = item->GetRank(); rank != -1) {
      g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
      g.DrawString(LT(u"ランク"), KF(L + 10), KF(y));
      DrawBankSeb(g, app.resCom_, KF(L + 56), KF(y), RESCOM_RANK, rank);
    }
    // Set again because the rank branch may have been skipped, and DrawString2 takes no colour of
    // its own.
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    if (String::IsNullOrEmpty(item->explain_)) return;
    // These two categories have their text laid out in a box of the window's width, 28 high; other
    // items use DrawString2 around the fixed x of 120.
    if (item->category_ == ItemData::CATEGORY_LUNCH || item->category_ == ItemData::CATEGORY_MEDALSHOP) {
      orvel::TextLayout::Draw(g, item->explain_, KF(L), KF(FY - 1), KF(W), 28, AppData::COLOR_FONT_LIGHTBLUE, 2,
                              Graphics::ANCHOR_CENTER, false);
    } else {
      g.DrawString2(item->explain_, 120, KF(FY), Graphics::ANCHOR_CENTER);
    }
    return;
  }
  const auto part = Entry(app.partsData_, v - ITEMTEST_PARTS_BASE);
  if (!part) return;
  s.DrawPartsInfo(g, L + 5, y, R - L - 10, part);
  if (String::IsNullOrEmpty(part->explain_)) return;
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString2(part->explain_, 120, KF(FY), Graphics::ANCHOR_CENTER);
}

void SubForm::Debug::drawJobTest(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const String name = s.chara_ ? s.chara_->name_ : String(u"");
  const auto wnd = s.DrawWindow(g, 208, 194, LT(u"<0> 転職", name), 8, 26, 37, MyFormBase::WNDFLAG_BOX);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  // The window is already drawn by now, so without a pilot it appears with an empty name and no
  // contents.
  if (!s.chara_) return;
  Character& chara = *s.chara_;
  if (const auto job = chara.GetJob()) {
    DrawBankSeb(g, app.resCom_, KF(L + 10), KF(HY - 3), RESCOM_ICON_JOB, job->icon_);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(LT(u"<0> から", job->name_), KF(L + 30), KF(HY));
  }
  // Drawn before the pilot so that the figure lands on top. The hanger starts at R - 50 and is 40
  // wide, which puts the figure's x, R - 30, at its middle.
  s.DrawHanger(g, R - 50, T + 10, 40, B - T - 20, B - 15, 1.0f, true);
  app.DrawHuman(g, R - 30, B - 15, AppData::RESBODY_STAND_D, 0, chara, 0, 0, -1);

  const auto& jobs = app.jobData_;
  const int32_t count = jobs.IsNull() ? 0 : jobs.Length();
  s.DrawScroll(g, wnd, count, SHOW_JOBTEST_H, 0, GameView::VALUE_SELECT);
  // One price serves all rows, so this is worked out once: 29 points is short, 30 is enough.
  // Without a save the normal digits are used.
  const bool short_ = app.save_ && app.save_->ints[AppData::SAVEI_POINT] < kJobPrice;
  for (int32_t k = 0; k < SHOW_JOBTEST_H; ++k) {
    const int32_t n = s.scrollValue_ + k;
    // Unlike the item list, this skips the row and goes on: with a scroll position of -1 the first
    // row stays blank and job 0 appears in the second.
    if (n < 0 || n >= count) continue;
    const auto job = jobs[n];
    const int32_t y = T + 12 + kJobRowStep * k;
    const bool cursor = n == s.select_;
    if (cursor) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      // Ends at R - 59, just past the price's right edge at R - 60 and clear of the hanger.
      g.FillRect(KF(L + 29), KF(y - 1), KF(R - L - 88), 14);
    }
    GameView::AddTouch(g, GameView::ID_SLIST, L + 29, y - 1, R - L - 88, 14, GameView::VALUE_SELECT | n);
    // A null job loses only its icon and name; the price and the touch area are still there.
    if (job) {
      DrawBankSeb(g, app.resCom_, KF(L + 10), KF(y - 3), RESCOM_ICON_JOB, job->icon_);
      g.SetColor(cursor ? AppData::COLOR_SELECT_TEXT : Graphics::GetColorOfRGB(30, 30, 30));
      g.DrawString(job->name_, KF(L + 30), KF(y));
    }
    DrawBankSebAnchor(g, app.resCom_, KF(R - 86), KF(y), AppData::RESCOM_POINT, 0, kRightTop);
    app.DrawNumImage(g, short_ ? AppData::RESCOM_NUM30 : AppData::RESCOM_NUM22, kJobPrice, KF(R - 60), KF(y), 0,
                     kRightTop);
    if (cursor) DrawBankSeb(g, app.resCom_, KF(L), KF(y + 6), AppData::RESCOM_FINGER_R, 0);
  }
  // Rows here are direct indexes into the job table, so the selection needs no decoding, and Entry
  // covers one that is out of range.
  const auto chosen = Entry(jobs, s.select_);
  if (chosen && !String::IsNullOrEmpty(chosen->explain_)) {
    orvel::TextLayout::Draw(g, chosen->explain_, KF(L), KF(B - 22), KF((R - 50) - L), 12,
                            Graphics::GetColorOfRGB(60, 100, 200), 0, Graphics::ANCHOR_CENTER, false);
  }
}

}  // namespace game
