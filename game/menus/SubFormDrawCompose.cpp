// The drawing of the composition: the material choice (163, the target and
// its tray of chosen materials, the expected result, the candidate list
// and the flights of materials between list and tray) and the composition
// itself (164, the animated objects on the hangar stage, the target's
// status and the result message).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/math/OrvelMath.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubFormCompose.h"
#include "game/menus/SubFormMyObject.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::Matrix;
using Box = SubFormDrawing::WindowBox;

float CF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kBlue = 0x3C64C8;   // (60, 100, 200)
constexpr int32_t kBlack = 0x1E1E1E;  // (30, 30, 30)
constexpr int32_t kGrey = 0x808080;
constexpr int32_t kRed = 0xFF0000;
constexpr int32_t kRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

// Banks of the common, game and hangar sets.
constexpr int32_t RESCOM_NUM_STORE_B = 178;
constexpr int32_t RESCOM_NUM9 = 113;
constexpr int32_t RESCOM_LEVELUP = 11;
constexpr int32_t RESGAME_TRUNKPLANE_BG = 102;
constexpr int32_t RESGAME_COMPOSE_BALL = 85;
constexpr int32_t RESGAME_DAISEIKOU = 82;
// The tray's frames of RESCOM_ICON_BG: empty, item, part or aircraft.
constexpr int32_t kTrayEmpty = 0;
constexpr int32_t kTrayItem = 1;
constexpr int32_t kTrayLarge = 3;
// The candidate list: its row pitch and the laboratory's busy mark.
constexpr int32_t kRowStep = 23;
constexpr int32_t kBusyFrame = 5;
// The lower box starts this far below the upper box's top.
constexpr int32_t kLowerBox = 27;
// The stage and the balls of light turn about this point above the ground.
constexpr int32_t kStageX = 120;
constexpr int32_t kBallLift = 16;

// A pack whose opt_ is shorter reads as 0 instead of past the end. In the candidate list entry 0
// is the number already chosen and entry 1 the number available, so a pack with no entries counts
// as 0 of 0: nothing to add, nothing to take back.
int32_t Opt(const DataPack& pack, size_t i) { return pack.opt_.size() > i ? pack.opt_[i] : 0; }

// Unpacks one 0xRRGGBB value into the three channels SetColor takes: 0x3C64C8 gives 60, 100, 200.
void SetRgb(Graphics& g, int32_t rgb) { g.SetColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The durability an item material restores, -1 for none (no item, or one
// that restores nothing).
int32_t ItemDurability(const DataPack& m) {
  // The -1 must stay distinct from a real amount: drawExpected clamps it to 0 before adding, yet
  // tests for it to decide whether the candidate under the cursor makes the durability gauge
  // appear.
  if (m.type_ != DataPack::TYPE_ITEM && m.type_ != DataPack::TYPE_ITEM_DATA) return -1;
  const auto data = m.GetItemData(true);
  return data ? data->composeDurability_ : -1;
}

// Measures the rectangle of frame 0. A missing bank counts as 0 wide, so the centring in
// drawObject still yields a position.
int32_t BankWidth(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetBRect(0).Width : 0;
}

// Counts decimal digits without the sign. Zero has one digit, since n starts at 1; 1234 is divided
// three times (123, 12, 1) and gives 4.
int32_t Digits(int64_t v) {
  int32_t n = 1;
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++n;
  return n;
}

}  // namespace

// Any type_ other than these two draws nothing.
void SubForm::Compose::draw(Graphics& g) {
  if (s.type_ == TYPE_COMPOSE_MATERIAL) {
    drawMaterial(g);
  } else if (s.type_ == TYPE_COMPOSE_EXECUTE) {
    drawExecute(g);
  }
}

// --- the material choice ---

void SubForm::Compose::drawMaterial(Graphics& g) {
  // The order of the steps matters: the tray is laid out first because drawFlights needs its slot
  // centres, and the flights come after the rows so that a moving material passes over the list.
  AppData& app = AppData::GetInstance();
  auto wnd = s.DrawWindow(g, 230, 219, LT(u"合成素材を選びましょう"), 8, 24, 27, 0);
  const Box b = BoxOf(wnd);
  const auto n = static_cast<int32_t>(s.ary1_.size());

  // The target.
  if (s.airplane_) {
    app.DrawIcon(g, b.L, b.HY - 2, s.airplane_, 1, 0, 0, 16, 16);
  } else if (s.parts_) {
    app.DrawIcon(g, CF(b.L), CF(b.HY - 2), s.parts_, true, true, 0, 0, nullptr);
  }
  // An aircraft takes precedence over a part wherever both are tested. With neither, the name is
  // empty and the text is skipped.
  const String name = s.airplane_ ? s.airplane_->GetName() : s.parts_ ? s.parts_->GetName() : String();
  if (!String::IsNullOrEmpty(name)) {
    // The limit given to the text shrinks by 16 pixels per chosen material, so a long name gives
    // way as the tray grows leftwards from the right edge.
    orvel::TextLayout::Draw(g, name, CF(b.L + 20), CF(b.HY), CF(b.R - 16 * n - 10), 12,
                            Graphics::GetColorOfRGB(60, 100, 200), 0, Graphics::ANCHOR_MIDDLE, false);
  }
  const std::vector<std::array<int32_t, 2>> tray = drawTray(g, b);

  // The expected result in the upper box.
  app.DrawBox(g, b.L, b.T, b.R, b.T + 24);
  drawExpected(g, b);

  // The candidates in the lower box.
  wnd[MyFormBase::WNDRET_BOX_TOP] += kLowerBox;
  // wnd was changed in place above, so this box and the scroll bar share the lowered top. b was
  // read earlier and keeps the upper box's values, which the tray and the command line still use.
  const Box lower = BoxOf(wnd);
  app.DrawBox(g, lower.L, lower.T, lower.R, lower.B);
  const auto count = static_cast<int32_t>(s.ary2_.size());
  s.DrawScroll(g, wnd, count, SHOWN_ROWS, 0, GameView::VALUE_SELECT);
  // Guards the addition below against signed overflow: the largest accepted scroll value,
  // 0x7FFFFFFA, can still take 5 more before passing the 32-bit maximum.
  if (s.scrollValue_ < 0x7FFFFFFB) {
    for (int32_t k = 0; k < SHOWN_ROWS; ++k) {
      const int32_t m = s.scrollValue_ + k;
      // Leaving the loop on a negative index means a negative scroll value shows no rows at all,
      // not just fewer.
      if (m < 0 || m >= count) break;
      // An empty entry leaves its row blank without moving the others up, because the height comes
      // from k: the third row, k = 2, lies at the box top + 9 + 46.
      if (s.ary2_[static_cast<size_t>(m)]) drawCandidate(g, lower, m, lower.T + 9 + kRowStep * k);
    }
  }
  if (count == 0) {
    SetRgb(g, kBlue);
    g.DrawString(LT(u"合成可能な素材がありません"), CF(kStageX),
                 CF(lower.T + wnd[MyFormBase::WNDRET_BOX_HEIGHT] / 2 - 14), Graphics::ANCHOR_CENTER);
  }
  drawFlights(g, lower, tray);

  // The command.
  const int64_t cost = TotalCost(s.ary1_);
  g.SetColor(cost == 0 ? Graphics::GetColorOfRGB(128, 128, 128) : Graphics::GetColorOfRGB(0, 0, 0));
  const auto rect = s.DrawCommand(g, LT(u"合成を開始する"), kStageX, b.FY + 3, Graphics::ANCHOR_CENTER, s.focus_ == 1,
                                  10, s.focus_ == 1);
  if (cost >= 1) {
    auto opt = orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY | orvel::TouchOption::FLAG_TOUCH_F_RECT);
    opt->Keys(orvel::Canvas::KEY_USER1);
    // The touch area takes the rectangle returned by DrawCommand, so it follows the text as it was
    // really laid out.
    GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3], GameView::VALUE_FOCUS | 1, opt);
  }
}

