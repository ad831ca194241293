// Drawing a battle unit: the draw records it appends to a depth list, its
// projection in perspective views, visibility, the silhouette flash, the
// emblem, the shadow's fade and the anchor of its speech balloon.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/BulletData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Turns a fighter into draw records in a depth list. Render decides between a plain drawing and
// one in perspective, where it swaps projected values into the position and scale fields for the
// length of the call, and both ways end in renderFlat. That registers the fighter with the app,
// because records name it by its index, then adds shadow, body layers and, for aircraft, the
// mounted parts, scorch marks and pilot's aura. The body layers start a depth range that the parts
// widen, and what must lie in front is placed by it, so the order of these steps matters.
float F(int32_t v) { return static_cast<float>(v); }
int32_t I(float v) { return sys::ToInt(v); }

// Common-bank animations the unit draws with.
constexpr int32_t RESCOM_SCORCH = 52;
constexpr int32_t RESCOM_NOZZLE_FLAME = 59;
constexpr int32_t RESCOM_ENGINE_GLOW = 60;
constexpr int32_t RESCOM_CREATURE_SHADOW = 87;
constexpr int32_t RESCOM_CREATURE_SHADOW_SIZE = 91;
constexpr int32_t RESCOM_AURA = 156;
constexpr int32_t RESCOM_TOKEN_SHADOW = 185;
// Added on top of an alpha of 0 to 255, so 200 becomes 2200. The creature shadow takes alpha_
// modulo 1000 and so drops such a part.
constexpr int32_t ALPHA_ADDITIVE = 2000;
constexpr int32_t PROPELLER_STOPPED = 3;

// Packs a layer range into one number with the low byte left 0: layers 2 to 5 give 2 * 65536 + 5 *
// 256 = 132352.
int32_t Layers(int32_t first, int32_t last) { return first << 16 | last << 8; }

// The image id of a sprite row, -1 for an empty layer.
int32_t TexOf(const IntArray& row) { return row.IsNull() ? -1 : row[orvel::Seb::SP_TEX_ID]; }

}  // namespace

bool Fighter::IsVisible() const {
  if (state_ == STATE_DEAD || state_ == STATE_LEAVE || state_ == STATE_ESCAPE || !visible_) return false;
  if (const auto unit = unit_.lock(); unit && unit->fighter_) {
    // The defence state is read from the unit's own fighter, which may be a different object from
    // the one being drawn.
    const Fighter& body = *unit->fighter_;
    if (body.defenseMode_ == DEFENSEMODE_INVALID && body.defenseEffectFrame_ > 6) return false;
  }
  return alpha_ > 0;
}

std::optional<std::array<int32_t, 2>> Fighter::GetEmblem() const {
  if (creature_ || !airplane_) return std::nullopt;
  // A preview wins over the emblems of pilot and leader.
  if (emblemPreview_) return emblemPreview_;
  // A registered aircraft that is empty or flown by a special pilot shows the leader's emblem, or
  // none if there is no leader.
  if (airplane_->IsRegist() && (!pilot_ || pilot_->type_ == Character::TYPE_SPECIAL)) {
    if (const auto leader = AppData::GetInstance().GetLeader()) return leader->GetEmblem();
    return std::nullopt;
  }
  if (!pilot_) return std::nullopt;
  return pilot_->GetEmblem();
}

// Gives -1 without a pilot or when the pilot's aura is of another type.
int32_t Fighter::GetUseAuraLevel(int32_t useAuraType) const {
  return pilot_ && pilot_->useAuraType_ == useAuraType ? pilot_->useAuraLevel_ : -1;
}

// The shadow is strongest, 128, at height 0 and is gone at height 200.
int32_t Fighter::GetShadowAlpha(int32_t h) { return orvel::Graph::Easing(128, 0, 200, h, 0); }

