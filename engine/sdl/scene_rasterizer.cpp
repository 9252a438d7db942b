/*
 * Draws a world's meshes, lines and particles as flat-coloured triangles into a pixel and a depth
 * buffer held in memory. Mesh faces come from a cache, go to world and then camera space, are lit
 * per face, cut at the near plane, projected to pixels and handed to fills_; translucent polygons
 * wait in a list until the rest is through. Render does a whole frame in one call. Prepare,
 * ClearRows, Record and FillRows do it in steps: the background must be prepared before rows are
 * cleared, and triangles recorded before rows are filled. Labels are only collected, with their
 * place, height and depth.
 */
#include "engine/sdl/scene_rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/world.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 16;
// Must be even, so that k == kSphereRings / 2 falls exactly on the equator, where Build splits a
// capsule.
constexpr int kSphereRings = 8;
// From above, a little in front of and left of a camera looking up the lanes.
const glm::vec3 kLightDir = glm::normalize(glm::vec3(-0.35f, 0.9f, -0.45f));
const glm::vec3 kSkyTop{0.56f, 0.76f, 0.94f};
const glm::vec3 kSkyBottom{0.86f, 0.92f, 0.97f};

// One level of a lathe shape. y is a finished height, while r is still to be scaled by the
// half-extents.
struct Ring {
    float y;
    float r;  // share of the shape's x/z half-extents
};

// The unit circle at the lathe's segment corners, worked out once.
const std::array<glm::vec2, kRoundSegments + 1>& Circle() {
    static const auto circle = [] {
        std::array<glm::vec2, kRoundSegments + 1> c{};
        // One corner more than there are segments: the last repeats the first, so Lathe can use j
        // + 1 without wrapping round.
        for (int j = 0; j <= kRoundSegments; ++j) {
            float a = 2.f * kPi * static_cast<float>(j) / kRoundSegments;
            c[static_cast<size_t>(j)] = {std::cos(a), std::sin(a)};
        }
        return c;
    }();
    return circle;
}

// Quads between rings around the y axis; points that meet (r = 0) are dropped, so caps
// and poles come out as triangles.
void Lathe(const Ring* rings, size_t count, glm::vec2 halfXZ, FaceList& out) {
    const auto& circle = Circle();
    auto at = [&](const Ring& ring, int j) {
        glm::vec2 cs = circle[static_cast<size_t>(j)];
        return glm::vec3(halfXZ.x * ring.r * cs.x, ring.y, halfXZ.y * ring.r * cs.y);
    };
    for (size_t i = 0; i + 1 < count; ++i)
        for (int j = 0; j < kRoundSegments; ++j) {
            // The corners go round the quad in order, so corners that meet are neighbours and each
            // need only be compared with the last one kept. The first and the last are neighbours
            // too, hence the extra check after the loop.
            glm::vec3 f[4];
            int n = 0;
            for (glm::vec3 p : {at(rings[i], j), at(rings[i], j + 1), at(rings[i + 1], j + 1), at(rings[i + 1], j)})
                if (n == 0 || glm::distance(f[n - 1], p) > 1e-6f) f[n++] = p;
            if (n > 3 && glm::distance(f[0], f[n - 1]) <= 1e-6f) --n;
            if (n >= 3) out.Add(f, n);
        }
}

}  // namespace

// Faces lie end to end in points, and ends holds where each one stops: a quad followed by a
// triangle gives 4 and 7. A face begins where the one before it ended.
void FaceList::Add(const glm::vec3* corners, int count) {
    points.insert(points.end(), corners, corners + count);
    ends.push_back(static_cast<uint32_t>(points.size()));
}

