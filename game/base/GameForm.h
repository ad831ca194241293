#pragma once
// The main play screen of the base.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "framework/forms/FormBase.h"

namespace orvel {
class Offscreen;
}  // namespace orvel

namespace game {

class DataPack;
class RoomObject;
using RoomObjectPtr = std::shared_ptr<RoomObject>;

class GameForm : public orvel::FormBase {
 public:
  // Installs Item::StockRedrawHook: a stock change makes the game state's
  // base screen draw its picture again.
  GameForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }

  // --- the room-object registry (GameFormRoomObjects.cpp) ---
  // The two scenes' lists: SCENE_PUB the pub's (AppData::pubObjects_),
  // SCENE_HANGAR the hangar's; scene -1 searches both, the current scene's
  // first (that of the game state's base screen, the pub's when it has
  // none). Another scene raises ArgumentOutOfRangeException. A data
  // argument is matched by identity with the object that a room object's
  // pack holds (null matches the objects that stand for nothing), and in
  // the searches by data a type of -1 is any type. The lists belong to
  // their holders.
  //
  // A new pub object (scene 0, whatever the screen shows) from the values
  // (RoomObject::Init); a character starts its frame counter at random
  // (0-19), so characters added together do not move in step.
  static RoomObjectPtr AddRoomObject(int32_t type, const std::shared_ptr<DataPack>& data, float x, float y, float h,
                                     int32_t seb, int32_t frame, int32_t flag, const sys::Array<int32_t>& var);
  // Height 0, sprite 0, frame 0.
  static RoomObjectPtr AddRoomObject(int32_t type, const std::shared_ptr<DataPack>& data, float x, float y,
                                     int32_t flag, const sys::Array<int32_t>& var) {
    return AddRoomObject(type, data, x, y, 0, 0, 0, flag, var);
  }
  // Sprite 0, frame 0.
  static RoomObjectPtr AddRoomObject(int32_t type, const std::shared_ptr<DataPack>& data, float x, float y, float h,
                                     int32_t flag, const sys::Array<int32_t>& var) {
    return AddRoomObject(type, data, x, y, h, 0, 0, flag, var);
  }
  // Height 0.
  static RoomObjectPtr AddRoomObject(int32_t type, const std::shared_ptr<DataPack>& data, float x, float y,
                                     int32_t seb, int32_t frame, int32_t flag, const sys::Array<int32_t>& var) {
    return AddRoomObject(type, data, x, y, 0, seb, frame, flag, var);
  }
  // A distant object of the sea view (RoomObject::VIEWOBJ_*) facing dir
  // with its parallax.
  static RoomObjectPtr AddRoomViewObject(int32_t viewObjId, float x, float y, float h, int32_t dir, int32_t scroll);
  // The first object of the type in search order, or null.
  static RoomObjectPtr GetRoomObject(int32_t type, int32_t scene);
  static RoomObjectPtr GetRoomObject(int32_t type) { return GetRoomObject(type, -1); }
  static bool ExistRoomObject(int32_t type) { return GetRoomObject(type) != nullptr; }
  static bool ExistRoomObject(int32_t type, int32_t scene) { return GetRoomObject(type, scene) != nullptr; }
  // Every object of the type in search order.
  static std::vector<RoomObjectPtr> GetRoomObjects(int32_t type, int32_t scene);
  static std::vector<RoomObjectPtr> GetRoomObjects(int32_t type) { return GetRoomObjects(type, -1); }
  // The first object of the type standing for data.
  static RoomObjectPtr GetRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data, int32_t scene);
  static RoomObjectPtr GetRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data) {
    return GetRoomObject(type, data, -1);
  }
  static RoomObjectPtr GetRoomObject(const std::shared_ptr<sys::Object>& data) { return GetRoomObject(-1, data, -1); }
  static RoomObjectPtr GetRoomObject(const std::shared_ptr<sys::Object>& data, int32_t scene) {
    return GetRoomObject(-1, data, scene);
  }
  static bool ExistRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data) {
    return GetRoomObject(type, data) != nullptr;
  }
  static bool ExistRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data, int32_t scene) {
    return GetRoomObject(type, data, scene) != nullptr;
  }
  static bool ExistRoomObject(const std::shared_ptr<sys::Object>& data) { return GetRoomObject(data) != nullptr; }
  static bool ExistRoomObject(const std::shared_ptr<sys::Object>& data, int32_t scene) {
    return GetRoomObject(data, scene) != nullptr;
  }
  // The first object found may be talked to and is not invisible.
  static bool CheckTouchableRoomObject(int32_t type);
  static bool CheckTouchableRoomObject(const std::shared_ptr<sys::Object>& data);
  // The object of the current scene under the scene point (x, y): of the
  // objects RoomObject::CheckHit hits, the one with the smallest whole
  // square root of its measure, the earlier in the list on a tie. Null
  // while this screen is not the top form or the application has no focus.
  RoomObjectPtr GetTouchObject(int32_t x, int32_t y, bool ignoreTalkWait);
  // --- end of the room-object registry ---
  // --- the cursor's object ---
  // Per scene the cursor's scene point {x, y}.
  std::array<std::array<int32_t, 2>, 2> cursor_{};
  // The last camera drag steps {dx, dy}, newest first.
  std::vector<std::array<int32_t, 2>> touchCameraPoint_;
  // The object under the current scene's cursor; null while a camera drag
  // is recorded.
  RoomObjectPtr GetTouchObject(bool ignoreTalkWait);
  // --- end of the cursor's object ---
  // --- the opening and the questions of the room objects ---
  // Frames left of the opening curtain.
  int32_t openWait_ = 0;
  // The question a room object asked, read back by its id with the answer.
  static constexpr int32_t DLGID_FACTORY_QUEST = 102;
  static constexpr int32_t DLGID_TRANSFER_RECIPE = 104;
  static constexpr int32_t DLGID_TRANSFER_PLANE = 105;
  static constexpr int32_t DLGID_TRANSFER_WEAPON = 106;
  static constexpr int32_t DLGID_TRANSFER_CUSTOM = 107;
  static constexpr int32_t DLGID_BOSS_LICENSE = 108;
  std::shared_ptr<orvel::FormBase> dialog_;
  // --- end of the opening and the questions ---
  // --- depth lists by clip rectangles (GameFormZList.cpp) ---
  // Clip rectangles are {x, y, width, height}; a rectangle touches one when
  // they overlap or share an edge. The front clip's mask is 1 when touched
  // (0 for a null clip); the back clips' mask has bit i + 1 for each back
  // clip i touched (0 for a null or empty table).
  static int32_t GetZListBitsFront(const sys::Array<int32_t>& frontClips, int32_t x, int32_t y, int32_t width,
                                   int32_t height);
  static int32_t GetZListBitsBack(const sys::Array<sys::Array<int32_t>>& backClips, int32_t x, int32_t y,
                                  int32_t width, int32_t height);
  // One record into every depth list of the mask (bit i list i), scale
  // 100, no rotation, no blend colour.
  static void InsertGameObjectLayer(int32_t zlistBits, int32_t type, int32_t id, int32_t depth, int32_t seb,
                                    int32_t frame, int32_t x, int32_t y, int32_t flag, int32_t layer, int32_t alpha);
  static void InsertGameObjectLayer(int32_t zlistBits, int32_t type, int32_t id, int32_t depth, int32_t seb,
                                    int32_t frame, int32_t x, int32_t y, int32_t layer) {
    InsertGameObjectLayer(zlistBits, type, id, depth, seb, frame, x, y, 0, layer, 255);
  }
  // --- end of depth lists by clip rectangles ---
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
