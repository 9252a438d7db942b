#pragma once
// Draws the 3D scene as the camera sees it into an RGBA image with a depth buffer: mesh
// renderers as flat-lit solid shapes of their material colour and size, line renderers as
// strips, playing particle systems as small fading bursts. Labels of mesh renderers are
// collected for the text pass. No SDL here: the window uploads the pixels.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/renderer.h"
#include "engine/sdl/paint_list.h"
#include "engine/sdl/triangle_fill.h"

namespace engine {
class Camera;
class ParticleSystem;
class World;
}  // namespace engine

namespace engine::sdl {

// A shape's faces in its own space, as convex polygons of up to four corners, built into
// storage kept from one shape to the next.
struct FaceList {
    static constexpr int kMaxCorners = 4;
    std::vector<glm::vec3> points;
    std::vector<uint32_t> ends;  // one past each face's last point

    void Build(PrimitiveShape shape, glm::vec3 size);
    void Add(const glm::vec3* corners, int count);
};

// The faces of the shapes and sizes drawn lately, so a frame builds none it drew before.
class FaceCache {
public:
    const FaceList& Of(PrimitiveShape shape, glm::vec3 size);

private:
    struct Entry {
        PrimitiveShape shape;
        glm::vec3 size;
        FaceList faces;
    };
    static constexpr size_t kMaxEntries = 64;  // shapes whose size animates take turns
    std::vector<Entry> entries_;
    size_t next_ = 0;  // the entry a new shape replaces once the cache is full
};

class SceneRasterizer {
public:
    virtual ~SceneRasterizer() = default;

    struct Label {
        glm::vec2 pixel;  // centre, image pixels (top-left origin)
        float height;     // text height in image pixels
        std::string text;
        float depth;      // camera-space distance, for far-to-near drawing
    };

    // Image size in pixels; the camera's screen aspect is stretched onto it. bgra keeps the
    // pixels in blue, green, red, alpha byte order (the X window's).
    void Resize(int width, int height, bool bgra = false);
    int width() const { return width_; }
    int height() const { return height_; }

    // Clears to the camera's background (its solid colour, else the sky) and draws
    // everything active the camera sees; without a camera only the sky is drawn. Only rows
    // [rowsFrom, rowsTo) are painted (a painter covers the others opaquely); the labels are
    // found all the same.
    void Render(const World& world, const Camera* camera, int rowsFrom = 0, int rowsTo = 1 << 30);
    // Render in steps, so that bands of rows can be painted at once. Prepare keeps the
    // camera's background; ClearRows paints it over rows [rowsFrom, rowsTo) and may run
    // while Record works out what the camera sees (and the labels), painting nothing;
    // FillRows then fills those rows with it. Calls for rows that do not overlap may run
    // together.
    void Prepare(const Camera* camera);
    void ClearRows(int rowsFrom, int rowsTo);
    void Record(const World& world, const Camera* camera);
    void FillRows(int rowsFrom, int rowsTo);

    // RGBA (or BGRA), top row first, width * 4 bytes a row.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool bgra() const { return bgra_; }
    // Red, green, blue, alpha whatever the byte order.
    glm::u8vec4 PixelAt(int x, int y) const;
    // Labels of what was drawn, far ones first.
    const std::vector<Label>& labels() const { return labels_; }

    // The image and its depth, for painting over what was drawn (while Render runs, its rows).
    RasterTarget target();

    // The shade a face of this colour gets under the scene's light.
    static glm::vec4 Lit(glm::vec4 color, glm::vec3 worldNormal);

protected:
    using Projected = RasterPoint;
    // Every triangle of the scene goes through here; kept to be filled once the scene is
    // worked out.
    virtual void FillTriangle(const Projected& a, const Projected& b, const Projected& c, glm::vec4 color, bool blend);

private:
    struct View;
    struct Pending {
        size_t first;  // in translucentPoints_
        int count;
        glm::vec4 color;
        float depth;
    };

    RasterTarget Rows(int rowsFrom, int rowsTo);
    void Clear(const RasterTarget& rows) const;
    void DrawScene(const World& world, const Camera* camera);
    void DrawMeshes(const World& world, const View& view);
    void DrawMesh(const MeshRenderer& renderer, const View& view);
    void DrawLines(const World& world, const View& view);
    void DrawParticles(const World& world, const View& view);
    // Camera-space convex polygon; translucent ones wait for the sorted second pass.
    void Polygon(const View& view, std::initializer_list<glm::vec3> cam, glm::vec4 color);
    void Polygon(const View& view, const glm::vec3* cam, int count, glm::vec4 color);
    void FillPolygon(const View& view, const glm::vec3* cam, int count, glm::vec4 color, bool blend);
    Projected Project(const View& view, glm::vec3 cam) const;

    int width_ = 0, height_ = 0;
    bool bgra_ = false;
    std::vector<uint8_t> pixels_;
    std::vector<float> depth_;
    bool solidBackground_ = false;
    glm::vec3 background_{0.f};
    PaintList fills_;
    std::vector<Pending> translucent_;
    std::vector<glm::vec3> translucentPoints_;
    FaceCache faces_;
    std::vector<Label> labels_;
    size_t labelsUsed_ = 0;
    size_t labelRoom_ = 0;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleSystem*> bursts_;
    int rowsFrom_ = 0, rowsTo_ = 1 << 30;  // the rows Render paints
};

}  // namespace engine::sdl
