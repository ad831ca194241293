#pragma once
// The main play screen of the base.

#include <memory>
#include <vector>

#include "framework/forms/FormBase.h"

namespace game {

class RoomObject;

class GameForm : public orvel::FormBase {
 public:
  GameForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }

  // --- room objects by type ---
  // Every room object of the type in list order: scene 0 the pub's list
  // (AppData::pubObjects_), scene 1 the hangar's. Other scenes name no list
  // here and raise ArgumentOutOfRangeException.
  static std::vector<std::shared_ptr<RoomObject>> GetRoomObjects(int32_t type, int32_t scene);
  // --- end of room objects by type ---
  // --- the play area's place on the game view ---
  // Below the top bar.
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 25;
  // --- end of the play area's place ---
};

}  // namespace game
