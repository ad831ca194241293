// Lines of the bullet table. Property: a bad line gives the system's errors
// only, never a crash, an out-of-range read or a huge allocation.
#include <cstdint>
#include <string>

#include "game/data/BulletData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const game::BulletData bullet(0, orvel::String::FromUtf8(text));
  } catch (const sys::Exception&) {
    // bad lines
  }
  return 0;
}
