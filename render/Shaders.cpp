/*
 * Supplies the GLSL text for meshes, figure sprites and screen quads, and picks the overlay
 * program a shape needs. The world vertex stage poses and lights a mesh, then feeds one of two
 * fragment stages: one finishes the screen picture, the other writes bare light values to an atlas
 * that the sprite programs later read and colour. Several strings therefore repeat the same
 * numbers: the sky and sun colours, the skin and crest tints and the 11.0 time factor have to
 * change together, or sprites stop matching meshes. Names and types passed between stages are only
 * checked when a program is linked, not when the C++ is built.
 */
#include "render/Shaders.h"

namespace hexfront {

// An instance takes six vec4s, so copy 2 reads entries 12 to 17; adding a field means changing
// that stride and the code that fills the block. Running swings parts 2 and 5 against 3 and 4
// about their pivot heights, up to 0.8 radians; cheering moves only parts 4 and 5. Limbs turn
// before the model matrix applies, as the pivots are in mesh units. An unmarked crest collapses to
// one point, so its triangles have no area, and it does so before the bob so that the point moves
// with the body. Stripes use the unposed position and stay fixed to the mesh.
const char* const kWorldVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aPart;
layout(location = 3) in float aCopy;  // the vertex's instance in this batch
// Per instance: the model matrix's columns, the colour, and pose, phase, look, mark (0 none,
// 1 stripes, 2 crest).
layout(std140) uniform Instances {
  vec4 uInstances[BATCH];
};
uniform mat4 uViewProj;
uniform float uTime;
uniform vec3 uCamPos;
uniform vec3 uLight;
out vec3 vNormal;   // facing the camera
out vec3 vWorld;
out vec4 vLit;      // the colour lit by the sun and the sky, and its alpha
out float vStripe;  // across the mesh's diagonal stripes, in stripe widths; 0 without stripes
flat out float vGloss;  // strength of the highlight
flat out float vStriped;

mat3 rotX(float a) {
  float c = cos(a), s = sin(a);
  return mat3(1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c);
}

void main() {
  int base = int(aCopy + 0.5) * 6;
  vec4 iM0 = uInstances[base];
  vec4 iM1 = uInstances[base + 1];
  vec4 iM2 = uInstances[base + 2];
  vec4 iM3 = uInstances[base + 3];
  vec4 iColor = uInstances[base + 4];
  vec4 iParams = uInstances[base + 5];
  vec3 p = aPos;
  vec3 n = aNormal;
  int part = int(aPart + 0.5);
  float pose = iParams.x;
  float t = uTime * 11.0 + iParams.y;
  if (pose > 0.5 && part >= 2 && part <= 5) {
    float swing = 0.0;
    float pivot = part <= 3 ? 0.42 : 0.78;
    if (pose < 1.5) {
      swing = sin(t) * 0.8 * ((part == 2 || part == 5) ? 1.0 : -1.0);
    } else if (part >= 4) {
      swing = 2.7 + 0.35 * sin(t * 0.9 + float(part));
    }
    mat3 r = rotX(swing);
    p.y -= pivot;
    p = r * p;
    p.y += pivot;
    n = r * n;
  }
  // The crest is shown only on figures marked with it; others fold it into the head.
  if (part == 9 && iParams.w < 1.5) p = vec3(0.0, 0.92, 0.0);
  if (pose > 0.5 && pose < 1.5) p.y += abs(sin(t)) * 0.06;
  if (pose > 1.5) p.y += abs(sin(t * 0.45)) * 0.3;
  mat4 model = mat4(iM0, iM1, iM2, iM3);
  vec4 world = model * vec4(p, 1.0);
  vWorld = world.xyz;
  vec4 c = iColor;
  if (part == 6) c.rgb = mix(c.rgb, vec3(1.0), 0.5);
  if (part == 7) c.rgb *= 0.3;
  if (part == 8) c.rgb = vec3(1.0, 0.82, 0.66);
  if (part == 9) c.rgb *= 0.55;
  vStriped = iParams.w > 0.5 && iParams.w < 1.5 ? 1.0 : 0.0;
  vStripe = (aPos.x - aPos.z) * 3.0;
  // Every face is flat, so its normal, which side of it the camera sees, and the light that
  // depends only on those are the same at its corners as anywhere on it.
  vec3 I = normalize(world.xyz - uCamPos);
  n = normalize(mat3(iM0.xyz, iM1.xyz, iM2.xyz) * n);
  n = faceforward(n, I, n);
  vNormal = n;
  float look = iParams.z;
  float diffuse = max(dot(n, uLight), 0.0);
  vec3 sky = mix(vec3(0.42, 0.40, 0.40), vec3(0.66, 0.72, 0.82), n.y * 0.5 + 0.5);
  vLit = vec4(look > 1.5 ? c.rgb : c.rgb * (sky + diffuse * vec3(0.62, 0.6, 0.55)), c.a);  // emissive, unlit
  vGloss = look > 0.5 && look < 1.5 ? 0.3 : 0.0;
  gl_Position = uViewProj * world;
}
)";