// Lays the chosen materials out from the right edge towards the left, last one first, and returns
// each slot's centre under its index in ary1_. That index is what a flight stores as its slot, so
// the order of the result must match ary1_. Two items with the right edge at 220: slot 1 starts at
// 206 with centre 213, slot 0 at 191 with centre 198.
std::vector<std::array<int32_t, 2>> SubForm::Compose::drawTray(Graphics& g, const Box& b) {
  AppData& app = AppData::GetInstance();
  const auto n = static_cast<int32_t>(s.ary1_.size());
  std::vector<std::array<int32_t, 2>> centres(static_cast<size_t>(n));
  int32_t x = b.R;
  for (int32_t i = n - 1; i >= 0; --i) {
    // A material still flying in keeps its slot empty until it lands.
    const bool flying = std::any_of(s.composeFlights_.begin(), s.composeFlights_.end(), [i](const IntArray& f) {
      // FLY_IN is a request drawFlights has not converted yet, 1 is the running flight. Both must
      // count: the tray is drawn before the conversion, so testing 1 alone would show the material
      // in its slot for one pass before it sets off.
      return (f[0] == 1 || f[0] == FLY_IN) && f[1] == i;
    });
    const auto& m = s.ary1_[static_cast<size_t>(i)];
    // An empty entry takes the same 14-pixel blank slot as a material in flight.
    if (flying || !m) {
      x -= 14;
      DrawBankSeb(g, app.resCom_, CF(x), CF(b.HY - 1), AppData::RESCOM_ICON_BG, kTrayEmpty);
    } else if (m->type_ == DataPack::TYPE_PARTS) {
      x -= 16;
      DrawBankSeb(g, app.resCom_, CF(x), CF(b.HY - 3), AppData::RESCOM_ICON_BG, kTrayLarge);
      app.DrawIcon(g, CF(x), CF(b.HY - 3), m->GetParts(), true, true, 1, 1, nullptr);
    } else if (m->type_ == DataPack::TYPE_PLANE) {
      x -= 16;
      DrawBankSeb(g, app.resCom_, CF(x), CF(b.HY - 3), AppData::RESCOM_ICON_BG, kTrayLarge);
      app.DrawIcon(g, x, b.HY - 3, m->GetPlane(), 1, 1, 1, 16, 16);
    } else if (m->type_ == DataPack::TYPE_ITEM) {
      x -= 14;
      DrawBankSeb(g, app.resCom_, CF(x), CF(b.HY - 1), AppData::RESCOM_ICON_BG, kTrayItem);
      app.DrawIcon(g, x, b.HY - 1, m->GetItem(), false, true);
    }
    // This is the middle of a 14-pixel icon drawn at HY - 1. The 16-pixel frames use the same
    // offsets and are off by a pixel at most.
    centres[static_cast<size_t>(i)] = {x + 7, b.HY + 6};
    x -= 1;
  }
  return centres;
}