void Fighter::SetSilhouette(int32_t color, int32_t length, const sys::Array<int32_t>& alpha, bool blend) {
  // Setting a silhouette starts its run afresh, even if one is still showing. A null alpha list
  // means full strength throughout.
  silhouetteFrame_ = 0;
  silhouetteLength_ = length;
  silhouetteColor_ = color;
  silhouetteAlpha_ = alpha.IsNull() ? sys::Array<int32_t>{255} : alpha;
  silhouetteBlend_ = blend;
  silhouette_ = true;
}

int32_t Fighter::GetSilhouetteBlendColor() const {
  if (!silhouette_) return 0;
  const auto& a = silhouetteAlpha_;
  const int32_t n = a.IsNull() ? 0 : a.Length();
  int32_t f = 0;
  if (n >= 3) {
    // Three values make a rise and a fall. The second half takes the odd frame: a length of 7
    // splits into 3 and 4.
    const int32_t half = silhouetteLength_ / 2;
    f = silhouetteFrame_ < half
            ? orvel::Graph::Easing(a[0], a[1], half, silhouetteFrame_, 0)
            : orvel::Graph::Easing(a[1], a[2], silhouetteLength_ - half, silhouetteFrame_ - half, 0);
  } else if (n == 2) {
    f = orvel::Graph::Easing(a[0], a[1], silhouetteLength_, silhouetteFrame_, 0);
  } else if (n == 1) {
    f = a[0];
  }
  // The curve value is scaled by the colour's own top byte: 128 with a top byte of 255 stays 128.
  // The clamp keeps the result within one byte before it is shifted back to the top.
  const int32_t strength = std::clamp(f * ((silhouetteColor_ >> 24) & 0xff) / 255, 0, 255);
  return static_cast<int32_t>(static_cast<uint32_t>(strength) << 24 |
                              (static_cast<uint32_t>(silhouetteColor_) & 0xffffffu));
}

void Fighter::Render(int32_t ofsX, int32_t ofsY, int32_t zlist) {
  if (!IsVisible()) return;
  const auto view = GetViewport();
  // Tokens are drawn flat even in a perspective view.
  if (!view || !view->perspective_ || token_) {
    renderFlat(ofsX, ofsY, zlist);
    return;
  }
  const float keepX = x_, keepY = y_, keepH = h_;
  const int32_t keepScale = scale_;
  // The projected values are only for drawing. The guard puts the field values back on each way
  // out, including the early return below and an exception.
  const sys::ScopeGuard restore([&] {
    x_ = keepX;
    y_ = keepY;
    h_ = keepH;
    scale_ = keepScale;
  });
  const AppData& app = AppData::GetInstance();
  const float cx = view->camera_[0], cy = view->camera_[1], ch = view->camera_[2];
  const float dx = x_ - cx, dy = y_ - cy, dh = h_ - ch;
  const auto r = GetRenderRect(scale_);
  // The width on screen is the distance between the projected left and right edges of the picture.
  const float w = app.GetPerspectivePoint(dx + F(r[0] + r[2]), dh, dy, 0, 0, 0)[0] -
                  app.GetPerspectivePoint(dx + F(r[0]), dh, dy, 0, 0, 0)[0];
  // Scale in percent: a picture 80 wide that projects to 60 gives 75. Below 1 percent nothing is
  // drawn.
  const int32_t p = sys::Div(I(w) * 100, r[2]);
  if (p < 1) return;
  auto& last = perspectiveLast_;
  // How far the unit has moved against the camera since the last drawing. The old offsets were
  // stored as whole numbers, so these must be taken before they are overwritten.
  const float a0 = std::fabs(dx - F(last[0])), a1 = std::fabs(dy - F(last[1])), a2 = std::fabs(dh - F(last[2]));
  last[0] = I(dx);
  last[1] = I(dy);
  last[2] = I(dh);
  int32_t scale = p;
  // Level with the camera's depth the unit is drawn at exactly full size, free of rounding in the
  // projection.
  if (dy == 0) {
    scale = 100;
  } else if (a1 < 1 && std::abs(last[6] - p) <= 4) {
    scale = last[6];
  }
  last[6] = scale;
  scale_ = scale;
  const auto q = app.GetPerspectivePoint(dx, dh, dy, 0, 0, 0);
  x_ = cx + q[0];
  // renderFlat draws at y_ - h_, so h_ is chosen to make that difference equal cy - ch + q[1], the
  // projected line. y_ itself stays unchanged.
  h_ = ch + (y_ - q[1] - cy);
  // If the unit hardly moved and the new place is less than a pixel away, the last whole position
  // is used again, which stops trembling from rounding.
  if (a0 < 1 && a1 < 1 && std::fabs(F(last[3]) - x_) < 1) x_ = F(last[3]);
  if (a1 < 1 && a2 < 1 && std::fabs(F(last[5]) - h_) < 1) h_ = F(last[5]);
  last[3] = I(x_);
  last[4] = I(y_);
  last[5] = I(h_);
  renderFlat(ofsX, ofsY, zlist);
}

