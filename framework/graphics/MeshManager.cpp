/*
 * Gathers painted primitives into one MeshBuilder per material and turns them into a sorted list
 * of layer meshes. BeginMesh empties the builders, painting fills them through GetMeshBuilder,
 * EndMesh or EndAlterRender rebuilds the list, and RenderMesh draws it: straight from the index
 * arrays for the screen, as converted meshes for an offscreen target. The list and the records
 * hold raw pointers into the builders, so they are good only as long as those builders live.
 */
#include "framework/graphics/MeshManager.h"

#include <algorithm>
#include <limits>

#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Material.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// The scaling of depths in low-depth mode; the offscreen target's factor
// is 1 unless a target asks for another.
constexpr float kLowDepthScaling = 1.0f;
// Counted in batches ended while the main window is on top; one batch with triangles sets a
// builder's count back to 0.
constexpr int32_t kCollectFrames = 100;

// A material without an image is valid as long as it is not disposed itself.
bool invalidMaterial(const Material& m) { return m.IsDisposed() || (m.GetImage() && m.GetImage()->IsDisposed()); }

bool topFormIsMainWindow() {
  IApplication* app = IApplication::GetCurrentApp();
  if (app == nullptr) return false;
  FormManagerBase* forms = app->GetFormManager();
  if (forms == nullptr) return false;
  const FormPtr top = forms->GetTopForm();
  return top != nullptr && top->CheckMainWindow();
}

}  // namespace

// ---- MeshRecord ----

void MeshRecord::Add(MeshBuilder::Group& group, int32_t index, int32_t length) {
  if (disposed_) return;
  Groups.push_back(&group);
  Indicies.push_back(std::make_shared<Range>(Range{index, length}));
}

bool MeshRecord::Delete() {
  if (disposed_) return false;
  // A range {6, 3} queues index positions 6, 7 and 8; the arrays change later, when
  // buildLayerMeshes(true) calls UpdateRemoveMesh.
  for (size_t i = Groups.size(); i-- > 0;) {
    const Range& r = *Indicies[i];
    for (int32_t p = r.start; p < r.start + r.length; ++p) Groups[i]->RemoveIndex(p);
  }
  return true;
}

// A disposed record has empty lists and is revived here, so it ends up with just the other
// record's entries.
void MeshRecord::Combine(const MeshRecord& record) {
  disposed_ = false;
  Groups.insert(Groups.end(), record.Groups.begin(), record.Groups.end());
  Indicies.insert(Indicies.end(), record.Indicies.begin(), record.Indicies.end());
}

// The result is one of the arguments, not a new record: record1 is changed in place, and its other
// holders see the added entries. Two nulls give null.
std::shared_ptr<MeshRecord> MeshRecord::Combine(std::shared_ptr<MeshRecord> record1,
                                                const std::shared_ptr<MeshRecord>& record2) {
  if (!record1) return record2;
  if (record2) record1->Combine(*record2);
  return record1;
}

void MeshRecord::Dispose() {
  Groups = {};
  Indicies = {};
  disposed_ = true;
}

// ---- MeshManager ----

MeshManager::MeshManager(Graphics& g, Offscreen* offscreen, bool dynamic)
    : graphics_(&g), dynamic_(dynamic), offscreen_(offscreen), isLowDepth_(g.GetDepthBits() < 17) {}

MeshManager::MeshManager(const MeshManager* meshMan)
    : graphics_(meshMan->graphics_),
      dynamic_(meshMan->dynamic_),
      offscreen_(meshMan->offscreen_),
      isLowDepth_(meshMan->isLowDepth_) {}

// A caller may still hold a record through its shared_ptr. Once disposed it names no groups, and a
// later Delete returns false.
MeshManager::~MeshManager() {
  // Records name groups of the builders; they must not outlive them.
  for (auto& record : meshRecordList_) record->Dispose();
}

// The material must not be null. The reference stays good until removeBuilder or Clear drops the
// builder.
MeshBuilder& MeshManager::GetMeshBuilder(const std::shared_ptr<Material>& material) {
  auto it = meshList_.find(material);
  if (it != meshList_.end()) return *it->second;
  auto builder = std::make_unique<MeshBuilder>(*this, !material->UntiColor, material);
  MeshBuilder* raw = builder.get();
  meshList_.emplace(material, std::move(builder));
  // The queue is read for the position just once; the list is not sorted again if the material's
  // queue changes later. With 1000, 2000, 3000 present, a new 2000 goes to index 1, before the old
  // one.
  const int32_t queue = material->RenderQueue();
  auto pos = std::find_if(sortedMeshList_.begin(), sortedMeshList_.end(),
                          [queue](const auto& entry) { return entry.first->RenderQueue() >= queue; });
  sortedMeshList_.insert(pos, {material, raw});
  return *raw;
}

