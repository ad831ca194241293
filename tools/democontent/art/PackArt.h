#pragma once
// The drawn banks of a pack. Each entry draws every frame of one bank into
// a canvas of the bank's record size (CELL_SIZE square, or CELL_SIZE wide
// by the row's height); the archive writer lays the frames out on cells of
// the pack's sheets. A piece the game reads past its record (the title's
// ground strip, a box's edges run to the box's size) names its own picture
// size instead: each of its frames is a picture of that size of its own,
// the record showing its top left. Every bank without an entry shows the
// neutral frame.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace democontent::art {

class Canvas;

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct BankArt {
  using Draw = std::function<void(Canvas& cell, int32_t frame)>;
  using Size = std::function<PictureSize(int32_t frame)>;
  BankArt(int32_t b, Draw d, Size s = {}) : bank(b), draw(std::move(d)), size(std::move(s)) {}

  int32_t bank = 0;
  Draw draw;
  // The size of frame f's picture of its own; none (or 0 x 0) for a cell.
  // At least the record's size.
  Size size;
};

// The art of an archive by its name; empty for a pack that keeps its
// labelled placeholders.
std::vector<BankArt> PackArtOf(const std::string& archive);
// True when the archive has drawn art (its sheets are laid out from it).
bool HasPackArt(const std::string& archive);

// The frame of a bank no screen draws: a plain rounded plate in the
// style's colours, no mark on it.
void DrawNeutral(Canvas& cell);

// The packs' art, one file each.
std::vector<BankArt> CommonArt();
std::vector<BankArt> TitleArt();
std::vector<BankArt> LoadArt();
std::vector<BankArt> ConnectArt();

}  // namespace democontent::art
