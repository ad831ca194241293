// The drawing of item analysis: the bench (74) with the laboratory, its
// five slots, the selected item's success ratio, the total cost and the
// start command; the item list (75), a page of the items that may be laid
// on the bench with what each analysis yields; and the report (77), each
// analysed item shaking, then bursting into what it yielded or going up in
// smoke, its result sliding into its row.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/ItemData.h"
#include "game/menus/SubFormAnalyze.h"
#include "game/model/Item.h"

namespace game {

namespace {

using orvel::Graphics;

// Draws the three screens of item analysis, chosen by Analyze::draw from the form's type_. The
// form's fields change meaning between them: list1_ holds indexes into the item array on the bench
// but owned counts by item id in the item list, and qlist1_ holds pages of items in the list but
// one animation row per result in the report. The helpers at the top return null or 0 for an
// index, record or bank that is not there, so the screens can leave out a part and go on. Apart
// from analyzeDrawnLoop_ and the marker's own frame, which the report moves on, these methods show
// state rather than advance it.
float AnF(int32_t v) { return static_cast<float>(v); }

// A bank number means something only together with its set: here kAnWorker is drawn from
// resHangar_, kAnSpark and kAnSmoke from resEffect_, and the others given a set from resCom_.
constexpr int32_t kAnCursor = 2;
constexpr int32_t kAnItemIcon = 9;
constexpr int32_t kAnSlot = 104;
constexpr int32_t kAnQuality = 174;
constexpr int32_t kAnBurst = 154;
constexpr int32_t kAnPush = 42;
constexpr int32_t kAnWorker = 30;
constexpr int32_t kAnSpark = 48;
constexpr int32_t kAnSmoke = 38;
constexpr int32_t kAnCountFont = 29;
constexpr int32_t kAnLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kAnRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kAnCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;

int32_t AnRgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

// Takes a position in the player's item array, where AnRecord takes an id of the item table; the
// two are not interchangeable. Any index outside the array, such as the -1 of an empty slot, gives
// null.
std::shared_ptr<Item> AnItem(int32_t index) {
  const auto& items = AppData::GetInstance().items_;
  return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<ItemData> AnRecord(int32_t id) {
  const auto& records = AppData::GetInstance().itemData_;
  return !records.IsNull() && id >= 0 && id < records.Length() ? records[id] : nullptr;
}

// A missing bank counts as 0 frames, so the report's test of frame against length fails at once
// and nothing is drawn for it.
int32_t AnFrames(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

// Shows the frame the bank itself stands at, without moving it on, so two drawings with no step in
// between show the same picture.
void AnCurrent(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t x, int32_t y, int32_t bank) {
  if (orvel::Seb* seb = FindBank(set, bank)) set->DrawSeb(g, AnF(x), AnF(y), bank, seb->GetCurFrame());
}

// The slot's plate and, for an item, its icon at (x, y).
void AnSlot(Graphics& g, int32_t x, int32_t y, const Item* item) {
  const auto& com = AppData::GetInstance().resCom_;
  // The plate is drawn first because the icon lies on top of it; its frame 1 is for a filled slot,
  // 0 for an empty one.
  SubFormDrawing::DrawBankSeb(g, com, AnF(x), AnF(y), kAnSlot, item ? 1 : 0);
  if (item) SubFormDrawing::DrawBankSeb(g, com, AnF(x), AnF(y), kAnItemIcon, item->GetIcon());
}

}  // namespace

void SubForm::Analyze::draw(Graphics& g) {
  switch (s.type_) {
    case TYPE_ANALYZE: drawBench(g); break;
    case TYPE_ANALYZE_ITEM: drawItemList(g); break;
    case TYPE_ANALYZE_FINISH: drawReport(g); break;
    default: break;
  }
}

void SubForm::Analyze::drawBench(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 186, LT(u"ｱｲﾃﾑの解析"), 8, 8, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const int32_t vx = b.L + 7;
  const int32_t vw = b.R - 7 - vx;
  const auto r = s.DrawFloorView(g, vx, b.T + 7, vw, 68, s.floor_);
  // The worker and his balloon ask for items only while the laboratory has no task; with a task,
  // or without a floor, the view stands alone.
  if (s.floor_ && s.floor_->laboTask_.type_ == LaboTask::TYPE_NONE) {
    g.PushClip(AnF(vx), AnF(b.T + 7), AnF(vw), 68);
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    const int32_t wy = r[1] + s.floor_->GetWorkerOffset(-1)[1];
    // The worker changes between frames 0 and 1 after each 10 counts: 0 to 9 give frame 0, 10 to
    // 19 frame 1, and 20 starts over.
    DrawBankSeb(g, app.resHangar_, AnF(r[0]), AnF(wy), kAnWorker, sys::Mod(s.loopCounter_ / 10, 2));
    const String text = LT(u"解析ｱｲﾃﾑを選ぶのじゃ");
    // p is the margin left on both sides of the balloon. With a view 190 wide and a text of 122 it
    // is (190 - 122 - 8) / 2 = 30, which leaves 130 for the balloon: the text and 8 to spare.
    const int32_t p = (vw - g.StringWidth(text) - 8) / 2;
    app.DrawVariableFukidashi(g, r[0], wy - 28, vx + p, b.R - 7 - p, text);
  }
  const int32_t n = s.list1_.IsNull() ? 0 : s.list1_.Length();
  int64_t total = 0;
  int32_t filled = 0;
  bool cursor = false;
  int32_t cursorX = 0;
  for (int32_t k = 0; k < n; ++k) {
    // Centres the row of slots on 107 whatever their number. With 5 slots half the span is (115 -
    // 23) / 2 = 46, so they start at 61, 84, 107, 130 and 153.
    const int32_t sx = 107 - (23 * n - 23) / 2 + 23 * k;
    g.SetColor(AppData::COLOR_LINE);
    g.DrawRect2(AnF(sx + 1), AnF(b.T + 88), 24, 24);
    // select2_ tells where the cursor is: 0 for the slots, 1 for the start command. The slot's
    // highlight, the cursor and the success ratio are shown only at 0.
    if (s.select2_ == 0 && k == s.select_) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(AnF(sx + 5), AnF(b.T + 92), 16, 16);
      cursor = true;
      cursorX = sx;
    }
    auto option = orvel::TouchOption::Create();
    option->ExtendValues(GameView::VALUE_SELECT2);
    GameView::AddTouch(g, GameView::ID_DLGSEL, sx + 5, b.T + 92, 16, 16, k | GameView::VALUE_SELECT, option);
    const auto item = AnItem(s.list1_[k]);
    AnSlot(g, sx + 6, b.T + 93, item.get());
    if (item) {
      // Cost and ratio are asked for with the whole bench passed in, while the item list asks for
      // them without it, so the two screens need not show the same figure for an item.
      total += item->GetAnalyzeCost(s.list1_);
      ++filled;
    }
  }
  // Drawn after the loop, so that the plate of a neighbouring slot cannot cover the cursor.
  if (cursor) AnCurrent(g, app.resCom_, cursorX, b.T + 99, kAnCursor);
  g.SetColor(60, 100, 200);
  g.DrawString(LT(u"成功率"), AnF(b.R - 42), AnF(b.B - 20), kAnRightTop);
  // n is 0 for a null list, and select_ is checked against it before the list is read. An empty
  // bench gives -1, for which AnItem returns null.
  const int32_t selected = !s.list1_.IsNull() && s.select_ >= 0 && s.select_ < n ? s.list1_[s.select_] : -1;
  if (s.select2_ == 0) {
    if (const auto item = AnItem(selected)) {
      AnSlot(g, b.L + 10, b.B - 21, item.get());
      g.SetColor(30, 30, 30);
      g.DrawString(item->GetName(), AnF(b.L + 30), AnF(b.B - 20), kAnLeftTop);
      g.DrawString(orvel::JInteger::ToString(item->GetAnalyzeRatio(s.list1_)) + u"%", AnF(b.R - 10), AnF(b.B - 20),
                   kAnRightTop);
    }
  }
  g.SetColor(60, 100, 200);
  g.DrawString(LT(u"合計費用"), AnF(b.L + 10), AnF(b.FY), kAnLeftTop);
  // The total turns red when the money does not cover it; the touch area of the start command
  // further down depends only on the number of filled slots.
  g.SetColor(app.CheckMoney(total) ? AnRgb(30, 30, 30) : AnRgb(255, 30, 30));
  g.DrawString(GameText::YEN(total), 130, AnF(b.FY), kAnRightTop);
  g.SetColor(filled >= 1 ? AnRgb(30, 30, 30) : AnRgb(128, 128, 128));
  const bool active = s.select2_ == 1;
  const auto c =
      s.DrawCommand(g, LT(u"スタート"), (b.R - 160) / 2 + 150, b.FY, Graphics::ANCHOR_CENTER, active, 5, active);
  // With no item laid the command is still drawn, in grey, but gets no touch area.
  if (filled >= 1) {
    GameView::AddTouch(
        g, GameView::ID_DLGCMD, c[0], c[1], c[2], c[3], GameView::VALUE_SELECT2 | 1,
        orvel::TouchOption::Create(orvel::TouchOption::FLAG_TOUCH_F_RECT | orvel::TouchOption::FLAG_MIN_PRIORITY));
  }
}

void SubForm::Analyze::drawItemList(Graphics& g) {
  const auto pages = static_cast<int32_t>(s.qlist1_.size());
  const auto wnd = s.DrawWindow(g, 218, 196, LT(u"解析ｱｲﾃﾑの選択"), 8, 24, 21, MyFormBase::WNDFLAG_BOX, s.page_, pages);
  const WindowBox b = BoxOf(wnd);
  g.SetColor(60, 100, 200);
  g.DrawString(LT(u"解析ｱｲﾃﾑ"), AnF(b.L + 10), AnF(b.HY), kAnLeftTop);
  g.DrawString(LT(u"所有"), AnF(b.R - 65), AnF(b.HY), kAnRightTop);
  // The right column and the line at the bottom trade contents with mode_: at 0 the column shows
  // the cost and the bottom the success ratio, otherwise the column shows the ratio and the bottom
  // the number owned.
  g.DrawString(s.mode_ != 0 ? LT(u"成功率") : LT(u"費用"), AnF(b.R - 10), AnF(b.HY), kAnRightTop);
  // Stops after the headings when the page does not exist, before page_ is used as an index;
  // qlist1_ may be empty.
  if (s.page_ < 0 || s.page_ >= pages) return;
  const IntArray& page = s.qlist1_[static_cast<size_t>(s.page_)];
  // The owned count is looked up by the item's id and not by its position in the item array. An id
  // outside the table, or a null table, counts as 0 owned.
  const auto owned = [this](const Item& item) {
    const int32_t id = item.id_;
    return !s.list1_.IsNull() && id >= 0 && id < s.list1_.Length() ? s.list1_[id] : 0;
  };
  std::shared_ptr<Item> chosen;
  for (int32_t m = 0; !page.IsNull() && m < page.Length(); ++m) {
    const int32_t y = b.T + 9 + 20 * m;
    const bool selected = m == s.select_;
    const int32_t color = selected ? AppData::COLOR_SELECT_TEXT : AnRgb(30, 30, 30);
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(AnF(b.L + 29), AnF(y), AnF(b.R - b.L - 38), 14);
    }
    // The touch area is added before the entry is looked at, so a blank row of the page can be
    // selected as well.
    GameView::AddTouch(g, GameView::ID_LIST, b.L + 29, y, b.R - b.L - 38, 14, m | GameView::VALUE_SELECT);
    if (const auto item = page[m] != -1 ? AnItem(page[m]) : nullptr) {
      // Remembers the selected item for the panel under the rule. On a blank row it stays null,
      // and the method ends after the rule is drawn.
      if (selected) chosen = item;
      AppData::GetInstance().DrawIcon(g, b.L + 10, y - 2, item, false, true);
      g.SetColor(color);
      g.DrawString(item->GetName(), AnF(b.L + 30), AnF(y + 1), kAnLeftTop);
      g.DrawString(item->GetNumText(owned(*item)), AnF(b.R - 65), AnF(y + 1), kAnRightTop);
      g.DrawString(s.mode_ != 0 ? orvel::JInteger::ToString(item->GetAnalyzeRatio()) + u"%"
                                : GameText::YEN(item->GetAnalyzeCost()),
                   AnF(b.R - 10), AnF(y + 1), kAnRightTop);
    }
    if (selected) AnCurrent(g, AppData::GetInstance().resCom_, b.L, y + 7, kAnCursor);
  }
  g.DrawLine(AnF(b.L + 2), AnF(b.B - 22), AnF(b.R - 2), AnF(b.B - 22), 1, AppData::COLOR_RULED_LINE);
  if (!chosen) return;
  const int32_t y = b.B - 18;
  s.DrawAnalyzeResult(g, b.L + 10, y, *chosen);
  g.SetColor(60, 100, 200);
  g.DrawString(s.mode_ != 0 ? LT(u"所有数") : LT(u"成功率"), AnF(b.R - 42), AnF(y), kAnRightTop);
  g.SetColor(30, 30, 30);
  g.DrawString(
      s.mode_ != 0 ? chosen->GetNumText(owned(*chosen)) : orvel::JInteger::ToString(chosen->GetAnalyzeRatio()) + u"%",
      AnF(b.R - 10), AnF(y), kAnRightTop);
  g.SetColor(60, 100, 200);
  g.DrawString2(chosen->GetExplain(), 120, AnF(b.FY), kAnCentreTop);
}

// Draws in two passes over the same results: first the items playing out their analysis in the
// laboratory view, then one text row for each below it. The animation numbers are only read here.
void SubForm::Analyze::drawReport(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto& results = s.analyzeResults_;
  // Results and animation rows are indexed together, so the shorter of the two sets the count. The
  // window grows by 17 for each: 3 results make it 166 high.
  const auto n = static_cast<int32_t>(std::min(results.size(), s.qlist1_.size()));
  const auto wnd = s.DrawWindow(g, 218, 17 * n + 115, LT(u"ｱｲﾃﾑの解析完了"), 8, 8, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const int32_t bw = b.R - b.L;
  const int32_t w = bw - 14;
  const auto r = s.DrawFloorView(g, b.L + 7, b.T + 7, w, 52, s.floor_, nullptr);
  const int32_t rx = r[0];
  const int32_t ry = r[1];
  {
    g.PushClip(AnF(b.L + 8), AnF(b.T + 8), AnF(w - 2), 50);
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    for (int32_t j = 0; j < n; ++j) {
      const IntArray& q = s.qlist1_[static_cast<size_t>(j)];
      const auto& R = results[static_cast<size_t>(j)];
      // Rows shorter than 9 entries are passed over before they are read. As used below, entries 0
      // and 1 switch and time the spark, 2 is the plate's frame or -1 for none, 3 tells which item
      // to show, 4 and 5 shift it, 6 is its height above the floor and 7 times the result text.
      if (q.IsNull() || q.Length() < 9) continue;
      // Spreads the items 18 apart around the middle of the view. With 3 of them (54 - 18) / 2 =
      // 18, so they stand at -18, 0 and 18 from the middle before their own shift.
      const int32_t x = b.L + w / 2 + 18 * j + q[4] - (18 * n - 18) / 2;
      const int32_t y0 = ry - 5 + q[5];
      const int32_t iy = y0 - q[6] - 14;
      if (q[2] != -1) DrawBankSeb(g, app.resCom_, AnF(x), AnF(iy), kAnSlot, q[2]);
      // At 0 the analysed item is still shown, at 1 the item it yielded; with any other value, or
      // with no yield, no icon is drawn.
      if (q[3] == 0) {
        if (const auto analysed = AnRecord(R[LaboTask::ANALYZE_ITEM])) {
          DrawBankSeb(g, app.resCom_, AnF(x), AnF(iy), kAnItemIcon, analysed->icon_);
        }
      } else if (q[3] == 1 && R[LaboTask::ANALYZE_EXT_ITEM] != -1) {
        if (const auto found = AnRecord(R[LaboTask::ANALYZE_EXT_ITEM])) {
          DrawBankSeb(g, app.resCom_, AnF(x), AnF(iy), kAnItemIcon, found->icon_);
        }
        AnCurrent(g, app.resCom_, x + 7, y0, kAnQuality);
        // A yield of one is shown by its icon alone; the number appears from 2 up.
        if (R[LaboTask::ANALYZE_EXT_NUM] >= 2) {
          app.DrawNumImage(g, kAnCountFont, R[LaboTask::ANALYZE_EXT_NUM], AnF(x + 14), AnF(y0 - q[6]), 0,
                           Graphics::ANCHOR_BOTTOM | Graphics::ANCHOR_RIGHT);
        }
      }
      if (q[0] == 1) {
        // The spark changes frame after two counts: 0 and 1 give frame 1, 2 and 3 give frame 2,
        // and 4 returns to frame 1.
        DrawBankSeb(g, app.resEffect_, AnF(x + 7), AnF(y0 - q[6] - 7), kAnSpark, sys::Mod(q[1] / 2, 2) + 1);
      }
    }
    const int32_t bursts = AnFrames(app.resCom_, kAnBurst);
    const int32_t smokes = AnFrames(app.resEffect_, kAnSmoke);
    for (const IntArray& e : s.analyzeBursts_) {
      // In a burst row, entry 0 is the item's place in the line, 1 is the kind with 0 for a burst
      // and 1 for smoke, 2 is the frame, and 3 to 5 are shifts. Shorter rows are skipped.
      if (e.IsNull() || e.Length() < 6) continue;
      // The same spacing as for the items, with 7 more, so that the effect shares its centre line
      // with the spark drawn at x + 7.
      const int32_t x = b.L + 7 + w / 2 + 18 * e[0] + e[3] - (18 * n - 18) / 2;
      const int32_t y = ry + e[4] - 5 - e[5];
      // A row whose frame has run past the bank's length may stay in the list; it is simply no
      // longer drawn.
      if (e[1] == 0 && e[2] < bursts) DrawBankSeb(g, app.resCom_, AnF(x), AnF(y), kAnBurst, e[2]);
      if (e[1] == 1 && e[2] < smokes) DrawBankSeb(g, app.resEffect_, AnF(x), AnF(y), kAnSmoke, e[2]);
    }
    // Drawn last within the clip, so the worker stands in front of items and smoke that overlap
    // him.
    DrawBankSeb(g, app.resHangar_, AnF(rx + 58), AnF(ry), kAnWorker, sys::Mod(s.loopCounter_ / 10, 2));
  }
  for (int32_t j = 0; j < n; ++j) {
    const IntArray& q = s.qlist1_[static_cast<size_t>(j)];
    const auto& R = results[static_cast<size_t>(j)];
    // The row's height comes from j, so a skipped result leaves a gap and the others keep their
    // places.
    if (q.IsNull() || q.Length() < 9) continue;
    const int32_t y = b.T + 67 + 17 * j;
    g.SetColor(AppData::COLOR_LINE);
    g.DrawRect2(AnF(b.L + 6), AnF(y - 3), AnF(bw - 12), 18);
    const auto analysed = AnRecord(R[LaboTask::ANALYZE_ITEM]);
    DrawBankSeb(g, app.resCom_, AnF(b.L + 8), AnF(y - 1), kAnSlot, 1);
    if (analysed) {
      DrawBankSeb(g, app.resCom_, AnF(b.L + 8), AnF(y - 1), kAnItemIcon, analysed->icon_);
      g.SetColor(30, 30, 30);
      g.DrawString(analysed->GetName(R[LaboTask::ANALYZE_QUALITY]), AnF(b.L + 28), AnF(y), kAnLeftTop);
    }
    // Until entry 7 has started counting the row shows only what was analysed, so the outcome is
    // not given away before the animation gets there.
    if (q[7] < 1) continue;
    g.PushClip(0, AnF(y - 2), 240, 16);
    // The guard is made anew in each pass of the loop and ends with it, so each row's clip is gone
    // before the next row draws its frame.
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    // The result slides down into its row, 2 for each count: at 1 it stands 16 above, at 5 it is 8
    // above, and from 9 on it rests at y. The 16 high clip hides the part still outside.
    const int32_t ty = y + std::min(2 * q[7] - 18, 0);
    if (R[LaboTask::ANALYZE_SUCCEED] == 1) {
      g.SetColor(0, 0, 255);
      const auto found = R[LaboTask::ANALYZE_EXT_ITEM] != -1 ? AnRecord(R[LaboTask::ANALYZE_EXT_ITEM]) : nullptr;
      // Success without a yielded item, or with an id the table does not hold, is reported by the
      // plain success text instead of an icon and count.
      if (!found) {
        g.DrawString(LT(u"成功!!"), AnF(b.L + 118), AnF(ty), kAnLeftTop);
      } else {
        DrawBankSeb(g, app.resCom_, AnF(b.L + 118), AnF(ty - 1), kAnItemIcon, found->icon_);
        DrawBankSeb(g, app.resCom_, AnF(b.L + 132), AnF(ty), kAnQuality, R[LaboTask::ANALYZE_EXT_QUALITY]);
        const auto unit = analysed ? AnRecord(analysed->analyzeItem_) : nullptr;
        const String count = unit ? unit->GetNumText(R[LaboTask::ANALYZE_EXT_NUM])
                                  : orvel::JInteger::ToString(R[LaboTask::ANALYZE_EXT_NUM]);
        g.SetColor(0, 0, 255);
        g.DrawString(LT(u"<0> get!!", count), AnF(b.L + 145), AnF(ty), kAnLeftTop);
      }
    } else {
      g.SetColor(255, 0, 0);
      g.DrawString(LT(u"失敗…"), AnF(b.L + 118), AnF(ty), kAnLeftTop);
    }
  }
  // The closing line and the marker wait for switch1_, while the rows above follow their own
  // counters.
  if (s.switch1_) {
    g.SetColor(60, 100, 200);
    g.DrawString(LT(u"ｱｲﾃﾑの解析が完了しました"), 120, AnF(b.FY), kAnCentreTop);
    // A missing bank leaves out the marker but not the closing line. FindBank has also proved the
    // set usable before it is dereferenced below.
    if (orvel::Seb* push = FindBank(app.resCom_, kAnPush)) {
      // Drawn again within one logic frame, the marker stays.
      if (s.analyzeDrawnLoop_ != s.loopCounter_) push->Frame();
      s.analyzeDrawnLoop_ = s.loopCounter_;
      app.resCom_->DrawSeb(g, AnF(wnd[MyFormBase::WNDRET_RIGHT] - 5), AnF(wnd[MyFormBase::WNDRET_BOTTOM] - 5), kAnPush,
                           push->GetCurFrame());
    }
  }
  // Registered on each drawing, whether or not switch1_ has brought up the closing line.
  GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace game
