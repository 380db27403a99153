// The drawn meshes' faces: the renderer skips faces turned away from the camera for the meshes
// that say all their faces look outwards, so a face wound the wrong way would vanish.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/MeshShapes.h"

namespace hexfront {
namespace {

Vec3 At(const MeshVertex& v) {
    return {v.px, v.py, v.pz};
}

std::string MeshName(int mesh) {
    return mesh == kSimpleSoldierMesh ? "simple soldier" : "kind " + std::to_string(mesh);
}

// The mesh's pieces (a box, a prism, a head): triangles that share a corner, directly or through
// others. Pieces overlap (a leg's top inside the body), so each is checked on its own.
std::vector<int> PieceOfEachTriangle(const std::vector<MeshVertex>& v) {
    const std::size_t n = v.size() / 3;
    std::vector<int> piece(n, -1);
    auto touch = [&](std::size_t f, std::size_t g) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (At(v[f * 3 + static_cast<std::size_t>(i)]) ==
                    At(v[g * 3 + static_cast<std::size_t>(j)]))
                    return true;
        return false;
    };
    int pieces = 0;
    for (std::size_t start = 0; start < n; ++start) {
        if (piece[start] >= 0) continue;
        std::vector<std::size_t> open{start};
        piece[start] = pieces;
        while (!open.empty()) {
            std::size_t f = open.back();
            open.pop_back();
            for (std::size_t g = 0; g < n; ++g)
                if (piece[g] < 0 && touch(f, g)) {
                    piece[g] = pieces;
                    open.push_back(g);
                }
        }
        ++pieces;
    }
    return piece;
}

// Every piece is convex (boxes, prisms, balls), so a face looks outwards when its normal points
// away from the middle of its piece. A face wound inwards would vanish once faces turned away
// from the camera are skipped.
TEST(MeshShapes, FacesOfCulledMeshesLookOutwards) {
    for (int mesh = 0; mesh < kDrawMeshCount; ++mesh) {
        if (!FacesOutward(mesh)) continue;
        const auto& v = BuildDrawMesh(mesh).vertices;
        ASSERT_FALSE(v.empty()) << MeshName(mesh);
        const std::vector<int> piece = PieceOfEachTriangle(v);
        std::vector<Vec3> middle(v.size(), Vec3{});
        std::vector<float> corners(v.size(), 0.0f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            middle[static_cast<std::size_t>(piece[i / 3])] += At(v[i]);
            corners[static_cast<std::size_t>(piece[i / 3])] += 1.0f;
        }
        int inward = 0;
        for (std::size_t f = 0; f < piece.size(); ++f) {
            Vec3 a = At(v[f * 3]), b = At(v[f * 3 + 1]), c = At(v[f * 3 + 2]);
            // The head's poles close with slivers of no size, which no pixel ever shows.
            Vec3 n = Cross(b - a, c - a);
            if (Length(n) < 1e-7f) continue;
            const auto p = static_cast<std::size_t>(piece[f]);
            Vec3 centre = middle[p] * (1.0f / corners[p]);
            const float out = Dot(n, (a + b + c) * (1.0f / 3.0f) - centre);
            // A flat piece (a plane) lies on the ground and is seen from above.
            if (std::fabs(out) < 1e-9f ? n.y <= 0.0f : out < 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << MeshName(mesh) << ": faces wound inwards";
    }
}

}  // namespace
}  // namespace hexfront