void Fighter::renderFlat(int32_t ofsX, int32_t ofsY, int32_t zlist) {
  AppData& app = AppData::GetInstance();
  const auto o = GetCoordOffset();
  const auto s = GetShakeOffset();
  const int32_t d = GetDepth();
  auto it = std::find_if(app.fighters_.begin(), app.fighters_.end(),
                         [this](const FighterPtr& f) { return f.get() == this; });
  // Draw records carry an index into app.fighters_, so a fighter not yet listed is added. The list
  // shares ownership, hence the exception for one that no shared pointer holds.
  if (it == app.fighters_.end()) {
    auto self = weak_from_this().lock();
    if (!self) throw sys::InvalidOperationException(u"the fighter is not held by a shared pointer");
    app.fighters_.push_back(std::move(self));
    // push_back may move the list's storage, so the iterator is taken anew.
    it = app.fighters_.end() - 1;
  }
  const auto id = static_cast<int32_t>(it - app.fighters_.begin());
  const int32_t blend = GetSilhouetteBlendColor();
  const float rotate = GetRenderRotate();
  // A negative scale mirrors the picture.
  const int32_t scaleX = flip_ ? -scale_ : scale_;
  int32_t scaleY = scale_;
  const int32_t X = ofsX + I(x_) + o[0] + s[0];
  const int32_t Y = o[1] + ofsY + I(y_) + s[1] - I(h_) - s[2];
  // Leaves out the height, so the shadow stays on the ground while the body rises.
  const int32_t Yg = ofsY + I(y_);
  const auto pattern = GetShapePattern();
  if (!pattern) return;
  // A shadow of 100 percent fits a body 29 wide. A width of 58 at scale 50 gives 29 and so 100; at
  // scale 100 it gives 200.
  const int32_t tokenShadowScale = ((*pattern->renderRect_)[2] * scale_ / 100 * 100) / 29;

  auto bodyGroups = [&](const std::shared_ptr<orvel::Seb>& seb, int32_t frame) {
    // The range starts inverted, so the first layer group sets both ends. Without an animation it
    // stays inverted until aircraft points widen it.
    depthBack_ = 2147483647;
    depthFront_ = -2147483647 - 1;
    if (!seb) return;
    const auto infos = seb->GetDepthInfo(frame, 200, 0);
    for (int32_t i = 0; !infos.IsNull() && i < infos.Length(); ++i) {
      const auto& info = infos[i];
      if (!info) continue;
      const int32_t depth = info->depth + d;
      // Each depth group becomes its own record holding just its layers, so that mounted parts can
      // sort between them.
      app.InsertGameObject(zlist, AppData::GOBJTYPE_FIGHTER, id, depth, 0, frame, X, Y, 0,
                           Layers(info->start, info->GetLast()), scaleX, scaleY, rotate, 0, 0, alpha_, blend);
      depthBack_ = std::min(depthBack_, depth);
      depthFront_ = std::max(depthFront_, depth);
    }
  };

  if (creature_) {
    if (shadow_) {
      if (token_) {
        app.InsertGameObject(zlist, AppData::GOBJTYPE_COM, id, d - 1000, RESCOM_TOKEN_SHADOW, 0, X, Yg, 0, -1,
                             tokenShadowScale, tokenShadowScale, 0, 0, 0, 64, blend);
      } else if (creature_->shadowImage_ != -1) {
        int32_t g = 100;
        if (creature_->shadowWidth_ >= 1) {
          int32_t width = 0;
          const auto& com = app.resCom_;
          if (com && !com->seb.IsNull() && RESCOM_CREATURE_SHADOW_SIZE < com->seb.Length() &&
              com->seb[RESCOM_CREATURE_SHADOW_SIZE]) {
            width = com->seb[RESCOM_CREATURE_SHADOW_SIZE]->GetBRect(creature_->shadowImage_).Width;
          }
          // Stretches the shadow picture to the width wanted: 60 wanted over 40 drawn gives 150
          // percent. A wanted width below 1 leaves it at 100.
          g = sys::Div(creature_->shadowWidth_ * 100, width);
        }
        // The shadow fades with the body at about half strength: an alpha of 255 gives 128. The
        // large depth offset puts it far behind the body.
        app.InsertGameObject(zlist, AppData::GOBJTYPE_COM, id, d - 100000, RESCOM_CREATURE_SHADOW,
                             creature_->shadowImage_, X, Yg, 0, -1, scaleX * g / 100, scaleY * g / 100, 0, 0, 0,
                             sys::Mod(alpha_, 1000) * 128 / 255, blend);
      }
    }
    bodyGroups(creature_->GetSeb(), GetRenderFrame());
    // Creatures have no mounted parts, scorch marks or pilot's aura to draw.
    return;
  }
  if (!airplane_) return;
  const auto seb = airplane_->GetSeb();
  const auto& data = airplane_->GetRenderData();
  // The pattern may turn the aircraft upside down, on top of any mirroring through flip_. The
  // token shadow uses its own scale and is not affected.
  if (pattern->flip_) scaleY = -scaleY;
  if (shadow_) {
    if (token_) {
      app.InsertGameObject(zlist, AppData::GOBJTYPE_COM, id, d - 1000, RESCOM_TOKEN_SHADOW, 0, ofsX + I(x_), Yg, 0,
                           -1, tokenShadowScale, tokenShadowScale, 0, 0, 0, 64, blend);
    } else if (const int32_t frame = airplane_->GetShadowFrame(pattern_); frame != -1 && data) {
      const auto& cells = data->shadow_;
      const int32_t c1 = !cells.IsNull() && cells.Length() > 1 ? cells[1] : 0;
      const int32_t c2 = !cells.IsNull() && cells.Length() > 2 ? cells[2] : 0;
      int32_t dx = scaleX * c1 / 100;
      // The offset is stored for the direction the aircraft was drawn in, so it is mirrored when
      // the unit faces the other way.
      if (data->dir_ != dir_) dx = -dx;
      int32_t layer = 0;
      if (seb) {
        const auto& sprites = seb->GetSprites(frame);
        for (int32_t l = 0; !sprites.IsNull() && l < sprites.Length(); ++l) {
          // Picks the first layer whose image id is above 99; if none is, layer 0 is used.
          if (TexOf(sprites[l]) > 99) {
            layer = l;
            break;
          }
        }
      }
      app.InsertGameObject(zlist, AppData::GOBJTYPE_FIGHTER_SHADOW, id, d - 100000, 0, frame, X + dx,
                           Yg + scaleY * c2 / 100, 0, layer, scaleX, scaleY, 0, 0, 0, 255, blend);
    }
  }
  bodyGroups(seb, pattern->frame_);
  // Follows bodyGroups, which would otherwise reset the depth range these points widen. The scorch
  // marks and aura after it need the finished range.
  renderAircraftPoints(zlist, id, d, X, Y, scaleX, scaleY, blend);
  const float prot = GetPartsRenderRotate();
  for (const auto& scorch : airplane_->GetScorchingList()) {
    app.InsertGameObject(zlist, AppData::GOBJTYPE_COM, id, GetFrontDepth(0) - 15, RESCOM_SCORCH, scorch[1], X, Y, 0,
                         -1, scaleX, scaleY, prot, scorch[2], scorch[3], alpha_, blend);
  }
  // The aura has to lie over the aircraft but behind the pilot. The layers with image 0 or 1 are
  // therefore found, and after the aura they are drawn a second time 100 nearer.
  if (pilot_ && pilot_->useAuraType_ == Character::USEAURA_BATTLE && pilot_->useAuraLevel_ != -1 && seb) {
    const auto& sprites = seb->GetSprites(pattern->frame_);
    int32_t first = -1, last = -1, head = -1;
    bool body = false;
    for (int32_t l = 0; !sprites.IsNull() && l < sprites.Length(); ++l) {
      const int32_t tex = TexOf(sprites[l]);
      if (tex != 0 && tex != 1) continue;
      if (first == -1) first = l;
      last = l;
      if (tex == 0) head = l;
      if (tex == 1) body = true;
    }
    // Without a layer of image 0 there is nothing to centre the aura on, so it is left out.
    if (head != -1) {
      const auto& h = sprites[head];
      const int32_t lx = h[orvel::Seb::SP_TRANS_X] + h[orvel::Seb::SP_W] / 2;
      // Centred on the head sprite and moved down a little, further when a layer of image 1 is
      // drawn too.
      const int32_t ly = h[orvel::Seb::SP_TRANS_Y] + h[orvel::Seb::SP_H] / 2 + (body ? 6 : 4);
      // Two pictures per level, changed every second aura frame: level 3 runs 66, 66, 67, 67.
      const int32_t frame = 60 + 2 * pilot_->useAuraLevel_ + sys::Mod(pilot_->useAuraFrame_ / 2, 2);
      app.InsertGameObject(zlist, AppData::GOBJTYPE_COM, id, depthFront_, RESCOM_AURA, frame, X, Y, 0, -1, scaleX,
                           scaleY, rotate, lx, ly, 255, blend);
      app.InsertGameObject(zlist, AppData::GOBJTYPE_FIGHTER, id, depthFront_ + 100, 0, pattern->frame_, X, Y, 0,
                           Layers(first, last), scaleX, scaleY, rotate, 0, 0, alpha_, blend);
    }
  }
}

