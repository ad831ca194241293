#pragma once
// An animated, touchable object in a room of the base: a character in the
// pub, an aircraft parked on a hangar floor, the quest board, a fruit, a
// boat far out at sea ... with what it stands for. It lives in the list of
// its scene (the pub's AppData::pubObjects_ or the hangar's roomObjects_),
// which owns it; the base screen updates it once per logic frame, asks it
// to put its pictures into the depth lists and talks to it when tapped.
//
// The game state and the base screen are looked up on every use, never
// kept: the tests build and forget them around the objects.
//
// Bodies: RoomObject.cpp (life, pose, touch box, hit test, movement),
// RoomObjectCommands.cpp (the command script), RoomObjectRender.cpp (the
// depth-list records), RoomObjectFukidashi.cpp (the balloons) and
// game/menus/RoomObjectTalk.cpp (the tap reactions, which open menu
// screens).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/Array.h"
#include "game/model/DataPack.h"

namespace orvel {
class Seb;
}  // namespace orvel

namespace game {

class GameForm;

class RoomObject {
 public:
  static constexpr int32_t SCENE_PUB = 0;
  static constexpr int32_t SCENE_HANGAR = 1;

  // --- types ---
  static constexpr int32_t TYPE_CHARA = 0;
  static constexpr int32_t TYPE_PLANE = 1;
  static constexpr int32_t TYPE_IMAGE = 2;
  static constexpr int32_t TYPE_MASTER = 3;
  static constexpr int32_t TYPE_SHOP = 4;
  static constexpr int32_t TYPE_QUEST = 5;
  static constexpr int32_t TYPE_MECHANIC = 6;
  static constexpr int32_t TYPE_TOBBLE = 7;
  static constexpr int32_t TYPE_GUEST = 8;
  static constexpr int32_t TYPE_STORE = 9;
  static constexpr int32_t TYPE_SWEEP = 10;
  static constexpr int32_t TYPE_GOLD_FRUIT = 11;
  static constexpr int32_t TYPE_POINT_FRUIT = 12;
  static constexpr int32_t TYPE_GUILD = 13;
  static constexpr int32_t TYPE_FREE_MERCENARY = 14;
  static constexpr int32_t TYPE_PASSERS = 15;
  static constexpr int32_t TYPE_RESIDENT = 16;
  static constexpr int32_t TYPE_VIEWOBJECT = 17;
  static constexpr int32_t TYPE_MINSTREL = 18;
  static constexpr int32_t TYPE_FLOOR = 19;
  static constexpr int32_t TYPE_FOUNTAIN = 20;
  // The telephone of the medal shop.
  static constexpr int32_t TYPE_WAIROPHONE = 22;
  static constexpr int32_t TYPE_POST = 23;
  static constexpr int32_t TYPE_CAMPAIGN = 24;
  static constexpr int32_t TYPE_TRUNK = 25;
  static constexpr int32_t TYPE_TRIAL = 26;
  // Per type: the touch margin and the balloon's height offset.
  static constexpr int32_t TPARA_TMARGIN = 0;
  static constexpr int32_t TPARA_FUKIDASHI = 1;
  static constexpr std::array<std::array<int32_t, 2>, 27> TYPEPARAMS = {{
      {1, -1}, {0, 0},  {0, -1},  {1, -1}, {1, -1}, {0, 0},  {1, -1}, {1, -1}, {1, -1},
      {0, 0},  {0, 0},  {10, 5},  {10, 5}, {1, -1}, {1, -1}, {1, -1}, {1, -1}, {0, -1},
      {1, -1}, {0, 0},  {0, -1},  {1, -1}, {1, -1}, {1, -1}, {1, -1}, {1, -1}, {1, -1},
  }};
  // The distant objects of the pub's sea view (the integer in data_).
  static constexpr int32_t VIEWOBJ_BOAT = 0;
  static constexpr int32_t VIEWOBJ_HELI1 = 1;
  static constexpr int32_t VIEWOBJ_HELI2 = 2;
  static constexpr int32_t VIEWOBJ_HELI3 = 3;
  static constexpr int32_t VIEWOBJ_PLANE1 = 4;
  static constexpr int32_t VIEWOBJ_PLANE2 = 5;
  static constexpr int32_t VIEWOBJ_PLANE3 = 6;
  static constexpr int32_t VIEWOBJ_WHALE = 7;
  static constexpr int32_t VIEWOBJ_YACHT = 8;
  static bool IsViewHeli(int32_t viewObjId) { return viewObjId >= VIEWOBJ_HELI1 && viewObjId <= VIEWOBJ_HELI3; }
  static bool IsViewPlane(int32_t viewObjId) { return viewObjId >= VIEWOBJ_PLANE1 && viewObjId <= VIEWOBJ_PLANE3; }
  // The flying height of the distant helicopters and aeroplanes; the
  // height of a chair.
  static constexpr int32_t HELI_ALTITUDE = 15;
  static constexpr int32_t PLANE_ALTITUDE = 15;
  static constexpr int32_t CHAIR_HEIGHT = 5;
  // --- end of types ---

