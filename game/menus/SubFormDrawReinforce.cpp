// The parts improvement: what an item does to a part (the effect rows the
// laboratory's screens share), the plan of one improvement with its slot
// animations, the removal of an item from a slot and the result of the work
// revealed slot by slot.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/menus/SubFormFields.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AttributeData.h"
#include "game/data/BaseData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;
using EffectRows = std::vector<std::array<int32_t, 4>>;

constexpr int32_t kRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
// Colours kept as 0xRRGGBB go through SetRgb before use. Colours from AppData or GetColorOfRGB are
// handed straight to SetColor or DrawLine.
constexpr int32_t kLabel = 0x3C64C8;  // (60, 100, 200)
constexpr int32_t kGrey = 0x808080;
// The plan's slot animations: a taken-out item flies for this many frames;
// their sounds.
constexpr int32_t kTakeOutFrames = 8;
constexpr int32_t kTakeOutSe = 46;
constexpr int32_t kPutInSe = 45;
// The finished result's close mark.
constexpr int32_t kReinforceFinished = 2;
// Step kinds, compared with entry 0 of the front record in reinforceSteps_. Entry 1 of that record
// is the frame the mechanic's pose is chosen by, and for a put-in entry 2 is the slot row.
constexpr int32_t kStepTakeOut = 100;
constexpr int32_t kStepPutIn = 101;

float RF(int32_t v) { return static_cast<float>(v); }