void MeshManager::removeBuilder(const std::shared_ptr<Material>& material) {
  // List entries point into the builder's layers, so they go before the builder does. The walk
  // runs backwards so that an erase does not shift entries still to be visited.
  for (int32_t i = layerMeshesNum_ - 1; i >= 0; --i) {
    if (layerMeshes_[static_cast<size_t>(i)].Material == material) {
      layerMeshes_.erase(layerMeshes_.begin() + i);
      --layerMeshesNum_;
    }
  }
  std::erase_if(sortedMeshList_, [&](const auto& entry) { return entry.first == material; });
  auto it = meshList_.find(material);
  if (it != meshList_.end()) {
    it->second->Dispose();
    meshList_.erase(it);
  }
}

void MeshManager::BeginMesh() {
  // removeBuilder erases from the list being walked, hence the backward loop and the bounds check.
  // The material is copied because a reference into the list would dangle during the removal.
  for (size_t i = sortedMeshList_.size(); i-- > 0;) {
    if (i >= sortedMeshList_.size()) continue;
    const std::shared_ptr<Material> material = sortedMeshList_[i].first;
    if (invalidMaterial(*material)) removeBuilder(material);
  }
  for (auto& [material, builder] : meshList_) builder->Reset();
  for (auto& record : meshRecordList_) record->Dispose();
  meshRecordList_.clear();
  meshRecord_.reset();
  CurrentDepthLayer = 0;
  frontDepth_ = CurrentDepth = MeshBuilder::Layer::DEPTH_MAX;
  begun_ = true;
}

void MeshManager::EndMesh() {
  AlterStaticMesh = false;
  if (topFormIsMainWindow()) {
    // Collected first and removed afterwards, since removeBuilder erases from the map this loop
    // walks. After a batch with triangles, the 100th empty one in a row reaches the limit.
    std::vector<std::shared_ptr<Material>> collected;
    for (auto& [material, builder] : meshList_) {
      if (builder->GetTriangleCount() > 0) {
        builder->emptyFrames = 0;
      } else if (++builder->emptyFrames >= kCollectFrames) {
        collected.push_back(material);
      }
    }
    for (const auto& material : collected) removeBuilder(material);
  }
  // Built after the collection, so no entry can name a layer of a builder just removed.
  buildLayerMeshes(false);
  begun_ = false;
  ++endedFrames_;
}

void MeshManager::EndAlterRender() {
  AlterStaticMesh = false;
  buildLayerMeshes(true);
  begun_ = false;
  ++alterRenders_;
}

void MeshManager::buildLayerMeshes(bool alter) {
  layerMeshesNum_ = 0;
  // sortedMeshList_ is already in queue order, so the list needs sorting only when more than one
  // layer number occurs.
  int32_t lowest = std::numeric_limits<int32_t>::max(), highest = std::numeric_limits<int32_t>::min();
  for (auto& [material, builder] : sortedMeshList_) {
    for (MeshBuilder::Layer* layer : builder->LayersInOrder()) {
      // Queued removals come before the index count is tested, because they can leave a layer
      // empty.
      if (alter) {
        for (MeshBuilder::Group& g : layer->groups) {
          if (g.change) g.UpdateRemoveMesh(meshRecordList_);
        }
      }
      if (layer->GetIndexCount() == 0) continue;
      lowest = std::min(lowest, layer->layer);
      highest = std::max(highest, layer->layer);
      if (static_cast<size_t>(layerMeshesNum_) >= layerMeshes_.size()) layerMeshes_.emplace_back();
      // The screen path reads the arrays directly and needs no meshes. In an altering pass an
      // unchanged group keeps the mesh it already has.
      if (offscreen_ != nullptr) {
        for (MeshBuilder::Group& g : layer->groups) {
          if (g.indexCount == 0 || (alter && !g.change)) continue;
          if (engine::Mesh* mesh = builder->ConvertMesh(g)) mesh->RecalculateBounds();
        }
      }
      LayerMesh& entry = layerMeshes_[static_cast<size_t>(layerMeshesNum_++)];
      entry.Material = material;
      entry.Layer = layer;
      // The layer outweighs the material: queue 3000 on layer 2 gives 203000, behind queue 4000 on
      // layer 0. This holds while material queues differ by less than 100000.
      entry.Queue = material->RenderQueue() + layer->layer * 100000;
    }
  }
  if (layerMeshesNum_ > 0 && lowest != highest) sortLayerMeshes(0, layerMeshesNum_ - 1);
}

