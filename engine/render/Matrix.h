// A 4x4 matrix in the column-major order OpenGL takes.
#pragma once

#include <array>

#include "engine/core/Scene.h"

namespace talvora::render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const
    {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
    // Transforms a point (w = 1) and returns x, y, z after the divide.
    Vec3 transformPoint(const Vec3& p) const
    {
        double v[4];
        for (int i = 0; i < 4; ++i) v[i] = at(i, 0) * p.x + at(i, 1) * p.y + at(i, 2) * p.z + at(i, 3);
        return {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
    }
};

} // namespace talvora::render
