#include "tools/democontent/ContactSheet.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/font/FixedFont.h"

namespace democontent {

namespace {

constexpr Rgba PAGE{236, 236, 240, 255};
constexpr Rgba INK{28, 30, 46, 255};
constexpr Rgba CHECK_A{255, 255, 255, 255};
constexpr Rgba CHECK_B{214, 216, 222, 255};
constexpr int32_t GAP = 2;
constexpr int32_t LABEL = 4 * engine::FixedFont::CELL_WIDTH + 4;
constexpr int32_t HEADER = engine::FixedFont::CELL_HEIGHT + 4;
// A picture's largest side (Picture).
constexpr int32_t PICTURE_MAX = 8192;

// The sheet at exactly `zoom`; a sheet past a picture's largest size
// throws std::invalid_argument as the picture is made. The columns of
// frames are as wide as the widest frame, each bank's rows as tall as its
// tallest frame; a bank of more than SHEET_FRAMES frames (or of more than
// a picture's width holds at that size) wraps onto more rows, and a column
// holds SHEET_ROWS rows, a bank that would pass a column's end starting
// the next (unless a second column would not fit).
Picture DrawSheet(const std::vector<std::vector<FramePicture>>& banks, int32_t zoom, int32_t rowFrames) {
  int32_t frames = 1, slotW = 1;
  std::vector<int32_t> rowH;
  for (const auto& bank : banks) {
    frames = std::max(frames, static_cast<int32_t>(bank.size()));
    int32_t h = 1;
    for (const FramePicture& f : bank) {
      slotW = std::max(slotW, f.width * zoom);
      h = std::max(h, f.height * zoom);
    }
    rowH.push_back(h + GAP);
  }
  slotW += GAP;
  frames = std::clamp((PICTURE_MAX - LABEL - 4 * GAP) / slotW, 1, std::min(frames, rowFrames));
  const auto count = static_cast<int32_t>(banks.size());
  const int32_t columnW = LABEL + frames * slotW + 3 * GAP;
  // Each bank's column and top, and the tallest column; one column alone
  // when two would pass a picture's largest width. A column holds
  // SHEET_ROWS rows, or more when that many columns would pass it.
  const bool oneColumn = 2 * columnW + GAP > PICTURE_MAX;
  const int32_t fit = std::max(1, (PICTURE_MAX - GAP) / columnW);
  std::vector<std::pair<int32_t, int32_t>> places;
  int32_t column = 0, tallest = 1 + GAP;
  for (int32_t perColumn = SHEET_ROWS;; perColumn += SHEET_ROWS / 4) {
    places.clear();
    column = 0;
    tallest = 1 + GAP;
    int32_t row = 0, y = 0;
    for (int32_t b = 0; b < count; ++b) {
      const auto& bank = banks[static_cast<size_t>(b)];
      const int32_t need = std::max(1, (static_cast<int32_t>(bank.size()) + frames - 1) / frames);
      if (!oneColumn && row > 0 && row + need > perColumn) {
        ++column;
        row = 0;
        y = 0;
      }
      places.emplace_back(column, HEADER + y);
      row += need;
      y += need * rowH[static_cast<size_t>(b)];
      tallest = std::max(tallest, y);
    }
    if (column < fit || HEADER + tallest + GAP > PICTURE_MAX) break;
  }
  const int32_t columns = column + 1;
  Picture sheet(columns * columnW + GAP, HEADER + tallest + GAP);
  sheet.Fill(0, 0, sheet.Width(), sheet.Height(), PAGE);
  for (int32_t c = 0; c < columns; ++c) {
    const int32_t left = c * columnW + GAP;
    for (int32_t f = 0; f < frames; ++f) {
      sheet.Label(left + LABEL + f * slotW, 2, std::to_string(f), INK);
    }
  }
  for (int32_t b = 0; b < count; ++b) {
    const int32_t left = places[static_cast<size_t>(b)].first * columnW + GAP;
    const int32_t firstTop = places[static_cast<size_t>(b)].second;
    const int32_t slotH = rowH[static_cast<size_t>(b)];
    sheet.Label(left, firstTop + (slotH - engine::FixedFont::CELL_HEIGHT) / 2, std::to_string(b), INK);
    const auto& bank = banks[static_cast<size_t>(b)];
    for (size_t f = 0; f < bank.size(); ++f) {
      const FramePicture& frame = bank[f];
      FramePicture p{frame.width * zoom, frame.height * zoom, {}};
      for (int32_t py = 0; py < p.height; ++py) {
        for (int32_t i = 0; i < p.width; ++i) {
          const auto at = frame.rgba.begin() + ((py / zoom) * frame.width + i / zoom) * 4;
          p.rgba.insert(p.rgba.end(), at, at + 4);
        }
      }
      const int32_t x = left + LABEL + static_cast<int32_t>(f) % frames * slotW;
      const int32_t top = firstTop + static_cast<int32_t>(f) / frames * slotH;
      // A checkerboard behind the frame shows what is clear.
      for (int32_t py = 0; py < p.height; py += 4) {
        for (int32_t i = 0; i < p.width; i += 4) {
          sheet.Fill(x + i, top + py, std::min(4, p.width - i), std::min(4, p.height - py),
                     ((i + py) / 4) % 2 == 0 ? CHECK_A : CHECK_B);
        }
      }
      sheet.Over(x, top, p.width, p.height, p.rgba);
    }
  }
  return sheet;
}

}  // namespace

Picture ContactSheet(const std::vector<std::vector<FramePicture>>& banks, int32_t zoom) {
  for (int32_t z = std::clamp(zoom, 1, 8); z > 1; --z) {
    try {
      return DrawSheet(banks, z, SHEET_FRAMES);
    } catch (const std::invalid_argument&) {
    }
  }
  // At the smallest size, rows of fewer frames let wide frames stand in
  // more columns instead of one column past a picture's height.
  for (int32_t rowFrames = SHEET_FRAMES;; rowFrames /= 2) {
    try {
      return DrawSheet(banks, 1, rowFrames);
    } catch (const std::invalid_argument&) {
      if (rowFrames == 1) throw;
    }
  }
}

}  // namespace democontent