// Forecasts the outcome by adding up the chosen materials; the composition itself is not run here.
// GetLevelUpInfo turns the summed experience into a gain whose first element is the number of
// levels gained.
void SubForm::Compose::drawExpected(Graphics& g, const Box& b) {
  AppData& app = AppData::GetInstance();
  int32_t exp = 0;
  int64_t cost = TotalCost(s.ary1_);
  int32_t durability = 0;
  for (const auto& m : s.ary1_) {
    if (!m) continue;
    // Adding in 64 bits avoids a signed 32-bit overflow, which would be undefined behaviour; the
    // sum is narrowed again afterwards.
    exp = sys::Narrow32(int64_t{exp} + app.GetComposeExp(m.get()));
    // The -1 of a material that restores nothing must become 0, or each such material would take
    // one point off the sum.
    durability += std::max(ItemDurability(*m), 0);
  }
  const auto gain = s.airplane_ ? s.airplane_->GetLevelUpInfo(exp)
                    : s.parts_  ? s.parts_->GetLevelUpInfo(exp)
                                : std::array<int32_t, 2>{0, 0};
  const int32_t level = s.airplane_ ? s.airplane_->level_ : s.parts_ ? s.parts_->level_ : 0;
  g.PushFont(10);

  // The level, and the level it reaches.
  const auto levelCell = AppData::GetEvenlyDivisionArea(b.L + 10, 130, 10, 0, 2);
  DrawBankSeb(g, app.resCom_, CF(levelCell[0]), CF(b.T + 6), AppData::RESCOM_ICON_LEVEL, 0);
  app.DrawNumImage(g, AppData::RESCOM_NUM_ICON_LEVEL, level, CF(levelCell[1] - 22), CF(b.T + 6), 0,
                   Graphics::ANCHOR_RIGHT);
  if (gain[0] >= 1) {
    // The mark sways by one pixel, switching place every 5 counts of loopCounter_.
    DrawBankSeb(g, app.resCom_, CF(levelCell[1] - 20 + sys::Mod(s.loopCounter_ / 5, 2)), CF(b.T + 11),
                RESCOM_BARW, 5);
    // The strength of the white tint on the reached level runs through a 14-count cycle and peaks
    // at 200 at most, so the digits never turn fully white.
    const int32_t a = Util::Easing2(0, 200, 14, sys::Mod(s.loopCounter_, 14), 0);
    g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, a);
    app.DrawNumImage(g, AppData::RESCOM_NUM_ICON_LEVEL, int64_t{level} + gain[0], CF(levelCell[1] - 13),
                     CF(b.T + 6), 0, Graphics::ANCHOR_LEFT);
    g.PopBlendMode();
  }

  // The experience, and the durability when it is restored.
  const auto expCell = AppData::GetEvenlyDivisionArea(b.L + 10, 130, 10, 1, 2);
  bool durable = durability != 0;
  // A durability item under the cursor already switches the layout, before it is chosen. The
  // experience line then moves up by 6 pixels to make room for the gauge 11 pixels below it.
  if (!durable && s.select_ >= 0 && static_cast<size_t>(s.select_) < s.ary2_.size() &&
      s.ary2_[static_cast<size_t>(s.select_)]) {
    durable = ItemDurability(*s.ary2_[static_cast<size_t>(s.select_)]) != -1;
  }
  const int32_t y = durable ? b.T + 1 : b.T + 7;
  app.DrawExp(g, expCell[0], y);
  SetRgb(g, kBlack);
  g.DrawString(orvel::JInteger::ToString(exp), CF(expCell[1]), CF(y), kRightTop);
  if (durable && s.airplane_) {
    const Airplane& plane = *s.airplane_;
    // Restoring raises the present maximum as well as the value, but not beyond
    // GetDurabilityMax(false). With 60 durability, a present maximum of 80, a limit of 100 and 30
    // restored, cap is min(110, 100) = 100 and value is min(90, 100) = 90.
    const int32_t cap = std::min(plane.GetDurabilityMax(true) + durability, plane.GetDurabilityMax(false));
    const int32_t value = std::min(durability + plane.durability_, cap);
    app.DrawDurabilityGauge(g, expCell[0], y + 11, expCell[1] - expCell[0], value, cap, plane, true,
                            Graphics::ANCHOR_LEFT);
  }

  // The cost.
  SetRgb(g, kBlue);
  g.DrawString(LT(u"費用"), 140, CF(b.T + 7));
  // Red tells the player that CheckMoney does not accept the total.
  SetRgb(g, app.CheckMoney(cost) ? kBlack : kRed);
  g.DrawString(GameText::YEN(cost), CF(b.R - 10), CF(b.T + 7), kRightTop);
  g.PopFont();
}

