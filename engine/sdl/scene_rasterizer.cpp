#include "engine/sdl/scene_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/world.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 8;
// From above, a little in front of and left of a camera looking up the lanes.
const glm::vec3 kLightDir = glm::normalize(glm::vec3(-0.35f, 0.9f, -0.45f));
const glm::vec3 kSkyTop{0.56f, 0.76f, 0.94f};
const glm::vec3 kSkyBottom{0.86f, 0.92f, 0.97f};

using Face = std::vector<glm::vec3>;

struct Ring {
    float y;
    float r;  // share of the shape's x/z half-extents
};

// Quads between rings around the y axis; points that meet (r = 0) are dropped, so caps
// and poles come out as triangles.
void Lathe(const std::vector<Ring>& rings, glm::vec2 halfXZ, std::vector<Face>& out) {
    auto at = [&](const Ring& ring, int j) {
        float a = 2.f * kPi * static_cast<float>(j) / kRoundSegments;
        return glm::vec3(halfXZ.x * ring.r * std::cos(a), ring.y, halfXZ.y * ring.r * std::sin(a));
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int j = 0; j < kRoundSegments; ++j) {
            Face f;
            for (glm::vec3 p : {at(rings[i], j), at(rings[i], j + 1), at(rings[i + 1], j + 1), at(rings[i + 1], j)})
                if (f.empty() || glm::distance(f.back(), p) > 1e-6f) f.push_back(p);
            if (f.size() > 3 && glm::distance(f.front(), f.back()) <= 1e-6f) f.pop_back();
            if (f.size() >= 3) out.push_back(std::move(f));
        }
}

std::vector<Face> ShapeFaces(PrimitiveShape shape, glm::vec3 size) {
    glm::vec3 h = size * 0.5f;
    std::vector<Face> faces;
    switch (shape) {
    case PrimitiveShape::Box: {
        auto c = [&](float x, float y, float z) { return glm::vec3(x * h.x, y * h.y, z * h.z); };
        faces = {
            {c(-1, -1, -1), c(1, -1, -1), c(1, 1, -1), c(-1, 1, -1)},  // -z
            {c(-1, -1, 1), c(-1, 1, 1), c(1, 1, 1), c(1, -1, 1)},      // +z
            {c(-1, -1, -1), c(-1, 1, -1), c(-1, 1, 1), c(-1, -1, 1)},  // -x
            {c(1, -1, -1), c(1, -1, 1), c(1, 1, 1), c(1, 1, -1)},      // +x
            {c(-1, -1, -1), c(-1, -1, 1), c(1, -1, 1), c(1, -1, -1)},  // -y
            {c(-1, 1, -1), c(1, 1, -1), c(1, 1, 1), c(-1, 1, 1)},      // +y
        };
        break;
    }
    case PrimitiveShape::Cylinder:
        Lathe({{-h.y, 0.f}, {-h.y, 1.f}, {h.y, 1.f}, {h.y, 0.f}}, {h.x, h.z}, faces);
        break;
    case PrimitiveShape::Sphere:
    case PrimitiveShape::Capsule: {
        // A capsule is a sphere cut at the equator with the straight part in between.
        float radius = std::min(h.x, h.z);
        float straight = shape == PrimitiveShape::Capsule ? std::max(h.y - radius, 0.f) : 0.f;
        float ry = shape == PrimitiveShape::Capsule ? std::min(radius, h.y) : h.y;
        std::vector<Ring> rings;
        for (int k = 0; k <= kSphereRings; ++k) {
            float lat = -kPi / 2 + kPi * static_cast<float>(k) / kSphereRings;
            float offset = k < kSphereRings / 2 ? -straight : straight;
            if (k == kSphereRings / 2 && straight > 0.f) rings.push_back({-straight, 1.f});
            rings.push_back({offset + ry * std::sin(lat), std::cos(lat)});
        }
        Lathe(rings, {h.x, h.z}, faces);
        break;
    }
    case PrimitiveShape::Quad:
        faces = {{{-h.x, -h.y, 0.f}, {h.x, -h.y, 0.f}, {h.x, h.y, 0.f}, {-h.x, h.y, 0.f}}};
        break;
    }
    return faces;
}

