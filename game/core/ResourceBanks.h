#pragma once
// A resource set and its sprite banks as the drawing code reaches them: a
// missing set or bank is an error naming it, never a null access.

#include <cstdint>
#include <memory>

namespace orvel {
class Graphics;
class ResourceManager;
class Seb;
}  // namespace orvel

namespace game {

// A bank of a resource set; a missing set or bank raises
// ArgumentOutOfRangeException naming the bank.
orvel::Seb& BankAt(const orvel::ResourceManager* res, int32_t seb);
inline orvel::Seb& BankAt(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb) {
  return BankAt(res.get(), seb);
}
inline orvel::Seb& BankAt(const orvel::ResourceManager& res, int32_t seb) { return BankAt(&res, seb); }
// A bank of a resource set, or null when the set or the bank is missing,
// for drawing that leaves out what the pack lacks.
orvel::Seb* FindBank(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb);
// The frame count of a bank, 0 when the set or the bank is missing.
int32_t BankFrames(const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb);
// Frame `frame` of a bank of the set at (x, y), placed by its anchor bits
// when anchor is not -1; nothing when the set lacks the bank.
void DrawFoundBank(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb,
                   int32_t frame, int32_t x, int32_t y, int32_t anchor = -1);
// The set itself; a missing one raises ArgumentNullException.
orvel::ResourceManager& SetAt(const std::shared_ptr<orvel::ResourceManager>& res);

}  // namespace game
