/*
 * Draws one frame of a machining scene with a single shader program: the stock (a turned profile
 * on the lathe, a tiled height field on the mill), its section cap, the fixtures, the tool and the
 * axes. Every frame starts in beginFrame, which binds the program and sets the camera, light and
 * clip uniforms that all later draws share. GPU meshes stay alive between frames, and each is
 * uploaded again only when the key it was built from changes. For the mill, updateTiles reads the
 * field's tile counters, the level choosers spend the triangle budget, meshes come from the shared
 * TileCache, uploadBlock packs them into per-block buffers, and addRange/drawRanges draw them.
 * initialize must run with the context current before any render, and release frees everything so
 * that initialize can run again.
 */
#include "engine/render/SceneRenderer.h"

#include <QOpenGLContext>
#include <algorithm>
#include <cmath>
#include <queue>
#include <stdexcept>

#include "engine/render/LatheFrame.h"
#include "engine/render/LatheMesher.h"
#include "engine/render/OverhangMesher.h"
#include "engine/render/SceneBounds.h"
#include "engine/render/SectionCap.h"
#include "engine/render/ShapeMesher.h"

namespace talvora::render {

namespace {

// Turns degrees into radians for the light angles; for example, 90 * kDegree is π/2.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Attribute slots bound in initialize before linking and used again by upload's
// glVertexAttribPointer, so the two must agree.
constexpr int kPosition = 0;
constexpr int kNormal = 1;

// offset moves a whole mesh in world space, so the tool is drawn where it stands without
// re-meshing. Normals are turned only by the view's rotation, never by the projection.
const char* kVertexShader = R"(
in vec3 position;
in vec3 normal;
uniform mat4 viewProjection;
uniform mat3 viewRotation;
uniform vec3 offset;
out vec3 eyeNormal;
out vec3 worldPosition;
void main() {
    eyeNormal = viewRotation * normal;
    worldPosition = position + offset;
    gl_Position = viewProjection * vec4(worldPosition, 1.0);
}
)";

// A key light (its direction in eye space, set by the user) and a light
// from the eye, so that faces turned towards the student stay readable from
// any side. Faces are lit on whichever side is seen. A section plane drops
// what lies on its far side.
const char* kFragmentShader = R"(
in vec3 eyeNormal;
in vec3 worldPosition;
uniform vec3 color;
uniform float alpha;
uniform int lit;
uniform vec3 keyLight;
uniform float brightness;
uniform int clipping;
uniform vec4 clipPlane;
out vec4 fragColor;
void main() {
    if (clipping == 1 && dot(vec4(worldPosition, 1.0), clipPlane) < 0.0) discard;
    if (lit == 0) {
        fragColor = vec4(color, alpha);
        return;
    }
    vec3 n = normalize(eyeNormal);
    if (n.z < 0.0) n = -n;
    float diffuse = max(dot(n, keyLight), 0.0);
    float head = n.z;
    float specular = pow(max(dot(n, normalize(keyLight + vec3(0.0, 0.0, 1.0))), 0.0), 40.0);
    vec3 c = (color * (0.22 + 0.50 * diffuse + 0.33 * head) + vec3(0.16 * specular)) * brightness;
    fragColor = vec4(min(c, vec3(1.0)), alpha);
}
)";

QByteArray shaderSource(const char* body)
{
    auto* ctx = QOpenGLContext::currentContext();
    QByteArray header = ctx && ctx->isOpenGLES() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    return header + body;
}

// Clears position and colour so that comparing against toolShape_ detects only a change of
// geometry. Moving or recolouring the tool keeps the uploaded mesh and goes through the offset and
// colour uniforms instead.
Tool shapeOf(const Tool& tool)
{
    Tool t = tool;
    t.position = {};
    t.color = {};
    return t;
}

// A tile is outside the view when all its corners fall beyond one side.
bool outsideView(const Bounds& b, const Mat4& viewProjection)
{
    // Invalid bounds count as outside, so tiles without material are skipped.
    if (!b.valid()) return true;
    // Counts corners beyond the left, right, bottom and top clip edges. Depth is not tested, so
    // boxes before the near plane or past the far plane are not culled here.
    int outside[4] = {0, 0, 0, 0};
    // The three low bits of i pick min or max per axis; for example, i = 5 (binary 101) gives
    // (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i) {
        Vec3 p = viewProjection.transformPoint(
            {(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z});
        outside[0] += p.x < -1;
        outside[1] += p.x > 1;
        outside[2] += p.y < -1;
        outside[3] += p.y > 1;
    }
    // A box whose corners straddle two sides can pass even though none of it shows, so the test
    // errs towards drawing.
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

} // namespace