// Splits a packed colour into its three bytes: 0x3C64C8 becomes 0x3C, 0x64 and 0xC8, which is 60,
// 100, 200.
void SetRgb(Graphics& g, int32_t rgb) { g.SetColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

using Box = SubFormDrawing::WindowBox;

// A bank at a frame; nothing where the pack lacks the set or the bank.
void ReinSeb(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank, int32_t x, int32_t y,
             int32_t frame, int32_t anchor = 0) {
  if (FindBank(res, bank) == nullptr) return;
  if (anchor != 0) {
    res->DrawSebAnchor(g, RF(x), RF(y), bank, frame, anchor);
  } else {
    res->DrawSeb(g, RF(x), RF(y), bank, frame);
  }
}

// A missing bank counts as 0 frames. A caller that takes a remainder by this count must raise it
// to 1 first, while a "frame < count" test simply draws nothing.
int32_t ReinFrames(const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank) {
  const orvel::Seb* seb = FindBank(res, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

// The index is a position in app.items_, not an item id. Any index outside the list gives null, so
// the -1 that PlanEntry returns for "no entry" can be passed straight in and the caller tests one
// pointer.
std::shared_ptr<Item> ReinItemAt(const AppData& app, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= app.items_.size()) return nullptr;
  return app.items_[static_cast<size_t>(index)];
}

// Entry k of slot's row in a plan (one row per slot), -1 where the plan
// has none.
int32_t PlanEntry(const std::vector<IntArray>& plan, int32_t slot, int32_t k) {
  // The slot is checked at both ends but k just against the row's length, so k must not be
  // negative; the callers here pass 0 or 1.
  if (slot < 0 || static_cast<size_t>(slot) >= plan.size()) return -1;
  const IntArray& row = plan[static_cast<size_t>(slot)];
  return !row.IsNull() && k < row.Length() ? row[k] : -1;
}

// The speck ids the part's category shows; none without a category.
IntArray CategorySpecks(const Parts& parts) {
  // The result is never a null array: without a category or a list it has length 0, so callers may
  // ask for its Length() at once.
  const auto category = parts.GetCategory();
  return category && !category->specks_.IsNull() ? category->specks_ : IntArray(0);
}

// The clamp bounds the row index the screens use on reinforceSlot_. A null part gives 0 rows, and
// the plan's slot loop relies on that, as it reads through parts_ without a test of its own.
int32_t SlotCountOf(const std::shared_ptr<Parts>& parts) {
  if (!parts) return 0;
  return std::clamp(parts->GetSpeck(PartsData::SPECK_REINFORCE), 0, Parts::REINFORCE_SLOT_MAX);
}

// A signed change as shown: weight and payload as weights; "+" before a
// gain.
String ChangeText(int32_t speck, int32_t change) {
  // A plain negative number already carries its minus from ToString, so a sign is added to gains
  // alone: 5 shows as "+5", -5 as "-5" and 0 as "0".
  const String body = speck == PartsData::SPECK_WEIGHT || speck == 1 ? AppData::GetWeight(change)
                                                                     : orvel::JInteger::ToString(change);
  return change > 0 ? String(u"+") + body : body;
}

String SpeckName(int32_t speck) {
  // An id outside the name table gives an empty string, so callers can draw the result without
  // checking the id.
  if (speck < 0 || static_cast<size_t>(speck) >= PartsData::SPECKNAMES.size()) return String();
  return GameText::LT(PartsData::SPECKNAMES[static_cast<size_t>(speck)]);
}

// The separator above slot row y: three lines over the first row, one
// ruled line over the others.
void SlotSeparator(Graphics& g, const Box& b, int32_t y, bool first) {
  if (first) {
    // The lines sit at y - 2, y - 1 and y, each one pixel shorter at both ends than the one above.
    // The first row therefore also paints the two pixels above its own line.
    g.DrawLine(RF(b.L + 1), RF(y - 2), RF(b.R - 2), RF(y - 2), 1, Graphics::GetColorOfRGB(178, 192, 132));
    g.DrawLine(RF(b.L + 2), RF(y - 1), RF(b.R - 3), RF(y - 1), 1, Graphics::GetColorOfRGB(239, 246, 231));
    g.DrawLine(RF(b.L + 3), RF(y), RF(b.R - 4), RF(y), 1, Graphics::GetColorOfRGB(219, 232, 168));
  } else {
    g.DrawLine(RF(b.L + 2), RF(y), RF(b.R - 3), RF(y), 1, AppData::COLOR_RULED_LINE);
  }
}

// The part's icon and name over the box, with its effect slots at the right.
void PartsHeader(Graphics& g, const Box& b, const std::shared_ptr<Parts>& parts, int32_t iconY, int32_t nameY,
                 int32_t effectY) {
  AppData& app = AppData::GetInstance();
  if (!parts) return;
  app.DrawIcon(g, RF(b.L), RF(iconY), parts, true, true, 1, 1, nullptr);
  SetRgb(g, kLabel);
  g.DrawString(parts->GetName(), RF(b.L + 20), RF(nameY));
  if (parts->GetSpecialEffectSlot() > 0) {
    const auto data = parts->GetData();
    SubFormDrawing::DrawSpecialEffect(g, b.R, effectY, parts, data, Graphics::ANCHOR_RIGHT,
                                      data ? data->seSlotMax_ : 0, 1);
  }
}

}  // namespace

// --- the effect rows ---

void SubFormDrawing::DrawReinforceEffect(Graphics& g, const EffectRows& effect, const std::shared_ptr<Parts>& parts,
                                         int32_t x, int32_t y, int32_t width, int32_t rowStep, bool select,
                                         int32_t find, const IntArray& jump) {
  // The other three overloads end here. Each effect row is four numbers: entry 0 is the kind,
  // entry 1 the signed change or the record to look up, and entries 2 and 3 are used by kind 12
  // alone.
  AppData& app = AppData::GetInstance();
  const int32_t valueColor = select ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
  const int32_t labelColor = select ? AppData::COLOR_SELECT_TEXT : Graphics::GetColorOfRGB(60, 100, 200);
  // This test comes before the one for an empty list, so an effect not yet found shows question
  // marks even when there are no rows, and does not give away that the item does nothing.
  if (find == 0) {
    g.SetColor(select ? AppData::COLOR_SELECT_TEXT : Graphics::GetColorOfRGB(128, 128, 128));
    g.DrawString(GameText::LT(u"？？？"), RF(x + width), RF(y), kRightTop);
    return;
  }
  if (effect.empty()) {
    g.SetColor(valueColor);
    g.DrawString(GameText::LT(u"効果なし"), RF(x + width), RF(y), kRightTop);
    return;
  }
  const auto partsData = parts ? parts->GetData() : nullptr;
  int32_t rowY = y;
  for (size_t i = 0; i < effect.size(); ++i) {
    const auto& row = effect[i];
    const int32_t index = static_cast<int32_t>(i);
    // A positive rowStep stacks the rows in one full-width column. With 0 the rows stay on the
    // same line and the index picks one of two cells, which is how a slot row fits its effects in
    // 100 pixels.
    const auto cell = rowStep > 0 ? AppData::GetEvenlyDivisionArea(x, x + width, 0, 0, 1)
                                  : AppData::GetEvenlyDivisionArea(x, x + width, 5, index, 2);
    // The lift raises the value while its label stays put. A null or too short jump array means no
    // lift, so callers without an animation need not size one.
    const int32_t lift = !jump.IsNull() && index < jump.Length() ? jump[index] : 0;
    const int32_t kind = row[0];
    // Kinds 0 to 11 index REINEFFSPECKS to get the speck they change. The range test keeps 12, 13
    // and unknown kinds away from that table.
    if (kind >= 0 && kind < 12) {
      const int32_t speck = ItemData::REINEFFSPECKS[static_cast<size_t>(kind)];
      g.SetColor(labelColor);
      g.DrawString(SpeckName(speck), RF(cell[0]), RF(rowY));
      // A change that is bad for its speck stays red even in a selected row; whether a plus or a
      // minus is bad depends on the speck, so the sign alone does not decide.
      g.SetColor(PartsData::IsBadSpeck(speck, row[1]) ? Graphics::GetColorOfRGB(255, 0, 0) : valueColor);
      const int32_t vx = rowStep > 0 ? cell[1] - 30 : cell[0] + 24;
      g.DrawString(ChangeText(speck, row[1]), RF(vx), RF(rowY - lift));
    } else if (kind == 12) {
      // Entry 1 selects the special effect here and the attribute in kind 13. If no record is
      // found nothing is drawn, but the row still uses up its cell or line, so the rows after it
      // keep their places.
      if (const auto se = RecordAt(app.specialEffectData_, row[1])) {
        app.DrawSpeicalEffectIcon(g, cell[0], rowY - 1, se->id_, row[3], row[2] == 1);
      }
    } else if (kind == 13) {
      if (const auto attribute = RecordAt(app.attributeData_, row[1])) {
        if (partsData) app.DrawIcon(g, cell[0], rowY - 2, partsData, true, attribute->id_, nullptr);
        g.SetColor(select ? AppData::COLOR_SELECT_TEXT : Graphics::GetColorOfRGB(0, 0, 255));
        g.DrawString(attribute->name_, RF(cell[0] + 20), RF(rowY));
      }
    }
    if (rowStep > 0) rowY += rowStep;
  }
}

void SubFormDrawing::DrawReinforceEffect(Graphics& g, int32_t slotType, const std::shared_ptr<ItemData>& item,
                                         int32_t quality, int32_t combinationBonus,
                                         const std::shared_ptr<Parts>& parts, int32_t x, int32_t y, int32_t width,
                                         int32_t rowStep, bool select, int32_t find) {
  EffectRows effect;
  if (parts) effect = parts->GetReinforce(slotType, item, quality, combinationBonus);
  // With find at -1 the part's model decides: 1 if it has this item marked as found, otherwise 0.
  // A null item or part also ends as 0 and so as question marks. Any other value passes through
  // and overrides the model.
  if (find == -1) {
    const auto model = parts ? parts->GetData() : nullptr;
    find = item && model && model->IsFindReinforce(item->id_) ? 1 : 0;
  }
  DrawReinforceEffect(g, effect, parts, x, y, width, rowStep, select, find);
}

void SubFormDrawing::DrawReinforceEffect(Graphics& g, int32_t slotType, const std::shared_ptr<Item>& item,
                                         int32_t combinationBonus, const std::shared_ptr<Parts>& parts, int32_t x,
                                         int32_t y, int32_t width, int32_t rowStep, bool select, int32_t find) {
  // Turns a held item into its master record and quality. A null item becomes a null record with
  // quality 0, which the overload above accepts.
  const auto data = item ? RecordAt(AppData::GetInstance().itemData_, item->itemId_) : nullptr;
  DrawReinforceEffect(g, slotType, data, item ? item->quality_ : 0, combinationBonus, parts, x, y, width, rowStep,
                      select, find);
}

void SubFormDrawing::DrawReinforceEffect(Graphics& g, const PartsReinforceSlot& slot,
                                         const std::shared_ptr<Parts>& parts, int32_t x, int32_t y, int32_t width,
                                         int32_t rowStep, bool select, int32_t find) {
  // An itemId_ of -1 marks an empty slot and must not be looked up. For a filled slot the stored
  // quality and bonus are used, so the effect shown is that of the item as it was put in.
  const auto data = slot.itemId_ == -1 ? nullptr : RecordAt(AppData::GetInstance().itemData_, slot.itemId_);
  DrawReinforceEffect(g, slot.type_, data, slot.quality_, slot.bonus_, parts, x, y, width, rowStep, select, find);
}

// --- the screens ---

void SubFormDrawing::drawReinforceScreen(Graphics& g) {
  switch (self().type_) {
    case SubForm::TYPE_REINFORCE_PARTS: drawReinforcePlan(g); break;
    case SubForm::TYPE_REINFORCE_REMOVE: drawReinforceRemove(g); break;
    case SubForm::TYPE_REINFORCE_FINISH: drawReinforceFinish(g); break;
    default: break;
  }
}

void SubFormDrawing::drawReinforcePlan(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // Each slot adds 21 pixels to the window, so three slots give 21 * 3 + 134 = 197. In this
  // screen's qlist1_, entry 0 of a slot's row is the planned item's index in app.items_, and entry
  // 1 is 1 when the slot keeps its present item.
  const int32_t n = SlotCountOf(s.parts_);
  const auto wnd = s.DrawWindow(g, 218, 21 * n + 134, GameText::LT(u"パーツの改良内容"), 8, 24, 29, MyFormBase::WNDFLAG_BOX);
  const Box b = BoxOf(wnd);
  PartsHeader(g, b, s.parts_, b.HY - 2, b.HY, b.HY - 1);

  DrawFloorView(g, b.L + 8, b.T + 8, 100, 45, s.floor_, s.parts_ ? std::make_shared<DataPack>(s.parts_) : nullptr);
  // The picture alternates between frames 0 and 1 every ten counts of loopCounter_.
  ReinSeb(g, app.resHangar_, RESHANGAR_MECK_STAND, b.L + 98, b.T + 51, s.loopCounter_ / 10 % 2);

  // Three specks of the part's category, the weight on the last line when
  // the category names fewer.
  if (s.parts_) {
    const IntArray specks = CategorySpecks(*s.parts_);
    const int32_t count = specks.Length();
    for (int32_t j = 0; j < 3; ++j) {
      // Each line keeps its own height even when it has no speck. A category naming one speck
      // draws it on the first line, leaves the second blank and puts the weight on the third.
      int32_t id = j < count ? specks[j] : -1;
      if (j == 2 && count < 3) id = PartsData::SPECK_WEIGHT;
      if (id < 0) continue;
      const int32_t y = b.T + 8 + 16 * j;
      SetRgb(g, kLabel);
      g.DrawString(SpeckName(id), RF(b.L + 118), RF(y));
      if (id == PartsData::SPECK_HIT) {
        ReinSeb(g, app.resCom_, RESCOM_RANK, b.R - 10, y, s.parts_->GetHitRank(), kRightTop);
      } else if (id == PartsData::SPECK_OFFENSE) {
        app.DrawNumImage(g, RESCOM_NUM_OFFENSE, s.parts_->GetSpeck(PartsData::SPECK_OFFENSE), RF(b.R - 25), RF(y + 1),
                         0, kRightTop);
        app.DrawArmsShotNum(g, b.R - 24, y + 1, s.parts_->GetSpeck(PartsData::SPECK_SHOT));
      } else {
        g.SetColor(AppData::COLOR_FONT_BLACK);
        g.DrawString(s.parts_->GetSpeckText(id), RF(b.R - 10), RF(y), kRightTop);
      }
    }
  }

  int64_t total = 0;
  bool fingerShown = false;
  std::array<int32_t, 2> finger{};
  for (int32_t m = 0; m < n; ++m) {
    // Rows are measured up from the box's bottom. With three slots the separators lie at B - 66, B
    // - 45 and B - 24. The slot animations repeat this formula, so both must change together.
    const int32_t Y = b.B - 21 * n - 3 + 21 * m;
    SlotSeparator(g, b, Y, m == 0);
    const bool selected = s.select_ == m;
    const bool kept = PlanEntry(s.qlist1_, m, 1) == 1;
    int32_t color = AppData::COLOR_FONT_BLACK;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(RF(b.L + 3), RF(Y + 1), RF(b.R - b.L - 6), 20);
      color = AppData::COLOR_SELECT_TEXT;
      // The finger's place is only noted here. It is drawn after the loop and the slot animations,
      // so that later rows and flying icons do not cover it.
      finger = {b.R + 2, Y + 7};
      fingerShown = true;
    }
    // Set after the selection colour on purpose: the name of a kept item is grey even in the
    // selected row, while its effects still take the selection colour.
    if (kept) color = Graphics::GetColorOfRGB(128, 128, 128);
    // The touch value carries the slot's row m. The start command below uses n, one past the last
    // slot, and select_ follows the same numbering.
    GameView::AddTouch(g, GameView::ID_LIST, b.L + 3, Y + 1, b.R - b.L - 6, 20, GameView::VALUE_SELECT | m);
    const PartsReinforceSlot& slot = s.parts_->reinforceSlot_[static_cast<size_t>(m)];
    const auto planned = ReinItemAt(app, PlanEntry(s.qlist1_, m, 0));
    app.DrawReinforceSlot(g, b.L + 4, Y + 4, slot, planned);
    if (planned) {
      g.SetColor(color);
      g.DrawString(planned->GetName(), RF(b.L + 19), RF(Y + 5));
      if (kept) {
        // A kept item is already in the slot, so its stored effect is shown and nothing is added
        // to the cost. A newly planned item shows its rank and price instead.
        DrawReinforceEffect(g, slot, s.parts_, b.R - 109, Y + 5, 100, 0, selected);
      } else {
        if (planned->GetRank() != -1) ReinSeb(g, app.resCom_, RESCOM_RANK, b.L + 94, Y + 5, planned->GetRank());
        g.SetColor(color);
        g.DrawString(GameText::YEN(planned->GetReinforceCost()), RF(b.R - 9), RF(Y + 5), kRightTop);
        total += planned->GetReinforceCost();
      }
    } else if (slot.itemId_ != -1) {
      // The slot holds an item but the plan names none, so the item will come out. A removal
      // record for this row (entry 0) whose entry 2 is not -1 marks it as reused; otherwise the
      // text says it is deleted.
      const bool reused = std::any_of(s.reinforceRemovals_.begin(), s.reinforceRemovals_.end(), [m](const IntArray& r) {
        return !r.IsNull() && r.Length() > 2 && r[0] == m && r[2] != -1;
      });
      SetRgb(g, kGrey);
      g.DrawString(GameText::LT(reused ? u"予定：ｱｲﾃﾑの再利用" : u"予定：削除"), RF(b.L + 24), RF(Y + 5));
    }
  }
  drawReinforcePlanEffects(g, b.L, b.B, n);
  if (fingerShown) ReinSeb(g, app.resCom_, AppData::RESCOM_FINGER_L, finger[0], finger[1], 0);

  SetRgb(g, kLabel);
  g.DrawString(GameText::LT(u"費用"), RF(b.L + 10), RF(b.FY + 8));
  // The money check colours the total. The start command's own state is worked out separately
  // below, from the time the work takes.
  g.SetColor(app.CheckMoney(total) ? AppData::COLOR_FONT_BLACK : Graphics::GetColorOfRGB(255, 0, 0));
  g.DrawString(GameText::YEN(total), 115, RF(b.FY + 8), kRightTop);

  // GetPartsReinforceTime takes the plan as an IntTable, so the rows are gathered into one in the
  // same slot order.
  IntTable rows(static_cast<int32_t>(s.qlist1_.size()));
  for (size_t i = 0; i < s.qlist1_.size(); ++i) rows[static_cast<int32_t>(i)] = s.qlist1_[i];
  // A plan that takes no time has no work in it, so the command is grey and gets no touch area
  // until the time reaches 1.
  const bool ready = s.parts_ && app.GetPartsReinforceTime(s.parts_, rows) >= 1;
  g.SetColor(ready ? AppData::COLOR_FONT_BLACK : Graphics::GetColorOfRGB(128, 128, 128));
  // The label is centred between x = 125 and the box's right edge. The rectangle returned is the
  // touch area, so the command has to be drawn before AddTouch.
  const auto rect = s.DrawCommand(g, GameText::LT(u"スタートする"), 125 + (b.R - 125) / 2, b.FY + 8,
                                  Graphics::ANCHOR_CENTER, s.select_ == n, 5, s.select_ == n);
  if (ready) {
    GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3], GameView::VALUE_SELECT | n,
                       orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY |
                                                  orvel::TouchOption::FLAG_TOUCH_F_RECT));
  }
}

