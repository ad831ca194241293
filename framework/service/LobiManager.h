#pragma once
// The bridge to the chat and ranking pages of the studio's companion club
// app: Open saves everything, packs a data block for the app and asks the
// plug-in to open the page (the club's guide page when the app is missing).
// The game registers its own subclass, which gives its score rows and says
// whether the chat works outside Japan.
//
// Data block (big-endian): int32 the application id (Config::PID), int64
// the page number; for TYPE_RANKING also int32 the row count, then each row
// as int32 its length and its 64-bit values.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class LobiManager {
 public:
  static constexpr int32_t TYPE_CHAT = 0;
  static constexpr int32_t TYPE_RANKING = 1;

  // Takes the device's country.
  LobiManager();
  virtual ~LobiManager() = default;
  LobiManager(const LobiManager&) = delete;
  LobiManager& operator=(const LobiManager&) = delete;

  // The registered manager, or null.
  static LobiManager* GetInstance();
  // Registers the manager (null forgets it).
  static void SetInstance(std::shared_ptr<LobiManager> manager);

  virtual std::vector<std::vector<int64_t>> GetScoreList() = 0;
  virtual bool IsGlobal() = 0;

  // The pages open outside Japan only for a global game.
  bool IsEnabled();
  ByteArray WriteSendData(int32_t type, int32_t number);
  // Does nothing while not enabled; a failure to hand the page to the
  // plug-in is logged and dropped.
  void Open(int32_t type, int32_t number);

  const String& GetCountry() const { return country_; }

 protected:
  String country_;
};

}  // namespace orvel
