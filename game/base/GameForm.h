#pragma once
// The main play screen of the base.

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"
#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
class Image;
class JThread;
class Offscreen;
class TouchEvent;
struct AppEvent;
}  // namespace orvel

namespace game {

class Airplane;
class Character;
class DataPack;
class ItemData;
struct ArenaFetch;
struct LoginFetch;
class RoomObject;
using RoomObjectPtr = std::shared_ptr<RoomObject>;

class GameForm : public MyFormBase {
 public:
  // Installs Item::StockRedrawHook: a stock change makes the game state's
  // base screen draw its picture again.
  GameForm();
  // Waits for a worker still running; its entry work is skipped then.
  ~GameForm() override;
  GameForm(const GameForm&) = delete;
  GameForm& operator=(const GameForm&) = delete;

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
  // The object under the current scene's cursor (cursor_); null while a
  // camera drag is recorded (touchCameraPoint_).
  RoomObjectPtr GetTouchObject(bool ignoreTalkWait);
  // --- end of the cursor's object ---
  // --- the base's questions and their answers (game/menus/GameFormDialogs.cpp) ---
  // A question the base, a room object or a script asked, read back by its
  // id (SubForm::dialogId_) with the answer: 0 the first button ("はい"),
  // anything else (the second, or -1 for the back key) the other answer.
  static constexpr int32_t DLGID_CONTRACT_YARROW = 101;
  static constexpr int32_t DLGID_FACTORY_QUEST = 102;
  static constexpr int32_t DLGID_LOGIN_RETRY = 103;
  static constexpr int32_t DLGID_TRANSFER_RECIPE = 104;
  static constexpr int32_t DLGID_TRANSFER_PLANE = 105;
  static constexpr int32_t DLGID_TRANSFER_WEAPON = 106;
  static constexpr int32_t DLGID_TRANSFER_CUSTOM = 107;
  static constexpr int32_t DLGID_BOSS_LICENSE = 108;
  static constexpr int32_t DLGID_PUSHINTRO = 200;
  static constexpr int32_t DLGID_REVIEW = 8011;
  // The item record whose price buys the foreman's licence.
  static constexpr int32_t ITEM_BOSS_LICENSE = 202;
  std::shared_ptr<orvel::FormBase> dialog_;
  // Takes dialog_ off and acts on its answer; false when the answer ended
  // the logic update (it pushed a screen or started the worker). A form
  // that is no SubForm, or an id without an answer here, goes without
  // effect. A plan or recipe whose named record is missing stays in stock.
  bool AnswerDialog();
  // The notification invitation, when pushIntro_ is due: it is cleared and
  // the question (second button preselected) becomes dialog_ and is pushed.
  void ShowPushIntro();
  // The contract question after the first successful sortie.
  bool PushContract();
  // The store page of this application that the review answer opens: the
  // market link with the package name and the house-ad referrer.
  static String StorePageLink();
  // --- end of the base's questions ---
  // --- the return from a sortie (GameFormSortieReturn.cpp) ---
  // Settles SAVEI_ADVENTURE_RESULT when a sortie ended (nothing while it is
  // -1): the stamina clock counts only the time before the departure, then
  // a rescue quest, a quest sortie or the stage's outcome (its events, the
  // stage and area clears, the next stage's pop-up). False when the update
  // ends: the contract question was pushed (the result waits for the next
  // update after the contract) or an area was cleared (the result is done).
  bool checkSortieReturn();
  // --- end of the return from a sortie ---
  // --- push-notification values (game/menus/GameFormNotify.cpp) ---
  // The first step of every frame: the values that arrived by push
  // notification, read last to first, are all removed. "medal_" with 1 to 4
  // digits counts that many medals; a value beginning with "currencysale"
  // opens the offer wall's currency-sale notice; one matching
  // "^movie_[a-zA-Z]+$" marks a movie gift; anything else is dropped with a
  // log line. Counted medals are added and the game saved at once, a
  // marked movie gift then opens the free-movie screen, and an event talk
  // on top of every screen tells how many. The hand-out survives a cut at
  // any write: the notification store keeps a running count of the medals
  // counted for this game (keyed by its creation time) and is written
  // together with the values' removal before the game is touched; the game
  // save keeps the count it has been given (SAVES_PUSH_MEDALS) beside the
  // medals, so whatever stood on disk after a cut, the difference is given
  // exactly once at the next step.
  void UpdateNotifyValue();
  // The medals of one value: 0 to 9999 for "medal_" and 1 to 4 ASCII
  // digits, else -1.
  static int32_t ParsePushMedals(const String& value);
  // The medals of the values (capped at PUSH_MEDALS_MAX, what the wallet can
  // hold), the positions of the currency-sale values and of the values that
  // are none of these, and whether a movie gift came.
  struct PushTally {
    int32_t medals = 0;
    std::vector<size_t> dropped;
    std::vector<size_t> sales;
    bool movie = false;
  };
  static PushTally TallyPushValues(const std::vector<String>& values);
  static constexpr int32_t PUSH_MEDALS_MAX = 9999;
  // The notification store's key of the running count of this game.
  String PushMedalsKey() const;
  // Gives the game the medals the notification store has counted beyond
  // what the game has been given, saved at once; the medals given.
  int32_t settlePushMedals();
  // Whether the value is a movie gift: "movie_" and one or more ASCII
  // letters.
  static bool IsMovieGift(const String& value);
  // --- end of push-notification values ---
  // --- the offer wall's screens (game/online/GameFormOfferwall.cpp) ---
  // Opens the screen that hands out the offer wall's balance; whether it
  // opened (the update then ends).
  static bool AcquireOfferwallBalance();
  static void ShowFreeMovieScreen();
  static void ShowCurrencySaleNotice(const String& value);
  // --- end of the offer wall's screens ---
  // --- depth lists by clip rectangles (GameFormZList.cpp) ---
  // Clip rectangles are {x, y, width, height}; a rectangle touches one when
  // they overlap or share an edge. The front clip's mask is 1 when touched
  // (0 for a null clip); the back clips' mask has bit i + 1 for each back
  // clip i touched (0 for a null or empty table; clips past the fourth have
  // no list).
  static int32_t GetZListBitsFront(const sys::Array<int32_t>& frontClips, int32_t x, int32_t y, int32_t width,
                                   int32_t height);
  static int32_t GetZListBitsFront(const sys::Array<int32_t>& frontClips, const std::array<int32_t, 4>& rect) {
    return GetZListBitsFront(frontClips, rect[0], rect[1], rect[2], rect[3]);
  }
  static int32_t GetZListBitsBack(const sys::Array<sys::Array<int32_t>>& backClips, int32_t x, int32_t y,
                                  int32_t width, int32_t height);
  static int32_t GetZListBitsBack(const sys::Array<sys::Array<int32_t>>& backClips,
                                  const std::array<int32_t, 4>& rect) {
    return GetZListBitsBack(backClips, rect[0], rect[1], rect[2], rect[3]);
  }
  // The front test alone: the back clips are not consulted.
  static int32_t GetZListBits(const sys::Array<int32_t>& frontClips, const sys::Array<sys::Array<int32_t>>& backClips,
                              const std::array<int32_t, 4>& rect);
  // The inserts append one record to each depth list of the mask (bit i
  // list i) and give back a shared buffer of five entries, per list the
  // index of the record appended there or -1 (insertGameObject_result, or
  // insertGameObjectLayer_result for the layer inserts); the buffer of each
  // kind is overwritten by the next insert of that kind, on the UI thread. A whole-frame record has
  // layer -1; every record has scale 100, no rotation, no local offset and
  // no blend colour.
  static const sys::Array<int32_t>& InsertGameObject(int32_t zlistBits, int32_t type, int32_t id, int32_t depth,
                                                     int32_t seb, int32_t frame, int32_t x, int32_t y,
                                                     int32_t flag, int32_t alpha);
  static const sys::Array<int32_t>& InsertGameObject(int32_t zlistBits, int32_t type, int32_t id, int32_t depth,
                                                     int32_t seb, int32_t frame, int32_t x, int32_t y,
                                                     int32_t flag) {
    return InsertGameObject(zlistBits, type, id, depth, seb, frame, x, y, flag, 255);
  }
  static const sys::Array<int32_t>& InsertGameObject(int32_t zlistBits, int32_t type, int32_t id, int32_t depth,
                                                     int32_t seb, int32_t frame, int32_t x, int32_t y) {
    return InsertGameObject(zlistBits, type, id, depth, seb, frame, x, y, 0, 255);
  }
  static const sys::Array<int32_t>& InsertGameObjectLayer(int32_t zlistBits, int32_t type, int32_t id,
                                                          int32_t depth, int32_t seb, int32_t frame, int32_t x,
                                                          int32_t y, int32_t flag, int32_t layer, int32_t alpha);
  static const sys::Array<int32_t>& InsertGameObjectLayer(int32_t zlistBits, int32_t type, int32_t id,
                                                          int32_t depth, int32_t seb, int32_t frame, int32_t x,
                                                          int32_t y, int32_t flag, int32_t layer) {
    return InsertGameObjectLayer(zlistBits, type, id, depth, seb, frame, x, y, flag, layer, 255);
  }
  static const sys::Array<int32_t>& InsertGameObjectLayer(int32_t zlistBits, int32_t type, int32_t id,
                                                          int32_t depth, int32_t seb, int32_t frame, int32_t x,
                                                          int32_t y, int32_t layer) {
    return InsertGameObjectLayer(zlistBits, type, id, depth, seb, frame, x, y, 0, layer, 255);
  }
  // Whole-frame records culled by the bounding rectangle of the frame of
  // sprite seb in the bank of resource kind `type` (AppData::GetResource),
  // placed at (x, y): into list 0 when it touches the front clip, into the
  // back lists whose clips it touches. A null array when no list is
  // touched (nothing is inserted then) or the bank has no such sprite.
  static sys::Array<int32_t> insertGameObject_result;
  static sys::Array<int32_t> insertGameObjectLayer_result;
  static sys::Array<int32_t> InsertGameObjectFront(const sys::Array<int32_t>& frontClips, int32_t type, int32_t id,
                                                   int32_t depth, int32_t seb, int32_t frame, int32_t x, int32_t y);
  static sys::Array<int32_t> InsertGameObjectBack(const sys::Array<sys::Array<int32_t>>& backClips, int32_t type,
                                                  int32_t id, int32_t depth, int32_t seb, int32_t frame, int32_t x,
                                                  int32_t y);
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
  // --- the picture (GameFormDraw.cpp) ---
  // The whole repaint: under the entry worker only the field map's picture
  // darkening to black; otherwise the play area and the bars, the scene
  // fade, the opening curtain and, while the worker runs, the connecting
  // indicator.
  void Draw(orvel::Graphics& g) override;
  // The play area (the cached picture, or rendered directly without one),
  // the figures that are not cached, the panes and the touch areas.
  void _draw(orvel::Graphics& g);
  // Renders the play area and the cached bars; with an offscreen that holds
  // a picture while the screen is not active it draws nothing and gives
  // false, so the picture stays.
  bool DynamicRender(orvel::Graphics& g, orvel::Offscreen* offscreen);
  // Fills the depth lists (without clearing them) with the scene's
  // background, every room object of the scene and the viewport's 3D
  // effect records.
  void MakeZObjects(const sys::Array<int32_t>& frontClips, const sys::Array<sys::Array<int32_t>>& backClips);
  // The pub's three distant-view layers into list 0, each following the
  // camera up and down by its scroll (per mille of the camera's y).
  void RenderDistantView();
  // Rows {y, scroll, sprite} of the distant view, by these columns.
  static constexpr int32_t DISTVIEWINFO_Y = 0;
  static constexpr int32_t DISTVIEWINFO_SCROLL = 1;
  static constexpr int32_t DISTVIEWINFO_SEB = 2;
  static constexpr std::array<std::array<int32_t, 3>, 3> DISTVIEW_INFO = {{{75, 1000, 8}, {78, 400, 11}, {70, 200, 10}}};
  // The play area {x, y, width, height}, set at the start of every render.
  sys::Array<int32_t> frontClips_ = sys::Array<int32_t>(4);
  // The field map's picture shown while the entry worker runs after a
  // sortie; the worker lets it go.
  std::shared_ptr<orvel::Image> imgFieldForm_;
  // The arena challenger last shown and the repaints since it changed.
  int32_t vsFriendId_ = -1;
  int32_t vsTime_ = 0;
  // The bottom bar's two reminders: 0 the store over its limit, 1 salvaged
  // aircraft waiting. Shown, frame (from -10 or -30 to 60) and the
  // remaining time (ms) stored when raised.
  std::array<bool, 2> noticeGarbageShow_{};
  std::array<int32_t, 2> noticeGarbageFrame_{};
  std::array<int64_t, 2> noticeGarbageRemaining_{};
  std::array<int32_t, 4> i4_{};
  // Wall-clock milliseconds of the last Draw and the last DynamicRender.
  int64_t drawGUITime_ = 0;
  int64_t drawRenderTime_ = 0;
  // --- end of the picture ---
  // --- the status bars (GameFormBars.cpp) ---
  // A menu screen on the stack asks for the hangar's capacity strip (its
  // type's configuration row has 1 in column 4).
  bool IsHangarInfo() const;
  // --- end of the status bars ---
  // --- the scenes' cameras ---
  // Per scene the scene point {x, y} shown at the top left of the play area.
  std::array<std::array<int32_t, 2>, 2> cam_{};
  // --- end of the scenes' cameras ---
  // --- the play area's place on the game view ---
  // Below the top bar.
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 25;
  // Its width on the 240-point design view.
  static inline int32_t VIEW_W = 240;
  // --- end of the play area's place ---
  // --- the shown money ---
  // The money value the top bar last drew its text for; -1 has the text
  // built again.
  static inline int64_t offMoney = -1;
  // --- end of the shown money ---

