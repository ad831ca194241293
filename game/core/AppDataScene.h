#pragma once
// The fifth role of the game state's members: the scene. It holds the
// sound, the depth-sorted draw lists with their record kinds, the screen
// effects, effect objects and effect events with the viewport and fighter
// look-ups they share, the 3D effect records and the perspective
// projection, sprite-bank frames and people with their auras and outlines,
// aircraft and fighters (the fighter cache, the model and emblem images,
// boxed aircraft, creature bodies), the plane geometry of the floor plans,
// the field views' backgrounds, the loading of image sets and shapes,
// vapour trails and photographs.
//
// The scene and the widgets come last, above every rule they show; of the
// battle role just below, the scene takes only the icon banks. Its records
// and effects draw numbers, balloons, icons, carts and work signs of the
// interface's widgets, which come after it; they reach them through App().

#include "game/core/AppDataBattle.h"

namespace game {

class AppDataScene : public AppDataBattle {
 public:
  // --- sound (AppDataSound.cpp) ----------------------------------------------
  // Music switches at once and is never restarted while it plays; -1 stops
  // it. Failures (no sound set, an id outside it) are ignored.
  void PlayBgm(int32_t bgm);
  int32_t GetBgm() const { return bgm_; }
  // Plays the remembered music again unless it is a track of limited loops.
  void ResumeBgm();
  // Stops the sound of the id; true while it still reports playing after
  // the stop. A missing sound set or id counts as silent.
  bool StopSound(int32_t id);
  // Asks for a sound effect this frame; -1 and ids outside the request
  // table are ignored.
  void PlaySe(int32_t se);
  // Once per update: starts the latest request whose sound was not granted
  // within the last 150 ms (the gun is not restarted while it plays) and
  // drops the rest; cuts the gun 180 ms after its last grant outside the
  // boot screen. Failures are ignored.
  void PlaySeFinal();
  // A jingle ducks the music while it plays and brings it back wait frames
  // after it ends; -1 stops the jingle that plays.
  void PlayJingle(int32_t jingle, int32_t wait);

  // --- number fonts (AppDataNumbers.cpp) -------------------------------------
  // The money digits; the other fonts stand with the number drawing
  // (AppDataDrawing.h).
  static constexpr int32_t RESCOM_NUM5 = 23;

  // --- depth-sorted draw lists (presentation/AppDataZList.cpp) ---------------
  // A scene draws through the five lists (SceneState::ZLIST_*): clear it,
  // insert records, Zsort, then DrawZSortObjects, which draws each record by
  // its type from the sprite-bank set GetResource names (resCom_, resGame_,
  // ...).
  static constexpr int32_t GOBJP_TYPE = 0;
  static constexpr int32_t GOBJP_ID = 1;
  static constexpr int32_t GOBJP_DEPTH = 2;
  static constexpr int32_t GOBJP_SEB = 3;
  static constexpr int32_t GOBJP_FRAME = 4;
  static constexpr int32_t GOBJP_X = 5;
  static constexpr int32_t GOBJP_Y = 6;
  static constexpr int32_t GOBJP_FLAG = 7;
  static constexpr int32_t GOBJP_LAYER = 8;
  static constexpr int32_t GOBJP_ANGLE = 9;
  static constexpr int32_t GOBJP_SCALE_X = 10;
  static constexpr int32_t GOBJP_SCALE_Y = 11;
  static constexpr int32_t GOBJP_LOCAL_X = 12;
  static constexpr int32_t GOBJP_LOCAL_Y = 13;
  static constexpr int32_t GOBJP_ALPHA = 14;
  static constexpr int32_t GOBJP_BLEND = 15;
  static constexpr int32_t GOBJP_END = 16;
  static_assert(GOBJP_END == DrawRecords::WIDTH, "a draw record is one row of the lists' table");

  static constexpr int32_t GOBJPFLAG_NIGHT = 1;
  static constexpr int32_t GOBJPFLAG_NOTRANS = 2;
  static constexpr int32_t GOBJPFLAG_USEAURA_HIDE = 4;

  static constexpr int32_t GOBJTYPE_FUKIDASHI = 0;
  static constexpr int32_t GOBJTYPE_CHARA = 2;
  static constexpr int32_t GOBJTYPE_GAME = 3;
  static constexpr int32_t GOBJTYPE_COM = 4;
  static constexpr int32_t GOBJTYPE_RESIDENT = 5;
  static constexpr int32_t GOBJTYPE_BATTLE = 6;
  static constexpr int32_t GOBJTYPE_FIELD = 7;
  static constexpr int32_t GOBJTYPE_STAGE = 8;
  static constexpr int32_t GOBJTYPE_RUNWAY = 9;
  static constexpr int32_t GOBJTYPE_PLANE = 10;
  static constexpr int32_t GOBJTYPE_FIGHTER = 11;
  static constexpr int32_t GOBJTYPE_FIGHTER_SHADOW = 12;
  static constexpr int32_t GOBJTYPE_PARTS = 13;
  static constexpr int32_t GOBJTYPE_BULLET = 14;
  static constexpr int32_t GOBJTYPE_EMBLEM = 15;
  static constexpr int32_t GOBJTYPE_EFFECT = 16;
  static constexpr int32_t GOBJTYPE_VAPOUR = 17;
  static constexpr int32_t GOBJTYPE_AFTERBURNER = 18;
  static constexpr int32_t GOBJTYPE_DAMAGE = 21;
  static constexpr int32_t GOBJTYPE_PARTS_CART = 22;
  static constexpr int32_t GOBJTYPE_PUB = 23;
  static constexpr int32_t GOBJTYPE_EFFECT_OBJECT = 24;
  static constexpr int32_t GOBJTYPE_HANGAR = 25;
  static constexpr int32_t GOBJTYPE_LABO_PROGRESS = 26;
  static constexpr int32_t GOBJTYPE_LABO_SHUTTER = 27;
  static constexpr int32_t GOBJTYPE_LABO_PARTS = 28;
  static constexpr int32_t GOBJTYPE_MAPCHIP = 29;
  static constexpr int32_t GOBJTYPE_NUMBER = 30;
  static constexpr int32_t GOBJTYPE_PARTS_ICON = 31;
  static constexpr int32_t GOBJTYPE_GAUGE = 32;
  static constexpr int32_t GOBJTYPE_ENCHANT = 33;
  static constexpr int32_t GOBJTYPE_BUILD_INFO = 34;
  static constexpr int32_t GOBJTYPE_SKY = 35;
  static constexpr int32_t GOBJTYPEBITS_ALL = -1;
  static constexpr int32_t GOBJTYPEBITS_2D = 1;

  static constexpr int32_t RESBATTLE_CRITICAL = 6;
  static constexpr int32_t RESCOM_NUM_DMG1 = 134;
  static constexpr int32_t RESCOM_NUM_DMG2 = 135;

