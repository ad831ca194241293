// The row compositor, compiled once per instruction set by Highway's
// foreach_target and dispatched at run time. The vector loop takes a group of
// pixels (8 with 256-bit vectors) at a time: the blend runs in 16-bit lanes,
// the even and the odd bytes of each pixel apart so that nothing moves across
// lanes, with the rounding of Div255, which gives the source at alpha 255 and
// the destination at alpha 0 exactly, so no pixel needs a branch. Groups that
// are all transparent are skipped (no load, no store), groups that are all
// opaque are stored as they are (standard blending), and the mixed groups of
// sprite rims are blended whole. The depth test is one float compare per
// group whose mask selects the pixels written; a row of one depth (dz zero)
// compares against that depth with no per-group arithmetic. Processors
// without vector units take the scalar loop (Highway's one-lane target is not
// used). This file is built with -ffp-contract=off so that the depth
// z0 + dz * i rounds as in the scalar loop.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/detail/Composite.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/cache_control.h>
#include <hwy/highway.h>

#include "engine/render/detail/Composite.h"

HWY_BEFORE_NAMESPACE();
namespace engine::detail {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Pixels begin .. n - 1 of one row, one at a time.
void CompositeScalar(const CompositeJob& j, const RowSource& row, int32_t begin) {
  const Color32* const texels = row.texels;
  const int32_t* const index = j.index;
  const size_t offset = static_cast<size_t>(row.y) * j.stride;
  Color32* const dst = j.colors + offset;
  const bool depthTest = j.depth && j.depthTest, depthWrite = j.depth && j.depthWrite;
  float* const depth = depthTest || depthWrite ? j.depth + offset : nullptr;
  const bool blend = j.blend, add = j.blend && j.add, tinted = j.tinted;
  const Color32 k = j.tint;
  const bool* const alphaOk = j.alphaOk;
  const float z0 = j.z0, dz = j.dz;
  for (int32_t i = begin; i < j.n; ++i) {
    Color32 c = texels[index ? index[i] : i];
    if (tinted) c = {Mul8(c.r, k.r), Mul8(c.g, k.g), Mul8(c.b, k.b), Mul8(c.a, k.a)};
    if (alphaOk && !alphaOk[c.a]) continue;
    if (depth) {
      const float z = z0 + dz * static_cast<float>(i);
      if (depthTest && !(z <= depth[i])) continue;
      if (depthWrite) depth[i] = z;
    }
    if (add) {
      if (c.a != 0) dst[i] = BlendAdd(c, dst[i]);
    } else if (!blend || c.a == 255) {
      dst[i] = c;
    } else if (c.a != 0) {
      dst[i] = BlendStandard(c, dst[i]);
    }
  }
}

#if HWY_TARGET != HWY_SCALAR
// Every step stays inside its 16-bit lane: a pixel's channels r and b are the
// low bytes of its two 16-bit lanes ("even"), g and alpha the high bytes
// ("odd"), so no byte ever crosses a lane or a 128-bit block. The helpers
// make their constants themselves: a broadcast is hoisted out of the loop,
// while a constant read through a pointer would be read again after every
// store of pixels (a vector store may alias anything).
using DU32 = hn::ScalableTag<uint32_t>;
using DU16 = hn::Repartition<uint16_t, DU32>;
using DU8 = hn::Repartition<uint8_t, DU32>;
using DF = hn::Rebind<float, DU32>;
using DI32 = hn::Rebind<int32_t, DU32>;
using V16 = hn::Vec<DU16>;
using V32 = hn::Vec<DU32>;

HWY_INLINE V32 Join(V16 even, V16 odd) {
  return hn::BitCast(DU32(), hn::Or(even, hn::ShiftLeft<8>(odd)));
}

// round(v / 255) of each 16-bit lane holding v + 128: (t + (t >> 8)) >> 8
// equals (t * 257) >> 16 for every 16-bit t.
HWY_INLINE V16 Div255Lanes(V16 t) { return hn::MulHigh(t, hn::Set(DU16(), 257)); }

// The source alpha of each pixel in both of its 16-bit lanes.
HWY_INLINE V16 AlphaLanes(V32 s) {
  const auto a32 = hn::ShiftRight<24>(s);
  return hn::BitCast(DU16(), hn::Or(a32, hn::ShiftLeft<16>(a32)));
}

HWY_INLINE V32 TintGroup(V32 px, Color32 t) {
  const DU16 d16;
  const auto lowBytes = hn::Set(d16, 0x00FF), k128 = hn::Set(d16, 128);
  const auto tintEven = hn::BitCast(d16, hn::Set(DU32(), uint32_t(t.r) | uint32_t(t.b) << 16));
  const auto tintOdd = hn::BitCast(d16, hn::Set(DU32(), uint32_t(t.g) | uint32_t(t.a) << 16));
  const auto p = hn::BitCast(d16, px);
  const auto even = Div255Lanes(hn::Add(hn::Mul(hn::And(p, lowBytes), tintEven), k128));
  const auto odd = Div255Lanes(hn::Add(hn::Mul(hn::ShiftRight<8>(p), tintOdd), k128));
  return Join(even, odd);
}

// s * a + d * (255 - a) + 128 computed as d * 255 + 128 + (s - d) * a: the
// true value lies in 128 .. 65153, so the 16-bit wrap of (s - d) * a leaves
// it exact, and one multiply per lane does. The odd lane of the alpha
// channel has its source set to 255: alpha becomes s.a * 255 + d.a *
// (255 - s.a) like the colour channels.
HWY_INLINE V32 BlendGroup(V32 s, V32 d) {
  const DU16 d16;
  const auto lowBytes = hn::Set(d16, 0x00FF), k128 = hn::Set(d16, 128);
  const auto alphaLane = hn::BitCast(d16, hn::Set(DU32(), 0x00FF0000u));
  const auto a = AlphaLanes(s);
  const auto s16 = hn::BitCast(d16, s), d16v = hn::BitCast(d16, d);
  auto mix = [&](V16 sv, V16 dv) {
    const auto base = hn::Sub(hn::Or(hn::ShiftLeft<8>(dv), k128), dv);
    return Div255Lanes(hn::Add(base, hn::Mul(hn::Sub(sv, dv), a)));
  };
  return Join(mix(hn::And(s16, lowBytes), hn::And(d16v, lowBytes)),
              mix(hn::Or(hn::ShiftRight<8>(s16), alphaLane), hn::ShiftRight<8>(d16v)));
}

// d + round(s * a / 255) per byte, saturated: every channel, alpha too, is
// scaled by the source alpha.
HWY_INLINE V32 AddGroup(V32 s, V32 d) {
  const DU16 d16;
  const auto lowBytes = hn::Set(d16, 0x00FF), k128 = hn::Set(d16, 128);
  const auto a = AlphaLanes(s);
  const auto s16 = hn::BitCast(d16, s);
  auto scale = [&](V16 sv) { return Div255Lanes(hn::Add(hn::Mul(sv, a), k128)); };
  const auto term = Join(scale(hn::And(s16, lowBytes)), scale(hn::ShiftRight<8>(s16)));
  return hn::BitCast(DU32(), hn::SaturatedAdd(hn::BitCast(DU8(), d), hn::BitCast(DU8(), term)));
}

// How a job uses the depth buffer: not at all; the test with one depth for
// the row (dz zero), without or with the write (translucent and opaque
// sprites); anything else, decided per group.
enum DepthUse { kNoDepth, kFlatTest, kFlatTestWrite, kAnyDepth };

// The rows of one combination of the job's switches, so that no group tests
// one. Everything the loop reads is copied into locals first.
template <bool kIndexed, bool kTinted, int kZ, bool kBlend, bool kAdd>
HWY_NOINLINE void GroupRows(const CompositeJob& j, const RowSource* rows, int32_t count) {
  const DU32 du32;
  const DU8 du8;
  const DF df;
  const DI32 di32;
  const int32_t lanes = static_cast<int32_t>(hn::Lanes(du32));
  const int32_t n = j.n;
  const size_t stride = j.stride;
  Color32* const colors = j.colors;
  float* const depthBase = j.depth;
  const int32_t* const index = j.index;
  const Color32 tint = j.tint;
  constexpr bool kDepth = kZ != kNoDepth;
  const bool depthTest = kZ == kAnyDepth ? j.depthTest : kDepth;
  const bool depthWrite = kZ == kAnyDepth ? j.depthWrite : kZ == kFlatTestWrite;
  const auto z0 = hn::Set(df, j.z0), dz = hn::Set(df, j.dz);
  const auto iota = hn::Iota(di32, 0);
  // With dz zero (either sign) every dz * i is a zero of dz's sign, so every
  // pixel's depth is z0 + dz.
  const bool flatDepth = kZ != kAnyDepth || j.dz == 0.0f;
  const auto zFlat = hn::Add(z0, dz);
  const auto alphaMask = hn::Set(du32, 0xFF000000u);
  const auto zero32 = hn::Zero(du32);
  // The last start of a whole group's load inside a texel row (negative
  // when rows are narrower than a group, or unknown: then every group is
  // gathered).
  const int32_t lastLoad = j.rowTexels - lanes;
  const auto laneCount = hn::Set(du32, static_cast<uint32_t>(lanes));
  // Long rows are fetched ahead by the processor itself.
  constexpr int32_t kAhead = 1, kShortRow = 256;

  // A magnified row repeats its texels, so a group's texels mostly lie
  // within one group's width: one load from the lowest and a permutation
  // fetch them, loaded from lower down near the row's end so that the load
  // stays inside the row. Other groups are gathered. Every row takes the same
  // columns, so for rows up to kTablePixels the choice, the load's start
  // (-1: gathered) and the permutation of each group are found once.
  constexpr int32_t kTablePixels = 2048;
  const bool table = kIndexed && n <= kTablePixels;
  HWY_ALIGN uint32_t laneTable[kIndexed ? kTablePixels : 1];
  int32_t fromTable[kIndexed ? kTablePixels : 1];
  auto groupFetch = [&](int32_t i, int32_t& from, V32& lane) {
    from = index[i] < lastLoad ? index[i] : lastLoad;
    lane = hn::BitCast(du32, hn::Sub(hn::LoadU(di32, index + i), hn::Set(di32, from)));
    if (from < 0 || !hn::AllTrue(du32, hn::Lt(lane, laneCount))) from = -1;
  };
  if (table) {
    for (int32_t i = 0, g = 0; i + lanes <= n; i += lanes, ++g) {
      V32 lane;
      groupFetch(i, fromTable[g], lane);
      hn::Store(lane, du32, laneTable + i);
    }
  }

  for (int32_t r = 0; r < count; ++r) {
    const RowSource row = rows[r];
    const size_t offset = static_cast<size_t>(row.y) * stride;
    const uint8_t* const texBytes = reinterpret_cast<const uint8_t*>(row.texels);
    const uint32_t* const texWords = reinterpret_cast<const uint32_t*>(row.texels);
    uint8_t* const dstBytes = reinterpret_cast<uint8_t*>(colors + offset);
    // Without a test or a write the depth buffer is not read at all.
    float* const depth = kDepth ? depthBase + offset : nullptr;

    // Rows of small sprites lie far apart in the target: fetching the next
    // row ahead overlaps its cache misses with this row's work.
    if (n <= kShortRow && r + kAhead < count) {
      const size_t ahead = static_cast<size_t>(rows[r + kAhead].y) * stride;
      const Color32* const c = colors + ahead;
      for (int32_t k = 0; k < n; k += 16) hwy::Prefetch(c + k);
      hwy::Prefetch(c + n - 1);
      if constexpr (kDepth) {
        const float* const z = depthBase + ahead;
        for (int32_t k = 0; k < n; k += 16) hwy::Prefetch(z + k);
        hwy::Prefetch(z + n - 1);
      }
    }
    int32_t i = 0;
    for (int32_t g = 0; i + lanes <= n; i += lanes, ++g) {
      V32 px;
      if constexpr (kIndexed) {
        int32_t from;
        V32 lane;
        if (table) {
          from = fromTable[g];
          lane = hn::Load(du32, laneTable + i);
        } else {
          groupFetch(i, from, lane);
        }
        if (from >= 0) {
          px = hn::TableLookupLanes(hn::LoadU(du32, texWords + from), hn::IndicesFromVec(du32, lane));
        } else {
          px = hn::GatherIndex(du32, texWords, hn::LoadU(di32, index + i));
        }
      } else {
        px = hn::BitCast(du32, hn::LoadU(du8, texBytes + size_t(i) * 4));
      }
      if constexpr (kTinted) px = TintGroup(px, tint);
      uint8_t* const out = dstBytes + size_t(i) * 4;
      if constexpr (kDepth) {
        const auto z =
            flatDepth ? zFlat : hn::Add(z0, hn::Mul(dz, hn::ConvertTo(df, hn::Add(iota, hn::Set(di32, i)))));
        if (!depthTest) {
          if (depthWrite) hn::StoreU(z, df, depth + i);
        } else {
          // One compare masks the group: pixels behind the stored depth keep
          // their colour and their depth.
          const auto stored = hn::LoadU(df, depth + i);
          const auto near = hn::Le(z, stored);
          if (depthWrite) hn::StoreU(hn::IfThenElse(near, z, stored), df, depth + i);
          const auto pass = hn::RebindMask(du32, near);
          if constexpr (kBlend) {
            const auto alpha = hn::And(px, alphaMask);
            const auto skip = hn::Or(hn::Eq(alpha, zero32), hn::Not(pass));
            if (hn::AllTrue(du32, skip)) continue;
            if (kAdd || !hn::AllTrue(du32, hn::And(hn::Eq(alpha, alphaMask), pass))) {
              const auto d = hn::BitCast(du32, hn::LoadU(du8, out));
              px = hn::IfThenElse(pass, kAdd ? AddGroup(px, d) : BlendGroup(px, d), d);
            }
          } else {
            if (hn::AllFalse(du32, pass)) continue;
            // A group that passes whole replaces without reading the target.
            if (!hn::AllTrue(du32, pass)) px = hn::IfThenElse(pass, px, hn::BitCast(du32, hn::LoadU(du8, out)));
          }
          hn::StoreU(hn::BitCast(du8, px), du8, out);
          continue;
        }
      }
      if constexpr (kBlend) {
        // All-transparent groups are skipped, all-opaque ones replace (the
        // blend would give the source), the rest blend.
        const auto alpha = hn::And(px, alphaMask);
        if (hn::AllTrue(du32, hn::Eq(alpha, zero32))) continue;
        if (kAdd || !hn::AllTrue(du32, hn::Eq(alpha, alphaMask))) {
          const auto d = hn::BitCast(du32, hn::LoadU(du8, out));
          px = kAdd ? AddGroup(px, d) : BlendGroup(px, d);
        }
      }
      hn::StoreU(hn::BitCast(du8, px), du8, out);
    }
    if (i < n) CompositeScalar(j, row, i);
  }
}
#endif

// Every row in whole groups, the rest of each row by the scalar loop.
void CompositeGroups(const CompositeJob& j, const RowSource* rows, int32_t count) {
#if HWY_TARGET == HWY_SCALAR
  // One lane is no group: the scalar loop of this file does the row.
  for (int32_t r = 0; r < count; ++r) CompositeScalar(j, rows[r], 0);
#else
  const bool hasDepth = j.depth && (j.depthTest || j.depthWrite);
  const bool blend = j.blend, add = j.blend && j.add;
  const bool flat = j.dz == 0.0f && j.depthTest;
  auto withBlend = [&]<bool kIndexed, bool kTinted, int kZ>() {
    if (add) {
      GroupRows<kIndexed, kTinted, kZ, true, true>(j, rows, count);
    } else if (blend) {
      GroupRows<kIndexed, kTinted, kZ, true, false>(j, rows, count);
    } else {
      GroupRows<kIndexed, kTinted, kZ, false, false>(j, rows, count);
    }
  };
  auto withDepth = [&]<bool kIndexed, bool kTinted>() {
    if (!hasDepth) {
      withBlend.template operator()<kIndexed, kTinted, kNoDepth>();
    } else if (flat && !j.depthWrite) {
      withBlend.template operator()<kIndexed, kTinted, kFlatTest>();
    } else if (flat) {
      withBlend.template operator()<kIndexed, kTinted, kFlatTestWrite>();
    } else {
      withBlend.template operator()<kIndexed, kTinted, kAnyDepth>();
    }
  };
  if (j.index) {
    if (j.tinted) {
      withDepth.template operator()<true, true>();
    } else {
      withDepth.template operator()<true, false>();
    }
  } else if (j.tinted) {
    withDepth.template operator()<false, true>();
  } else {
    withDepth.template operator()<false, false>();
  }
#endif
}

// The two bilinear passes, one pixel per 128-bit vector of four 32-bit
// channels: every product and sum is an exact integer below 2^24.
void MixColumnsScalar(const Color32* ra, const Color32* rb, int32_t width, int32_t fy, uint32_t* columns) {
  const uint32_t w0 = static_cast<uint32_t>(256 - fy), w1 = static_cast<uint32_t>(fy);
  for (int32_t j = 0; j < width; ++j, columns += 4) {
    const Color32 a = ra[j], b = rb[j];
    columns[0] = a.r * w0 + b.r * w1;
    columns[1] = a.g * w0 + b.g * w1;
    columns[2] = a.b * w0 + b.b * w1;
    columns[3] = a.a * w0 + b.a * w1;
  }
}

void MixRowScalar(const uint32_t* columns, const int32_t* i0, const int32_t* i1, const int32_t* f, int32_t n,
                  Color32* out) {
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t w1 = static_cast<uint32_t>(f[i]), w0 = 256 - w1;
    const uint32_t* const p = columns + size_t(i0[i]) * 4;
    const uint32_t* const q = columns + size_t(i1[i]) * 4;
    auto mix = [&](int c) { return static_cast<uint8_t>((p[c] * w0 + q[c] * w1 + 32768) >> 16); };
    out[i] = {mix(0), mix(1), mix(2), mix(3)};
  }
}

