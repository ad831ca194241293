// The aircraft customisation: per part slot the part fitted with its weight
// and cost or its performance over a faint picture of the aircraft, the
// total and the payload; and the picture a laboratory task starts with.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AirplaneData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

// Draws two windows, chosen by the form's type: the part list of an aircraft being customised, and
// the notice shown when a laboratory task begins. In the first, ary1_ holds the parts as they were
// on opening and sets the number of rows, while the aircraft's own slots say what is fitted now.
// Comparing the two decides which parts carry a cost and whether the command to go on can be
// touched. Touch areas are registered while drawing, so a row's picture and its touch area come
// from the same coordinates. The second window reads the floor and its task and changes neither.
constexpr int32_t kRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
// The resident who works the laboratory and the floor model whose
// mechanic shows instead.
constexpr int32_t kLaboResident = 7;
constexpr int32_t kMechanicFloor = 2;

float IF(int32_t v) { return static_cast<float>(v); }

void Label(Graphics& g) { g.SetColor(60, 100, 200); }

// The bank is looked up first, so a bank that is not there draws nothing.
void ImproveSeb(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank, int32_t x, int32_t y,
                int32_t frame) {
  if (FindBank(res, bank) == nullptr) return;
  res->DrawSeb(g, IF(x), IF(y), bank, frame);
}

// Never less than 1, because drawImprovePlane takes loopCounter_ modulo this value; a missing or
// empty bank would otherwise divide by zero.
int32_t ImproveFrames(const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank) {
  const orvel::Seb* seb = FindBank(res, bank);
  return seb ? std::max(seb->GetMaxFrame(), 1) : 1;
}

// An index outside SPECKNAMES gives an empty label instead of a read past the table.
String SpeckLabel(int32_t speck) {
  if (speck < 0 || static_cast<size_t>(speck) >= PartsData::SPECKNAMES.size()) return String();
  return GameText::LT(PartsData::SPECKNAMES[static_cast<size_t>(speck)]);
}

}  // namespace

void SubFormDrawing::drawImproveScreen(Graphics& g) {
  if (self().type_ == SubForm::TYPE_IMPROVE_PLANE) {
    drawImprovePlane(g);
  } else {
    drawWorkshopStart(g);
  }
}

