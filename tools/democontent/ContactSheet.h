#pragma once
// The contact sheet of a pack: every bank of an archive in a row of its
// frames (rows of SHEET_FRAMES), the bank's number beside the row and the frame numbers above each
// column, so a person sees the whole pack at once. The numbers are on the
// sheet, never in the pictures.

#include <cstdint>
#include <vector>

#include "tools/democontent/Archives.h"
#include "tools/democontent/Picture.h"

namespace democontent {

// Rows per column of the sheet (more when the columns would pass a
// picture's largest width), and frames per row (fewer for frames so
// wide that a row of them would pass a picture's largest width, or a pack
// so tall at the smallest size that its one column would pass a picture's
// height): a bank of more frames goes on over the next rows.
constexpr int32_t SHEET_ROWS = 60;
constexpr int32_t SHEET_FRAMES = 16;

// Each frame `zoom` times its size (1 to 8), pixel for pixel; a smaller
// zoom when the sheet would pass a picture's largest size. Throws
// std::invalid_argument when even size 1 would.
Picture ContactSheet(const std::vector<std::vector<FramePicture>>& banks, int32_t zoom = 2);

}  // namespace democontent
