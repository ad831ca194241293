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