const char* const kWorldFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLit;
in float vStripe;
flat in float vGloss;
flat in float vStriped;
uniform highp vec3 uCamPos;  // shared with the vertex stage, so of its precision
uniform highp vec3 uLight;
out vec4 outColor;

// Only the highlight moves across a face with the view. It is worked out for every pixel, glossy
// or not (a software rasteriser would run a branch for all of them anyway), so it is kept cheap:
// the 20th power by squaring. Striped meshes darken every other band, for the same reason with a
// plain step (the bands stay several pixels wide even on far tiles).
void main() {
  vec3 I = normalize(vWorld - uCamPos);
  float s = max(dot(reflect(I, normalize(vNormal)), uLight), 0.0);
  float s4 = (s * s) * (s * s);
  float s16 = (s4 * s4) * (s4 * s4);
  float dark = vStriped * step(0.5, fract(vStripe));
  outColor = vec4((vLit.rgb + s16 * s4 * vGloss) * (1.0 - 0.22 * dark), vLit.a);
}
)";

const char* const kFigureAtlasFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLit;
flat in float vGloss;
uniform highp vec3 uLight;
uniform vec3 uViewDir;  // the atlas is drawn looking one way
out vec4 outColor;

// What the world program's light is made of, for the sprite to finish with the figure's colour:
// where the normal points between below and above (the sky), the sun on it, the highlight, and
// which part it is (0.5 the face, 0.75 the crest, 1 the rest). The figure is drawn pure red, so
// its face (its own skin colour) shows in green, and its crest (drawn darker) in less red than
// the light on it gives.
void main() {
  vec3 n = normalize(vNormal);
  float sky = n.y * 0.5 + 0.5;
  float sun = max(dot(n, uLight), 0.0);
  float s = max(dot(reflect(uViewDir, n), uLight), 0.0);
  float s4 = (s * s) * (s * s);
  float red = mix(0.42, 0.66, sky) + sun * 0.62;
  float part = vLit.g > 0.02 ? 0.5 : vLit.r < red * 0.8 ? 0.75 : 1.0;
  outColor = vec4(sky, sun, (s4 * s4) * (s4 * s4) * s4, part);
}
)";

// The nearest column is chosen: with 16 columns a yaw of 1 radian gives 3.05 after adding the
// half, so column 3, and -0.3 gives -1, which mod wraps to 15. The facing must not be zero, as
// atan is undefined there. A crest is packed as 8 added to the look, so 9 means crest with look 1.
// A run repeats every 2 pi of t; a cheer's hop and arm wave both repeat when t * 0.45 grows by pi,
// hence the two divisors. The same corner sets position and texel, so the trimmed quad shows its
// part of the cell unstretched.
const char* const kFigureSpriteVertexShader = R"(
layout(location = 0) in vec3 aPos;  // the quad's corner, 0 to 1 in x and y
layout(location = 3) in float aCopy;
// Per sprite: the feet and the height; the facing on the ground, pose and phase; colour and look.
layout(std140) uniform Instances {
  vec4 uInstances[BATCH];
};
uniform mat4 uViewProj;
uniform float uTime;
uniform vec3 uCamRight;     // the camera's axes: the sprite faces it
uniform vec3 uCamUp;
uniform vec3 uCamForward;
uniform float uCamYaw;
uniform vec4 uExtent;       // a cell in figure units: left, bottom, width, height
uniform vec2 uCells;        // yaw columns, pose rows
uniform vec2 uRows;         // rows of the run, of the cheer (one idle row before them)
uniform vec2 uCellPixels;   // a cell's size in the atlas
uniform vec4 uRunPart;      // the part of a cell a standing or running figure keeps to
out vec2 vUv;               // in atlas pixels
flat out vec4 vColor;
flat out float vLook;

