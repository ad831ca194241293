#pragma once
// The runway scene, a full-screen game screen of two types. The take-off
// rolls the sortie squad (and an arena opponent's pilots) down the runway
// and climbs away, then makes the field map current, or the arena battle.
// The delivery flies a plane the player has bought or been given in from
// the right, lands it, runs the delivery event over the stopped plane and
// pops itself.
//
// The whole scene (scenery, people, ground crew, tyre smoke and dust, the
// planes) is drawn each frame into one offscreen image through AppData's
// depth lists; the screen puts that image on the view through an opening
// letterbox, the fade and, in the delivery, the plane's name banner.
//
// Bodies: the scene, its frame loop, sounds and objects in RunwayForm.cpp,
// the take-off in RunwayFormTakeoff.cpp, the delivery in
// RunwayFormDeliver.cpp (its closing, which hands the base screen its
// shopkeeper and fade-in, in game/base/RunwayFormDeliverEnd.cpp), the
// drawing in RunwayFormDraw.cpp.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/MyFormBase.h"

namespace orvel {
class Offscreen;
}  // namespace orvel

namespace game {

class Airplane;
class Character;
class DelayEvent;
class Fighter;

class RunwayForm : public MyFormBase {
 public:
  // --- the scene (RunwayForm.cpp) ---
  static constexpr int32_t TYPE_DELIVER = 0;
  static constexpr int32_t TYPE_TAKEOFF = 1;

  // A scene object: an int record indexed by OBJ_*.
  static constexpr int32_t OBJ_TYPE = 0;
  static constexpr int32_t OBJ_ID = 1;
  static constexpr int32_t OBJ_X = 2;
  static constexpr int32_t OBJ_Y = 3;
  static constexpr int32_t OBJ_H = 4;
  // Speeds in hundredths of a point per update.
  static constexpr int32_t OBJ_VX = 5;
  static constexpr int32_t OBJ_VH = 6;
  static constexpr int32_t OBJ_SEB = 7;
  static constexpr int32_t OBJ_FRAME = 8;
  static constexpr int32_t OBJ_MODE = 9;
  static constexpr int32_t OBJ_COUNT = 10;
  // Parallax percentage: 100 moves with the ground.
  static constexpr int32_t OBJ_SCROLL = 11;
  static constexpr int32_t OBJ_DEPTH = 12;
  static constexpr int32_t OBJ_ROTATE = 13;
  static constexpr int32_t OBJ_SCALE = 14;
  static constexpr int32_t OBJ_END = 15;
  using SceneObject = std::array<int32_t, OBJ_END>;

  static constexpr int32_t OBJTYPE_RESRUNWAY = 0;
  static constexpr int32_t OBJTYPE_CHARA = 1;
  static constexpr int32_t OBJTYPE_SMOKE = 2;
  static constexpr int32_t OBJTYPE_SMOKE2 = 3;
  static constexpr int32_t OBJTYPE_CREW = 4;

  static constexpr int32_t CREWID_BRAKE = 0;
  static constexpr int32_t CREWID_GO = 1;
  static constexpr int32_t CREWID_RUN = 2;
  static constexpr int32_t CREWID_STOP = 3;

  // The runway pack's sprites.
  static constexpr int32_t RESRUNWAY_FARTHEST = 0;
  static constexpr int32_t RESRUNWAY_PEOPLE = 1;
  static constexpr int32_t RESRUNWAY_STRIP = 2;
  static constexpr int32_t RESRUNWAY_SURFACE = 3;
  static constexpr int32_t RESRUNWAY_BACKGROUND = 4;
  static constexpr int32_t RESRUNWAY_CREW_BRAKE = 5;
  static constexpr int32_t RESRUNWAY_CREW_RUN = 6;
  static constexpr int32_t RESRUNWAY_CREW_STOP = 7;
  static constexpr int32_t RESRUNWAY_CREW_GO = 8;
  // Tyre smoke and dust, of the common pack.
  static constexpr int32_t RESCOM_SMOKE = 58;

  // Sounds: the music, the jet's start, the touchdown and the two engine
  // loops.
  static constexpr int32_t BGM_RUNWAY = 19;
  static constexpr int32_t SE_JET_START = 9;
  static constexpr int32_t SE_TOUCHDOWN = 18;
  static constexpr int32_t SOUND_JET = 12;
  static constexpr int32_t SOUND_PROPELLER = 13;