// Replaces whatever the list held with the shape centred on the origin. The winding of the faces
// carries no meaning; DrawMesh turns each normal outward by itself.
void FaceList::Build(PrimitiveShape shape, glm::vec3 size) {
    points.clear();
    ends.clear();
    glm::vec3 h = size * 0.5f;
    switch (shape) {
    case PrimitiveShape::Box: {
        auto c = [&](float x, float y, float z) { return glm::vec3(x * h.x, y * h.y, z * h.z); };
        const glm::vec3 box[6][4] = {
            {c(-1, -1, -1), c(1, -1, -1), c(1, 1, -1), c(-1, 1, -1)},  // -z
            {c(-1, -1, 1), c(-1, 1, 1), c(1, 1, 1), c(1, -1, 1)},      // +z
            {c(-1, -1, -1), c(-1, 1, -1), c(-1, 1, 1), c(-1, -1, 1)},  // -x
            {c(1, -1, -1), c(1, -1, 1), c(1, 1, 1), c(1, 1, -1)},      // +x
            {c(-1, -1, -1), c(-1, -1, 1), c(1, -1, 1), c(1, -1, -1)},  // -y
            {c(-1, 1, -1), c(1, 1, -1), c(1, 1, 1), c(-1, 1, 1)},      // +y
        };
        for (const auto& face : box) Add(face, 4);
        break;
    }
    case PrimitiveShape::Cylinder: {
        // Points on the axis at both ends close the shape: the three strips between these four
        // rings are the bottom cap, the wall and the top cap.
        const Ring rings[] = {{-h.y, 0.f}, {-h.y, 1.f}, {h.y, 1.f}, {h.y, 0.f}};
        Lathe(rings, 4, {h.x, h.z}, *this);
        break;
    }
    case PrimitiveShape::Sphere:
    case PrimitiveShape::Capsule: {
        // A capsule is a sphere cut at the equator with the straight part in between.
        float radius = std::min(h.x, h.z);
        // For size (1, 2, 1) the radius is 0.5 and straight is 1 - 0.5 = 0.5, so the upper cap
        // runs from 0.5 to 1. A capsule lower than it is wide has no straight part, and ry shrinks
        // to h.y so that it keeps within its height.
        float straight = shape == PrimitiveShape::Capsule ? std::max(h.y - radius, 0.f) : 0.f;
        float ry = shape == PrimitiveShape::Capsule ? std::min(radius, h.y) : h.y;
        // Room for kSphereRings + 1 latitudes and the second equator ring of a capsule.
        Ring rings[kSphereRings + 2];
        size_t count = 0;
        for (int k = 0; k <= kSphereRings; ++k) {
            float lat = -kPi / 2 + kPi * static_cast<float>(k) / kSphereRings;
            float offset = k < kSphereRings / 2 ? -straight : straight;
            // The equator goes in twice, at -straight here and at +straight on the next line; the
            // strip between the two is the capsule's wall.
            if (k == kSphereRings / 2 && straight > 0.f) rings[count++] = {-straight, 1.f};
            rings[count++] = {offset + ry * std::sin(lat), std::cos(lat)};
        }
        Lathe(rings, count, {h.x, h.z}, *this);
        break;
    }
    case PrimitiveShape::Quad: {
        const glm::vec3 quad[4] = {{-h.x, -h.y, 0.f}, {h.x, -h.y, 0.f}, {h.x, h.y, 0.f}, {-h.x, h.y, 0.f}};
        Add(quad, 4);
        break;
    }
    }
}

// Looks for an exact match of shape and size, and builds the faces on a miss. Once the cache is
// full, slots are overwritten in turn, so a returned reference must be used before the next call,
// which may rebuild that slot. Sizes that change every frame miss every time.
const FaceList& FaceCache::Of(PrimitiveShape shape, glm::vec3 size) {
    for (Entry& e : entries_)
        if (e.shape == shape && e.size == size) return e.faces;
    Entry* slot = nullptr;
    if (entries_.size() < kMaxEntries) {
        slot = &entries_.emplace_back();
    } else {
        slot = &entries_[next_];
        next_ = (next_ + 1) % kMaxEntries;
    }
    slot->shape = shape;
    slot->size = size;
    slot->faces.Build(shape, size);
    return slot->faces;
}

