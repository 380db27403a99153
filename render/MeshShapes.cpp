/*
 * Builds the game's meshes as plain triangle lists. BuildDrawMesh takes a mesh number, makes the
 * simple and sprite soldiers itself and passes the other numbers to BuildMesh as a MeshKind. Each
 * mesh gets a fresh Builder, whose boxes, prisms and balls all come down to Tri, which works out
 * the normal and adds the vertices. Corner order matters throughout, because it decides which way
 * a triangle faces.
 */
#include "render/MeshShapes.h"

#include <cmath>

namespace hexfront {

namespace {

constexpr float kPi = 3.14159265358979f;

// Faces of a box: -z, +z, -x, +x, +y, -y.
constexpr unsigned kBack = 1, kFront = 2, kLeft = 4, kRight = 8, kTop = 16, kBottom = 32;
constexpr unsigned kAllFaces = 63;

struct Builder {
    MeshData data;
    // Stamped on each vertex Tri adds, so set it before the shape it belongs to; it holds until it
    // is changed, and Crest does not put it back.
    float part = 0.0f;

    void Tri(Vec3 a, Vec3 b, Vec3 c) {
        // The normal follows the corner order: (0,0,0), (0,0,1), (1,0,1) gives +y. Three corners
        // on one line give a zero cross product, which has no direction to normalise.
        Vec3 n = Normalized(Cross(b - a, c - a));
        for (const Vec3& p : {a, b, c}) data.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, part});
    }
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // Axis-aligned box between two corners, with the faces asked for (all unless some are
    // never seen: undersides, faces against another part).
    void Box(Vec3 lo, Vec3 hi, unsigned faces = kAllFaces) {
        // Corners 0 to 3 go round the lo.z side and 4 to 7 repeat them at hi.z. lo must be below
        // hi on each axis: swapping one mirrors the box and turns its faces inwards.
        Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        if (faces & kBack) Quad(p[0], p[3], p[2], p[1]);
        if (faces & kFront) Quad(p[4], p[5], p[6], p[7]);
        if (faces & kLeft) Quad(p[0], p[4], p[7], p[3]);
        if (faces & kRight) Quad(p[1], p[2], p[6], p[5]);
        if (faces & kTop) Quad(p[3], p[7], p[6], p[2]);
        if (faces & kBottom) Quad(p[0], p[1], p[5], p[4]);
    }
    // Upright prism of n sides around (cx, cz), from y0 to y1; angle0 turns the first corner.
    void Prism(int n, float radius, float y0, float y1, float angle0 = 0.0f, float cx = 0.0f,
               float cz = 0.0f, bool bottom = false) {
        // Angles start at +z and turn towards +x, which makes walls and cap face outwards. A side
        // takes six vertices and its slice of the cap three, so a hexagon without a bottom has 6 *
        // 9 = 54.
        for (int i = 0; i < n; ++i) {
            float a0 = angle0 + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
            float a1 = angle0 + 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
            Vec3 b0{cx + radius * std::sin(a0), y0, cz + radius * std::cos(a0)};
            Vec3 b1{cx + radius * std::sin(a1), y0, cz + radius * std::cos(a1)};
            Vec3 t0{b0.x, y1, b0.z};
            Vec3 t1{b1.x, y1, b1.z};
            Quad(b0, b1, t1, t0);
            Tri({cx, y1, cz}, t0, t1);
            if (bottom) Tri({cx, y0, cz}, b1, b0);
        }
    }
    // A soldier's crest: a fin from brow to nape, higher at the back, its sides and top facing
    // out (the faces turned from the camera are not drawn).
    void Crest() {
        part = static_cast<float>(MeshPart::Crest);
        Quad({-0.035f, 1.02f, 0.12f}, {-0.035f, 1.1f, 0.1f}, {-0.035f, 1.2f, -0.12f}, {-0.035f, 1.02f, -0.14f});
        Quad({0.035f, 1.02f, 0.12f}, {0.035f, 1.02f, -0.14f}, {0.035f, 1.2f, -0.12f}, {0.035f, 1.1f, 0.1f});
        Quad({-0.035f, 1.1f, 0.1f}, {0.035f, 1.1f, 0.1f}, {0.035f, 1.2f, -0.12f}, {-0.035f, 1.2f, -0.12f});
    }
    // Low sphere (an octagonal double cone, rounded enough at figure size); its first and last
    // bands close on the poles as fans.
    void Ball(Vec3 c, float r) {
        const int n = 8;
        for (int i = 0; i < n; ++i) {
            float a0 = 2.0f * kPi * static_cast<float>(i) / n;
            float a1 = 2.0f * kPi * static_cast<float>(i + 1) / n;
            for (int band = 0; band < 4; ++band) {
                float l0 = -kPi / 2 + kPi * static_cast<float>(band) / 4;
                float l1 = -kPi / 2 + kPi * static_cast<float>(band + 1) / 4;
                auto at = [&](float a, float l) {
                    return Vec3{c.x + r * std::cos(l) * std::sin(a), c.y + r * std::sin(l),
                                c.z + r * std::cos(l) * std::cos(a)};
                };
                // At a pole two corners of a quad would meet, leaving one of its triangles no area
                // to take a normal from.
                if (band == 0)
                    Tri({c.x, c.y - r, c.z}, at(a1, l1), at(a0, l1));
                else if (band == 3)
                    Tri(at(a0, l0), at(a1, l0), {c.x, c.y + r, c.z});
                else
                    Quad(at(a0, l0), at(a1, l0), at(a1, l1), at(a0, l1));
            }
        }
    }
    // Lower still, for small figures: one octagonal band under a cap (its underside sits on the
    // shoulders).
    void SmallBall(Vec3 c, float r) {
        const int n = 8;
        const float band = 0.5f;  // half the band's height, as a share of the radius
        // Keeps the band's corners on the sphere: at half height 0.5 the ring is sqrt(0.75), about
        // 0.87 of the radius, so 0.15 gives 0.13.
        const float ring = std::sqrt(1.0f - band * band);
        for (int i = 0; i < n; ++i) {
            float a0 = 2.0f * kPi * static_cast<float>(i) / n;
            float a1 = 2.0f * kPi * static_cast<float>(i + 1) / n;
            auto at = [&](float a, float y) {
                return Vec3{c.x + r * ring * std::sin(a), c.y + r * y, c.z + r * ring * std::cos(a)};
            };
            Quad(at(a0, -band), at(a1, -band), at(a1, band), at(a0, band));
            Tri(at(a0, band), at(a1, band), {c.x, c.y + r, c.z});
        }
    }
};

