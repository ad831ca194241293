// Speed of photographs.
//
// BM_PhotoBlur: the soft finish of a low-grade photograph, four diagonal
// passes over the 154 x 152 pixels of the photo image.
//
// BM_MakePhoto: a creature's whole photograph of grade B on a meadow stage
// (MakePhoto: the backdrop field and the battle view set up, the scene
// steps, the offscreen render on the software device, the resize and the
// soft finish). With argument 0 the creature's and the stage's pictures are
// read from their archives for every shot and released again, as for a
// creature the game has not shown; with 1 they are already loaded.
//
// The peer of both is one pass of the plain 3 x 3 box blur over the same
// 154 x 152 pixels, the usual way to soften a picture: the photograph
// costs so many such passes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScrambleSettings.h"
#include "bench/game/BenchFolders.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/model/ShapeData.h"
#include "tests/support/TestApplication.h"
#include "tools/democontent/BankWriter.h"
#include "tools/jarpack/JarWriter.h"

namespace {

namespace fs = std::filesystem;
using game::AppData;

constexpr int32_t kWidth = game::AppData::PHOTO_IMAGE_WIDTH;
constexpr int32_t kHeight = game::AppData::PHOTO_IMAGE_HEIGHT;

// A photograph-like picture: bands of sky and ground with a figure in it.
sys::Array<engine::Color> Picture() {
  sys::Array<engine::Color> px(kWidth * kHeight);
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool figure = x > 50 && x < 100 && y > 40 && y < 110;
      const float band = y < kHeight / 2 ? 0.8f : 0.3f;
      px[y * kWidth + x] = figure ? engine::Color{0.9f, 0.2f, 0.1f, 1} : engine::Color{0.2f, band, 0.9f - band, 1};
    }
  }
  return px;
}

// One pass of the 3 x 3 box blur, the mean of each pixel's existing
// neighbours and itself.
void BoxBlur(const std::vector<engine::Color>& in, std::vector<engine::Color>& out) {
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      engine::Color sum;
      int32_t n = 0;
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight) continue;
          const auto& c = in[static_cast<size_t>(sy * kWidth + sx)];
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
          ++n;
        }
      }
      const float k = 1.0f / static_cast<float>(n);
      out[static_cast<size_t>(y * kWidth + x)] = {sum.r * k, sum.g * k, sum.b * k, sum.a * k};
    }
  }
}