  // --- the pub's furniture, seats and people (GameFormPubSeats.cpp,
  // GameFormPubView.cpp, GameFormPubPeople.cpp) ---
  // The pub's own picture stands at this y of the scene.
  static constexpr int32_t VIEW_H = 191;
  // Columns of a seat record.
  static constexpr int32_t SEATPARAM_X = 0;
  static constexpr int32_t SEATPARAM_Y = 1;
  static constexpr int32_t SEATPARAM_H = 2;
  static constexpr int32_t SEATPARAM_DIR = 3;
  static constexpr int32_t SEATPARAM_CHARA = 4;
  static constexpr int32_t SEATPARAM_TABLE = 5;
  static constexpr int32_t SEATPARAM_END = 6;
  // A seat {x, y, height above the floor, direction, the sitter's id or -1,
  // table}.
  using Seat = std::array<int32_t, SEATPARAM_END>;
  // A chair {dx, dy, direction} relative to its table.
  using Chair = std::array<int32_t, 3>;
  static constexpr int32_t PUBCHAIR_DX = 0;
  static constexpr int32_t PUBCHAIR_DY = 1;
  static constexpr int32_t PUBCHAIR_DIR = 2;
  // The tables {chair layout, x, y, group, chair bits}: group 0 seats
  // guests and staff, group 1 the members; bit j selects chair j of the
  // layout.
  static constexpr int32_t PUBTABLE_LAYOUT = 0;
  static constexpr int32_t PUBTABLE_X = 1;
  static constexpr int32_t PUBTABLE_Y = 2;
  static constexpr int32_t PUBTABLE_GROUP = 3;
  static constexpr int32_t PUBTABLE_BITS = 4;
  static constexpr std::array<std::array<int32_t, 5>, 7> PUB_TABLE = {{{0, 81, 38, 0, 3},
                                                                     {0, 140, 38, 0, 3},
                                                                     {1, 38, 99, 0, 5},
                                                                     {1, 128, 90, 0, 6},
                                                                     {1, 210, 101, 1, 10},
                                                                     {1, 62, 153, 0, 6},
                                                                     {1, 196, 156, 1, 6}}};
  // The chairs of the two layouts: a counter's two stools, and the four
  // places around a table.
  static const std::array<std::vector<Chair>, 2> PUB_CHAIR;
  // Filled by BuildSeatTable: per table the chairs of its layout whose bits
  // are set, in bit order; the tables of group 0 and of group 1 in table
  // order.
  static inline std::array<std::vector<Chair>, 7> PUB_TABLE_CHAIRS;
  static inline std::vector<int32_t> SEATTABLE_NPC;
  static inline std::vector<int32_t> SEATTABLE_MEMBER;
  // Every seat free again, one per chair of PUB_TABLE_CHAIRS; the table and
  // chair objects' slots are made the first time. Run by every entry.
  void BuildSeatTable();
  // Brings the pub up to date, building it afresh when its list is empty:
  // furniture, the distant view's traffic, staff and special characters by
  // the progress flags, the free mercenary, residents, the guest of the
  // day, the guild, the master, tables and chairs, the members and now and
  // then a passer-by.
  void UpdatePubObjects();
  // Some seat of a group-0 table is free.
  bool CheckSeatSpace() const;
  // The free seats at the two counters (tables 0 and 1).
  int32_t GetSeatSpace() const;
  // Seats the pub object of the character on a free seat of its group
  // (members at the members' tables); a free mercenary prefers the seats
  // facing right or towards the viewer and pushes out their sitter, who is
  // seated again in turn. A resident without the sitting motion stays where
  // it stands.
  void SetSeatChara(const std::shared_ptr<Character>& chara);
  // {table, chair} of the first seat holding the character's id, or null;
  // the shared searchSeatChara_result, overwritten by the next search.
  const std::array<int32_t, 2>* SearchSeatChara(int32_t chara) const;
  static inline std::array<int32_t, 2> searchSeatChara_result{};
  // Frees the character's seat, and the seat reference of every pub object
  // that sat on it; nothing for a character without a seat.
  void RemoveSeatChara(int32_t chara);
  // Per character id (0-255) whether a pub object stands for it; the table
  // is cleared and marked again at each call.
  const std::array<bool, 256>& GetExistResidentList();
  // The guest object matches SAVEI_GUEST_CHARA: another guest leaves, the
  // day's guest comes in at (202, 46).
  void UpdateGuestObject();
  std::array<std::vector<Seat>, 7> seatTable_;
  // The table objects (layout-1 tables only) and the chair objects, one per
  // seat.
  std::array<RoomObjectPtr, 7> objTables_;
  std::array<std::vector<RoomObjectPtr>, 7> objChairs_;
  // The distant view: the whales and yachts far out, and the helicopter,
  // aircraft and boat under way; how many aircraft in a row took off
  // (entry 0) or landed (entry 1).
  std::vector<RoomObjectPtr> distViewEtc_;
  RoomObjectPtr distViewHeli_;
  RoomObjectPtr distViewPlane_;
  RoomObjectPtr distViewBoat_;
  std::array<int32_t, 2> distViewPlaneCount_{};
  std::array<bool, 256> residentCheckTable_{};
  // Passers-by sent since the first entry.
  int32_t passersCount_ = 0;
  // --- end of the pub ---