glm::vec3 FaceNormal(const Face& f) {
    glm::vec3 centre(0.f);
    for (auto& p : f) centre += p;
    centre /= static_cast<float>(f.size());
    glm::vec3 n(0.f);
    // Newell's method: stable for any planar polygon, whatever its winding.
    for (size_t i = 0; i < f.size(); ++i) {
        const glm::vec3& a = f[i];
        const glm::vec3& b = f[(i + 1) % f.size()];
        n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    float len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0.f, 1.f, 0.f);
}

glm::vec3 Centre(const Face& f) {
    glm::vec3 c(0.f);
    for (auto& p : f) c += p;
    return c / static_cast<float>(f.size());
}

glm::vec4 ColorOf(const Renderer& r) {
    auto m = r.sharedMaterial();
    return m ? m->color : glm::vec4(1.f);
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float Unit(uint32_t seed) { return static_cast<float>(Hash(seed) & 0xffffff) / static_cast<float>(0xffffff); }

}  // namespace

struct SceneRasterizer::View {
    glm::mat4 worldToCamera{1.f};
    bool ortho = false;
    float orthoSize = 5.f;
    float tanHalf = 0.577f;
    float aspect = 0.5625f;
    float nearZ = 0.3f;
    float width = 1.f, height = 1.f;

    glm::vec3 ToCamera(glm::vec3 world) const { return glm::vec3(worldToCamera * glm::vec4(world, 1.f)); }
    // Image pixels per world unit at camera depth z.
    float PixelsPerUnit(float z) const {
        float halfH = ortho ? orthoSize : z * tanHalf;
        return halfH > 0.f ? height * 0.5f / halfH : 0.f;
    }
};

void SceneRasterizer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    depth_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0.f);
}

glm::u8vec4 SceneRasterizer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

glm::vec4 SceneRasterizer::Lit(glm::vec4 color, glm::vec3 n) {
    float light = 0.5f + 0.5f * std::max(0.f, glm::dot(glm::normalize(n), kLightDir));
    return {glm::vec3(color) * light, color.a};
}

void SceneRasterizer::Clear(const Camera* camera) {
    const bool solid = camera && camera->clearFlags() == Camera::ClearFlags::SolidColor;
    const glm::vec3 colour = solid ? glm::clamp(glm::vec3(camera->backgroundColor()), 0.f, 1.f) : glm::vec3(0.f);
    for (int y = 0; y < height_; ++y) {
        float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.f;
        glm::vec3 c = (solid ? colour : glm::mix(kSkyTop, kSkyBottom, t)) * 255.f;
        uint8_t* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) * 4];
        for (int x = 0; x < width_; ++x) {
            row[x * 4 + 0] = static_cast<uint8_t>(c.r);
            row[x * 4 + 1] = static_cast<uint8_t>(c.g);
            row[x * 4 + 2] = static_cast<uint8_t>(c.b);
            row[x * 4 + 3] = 255;
        }
    }
    std::fill(depth_.begin(), depth_.end(), std::numeric_limits<float>::infinity());
    translucent_.clear();
    labels_.clear();
}

void SceneRasterizer::Render(const World& world, const Camera* camera) {
    Clear(camera);
    if (!camera || width_ == 0 || height_ == 0) return;
    View view;
    view.worldToCamera = camera->worldToCameraMatrix();
    view.ortho = camera->orthographic();
    view.orthoSize = camera->orthographicSize();
    view.tanHalf = std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    view.aspect = camera->aspect();
    view.nearZ = std::max(camera->nearClipPlane(), 1e-3f);
    view.width = static_cast<float>(width_);
    view.height = static_cast<float>(height_);

    DrawMeshes(world, view);
    DrawLines(world, view);
    DrawParticles(world, view);
    // Translucent surfaces last, far to near, over what is solid.
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    for (auto& t : translucent_) FillPolygon(view, t.camPoints, t.color, true);
    translucent_.clear();
    std::stable_sort(labels_.begin(), labels_.end(), [](const Label& a, const Label& b) { return a.depth > b.depth; });
}