  // The delivery plane starts its landing run left of this x; a take-off
  // plane lifts off right of this x.
  static constexpr int32_t LANDING_POINT = 2150;
  static constexpr int32_t TAKEOFF_POINT = 800;

  static constexpr int32_t FIGHTER_MODE_APPROACH = 0;
  static constexpr int32_t FIGHTER_MODE_LANDING = 1;
  static constexpr int32_t FIGHTER_MODE_STOPPED = 2;
  static constexpr int32_t FIGHTER_MODE_WAITING = 0;
  static constexpr int32_t FIGHTER_MODE_RUN = 1;
  static constexpr int32_t FIGHTER_MODE_CLIMB = 2;

  // One plane of the scene and where it is in its sequence.
  struct PlaneRow {
    std::shared_ptr<Fighter> fighter;
    // Delivery: approach, landing run, stopped; take-off: waiting, take-off
    // run, climb.
    int32_t mode = 0;
    // Updates in the current mode; may start negative.
    int32_t frame = 0;
    // The undercarriage dip: 0 idle, else 1 to 9 cycling; the body dips
    // while it is 2 to 5.
    int32_t subduction = 0;
    // Take-off: the x at which the last dust was laid.
    int32_t smokeOld = 0;
    // Take-off: updates since the engine started.
    int32_t driveFrame = 0;
    // Delivery: updates on the ground, lowering the nose.
    int32_t landingFrame = 0;
  };

  RunwayForm();
  explicit RunwayForm(int32_t type);

  // "RunwayForm:" and the type.
  String ToString() const override;
  // Both types: the counters, camera and volumes cleared, the runway
  // pack's images in use, the type's set-up, the plane rows, the scene's
  // offscreen; the effect records emptied, the depth resolver off, blank
  // soft labels.
  bool Init() override;
  // Music 19; one logic step, two when the target rate is 10 or less, while
  // the screen is on top; then the engine loops at their volumes.
  bool Update() override;
  bool Resume() override { return true; }
  // The fighters, sounds, images and offscreen let go; the rest of a script
  // paused into the scene runs on the frame update after this one's
  // change, once the form stack has settled.
  bool Finish() override;
  // The screens below stop being drawn once the scene has opened.
  bool CheckMainWindow() const override { return openFrame_ > 9; }
  // The back key is taken and ignored.
  bool ProcessBackKey() override { return true; }

  // One logic step: the counters, the type's sequence, the vapour trails
  // and the fade, whose end leaves the scene (delivery: pop; take-off: the
  // arena battle or the field map). False at once past the first step of a
  // frame when another screen is on top.
  bool _update(int32_t frameCount);
  // A fade to black, unless one runs.
  void SetFade();
  // Plays, adjusts or stops an engine loop of the sound pack: the volume
  // scaled by the effect level; the jet loop stops at 0, the propeller loop
  // keeps playing silent once started.
  void UpdateDriveSound(int32_t sound, int32_t volume);
  // Each update, from the last object to the first: people count, smoke
  // and dust drift, slow and fade out after 60 updates, crew walk once near
  // the view (in the take-off, a crew member behind the view leaves).
  void UpdateObject();
  // The arena battle becomes current over a picture of this screen.
  void GotoBattle();

