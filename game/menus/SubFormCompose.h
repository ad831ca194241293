#pragma once
// The entries of the composition of aircraft and parts and its entry
// screens: the set-up Init runs, the update the chain runs for each of its
// types and the family's share of Draw6. A nested class of the screen, so
// it reaches the screen's state through s.
//
// The compose menu (160) leads to the aircraft select (161, with the
// aircraft screens) and the part select (162), which hand their choice to
// the material screen (163): up to five materials put into slots from the
// candidates, the cost shown and confirmed. The execution (164) pays,
// consumes the materials, gives the target its final level, experience and
// durability and saves, all in one update; its animation then counts a copy
// of the target up from the values of before, so that the screen removed
// at any frame leaves the game either untouched or finished.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
class ResourceManager;
class Seb;
}  // namespace orvel

namespace game {

class Airplane;
class DataPack;
class Parts;

struct SubForm::Compose {
  SubForm& s;

  // The material slots, and the candidate rows the list shows.
  static constexpr int32_t SLOT_COUNT = 5;
  static constexpr int32_t SHOWN_ROWS = 5;
  // The flight requests {FLY_IN or FLY_OUT, slot, candidate, flag} the
  // material screen enters, and the flights {1 or -1, slot, candidate,
  // frame, frame count, from x, from y, to x, to y} the drawing makes of
  // them (flag 1: the flight starts at the row's left end).
  static constexpr int32_t FLY_IN = 100;
  static constexpr int32_t FLY_OUT = -100;
  // The question of a material that loses its parts or items.
  static constexpr int32_t DLGID_MATERIAL = 1;
  // The objects of the execution's animation.
  static constexpr int32_t OBJ_TARGET = 0;
  static constexpr int32_t OBJ_MATERIAL = 1;
  static constexpr int32_t OBJ_RESULT = 2;
  static constexpr int32_t OBJ_BACK = 3;
  static constexpr int32_t OBJ_LEVEL_UP = 4;
  static constexpr int32_t OBJ_SPARKLE = -1;
  static constexpr int32_t OBJ_BURST = -2;
  // The phases: rest, rise, fly in, burst, count up, result.
  static constexpr int32_t PHASE_REST = 0;
  static constexpr int32_t PHASE_RISE = 1;
  static constexpr int32_t PHASE_FLY = 2;
  static constexpr int32_t PHASE_BURST = 3;
  static constexpr int32_t PHASE_COUNT = 4;
  static constexpr int32_t PHASE_RESULT = 5;
  // The rows of list1_.
  static constexpr int32_t EXP_LEFT = 0;
  static constexpr int32_t EXP_TOTAL = 1;
  static constexpr int32_t LEVEL_BEFORE = 2;
  static constexpr int32_t DURABILITY_LEFT = 3;

  void init();
  bool update();
  // The family's share of Draw6.
  void draw(orvel::Graphics& g);

  // The angle of material i of n: 33 apart, spread around 0.
  static float MaterialAngle(int32_t i, int32_t n);
  // The cost of composing the materials (null entries skipped) into the
  // screen's target.
  int64_t TotalCost(const DataList& materials) const;
  // The experience and the durability the materials give (no great
  // success).
  int32_t MaterialExp(const DataList& materials) const;
  static int32_t MaterialDurability(const DataList& materials);

 private:
  // The compose menu (160) and the part select (162).
  void initMenu();
  bool updateMenu();
  bool updatePartsSelect();
  // The material screen (163).
  void initMaterial();
  bool updateMaterial();
  bool start();
  void stepFlights();
  bool canPutIn(const DataPack& candidate) const;
  // Puts one copy of candidate in (asking first when asked is false and
  // the material loses something), or takes the last one out.
  bool putIn(int32_t candidate, int32_t flag, bool asked);
  void takeOut(int32_t candidate, int32_t flag);
  // The execution (164).
  void initExecute();
  bool updateExecute();
  void stepFly(bool materialsLeft);
  void burst();
  void consumeAndApply();
  void countUp();
  // The shown copy's speck id value.
  int32_t shownSpeck(int32_t id) const;
  int32_t shownLevel() const;
  // The drawing (SubFormDrawCompose.cpp): the material screen's target
  // and tray (answering each slot's centre, where flights land), expected
  // result, candidate rows and flights (requests turned into flights,
  // drawn in the same pass); the execution's stage objects, level line
  // and status rows.
  void drawMaterial(orvel::Graphics& g);
  std::vector<std::array<int32_t, 2>> drawTray(orvel::Graphics& g, const SubFormDrawing::WindowBox& b);
  void drawExpected(orvel::Graphics& g, const SubFormDrawing::WindowBox& b);
  void drawCandidate(orvel::Graphics& g, const SubFormDrawing::WindowBox& b, int32_t index, int32_t y);
  void drawFlights(orvel::Graphics& g, const SubFormDrawing::WindowBox& b,
                   const std::vector<std::array<int32_t, 2>>& tray);
  void drawFlight(orvel::Graphics& g, const IntArray& e);
  void drawExecute(orvel::Graphics& g);
  void drawObject(orvel::Graphics& g, const SubFormDrawing::WindowBox& b, const MyObject& o, int32_t ground);
  void drawTarget(orvel::Graphics& g, const MyObject& o, int32_t ground);
  void drawBall(orvel::Graphics& g, const MyObject& o, int32_t ground);
  void drawLevelLine(orvel::Graphics& g, const SubFormDrawing::WindowBox& b);
  void drawStatus(orvel::Graphics& g, const SubFormDrawing::WindowBox& b);
  // The effect and common banks, null when the set lacks them.
  static std::shared_ptr<orvel::Seb> Bank(const std::shared_ptr<orvel::ResourceManager>& set, int32_t id);
};

}  // namespace game