  // --- flags and the character shown ---
  // May be talked to; touchable but not drawn; marked for attention (the
  // object shows the check balloon until tapped, and the game keeps the
  // mark in its emphasis list, so it survives a reload); neither drawn nor
  // touchable, no balloon.
  static constexpr int32_t FLAG_TALK = 1;
  static constexpr int32_t FLAG_TOUCH_ONLY = 2;
  static constexpr int32_t FLAG_EMPHASIS = 4;
  static constexpr int32_t FLAG_INVISIBLE = 8;
  int32_t flag_ = 0;
  // Sets the bits; FLAG_EMPHASIS also records the object in the game's
  // emphasis list.
  void FlagOn(int32_t bit);
  // Clears the bits; clearing FLAG_EMPHASIS also drops the object's entry
  // from the game's emphasis list.
  void FlagOff(int32_t bit);
  // Whether any of the bits is set. FLAG_TALK and FLAG_EMPHASIS hold
  // anyway for the master while a lunch recipe waits to be handed over, and
  // for the shop-keepers 12, 13 and 25 while a blueprint of theirs does.
  bool Check(int32_t bit) const;
  // The character the object stands for, or null.
  std::shared_ptr<Character> GetChara() const { return data_ ? data_->GetChara() : nullptr; }
  // The aircraft the object stands for, or null.
  std::shared_ptr<Airplane> GetPlane() const { return data_ ? data_->GetPlane() : nullptr; }
  // --- end of flags and the character shown ---

  // --- life ---
  static constexpr int32_t STATE_NORMAL = 0;
  static constexpr int32_t STATE_REMOVE = 1;
  // The owner drops an object in STATE_REMOVE from its list.
  int32_t state_ = STATE_NORMAL;
  void ChangeState(int32_t state) { state_ = state; }
  // Takes the values, with the seats left empty and the parallax reset. A
  // character shown for the first time brings its own attention mark; an
  // entry of the game's emphasis list for (scene, type, data) marks the
  // object too. Then the touch box is measured.
  void Init(int32_t scene, int32_t type, std::shared_ptr<DataPack> data, float x, float y, float h, int32_t seb,
            int32_t frame, int32_t flag, sys::Array<int32_t> var);
  // One logic frame: the balloon's time, a fruit whose floor went away or
  // changed its model is removed, the frame counters, the idle animation of
  // a character's body (while its script is empty or idling), the seated
  // character's own drinks and actions, and the command script; a script
  // that reaches SCR_REMOVE sets STATE_REMOVE.
  void Update();
  int32_t scene_ = SCENE_PUB;
  int32_t type_ = TYPE_CHARA;
  // Null for an object that stands for nothing.
  std::shared_ptr<DataPack> data_;
  // Values the owner passes to Init; kept, read by nothing here.
  sys::Array<int32_t> var_;
  // --- end of life ---