  // --- the game calendar and the wall-clock timers (GameFormCalendar.cpp) ---
  // The calendar's step per logic update: 160 updates make a week, 640 a
  // month, 7680 a year.
  static constexpr int32_t CALENDAR_STEP = 540;
  // Advances the calendar by `add` and runs the time-driven rules: stamina,
  // the invitation item, the re-arming of the periodic event groups, the
  // low-money event, the month and year boundaries, the recruiting end,
  // energy, the store clean-up and the items in use. frameCount is unused.
  void ProgressTime(int32_t add, int32_t frameCount);
  // Turns the wall-clock time since the last call into stamina points; a
  // remainder below one period is kept, none while the stamina is full. A
  // clock set back counts nothing.
  static void UpdateStamina();
  static void UpdateStamina(int64_t now);
  // Counts a new calendar day of play in the player's zone, with the login
  // bonus screen; true when a day was counted.
  bool UpdateBootDays();
  bool UpdateBootDays(int64_t now);
  // Consecutive updates with little money, and updates since the store's
  // overflow period ran out; both restart with each base screen.
  int32_t rackMoneyCount_ = 0;
  int32_t sweepWait_ = 0;
  // --- end of the game calendar ---
  // --- the chain of checks (GameFormChecks.cpp) ---
  // A menu opened straight over the base asked for an automatic save; the
  // next update of the chain makes it.
  bool ReserveAutoSave = false;
  // The arena's result screen prepared by the entry, shown by the chain.
  std::shared_ptr<orvel::FormBase> dialogArenaResult_;
  // Updates of the pocket-money reminder, of the guerrilla and boot-day
  // checks, and the campaigns' last refresh (wall-clock ms and calendar
  // day) with the updates counted since.
  int32_t rackMoneyCountArbeit_ = 0;
  int32_t guerrillaCheckFrame_ = 0;
  int32_t bootDayCheckFrame_ = 0;
  int64_t lastUpdateCampaignTime_ = 0;
  int32_t lastUpdateCampaignDay_ = 0;
  int32_t lastUpdateCampaignCheck_ = 0;
  // A bottom-bar reminder started and not yet over (0 the store over its
  // limit, 1 salvaged aircraft waiting): it starts again only once its
  // cause has gone and come back.
  std::array<bool, 2> noticeGarbageLock_{};
  // What a screen opened by the chain is given; the chain decides the type.
  struct CheckScreen {
    int32_t arg1 = 0;
    int32_t mode = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::shared_ptr<Airplane> airplane;
    std::shared_ptr<Character> chara;
    std::shared_ptr<ItemData> item;
    std::vector<std::shared_ptr<DataPack>> list;
  };

