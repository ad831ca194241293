#pragma once
// The triangles one mesh manager receives for one Material during a batch.
// Geometry is split by depth layer (one Layer per layer number in use) and,
// inside a layer, into groups of at most 60000 vertices and 55000 indices
// (plus one primitive), each group one engine mesh.
//
// One primitive is appended as ReadyAddition(), its vertices (AddVertex),
// then its indices (relative to the primitive's first vertex); the AddQuad
// forms do all three. ReadyAddition steps the manager's current depth one
// DEPTH_STEP nearer (a lower depth lies in front), so the depth buffer keeps
// the order of drawing across the separate draw calls of the materials.
//
// Capacities are the lengths of the arrays: they grow by half again and
// never shrink, so a steady batch allocates nothing. Indices a caller adds
// are reported to the manager's recording MeshRecord, if any, so that the
// primitives can be removed from kept (static) content later. UI thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace orvel {

class Material;
class MeshManager;
class MeshRecord;
class RectangleF;

class MeshBuilder {
 public:
  class Group {
   public:
    explicit Group(MeshBuilder& owner);
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    // Queues the index position for removal (applied by UpdateRemoveMesh).
    void RemoveIndex(int32_t index);
    // Applies the queued removals: drops the primitives' vertices and
    // indices, renumbers the kept ones and moves the recorded ranges of the
    // records that name this group to their new starts.
    void UpdateRemoveMesh(std::span<const std::shared_ptr<MeshRecord>> records);

    MeshBuilder* builder;
    std::unique_ptr<engine::Mesh> mesh;  // null once disposed
    int32_t vertexCount = 0;
    std::vector<engine::Vector3> verticies;  // length = capacity
    std::vector<engine::Vector2> texcoords;
    std::vector<engine::Color> colors;  // grown only with vertexColor
    int32_t indexCount = 0;
    std::vector<int32_t> indicies;  // length = capacity
    std::vector<int32_t> triangles;
    bool vertexColor;
    int32_t head = 0;
    std::vector<int32_t> removeIndicies;
    bool change = false;

   private:
    friend class MeshBuilder;
    void ensureVertices(int32_t n);
    void ensureIndices(int32_t n);
    void report(int32_t n);
  };

  class Layer {
   public:
    static constexpr float DEPTH_MAX = 1498976;  // 1500000 - 1024: where a batch starts

    Layer(MeshBuilder& owner, int32_t number);
    int32_t GetIndexCount() const;
    Group& Current() { return groups[static_cast<size_t>(currentGroup)]; }

    int32_t layer;
    std::deque<Group> groups;  // never empty; references stay valid
    int32_t currentGroup = 0;
  };

  static constexpr int32_t GROUP_VERTEX_MAX = 60000;
  static constexpr int32_t GROUP_INDEX_MAX = 55000;

  MeshBuilder(MeshManager& meshMan, bool vertexColor, std::shared_ptr<Material> material);
  ~MeshBuilder();
  MeshBuilder(const MeshBuilder&) = delete;
  MeshBuilder& operator=(const MeshBuilder&) = delete;

  // Empties every group (counts and heads 0); arrays and meshes are kept and
  // each layer appends to its first group again.
  void Reset();
  bool HasVertexColor() const { return vertexColor_; }
  int32_t GetTriangleCount() const;
  int32_t GetVertexCount() const;
  // The engine mesh of the current group of that layer; null when unused.
  engine::Mesh* GetMesh(int32_t layer);
  engine::Mesh* ConvertMesh(int32_t layer);
  engine::Mesh* ConvertMesh(Layer* layer);
  engine::Mesh* ConvertMesh(Group& group);
  // Destroys every group's mesh and drops its arrays.
  void Dispose();
  // The first group (in layer-number order) has no mesh; false without groups.
  bool IsDisposed() const;

  void ReadyAddition();
  void AddVertex(float x, float y, float z, float u, float v, const engine::Color& color);
  void AddVertex(float x, float y, float z, const engine::Color& color) { AddVertex(x, y, z, 0, 0, color); }
  void AddVertex(const engine::Vector3& p, const engine::Color& color) { AddVertex(p.x, p.y, p.z, 0, 0, color); }
  void AddVertex(float x, float y, float z, float u, float v) { AddVertex(x, y, z, u, v, kWhite); }
  void AddVertex(const engine::Vector3& p, float u, float v) { AddVertex(p.x, p.y, p.z, u, v, kWhite); }
  void AddVertex(const engine::Vector3& p, float u, float v, const engine::Color& color) {
    AddVertex(p.x, p.y, p.z, u, v, color);
  }
  void AddIndex(int32_t tris);
  void AddIndicies(std::span<const int32_t> tris);
  void AddIndicies(std::span<const int32_t> tris, int32_t count) { AddIndicies(tris.first(static_cast<size_t>(count))); }
  void AddTriangleIndicies();
  void AddQuadIndicies();
  // Four corners in drawing order; texture corners (tu, tv + th),
  // (tu + tw, tv + th), (tu + tw, tv), (tu, tv).
  void AddQuad(std::span<const engine::Vector3, 4> vertices, float tu, float tv, float tw, float th,
               const engine::Color& color);
  void AddQuad(std::span<const engine::Vector3, 4> vertices, float tu, float tv, float tw, float th) {
    AddQuad(vertices, tu, tv, tw, th, kWhite);
  }
  // Corners (left, top), (right, top), (right, bottom), (left, bottom), at
  // the current depth.
  void AddQuad(const RectangleF& dst, float tu, float tv, float tw, float th, const engine::Color& color);
  void AddQuad(const RectangleF& dst, float tu, float tv, float tw, float th);

  // Layers by number; layer 0 is made with the builder.
  std::map<int32_t, Layer> layers;
  // The layers in the order they were made (the drawing list's order).
  const std::vector<Layer*>& LayersInOrder() const { return layerOrder_; }
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  MeshManager& GetMeshManager() const { return meshMan_; }

  int32_t emptyFrames = 0;
  float DEPTH_SCALE = 1024;
  float DEPTH_STEP = 107.52f;
  // False: primitives do not step the depth.
  static inline bool DepthStepEnable = true;

 private:
  static constexpr engine::Color kWhite{1, 1, 1, 1};
  Layer& layerFor(int32_t number);
  Group& readyGroup();

  MeshManager& meshMan_;
  Layer* currentLayer_ = nullptr;
  bool vertexColor_;
  std::shared_ptr<Material> material_;
  std::vector<Layer*> layerOrder_;
};

}  // namespace orvel
