// Bar gauges: values, ranks, specifications, durability cells, hangar work
// and the payload of an aircraft's parts and weapons.

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/model/Airplane.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graph;
using orvel::Graphics;

namespace {

// Frame f of a bank of set at (x, y), each line cut or stretched to w
// pixels (-1: as drawn).
void Frame(AppData& app, Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t f, int32_t x, int32_t y,
           int32_t w = -1) {
  // The two 1000s are scales in thousandths, here full size; DrawAuraGauge puts its own share in
  // the place of the first.
  app.DrawSeb(&g, x, y, presentation::BankAt(set, seb), set.img, f, 1000, 1000, w, -1);
}

// Caps, track and fill of the common gauge bank.
void Bar(AppData& app, Graphics& g, int32_t x, int32_t capY, int32_t w, int32_t fill, int32_t fillFrame,
         int32_t fillY) {
  // The end caps take two pixels each, so track and fill share the w - 4 pixels from x + 2 on. The
  // fill is not limited here: callers must keep it at or below w - 4.
  orvel::ResourceManager& com = presentation::SetAt(app.resCom_);
  Frame(app, g, com, AppData::RESCOM_GAUGE, 0, x, capY);
  Frame(app, g, com, AppData::RESCOM_GAUGE, 1, x + w - 2, capY);
  // A width of -1 means "as drawn" to Frame, so without this test a gauge with w = 3 would get a
  // track of natural size.
  if (w - 4 >= 1) Frame(app, g, com, AppData::RESCOM_GAUGE, 2, x + 2, capY, w - 4);
  if (fill >= 1) Frame(app, g, com, AppData::RESCOM_GAUGE, fillFrame, x + 2, fillY, fill);
}

}  // namespace

// Linear fill, worked in 64 bits so that value times width cannot overflow. With w = 54, value 30
// and max 100 it is 30 * 50 / 100 = 15 pixels. A max below 1 is taken as 1 of 1 and shows a full
// gauge; a negative value shows an empty one and a value above max stops at full.
void AppDataDrawing::DrawGauge(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t value, int32_t max, int32_t color) {
  const int32_t m = max < 1 ? 1 : max;
  const int32_t v = std::min(max < 1 ? 1 : value, m);
  const int32_t fill = static_cast<int32_t>(int64_t{std::max(v, 0)} * (w - 4) / m);
  Bar(App(), g, x, y + 1, w, fill, color + 3, y + 2);
}

// Keeps the limits of the linear version but takes the fill from Graph::Easing. For the same y it
// sits one pixel higher, with the caps at y and not y + 1.
void AppDataDrawing::DrawGauge(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t value, int32_t max, int32_t color,
                        int32_t easing) {
  const int32_t m = max < 1 ? 1 : max;
  const int32_t v = std::min(max < 1 ? 1 : value, m);
  const int32_t fill = Graph::Easing(0, w - 4, m, std::max(v, 0), easing);
  Bar(App(), g, x, y, w, fill, color + 3, y + 1);
}

// The need grows by 5 with each rank: 10 at rank 0, 5000 at rank 998. Above that the result is -1,
// which DrawRankGauge takes as no further rank.
int32_t AppDataDrawing::GetNextRankPoint() const {
  const int32_t rank = save_->ints[SAVEI_RANK];
  return rank > 998 ? -1 : rank * 5 + 10;
}

void AppDataDrawing::DrawRankGauge(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t value) {
  const int32_t next = GetNextRankPoint();
  const int32_t b = next == -1 ? 100 : next;
  // With no further rank both amounts are 100, so the gauge is full whatever value was passed.
  const int32_t a = std::max(std::min(next == -1 ? 100 : value, b), 0);
  const int32_t fill = a < 1 ? 0 : Graph::Easing(1, w - 4, b - 1, a, 0);
  Bar(App(), g, x, y + 1, w, fill, 3, y + 2);
}

void AppDataDrawing::DrawStatusGauge(Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane,
                              int32_t speckId) {
  DrawStatusGauge(g, x, y, w, speckId, airplane.GetSpeck(speckId));
}

