// Draws a Scene through a Camera into the current OpenGL framebuffer. Meshes
// are kept on the GPU between frames: the turned profile is re-meshed when
// its revision or the level of detail changes, the height field per tile
// when the tile's counter moves or its level changes, and a tile's
// overhangs when its counter or a neighbour's moves. The height field's
// tiles share one buffer per block of tiles, drawn with one call.
//
// Every call needs the context it was initialised in to be current.
#pragma once

#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/HeightFieldMesher.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverhangMesher.h"
#include "engine/render/TileCache.h"

namespace talvora::render {

// The key light: its direction turned `around` the view axis (degrees from
// the right, counter-clockwise) and raised `height` degrees towards the eye;
// brightness scales all light.
struct Light {
    double around = 122.5;
    double height = 49.5;
    double brightness = 1.0;

    bool operator==(const Light&) const = default;
};

// A section plane across world axis `axis` (0 X, 1 Y, 2 Z) at `position`:
// what lies on the other side of the kept one is cut away.
struct ClipPlane {
    int axis = 2;
    double position = 0;
    bool keepPositive = false;

    bool operator==(const ClipPlane&) const = default;
};

struct RenderOptions {
    Rgb background{0.93f, 0.94f, 0.96f};
    Light light;
    std::optional<ClipPlane> clip;
    Rgb sectionColor{0.85f, 0.36f, 0.24f};
    // Visible triangles the stock may use; detail is lowered to fit. It is
    // per view: views drawn side by side should share one frame's budget.
    std::size_t triangleBudget = 40000;
    // Largest deviation of the drawn stock from the true one, in pixels.
    double pixelTolerance = 0.75;
    // Part of the budget that material above undercut cavities may take
    // before it is drawn coarser.
    double overhangShare = 0.5;
    float transparentAlpha = 0.35f;
    // Tiles re-meshed per frame only because the wanted level changed.
    int levelChangesPerFrame = 8;
};

// The axes in X, Y, Z order, drawn unlit in these colours.
inline constexpr Rgb kAxisColours[3] = {{0.85f, 0.1f, 0.1f}, {0.1f, 0.6f, 0.1f}, {0.1f, 0.2f, 0.85f}};

struct FrameStats {
    std::size_t triangles = 0;
    std::size_t overhangTriangles = 0; // part of triangles
    int tilesDrawn = 0;
    int tilesMeshed = 0;
    int overhangTilesMeshed = 0;
    int pendingTiles = 0; // drawn at an older level, re-meshed in later frames
};

class SceneRenderer : protected QOpenGLExtraFunctions {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders; throws std::runtime_error when they do not build.
    void initialize();
    // Frees the GPU objects; the renderer can be initialised again.
    void release();
    void render(const Scene& scene, const Camera& camera);
    // Draws only the stock, opaque, so that the depth buffer holds the
    // stock's surface alone.
    void renderStock(const Scene& scene, const Camera& camera);

    RenderOptions& options() { return options_; }
    const FrameStats& lastFrame() const { return stats_; }
    // Renderers that draw the same scene share what its tiles are, measured
    // and meshed once for all of them.
    void shareTiles(std::shared_ptr<TileCache> cache) { tileCache_ = std::move(cache); }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    struct TileState {
        std::uint64_t revision = 0;
        LevelErrors errors{};
        Bounds bounds;
        TileExtent extent;
        int meshedLevel = -1;       // of the mesh in its block's buffer
        std::size_t firstIndex = 0; // in its block's buffer
        std::size_t coreIndices = 0;
        std::array<IndexRange, 4> sides{};
        Bounds overhangBounds;
        // Triangles of the overhangs per level, -1 until meshed at it.
        std::array<int, kCoarsestOverhangLevel + 1> overhangCounts = unknownCounts();
        int overhangLevel = -1; // of the mesh on the GPU
        GpuMesh overhangs;
        std::size_t overhangLedges = 0; // first index of the ledges

        static constexpr std::array<int, kCoarsestOverhangLevel + 1> unknownCounts()
        {
            std::array<int, kCoarsestOverhangLevel + 1> counts{};
            counts.fill(-1);
            return counts;
        }
        void overhangsChanged()
        {
            overhangCounts = unknownCounts();
            overhangLevel = -1;
        }
    };
    struct FieldKey {
        int nx = 0, ny = 0;
        double x0 = 0, y0 = 0, cell = 0;
        float floor = 0;
        bool operator==(const FieldKey&) const = default;
    };
    struct LatheKey {
        std::uint64_t revision = 0;
        LatheSection section = LatheSection::Whole;
        int segments = 0;
        double tolerance = 0;
        bool operator==(const LatheKey&) const = default;
    };

