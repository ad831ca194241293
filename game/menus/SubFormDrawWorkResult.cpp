// The drawing of a laboratory job's confirmation (the floor with the job
// loaded, the worker saying how long it takes, the medals that shorten
// it), of an aircraft customisation's result (the slots exchanging their
// parts under the worker's hammer, the specs' changes sliding in) and of
// a sortie's result (the counted rows with their prize boxes, and the
// squadron's aircraft with their fate).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormAdventureResult.h"
#include "game/menus/SubFormImprove.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::TouchOption;

// Paints its screens from state the SubForm already holds: mode_ picks the phase, frame_ times it,
// and IntArray rows carry values, changes and clocks that nothing here advances. Each screen draws
// its window, splits the layout with BoxOf and then paints from back to front, inside clips that
// have to be cleared before the next part. Easing turns a clock into a position or size. In the
// sortie's result draw() paints the bar in every mode, the rows in modes 0 and 1 and the squadron
// in mode 3. Little is written back: touch areas, the push marker's step and the viewport made on
// first use.
constexpr int32_t kWrLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kWrRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kWrCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
// Captions and commands are centred on this fixed x, not on the window's box, so a window moved
// sideways would leave them behind.
constexpr int32_t kWrCentreX = 120;

// Bank numbers, with the prefix naming the set they belong to: resCom_, resHangar_ or resEffect_.
// The same number means another picture in another set.
constexpr int32_t RESCOM_BARW = 0;
constexpr int32_t RESCOM_BEST = 7;
constexpr int32_t RESCOM_NUM18 = 35;
constexpr int32_t RESCOM_NUM19 = 36;
constexpr int32_t RESCOM_PUSH = 42;
constexpr int32_t RESCOM_UP_DOWN = 54;
constexpr int32_t RESCOM_SMOKE = 58;
constexpr int32_t RESCOM_PARTS_ICON_BG = 72;
constexpr int32_t RESCOM_ICON_STATUS = 86;
constexpr int32_t RESCOM_NUM_LEVEL = 88;
constexpr int32_t RESCOM_MEDAL = 145;
constexpr int32_t RESCOM_TEAM_RANK = 183;
constexpr int32_t RESCOM_CASKET00 = 186;
constexpr int32_t RESCOM_CASKET01 = 187;
constexpr int32_t RESHANGAR_MECK_HAPPY = 9;
constexpr int32_t RESHANGAR_MECK_STAND = 10;
constexpr int32_t RESHANGAR_MECK_WORK00 = 12;
constexpr int32_t RESHANGAR_MECK_STAND_U = 14;
constexpr int32_t RESHANGAR_MECK_WORK00_U = 15;
constexpr int32_t RESEFFECT_SPARK = 131;
constexpr int32_t RESEFFECT_EXPLOSION = 37;
// The resident who works the laboratory, and the floor model whose
// mechanic stands instead.
constexpr int32_t kWrLaboResident = 7;
constexpr int32_t kWrMechanicFloor = 2;
// The six specs of the customisation's result, in their order.
constexpr std::array<int32_t, 6> kWrSpecks{0, 1, 2, 3, 5, 4};

float WrF(int32_t v) { return static_cast<float>(v); }

const int32_t kWrBlue = Graphics::GetColorOfRGB(60, 100, 200);
const int32_t kWrDark = Graphics::GetColorOfRGB(30, 30, 30);
const int32_t kWrRed = Graphics::GetColorOfRGB(255, 0, 0);
const int32_t kWrPure = Graphics::GetColorOfRGB(0, 0, 255);
const int32_t kWrWhite = Graphics::GetColorOfRGB(255, 255, 255);

// A missing bank counts as having no frames, so a test of frame < WrFrames also keeps the caller
// from using a set that is not there.
int32_t WrFrames(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  const orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

// Width of the bank's first frame, or 0 when there is none, so that sums of widths still work
// without the picture.
int32_t WrFrameWidth(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  orvel::Seb* seb = FindBank(set, bank);
  if (seb == nullptr || seb->GetMaxFrame() < 1) return 0;
  const auto rect = AppData::GetBRectSeb(*seb, 0, 0, 0);
  return rect[2];
}

// Negative numbers bring their own minus and zero stays bare; only a rise needs its sign added.
String WrSigned(int32_t v) {
  return v > 0 ? String(u"+") + orvel::JString::ValueOf(v) : orvel::JString::ValueOf(v);
}

// The four-colour frame of a result row: three rings and the filled face.
void WrFrame(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The given rectangle is the content, and the rings reach 5 pixels beyond it. A row 16 high
  // therefore takes 26, one more than the rows' pitch of 25, and neighbours share their outer
  // line.
  g.SetColor(145, 176, 128);
  g.DrawRect2(WrF(x - 5), WrF(y - 5), WrF(w + 10), WrF(h + 10));
  g.SetColor(246, 255, 241);
  g.DrawRect2(WrF(x - 4), WrF(y - 4), WrF(w + 8), WrF(h + 8));
  g.SetColor(126, 188, 92);
  g.DrawRect2(WrF(x - 3), WrF(y - 3), WrF(w + 6), WrF(h + 6));
  g.SetColor(247, 255, 231);
  g.FillRect(WrF(x - 2), WrF(y - 2), WrF(w + 4), WrF(h + 4));
}

}  // namespace