// The ends are one pixel wide here, leaving w - 2 for the fill. Speck 1 is scaled against 99 and
// the others against 999, each with its own easing. The value is not limited first.
void AppDataDrawing::DrawStatusGauge(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t speckId, int32_t value) {
  g.BeginLocalCoordination(x, y);
  const bool fuel = speckId == 1;
  const int32_t fill = Graph::Easing(0, w - 2, fuel ? 99 : 999, value, fuel ? 40 : 80);
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  const int32_t y1 = y + 1;
  Frame(App(), g, com, RESCOM_STATUS_GAUGE, 0, x, y1);
  Frame(App(), g, com, RESCOM_STATUS_GAUGE, 1, x + w - 1, y1);
  if (w - 2 >= 1) Frame(App(), g, com, RESCOM_STATUS_GAUGE, 2, x + 1, y1, w - 2);
  if (fill >= 1) Frame(App(), g, com, RESCOM_STATUS_GAUGE, 3, x + 1, y1 + 1, fill);
  g.EndLocalCoordination();
}

// Returns, in this order, the used width, the pitch of a cell, the filled cells, the cells shown
// for duraMax and the cells that fit. A width of 54 leaves 50 pixels: pitch 5, 10 cells, used
// width 50. The pitch stays between 2 and 5.
std::array<int32_t, 5> AppDataDrawing::GetDurabilityGauge(int32_t width, int32_t duraValue, int32_t duraMax,
                                                   int32_t duraAll) {
  int32_t cell = std::min((width - 4) / 10, 5);
  if (cell < 3) cell = 2;
  const int32_t fit = (width - 4) / cell;
  // The length shows duraMax against duraAll, so a smaller maximum gives a shorter row, though
  // never under 2 cells.
  int32_t shown = duraMax < 1 ? 0 : Graph::Easing(1, fit, duraAll - 1, duraMax - 1, 0);
  if (shown < 3) shown = 2;
  // Scaled to the shown cells, not to those that fit, so that a row can be full at its own
  // maximum.
  const int32_t full = duraValue < 1 ? 0 : Graph::Easing(1, shown, duraMax - 1, duraValue - 1, 0);
  return {cell * fit, cell, full, shown, fit};
}

// The track and fill are repeated, not stretched as in Bar. The fill is not limited, so value must
// not exceed max. With width 64, value 3 and max 8 it is 3 * 60 / 8 = 22 pixels.
void AppDataDrawing::DrawWorkGauge(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t value, int32_t max) {
  orvel::ResourceManager& set = presentation::SetAt(resGame_);
  Frame(App(), g, set, RESGAME_WORK_GAUGE, 0, x, y);
  DrawSebRepeat(g, set, x + 2, y, RESGAME_WORK_GAUGE, 1, width - 4);
  Frame(App(), g, set, RESGAME_WORK_GAUGE, 2, x + width - 2, y);
  // Without a positive max only the empty track is drawn, unlike DrawGauge, which then shows full.
  if (max >= 1) {
    const int32_t fill = static_cast<int32_t>(int64_t{value} * (width - 4) / max);
    if (fill >= 1) DrawSebRepeat(g, set, x + 2, y + 2, RESGAME_WORK_GAUGE, 3, fill);
  }
}

