// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GLRenderer.h"

#include <QOpenGLShaderProgram>

#include <glm/gtc/type_ptr.hpp>

namespace {

// GLSL 1.20, the level of an OpenGL 2.1 context, with attribute and varying in place of in and
// out. When lighting is on, the normal is turned by the upper 3x3 of the world matrix and each
// light adds its diffuse colour times the clamped cosine. Example: light direction (0,0,1) and
// normal (0,0,-1) give dot 1, the full diffuse colour; a normal facing away gives 0. The lit
// colour is clamped to 0 .. 1 and alpha is kept.
const char* const kVertexShader = R"(#version 120
attribute vec3 aPos;
attribute vec3 aNormal;
attribute vec4 aColour;
uniform mat4 uClip;
uniform mat4 uWorld;
uniform bool uLighting;
uniform vec3 uLightDir[3];
uniform vec3 uLightDiffuse[3];
uniform float uPointSize;
varying vec4 vColour;
void main()
{
    gl_Position = uClip * vec4(aPos, 1.0);
    gl_PointSize = uPointSize;
    // The colour word 0xAARRGGBB lies in memory as blue, green, red, alpha.
    vec4 c = aColour.bgra;
    if (uLighting) {
        vec3 n = normalize(mat3(uWorld) * aNormal);
        vec3 sum = vec3(0.0);
        for (int i = 0; i < 3; ++i)
            sum += uLightDiffuse[i] * max(dot(n, -normalize(uLightDir[i])), 0.0);
        c = vec4(clamp(c.rgb * sum, 0.0, 1.0), c.a);
    }
    vColour = c;
}
)";

// Passes on the colour interpolated between the vertices.
const char* const kFragmentShader = R"(#version 120
varying vec4 vColour;
void main()
{
    gl_FragColor = vColour;
}
)";

// While this is enabled, the gl_PointSize written by the vertex shader sets the size of drawn
// points.
constexpr GLenum kProgramPointSize = 0x8642;   // GL_VERTEX_PROGRAM_POINT_SIZE

// With an array buffer bound, glVertexAttribPointer takes a byte offset from the buffer start in
// pointer form.
const void* Offset(int n)
{
    return reinterpret_cast<const void*>(static_cast<std::intptr_t>(n));
}

} // namespace

CGLRenderer::CGLRenderer() = default;
CGLRenderer::~CGLRenderer() = default;

// On a compile or link failure it returns false and leaves m_program empty, so IsCreated is false
// and both draw calls do nothing.
bool CGLRenderer::Create(QOpenGLFunctions* gl)
{
    m_gl = gl;
    auto program = std::make_unique<QOpenGLShaderProgram>();
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
        !program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader))
        return false;
    // Keeps the position in attribute 0, the one array every draw enables.
    program->bindAttributeLocation("aPos", 0);
    if (!program->link())
        return false;
    // A location is -1 for an attribute the linked program does not have; Bind and Unbind skip
    // those.
    m_nPos = program->attributeLocation("aPos");
    m_nNormal = program->attributeLocation("aNormal");
    m_nColour = program->attributeLocation("aColour");
    m_program = std::move(program);
    return true;
}

void CGLRenderer::Destroy()
{
    m_program.reset();
}

// Every uniform is set again on each draw from the values of the setters, and each location is
// looked up by name. Lighting is switched off for a layout without normals.
void CGLRenderer::Bind(const VertexLayout& layout)
{
    m_program->bind();
    m_program->setUniformValue("uLighting", m_bLighting && layout.nNormal >= 0);
    m_gl->glUniformMatrix4fv(m_program->uniformLocation("uClip"), 1, GL_FALSE, glm::value_ptr(m_clip));
    m_gl->glUniformMatrix4fv(m_program->uniformLocation("uWorld"), 1, GL_FALSE, glm::value_ptr(m_world));
    for (int i = 0; i < 3; ++i) {
        const auto& l = m_lights[static_cast<std::size_t>(i)];
        m_gl->glUniform3f(m_program->uniformLocation(QStringLiteral("uLightDir[%1]").arg(i)), l.direction.x,
                          l.direction.y, l.direction.z);
        m_gl->glUniform3f(m_program->uniformLocation(QStringLiteral("uLightDiffuse[%1]").arg(i)), l.diffuse.x,
                          l.diffuse.y, l.diffuse.z);
    }
    m_program->setUniformValue("uPointSize", m_fPointSize);
    m_gl->glEnable(kProgramPointSize);

    const auto stride = static_cast<GLsizei>(layout.nStride);
    m_gl->glEnableVertexAttribArray(static_cast<GLuint>(m_nPos));
    m_gl->glVertexAttribPointer(static_cast<GLuint>(m_nPos), 3, GL_FLOAT, GL_FALSE, stride, Offset(layout.nPosition));
    if (m_nNormal >= 0) {
        if (layout.nNormal >= 0) {
            m_gl->glEnableVertexAttribArray(static_cast<GLuint>(m_nNormal));
            m_gl->glVertexAttribPointer(static_cast<GLuint>(m_nNormal), 3, GL_FLOAT, GL_FALSE, stride,
                                        Offset(layout.nNormal));
        } else {
            // With no normal in the layout the array is turned off and a constant normal stands
            // in. Lighting is already off for such a layout.
            m_gl->glDisableVertexAttribArray(static_cast<GLuint>(m_nNormal));
            m_gl->glVertexAttrib3f(static_cast<GLuint>(m_nNormal), 0.0f, 0.0f, 1.0f);
        }
    }
    if (m_nColour >= 0) {
        // The four colour bytes are normalised, so 0xFF becomes 1.0.
        m_gl->glEnableVertexAttribArray(static_cast<GLuint>(m_nColour));
        m_gl->glVertexAttribPointer(static_cast<GLuint>(m_nColour), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                    Offset(layout.nColour));
    }
}

void CGLRenderer::Unbind(const VertexLayout& layout)
{
    // Turns off exactly the arrays Bind turned on, so a later draw with another layout reads no
    // stale arrays.
    m_gl->glDisableVertexAttribArray(static_cast<GLuint>(m_nPos));
    if (m_nNormal >= 0 && layout.nNormal >= 0)
        m_gl->glDisableVertexAttribArray(static_cast<GLuint>(m_nNormal));
    if (m_nColour >= 0)
        m_gl->glDisableVertexAttribArray(static_cast<GLuint>(m_nColour));
    m_program->release();
}

// Does nothing before Create has succeeded or when nCount is 0 or less.
void CGLRenderer::DrawArrays(GLenum mode, const VertexLayout& layout, int nFirst, int nCount)
{
    if (!m_program || nCount <= 0)
        return;
    Bind(layout);
    m_gl->glDrawArrays(mode, nFirst, nCount);
    Unbind(layout);
}

void CGLRenderer::DrawTriangles(const VertexLayout& layout, int nIndexCount)
{
    if (!m_program || nIndexCount <= 0)
        return;
    Bind(layout);
    // The indices come from the element buffer the caller has bound; nullptr is offset 0 in it.
    m_gl->glDrawElements(GL_TRIANGLES, nIndexCount, GL_UNSIGNED_INT, nullptr);
    Unbind(layout);
}