// The cursor select_ runs over the rows from 0, and the value one past the last row stands for the
// command below the list. Page 1 shows each part's performance, the other page its weight and
// cost.
void SubFormDrawing::drawImprovePlane(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto wnd =
      s.DrawWindow(g, 222, 226, GameText::LT(u"機体のカスタマイズ"), 8, 24, 21, MyFormBase::WNDFLAG_BOX, s.page_, 2);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const auto& plane = s.airplane_;
  const auto rows = static_cast<int32_t>(s.ary1_.size());
  std::vector<std::shared_ptr<Parts>> opening;
  // A missing pack is kept as a null entry. The list is searched as a whole later, not slot by
  // slot.
  for (const auto& pack : s.ary1_) opening.push_back(pack ? pack->GetParts() : nullptr);
  // Looks up the part fitted now in a slot. Null covers no aircraft, no slot list, an index out of
  // range and an empty slot, so callers need only one test.
  const auto rowPart = [&](int32_t i) -> std::shared_ptr<Parts> {
    if (!plane || plane->parts_.IsNull() || plane->parts_.Length() == 0 || plane->parts_[0].IsNull()) return nullptr;
    const auto& slots = plane->parts_[0];
    return i >= 0 && i < slots.Length() ? slots[i] : nullptr;
  };

  // The header: the part under the cursor, or the question.
  const auto current = s.select_ < rows ? rowPart(s.select_) : nullptr;
  // On the command, or on an empty slot, there is no current part and the question is shown
  // instead.
  if (current) {
    if (s.page_ == 1) {
      app.DrawIcon(g, IF(L), IF(HY - 2), current, true, true, 1, 1, nullptr);
      g.SetColor(AppData::COLOR_FONT_BLACK);
      g.DrawString(current->GetName(), IF(L + 20), IF(HY));
      Label(g);
      g.DrawString(SpeckLabel(PartsData::SPECK_WEIGHT), IF(R - 35), IF(HY), kRightTop);
      g.SetColor(AppData::COLOR_FONT_BLACK);
      g.DrawString(current->GetSpeckText(PartsData::SPECK_WEIGHT), IF(R), IF(HY), kRightTop);
    } else {
      DrawPartsInfo(g, L, HY, W, current, current->GetData(), 10);
    }
  } else {
    Label(g);
    g.DrawString(GameText::LT(u"どんなパーツ構成にしますか？"), 120, IF(HY), kCentreTop);
  }

  // The aircraft's picture the set-up rendered fills the box faintly.
  if (s.imgTmp_) {
    // The two weights add up to 255, with the smaller one on the picture. The mode has to be reset
    // after the image, or the text and rows would be drawn with it too.
    g.SetRenderMode(1, 96, 159);
    // The source is as large as the box, centred across the picture and taken from its bottom
    // edge. With a 240 by 240 picture, W 205 and H 155 it starts at 120 - 100 = 20 and 240 - 150 =
    // 90 and measures 200 by 150.
    g.DrawImage(s.imgTmp_, IF(L + 2), IF(T + 2), s.imgTmp_->GetWidth() / 2 - (W - 5) / 2,
                s.imgTmp_->GetHeight() - (H - 5), W - 5, H - 5);
    g.SetRenderMode();
  }

  Label(g);
  if (plane) g.DrawText(plane->GetName(), IF(L + 10), IF(T + 6), 95, Graphics::ANCHOR_LEFT);
  if (s.page_ == 1) {
    g.DrawString(GameText::LT(u"ﾊﾟｰﾂ性能"), IF(R - 10), IF(T + 6), kRightTop);
  } else {
    g.DrawString(SpeckLabel(PartsData::SPECK_WEIGHT), IF(R - 65), IF(T + 6), kRightTop);
    g.DrawString(GameText::LT(u"費用"), IF(R - 10), IF(T + 6), kRightTop);
  }
  g.DrawLine(IF(L + 5), IF(T + 20), IF(R - 5), IF(T + 20), 1, Graphics::GetColorOfRGB(0, 128, 255));

  int64_t total = 0;
  bool fingerShown = false;
  std::array<int32_t, 2> finger{};
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t y = T + 25 + 20 * i;
    const auto part = rowPart(i);
    app.DrawIcon(g, IF(L + 10), IF(y - 2), part, true, true, 1, 1, nullptr);
    const bool selected = s.select_ == i;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      // On page 1 the bar ends at R - 49 and leaves the special effect's column free; on the other
      // page it runs to R - 9. The touch area below reaches R - 9 on both.
      g.FillRect(IF(L + 29), IF(y - 1), IF((s.page_ == 1 ? R - 50 : R - 10) - L - 28), 14);
      // Only the place is noted here. The finger is drawn after the loop, so that later rows
      // cannot cover it.
      finger = {L - 2, y + 6};
      fingerShown = true;
    }
    // Registered before the test for a part, so an empty slot can be chosen too; it merely gets no
    // marker option.
    GameView::AddTouch(g, GameView::ID_LIST, L + 29, y - 1, (R - 10) - L - 28, 14, GameView::VALUE_SELECT | i,
                       part ? orvel::TouchOption::Create(orvel::TouchOption::FLAG_MARKER) : nullptr);
    const int32_t rowColor = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    if (!part) continue;
    if (s.page_ == 1) {
      const auto category = part->GetCategory();
      const IntArray specks = category ? category->specks_ : IntArray(0);
      const int32_t count = specks.IsNull() ? 0 : specks.Length();
      for (int32_t j = 0; j < count; ++j) {
        const int32_t k = specks[j];
        // A skipped entry still uses up its j, so the other values keep their columns.
        if (k < 0) continue;
        const auto area = AppData::GetEvenlyDivisionArea(L + 30, R - 50, 10, j, 2);
        if (selected) {
          g.SetColor(rowColor);
        } else {
          Label(g);
        }
        g.DrawString(SpeckLabel(k), IF(area[0]), IF(y));
        // Red for a bad value wins over the selected row's colour.
        g.SetColor(PartsData::IsBadSpeck(k, part->GetSpeck(k)) ? Graphics::GetColorOfRGB(255, 30, 30) : rowColor);
        g.DrawString(part->GetSpeckText(k), IF(area[1]), IF(y), kRightTop);
      }
      if (part->GetSpecialEffectSlot() > 0) DrawSpecialEffect(g, R - 10, y - 1, part, Graphics::ANCHOR_RIGHT, 0, 1);
    } else {
      g.SetColor(rowColor);
      g.DrawString(part->GetName(), IF(L + 30), IF(y));
      g.DrawString(part->GetSpeckText(PartsData::SPECK_WEIGHT), IF(R - 65), IF(y), kRightTop);
      // The comparison is by object and over all slots, so a part that was fitted on opening costs
      // nothing even after moving to another slot.
      if (std::find(opening.begin(), opening.end(), part) == opening.end()) {
        g.DrawString(GameText::YEN(part->GetImproveCost()), IF(R - 10), IF(y), kRightTop);
        total += part->GetImproveCost();
      }
    }
  }
  if (fingerShown) ImproveSeb(g, app.resCom_, AppData::RESCOM_FINGER_R, finger[0], finger[1], 0);
  g.DrawLine(IF(L + 5), IF(B - 23), IF(R - 5), IF(B - 23), 1, Graphics::GetColorOfRGB(0, 128, 255));

  // The change is judged by the time it would take: when that is zero the command is grey and gets
  // no touch area.
  const bool changed = plane && app.GetAirplaneImproveTime(plane, opening) > 0;
  g.SetColor(changed ? AppData::COLOR_FONT_BLACK : Graphics::GetColorOfRGB(128, 128, 128));
  // Halfway between L + 10 and 100: with L at 10 this is 20 + 40 = 60.
  const int32_t cx = L + 10 + (90 - L) / 2;
  const bool onCommand = s.select_ == rows;
  const auto rect = s.DrawCommand(g, GameText::LT(u"次へ"), cx, B - 18, Graphics::ANCHOR_CENTER, onCommand, 5, false);
  if (changed) {
    GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3], GameView::VALUE_SELECT | rows,
                       orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY |
                                                  orvel::TouchOption::FLAG_TOUCH_F_RECT));
  }
  // This finger is animated and shows only while the form is on top; the one beside a row stays at
  // frame 0.
  if (AppData::IsTopForm(&s) && onCommand) {
    ImproveSeb(g, app.resCom_, AppData::RESCOM_FINGER_R, cx - 26, B - 12,
               s.loopCounter_ % ImproveFrames(app.resCom_, AppData::RESCOM_FINGER_R));
  }

  Label(g);
  g.DrawString(GameText::LT(u"合計"), IF(R - 65), IF(B - 18), kRightTop);
  g.SetColor(app.CheckMoney(total) ? AppData::COLOR_FONT_BLACK : Graphics::GetColorOfRGB(255, 0, 0));
  g.DrawString(GameText::YEN(total), IF(R - 10), IF(B - 18), kRightTop);

  if (plane) {
    // The local pointer holds the part while DrawPayload uses the raw one. On the command it is
    // null.
    const auto equip = s.select_ < plane->GetSpeck(AirplaneData::SPECK_PARTS) ? rowPart(s.select_) : nullptr;
    app.DrawPayload(g, GameText::LT(AirplaneData::SPECKNAMES[AirplaneData::SPECK_PAYLOAD]), L, FY, R - 36,
                    plane->GetWeightParts(), plane->GetWeightArms(), plane->GetSpeck(AirplaneData::SPECK_PAYLOAD),
                    equip.get(), equip.get(), true, 0, true);
  }
}