// --- the work confirmation ---

void SubForm::Improve::drawConfirm(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 198, 176, LT(u"作業確認"), 8, 8, 21, WNDFLAG_BOX);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const int32_t w = R - L;
  if (s.floor_) {
    const auto [fx, fb] = s.DrawFloorView(g, L + 3, T + 3, w - 6, 70, s.floor_);
    // The clip repeats the rectangle of the floor view, so the worker and the speech balloon are
    // cut at its edges.
    g.SetClip(WrF(L + 3), WrF(T + 3), WrF(w - 6), 70);
    // The pose changes every 10 updates: a counter of 25 gives 2 and pose 0, and 30 gives 3 and
    // pose 1.
    const int32_t frame = sys::Mod(sys::Div(s.loopCounter_, 10), 2);
    if (s.floor_->modelId_ == kWrMechanicFloor) {
      DrawBankSeb(g, app.resHangar_, WrF(fx + 45), WrF(fb - 2), RESHANGAR_MECK_STAND, frame);
    } else if (!app.characters_.IsNull() && kWrLaboResident < app.characters_.Length() &&
               app.characters_[kWrLaboResident]) {
      app.DrawResident(g, fx + 45, fb - 2, 0, frame, *app.characters_[kWrLaboResident]);
    }
    // The time is worked out anew on each draw from value3_, the number shown in the medal field
    // below, so the balloon follows the player's choice. A time of 0 gets its own words and
    // colour.
    const int64_t t = s.floor_->laboTask_.GetTotalTime(s.value3_);
    const String text = t == 0 ? LT(u"すぐ出来ます") : LT(u"完了まで <0> 必要", AppData::GetTimeText(t, false));
    const auto b = app.DrawFukidashiWindow(g, WrF(fx + 45), WrF(fb - 47), g.StringWidth(text), true, WrF(L + 8), w - 16);
    g.SetColor(t == 0 ? kWrPure : kWrDark);
    g.DrawString(text, WrF(b[0] + b[2] / 2), WrF(b[1]), kWrCentreTop);
    g.ClearClip();
  }
  g.SetColor(kWrBlue);
  g.DrawString(LT(u"ﾒﾀﾞﾙを使ってｽﾋﾟｰﾄﾞｱｯﾌﾟ!!"), WrF(kWrCentreX), WrF(T + 83), kWrCentreTop);
  DrawBankSeb(g, app.resCom_, 90, WrF(T + 99), RESCOM_MEDAL, 0);
  s.DrawInputValue(g, 145, T + 103, s.value3_, false, false, 3);
  // Both arrows use the same touch id and are told apart by the 16 and 18 passed with them. Their
  // margins mirror each other, 30 against 15. Without the bank there is no shape to touch, and
  // neither area is added.
  if (const orvel::Seb* arrows = FindBank(app.resCom_, RESCOM_BARW)) {
    auto less = TouchOption::Create();
    less->Margin(30, 15, 25, 25);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS, 77, T + 108, *arrows, 3, 16, less);
    auto more = TouchOption::Create();
    more->Margin(15, 30, 25, 25);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS, 160, T + 108, *arrows, 1, 18, more);
  }
  g.SetColor(kWrDark);
  // DrawCommand returns the rectangle it used, so the touch area keeps in step with the caption's
  // length.
  const auto box = s.DrawCommand(g, LT(u"作業スタート"), kWrCentreX, FY, Graphics::ANCHOR_CENTER, true, 10, false);
  auto start = TouchOption::Create();
  start->Margin(31, 31, 9, 18);
  GameView::AddTouch(g, GameView::ID_DLGCMD, box[0], box[1], box[2], box[3], 0, start);
}

// --- the customisation's result ---

