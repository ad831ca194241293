// Rendering an effect tree in the view it belongs to: each visible image
// becomes one record of type 24 in depth list 0, projected through the
// view's camera in a perspective view unless the node is flat (FLAG_2D).

#include <algorithm>
#include <memory>

#include "engine/sys/IntMath.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/EffectData.h"
#include "game/model/Effect.h"

namespace game {

// Turns an effect tree into depth-sorted records, parents before children. The overload with a
// view filters by view, life and delay and refreshes the world transform once at the root; the
// recursive one relies on that transform and checks only visibility. Draw does the whole round
// itself: it clears the list, fills, sorts and draws it, so records already in that list are lost.
void Effect::Render(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY) {
  if (!alive_ || view_ != view || delay_ > 0) return;
  UpdateWorldTransform();
  Render(ofsX, ofsY);
}

// Returning here hides the children as well, since they are visited at the end.
void Effect::Render(int32_t ofsX, int32_t ofsY) {
  if (!visible_) return;
  if (!image_.IsNull()) {
    AppData& app = AppData::GetInstance();
    int32_t isx = sys::ToInt(wtScaleX_ + 0.1f), isy = sys::ToInt(wtScaleY_ + 0.1f);
    int32_t x = sys::ToInt(wtX_), y = sys::ToInt(wtY_), h = sys::ToInt(wtH_);
    if (view_ && view_->perspective_ && !Check(EffectData::FLAG_2D)) {
      const auto& cam = view_->camera_;
      const auto r = app.GetPerspectiveRender(static_cast<float>(x), static_cast<float>(y), static_cast<float>(h),
                                              cam[Viewport::CAM_X], cam[Viewport::CAM_Y], cam[Viewport::CAM_H]);
      // r[3] is a percentage: at 50 a scale of 80 becomes 40. At 1 or less the node is dropped
      // together with its children.
      if (r[3] <= 1) return;
      x = sys::ToInt(r[0]);
      y = sys::ToInt(r[1]);
      h = sys::ToInt(r[2]);
      isx = sys::ToInt(static_cast<float>(isx) * r[3] / 100.0f);
      isy = sys::ToInt(static_cast<float>(isy) * r[3] / 100.0f);
    }
    // Taken before the push, so it is the position this node is about to get; the record refers to
    // the node by that index.
    const auto index = static_cast<int32_t>(app.effectObjectBuffer_.size());
    app.effectObjectBuffer_.push_back(shared_from_this());
    int32_t alpha = std::clamp(sys::ToInt(param_[PARAM_ALPHA] + 0.1f), 0, 255);
    // Plain alpha ends at 255, so the added 2000 marks additive blending without losing the value:
    // 255 becomes 2255.
    if (alphaBlend_ == EffectData::BLEND_ADD) alpha += 2000;
    float rotation = 0;
    if (image_[0] == EffectData::IMGTYPE_SEB) {
      rotation = Util::AdjustAngle(wtRotate_);
      const int32_t base = Util::AdjustAngle(sys::ToInt(baseRotate_));
      if (base % 180 != 0) {
        const float theta = Util::AdjustAngle(rotation + static_cast<float>(base));
        // Base and turned angle lie on opposite sides of 180, so the image is mirrored instead of
        // turned over. Base 90 with rotation 120 gives theta 210 and flips isx; with rotation 30
        // theta is 120 and nothing changes.
        if ((base < 180 && theta > 180) || (base > 180 && theta < 180)) {
          isx = -isx;
          rotation = theta - static_cast<float>(Util::AdjustAngle(-base));
        }
      }
    } else {
      // Other image types ignore scale, perspective size and rotation; only their position is
      // projected.
      isx = isy = 100;
    }
    app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_EFFECT_OBJECT, index, wtDepth_, -1, frame_,
                         ofsX + x, ofsY + y - h, 0, -1, isx, isy, rotation, 0, 0, alpha, 0);
  }
  for (const EffectPtr& child : children_) child->Render(ofsX, ofsY);
}

void Effect::Draw(orvel::Graphics& g, const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY) {
  if (view_ != view || delay_ > 0) return;
  AppData& app = AppData::GetInstance();
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  UpdateWorldTransform();
  Render(ofsX, ofsY);
  app.Zsort(AppData::ZLIST_NORMAL);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
}

}  // namespace game
