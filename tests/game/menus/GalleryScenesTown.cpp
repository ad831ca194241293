// The gallery's scenes of the lottery's selection and stage, the town window, the item analysis and the team's information.

#include "tests/game/menus/GalleryBench.h"

namespace gametest {

std::vector<GalleryBench::SceneRow> GalleryBench::TownScenes() { return {}; }

}  // namespace gametest