void SubForm::Improve::drawFinish(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 186, LT(u"機体のカスタマイズ結果"), 8, 8, 21, WNDFLAG_BOX);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const int32_t vw = R - L - 14;
  if (s.floor_) {
    s.DrawFloorView(g, L + 7, T + 7, vw, 53, s.floor_,
                    s.airplane_ ? std::make_shared<DataPack>(s.airplane_) : std::shared_ptr<DataPack>());
  }
  // Set outside the floor check because the slots and the mechanic are drawn even without a floor.
  // It stays on until the mechanic is done.
  g.SetClip(WrF(L + 8), WrF(T + 8), WrF(vw - 2), 51);
  const auto& [before, after] = s.improveSlots_;
  // The two lists may differ in length; the longer one sets the number of slots, and the shorter
  // one reads as null beyond its end.
  const auto n = static_cast<int32_t>(std::max(before.size(), after.size()));
  // Half the distance from the first slot to the last, used to centre the row. Four slots give 51
  // / 2 = 25; with vw = 190 they stand at L + 76, 93, 110 and 127.
  const int32_t h = (17 * n - 17) / 2;
  const int32_t y0 = T + 43;
  const int32_t f = s.frame_;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t xi = L + 7 + vw / 2 - h - 1 + 17 * i;
    // Past the end the conditional yields a null temporary, which the reference keeps alive for
    // this pass of the loop. Old and new are later compared by pointer, so a slot counts as
    // unchanged only if both lists hold the same part.
    const auto& o = static_cast<size_t>(i) < before.size() ? before[static_cast<size_t>(i)] : nullptr;
    const auto& p = static_cast<size_t>(i) < after.size() ? after[static_cast<size_t>(i)] : nullptr;
    DrawBankSeb(g, app.resCom_, WrF(xi), WrF(y0), RESCOM_PARTS_ICON_BG, 0);
    // A slot whose part stays keeps its background through the exchange.
    if (o && (s.mode_ == 0 || o == p || (s.mode_ == 1 && f <= 14))) {
      DrawBankSeb(g, app.resCom_, WrF(xi), WrF(y0), RESCOM_PARTS_ICON_BG, o->GetIconBg());
    }
    // The old colour lasts to frame 14 and the new one starts at 16, so on frame 15 a changed slot
    // shows the plain background alone.
    if (p && p != o && (s.mode_ == 2 || (s.mode_ == 1 && f >= 16))) {
      DrawBankSeb(g, app.resCom_, WrF(xi), WrF(y0), RESCOM_PARTS_ICON_BG, p->GetIconBg());
    }
    // The exchange's two frames of easing end with frame 15, on the frame
    // the old part is last seen: it is fully out and the new one in.
    if (p && p != o) {
      if (s.mode_ == 1 && f >= 9) {
        // The new part comes down from 15 pixels above the slot. Frame 14 is time 1 of 2, and
        // frame 15 puts it in place.
        app.DrawIcon(g, WrF(xi), WrF(y0 + orvel::Graph::Easing(-15, 0, 2, f - 13, -80)), p, false, true, 1, 1, nullptr);
      } else if (s.mode_ == 2) {
        app.DrawIcon(g, WrF(xi), WrF(y0), p, false, true, 1, 1, nullptr);
      }
    }
    // The old part is drawn after the new one and so lies on top where the two meet.
    if (o) {
      if (s.mode_ == 0 || (s.mode_ == 1 && o == p)) {
        app.DrawIcon(g, WrF(xi), WrF(y0), o, false, true, 1, 1, nullptr);
      } else if (s.mode_ == 1 && f <= 15) {
        // Before frame 14 the part rests in its slot; after that it drops by up to 15 pixels, in
        // step with the new part coming down.
        const int32_t offset = f < 14 ? 0 : orvel::Graph::Easing(0, 15, 2, f - 13, -80);
        app.DrawIcon(g, WrF(xi), WrF(y0 + offset), o, false, true, 1, 1, nullptr);
      } else if (s.mode_ == 2 && o == p) {
        app.DrawIcon(g, WrF(xi), WrF(y0), o, false, true, 1, 1, nullptr);
      }
    }
  }
  // One pixel right of the first slot's x. The mechanic and the sparks are both placed from here,
  // so they move with the row when the number of slots changes.
  const int32_t xw = L + 7 + vw / 2 - h;
  int32_t bank = RESHANGAR_MECK_STAND_U;
  int32_t frame = 2;
  if (s.mode_ == 1) {
    // The work pose is tied to the exchange: the second bank takes over at frame 9, when the new
    // part is first drawn, and its last pose starts at 15, when that part is in place.
    bank = f < 9 ? RESHANGAR_MECK_WORK00 : RESHANGAR_MECK_WORK00_U;
    frame = f < 7 ? 1 : f < 9 ? 0 : f <= 14 ? 0 : 1;
  } else if (s.mode_ == 2) {
    bank = RESHANGAR_MECK_HAPPY;
    frame = sys::Mod(sys::Div(f, 10), 2);
  }
  DrawBankSeb(g, app.resHangar_, WrF(xw - 12), WrF(T + 59), bank, frame);
  g.ClearClip();

  // Sparks over the slots whose part changed.
  for (const auto& spark : s.improveEffects_) {
    // An entry holds the slot, the kind and a clock; a clock below 0 has not started yet.
    if (spark.IsNull() || spark.Length() < 3 || spark[2] < 0) continue;
    // Each picture lasts two ticks, so a clock of 5 shows picture 2. Kind 1 skips the first four
    // pictures of its bank and would show 6. Once the frames run out nothing is drawn, though the
    // entry stays in the list.
    const int32_t sf = spark[2] / 2;
    const int32_t x = xw + 17 * spark[0];
    if (spark[1] == 1) {
      if (sf + 4 < WrFrames(app.resEffect_, RESEFFECT_SPARK)) {
        app.resEffect_->DrawSeb(g, WrF(x), WrF(T + 50), RESEFFECT_SPARK, sf + 4);
      }
    } else if (sf < WrFrames(app.resCom_, RESCOM_SMOKE)) {
      app.resCom_->DrawSeb(g, WrF(x), WrF(T + 52), RESCOM_SMOKE, sf);
    }
  }

  for (size_t k = 0; k < kWrSpecks.size(); ++k) {
    // The position follows k, but names, icons and values follow sp. At k = 4, the left cell of
    // the third line, spec 5 is shown.
    const int32_t sp = kWrSpecks[k];
    const auto cell = AppData::GetEvenlyDivisionArea(L + 20, R - 20, 15, static_cast<int32_t>(k % 2), 2);
    const int32_t y = T + 68 + 18 * static_cast<int32_t>(k / 2);
    // A negative entry means the spec has no icon, and its name is written instead.
    const int32_t icon = AirplaneData::SPECKICONS[static_cast<size_t>(sp)];
    if (icon >= 0) {
      DrawBankSeb(g, app.resCom_, WrF(cell[0]), WrF(y - 1), RESCOM_ICON_STATUS, icon);
    } else {
      g.SetColor(kWrBlue);
      g.DrawString(LT(AirplaneData::SPECKNAMES[static_cast<size_t>(sp)]), WrF(cell[0]), WrF(y), kWrLeftTop);
    }
    // Checked after the label is drawn, so a spec without a result row still shows what it is.
    if (static_cast<size_t>(sp) >= s.qlist1_.size()) continue;
    const IntArray& row = s.qlist1_[static_cast<size_t>(sp)];
    // Slot 0 is the value, 3 the change and 4 the clock of its slide, hence the need for five
    // entries.
    if (row.IsNull() || row.Length() < 5) continue;
    app.DrawNumImage(g, RESCOM_NUM18, row[0], WrF(cell[1] - 22), WrF(y + 1), 0, kWrRightTop);
    const int32_t d = row[3];
    if (d == 0) continue;
    // The change slides 10 pixels to the right over 5 ticks and ends just beside the value, whose
    // right edge is at cell[1] - 22.
    const int32_t x = orvel::Graph::Easing(cell[1] - 32, cell[1] - 22, 5, row[4], 80);
    // The sign alone does not decide the colour: IsBadSpeck is given the spec too, while WrSigned
    // shows the direction.
    g.SetColor(AirplaneData::IsBadSpeck(sp, d) ? kWrRed : kWrPure);
    g.DrawString(WrSigned(d), WrF(x + 4), WrF(y), kWrLeftTop);
  }
  if (s.airplane_) s.DrawSpecialEffect(g, L + 5, B - 19, s.airplane_, 6, 1, 1, 0);

  if (s.mode_ == 2) {
    g.SetColor(kWrBlue);
    g.DrawString(LT(u"機体のｶｽﾀﾏｲｽﾞが完了しました"), WrF(kWrCentreX), WrF(FY), kWrCentreTop);
    if (orvel::Seb* push = FindBank(app.resCom_, RESCOM_PUSH)) {
      // The marker steps once per update, however often the screen is drawn.
      if (s.drawnLoop_ != s.loopCounter_) {
        s.drawnLoop_ = s.loopCounter_;
        push->Frame();
      }
      app.resCom_->DrawSeb(g, WrF(wnd[WNDRET_RIGHT] - 5), WrF(wnd[WNDRET_BOTTOM] - 5), RESCOM_PUSH,
                           push->GetCurFrame());
    }
  }
  // Added in every mode, so a touch is also registered while the exchange is still running.
  GameView::AddTouch(GameView::ID_DLGCMD);
}

