#pragma once
// The main play screen of the base.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/forms/FormBase.h"

namespace orvel {
class Offscreen;
}  // namespace orvel

namespace game {

class RoomObject;

class GameForm : public orvel::FormBase {
 public:
  // Installs Item::StockRedrawHook: a stock change makes the game state's
  // base screen draw its picture again.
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
  // --- the cached picture of the play area ---
  static constexpr int32_t STATE_OPEN = 0;
  static constexpr int32_t STATE_PUB = 1;
  static constexpr int32_t STATE_HANGAR = 2;
  int32_t state_ = STATE_OPEN;
  // Scene 1 (the hangar) in any state but the opening and the pub, else
  // scene 0 (the pub).
  int32_t GetSceneType() const { return state_ != STATE_OPEN && state_ != STATE_PUB ? 1 : 0; }
  // The camera {x, y} queued per scene; INT_MAX in both asks for the scene's
  // camera to be taken again.
  std::array<std::array<int32_t, 2>, 2> qCam_{};
  // The picture of the play area, redrawn while the screen is active and
  // kept while another screen covers it; none outside the screen.
  std::shared_ptr<orvel::Offscreen> offscreen_;
  // Makes the picture be drawn again, also under a covering screen: the
  // scene's camera is taken again and the picture cleared to transparent
  // black. Called on every stock change of an Item, on a change of the
  // figures it shows while another screen covers it (money, medals ...:
  // AppData's redrawFigures), and by the smooth-filter and orientation
  // switches.
  void ResetOffscreen();
  // --- end of the cached picture ---
  // --- the scenes' cameras ---
  // Per scene the scene point {x, y} shown at the top left of the play area.
  std::array<std::array<int32_t, 2>, 2> cam_{};
  // --- end of the scenes' cameras ---
  // --- the play area's place on the game view ---
  // Below the top bar.
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 25;
  // --- end of the play area's place ---
  // --- the shown money ---
  // The money value the top bar last drew its text for; -1 has the text
  // built again.
  static inline int64_t offMoney = -1;
  // --- end of the shown money ---
};

}  // namespace game
