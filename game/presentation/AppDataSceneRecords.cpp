// Depth-list records of the hangar and battle scenes that draw through other
// drawing members: fighter shadows, parts carts and lifted parts, the
// laboratory's progress bar and rolling board, part icons, enchantment
// tickers and construction signs.

#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;
using orvel::Seb;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// The part a record of type 22 or 28 names in its list's argument vector;
// null when the position holds no part.
std::shared_ptr<Parts> ArgumentPart(const std::shared_ptr<orvel::FastVector<sys::ObjectPtr>>& arguments,
                                    int32_t index) {
  // The cast also yields null when the position holds an object that is not a part.
  if (!arguments || index < 0 || index >= arguments->Size()) return nullptr;
  return std::dynamic_pointer_cast<Parts>(arguments->ElementAt(index));
}

// The second cart offset of a part's model, 0 without one.
int32_t CartOffsetY(const std::shared_ptr<Parts>& parts) {
  // The caller must have checked parts for null.
  const auto model = parts->GetData();
  if (!model || model->cartOffset_.IsNull() || model->cartOffset_.Length() < 2) return 0;
  return model->cartOffset_[1];
}

}  // namespace

std::shared_ptr<HangarFloor> AppDataScene::GetZSortFloor(int32_t id) const {
  if (!hangar_) return nullptr;
  const auto& rows = hangar_->floors_;
  // The id packs the row in its low 16 bits and the cell in its high 16 bits: 0x00020003 is row 3,
  // cell 2. The shift is done unsigned, so a set top bit cannot make the cell negative.
  const int32_t row = id & 0xFFFF, cell = static_cast<int32_t>(static_cast<uint32_t>(id) >> 16);
  if (rows.IsNull() || row >= rows.Length() || rows[row].IsNull() || cell >= rows[row].Length()) return nullptr;
  return rows[row][cell];
}