 private:
  // The checks, events and rules of one logic update in the pub or the
  // hangar, then the base model (hangar, constructions, reserved save,
  // pop-up scripts, delayed events at `hour`, sprite animation, the timed
  // scan, the calendar) and the re-arming of the active screen. A value
  // ends the logic update with it; none lets it go on.
  std::optional<bool> updateChecks(int32_t frameCount, int32_t hour);
  // The checks that fire the story's events and open screens.
  std::optional<bool> checkStory();
  std::optional<bool> checkBelongings();
  // Lottery gifts moved one by one from the buffer into the belongings,
  // then saved at once; true when an aircraft's screen was opened.
  bool handOutLotteryGifts();
  void updateNotices();
  // Pending rank points moved on; true when the rank rose (its screen
  // opened).
  bool updateRankPoints();
  void updatePopupScripts();
  // Finished constructions become their floors; true when any did.
  bool finishConstructions();
  // Once the screen is active: wappen events whose aircraft never came run
  // again; the bell's long absence ends.
  void rearmWappenEvents();
  void endBellAbsence();
  // The debug line of the day in the game's log.
  void logDebugDay();
  // A screen of the type pushed over the base (game/menus/GameFormCheckScreens.cpp);
  // a dialog whose answer the base reads becomes dialog_.
  bool pushCheckScreen(int32_t type, const CheckScreen& screen);
  bool pushReviewDialog();