  void ClearZSortObjects(int32_t listId);
  void ClearZSortObjects();
  // Appends a record and returns its position, valid until the list is
  // sorted. rotate is in degrees and stored in hundredths.
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag, int32_t layer, int32_t scaleX, int32_t scaleY,
                           float rotate, int32_t localX, int32_t localY, int32_t alpha, int32_t blendColor);
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, 0, -1, 100, 100, 0, 0, 0, 255, 0);
  }
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, flag, -1, 100, 100, 0, 0, 0, 255, 0);
  }
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag, int32_t layer) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, flag, layer, 100, 100, 0, 0, 0, 255, 0);
  }
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag, int32_t layer, int32_t scaleX, int32_t scaleY,
                           float rotate) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, flag, layer, scaleX, scaleY, rotate, 0, 0, 255,
                            0);
  }
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag, int32_t layer, int32_t scaleX, int32_t scaleY,
                           float rotate, int32_t localX, int32_t localY) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, flag, layer, scaleX, scaleY, rotate, localX,
                            localY, 255, 0);
  }
  // Sorts the list by depth, equal depths keeping their insertion order.
  void Zsort(int32_t zlist) { Zsort(zlist, 0); }
  void Zsort(int32_t zlist, int32_t offsetDepth);
  void DrawZSortObjects(orvel::Graphics& g, int32_t zlist, bool useDepth) {
    DrawZSortObjects(g, zlist, GOBJTYPEBITS_ALL, useDepth);
  }
  // Draws the records in list order whose type bit (type mod 32) is in
  // typeBits; a record that fails is logged and the rest are drawn.
  void DrawZSortObjects(orvel::Graphics& g, int32_t zlist, int32_t typeBits, bool useDepth);
  // The sprite-bank set a record type draws from, or null.
  std::shared_ptr<orvel::ResourceManager> GetResource(int32_t objType) const;
  // One record per depth run of a frame of res (resGame_ or resCom_); the
  // positions of the records, in an array shared by calls for up to 19 runs
  // and a fresh one for more.
  IntArray DrawLayout(int32_t zlist, const std::shared_ptr<orvel::ResourceManager>& res, int32_t x, int32_t y,
                      int32_t depth, int32_t seb, int32_t frame);

  // Five lists of five fresh records.
  void InitZLists();
  // One record by its type.
  void DrawZSortObject(orvel::Graphics& g, DrawRecords::ConstRow o);

  // --- scene record kinds (presentation/AppDataSceneRecords.cpp) -------------
  static constexpr int32_t RESCOM_SHADOW = 87;
  static constexpr int32_t RESCOM_FUKIDASHI_ENCHANT = 94;
  // The laboratory's progress bar (the work signs draw it too).
  static constexpr int32_t RESGAME_LABO_BAR = 73;
  // Records of the scene kinds: shadows (12), carts (22), laboratory bars,
  // boards and lifted parts (26 to 28), part icons (31), enchantment
  // tickers (33) and construction signs (34). A record whose floor, fighter
  // unit or argument is absent draws nothing.
  void DrawZSortSceneObject(orvel::Graphics& g, DrawRecords::ConstRow o);
  // floors_ of hangar_ at (id & 0xFFFF, id >> 16), null when there is none.
  std::shared_ptr<HangarFloor> GetZSortFloor(int32_t id) const;

  // --- screen effects, effect objects and effect events
  // (presentation/AppDataEffect.cpp) ------------------------------------------
  // Screen effect record int[5] {kind, x, y, age, amount or viewport id}.
  static constexpr int32_t EFFP_TYPE = 0;
  static constexpr int32_t EFFP_X = 1;
  static constexpr int32_t EFFP_Y = 2;
  static constexpr int32_t EFFP_FRAME = 3;
  static constexpr int32_t EFFP_ARG = 4;
  static constexpr int32_t EFFP_END = 5;
  static constexpr int32_t EFF_SURPLUS = 0;
  static constexpr int32_t EFF_POINT = 1;
  static constexpr int32_t EFF_LIGHTNING = 2;
  static constexpr int32_t EFF_FIREWORKS = 3;

  static constexpr int32_t RESCOM_NUM5_MONEY = 24;
  static constexpr int32_t RESCOM_NUM22 = 38;
  static constexpr int32_t RESCOM_NUM30 = 41;
  static constexpr int32_t RESCOM_POINT = 106;
  static constexpr int32_t RESCOM_CASKET10 = 107;
  static constexpr int32_t RESCOM_MISS = 124;
  static constexpr int32_t RESCOM_ITEM_USE_SUCCESS = 154;
  static constexpr int32_t RESCOM_CASKET00 = 186;
  static constexpr int32_t RESFIELD_DURABILITY = 3;
  static constexpr int32_t RESFIELD_KIRAKIRA = 18;
  static constexpr int32_t RESFIELD_EXPLOSION_S = 42;
  static constexpr int32_t RESFIELD_EXPLOSION_L = 43;
  static constexpr int32_t RESFIELD_FUEL = 50;
  static constexpr int32_t RESFIELD_HP = 53;
  static constexpr int32_t RESFIELD_STEALTH = 56;
  // The status bars and their numbers (game/battle/command/StatusBox.h).
  static constexpr int32_t RESFIELD_STATUSBAR = 8;
  static constexpr int32_t RESCOM_NUM_SB_HP1 = 128;
  static constexpr int32_t RESCOM_NUM_SB_HP2 = 129;
  static constexpr int32_t RESCOM_NUM_SB_STEALTH1 = 130;
  static constexpr int32_t RESCOM_NUM_SB_STEALTH2 = 131;
  // --- the battle screen's sprites (game/battle/screen/BattleFormDraw*.cpp, StatusBox) ---
  static constexpr int32_t RESFIELD_STATUSWINDOW = 7;
  static constexpr int32_t RESFIELD_BOX = 11;
  static constexpr int32_t RESFIELD_MSGBOX = 16;
  static constexpr int32_t RESFIELD_FUEL_EMPTY = 51;
  static constexpr int32_t RESFIELD_SB_AURA = 55;
  static constexpr int32_t RESFIELD_RECOVERY = 60;
  static constexpr int32_t RESBATTLE_BORDER = 2;
  static constexpr int32_t RESBATTLE_NEXT = 3;
  static constexpr int32_t RESBATTLE_UNIT = 4;
  static constexpr int32_t RESBATTLE_INFO_NAME = 10;
  static constexpr int32_t RESBATTLE_INFO_GAUGE = 11;
  static constexpr int32_t RESBATTLE_LOCKON = 16;
  static constexpr int32_t RESBATTLE_WIN = 30;
  static constexpr int32_t RESCOM_PUSH = 42;
  static constexpr int32_t RESCOM_NUM26 = 64;
  static constexpr int32_t RESCOM_NUM27 = 65;
  static constexpr int32_t RESCOM_COMPATI = 103;
  static constexpr int32_t RESCOM_PHOTO_RANK = 199;
  static constexpr int32_t RESBULLET_MAGIC_THUNDER00 = 48;
  static constexpr int32_t RESBULLET_SKULL = 147;
  // --- end of the battle screen's sprites ---
  // --- command box and turn-order strip sprites ---
  static constexpr int32_t RESFIELD_CAARDWINDOW = 48;
  static constexpr int32_t RESBATTLE_CARD_FUKIDASHI = 9;
  static constexpr int32_t RESBATTLE_BULLET_BOX = 12;
  static constexpr int32_t RESBATTLE_NUM_COMBO = 17;
  static constexpr int32_t RESBATTLE_COMBO_ARROW = 18;
  static constexpr int32_t RESBATTLE_COMBO_STR = 19;
  static constexpr int32_t RESBATTLE_COMBO_CARDBOX = 20;
  static constexpr int32_t RESBATTLE_COMBO_FRAME = 21;
  static constexpr int32_t RESBATTLE_COMBO_DAMAGE = 22;
  static constexpr int32_t RESBATTLE_COMBO_POWER = 23;
  static constexpr int32_t RESCOM_LEVEL = 10;
  static constexpr int32_t RESCOM_ICON_BODY_ATTRIBUTE = 17;
  static constexpr int32_t RESCOM_NUM3 = 22;
  static constexpr int32_t RESCOM_NUM13 = 32;
  static constexpr int32_t RESCOM_FINGER_D = 61;
  static constexpr int32_t RESCOM_NUM_MINI = 167;
  static constexpr int32_t RESCOM_LEVEL_MINI = 168;
  static constexpr int32_t RESCOM_IMG_LEVEL_MINI = 176;
  // --- end of command box and turn-order strip sprites ---
  static constexpr int32_t RESEFFECT_BELL = 132;

  void AddEffectSurplus(int32_t x, int32_t y, int32_t value);
  void AddEffectPoint(int32_t x, int32_t y, int32_t value);
  // A white flash over the view; nothing without a view.
  void AddEffectLightning(const std::shared_ptr<Viewport>& view);
  void AddEffectFireworks(int32_t x, int32_t y);
  // Ages the records (the last first); kind 2 ends at age 6, the others at 21.
  void UpdateEffect();
  void UpdateEffect(int32_t offset, int32_t length);
  // True when the record has expired (the caller removes it).
  static bool UpdateEffect(const IntArray& effect);
  void DrawEffect(orvel::Graphics& g, int32_t camX, int32_t camY);
  void DrawEffect(orvel::Graphics& g, int32_t camX, int32_t camY, int32_t offset, int32_t length);
  void DrawEffect(orvel::Graphics& g, int32_t camX, int32_t camY, const IntArray& effect);

  // Starts an effect object of a record or of a script (one of them may be
  // null), its position made relative to the fighter unless the flag has
  // FLAG_REF_ONLY; rotate[0] the direction (90 when absent), rotate[1] a
  // script effect's base rotation.
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            const std::shared_ptr<EffectData>& data, const EffectScript& effectScript, float x, float y,
                            float h, int32_t depth, int32_t flag, const sys::Array<float>& rotate, int32_t scale,
                            int32_t delay);
  // The record forms; a missing record raises ArgumentOutOfRangeException.
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t id, int32_t x, int32_t y, int32_t h, int32_t depth);
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t id, int32_t x, int32_t y, int32_t h, int32_t depth, int32_t flag);
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t id, float x, float y, float h, int32_t depth, int32_t flag,
                            const sys::Array<float>& rotate, int32_t scale = 100, int32_t delay = 0);
  // The script forms.
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            const EffectScript& effectScript, int32_t x, int32_t y, int32_t h, int32_t depth,
                            int32_t flag = 0);
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            const EffectScript& effectScript, float x, float y, float h, int32_t depth, int32_t flag,
                            const sys::Array<float>& rotate, int32_t scale = 100, int32_t delay = 0);
  // Once per update: finished or dead effects are marked dead and removed.
  void UpdateEffectObjects();
  void RenderEffectObjects(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY);
  void ClearEffectObjects();
  void ClearEffectObjects(const std::shared_ptr<Viewport>& view);
  // Keeps the effects of the fighter that carry FLAG_REF_ONLY.
  void ClearEffectObjects(const std::shared_ptr<Fighter>& fighter);
  EffectPtr GetEffectObject(int32_t id) const;
  // One effect image at the screen point: a sprite of resEffect_, a fill of
  // the view (of 0, 0, 240, 240 without one) or a text banner.
  void DrawEffect(orvel::Graphics& g, const std::shared_ptr<Viewport>& view, int32_t x, int32_t y, Effect* effect,
                  const IntArray& image, int32_t frame);

  // The battle screen takes the events it handles while it is the bottom
  // form; true when it took it.
  bool OnEffectEvent(const std::shared_ptr<EffectEvent>& evt);
  void AddEffectEvent(const std::shared_ptr<EffectEvent>& evt);
  void ClearEffectEvents();
  std::shared_ptr<EffectEvent> SearchEffectEvents(const std::shared_ptr<Fighter>& fighter, int32_t evtId) const;
  std::shared_ptr<EffectEvent> SearchEffectEvents(const Effect* effect, int32_t evtId) const;
  void RemoveEffectEvents(const std::shared_ptr<EffectEvent>& evt);

  std::shared_ptr<Viewport> GetViewport(int32_t id) const;
  int32_t SearchFighterIndex(const AirplanePtr& airplane, int32_t useType) const;
  int32_t SearchFighterIndex(const AirplanePtr& airplane) const { return SearchFighterIndex(airplane, -1); }
  std::shared_ptr<Fighter> SearchFighter(const AirplanePtr& airplane, int32_t useType) const;
  std::shared_ptr<Fighter> SearchFighter(const AirplanePtr& airplane) const { return SearchFighter(airplane, -1); }

  // --- 3D effect records and the perspective projection
  // (presentation/AppDataEffect3D.cpp) ----------------------------------------
  // 3D effect record int[17].
  static constexpr int32_t EFF3DP_ID = 0;
  static constexpr int32_t EFF3DP_VIEW = 1;
  static constexpr int32_t EFF3DP_FIGHTER = 2;
  static constexpr int32_t EFF3DP_X = 3;
  static constexpr int32_t EFF3DP_Y = 4;
  static constexpr int32_t EFF3DP_H = 5;
  static constexpr int32_t EFF3DP_VX = 6;
  static constexpr int32_t EFF3DP_VY = 7;
  static constexpr int32_t EFF3DP_VH = 8;
  static constexpr int32_t EFF3DP_ROTATE = 9;
  static constexpr int32_t EFF3DP_DEPTH = 10;
  static constexpr int32_t EFF3DP_FLIP = 11;
  static constexpr int32_t EFF3DP_FRAME = 12;
  static constexpr int32_t EFF3DP_ALPHA = 13;
  static constexpr int32_t EFF3DP_ARG = 14;
  static constexpr int32_t EFF3DP_ARG2 = 15;
  static constexpr int32_t EFF3DP_ARG3 = 16;
  static constexpr int32_t EFF3DP_END = 17;
  static constexpr int32_t EFF3D_EXPLOSION_S = 0;
  static constexpr int32_t EFF3D_EXPLOSION_L = 1;
  static constexpr int32_t EFF3D_ESCAPE = 2;
  static constexpr int32_t EFF3D_EFFECT = 3;
  static constexpr int32_t EFF3D_DAMAGE = 4;
  static constexpr int32_t EFF3D_REMOVE_ICON = 5;
  static constexpr int32_t EFF3D_INSERT_ICON = 6;
  static constexpr int32_t EFF3D_LABO_THROW = 7;
  static constexpr int32_t EFF3D_STATUS = 8;
  static constexpr int32_t EFF3D_MISS = 9;
  static constexpr int32_t EFF3D_CASKET = 10;
  static constexpr int32_t EFF3D_KIRAKIRA = 11;
  static constexpr int32_t EFF3D_BELL = 12;
  static constexpr int32_t EFF3D_MISS2 = 13;
  static constexpr int32_t EFF3D_ENCHANT_LOST = 14;

  // Appends {id, view id or -1, fighter id or -1, x, y, h, 0, 0, 0, rotate,
  // depth, flip, frame, 255, arg, 0, 0}; with a fighter the position and the
  // depth become relative to it.
  IntArray AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t id,
                           int32_t x, int32_t y, int32_t h, int32_t depth, int32_t rotate, bool flip, int32_t frame,
                           int32_t arg);
  void AddEffectExplosionS(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                           int32_t y, int32_t h, int32_t depth);
  void AddEffectExplosionL(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                           int32_t y, int32_t h, int32_t depth, int32_t frame = 0);
  void AddEffectEscape(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Character>& pilot, int32_t x,
                       int32_t y, int32_t h, int32_t depth, int32_t rotate, bool flip);
  void AddEffectEscape(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Character>& pilot, int32_t x,
                       int32_t y, int32_t h, float vx, float vy, float vh, int32_t depth, int32_t rotate, bool flip);
  // Outside the running battle the speeds are damped near the screen edges.
  void AddEffectDamage(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t damage,
                       bool critical, int32_t x, int32_t y, int32_t h, int32_t depth, float vx, float vy, float vh);
  // speed: update frames per sprite frame of bank seb of resEffect_.
  IntArray AddEffect(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t seb,
                     int32_t speed, int32_t x, int32_t y, int32_t h, int32_t depth, int32_t rotate, bool flip);
  void AddEffectStatus(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                       int32_t y, int32_t h, int32_t depth, int32_t statusId, int32_t value);
  void AddEffectMiss(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                     int32_t y, int32_t h, int32_t depth);
  void AddEffectMiss2(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                      int32_t y, int32_t h, int32_t depth);
  void AddEffectCasket(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                       int32_t y, int32_t h, int32_t depth, float vx, float vy, float vh, bool rare);
  // arg 0 bounces on the ground, any other falls through it.
  void AddEffectCasket(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                       int32_t y, int32_t h, int32_t depth, float vx, float vy, float vh, int32_t arg, bool rare);
  void AddEffectKirakira(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                         int32_t y, int32_t h, int32_t depth);
  void AddEffectBell(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                     int32_t y, int32_t h, int32_t depth);
  // An icon (below 1000 an item, then a part + 1000) hopping into a floor;
  // it fades from frame 25 and ends at 60.
  void AddEffectInsertIcon(const std::shared_ptr<Viewport>& view, int32_t id, int32_t x, int32_t y, int32_t h,
                           int32_t depth, int32_t pattern);
  // An enchantment icon popping off a fighter (below 1000 a skill, else
  // 1000 + item) and bouncing on bottom; the jump and side come from
  // Util::Random.
  void AddEffectEnchantLost(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t x, int32_t y, int32_t h, int32_t depth, int32_t enchantId, int32_t bottom,
                            float vx, float vy, float vh);
  // Once per update: moves and ages every record, the last first.
  void UpdateEffect3D();
  // The draw records of the records of view (of no view when null) into
  // list 0.
  void DrawEffect3D(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY);
  void ClearEffect3D();
  void ClearEffect3D(const std::shared_ptr<Viewport>& view);
  void ClearEffect3D(const std::shared_ptr<Fighter>& fighter);
  // {screen x, screen y, distance} of the point (x, h, y) for a camera
  // centred on (cx, cy, ch); the distance is ch + 208.05 - y.
  FloatArrayRef GetPerspectivePoint(float x, float h, float y, float cx, float cy, float ch,
                                    const FloatArrayRef& varOut) const;
  std::array<float, 3> GetPerspectivePoint(float x, float h, float y, float cx, float cy, float ch) const;
  // {screen x, y, height above, scale in percent} of the scene point for a
  // camera at (centerX, centerY, centerH); drawn at (r0, r1 - r2). A point at
  // or behind the camera gets scale 0 and draws nothing.
  std::array<float, 4> GetPerspectiveRender(float x, float y, float h, float centerX, float centerY,
                                            float centerH) const;

  // --- 3D effect records of hangar floors and icons
  // (presentation/AppDataEffect3DFloors.cpp) ----------------------------------
  static constexpr int32_t RESEFFECT_POWUP = 131;
  // The part icons' bank of the common set (the icons themselves stand with
  // the interface's widgets, AppDataDrawing.h).
  static constexpr int32_t RESCOM_PARTS_ICON = 71;
  // An icon (below 1000 an item, then a part + 1000) leaving a floor: it
  // jumps up and right, bounces on the floor's height line and ends at frame
  // 60 or when the floor is gone. Nothing is added without a floor.
  void AddEffectRemoveIcon(const std::shared_ptr<Viewport>& view, int32_t id, int32_t x, int32_t y, int32_t h,
                           int32_t depth, int32_t pattern, const std::shared_ptr<HangarFloor>& floor);
  // A sprite of hangar bank seb thrown in a laboratory: it falls above the
  // floor and ends 10 above its height line, 80 to the side of it, at frame
  // 20 or when the floor is gone. Nothing is added without a floor.
  void AddEffectLaboThrow(const std::shared_ptr<Viewport>& view, int32_t seb, int32_t x, int32_t y, int32_t h,
                          int32_t depth, float vx, float vy, float vh, const std::shared_ptr<HangarFloor>& floor);

 protected:
  // One update of a record of kind 5 or 7; true when it ends.
  bool updateEffect3DFloor(const IntArray& o);
  // The draw records of a record of kind 5, 6, 7 or 14 at (sx, sy), depth e;
  // an icon whose id the item, part or skill table lacks draws nothing.
  void drawEffect3DIcon(const IntArray& o, int32_t sx, int32_t sy, int32_t e);

 public:
  // --- sprites and people (presentation/AppDataSprites.cpp) ------------------
  static constexpr int32_t RESCOM_FUKIDASHI_BASE = 3;
  static constexpr int32_t RESCOM_FUKIDASHI = 4;
  static constexpr int32_t RESCOM_FUKIBOX = 5;
  static constexpr int32_t RESCOM_TITLEBAR = 46;
  static constexpr int32_t RESCOM_SIDE_FUKIDASHI = 91;
  static constexpr int32_t RESCOM_AURA = 156;
  static constexpr int32_t RESCOM_WAPPEN_AURA = 207;
  static constexpr int32_t RESRESIDENT_TALK = 0;
  static constexpr int32_t RESRESIDENT_BUSTUP = 1;
  static constexpr int32_t RESRESIDENT_TALK_R = 2;
  static constexpr int32_t RESRESIDENT_SIT_U = 3;
  static constexpr int32_t RESRESIDENT_SIT_L = 6;
  static constexpr int32_t RESRESIDENT_SIT_ACT_U = 7;
  static constexpr int32_t RESRESIDENT_SIT_ACT_L = 10;
  static constexpr int32_t RESRESIDENT_WALK_R = 11;
  static constexpr int32_t RESRESIDENT_WALK_D = 12;
  static constexpr int32_t RESRESIDENT_DRINK_U = 13;
  static constexpr int32_t RESRESIDENT_DRINK_R = 14;
  static constexpr int32_t RESRESIDENT_DRINK_D = 15;
  static constexpr int32_t RESRESIDENT_DRINK_L = 16;
  // The room objects' sprites: the pub set's quest papers, painter's
  // easel, distant objects (each + 1 facing right), drinks (odd ones held
  // up), present box and special guests; the game set's bike and colour
  // swatches.
  static constexpr int32_t RESPUB_QUEST = 6;
  static constexpr int32_t RESPUB_PAINTER_BG = 7;
  static constexpr int32_t RESPUB_CAFE_BOAT_L = 12;
  static constexpr int32_t RESPUB_CAFE_HELI_L = 14;
  static constexpr int32_t RESPUB_CAFE_PLANE_L = 16;
  static constexpr int32_t RESPUB_CAFE_WHALE_L = 18;
  static constexpr int32_t RESPUB_CAFE_YACHT_L = 20;
  static constexpr int32_t RESPUB_DRINK00 = 22;
  static constexpr int32_t RESPUB_PRESENT_BOX = 30;
  static constexpr int32_t RESPUB_PUB_CAMEL = 31;
  static constexpr int32_t RESPUB_PUB_BRUMLO = 32;
  static constexpr int32_t RESPUB_PUB_TANSEL = 33;
  static constexpr int32_t RESPUB_PUB_BELL = 34;
  static constexpr int32_t RESGAME_BIKE = 44;
  static constexpr int32_t RESGAME_ICON_COLOR = 72;

  // Each piece cut to w1000 / 1000 of its width and h1000 / 1000 of its
  // height (clamped to 1000), maxWidth / maxHeight replacing the piece's
  // size unless -1; a piece asked longer than it is gets stretched. g null
  // only measures. {x, y, 0, 0} and nothing drawn when w1000 or h1000 is 0
  // or less; else the last piece's rectangle.
  std::array<int32_t, 4> DrawSeb(orvel::Graphics* g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs,
                                 int32_t frame, int32_t w1000, int32_t h1000, int32_t maxWidth, int32_t maxHeight);
  std::array<int32_t, 4> DrawSeb(orvel::Graphics* g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs,
                                 int32_t frame, int32_t w1000, int32_t h1000) {
    return DrawSeb(g, x, y, seb, imgs, frame, w1000, h1000, -1, -1);
  }
  // Every piece from the one image img.
  void DrawSeb(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const std::shared_ptr<orvel::Image>& img,
               int32_t frame);
  // Every piece with its source moved right by ucnt piece widths.
  void DrawSebU(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs, int32_t frame,
                int32_t ucnt);
  // One line's piece moved right by ucnt widths, unmoved when the strip would
  // reach the image's right edge.
  void DrawSebU(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs, int32_t frame,
                int32_t layer, int32_t ucnt);
  // Every piece moved down by vcnt heights, unmoved when the strip would
  // reach the image's bottom.
  void DrawSebV(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs, int32_t frame,
                int32_t vcnt);
  // Every piece placed mirrored about x (its picture is not mirrored).
  void DrawSebReverse(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, int32_t frame, const ImageTable& imgs);
  // Every piece, from the bank's own set, stretched to width x height (-1
  // keeps the piece's size).
  void DrawSebScale(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, int32_t frame, int32_t width,
                    int32_t height);
  // The same with the source rectangle overridable (-1 keeps the piece's).
  void DrawSebScale(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, orvel::Seb& seb,
                    int32_t frame, int32_t sx, int32_t sy, int32_t swidth, int32_t sheight);
  // Tiles line 0's piece of a frame of res's bank rightwards over width.
  void DrawSebRepeat(orvel::Graphics& g, orvel::ResourceManager& res, int32_t x, int32_t y, int32_t seb, int32_t frame,
                     int32_t width);
  // Tiles line 0's piece over width x height (-1: the piece's size), the
  // last column and row cut.
  void DrawSebRepeat(orvel::Graphics& g, orvel::ResourceManager& res, int32_t x, int32_t y, int32_t seb, int32_t frame,
                     int32_t width, int32_t height);
  void DrawSebRepeat(orvel::Graphics& g, orvel::ResourceManager& res, int32_t x, int32_t y, const IntArray& sp,
                     int32_t frame, int32_t width, int32_t height);
  // The frame with a band of its own pixels added onto themselves sweeping
  // from left to right every 40 counts of shineFrame; none below 0.
  void DrawSebShine(orvel::Graphics& g, float x, float y, orvel::Seb& seb, int32_t frame, int32_t shineFrame,
                    float shineScale);
  // A frame's bounding rectangle in screen space.
  static std::array<int32_t, 4> GetBRectSeb(const orvel::Seb& seb, int32_t x, int32_t y, int32_t frame);
  // Where the local point of a figure drawn at (x, y) with that scale and
  // rotation (degrees) lands.
  static std::array<float, 2> GetTransPoint(float x, float y, float scaleX, float scaleY, float rotate, float localX,
                                            float localY);
  // The first and last line of a layer argument: -1 none (all lines), a
  // line 0-255, or (first << 16) | (last << 8).
  static std::optional<std::array<int32_t, 2>> GetLayerRange(int32_t layer);

  // Body banks by direction and animation counter.
  static int32_t GetRotateBody(int32_t baseSeb, int32_t dir);
  int32_t GetBodyFrame(int32_t seb, int32_t frame) const;
  static int32_t GetBodySet(int32_t seb);
  static int32_t GetResidentRotateBody(int32_t baseSeb, int32_t dir);
  int32_t GetResidentBodyFrame(int32_t seb, int32_t frame) const;

  // A person with its aura; a person without a head is drawn as a resident
  // (talking, turned or bust-up banks only). flag is carried, not read.
  void DrawHuman(orvel::Graphics& g, int32_t x, int32_t y, int32_t sebId, int32_t frame, Character& chara,
                 int32_t flag, int32_t headDir, int32_t layer);
  // The same for characters_[chara].
  void DrawHuman(orvel::Graphics& g, int32_t x, int32_t y, int32_t sebId, int32_t frame, int32_t chara, int32_t flag,
                 int32_t headDir, int32_t layer);
  // Body, head, cap and drink pieces of a person.
  void DrawChara(orvel::Graphics& g, int32_t x, int32_t y, int32_t sebId, int32_t frame, Character& chara,
                 int32_t flag, int32_t headDir, int32_t layer);
  // A resident from its own sheet (talk_) through a resident bank.
  void DrawResident(orvel::Graphics& g, int32_t x, int32_t y, int32_t seb, int32_t frame, Character& chara,
                    int32_t layer);
  void DrawResident(orvel::Graphics& g, int32_t x, int32_t y, int32_t seb, int32_t frame, Character& chara) {
    DrawResident(g, x, y, seb, frame, chara, -1);
  }
  // A person filled with one colour (the blend mode is restored however the
  // drawing ends).
  void DrawSilhouette(orvel::Graphics& g, Character& chara, int32_t sebId, int32_t frame, int32_t color, int32_t dx,
                      int32_t dy);

  // --- wappen aura and outlines (presentation/AppDataSprites.cpp,
  // presentation/AppDataOutline.cpp) ------------------------------------------
  // The wappen aura follows a person drawn without an aura on a body bank
  // whose BODYPARAM_SPIRIT mode is not 0: the leader and pupils while any
  // wappen is owned (mode 2 only over the result screen at the bottom of
  // the stack), anyone else with a spirit aura ratio above 0.
  bool ShowsWappenAura(int32_t sebId, Character& chara) const;
  // A ring lineWidth pixels wide in color (0xRRGGBB) around the opaque
  // pixels of the banks' frames drawn as one figure, bank k at offset[k]
  // {dx, dy} with images[k] and frame[k]; only the ring is drawn. Black
  // is the ring's transparent colour, so a black ring shows nothing.
  void DrawOutline(orvel::Graphics& g, int32_t x, int32_t y, const std::vector<orvel::Seb*>& seb,
                   const std::vector<ImageTable>& images, const std::vector<int32_t>& frame,
                   const std::vector<std::array<int32_t, 2>>& offset, int32_t lineWidth, int32_t color);
  void DrawOutline(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& images, int32_t frame,
                   int32_t lineWidth, int32_t color);
  // Around the rectangle (u, v, w, h) of img drawn at (x, y).
  void DrawOutline(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<orvel::Image>& img, int32_t u,
                   int32_t v, int32_t w, int32_t h, int32_t lineWidth, int32_t color);

 protected:
  void ensureOutlineImages(int32_t width, int32_t height);

 public:
  // --- aircraft and fighters (presentation/AppDataAirplanes.cpp) -------------
  static constexpr int32_t RESAIRPLANE_00 = 100;
  static constexpr int32_t RESPARTS_EMBLEM = 200;
  // At most this many emblem images are kept.
  static constexpr int32_t EMBLEM_BUFFER_MAX = 20;

  // Lines beginLayer to lastLayer (clamped to the bank) of the fighter's
  // body frame: pilot's head and body, tyres cut by the tyre-down ratio,
  // propellers, the model's coloured images; bit 0 of shadow keeps the unit
  // from sinking.
  void DrawFighter(orvel::Graphics& g, int32_t x, int32_t y, game::Fighter& fighter, int32_t frame, int32_t shadow,
                   int32_t beginLayer, int32_t lastLayer);
  void DrawFighter(orvel::Graphics& g, int32_t x, int32_t y, game::Fighter& fighter, int32_t frame, int32_t shadow) {
    DrawFighter(g, x, y, fighter, frame, shadow, 0, 100);
  }
  // An aircraft through its cached fighter. Depth list 0 is emptied: a
  // screen draws its own scene of list 0 first.
  void DrawAirplane(orvel::Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                    const std::shared_ptr<game::Airplane>& airplane, int32_t pattern,
                    const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                    int32_t dir, bool renderArms);
  // The same painted with the emblems {body, wings} (-1 none) in place of
  // those its pilot carries, for a preview: nothing of the save is read or
  // written for them.
  void DrawAirplane(orvel::Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                    const std::shared_ptr<game::Airplane>& airplane, int32_t pattern,
                    const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                    int32_t dir, bool renderArms, const std::array<int32_t, 2>& emblems);
  // The same for a model in a colour.
  void DrawAirplane(orvel::Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                    const std::shared_ptr<AirplaneData>& data, int32_t color, int32_t pattern,
                    const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                    int32_t dir, bool renderArms);
  // Finds (by model, or by aircraft and its present weapons) or appends the
  // entry; either way stamps it with this frame.
  FighterCache& GetFighterCache(const std::shared_ptr<AirplaneData>& data, const std::shared_ptr<game::Airplane>& plane,
                                int32_t coordType, int32_t color, int32_t pattern,
                                const std::shared_ptr<Character>& pilot, int32_t scale, bool shadow, int32_t dir,
                                bool renderArms);
  // Drops the entries not used in this frame or the one before.
  void UpdateFighterCache();
  // A model image of a colour from the open aircraft archive (with its
  // ".opt" companion when present) into airplaneImages_; true. A colour the
  // model's name list lacks raises ArgumentOutOfRangeException.
  bool LoadAirplaneImage(orvel::JarInflater& jar, int32_t image, int32_t color);
  // The same from the "airplane" archive, closed however the load ends.
  bool LoadAirplaneImage(int32_t image, int32_t color);
  // Keeps loaded exactly the model images the fighters (and with hangar the
  // owned aircraft) need: the rest are disposed, the missing ones loaded; a
  // failing image or archive is logged while Config::DEBUG is on. Images
  // that failed while drawing are tried again.
  void UpdateAirplaneImages(const std::vector<std::shared_ptr<game::Fighter>>& fightersList, bool hangar);
  void UpdateAirplaneImages(const std::vector<std::shared_ptr<game::Airplane>>& planes, bool hangar);
  // The distinct archive entries the model's bank names in a colour (the
  // last listed one for colours past the list), in order of first use.
  std::vector<String> GetAirplaneResourceFiles(const game::Airplane& airplane, int32_t color);
  // The same in the aircraft's own colour.
  std::vector<String> GetAirplaneResourceFiles(const game::Airplane& airplane);

  // {width, height}: {9, 6} for size 1, {17, 6} otherwise.
  static std::array<int32_t, 2> GetEmblemSize(int32_t size);
  std::shared_ptr<orvel::Image> GetEmblemImage(int32_t emblem, int32_t type, int32_t size, int32_t surface,
                                               int32_t scaleX, int32_t scaleY);
  // A buffered image moves to the front (swapping with the front entry).
  std::shared_ptr<orvel::Image> SearchEmblemImage(int32_t emblem, int32_t type, int32_t size, int32_t surface,
                                                  int32_t scaleX, int32_t scaleY);
  // Makes, shades and buffers it at the front; the back entry's image is
  // disposed once more than EMBLEM_BUFFER_MAX are held.
  std::shared_ptr<orvel::Image> MakeEmblemImage(int32_t emblem, int32_t type, int32_t size, int32_t surface,
                                                int32_t scaleX, int32_t scaleY);

  // The coloured model image of a slot, loaded on first need.
  std::shared_ptr<orvel::Image> ModelImage(int32_t t, int32_t c);

  // --- boxed aircraft, shape upkeep and creature bodies
  // (presentation/AppDataAirplaneBox.cpp) -------------------------------------
  // A creature fighter's lines beginLayer to lastLayer (clamped to the
  // bank): images up to 99 from resCreature_, the others from
  // creatureImages_; missing ones are skipped.
  void DrawCreatureFighter(orvel::Graphics& g, int32_t x, int32_t y, game::Fighter& fighter, int32_t frame,
                           int32_t beginLayer, int32_t lastLayer);
  // The aircraft in shape pattern shapePattern, shrunk (never enlarged)
  // about (x, y) so that it stays inside the box, and clipped to it.
  void DrawScaledAirplane(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<game::Airplane>& airplane,
                          int32_t shapePattern, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          int32_t shadow, int32_t dir);
  void DrawScaledAirplane(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<game::Airplane>& airplane,
                          int32_t shapePattern, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DrawScaledAirplane(g, x, y, airplane, shapePattern, left, top, right, bottom, 0, 0);
  }
  // The percent DrawScaledAirplane draws at: 100, lowered so that the
  // render rectangle {rx, ry, rw, rh} about (x, y) stays inside the box.
  static int32_t GetBoxedAirplaneScale(const std::array<int32_t, 4>& rect, int32_t x, int32_t y, int32_t left,
                                       int32_t top, int32_t right, int32_t bottom);
  // Builds and drops a fighter for each owned (or given) aircraft, which
  // loads the models' shapes.
  void UpdateAirplaneResource();
  void UpdateAirplaneResource(const std::vector<std::shared_ptr<game::Airplane>>& airplanes);

  // --- plane geometry (presentation/AppDataPlaneGeometry.cpp) ----------------
  // Isometric screen place of grid cell (xi, yi) and the conversions between
  // the isometric and the top view. Divisions truncate toward zero, so the
  // conversions are inverses only where the halvings keep the coordinates.
  int32_t GetIsometricX(int32_t xi, int32_t yi, int32_t stepX) const { return stepX * (xi - yi); }
  int32_t GetIsometricY(int32_t xi, int32_t yi, int32_t stepY) const { return stepY * (xi + yi); }
  static int32_t TransformTopViewX(int32_t isoX, int32_t isoY) { return isoX + 2 * isoY; }
  static int32_t TransformTopViewY(int32_t isoX, int32_t isoY) { return isoY - isoX / 2; }
  static std::array<int32_t, 2> TransformTopView(int32_t isoX, int32_t isoY) {
    return {TransformTopViewX(isoX, isoY), TransformTopViewY(isoX, isoY)};
  }
  static int32_t TransormIsometricViewX(int32_t topX, int32_t topY) { return topX / 2 - topY; }
  static int32_t TransormIsometricViewY(int32_t topX, int32_t topY) { return (topY + topX / 2) / 2; }
  static std::array<int32_t, 2> TransormIsometricView(int32_t topX, int32_t topY) {
    return {TransormIsometricViewX(topX, topY), TransormIsometricViewY(topX, topY)};
  }
  // A grid offset turned by dir quarter turns: 0, 1 and 2 as named, any other
  // value as three.
  std::array<int32_t, 2> RotatePoint(int32_t x, int32_t y, int32_t dir) const;
  // Sin(angle degrees) x scale rounded to the nearest int, halves away from 0.
  int32_t RotaryMotion(int32_t angle, int32_t scale) const;
  static int32_t RoundFloat(float value);
  // {centre x, centre y, radius}; side 0, 1 or 2 names the excircle's side.
  static std::array<float, 3> GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy);
  static std::array<float, 3> GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy);
  static std::array<float, 3> GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                                int32_t side);
  // Signed crossings of the horizontal line through the point; every vertex
  // is {x, y, ...}. A null or empty polygon contains nothing.
  bool CheckPointInPolygon(int32_t x, int32_t y, const IntTable& aPoint) const;
  // Ascending, in place; a null list is left alone.
  static void Sort(const IntArray& list);

  // --- field view background (presentation/AppDataFieldView.cpp) -------------
  // The sky, ground, clouds, lightning, scenery rows and stars of a battle
  // field as records of list 0, all behind the units of the view. Every
  // tiling skips a period below 1, so a bad bank or row draws nothing
  // instead of never ending; an animated row whose wait is -1 shows frame 0.
  static constexpr int32_t RESSTAGE_THUNDER_SKY = 24;
  static constexpr int32_t RESSTAGE_THUNDER_CLOUD = 21;
  static constexpr int32_t RESSTAGE_THUNDER_BOLT = 13;
  static constexpr int32_t RESSTAGE_THUNDER_SPARK = 57;
  static constexpr int32_t RESSTAGE_NIGHT_STAR = 54;
  void RenderZBackGround(const Viewport& view, const Field& field, int32_t count);
  // Tiles a frame of resStage_ bank seb across viewport {x, y, width,
  // height} on the line y from phase x, every step pixels (below 1: the
  // frame's width). A frame without width draws nothing.
  void InsertGameObjectFill(const std::array<int32_t, 4>& viewport, int32_t seb, int32_t frame, int32_t x, int32_t y,
                            int32_t depth, int32_t step);
  void InsertGameObjectFill(const std::array<int32_t, 4>& viewport, int32_t seb, int32_t frame, int32_t x, int32_t y,
                            int32_t depth) {
    InsertGameObjectFill(viewport, seb, frame, x, y, depth, 0);
  }

  // --- resource readiness and shapes (presentation/AppDataResources.cpp) -----
  // A form with the id is on the stack; for FORMID_SUB an arg other than -1
  // must also be that menu screen's type.
  bool CheckForm(int32_t formId, int32_t arg) const;
  // Marks in use (decoding now) / releases every image the bank's pieces
  // name; shapes and numbers past the set's images are skipped.
  static void UseSebImages(orvel::Seb& seb);
  static void UnuseSebImages(orvel::Seb& seb);
  // true: the sortie screens' sets replace the base's; false: back. The
  // loads run as the sets' background tasks.
  void ReadyResource(bool adventure);
  // The stored text equal to s, or s once stored.
  static String RegistString(const String& s);
  // Loads the listed shapes not loaded yet from the shape archive; a failure
  // is logged and ends the call, keeping what was loaded before it.
  void LoadShapeData(const IntArray& airplaneIndicies, const IntArray& creatureIndicies);
  // The file names of models whose master data leaves the name empty; null
  // below index 100.
  static String GetDefaultAirplaneShapeFile(int32_t id);
  static String GetDefaultCreatureShapeFile(int32_t id);
  static String GetDefaultCreatureImageFile(int32_t id);

  // --- shapes on first use (presentation/AppDataShapeUse.cpp) ----------------
  // The shape at index of the aircraft (airplane) or the creature shapes,
  // first loaded through LoadShapeData when it is missing and the model
  // names a shape file; null past the table or when nothing was loaded.
  std::shared_ptr<ShapeData> GetShapeOnFirstUse(bool airplane, int32_t index);

  // --- vapour trails (presentation/AppDataVapour.cpp) ------------------------
  // Segments of int[VAPOUR_END] live in vapourList_ (oldest first) for 31
  // updates, then are kept in vapourBuffer_ for reuse.
  static constexpr int32_t VAPOUR_X1 = 0;
  static constexpr int32_t VAPOUR_Y1 = 1;
  static constexpr int32_t VAPOUR_H1 = 2;
  static constexpr int32_t VAPOUR_Z1 = 3;
  static constexpr int32_t VAPOUR_X2 = 4;
  static constexpr int32_t VAPOUR_Y2 = 5;
  static constexpr int32_t VAPOUR_H2 = 6;
  static constexpr int32_t VAPOUR_Z2 = 7;
  static constexpr int32_t VAPOUR_SCALE = 8;
  static constexpr int32_t VAPOUR_FRAME = 9;
  static constexpr int32_t VAPOUR_INIT = 10;
  static constexpr int32_t VAPOUR_VIEWPORT = 11;
  static constexpr int32_t VAPOUR_END = 12;
  static constexpr int32_t VAPOUR_LIFE = 30;
  // The segment, so the fighter can move its newer end later. Segment
  // records are reused from vapourBuffer_, oldest spare first, and never
  // freed.
  IntArray AddVapour(const Viewport* view, int32_t x1, int32_t y1, int32_t h1, int32_t z1, int32_t x2, int32_t y2,
                     int32_t h2, int32_t z2, int32_t scale, int32_t frame);
  IntArray AddVapour(const Viewport* view, int32_t x1, int32_t y1, int32_t h1, int32_t z1, int32_t x2, int32_t y2,
                     int32_t h2, int32_t z2, int32_t scale) {
    return AddVapour(view, x1, y1, h1, z1, x2, y2, h2, z2, scale, 0);
  }
  IntArray AddVapour(const Viewport* view, int32_t x1, int32_t y1, int32_t h1, int32_t z1, int32_t x2, int32_t y2,
                     int32_t h2, int32_t z2) {
    return AddVapour(view, x1, y1, h1, z1, x2, y2, h2, z2, 100, 0);
  }
  void UpdateVapour();
  // One record of type GOBJTYPE_VAPOUR per visible segment of the view (of
  // no view when null) into list 0.
  void RenderVapour(const Viewport* view, int32_t ofsX, int32_t ofsY);
  void ClearVapour();
  // The segments of the view (of no view when null) and the trails of its
  // units' fighters.
  void ClearVapour(const Viewport* view);

  // --- photos (presentation/AppDataPhoto.cpp) --------------------------------
  static constexpr int32_t PIC_WIDTH = 77;
  static constexpr int32_t PIC_HEIGHT = 76;
  static constexpr int32_t PHOTO_WIDTH = 88;
  static constexpr int32_t PHOTO_HEIGHT = 108;
  static constexpr int32_t RESCOM_PHOTO_GAGUE = 200;
  // --- the photo mode's sprites ---
  static constexpr int32_t RESBATTLE_PHOTO_NG = 31;
  static constexpr int32_t RESBATTLE_PHOTO_STR = 32;
  static constexpr int32_t RESBATTLE_PHOTO_TARGET = 33;
  static constexpr int32_t RESBATTLE_PHOTO_WINDOW = 34;
  static constexpr int32_t RESBATTLE_PHOTO_NUM = 35;
  static constexpr int32_t RESCOM_PHOTO_NUM = 201;
  // --- end of the photo mode's sprites ---
  // The paper frame of width x height with the photograph (none for an
  // empty one) drawn at half size; {left, top, 77, 76} of the photograph
  // area relative to the frame.
  std::array<int32_t, 4> DrawPhotoFrame(orvel::Graphics& g, int32_t x, int32_t y,
                                        const std::shared_ptr<orvel::Image>& image, int32_t width, int32_t height);
  // Steps of 6 pixels filled to point / max.
  void DrawPhotoGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t point, int32_t max,
                      int32_t anchor);
  // The photo feature is open and a bonus is reached and not yet taken.
  bool CheckAcquirePhotoBonus() const;
  // Four passes: each pixel becomes (2 x itself + m) / 3, m the mean of its
  // existing neighbours one row and one column before and after it in the
  // row-major array; a pixel with neither keeps its colour.
  static void BlurPhotoPixels(Array<engine::Color>& pixels, int32_t width, int32_t height);
  // The size of the image MakePhoto returns.
  static constexpr int32_t PHOTO_IMAGE_WIDTH = 154;
  static constexpr int32_t PHOTO_IMAGE_HEIGHT = 152;
  // How many scene steps run before a creature's shot: 0 to 39 from a
  // generator of its own seeded with the creature's id, so every photograph
  // of a creature shows the same moment and the shared generator keeps its
  // sequence.
  static int32_t GetPhotoSceneSteps(int32_t creatureId);
  // The zoom-out of a shot whose perspective rectangle {x, y, width,
  // height} placed at (ofsX, ofsY) leaves the 77 x 76 view on the left,
  // right or top: {percent, image width, image height}; {100, 77, 76} when
  // it fits.
  static std::array<int32_t, 3> GetPhotoZoom(const std::array<int32_t, 4>& rect, int32_t ofsX, int32_t ofsY);
  // Renders a composed photograph scene into a width x height image: the
  // field's background, then (unless rank is -1) the fighter at the offsets,
  // grade C standing off-centre; then the image is resized to 154 x 152 and
  // blurred for grades C and B. The fighter (may be none) is in fighters_
  // only during the call.
  std::shared_ptr<orvel::Image> RenderPhoto(const Viewport& view, const Field& field,
                                            const std::shared_ptr<Fighter>& fighter, int32_t rank, int32_t ofsX,
                                            int32_t ofsY, int32_t width, int32_t height);

  // --- photo making (presentation/AppDataPhotoMaking.cpp) --------------------
  // The photograph of the creature on the stage at a grade (-1: the stage's
  // background alone), always 154 x 152. Only the creature's shape stays
  // loaded among the creature shapes; the creature and stage images loaded
  // for it are released again, also when making it fails. The scene runs
  // GetPhotoSceneSteps steps before the shot, so a creature's photographs
  // show one moment. Depth lists are emptied.
  std::shared_ptr<orvel::Image> MakePhoto(const std::shared_ptr<CreatureData>& creature,
                                          const std::shared_ptr<StageData>& stage, int32_t rank);
  // The creature's images not loaded yet (every listed image its bank's
  // pieces name, or its one image_) from the "creature" archive, under the
  // listed name or the default one; the numbers loaded. A failure releases
  // them and propagates.
  std::vector<int32_t> LoadPhotoCreatureImages(const CreatureData& creature);
  // The listed stage images the field's banks name and resStage_ lacks,
  // from the stage archive; a failure ends the loading quietly. The
  // numbers loaded.
  std::vector<int32_t> LoadPhotoStageImages(const Field& field);

 protected:
  explicit AppDataScene(bool existAutoSave) : AppDataBattle(existAutoSave) {}
  // The aircraft's drawing, with the preview emblems when given.
  void drawAirplane(orvel::Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                    const std::shared_ptr<game::Airplane>& airplane, int32_t pattern,
                    const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                    int32_t dir, bool renderArms, const std::optional<std::array<int32_t, 2>>& emblems);
};

}  // namespace game