SceneRenderer::SceneRenderer() = default;

// GPU objects need the context; owners call release() while it is current.
SceneRenderer::~SceneRenderer() = default;

// Must be called with the target context current; the shaders get the header that fits that
// context.
void SceneRenderer::initialize()
{
    initializeOpenGLFunctions();
    program_ = std::make_unique<QOpenGLShaderProgram>();
    if (!program_->addShaderFromSourceCode(QOpenGLShader::Vertex, shaderSource(kVertexShader)) ||
        !program_->addShaderFromSourceCode(QOpenGLShader::Fragment, shaderSource(kFragmentShader))) {
        throw std::runtime_error("shader compilation failed: " + program_->log().toStdString());
    }
    // Attribute locations take effect only at link time, so they are bound before link().
    program_->bindAttributeLocation("position", kPosition);
    program_->bindAttributeLocation("normal", kNormal);
    if (!program_->link()) throw std::runtime_error("shader link failed: " + program_->log().toStdString());
    // Desktop OpenGL has it since 1.4; OpenGL ES only as an extension.
    auto* context = QOpenGLContext::currentContext();
    // The pointer may come back null; drawRanges then issues one glDrawElements per range.
    multiDrawElements_ = reinterpret_cast<MultiDrawElements>(
        context->getProcAddress(context->isOpenGLES() ? "glMultiDrawElementsEXT" : "glMultiDrawElements"));
}

// Does nothing if initialize never ran.
void SceneRenderer::release()
{
    if (!program_) return;
    destroy(latheSurface_);
    destroy(latheCut_);
    for (auto& t : tiles_) destroy(t.overhangs);
    tiles_.clear();
    for (auto& b : blocks_) destroy(b.gpu);
    blocks_.clear();
    destroy(tool_);
    destroy(fixturesGpu_);
    destroy(axes_);
    destroy(cap_);
    // The cache keys are cleared along with the buffers. A key left in place would make the next
    // frame skip the upload into a GpuMesh that destroy has already zeroed.
    capPlane_.reset();
    latheKey_.reset();
    fieldKey_.reset();
    toolShape_.reset();
    fixtures_.reset();
    program_.reset();
}

// On first use, creates the VAO and both buffers and records the layout: position at byte 0,
// normal at byte 12, stride sizeof(Vertex). The element buffer binding is stored in the VAO, so
// rebinding the VAO is enough for the indices; the array buffer has to be bound again.
void SceneRenderer::upload(GpuMesh& gpu, const Mesh& mesh)
{
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // Unbinding the VAO keeps later element-buffer binds from changing this mesh's state.
    glBindVertexArray(0);
    // count is in indices, not triangles; a single triangle gives 3.
    gpu.count = int(mesh.indices.size());
}

// Zeroes the GpuMesh so that vao == 0 means "nothing uploaded". Draws then skip it and upload
// recreates it, and a second call does nothing.
void SceneRenderer::destroy(GpuMesh& gpu)
{
    if (gpu.vao) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    gpu = {};
}

// Sets uniforms on the bound program, so beginFrame must have run this frame.
void SceneRenderer::setMaterial(const Rgb& color, float alpha, const Vec3& offset)
{
    program_->setUniformValue("color", color.r, color.g, color.b);
    program_->setUniformValue("alpha", alpha);
    program_->setUniformValue("offset", float(offset.x), float(offset.y), float(offset.z));
}

// first and count are in indices; the byte offset is first * 4, so first = 300 starts at byte
// 1200.
void SceneRenderer::drawRange(const GpuMesh& gpu, std::size_t first, std::size_t count)
{
    if (!gpu.vao || count == 0) return;
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    stats_.triangles += count / 3;
}

// Ranges that follow one another become one.
void SceneRenderer::addRange(std::size_t first, std::size_t count)
{
    // Empty ranges are dropped, so no count in the list is ever zero.
    if (count == 0) return;
    const auto offset = reinterpret_cast<const void*>(first * sizeof(std::uint32_t));
    // Merges when the last range ends exactly where this one begins. For example, a range at first
    // 0 with count 600 ends at byte 2400, and a new range at first 600 makes the count 1200.
    if (!rangeCounts_.empty() &&
        static_cast<const char*>(rangeOffsets_.back()) + std::size_t(rangeCounts_.back()) * sizeof(std::uint32_t) ==
            offset) {
        rangeCounts_.back() += GLsizei(count);
        return;
    }
    rangeCounts_.push_back(GLsizei(count));
    rangeOffsets_.push_back(offset);
}