 public:
  // --- end of the chain of checks ---
  // --- life cycle and the frame update (GameFormUpdate.cpp) ---
  static constexpr int32_t SCENE_PUB = 0;
  static constexpr int32_t SCENE_HANGAR = 1;
  static constexpr int32_t SCENE_END = 2;
  static constexpr int32_t BOTTOM_INFO_BAR = 24;
  // Soft-key labels per state, {left, right}, as indices of AppData's
  // label table: blank in the opening, "ﾚﾝﾀﾙ基地" and "メニュー" in the pub,
  // "戻る" and "メニュー" in the hangar.
  static constexpr std::array<std::array<int32_t, 2>, 3> softLabels_ = {{{0, 0}, {51, 8}, {3, 8}}};
  static constexpr int32_t SOFT_HANGAR = 51;
  static constexpr int32_t SOFT_BACK = 3;
  static constexpr int32_t SOFT_MENU = 8;
  static constexpr int32_t SOFT_SAVE = 7;
  // Where the leader stands in the pub after the opening walk.
  static constexpr int32_t PLAYER_X = 70;
  static constexpr int32_t PLAYER_Y = 195;
  // The touch value of the bottom bar's buttons (0 belongings, 1 aircraft
  // information, 2 floor information).
  static constexpr int32_t VALUE_SELECT = 131072;
  // Frames of each half of a scene fade.
  static constexpr int32_t FADE_FRAMES = 7;

