/*
 * Finds the vertices of a recorded draw's primitives. A primitive takes one, two or three vertices
 * by type, read in order, or through the draw's indices when it has any. primitive_in_range checks
 * a primitive's indices and vertex numbers, and callers check it before calling primitive_vertex
 * or reading vertex bytes.
 */
#pragma once

#include <cstddef>

#include "render/frame_diff.h"

namespace KOR {

// The vertices of a recorded draw's primitives, as KS_VERTEX records.

inline int vertices_per(GPU_PRIMITIVE type) {
  switch (type) {
    case GPU_PRIMITIVE::POINTS:
      return 1;
    case GPU_PRIMITIVE::LINES:
      return 2;
    case GPU_PRIMITIVE::TRIANGLES:
      break;
  }
  return 3;
}

inline const float* vertex_position(const FRAME_COMMAND& c, int vertex) {
  return reinterpret_cast<const float*>(c.vertices.data() +
                                        static_cast<size_t>(vertex) * kGpuVertexBytes);
}

// The vertex numbers of one primitive of a draw.
inline int primitive_vertex(const FRAME_COMMAND& c, int primitive, int corner) {
  const int n = vertices_per(c.type) * primitive + corner;
  return c.indices.empty() ? n : c.indices[n];
}

inline bool primitive_in_range(const FRAME_COMMAND& c, int primitive) {
  const int per = vertices_per(c.type);
  // Triangle 2 needs 9 vertices or indices.
  const size_t last = static_cast<size_t>(per) * (primitive + 1);
  if (!c.indices.empty()) {
    if (last > c.indices.size()) return false;
    for (int k = 0; k < per; ++k) {
      if (primitive_vertex(c, primitive, k) >= c.vertex_count) return false;
    }
    return true;
  }
  return last <= static_cast<size_t>(c.vertex_count);
}

}  // namespace KOR
