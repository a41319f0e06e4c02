// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing the 3D windows ask of OpenGL: one small shader program for
// coloured vertices, lit by up to three directional lights (the lighting the
// 3D windows describe: per-vertex diffuse colour times each light's diffuse
// colour and the cosine of its angle) or unlit, as triangles, lines or points
// from vertex buffers with interleaved position, optional normal and a colour
// word 0xAARRGGBB.  Needs a current OpenGL 2.1 context.
#pragma once

#include <QOpenGLFunctions>

#include <glm/glm.hpp>

#include <array>
#include <memory>

class QOpenGLShaderProgram;

struct DirectionalLight {
    glm::vec3 direction{0.0f, 0.0f, 1.0f};   // the way the light travels
    glm::vec3 diffuse{1.0f};                 // red, green, blue 0 .. 1
};

// Where the fields of one vertex lie (bytes from its start); -1: not there.
struct VertexLayout {
    int nStride = 16;
    int nPosition = 0;
    int nNormal = -1;
    int nColour = 12;
};

class CGLRenderer {
public:
    CGLRenderer();
    ~CGLRenderer();

    // Compiles the program; false when the context cannot run it.
    bool Create(QOpenGLFunctions* gl);
    void Destroy();
    bool IsCreated() const { return m_program != nullptr; }

    // State for the draws that follow.
    void SetClip(const glm::mat4& clip) { m_clip = clip; }
    void SetWorld(const glm::mat4& worldGl) { m_world = worldGl; }
    void SetLighting(bool bOn) { m_bLighting = bOn; }
    void SetLights(const std::array<DirectionalLight, 3>& lights) { m_lights = lights; }
    void SetPointSize(float fPixels) { m_fPointSize = fPixels; }

    // Draws nCount vertices (GL_POINTS, GL_LINES, GL_LINE_STRIP, ...) of the bound array buffer.
    void DrawArrays(GLenum mode, const VertexLayout& layout, int nFirst, int nCount);
    // Draws nIndexCount 32-bit indices of the bound element buffer as triangles.
    void DrawTriangles(const VertexLayout& layout, int nIndexCount);

private:
    void Bind(const VertexLayout& layout);
    void Unbind(const VertexLayout& layout);

    QOpenGLFunctions* m_gl = nullptr;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    glm::mat4 m_clip{1.0f};
    glm::mat4 m_world{1.0f};
    bool m_bLighting = false;
    std::array<DirectionalLight, 3> m_lights{};
    float m_fPointSize = 1.0f;
    int m_nPos = -1, m_nNormal = -1, m_nColour = -1;
};