// Gives the index of the larger of the first two differing values, or -1 when all are equal. For
// 5, 5, 8 it is the 8, for 5, 5, 3 the first 5. Something smaller than the pivot therefore exists,
// and both parts of the partition are non-empty.
int32_t MeshManager::pivot(int32_t i, int32_t j) const {
  const int32_t first = layerMeshes_[static_cast<size_t>(i)].Queue;
  for (int32_t k = i + 1; k <= j; ++k) {
    const int32_t q = layerMeshes_[static_cast<size_t>(k)].Queue;
    if (q != first) return q > first ? k : i;
  }
  return -1;
}

// Moves entries below x to the front and returns the index of the first one not below it: 5, 3, 8
// with x = 5 becomes 3, 5, 8 and gives 1.
int32_t MeshManager::partition(int32_t i, int32_t j, int32_t x) {
  int32_t l = i, r = j;
  for (;;) {
    while (l <= j && layerMeshes_[static_cast<size_t>(l)].Queue < x) ++l;
    while (r >= i && layerMeshes_[static_cast<size_t>(r)].Queue >= x) --r;
    if (r < l) break;
    std::swap(layerMeshes_[static_cast<size_t>(l)], layerMeshes_[static_cast<size_t>(r)]);
    ++l;
    --r;
  }
  return l;
}

// Recurses into the left part and loops on the right one. The sort is not stable: entries with the
// same Queue may change places.
void MeshManager::sortLayerMeshes(int32_t i, int32_t j) {
  while (i != j) {
    const int32_t p = pivot(i, j);
    if (p == -1) return;
    const int32_t k = partition(i, j, layerMeshes_[static_cast<size_t>(p)].Queue);
    sortLayerMeshes(i, k - 1);
    i = k;
  }
}

void MeshManager::RenderMesh(const engine::Matrix4x4& matrix) {
  if (offscreen_ == nullptr) {
    renderImmediate();
  } else {
    renderMeshes(matrix);
  }
}

void MeshManager::renderImmediate() {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  const auto& target = d.GetRenderTarget();
  const int32_t w = target ? target->GetWidth() : d.GetScreenWidth();
  const int32_t h = target ? target->GetHeight() : d.GetScreenHeight();
  d.PushMatrix();
  // The pop also runs when a draw call throws.
  const auto restore = sys::ScopeGuard([&d] { d.PopMatrix(); });
  d.LoadPixelMatrix();
  d.Viewport({0, 0, static_cast<float>(w), static_cast<float>(h)});
  constexpr float kZ = -99.9f / static_cast<float>(DEPTH_MAX);
  for (int32_t e = 0; e < layerMeshesNum_; ++e) {
    const LayerMesh& entry = layerMeshes_[static_cast<size_t>(e)];
    // Relies on the list being grouped by layer; the clear lets the next layer cover this one
    // whatever its depths.
    if (e > 0 && layerMeshes_[static_cast<size_t>(e - 1)].Layer->layer != entry.Layer->layer) {
      graphics_->GLClear(true, false, false, -1);
    }
    bool active = false;
    for (const MeshBuilder::Group& g : entry.Layer->groups) {
      if (g.indexCount == 0) continue;
      if (!active) {
        entry.Material->NotAccessFrame = 0;
        entry.Material->SetPass(0);
        active = true;
      }
      // Without usable vertex colours each vertex is white.
      const bool colored = g.vertexColor && !g.colors.empty();
      // Quads built as a-b-c, a-c-d go to the device as quads, which it
      // rasterises as pairs (on its sprite path where they qualify); the
      // other triangles go as triangles, in order.
      std::vector<engine::Vertex>& quads = quadScratch_;
      std::vector<engine::Vertex>& tris = triangleScratch_;
      quads.clear();
      tris.clear();
      const auto vertex = [&](int32_t index) {
        const auto v = static_cast<size_t>(index);
        const engine::Vector3& p = g.verticies[v];
        return engine::Vertex{{p.x, p.y, p.z * kZ}, colored ? g.colors[v] : engine::Color{1, 1, 1, 1},
                              {g.texcoords[v].x, g.texcoords[v].y}};
      };
      const auto flushQuads = [&] {
        if (!quads.empty()) d.DrawQuads(quads);
        quads.clear();
      };
      const auto flushTriangles = [&] {
        if (!tris.empty()) d.DrawTriangles(tris);
        tris.clear();
      };
      const auto& ix = g.indicies;
      int32_t i = 0;
      // Looks one triangle ahead, so it needs six indices. For 0, 1, 2, 0, 2, 3 both tests hold
      // and the quad takes vertices 0, 1, 2, 3; the two steps of 3 then skip both triangles.
      for (; i + 5 < g.indexCount; i += 3) {
        const auto at = [&](int32_t k) { return ix[static_cast<size_t>(i + k)]; };
        if (at(3) == at(0) && at(4) == at(2)) {
          // Each kind is flushed before the other is collected, which keeps the painting order; at
          // most one of the two buffers is filled at a time.
          flushTriangles();
          quads.insert(quads.end(), {vertex(at(0)), vertex(at(1)), vertex(at(2)), vertex(at(5))});
          i += 3;
        } else {
          flushQuads();
          tris.insert(tris.end(), {vertex(at(0)), vertex(at(1)), vertex(at(2))});
        }
      }
      flushQuads();
      // Takes the last triangle that had none after it: with nine indices starting with a quad,
      // positions 6 to 8 are drawn here.
      for (; i + 2 < g.indexCount; i += 3) {
        tris.insert(tris.end(), {vertex(ix[static_cast<size_t>(i)]), vertex(ix[static_cast<size_t>(i + 1)]),
                                 vertex(ix[static_cast<size_t>(i + 2)])});
      }
      flushTriangles();
      if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(entry.Material.get(), 1);
    }
  }
}

