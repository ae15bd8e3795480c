// Triangle meshes as the renderer uploads them: interleaved position and
// normal, 32-bit indices.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"

namespace talvora::render {

// Six floats per vertex, position then normal; add narrows the double coordinates of Vec3 into
// them.
struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Counts whole triangles; triangle adds indices three at a time and quad adds them six at a
    // time.
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    void clear()
    {
        vertices.clear();
        indices.clear();
    }

    // Returns the new vertex's index, which triangle and quad take, so several add calls in a row
    // give consecutive indices i, i + 1 and so on.
    std::uint32_t add(const Vec3& p, const Vec3& n)
    {
        vertices.push_back({float(p.x), float(p.y), float(p.z), float(n.x), float(n.y), float(n.z)});
        return std::uint32_t(vertices.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Quad a-b-c-d in order around its edge.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        // Splits the quad along the diagonal a-c into a-b-c and a-c-d, and both keep the quad's
        // winding.
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    // A flat quad with its own vertices and the normal of its plane.
    void flatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    void flatTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void append(const Mesh& other);
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalized(const Vec3& a)
{
    double l = length(a);
    // A zero vector, as from a degenerate face, yields +z instead of a division by zero.
    return l > 0 ? a * (1.0 / l) : Vec3{0, 0, 1};
}

inline void Mesh::flatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d)
{
    // The cross product of the two diagonals is perpendicular to a planar quad and follows its
    // winding. For the unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0) it is (1,1,0) x (-1,1,0) =
    // (0,0,2), which normalizes to (0,0,1).
    Vec3 n = normalized(cross(c - a, d - b));
    std::uint32_t i = add(a, n);
    add(b, n);
    add(c, n);
    add(d, n);
    quad(i, i + 1, i + 2, i + 3);
}

inline void Mesh::flatTriangle(const Vec3& a, const Vec3& b, const Vec3& c)
{
    Vec3 n = normalized(cross(b - a, c - a));
    std::uint32_t i = add(a, n);
    add(b, n);
    add(c, n);
    triangle(i, i + 1, i + 2);
}

inline void Mesh::append(const Mesh& other)
{
    // This offset is taken before the insert and shifts the other mesh's indices onto its copied
    // vertices: with 10 vertices here, its index 2 becomes 12.
    auto base = std::uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (auto i : other.indices) indices.push_back(base + i);
}

} // namespace talvora::render
