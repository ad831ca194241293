#pragma once
// Everything one Graphics context batches under one mesh id during a batch:
// one MeshBuilder per Material (materials compare by identity), the current
// depth and depth layer every appended primitive takes, and at the batch's
// end the drawing list of layer meshes.
//
// Depth: a float per primitive, lower is nearer. A batch starts at
// MeshBuilder::Layer::DEPTH_MAX and each primitive steps one DEPTH_STEP
// nearer, across every builder of the manager. SetDepth(d) places the
// following primitives at 750000 - d; `back` depths lie behind all of these.
// Draw calls run in ascending render queue, depth layers in ascending order
// with the depth buffer cleared between layers, so a higher layer covers a
// lower one whatever the depths.
//
// Static content: draws recorded in a MeshRecord (Graphics::BeginMeshRecord
// / EndMeshRecord) can be queued for removal with MeshRecord::Delete and are
// taken out by the next altering paint (EndAlterRender), which keeps the
// builders' content and appends to it. Records live until the next
// BeginMesh.
//
// A steady batch allocates nothing: builders, their arrays and meshes and
// the drawing-list entries are reused. UI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"
#include "framework/graphics/MeshBuilder.h"

namespace orvel {

class Graphics;
class Material;
class Offscreen;

// The index ranges that a series of draws produced: Indicies[i] is a range
// of Groups[i]'s index array. Ranges are shared with the records combined
// into this one, so a removal that moves a range moves it for all of them.
class MeshRecord {
 public:
  struct Range {
    int32_t start = 0;
    int32_t length = 0;
  };

  MeshRecord() = default;
  void Add(MeshBuilder::Group& group, int32_t index, int32_t length);
  // Queues the recorded primitives for removal, last entry first; false
  // (and nothing queued) once the record is disposed. Deleting a record
  // twice is not supported.
  bool Delete();
  void Combine(const MeshRecord& record);
  // record2 when record1 is null, else record1 after combining record2.
  static std::shared_ptr<MeshRecord> Combine(std::shared_ptr<MeshRecord> record1,
                                             const std::shared_ptr<MeshRecord>& record2);
  // Empties and drops both lists.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  std::vector<MeshBuilder::Group*> Groups;
  std::vector<std::shared_ptr<Range>> Indicies;

 private:
  bool disposed_ = false;
};

class MeshManager {
 public:
  static constexpr int32_t DEPTH_MAX = 1500000;  // the immediate path sends it as z -99.9

  struct LayerMesh {
    std::shared_ptr<orvel::Material> Material;
    MeshBuilder::Layer* Layer = nullptr;
    int32_t Queue = 0;  // the material's render queue + layer number x 100000
  };

  // `offscreen` is the target the manager's meshes render into; null for
  // the screen and image contexts.
  MeshManager(Graphics& g, Offscreen* offscreen, bool dynamic);
  // A manager with the same context, offscreen, dynamic and low-depth flags
  // (the further mesh ids of a context).
  explicit MeshManager(const MeshManager* meshMan);
  ~MeshManager();
  MeshManager(const MeshManager&) = delete;
  MeshManager& operator=(const MeshManager&) = delete;

  // The builder of `material`, made on first request; a new material goes
  // in front of the existing ones of the same render queue.
  MeshBuilder& GetMeshBuilder(const std::shared_ptr<Material>& material);
  void BeginMesh();
  void EndMesh();
  void EndAlterRender();
  // Draws the drawing list; `matrix` is the model matrix of the offscreen
  // path (the screen path draws in pixel coordinates).
  void RenderMesh(const engine::Matrix4x4& matrix);
  // A material of the manager, or its image, is disposed.
  bool CheckBrokenMesh() const;

  void SetDepth(int32_t depth, bool back);
  int32_t GetDepthBack() const;
  void SetDepthLayer(int32_t layer) { CurrentDepthLayer = layer; }
  int32_t GetDepthLayer() const { return CurrentDepthLayer; }
  static constexpr int32_t GetDepthMin() { return -749999; }
  static constexpr int32_t GetDepthMax() { return 750000; }
  // Drawing continues in front of everything stepped so far.
  void SetDepthFront();

  // Disposes every builder, drops every record and empties the lists.
  void Clear();
  bool IsDynamic() const { return dynamic_; }
  Graphics& GetGraphics() const { return *graphics_; }
  Offscreen* GetOffscreen() const { return offscreen_; }
  bool IsLowDepth() const { return isLowDepth_; }

  // Recording (Graphics::BeginMeshRecord / EndMeshRecord).
  MeshRecord* GetMeshRecord() const { return meshRecord_.get(); }
  void BeginMeshRecord();
  std::shared_ptr<MeshRecord> EndMeshRecord();
  const std::vector<std::shared_ptr<MeshRecord>>& GetMeshRecordList() const { return meshRecordList_; }

  // The builders by material, and in ascending render queue.
  std::map<std::shared_ptr<Material>, std::unique_ptr<MeshBuilder>>& MeshList() { return meshList_; }
  const std::vector<std::pair<std::shared_ptr<Material>, MeshBuilder*>>& SortedMeshList() const {
    return sortedMeshList_;
  }
  // The drawing list of the last batch end: its first GetLayerMeshCount().
  const std::vector<LayerMesh>& LayerMeshes() const { return layerMeshes_; }
  int32_t GetLayerMeshCount() const { return layerMeshesNum_; }

  // Between BeginMesh and EndMesh (or EndAlterRender).
  bool IsBegun() const { return begun_; }
  // Batches finished by EndMesh and by EndAlterRender.
  int32_t GetEndedFrames() const { return endedFrames_; }
  int32_t GetAlterRenders() const { return alterRenders_; }

  float CurrentDepth = MeshBuilder::Layer::DEPTH_MAX;
  int32_t CurrentDepthLayer = 0;
  bool AlterStaticMesh = false;

 private:
  void removeBuilder(const std::shared_ptr<Material>& material);
  void buildLayerMeshes(bool alter);
  void sortLayerMeshes(int32_t i, int32_t j);
  int32_t pivot(int32_t i, int32_t j) const;
  int32_t partition(int32_t i, int32_t j, int32_t x);
  bool lowDepthScaled() const;
  void renderImmediate();
  void renderMeshes(const engine::Matrix4x4& matrix);

  Graphics* graphics_;
  bool dynamic_;
  std::map<std::shared_ptr<Material>, std::unique_ptr<MeshBuilder>> meshList_;
  std::vector<std::pair<std::shared_ptr<Material>, MeshBuilder*>> sortedMeshList_;
  // The vertices handed to the device at once, kept for reuse.
  std::vector<engine::Vertex> quadScratch_;
  std::vector<engine::Vertex> triangleScratch_;
  Offscreen* offscreen_;
  bool isLowDepth_;
  float frontDepth_ = MeshBuilder::Layer::DEPTH_MAX;
  std::vector<LayerMesh> layerMeshes_;
  int32_t layerMeshesNum_ = 0;
  std::shared_ptr<MeshRecord> meshRecord_;
  std::vector<std::shared_ptr<MeshRecord>> meshRecordList_;
  bool begun_ = false;
  int32_t endedFrames_ = 0;
  int32_t alterRenders_ = 0;
};

}  // namespace orvel