const float kTurn = 6.2831853;

void main() {
  int base = int(aCopy + 0.5) * 3;
  vec4 feet = uInstances[base];
  vec4 motion = uInstances[base + 1];
  vec4 look = uInstances[base + 2];
  // The figure's turn seen from the camera picks the column (in the second half with a crest);
  // its pose and the time the row.
  float yaw = atan(motion.x, motion.y) - uCamYaw;
  bool crest = look.a >= 7.5;
  float column = mod(floor(yaw / kTurn * uCells.x + 0.5), uCells.x) + (crest ? uCells.x : 0.0);
  float t = uTime * 11.0 + motion.w;
  float row = 0.0;
  if (motion.z > 1.5)
    row = 1.0 + uRows.x + mod(floor(fract(t * 0.45 / 3.14159265) * uRows.y), uRows.y);
  else if (motion.z > 0.5)
    row = 1.0 + mod(floor(fract(t / kTurn) * uRows.x), uRows.x);
  // Standing or running, the figure keeps to the middle of its cell below the cheer's raised
  // arms: the quad covers that part only, as every pixel of it costs a texel.
  vec4 part = motion.z > 1.5 ? vec4(0.0, 0.0, 1.0, 1.0) : uRunPart;
  vec2 corner = part.xy + aPos.xy * part.zw;
  vec2 local = uExtent.xy + corner * uExtent.zw;
  // Brought a little towards the camera, so feet that swing towards it stay above the ground.
  vec3 world = feet.xyz + (uCamRight * local.x + uCamUp * local.y - uCamForward * 0.4) * feet.w;
  vUv = (vec2(column, row) + corner) * uCellPixels;
  vColor = vec4(look.rgb, 1.0);
  vLook = crest ? look.a - 8.0 : look.a;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The cut-offs lie between the stored part codes 0.5, 0.75 and 1. Filtering would break them: a
// face texel averaged with a body texel gives 0.75 and would be tinted as crest. Otherwise the
// light is rebuilt with the world vertex stage's sky and sun colours and the sprite's own colour,
// so one atlas serves figures of every colour. Look 2 ignores light and part and shows the plain
// colour.
const char* const kFigureSpriteFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
flat in float vLook;
uniform sampler2D uAtlas;  // read a texel at a time: its parts must not blend
out vec4 outColor;

void main() {
  vec4 a = texelFetch(uAtlas, ivec2(vUv), 0);
  if (a.a < 0.25) discard;
  vec3 c = a.a < 0.6 ? vec3(1.0, 0.82, 0.66) : a.a < 0.9 ? vColor.rgb * 0.55 : vColor.rgb;
  vec3 light = mix(vec3(0.42, 0.40, 0.40), vec3(0.66, 0.72, 0.82), a.r) + a.g * vec3(0.62, 0.6, 0.55);
  float gloss = vLook > 0.5 && vLook < 1.5 ? 0.3 : 0.0;
  outColor = vec4(vLook > 1.5 ? vColor.rgb : c * light + a.b * gloss, vColor.a);
}
)";

// Screen positions run down while clip space runs up, so y is negated: on an 800 by 600 screen,
// (200, 150) becomes (-0.5, 0.5), in the upper left. With w at 1 the depth parameter reaches the
// depth test unchanged. vLocal is measured from the quad's centre in screen pixels, still y down,
// which the shape functions rely on.
const char* const kOverlayVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iRect;    // x, y, width, height in screen pixels, y down
layout(location = 2) in vec4 iUv;
layout(location = 3) in vec4 iColor;
layout(location = 4) in vec4 iParams;  // shape, variant, depth (-1 in front of everything), unused
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vSize;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;

void main() {
  vec2 px = iRect.xy + aCorner * iRect.zw;
  vLocal = (aCorner - 0.5) * iRect.zw;
  vSize = iRect.zw;
  vUv = mix(iUv.xy, iUv.zw, aCorner);
  vColor = iColor;
  vParams = iParams;
  vec2 ndc = px / uScreen * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, iParams.z, 1.0);
}
)";