// Draws everything collected for one buffer in a single call when multi-draw is available.
void SceneRenderer::drawRanges(const GpuMesh& gpu)
{
    if (gpu.vao && !rangeCounts_.empty()) {
        glBindVertexArray(gpu.vao);
        if (multiDrawElements_) {
            multiDrawElements_(GL_TRIANGLES, rangeCounts_.data(), GL_UNSIGNED_INT, rangeOffsets_.data(),
                               GLsizei(rangeCounts_.size()));
        } else {
            for (std::size_t k = 0; k < rangeCounts_.size(); ++k)
                glDrawElements(GL_TRIANGLES, rangeCounts_[k], GL_UNSIGNED_INT, rangeOffsets_[k]);
        }
        for (GLsizei count : rangeCounts_) stats_.triangles += std::size_t(count) / 3;
    }
    // The lists are cleared even when nothing was drawn, so one block's ranges never carry over to
    // the next block's buffer.
    rangeCounts_.clear();
    rangeOffsets_.clear();
}

void SceneRenderer::draw(const GpuMesh& gpu, const Rgb& color, float alpha, const Vec3& offset)
{
    setMaterial(color, alpha, offset);
    drawRange(gpu, 0, std::size_t(gpu.count));
}

// Throws if initialize has not run. It resets the frame statistics and the depth, blend and cull
// state that every draw relies on.
void SceneRenderer::beginFrame(const Camera& camera)
{
    if (!program_) throw std::logic_error("SceneRenderer::render before initialize");
    stats_ = {};
    glViewport(0, 0, camera.width(), camera.height());
    glClearColor(options_.background.r, options_.background.g, options_.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a later draw at equal depth win, which the polygon offset on ledges depends on.
    glDepthFunc(GL_LEQUAL);
    // Culling stays off because the fragment shader lights whichever side is seen, and cut stock
    // shows its inside.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    program_->bind();
    Mat4 vp = camera.viewProjection();
    Mat4 view = camera.viewMatrix();
    // Takes the view matrix's upper-left 3x3 in column-major order, as glUniformMatrix3fv expects
    // without transposing.
    float rotation[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) rotation[c * 3 + r] = view.at(r, c);
    glUniformMatrix4fv(program_->uniformLocation("viewProjection"), 1, GL_FALSE, vp.data());
    glUniformMatrix3fv(program_->uniformLocation("viewRotation"), 1, GL_FALSE, rotation);
    program_->setUniformValue("lit", 1);
    // around turns in the eye's xy plane and height lifts towards +z, the eye. For example, around
    // 0 and height 0 give (1, 0, 0); height 90 gives (0, 0, 1).
    const double around = options_.light.around * kDegree, height = options_.light.height * kDegree;
    program_->setUniformValue("keyLight", float(std::cos(height) * std::cos(around)),
                              float(std::cos(height) * std::sin(around)), float(std::sin(height)));
    program_->setUniformValue("brightness", float(options_.light.brightness));
    program_->setUniformValue("clipping", options_.clip ? 1 : 0);
    if (options_.clip) {
        // Kept where dot((x, y, z, 1), plane) >= 0.
        float plane[4] = {0, 0, 0, 0};
        const float sign = options_.clip->keepPositive ? 1.0f : -1.0f;
        // The axis is clamped to 0..2 so the index stays inside the plane array.
        plane[std::clamp(options_.clip->axis, 0, 2)] = sign;
        // For example, axis 2, position 10 and keepPositive give (0, 0, 1, -10), which keeps z >=
        // 10. Without keepPositive the plane is (0, 0, -1, 10), which keeps z <= 10.
        plane[3] = -sign * float(options_.clip->position);
        program_->setUniformValue("clipPlane", plane[0], plane[1], plane[2], plane[3]);
    }
}

// Leaves out fixtures, tool and axes, and draws opaque even when the scene asks for transparent
// stock.
void SceneRenderer::renderStock(const Scene& scene, const Camera& camera)
{
    beginFrame(camera);
    drawStock(scene, camera, 1.0f);
    drawSectionCap(scene, 1.0f);
    glBindVertexArray(0);
    program_->release();
}

// Opaque stock comes first, then fixtures and tool, then see-through stock, then the axes on top.
void SceneRenderer::render(const Scene& scene, const Camera& camera)
{
    beginFrame(camera);
    if (!scene.transparentStock) {
        drawStock(scene, camera, 1.0f);
        drawSectionCap(scene, 1.0f);
    }

    // Fixtures are re-meshed only when their content differs from what was last uploaded.
    if (!fixtures_ || !(*fixtures_ == scene.fixtures)) {
        upload(fixturesGpu_, fixturesMesh(scene.fixtures, scene.machine));
        fixtures_ = scene.fixtures;
    }
    draw(fixturesGpu_, scene.fixtureColor, 1.0f);

    // The tool is skipped when its kind is None; its uploaded mesh is kept for later frames.
    if (scene.tool.kind != ToolKind::None) {
        Tool shape = shapeOf(scene.tool);
        if (!toolShape_ || !(*toolShape_ == shape) || toolMachine_ != scene.machine) {
            upload(tool_, toolMesh(scene.tool, scene.machine));
            toolShape_ = shape;
            toolMachine_ = scene.machine;
        }
        draw(tool_, scene.tool.color, 1.0f, toolWorldPosition(scene.tool, scene.machine));
    }

    if (scene.transparentStock) {
        // See-through stock goes last so what is behind it is already drawn.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth writes are off so that stock behind stock still blends in. The depth test stays
        // on, so fixtures and tool still hide what lies behind them.
        glDepthMask(GL_FALSE);
        drawStock(scene, camera, options_.transparentAlpha);
        drawSectionCap(scene, options_.transparentAlpha);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    if (scene.axes.visible) drawAxes(scene, camera);
    glBindVertexArray(0);
    program_->release();
}

void SceneRenderer::drawSectionCap(const Scene& scene, float alpha)
{
    // No cap is drawn without a section plane.
    if (!options_.clip) return;
    std::uint64_t material = scene.machine == MachineKind::Lathe ? scene.lathe.revision : 0;
    if (scene.machine == MachineKind::Mill) {
        // The mill key mixes the grid size with every tile counter, so any carved tile rebuilds
        // the cap. For example, nx 200 and ny 100 start from 200 * 1000003 + 100.
        material = std::uint64_t(scene.mill.nx) * 1000003u + std::uint64_t(scene.mill.ny);
        for (std::uint64_t r : scene.mill.tileRevision) material = material * 31 + r;
    }
    // The cap is rebuilt when the plane, the material key or the machine changes.
    if (capPlane_ != options_.clip || capMaterial_ != material || capMachine_ != scene.machine) {
        upload(cap_, scene.machine == MachineKind::Lathe ? latheSectionCap(scene.lathe, *options_.clip)
                                                         : millSectionCap(scene.mill, *options_.clip));
        capPlane_ = options_.clip;
        capMaterial_ = material;
        capMachine_ = scene.machine;
    }
    draw(cap_, options_.sectionColor, alpha);
}

void SceneRenderer::drawStock(const Scene& scene, const Camera& camera, float alpha)
{
    if (scene.machine == MachineKind::Lathe)
        drawLathe(scene, camera, alpha);
    else
        drawMill(scene.mill, camera, scene.stockColor, alpha);
}

void SceneRenderer::drawLathe(const Scene& scene, const Camera& camera, float alpha)
{
    // rMax, the largest radius over all profile points, decides how many segments go around the
    // axis.
    const double ppm = camera.pixelsPerMm();
    double rMax = 0;
    for (const auto& poly : scene.lathe.polygons)
        for (const auto& p : poly) rMax = std::max(rMax, p.r);
    // Detail follows the scale in powers of two so zooming re-meshes rarely.
    double tolerance = options_.pixelTolerance / ppm;
    // Rounds the tolerance down to a power of two, no smaller than 1e-4 mm. For example, 0.75 px
    // at 4 px/mm is 0.1875 mm, which rounds to 0.125 mm. Zooming to 5 px/mm gives 0.15 mm, still
    // 0.125 mm, so nothing is re-meshed.
    tolerance = std::exp2(std::floor(std::log2(std::max(tolerance, 1e-4))));
    LatheKey key{scene.lathe.revision, scene.section, latheSegmentsFor(rMax, ppm, options_.pixelTolerance), tolerance};
    // The revision says when the engine changed the profile; the content
    // check catches a new job whose counter happens to match.
    const bool sameStock =
        latheKey_ && latheMeshed_.polygons == scene.lathe.polygons && latheMeshed_.threads == scene.lathe.threads;
    if (!latheKey_ || !(*latheKey_ == key) || !sameStock) {
        // The mesher gets half the key's tolerance.
        LatheMeshes meshes = meshLatheStock(scene.lathe, {key.segments, key.tolerance / 2, key.section});
        upload(latheSurface_, meshes.surface);
        upload(latheCut_, meshes.cut);
        latheKey_ = key;
        // Kept whole so the next frame can compare content, not only the revision.
        latheMeshed_ = scene.lathe;
    }
    draw(latheSurface_, scene.stockColor, alpha);
    draw(latheCut_, options_.sectionColor, alpha);
}

void SceneRenderer::updateTiles(const HeightField& field)
{
    // Only the grid's geometry is in the key. When it changes, every tile and block GPU mesh is
    // freed and the arrays are rebuilt.
    FieldKey key{field.nx, field.ny, field.x0, field.y0, field.cell, field.floor};
    if (!fieldKey_ || !(*fieldKey_ == key)) {
        for (auto& t : tiles_) destroy(t.overhangs);
        for (auto& b : blocks_) destroy(b.gpu);
        tilesX_ = field.tilesX();
        tiles_.assign(std::size_t(field.tilesX()) * std::size_t(field.tilesY()), TileState{});
        // Blocks per row, rounded up. For example, 40 tiles across gives 3 blocks starting at
        // tiles 0, 16 and 32, the last one holding 8.
        blocksX_ = (tilesX_ + kBlockTiles - 1) / kBlockTiles;
        blocks_.assign(std::size_t(blocksX_) * std::size_t(field.tilesY()), TileBlock{});
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            const int tx = int(b) % blocksX_ * kBlockTiles;
            blocks_[b].firstTile = b / std::size_t(blocksX_) * std::size_t(tilesX_) + std::size_t(tx);
            blocks_[b].tiles = std::size_t(std::min(kBlockTiles, tilesX_ - tx));
        }
        fieldKey_ = key;
    }
    // Runs after the resize, so a field whose counters do not match its size throws before any
    // tile is read.
    if (field.tileRevision.size() != tiles_.size() || field.overhangs.size() != tiles_.size() ||
        field.top.size() != std::size_t(field.nx) * field.ny)
        throw std::invalid_argument("height field: tile counters or columns do not match its size");
    const int tilesY = int(tiles_.size()) / tilesX_;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        TileState& t = tiles_[i];
        std::uint64_t revision = field.tileRevision[i];
        // Tiles whose counter has not moved keep everything they had.
        if (t.revision == revision) continue;
        int tx = int(i) % tilesX_, ty = int(i) / tilesX_;
        const TileCache::Tile& measured = tileCache_->tile(field, i);
        t.extent = measured.extent;
        t.errors = measured.errors;
        t.bounds = measured.bounds;
        t.overhangBounds = measured.overhangBounds;
        // A tile that no longer has overhangs drops its overhang mesh.
        if (!t.overhangBounds.valid()) destroy(t.overhangs);
        t.revision = revision;
        // A meshed level of -1 leaves the tile out of its block's buffer until drawMill meshes it
        // again.
        t.meshedLevel = -1;
        // Overhang sides depend on the columns across the tile's edges.
        t.overhangsChanged();
        // The four edge neighbours; those off the grid are skipped.
        const int across[4][2] = {{tx - 1, ty}, {tx + 1, ty}, {tx, ty - 1}, {tx, ty + 1}};
        for (auto [ax, ay] : across)
            if (ax >= 0 && ay >= 0 && ax < tilesX_ && ay < tilesY)
                tiles_[std::size_t(ay) * tilesX_ + ax].overhangsChanged();
    }
}

