#include "framework/graphics/MeshBuilder.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshManager.h"
#include "framework/graphics/Rectangle.h"

namespace orvel {

// ---- Group ----

MeshBuilder::Group::Group(MeshBuilder& owner)
    : builder(&owner), mesh(std::make_unique<engine::Mesh>()), vertexColor(owner.vertexColor_) {
  mesh->MarkDynamic();
}

MeshBuilder::Group::~Group() = default;

void MeshBuilder::Group::ensureVertices(int32_t n) {
  const auto need = static_cast<size_t>(vertexCount + n);
  if (verticies.size() >= need) return;
  const auto capacity = need + static_cast<size_t>(vertexCount / 2);
  verticies.resize(capacity);
  texcoords.resize(capacity);
  if (vertexColor) colors.resize(capacity);
}

void MeshBuilder::Group::ensureIndices(int32_t n) {
  const auto need = static_cast<size_t>(indexCount + n);
  if (indicies.size() >= need) return;
  indicies.resize(need + static_cast<size_t>(indexCount / 2) + 6);
}

void MeshBuilder::Group::report(int32_t n) {
  if (MeshRecord* record = builder->meshMan_.GetMeshRecord()) record->Add(*this, indexCount, n);
}

void MeshBuilder::Group::RemoveIndex(int32_t index) {
  removeIndicies.push_back(index);
  change = true;
  builder->meshMan_.AlterStaticMesh = true;
}

void MeshBuilder::Group::UpdateRemoveMesh(std::span<const std::shared_ptr<MeshRecord>> records) {
  if (removeIndicies.empty()) return;
  // Positions outside the indices in use, and repeated positions, would
  // drop the wrong slots below; they name nothing and are discarded.
  std::sort(removeIndicies.begin(), removeIndicies.end());
  removeIndicies.erase(std::unique(removeIndicies.begin(), removeIndicies.end()), removeIndicies.end());
  std::erase_if(removeIndicies, [this](int32_t p) { return p < 0 || p >= indexCount; });

  std::vector<int32_t> map(static_cast<size_t>(vertexCount), 0);
  for (int32_t p : removeIndicies) {
    const int32_t v = indicies[static_cast<size_t>(p)];
    if (v >= 0 && v < vertexCount) map[static_cast<size_t>(v)] = -1;
  }
  int32_t kept = 0;
  for (int32_t v = 0; v < vertexCount; ++v) {
    if (map[static_cast<size_t>(v)] == -1) continue;
    const auto from = static_cast<size_t>(v), to = static_cast<size_t>(kept);
    verticies[to] = verticies[from];
    if (!texcoords.empty()) texcoords[to] = texcoords[from];
    if (!colors.empty()) colors[to] = colors[from];
    map[from] = kept++;
  }
  vertexCount = kept;

  std::vector<MeshRecord::Range*> slots(static_cast<size_t>(indexCount), nullptr);
  for (const auto& record : records) {
    if (!record) continue;
    for (size_t i = 0; i < record->Groups.size() && i < record->Indicies.size(); ++i) {
      MeshRecord::Range* range = record->Indicies[i].get();
      if (record->Groups[i] == this && range->start >= 0 && range->start < indexCount) {
        slots[static_cast<size_t>(range->start)] = range;
      }
    }
  }
  for (auto it = removeIndicies.rbegin(); it != removeIndicies.rend(); ++it) {
    slots.erase(slots.begin() + *it);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] != nullptr) slots[i]->start = static_cast<int32_t>(i);
  }

  int32_t out = 0;
  size_t q = 0;
  for (int32_t i = 0; i < indexCount; ++i) {
    if (q < removeIndicies.size() && removeIndicies[q] == i) {
      ++q;
      continue;
    }
    indicies[static_cast<size_t>(out++)] = map[static_cast<size_t>(indicies[static_cast<size_t>(i)])];
  }
  indexCount = out;
  removeIndicies.clear();
}

// ---- Layer ----

