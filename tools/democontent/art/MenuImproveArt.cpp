// The banks the laboratory's screens draw, by archive: the puff of smoke an
// item vanishes in when it drops into or leaves a slot, the small balloon
// over a slot whose bonus rose or fell, the mechanic's bust beside the
// work notice and his cheer over a finished improvement (his own figures, as
// the hangar draws him).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// The puff: three grey clouds swelling and thinning out over the frames,
// centred on the slot.
constexpr PictureSize PUFF{24, 24};

void Puff(Canvas& c, int32_t frame) {
  const int32_t f = frame % 4;
  const double grow = 3.0 + 2.0 * f;
  const Rgba body = pal::WithAlpha(pal::PAINT_BLACK, static_cast<uint8_t>(230 - 50 * f));
  const Rgba light = pal::WithAlpha(pal::GREY, static_cast<uint8_t>(200 - 45 * f));
  const struct {
    double x, y;
  } clouds[] = {{12, 13}, {8 - 0.5 * f, 10 - 0.5 * f}, {16 + 0.5 * f, 9 - 0.5 * f}};
  for (const auto& cloud : clouds) {
    c.Ellipse(cloud.x, cloud.y, grow, grow * 0.85);
    c.Fill(body);
  }
  c.Ellipse(11, 9 - 0.5 * f, grow * 0.5, grow * 0.4);
  c.Fill(light);
}

// The bonus balloon: a white balloon with a blue arrow up (frame 0, a gain)
// or a red arrow down (frame 1, a loss), its tail at the bottom left.
constexpr PictureSize BALLOON{14, 14};

void Balloon(Canvas& c, int32_t frame) {
  const bool up = frame % 2 == 0;
  c.RoundRect(1, 1, 12, 10, 3);
  c.Fill(pal::WHITE);
  c.Outline(pal::OUTLINE);
  c.Polygon({{3, 10}, {6, 10}, {2, 13}});
  c.Fill(pal::WHITE);
  c.Outline(pal::OUTLINE);
  if (up) {
    c.Polygon({{7, 2}, {11, 6}, {8.5, 6}, {8.5, 9}, {5.5, 9}, {5.5, 6}, {3, 6}});
    c.Fill(pal::BLUE);
  } else {
    c.Polygon({{7, 9}, {11, 5}, {8.5, 5}, {8.5, 2}, {5.5, 2}, {5.5, 5}, {3, 5}});
    c.Fill(pal::RED);
  }
}

// A hangar bank drawn again under another number: the mechanic's figure
// of `from` as bank `to`.
std::vector<BankArt> MechanicAs(const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  std::vector<BankArt> out;
  for (const BankArt& bank : HangarArt()) {
    for (const auto& [from, to] : pairs) {
      if (bank.bank != from) continue;
      BankArt copy = bank;
      copy.bank = to;
      out.push_back(copy);
    }
  }
  return out;
}

}  // namespace

std::vector<BankArt> MenuImproveArt(const std::string& archive) {
  if (archive == "game") {
    return {
        BankArt::Anchored(60, Puff, [](int32_t) { return PUFF; }, [](int32_t) { return PicturePoint{12, 12}; }),
        BankArt::Anchored(61, Balloon, [](int32_t) { return BALLOON; }, [](int32_t) { return PicturePoint{0, 14}; }),
    };
  }
  // The bust (8) is his standing figure (10); his cheer drawn over what he
  // stands before (13) is his cheer (9).
  if (archive == "hangar") return MechanicAs({{10, 8}, {9, 13}});
  return {};
}

}  // namespace democontent::art
