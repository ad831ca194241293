#pragma once
// Pictures outside the sprite sheets that the boot and title screens show:
// the pilot and the house-ad strip's banners. Each is PNG bytes through
// the canvas.

#include <cstdint>
#include <vector>

namespace democontent::art {

// The pilot's picture: the head in flying helmet in the 8 x 8 square four
// columns in from its top left corner (the part the aircraft bank shows
// above the canopy, as it shows of a head sheet's first cell).
std::vector<uint8_t> PilotPicture(int32_t width, int32_t height);
// Banner `index` of the house-ad strip: sky, clouds and an aircraft, its
// ribbon in a colour of the index.
std::vector<uint8_t> BannerPicture(int32_t index, int32_t width, int32_t height);

}  // namespace democontent::art
