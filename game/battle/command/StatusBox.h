#pragma once
// A status panel under the battle view and the field map view: one per
// member slot of the player's group, 60 wide and HEIGHT high, placed at
// x_ (slot x 60 until the flow script slides it over a neighbour). The
// panels live in AppData::statusBox_.

#include <array>
#include <cstdint>
#include <memory>

namespace game {

class Effect;
class FieldUnit;
}  // namespace game

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

class StatusBox {
 public:
  static constexpr int32_t WIDTH = 60;
  static constexpr int32_t HEIGHT = 54;

  explicit StatusBox(int32_t no) : no_(no), x_(no * WIDTH) {}

  void SetUnit(std::shared_ptr<FieldUnit> unit) { unit_ = std::move(unit); }
  int32_t GetWidth() const { return WIDTH; }
  int32_t GetHeight() const { return HEIGHT; }

  // --- panel effects ---
  static constexpr int32_t EFFTYPE_HEAL = 1;
  static constexpr int32_t EFFTYPE_AURA = 5;
  // Starts the panel effect of type from its first frame.
  void Effect(int32_t type) {
    effType_ = type;
    effFrame_ = 0;
  }
  // The running effect, -1 none, and its frame.
  int32_t effType_ = -1;
  int32_t effFrame_ = 0;
  // The effect object a running effect plays, or none.
  std::shared_ptr<game::Effect> effect_;
  // The frame of the panel's shake, -1 none.
  int32_t shockFrame_ = -1;
  // --- end of panel effects ---

  // --- the values shown ---
  // The fighter status each shown entry names; entry 3 (-1) is the
  // aircraft's durability.
  static constexpr std::array<int32_t, 4> STATUSTABLE = {0, 1, 2, -1};
  // The values the panel shows, one per entry of STATUSTABLE.
  std::array<int32_t, 4> status_{};
  // Per entry of STATUSTABLE: the field sprite of its label (-1 none), the
  // number font of its value and the font of a value at 0 or below.
  static const std::array<std::array<int32_t, 3>, 4> STATUSSEB;
  // One bar: its frame at (x, y), then the part up to max and over it the
  // part up to value, each as a share of limit (the value in the
  // durability's colour for statusId -1). A limit of 0 or below leaves
  // both parts empty.
  static void DrawStatusBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t value, int32_t max, int32_t limit,
                            int32_t statusId);
  // --- end of the values shown ---

  // Slot 0 to 3.
  int32_t no_ = 0;
  // The unit shown, or none.
  std::shared_ptr<FieldUnit> unit_;
  int32_t x_ = 0;
  // Drawn in the front pass, after the others.
  bool front_ = false;
};

using StatusBoxPtr = std::shared_ptr<StatusBox>;

}  // namespace game