    void upload(GpuMesh& gpu, const Mesh& mesh);
    void destroy(GpuMesh& gpu);
    void draw(const GpuMesh& gpu, const Rgb& color, float alpha, const Vec3& offset = {});
    void setMaterial(const Rgb& color, float alpha, const Vec3& offset = {});
    void drawRange(const GpuMesh& gpu, std::size_t first, std::size_t count);
    void addRange(std::size_t first, std::size_t count);
    void drawRanges(const GpuMesh& gpu);
    std::size_t blockOf(std::size_t tile) const;
    void uploadBlock(const HeightField& field, std::size_t block);
    void drawStock(const Scene& scene, const Camera& camera, float alpha);
    void drawLathe(const Scene& scene, const Camera& camera, float alpha);
    void drawMill(const HeightField& field, const Camera& camera, const Rgb& color, float alpha);
    void updateTiles(const HeightField& field);
    void meshOverhangsOf(const HeightField& field, std::size_t tile, int level);
    int chooseOverhangLevel(const HeightField& field, const std::vector<std::size_t>& tiles, double pixelsPerMm);
    std::vector<int> chooseLevels(const std::vector<std::size_t>& visible, double pixelsPerMm,
                                  std::size_t budget) const;
    void drawAxes(const Scene& scene, const Camera& camera);
    void drawSectionCap(const Scene& scene, float alpha);
    void beginFrame(const Camera& camera);

    std::unique_ptr<QOpenGLShaderProgram> program_;
    RenderOptions options_;
    FrameStats stats_;

    std::optional<LatheKey> latheKey_;
    LatheStock latheMeshed_; // what the lathe meshes were made from
    GpuMesh latheSurface_, latheCut_;

    std::optional<FieldKey> fieldKey_;
    int tilesX_ = 0;
    std::vector<TileState> tiles_;
    // Blocks of up to kBlockTiles tiles of one row, so that tiles are drawn
    // in the same order as one by one; a block whose tile took another mesh
    // is uploaded again before the frame is drawn.
    static constexpr int kBlockTiles = 16;
    struct TileBlock {
        std::size_t firstTile = 0, tiles = 0;
        GpuMesh gpu;
        bool stale = false;
    };
    int blocksX_ = 0; // per row of tiles
    std::vector<TileBlock> blocks_;
    Mesh blockMesh_;
    // Index ranges of one draw call, in bytes from the buffer's start.
    std::vector<GLsizei> rangeCounts_;
    std::vector<const void*> rangeOffsets_;
    using MultiDrawElements = void(QOPENGLF_APIENTRYP)(GLenum, const GLsizei*, GLenum, const void* const*, GLsizei);
    MultiDrawElements multiDrawElements_ = nullptr;
    std::shared_ptr<TileCache> tileCache_ = std::make_shared<TileCache>();

    std::optional<Tool> toolShape_; // position and colour cleared
    MachineKind toolMachine_ = MachineKind::Mill;
    GpuMesh tool_;
    std::optional<Fixtures> fixtures_;
    GpuMesh fixturesGpu_;
    GpuMesh axes_;
    // The cut face of the stock, for the plane and the material it was made from.
    GpuMesh cap_;
    std::optional<ClipPlane> capPlane_;
    std::uint64_t capMaterial_ = 0;
    MachineKind capMachine_ = MachineKind::Mill;
};

} // namespace talvora::render