// Draws what is fixed to the aircraft's points: emblems, nozzle flames, and pylons and rails with
// their bullets. Parts and points are parallel lists by type, group and place; each loop stops at
// the shorter one, so a mismatch draws less and never reads past an end.
void Fighter::renderAircraftPoints(int32_t zlist, int32_t id, int32_t d, int32_t X, int32_t Y, int32_t scaleX,
                                   int32_t scaleY, int32_t blend) {
  AppData& app = AppData::GetInstance();
  const auto pattern = GetShapePattern();
  const auto& data = airplane_->GetRenderData();
  const auto emblem = GetEmblem();
  const float prot = GetPartsRenderRotate();
  const bool fixedLeg = data && (data->flag_ & AirplaneData::FLAG_FIXED_LEG) != 0;
  const bool jet = data && data->drive_ == AirplaneData::DRIVE_JET;
  for (int32_t i = 0; i < ShapePoint::TYPE_END; ++i) {
    const auto& sets = shapeParts_[static_cast<size_t>(i)];
    const auto& groups = (*pattern->points_)[static_cast<size_t>(i)];
    for (size_t j = 0; j < sets.size() && j < groups.size(); ++j) {
      for (size_t k = 0; k < sets[j].size() && k < groups[j].size(); ++k) {
        const auto& point = groups[j][k];
        if (!point) continue;
        const auto& part = sets[j][k];
        const auto record = part ? part->GetData() : nullptr;
        const int32_t o = d + point->GetDepth(*pattern);
        // Widens the range even for a point that ends up drawing nothing.
        depthBack_ = std::min(depthBack_, o);
        depthFront_ = std::max(depthFront_, o);
        // Points move with the subduction unless the undercarriage is fixed.
        const int32_t y = Y + (fixedLeg ? 0 : subduction_);
        const auto& frames = shapeFrame_[static_cast<size_t>(i)];
        // -1 when no animation runs at this point. A nozzle then shows its plain glow instead of
        // the flame, while a pylon or rail is drawn here only in that case.
        const int32_t t = j < frames.size() && k < frames[j].size() ? frames[j][k] : -1;
        const auto local = point->GetOffset(record.get());
        const int32_t lx = local[0], ly = local[1];
        switch (i) {
          case ShapePoint::TYPE_EMBLEM: {
            const auto& opt = point->option_;
            if (!emblem || opt.IsNull() || opt.Length() < ShapePoint::OPTEMBLEM_END) break;
            // The first option picks one of the emblem's two images, so other values would read
            // outside the array.
            if (opt[0] < 0 || opt[0] > 1) break;
            const int32_t image = (*emblem)[static_cast<size_t>(opt[0])];
            if (image == -1) break;
            // Unlike the other records, this one carries the emblem image in place of the
            // fighter's index, with the point's options packed into the next numbers.
            app.InsertGameObject(zlist, AppData::GOBJTYPE_EMBLEM, image, o, opt[1] | opt[0] << 8,
                                 opt[2] << 16 | opt[3] << 8 | opt[4], X, y, 0, -1, scaleX, scaleY, prot, lx, ly,
                                 alpha_, blend);
            break;
          }
          case ShapePoint::TYPE_NOZZLE:
            if (token_) {
              if (jet) {
                app.InsertGameObject(zlist, AppData::GOBJTYPE_COM, id, o, RESCOM_ENGINE_GLOW, 2, X, y, 0, -1, scaleX,
                                     scaleY, prot, lx, ly, 255, blend);
              }
            } else if (t != -1) {
              app.InsertGameObject(zlist, AppData::GOBJTYPE_AFTERBURNER, id, o, RESCOM_NOZZLE_FLAME, t, X, y, 0, -1,
                                   scaleX, scaleY, prot, lx, ly, 255, blend);
            } else if (jet && propeller_ != PROPELLER_STOPPED) {
              const int32_t e = orvel::Graph::Easing(0, speed_ > 0 ? 255 : 180, 100, propellerSpeed_, -80);
              // The glow dims by 40 on each odd propeller_ value, which makes it flicker: a full
              // 255 alternates with 215, sent as 2255 and 2215.
              const int32_t alpha = std::clamp(e - sys::Mod(propeller_, 2) * 40, 0, 255) + ALPHA_ADDITIVE;
              app.InsertGameObject(zlist, AppData::GOBJTYPE_COM, id, o, RESCOM_ENGINE_GLOW, speed_ > 0 ? 1 : 0, X, y,
                                   0, -1, scaleX, scaleY, prot, lx, ly, alpha, blend);
            }
            break;
          case ShapePoint::TYPE_PYLON:
          case ShapePoint::TYPE_RAIL: {
            if (!record || t != -1) break;
            const bool image = record->image_ != -1;
            if (image) {
              app.InsertGameObject(zlist, AppData::GOBJTYPE_PARTS, id, o, record->image_, 0, X, y, 0, -1, scaleX,
                                   scaleY, prot, lx, ly, alpha_, blend);
            }
            const auto bullet = record->GetBullet();
            // Hanging bullets are shown only for parts that ask for it, even if the part has no
            // picture of its own.
            if (!bullet || !record->showBulletAlways_) break;
            const auto& loaded = shapeLoaded_[static_cast<size_t>(i)];
            const auto& reload = shapeReload_[static_cast<size_t>(i)];
            if (j >= loaded.size() || k >= loaded[j].size()) break;
            for (size_t b = 0; b < loaded[j][k].size(); ++b) {
              // An empty place draws no bullet; a missing reload counter is taken as 0, fully in
              // place.
              if (loaded[j][k][b] <= 0) continue;
              const int32_t v = j < reload.size() && k < reload[j].size() && b < reload[j][k].size() ? reload[j][k][b] : 0;
              if (v > 3) continue;
              const auto at = point->GetBulletOffset(record.get(), static_cast<int32_t>(b));
              // A reloaded bullet is hidden while its counter is above 3, then slides in: offset
              // -4 at 3, closing to 0 when the counter runs out.
              const int32_t slide = v > 0 ? orvel::Graph::Easing(-4, 0, 3, 3 - v, 0) : 0;
              // With a pylon picture the first bullet lies 9 behind it and each further one a step
              // nearer; without one they share the point's depth.
              app.InsertGameObject(zlist, AppData::GOBJTYPE_BULLET, id,
                                   image ? o + static_cast<int32_t>(b) - 9 : o, bullet->sebNo_,
                                   bullet->frame_ == -1 ? 0 : bullet->frame_, X, y, 0, -1, scaleX, scaleY, prot,
                                   at[0] + slide, at[1], alpha_, blend);
            }
            break;
          }
          default:
            break;
        }
      }
    }
  }
}

