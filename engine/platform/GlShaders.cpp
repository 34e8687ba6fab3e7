/*
 * Holds the GLSL text for lit meshes, the shadow map and billboards, to be joined after a version
 * line. The mesh and shadow vertex stages rebuild world positions from three matrix rows per
 * instance, while billboard corners arrive in world space. Box faces come from bits in the
 * emission's alpha, 1 for x, 2 for y and 4 for z, so 5 gives the signs (+, -, +). Attribute
 * locations and uniform names are a contract with the C++ side: a uniform renamed here alone would
 * resolve to -1 there and keep its default of 0.
 */
#include "engine/platform/GlShaders.h"

namespace engine::gl_shaders {

const char* const kVersion = "#version 330 core\n";
// Goes between the version line and the source, for both stages at once: the vertex and fragment
// shaders have to agree that vNormal is flat.
const char* const kBoxFacesDefine = "#define BOX_FACES\n";

// Instances: the top three rows of the model matrix, the colour, and the emission whose alpha
// carries a box's face bits (see MeshInstance).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aEmission;

uniform mat4 uViewProjection;
uniform float uOutlineWidth;

#ifdef BOX_FACES
// A box is drawn as the three faces round its (+, +, +) corner (seven corners, six triangles),
// mirrored to the three its face bits say look at the viewer, or with uFaceSign -1 to the three
// looking away (an outline's back faces). Each face takes its normal from its last corner.
uniform float uFaceSign;
flat out vec3 vNormal;
#else
out vec3 vNormal;
#endif
out vec3 vWorld;
out vec4 vColor;
out vec3 vEmission;

vec3 Linear(vec3 v) { return vec3(dot(aRow0.xyz, v), dot(aRow1.xyz, v), dot(aRow2.xyz, v)); }

void main() {
    vec3 p = aPosition;
    vec3 n = aNormal;
    // Normals of a scaled mesh: divide by the squared scale of each axis (the inverse
    // transpose of rotation times scale, without a matrix inverse per vertex).
    vec3 scale2 = max(aRow0.xyz * aRow0.xyz + aRow1.xyz * aRow1.xyz + aRow2.xyz * aRow2.xyz, vec3(1e-8));
#ifdef BOX_FACES
    float bits = floor(aEmission.a * 255.0 + 0.5);
    vec3 towards = vec3(mod(bits, 2.0), mod(floor(bits * 0.5), 2.0), mod(floor(bits * 0.25), 2.0));
    vec3 side = (towards * 2.0 - 1.0) * uFaceSign;
    p *= side;
    n *= side;
    // Outlines push each corner out along the corner's own direction, so the faces stay joined.
    vec3 push = normalize(Linear(p / scale2));
#else
    vec3 push = normalize(Linear(n / scale2));
#endif
    vec3 world = Linear(p) + vec3(aRow0.w, aRow1.w, aRow2.w) + push * uOutlineWidth;
    vNormal = normalize(Linear(n / scale2));
    vWorld = world;
    vColor = aColor;
    vEmission = aEmission.rgb;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Outline fragments return early with a flat colour. The rest take surface colour times ambient
// plus sun, then add emission, highlight and player glow. Shadow dims the sun by its strength: at
// strength 0.6 with Lit() at 0.25, lit is 1 - 0.6 * 0.75 = 0.55. Lit() gives 1 outside the map, so
// ground beyond it counts as lit instead of repeating the edge texels. Glossiness 0.5 gives an
// exponent of 52 and a weight of 0.5. Faces turned from the sun skip both the shadow lookup and
// the highlight.
const char* const kMeshFragment = R"(
#ifdef BOX_FACES
flat in vec3 vNormal;
#else
in vec3 vNormal;
#endif
in vec3 vWorld;
in vec4 vColor;
in vec3 vEmission;

uniform mat4 uLightViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
uniform float uShadowStrength;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform int uOutline;
uniform vec4 uOutlineColor;
uniform vec4 uPlayerPosition;  // w 1 when known
uniform float uNearPlayerGlow;
uniform float uWaves;
uniform float uTime;

out vec4 fragColor;

// Water: a few long swells crossing at angles, moving with the game's time, tilt the normal so
// the sun's highlight and the sky's light ripple over a flat surface.
vec3 Ripple(vec3 n) {
    vec2 p = vWorld.xz;
    float t = uTime;
    vec2 slope = vec2(0.0);
    slope += vec2(0.55, 0.25) * cos(dot(p, vec2(0.55, 0.25)) + t * 1.1);
    slope += vec2(-0.2, 0.7) * cos(dot(p, vec2(-0.2, 0.7)) + t * 0.8);
    slope += vec2(1.3, -0.9) * 0.4 * cos(dot(p, vec2(1.3, -0.9)) - t * 1.7);
    return normalize(n + uWaves * vec3(slope.x, 0.0, slope.y));
}

float Lit() {
    vec4 s = uLightViewProjection * vec4(vWorld, 1.0);
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // One tap: the linear filter compares four texels, soft enough at this resolution. The
    // small bias with the depth pass's polygon offset keeps lit faces free of acne.
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0005));
}

