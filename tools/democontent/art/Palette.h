#pragma once
// The palette of the pack's art: every picture takes its colours from here.
// Each material has two tones, a light one for the face turned to the light
// (top left) and a shade for the side turned away; one outline colour goes
// round every shape.

#include "tools/democontent/Picture.h"

namespace democontent::art::palette {

// The one-pixel outline round every shape, and the clear background.
constexpr Rgba OUTLINE{28, 30, 46, 255};
constexpr Rgba CLEAR{0, 0, 0, 0};

// Sky: the top of the view and the horizon.
constexpr Rgba SKY_HIGH{62, 124, 206, 255};
constexpr Rgba SKY_LOW{168, 214, 242, 255};
// Clouds.
constexpr Rgba CLOUD{250, 252, 255, 255};
constexpr Rgba CLOUD_SHADE{196, 214, 236, 255};
// Far hills (hazy) and near grass.
constexpr Rgba HILL_FAR{120, 168, 190, 255};
constexpr Rgba HILL_FAR_SHADE{98, 146, 172, 255};
constexpr Rgba GRASS{108, 178, 82, 255};
constexpr Rgba GRASS_SHADE{70, 136, 62, 255};
// Sea.
constexpr Rgba SEA{58, 128, 176, 255};
constexpr Rgba SEA_SHADE{40, 98, 148, 255};
// The runway and its markings.
constexpr Rgba ASPHALT{104, 108, 118, 255};
constexpr Rgba ASPHALT_SHADE{78, 82, 94, 255};
constexpr Rgba MARKING{238, 238, 226, 255};
// Metal (aircraft, hangar roofs, frames).
constexpr Rgba METAL{200, 208, 218, 255};
constexpr Rgba METAL_SHADE{132, 142, 160, 255};
// The house colour: buttons, title bars, the logo's plate.
constexpr Rgba NAVY{46, 78, 148, 255};
constexpr Rgba NAVY_SHADE{30, 52, 108, 255};
constexpr Rgba BLUE{86, 136, 220, 255};
constexpr Rgba BLUE_SHADE{58, 102, 184, 255};
// Accents: gold (coins, stars, highlights) and red (warnings, the bar).
constexpr Rgba GOLD{250, 204, 72, 255};
constexpr Rgba GOLD_SHADE{206, 146, 40, 255};
constexpr Rgba RED{226, 72, 62, 255};
constexpr Rgba RED_SHADE{168, 44, 48, 255};
constexpr Rgba GREEN{92, 196, 110, 255};
constexpr Rgba GREEN_SHADE{52, 146, 84, 255};
// Paper: the bodies of windows and boxes.
constexpr Rgba PAPER{246, 240, 222, 255};
constexpr Rgba PAPER_SHADE{216, 204, 178, 255};
// Wood and brick (the hangar's walls).
constexpr Rgba WOOD{176, 120, 76, 255};
constexpr Rgba WOOD_SHADE{132, 84, 54, 255};
// Greys: the disabled look of a control, and white.
constexpr Rgba GREY{170, 172, 178, 255};
constexpr Rgba GREY_SHADE{126, 128, 136, 255};
constexpr Rgba WHITE{255, 255, 255, 255};
// Skin (the pointing finger).
constexpr Rgba SKIN{250, 208, 172, 255};
constexpr Rgba SKIN_SHADE{214, 160, 126, 255};

// Aircraft paints beside the materials above: black, orange and pink.
constexpr Rgba PAINT_BLACK{64, 66, 76, 255};
constexpr Rgba PAINT_BLACK_SHADE{40, 42, 52, 255};
constexpr Rgba PAINT_ORANGE{238, 142, 56, 255};
constexpr Rgba PAINT_ORANGE_SHADE{190, 98, 36, 255};
constexpr Rgba PAINT_PINK{238, 140, 178, 255};
constexpr Rgba PAINT_PINK_SHADE{190, 96, 136, 255};
// Creatures' hides: a moss green and a dusk violet.
constexpr Rgba HIDE_MOSS{122, 150, 74, 255};
constexpr Rgba HIDE_MOSS_SHADE{84, 108, 52, 255};
constexpr Rgba HIDE_DUSK{142, 108, 176, 255};
constexpr Rgba HIDE_DUSK_SHADE{100, 72, 134, 255};

// A second skin tone.
constexpr Rgba SKIN_TAN{196, 140, 98, 255};
constexpr Rgba SKIN_TAN_SHADE{156, 104, 72, 255};

// A colour at another opacity.
constexpr Rgba WithAlpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// The aircraft's paints by paint id (grey, black, orange, green, pink,
// blue, red, yellow), each a face and its shade.
struct Paint {
  Rgba face;
  Rgba shade;
};
constexpr Paint PAINTS[8] = {
    {GREY, GREY_SHADE},         {PAINT_BLACK, PAINT_BLACK_SHADE}, {PAINT_ORANGE, PAINT_ORANGE_SHADE},
    {GREEN, GREEN_SHADE},       {PAINT_PINK, PAINT_PINK_SHADE},   {BLUE, BLUE_SHADE},
    {RED, RED_SHADE},           {GOLD, GOLD_SHADE},
};

}  // namespace democontent::art::palette
