// Speed of drawing the full main menu on the software render device: every
// row, two limited-time areas beside the adventure row, an item being
// opened, every guest in the bar, its touch areas registered, one whole
// repaint of the screen a round. Beside it the peer draws as many plain
// sprites of the same size straight through Graphics. The menu's time per
// frame should stay within 2 ms.
//
// The world is a new game over the demo content's master data; the sprite
// banks are synthetic, every frame one 16 x 16 piece of one picture, so the
// menu's sprite count follows from its layout (spritesOfTheMenu).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/game/BenchMain.h"
#include "bench/game/DrawWorld.h"
#include "engine/render/Texture.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "tools/democontent/BankWriter.h"

namespace {

using game::AppData;
using game::GameView;
using game::SubForm;

constexpr int16_t kPiece = 16;
constexpr int32_t kAreas = 2;

// banks banks of 64 frames, each frame one piece of one plain picture.
std::shared_ptr<orvel::ResourceManager> Set(int32_t banks) {
  std::vector<democontent::bank::Rec> recs;
  for (int16_t f = 0; f < 64; ++f) recs.push_back(democontent::bank::Img(f, 0, 0, kPiece, kPiece, 0));
  auto picture = benchkit::Picture(64, [](int32_t, int32_t) { return engine::Color32{200, 180, 120, 255}; });
  picture->SetAlphaType(orvel::Image::ALPHATYPE_OPAQUE);
  return benchkit::BankSet(banks, democontent::bank::Bank(1, 64, {recs}), picture);
}

class MenuDrawWorld : public benchkit::DrawWorld {
 public:
  MenuDrawWorld() : DrawWorld("skybase-menu-draw-bench") {
    g.Init();
    AppData& app = AppData::GetInstance();
    app.resCom_ = Set(230);
    app.resGame_ = Set(120);
    app.resBody_ = Set(40);
    // Some of the guests the menu shows are residents.
    app.resResident_ = Set(40);
    GameView::GetInstance().SetTouchRegistEnable(true);
    // Two open limited-time areas.
    std::shared_ptr<game::AreaData> model;
    for (const auto& a : app.areaData_) {
      if (a) model = a;
    }
    sys::Array<std::shared_ptr<game::AreaData>> areas(app.areaData_.Length() + kAreas);
    for (int32_t i = 0; i < app.areaData_.Length(); ++i) areas[i] = app.areaData_[i];
    for (int32_t k = 0; k < kAreas; ++k) {
      auto area = std::make_shared<game::AreaData>(*model);
      area->type_ = game::AreaData::TYPE_GUERRILLA;
      area->state_ = game::AreaData::STATE_FINDED;
      area->guerrillaTime_ = 3;
      area->guerrillaBeginTime_ = AppData::GetTimeMillis();
      area->mark_ = -1;
      areas[app.areaData_.Length() + k] = area;
    }
    app.areaData_ = areas;
    menu_ = Open(SubForm::TYPE_MAIN_MENU);
    menu_->menus_ = game::IntTable(0);
    for (const int32_t id : {SubForm::MENU_MEMBER, SubForm::MENU_ADVENTURE, SubForm::MENU_HANGAR,
                             SubForm::MENU_COMPOSE, SubForm::MENU_TEAM, SubForm::MENU_ACTION, SubForm::MENU_SYSTEM}) {
      menu_->AddMenu(id, 1);
    }
    menu_->qlist1_.clear();
    for (int32_t i = 0; i < AppData::GUESTCHARAS.Length(); ++i) {
      menu_->qlist1_.push_back(game::IntArray{static_cast<int32_t>(AppData::GUESTCHARAS[i][0])});
    }
    for (int32_t i = 0; i < app.itemData_.Length(); ++i) {
      if (app.itemData_[i]) {
        app.save_->ints[AppData::SAVEI_OPEN_BOX_ITEM] = i;
        break;
      }
    }
    // Open, shown as after its first updates.
    menu_->untilActiveHide_ = false;
    menu_->frame_ = 3;
    menu_->x_ = 0;
    menu_->y_ = 0;
  }
  ~MenuDrawWorld() { g.Dispose(false); }
  // The sprites one repaint of the menu draws: per row its background and
  // icon, the cursor; per area bar two caps and the middle and picture
  // tiled over its width; the item's box and icon; the guest bar and one
  // figure a guest.
  int32_t spritesOfTheMenu() const {
    const int32_t rows = menu_->menus_.Length();
    const int32_t bar = GameView::GetInstance().GetGameWidth() - 94;
    const int32_t tiles = (bar + kPiece - 1) / kPiece;
    return 2 * rows + 1 + kAreas * (2 + 2 * tiles) + 2 + 1 + static_cast<int32_t>(menu_->qlist1_.size());
  }

  orvel::Graphics g;
  std::shared_ptr<SubForm> menu_;
};

benchkit::LateWorld<MenuDrawWorld> gWorld;

MenuDrawWorld& World() { return gWorld.Get(); }

void BM_MainMenuDraw(benchmark::State& state) {
  MenuDrawWorld& world = World();
  GameView& view = GameView::GetInstance();
  // Registered through a surface manager as the form stack's repaint
  // registers them, so each round reuses the areas and the pooled touch
  // options the last one let go.
  orvel::SurfaceManagerBase surfaces;
  surfaces.GetSurfaceList().push_back(GameView::GetShared());
  for (auto _ : state) {
    surfaces.ClearTouchComponent();
    world.g.ResetRender();
    surfaces.BeginTouchRegist(world.g);
    world.menu_->Draw(world.g);
    surfaces.EndTouchRegist(world.g);
  }
  if (!view.GetComponentId(GameView::ID_MAINMENU) || !view.GetComponentId(GameView::ID_GUEST)) {
    state.SkipWithError("the menu's rows or guests were not drawn");
    return;
  }
  state.counters["sprites"] = static_cast<double>(world.spritesOfTheMenu());
}

void BM_RawSpriteRate(benchmark::State& state) {
  MenuDrawWorld& world = World();
  orvel::ResourceManager& com = *AppData::GetInstance().resCom_;
  const int32_t sprites = world.spritesOfTheMenu();
  int64_t drawn = 0;
  for (auto _ : state) {
    world.g.ResetRender();
    world.g.BeginGLRender(true);
    for (int32_t i = 0; i < sprites; ++i) {
      com.DrawSeb(world.g, static_cast<float>((i * 17) % 224), static_cast<float>((i * 29) % 264), 13, i % 8);
    }
    world.g.EndGLRender(false);
    drawn += sprites;
  }
  if (drawn != state.iterations() * sprites) {
    state.SkipWithError("a sprite was not drawn");
    return;
  }
  state.counters["sprites"] = static_cast<double>(sprites);
}

BENCHMARK(BM_MainMenuDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSpriteRate)->Unit(benchmark::kMicrosecond);

}  // namespace