  // Entry each time the screen becomes the current form: starts the worker
  // on the entry work and decides the notification invitation.
  bool Init() override;
  // One frame: waits for the entry work, runs a fade or the soft keys, then
  // one to four logic updates while the screen stays on top.
  bool Update() override;
  // Drops the popups and effects and disposes the cached picture.
  bool Finish() override;
  // Hidden, Sleep, Browser and Exit save the game when the base (or a menu
  // over it) is on top; Hidden also has the arena logs fetched again.
  bool ProcessEvent(const orvel::AppEvent& evt) override;
  // The arena-log button and the camera area; other touches pass on.
  bool OnTouchEvent(orvel::TouchEvent& e) override;
  // VALUE_SELECT .. VALUE_SELECT + 0xFFFF reads and writes select_; other
  // types go to the game's shared settings.
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;
  // "GameForm:" with the state and the diagnostic markers.
  String ToString() const override;

  // An entry while notifications are off: the invitation is due when the
  // entry counter stands at 0; the counter then advances and wraps after
  // 16, so the invitation shows on the first entry and every 17th after.
  static bool CountPushIntro(int32_t& count);

  // The medal and point counters on the top bar, for a menu that covers it.
  void DrawMedalPoint(orvel::Graphics& g);
  // The cached picture's layout: the game view's size, format 3, filter 0.
  void GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const;

  // Sets the state's soft keys, or blank ones during a fade or while
  // openWait_ holds the keys.
  void SetStateSoftLabel() { SetStateSoftLabel(state_); }
  void SetStateSoftLabel(int32_t state);
  // Enters the state: its soft keys, frame_ from 0, no pending dialog, the
  // hangar's view count on leaving the pub, the scene's cursor re-centred
  // and the picture redrawn.
  void ChangeState(int32_t state);
  // A scene fade: out (7 frames), the change, in (7 frames); with fadeIn
  // alone the state changes at once and only the fade-in runs.
  void SetFade(int32_t state) { SetFade(state, true, true); }
  void SetFade(int32_t state, bool fadeOut, bool fadeIn);

  int32_t frame_ = 0;
  int32_t select_ = 0;
  int32_t openFrame_ = 0;
  int32_t openTask_ = 0;
  // While positive the keys are not read and the soft keys stay blank.
  int32_t openWait_ = 0;
  // While positive the soft keys and the select key are ignored.
  int32_t keyInvalidWait_ = 0;
  bool init_ = false;
  // Enter through the opening (set by the title screen).
  bool openPub_ = false;
  // Cleared after a frame that ended under another screen, so the first
  // update on top again runs the re-activation steps.
  bool deactive_ = false;
  // The operation (1 Update, 3 the entry work, -1 none) and step that ran
  // last, shown by ToString.
  int32_t errFunc_ = -1;
  int32_t errLine_ = 0;
  // The notification invitation is due.
  bool pushIntro_ = false;
  bool initialArenaUpdate_ = false;
  // When the day's bulletin was last shown; 0 never.
  int64_t loginNewsDate_ = 0;
  int32_t fadeFrame_ = 0;
  int32_t fadeType_ = -1;
  int32_t fadeState_ = -1;
  int32_t fadeNext_ = -1;
  // The main menu, made once by the entry work (a SubForm).
  std::shared_ptr<orvel::FormBase> menu_;
  // --- end of life cycle and the frame update ---

