#pragma once
// One touch feedback: a ghost copy of the touched element drawn additively
// where the player touched, growing and fading in 50 ms steps, ended by the
// first Frame() at or after 400 ms. Ages run on the monotonic clock, so a
// change of the device's wall clock neither ends nor prolongs a ghost.
//
// What a ghost redraws depends on its kind (arg_):
//   ID_BUTTON         ButtonArg: an image's source rectangle, stretched;
//   ID_ROOMOBJ        the touched RoomObject (std::shared_ptr<RoomObject>):
//                     DrawRoomObject, in the pose of
//                     its first draw (kept in var_ as {frame, count});
//   ID_FIELD_CELL     FieldCellArg: the field map's cell sprite at the
//                     chip under its camera, or the squad marker at (px, py)
//                     when the chip is the cell holding that point;
//   ID_FIELD_ARW      {x, y, frame} (std::array<int32_t, 3> or a vector):
//                     the field map's arrow sprite under its camera;
//   ID_TAB            Rect (or a vector of at least 4): the tab gradient;
//   ID_LOT_BTN        Rect (or a vector of at least 4): the lottery button
//                     sprite at the rectangle's centre;
//   ID_GRADATION_BOX  Rect: the three-colour box of FillRect3;
//   ID_PLANE          the touched RoomObject: DrawRoomObject and the
//                     aircraft it stands for, growing about the middle of
//                     the aircraft's render rectangle;
// an argument of another type draws nothing. The card and battle target
// kinds need the card and target drawing, which this build does not have:
// they draw nothing.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {
class Graphics;
class Image;
class SurfaceBase;
class TouchComponent;
}  // namespace orvel

namespace game {

class FieldChip;
class RoomObject;

class TouchEffect {
 public:
  static constexpr int32_t ID_BUTTON = 0;
  static constexpr int32_t ID_ROOMOBJ = 1;
  static constexpr int32_t ID_FIELD_CELL = 2;
  static constexpr int32_t ID_FIELD_ARW = 3;
  static constexpr int32_t ID_CARD = 4;
  static constexpr int32_t ID_TARGET = 5;
  static constexpr int32_t ID_TAB = 6;
  static constexpr int32_t ID_LOT_BTN = 7;
  static constexpr int32_t ID_GRADATION_BOX = 8;
  static constexpr int32_t ID_PLANE = 9;

  // Life of a ghost in ms; it ends once older than LIFE_MILLIS - 1.
  static constexpr int64_t LIFE_MILLIS = 400;
  static constexpr int64_t STEP_MILLIS = 50;

  // The image and {drawn width, drawn height, source x, y, width, height}.
  struct ButtonArg {
    std::shared_ptr<orvel::Image> image;
    std::array<float, 6> region{};
  };
  // {x, y, width, height} in design units.
  using Rect = std::array<int32_t, 4>;
  // The touched cell, the squad marker's place (px, py) in map pixels and
  // the marker's animation count.
  struct FieldCellArg {
    std::shared_ptr<FieldChip> chip;
    int32_t px = 0;
    int32_t py = 0;
    int32_t count = 0;
  };

  // The clock every age is measured on, in ms.
  static int64_t Now();

  void Init(const std::shared_ptr<orvel::SurfaceBase>& surface, int32_t id, float x, float y,
            const orvel::TouchComponent* component, std::any arg);
  void Init(const std::shared_ptr<orvel::SurfaceBase>& surface, int32_t id, float x, float y,
            const orvel::TouchComponent* component) {
    Init(surface, id, x, y, component, std::any());
  }
  // True when the effect has ended; otherwise one motion step.
  bool Frame();
  // The ghost (render mode and matrix restored even when drawing fails).
  void Draw(orvel::Graphics& g);
  // Outline of (x, y, width - 1, height - 1) in color1, of (x + 1, y + 1,
  // width - 3, height - 3) in color2, fill of (x + 2, y + 2, width - 4,
  // height - 4) in color3 (colours 0xRRGGBB).
  static void FillRect3(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                        int32_t color2, int32_t color3);
  // The room-object ghost in design units of the base screen's play area:
  // nothing for an object flagged touch-only or invisible; the seat pieces
  // of the guests that have one and of the pub objects of types 21 and 22;
  // then, for an object standing for a character with a body sprite, the
  // resident or the person. The pose is the one remembered in var_.
  void DrawRoomObject(orvel::Graphics& g, const RoomObject& obj);

  // Banks the ghosts draw: the field set's arrow, the lottery set's button,
  // and the room-object types whose pub piece stands alone.
  static constexpr int32_t FIELD_ARROW_SEB = 10;
  // The field set's cell and squad-marker sprites.
  static constexpr int32_t FIELD_CELL_SEB = 4;
  static constexpr int32_t FIELD_MARKER_SEB = 27;
  static constexpr int32_t LOTTERY_BUTTON_SEB = 18;
  static constexpr int32_t PUB_SEAT_A = 21;
  static constexpr int32_t PUB_SEAT_B = 22;

  std::shared_ptr<orvel::SurfaceBase> surface_;
  float x_ = 0;
  float y_ = 0;
  float vx_ = 0;
  float vy_ = 0;
  float ax_ = 0;
  float ay_ = 0;
  int64_t time_ = 0;
  int64_t key_ = 0;
  int32_t id_ = ID_BUTTON;
  std::any arg_;
  std::any var_;
  int64_t lastFrameTime_ = 0;

 private:
  // Runs draw in design units under the ghost transform: the surface's
  // scale and place, then the growth k about the pivot (design units, its
  // pixel truncated), additively with the ratios; both restored after.
  // Every piece is drawn at the origin under a level that moves it to its
  // place, so the scale and the growth apply to its position as well as its
  // size.
  void ghost(orvel::Graphics& g, float k, float pivotX, float pivotY, int32_t srcRatio, int32_t dstRatio,
             const std::function<void()>& draw);
};

}  // namespace game