// Indexed by OverlayPass, so the order here must follow that enum. The version has to be the first
// line of the shader, which is why each head carries it. A further pass also needs its own branch
// in the body, or it falls into the shapes branch.
const char* const kOverlayFragmentHeads[kOverlayPassCount] = {
    "#version 300 es\n#define OVERLAY_PASS 0\n",
    "#version 300 es\n#define OVERLAY_PASS 1\n",
    "#version 300 es\n#define OVERLAY_PASS 2\n",
};

// Shapes are signed distances in screen pixels, negative inside, and cover softens an edge over
// one device pixel: with uPixel 0.5, coverage falls from 1 at -0.25 to 0 at 0.25. Colours are not
// premultiplied, so over divides by the summed alpha, guarded against zero. A button's face is
// 0.88 of its height and sits at the top: at 40 pixels high, the lip shows in the lowest 4.8. A
// text rim with uSpread 0.1, uRimPixels 1.5 and a slope of 0.08 starts at 0.5 - 0.12 = 0.38; the
// 0.46 cap keeps that threshold above zero.
const char* const kOverlayFragmentBody = R"(
precision mediump float;
in vec2 vLocal;
in vec2 vSize;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uFont;
uniform float uPixel;   // screen pixels per device pixel
uniform float uSpread;  // distance-field spread, in atlas units of one edge
uniform float uRimPixels;  // least width of a glyph's dark rim, in device pixels
out vec4 outColor;

