// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 3D maths in the conventions of the 3D windows: row vectors (v' = v M),
// left-handed coordinates, depth 0 .. 1 after projection.  A D3DMatrix holds
// the row-vector matrix M; every product below reads in the order the
// transforms apply (A x B: first A, then B).  GLM does the arithmetic; this
// file is the one place that knows how the two conventions meet.
#pragma once

#include <glm/glm.hpp>

struct D3DMatrix {
    // Column-vector form of M, i.e. its transpose: GLM's convention.
    glm::mat4 m_gl{1.0f};

    // Element of M in row r, column c (0 .. 3).
    float At(int r, int c) const { return m_gl[r][c]; }
    static D3DMatrix Identity() { return {}; }
};

namespace D3D {

// A x B: first A, then B (v (A B)).
D3DMatrix Multiply(const D3DMatrix& a, const D3DMatrix& b);
D3DMatrix Inverse(const D3DMatrix& m);
D3DMatrix Translation(float x, float y, float z);
inline D3DMatrix Translation(const glm::vec3& t) { return Translation(t.x, t.y, t.z); }
// Rotations by angle radians, clockwise when looking along the axis towards the origin.
D3DMatrix RotationX(float angle);
D3DMatrix RotationY(float angle);
D3DMatrix RotationZ(float angle);
// Yaw about y, then pitch about x, then roll about z, through a quaternion.
D3DMatrix RotationYawPitchRoll(float yaw, float pitch, float roll);
// Camera at eye looking at at, up giving the upward direction.
D3DMatrix LookAtLH(const glm::vec3& eye, const glm::vec3& at, const glm::vec3& up);
// Perspective with vertical field of view fovY radians; depth 0 at zn, 1 at zf.
D3DMatrix PerspectiveFovLH(float fovY, float aspect, float zn, float zf);

// The row vector (p, 1) times m, divided by w.
glm::vec3 TransformCoord(const glm::vec3& p, const D3DMatrix& m);
// The direction d times the upper 3x3 part of m.
glm::vec3 TransformNormal(const glm::vec3& d, const D3DMatrix& m);

// World x view x projection as the matrix an OpenGL shader multiplies from the
// left (gl_Position = M * vec4(p, 1)), with depth 0 .. 1 moved to OpenGL's -1 .. 1.
glm::mat4 ClipMatrix(const D3DMatrix& world, const D3DMatrix& view, const D3DMatrix& projection);

// Front faces as the 3D windows define them: clockwise on the screen.  A renderer
// that sets OpenGL's front face to clockwise and culls its back faces culls the
// counter-clockwise ones.

} // namespace D3D
