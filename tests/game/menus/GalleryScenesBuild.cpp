// The gallery's scenes of the base's building grid, its floors and their build choices, and the parts' effects, attributes, paint and pupils.

#include "tests/game/menus/GalleryBench.h"

namespace gametest {

std::vector<GalleryBench::SceneRow> GalleryBench::BuildScenes() { return {}; }

}  // namespace gametest