float box(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float cover(float d) { return clamp(0.5 - d / uPixel, 0.0, 1.0); }
vec4 over(vec4 top, vec4 under) {
  float a = top.a + under.a * (1.0 - top.a);
  return vec4((top.rgb * top.a + under.rgb * under.a * (1.0 - top.a)) / max(a, 1e-4), a);
}

void main() {
  vec4 c = vColor;
#if OVERLAY_PASS == 0
  outColor = c;
#elif OVERLAY_PASS == 1  // glyph from the distance field, with a dark rim
  float d = texture(uFont, vUv).r;
  float w = max(fwidth(d), 1e-3);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  // The rim is at least uRimPixels wide on the screen, as far as the field reaches, so light text
  // keeps a dark outline on light ground at every size.
  float perPixel = length(vec2(dFdx(d), dFdy(d)));
  float rimAt = 0.5 - min(max(uSpread * 0.9, uRimPixels * perPixel), 0.46);
  float rim = smoothstep(rimAt - w, rimAt + w, d) * vParams.y;
  outColor = over(vec4(c.rgb, c.a * fill), vec4(0.06, 0.06, 0.1, c.a * rim * 0.92));
#else
  int shape = int(vParams.x + 0.5);
  vec2 halfSize = vSize * 0.5;
  vec2 p = vLocal;
  float r = min(halfSize.x, halfSize.y);
  if (shape == 1) {  // button: rounded, darker lip below
    float rr = r * 0.45;
    vec4 lip = vec4(c.rgb * 0.6, c.a * cover(box(p, halfSize, rr)));
    vec4 face = vec4(c.rgb, c.a * cover(box(p + vec2(0.0, halfSize.y * 0.12), halfSize - vec2(0.0, halfSize.y * 0.12), rr)));
    outColor = over(face, lip);
  } else if (shape == 2) {
    outColor = vec4(c.rgb, c.a * cover(length(p) - r));
  } else if (shape == 4) {  // coin
    float d = length(p);
    vec4 rim = vec4(0.78, 0.5, 0.05, cover(d - r));
    vec4 face = vec4(1.0, 0.8, 0.18, cover(d - r * 0.8));
    vec4 mark = vec4(1.0, 0.93, 0.55, cover(box(p, vec2(r * 0.14, r * 0.42), r * 0.1)));
    outColor = over(mark, over(face, rim));
    outColor.a *= c.a;
  } else if (shape == 5) {  // gear
    float a = atan(p.y, p.x);
    float teeth = r * (0.8 + 0.14 * smoothstep(-0.2, 0.2, sin(a * 8.0)));
    float d = length(p);
    vec4 g = vec4(c.rgb, c.a * cover(d - teeth) * (1.0 - cover(d - r * 0.32)));
    vec4 back = vec4(0.1, 0.12, 0.2, 0.45 * cover(d - r));
    outColor = over(g, back);
  } else if (shape == 6) {  // switch: pill with a knob, green and right when on
    bool on = vParams.y > 0.5;
    vec4 track = vec4(on ? vec3(0.25, 0.78, 0.35) : vec3(0.55, 0.57, 0.6), cover(box(p, halfSize, r)));
    vec2 knob = vec2(on ? halfSize.x - r : -halfSize.x + r, 0.0);
    vec4 k = vec4(1.0, 1.0, 1.0, cover(length(p - knob) - r * 0.8));
    outColor = over(k, track);
    outColor.a *= c.a;
  } else if (shape == 7) {  // progress mark: empty ring, passed with a tick, current, end badge
    int v = int(vParams.y + 0.5);
    // A badge as wide as its rectangle: a disc when square, a pill when wider.
    float d = box(p, halfSize, r) + r;
    vec4 ring = vec4(0.15, 0.17, 0.25, cover(d - r));
    if (v == 0) {
      // Not reached yet: a hollow ring, its middle showing what lies under it.
      vec4 hole = vec4(0.15, 0.17, 0.25, 0.35 * cover(d - r * 0.62));
      vec4 band = vec4(0.92, 0.93, 0.96, cover(d - r * 0.8) * (1.0 - cover(d - r * 0.62)));
      outColor = over(band, over(hole, vec4(ring.rgb, ring.a * (1.0 - cover(d - r * 0.8)))));
    } else {
      vec3 fill = v == 1 ? vec3(0.3, 0.8, 0.35) : v == 2 ? vec3(1.0, 0.78, 0.2) : vec3(0.2, 0.45, 0.95);
      vec4 face = vec4(fill, cover(d - r * 0.78));
      outColor = over(face, ring);
      if (v == 1) {  // won: a white tick
        vec2 a = vec2(-0.42, 0.02) * r, b = vec2(-0.12, 0.32) * r, e = vec2(0.42, -0.3) * r;
        vec2 pa = p - a, ba = b - a, pb = p - b, eb = e - b;
        float s1 = length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
        float s2 = length(pb - eb * clamp(dot(pb, eb) / dot(eb, eb), 0.0, 1.0));
        outColor = over(vec4(1.0, 1.0, 1.0, cover(min(s1, s2) - r * 0.13)), outColor);
      }
    }
    outColor.a *= c.a;
  } else if (shape == 9) {  // hand pointing up, white with a dark outline
    vec2 q = p / max(halfSize.x, 1e-3);  // about -1 to 1 across
    float finger = segment(q, vec2(0.08, -0.72), vec2(0.08, 0.0)) - 0.2;
    float palm = box(q - vec2(-0.02, 0.42), vec2(0.5, 0.38), 0.22);
    float thumb = segment(q, vec2(-0.5, 0.22), vec2(-0.72, -0.06)) - 0.15;
    float hd = min(finger, min(palm, thumb)) * halfSize.x;
    vec4 edge = vec4(0.08, 0.09, 0.14, cover(hd - 0.1 * halfSize.x));
    vec4 skin = vec4(1.0, 1.0, 1.0, cover(hd));
    outColor = over(skin, edge);
    outColor.a *= c.a;
  } else if (shape == 10) {  // ring, white with dark edges
    float d = abs(length(p) - r * 0.82) - r * 0.1;
    vec4 edge = vec4(0.08, 0.09, 0.14, cover(d - r * 0.07));
    vec4 band = vec4(1.0, 1.0, 1.0, cover(d));
    outColor = over(band, edge);
    outColor.a *= c.a;
  } else {  // track
    outColor = vec4(c.rgb * vec3(0.3, 0.32, 0.4), c.a * 0.85 * cover(box(p, halfSize, r)));
  }
#endif
  if (outColor.a <= 0.003) discard;
}
)";

// Quads are drawn in order, so a change of pass between neighbours ends a run: Button, Glyph,
// Button takes three draws, while Button, Coin, Gear takes one.
OverlayPass PassOfShape(OverlayShape shape) {
    switch (shape) {
        case OverlayShape::Rect:
            return OverlayPass::Flat;
        case OverlayShape::Glyph:
            return OverlayPass::Text;
        // A new shape lands here without further work, but needs its own number test in the
        // fragment body; without one it is drawn by the last branch, as a track.
        default:
            return OverlayPass::Shapes;
    }
}

}  // namespace hexfront
