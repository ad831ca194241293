// The row compositor, compiled once per instruction set by Highway's
// foreach_target and dispatched at run time. The vector loop takes a group of
// pixels (8 with 256-bit vectors) at a time: the blend runs in 16-bit lanes,
// the even and the odd bytes of each pixel apart so that nothing moves across
// lanes, with the rounding of Div255, which gives the source at alpha 255 and the
// destination at alpha 0 exactly, so no pixel needs a branch; groups that are
// all transparent are skipped (they are common and need no load or store),
// and every other group is blended. The depth test is one float compare per group whose mask selects
// the blended pixels. Processors without vector units take the scalar loop
// (Highway's one-lane target is not used). This file is built with -ffp-contract=off so that the
// depth z0 + dz * i rounds as in the scalar loop.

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

// Every row in whole groups, the rest of each row by the scalar loop.
void CompositeGroups(const CompositeJob& j, const RowSource* rows, int32_t count) {
#if HWY_TARGET == HWY_SCALAR
  // One lane is no group: the scalar loop of this file does the row.
  for (int32_t r = 0; r < count; ++r) CompositeScalar(j, rows[r], 0);
#else
  const hn::ScalableTag<uint32_t> du32;
  const hn::Repartition<uint8_t, decltype(du32)> du8;
  const hn::Repartition<uint16_t, decltype(du32)> du16;
  const hn::Rebind<float, decltype(du32)> df;
  const hn::Rebind<int32_t, decltype(du32)> di32;
  using V16 = hn::Vec<decltype(du16)>;
  using V32 = hn::Vec<decltype(du32)>;
  const int32_t lanes = static_cast<int32_t>(hn::Lanes(du32));
  const int32_t n = j.n;

  // Every step stays inside its 16-bit lane: a pixel's channels r and b are
  // the low bytes of its two 16-bit lanes ("even"), g and alpha the high
  // bytes ("odd"), so no byte ever crosses a lane or a 128-bit block.
  const auto lowBytes = hn::Set(du16, 0x00FF);
  // The odd lane of the alpha channel, with the source there set to 255:
  // alpha becomes s.a * 255 + d.a * (255 - s.a) like the colour channels.
  const auto alphaLane = hn::BitCast(du16, hn::Set(du32, 0x00FF0000u));
  const auto k128 = hn::Set(du16, 128);
  // (t + (t >> 8)) >> 8 equals (t * 257) >> 16 for every 16-bit t.
  const auto k257 = hn::Set(du16, 257);
  const Color32 t = j.tint;
  const auto tintEven = hn::BitCast(du16, hn::Set(du32, uint32_t(t.r) | uint32_t(t.b) << 16));
  const auto tintOdd = hn::BitCast(du16, hn::Set(du32, uint32_t(t.g) | uint32_t(t.a) << 16));
  const auto alphaMask = hn::Set(du32, 0xFF000000u);
  const auto zero32 = hn::Zero(du32);

  auto join = [&](V16 even, V16 odd) { return hn::BitCast(du32, hn::Or(even, hn::ShiftLeft<8>(odd))); };
  auto tintGroup = [&](V32 px) {
    const auto p = hn::BitCast(du16, px);
    const auto even = hn::MulHigh(hn::Add(hn::Mul(hn::And(p, lowBytes), tintEven), k128), k257);
    const auto odd = hn::MulHigh(hn::Add(hn::Mul(hn::ShiftRight<8>(p), tintOdd), k128), k257);
    return join(even, odd);
  };
  // s * a + d * (255 - a) + 128 computed as d * 255 + 128 + (s - d) * a: the
  // true value lies in 128 .. 65153, so the 16-bit wrap of (s - d) * a
  // leaves it exact, and one multiply per lane does.
  auto blendGroup = [&](V32 s, V32 d) {
    const auto a32 = hn::ShiftRight<24>(s);
    const auto a = hn::BitCast(du16, hn::Or(a32, hn::ShiftLeft<16>(a32)));
    const auto s16 = hn::BitCast(du16, s), d16 = hn::BitCast(du16, d);
    auto mix = [&](V16 sv, V16 dv) {
      const auto base = hn::Sub(hn::Or(hn::ShiftLeft<8>(dv), k128), dv);
      return hn::MulHigh(hn::Add(base, hn::Mul(hn::Sub(sv, dv), a)), k257);
    };
    return join(mix(hn::And(s16, lowBytes), hn::And(d16, lowBytes)),
                mix(hn::Or(hn::ShiftRight<8>(s16), alphaLane), hn::ShiftRight<8>(d16)));
  };
  // d + round(s * a / 255) per byte, saturated: every channel, alpha too,
  // is scaled by the source alpha.
  auto addGroup = [&](V32 s, V32 d) {
    const auto a32 = hn::ShiftRight<24>(s);
    const auto a = hn::BitCast(du16, hn::Or(a32, hn::ShiftLeft<16>(a32)));
    const auto s16 = hn::BitCast(du16, s);
    auto scale = [&](V16 sv) { return hn::MulHigh(hn::Add(hn::Mul(sv, a), k128), k257); };
    const auto term = join(scale(hn::And(s16, lowBytes)), scale(hn::ShiftRight<8>(s16)));
    return hn::BitCast(du32, hn::SaturatedAdd(hn::BitCast(du8, d), hn::BitCast(du8, term)));
  };

  const bool depthTest = j.depth && j.depthTest, depthWrite = j.depth && j.depthWrite;
  const auto z0 = hn::Set(df, j.z0), dz = hn::Set(df, j.dz);
  const auto iota = hn::Iota(di32, 0);
  // With dz zero (either sign) every dz * i is a zero of dz's sign, so every
  // pixel's depth is z0 + dz.
  const bool flatDepth = j.dz == 0.0f;
  const auto zFlat = hn::Add(z0, dz);
  const int32_t* const index = j.index;
  const bool blend = j.blend, add = j.add, tinted = j.tinted;
  // Long rows are fetched ahead by the processor itself.
  constexpr int32_t kAhead = 2, kShortRow = 256;

  // The loop for each combination of the job's switches, so that no group
  // tests one.
  auto run = [&]<bool kIndexed, bool kTinted, bool kDepth, bool kBlend, bool kAdd>() {
    for (int32_t r = 0; r < count; ++r) {
      const size_t offset = static_cast<size_t>(rows[r].y) * j.stride;
      const uint8_t* const texBytes = reinterpret_cast<const uint8_t*>(rows[r].texels);
      const uint32_t* const texWords = reinterpret_cast<const uint32_t*>(rows[r].texels);
      uint8_t* const dstBytes = reinterpret_cast<uint8_t*>(j.colors + offset);
      // Without a test or a write the depth buffer is not read at all.
      float* const depth = kDepth ? j.depth + offset : nullptr;

      // Rows of small sprites lie far apart in the target: fetching the row
      // after next ahead overlaps its cache misses with this row's work.
      if (n <= kShortRow && r + kAhead < count) {
        const size_t ahead = static_cast<size_t>(rows[r + kAhead].y) * j.stride;
        const Color32* const c = j.colors + ahead;
        for (int32_t k = 0; k < n; k += 16) hwy::Prefetch(c + k);
        hwy::Prefetch(c + n - 1);
        if (kDepth) {
          const float* const z = j.depth + ahead;
          for (int32_t k = 0; k < n; k += 16) hwy::Prefetch(z + k);
          hwy::Prefetch(z + n - 1);
        }
      }
      int32_t i = 0;
      for (; i + lanes <= n; i += lanes) {
        auto px = kIndexed ? hn::GatherIndex(du32, texWords, hn::LoadU(di32, index + i))
                          : hn::BitCast(du32, hn::LoadU(du8, texBytes + size_t(i) * 4));
        if constexpr (kTinted) px = tintGroup(px);
        auto pass = hn::Eq(zero32, zero32);
        bool all = true;
        if constexpr (kDepth) {
          const auto z =
              flatDepth ? zFlat : hn::Add(z0, hn::Mul(dz, hn::ConvertTo(df, hn::Add(iota, hn::Set(di32, i)))));
          const auto stored = hn::LoadU(df, depth + i);
          if (depthTest) {
            const auto near = hn::Le(z, stored);
            if (depthWrite) hn::StoreU(hn::IfThenElse(near, z, stored), df, depth + i);
            pass = hn::RebindMask(du32, near);
            if (hn::AllFalse(du32, pass)) continue;
            all = hn::AllTrue(du32, pass);
          } else if (depthWrite) {
            hn::StoreU(z, df, depth + i);
          }
        }
        uint8_t* const out = dstBytes + size_t(i) * 4;
        if constexpr (kBlend) {
          const auto alpha = hn::And(px, alphaMask);
          if (hn::AllTrue(du32, hn::Or(hn::Eq(alpha, zero32), hn::Not(pass)))) continue;
          // Opaque groups blend too: the blend gives the source at alpha 255,
          // and a branch on opacity mispredicts on the edges of sprites.
          const auto d = hn::BitCast(du32, hn::LoadU(du8, out));
          const auto blended = kAdd ? addGroup(px, d) : blendGroup(px, d);
          px = all ? blended : hn::IfThenElse(pass, blended, d);
        } else if (!all) {
          px = hn::IfThenElse(pass, px, hn::BitCast(du32, hn::LoadU(du8, out)));
        }
        hn::StoreU(hn::BitCast(du8, px), du8, out);
      }
      if (i < n) CompositeScalar(j, rows[r], i);
    }
  };
  const bool hasDepth = j.depth && (depthTest || depthWrite);
  auto withBlend = [&]<bool kIndexed, bool kTinted, bool kDepth>() {
    if (blend && add) {
      run.template operator()<kIndexed, kTinted, kDepth, true, true>();
    } else if (blend) {
      run.template operator()<kIndexed, kTinted, kDepth, true, false>();
    } else {
      run.template operator()<kIndexed, kTinted, kDepth, false, false>();
    }
  };
  auto withDepth = [&]<bool kIndexed, bool kTinted>() {
    if (hasDepth) {
      withBlend.template operator()<kIndexed, kTinted, true>();
    } else {
      withBlend.template operator()<kIndexed, kTinted, false>();
    }
  };
  if (index) {
    if (tinted) {
      withDepth.template operator()<true, true>();
    } else {
      withDepth.template operator()<true, false>();
    }
  } else if (tinted) {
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