MeshBuilder::Layer::Layer(MeshBuilder& owner, int32_t number) : layer(number) { groups.emplace_back(owner); }

int32_t MeshBuilder::Layer::GetIndexCount() const {
  int32_t total = 0;
  for (const Group& g : groups) total += g.indexCount;
  return total;
}

// ---- Builder ----

MeshBuilder::MeshBuilder(MeshManager& meshMan, bool vertexColor, std::shared_ptr<Material> material)
    : meshMan_(meshMan), vertexColor_(vertexColor), material_(std::move(material)) {
  layerFor(0);
  DEPTH_SCALE = meshMan_.GetGraphics().GetDepthBits() < 17 ? 1024.0f : 1.5f;
  if (meshMan_.GetOffscreen() == nullptr) {
    DEPTH_SCALE = 1024;
    DEPTH_STEP = 107.52f;
  } else {
    DEPTH_STEP = DEPTH_SCALE * 0.105f;
  }
  Reset();
}

MeshBuilder::~MeshBuilder() = default;

MeshBuilder::Layer& MeshBuilder::layerFor(int32_t number) {
  auto it = layers.find(number);
  if (it == layers.end()) {
    it = layers.try_emplace(number, *this, number).first;
    layerOrder_.push_back(&it->second);
  }
  return it->second;
}

void MeshBuilder::Reset() {
  for (auto& [number, layer] : layers) {
    for (Group& g : layer.groups) {
      g.vertexCount = 0;
      g.indexCount = 0;
      g.head = 0;
    }
    layer.currentGroup = 0;
  }
  currentLayer_ = nullptr;
}

int32_t MeshBuilder::GetTriangleCount() const {
  int32_t total = 0;
  for (const auto& [number, layer] : layers) total += layer.GetIndexCount();
  return total / 3;
}

int32_t MeshBuilder::GetVertexCount() const {
  int32_t total = 0;
  for (const auto& [number, layer] : layers) {
    for (const Group& g : layer.groups) total += g.vertexCount;
  }
  return total;
}

engine::Mesh* MeshBuilder::GetMesh(int32_t layer) {
  auto it = layers.find(layer);
  return it == layers.end() ? nullptr : it->second.Current().mesh.get();
}

engine::Mesh* MeshBuilder::ConvertMesh(int32_t layer) {
  auto it = layers.find(layer);
  return it == layers.end() ? nullptr : ConvertMesh(it->second.Current());
}

engine::Mesh* MeshBuilder::ConvertMesh(Layer* layer) { return layer == nullptr ? nullptr : ConvertMesh(layer->Current()); }

engine::Mesh* MeshBuilder::ConvertMesh(Group& group) {
  if (!group.mesh) return nullptr;
  group.triangles.assign(group.indicies.begin(), group.indicies.begin() + group.indexCount);
  engine::Mesh& mesh = *group.mesh;
  mesh.Clear();
  mesh.SetVertices(group.verticies);
  mesh.SetUVs(group.texcoords);
  if (vertexColor_) mesh.SetColors(group.colors);
  mesh.SetTriangles(group.triangles);
  return group.mesh.get();
}

void MeshBuilder::Dispose() {
  for (auto& [number, layer] : layers) {
    for (Group& g : layer.groups) {
      g.mesh.reset();
      g.verticies = {};
      g.texcoords = {};
      g.colors = {};
      g.indicies = {};
      g.triangles = {};
      g.vertexCount = 0;
      g.indexCount = 0;
      g.head = 0;
    }
  }
}

bool MeshBuilder::IsDisposed() const {
  for (const auto& [number, layer] : layers) {
    if (!layer.groups.empty()) return layer.groups.front().mesh == nullptr;
  }
  return false;
}