// Draws one row and registers its touch areas in the same pass, so only rows on screen can be
// touched. The caller guarantees that index is within ary2_ and that the entry is not null. The
// number chosen against the number available decides the colour, the badge and which of the plus
// and minus areas exist.
void SubForm::Compose::drawCandidate(Graphics& g, const Box& b, int32_t index, int32_t y) {
  AppData& app = AppData::GetInstance();
  const DataPack& m = *s.ary2_[static_cast<size_t>(index)];
  const bool cursor = index == s.select_;
  int32_t color = Graphics::GetColorOfRGB(30, 30, 30);
  // The cursor is tested first, so a selected row keeps the selection colour even when nothing
  // more of it can be added; other exhausted rows turn grey.
  if (cursor) {
    g.SetColor(AppData::COLOR_SELECT_BG);
    g.FillRect(CF(b.L + 29), CF(y - 1), CF(b.R - b.L - 98), 14);
    color = AppData::COLOR_SELECT_TEXT;
  } else if (Opt(m, 0) >= Opt(m, 1)) {
    color = Graphics::GetColorOfRGB(128, 128, 128);
  }
  auto rowOpt = orvel::TouchOption::Create();
  rowOpt->ExtendValues(GameView::VALUE_FOCUS);
  // The row's index travels in the same number as the VALUE_SELECT flag, so it has to stay below
  // that flag's bits.
  GameView::AddTouch(g, GameView::ID_SLIST, b.L + 29, y - 1, b.R - b.L - 98, 14, GameView::VALUE_SELECT | index, rowOpt);

  g.SetColor(color);
  std::shared_ptr<bool> readMark;
  bool isNew = false;
  if (m.type_ == DataPack::TYPE_PARTS) {
    const auto part = m.GetParts();
    app.DrawIcon(g, CF(b.L + 10), CF(y - 2), part, false, true, 1, 1, nullptr);
    // Set again after the icon, so that the name's colour does not depend on what DrawIcon leaves
    // behind.
    g.SetColor(color);
    g.DrawString(m.GetName(), CF(b.L + 30), CF(y), kLeftTop);
    if (part) {
      // The slot count comes from a computed value while reinforceSlot_ is indexed with it, hence
      // the clamp to the array's range.
      const int32_t slots = std::clamp(part->GetSpeck(PartsData::SPECK_REINFORCE), 0, Parts::REINFORCE_SLOT_MAX);
      g.PushMatrix(Matrix::Scale(0.5f, 0.5f, 0, 0));
      for (int32_t i = 0; i < slots; ++i) {
        const auto& slot = part->reinforceSlot_[static_cast<size_t>(i)];
        // An itemId_ of -1 marks a vacant slot. It is skipped but keeps its place; the step of 7
        // is a 14-pixel icon at half size.
        const auto item = slot.itemId_ == -1 ? nullptr : app.GetItem(slot.itemId_, slot.quality_);
        if (item) app.DrawIcon(g, b.L + 30 + 7 * i, y + 13, item, false, true);
      }
      g.PopMatrix();
      if (const auto data = part->GetData()) {
        // The pointer aims at the read_ field but shares ownership of the whole data record, so
        // the record stays alive as long as the mark is held.
        readMark = std::shared_ptr<bool>(data, &data->read_);
        isNew = data->new_;
      }
    }
  } else if (m.type_ == DataPack::TYPE_PLANE) {
    const auto plane = m.GetPlane();
    const auto& trunk = app.trunkAirplanes_;
    // Compares the pointers, so it finds this very aircraft among the trunk ones and not merely an
    // equal one. The backing is drawn before the icon in order to lie behind it.
    if (plane && std::find(trunk.begin(), trunk.end(), plane) != trunk.end()) {
      g.PushMatrix(Matrix::Scale(0.4f, 0.5f, 0, 0));
      DrawBankSeb(g, app.resGame_, CF(b.L + 1), CF(y - 3), RESGAME_TRUNKPLANE_BG, 0);
      g.PopMatrix();
    }
    app.DrawIcon(g, b.L + 10, y - 2, plane, 1, 1, 1, 16, 16);
    g.SetColor(color);
    g.DrawText(m.GetName(), CF(b.L + 30), CF(y), 95, kLeftTop);
    if (plane && !plane->parts_.IsNull()) {
      g.PushMatrix(Matrix::Scale(0.5f, 0.5f, 0, 0));
      // The rows of parts_ may be null or shorter than the number of places drawn. A missing entry
      // comes back as a null part, so the loops below still go through every place.
      const auto partAt = [&plane](int32_t row, int32_t i) -> std::shared_ptr<Parts> {
        if (row >= plane->parts_.Length() || plane->parts_[row].IsNull() || i >= plane->parts_[row].Length()) {
          return nullptr;
        }
        return plane->parts_[row][i];
      };
      // Three places of 8 pixels from b.L + 30 end at b.L + 54, and the group from row 0 begins
      // one pixel further on.
      for (int32_t i = 0; i < 3; ++i) {
        app.DrawIcon(g, CF(b.L + 30 + 8 * i), CF(y + 13), partAt(1, i), true, true, 0, 0, nullptr);
      }
      const int32_t slots = std::max(plane->GetSpeck(AirplaneData::SPECK_PARTS), 0);
      for (int32_t i = 0; i < slots; ++i) {
        app.DrawIcon(g, CF(b.L + 55 + 8 * i), CF(y + 13), partAt(0, i), true, true, 0, 0, nullptr);
      }
      g.PopMatrix();
    }
    if (const auto data = plane ? plane->GetData() : nullptr) {
      readMark = std::shared_ptr<bool>(data, &data->read_);
      isNew = data->new_;
    }
  } else if (m.type_ == DataPack::TYPE_ITEM) {
    const auto item = m.GetItem();
    app.DrawIcon(g, b.L + 10, y - 1, item, false, true);
    g.SetColor(color);
    g.DrawString(m.GetName(), CF(b.L + 30), CF(y), kLeftTop);
    if (s.mode_ == 0 && item) {
      // Shows what is left to choose: 2 chosen out of 5 gives 3. In mode 1 the experience value
      // takes this same position, so the two must stay in separate modes.
      g.DrawString(item->GetNumText(int64_t{Opt(m, 1)} - Opt(m, 0)), CF(b.R - 70), CF(y), kRightTop);
    }
    if (const auto data = item ? item->GetData() : nullptr) {
      readMark = std::shared_ptr<bool>(data, &data->read_);
      isNew = data->new_;
    }
  }
  // Being drawn is enough for a row to be reported as read; no tap is needed. Rows outside the
  // scrolled range do not get here.
  if (readMark) s.MarkRead(readMark);
  if (isNew) app.DrawNew(g, b.L + 4, y - 2, 0, 0.67f);
  if (s.mode_ == 1) {
    g.SetColor(cursor ? color : Graphics::GetColorOfRGB(30, 30, 255));
    g.DrawString(orvel::JInteger::ToString(app.GetComposeExp(&m)), CF(b.R - 70), CF(y + 1), kRightTop);
  }
  if (Opt(m, 0) >= 1) {
    app.DrawNumImage(g, RESCOM_NUM_STORE_B, Opt(m, 0), CF(b.R - 6), CF(y + 1), 0, Graphics::ANCHOR_RIGHT);
  }
  // The bounds of the choice are kept by leaving the areas out: no plus once all are chosen, no
  // minus at 0. With 2 of 5 both exist, with 5 of 5 only minus. They lie side by side, from 70 to
  // 40 and from 40 to 10 pixels left of the right edge.
  if (Opt(m, 0) < Opt(m, 1)) {
    auto plus = orvel::TouchOption::Create();
    plus->Keys(orvel::Canvas::KEY_RIGHT).ExtendValues(GameView::VALUE_FOCUS);
    GameView::AddTouch(g, GameView::ID_PLUS2, b.R - 70, y - 6, 30, 24, GameView::VALUE_SELECT | index, plus);
  }
  if (Opt(m, 0) >= 1) {
    auto minus = orvel::TouchOption::Create();
    minus->Keys(orvel::Canvas::KEY_LEFT).ExtendValues(GameView::VALUE_FOCUS);
    GameView::AddTouch(g, GameView::ID_MINUS2, b.R - 40, y - 6, 30, 24, GameView::VALUE_SELECT | index, minus);
  }
  if (m.type_ == DataPack::TYPE_PARTS) {
    if (const auto part = m.GetParts(); part && part->IsWorking()) {
      DrawBankSeb(g, app.resGame_, CF(b.R - 15), CF(y - 2), AppData::RESGAME_INFOBAR_ICON, kBusyFrame);
    }
  }
  // The finger appears only while the list holds the focus; at focus_ 1 the command is highlighted
  // instead.
  if (cursor && s.focus_ == 0) DrawBankSeb(g, app.resCom_, CF(b.L), CF(y + 6), AppData::RESCOM_FINGER_R, 0);
}

