// The durability gauge of an aircraft, the payload gauge with a part about
// to be taken off or put on, the payload line of the equipment screens and
// the slot of a special effect.

#include <algorithm>
#include <array>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graph;
using orvel::Graphics;

namespace {

// Draws gauges from repeated sprite frames and numbers from image fonts. Sizes are first brought
// into the local frame, then loads are mapped to pixel widths and laid out from left to right.
// DrawPayload frames a DrawPayloadGauge with a box, a name and the change a new part brings, and
// both return whether the load exceeds the capacity. Scope guards close each local coordinate
// block on every way out.
float F(int32_t v) { return static_cast<float>(v); }

// Frame f of a bank of set at (x, y), each line cut or stretched to w
// pixels (-1: as drawn).
void Frame(AppData& app, Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t f, int32_t x, int32_t y,
           int32_t w = -1) {
  app.DrawSeb(&g, x, y, presentation::BankAt(set, seb), set.img, f, 1000, 1000, w, -1);
}

// A right edge at x in the caller's local frame, in the frame's own units.
int32_t LocalRight(const Graphics& g, int32_t x, int32_t y) {
  if (!g.CheckLocalMatrix()) return x;
  float px = F(x), py = F(y);
  // Under a plain scale of 2, a right edge at 100 becomes 50.
  Util::GetInvertMatrix(g.GetLocalMatrix()).MapPoints(px, py);
  return sys::ToInt(px + 0.5f);
}

// A part's weight: its unit weight times its units.
int32_t Weight(const Parts& p) {
  // Multiplied in 64 bits, but the result has to fit in 32.
  return static_cast<int32_t>(int64_t{p.GetSpeck(PartsData::SPECK_WEIGHT)} * p.GetUseMax());
}

int32_t PayloadBonus(const Parts& p) { return p.GetSpeck(PartsData::SPECK_PAYLOAD); }

}  // namespace

void AppDataDrawing::DrawDurabilityGauge(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t durability,
                                  int32_t durabilityMax, const Airplane& airplane, bool num, int32_t anchor) {
  // The w passed in is a right edge; it is converted with the matrix in force before
  // BeginLocalCoordination.
  w = LocalRight(g, w, y);
  g.BeginLocalCoordination(x, y);
  const sys::ScopeGuard close([&g] { g.EndLocalCoordination(); });
  const int32_t full = airplane.GetDurabilityMax(false);
  const std::array<int32_t, 5> r = GetDurabilityGauge(w, durability, durabilityMax, full);
  // The anchored size is the bar r[0] plus a 2 pixel cap on each side.
  const auto [px, py] = Graphics::GetAnchorPosition(x, y, r[0] + 4, 12, anchor);
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  Frame(App(), g, com, RESCOM_DURABLE_GAUGE_BG, 0, px, py);
  DrawSebRepeat(g, com, px + 2, py, RESCOM_DURABLE_GAUGE_BG, 1, r[0]);
  Frame(App(), g, com, RESCOM_DURABLE_GAUGE_BG, 2, px + r[0] + 2, py);
  for (int32_t i = 0; i < r[3]; ++i) {
    // The segment width r[1] also selects the picture: at width 5 a filled segment is frame 13 and
    // an empty one frame 3. The first r[2] of the r[3] segments are filled.
    Frame(App(), g, com, RESCOM_DURABLE_GAUGE, i < r[2] ? r[1] + 8 : r[1] - 2, px + 2 + i * r[1], py + 2);
  }
  if (num) {
    // The colour follows the aircraft's own durability, not the number printed: 59 of 200 is 29
    // percent and takes the low font, 60 takes the normal one. A full value of 0 counts as 0
    // percent.
    const int64_t percent = full == 0 ? 0 : int64_t{airplane.durability_} * 100 / full;
    DrawNumImage(g, percent < 30 ? RESCOM_NUM_DURA_MINI2 : RESCOM_NUM_DURA_MINI1, durability, F(px + r[0] + 4),
                 F(py), 0, Graphics::ANCHOR_RIGHT);
  }
}

void AppDataDrawing::DrawDurabilityGauge(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t durability,
                                  const Airplane& airplane, bool num, int32_t anchor) {
  // The maximum passed here comes from GetDurabilityMax(true), while the full size used inside
  // comes from GetDurabilityMax(false).
  DrawDurabilityGauge(g, x, y, w, durability, airplane.GetDurabilityMax(true), airplane, num, anchor);
}

void AppDataDrawing::DrawDurabilityGauge(Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane, bool num,
                                  int32_t anchor) {
  DrawDurabilityGauge(g, x, y, w, airplane.durability_, airplane, num, anchor);
}