// The plan's slot animations move one step a frame: a repaint of the same
// frame draws them where they are. Finished records leave after the walk.
void SubFormDrawing::drawReinforcePlanEffects(Graphics& g, int32_t left, int32_t bottom, int32_t n) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // A record holds the slot row in entry 0, zero for a put-in or non-zero for a take-out in entry
  // 1, its frame in entry 2 and the item's index in entry 3. A take-out also needs entries 4 and 5
  // for its offset and 6 and 7 for its speed, eight in all.
  auto& records = s.reinforceRemoveEffects_;
  if (records.empty()) return;
  // Remembering the last loopCounter_ drawn is what separates a new frame from a repaint. Sounds,
  // movement and frame counts all depend on step, so a repaint neither repeats a sound nor
  // shortens an animation.
  const bool step = s.reinforcePlanTick_ != s.loopCounter_;
  s.reinforcePlanTick_ = s.loopCounter_;
  const int32_t puffFrames = ReinFrames(app.resGame_, RESGAME_BLACK_SMOKE);
  for (IntArray& r : records) {
    if (r.IsNull() || r.Length() < 4) continue;
    const int32_t Y = bottom - 21 * n - 3 + 21 * r[0];
    const auto item = ReinItemAt(app, r[3]);
    const int32_t icon = item ? item->GetIcon() : -1;
    if (r[1] != 0 && r.Length() >= 8) {
      // The starting speed is set on the first frame: 3 to the right and 8 up, as negative y
      // points up the screen.
      if (step && r[2] == 0) {
        r[6] = 3;
        r[7] = -8;
        app.PlaySe(kTakeOutSe);
      }
      // The fade's clock is the frame less 5, so it reads 0 on frame 5 and 2 on frame 7, the last
      // one drawn. The plain SetRenderMode() after the icon ends the blending before anything else
      // is drawn.
      const int32_t a = orvel::Graph::Easing(255, 0, 3, r[2] - 5, 0);
      g.SetRenderMode(1, a, 255 - a);
      if (icon >= 0) ReinSeb(g, app.resCom_, AppData::RESCOM_ICON, left + 4 + r[4], Y + 2 + r[5], icon);
      g.SetRenderMode();
      // Moving after drawing lets frame 0 show the icon at its starting offset. The upward speed
      // loses 2 a frame: the height gained runs 8, 14, 18, 20, 20, 18, 14, so the icon arcs while
      // it drifts 3 pixels right each frame.
      if (step) {
        r[4] += r[6];
        r[5] += r[7];
        r[7] += 2;
        ++r[2];
      }
    } else if (r[1] == 0) {
      if (step && r[2] == 0) app.PlaySe(kPutInSe);
      // The icon shows for two frames, first at Y + 3 and then at Y + 1, while the smoke starts on
      // frame 0 and runs on after the icon has gone.
      if (r[2] < 2 && icon >= 0) {
        ReinSeb(g, app.resCom_, AppData::RESCOM_ICON, left + 4, r[2] <= 0 ? Y + 3 : Y + 1, icon);
      }
      ReinSeb(g, app.resGame_, RESGAME_BLACK_SMOKE, left + 11, Y + 9, r[2]);
      if (step) ++r[2];
    }
  }
  // Erasing inside the range-for would invalidate its iterators. The tests for null or short
  // records match those the loop skips, so a record that can never advance does not stay in the
  // list. If the smoke bank is missing, puffFrames is 0 and a put-in leaves after one pass.
  std::erase_if(records, [puffFrames](const IntArray& r) {
    if (r.IsNull() || r.Length() < 4) return true;
    if (r[1] != 0) return r.Length() < 8 || r[2] >= kTakeOutFrames;
    return r[2] >= puffFrames;
  });
}

