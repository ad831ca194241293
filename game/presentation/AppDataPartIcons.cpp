// Part, weapon, category and technology icons with their marks, the
// magazine style with its gauge, and a part model's picture with its
// bullets.

#include <cstdint>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// Frame f of bank seb of the common set at (x, y).
void Com(AppData& app, Graphics& g, int32_t seb, int32_t f, float x, float y) {
  orvel::ResourceManager& com = presentation::SetAt(app.resCom_);
  // Checks the bank first, so a missing one raises before the draw.
  presentation::BankAt(com, seb);
  com.DrawSeb(g, x, y, seb, f);
}

// The weapon attribute's mark, -1 for none.
int32_t ArmsIcon(const AppData& app, int32_t attribute) {
  // Every way of having no entry, from a negative or too large attribute to an empty table or
  // slot, gives -1, and the callers then draw no mark.
  const auto& table = app.attributeData_;
  if (attribute < 0 || table.IsNull() || attribute >= table.Length() || !table[attribute]) return -1;
  return table[attribute]->armsIcon_;
}

// Half strength for the scope when on.
class HalfStrength {
 public:
  HalfStrength(Graphics& g, bool on) : g_(g), on_(on) {
    if (on_) g_.PushRenderMode(Graphics::OP_REPL, 128, 0);
  }
  ~HalfStrength() { Pop(); }
  // Not copyable, because each copy would pop the one pushed mode again.
  HalfStrength(const HalfStrength&) = delete;
  HalfStrength& operator=(const HalfStrength&) = delete;
  // Ends the half strength early, so that the cross over an unusable part is drawn at full
  // strength. Clearing on_ keeps the destructor from popping a second time, which would take a
  // mode that belongs to someone else.
  void Pop() {
    if (on_) g_.PopRenderMode();
    on_ = false;
  }

 private:
  Graphics& g_;
  bool on_;
};


// A pushed scale matrix for the scope; frames scale about their place.
class Scaled {
 public:
  // The push here is matched by the pop in the destructor, so a Scaled must end before any matrix
  // pushed earlier is popped.
  Scaled(Graphics& g, float s) : g_(g) { g_.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0)); }
  ~Scaled() { g_.PopMatrix(); }
  Scaled(const Scaled&) = delete;
  Scaled& operator=(const Scaled&) = delete;

 private:
  Graphics& g_;
};

}  // namespace

void AppDataDrawing::drawArmsUpMarker(Graphics& g, float x, float y) {
  // Four degrees per loop count: a full turn every 90 counts.
  const int32_t angle = FormManager::GetInstance().loopCounter_ * 4 % 360;
  // The angle comes from the shared loop counter, so all markers turn in step: count 100 gives 400
  // % 360 = 40 degrees.
  g.PushMatrix(orvel::Matrix::Rotate(static_cast<float>(angle), 0, 0));
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  // Offset to the middle of the icon, about which the effect turns.
  Com(App(), g, RESCOM_ARMS_UP_EFFECT, 0, x + 8, y + 8);
}

// Shared by the plain and the magazine style. Badge and number are shrunk, but their places are
// given in unscaled pixels.
void AppDataDrawing::drawIconLevel(Graphics& g, float x, float y, int32_t level) {
  const Scaled scaled(g, 0.67f);
  Com(App(), g, RESCOM_ICON_LEVEL, 0, x - 1, y + 10);
  presentation::BankAt(presentation::SetAt(resCom_), RESCOM_NUM_ICON_LEVEL);
  DrawNumImage(g, RESCOM_NUM_ICON_LEVEL, level, x + 6, y + 10, 0, 0);
}

// One star per quality step, 3.5 pixels apart: quality 3 puts them at x - 2, x + 1.5 and x + 5.
// scale changes the size of the stars, not their spacing.
void AppDataDrawing::drawIconStars(Graphics& g, float x, float y, int32_t quality, float scale) {
  const Scaled scaled(g, scale);
  for (int32_t i = 0; i < quality; ++i) Com(App(), g, RESCOM_STAR, 0, x - 2 + 3.5f * static_cast<float>(i), y + 6);
}