bool AppDataDrawing::DrawPayloadGauge(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t partsWeight, int32_t armsWeight,
                               int32_t payload, const Parts* remove, const Parts* equip, bool num,
                               int32_t partsType) {
  g.BeginLocalCoordination(x, y);
  const sys::ScopeGuard close([&g] { g.EndLocalCoordination(); });
  // A type of -1 is treated as 1, which puts the parts bar first; other types put the arms bar
  // first.
  const int32_t k = partsType == -1 ? 1 : partsType;
  // P, A and L are working copies of the parts load, arms load and capacity, changed as if
  // `remove` were already off. c holds the new part's weight while it is shown as a bar of its
  // own.
  int32_t P = partsWeight, A = armsWeight, L = payload, c = 0;
  if (remove != nullptr) {
    (remove->IsArms() ? A : P) -= Weight(*remove);
    L -= PayloadBonus(*remove);
  }
  int32_t T = P + A;
  if (equip != nullptr) {
    // A part of weight 80 with bonus 30 raises L by 30 and keeps c at 80; one of weight 20 with
    // bonus 50 raises L by 50 and leaves c at 0.
    c = Weight(*equip);
    const int32_t bonus = PayloadBonus(*equip);
    L += bonus;
    if (c - bonus < 0) {
      // A part that carries more than it weighs joins the load at once.
      (equip->IsArms() ? A : P) += c;
      c = 0;
    } else {
      T = P + A + c;
    }
  }
  // A load exactly equal to the capacity is not over.
  const bool over = T > L;
  // The gauge grows with the capacity: for w 156 it goes from 76 pixels at L 50 to 156 at L 600.
  // Below 57 the width is used as given.
  const int32_t W = w >= 57 ? Graph::Easing((w - 56) / 5, w - 56, 550, L - 50, 40) + 56 : w;
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  Frame(App(), g, com, RESCOM_PAYLOAD_GAUGE_BG, 0, x, y + 1);
  Frame(App(), g, com, RESCOM_PAYLOAD_GAUGE_BG, 2, x + W - 1, y + 1);
  if (W - 2 > 0) {
    DrawSebRepeat(g, com, x + 1, y + 1, RESCOM_PAYLOAD_GAUGE_BG, 1, W - 2);
    int32_t bx = x + 1;
    auto bar = [&](int32_t frame, int32_t width) {
      if (width < 1) return;
      DrawSebRepeat(g, com, bx, y + 2, RESCOM_PAYLOAD_GAUGE, frame, width);
      bx += width;
    };
    // With no capacity there is no scale to map loads on, so the whole bar takes the overload
    // frame.
    if (L <= 0) {
      bar(2, W - 2);
    } else {
      auto E = [&](int32_t v) { return Graph::Easing(0, W - 2, L, v, 0); };
      // The second bar is the difference of two end points, so rounding leaves no gap: if E(50) is
      // 16 and E(100) is 33, two loads of 50 get 16 and 17 pixels.
      const int32_t parts = k != 0 ? E(P) : E(P + A) - E(A);
      const int32_t arms = k != 0 ? E(P + A) - parts : E(A);
      int32_t extra = E(T) - parts - arms;
      // A new part or an overload stays visible even when it rounds to no width.
      if (over || c > 0) extra = std::max(extra, 1);
      if (k == 1) {
        bar(3, parts);
        bar(0, arms);
      } else {
        bar(0, arms);
        bar(3, parts);
      }
      if (extra >= 1) bar(over ? 2 : 1, extra);
    }
    if (num) {
      // Weights are in tenths, printed as two numbers: 123 shows 12 and then 3.
      const int32_t S = P + A + c;
      const auto gw = static_cast<int32_t>(presentation::BankAt(com, RESCOM_NUM_WEIGHT1).GetBRect(0).Width);
      const int32_t font = S > L ? RESCOM_NUM_WEIGHT2 : RESCOM_NUM_WEIGHT1;
      const float fy = F(y + 4);
      const int32_t x1 = x + 1 + 2 * gw;
      DrawNumImage(g, font, S / 10, F(x1), fy, 0, Graphics::ANCHOR_RIGHT);
      DrawNumImage(g, font, S % 10, F(x1 + 2), fy, 0, Graphics::ANCHOR_LEFT);
      com.DrawSebAnchor(g, F(x1 + 4), fy, font, 11, Graphics::ANCHOR_RIGHT);
      com.DrawSeb(g, F(x1 + gw + 2), fy, font, 10);
      // The capacity's position depends on its digit count: L 1250 has three digits before the
      // last, so x2 is x + 8 * gw - 4.
      const int32_t digits = static_cast<int32_t>(orvel::JInteger::ToString(L / 10).Length());
      const int32_t x2 = x + gw * (digits + 5) - 4;
      DrawNumImage(g, RESCOM_NUM_WEIGHT1, L / 10, F(x2), fy, 0, Graphics::ANCHOR_RIGHT);
      DrawNumImage(g, RESCOM_NUM_WEIGHT1, L % 10, F(x2 + 2), fy, 0, Graphics::ANCHOR_LEFT);
      com.DrawSebAnchor(g, F(x2 + 4), fy, RESCOM_NUM_WEIGHT1, 11, Graphics::ANCHOR_RIGHT);
    }
  }
  return over;
}