// Draws one record of the depth list. The type decides what id and frame mean: id may be a
// fighter, a part, a packed floor or an argument position, and frame may be an animation step or a
// height. Types not handled here draw nothing.
void AppDataScene::DrawZSortSceneObject(Graphics& g, DrawRecords::ConstRow o) {
  const int32_t x = o[GOBJP_X], y = o[GOBJP_Y], seb = o[GOBJP_SEB], frame = o[GOBJP_FRAME], id = o[GOBJP_ID];
  switch (o[GOBJP_TYPE]) {
    case GOBJTYPE_FIGHTER_SHADOW: {
      if (frame == -1) break;
      Fighter& fighter = *fighters_.at(static_cast<size_t>(id));
      g.PushRenderMode(1, 0, 255 - fighter.GetShadowAlpha());
      // Restores the render mode when the case is left, whichever of the two shadows was drawn.
      const sys::ScopeGuard mode([&g] { g.PopRenderMode(); });
      const auto data = fighter.airplane_ ? fighter.airplane_->GetRenderData() : nullptr;
      if (data && !data->shadow_.IsNull() && data->shadow_.Length() > 0 && data->shadow_[0] != -1) {
        // The model's own shadow picture under the middle of the unit.
        const auto r = fighter.GetRenderRect();
        const auto c = fighter.GetCoordOffset();
        orvel::ResourceManager& com = presentation::SetAt(resCom_);
        presentation::BankAt(com, RESCOM_SHADOW);
        // With r[0] = -20, a width of 41, c[0] = 3 and x = 100, the picture goes to -20 + 100 + 20
        // - 3 = 97.
        com.DrawSeb(g, F(r[0] + x + r[2] / 2 - c[0]), F(y), RESCOM_SHADOW, data->shadow_[0]);
      } else {
        const auto range = GetLayerRange(o[GOBJP_LAYER]);
        // Without a shadow picture the fighter itself is drawn as the shadow. Layer -1 gives no
        // range, and 0 to 100 is passed instead.
        DrawFighter(g, x, y, fighter, frame, 1, range ? (*range)[0] : 0, range ? (*range)[1] : 100);
      }
      break;
    }
    case GOBJTYPE_PARTS_CART:
      // The id is a position in the argument vector of the list being drawn, so drawZList_ must
      // still name that list.
      App().DrawCart(g, x, y, ArgumentPart(gameObjectArguments_[drawZList_], id), false);
      break;
    case GOBJTYPE_LABO_PROGRESS: {
      const auto floor = GetZSortFloor(id);
      if (!floor) break;
      const LaboTask& task = floor->laboTask_;
      orvel::ResourceManager& set = presentation::SetAt(resGame_);
      Seb& bar = presentation::BankAt(set, RESGAME_LABO_BAR);
      set.DrawSeb(g, F(x - 40), F(y - 8), RESGAME_LABO_BAR, 0);
      // The fill sits one pixel inside the frame drawn before it. A ratio of 45 becomes 450
      // thousandths, and DrawSeb crops the width to that while the height stays full.
      DrawSeb(&g, x - 39, y - 7, bar, set.img, 1, task.GetProgressRatio() * 1000 / 100, 1000, -1, -1);
      App().DrawNumTime(g, x + 19, y - 8, task.GetRemainingTime(), Graphics::ANCHOR_RIGHT);
      break;
    }
    case GOBJTYPE_LABO_SHUTTER: {
      orvel::ResourceManager& set = presentation::SetAt(resHangar_);
      const IntArray sp = presentation::BankAt(set, seb).GetSprite(0, 0);
      // h is how many lines of the board are down at this frame; at 0 neither picture below is
      // drawn.
      const int32_t h = orvel::Graph::Easing(0, sp[Seb::SP_H], 30, frame, 0);
      const int32_t tex = sp[Seb::SP_TEX_ID];
      const auto image = !set.img.IsNull() && tex >= 0 && tex < set.img.Length() ? set.img[tex] : nullptr;
      if (image) {
        const int32_t px = x + sp[Seb::SP_TRANS_X], py = y + sp[Seb::SP_TRANS_Y];
        const int32_t u = sp[Seb::SP_U], v = sp[Seb::SP_V], w = sp[Seb::SP_W];
        // The board's top edge, then as much of its face as has rolled down.
        if (h >= 1) g.DrawImage(image, F(px), F(py), u, v, w, 2);
        if (h >= 3) g.DrawImage(image, F(px), F(py + 1), u, v + sp[Seb::SP_H] - h + 2, w, h - 2);
      }
      // This id goes to SearchFloor as it is, not unpacked as in GetZSortFloor.
      const auto floor = hangar_ ? hangar_->SearchFloor(HangarFloor::MODEL_LABORATORY, id) : nullptr;
      if (floor && floor->laboTask_.type_ != LaboTask::TYPE_NONE && frame >= 32) App().DrawLaboMessage(g, x, y, floor);
      break;
    }
    case GOBJTYPE_LABO_PARTS: {
      const auto parts = ArgumentPart(gameObjectArguments_[drawZList_], id);
      if (!parts) break;
      const int32_t offset = CartOffsetY(parts);
      {
        // Its shadow, darkened and cut off above the stand.
        g.ClipRect(0, F(y - 2), 240, 240, true);
        // The inner block ends both the clip and the dark mode before the part itself is drawn
        // below.
        const sys::ScopeGuard clip([&g] { g.PopClip(); });
        g.PushRenderMode(1, 0, 128);
        const sys::ScopeGuard mode([&g] { g.PopRenderMode(); });
        App().DrawParts(g, x, y + offset + 1, parts, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
      }
      // Here frame is the lift height. With y = 100, an offset of 5 and frame 12 the part stands
      // at 93, while its shadow stays at 106.
      App().DrawParts(g, x, y + offset - frame, parts, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
      break;
    }
    case GOBJTYPE_PARTS_ICON:
      App().DrawIcon(g, x, y, partsData_[id], false, frame, nullptr);
      break;
    case GOBJTYPE_ENCHANT: {
      // The fighter holds its unit weakly, so the unit may be gone; then no ticker is drawn.
      const auto unit = fighters_.at(static_cast<size_t>(id))->unit_.lock();
      if (!unit || !unit->fighter_) break;
      const auto& list = unit->fighter_->enchants_;
      if (list.empty()) break;
      orvel::ResourceManager& com = presentation::SetAt(resCom_);
      presentation::BankAt(com, RESCOM_FUKIDASHI_ENCHANT);
      com.DrawSeb(g, F(x), F(y), RESCOM_FUKIDASHI_ENCHANT, 0);
      // Only this 7 by 7 window of the bubble shows icons; the scrolling below relies on it to cut
      // off the neighbours.
      g.SetClip(F(x - 3), F(y - 10), 7, 7);
      const sys::ScopeGuard clip([&g] { g.ClearClip(); });
      const auto n = static_cast<int32_t>(list.size());
      const auto icon = [&](int32_t at, int32_t k) {
        const auto& enchant = list[static_cast<size_t>(k)];
        if (enchant) App().DrawEnchantMiniIcon(g, at, y - 10, enchant->skillId_, enchant->itemId_);
      };
      // A single icon stands still.
      if (n == 1) {
        icon(x - 3, 0);
        break;
      }
      // n + 1 icons seven pixels apart scroll left one pixel per frame.
      const int32_t start = -3 - sys::Mod(frame, 7 * n);
      // The first icon is repeated at the end, so the jump back to the start is not visible.
      for (int32_t k = 0; k <= n; ++k) icon(x + start + 7 * k, k % n);
      break;
    }
    case GOBJTYPE_BUILD_INFO:
      // The id is packed like that of the progress bar.
      App().DrawBuildMessage(g, x, y, GetZSortFloor(id));
      break;
    default:
      break;
  }
}

}  // namespace game