// --- the sortie's result ---

void SubForm::AdventureResult::draw(Graphics& g) {
  if (s.type_ != TYPE_ADVENTURE_RESULT) return;
  int32_t w = 218;
  int32_t h = 189;
  // The window opens over six frames. The added 1 gives frame 0 a first step already, and frame 5
  // reaches the full 218 by 189.
  if (s.mode_ == 0) {
    w = orvel::Graph::Easing(0, 218, 6, s.frame_ + 1, 80);
    h = orvel::Graph::Easing(0, 189, 6, s.frame_ + 1, 80);
  }
  const auto wnd = s.DrawWindow(g, w, h, LT(u"探検結果"), 4, 37, 21, WNDFLAG_BOX);
  drawBar(g, wnd);
  // Mode 2 keeps the window and its bar but shows no contents and adds no touch.
  if (s.mode_ == 2) return;
  if (s.mode_ == 0 || s.mode_ == 1) drawRows(g, wnd);
  if (s.mode_ == 3) drawSquadron(g, wnd);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

void SubForm::AdventureResult::drawBar(Graphics& g, const WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, BW, BH, HY, FY] = BoxOf(wnd);
  // The bar waits for the window: it starts to widen at frame 7 and is full at frame 10. Other
  // modes show the full width at once.
  const int32_t v = s.mode_ == 0 ? orvel::Graph::Easing(0, BW - 9, 4, s.frame_ - 6, 0) : BW - 9;
  if (v < 1) return;
  // Taking half of v from the middle lets the bar grow to both sides.
  const int32_t x0 = L + BW / 2 - v / 2;
  const auto [cx, ty] = s.DrawFieldBarImage(g, x0, HY - 10, v, s.area_, false);
  g.SetColor(kWrWhite);
  // A quest's name goes before the stage's. A challenge stage shows its area and a number instead
  // of its own name, and with neither quest nor stage the title stays empty.
  if (s.quest_) {
    g.DrawStringBold(s.quest_->GetName(), WrF(cx - 22), WrF(ty), kWrBlue, kWrCentreTop);
  } else if (s.stage_ && s.stage_->IsChallenge()) {
    const auto* lf = s.LF(u"10");
    const String name = s.area_ ? s.area_->name_ : String(u"");
    const int32_t nameW = g.StringWidth(lf, name);
    const int32_t w183 = WrFrameWidth(app.resCom_, RESCOM_TEAM_RANK);
    const int32_t w88 = WrFrameWidth(app.resCom_, RESCOM_NUM_LEVEL);
    // stageNo_ counts from 0, so the first stage is shown as 1.
    const String number = orvel::JString::ValueOf(s.stage_->stageNo_ + 1);
    // Name, rank picture and digits are centred as one block, then moved 22 left to make room for
    // the outcome. With widths of 60 and 30 and two digits of 8 the block is 112 wide and starts
    // at cx - 78.
    const int32_t n = cx - (nameW + w183 + number.Length() * w88 + 6) / 2 - 22;
    g.DrawStringBold(lf, name, WrF(n), WrF(ty + 1), kWrBlue, kWrLeftTop);
    DrawBankSeb(g, app.resCom_, WrF(n + nameW + 5), WrF(ty + 2), RESCOM_TEAM_RANK, 0);
    if (FindBank(app.resCom_, RESCOM_NUM_LEVEL)) {
      app.DrawNumImage(g, RESCOM_NUM_LEVEL, number, WrF(n + nameW + 7 + w183), WrF(ty), 0, kWrLeftTop);
    }
  } else if (s.stage_) {
    g.DrawStringBold(s.stage_->name_, WrF(cx - 22), WrF(ty), kWrBlue, kWrCentreTop);
  }
  g.SetColor(kWrWhite);
  // 0 is a clear and 2 a rescue; any other value reads as a failure and is the one case drawn in
  // red.
  const char16_t* outcome = s.arg1_ == 0 ? u"ｸﾘｱ!!" : s.arg1_ == 2 ? u"救助" : u"失敗";
  const bool failed = s.arg1_ != 0 && s.arg1_ != 2;
  g.DrawStringBold(LT(outcome), WrF(x0 + v - 25), WrF(ty), failed ? kWrRed : kWrBlue, kWrCentreTop);
}