bool AppDataDrawing::DrawPayload(Graphics& g, const String& name, int32_t left, int32_t y, int32_t right,
                          int32_t partsWeight, int32_t armsWeight, int32_t payload, const Parts* remove,
                          const Parts* equip, bool num, int32_t partsType, bool equipInfo) {
  const int32_t width = right - left;
  g.BeginLocalCoordination(left, y);
  const sys::ScopeGuard close([&g] { g.EndLocalCoordination(); });
  const int32_t R = LocalRight(g, left + width, y);
  DrawPayloadBox(g, left, y - 3, R - left);
  g.SetColor(60, 100, 200);
  int32_t gx = left + 5;
  if (!name.IsNull() && name.Length() > 0) {
    g.DrawString(name, F(left + 5), F(y + 1), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    gx = left + g.StringWidth(name) + 8;
  }
  // The 37 pixels for the change text depend on equipInfo alone, so the gauge keeps its width when
  // no part is given. The text then starts 35 pixels before R.
  const int32_t gw = equipInfo ? R - gx - 37 : R - gx - 5;
  const bool over = DrawPayloadGauge(g, gx, y - 1, gw, partsWeight, armsWeight, payload, remove, equip, num,
                                     partsType);
  if (equip != nullptr && equipInfo) {
    if (over) {
      g.SetColor(255, 0, 0);
    } else {
      g.SetColor(30, 30, 30);
    }
    // The change is the part's weight less the payload it adds: weight 20 with bonus 50 gives -30,
    // shown as 30 in blue, even if the load is over.
    int32_t d = Weight(*equip) - PayloadBonus(*equip);
    String sign(u"+");
    if (d < 0) {
      g.SetColor(0, 0, 255);
      d = -d;
      sign = String(u"E");
    }
    g.DrawString(sign + GetWeight(d, 2), F(gx + gw + 2), F(y + 1), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  }
  return over;
}

// An id of -1 draws just the empty slot. Other ids must have a record; the check comes after both
// backgrounds are drawn, so a bad id throws with those already on screen.
void AppDataDrawing::DrawSpeicalEffectIcon(Graphics& g, int32_t x, int32_t y, int32_t id, int32_t value, bool multiply) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  com.DrawSeb(g, F(x), F(y), RESCOM_SE_ICON_BG, 0);
  if (id == -1) return;
  com.DrawSeb(g, F(x), F(y), RESCOM_SE_ICON_BG);
  const auto& data = specialEffectData_.IsNull() || id < 0 || id >= specialEffectData_.Length()
                         ? nullptr
                         : specialEffectData_[id];
  if (!data) throw sys::ArgumentOutOfRangeException(u"id");
  if (data->icon_ != -1) com.DrawSeb(g, F(x), F(y), RESCOM_SE_ICON, data->icon_);
  // A value of 0x7FFFFFFF shows the icon without a number.
  if (value == 0x7FFFFFFF || !data->Check(SpecialEffectData::FLAG_NUMBER)) return;
  bool bad = data->Check(SpecialEffectData::FLAG_BAD);
  String header(u"");
  // Held in 64 bits so that the lowest 32-bit value can be negated.
  int64_t shown = value;
  if (shown < 0) {
    shown = -shown;
    header = String(u";");
    // A negative value turns the meaning round: -5 on an effect not marked bad is printed as 5 in
    // the bad font, and on a bad effect in the other.
    bad = !bad;
  }
  DrawNumImage(g, bad ? RESCOM_NUM_SE2 : RESCOM_NUM_SE1, header, shown, multiply ? String(u":") : String(u""),
               F(x + 31), F(y + 7), -1, Graphics::ANCHOR_RIGHT);
}

}  // namespace game
