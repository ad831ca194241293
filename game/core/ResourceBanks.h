#pragma once
// A resource set and its sprite banks as the drawing code reaches them: a
// missing set or bank is an error naming it, never a null access.

#include <cstdint>
#include <memory>

namespace orvel {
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
// The set itself; a missing one raises ArgumentNullException.
orvel::ResourceManager& SetAt(const std::shared_ptr<orvel::ResourceManager>& res);

}  // namespace game