void AppDataDrawing::DrawExpGauge(Graphics& g, int32_t x, int32_t y, int32_t w, int64_t value, int64_t max, int64_t add) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  Frame(App(), g, com, RESCOM_GAUGE, 0, x, y + 1);
  Frame(App(), g, com, RESCOM_GAUGE, 1, x + w - 1, y + 1);
  const int32_t t = w - 3;
  if (t >= 1) Frame(App(), g, com, RESCOM_GAUGE, 2, x + 2, y + 1, t);
  // A max of -1 asks for a full gauge; share reads both variables by reference and so sees the new
  // amounts.
  if (max == -1) value = max = 100;
  // Widths are worked on the 64-bit amounts and kept within 32 bits.
  const auto share = [&](int64_t v) {
    return max == 0 ? 0 : static_cast<int32_t>(std::clamp<int64_t>(v * t / max, INT32_MIN, INT32_MAX));
  };
  if (add > 0) {
    // The gain is drawn from the left end at the width of value + add, and the value is then drawn
    // over it, so only the part beyond the value blinks. With t = 60, value 30, add 30 and max 120
    // the widths are 30 and 15.
    const int32_t gw = std::min(t, share(value + add));
    if (gw >= 1) {
      const int32_t s = Util::Easing2(255, 55, 14, FormManager::GetInstance().loopCounter_ % 14, 0);
      g.SetRenderMode(Graphics::OP_ADD, s, 255 - s);
      Frame(App(), g, com, RESCOM_GAUGE, 5, x + 2, y + 2, gw);
      // Back to the normal mode before the value's own bar is drawn.
      g.SetRenderMode();
    }
  }
  const int32_t vw = share(value);
  if (vw >= 1) Frame(App(), g, com, RESCOM_GAUGE, 4, x + 2, y + 2, vw);
}

// pub takes the gauge from the common set instead of the field set; the light comes from the
// common set either way.
void AppDataDrawing::DrawAuraGauge(Graphics& g, int32_t x, int32_t y, bool pub) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  orvel::ResourceManager& set = pub ? com : presentation::SetAt(resField_);
  orvel::Seb& gauge = presentation::BankAt(set, pub ? RESCOM_AURA_GAUGE : RESFIELD_AURA_GAUGE);
  orvel::Seb& light = presentation::BankAt(com, RESCOM_AURA_LIGHT);
  DrawSeb(&g, x, y, gauge, set.img, 0, 1000, 1000);
  // 10000 in the save is a full gauge: 2500 gives a scale of 250 thousandths.
  const int32_t share = static_cast<int32_t>(int64_t{save_->ints[SAVEI_AURAGAUGE]} * 1000 / 10000);
  const int32_t passes = save_->ints[SAVEI_AURAGUAGE_ADD] != 0 ? 2 : 1;
  for (int32_t pass = 0; pass < passes; ++pass) {
    // While an addition is pending, light and fill are drawn a second time additively, which
    // brightens both. The mode is reset after the loop.
    if (pass == 1) g.SetRenderMode(Graphics::OP_ADD, 50, 255);
    light.DrawFrame(g, static_cast<float>(x + 5), static_cast<float>(y + 2), com.img, light.GetCurFrame(), -1);
    DrawSeb(&g, x + (pub ? 27 : 26), y + 4, gauge, set.img, 1, share, 1000);
  }
  if (passes == 2) g.SetRenderMode();
}

// Both ends are 3 pixels wide and the middle is repeated between them; a box of 6 pixels or less
// has ends only.
void AppDataDrawing::DrawPayloadBox(Graphics& g, int32_t x, int32_t y, int32_t width) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  Frame(App(), g, com, RESCOM_PAYLOAD_BG, 0, x, y);
  Frame(App(), g, com, RESCOM_PAYLOAD_BG, 2, x + width - 3, y);
  if (width - 6 > 0) DrawSebRepeat(g, com, x + 3, y, RESCOM_PAYLOAD_BG, 1, width - 6);
}

bool AppDataDrawing::DrawPayloadGauge(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t partsWeight, int32_t armsWeight,
                               int32_t payload, bool num, int32_t partsType) {
  return DrawPayloadGauge(g, x, y, w, partsWeight, armsWeight, payload, nullptr, nullptr, num, partsType);
}

// Weights are held in tenths: 123 gives 12 and 3 around the point. figInt applies to the whole
// part only, and weight is expected not to be negative.
String AppDataDrawing::GetWeight(int32_t weight, int32_t figInt) {
  return orvel::StringUtil::FormatString(orvel::JInteger::ToString(weight / 10), figInt) + u"." +
         orvel::JInteger::ToString(weight % 10);
}

}  // namespace game
