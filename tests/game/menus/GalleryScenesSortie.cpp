// The gallery's scenes of the sortie's preparation and lunch, the fighter's status, the login news and the special training.

#include "tests/game/menus/GalleryBench.h"

namespace gametest {

std::vector<GalleryBench::SceneRow> GalleryBench::SortieScenes() { return {}; }

}  // namespace gametest