// level and quality are switches of which only the lowest bit counts; the numbers shown come from
// the part itself. Drawing runs from back to front: background, bonus marker, picture, attribute,
// level, stars.
void AppDataDrawing::DrawIcon(Graphics& g, float x, float y, const PartsPtr& parts, bool bg, bool usable, int32_t level,
                       int32_t quality, const AirplanePtr& airplane) {
  HalfStrength half(g, !usable);
  if (bg) Com(App(), g, RESCOM_PARTS_ICON_BG, parts ? parts->GetIconBg() : 0, x, y);
  if (airplane && airplane->IsArmsBonus(parts)) drawArmsUpMarker(g, x, y);
  if (parts) {
    const int32_t icon = parts->GetIcon();
    if (icon != -1) Com(App(), g, RESCOM_PARTS_ICON, icon, x, y);
    // The attribute mark is for weapons only; other parts show none even if an attribute is set.
    if (parts->attribute_ != -1 && parts->IsArms()) {
      const int32_t mark = ArmsIcon(App(), parts->attribute_);
      if (mark != -1) Com(App(), g, RESCOM_ARMS_ATTRIBUTE, mark, x - 1, y);
    }
    if ((level & 1) != 0) drawIconLevel(g, x, y, parts->level_);
    if ((quality & 1) != 0 && parts->quality_ > 0) drawIconStars(g, x, y, parts->quality_, 0.5f);
  }
  if (usable) return;
  // The half strength must end before the cross is drawn. A slot without a part gets no cross,
  // only its dimmed background.
  half.Pop();
  if (parts) Com(App(), g, RESCOM_BATSU, 0, x + 3, y + 3);
}

// Differs from the plain style in that the background is always drawn, from frame 5 on, and that
// any nonzero level shows the badge: a level of 2 shows it here but not in DrawIcon.
void AppDataDrawing::DrawIconMagazine(Graphics& g, int32_t x, int32_t y, const PartsPtr& parts, bool usable, int32_t level,
                               int32_t quality, const AirplanePtr& airplane) {
  const presentation::LocalFrame local(g, x, y);
  HalfStrength half(g, !usable);
  const bool suits = airplane && airplane->IsArmsBonus(parts);
  // The weapon bonus comes first and replaces the part's own background with frame 7; an empty
  // slot uses frame 5.
  const int32_t bgFrame = suits ? 7 : parts ? parts->GetIconBg() + 5 : 5;
  Com(App(), g, RESCOM_PARTS_ICON_BG, bgFrame, F(x), F(y));
  if (suits) drawArmsUpMarker(g, F(x), F(y));
  if (parts) {
    const int32_t icon = parts->GetIcon();
    if (icon != -1) Com(App(), g, RESCOM_PARTS_ICON, icon, F(x), F(y));
    if (parts->attribute_ != -1 && parts->IsArms()) {
      const int32_t mark = ArmsIcon(App(), parts->attribute_);
      if (mark != -1) Com(App(), g, RESCOM_ARMS_ATTRIBUTE, mark, F(x), F(y));
    }
    if (level != 0) drawIconLevel(g, F(x), F(y), parts->level_);
    if ((quality & 1) != 0 && parts->quality_ > 0) drawIconStars(g, F(x), F(y), parts->quality_, 0.34f);
    Com(App(), g, RESCOM_MAGA_GAUGE, 0, F(x + 16), F(y + 1));
    const int32_t c = parts->GetSpeck(PartsData::SPECK_COUNT);
    const int32_t m = parts->GetUseMax();
    const int32_t n = parts->useNum_;
    // Up to 6 rounds are shown singly, stacked upwards 2 pixels apart from y + 12, so the sixth is
    // at y + 2. There is one mark for each of the m usable places, and the lowest n are drawn as
    // loaded.
    if (c <= 6) {
      for (int32_t i = 0; i < m; ++i) Com(App(), g, RESCOM_MAGA_GAUGE, i < n ? 1 : 2, F(x + 17), F(y + 12 - 2 * i));
    } else {
      // Long magazines show as bars: the size in magenta, the load in green.
      if (m >= 1) {
        // Both bars are scaled against c, stand on y + 14 and reach 12 pixels when their amount
        // equals c. As c is at least 7 here, the range c - 1 is never zero.
        const int32_t hm = orvel::Graph::Easing(1, 12, c - 1, m - 1, 0);
        g.SetColor(239, 44, 196);
        g.FillRect(F(x + 17), F(y + 14 - hm), 2, F(hm));
      }
      if (n >= 1) {
        // Painted after the size bar in the same column, so the magenta left visible above the
        // green is the empty part of the magazine.
        const int32_t hn = orvel::Graph::Easing(1, 12, c - 1, n - 1, 0);
        g.SetColor(20, 250, 0);
        g.FillRect(F(x + 17), F(y + 14 - hn), 2, F(hn));
      }
    }
  }
  if (usable) return;
  half.Pop();
  if (parts) Com(App(), g, RESCOM_BATSU, 0, F(x + 3), F(y + 3));
}