void SubForm::AdventureResult::drawRows(Graphics& g, const WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, BW, BH, HY, FY] = BoxOf(wnd);
  const int32_t full = (R - L) - 20;
  const int32_t x = L + 10;
  // Common right edge of the values. In a box 200 wide it is L + 55 + 84 = L + 139.
  const int32_t vx = L + ((R - L) - 89) / 2 + 84;
  for (int32_t k = 0; k < ADVRESULT_END; ++k) {
    const int32_t r = T + 12 + 25 * k;
    int32_t p = full;
    int32_t o = 16;
    if (s.mode_ == 0) {
      // The frames open together with the bar, from frame 7 to frame 10, growing in width and
      // height at once.
      p = orvel::Graph::Easing(0, full, 4, s.frame_ - 6, 0);
      o = orvel::Graph::Easing(0, 16, 4, s.frame_ - 6, 0);
    }
    if (p < 1 || o < 1) continue;
    // The remaining space is halved to keep a growing frame centred: at p = 90 of 180 and o = 8 of
    // 16 it starts 45 right and 4 down.
    WrFrame(g, x + (full - p) / 2, r + (16 - o) / 2, p, o);
    g.SetColor(kWrBlue);
    g.DrawString(LT(ADVRESULTTEXT[k]), WrF(L + 42), WrF(r + 2), kWrCentreTop);
    // A money ratio above 100 adds a mark to the prize label. Its height is the fixed T + 96, not
    // taken from r, so it has to be changed along with the row spacing.
    if (k == ADVRESULT_PRIZE && app.GetReviseMoneyRatio() > 100) {
      DrawBankSebAnchor(g, app.resCom_, WrF(L + 42 + g.StringWidth(LT(ADVRESULTTEXT[k])) / 2), WrF(T + 96),
                        RESCOM_UP_DOWN, 2, kWrRightTop);
    }
    // During the opening the rows carry labels alone; values need mode 1 and a complete row of
    // seven entries.
    if (s.mode_ != 1 || static_cast<size_t>(k) >= s.qlist2_.size()) continue;
    const IntArray& row = s.qlist2_[static_cast<size_t>(k)];
    if (row.IsNull() || row.Length() < 7) continue;
    // The increase moves 10 pixels to the right over 5 ticks of row[5] and ends 5 pixels inside
    // the frame.
    drawRowValue(g, wnd, k, row, x + full - 5 - orvel::Graph::Easing(10, 0, 5, row[5], 80), vx, r);
  }
  if (s.mode_ == 1 && s.switch1_) {
    g.SetColor(0, 0, 0);
    s.DrawCommand(g, LT(u"完了"), kWrCentreX, FY, Graphics::ANCHOR_CENTER, true, 10, true);
  }
}

