#pragma once
// The entries of the team information, the team registration and the
// emblem picker: the set-up Init runs and the update the chain runs for
// each of its types, with the grids they share. A nested class of the
// screen, so it reaches the screen's state through s.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

class DecorationData;

struct SubForm::Team {
  SubForm& s;

  void init();
  bool update();
  // The team information's pages (78): the team, the technologies and the
  // decoration case (SubFormDrawTeamInfo.cpp).
  void draw(orvel::Graphics& g);

  // The team information (78).
  void initInfo();
  bool updateInfo();
  // The team registration (84).
  void initRegist();
  bool updateRegist();
  // The emblem picker (85).
  void initPicker();
  bool updatePicker();

  // A grid of rows by columns, every cell -1, with values laid out in
  // order: the i-th in row i mod rows, column i / rows when byColumn, else
  // in row i / columns, column i mod columns. Values past the last cell are
  // left out.
  static std::vector<IntArray> Grid(const std::vector<int32_t>& values, int32_t rows, int32_t columns, bool byColumn);
  // The cell {column, row} of grid holding value; none when no cell does.
  static std::optional<std::array<int32_t, 2>> Find(const std::vector<IntArray>& grid, int32_t value);
  // The value at the cursor {column, row}, -1 outside the grid.
  static int32_t At(const std::vector<IntArray>& grid, const std::array<int32_t, 2>& cursor);
  // What a decoration still misses for its next rank, as the case shows
  // it: the amount to go (the whole target for decoration 7, which counts
  // from zero), in thousands (true) from 1000 on.
  static std::pair<int64_t, bool> MissingAmount(const DecorationData& deco);

 private:
  // Moves the cursor over grid: up and down over the rows, left and right
  // over the columns, each wrapping.
  void moveCursor(const std::vector<IntArray>& grid);
  // The picker opens the image grid of emblem.
  void openEmblem(int32_t emblem);
  // The name panel over the registration.
  void openNamePanel();
  void drawTeamPage(orvel::Graphics& g, const WindowBox& b, const MyFormBase::WindowLayout& wnd);
  void drawTechnologyPage(orvel::Graphics& g, const WindowBox& b);
  void drawDecorationPage(orvel::Graphics& g, const WindowBox& b, const MyFormBase::WindowLayout& wnd);
};

}  // namespace game
