/*
 * Holds the arrays of a mesh and refuses input that would make them disagree: triangle indices
 * stay inside the vertices, and texture coordinates and colours are either empty or as long as the
 * vertex array. Vertices therefore go in first. The checks run before the assignment, so a refused
 * call changes nothing. The bounds do not follow the setters; they keep what the last
 * RecalculateBounds or Clear left.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/sys/Exception.h"

namespace engine {

void Mesh::Clear() {
  vertices_.clear();
  uvs_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
}

void Mesh::SetVertices(std::span<const Vector3> v) {
  // Fewer vertices than the triangles use would leave dangling indices.
  for (int32_t i : triangles_) {
    // Going from 4 vertices to 3 while a triangle uses index 3 is refused; call Clear or set fewer
    // triangles first.
    if (i >= static_cast<int64_t>(v.size())) {
      throw sys::ArgumentException(sys::String("Mesh: the triangles use vertex " + std::to_string(i) +
                                               " but only " + std::to_string(v.size()) + " are given."));
    }
  }
  vertices_.assign(v.begin(), v.end());
  // A channel of another length cannot be matched to the new vertices, so it is dropped without an
  // error and has to be set again.
  if (!uvs_.empty() && uvs_.size() != vertices_.size()) uvs_.clear();
  if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
  if (!uv.empty() && uv.size() != vertices_.size()) {
    throw sys::ArgumentException(sys::String("Mesh: " + std::to_string(uv.size()) +
                                             " texture coordinates for " +
                                             std::to_string(vertices_.size()) + " vertices."));
  }
  uvs_.assign(uv.begin(), uv.end());
}

void Mesh::SetColors(std::span<const Color> c) {
  if (!c.empty() && c.size() != vertices_.size()) {
    throw sys::ArgumentException(sys::String("Mesh: " + std::to_string(c.size()) + " colours for " +
                                             std::to_string(vertices_.size()) + " vertices."));
  }
  colors_.assign(c.begin(), c.end());
}

void Mesh::SetTriangles(std::span<const int32_t> indices, int32_t submesh) {
  if (submesh != 0) throw sys::ArgumentOutOfRangeException(sys::String("submesh"));
  // An empty list passes the checks and removes the triangles.
  if (indices.size() % 3 != 0) {
    throw sys::ArgumentException(sys::String("Mesh: the index count " + std::to_string(indices.size()) +
                                             " is not a multiple of 3."));
  }
  for (int32_t i : indices) {
    if (i < 0 || i >= static_cast<int64_t>(vertices_.size())) {
      throw sys::ArgumentException(sys::String("Mesh: index " + std::to_string(i) + " is outside the " +
                                               std::to_string(vertices_.size()) + " vertices."));
    }
  }
  triangles_.assign(indices.begin(), indices.end());
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from the first vertex keeps the origin out of the box: vertices at x 3 and 5 give
  // 3..5, not 0..5.
  Bounds b{vertices_[0], vertices_[0]};
  for (const Vector3& v : vertices_) {
    b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
    b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
  }
  bounds_ = b;
}

}  // namespace engine