void MixColumnsVector(const Color32* ra, const Color32* rb, int32_t width, int32_t fy, uint32_t* columns) {
#if HWY_TARGET == HWY_SCALAR
  MixColumnsScalar(ra, rb, width, fy, columns);
#else
  const hn::FixedTag<uint32_t, 4> d;
  const hn::FixedTag<uint8_t, 4> d8;
  const auto w0 = hn::Set(d, static_cast<uint32_t>(256 - fy)), w1 = hn::Set(d, static_cast<uint32_t>(fy));
  const uint8_t* const a = reinterpret_cast<const uint8_t*>(ra);
  const uint8_t* const b = reinterpret_cast<const uint8_t*>(rb);
  for (int32_t j = 0; j < width; ++j) {
    const auto va = hn::PromoteTo(d, hn::LoadU(d8, a + size_t(j) * 4));
    const auto vb = hn::PromoteTo(d, hn::LoadU(d8, b + size_t(j) * 4));
    hn::StoreU(hn::Add(hn::Mul(va, w0), hn::Mul(vb, w1)), d, columns + size_t(j) * 4);
  }
#endif
}

void MixRowVector(const uint32_t* columns, const int32_t* i0, const int32_t* i1, const int32_t* f, int32_t n,
                  Color32* out) {
#if HWY_TARGET == HWY_SCALAR
  MixRowScalar(columns, i0, i1, f, n, out);
#else
  const hn::FixedTag<uint32_t, 4> d;
  const hn::FixedTag<int32_t, 4> di;
  const hn::FixedTag<uint8_t, 4> d8;
  const auto k256 = hn::Set(d, 256), half = hn::Set(d, 32768);
  uint8_t* const o = reinterpret_cast<uint8_t*>(out);
  int32_t i = 0;
#if HWY_TARGET == HWY_AVX2
  // Two pixels per 256-bit vector, four at a time: pixels i and i + 2 share
  // one vector and i + 1 and i + 3 the other, so that the in-block pack of
  // the two puts the four pixels in order.
  const hn::Full256<uint32_t> d2;
  const hn::Full256<int32_t> di2;
  const hn::Full256<int16_t> d16;
  const hn::Full128<uint8_t> d8x16;
  const auto k256x2 = hn::Set(d2, 256), halfx2 = hn::Set(d2, 32768);
  auto pair = [&](int32_t k, int32_t m) {
    const auto w1 = hn::Combine(d2, hn::Set(d, static_cast<uint32_t>(f[m])), hn::Set(d, static_cast<uint32_t>(f[k])));
    auto column = [&](int32_t c) { return hn::LoadU(d, columns + size_t(c) * 4); };
    const auto p = hn::Combine(d2, column(i0[m]), column(i0[k]));
    const auto q = hn::Combine(d2, column(i1[m]), column(i1[k]));
    const auto s = hn::Add(hn::Add(hn::Mul(p, hn::Sub(k256x2, w1)), hn::Mul(q, w1)), halfx2);
    return hn::BitCast(di2, hn::ShiftRight<16>(s));
  };
  for (; i + 4 <= n; i += 4) {
    const auto packed = hn::ReorderDemote2To(d16, pair(i, i + 2), pair(i + 1, i + 3));
    hn::StoreU(hn::DemoteTo(d8x16, packed), d8x16, o + size_t(i) * 4);
  }
#endif
  for (; i < n; ++i) {
    const auto w1 = hn::Set(d, static_cast<uint32_t>(f[i]));
    const auto p = hn::LoadU(d, columns + size_t(i0[i]) * 4);
    const auto q = hn::LoadU(d, columns + size_t(i1[i]) * 4);
    const auto s = hn::Add(hn::Add(hn::Mul(p, hn::Sub(k256, w1)), hn::Mul(q, w1)), half);
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, hn::ShiftRight<16>(s))), d8, o + size_t(i) * 4);
  }
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace engine::detail
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::detail {

HWY_EXPORT(CompositeGroups);
HWY_EXPORT(MixColumnsVector);
HWY_EXPORT(MixRowVector);

void MixColumns(const Color32* ra, const Color32* rb, int32_t width, int32_t fy, uint32_t* columns, bool simd) {
  if (simd) {
    HWY_DYNAMIC_DISPATCH(MixColumnsVector)(ra, rb, width, fy, columns);
  } else {
    HWY_NAMESPACE::MixColumnsScalar(ra, rb, width, fy, columns);
  }
}

void MixRow(const uint32_t* columns, const int32_t* i0, const int32_t* i1, const int32_t* f, int32_t n, Color32* out,
            bool simd) {
  if (simd) {
    HWY_DYNAMIC_DISPATCH(MixRowVector)(columns, i0, i1, f, n, out);
  } else {
    HWY_NAMESPACE::MixRowScalar(columns, i0, i1, f, n, out);
  }
}

void CompositeRows(const CompositeJob& job, const RowSource* rows, int32_t count, bool simd) {
  // The alpha test reads a table per pixel: the scalar loop does it.
  if (simd && !job.alphaOk) {
    HWY_DYNAMIC_DISPATCH(CompositeGroups)(job, rows, count);
  } else {
    // The baseline build of the scalar loop.
    for (int32_t r = 0; r < count; ++r) HWY_NAMESPACE::CompositeScalar(job, rows[r], 0);
  }
}

}  // namespace engine::detail
#endif