namespace {

// The sign of the unit normal follows the order of the corners, so callers must orient it
// themselves. A face without area gives straight up instead of a division by zero.
glm::vec3 FaceNormal(const glm::vec3* f, int count) {
    glm::vec3 n(0.f);
    // Newell's method: stable for any planar polygon, whatever its winding.
    for (int i = 0; i < count; ++i) {
        const glm::vec3& a = f[i];
        const glm::vec3& b = f[(i + 1) % count];
        n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    float len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0.f, 1.f, 0.f);
}

// The mean of the corners; count must not be zero.
glm::vec3 Centre(const glm::vec3* f, int count) {
    glm::vec3 c(0.f);
    for (int i = 0; i < count; ++i) c += f[i];
    return c / static_cast<float>(count);
}

// The active objects of a type, into a list kept from frame to frame.
template <class T>
const std::vector<T*>& Gather(const World& world, std::vector<T*>& into) {
    into.clear();
    world.ForEachObjectOfType<T>([&](T* t) {
        into.push_back(t);
        return true;
    });
    return into;
}

// Stable and in place: the frame's lists are short and keep their storage.
template <class T, class Before>
void StableSortInPlace(std::vector<T>& items, Before before) {
    // Items before i are already in order. upper_bound lands after equal items, which keeps them
    // in their old order, and rotate moves item i into place without a second buffer. The cost is
    // quadratic at worst, but a list already in order moves nothing.
    for (size_t i = 1; i < items.size(); ++i) {
        auto at = std::upper_bound(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i), items[i], before);
        std::rotate(at, items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

// A renderer without a material is drawn white.
glm::vec4 ColorOf(const Renderer& r) {
    auto m = r.sharedMaterial();
    return m ? m->color : glm::vec4(1.f);
}

// m * (p, 1) as glm works it out, small enough to be inlined where it is hot.
inline glm::vec3 Affine(const glm::mat4& m, glm::vec3 p) {
    // Neither computes nor divides by w, so m must be free of perspective. The brackets fix the
    // order of the additions; regrouping them can change the last bits of the result.
    return (glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y) + (glm::vec3(m[2]) * p.z + glm::vec3(m[3]));
}

// Scrambles the bits so that neighbouring seeds give unlike values. It keeps no state: the same
// seed gives the same result in every frame, which DrawParticles needs. Zero maps to zero.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// count copies of a 4-byte value from dst on, sixteen bytes a store where the lanes are there.
void Fill32(void* dst, size_t count, uint32_t value) {
    // dst needs no alignment, as the stores are unaligned ones and the tail goes through memcpy. A
    // count of 23 takes one block of 16, one store of 4 and 3 single values.
    auto* out = static_cast<uint8_t*>(dst);
    size_t i = 0;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 16 <= count; i += 16) {
        auto* at = reinterpret_cast<__m128i*>(out + i * 4);
        _mm_storeu_si128(at, four);
        _mm_storeu_si128(at + 1, four);
        _mm_storeu_si128(at + 2, four);
        _mm_storeu_si128(at + 3, four);
    }
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), four);
#endif
    for (; i < count; ++i) std::memcpy(out + i * 4, &value, 4);
}

// From 0 to 1 with both ends possible. Only 24 bits are used, as many as a float holds exactly.
float Unit(uint32_t seed) { return static_cast<float>(Hash(seed) & 0xffffff) / static_cast<float>(0xffffff); }

}  // namespace

// The camera's values for one frame, read once in DrawScene so that the work per corner needs no
// calls to the camera. In camera space z grows away from the viewer.
struct SceneRasterizer::View {
    glm::mat4 worldToCamera{1.f};
    bool ortho = false;
    float orthoSize = 5.f;
    float tanHalf = 0.577f;
    float aspect = 0.5625f;
    float nearZ = 0.3f;
    float width = 1.f, height = 1.f;

    glm::vec3 ToCamera(glm::vec3 world) const { return Affine(worldToCamera, world); }
    // Image pixels per world unit at camera depth z.
    float PixelsPerUnit(float z) const {
        // Half the image height covers halfH world units: 960 pixels at an orthoSize of 5 give 480
        // / 5 = 96 pixels per unit. A depth at or behind the eye gives 0.
        float halfH = ortho ? orthoSize : z * tanHalf;
        return halfH > 0.f ? height * 0.5f / halfH : 0.f;
    }
};

// Loses the picture and may move both buffers, so a RasterTarget taken earlier must not be used
// afterwards. The zeros written to the depth are not its empty value; Clear has to run before
// anything is filled.
void SceneRasterizer::Resize(int width, int height, bool bgra) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    bgra_ = bgra;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    depth_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0.f);
}

// Gives red first whatever order the buffer uses. Outside the image the result is all zeros, alpha
// included, whereas a cleared pixel has alpha 255.
glm::u8vec4 SceneRasterizer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return bgra_ ? glm::u8vec4(p[2], p[1], p[0], p[3]) : glm::u8vec4(p[0], p[1], p[2], p[3]);
}

// Brightness runs from 0.5 for a face turned away from the light to 1 for one square to it, so the
// shaded side keeps half its colour. Alpha passes through, and n must not be zero.
glm::vec4 SceneRasterizer::Lit(glm::vec4 color, glm::vec3 n) {
    float light = 0.5f + 0.5f * std::max(0.f, glm::dot(glm::normalize(n), kLightDir));
    return {glm::vec3(color) * light, color.a};
}

