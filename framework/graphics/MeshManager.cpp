#include "framework/graphics/MeshManager.h"

namespace orvel {

void MeshManager::BeginMesh() { begun_ = true; }

void MeshManager::EndMesh() {
  begun_ = false;
  ++endedFrames_;
}

void MeshManager::EndAlterRender() {
  begun_ = false;
  ++alterRenders_;
}

}  // namespace orvel