// An entry holds its state, tray slot and candidate index in elements 0 to 2. In a request element
// 3 selects the list end of the path; in a running flight it is the frame, followed by the length
// and the start and end points. Drawing does not advance the frame or remove finished flights.
void SubForm::Compose::drawFlights(Graphics& g, const Box& b, const std::vector<std::array<int32_t, 2>>& tray) {
  auto& flights = s.composeFlights_;
  // A request becomes a flight here, where the places are known; the
  // flight joins the end of the list and is drawn in this same pass.
  for (size_t i = 0; i < flights.size(); ++i) {
    // Taken as a copy because the push_back and erase below move the vector's contents, which
    // would leave a reference dangling.
    const IntArray e = flights[i];
    if (e[0] == FLY_IN || e[0] == FLY_OUT) {
      const int32_t slot = e[1];
      // A slot the tray does not have, for instance one that vanished with its material, falls
      // back to the right edge at the height of the tray.
      const std::array<int32_t, 2> to =
          slot >= 0 && static_cast<size_t>(slot) < tray.size() ? tray[static_cast<size_t>(slot)]
                                                               : std::array<int32_t, 2>{b.R, b.HY + 6};
      // These are the middles of the row's touch areas in drawCandidate: 25 from the right for
      // minus, 55 for plus. When element 3 is 1 the path uses the candidate's icon on the left
      // instead.
      int32_t x = e[0] == FLY_OUT ? b.R - 25 : b.R - 55;
      if (e[3] == 1) x = b.L + 17;
      // The row's text line plus 6, at the pitch used by drawMaterial. A candidate scrolled out of
      // view gives a point outside the list, so its material flies in from there.
      const int32_t y = b.T + 15 + kRowStep * (e[2] - s.scrollValue_);
      const double dx = to[0] - x;
      const double dy = to[1] - y;
      // Longer ways take more frames but never fewer than 4: 240 pixels give 2 + 4 = 6.
      const int32_t length = sys::ToInt(std::sqrt(dx * dx + dy * dy) / 120) + 4;
      const bool in = e[0] == FLY_IN;
      // One layout serves both directions: the end points are swapped for a flight out, and the
      // state becomes 1 or -1, so the entry is not converted again when the loop reaches it.
      flights.push_back(IntArray{in ? 1 : -1, e[1], e[2], 0, length, in ? x : to[0], in ? y : to[1], in ? to[0] : x,
                                 in ? to[1] : y});
      flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
      // Steps back because the erase moved the next entry into this place. At i = 0 the unsigned
      // value wraps around and the loop's increment brings it back to 0.
      --i;
      continue;
    }
    if (e[0] == 1 || e[0] == -1) drawFlight(g, e);
  }
}

void SubForm::Compose::drawFlight(Graphics& g, const IntArray& e) {
  const int32_t candidate = e[2];
  // The flight stores only an index into ary2_, so the entry has to be checked on each pass;
  // without a candidate there is no picture to draw.
  if (candidate < 0 || static_cast<size_t>(candidate) >= s.ary2_.size() || !s.ary2_[static_cast<size_t>(candidate)]) {
    return;
  }
  // A flight of no frames would ease by a division by zero: it counts as
  // one frame long.
  const int32_t length = std::max(e[4], 1);
  const int32_t frame = e[3];
  const int32_t x1 = e[5], y1 = e[6], x2 = e[7], y2 = e[8];
  const auto normal = orvel::OrvelMath::GetNormalVector2D(CF(x1), CF(y1), CF(x2), CF(y2));
  // The curve's control point is the middle of the way pushed sideways along the normal, by a
  // factor of 10 per frame of length. A flight of 6 frames uses 60, so longer flights swing out
  // further.
  const int32_t cx = x1 + (x2 - x1) / 2 + sys::ToInt(10 * normal[0] * CF(length));
  const int32_t cy = y1 + (y2 - y1) / 2 + sys::ToInt(10 * normal[1] * CF(length));
  const bool in = e[0] == 1;
  const int32_t t = orvel::Graph::Easing(0, 4096, length, frame, in ? -80 : 80);
  const IntArray p = orvel::Graph::Bezier(x1, y1, cx, cy, x2, y2, t);
  const float fl = CF(length);
  const float ff = CF(frame);
  // Both directions mirror each other: at the list end the material is white and half size, at the
  // tray end it has its own colours and a scale of 1.1.
  const int32_t white = in ? orvel::Graph::Easing(255, 0, length, frame, -80) : orvel::Graph::Easing(0, 255, length, frame, 80);
  const float scale = in ? orvel::Graph::Easing(0.5f, 1.1f, fl, ff, 80.0f) : orvel::Graph::Easing(1.1f, 0.5f, fl, ff, -80.0f);
  g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, white);
  g.PushMatrix(Matrix::Scale(scale, scale, 0, 0));
  DrawIcon(g, *s.ary2_[static_cast<size_t>(candidate)], p[0], p[1], kCentreMiddle, false, false);
  g.PopMatrix();
  g.PopBlendMode();
}

// --- the composition ---