  // Appends an object (speeds stored in hundredths, count 0, rotation 0,
  // scale 100); the record stays valid until the next object is added or
  // one is removed.
  SceneObject& AddObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, int32_t seb, int32_t frame,
                         float vx, float vh, int32_t scroll, int32_t depth);
  // Scroll 100, depth y x 200.
  SceneObject& AddObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, float vx, float vh, int32_t seb,
                         int32_t frame);
  // Depth scroll x 20000 + y x 200 - 2000000.
  SceneObject& AddObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, int32_t seb, int32_t frame,
                         float vx, float vh, int32_t scroll);

  int32_t type_ = TYPE_DELIVER;
  // Updates since Init, wrapping at 2^31 - 1.
  int32_t frame_ = 0;
  // Updates since Init; a skip sets it past the opening.
  int32_t openFrame_ = 0;
  // Take-off: the pilots that take off, in order.
  std::vector<std::shared_ptr<Character>> pilots_;
  // Delivery: the aircraft the scene shows, set by its opener.
  std::shared_ptr<Airplane> airplane_;
  // The rest of a script paused into this scene, resumed when it ends.
  std::shared_ptr<DelayEvent> delayEvent_;
  // Delivery: event 254 has never run.
  bool firstDelver_ = false;
  // Delivery: -1 while the plane moves; 0 starts the closing, then counts.
  int32_t deliverEndFrame_ = -1;
  // Delivery: the player skipped to the stopped plane.
  bool deliverSkip_ = false;
  std::vector<SceneObject> objects_;
  std::vector<PlaneRow> fighters_;
  // The fighters Init made, also in AppData::fighters_ until Finish.
  std::vector<std::shared_ptr<Fighter>> createFighters_;
  // The view's left edge and vertical offset in scene points.
  float camX_ = 0;
  float camY_ = 0;
  float camSpeedX_ = 0;
  float camSpeedY_ = 0;
  // Take-off: 0 panning to the start line, 1 following the lead.
  int32_t camMode_ = 0;
  // Take-off: updates since the camera passed TAKEOFF_POINT.
  int32_t camFrame_ = 0;
  // Take-off: 0 until every plane has left the view, then counts up.
  int32_t finFrame_ = 0;
  // Engine loop levels 0 to 255, computed each update.
  int32_t propellerVolume_ = 0;
  int32_t jetVolume_ = 0;
  std::shared_ptr<orvel::Offscreen> offscreen_;
  // -1 none, 1 to black, counted by fadeFrame_.
  int32_t fadeType_ = -1;
  int32_t fadeFrame_ = 0;
  // --- end of the scene ---

  // --- the take-off (RunwayFormTakeoff.cpp) ---
  // The pilots, one fighter each, lined up in rows of one or two (a wide
  // plane alone) behind the start line, the camera left of the leftmost,
  // the scenery, the people, the crew and the start signal.
  void InitTakeoff();
  // One step: objects, each row's run or climb with its dust, the camera
  // (pan to the start, then following the lead), the end once every plane
  // has left the view, the engine volumes and the tap that skips.
  void UpdateTakeoff();
  // --- end of the take-off ---

  // --- the delivery (RunwayFormDeliver.cpp; its closing in
  //     game/base/RunwayFormDeliverEnd.cpp) ---
  // The shopkeeper's fighter in the squadron's emblems far to the right,
  // the runway, people and crew; whether event 254 has run. Without an
  // aircraft to deliver the scene fades out at once.
  void InitDeliver();
  // One step: the closing once it began; else objects, the plane's
  // approach, landing run and stop with the camera, the engine volumes and
  // the tap that skips to the stopped plane.
  void UpdateDeliver();
  // The closing's step while deliverEndFrame_ counts: on its first the
  // shopkeeper shows again at the base and the delivery event runs; on the
  // tenth, or at once after a skip, the fade starts and the base screen
  // below prepares its fade-in. True when the update ends here.
  bool UpdateDeliverEnd();
  // The plane at rest at x 342, the camera at 104, the closing begun.
  void SkipDeliver();
  // --- end of the delivery ---

  // --- the drawing (RunwayFormDraw.cpp) ---
  // The sky the scene is drawn over, opaque ARGB.
  static constexpr int32_t SKY_COLOR = static_cast<int32_t>(0xFFA8D6F2u);
  // The offscreen's layout: the view's size, RGB24, filter 0.
  void GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode);
  // Draws the scene into the offscreen; false (the last picture kept) while
  // the screen is not active and a picture exists.
  bool DynamicRender(orvel::Graphics& g, orvel::Offscreen& offscreen);
  // Fills depth list 0 with the scene: the objects, the planes near the
  // view, the 3D effects and the vapour trails.
  void MakeZObjects();
  // The objects in or near the view, at (ofsX, ofsY) with their parallax.
  void RenderObject(int32_t ofsX, int32_t ofsY);
  static int32_t GetScrollPosition(int32_t pos, int32_t scroll) { return pos * scroll / 100; }
  // The view's y of the scene's top: the 240-point scene centred in the
  // view, moved by the camera.
  int32_t GetSceneTop() const;
  // The draw counter, the scene, the fade and one touch area over the view
  // that clicks the select key.
  void Draw(orvel::Graphics& g) override;
  // The opening's darkening, the letterbox with the scene's picture and the
  // delivery's name banner.
  void _draw(orvel::Graphics& g);
  // --- end of the drawing ---

 private:
  // The scene, the fade over it.
  void drawScene(orvel::Graphics& g);
  // The view's y where the sky ends behind the far strip.
  int32_t skyBottom() const;
  // Both engine volumes from the planes of the delivery / the take-off.
  void deliverVolumes();
  void takeoffVolumes();
};

}  // namespace game
