// The runway scene's drawing: the scene into its offscreen through the
// depth lists, and the frame: the opening's darkening and letterbox, the
// scene's picture, the delivery's name banner, the fade and the one touch
// area over the view.

#include <memory>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/sortie/RunwayForm.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

constexpr int32_t kBlack = static_cast<int32_t>(0xFF000000u);
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
// Every record type but the speech balloons (type 0).
constexpr int32_t kAllButBalloons = AppData::GOBJTYPEBITS_ALL & ~1;
// The scene's height, centred in the view.
constexpr int32_t kSceneHeight = 240;
// Where the far strip stands and the runway begins, in scene points.
constexpr int32_t kGroundLine = 60;

// A black cover over (x, y, w, h) blended at alpha.
void Darken(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t src, int32_t dst) {
  g.SetRenderMode(Graphics::OP_ADD, src, dst);
  g.FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), kBlack);
  g.SetRenderMode(Graphics::OP_REPL, 255, 0);
}

}  // namespace

void RunwayForm::GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) {
  GameView& view = GameView::GetInstance();
  width = view.GetGameWidth();
  height = view.GetGameHeight();
  format = static_cast<int32_t>(orvel::Image::Format::RGB24);
  filterMode = 0;
}

bool RunwayForm::DynamicRender(Graphics& g, orvel::Offscreen& offscreen) {
  if (!offscreen.IsEmpty() && !Active()) return false;
  AppData& app = AppData::GetInstance();
  // The sky behind every layer, down to the far strip's foot: the scenery
  // leaves it open above the strip and the layers, and more of it shows as
  // the view rises with the climbing planes. Below the scene only what the
  // scenery draws there shows; the rest of the picture stays black.
  offscreen.Clear(kBlack);
  g.FillRect(0, 0, static_cast<float>(offscreen.GetWidth()), static_cast<float>(skyBottom()), SKY_COLOR);
  app.ClearZSortObjects();
  MakeZObjects();
  for (int32_t list = 0; list < AppData::ZLIST_END; ++list) app.Zsort(list, 0);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, kAllButBalloons, false);
  return true;
}

int32_t RunwayForm::GetSceneTop() const {
  const int32_t h = GameView::GetInstance().GetGameHeight();
  return sys::ToInt(static_cast<float>((h - kSceneHeight) / 2) - camY_);
}

int32_t RunwayForm::skyBottom() const { return GetSceneTop() + kGroundLine; }

void RunwayForm::MakeZObjects() {
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t w = view.GetGameWidth();
  const int32_t ofsX = sys::ToInt(-camX_);
  const int32_t ofsY = GetSceneTop();
  RenderObject(ofsX, ofsY);
  for (const PlaneRow& row : fighters_) {
    Fighter& f = *row.fighter;
    const auto rect = f.GetRenderRect();
    const int32_t left = ofsX + sys::ToInt(f.x_) + rect[0];
    if (left + rect[2] >= -w / 4 && left <= w + w / 4) f.Render(ofsX, ofsY);
  }
  app.DrawEffect3D(nullptr, ofsX, 0);
  app.RenderVapour(nullptr, ofsX, ofsY);
}