  // --- place and pose ---
  // Ground position and height above the ground, in scene points.
  float x_ = 0;
  float y_ = 0;
  float h_ = 0;
  // The position plus 0.01, truncated toward zero.
  int32_t GetX() const;
  int32_t GetY() const;
  int32_t GetH() const;
  // Sprite within the object's sprite set (-1 none), its frame, and the
  // frames the object has lived (its idle animations run on it).
  int32_t seb_ = -1;
  int32_t frame_ = 0;
  int32_t count_ = 0;
  // Vertical parallax divisor in percent: 100 moves with the camera.
  int32_t scroll_ = 100;
  // Facing: 0 away, 1 right, 2 towards the viewer, 3 left.
  int32_t dir_ = 0;
  // The resting sprite of a seated character (-1 none), and its table and
  // chair (-1 not seated).
  int32_t baseSeb_ = -1;
  int32_t sitTableIndex_ = -1;
  int32_t sitChairIndex_ = -1;
  // By dir_: x offset, y offset, height and depth offset of the drink, and
  // of the present box, beside a seated character.
  static constexpr std::array<std::array<int32_t, 4>, 4> DRINK_OFFSET = {
      {{9, -1, 12, 15}, {8, 6, 12, 15}, {-8, 6, 12, 15}, {-9, -1, 12, 15}}};
  static constexpr std::array<std::array<int32_t, 4>, 4> PRESENT_OFFSET = {
      {{8, -2, 12, 15}, {6, 7, 12, 15}, {-6, 7, 12, 15}, {-8, -2, 12, 15}}};
  // A present box stands beside this seated resident.
  bool present_ = false;
  // The sprite of the object, from the set its type and data name, or null
  // (no set, or seb_ outside it).
  orvel::Seb* GetSeb() const;
  // Walks toward (toX, toY) by at most speed points (the object's maximum
  // below 0.01); INT32_MAX keeps that coordinate. Faces right or left by
  // the horizontal step. True once at the target.
  bool Move(int32_t toX, int32_t toY) { return Move(toX, toY, 0); }
  bool Move(int32_t toX, int32_t toY, float speed);
  // Points per frame: 1, for view objects 10 (aeroplanes), 1 (helicopters)
  // or 0.5.
  float GetMaxRapid() const;
  // --- end of place and pose ---

  // --- touch box and hit test ---
  // {left, top, width, height} of the touch and clip box relative to the
  // foot point (x, y - h), measured for the sprite and frame recorded
  // beside it. An owner may set its own box; it stays until the sprite or
  // frame changes.
  std::array<int32_t, 4> boundRect_{};
  int32_t boundSeb_ = -1;
  int32_t boundFrame_ = -1;
  void UpdateBoundRect();
  // The box, measured again when the sprite or frame changed, a seated
  // character's shortened by 5 at the top.
  std::array<int32_t, 4> GetBoundRect();
  // Frames during which ordinary touches ignore the object (4 after a
  // talk).
  int32_t talkWait_ = 0;
  // -1 for a miss, else the squared distance that orders the hits. Objects
  // waiting after a talk (unless ignoreTalkWait), invisible ones and ones
  // that cannot be talked to are never hit.
  int32_t CheckHit(int32_t x, int32_t y) { return CheckHit(x, y, false); }
  int32_t CheckHit(int32_t x, int32_t y, bool ignoreTalkWait);
  // --- end of touch box and hit test ---

  // --- drawing into the depth lists (RoomObjectRender.cpp) ---
  // The object's records for the camera (camX, camY) over the play area at
  // (viewX, viewY): its pictures by the clip tables (null tables clip
  // everything away), its balloon or the recruit gauge into list 0, and a
  // seated character's drink and present.
  void Render(int32_t viewX, int32_t viewY, int32_t camX, int32_t camY, const sys::Array<int32_t>& frontClips,
              const sys::Array<sys::Array<int32_t>>& backClips);
  // One frame of seb, depth run by depth run, into the lists whose clips
  // the object's box at (x, y) touches: the back lists for runs at
  // -200000 or deeper, else the front list.
  void Render(int32_t objType, int32_t id, orvel::Seb& seb, int32_t sebId, int32_t frame, int32_t x, int32_t y,
              int32_t depth, int32_t alpha, const sys::Array<int32_t>& frontClips,
              const sys::Array<sys::Array<int32_t>>& backClips);
  // The paper offsets of the quest board.
  static constexpr std::array<std::array<int32_t, 2>, 5> QUEST_PAPER = {{{11, 2}, {2, 5}, {17, 9}, {8, 11}, {21, 2}}};
  // --- end of drawing ---