  // --- the entry work (GameFormEntry.cpp) ---
  // Tidies what a sortie left, settles its losses and hand-backs, places
  // the cameras and enters the opening or the pub. Runs on the UI thread,
  // posted there by the worker.
  void _init();
  // A shot-down aircraft after a sortie: its maximum durability loses the
  // loss table's percent of the full durability (at the shoot-down count,
  // capped at the table's end), never below 5 percent (30 under the
  // durability flag); the durability is capped at it. After an arena
  // battle it is only restored, with at least 1 durability.
  static void SettleShotDown(Airplane& plane, bool arena, bool durabilityUp);
  // The cached picture made anew on the UI thread: DynamicRender as its
  // render, GetLayoutMethod as its layout, order 0, density 1.
  void MakeOffscreen();
  // --- end of the entry work ---

  // --- the worker (GameFormWorker.cpp) ---
  static constexpr int32_t THSTATE_NONE = 0;
  static constexpr int32_t THSTATE_RUN = 1;
  static constexpr int32_t THSTATE_OK = 2;
  static constexpr int32_t THSTATE_NG = 3;
  static constexpr int32_t THMODE_LOGIN = 0;
  static constexpr int32_t THMODE_INIT = 1;
  static constexpr int32_t THMODE_ASYNC = 2;
  static constexpr int32_t THMODE_ARENA = 3;
  // Frames the entry picture darkens before the worker lets it go.
  static constexpr int32_t INIT_DARK_FRAMES = 10;
  // Starts the worker in the mode: blank soft keys, state THSTATE_RUN.
  // THMODE_INIT posts the entry work to the UI thread and waits for it,
  // then holds the darkening picture; the other modes first send the online
  // client's deferred requests, and THMODE_ASYNC stops there. THMODE_ARENA
  // sends the arena results and, once per run, fetches the defences and the
  // score (each step tried 3 times); THMODE_LOGIN fetches and claims the
  // pupil's gifts and counts and the friend-invitation total, and lasts at
  // least 500 ms. The worker only fetches and reports through the atomic
  // state: the update applies the outcome on the UI thread (a failed entry
  // work is raised there, a failed login asks whether to retry).
  void ThreadStart(int32_t thMode);
  int32_t ThState() const;
  int32_t thMode_ = THMODE_INIT;
  // Frames counted while the entry worker runs (the darkening picture).
  int32_t InitFrame() const;
  // --- end of the worker ---

  // --- the camera, the cursor and touch (GameFormTouch.cpp) ---
  // The play area: the game view less VIEW_X wide, less VIEW_Y and the
  // bottom bar high.
  int32_t GetGameWidth() const;
  int32_t GetGameHeight() const;
  // Bounds {x, y, width, height} of a scene; another scene gives none.
  std::array<int32_t, 4> GetSceneView(int32_t scene) const;
  std::array<int32_t, 4> GetSceneView() const { return GetSceneView(GetSceneType()); }
  std::array<int32_t, 2> GetSceneCursor() const { return cursor_[static_cast<size_t>(GetSceneType())]; }
  std::array<int32_t, 4> GetViewScreen() const;
  // Screen place of a scene point of the current scene.
  std::array<int32_t, 2> GetScreenPosition(int32_t x, int32_t y) const;
  // The camera clamped to the scene; the cursor at the play area's centre.
  void SetCameraPosition(int32_t x, int32_t y);
  // The cursor clamped to the scene; init centres the camera on it, else
  // the camera carries it along until the scene's edge.
  void SetCursor(int32_t x, int32_t y) { SetCursor(x, y, false); }
  void SetCursor(int32_t x, int32_t y, bool init);
  // The pub camera centred, the hangar's at its top left, the cursors in
  // their views.
  void PlaceCameras();
  // A changed game view moves the cursor by half the change.
  void UpdateGameViewSize();
  // Reads the keys once a frame: the cursor, the select key (the sortie's
  // field selection from the sky above the pub), the soft keys again.
  bool Key();
  // Arrow keys move the cursor faster the longer they are held; without
  // them a flick's inertia glides the camera.
  void MoveCursor();
  // The camera area's touches: down places the cursor, a drag past 3 points
  // moves the camera, a release keeps a flick gliding, a click selects.
  void OnTouchCamera(int32_t type, int32_t v, const orvel::TouchEvent& e);
  // Per scene the cursor {x, y}.
  std::array<std::array<int32_t, 2>, 2> cursor_{};
  int32_t cursorPressCnt_ = 0;
  int64_t lastKeyTime_ = 0;
  int64_t diffKeyTime_ = 0;
  int32_t buildDownX_ = 0;
  int32_t buildDownY_ = 0;
  bool buildLock_ = false;
  bool touchCursorRevision_ = false;
  bool touchDragCamera_ = false;
  // Inertia per frame: x, and the y direction in z (y stays 0).
  struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
  };
  Vec3 touchCameraSpeed_;
  Vec3 touchCameraDecimal_;
  // The last drag steps {dx, dy}, newest first, at most five.
  std::vector<std::array<int32_t, 2>> touchCameraPoint_;
  static constexpr size_t DRAG_STEPS = 5;
  int32_t lastGameViewWidth_ = 0;
  int32_t lastGameViewHeight_ = 0;
  // --- end of the camera, the cursor and touch ---

