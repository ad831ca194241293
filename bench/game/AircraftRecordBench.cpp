// Speed of packing and unpacking the save records of 100 aircraft, each with
// special effects, scorch marks, two fitted parts and a fitted weapon. The peer copies the same bytes, the floor
// any record format stands on.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/game/BenchTables.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace {

constexpr int32_t kPlanes = 100;

// Fills the AppData singleton's tables first, because the aircraft and parts below are made from
// those records, then packs the fleet once to get the bytes that the unpack and copy runs use. The
// tables stay in the singleton afterwards.
struct Fleet {
  Fleet() {
    game::AppData& app = game::AppData::GetInstance();
    app.save_ = game::AppData::NewGameSave();
    app.save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = 16;
    const auto model = benchkit::KiteModel();
    app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};
    auto attack = std::make_shared<game::AttributeData>();
    attack->id_ = 0;
    attack->flag_ = game::AttributeData::FLAG_ATTACK;
    app.attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>{attack};
    app.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>(2);
    for (int32_t id = 0; id < 2; ++id) {
      auto part = std::make_shared<game::PartsData>();
      part->id_ = id;
      // The table index equals the id; the two parts weigh 5 and 6.
      part->speck_[game::PartsData::SPECK_WEIGHT] = 5 + id;
      app.partsData_[id] = part;
    }
    for (int32_t i = 0; i < kPlanes; ++i) {
      game::Airplane plane(model);
      plane.id_ = i;
      plane.state_ = i % 3;
      plane.specialEffects_ = {{1, 10, 0, 1}, {2, 5, 1, 0}};
      // Six marks that include negative numbers: k = 5 gives {5, 1, 15, -5}.
      for (int32_t k = 0; k < 6; ++k) plane.scorchingList_.push_back({k, 1, k * 3, -k});
      for (int32_t slot = 0; slot < 2; ++slot) {
        auto part = std::make_shared<game::Parts>(app.partsData_[slot]);
        // Levels cycle from 1 to 10: aircraft 9 gets 10 and aircraft 10 gets 1 again.
        part->level_ = i % 10 + 1;
        part->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{1, 4, 0, 0}};
        plane.parts_[0][slot] = part;
      }
      plane.parts_[game::Airplane::PARTS_ARMS][0] = std::make_shared<game::Parts>(app.partsData_[1]);
      // The aircraft is moved into the list, so it must not be used after this line.
      planes.push_back(std::move(plane));
    }
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    // The records lie back to back in one stream, with no count written here, so a reader has to
    // know kPlanes.
    for (const auto& plane : planes) plane.Serialize(os);
    bytes = os->ToByteArray();
  }
  std::vector<game::Airplane> planes;
  orvel::ByteArray bytes;
};

// Built on the first call and shared by all the benchmarks here. Each calls it before its loop,
// which keeps the setup out of the timing.
Fleet& TheFleet() {
  static Fleet fleet;
  return fleet;
}

void BM_PackAircraft(benchmark::State& state) {
  Fleet& fleet = TheFleet();
  for (auto _ : state) {
    // A new stream each pass, so the growth of its buffer counts as part of packing.
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    for (const auto& plane : fleet.planes) plane.Serialize(os);
    benchmark::DoNotOptimize(os->Size());
  }
  // One pass handles the whole fleet, so bytes per pass equal the packed length, and the rates of
  // all three functions can be compared.
  state.SetBytesProcessed(state.iterations() * fleet.bytes.Length());
}

void BM_UnpackAircraft(benchmark::State& state) {
  Fleet& fleet = TheFleet();
  for (auto _ : state) {
    // Reading uses the stream up, so each pass opens a new one over the same bytes.
    const auto in = std::make_shared<orvel::ByteArrayInputStream>(fleet.bytes);
    for (int32_t i = 0; i < kPlanes; ++i) {
      // Each record is read into a newly constructed aircraft, whose construction and destruction
      // are timed too.
      game::Airplane plane;
      plane.Deserialize(in);
      benchmark::DoNotOptimize(plane.id_);
    }
  }
  state.SetBytesProcessed(state.iterations() * fleet.bytes.Length());
}

void BM_CopyAircraftBytes(benchmark::State& state) {
  Fleet& fleet = TheFleet();
  // Allocated before the loop, so that only the copy is timed.
  std::vector<uint8_t> out(static_cast<size_t>(fleet.bytes.Length()));
  for (auto _ : state) {
    std::memcpy(out.data(), fleet.bytes.begin(), out.size());
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * fleet.bytes.Length());
}

BENCHMARK(BM_PackAircraft);
BENCHMARK(BM_UnpackAircraft);
// The same copy is registered under two names, so that packing and unpacking each have a peer of
// their own in the results.
BENCHMARK(BM_CopyAircraftBytes)->Name("BM_PackAircraft_PeerMemcpy");
BENCHMARK(BM_CopyAircraftBytes)->Name("BM_UnpackAircraft_PeerMemcpy");

}  // namespace