void SceneRasterizer::DrawMeshes(const World& world, const View& view) {
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        glm::vec4 color = ColorOf(*r);
        if (color.a <= 0.f) continue;
        const Transform& t = r->transform();
        glm::mat4 toWorld = t.localToWorldMatrix();
        glm::vec3 centre = glm::vec3(toWorld * glm::vec4(0, 0, 0, 1));
        bool twoSided = r->shape == PrimitiveShape::Quad;
        for (Face& f : ShapeFaces(r->shape, r->size)) {
            for (auto& p : f) p = glm::vec3(toWorld * glm::vec4(p, 1.f));
            glm::vec3 n = FaceNormal(f);
            glm::vec3 fc = Centre(f);
            if (!twoSided && glm::dot(n, fc - centre) < 0.f) n = -n;
            std::vector<glm::vec3> cam;
            cam.reserve(f.size());
            for (auto& p : f) cam.push_back(view.ToCamera(p));
            glm::vec3 nCam = glm::mat3(view.worldToCamera) * n;
            glm::vec3 towardFace = view.ortho ? glm::vec3(0, 0, 1) : view.ToCamera(fc);
            bool facing = glm::dot(nCam, towardFace) < 0.f;
            if (!facing) {
                if (!twoSided) continue;
                n = -n;
            }
            Polygon(view, std::move(cam), Lit(color, n));
        }
        if (!r->label.empty()) {
            Bounds b = r->bounds();
            glm::vec3 c = view.ToCamera(b.center);
            if (c.z < view.nearZ) continue;
            glm::vec3 top = view.ToCamera(b.center + glm::vec3(0, b.extents.y, 0));
            glm::vec3 bottom = view.ToCamera(b.center - glm::vec3(0, b.extents.y, 0));
            float tall = std::abs(Project(view, top).p.y - Project(view, bottom).p.y);
            float wide = b.extents.x * 2.f * view.PixelsPerUnit(c.z);
            constexpr float kSmallest = 13.f;  // readable in a 540x960 window
            float h = std::clamp(std::min(tall, wide) * 0.5f, kSmallest, std::max(kSmallest, view.height * 0.045f));
            labels_.push_back({Project(view, c).p, h, r->label, c.z});
        }
    }
}

