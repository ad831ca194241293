#pragma once
// The game's requests of the online service used by the arena: game-data
// rows and the arena logs. Offline (the only mode on this machine) nothing
// is sent: rows go nowhere, a log insert does nothing and the log list is
// empty, as for a player without a user id. Tests install their own service.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/service/GameDataRecord.h"

namespace game {

class ArenaLog;

class OrvelService {
 public:
  virtual ~OrvelService() = default;

  static OrvelService& GetInstance();
  // Tests only: a service in place of the game's (null restores it).
  static void InstallForTest(std::shared_ptr<OrvelService> service);

  // The player's friend id on the service.
  virtual int32_t GetFriendIdInt();
  // Writes the rows of a table in one request; nothing for an empty list. A
  // failed request raises its failure.
  virtual void ConnectGameData(const orvel::String& tbname, const std::vector<orvel::GameDataRecord>& dataList);
  virtual void ConnectArenaLogInsert(const ArenaLog& log);
  // The attacks on the player since time (ms), as new defence logs.
  virtual std::vector<std::shared_ptr<ArenaLog>> ConnectArenaLogList(int64_t time);
};

}  // namespace game