  // --- command script (RoomObjectCommands.cpp) ---
  // A queue of commands run from its head once per logic frame: each
  // command either ends (and the next one runs in the same frame) or holds
  // the queue until a later frame. A command is an int array {number,
  // arguments..., working counters}; the running command counts in its own
  // record, which is shared with whoever holds the array, so the base screen
  // can read how far a take-off has come. The script is not saved.
  static constexpr int32_t SCR_WAIT = 0;       // {0, n}: holds n - 1 frames
  static constexpr int32_t SCR_TALK = 1;       // holds until cleared
  static constexpr int32_t SCR_EVENT = 2;      // {2, event}: runs a story event
  static constexpr int32_t SCR_STATE = 3;      // {3, state, 1}
  static constexpr int32_t SCR_REMOVE = 4;     // {4}: the object is removed
  static constexpr int32_t SCR_FUKIDASHI = 5;  // {5, type, id, 0}: a balloon
  static constexpr int32_t SCR_FLAG_ON = 6;    // {6, bits}
  static constexpr int32_t SCR_FLAG_OFF = 7;   // {7, bits}
  static constexpr int32_t SCR_MOVE = 8;       // {8, 0, x, y, speed x 100}
  static constexpr int32_t SCR_TAKEOFF = 9;    // 10 ints: a distant object leaves
  static constexpr int32_t SCR_LANDING = 10;   // 10 ints: a distant object arrives
  static constexpr int32_t SCR_ROTATE = 11;    // {11, dir}
  static constexpr int32_t SCR_DRINK = 12;     // {12, 0}: 51 frames
  static constexpr int32_t SCR_SIT_ACT = 13;   // {13, 0, motion}: a seated action
  static constexpr int32_t SCR_IDLE = 14;      // {14, n}: a wait, the body idling
  static constexpr int32_t SCR_IDLE_SYNC = 15; // {15}: until the idle frame is 0
  // In the take-off and landing records: the frames the command has run.
  static constexpr int32_t SCR_FLIGHT_FRAMES = 9;
  // One entry of the queue: the command and an optional companion object
  // that no command reads.
  struct ScriptEntry {
    sys::Array<int32_t> command;
    std::shared_ptr<void> companion;
  };
  std::vector<ScriptEntry> script_;
  // -1 while no command runs; while one runs, where added commands go (1:
  // right behind it), moved on by each addition so they keep their order.
  int32_t insertScriptIndex_ = -1;
  void AddCommand(sys::Array<int32_t> script) { AddCommand(std::move(script), nullptr); }
  void AddCommand(sys::Array<int32_t> script, std::shared_ptr<void> arg);
  void AddCommandWait(int32_t wait);
  void AddCommandEvent(int32_t evtId);
  void AddCommandState(int32_t state);
  void AddCommandRemove();
  // A balloon of type fukidashiNo and id time, shown from its first frame.
  void AddCommandFukidashi(int32_t fukidashiNo, int32_t time);
  void AddCommandFlagOn(int32_t bits);
  void AddCommandFlagOff(int32_t bits);
  // INT32_MAX keeps that coordinate; speed 0 walks at the maximum speed.
  void AddCommandMove(int32_t x, int32_t y) { AddCommandMove(x, y, 0); }
  void AddCommandMove(int32_t x, int32_t y, float speed);
  void AddCommandTakeOff();
  void AddCommandLanding();
  void AddCommandRotate(int32_t dir);
  void AddCommandDrink();
  void AddCommandSitAction(int32_t motion);
  void AddCommandIdle(int32_t wait);
  void AddCommandIdleSync();
  // Empties the queue; commands added by a running command then go to the
  // front.
  void ClearScript();
  // The position of the first command numbered id, or -1.
  int32_t SearchScript(int32_t id) const;
  // The first entry (its command shares the queue's array), or none.
  std::optional<ScriptEntry> GetFirstScript() const;
  // The first command's number, or -1 for an empty queue.
  int32_t GetFirstScriptId() const;
  // Runs the queue for this frame; false once an SCR_REMOVE is reached
  // (it stays in the queue). A failing command is logged ("script=" and
  // its ints, when printing is on) and its failure raised again.
  bool Script();
  // The take-off pad of a distant object's kind, or none for any other type.
  std::optional<std::array<int32_t, 2>> GetTakeoffPosition() const;
  // The pad (x, y) of a distant kind: helicopters, aeroplanes and the boat
  // have one; any other kind gives the last pad asked for.
  static std::array<int32_t, 2> GetTakeoffPosition(int32_t viewObjId);
  // --- end of command script ---