void SubFormDrawing::drawWorkshopStart(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 208, 176, GameText::LT(u"作業開始"), 8, 8, 8, MyFormBase::WNDFLAG_BOX);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const auto view = DrawFloorView(g, L + 3, T + 3, (R - L) - 6, 70, s.floor_);
  // The floor view returns the point the standing figure and its balloon are placed from, so both
  // follow the floor.
  const int32_t a = view[0], b = view[1];
  // The floor's model decides before the resident does. With neither, the balloons are still drawn
  // but no figure is.
  const bool mechanic = s.floor_ && s.floor_->modelId_ == kMechanicFloor;
  const auto resident = RecordAt(app.characters_, kLaboResident);
  // Holds the figure and its balloon inside the 70 pixel strip of the floor. It must be popped
  // before the bust, which is placed at T + 107, below that strip.
  g.ClipRect(IF(L + 3), IF(T + 3), IF((R - L) - 6), 70, true);
  // Changes every ten counts: 0 to 9 give frame 0, 10 to 19 frame 1, 20 starts over.
  const int32_t f = s.loopCounter_ / 10 % 2;
  if (mechanic) {
    ImproveSeb(g, app.resHangar_, RESHANGAR_MECK_STAND, a + 45, b - 2, f);
  } else if (resident) {
    app.DrawResident(g, a + 45, b - 2, 0, f, *resident);
  }
  app.DrawFukidashi(g, IF(a + 45), IF(b - 34), GameConstants::FUKIDASHI_GANBARUZO, 0);
  g.PopClip();
  if (mechanic) {
    ImproveSeb(g, app.resHangar_, RESHANGAR_MECK_BUSTUP, L + 15, T + 107, 0);
  } else if (resident) {
    app.DrawResident(g, L + 15, T + 107, 1, 3, *resident);
  }
  app.DrawSideFukidashi(g, L + 25, T + 90, (R - L) - 35);
  if (s.floor_) {
    const LaboTask& task = s.floor_->laboTask_;
    g.SetColor(AppData::COLOR_FONT_BLACK);
    // A task of another type gets no sentence, though its remaining time is still shown.
    if (task.type_ == LaboTask::TYPE_IMPROVE) {
      g.DrawString(GameText::LT(u"機体のｶｽﾀﾏｲｽﾞを開始します。"), IF(L + 35), IF(T + 93));
    } else if (task.type_ == LaboTask::TYPE_PARTS_REINFORCE) {
      g.DrawString(GameText::LT(u"ﾊﾟｰﾂの改良を開始します。"), IF(L + 35), IF(T + 93));
    }
    Label(g);
    g.DrawString(AppData::GetTimeText(task.GetRemainingTime(), true), 120, IF(B - 30), kCentreTop);
  }
  if (orvel::Seb* push = FindBank(app.resCom_, RESCOM_PUSH)) {
    // The prompt's animation lives in the bank itself and is stepped here once per draw, not taken
    // from loopCounter_.
    push->Frame();
    app.resCom_->DrawSeb(g, IF(R - 5), IF(B + 5), RESCOM_PUSH, push->GetCurFrame());
  }
  GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace game