// Feet at y = 0, brow towards +z. Parts overlap so that no gap shows: the legs reach 0.42 where
// the body starts at 0.4, and the head's lowest point, 0.77, is below the shoulders at 0.8.
MeshData Soldier() {
    Builder b;
    b.part = static_cast<float>(MeshPart::LeftLeg);
    b.Box({-0.16f, 0.0f, -0.07f}, {-0.03f, 0.42f, 0.07f});
    b.part = static_cast<float>(MeshPart::RightLeg);
    b.Box({0.03f, 0.0f, -0.07f}, {0.16f, 0.42f, 0.07f});
    b.part = static_cast<float>(MeshPart::Solid);
    b.Box({-0.19f, 0.4f, -0.11f}, {0.19f, 0.8f, 0.11f});
    b.part = static_cast<float>(MeshPart::LeftArm);
    b.Box({-0.3f, 0.42f, -0.06f}, {-0.19f, 0.78f, 0.06f});
    b.part = static_cast<float>(MeshPart::RightArm);
    b.Box({0.19f, 0.42f, -0.06f}, {0.3f, 0.78f, 0.06f});
    b.part = static_cast<float>(MeshPart::Skin);
    b.Ball({0.0f, 0.92f, 0.0f}, 0.15f);
    b.Crest();
    return b.data;
}

// The same figure with the faces a small figure shows: no undersides, no faces against the body
// or between the legs, a smaller head.
MeshData SimpleSoldier() {
    // Boxes with 19 faces (114 vertices), a head of 72 and a crest of 18 make 204 vertices,
    // against 342 for Soldier.
    Builder b;
    const unsigned sides = kFront | kBack;
    b.part = static_cast<float>(MeshPart::LeftLeg);
    b.Box({-0.16f, 0.0f, -0.07f}, {-0.03f, 0.42f, 0.07f}, sides | kLeft);
    b.part = static_cast<float>(MeshPart::RightLeg);
    b.Box({0.03f, 0.0f, -0.07f}, {0.16f, 0.42f, 0.07f}, sides | kRight);
    b.part = static_cast<float>(MeshPart::Solid);
    // The body keeps its left and right faces because it is deeper and taller than the arms, so a
    // rim shows around each arm.
    b.Box({-0.19f, 0.4f, -0.11f}, {0.19f, 0.8f, 0.11f}, sides | kLeft | kRight | kTop);
    b.part = static_cast<float>(MeshPart::LeftArm);
    b.Box({-0.3f, 0.42f, -0.06f}, {-0.19f, 0.78f, 0.06f}, sides | kLeft | kTop);
    b.part = static_cast<float>(MeshPart::RightArm);
    b.Box({0.19f, 0.42f, -0.06f}, {0.3f, 0.78f, 0.06f}, sides | kRight | kTop);
    b.part = static_cast<float>(MeshPart::Skin);
    b.SmallBall({0.0f, 0.92f, 0.0f}, 0.15f);
    b.Crest();
    return b.data;
}

MeshData Crown() {
    Builder b;
    b.Prism(10, 0.2f, 0.0f, 0.08f, 0.0f, 0.0f, 0.0f, true);
    for (int i = 0; i < 5; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / 5.0f;
        float a0 = a - 0.3f, a1 = a + 0.3f;
        Vec3 p0{0.2f * std::sin(a0), 0.08f, 0.2f * std::cos(a0)};
        Vec3 p1{0.2f * std::sin(a1), 0.08f, 0.2f * std::cos(a1)};
        Vec3 tip{0.2f * std::sin(a), 0.18f, 0.2f * std::cos(a)};
        b.Tri(p0, p1, tip);
        b.Tri(p1, p0, tip);
    }
    return b.data;
}