// For a part's data, not an owned part: the attribute is passed in, and there is no level, quality
// or usable state to show. The aircraft argument is ignored.
void AppDataDrawing::DrawIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& parts, bool bg,
                       int32_t attribute, const AirplanePtr&) {
  if (bg) Com(App(), g, RESCOM_PARTS_ICON_BG, parts ? parts->GetIconBg() : 0, F(x), F(y));
  // Comes after the background, so an empty slot still shows its frame.
  if (!parts || parts->GetIcon() == -1) return;
  Com(App(), g, RESCOM_PARTS_ICON, parts->GetIcon(), F(x), F(y));
  if (attribute == -1 || !parts->IsArms()) return;
  const int32_t mark = ArmsIcon(App(), attribute);
  if (mark != -1) Com(App(), g, RESCOM_ARMS_ATTRIBUTE, mark, F(x), F(y));
}

void AppDataDrawing::DrawIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsCategoryData>& category,
                       const AirplanePtr&) {
  // No category is drawn as an empty slot, using background frame 0.
  if (!category) {
    Com(App(), g, RESCOM_PARTS_ICON_BG, 0, F(x), F(y));
    return;
  }
  Com(App(), g, RESCOM_PARTS_ICON_BG, category->GetIconBg(), F(x), F(y));
  if (category->icon_ != -1) Com(App(), g, RESCOM_PARTS_ICON, category->icon_, F(x), F(y));
}

void AppDataDrawing::DrawIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<TechnologyData>& tech) {
  if (!tech) return;
  Com(App(), g, RESCOM_ICON, tech->icon_, F(x), F(y));
  if (tech->level_ >= 1) return;
  // Not yet learnt: dimmed; the colour stays set.
  g.SetColor(0, 0, 0, 64);
  // Covers the 26 by 18 pixels of the icon, so it has to follow the picture.
  g.FillRect(F(x), F(y), 26, 18);
}

// rect holds the left, top, width and height of the model's visible area. The anchor is applied to
// its size, and its corner is then subtracted: with a corner of (4, 6) and an anchored position of
// (100, 50) the origin lies at (96, 44). With a missing or short rect all four count as 0.
void AppDataDrawing::DrawParts(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& parts, int32_t anchor) {
  if (!parts) return;
  const auto& rect = parts->rect_;
  const int32_t rx = rect.IsNull() || rect.Length() < 4 ? 0 : rect[0];
  const int32_t ry = rect.IsNull() || rect.Length() < 4 ? 0 : rect[1];
  const int32_t rw = rect.IsNull() || rect.Length() < 4 ? 0 : rect[2];
  const int32_t rh = rect.IsNull() || rect.Length() < 4 ? 0 : rect[3];
  const auto p = Graphics::GetAnchorPosition(x, y, rw, rh, anchor);
  const int32_t ox = p[0] - rx;
  const int32_t oy = p[1] - ry;
  // The bullets lie under the picture.
  const auto bullet = parts->GetBullet();
  if (bullet && parts->showBulletAlways_ && !parts->bulletPoints_.IsNull()) {
    orvel::ResourceManager& bullets = presentation::SetAt(resBullet_);
    presentation::BankAt(bullets, bullet->sebNo_);
    // A frame of -1 stands for no particular frame and falls back to the first.
    const int32_t frame = bullet->frame_ == -1 ? 0 : bullet->frame_;
    for (int32_t i = 0; i < parts->bulletPoints_.Length(); ++i) {
      const auto& point = parts->bulletPoints_[i];
      // Points are measured from the picture's origin. Without a picture, or for an incomplete
      // point, the bullet is drawn at the origin instead of being left out.
      const bool placed = parts->image_ != -1 && !point.IsNull() && point.Length() >= 2;
      const int32_t bx = placed ? ox + point[0] : ox;
      const int32_t by = placed ? oy + point[1] : oy;
      bullets.DrawSeb(g, F(bx), F(by), bullet->sebNo_, frame);
    }
  }
  // Tested only after the bullets, so a model without a picture can still show them.
  if (parts->image_ == -1) return;
  orvel::ResourceManager& pictures = presentation::SetAt(resParts_);
  presentation::BankAt(pictures, parts->image_);
  pictures.DrawSeb(g, F(ox), F(oy), parts->image_);
}

}  // namespace game
