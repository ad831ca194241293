#pragma once
// The framework's client of the studio's online service. One client per
// process: the game derives its own from this class and registers it; until
// then GetInstance() hands out a fallback client that does nothing.

#include <memory>

namespace orvel {

class OrvelBase {
 public:
  virtual ~OrvelBase() = default;

  // The registered client, or the fallback client while none is registered.
  static OrvelBase& GetInstance();
  // Registers the game's client (nullptr unregisters it).
  static void SetInstance(std::shared_ptr<OrvelBase> client);

  // Writes the client's record into the saves.
  virtual void Save() = 0;
  virtual void SaveAll() = 0;
  // Called by the save recorder around every immediate game save.
  virtual void OnSaveGameBegin() {}
  virtual void OnSaveGameEnd() {}

  // The fallback client: its saves and save hooks do nothing.
  class OrvelDummy;
};

class OrvelBase::OrvelDummy final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

}  // namespace orvel
