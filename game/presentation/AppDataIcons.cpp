// Item and skill icons with their backgrounds and marks, the bullet meter
// and the text of a weight.

#include <cstdlib>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Item.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;

namespace {

// Frame f of bank seb of the common set at (x, y).
void Com(AppData& app, Graphics& g, int32_t seb, int32_t f, float x, float y) {
  orvel::ResourceManager& com = presentation::SetAt(app.resCom_);
  // Called only for its check: a missing bank raises here, before anything is drawn from it.
  presentation::BankAt(com, seb);
  com.DrawSeb(g, x, y, seb, f);
}


}  // namespace

// An icon of -1 stands for an empty slot: background frame 0 and no picture. Any other icon gets
// background frame 1.
void AppDataDrawing::DrawIcon(Graphics& g, int32_t x, int32_t y, int32_t icon, bool bg) {
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  if (bg) Com(App(), g, RESCOM_ICON_BG, icon != -1 ? 1 : 0, fx, fy);
  if (icon != -1) Com(App(), g, RESCOM_ICON, icon, fx, fy);
}

// A missing item becomes -1 and so shows as an empty slot.
void AppDataDrawing::DrawIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<ItemData>& item, bool bg) {
  DrawIcon(g, x, y, item ? item->icon_ : -1, bg);
}

void AppDataDrawing::DrawIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Item>& item, bool bg,
                       bool quality) {
  const presentation::LocalFrame local(g, x, y);
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  // The background depends on the item alone, so an item without data or with icon -1 still gets
  // the occupied frame, and nothing on top.
  if (bg) Com(App(), g, RESCOM_ICON_BG, item ? 1 : 0, fx, fy);
  if (!item) return;
  const auto& data = item->GetData();
  const int32_t f = data ? data->icon_ : -1;
  if (f == -1) return;
  const int32_t grade = item->quality_;
  if (quality && grade > 0) {
    // Grades above 0 get a tinted, enlarged copy under the icon, added to what is there. The clip
    // keeps the enlarged copy inside the 14 by 14 icon. The guards undo clip, render mode, blend
    // mode and matrix in reverse order when the block ends, so the plain icon that follows is not
    // affected.
    g.PushClip(fx, fy, 14, 14);
    const sys::ScopeGuard popClip([&g] { g.PopClip(); });
    g.PushRenderMode(Graphics::OP_ADD, 180, 75);
    const sys::ScopeGuard popRender([&g] { g.PopRenderMode(); });
    // Grade 1 has a tint of its own; all higher grades share the other.
    if (grade == 1) {
      g.PushBlendMode(Graphics::BLEND_COLOR, 100, 255, 255, 255);
    } else {
      g.PushBlendMode(Graphics::BLEND_COLOR, 255, 100, 100, 255);
    }
    const sys::ScopeGuard popBlend([&g] { g.PopBlendMode(); });
    // 15 % larger about the icon's centre.
    g.PushMatrix(orvel::Matrix::Scale(1.15f, 1.15f, 7, 7));
    const sys::ScopeGuard popMatrix([&g] { g.PopMatrix(); });
    Com(App(), g, RESCOM_ICON, f, fx, fy);
  }
  Com(App(), g, RESCOM_ICON, f, fx, fy);
  if (quality && grade >= 1) {
    {
      // A second, weaker additive pass over the icon itself. The inner block ends the mode before
      // the number is drawn.
      g.SetRenderMode(Graphics::OP_ADD, 64, 255);
      const sys::ScopeGuard reset([&g] { g.SetRenderMode(); });
      Com(App(), g, RESCOM_ICON, f, fx, fy);
    }
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    const sys::ScopeGuard popMatrix([&g] { g.PopMatrix(); });
    presentation::BankAt(presentation::SetAt(resCom_), RESCOM_NUM18);
    // The grade is written after the ";" prefix at half size, with its bottom on the lower edge of
    // the 14-pixel icon.
    DrawNumImage(g, RESCOM_NUM18, String(u";"), grade, String(u""), fx, fy + 14, 0, Graphics::ANCHOR_BOTTOM);
  }
}

// Picture only: no background, and nothing at all for a missing item.
void AppDataDrawing::DrawItemIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<ItemData>& item,
                           int32_t anchor) {
  if (!item) return;
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  presentation::BankAt(com, RESCOM_ICON);
  com.DrawSebAnchor(g, static_cast<float>(x), static_cast<float>(y), RESCOM_ICON, item->icon_, anchor);
}

