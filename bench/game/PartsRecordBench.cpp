// Speed of writing the save records of 1000 owned weapons (each with a
// filled reinforcement slot and a special effect) into one stream and
// reading them back into fresh parts. The peer copies the same bytes, the
// floor any record format sits on.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "bench/game/BenchTables.h"
#include "game/core/AppData.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Parts.h"

namespace {

// Both benchmarks start from the parts Stock builds on the shared AppData and the bytes Pack makes
// of them. The first times Pack plus the reading back, part by part from a single stream; the
// second packs once before timing and then only copies. Both report kParts items per pass, so
// their rates compare part for part.
constexpr int32_t kParts = 1000;

std::vector<game::Parts> Stock() {
  game::AppData& app = game::AppData::GetInstance();
  // Must run before the loop, which builds every part from entry 5 of partsData_.
  benchkit::InstallGunTables(app, 5);
  std::vector<game::Parts> stock;
  for (int32_t i = 0; i < kParts; ++i) {
    game::Parts p(app.partsData_[5]);
    p.SetQuality(i % 4);
    p.SetAttribute(i % 4, true);
    // Levels stay within 1 to 99 and wrap: i = 98 gives 99, i = 99 gives 1 again.
    p.level_ = 1 + i % 99;
    p.exp_ = i;
    p.reinforceSlot_[0].itemId_ = 12;
    p.reinforceSlot_[0].specks_ = game::Parts::IntTable{game::Parts::IntArray{12, 6}, game::Parts::IntArray{14, 3}};
    p.specialEffects_ = sys::Array<game::Parts::IntArray>{game::Parts::IntArray{4, 15, 1, 0}};
    stock.push_back(p);
  }
  return stock;
}

game::ByteArray Pack(const std::vector<game::Parts>& stock) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // No count or separator is added between records, so the reader has to take exactly kParts of
  // them in sequence.
  for (const auto& p : stock) p.Serialize(os);
  return os->ToByteArray();
}

void BM_PartsPackUnpack(benchmark::State& state) {
  const std::vector<game::Parts> stock = Stock();
  for (auto _ : state) {
    const game::ByteArray bytes = Pack(stock);
    auto in = std::make_shared<orvel::ByteArrayInputStream>(bytes);
    int32_t levels = 0;
    for (int32_t i = 0; i < kParts; ++i) {
      game::Parts p;
      p.Deserialize(in);
      levels += p.level_;
    }
    // Using the sum keeps the compiler from dropping the reads as unused.
    benchmark::DoNotOptimize(levels);
  }
  state.SetItemsProcessed(state.iterations() * kParts);
}

void BM_PartsPackUnpack_PeerCopyBytes(benchmark::State& state) {
  const game::ByteArray bytes = Pack(Stock());
  std::vector<uint8_t> out(static_cast<size_t>(bytes.Length()));
  std::vector<uint8_t> back(out.size());
  for (auto _ : state) {
    // One copy for the write, one for the read, into buffers allocated before timing.
    std::memcpy(out.data(), &bytes[0], out.size());
    std::memcpy(back.data(), out.data(), back.size());
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParts);
}

BENCHMARK(BM_PartsPackUnpack);
BENCHMARK(BM_PartsPackUnpack_PeerCopyBytes);

}  // namespace
