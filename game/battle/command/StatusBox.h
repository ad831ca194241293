#pragma once
// A status panel under the battle view and the field map view: one per
// member slot of the player's group, 60 wide and HEIGHT high, placed at
// x_ (slot x 60 until the flow script slides it over a neighbour). The
// panels live in AppData::statusBox_.
//
// The values shown run after the real ones a few steps at a time (each
// drawn frame of the contents moves them), hits shake the panel, and an
// effect flashes it in its colour for its length of steps (advanced by the
// overlay layer's drawing).

#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/Object.h"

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

  // No unit, no effect, no shake, nothing shown.
  explicit StatusBox(int32_t no) : no_(no), x_(no * WIDTH) {}

  // Binds a unit (or none): the effect and the shake stop and the shown
  // values snap to the unit's real ones (zeros without a unit).
  void SetUnit(std::shared_ptr<FieldUnit> unit);
  // The same snap for the bound unit.
  void Skip();
  // Back to its slot, out of the front pass.
  void ResetPosition();
  int32_t GetWidth() const { return WIDTH; }
  int32_t GetHeight() const { return HEIGHT; }

  // --- panel effects ---
  static constexpr int32_t EFFTYPE_NONE = -1;
  static constexpr int32_t EFFTYPE_DAMAGE = 0;
  static constexpr int32_t EFFTYPE_HEAL = 1;
  static constexpr int32_t EFFTYPE_GOOD = 2;
  static constexpr int32_t EFFTYPE_BAD = 3;
  static constexpr int32_t EFFTYPE_CURE = 4;
  static constexpr int32_t EFFTYPE_AURA = 5;
  static constexpr int32_t EFFTYPE_LUNCH = 6;
  static constexpr int32_t EFFTYPE_SKILL = 7;
  static constexpr int32_t EFFTYPE_END = 8;
  // The flash colour {r, g, b} and the length in steps of each effect.
  static constexpr std::array<std::array<int32_t, 3>, EFFTYPE_END> EFFTYPECOLOR = {{
      {255, 0, 0},
      {0, 255, 255},
      {255, 255, 0},
      {255, 0, 0},
      {0, 255, 0},
      {255, 255, 255},
      {255, 164, 0},
      {255, 255, 0},
  }};
  static constexpr std::array<int32_t, EFFTYPE_END> EFFTYPELENGTH = {15, 15, 15, 15, 15, 35, 50, 30};
  // Starts effect type from its first step with its argument (an ItemData
  // for a lunch, a SkillData for a skill, else none); a damage also starts
  // a strong shake. With an effectId other than -1 the effect object of
  // that id plays at the panel's middle (in the battle's screen view while
  // the battle is the bottom screen).
  void Effect(int32_t type, std::shared_ptr<sys::Object> arg);
  void Effect(int32_t type, std::shared_ptr<sys::Object> arg, int32_t effectId);
  // The running effect's length in steps; 15 for none.
  int32_t GetEffectLength() const;
  // The running effect, EFFTYPE_NONE for none, and its step.
  int32_t effType_ = EFFTYPE_NONE;
  int32_t effFrame_ = 0;
  std::shared_ptr<sys::Object> effArg_;
  // The effect object a running effect plays, dropped once it dies.
  std::shared_ptr<game::Effect> effect_;
  // --- end of panel effects ---

  // --- the shake ---
  // A strong shake; Shock(0) a weak one.
  void Shock() { Shock(1); }
  void Shock(int32_t scale) {
    shockFrame_ = 0;
    shockScale_ = scale;
  }
  // The shake's step, -1 none; 0 a weak shake (5 steps), else a strong one
  // (10 steps).
  int32_t shockFrame_ = -1;
  int32_t shockScale_ = 0;
  // --- end of the shake ---

  // --- the values shown ---
  static constexpr int32_t STATUS_HP = 0;
  static constexpr int32_t STATUS_FP = 1;
  static constexpr int32_t STATUS_STEALTH = 2;
  static constexpr int32_t STATUS_DURABILITY = 3;
  static constexpr int32_t STATUS_END = 4;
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

  // --- drawing and the help (StatusBoxDraw.cpp) ---
  // The help on the unit's first effect, once a game (events 469 and 470);
  // run every step by the battle and the field map.
  void Update();
  // One layer of the panel at (x + x_, y): 0 the base (box, flash, shade;
  // it moves the shake), 1 the contents (it moves the shown values), 2 the
  // overlays (it moves the effect). focus marks the active unit's panel;
  // targetFrame -1 and touchEffect false are the forms drawn.
  void Draw(orvel::Graphics& g, int32_t x, int32_t y, int32_t layer, bool focus, int32_t targetFrame,
            bool touchEffect);
  // Raised once per base-layer draw; animates the aura mark.
  int32_t draw_ = 0;
  // --- end of drawing and the help ---

  // Slot 0 to 3.
  int32_t no_ = 0;
  // The unit shown, or none.
  std::shared_ptr<FieldUnit> unit_;
  int32_t x_ = 0;
  // Drawn in the front pass, after the others.
  bool front_ = false;

 private:
  // The shown values moved one step toward the real ones.
  void runValues();
  void drawBase(orvel::Graphics& g, int32_t x, int32_t y, bool focus);
  void drawContents(orvel::Graphics& g, int32_t x, int32_t y, bool focus);
  void drawOverlays(orvel::Graphics& g, int32_t x, int32_t y);
};

using StatusBoxPtr = std::shared_ptr<StatusBox>;

}  // namespace game
