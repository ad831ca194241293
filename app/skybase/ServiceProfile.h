#pragma once
// The service profile a run is given, in the game's terms. The file is the
// stand-in's profile ("name=value" lines, read by tools/standin/Profile.h).

#include <filesystem>
#include <optional>

#include "game/core/MyConfig.h"

namespace app {

// The game's profile of the file; none when it cannot be read or a required
// line is missing or malformed.
std::optional<game::MyConfig::ServiceProfile> ReadServiceProfile(const std::filesystem::path& file);

}  // namespace app
