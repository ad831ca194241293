// Speed of one repaint of the banner strip when its banner changes, against
// the 50 ms logic frame as its limit: the demo content's packaged
// "banner.dat" read whole and opened as an archive, the next banner chosen
// and decoded, and the strip drawn on the software device (its black fill,
// the banner scaled to the strip's height, its touch area registered).
//
// - BM_BannerRepaint: before each repaint, outside the timing, the strip's
//   clock passes a change, so every repaint reads the archive and loads
//   another banner.
// - BM_BannerRepaint_PeerDrawOnly: the same strip repainted with the banner
//   it shows, no change: what the read and the decoding add is the
//   difference.
//
// Counters: `limit_ms` the limit; `repaints_in_limit` how many such repaints
// fit in it; `archive_bytes` the size of the archive read. A run whose
// strip shows no banner fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "bench/game/BenchApplication.h"
#include "bench/game/BenchMain.h"
#include "engine/assets/PackagedAssets.h"
#include "engine/render/RenderDevice.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "game/core/GameBanner.h"
#include "game/core/MyConfig.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SKYBASE_DEMO_ASSETS;
constexpr double kLimitMillis = 50.0;
// A phone's strip at the design width: the demo banners (240 x 40) scaled
// to 192 x 32 between black sides.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 32;

// The strip on the software device over the build's demo assets (read with
// the game's keys, as its start sets them), on a clock of its own, with no
// banner-ad view.
class BannerWorld {
 public:
  BannerWorld() {
    orvel::Config::ADMOB_ENABLE = false;
    engine::PackagedAssets::SetRoot(kAssets);
    game::MyConfig::InstallScrambleSettings();
    orvel::Encrypter::SetEncryptionKey(orvel::ScrambleSettings::RecordKey());
    orvel::AssetReader::SetSecurity(orvel::ScrambleSettings::AssetChecksums(), true);
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    orvel::Canvas::GetInstance();
    game::GameBanner& banner = game::GameBanner::GetInstance();
    banner.SetLocation(0, 0);
    banner.SetSize(kWidth, kHeight);
    g_.Init();
  }
  ~BannerWorld() {
    game::GameBanner::ResetForTest();
    g_.Dispose(false);
    orvel::MaterialManager::ResetForTest();
  }
  BannerWorld(const BannerWorld&) = delete;
  BannerWorld& operator=(const BannerWorld&) = delete;

  void PassChange() { clock_->Advance(game::GameBanner::CHANGE_MILLIS + 1); }
  void Repaint() {
    game::GameBanner& banner = game::GameBanner::GetInstance();
    banner.ClearTouchComponent();
    banner.SetTouchRegistEnable(true);
    banner.Draw(g_);
    banner.SetTouchRegistEnable(false);
  }
  static bool Shown() { return game::GameBanner::GetInstance().Current() >= 0 && game::GameBanner::GetImage(); }

 private:
  benchkit::BenchApplication app_;
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'700'000'000'000);
  sys::ScopedClock scoped_{clock_};
  orvel::Graphics g_;
};

benchkit::LateWorld<BannerWorld> world;

void Report(benchmark::State& state, int64_t repaints) {
  if (!BannerWorld::Shown()) {
    state.SkipWithError("the strip shows no banner");
    return;
  }
  state.counters["limit_ms"] = kLimitMillis;
  state.counters["repaints_in_limit"] =
      benchmark::Counter(static_cast<double>(repaints) * kLimitMillis / 1000.0, benchmark::Counter::kIsRate);
  std::error_code ignored;
  state.counters["archive_bytes"] = static_cast<double>(fs::file_size(kAssets / "Data" / "banner.dat", ignored));
}

void BM_BannerRepaint(benchmark::State& state) {
  BannerWorld& w = world.Get();
  int64_t repaints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.PassChange();
    state.ResumeTiming();
    w.Repaint();
    ++repaints;
  }
  Report(state, repaints);
}

void BM_BannerRepaint_PeerDrawOnly(benchmark::State& state) {
  BannerWorld& w = world.Get();
  w.Repaint();  // a banner is shown before the timing
  int64_t repaints = 0;
  for (auto _ : state) {
    w.Repaint();
    ++repaints;
  }
  Report(state, repaints);
}

}  // namespace

BENCHMARK(BM_BannerRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BannerRepaint_PeerDrawOnly)->Unit(benchmark::kMillisecond);
