#include "tools/democontent/art/PackArt.h"

#include <algorithm>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/Palette.h"

namespace democontent::art {

namespace pal = palette;

std::vector<BankArt> PackArtOf(const std::string& archive) {
  if (archive == "com") return CommonArt();
  if (archive == "title") return TitleArt();
  if (archive == "load") return LoadArt();
  if (archive == "connect") return ConnectArt();
  return {};
}

bool HasPackArt(const std::string& archive) {
  return archive == "com" || archive == "title" || archive == "load" || archive == "connect";
}

void DrawNeutral(Canvas& cell) {
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  const int32_t m = std::min(w, h) / 6 + 1;
  cell.RoundRect(m, m, w - 2 * m, h - 2 * m, 3);
  cell.Fill(pal::GREY);
  cell.ShadeEdges(pal::GREY_SHADE, pal::OUTLINE);
  cell.Outline(pal::OUTLINE);
}

}  // namespace democontent::art