void SceneRasterizer::DrawLines(const World& world, const View& view) {
    for (LineRenderer* line : world.FindObjectsOfType<LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
        glm::vec4 tint = ColorOf(*line);
        glm::mat4 toWorld = line->useWorldSpace ? glm::mat4(1.f) : line->transform().localToWorldMatrix();
        int n = line->positionCount();
        for (int i = 0; i + 1 < n; ++i) {
            float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
            float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            glm::vec3 a = view.ToCamera(glm::vec3(toWorld * glm::vec4(line->positions[i], 1.f)));
            glm::vec3 b = view.ToCamera(glm::vec3(toWorld * glm::vec4(line->positions[i + 1], 1.f)));
            if (a.z < view.nearZ && b.z < view.nearZ) continue;
            // Cut the part behind the near plane.
            if (a.z < view.nearZ || b.z < view.nearZ) {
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
            if (len < 1e-4f) continue;
            glm::vec2 side = glm::vec2(-d.y, d.x) / len;
            float wa = std::max(width * view.PixelsPerUnit(a.z), 1.5f) * 0.5f;
            float wb = std::max(width * view.PixelsPerUnit(b.z), 1.5f) * 0.5f;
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
    for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        int count = std::min(ps->particleCount(), kMaxShown);
        if (count <= 0) continue;
        glm::vec3 origin = ps->transform().position();
        float life = std::max(ps->main.startLifetime, 0.05f);
        float spread = std::max(ps->main.startSize, 0.1f) * 2.f;
        uint32_t seed = static_cast<uint32_t>(ps->playCount()) * 7919u;
        for (int i = 0; i < count; ++i) {
            uint32_t s = seed + static_cast<uint32_t>(i) * 3u;
            glm::vec3 dir = glm::normalize(glm::vec3(Unit(s) * 2 - 1, Unit(s + 1) * 2 - 0.5f, Unit(s + 2) * 2 - 1) +
                                           glm::vec3(1e-4f));
            // Each particle at its own age, so a burst spreads out and fades.
            float age = std::fmod(Unit(s + 17) + ps->time() / life, 1.f);
            glm::vec3 c = view.ToCamera(origin + dir * spread * age);
            if (c.z < view.nearZ) continue;
            float half = std::max(ps->main.startSize, 0.05f) * 0.2f * (1.f - 0.5f * age);
            glm::vec4 color = ps->main.startColor;
            color.a *= 1.f - age;
            Polygon(view, {c + glm::vec3(-half, -half, 0), c + glm::vec3(half, -half, 0), c + glm::vec3(half, half, 0),
                           c + glm::vec3(-half, half, 0)},
                    color);
        }
    }
}

void SceneRasterizer::Polygon(const View& view, std::vector<glm::vec3> cam, glm::vec4 color) {
    if (color.a >= 1.f) {
        FillPolygon(view, cam, color, false);
        return;
    }
    float depth = 0.f;
    for (auto& p : cam) depth += p.z;
    depth /= static_cast<float>(cam.size());
    translucent_.push_back({std::move(cam), color, depth});
}

SceneRasterizer::Projected SceneRasterizer::Project(const View& view, glm::vec3 c) const {
    // The same mapping the camera uses for its rays, so what is drawn is what is pressed.
    float halfH = view.ortho ? view.orthoSize : c.z * view.tanHalf;
    float halfW = halfH * view.aspect;
    float vx = 0.5f + 0.5f * c.x / halfW;
    float vy = 0.5f + 0.5f * c.y / halfH;
    return {{vx * view.width, (1.f - vy) * view.height}, view.ortho ? c.z : -1.f / c.z};
}

void SceneRasterizer::FillPolygon(const View& view, const std::vector<glm::vec3>& cam, glm::vec4 color, bool blend) {
    // Keep what lies in front of the near plane.
    std::vector<glm::vec3> kept;
    kept.reserve(cam.size() + 2);
    for (size_t i = 0; i < cam.size(); ++i) {
        const glm::vec3& a = cam[i];
        const glm::vec3& b = cam[(i + 1) % cam.size()];
        bool ina = a.z >= view.nearZ, inb = b.z >= view.nearZ;
        if (ina) kept.push_back(a);
        if (ina != inb) kept.push_back(a + (b - a) * ((view.nearZ - a.z) / (b.z - a.z)));
    }
    if (kept.size() < 3) return;
    std::vector<Projected> pts;
    pts.reserve(kept.size());
    for (auto& p : kept) pts.push_back(Project(view, p));
    for (size_t i = 1; i + 1 < pts.size(); ++i) FillTriangle(pts[0], pts[i], pts[i + 1], color, blend);
}

void SceneRasterizer::FillTriangle(const Projected& a, const Projected& b, const Projected& c, glm::vec4 color,
                                   bool blend) {
    auto edge = [](glm::dvec2 p, glm::dvec2 q, glm::dvec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    glm::dvec2 pa(a.p), pb(b.p), pc(c.p);
    double area = edge(pa, pb, pc);
    if (std::abs(area) < 1e-9 || !std::isfinite(area)) return;
    double minX = std::min({pa.x, pb.x, pc.x}), maxX = std::max({pa.x, pb.x, pc.x});
    double minY = std::min({pa.y, pb.y, pc.y}), maxY = std::max({pa.y, pb.y, pc.y});
    int x0 = static_cast<int>(std::max(std::floor(minX), 0.0));
    int x1 = static_cast<int>(std::min(std::ceil(maxX), static_cast<double>(width_ - 1)));
    int y0 = static_cast<int>(std::max(std::floor(minY), 0.0));
    int y1 = static_cast<int>(std::min(std::ceil(maxY), static_cast<double>(height_ - 1)));
    if (x0 > x1 || y0 > y1) return;
    glm::vec4 c255 = glm::clamp(color, 0.f, 1.f) * 255.f;
    float alpha = std::clamp(color.a, 0.f, 1.f);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            glm::dvec2 p(x + 0.5, y + 0.5);
            double w0 = edge(pb, pc, p) / area, w1 = edge(pc, pa, p) / area, w2 = edge(pa, pb, p) / area;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float key = static_cast<float>(w0 * a.key + w1 * b.key + w2 * c.key);
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
            if (!(key < depth_[i])) continue;
            uint8_t* px = &pixels_[i * 4];
            if (blend) {
                for (int k = 0; k < 3; ++k)
                    px[k] = static_cast<uint8_t>(static_cast<float>(px[k]) * (1.f - alpha) + c255[k] * alpha);
            } else {
                depth_[i] = key;
                for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(c255[k]);
            }
            px[3] = 255;
        }
    }
}

}  // namespace engine::sdl