void BM_PhotoBlur(benchmark::State& state) {
  const auto source = Picture();
  sys::Array<engine::Color> px(source.Length());
  for (auto _ : state) {
    for (int32_t i = 0; i < source.Length(); ++i) px[i] = source[i];
    game::AppData::BlurPhotoPixels(px, kWidth, kHeight);
    benchmark::DoNotOptimize(px[kWidth * 60 + 60]);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_PhotoBlur_PeerBoxBlur3x3(benchmark::State& state) {
  const auto source = Picture();
  std::vector<engine::Color> in(static_cast<size_t>(source.Length()));
  std::vector<engine::Color> out(in.size());
  for (auto _ : state) {
    for (int32_t i = 0; i < source.Length(); ++i) in[static_cast<size_t>(i)] = source[i];
    BoxBlur(in, out);
    benchmark::DoNotOptimize(out[static_cast<size_t>(kWidth * 60 + 60)]);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// --- the whole photograph -------------------------------------------------------

constexpr int16_t kGround = 2, kBody = 5, kAttack = 6;
constexpr int16_t kCreatureW = 40, kCreatureH = 36;

std::vector<uint8_t> Png(int32_t w, int32_t h, engine::Color32 c) {
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  std::vector<engine::Color32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // Shaded, so the resize and the finish work on changing colours.
      px[static_cast<size_t>(y * w + x)] = {static_cast<uint8_t>(c.r + x % 32), static_cast<uint8_t>(c.g + y % 32), c.b,
                                            c.a};
    }
  }
  texture->SetPixels32(px);
  return texture->EncodeToPNG();
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// An image piece of frame `frame` of picture `tex`.
democontent::bank::Rec Piece(int16_t frame, int16_t tex, int16_t x, int16_t y, int16_t w, int16_t h) {
  return democontent::bank::Img(frame, x, y, w, h, tex);
}

std::shared_ptr<orvel::Seb> PutBank(const std::shared_ptr<orvel::ResourceManager>& set, int32_t id, int32_t frames,
                                    const std::vector<democontent::bank::Rec>& pieces) {
  auto bank = std::make_shared<orvel::Seb>(democontent::bank::Bank(1, frames, {pieces}));
  bank->SetResource(set);
  set->seb[id] = bank;
  return bank;
}

std::shared_ptr<orvel::ResourceManager> MakeSet(int32_t banks, int32_t images) {
  auto set = std::make_shared<orvel::ResourceManager>();
  set->seb = sys::Array<std::shared_ptr<orvel::Seb>>(banks);
  set->img = sys::Array<std::shared_ptr<orvel::Image>>(images);
  return set;
}

// A meadow stage whose ground (a 200 x 10 piece) is in the stage archive,
// and a ground creature of 40 x 36 pixels whose body and attack pictures
// are in the creature archive, over a game world in a folder of its own on
// the software device.
class PhotoWorld {
 public:
  PhotoWorld() : folders_("skybase-photo-bench") {
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    WriteArchives();

    AppData& a = AppData::GetInstance();
    a.resStage_ = MakeSet(30, 4);
    a.stageImageFiles_ = game::StringArray(4);
    a.stageImageFiles_[kGround] = u"ground.png";
    PutBank(a.resStage_, 14, 1, {Piece(0, kGround, -100, 0, 200, 10)});
    area_->baseLandform_ = game::AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    a.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area_};

    a.resCreature_ = MakeSet(101, 0);
    a.creatureImages_ = AppData::ImageTable(8);
    a.creatureImageFiles_ = game::StringArray(8);
    a.creatureImageFiles_[kBody] = u"body.png";
    a.creatureImageFiles_[kAttack] = u"attack.png";
    a.creatureShape_ = sys::Array<game::ShapeDataPtr>(102);
    creature_->id_ = 7;
    creature_->status_ = sys::Array<int32_t>(game::CreatureData::STATUS_END);
    creature_->seb_ = 0;
    creature_->image_ = -1;
    const auto x = static_cast<int16_t>(-kCreatureW / 2), y = static_cast<int16_t>(-kCreatureH);
    PutBank(a.resCreature_, 100, 3,
            {Piece(0, kBody, x, y, kCreatureW, kCreatureH), Piece(1, kBody, x, y, kCreatureW, kCreatureH),
             Piece(2, kAttack, x, y, kCreatureW, kCreatureH)});
    auto shape = std::make_shared<game::ShapeData>();
    for (int32_t type = 0; type < 3; ++type) {
      auto pose = std::make_shared<game::ShapePattern>();
      pose->type_ = type;
      *pose->renderRect_ = {x, y, kCreatureW, kCreatureH};
      pose->domainRect_ =
          std::make_shared<std::array<int32_t, 4>>(std::array<int32_t, 4>{x, y, kCreatureW, kCreatureH});
      shape->patterns_[static_cast<size_t>(type)] = pose;
    }
    a.creatureShape_[creature_->GetShapeIndex()] = shape;
  }
  ~PhotoWorld() {
    AppData::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::RecordStore::ResetForTest();
  }
  PhotoWorld(const PhotoWorld&) = delete;
  PhotoWorld& operator=(const PhotoWorld&) = delete;

  std::shared_ptr<orvel::Image> Shot() {
    return AppData::GetInstance().MakePhoto(creature_, stage_, game::CreatureData::PHOTORANK_B);
  }
  // The pictures in memory before the shots, so that none is read.
  void Preload() {
    AppData& a = AppData::GetInstance();
    a.creatureImages_[kBody] = Decoded(Png(kCreatureW, kCreatureH, {0, 180, 0, 255}));
    a.creatureImages_[kAttack] = Decoded(Png(kCreatureW, kCreatureH, {180, 0, 0, 255}));
    a.resStage_->img[kGround] = Decoded(Png(200, 10, {0xC0, 0x60, 0x20, 255}));
  }

 private:
  static std::shared_ptr<orvel::Image> Decoded(const std::vector<uint8_t>& png) {
    return orvel::Image::Load(sys::ByteArray::From(png), orvel::Image::Format::Default, orvel::Image::Filter::Default);
  }
  // The creature archive is the folder of packaged pictures; the stage
  // archive a scrambled resource record.
  void WriteArchives() {
    const fs::path data = folders_.Root() / "assets" / "Data";
    WriteFile(data / "creature" / "body.png", Png(kCreatureW, kCreatureH, {0, 180, 0, 255}));
    WriteFile(data / "creature" / "attack.png", Png(kCreatureW, kCreatureH, {180, 0, 0, 255}));
    const auto jar = jarpack::WriteJar(
        {{.name = "ground.png", .content = Png(200, 10, {0xC0, 0x60, 0x20, 255}), .flag = 0, .size = std::nullopt}});
    sys::ByteArray stage = sys::ByteArray::From(jar.bytes);
    orvel::Encrypter::Encode(stage, orvel::ScrambleSettings::RecordKey());
    WriteFile(data / "stage.dat", std::vector<uint8_t>(stage.begin(), stage.end()));
  }

  testsupport::TestApplication app_;
  benchkit::BenchFolders folders_;
  std::shared_ptr<game::AreaData> area_ = std::make_shared<game::AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
  std::shared_ptr<game::CreatureData> creature_ = std::make_shared<game::CreatureData>();
};

// Some pixel is the green of the creature's body.
bool ShowsCreature(orvel::Image& photo) {
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const auto p = static_cast<uint32_t>(photo.GetRGBPixel(x, y));
      const int32_t r = static_cast<int32_t>(p >> 16 & 0xFF), g = static_cast<int32_t>(p >> 8 & 0xFF),
                    b = static_cast<int32_t>(p & 0xFF);
      if (g > 150 && r < 60 && b < 60) return true;
    }
  }
  return false;
}

void BM_MakePhoto(benchmark::State& state) {
  PhotoWorld world;
  if (state.range(0) == 1) world.Preload();
  std::shared_ptr<orvel::Image> photo;
  for (auto _ : state) {
    photo = world.Shot();
    benchmark::DoNotOptimize(photo.get());
  }
  if (!photo || photo->GetWidth() != kWidth || photo->GetHeight() != kHeight) {
    state.SkipWithError("no photograph of the photo size");
  } else if (!ShowsCreature(*photo)) {
    state.SkipWithError("the photograph does not show the creature");
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_MakePhoto_PeerBoxBlur3x3(benchmark::State& state) { BM_PhotoBlur_PeerBoxBlur3x3(state); }

}  // namespace

BENCHMARK(BM_PhotoBlur);
BENCHMARK(BM_PhotoBlur_PeerBoxBlur3x3);
BENCHMARK(BM_MakePhoto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakePhoto_PeerBoxBlur3x3)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
