// Speed of the lists' hot paths: appends that refill a kept capacity, and the
// two sorts.
#include <benchmark/benchmark.h>

#include "engine/sys/Random.h"
#include "framework/runtime/util/ArrayUtil.h"
#include "framework/runtime/util/FastVector.h"
#include "framework/runtime/util/Vector.h"

namespace {

void BM_VectorRefill(benchmark::State& state) {
  // The list outlives the passes, so only the first ones pay for growth; later passes refill what
  // was kept.
  orvel::Vector<int> v;
  for (auto _ : state) {
    v.RemoveAllElements();
    for (int i = 0; i < state.range(0); ++i) v.AddElement(i);
    benchmark::DoNotOptimize(v.Size());
  }
}
BENCHMARK(BM_VectorRefill)->Arg(64)->Arg(1024);

void BM_FastVectorRefill(benchmark::State& state) {
  orvel::FastVector<int> v;
  for (auto _ : state) {
    v.RemoveAllElementsKeep();
    for (int i = 0; i < state.range(0); ++i) v.AddElement(i);
    benchmark::DoNotOptimize(v.elementCount);
  }
}
BENCHMARK(BM_FastVectorRefill)->Arg(64)->Arg(1024);

// The fixed seed gives every run the same input. Each value is drawn independently, so values may
// repeat and the result need not be a permutation.
sys::IntArray Shuffled(int n) {
  sys::Random random(1);
  sys::IntArray a(n);
  for (int i = 0; i < n; ++i) a[i] = random.Next(n);
  return a;
}

void BM_QuickSort(benchmark::State& state) {
  const sys::IntArray source = Shuffled(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The sort works in place, so each pass needs a fresh unsorted copy; the cloning is part of
    // the measured time.
    sys::IntArray a = source.Clone();
    orvel::ArrayUtil::QuickSort(a, nullptr);
    benchmark::DoNotOptimize(a.Data());
  }
}
BENCHMARK(BM_QuickSort)->Arg(256)->Arg(4096);

void BM_BubbleSort(benchmark::State& state) {
  const sys::IntArray source = Shuffled(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    sys::IntArray a = source.Clone();
    orvel::ArrayUtil::Sort(a, nullptr);
    benchmark::DoNotOptimize(a.Data());
  }
}
// The size 256 is also run for QuickSort, which allows a direct comparison of the two.
BENCHMARK(BM_BubbleSort)->Arg(32)->Arg(256);

}  // namespace