// Stores the background so that Clear needs no camera and can run for one band of rows at a time.
// Without a camera, or with another clear flag, the sky gradient is used.
void SceneRasterizer::Prepare(const Camera* camera) {
    solidBackground_ = camera && camera->clearFlags() == Camera::ClearFlags::SolidColor;
    background_ = solidBackground_ ? glm::clamp(glm::vec3(camera->backgroundColor()), 0.f, 1.f) : glm::vec3(0.f);
}

void SceneRasterizer::Clear(const RasterTarget& rows) const {
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    uint8_t* const pixels = rows.pixels;
    for (int y = rows.FirstRow(); y < rows.EndRow() && width_ > 0; ++y) {
        // Measured over the whole image and not over the band, so bands cleared separately join
        // without a step. Row 0 is the top; an image of one row takes kSkyTop.
        float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.f;
        const glm::vec3 sky = solidBackground_ ? background_ : glm::mix(kSkyTop, kSkyBottom, t);
        const glm::vec3 c = glm::vec3(rows.Ordered(glm::vec4(sky, 1.f))) * 255.f;
        const uint8_t pixel[4] = {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
        // Copying the bytes keeps them in memory order, so the pixel comes out the same on either
        // endianness.
        uint32_t value;
        std::memcpy(&value, pixel, 4);
        // Each row is one colour (a plain loop would store one byte at a time).
        Fill32(pixels + static_cast<size_t>(y) * rowBytes, static_cast<size_t>(width_), value);
    }
    // The depth likewise: one key all over.
    if (rows.FirstRow() < rows.EndRow()) {
        // Nearer surfaces have smaller keys (see Project), and every finite key is below infinity.
        const float far = std::numeric_limits<float>::infinity();
        uint32_t value;
        std::memcpy(&value, &far, 4);
        const size_t count = static_cast<size_t>(rows.EndRow() - rows.FirstRow()) * static_cast<size_t>(width_);
        Fill32(rows.depth + static_cast<size_t>(rows.FirstRow()) * static_cast<size_t>(width_), count, value);
    }
}

void SceneRasterizer::Render(const World& world, const Camera* camera, int rowsFrom, int rowsTo) {
    rowsFrom_ = rowsFrom;
    rowsTo_ = rowsTo;
    fills_.Clear();
    Prepare(camera);
    // Cleared first: a rasteriser that fills as it goes paints over the background.
    Clear(target());
    DrawScene(world, camera);
    fills_.Play(target());
    // Back to the full range, since target() reads these members outside Render too.
    rowsFrom_ = 0;
    rowsTo_ = 1 << 30;
}

// The band goes into a copy of the target, leaving rowsFrom_ and rowsTo_ alone.
RasterTarget SceneRasterizer::Rows(int rowsFrom, int rowsTo) {
    RasterTarget rows = target();
    rows.rowsFrom = rowsFrom;
    rows.rowsTo = rowsTo;
    return rows;
}

void SceneRasterizer::ClearRows(int rowsFrom, int rowsTo) { Clear(Rows(rowsFrom, rowsTo)); }

// Neither clears nor plays anything: the triangles are left in fills_ for FillRows, which can then
// be called for one band after another.
void SceneRasterizer::Record(const World& world, const Camera* camera) {
    fills_.Clear();
    DrawScene(world, camera);
}

void SceneRasterizer::FillRows(int rowsFrom, int rowsTo) { fills_.Play(Rows(rowsFrom, rowsTo)); }

void SceneRasterizer::DrawScene(const World& world, const Camera* camera) {
    translucent_.clear();
    translucentPoints_.clear();
    labelsUsed_ = 0;
    // Nothing can be projected, so the labels of the frame before go as well and none linger over
    // an empty picture.
    if (!camera || width_ == 0 || height_ == 0) {
        labels_.clear();
        return;
    }
    View view;
    view.worldToCamera = camera->worldToCameraMatrix();
    view.ortho = camera->orthographic();
    view.orthoSize = camera->orthographicSize();
    // The field of view is the full vertical angle in degrees: 60 gives tan(30 degrees), about
    // 0.577.
    view.tanHalf = std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    view.aspect = camera->aspect();
    // Kept above zero because Project divides by z in perspective, and the cut at nearZ is what
    // keeps z positive there.
    view.nearZ = std::max(camera->nearClipPlane(), 1e-3f);
    view.width = static_cast<float>(width_);
    view.height = static_cast<float>(height_);

    DrawMeshes(world, view);
    DrawLines(world, view);
    DrawParticles(world, view);
    // Translucent surfaces last, far to near, over what is solid.
    StableSortInPlace(translucent_, [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    for (auto& t : translucent_) FillPolygon(view, &translucentPoints_[t.first], t.count, t.color, true);
    translucent_.clear();
    translucentPoints_.clear();
    // Last frame's labels lent their strings' storage; the ones left over go.
    labels_.resize(labelsUsed_);
    // Far to near again, so labels drawn in list order have the nearer ones on top.
    StableSortInPlace(labels_, [](const Label& a, const Label& b) { return a.depth > b.depth; });
}

void SceneRasterizer::DrawMeshes(const World& world, const View& view) {
    world.ForEachObjectOfType<MeshRenderer>([&](MeshRenderer* r) {
        if (r->isActiveAndEnabled()) DrawMesh(*r, view);
        return true;
    });
}

void SceneRasterizer::DrawMesh(const MeshRenderer& r, const View& view) {
    glm::vec4 color = ColorOf(r);
    // A fully transparent mesh is left out whole, its label included.
    if (color.a <= 0.f) return;
    const Transform& t = r.transform();
    glm::mat4 toWorld = t.localToWorldMatrix();
    glm::vec3 centre = glm::vec3(toWorld * glm::vec4(0, 0, 0, 1));
    bool twoSided = r.shape == PrimitiveShape::Quad;
    const FaceList& faces = faces_.Of(r.shape, r.size);
    const glm::mat3 toCameraAxes(view.worldToCamera);
    uint32_t begin = 0;
    for (uint32_t end : faces.ends) {
        const int count = static_cast<int>(end - begin);
        glm::vec3 f[FaceList::kMaxCorners], cam[FaceList::kMaxCorners];
        for (int i = 0; i < count; ++i) f[i] = Affine(toWorld, faces.points[begin + i]);
        begin = end;
        // Taken from the corners in world space, so uneven scaling is already in the normal and no
        // separate normal matrix is needed.
        glm::vec3 n = FaceNormal(f, count);
        glm::vec3 fc = Centre(f, count);
        // These shapes are convex around their centre, so outward is the direction from the centre
        // to the face. A quad contains its own centre and has no outward side, so it is exempt.
        if (!twoSided && glm::dot(n, fc - centre) < 0.f) n = -n;
        glm::vec3 nCam = toCameraAxes * n;
        // With perspective the eye is the origin of camera space, so the face's position there is
        // also the direction towards it. In an orthographic view every ray runs along +z.
        glm::vec3 towardFace = view.ortho ? glm::vec3(0, 0, 1) : view.ToCamera(fc);
        bool facing = glm::dot(nCam, towardFace) < 0.f;
        if (!facing) {
            if (!twoSided) continue;
            // A quad seen from behind is lit by the side that shows.
            n = -n;
        }
        for (int i = 0; i < count; ++i) cam[i] = view.ToCamera(f[i]);
        Polygon(view, cam, count, Lit(color, n));
    }
    if (!r.label.empty()) {
        Bounds b = r.bounds();
        glm::vec3 c = view.ToCamera(b.center);
        if (c.z < view.nearZ) return;
        glm::vec3 top = view.ToCamera(b.center + glm::vec3(0, b.extents.y, 0));
        glm::vec3 bottom = view.ToCamera(b.center - glm::vec3(0, b.extents.y, 0));
        float tall = std::abs(Project(view, top).p.y - Project(view, bottom).p.y);
        float wide = b.extents.x * 2.f * view.PixelsPerUnit(c.z);
        constexpr float kSmallest = 13.f;  // readable in a 540x960 window
        // Half the smaller side, within limits: in an image 960 high the cap is 43.2 pixels. Below
        // about 289 rows 4.5 % is less than 13, and the inner max keeps the upper bound from
        // falling under the lower one, which std::clamp requires.
        float h = std::clamp(std::min(tall, wide) * 0.5f, kSmallest, std::max(kSmallest, view.height * 0.045f));
        // Slots from the last frame are taken over in order, strings and all; a new one is added
        // only when they run out.
        if (labelsUsed_ == labels_.size()) labels_.emplace_back();
        Label& label = labels_[labelsUsed_++];
        label.pixel = Project(view, c).p;
        label.height = h;
        // Sorting hands the slots' strings around: each gets room for the longest label yet.
        labelRoom_ = std::max(labelRoom_, r.label.size());
        if (label.text.capacity() < labelRoom_) label.text.reserve(labelRoom_);
        label.text.assign(r.label);
        label.depth = c.z;
    }
}

void SceneRasterizer::DrawLines(const World& world, const View& view) {
    for (LineRenderer* line : Gather(world, lines_)) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
        glm::vec4 tint = ColorOf(*line);
        glm::mat4 toWorld = line->useWorldSpace ? glm::mat4(1.f) : line->transform().localToWorldMatrix();
        int n = line->positionCount();
        for (int i = 0; i + 1 < n; ++i) {
            // Positions count evenly whatever their distance. Colour and width are taken at the
            // middle of a segment, so a line of three points uses 0.25 and then 0.75.
            float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
            float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            glm::vec3 a = view.ToCamera(glm::vec3(toWorld * glm::vec4(line->positions[i], 1.f)));
            glm::vec3 b = view.ToCamera(glm::vec3(toWorld * glm::vec4(line->positions[i + 1], 1.f)));
            if (a.z < view.nearZ && b.z < view.nearZ) continue;
            // Cut the part behind the near plane.
            if (a.z < view.nearZ || b.z < view.nearZ) {
                // Just one end is behind the plane here, so the divisor cannot be zero. With a.z =
                // 0.1, b.z = 1.1 and nearZ = 0.3, s is 0.2.
                float s = (view.nearZ - a.z) / (b.z - a.z);
                glm::vec3 cut = a + (b - a) * s;
                (a.z < view.nearZ ? a : b) = cut;
            }
            glm::vec4 color = glm::mix(line->startColor, line->endColor, (t0 + t1) * 0.5f) * tint;
            if (color.a <= 0.f) continue;
            float width = glm::mix(line->startWidth, line->endWidth, (t0 + t1) * 0.5f);
            Projected pa = Project(view, a), pb = Project(view, b);
            glm::vec2 d = pb.p - pa.p;
            float len = glm::length(d);
            // A segment seen end on has no direction on the screen, and the division by len below
            // would fail.
            if (len < 1e-4f) continue;
            glm::vec2 side = glm::vec2(-d.y, d.x) / len;
            // Each end gets its own width, so a line narrows with distance. The floor of 1.5
            // pixels keeps thin lines visible, and the half is what goes to each side.
            float wa = std::max(width * view.PixelsPerUnit(a.z), 1.5f) * 0.5f;
            float wb = std::max(width * view.PixelsPerUnit(b.z), 1.5f) * 0.5f;
            // q0 to q3 go round the strip in order, so the two triangles below share the diagonal
            // from q0 to q2.
            Projected q0{pa.p + side * wa, pa.key}, q1{pa.p - side * wa, pa.key};
            Projected q2{pb.p - side * wb, pb.key}, q3{pb.p + side * wb, pb.key};
            bool blend = color.a < 1.f;
            FillTriangle(q0, q1, q2, color, blend);
            FillTriangle(q0, q2, q3, color, blend);
        }
    }
}

void SceneRasterizer::DrawParticles(const World& world, const View& view) {
    constexpr int kMaxShown = 32;
    for (ParticleSystem* ps : Gather(world, bursts_)) {
        if (!ps->isActiveAndEnabled()) continue;
        int count = std::min(ps->particleCount(), kMaxShown);
        if (count <= 0) continue;
        glm::vec3 origin = ps->transform().position();
        // The lower limit keeps the age below from being divided by zero.
        float life = std::max(ps->main.startLifetime, 0.05f);
        float spread = std::max(ps->main.startSize, 0.1f) * 2.f;
        // Each play gets its own seed and scatters differently, while within one play a particle
        // keeps its direction from frame to frame without being stored.
        uint32_t seed = static_cast<uint32_t>(ps->playCount()) * 7919u;
        for (int i = 0; i < count; ++i) {
            uint32_t s = seed + static_cast<uint32_t>(i) * 3u;
            // y runs from -0.5 to 1.5 against -1 to 1 for x and z, so a burst leans upward. The
            // small offset keeps an all-zero vector from normalize.
            glm::vec3 dir = glm::normalize(glm::vec3(Unit(s) * 2 - 1, Unit(s + 1) * 2 - 0.5f, Unit(s + 2) * 2 - 1) +
                                           glm::vec3(1e-4f));
            // Each particle at its own age, so a burst spreads out and fades.
            float age = std::fmod(Unit(s + 17) + ps->time() / life, 1.f);
            // The age wraps from 1 to 0: a particle offset by 0.7 at half a lifetime is at 1.2, so
            // 0.2, and has started again from the origin.
            glm::vec3 c = view.ToCamera(origin + dir * spread * age);
            if (c.z < view.nearZ) continue;
            float half = std::max(ps->main.startSize, 0.05f) * 0.2f * (1.f - 0.5f * age);
            glm::vec4 color = ps->main.startColor;
            color.a *= 1.f - age;
            // The corners are offset in camera space, so the square always faces the viewer.
            Polygon(view, {c + glm::vec3(-half, -half, 0), c + glm::vec3(half, -half, 0), c + glm::vec3(half, half, 0),
                           c + glm::vec3(-half, half, 0)},
                    color);
        }
    }
}

void SceneRasterizer::Polygon(const View& view, std::initializer_list<glm::vec3> cam, glm::vec4 color) {
    Polygon(view, cam.begin(), static_cast<int>(cam.size()), color);
}

// An opaque polygon is filled at once. Any other is kept with its mean depth until DrawScene has
// the whole list to sort, and its corners are copied because cam may point at the caller's local
// array.
void SceneRasterizer::Polygon(const View& view, const glm::vec3* cam, int count, glm::vec4 color) {
    if (count < 3 || count > FaceList::kMaxCorners) return;
    if (color.a >= 1.f) {
        FillPolygon(view, cam, count, color, false);
        return;
    }
    float depth = 0.f;
    for (int i = 0; i < count; ++i) depth += cam[i].z;
    depth /= static_cast<float>(count);
    // Records the index where the corners are about to be appended. An index stays good when the
    // vector grows and moves; a pointer would not.
    translucent_.push_back({translucentPoints_.size(), count, color, depth});
    translucentPoints_.insert(translucentPoints_.end(), cam, cam + count);
}

// Maps a camera-space point to pixels, with rows counted downward, and to a depth key that is
// smaller when nearer. In perspective the key is -1 / z, which unlike z varies linearly across the
// screen: z = 1 gives -1 and z = 4 gives -0.25. There c.z must not be zero.
SceneRasterizer::Projected SceneRasterizer::Project(const View& view, glm::vec3 c) const {
    // The same mapping the camera uses for its rays, so what is drawn is what is pressed.
    float halfH = view.ortho ? view.orthoSize : c.z * view.tanHalf;
    float halfW = halfH * view.aspect;
    float vx = 0.5f + 0.5f * c.x / halfW;
    float vy = 0.5f + 0.5f * c.y / halfH;
    return {{vx * view.width, (1.f - vy) * view.height}, view.ortho ? c.z : -1.f / c.z};
}

void SceneRasterizer::FillPolygon(const View& view, const glm::vec3* cam, int count, glm::vec4 color, bool blend) {
    // Keep what lies in front of the near plane: each cut adds at most one corner.
    Projected pts[FaceList::kMaxCorners + 1];
    // Walks the edges, keeping corners in front and adding a point wherever an edge crosses the
    // plane. A triangle with one corner behind keeps 2 and gains 2, so 4 points; a polygon wholly
    // behind keeps none and fills nothing.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec3& a = cam[i];
        const glm::vec3& b = cam[(i + 1) % count];
        bool ina = a.z >= view.nearZ, inb = b.z >= view.nearZ;
        if (ina) pts[kept++] = Project(view, a);
        if (ina != inb) pts[kept++] = Project(view, a + (b - a) * ((view.nearZ - a.z) / (b.z - a.z)));
    }
    // A fan from the first point is enough, since a convex polygon cut by a plane stays convex.
    for (int i = 1; i + 1 < kept; ++i) FillTriangle(pts[0], pts[i], pts[i + 1], color, blend);
}

void SceneRasterizer::FillTriangle(const Projected& a, const Projected& b, const Projected& c, glm::vec4 color,
                                   bool blend) {
    fills_.Fill(a, b, c, color, blend);
}

// Holds raw pointers into the buffers, so it is made afresh for each use.
RasterTarget SceneRasterizer::target() {
    return {pixels_.data(), depth_.data(), width_, height_, bgra_, rowsFrom_, rowsTo_};
}

}  // namespace engine::sdl