MeshData MysteryBox() {
    Builder b;
    b.Box({-0.4f, 0.0f, -0.4f}, {0.4f, 0.8f, 0.4f});
    b.part = static_cast<float>(MeshPart::Light);
    // Each band stands 0.01 out from the box on the faces it crosses, as surfaces in the same
    // plane would flicker through each other.
    b.Box({-0.09f, -0.01f, -0.41f}, {0.09f, 0.81f, 0.41f});
    b.Box({-0.41f, -0.01f, -0.09f}, {0.41f, 0.81f, 0.09f});
    return b.data;
}

MeshData TntCharge() {
    Builder b;
    const float r = 0.13f;
    // The first two centres are 0.28 apart and the third is about 0.261 from either, just over two
    // radii (0.26), so the sticks do not cut into each other.
    b.Prism(10, r, 0.0f, 0.6f, 0.0f, -0.14f, 0.0f);
    b.Prism(10, r, 0.0f, 0.6f, 0.0f, 0.14f, 0.0f);
    b.Prism(10, r, 0.0f, 0.6f, 0.0f, 0.0f, 0.22f);
    b.part = static_cast<float>(MeshPart::Light);
    b.Box({-0.3f, 0.36f, -0.15f}, {0.3f, 0.44f, 0.38f});
    b.part = static_cast<float>(MeshPart::Dark);
    b.Box({-0.04f, 0.6f, 0.0f}, {0.04f, 0.72f, 0.08f});
    return b.data;
}

MeshData Dynamite() {
    Builder b;
    b.Prism(10, 0.1f, 0.0f, 0.5f);
    b.part = static_cast<float>(MeshPart::Light);
    // Must have the stick's number of sides and first angle: the middle of a flat is only 0.105 *
    // cos(18 degrees), about 0.0999, from the axis, so a turned band would let the stick's corners
    // through.
    b.Prism(10, 0.105f, 0.2f, 0.28f);
    b.part = static_cast<float>(MeshPart::Dark);
    b.Box({-0.02f, 0.5f, -0.02f}, {0.02f, 0.62f, 0.02f});
    return b.data;
}

}  // namespace

// False for meshes whose triangles do not all face out of a solid: the crown's points have a
// triangle for each side, the ring's corners run the opposite way to a prism's, and the sprite is
// a flat square.
bool FacesOutward(int mesh) {
    return mesh != static_cast<int>(MeshKind::Crown) && mesh != static_cast<int>(MeshKind::Ring) &&
           mesh != kSpriteSoldierMesh;
}

MeshData BuildDrawMesh(int mesh) {
    if (mesh == kSimpleSoldierMesh) return SimpleSoldier();
    if (mesh == kSpriteSoldierMesh) {
        // The corners 0 to 1 in x and y; the sprite's shader places them.
        Builder b;
        b.Tri({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
        b.Tri({0, 0, 0}, {1, 1, 0}, {0, 1, 0});
        return b.data;
    }
    return BuildMesh(static_cast<MeshKind>(mesh));
}

MeshData BuildMesh(MeshKind kind) {
    Builder b;
    switch (kind) {
        case MeshKind::HexPrism:
            b.Prism(6, 1.0f, 0.0f, kHexPrismHeight);
            return b.data;
        case MeshKind::GroundHex:
            b.Prism(6, 1.0f, 0.0f, 0.2f);
            return b.data;
        case MeshKind::BaseTile:
            b.Prism(24, 1.0f, 0.0f, 0.3f);
            return b.data;
        case MeshKind::Box:
            b.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
            return b.data;
        case MeshKind::Plane:
            b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
            return b.data;
        case MeshKind::Ring:
            // The same corner angles as the six-sided prisms, so the outer edge at radius 1
            // follows a hex's rim. It has only a top and an outer wall.
            for (int i = 0; i < 6; ++i) {
                const float a0 = 2.0f * kPi * static_cast<float>(i) / 6.0f;
                const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / 6.0f;
                auto at = [](float a, float r, float y) { return Vec3{r * std::sin(a), y, r * std::cos(a)}; };
                b.Quad(at(a0, 0.72f, 0.05f), at(a1, 0.72f, 0.05f), at(a1, 1.0f, 0.05f), at(a0, 1.0f, 0.05f));
                b.Quad(at(a0, 1.0f, 0.0f), at(a0, 1.0f, 0.05f), at(a1, 1.0f, 0.05f), at(a1, 1.0f, 0.0f));
            }
            return b.data;
        case MeshKind::Soldier: return Soldier();
        case MeshKind::Crown: return Crown();
        case MeshKind::MysteryBox: return MysteryBox();
        case MeshKind::TntCharge: return TntCharge();
        case MeshKind::Dynamite: return Dynamite();
    }
    // A value with no case ends here with an empty mesh, which MeshBatches::Draw skips.
    return b.data;
}

}  // namespace hexfront