// Each round takes 5 pixels and one more closes the row, so max = 3 gives a meter 16 pixels wide
// with its ends at px and px + 15. The anchor is applied to that full size.
void AppDataDrawing::DrawBulletMeter(Graphics& g, int32_t x, int32_t y, int32_t num, int32_t max, int32_t anchor) {
  const presentation::LocalFrame local(g, x, y);
  const auto p = Graphics::GetAnchorPosition(x, y, 5 * max + 1, 5, anchor);
  const int32_t px = p[0];
  const int32_t py = p[1];
  auto piece = [&](int32_t f, int32_t at) {
    Com(App(), g, RESCOM_BULLET_METER, f, static_cast<float>(at), static_cast<float>(py));
  };
  piece(0, px);
  piece(2, px + 5 * max);
  DrawSebRepeat(g, presentation::SetAt(resCom_), px + 1, py, RESCOM_BULLET_METER, 1, 5 * max - 1);
  for (int32_t i = 0; i < max; ++i) {
    // The first round has no divider, as the left end stands there. A divider is lit together with
    // the round to its right: with num = 2 and max = 3, the divider at px + 5 is lit and the one
    // at px + 10 is not.
    if (i >= 1) piece(i < num ? 5 : 3, px + 5 * i);
    piece(i < num ? 6 : 4, px + 5 * i + 1);
  }
}

void AppDataDrawing::DrawIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<SkillData>& skill, int32_t level,
                       bool usable) {
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  // An empty slot never counts as unusable, so it gets neither the cross nor the rings.
  const bool unusable = skill && !usable;
  const bool limited = unusable && skill->IsSing();
  {
    // A limited-use skill that cannot be used is drawn at half strength.
    if (limited) g.PushRenderMode(Graphics::OP_REPL, 128, 0);
    const sys::ScopeGuard popRender([&g, limited] {
      if (limited) g.PopRenderMode();
    });
    if (skill) {
      Com(App(), g, RESCOM_ICON_SKILL, skill->icon_, fx, fy);
    } else {
      Com(App(), g, RESCOM_ICON_BG, 0, fx, fy);
    }
    if (level > 0) {
      // The level badge and its number are drawn at about two thirds of their size. They lie
      // inside the half-strength scope, so they fade with the icon of a limited skill.
      g.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f, 0, 0));
      const sys::ScopeGuard popMatrix([&g] { g.PopMatrix(); });
      Com(App(), g, RESCOM_ICON_LEVEL, 0, fx - 1, fy + 8);
      presentation::BankAt(presentation::SetAt(resCom_), RESCOM_NUM_ICON_LEVEL);
      DrawNumImage(g, RESCOM_NUM_ICON_LEVEL, level, fx + 6, fy + 8, 0, 0);
    }
  }
  if (!unusable) return;
  if (limited) {
    // Drawn after the scope above has ended, so the cross keeps its full strength over the faded
    // icon.
    Com(App(), g, RESCOM_BATSU, 0, fx + 2, fy + 2);
    return;
  }
  // Any other skill that cannot be used pulses in a cyan frame, fading in
  // three rings towards the inside.
  const int32_t a = Util::Easing2(0, 200, 15, FormManager::GetInstance().loopCounter_ % 18, 0);
  // Each ring has three quarters of the strength of the one outside it: 200, 150 and 112 at the
  // peak. The cycle lasts 18 counts but the easing only 15, so counts 15 to 17 lie at or past its
  // end.
  const int32_t a1 = a * 75 / 100;
  const int32_t a2 = a1 * 75 / 100;
  // The colour is not put back afterwards, so later drawing with a colour must set its own.
  g.SetColor(128, 240, 255);
  const struct {
    int32_t inset, alpha;
  } rings[] = {{0, a}, {1, a1}, {2, a2}};
  for (const auto& ring : rings) {
    g.PushRenderMode(Graphics::OP_ADD, ring.alpha, 255 - ring.alpha);
    const sys::ScopeGuard popRender([&g] { g.PopRenderMode(); });
    // Each step inwards takes one pixel off every side: 14, 12 and 10 pixels.
    const auto size = static_cast<float>(14 - 2 * ring.inset);
    g.DrawRect(fx + static_cast<float>(ring.inset), fy + static_cast<float>(ring.inset), size, size);
  }
}

String AppDataDrawing::GetWeight(int32_t weight) {
  // Weights are in tenths, and the sign is written apart because -5 / 10 is 0 and would lose it:
  // -5 gives "-0.5". Widening before llabs keeps the lowest 32-bit value valid too.
  const int64_t a = std::llabs(static_cast<int64_t>(weight));
  const String digits = orvel::JString::ValueOf(a / 10) + u"." + orvel::JString::ValueOf(a % 10);
  return weight < 0 ? String(u"-") + digits : digits;
}

}  // namespace game
