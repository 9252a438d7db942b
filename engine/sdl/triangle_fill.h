#pragma once
// Fills screen triangles into an RGBA image: scene triangles with a depth buffer, painted
// shapes blended over it. Corners are snapped to 1/256 pixel and the edges are exact
// integer functions stepped row by row, so a pixel whose centre lies on an edge shared by
// two triangles belongs to exactly one of them (the one the edge is a top or left edge
// of); each row's span is worked out once, so the pixels themselves only interpolate depth
// or colour. Only the rows and columns inside the image are visited; triangles reaching far
// outside it are cut to a band around it first.
#include <cstdint>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine::sdl {

struct RasterTarget {
    uint8_t* pixels = nullptr;  // RGBA (or BGRA), top row first, width * 4 bytes a row
    float* depth = nullptr;     // one key a pixel; smaller is nearer
    int width = 0, height = 0;
    bool bgra = false;  // bytes blue, green, red, alpha: the X window's order
    // Only rows from rowsFrom up to (not including) rowsTo are painted: rows that an opaque
    // fill covers later need not be painted first.
    int rowsFrom = 0;
    int rowsTo = 1 << 30;

    int FirstRow() const { return rowsFrom > 0 ? rowsFrom : 0; }
    int EndRow() const { return rowsTo < height ? rowsTo : height; }
    // A colour in the image's byte order.
    glm::vec4 Ordered(glm::vec4 c) const { return bgra ? glm::vec4(c.b, c.g, c.r, c.a) : c; }
};

struct RasterPoint {
    glm::vec2 p;  // image pixels, top-left origin
    float key;    // depth key, linear in image space
};

struct ShadedPoint {
    glm::vec2 p;      // image pixels, top-left origin
    glm::vec4 color;  // straight alpha, interpolated across the triangle
};

// Solid: pixels nearer than what is there take the colour and the depth. Blended: pixels
// nearer than what is there mix the colour in by its alpha; the depth stays.
void FillTriangle(const RasterTarget& target, const RasterPoint& a, const RasterPoint& b, const RasterPoint& c,
                  glm::vec4 color, bool blend);
// Mixes the corners' colours, interpolated, over the image by their alpha; no depth.
void BlendTriangle(const RasterTarget& target, const ShadedPoint& a, const ShadedPoint& b, const ShadedPoint& c);

}  // namespace engine::sdl