void SubForm::AdventureResult::drawRowValue(Graphics& g, const WindowLayout& wnd, int32_t k, const IntArray& row,
                                            int32_t ix, int32_t vx, int32_t r) {
  AppData& app = AppData::GetInstance();
  const int32_t T = wnd[WNDRET_BOX_TOP];
  const int32_t y = r + 2;
  const int32_t value = row[0];
  const int32_t inc = row[1];
  // The increase is shown for the selected row alone, and only once its clock has reached 0.
  const bool shown = row[5] >= 0 && k == s.select_;
  // Puts a plus in front without looking at the sign, which is why a negative prize change is
  // drawn apart from this.
  const auto plus = [&](const String& text) {
    g.SetColor(kWrPure);
    g.DrawString(String(u"+") + text, WrF(ix), WrF(y), kWrRightTop);
  };
  const auto& stage = s.stage_;
  bool prize = false;
  switch (k) {
    case ADVRESULT_CLEARTIME: {
      // A row that still has an increase is drawn plainly; the record is looked at once inc is 0.
      if (inc != 0) {
        g.SetColor(kWrDark);
        g.DrawString(LT(u"<0> ﾀｰﾝ", value), WrF(vx), WrF(y), kWrRightTop);
        if (shown) plus(orvel::JString::ValueOf(inc));
        break;
      }
      // Only fewer turns than the best make a record.
      const bool record =
          stage && (stage->highscoreTurn_ == -1 || value < stage->highscoreTurn_) && s.select_ >= 0;
      // A best of -1 stands for none, so any count then makes the record. Against a best of 12, a
      // value of 11 does and 12 does not. A select_ below 0 holds the mark back.
      g.SetColor(record ? Graphics::GetColorOfRGB(30, 30, 255) : kWrDark);
      g.DrawString(LT(u"<0> ﾀｰﾝ", value), WrF(vx), WrF(y), kWrRightTop);
      if (record) DrawBankSebAnchor(g, app.resCom_, WrF(ix), WrF(T + 16), RESCOM_BEST, 0, kWrRightTop);
      break;
    }
    case ADVRESULT_RANKPOINT:
      g.SetColor(kWrDark);
      // The gauge is 30 wide and starts 30 to the left of vx, so it ends where the other rows'
      // values end.
      app.DrawRankGauge(g, vx - 30, y, 30, value);
      if (shown) plus(orvel::JString::ValueOf(inc));
      break;
    case ADVRESULT_ACHIEVE:
      g.SetColor(kWrDark);
      g.DrawString(FixedNumber(value) + u"%", WrF(vx), WrF(y), kWrRightTop);
      if (shown) plus(FixedNumber(inc));
      // The box is shown while the stage has a prize item, with -1 meaning none, and that prize
      // has not been acquired.
      prize = stage && !stage->acquireAchievePrize_ && stage->achievePrizeItem_ != -1;
      break;
    default:
      g.SetColor(kWrDark);
      g.DrawString(YEN(value), WrF(vx), WrF(y), kWrRightTop);
      if (s.select_ == ADVRESULT_PRIZE && row[5] >= 0) {
        // A loss carries its own minus and is drawn in red at the place where the increase would
        // stand.
        if (inc < 0) {
          g.SetColor(kWrRed);
          g.DrawString(orvel::JString::ValueOf(inc), WrF(ix), WrF(y), kWrRightTop);
        } else {
          plus(orvel::JString::ValueOf(inc));
        }
      }
      prize = stage && !stage->acquireFirstPrize_ && stage->firstPrizeItem_ != -1;
      break;
  }
  if (!prize) return;
  const int32_t bx = vx - 60;
  const int32_t by = r + 14;
  const int32_t clock = row[6];
  // Until its clock starts the box is drawn from one bank; from 1 on the other bank takes over.
  if (clock < 1) {
    DrawBankSeb(g, app.resCom_, WrF(bx), WrF(by), RESCOM_CASKET01, 0);
    DrawBankSeb(g, app.resCom_, WrF(bx), WrF(by), RESCOM_CASKET01, 1);
    return;
  }
  // The upper picture makes a short hop: 1 pixel at clock 1, 2 pixels from 2 to 4, 1 again at 5,
  // and back down from 6 on.
  const int32_t lift = clock == 1 || clock == 5 ? 1 : clock >= 2 && clock <= 4 ? 2 : 0;
  DrawBankSeb(g, app.resCom_, WrF(bx), WrF(by), RESCOM_CASKET00, 0);
  DrawBankSeb(g, app.resCom_, WrF(bx), WrF(by - lift), RESCOM_CASKET00, 1);
}

