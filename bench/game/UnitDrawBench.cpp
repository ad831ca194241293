// Speed of one battle frame's drawing of the units: 12 aircraft, each with a
// weapon on a pylon and its loaded bullet, a vapour trail of 30 segments and
// an effect, entered into the depth list, sorted and drawn through Graphics
// at 3x scale on the engine's screen. The limit is the 50 ms logic frame: the
// counter gives how many such frames fit one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Component.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/BulletData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/ShapeData.h"
#include "tools/democontent/BankWriter.h"

namespace {

using game::AppData;
using game::ShapePoint;
namespace bank = democontent::bank;

constexpr int32_t kUnits = 12;
// The slot that the aircraft's sprite bank and its shape share, so Scene sizes the arrays holding
// them to one more than this.
constexpr int32_t kShapeIndex = 100;
constexpr int32_t kWeaponImage = 3;
// At the 3x scale used when drawing, this screen covers 240 x 280 scene units; the unit grid ends
// at x 200, y 180.
constexpr int32_t kW = 720, kH = 840;

// A 64 x 64 texture with an opaque body and a translucent rim.
std::shared_ptr<orvel::Image> Texture() {
  auto t = std::make_shared<engine::Texture2D>(64, 64);
  std::vector<engine::Color32> px(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool rim = x < 4 || y < 4 || x >= 60 || y >= 60;
      // The multiplied coordinates stay within a byte: 63 * 4 is 252.
      px[static_cast<size_t>(y * 64 + x)] = {uint8_t(x * 4), uint8_t(y * 4), 120, uint8_t(rim ? 128 : 255)};
    }
  }
  t->SetPixels32(px);
  auto image = std::make_shared<orvel::Image>(t);
  image->SetAlphaType(orvel::Image::ALPHATYPE_TRANSPARENT);
  return image;
}

// A sprite set whose bank at `index` has `frames` frames of two layers.
std::shared_ptr<orvel::ResourceManager> Set(int32_t index, int32_t frames, int16_t w, int16_t h) {
  auto set = std::make_shared<orvel::ResourceManager>();
  // Slots below `index` stay unfilled; a lookup has to use exactly `index`.
  set->seb = sys::Array<std::shared_ptr<orvel::Seb>>(index + 1);
  set->img = sys::Array<std::shared_ptr<orvel::Image>>{Texture(), Texture()};
  std::vector<bank::Rec> head, body;
  for (int16_t f = 0; f < frames; ++f) {
    head.push_back(bank::Img(f, 2, 4, 8, 8, 0));
    // Half the size is subtracted to centre the body on the origin: 40 x 20 starts at (-20, -10),
    // the same rectangle that Pose sets as its render and domain rectangle.
    body.push_back(bank::Img(f, static_cast<int16_t>(-w / 2), static_cast<int16_t>(-h / 2), w, h, 1));
  }
  auto seb = std::make_shared<orvel::Seb>(bank::Bank(1, frames, {head, body}));
  seb->SetResource(set);
  set->seb[index] = seb;
  return set;
}

// `type` doubles as the frame number, so it must also be a frame of the bank that draws the pose;
// the aircraft bank built below has three, 0 to 2.
std::shared_ptr<game::ShapePattern> Pose(int32_t type) {
  auto pat = std::make_shared<game::ShapePattern>();
  pat->type_ = type;
  pat->frame_ = type;
  *pat->renderRect_ = {-20, -10, 40, 20};
  pat->domainRect_ = std::make_shared<std::array<int32_t, 4>>(std::array<int32_t, 4>{-20, -10, 40, 20});
  // A pylon and a nozzle, each filed in the list that its own type indexes. The weapon's mount and
  // the exhaust end sit on opposite sides of the origin.
  for (const auto& [t, x, y] : {std::array<int32_t, 3>{ShapePoint::TYPE_PYLON, 4, 6},
                                std::array<int32_t, 3>{ShapePoint::TYPE_NOZZLE, -18, 0}}) {
    auto point = std::make_shared<ShapePoint>();
    point->type_ = t;
    point->x_ = x;
    point->y_ = y;
    point->z_ = 1;
    (*pat->points_)[static_cast<size_t>(t)].push_back({point});
  }
  return pat;
}

// Holds the engine run and the global game state for one benchmark. `host` has to be declared
// before `loop`, which is constructed from it.
struct Scene {
  engine::Component host;
  engine::FrameLoop loop{host, [](const std::string&) {}};
  std::vector<std::shared_ptr<game::Fighter>> units;