void SubFormDrawing::drawReinforceRemove(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // This flag adds the second choice, reuse for points. The window height must follow it: 168
  // instead of 147 makes room for the extra line, which sits 20 pixels below the first.
  const bool reuse = app.Check(AppData::FLAG_REUSE_MATERIAL);
  const auto wnd = s.DrawWindow(g, 214, reuse ? 168 : 147, GameText::LT(u"改良ｱｲﾃﾑの取り外し"), 4, 8, 8, 0);
  const Box b = BoxOf(wnd);
  app.DrawBox(g, b.L, b.T, b.R, b.T + 68);
  g.SetColor(AppData::COLOR_LINE);
  g.DrawLine(RF(b.R - 85), RF(b.T), RF(b.R - 85), RF(b.T + 44), 1);
  g.DrawLine(RF(b.L), RF(b.T + 45), RF(b.R - 1), RF(b.T + 45), 1);
  if (s.item_ && s.reinSlot_) {
    app.DrawReinforceSlot(g, b.L + 10, b.T + 8, *s.reinSlot_, s.item_->itemId_, s.item_->quality_);
  }
  if (s.item_) {
    g.SetColor(AppData::COLOR_FONT_BLACK);
    g.DrawString(s.item_->GetName(), RF(b.L + 30), RF(b.T + 9));
    if (s.item_->GetRank() != -1) {
      ReinSeb(g, app.resCom_, RESCOM_RANK, b.R - 95, b.T + 9, s.item_->GetRank(), kRightTop);
    }
    SetRgb(g, kLabel);
    g.DrawString(GameText::LT(u"所有"), RF(b.L + 10), RF(b.T + 27));
    g.SetColor(AppData::COLOR_FONT_BLACK);
    g.DrawString(s.item_->GetNumText(s.item_->GetStock()), RF(b.R - 95), RF(b.T + 27), kRightTop);
  }
  // A step of 18 lists the effects one below the other, in the narrow column to the right of the
  // dividing line at R - 85.
  if (s.reinSlot_) DrawReinforceEffect(g, *s.reinSlot_, s.parts_, b.R - 75, b.T + 9, 65, 18, false);
  const String explain = s.item_ ? s.item_->GetExplain() : String();
  if (!String::IsNullOrEmpty(explain)) {
    SetRgb(g, kLabel);
    g.DrawString2(explain, 120, RF(b.T + 50), kCentreTop);
  }
  app.DrawBox(g, b.L, b.T + 73, b.R, b.B);
  SetRgb(g, kLabel);
  g.DrawString(GameText::LT(u"ｱｲﾃﾑを..."), RF(b.L + 10), RF(b.T + 79));
  const int32_t choices = reuse ? 2 : 1;
  for (int32_t j = 0; j < choices; ++j) {
    const int32_t y = b.T + 96 + 20 * j;
    const bool selected = s.select_ == j;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(RF(b.L + 9), RF(y), RF(b.R - b.L - 18), 13);
    }
    // The touch value is the choice's number, the same one select_ is compared with: 0 deletes, 1
    // reuses.
    GameView::AddTouch(g, GameView::ID_DLGCMD, b.L + 9, y, b.R - b.L - 18, 13, GameView::VALUE_SELECT | j);
    g.SetColor(selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK);
    if (j == 0) {
      g.DrawString(GameText::LT(u"削除する"), 120, RF(y + 1), kCentreTop);
    } else {
      const String t = GameText::LT(u"使って再利用");
      const int32_t c = s.item_ ? s.item_->GetRecycleCost() : 0;
      // Centres point mark, cost and text as one group on x = 120; the text starts 45 pixels after
      // the mark. With a text 55 wide, o is -50: the mark is at 70, the cost at 100 and the text
      // runs from 115 to 170.
      const int32_t o = -(g.StringWidth(t) + 45) / 2;
      ReinSeb(g, app.resCom_, AppData::RESCOM_POINT, 120 + o, y + 1, 0);
      const int32_t points = app.save_->ints[AppData::SAVEI_POINT];
      // A different numeral set is used when the player has fewer points than the reuse costs. The
      // choice can still be touched here.
      app.DrawNumImage(g, points < c ? AppData::RESCOM_NUM30 : AppData::RESCOM_NUM22, c, RF(150 + o), RF(y + 1), 0,
                       kCentreTop);
      g.SetColor(selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK);
      g.DrawString(t, RF(165 + o), RF(y + 1));
    }
    if (selected && s.Active()) {
      // ReinFrames gives 0 when the bank is missing, and the remainder below would then divide by
      // zero; the floor of 1 prevents that.
      const int32_t frames = std::max(ReinFrames(app.resCom_, AppData::RESCOM_FINGER_L), 1);
      ReinSeb(g, app.resCom_, AppData::RESCOM_FINGER_L, b.R - 3, y + 7, s.loopCounter_ % frames);
    }
  }
}