// Projects the unit as Render does, but changes no field and skips the steadying against earlier
// frames, so the result may differ from the drawn picture by a small amount. Empty without a view
// or below 1 percent.
std::optional<std::array<int32_t, 4>> Fighter::GetPerspectiveRect() {
  const auto view = GetViewport();
  if (!view) return std::nullopt;
  const AppData& app = AppData::GetInstance();
  const float cx = view->camera_[0], cy = view->camera_[1], ch = view->camera_[2];
  const float dx = x_ - cx, dy = y_ - cy, dh = h_ - ch;
  const auto r = GetRenderRect(scale_);
  const float w = app.GetPerspectivePoint(dx + F(r[0] + r[2]), dh, dy, 0, 0, 0)[0] -
                  app.GetPerspectivePoint(dx + F(r[0]), dh, dy, 0, 0, 0)[0];
  const int32_t p = sys::Div(I(w) * 100, r[2]);
  if (p < 1) return std::nullopt;
  const auto q = app.GetPerspectivePoint(dx, dh, dy, 0, 0, 0);
  // Full size at the camera's own depth, the same rule as in Render.
  auto out = GetRenderRect(dy == 0 ? 100 : p);
  out[0] += I(cx + q[0]);
  // y_ cancels out, leaving cy - ch + q[1], the line on which Render draws.
  out[1] += I(y_ - (ch + y_ - q[1] - cy));
  return out;
}

std::array<int32_t, 3> Fighter::GetFukidashiPosition() {
  std::array<int32_t, 3> at{};
  if (const auto hp = GetHeadPosition()) {
    // The third value is a height, so the head's downward image offset is subtracted; 8 lifts the
    // balloon clear of it.
    at = {(*hp)[0] + I(x_), I(y_), I(h_) + 8 - (*hp)[1]};
  } else {
    const auto r = GetRenderRect();
    // Without a head the middle of the picture's top edge serves, until the pattern's face point
    // replaces it below.
    at = {r[0] + I(x_) + r[2] / 2, I(y_), I(h_) + 8 - r[1]};
    const auto pattern = GetShapePattern();
    // Every pattern carries a face point.
    if (pattern) {
      const auto fp = GetLocalPoint(pattern->face_[0], pattern->face_[1] - 4);
      at = {fp[0] + I(x_), I(y_), I(h_) + 8 - fp[1]};
    }
  }
  // Makes room for the aura drawn around the pilot's head.
  if (pilot_ && pilot_->useAuraType_ == Character::USEAURA_BATTLE) at[2] += 5;
  return at;
}

}  // namespace game