void main() {
    if (uOutline == 1) {
        fragColor = uOutlineColor;
        return;
    }
    vec3 n = normalize(vNormal);
    if (uWaves > 0.0) n = Ripple(n);
    vec3 l = -uLightDirection;
    float diffuse = max(dot(n, l), 0.0);
    float lit = 1.0;
    if (uShadows == 1 && diffuse > 0.0) lit = 1.0 - uShadowStrength * (1.0 - Lit());
    // Sky from above, a little bounce from below.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 rgb = vColor.rgb * (ambient + uLightColor * diffuse * lit) + vEmission;
    if (uGlossiness > 0.0 && diffuse > 0.0) {
        vec3 h = normalize(l + normalize(uCameraPosition - vWorld));
        rgb += uLightColor * (pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uGlossiness)) * uGlossiness * lit);
    }
    if (uNearPlayerGlow > 0.0 && uPlayerPosition.w > 0.5) {
        // Lit up where the player stands, fading out over three metres.
        float near = 1.0 - smoothstep(0.5, 3.0, distance(vWorld.xz, uPlayerPosition.xz));
        rgb += vColor.rgb * uNearPlayerGlow * near;
    }
    fragColor = vec4(rgb, vColor.a);
}
)";

// Has to place vertices as the mesh stage does, without the outline push, or shadows would drift
// from their casters. Here uFaceSign just switches the mirroring on; unlike in the mesh stage, its
// sign has no effect.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 6) in vec4 aEmission;
uniform mat4 uLightViewProjection;
// 1 for boxes: mirrored to the faces that look at the light (their face bits), 0 otherwise.
uniform float uFaceSign;
void main() {
    vec3 p = aPosition;
    if (uFaceSign != 0.0) {
        float bits = floor(aEmission.a * 255.0 + 0.5);
        vec3 towards = vec3(mod(bits, 2.0), mod(floor(bits * 0.5), 2.0), mod(floor(bits * 0.25), 2.0));
        p *= towards * 2.0 - 1.0;
    }
    vec3 world = vec3(dot(aRow0.xyz, p), dot(aRow1.xyz, p), dot(aRow2.xyz, p)) + vec3(aRow0.w, aRow1.w, aRow2.w);
    gl_Position = uLightViewProjection * vec4(world, 1.0);
}
)";

// Empty because the pass has no colour target; rasterisation writes the depth by itself.
const char* const kShadowFragment = R"(
void main() {}
)";

// There is no model matrix: positions go straight through the view projection.
const char* const kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fades alpha with the interpolated corner's distance from (0, 0): full up to 0.6, half at 0.8 and
// gone from 1.0, where the fragment is discarded. A quad with corners at plus and minus 1
// therefore shows as a soft disc.
const char* const kBillboardFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

}  // namespace engine::gl_shaders