void RunwayForm::RenderObject(int32_t ofsX, int32_t ofsY) {
  AppData& app = AppData::GetInstance();
  for (const SceneObject& o : objects_) {
    const int32_t sx = o[OBJ_X] + GetScrollPosition(ofsX, o[OBJ_SCROLL]);
    const int32_t sy = o[OBJ_Y] - o[OBJ_H] + ofsY;
    switch (o[OBJ_TYPE]) {
      case OBJTYPE_RESRUNWAY:
      case OBJTYPE_CHARA:
      case OBJTYPE_CREW: {
        const bool scenery = o[OBJ_TYPE] == OBJTYPE_RESRUNWAY;
        if (scenery ? (sx < -240 || sx > 240) : (sx < -30 || sx > 270)) break;
        app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_RUNWAY, 0, o[OBJ_DEPTH], o[OBJ_SEB],
                             o[OBJ_FRAME], sx, sy, 0, -1, o[OBJ_SCALE], o[OBJ_SCALE], 0);
        break;
      }
      case OBJTYPE_SMOKE:
      case OBJTYPE_SMOKE2: {
        const bool tyre = o[OBJ_TYPE] == OBJTYPE_SMOKE;
        const int32_t count = o[OBJ_COUNT];
        const int32_t scaleX = Graph::Easing(tyre ? 200 : 100, tyre ? 1400 : 800, 40, count, 80);
        const int32_t scaleY = Graph::Easing(tyre ? 200 : 100, tyre ? 700 : 400, 40, count, 80);
        const int32_t r = scaleX * 20 / 100;
        if (sx + r < 0 || sx - r > 240) break;
        const int32_t alpha = count > 40 ? Graph::Easing(20, 0, 20, count - 40, -80)
                                         : Graph::Easing(tyre ? 128 : 40, 20, 40, count, 80);
        app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_COM, 0, o[OBJ_DEPTH], o[OBJ_SEB], o[OBJ_FRAME],
                             sx, sy, 0, -1, scaleX, scaleY, static_cast<float>(o[OBJ_ROTATE]), 0, 0, alpha, 0);
        break;
      }
      default:
        break;
    }
  }
}

void RunwayForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  drawScene(g);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

void RunwayForm::drawScene(Graphics& g) {
  _draw(g);
  if (fadeType_ == -1) return;
  const int32_t r = Graph::Easing(0, 255, 20, fadeFrame_, 0);
  if (r <= 0) return;
  GameView& view = GameView::GetInstance();
  Darken(g, 0, 0, view.GetGameWidth(), view.GetGameHeight(), r, 255 - r);
}

void RunwayForm::_draw(Graphics& g) {
  GameView& view = GameView::GetInstance();
  const int32_t w = view.GetGameWidth();
  const int32_t h = view.GetGameHeight();
  const bool opening = openFrame_ <= 9;
  // The screens below darken while the scene opens from a line in the
  // middle of the view.
  if (opening) {
    const int32_t a = Graph::Easing(0, 200, 10, openFrame_, 0);
    Darken(g, 0, 0, w, h, a, 255 - a);
  }
  const int32_t shown = opening ? Graph::Easing(0, h, 10, openFrame_, 50) : h;
  const int32_t top = h / 2 - shown / 2;
  g.FillRect(0, static_cast<float>(top - 1), static_cast<float>(w), static_cast<float>(shown + 2), kBlack);
  g.SetClip(0, static_cast<float>(top), static_cast<float>(w), static_cast<float>(shown));
  if (offscreen_ && !offscreen_->IsEmpty() && offscreen_->Image()) {
    g.DrawImage(offscreen_->Image(), 0.0f, 0.0f, 0, 0, w, h);
  }
  if (type_ == TYPE_DELIVER && fadeType_ == -1) {
    // The plane's name on a dark bar: the bar opens, the name slides in
    // from the left and out to the right, the bar closes.
    const int32_t f = frame_;
    int32_t bar = 0;
    if (f >= 155) {
      bar = Graph::Easing(28, 0, 14, f - 154, 0);
    } else if (f >= 61) {
      bar = Graph::Easing(0, 28, 14, f - 60, 0);
    }
    if (bar > 0) Darken(g, 0, h - 30 - bar / 2, w, bar, 128, 128);
    if (f >= 85 && f <= 143 && airplane_) {
      const int32_t x = f >= 135 ? Graph::Easing(w / 2, w + w / 2, 10, f - 134, -80)
                                 : Graph::Easing(-w / 2, w / 2, 10, f - 84, 80);
      auto font = std::make_shared<orvel::Font>();
      font->Copy(*g.GetFont());
      font->SetSize(orvel::Font::SIZE_MEDIUM, true);
      font->SetStyle(orvel::Font::STYLE_ITALIC);
      g.PushFont(std::move(font));
      g.DrawString(airplane_->GetName(), static_cast<float>(x), static_cast<float>(h - 30),
                   Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, kWhite);
      g.PopFont();
    }
  }
  g.ClearClip();
}

}  // namespace game
