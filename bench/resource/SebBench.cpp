// Speed of the sprite-animation bank look-ups the drawing makes every frame:
// a screen of animated characters asks for about 2,000 records per frame,
// most of them between two keys (interpolated).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/IllegalFileException.h"

namespace {

void I16(std::vector<uint8_t>& out, int32_t v) {
  out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// A version-1 bank of `layers` layers over `frames` frames with a key every
// `step` frames; every fourth key needs an overflow entry.
orvel::ByteArray MakeBank(int32_t layers, int32_t frames, int32_t step) {
  std::vector<uint8_t> b{0xFF};
  I16(b, layers);
  I16(b, frames);
  for (int32_t l = 0; l < layers; ++l) {
    const int32_t keys = (frames - 1) / step + 1;
    I16(b, keys);
    for (int32_t k = 0; k < keys; ++k) {
      I16(b, k * step);          // frame
      I16(b, l % 8);             // texture id
      I16(b, (k % 4 == 0) ? 150 + k : k * 3 - l);  // x offset
      I16(b, -k - l);            // y offset
      b.push_back(0);            // blend
      I16(b, 16 * l);            // u
      I16(b, 8 * k);             // v
      I16(b, 24);                // w
      I16(b, 32);                // h
      b.push_back(0);            // mirror flags
    }
  }
  return orvel::ByteArray::From(b);
}

// 2,000 look-ups: 100 banks' worth of 20 layers, at frames between keys.
void BM_GetSprite2000Interpolated(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  orvel::Seb seb(MakeBank(20, 120, 6));
  if (cached) seb.SetCacheSize(4);
  int32_t frame = 0;
  int64_t found = 0;
  for (auto _ : state) {
    for (int32_t n = 0; n < 100; ++n) {
      frame = (frame + 7) % 120;
      const int32_t f = frame % 6 == 0 ? frame + 1 : frame;  // never on a key
      for (int32_t layer = 0; layer < 20; ++layer) {
        const orvel::IntArray sp = seb.GetSprite(f, layer);
        found += sp.IsNull() ? 0 : 1;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_GetSprite2000Interpolated)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The drawing's form: all layers of a frame into the thread's buffers.
void BM_GetSpritesLocal2000(benchmark::State& state) {
  orvel::Seb seb(MakeBank(20, 120, 6));
  int32_t frame = 0;
  for (auto _ : state) {
    for (int32_t n = 0; n < 100; ++n) {
      frame = (frame + 7) % 120;
      benchmark::DoNotOptimize(seb.GetSpritesLocal(frame | 1).Data());
    }
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_GetSpritesLocal2000)->Unit(benchmark::kMicrosecond);

void BM_LoadBank(benchmark::State& state) {
  const orvel::ByteArray bytes = MakeBank(20, 120, 6);
  for (auto _ : state) {
    orvel::Seb seb(bytes);
    benchmark::DoNotOptimize(seb.GetLayersNum());
  }
}
BENCHMARK(BM_LoadBank)->Unit(benchmark::kMicrosecond);

// A version-1 bank whose every layer has two small keys, at the first and
// the last frame: its frame rectangles look up frames x layers records.
orvel::ByteArray SpanBank(int32_t layers, int32_t frames) {
  std::vector<uint8_t> b{0xFF};
  I16(b, layers);
  I16(b, frames);
  for (int32_t l = 0; l < layers; ++l) {
    I16(b, 2);
    for (const int32_t frame : {0, frames - 1}) {
      I16(b, frame);
      I16(b, l % 8);  // texture id
      I16(b, l % 100);  // x offset
      I16(b, -(l % 100));  // y offset
      b.push_back(0);  // blend
      for (const int32_t v : {0, 0, 16, 16}) I16(b, v);  // u, v, w, h
      b.push_back(0);  // mirror flags
    }
  }
  return orvel::ByteArray::From(b);
}

// The costliest bank that loads: its layers' key spans add up to exactly
// Seb::MAX_RECT_WORK look-ups (512 layers over 512 frames). Beside
// BM_LoadBank, this is the bound on the UI-thread step a bank may claim.
void BM_LoadBankAtTheRectWorkLimit(benchmark::State& state) {
  const orvel::ByteArray bytes = SpanBank(512, 512);
  for (auto _ : state) {
    orvel::Seb seb(bytes);
    benchmark::DoNotOptimize(seb.GetLayersNum());
  }
  state.SetItemsProcessed(state.iterations() * orvel::Seb::MAX_RECT_WORK);
}
BENCHMARK(BM_LoadBankAtTheRectWorkLimit)->Unit(benchmark::kMillisecond);

// 32,767 frames and 3,000 layers spanning them all claim some 98 million
// look-ups: the bank is refused after reading its records.
void BM_RefuseBankBeyondTheRectWorkLimit(benchmark::State& state) {
  const orvel::ByteArray bytes = SpanBank(3000, 32767);
  int64_t refused = 0;
  for (auto _ : state) {
    try {
      orvel::Seb seb(bytes);
    } catch (const orvel::IllegalFileException&) {
      ++refused;
    }
  }
  if (refused != state.iterations()) state.SkipWithError("the bank was not refused");
}
BENCHMARK(BM_RefuseBankBeyondTheRectWorkLimit)->Unit(benchmark::kMillisecond);

}  // namespace