void SubFormDrawing::drawReinforceFinish(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // Slot rows are 17 pixels apart here, against 21 in the plan, so three slots give a window
  // height of 17 * 3 + 126 = 177.
  const int32_t n = SlotCountOf(s.parts_);
  const auto wnd = s.DrawWindow(g, 218, 17 * n + 126, GameText::LT(u"パーツの改良結果"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const Box b = BoxOf(wnd);
  // The window's outer right and bottom, where the cheer and the continue
  // mark stand.
  const int32_t outerR = wnd[MyFormBase::WNDRET_RIGHT], outerB = wnd[MyFormBase::WNDRET_BOTTOM];
  PartsHeader(g, b, s.parts_, b.HY - 1, b.HY + 1, b.HY);
  DrawFloorView(g, b.L + 8, b.T + 8, 80, 45, s.floor_, s.parts_ ? std::make_shared<DataPack>(s.parts_) : nullptr);

  // The speck lines: two of the category and the weight, with what the
  // work changed.
  if (s.parts_) {
    const IntArray specks = CategorySpecks(*s.parts_);
    const int32_t count = specks.Length();
    const std::array<int32_t, 3> ids{count > 0 ? specks[0] : -1, count > 1 ? specks[1] : -1, PartsData::SPECK_WEIGHT};
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t id = ids[static_cast<size_t>(i)];
      // qlist2_ is indexed by speck id. Lines without a speck or without figures are skipped, and
      // the others keep their height because y comes from i.
      if (id < 0 || static_cast<size_t>(id) >= s.qlist2_.size()) continue;
      const IntArray& v = s.qlist2_[static_cast<size_t>(id)];
      if (v.IsNull() || v.Length() < 3) continue;
      const int32_t y = b.T + 8 + 16 * i;
      const bool weight = id == PartsData::SPECK_WEIGHT || id == 1;
      SetRgb(g, kLabel);
      g.DrawString(SpeckName(id), RF(b.L + 98), RF(y));
      g.SetColor(AppData::COLOR_FONT_BLACK);
      g.DrawString(weight ? AppData::GetWeight(v[0]) : orvel::JInteger::ToString(v[0]), RF(b.R - 40), RF(y),
                   kRightTop);
      // Entry 0 is the value shown; entry 1 less entry 2 is the change. For {120, 120, 100} the
      // line reads 120 with "+20" beside it, red if that is bad for the speck and blue otherwise.
      // Equal entries show no change.
      if (v[1] != v[2]) {
        const int32_t d = v[1] - v[2];
        g.SetColor(PartsData::IsBadSpeck(id, d) ? Graphics::GetColorOfRGB(255, 0, 0) : Graphics::GetColorOfRGB(0, 0, 255));
        g.DrawString(ChangeText(id, d), RF(b.R - 36), RF(y));
      }
    }
  }

  // The slots as the play-back shows them.
  const std::shared_ptr<Parts> shown = s.reinforceShown_ ? s.reinforceShown_ : s.parts_;
  // Points into reinforceSteps_, so the list must not change while this method runs. Null means no
  // step is playing: no row slides in and no mechanic is drawn.
  const IntArray* step = s.reinforceSteps_.empty() ? nullptr : &s.reinforceSteps_.front();
  // The separator's height for slot m, for the effects and the mechanic drawn after the loop. With
  // three slots it gives B - 54, B - 37 and B - 20.
  const auto line = [&](int32_t m) { return b.B - 17 * n + 17 * m - 3; };
  for (int32_t m = 0; m < n && shown; ++m) {
    const int32_t a = b.B - 17 * n + 17 * m;
    const int32_t l = a - 3;
    SlotSeparator(g, b, l, m == 0);
    const PartsReinforceSlot& slot = shown->reinforceSlot_[static_cast<size_t>(m)];
    app.DrawReinforceSlot(g, b.L + 4, l + 2, slot);
    if (slot.itemId_ == -1) continue;
    const auto item = app.GetItem(slot.itemId_, slot.quality_);
    g.SetColor(AppData::COLOR_FONT_BLACK);
    if (item) g.DrawString(item->GetName(), RF(b.L + 19), RF(a));
    if (static_cast<size_t>(m) >= s.reinforceSlots_.size()) continue;
    const auto& rows = s.reinforceSlots_[static_cast<size_t>(m)];
    // The clip keeps a sliding effect line inside its own slot's band, since it starts 16 pixels
    // low and would otherwise cover the next slot. It must be matched by PopClip, so nothing may
    // leave the loop body between the two.
    g.ClipRect(0, RF(l), RF(s.view_ ? s.view_->GetGameWidth() : 240), 18, true);
    IntArray jump;
    if (!rows.diffs.empty()) {
      jump = IntArray(static_cast<int32_t>(rows.counters.size()));
      for (size_t k = 0; k < rows.counters.size(); ++k) {
        // Counters make the changed values hop: 0 leaves a value in place, 1 and 2 raise it by 2
        // pixels, 3 puts it back, and so on. A negative counter keeps it still.
        const int32_t c = rows.counters[k];
        jump[static_cast<int32_t>(k)] = c >= 0 && c % 3 != 0 ? 2 : 0;
      }
    }
    int32_t y = a;
    // While an item is being put into this row, its effects ease up from 16 pixels below. The
    // clock reads 0 on frame 15, the frame on which the mechanic takes his last pose.
    if (step && step->Length() > 2 && (*step)[0] == kStepPutIn && (*step)[2] == m) {
      y += orvel::Graph::Easing(16, 0, 4, (*step)[1] - 15, 0);
    }
    // Passing 1 for find shows the effects without asking the model whether they have been found.
    DrawReinforceEffect(g, rows.rows, shown, b.R - 109, y, 100, 0, false, 1, jump);
    g.PopClip();
  }

  // Entry 1 is the slot row. Kind 1 is an up or down mark: the sign of entry 2 picks its picture
  // and entry 3, its counter, raises it by at most 2 pixels. Kind 0 is a flying item icon with its
  // offset in entries 3 and 4. A negative counter, in entry 3 or 7, means not drawn yet.
  for (const IntArray& r : s.reinforceEffects_) {
    if (r.IsNull() || r.Length() < 2) continue;
    const int32_t l = line(r[1]);
    if (r[0] == 1 && r.Length() > 3 && r[2] != 0 && r[3] >= 0) {
      ReinSeb(g, app.resGame_, RESGAME_FUKI_UP_DOWN, b.L + 11, l + 2 - std::min(r[3], 2), r[2] < 0 ? 1 : 0);
    } else if (r[0] == 0 && r.Length() > 7 && r[7] >= 0) {
      if (const auto item = ReinItemAt(app, r[2])) {
        ReinSeb(g, app.resCom_, AppData::RESCOM_ICON, b.L + 4 + r[3], l + 2 + r[4], item->GetIcon());
      }
    }
  }
  // Testing step first is required, because drawReinforceMechanic reads the front of
  // reinforceSteps_ unchecked. In list1_, entry 0 must be 1 for him to appear and entry 1 is the
  // row he stands at.
  if (step && !s.list1_.IsNull() && s.list1_.Length() > 1 && s.list1_[0] == 1) drawReinforceMechanic(g, b.L, line(s.list1_[1]));

  if (s.mode_ == kReinforceFinished) {
    ReinSeb(g, app.resHangar_, RESHANGAR_MECK_HAPPY_U, b.L - 4, outerB - 3, s.frame_ / 10 % 2);
    // One row with an item in entry 1 and a non-zero entry 2 is enough to report an improvement.
    // If there is none, the work was removal alone and the other message is shown.
    const bool changed = std::any_of(s.qlist1_.begin(), s.qlist1_.end(), [](const IntArray& r) {
      return !r.IsNull() && r.Length() > 2 && r[2] != 0 && r[1] != -1;
    });
    SetRgb(g, kLabel);
    g.DrawString(GameText::LT(changed ? u"ﾊﾟｰﾂ改良が完了しました" : u"ｱｲﾃﾑを取り外しました"), 120, RF(b.FY), kCentreTop);
    if (orvel::Seb* push = FindBank(app.resCom_, RESCOM_PUSH)) {
      // This moves the bank's own animation on with each draw, so its pace follows the number of
      // draws and not loopCounter_.
      push->Frame();
      app.resCom_->DrawSeb(g, RF(outerR - 5), RF(outerB - 5), RESCOM_PUSH, push->GetCurFrame());
    }
  }
  // Registered in every mode, so a touch is reported during the play-back as well as after it.
  GameView::AddTouch(GameView::ID_DLGCMD);
}

// The mechanic at the slot row whose line is p, as the current step has him.
void SubFormDrawing::drawReinforceMechanic(Graphics& g, int32_t left, int32_t p) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // The caller must make sure a step exists. A step with missing entries falls back to kind -1 and
  // frame 0, which ends in the standing pose.
  const IntArray& step = s.reinforceSteps_.front();
  const int32_t kind = step.Length() > 0 ? step[0] : -1;
  const int32_t f = step.Length() > 1 ? step[1] : 0;
  const int32_t mx = left - 4, my = p + 14;
  if (kind == kStepPutIn) {
    const int32_t slot = step.Length() > 2 ? step[2] : -1;
    // On the result screen entry 1 of a qlist1_ row is the item's index, whereas the plan screen
    // keeps the index in entry 0 and a kept flag in entry 1. The two layouts must not be mixed up.
    const auto item = ReinItemAt(app, PlanEntry(s.qlist1_, slot, 1));
    const auto icon = [&](int32_t x, int32_t y) {
      if (item) ReinSeb(g, app.resCom_, AppData::RESCOM_ICON, x, y, item->GetIcon());
    };
    // The put-in by frame: 0 and 1 without the icon, 2 to 6 holding it at the left, 7 and 8
    // lifting it 5 pixels, 9 to 14 with it over the slot, and from 15 on the icon is gone and the
    // burst plays.
    if (f < 2) {
      ReinSeb(g, app.resHangar_, RESHANGAR_MECK_WORK00, mx, my, 1);
    } else if (f <= 6) {
      ReinSeb(g, app.resHangar_, RESHANGAR_MECK_WORK00, mx, my, 1);
      icon(left - 22, p - 4);
    } else if (f <= 8) {
      ReinSeb(g, app.resHangar_, RESHANGAR_MECK_WORK00, mx, my, 0);
      icon(left - 21, p - 9);
    } else if (f <= 14) {
      ReinSeb(g, app.resHangar_, RESHANGAR_MECK_WORK00_U, mx, my, 0);
      icon(left - 1, p - 9);
    } else {
      ReinSeb(g, app.resHangar_, RESHANGAR_MECK_WORK00_U, mx, my, 1);
      // The burst starts at its frame 2, as (15 - 11) / 2 = 2, and moves on every second frame.
      // The test against the bank's length ends it, and also skips it when the bank is missing.
      const int32_t powFrame = (f - 11) / 2;
      if (powFrame < ReinFrames(app.resEffect_, AppData::RESEFFECT_POWUP)) {
        ReinSeb(g, app.resEffect_, AppData::RESEFFECT_POWUP, left + 11, p + 9, powFrame);
      }
    }
  } else if (kind == kStepTakeOut) {
    // The take-out has two poses: reaching up for frames 0 to 9, then back down from frame 10.
    if (f < 10) {
      ReinSeb(g, app.resHangar_, RESHANGAR_MECK_WORK00_U, mx, my, 1);
    } else {
      ReinSeb(g, app.resHangar_, RESHANGAR_MECK_WORK00, mx, my, 0);
    }
  } else {
    ReinSeb(g, app.resHangar_, RESHANGAR_MECK_STAND_U, mx, my, 2);
  }
}

}  // namespace game