  Scene() {
    // The run and a fresh render device come before the textures and sprite sets made further
    // down.
    loop.BeginRun(kW, kH);
    engine::RenderDevice::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    orvel::MaterialManager::ResetForTest();
    AppData& app = AppData::GetInstance();
    app.save_ = AppData::NewGameSave();
    app.ClearZSortObjects();
    app.ClearVapour();

    auto model = std::make_shared<game::AirplaneData>();
    model->id_ = 1;
    model->name_ = orvel::String(u"Kite");
    model->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
    // Index 0 is null so that the model stands at the index equal to its id_, 1. The parts table
    // below is laid out the same way.
    app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{nullptr, model};
    auto shape = std::make_shared<game::ShapeData>();
    auto flight = Pose(1);
    auto land = flight->Clone();
    land->type_ = 0;
    auto inverted = flight->Clone();
    inverted->flip_ = !inverted->flip_;
    // Three variants of a single pose: type 0 for land, type 1 for flight, and the flight pose
    // with its flip inverted. The clones are edited after copying, so `flight` itself keeps its
    // values.
    shape->patterns_ = {land, flight, inverted};
    app.airplaneShape_ = sys::Array<game::ShapeDataPtr>(kShapeIndex + 1);
    app.creatureShape_ = sys::Array<game::ShapeDataPtr>(kShapeIndex + 1);
    app.airplaneShape_[kShapeIndex] = shape;
    app.resAirplane_ = Set(kShapeIndex, 3, 40, 20);
    app.resParts_ = Set(kWeaponImage, 1, 12, 4);
    app.resEffect_ = Set(0, 8, 16, 16);

    auto plain = std::make_shared<game::PartsCategoryData>();
    plain->equipMax_ = -1;
    auto arms = std::make_shared<game::PartsCategoryData>();
    arms->id_ = 1;
    arms->equipMax_ = -1;
    arms->flag_ = game::PartsCategoryData::FLAG_ARMS;
    // The order matters: the weapon's category_ of 1 has to land on `arms`, the entry carrying the
    // arms flag, and not on `plain` at 0.
    app.partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>{plain, arms};
    auto bullet = std::make_shared<game::BulletData>();
    bullet->sebNo_ = kWeaponImage;
    bullet->frame_ = -1;
    app.bulletData_ = sys::Array<game::BulletDataPtr>({bullet});
    auto weapon = std::make_shared<game::PartsData>();
    weapon->id_ = 1;
    weapon->category_ = 1;
    weapon->name_ = orvel::String(u"Gun");
    weapon->hardpoint_ = sys::Array<int32_t>({-1, 0, -1});
    weapon->speck_[game::PartsData::SPECK_SHOT] = 1;
    weapon->bulletPoints_ = sys::Array<sys::Array<int32_t>>{sys::Array<int32_t>({0, 0})};
    // Index into bulletData_, whose sole entry is the bullet made above; 0 is a real bullet here,
    // not an empty value.
    weapon->bullet_ = 0;
    weapon->showBulletAlways_ = true;
    weapon->image_ = kWeaponImage;
    app.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>{nullptr, weapon};

    for (int32_t i = 0; i < kUnits; ++i) {
      auto f = std::make_shared<game::Fighter>();
      f->Init(game::Fighter::COORDTYPE_LAND, std::make_shared<game::Airplane>(model), 1, nullptr, 0, 0, 100, false,
              i % 2 == 0 ? game::Fighter::DIR_RIGHT : game::Fighter::DIR_LEFT);
      auto part = std::make_shared<game::Parts>(weapon);
      part->useNum_ = 1;
      f->SetShapeParts(part);
      // Four columns 60 apart and rows 70 apart. Unit 7 gets x = 20 + 3 * 60 = 200, y = 40 + 1 *
      // 70 = 110 and height 30 + 7 * 4 = 58, so heights differ between all units.
      const int32_t x = 20 + (i % 4) * 60, y = 40 + (i / 4) * 70;
      f->SetPosition(x, y, 30 + i * 4);
      // Each segment starts where the previous one ended, 3 further left, making a trail 90 long
      // whichever way the unit faces. For x = 20 it runs from 20 to -70, so part of it lies left
      // of x = 0. Twelve units give 360 segments.
      for (int32_t s = 0; s < 30; ++s) {
        app.AddVapour(nullptr, x - s * 3, y, 30, 0, x - s * 3 - 3, y, 30, 0);
      }
      app.AddEffect(nullptr, f, 0, 2, x, y, 30, 0, 0, false);
      units.push_back(std::move(f));
    }
  }
  // Not copyable, because the destructor resets global state and ends the run; a copy would do
  // both a second time.
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // The lists, effects and units are released while the game state still exists, then that state
  // is reset, and the run ends last. `app` must not be used after the reset.
  ~Scene() {
    AppData& app = AppData::GetInstance();
    app.ClearZSortObjects();
    app.ClearVapour();
    app.effect_.clear();
    units.clear();
    // The game state goes with the scene: at exit its destructor would read
    // a clock that is already gone.
    AppData::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    loop.EndRun();
  }
};

void BM_DrawTwelveUnits(benchmark::State& state) {
  // Built before the timed loop, so its setup is not measured. It also has to precede g.Init(),
  // since it starts the run and resets the render device. Being declared first, it is destroyed
  // after `g`.
  Scene scene;
  AppData& app = AppData::GetInstance();
  orvel::Graphics g;
  g.Init();
  int64_t records = 0;
  for (auto _ : state) {
    // The list is refilled on every iteration; without this clear, records of earlier frames would
    // pile up and each frame would sort and draw more than the last.
    app.ClearZSortObjects();
    for (const auto& f : scene.units) f->Render(0, 0);
    app.RenderVapour(nullptr, 0, 0);
    // Sorting has to wait until both the units and the vapour have been entered, and has to
    // precede the drawing below.
    app.Zsort(AppData::ZLIST_NORMAL);
    records += app.gameObjectSize_[AppData::ZLIST_NORMAL];
    g.ResetRender();
    g.Scale(300);
    g.BeginGLRender(true);
    app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, AppData::GOBJTYPEBITS_ALL, false);
    // Effects are drawn by their own call after the depth list, so the `records` count taken above
    // is not a count of them.
    app.DrawEffect(g, 0, 0);
    g.EndGLRender(false);
  }
  // The sum over all frames divided by the frames run: the mean list length of one frame.
  state.counters["records"] =
      benchmark::Counter(static_cast<double>(records) / static_cast<double>(state.iterations()));
  // As a rate, the value is divided by the elapsed seconds. At 2 ms a frame, 500 iterations a
  // second times 0.05 gives 25 frames per 50 ms.
  state.counters["per_50ms_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.05, benchmark::Counter::kIsRate);
  // Disposed explicitly while the scene's run is still open; the Scene destructor ends that run on
  // return.
  g.Dispose(false);
}
BENCHMARK(BM_DrawTwelveUnits)->Unit(benchmark::kMillisecond);

}  // namespace
