#pragma once
// The look the service buttons share (language, account link, ranking,
// account deletion): a pack sprite drawn at half size about the origin and,
// while its touch area is held, under a white blend of alpha 128 and 1.1
// times larger.

#include <functional>

namespace orvel {
class Graphics;
}

namespace game {

// Runs draw (which draws the sprite at its full-size point) under that look.
void DrawHalfIcon(orvel::Graphics& g, bool pressed, const std::function<void()>& draw);

}  // namespace game
