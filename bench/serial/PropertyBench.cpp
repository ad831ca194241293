// Packing and unpacking a save-sized Property (about 1 MB in 200 byte-array
// blocks, with a few integers and texts) against a memcpy of the same bytes.
// The unpack makes a record's worth of arrays that its caller drops again;
// the heap keeps that memory for the next one only with sys::SetHeapBounds
// (set in the setup, as a program sets it at its start), without which each
// unpack faults its pages in anew.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/sys/ProcessStart.h"
#include "framework/io/serial/Property.h"

using namespace orvel;

namespace {

constexpr int kBlocks = 200;
constexpr int kBlockBytes = 5 * 1024;

const Property& SaveLike() {
  static const Property p = [] {
    Array<ByteArray> bins(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
      ByteArray b(kBlockBytes);
      for (int j = 0; j < kBlockBytes; ++j) b[j] = static_cast<uint8_t>(i * 31 + j);
      bins[i] = b;
    }
    IntArray ints(64);
    for (int i = 0; i < 64; ++i) ints[i] = i * 1000;
    StringArray strs{String("セーブ 01"), String("player"), String("2024-01-01")};
    return Property(Property::PropertyArray(0), ints, LongArray{1, 2, 3}, strs, bins);
  }();
  return p;
}

void BM_PropertyPack(benchmark::State& state) {
  const Property& p = SaveLike();
  int64_t bytes = 0;
  for (auto _ : state) {
    const ByteArray packed = p.ToByteArray();
    bytes = packed.Length();
    benchmark::DoNotOptimize(packed.Data());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_PropertyPack)->Unit(benchmark::kMicrosecond);

void BM_PropertyUnpack(benchmark::State& state) {
  // The heap's policy of a run: each load takes the memory the last one freed.
  sys::SetHeapBounds();
  const ByteArray packed = SaveLike().ToByteArray();
  for (auto _ : state) {
    Property p;
    p.Load(packed);
    benchmark::DoNotOptimize(p.bins.Data());
  }
  state.SetBytesProcessed(state.iterations() * packed.Length());
}
BENCHMARK(BM_PropertyUnpack)->Unit(benchmark::kMicrosecond);

void BM_MemcpySameBytes(benchmark::State& state) {
  const ByteArray packed = SaveLike().ToByteArray();
  std::vector<uint8_t> dst(static_cast<std::size_t>(packed.Length()));
  for (auto _ : state) {
    std::memcpy(dst.data(), packed.Data(), dst.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * packed.Length());
}
BENCHMARK(BM_MemcpySameBytes)->Name("BM_PropertyPack_PeerMemcpy")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpySameBytes)->Name("BM_PropertyUnpack_PeerMemcpy")->Unit(benchmark::kMicrosecond);

}  // namespace