void SubForm::AdventureResult::drawSquadron(Graphics& g, const WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, BW, BH, HY, FY] = BoxOf(wnd);
  // Made on the first draw and kept on the form. All panels share it, so each one that uses it
  // sets the camera and rectangle anew.
  if (!s.viewport_) {
    s.viewport_ = std::make_shared<Viewport>();
    s.viewport_->Init({}, 0, 0, 100, 100, false, 0, 0, 0, 0, true, Viewport::ViewTypes::Command);
  }
  const std::array<std::array<int32_t, 3>, 4> rings{
      {{145, 176, 128}, {246, 255, 241}, {126, 188, 92}, {247, 255, 231}}};
  for (size_t k = 0; k < 3 && k < s.fighters_.size(); ++k) {
    const auto& fighter = s.fighters_[k];
    if (!fighter) continue;
    // Stands in for a missing or short row so that the indexes below stay valid. It is declared
    // before q because q may refer to it.
    const IntArray none(6);
    const IntArray& q = k < s.qlist1_.size() && !s.qlist1_[k].IsNull() && s.qlist1_[k].Length() >= 6 ? s.qlist1_[k]
                                                                                                         : none;
    int32_t y = T + 8 + 36 * static_cast<int32_t>(k);
    // A shot-down aircraft's panel shakes, dying down over 10 frames.
    if (q[4] == 1) {
      // Quarter turns give 1, 0, -1, 0, so the panel jumps up, passes its place and dips below it
      // while the swing shrinks from 4. At clock 0 it stands 4 pixels high.
      y -= Util::Around(orvel::FastMath::Cos(WrF(q[5] * 90)) * WrF(orvel::Graph::Easing(4, 0, 10, q[5], 0)));
    }
    for (int32_t i = 0; i < 4; ++i) {
      g.SetColor(rings[static_cast<size_t>(i)][0], rings[static_cast<size_t>(i)][1], rings[static_cast<size_t>(i)][2]);
      // Each rectangle lies one pixel inside the one before, and the last is filled. The outer one
      // is 35 high against a pitch of 36, which leaves a one-pixel gap between resting panels.
      const float rx = WrF(L + 4 + i), ry = WrF(y - 4 + i), rw = WrF(BW - 9 - 2 * i), rh = WrF(35 - 2 * i);
      if (i == 3) {
        g.FillRect(rx, ry, rw, rh);
      } else {
        g.DrawRect2(rx, ry, rw, rh);
      }
    }
    // This is the third ring's rectangle, so a background drawn next covers that ring and the
    // face.
    g.SetClip(WrF(L + 6), WrF(y - 2), WrF(BW - 13), 31);
    const bool down = fighter->IsShootDown();
    if (down && app.field_) {
      s.viewport_->SetCamera(0, 0, 57);
      s.viewport_->SetViewportRect(L + 6, y - 2, BW - 13, 31);
      // The z-sort list belongs to the app, not to this panel. It is emptied before the background
      // is added, so that objects left from another draw do not appear here; sorting has to come
      // before drawing.
      app.ClearZSortObjects();
      app.RenderZBackGround(*s.viewport_, *app.field_, 0);
      app.Zsort(0);
      app.DrawZSortObjects(g, 0, false);
    } else if (!down) {
      s.DrawHanger(g, L + 6, y - 2, BW - 13, 31, y + 24, 0.5f, false);
    }
    // Black is laid over the background before the aircraft, pilot and texts are drawn, so these
    // keep their full brightness.
    g.SetRenderMode(1, 48, 207);
    g.SetColor(0, 0, 0);
    g.FillRect(WrF(L + 6), WrF(y - 2), WrF(BW - 13), 31);
    g.SetRenderMode();
    const auto& plane = fighter->airplane_;
    // A fighter without an aircraft counts as lost. A lost aircraft's picture is left out, but its
    // name and durability are still shown if the object exists.
    const bool lost = !plane || plane->state_ == Airplane::STATE_LOST;
    if (!lost) app.DrawScaledAirplane(g, L + 31, y + 21, plane, 0, L + 11, y + 1, L + 51, y + 25, 1, 0);
    // Each picture of the explosion lasts two ticks, and the test stops it after the last one.
    // Scaling about the drawing point enlarges it by half without moving it.
    if (down && sys::Div(q[5], 2) < WrFrames(app.resEffect_, RESEFFECT_EXPLOSION)) {
      g.PushMatrix(orvel::Matrix::Scale(1.5f, 1.5f, WrF(L + 31), WrF(y + 13)));
      app.resEffect_->DrawSeb(g, WrF(L + 31), WrF(y + 13), RESEFFECT_EXPLOSION, sys::Div(q[5], 2));
      g.PopMatrix();
    }
    if (fighter->pilot_) app.DrawHuman(g, L + 16, y + 29, AppData::RESBODY_BUSTUP, 2, *fighter->pilot_, 0, 0, -1);
    g.SetColor(kWrWhite);
    if (plane) g.DrawText(plane->GetName(), WrF(L + 61), WrF(y + 1), 95, 0);
    g.DrawStringBold(LT(down ? u"墜落" : u"帰還"), WrF(R - 10), WrF(y + 1), down ? kWrRed : kWrBlue, kWrRightTop);
    g.SetColor(160, 240, 255);
    g.DrawString(LT(u"耐久度"), WrF(L + 61), WrF(y + 15), kWrLeftTop);
    if (plane) {
      app.DrawNumImage(g, RESCOM_NUM18, plane->durability_, WrF(L + 126), WrF(y + 16), 0, kWrRightTop);
      // The change waits until its clock passes 5, then slides 5 pixels to the right, with clock 8
      // as the end of the slide.
      if (q[3] == 0 && q[1] > 5 && !lost) {
        const int32_t d = q[0];
        // The string for the number pictures uses a semicolon in place of the minus, so -25
        // becomes ";25". Widening to 64 bits first lets even the lowest int32_t be negated without
        // overflow.
        const String text = d < 0 ? String(u";") + orvel::JString::ValueOf(-int64_t{d}) : orvel::JString::ValueOf(d);
        app.DrawNumImage(g, RESCOM_NUM19, text, WrF(L + 128 + orvel::Graph::Easing(-5, 0, 3, q[1] - 5, 80)),
                         WrF(y + 16), 0, kWrLeftTop);
      }
      app.DrawDurabilityGauge(g, L + 154, y + 15, R - L - 164, *plane);
    }
    // Cleared for each panel, because the next panel's rings lie outside this clip and would be
    // cut away.
    g.ClearClip();
  }
  if (s.switch1_) {
    g.SetColor(0, 0, 0);
    // The caption depends on the outcome: a clear, arg1_ of 0, leads on to something further, and
    // any other result ends here.
    s.DrawCommand(g, LT(s.arg1_ != 0 ? u"完了" : u"次へ"), kWrCentreX, FY, Graphics::ANCHOR_CENTER, true, 10, true);
  }
}

}  // namespace game
