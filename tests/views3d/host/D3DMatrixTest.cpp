// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The left-handed row-vector maths of the 3D windows against hand-worked values.
#include "D3DMatrix.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(D3DMatrixTest, RowVectorProductsApplyLeftToRight)
{
    // Translate by (1, 0, 0), then turn a quarter about z: (0, 0, 0) -> (1, 0, 0) -> (0, -1, 0)? In the
    // left-handed row form RotationZ(a) takes (1, 0, 0) to (cos a, sin a, 0).
    const D3DMatrix m = D3D::Multiply(D3D::Translation(1, 0, 0), D3D::RotationZ(kPi / 2));
    ExpectNear(D3D::TransformCoord({0, 0, 0}, m), {0, 1, 0});
    // The other order turns first, then moves.
    const D3DMatrix n = D3D::Multiply(D3D::RotationZ(kPi / 2), D3D::Translation(1, 0, 0));
    ExpectNear(D3D::TransformCoord({1, 0, 0}, n), {1, 1, 0});
}

TEST(D3DMatrixTest, ElementaryRotationsHaveTheirRowForm)
{
    struct Case { D3DMatrix m; glm::vec3 in, out; };
    const float a = 0.3f;
    const float c = std::cos(a), s = std::sin(a);
    for (const Case& k : {Case{D3D::RotationX(a), {0, 1, 0}, {0, c, s}}, Case{D3D::RotationY(a), {1, 0, 0}, {c, 0, -s}},
                          Case{D3D::RotationZ(a), {1, 0, 0}, {c, s, 0}}})
        ExpectNear(D3D::TransformCoord(k.in, k.m), k.out);
}

TEST(D3DMatrixTest, YawPitchRollIsRollThenPitchThenYaw)
{
    const float yaw = 0.4f, pitch = -0.7f, roll = 1.1f;
    const D3DMatrix q = D3D::RotationYawPitchRoll(yaw, pitch, roll);
    const D3DMatrix e = D3D::Multiply(D3D::Multiply(D3D::RotationZ(roll), D3D::RotationX(pitch)), D3D::RotationY(yaw));
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(q.At(r, col), e.At(r, col), 1e-5f) << r << "," << col;
}

TEST(D3DMatrixTest, LookAtPutsTheTargetStraightAhead)
{
    // The 3D FFT's start camera: eye (-4, 5, 3) looking at (0, -5, 0) with z up.
    const D3DMatrix v = D3D::LookAtLH({-4, 5, 3}, {0, -5, 0}, {0, 0, 1});
    const glm::vec3 target = D3D::TransformCoord({0, -5, 0}, v);
    EXPECT_NEAR(target.x, 0.0f, 1e-5f);
    EXPECT_NEAR(target.y, 0.0f, 1e-5f);
    EXPECT_NEAR(target.z, std::sqrt(16.0f + 100.0f + 9.0f), 1e-4f);   // in front: +z
    ExpectNear(D3D::TransformCoord({-4, 5, 3}, v), {0, 0, 0});
    // World +x lies to the right of this camera, world +z above the centre.
    EXPECT_GT(D3D::TransformCoord({1, -5, 0}, v).x, 0.0f);
    EXPECT_GT(D3D::TransformCoord({0, -5, 1}, v).y, 0.0f);
    // The inverse takes the camera's origin back to the eye.
    ExpectNear(D3D::TransformCoord({0, 0, 0}, D3D::Inverse(v)), {-4, 5, 3}, 1e-4f);
}

TEST(D3DMatrixTest, ProjectionMapsNearAndFarToTheOpenGLDepthRange)
{
    const D3DMatrix p = D3D::PerspectiveFovLH(kPi / 3, 2.0f, 0.1f, 100.0f);
    // Left-handed depth: 0 at the near plane, 1 at the far plane.
    EXPECT_NEAR(D3D::TransformCoord({0, 0, 0.1f}, p).z, 0.0f, 1e-5f);
    EXPECT_NEAR(D3D::TransformCoord({0, 0, 100.0f}, p).z, 1.0f, 1e-5f);
    // The top of the field of view at distance 1 is tan(30°) up.
    EXPECT_NEAR(D3D::TransformCoord({0, std::tan(kPi / 6), 1.0f}, p).y, 1.0f, 1e-5f);
    EXPECT_NEAR(D3D::TransformCoord({2.0f * std::tan(kPi / 6), 0, 1.0f}, p).x, 1.0f, 1e-5f);
    // OpenGL sees -1 .. 1.
    const glm::mat4 clip = D3D::ClipMatrix(D3DMatrix::Identity(), D3DMatrix::Identity(), p);
    auto depth = [&](float z) {
        const glm::vec4 c = clip * glm::vec4(0, 0, z, 1);
        return c.z / c.w;
    };
    EXPECT_NEAR(depth(0.1f), -1.0f, 1e-5f);
    EXPECT_NEAR(depth(100.0f), 1.0f, 1e-4f);
}

} // namespace
