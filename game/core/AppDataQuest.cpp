// Quest board timing.

#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

int64_t AppDataEvents::GetRandomTime(const IntArray& hours) {
  int64_t time = int64_t{hours[0]} * 3600000;
  if (hours.Length() > 1) {
    // Worked in 64 bits: the minutes of a wide range do not wrap.
    const int64_t minutes = (int64_t{hours[1]} - hours[0]) * 60;
    if (minutes > 0) time += Util::Random(minutes) * 60000;
  }
  return time;
}

}  // namespace game