void SceneRenderer::meshOverhangsOf(const HeightField& field, std::size_t tile, int level)
{
    TileState& t = tiles_[tile];
    // Does nothing if the GPU already holds this level.
    if (t.overhangLevel == level) return;
    OverhangMesh meshed = meshOverhangs(field, int(tile) % tilesX_, int(tile) / tilesX_, level);
    // An empty result frees the GPU mesh, so drawRange skips it.
    if (meshed.mesh.empty())
        destroy(t.overhangs);
    else
        upload(t.overhangs, meshed.mesh);
    // Indices before this point are always drawn; those from here on are the ledges, drawn only
    // when opaque.
    t.overhangLedges = meshed.ledgeIndices;
    // The stored count lets chooseOverhangLevel reuse it without meshing again.
    t.overhangCounts[std::size_t(level)] = int(meshed.mesh.triangleCount());
    t.overhangLevel = level;
    ++stats_.overhangTilesMeshed;
}

// One level for all overhangs in view, so that neighbouring tiles meet: the
// finest whose blocks are still about a pixel, made coarser while the
// overhangs take more than their share of the budget. Counts are kept per
// tile and level, so a settled view meshes nothing.
int SceneRenderer::chooseOverhangLevel(const HeightField& field, const std::vector<std::size_t>& tiles,
                                       double pixelsPerMm)
{
    int level = 0;
    // Coarsens while a block of 2^(level+1) cells stays within twice the pixel tolerance. For
    // example, with 0.1 mm cells, 2 px/mm and tolerance 0.75: level 0 gives 0.4 px and level 1
    // gives 0.8 px, both within 1.5, while level 2 gives 1.6 px, so level 2 is chosen.
    while (level < kCoarsestOverhangLevel && (2 << level) * field.cell * pixelsPerMm <= 2 * options_.pixelTolerance)
        ++level;
    // With the default options this is 0.5 × 40000 = 20000 triangles.
    const double share = options_.overhangShare * double(options_.triangleBudget);
    for (;; ++level) {
        double total = 0;
        for (std::size_t i : tiles) {
            // Measuring a level meshes it, so each tile's GPU mesh is left at the last level
            // tried.
            if (tiles_[i].overhangCounts[std::size_t(level)] < 0) meshOverhangsOf(field, i, level);
            total += tiles_[i].overhangCounts[std::size_t(level)];
        }
        // The coarsest level is returned even when it is still over the share.
        if (total <= share || level == kCoarsestOverhangLevel) return level;
    }
}

