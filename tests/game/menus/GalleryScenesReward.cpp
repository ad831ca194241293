// The gallery's scenes of the quest reward, the activity report, the technologies, belongings and sweep, the mercenaries, the team's registration and emblems.

#include "tests/game/menus/GalleryBench.h"

namespace gametest {

std::vector<GalleryBench::SceneRow> GalleryBench::RewardScenes() { return {}; }

}  // namespace gametest
