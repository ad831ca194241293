// The shapes of aircraft models and creatures as their records hand them
// out: loaded from the shape archive the first time a model asks.

#include "game/core/AppData.h"
#include "game/model/ShapeData.h"

namespace game {

std::shared_ptr<ShapeData> AppDataScene::GetShapeOnFirstUse(bool airplane, int32_t index) {
  auto& shapes = airplane ? airplaneShape_ : creatureShape_;
  const auto& files = airplane ? airplaneShapeFiles_ : creatureShapeFiles_;
  if (index < 0 || shapes.IsNull() || index >= shapes.Length()) return nullptr;
  // Only a model with a shape file has anything to load; the others would
  // open the archive on every call for nothing.
  if (!shapes[index] && !files.IsNull() && index < files.Length() && !files[index].IsNull()) {
    if (airplane) {
      LoadShapeData(IntArray({index}), IntArray());
    } else {
      LoadShapeData(IntArray(), IntArray({index}));
    }
  }
  return shapes[index];
}

}  // namespace game
