#pragma once
// The meshes of one mesh set of a drawing context: one mesh builder per
// material, each with layers of groups. A frame begins the manager, draws
// into it and ends it; retained (static) meshes are finished with
// EndAlterRender instead, which rebuilds only the groups whose `change` flag
// is set. The paint bracket clears every group's flag after each paint.

#include <cstdint>
#include <map>
#include <vector>

namespace orvel {

class MeshManager {
 public:
  struct Group {
    bool change = false;  // the group's mesh changed since the last paint
  };
  struct Layer {
    std::vector<Group> groups;
  };
  struct MeshBuilder {
    std::map<int32_t, Layer> layers;  // by layer number
  };

  // Starts a frame.
  void BeginMesh();
  // Finishes a frame.
  void EndMesh();
  // Finishes drawing into retained meshes.
  void EndAlterRender();

  // Between BeginMesh and EndMesh (or EndAlterRender).
  bool IsBegun() const { return begun_; }
  // Frames finished by EndMesh and by EndAlterRender.
  int32_t GetEndedFrames() const { return endedFrames_; }
  int32_t GetAlterRenders() const { return alterRenders_; }

  // The mesh builders by material id.
  std::map<int32_t, MeshBuilder>& MeshList() { return meshList_; }

 private:
  std::map<int32_t, MeshBuilder> meshList_;
  bool begun_ = false;
  int32_t endedFrames_ = 0;
  int32_t alterRenders_ = 0;
};

}  // namespace orvel