 private:
  friend class GameFormTestPeer;
  struct Worker;
  // One logic update; frameCount 0 for the frame's first.
  bool _update(int32_t frameCount);
  // The worker's outcome, applied on the UI thread; false ends the logic
  // update.
  bool takeWorkerResult();
  // The arena score and the login's gifts, counts and invitations written
  // into the game state from what the worker fetched.
  void applyArena(const ArenaFetch& fetched);
  void applyLogin(const LoginFetch& fetched);
  void updateOpening();
  // Opening tasks 0 and 1: true when they started the worker.
  bool openArena();
  bool openLogin();
  // Step 12's pass over one list of room objects.
  static void updateRoomObjects(std::vector<RoomObjectPtr>& list);
  // The soft keys and key pulses of a frame without a fade; true when one
  // ended the frame, with its result in `result`.
  bool updateSoftKeys(bool& result);
  // The screens the base opens (game/menus/GameFormScreens.cpp).
  void makeMenu();
  bool pushMenu();
  bool pushSave();
  bool pushSelectScreen();
  bool pushFieldSelect();
  bool pushArenaLog();
  bool pushLoginBonus();
  // The day's bulletin, once a calendar day.
  bool pushLoginNews();
  bool pushCompensation();
  // The question after a failed login, DLGID_LOGIN_RETRY.
  bool pushLoginRetry();
  // The bars drawn into the cached picture (GameFormBars.cpp): the top bar,
  // the hangar's capacity strip when a menu asks for it, the bottom bar.
  void drawTopBar(orvel::Graphics& g);
  void drawHangarInfo(orvel::Graphics& g);
  void drawBottomBar(orvel::Graphics& g);
  // The bottom bar shows its default contents (and its three buttons): the
  // cursor points at neither an aircraft nor a squadron member.
  bool defaultBottomBar();
  // One frame of the top bar's rank-point notice (outside the opening,
  // while it shows): it runs from frame 1 up and ends when it wraps to 0 at
  // 60; the picture only reads it.
  void advanceRankPointNotice();
  // The panes of _draw that are not cached (GameFormDraw.cpp).
  void drawArenaPane(orvel::Graphics& g);
  void drawUsingItems(orvel::Graphics& g);
  void drawQuestBoard(orvel::Graphics& g);
  void addTouchAreas(orvel::Graphics& g);
  void drawCurtain(orvel::Graphics& g);
  // Every live screen above the bottom of the stack is a menu.
  bool onlyMenusAbove() const;
  int32_t gameViewWidth() const;
  int32_t gameViewHeight() const;
  // The calendar's screens (game/menus/GameFormCalendarScreens.cpp) and
  // the friend service's play time (game/online/GameFormPlayTime.cpp).
  bool pushDailyLoginBonus();
  bool pushRecruitList();
  static void countPlayTime(int64_t now);
  std::shared_ptr<Worker> worker_;
  // The steps of UpdatePubObjects.
  void placeFurniture();
  void buildDistantView();
  void updateDistantView();
  void updateStaff();
  void updateFreeMercenary();
  void addResidents();
  void placeTablesAndChairs();
  void updateMembers(bool fresh);
  void updateTablesAndChairs();
  void sendPasserBy();
  // Picks one of the ids at random and takes it out.
  static int32_t takeRandomId(std::vector<int32_t>& ids);
  // The character with the id, or null.
  static std::shared_ptr<Character> pubCharacter(int32_t id);
  // Adds the character's object of the type when a group-0 seat is free and
  // the pub has none, then seats the character either way.
  void seatStaff(int32_t type, int32_t chara, int32_t flag);
};

}  // namespace game