void SubForm::Compose::drawExecute(Graphics& g) {
  AppData& app = AppData::GetInstance();
  // The window for an aircraft is 42 pixels taller, which is two more rows at the 21-pixel pitch
  // of drawStatus; a part's values fit on one row.
  const auto wnd = s.DrawWindow(g, 218, s.airplane_ ? 216 : 174, LT(u"合成実行"), 8, 8, 21, MyFormBase::WNDFLAG_BOX);
  const Box b = BoxOf(wnd);
  // With value2_ at 1 the ground lies 10 pixels higher, clear of the durability gauge that
  // drawLevelLine then draws at b.T + 74.
  int32_t ground = s.value2_ == 1 ? b.T + 70 : b.T + 80;
  if (s.mode_ == PHASE_REST) ground += orvel::Graph::Easing(-10, 0, 10, s.frame_, 0);
  s.DrawHanger(g, b.L + 5, b.T + 5, b.W - 11, 90, ground, 1, true);
  if (s.objMan_) {
    // Sorting has to come before the copy below, since the objects are painted in list order and
    // later ones cover earlier ones.
    s.objMan_->ZSort();
    // A copy: drawing runs no update, but an object may be added meanwhile.
    const auto objects = s.objMan_->list_;
    for (const auto& o : objects) {
      if (o && !o->kill) drawObject(g, b, *o, ground);
    }
  }
  if (s.mode_ == PHASE_REST) {
    // The black cover fades out over the same 10 frames in which the ground settles, and spans
    // exactly the rectangle given to DrawHanger.
    g.SetColor(0, 0, 0, orvel::Graph::Easing(255, 0, 10, s.frame_, 0));
    g.FillRect(CF(b.L + 5), CF(b.T + 5), CF(b.W - 11), 90);
  }
  drawStatus(g, b);
  if (s.mode_ != PHASE_RESULT) return;
  // The message slides up into a strip 12 pixels high. At frame 0 it starts 14 below and is wholly
  // hidden, and at frame 7 the offset reaches 0.
  g.PushClip(0, CF(b.FY), 240, 12);
  SetRgb(g, kBlack);
  g.DrawString2(s.text_, CF(kStageX), CF(b.FY + std::max(14 - 2 * s.frame_, 0)), Graphics::ANCHOR_CENTER);
  g.PopClip();
  // The prompt and its touch area wait until the message has come to rest. switch1_ is set along
  // with them, so drawing itself changes state here.
  if (s.frame_ >= 8) {
    if (orvel::Seb* push = FindBank(app.resCom_, RESCOM_PUSH)) {
      // The animation advances once per draw, so drawing this bank a second time in a pass would
      // double its speed.
      push->Frame();
      app.resCom_->DrawSeb(g, CF(b.R - 5), CF(wnd[MyFormBase::WNDRET_BOTTOM] - 5), RESCOM_PUSH, push->GetCurFrame());
    }
    GameView::AddTouch(GameView::ID_DLGCMD);
    s.switch1_ = true;
  }
}

void SubForm::Compose::drawObject(Graphics& g, const Box& b, const MyObject& o, int32_t ground) {
  AppData& app = AppData::GetInstance();
  if (o.seb) {
    // A negative frame or count keeps an effect invisible.
    if (o.frame < 0 || o.count < 0) return;
    if (const auto set = o.seb->GetManager()) {
      // y moves an object along the ground while h lifts it, hence the opposite signs.
      o.seb->DrawFrame(g, CF(sys::ToInt(o.x)), CF(ground + sys::ToInt(o.y) - sys::ToInt(o.h)), set->img, o.frame, -1);
    }
    return;
  }
  switch (o.type) {
    case OBJ_TARGET: drawTarget(g, o, ground); break;
    case OBJ_MATERIAL: drawBall(g, o, ground); break;
    case OBJ_RESULT: {
      const int32_t y = orvel::Graph::Easing(ground - 30, ground - 70, 5, o.count, 80);
      // A missing or too short result list shows a gain of 0 instead of being read past its end.
      const int32_t gained = s.list1_.IsNull() || s.list1_.Length() <= EXP_TOTAL ? 0 : s.list1_[EXP_TOTAL];
      const int32_t e = BankWidth(app.resCom_, AppData::RESCOM_EXP);
      const int32_t w = BankWidth(app.resCom_, RESCOM_NUM9);
      // Centres the label, a gap of 2 and the number as one block. With a label 20 wide, digits 9
      // wide and a gain of 350 the block is 49 wide, so it starts at 120 - 24 = 96 and the number
      // at 118.
      const int32_t x0 = kStageX - (e + w * Digits(gained) + 2) / 2;
      DrawBankSeb(g, app.resCom_, CF(x0), CF(y + 1), AppData::RESCOM_EXP, 0);
      app.DrawNumImage(g, RESCOM_NUM9, gained, CF(x0 + e + 2), CF(y), 0, 0);
      // The second picture starts 4 counts after the experience, and only when value1_ is 1. Its
      // white flash fades for 5 counts; the pulse takes over at f = 5, which is count 9, so its
      // cycle begins at 0.
      const int32_t f = o.count - 4;
      if (s.value1_ != 1 || f < 0) break;
      const int32_t white = f < 5 ? orvel::Graph::Easing(255, 0, 5, f, -80)
                                  : Util::Easing2(0, 128, 20, sys::Mod(o.count - 9, 20), 0);
      const float scale = f == 6 ? 1.0f : orvel::Graph::Easing(2.0f, 0.95f, 5.0f, CF(f), 80.0f);
      g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, white);
      g.PushMatrix(Matrix::Scale(scale, scale, 0, 0));
      DrawBankSebAnchor(g, app.resGame_, CF(kStageX), CF(ground - 56), RESGAME_DAISEIKOU, 0, kCentreMiddle);
      g.PopMatrix();
      g.PopBlendMode();
      break;
    }
    case OBJ_BACK: drawLevelLine(g, b); break;
    case OBJ_LEVEL_UP: {
      // The mark climbs one pixel per count and fades between counts 15 and 20. The two weights
      // add up to 255, so the background returns as the mark goes.
      const int32_t a = orvel::Graph::Easing(255, 0, 5, o.count - 15, 0);
      g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
      g.PushMatrix(Matrix::Scale(0.67f, 0.67f, 0, 0));
      DrawBankSeb(g, app.resCom_, CF(kStageX), CF(ground - kBallLift - o.count), RESCOM_LEVELUP, 0);
      g.PopMatrix();
      g.SetRenderMode();
      break;
    }
    default: break;
  }
}

