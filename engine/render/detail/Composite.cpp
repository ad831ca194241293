// The row compositor, compiled once per instruction set by Highway's
// foreach_target and dispatched at run time. The vector loop takes a group of
// pixels (8 with 256-bit vectors) at a time: the blend runs in 16-bit lanes
// with the rounding of Div255, which gives the source at alpha 255 and the
// destination at alpha 0 exactly, so no pixel needs a branch; groups that are
// all transparent are skipped and groups that are all opaque are stored as
// they are. The depth test is one float compare per group whose mask selects
// the blended pixels. Processors without vector units take the scalar loop
// (Highway's one-lane target is not used). This file is built with -ffp-contract=off so that the
// depth z0 + dz * i rounds as in the scalar loop.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/detail/Composite.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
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
  float* const depth = j.depth ? j.depth + offset : nullptr;
  const bool depthTest = depth && j.depthTest, depthWrite = depth && j.depthWrite;
  const bool blend = j.blend, tinted = j.tinted;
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
    if (!blend || c.a == 255) {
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
  const hn::Half<decltype(du8)> dh8;
  const hn::Repartition<uint16_t, decltype(du32)> du16;
  const hn::Repartition<int16_t, decltype(du32)> di16;
  const hn::Rebind<float, decltype(du32)> df;
  const hn::Rebind<int32_t, decltype(du32)> di32;
  const int32_t lanes = static_cast<int32_t>(hn::Lanes(du32));
  const int32_t n = j.n;

  // Byte pattern that copies each pixel's alpha (u16 lane 3 of 4) to all four
  // of its lanes; the alpha lane of the source, set to 255, makes the alpha
  // channel s.a * 255 + d.a * (255 - s.a) like the colour channels.
  alignas(16) static constexpr uint8_t kAlphaBytes[16] = {6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15};
  alignas(16) static constexpr uint16_t kAlphaLane[8] = {0, 0, 0, 255, 0, 0, 0, 255};
  const auto alphaIdx = hn::LoadDup128(du8, kAlphaBytes);
  const auto alphaLane = hn::LoadDup128(du16, kAlphaLane);
  const auto k255 = hn::Set(du16, 255);
  const auto k128 = hn::Set(du16, 128);
  const Color32 t = j.tint;
  alignas(16) const uint16_t tintLanes[8] = {t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a};
  const auto tint = hn::LoadDup128(du16, tintLanes);
  const auto alphaMask = hn::Set(du32, 0xFF000000u);
  const auto zero32 = hn::Zero(du32);

  // (t + (t >> 8)) >> 8 equals (t * 257) >> 16 for every 16-bit t.
  const auto k257 = hn::Set(du16, 257);
  auto div255 = [&](decltype(k128) v) { return hn::MulHigh(hn::Add(v, k128), k257); };
  auto pack = [&](decltype(k128) lo, decltype(k128) hi) {
    return hn::BitCast(du32, hn::Combine(du8, hn::DemoteTo(dh8, hn::BitCast(di16, hi)),
                                         hn::DemoteTo(dh8, hn::BitCast(di16, lo))));
  };
  auto blendHalf = [&](decltype(k128) s, decltype(k128) d) {
    const auto a = hn::BitCast(du16, hn::TableLookupBytes(hn::BitCast(du8, s), alphaIdx));
    const auto ia = hn::Sub(k255, a);
    return div255(hn::Add(hn::Mul(hn::Or(s, alphaLane), a), hn::Mul(d, ia)));
  };

  const bool depthTest = j.depth && j.depthTest, depthWrite = j.depth && j.depthWrite;
  const auto z0 = hn::Set(df, j.z0), dz = hn::Set(df, j.dz);
  const auto iota = hn::Iota(di32, 0);
  const int32_t* const index = j.index;
  const bool blend = j.blend, tinted = j.tinted;

  for (int32_t r = 0; r < count; ++r) {
    const size_t offset = static_cast<size_t>(rows[r].y) * j.stride;
    const uint8_t* const texBytes = reinterpret_cast<const uint8_t*>(rows[r].texels);
    const uint32_t* const texWords = reinterpret_cast<const uint32_t*>(rows[r].texels);
    uint8_t* const dstBytes = reinterpret_cast<uint8_t*>(j.colors + offset);
    float* const depth = j.depth ? j.depth + offset : nullptr;

    int32_t i = 0;
    for (; i + lanes <= n; i += lanes) {
      auto px = index ? hn::GatherIndex(du32, texWords, hn::LoadU(di32, index + i))
                        : hn::BitCast(du32, hn::LoadU(du8, texBytes + size_t(i) * 4));
      if (tinted) {
        const auto b = hn::BitCast(du8, px);
        px = pack(div255(hn::Mul(hn::PromoteTo(du16, hn::LowerHalf(dh8, b)), tint)),
                  div255(hn::Mul(hn::PromoteTo(du16, hn::UpperHalf(dh8, b)), tint)));
      }
      auto pass = hn::Eq(zero32, zero32);
      bool all = true;
      if (depth) {
        const auto z = hn::Add(z0, hn::Mul(dz, hn::ConvertTo(df, hn::Add(iota, hn::Set(di32, i)))));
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
      if (blend) {
        const auto alpha = hn::And(px, alphaMask);
        if (hn::AllTrue(du32, hn::Or(hn::Eq(alpha, zero32), hn::Not(pass)))) continue;
        if (!(all && hn::AllTrue(du32, hn::Eq(alpha, alphaMask)))) {
          const auto d = hn::LoadU(du8, out);
          const auto s = hn::BitCast(du8, px);
          const auto blended =
              pack(blendHalf(hn::PromoteTo(du16, hn::LowerHalf(dh8, s)), hn::PromoteTo(du16, hn::LowerHalf(dh8, d))),
                   blendHalf(hn::PromoteTo(du16, hn::UpperHalf(dh8, s)), hn::PromoteTo(du16, hn::UpperHalf(dh8, d))));
          px = all ? blended : hn::IfThenElse(pass, blended, hn::BitCast(du32, d));
        }
      } else if (!all) {
        px = hn::IfThenElse(pass, px, hn::BitCast(du32, hn::LoadU(du8, out)));
      }
      hn::StoreU(hn::BitCast(du8, px), du8, out);
    }
    CompositeScalar(j, rows[r], i);
  }
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace engine::detail
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::detail {

HWY_EXPORT(CompositeGroups);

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
