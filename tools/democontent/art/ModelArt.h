#pragma once
// Pictures outside the sprite sheets that the boot and title screens show:
// the aircraft models' colour pictures, the pilot, and the house-ad strip's
// banners. Each is PNG bytes through the canvas.

#include <cstdint>
#include <vector>

namespace democontent::art {

// An aircraft seen from the side, nose to the right, in paint `colour`
// (0 to 15, the model's colour pictures), width x height; the model's bank
// shows its top half as the body and its bottom half as the wing.
std::vector<uint8_t> AircraftPicture(int32_t colour, int32_t width, int32_t height);
// The pilot's picture: the head in flying helmet in its top left 8 x 8
// (the part the aircraft bank shows above the canopy).
std::vector<uint8_t> PilotPicture(int32_t width, int32_t height);
// Banner `index` of the house-ad strip: sky, clouds and an aircraft, its
// ribbon in a colour of the index.
std::vector<uint8_t> BannerPicture(int32_t index, int32_t width, int32_t height);

}  // namespace democontent::art