void SubForm::Compose::drawTarget(Graphics& g, const MyObject& o, int32_t ground) {
  AppData& app = AppData::GetInstance();
  const bool flash = o.state == 1 && o.count < 10;
  // Over counts 0 to 4 the offset runs 1, 2, 2, 1, 0: a short jolt while the white flash is
  // strongest.
  const int32_t jump = !flash ? 0 : (o.count == 1 || o.count == 2) ? 2 : (o.count == 0 || o.count == 3) ? 1 : 0;
  if (flash) g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, orvel::Graph::Easing(255, 0, 5, o.count, -80));
  const int32_t x = sys::ToInt(o.x);
  const int32_t y = sys::ToInt(o.y);
  const int32_t h = sys::ToInt(o.h);
  if (o.data && o.data->type_ == DataPack::TYPE_PLANE) {
    app.DrawAirplane(g, x, ground + y, jump + h, 2, o.data->GetPlane(), 0, nullptr, 3, 100, 1, 0, false);
  } else if (o.data && o.data->type_ == DataPack::TYPE_PARTS) {
    // At double scale the 16-pixel icon covers 32 pixels, so starting 32 above the ground and 16
    // left of x centres it and lets it stand on the ground.
    const int32_t py = ground - 32 + jump + y - h;
    g.PushMatrix(Matrix::Scale(2, 2, 0, 0));
    DrawBankSeb(g, app.resHangar_, CF(x - 16), CF(py), RESHANGAR_REINFORCE_ICON, 0);
    app.DrawIcon(g, CF(x - 16), CF(py), o.data->GetParts(), true, true, 0, 0, nullptr);
    g.PopMatrix();
  }
  // Must test the same condition as the push above, or the blend stack goes out of balance.
  if (flash) g.PopBlendMode();
}

// In state 1 the ball appears and moves outwards from radius 30 to 50. In state 2 it waits 2
// counts, then falls into the centre while shrinking to 0.3 and turning white. Any other state, or
// state 2 from count 8 on, draws nothing.
void SubForm::Compose::drawBall(Graphics& g, const MyObject& o, int32_t ground) {
  AppData& app = AppData::GetInstance();
  float radius = 0;
  int32_t light = 0;
  float size = 1;
  if (o.state == 1) {
    radius = CF(orvel::Graph::Easing(30, 50, 4, o.count, 80));
    light = orvel::Graph::Easing(0, 255, 4, o.count, 80);
  } else if (o.state == 2 && o.count < 8) {
    radius = CF(orvel::Graph::Easing(50, 0, 5, o.count - 2, -80));
    light = orvel::Graph::Easing(0, 255, 5, o.count, 80);
    size = orvel::Graph::Easing(1.0f, 0.3f, 5.0f, CF(o.count - 2), -80.0f);
  } else {
    return;
  }
  // Returning here, before anything is pushed, keeps the stacks balanced.
  if (light == 0) return;
  // The angle is measured from straight up and grows clockwise. With radius 50, angle 0 lies 50
  // above the centre and a quarter turn lies at x = 170.
  const int32_t bx = sys::ToInt(radius * std::sin(o.angle) + CF(kStageX));
  const int32_t by = sys::ToInt(CF(ground - kBallLift) - radius * std::cos(o.angle));
  if (o.state == 1) {
    g.PushRenderMode(Graphics::OP_ADD, light, 255 - light);
  } else {
    g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, light);
  }
  const float ball = 0.67f * size;
  g.PushMatrix(Matrix::Scale(ball, ball, 0, 0));
  DrawBankSeb(g, app.resGame_, CF(bx), CF(by), RESGAME_COMPOSE_BALL, 0);
  g.PopMatrix();
  if (o.data) {
    const bool item = o.data->type_ == DataPack::TYPE_ITEM;
    g.PushMatrix(Matrix::Scale(size, size, 0, 0));
    // Shifts the icon by half its size, 7 for a 14-pixel item and 8 for the 16-pixel kinds, so
    // that it is centred on the ball and shrinks towards its middle.
    g.PushMatrix(Matrix::Translate(item ? -7.0f : -8.0f, item ? -7.0f : -8.0f));
    if (o.data->type_ == DataPack::TYPE_PARTS) {
      app.DrawIcon(g, CF(bx), CF(by), o.data->GetParts(), true, true, 1, 1, nullptr);
    } else if (o.data->type_ == DataPack::TYPE_PLANE) {
      app.DrawIcon(g, bx, by, o.data->GetPlane(), 1, 0, 1, 16, 16);
    } else if (item) {
      app.DrawIcon(g, bx, by, o.data->GetItem(), false, true);
    }
    g.PopMatrix();
    g.PopMatrix();
  }
  // A second, faint additive pass of the ball goes over the icon, so the material seems to sit
  // inside the light.
  g.SetRenderMode(Graphics::OP_ADD, 64, 191);
  g.PushMatrix(Matrix::Scale(ball, ball, 0, 0));
  DrawBankSeb(g, app.resGame_, CF(bx), CF(by), RESGAME_COMPOSE_BALL, 0);
  g.PopMatrix();
  g.SetRenderMode();
  // The two states pushed onto different stacks, so the pop has to make the same distinction.
  if (o.state == 1) {
    g.PopRenderMode();
  } else {
    g.PopBlendMode();
  }
}