MeshBuilder::Group& MeshBuilder::readyGroup() {
  Layer& layer = layerFor(meshMan_.CurrentDepthLayer);
  Group* g = &layer.Current();
  if (g->vertexCount >= GROUP_VERTEX_MAX || g->indexCount >= GROUP_INDEX_MAX) {
    // An emptied group from an earlier batch is filled again before a new
    // one is made.
    if (static_cast<size_t>(layer.currentGroup) + 1 >= layer.groups.size()) layer.groups.emplace_back(*this);
    ++layer.currentGroup;
    g = &layer.Current();
  }
  g->change = true;
  if (DepthStepEnable) meshMan_.CurrentDepth -= DEPTH_STEP;
  currentLayer_ = &layer;
  g->head = g->vertexCount;
  return *g;
}

void MeshBuilder::ReadyAddition() { readyGroup(); }

void MeshBuilder::AddVertex(float x, float y, float z, float u, float v, const engine::Color& color) {
  if (currentLayer_ == nullptr) ReadyAddition();
  Group& g = currentLayer_->Current();
  g.ensureVertices(1);
  const auto i = static_cast<size_t>(g.vertexCount);
  g.verticies[i] = {x, y, DEPTH_SCALE * z + meshMan_.CurrentDepth};
  g.texcoords[i] = {u, v};
  if (vertexColor_) g.colors[i] = color;
  ++g.vertexCount;
}

void MeshBuilder::AddIndex(int32_t tris) {
  if (currentLayer_ == nullptr) ReadyAddition();
  Group& g = currentLayer_->Current();
  g.ensureIndices(1);
  g.report(1);
  g.indicies[static_cast<size_t>(g.indexCount++)] = g.head + tris;
}

void MeshBuilder::AddIndicies(std::span<const int32_t> tris) {
  if (currentLayer_ == nullptr) ReadyAddition();
  Group& g = currentLayer_->Current();
  const auto n = static_cast<int32_t>(tris.size());
  g.ensureIndices(n);
  g.report(n);
  for (int32_t t : tris) g.indicies[static_cast<size_t>(g.indexCount++)] = g.head + t;
}

void MeshBuilder::AddTriangleIndicies() {
  const int32_t tris[] = {0, 1, 2};
  AddIndicies(tris);
}

void MeshBuilder::AddQuadIndicies() {
  const int32_t tris[] = {0, 1, 2, 0, 2, 3};
  AddIndicies(tris);
}

void MeshBuilder::AddQuad(std::span<const engine::Vector3, 4> vertices, float tu, float tv, float tw, float th,
                          const engine::Color& color) {
  Group& g = readyGroup();
  g.ensureVertices(4);
  const float depth = meshMan_.CurrentDepth;
  const engine::Vector2 uv[4] = {{tu, tv + th}, {tu + tw, tv + th}, {tu + tw, tv}, {tu, tv}};
  const auto base = static_cast<size_t>(g.vertexCount);
  for (size_t i = 0; i < 4; ++i) {
    g.verticies[base + i] = {vertices[i].x, vertices[i].y, DEPTH_SCALE * vertices[i].z + depth};
    g.texcoords[base + i] = uv[i];
    if (vertexColor_) g.colors[base + i] = color;
  }
  g.vertexCount += 4;
  g.ensureIndices(6);
  g.report(6);
  int32_t* out = g.indicies.data() + g.indexCount;
  const int32_t h = g.head;
  out[0] = h;
  out[1] = h + 1;
  out[2] = h + 2;
  out[3] = h;
  out[4] = h + 2;
  out[5] = h + 3;
  g.indexCount += 6;
}

void MeshBuilder::AddQuad(const RectangleF& dst, float tu, float tv, float tw, float th, const engine::Color& color) {
  const engine::Vector3 corners[4] = {
      {dst.left, dst.top, 0}, {dst.right, dst.top, 0}, {dst.right, dst.bottom, 0}, {dst.left, dst.bottom, 0}};
  AddQuad(corners, tu, tv, tw, th, color);
}

void MeshBuilder::AddQuad(const RectangleF& dst, float tu, float tv, float tw, float th) {
  AddQuad(dst, tu, tv, tw, th, kWhite);
}

}  // namespace orvel
