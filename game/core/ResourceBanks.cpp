/*
 * Looks up sprite banks in two ways: BankAt and SetAt throw when something is missing, while
 * FindBank returns null, on which BankFrames and DrawFoundBank build their quiet results.
 */
#include "game/core/ResourceBanks.h"

#include "engine/sys/Exception.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"

namespace game {

orvel::Seb& BankAt(const orvel::ResourceManager* res, int32_t seb) {
  // The order matters, as each test relies on those before it; an empty slot within range counts
  // as missing too.
  if (res == nullptr || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length() || !res->seb[seb]) {
    throw sys::ArgumentOutOfRangeException(u"sprite bank " + orvel::JString::ValueOf(seb));
  }
  return *res->seb[seb];
}

orvel::Seb* FindBank(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  if (!res || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length()) return nullptr;
  return res->seb[seb].get();
}

int32_t BankFrames(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  const orvel::Seb* bank = FindBank(res, seb);
  return bank ? bank->GetMaxFrame() : 0;
}

void DrawFoundBank(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb,
                   int32_t frame, int32_t x, int32_t y, int32_t anchor) {
  // A bank found here also proves that res is not null, so the calls below may use it.
  if (FindBank(res, seb) == nullptr) return;
  // -1 stands for no anchor, not for a mask with every bit set.
  if (anchor == -1) {
    res->DrawSeb(g, static_cast<float>(x), static_cast<float>(y), seb, frame);
  } else {
    res->DrawSebAnchor(g, static_cast<float>(x), static_cast<float>(y), seb, frame, anchor);
  }
}

orvel::ResourceManager& SetAt(const std::shared_ptr<orvel::ResourceManager>& res) {
  if (!res) throw sys::ArgumentNullException(u"resource set");
  return *res;
}

}  // namespace game
