#pragma once
// A mesh: positions, texture coordinates, colours and one triangle list.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct Bounds {
  Vector3 min;
  Vector3 max;
};

class Mesh {
 public:
  void MarkDynamic() { dynamic_ = true; }
  bool IsDynamic() const { return dynamic_; }
  // Drops every array (the dynamic mark stays).
  void Clear();

  void SetVertices(std::span<const Vector3> v);
  // Texture coordinates and colours must match the vertex count; an empty
  // array removes the channel. A mismatch raises ArgumentException.
  void SetUVs(std::span<const Vector2> uv);
  void SetColors(std::span<const Color> c);
  // Three indices per triangle, each below the vertex count; only sub-mesh 0.
  void SetTriangles(std::span<const int32_t> indices, int32_t submesh = 0);

  const std::vector<Vector3>& GetVertices() const { return vertices_; }
  const std::vector<Vector2>& GetUVs() const { return uvs_; }
  const std::vector<Color>& GetColors() const { return colors_; }
  const std::vector<int32_t>& GetTriangles() const { return triangles_; }
  int32_t GetVertexCount() const { return static_cast<int32_t>(vertices_.size()); }

  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds_; }

 private:
  bool dynamic_ = false;
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<int32_t> triangles_;
  Bounds bounds_;
};

}  // namespace engine
