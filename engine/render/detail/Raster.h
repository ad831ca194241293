#pragma once
// The raster stage of the render device: triangles, axis-aligned rectangles
// and lines cut into rows of pixel centres (the fill rule of docs/DESIGN.md,
// "Render device conventions"), with their interpolants, for the fragment
// stage. Internal to the render device.

#include "engine/render/detail/Span.h"

namespace engine::detail {

class FragmentStage;

void RasterTriangle(const DevVertex& a, const DevVertex& b, const DevVertex& c, const ClipRect& clip,
                    const FragmentStage& fragments);
// The triangles a-b-c and a-c-d (a quad of a mesh): the pixels of the two
// drawn one after the other, with rows that meet on the sprite path
// composited as one.
void RasterTrianglePair(const DevVertex& a, const DevVertex& b, const DevVertex& c, const DevVertex& d,
                        const ClipRect& clip, const FragmentStage& fragments);
// The quad q[0..3] as the two triangles 0-1-2 and 0-2-3.
void RasterQuad(const DevVertex* q, const ClipRect& clip, const FragmentStage& fragments);
// One pixel per centre along the major axis, the start included, the end not.
void RasterLine(const DevVertex& a, const DevVertex& b, const ClipRect& clip, const FragmentStage& fragments);

}  // namespace engine::detail
