#pragma once
// The switch that sends the texts of the data streams (ReadUTF, WriteUTF)
// through the save-text translation. The configuration exposes this very flag
// as Config::SAVEDATA_LOCALIZE, so the game's settings turn it on and off.

#include <atomic>

namespace orvel {

class SaveTexts {
 public:
  static inline std::atomic<bool> IsTranslated{false};
};

}  // namespace orvel
