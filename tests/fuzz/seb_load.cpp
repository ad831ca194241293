// Feeds arbitrary bytes to the sprite-animation bank loader. It must never
// crash, hang or allocate without bound: it either raises one of the
// system's errors or gives a bank whose look-ups stay inside it. On a bank,
// every record found is for the frame asked, the cache never changes what a
// look-up answers, and a copy answers like the original.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/io/resource/Seb.h"

namespace {

// A record's fields other than its colour, which a compact record does not
// store (it shows whatever its output buffer held before).
bool SameShape(const orvel::IntArray& a, const orvel::IntArray& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
  for (int32_t i = 0; i < orvel::Seb::SP_END; ++i) {
    if (i != orvel::Seb::SP_COLOR && a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const auto input = orvel::ByteArray::From(data, data + size);
  std::unique_ptr<orvel::Seb> seb;
  try {
    seb = std::make_unique<orvel::Seb>(input);
  } catch (const sys::Exception&) {
    return 0;
  }
  const int32_t layers = seb->GetLayersNum();
  if (layers < 0) std::abort();
  orvel::Seb cached(*seb);
  cached.SetCacheSize(2);
  const int32_t frames = seb->GetMaxFrame() < 0 ? 0 : seb->GetMaxFrame();
  const int32_t checked = frames < 64 ? frames : 64;
  for (int32_t f = 0; f < checked; ++f) {
    (void)seb->GetBRect(f);
    (void)seb->GetPixelRect(f);
    (void)seb->CheckEmpty(f);
    for (int32_t layer = 0; layer < layers && layer < 64; ++layer) {
      const orvel::IntArray sp = seb->GetSprite(f, layer);
      if (!sp.IsNull() && sp[orvel::Seb::SP_FRAME_NO] != f) std::abort();
      if (!SameShape(sp, cached.GetSprite(f, layer))) std::abort();
      if (!SameShape(sp, cached.GetSprite(f, layer))) std::abort();  // answered from the cache
      (void)seb->GetSprite(f + 10000, layer);
    }
  }
  (void)seb->GetBRect();
  (void)seb->GetPixelRect();
  return 0;
}