void MeshManager::renderMeshes(const engine::Matrix4x4& matrix) {
  engine::RenderDevice& d = engine::RenderDevice::Instance();
  for (int32_t e = 0; e < layerMeshesNum_; ++e) {
    const LayerMesh& entry = layerMeshes_[static_cast<size_t>(e)];
    if (e > 0 && layerMeshes_[static_cast<size_t>(e - 1)].Layer->layer != entry.Layer->layer) {
      graphics_->GLClear(true, false, false, -1);
    }
    bool active = false;
    for (const MeshBuilder::Group& g : entry.Layer->groups) {
      // Meshes come from buildLayerMeshes; a group that got none is skipped, and the material is
      // not bound for it alone.
      if (g.indexCount == 0 || !g.mesh) continue;
      if (!active) {
        entry.Material->NotAccessFrame = 0;
        entry.Material->SetPass(0);
        active = true;
      }
      d.DrawMeshNow(*g.mesh, matrix);
      if (Log::IsLoggingDrawCall.load()) Log::AddLogDrawCall(entry.Material.get(), 1);
    }
  }
}

bool MeshManager::CheckBrokenMesh() const {
  return std::any_of(sortedMeshList_.begin(), sortedMeshList_.end(),
                     [](const auto& entry) { return invalidMaterial(*entry.first); });
}

bool MeshManager::lowDepthScaled() const { return isLowDepth_; }

// Depth 100 gives 749900; with back it becomes -749900 and gives 1499900, behind every front
// depth.
void MeshManager::SetDepth(int32_t depth, bool back) {
  if (back) depth += GetDepthBack();
  if (lowDepthScaled()) depth = sys::ToInt(kLowDepthScaling * static_cast<float>(depth));
  // Must precede the jump: it keeps the nearest depth reached so far for SetDepthFront.
  frontDepth_ = std::min(frontDepth_, CurrentDepth);
  CurrentDepth = static_cast<float>(750000 - depth);
}

int32_t MeshManager::GetDepthBack() const {
  // Divided here because SetDepth multiplies the sum by the same factor.
  if (lowDepthScaled()) return sys::ToInt(-750000.0f / kLowDepthScaling);
  return -750000;
}

// Moves nearer or stays, never back.
void MeshManager::SetDepthFront() { CurrentDepth = std::min(CurrentDepth, frontDepth_); }

void MeshManager::Clear() {
  for (auto& record : meshRecordList_) record->Dispose();
  meshRecordList_.clear();
  meshRecord_.reset();
  for (auto& [material, builder] : meshList_) builder->Dispose();
  meshList_.clear();
  sortedMeshList_.clear();
  layerMeshes_.clear();
  layerMeshesNum_ = 0;
}

// The list holds the record as well, so it stays known for removals after EndMeshRecord has handed
// it out.
void MeshManager::BeginMeshRecord() {
  meshRecord_ = std::make_shared<MeshRecord>();
  meshRecordList_.push_back(meshRecord_);
}

// Null when no recording is open.
std::shared_ptr<MeshRecord> MeshManager::EndMeshRecord() { return std::exchange(meshRecord_, nullptr); }

}  // namespace orvel