  // --- talk and balloons (RoomObjectFukidashi.cpp; the reactions in
  // game/menus/RoomObjectTalk.cpp) ---
  static constexpr int32_t FUKITYPE_NONE = -1;
  static constexpr int32_t FUKITYPE_TALK = 0;
  // The balloon shown: while fukiType_ is FUKITYPE_TALK the balloon
  // fukiId_, for 41 frames (fukiFrame_ counts them).
  int32_t fukiType_ = FUKITYPE_NONE;
  int32_t fukiId_ = 0;
  int32_t fukiFrame_ = 0;
  void SetFukidashi(int32_t type, int32_t id) {
    fukiType_ = type;
    fukiId_ = id;
    fukiFrame_ = 0;
  }
  void SetFukidashi(int32_t type) { SetFukidashi(type, 0); }
  // Entries of a balloon description.
  static constexpr int32_t FUKIINFO_ID = 0;
  static constexpr int32_t FUKIINFO_X = 1;
  static constexpr int32_t FUKIINFO_Y = 2;
  static constexpr int32_t FUKIINFO_HEIGHT = 3;
  static constexpr int32_t FUKIINFO_DEPTH = 4;
  // The balloon to draw now, {id, x, y, height above the ground, depth},
  // or none. force, or a finger on the object above the bottom band of the
  // view, asks for the label of what a tap does; a finger on the object
  // while it waits after a talk shows nothing; otherwise the object's line,
  // its attention mark or what waits for the player there.
  std::optional<std::array<int32_t, 5>> GetFukidashiInfo(bool force);
  // The balloon of a guest character with something new for the player,
  // or -1.
  static int32_t GetGuestFukidashi(int32_t chara);
  // The balloon's anchor height above the ground.
  int32_t GetFukiHeight();
  // The tap reaction: opens the object's screen, asks its question or runs
  // its event; every type but TYPE_FLOOR then waits 4 frames for touches.
  void Talk();
  // The reaction every object of the type shares, run first by Talk().
  static bool Talk(int32_t type);
  // The guest reaction for a guest picked from the guest list.
  static void TalkGuest(int32_t chara);
  // The master's recruitment: the request screen, or how long the running
  // one still takes.
  static void TalkRecruit();
  // One resident line of the talk type (ResidentTalkData::TYPE_NORMAL or
  // TYPE_GIFT) in a talk window; false when no line is found. Lines heard
  // lately weigh less (1 within 5 s, rising to 100 at 30 s); a line never
  // heard with important_ n weighs n x 1000, and the heaviest such lines
  // then shut out the rest.
  bool ResidentTalk(int32_t type);
  // The weights of the last resident choice, one per resident talk record.
  static inline sys::Array<int32_t> residentTalkRatios_;
  // --- end of talk and balloons ---

 private:
  // The base screen of the game state, or null.
  static GameForm* form();
  bool isCharaData() const;
  bool isResident() const;
  void renderGuest(int32_t vx, int32_t sy, int32_t d);
  void renderQuestBoard(int32_t vx, int32_t sy, int32_t d);
  void renderViewObject(int32_t vx, int32_t sy, int32_t d, const sys::Array<int32_t>& frontClips,
                        const sys::Array<sys::Array<int32_t>>& backClips);
  void renderSideThings(int32_t vx, int32_t vy, const sys::Array<int32_t>& frontClips,
                        const sys::Array<sys::Array<int32_t>>& backClips);
  void talkGuest();
  void talkGuild();
  static void talkCampaign();
  // The idle behaviour of a seated character with an empty script.
  void queueSeatedIdle();
  // Runs one command record; the result says whether it ends, holds or
  // removes the object.
  enum class Step { End, Hold, Remove };
  Step runCommand(const sys::Array<int32_t>& r);
  Step runTakeOff(const sys::Array<int32_t>& r);
  Step runLanding(const sys::Array<int32_t>& r);
  int32_t viewKind() const;
  static inline std::array<int32_t, 2> takeoffPosition_{};
};

using RoomObjectPtr = std::shared_ptr<RoomObject>;

}  // namespace game