void SubForm::Compose::drawLevelLine(Graphics& g, const Box& b) {
  AppData& app = AppData::GetInstance();
  // The counting copy is preferred and the real target fills in when there is none, so level and
  // gauge can rise gradually. After the check below, a null plane guarantees a part.
  const Airplane* plane = s.composeShownPlane_ ? s.composeShownPlane_.get() : s.airplane_.get();
  const Parts* part = s.composeShownParts_ ? s.composeShownParts_.get() : s.parts_.get();
  if (!plane && !part) return;
  const int32_t line = b.T + 94;
  DrawBankSebAnchor(g, app.resCom_, CF(b.L + 6), CF(line), RESCOM_LEVEL, 0, Graphics::ANCHOR_BOTTOM);
  app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, plane ? plane->level_ : part->level_, CF(b.L + 23), CF(line), 0,
                   Graphics::ANCHOR_LEFT | Graphics::ANCHOR_BOTTOM);
  DrawBankSebAnchor(g, app.resCom_, CF(b.L + 64), CF(line), AppData::RESCOM_EXP, 0,
                    Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
  app.DrawExpGauge(g, b.L + 65, b.T + 85, b.W - 72, plane ? plane->exp_ : part->exp_,
                   plane ? plane->GetNextExp() : part->GetNextExp(), 0);
  // Depends on the raised ground that drawExecute sets up for the same value2_.
  if (s.value2_ == 1 && plane) app.DrawDurabilityGauge(g, b.L + 66, b.T + 74, b.W - 71, *plane, true);
}

void SubForm::Compose::drawStatus(Graphics& g, const Box& b) {
  AppData& app = AppData::GetInstance();
  // The count-up shows a copy that ends at the target's values.
  const Airplane* plane = s.composeShownPlane_ ? s.composeShownPlane_.get() : s.airplane_.get();
  const Parts* part = s.composeShownParts_ ? s.composeShownParts_.get() : s.parts_.get();
  // Looks up a status by its id in qlist1_: element 1 of the row is the increase, element 2 the
  // frame of its animation. An id without a complete row yields 0, which drawRise leaves out.
  const auto rise = [this](int32_t id) -> std::array<int32_t, 2> {
    if (id < 0 || static_cast<size_t>(id) >= s.qlist1_.size()) return {0, 0};
    const IntArray& row = s.qlist1_[static_cast<size_t>(id)];
    return row.IsNull() || row.Length() < 3 ? std::array<int32_t, 2>{0, 0} : std::array<int32_t, 2>{row[1], row[2]};
  };
  const auto drawRise = [&g](int32_t right, int32_t y, std::array<int32_t, 2> r) {
    if (r[0] == 0) return;
    g.SetColor(0, 0, 255);
    g.DrawString(String(u"+") + orvel::JInteger::ToString(r[0]),
                 CF(right - 28 + orvel::Graph::Easing(-5, 0, 3, r[1], 80)), CF(y));
  };
  if (s.airplane_ && plane) {
    const auto& ids = AirplaneData::MAINSPECKS;
    for (size_t i = 0; i < ids.size(); ++i) {
      const int32_t id = ids[i];
      // Fills two columns row by row: i = 3 goes to the right column of the second row, at b.T +
      // 126.
      const auto cell = AppData::GetEvenlyDivisionArea(b.L + 10, b.R - 10, 10, static_cast<int32_t>(i % 2), 2);
      const int32_t y = b.T + 105 + 21 * static_cast<int32_t>(i / 2);
      SetRgb(g, kBlack);
      app.DrawNumImage(g, AppData::RESCOM_NUM18, plane->GetSpeck(id), CF(cell[1] - 30), CF(y + 1), 0,
                       Graphics::ANCHOR_RIGHT);
      drawRise(cell[1], y, rise(id));
      // Ids 0 and 1 are labelled with a picture, those from 2 on with their translated name.
      if (id >= 2) {
        SetRgb(g, kBlue);
        g.DrawString(LT(AirplaneData::SPECKNAMES[static_cast<size_t>(id)]), CF(cell[0]), CF(y));
      } else {
        DrawBankSeb(g, app.resCom_, CF(cell[0]), CF(y), RESCOM_ICON_STATUS,
                    AirplaneData::SPECKICONS[static_cast<size_t>(id)]);
      }
    }
  } else if (part) {
    const auto category = part->GetCategory();
    // A part without a category gets an empty list and so no values, instead of a null access.
    const IntArray ids = category && !category->specks_.IsNull() ? category->specks_ : IntArray(0);
    for (int32_t i = 0; i < ids.Length(); ++i) {
      const int32_t id = ids[i];
      // The id indexes SPECKNAMES further down, so one outside that table is passed over.
      if (id < 0 || static_cast<size_t>(id) >= PartsData::SPECKNAMES.size()) continue;
      const auto cell = AppData::GetEvenlyDivisionArea(b.L + 10, b.R - 10, 10, i % 2, 2);
      const int32_t value = part->GetSpeck(id);
      SetRgb(g, kBlack);
      // A negative value uses another bank, with a prefix and the magnitude passed separately. It
      // is widened before the sign is turned, because the lowest 32-bit value has no positive
      // counterpart.
      if (value < 0) {
        app.DrawNumImage(g, RESCOM_NUM19, String(u";"), -int64_t{value}, String(u""), CF(cell[1] - 30),
                         CF(b.T + 106), 0, Graphics::ANCHOR_RIGHT);
      } else {
        app.DrawNumImage(g, AppData::RESCOM_NUM18, value, CF(cell[1] - 30), CF(b.T + 106), 0, Graphics::ANCHOR_RIGHT);
      }
      drawRise(cell[1], b.T + 105, rise(id));
      SetRgb(g, kBlue);
      g.DrawString(LT(PartsData::SPECKNAMES[static_cast<size_t>(id)]), CF(cell[0]), CF(b.T + 105));
    }
  }
}

}  // namespace game