void SceneRenderer::drawMill(const HeightField& field, const Camera& camera, const Rgb& color, float alpha)
{
    // A field with fewer than 2 columns in either direction has no surface to mesh.
    if (field.nx < 2 || field.ny < 2) return;
    updateTiles(field);
    const Mat4 vp = camera.viewProjection();

    // Overhangs choose their level first; the ground gets what is left of
    // the budget.
    std::vector<std::size_t> visible, overhangs;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const TileState& t = tiles_[i];
        // Ground and overhangs are culled separately because their bounds differ.
        if (!t.extent.empty() && !outsideView(t.bounds, vp)) visible.push_back(i);
        if (t.overhangBounds.valid() && !outsideView(t.overhangBounds, vp)) overhangs.push_back(i);
    }
    std::size_t overhangTriangles = 0;
    if (!overhangs.empty()) {
        const int overhangLevel = chooseOverhangLevel(field, overhangs, camera.pixelsPerMm());
        for (std::size_t i : overhangs) {
            meshOverhangsOf(field, i, overhangLevel);
            overhangTriangles += std::size_t(tiles_[i].overhangs.count) / 3;
        }
    }
    // The ground gets what the overhangs left, never less than zero. For example, a 40000 budget
    // with 25000 overhang triangles leaves 15000.
    const std::size_t budget =
        options_.triangleBudget > overhangTriangles ? options_.triangleBudget - overhangTriangles : 0;
    const std::vector<int> level = chooseLevels(visible, camera.pixelsPerMm(), budget);
    // Levels as drawn this frame; -1 for tiles not drawn. A tile whose
    // columns changed is always meshed again; a tile that only wants another
    // level waits when this frame already re-meshed enough of those, so a
    // zoom spreads its work over a few frames instead of stalling one.
    std::vector<int> drawnLevel(tiles_.size(), -1);
    int levelChanges = 0;
    for (std::size_t i : visible) {
        const TileState& t = tiles_[i];
        // A tile with no mesh (meshedLevel -1) always takes its wanted level. For example, with a
        // limit of 8 and 20 tiles that only want a new level, the first 8 in visible order change
        // and the other 12 keep their old mesh and count as pending.
        const bool onlyLevel = t.meshedLevel >= 0 && t.meshedLevel != level[i];
        if (onlyLevel && levelChanges >= options_.levelChangesPerFrame) {
            drawnLevel[i] = t.meshedLevel;
            continue;
        }
        levelChanges += onlyLevel;
        drawnLevel[i] = level[i];
    }
    const int tilesY = int(tiles_.size()) / tilesX_;
    // Tiles off the grid or not drawn give -1, which never equals a drawn level, so sides on the
    // border or facing an undrawn tile always draw their skirts.
    auto neighbourLevel = [&](int tx, int ty) {
        if (tx < 0 || ty < 0 || tx >= tilesX_ || ty >= tilesY) return -1;
        return drawnLevel[std::size_t(ty) * tilesX_ + tx];
    };

    setMaterial(color, alpha);
    for (std::size_t i : overhangs) {
        const TileState& t = tiles_[i];
        drawRange(t.overhangs, 0, t.overhangLedges);
        stats_.overhangTriangles += t.overhangLedges / 3;
    }
    if (alpha >= 1.0f) {
        // Ledges lie in the ground's top where its mesh is fine enough: set
        // back a little, they show only in the groove and never fight the
        // ground's own shading.
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes ledges slightly deeper so that, under LEQUAL, the ground wins where both lie at
        // the same depth.
        glPolygonOffset(1, 1);
        for (std::size_t i : overhangs) {
            const TileState& t = tiles_[i];
            const std::size_t ledges = std::size_t(t.overhangs.count) - t.overhangLedges;
            drawRange(t.overhangs, t.overhangLedges, ledges);
            stats_.overhangTriangles += ledges / 3;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    for (std::size_t i : visible) {
        TileState& t = tiles_[i];
        // Only tiles whose drawn level differs from their meshed one take a new mesh, and each
        // such tile marks its block for upload.
        if (t.meshedLevel == drawnLevel[i]) continue;
        const TileMesh& mesh = tileCache_->mesh(field, i, drawnLevel[i]);
        t.coreIndices = mesh.coreIndices;
        t.sides = mesh.sides;
        t.meshedLevel = drawnLevel[i];
        blocks_[blockOf(i)].stale = true;
        ++stats_.tilesMeshed;
    }
    // Each stale block is uploaded once, however many of its tiles changed.
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        if (blocks_[b].stale) uploadBlock(field, b);

    for (const TileBlock& block : blocks_) {
        for (std::size_t i = block.firstTile; i < block.firstTile + block.tiles; ++i) {
            const int drawn = drawnLevel[i];
            if (drawn < 0) continue;
            const TileState& t = tiles_[i];
            const int tx = int(i) % tilesX_, ty = int(i) / tilesX_;
            // firstIndex was set by uploadBlock, and side offsets are relative to it; a side
            // stored right after the core merges with it in addRange.
            addRange(t.firstIndex, t.coreIndices);
            // A side's skirts only matter against a neighbour at another level.
            const int across[4] = {neighbourLevel(tx, ty - 1), neighbourLevel(tx + 1, ty), neighbourLevel(tx, ty + 1),
                                   neighbourLevel(tx - 1, ty)};
            for (int k = 0; k < 4; ++k)
                if (across[k] != drawn) addRange(t.firstIndex + t.sides[k].first, t.sides[k].count);
            ++stats_.tilesDrawn;
            // Counts tiles drawn at an older level because of the per-frame limit.
            stats_.pendingTiles += drawn != level[i];
        }
        drawRanges(block.gpu);
    }
}

std::size_t SceneRenderer::blockOf(std::size_t tile) const
{
    // For example, with 40 tiles across and 3 blocks per row, tile 57 is tx 17, ty 1, which gives
    // block 3 + 1 = 4.
    const int tx = int(tile) % tilesX_, ty = int(tile) / tilesX_;
    return std::size_t(ty) * std::size_t(blocksX_) + std::size_t(tx / kBlockTiles);
}

// The block's buffer holds the meshes of its tiles that have one, one after
// the other; a tile whose columns changed since it was meshed is left out
// until it is meshed again.
void SceneRenderer::uploadBlock(const HeightField& field, std::size_t block)
{
    // The scratch mesh is reused across calls and cleared first, so only this block's tiles go in.
    blockMesh_.clear();
    TileBlock& b = blocks_[block];
    for (std::size_t i = b.firstTile; i < b.firstTile + b.tiles; ++i) {
        TileState& t = tiles_[i];
        if (t.meshedLevel < 0) continue;
        // Counts the indices before this tile; if the first tile holds 600 indices, the second
        // starts at 600.
        t.firstIndex = blockMesh_.indices.size();
        blockMesh_.append(tileCache_->mesh(field, i, t.meshedLevel).mesh);
    }
    upload(b.gpu, blockMesh_);
    b.stale = false;
}

// Every visible tile starts at its coarsest level; the tile that strays most
// on screen is refined one level at a time (coarser tiles first on ties)
// until all are within tolerance or the triangle budget is spent.
std::vector<int> SceneRenderer::chooseLevels(const std::vector<std::size_t>& visible, double pixelsPerMm,
                                             std::size_t budget) const
{
    // Tiles outside the visible list stay at the coarsest level; drawMill never draws them,
    // because their drawn level stays -1.
    std::vector<int> level(tiles_.size(), kCoarsestLevel);
    struct Candidate {
        double pixels;
        int level;
        std::size_t tile;
        // priority_queue pops the largest first: the biggest screen error, and on equal errors the
        // higher (coarser) level.
        bool operator<(const Candidate& o) const { return pixels != o.pixels ? pixels < o.pixels : level < o.level; }
    };
    std::priority_queue<Candidate> queue;
    std::size_t triangles = 0;
    for (std::size_t i : visible) {
        // The coarsest estimates of all visible tiles are counted first, and this alone may
        // already exceed the budget; in that case no tile is refined.
        triangles += tileTriangleEstimate(tiles_[i].extent, kCoarsestLevel);
        double pixels = tiles_[i].errors[kCoarsestLevel] * pixelsPerMm;
        if (pixels > options_.pixelTolerance) queue.push({pixels, kCoarsestLevel, i});
    }
    while (!queue.empty()) {
        Candidate c = queue.top();
        queue.pop();
        const TileState& t = tiles_[c.tile];
        std::size_t extra = tileTriangleEstimate(t.extent, c.level - 1) - tileTriangleEstimate(t.extent, c.level);
        // A refinement that does not fit is dropped, but cheaper candidates later in the queue may
        // still fit.
        if (triangles + extra > budget) continue;
        triangles += extra;
        level[c.tile] = c.level - 1;
        double pixels = t.errors[c.level - 1] * pixelsPerMm;
        // Stops at level 0 or once the tile's error is within tolerance.
        if (c.level - 1 > 0 && pixels > options_.pixelTolerance) queue.push({pixels, c.level - 1, c.tile});
    }
    return level;
}

// The strokes of the axis letters in a unit box (x right, y up).
namespace {
// One straight stroke of a letter, given by its two endpoints in the unit box.
struct Stroke {
    float x0, y0, x1, y1;
};
// X is two diagonals; Y is two strokes meeting at the centre plus a stem; Z is a top bar, a
// diagonal and a bottom bar.
const std::vector<Stroke> kLetters[3] = {
    {{0, 0, 1, 1}, {0, 1, 1, 0}},
    {{0, 1, 0.5f, 0.5f}, {1, 1, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0}},
    {{0, 1, 1, 1}, {1, 1, 0, 0}, {0, 0, 1, 0}},
};
} // namespace

// Rebuilds and uploads each axis's mesh every frame into the single axes_ buffer, drawing each one
// before the next overwrites it.
void SceneRenderer::drawAxes(const Scene& scene, const Camera& camera)
{
    const auto& a = scene.axes;
    Vec3 dirs[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Axes stay in front of the part and whole, whatever a section plane cuts.
    glDisable(GL_DEPTH_TEST);
    program_->setUniformValue("lit", 0);
    program_->setUniformValue("clipping", 0);
    // Arrows as thin boxes, letters as strokes in the view plane, both sized
    // in pixels so they read at any zoom.
    const double pixel = 1 / camera.pixelsPerMm();
    const double thick = 1.5 * pixel;
    const Mat4 view = camera.viewMatrix();
    // The view matrix's rows give the camera's right, up and back directions in world space.
    const Vec3 right{view.at(0, 0), view.at(0, 1), view.at(0, 2)};
    const Vec3 up{view.at(1, 0), view.at(1, 1), view.at(1, 2)};
    const Vec3 back{view.at(2, 0), view.at(2, 1), view.at(2, 2)};
    const bool lathe = scene.machine == MachineKind::Lathe;
    // On the lathe, the origin and the axis directions are mapped from machine coordinates into
    // world coordinates.
    const Vec3 origin = lathe ? latheMachineToWorld(a.origin) : a.origin;
    for (int i = 0; i < 3; ++i) {
        Mesh m;
        Vec3 d = lathe ? latheMachineToWorld(dirs[i]) : dirs[i];
        Vec3 end = origin + d * a.length;
        // The arrow is the box spanning origin to end, padded by thick on every side.
        Vec3 lo{std::min(origin.x, end.x) - thick, std::min(origin.y, end.y) - thick,
                std::min(origin.z, end.z) - thick};
        Vec3 hi{std::max(origin.x, end.x) + thick, std::max(origin.y, end.y) + thick,
                std::max(origin.z, end.z) + thick};
        addBox(m, lo, hi);
        // The letter beyond the arrow's end, 12 pixels high, off the arrow's
        // line on screen.
        const double size = 12 * pixel;
        Vec3 onScreen = right * dot(d, right) + up * dot(d, up);
        // When an axis points almost at the eye (its on-screen length is at most 0.2), the letter
        // is put to the right instead.
        Vec3 away = length(onScreen) > 0.2 ? normalized(onScreen) : right;
        // The letter's centre sits 10 px plus half a letter past the arrow's end; subtracting half
        // a letter along right and up moves to its lower-left corner.
        Vec3 corner = end + away * (10 * pixel + 0.5 * size) - right * (0.5 * size) - up * (0.5 * size);
        for (const Stroke& st : kLetters[i]) {
            // Letters are 0.8 times as wide as they are high.
            Vec3 p = corner + right * (st.x0 * size * 0.8) + up * (st.y0 * size);
            Vec3 q = corner + right * (st.x1 * size * 0.8) + up * (st.y1 * size);
            // Each stroke is widened in the view plane by thick on each side, 3 px in all.
            Vec3 side = normalized(cross(q - p, back)) * thick;
            m.flatQuad(p - side, q - side, q + side, p + side);
        }
        upload(axes_, m);
        draw(axes_, kAxisColours[i], 1.0f);
    }
    // Restores the lit, clipping and depth-test state that beginFrame set, for any draws that
    // follow.
    program_->setUniformValue("lit", 1);
    program_->setUniformValue("clipping", options_.clip ? 1 : 0);
    glEnable(GL_DEPTH_TEST);
}

} // namespace talvora::render
