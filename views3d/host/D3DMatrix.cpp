// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "D3DMatrix.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace D3D {

namespace {

// The row-vector matrix given by its rows.
D3DMatrix FromRows(const glm::vec4& r0, const glm::vec4& r1, const glm::vec4& r2, const glm::vec4& r3)
{
    D3DMatrix m;
    // m_gl is the transpose: GLM's column c holds row c of M.
    m.m_gl[0] = r0;
    m.m_gl[1] = r1;
    m.m_gl[2] = r2;
    m.m_gl[3] = r3;
    return m;
}

} // namespace

D3DMatrix Multiply(const D3DMatrix& a, const D3DMatrix& b)
{
    // (A B)^T = B^T A^T
    D3DMatrix m;
    m.m_gl = b.m_gl * a.m_gl;
    return m;
}

D3DMatrix Inverse(const D3DMatrix& m)
{
    D3DMatrix r;
    r.m_gl = glm::inverse(m.m_gl);
    return r;
}

D3DMatrix Translation(float x, float y, float z)
{
    return FromRows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1});
}

D3DMatrix RotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return FromRows({1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1});
}

D3DMatrix RotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return FromRows({c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1});
}

D3DMatrix RotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return FromRows({c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
}

D3DMatrix RotationYawPitchRoll(float yaw, float pitch, float roll)
{
    // The quaternion of roll about z, then pitch about x, then yaw about y,
    // each as the rotation matrices above apply it to row vectors.
    const glm::quat qRoll = glm::angleAxis(roll, glm::vec3(0, 0, 1));
    const glm::quat qPitch = glm::angleAxis(pitch, glm::vec3(1, 0, 0));
    const glm::quat qYaw = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    // Column-vector form: the first rotation stands on the right.
    const glm::quat q = qYaw * qPitch * qRoll;
    D3DMatrix m;
    // A row-vector rotation by +a about an axis is the column-vector rotation by +a
    // transposed twice: GLM's right-handed angleAxis(a) applied to columns equals
    // the left-handed clockwise rotation applied to rows, so the matrix carries over.
    m.m_gl = glm::mat4_cast(q);
    return m;
}

D3DMatrix LookAtLH(const glm::vec3& eye, const glm::vec3& at, const glm::vec3& up)
{
    const glm::vec3 z = glm::normalize(at - eye);
    const glm::vec3 x = glm::normalize(glm::cross(up, z));
    const glm::vec3 y = glm::cross(z, x);
    return FromRows({x.x, y.x, z.x, 0}, {x.y, y.y, z.y, 0}, {x.z, y.z, z.z, 0},
                    {-glm::dot(x, eye), -glm::dot(y, eye), -glm::dot(z, eye), 1});
}

D3DMatrix PerspectiveFovLH(float fovY, float aspect, float zn, float zf)
{
    const float yScale = 1.0f / std::tan(fovY / 2);
    const float xScale = yScale / aspect;
    const float q = zf / (zf - zn);
    return FromRows({xScale, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, q, 1}, {0, 0, -zn * q, 0});
}

glm::vec3 TransformCoord(const glm::vec3& p, const D3DMatrix& m)
{
    const glm::vec4 v = m.m_gl * glm::vec4(p, 1.0f);
    return glm::vec3(v) / v.w;
}

glm::vec3 TransformNormal(const glm::vec3& d, const D3DMatrix& m)
{
    return glm::vec3(m.m_gl * glm::vec4(d, 0.0f));
}

glm::mat4 ClipMatrix(const D3DMatrix& world, const D3DMatrix& view, const D3DMatrix& projection)
{
    // z' = 2 z - w takes depth 0 .. 1 to -1 .. 1; x, y and w stay.
    glm::mat4 depth(1.0f);
    depth[2][2] = 2.0f;
    depth[3][2] = -1.0f;
    return depth * Multiply(Multiply(world, view), projection).m_gl;
}

} // namespace D3D
