// FigureDetail: how each soldier is drawn: as the full figure, as the simpler mesh, or as a
// sprite (see FigureSprites); and CrowdResolution, the share of the pixel ratio a picture with a
// big crowd is drawn at.
//
// A figure is drawn in full while it stands tall enough on screen for its round head and its
// limbs to show, as a mesh while its shape still reads, and as a sprite below that. The more
// figures there are, the taller one must stand for each, so a dense crowd costs the GPU about
// what a small one does and the frame time stays near its small-crowd value, while a crowd of
// the usual size looks as it always did.
#pragma once

#include <cmath>

#include "render/Mat4.h"

namespace hexfront {

enum class FigureLevel { Full, Simple, Sprite };

struct FigureDetail {
    // With at most smallCrowd figures: the full figure from fullFrom pixels tall, the simpler
    // mesh from meshFrom, a sprite below. Beyond that both heights rise with the crowd, so the
    // cost of the figures drawn as meshes stays about that of a small crowd.
    float fullFrom = 16.0f;
    float meshFrom = 8.0f;
    int smallCrowd = 200;

    struct Heights {
        float full;
        float mesh;
        FigureLevel LevelOf(float pixels) const {
            return pixels >= full   ? FigureLevel::Full
                   : pixels >= mesh ? FigureLevel::Simple
                                    : FigureLevel::Sprite;
        }
    };
    Heights For(int figures) const;
};

// How tall a figure standing at feet, `height` world units tall, stands on a framebuffer
// framebufferHeight pixels tall; 0 behind the camera. Here, as every soldier a frame asks it.
inline float FigurePixels(const Mat4& vp, const Vec3& feet, float height, float framebufferHeight) {
    // Feet and head in clip space; the head is height above the feet.
    const float w =
        vp.at(3, 0) * feet.x + vp.at(3, 1) * feet.y + vp.at(3, 2) * feet.z + vp.at(3, 3);
    const float headW = w + vp.at(3, 1) * height;
    if (w <= 1e-4f || headW <= 1e-4f) return 0.0f;
    const float y =
        vp.at(1, 0) * feet.x + vp.at(1, 1) * feet.y + vp.at(1, 2) * feet.z + vp.at(1, 3);
    const float headY = y + vp.at(1, 1) * height;
    // Normalised device coordinates span two units of the framebuffer.
    return std::fabs(headY / headW - y / w) * 0.5f * framebufferHeight;
}

// The share of the device's pixel ratio a picture is drawn at: the full one for a small crowd,
// less in steps for bigger ones, as most of a software rasteriser's work is per pixel (a page
// draws into a smaller canvas, which the browser stretches onto the screen as it shows it). A
// step down comes when the figures pass its crowd, the step back up only once they are a fifth
// fewer, so a battle that thins out does not flicker between two.
class CrowdResolution {
  public:
    struct Step {
        int crowd;    // figures from which ...
        float share;  // ... the picture is drawn at this share of the pixel ratio
    };
    static constexpr Step kSteps[] = {{400, 0.8f}, {800, 0.64f}};

    float Update(int figures);
    float share() const { return step_ < 0 ? 1.0f : kSteps[step_].share; }

  private:
    int step_ = -1;  // the step in kSteps, -1 for the full pixel ratio
};

}  // namespace hexfront
