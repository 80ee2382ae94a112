/*
 * Draws frames with OpenGL: a background gradient, 3D meshes with billboards, and batched 2D
 * shapes, from one set of shader sources that serves desktop GL and GL ES. Create makes the
 * window's context current, loads the function table, builds five programs and two streaming
 * buffers, and only then hands out a renderer. Textures and meshes are kept in maps from engine
 * ids to GL names, which the draw methods look up. OnBeginFrame comes first in a frame, since it
 * selects the context and stores the size that the 2D projection and OnReadPixels use. GL state is
 * shared by all passes, so each sets what it depends on and puts back the write masks it changed.
 */
#include "engine/render/gl/gl_renderer.h"

#include "engine/core/log.h"
#include "engine/render/gl/gl_window.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine
{
namespace
{
// Mesh and billboard attributes share locations so one vertex shader input list serves every 3D program.
constexpr GLuint PositionAttr = 0, NormalAttr = 1, UvAttr = 2, ColorAttr = 3;

// Serves both the lit and the unlit program. The world position is passed on because flat shading
// derives its normal from it. Like the other shader bodies it has no #version line, as Build puts
// one in front.
const char* MeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_world;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main()
{
    vec4 world = u_world * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

// u_lightDir is the direction the light travels, hence the minus sign: a face looking straight
// into the light gets diffuse 1, and one turned away gets 0. The ambient part depends on how far
// the normal points up: n.y = 1 gives sky 1 and full ambient, n.y = -1 gives sky 0 and 0.75 of it.
// Light changes only the colour, never the alpha.
const char* LitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 u_tint;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform int u_flat;
layout(location = 0) out vec4 o_color;
void main()
{
    // Flat: the face normal from screen-space derivatives, so shared vertices still shade per face.
    vec3 n = u_flat != 0 ? normalize(cross(dFdx(v_worldPos), dFdy(v_worldPos))) : normalize(v_normal);
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    // A little light from below the horizon keeps the shadow side from going flat.
    float sky = 0.5 + 0.5 * n.y;
    vec4 base = v_color * u_tint;
    vec3 light = u_ambient * (0.75 + 0.25 * sky) + u_lightColor * diffuse;
    o_color = vec4(base.rgb * light, base.a);
}
)";

// The inputs it doesn't read match what MeshVertex writes. As v_normal goes unused, the driver may
// drop u_normalMatrix from this program, and its location is then -1.
const char* UnlitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 u_tint;
layout(location = 0) out vec4 o_color;
void main()
{
    o_color = v_color * u_tint;
}
)";

// Only the origin and the lengths of the first two columns of u_world are used, so a sprite
// ignores its model's rotation. Lengths are positive, so a negative scale doesn't mirror it, and
// the mesh's z is ignored.
const char* SpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_world;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_uv;
out vec4 v_color;
void main()
{
    // The mesh's xy plane is laid on the camera's right and up axes at the model's origin, keeping its scale.
    vec3 centre = (u_world * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    float sx = length(u_world[0].xyz);
    float sy = length(u_world[1].xyz);
    vec3 world = centre + u_cameraRight * (a_position.x * sx) + u_cameraUp * (a_position.y * sy);
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Positions arrive in world space with the quad's corners already worked out, so no world matrix
// is needed. OnDrawBackground reuses it with an identity matrix to pass clip-space corners
// straight through.
const char* BillboardVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main()
{
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Shared by sprites, billboards and the background. The threshold drops texels that would add
// nothing visible: with opaque vertex colour and tint, the smallest nonzero 8-bit alpha is 1/255,
// about 0.0039, and still passes.
const char* TexturedFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_tint;
layout(location = 0) out vec4 o_color;
void main()
{
    vec4 c = texture(u_texture, v_uv) * v_color * u_tint;
    if (c.a <= 0.002)
    {
        discard;
    }
    o_color = c;
}
)";

// Has its own attribute layout: location 1 is the uv here, not a normal. a_local is the point
// relative to the shape's centre, and a_shape holds the half width, half height and corner radius,
// as the distance formula in UiFragment shows.
const char* UiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec3 a_shape;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec3 v_shape;
void main()
{
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
}
)";

// Example with half size 50 by 20 and radius 5. At local (50, 0), q is (5, -15), so d = 5 + 0 - 5
// = 0 and coverage is 0.5, right on the edge. At the corner (50, 20), q is (5, 5), so d is about
// 2.07 and with a ramp of 1 coverage is 0. Radius 0 skips the shape and gives full coverage, so
// the quad's own edges bound it. The lower limit on ramp avoids a division by zero where d is
// constant.
const char* UiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec3 v_shape;
uniform sampler2D u_texture;
uniform float u_alphaClip;
layout(location = 0) out vec4 o_color;
void main()
{
    vec4 tex = texture(u_texture, v_uv);
    // Signed distance to the rounded rectangle, ramped over one screen pixel whatever the quad's scale. Worked out
    // for every fragment: derivatives are only defined outside branches that differ between neighbours.
    vec2 q = abs(v_local) - v_shape.xy + vec2(v_shape.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.z;
    float ramp = max(fwidth(d), 1e-4);
    float coverage = v_shape.z > 0.0 ? clamp(0.5 - d / ramp, 0.0, 1.0) : 1.0;
    // The colour's own alpha stays out of the clip test: a mask drawn invisible still masks.
    if (tex.a * coverage <= u_alphaClip)
    {
        discard;
    }
    o_color = vec4(tex.rgb * v_color.rgb, tex.a * v_color.a * coverage);
}
)";

// The return after the switch covers values outside the enumerators, for which the stencil test
// then lets everything through.
GLenum StencilFuncOf(StencilFunc func)
{
    switch (func)
    {
    case StencilFunc::Always:
        return GL_ALWAYS;
    case StencilFunc::Equal:
        return GL_EQUAL;
    case StencilFunc::NotEqual:
        return GL_NOTEQUAL;
    }
    return GL_ALWAYS;
}

// GL_INCR and GL_DECR stop at the ends of the range instead of wrapping, so with 8 stencil bits
// 255 stays 255 and 0 stays 0. An unknown value leaves the stencil as it is.
GLenum StencilOpOf(StencilOp op)
{
    switch (op)
    {
    case StencilOp::Keep:
        return GL_KEEP;
    case StencilOp::Replace:
        return GL_REPLACE;
    case StencilOp::Increment:
        return GL_INCR;
    case StencilOp::Decrement:
        return GL_DECR;
    }
    return GL_KEEP;
}

// While a buffer is bound, GL reads the pointer argument of VertexAttribPointer and DrawElements
// as a byte offset into that buffer. This cast gives the offset the type those calls want.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }
} // namespace

// The window is kept as a plain pointer and must outlive the renderer, whose destructor still uses
// it. On failure the result is null and error holds the reason.
std::unique_ptr<GlRenderer> GlRenderer::Create(GlWindow& window, std::string& error)
{
    window.MakeCurrent();
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    // Set before Init, because a failed Init destroys the renderer on return and the destructor
    // makes this window current.
    renderer->_window = &window;
    if (!renderer->Init(window.IsEs(), error))
    {
        return nullptr;
    }
    renderer->CreateDefaults();
    return renderer;
}

// The order matters: no GL call works before Load, and Build needs the version line. When it fails
// halfway, what was already made stays in the members for the destructor to delete.
bool GlRenderer::Init(bool es, std::string& error)
{
    std::string missing;
    if (!_gl.Load(missing))
    {
        error = "GL entry point missing: " + missing;
        return false;
    }
    // GLSL wants #version ahead of everything else in the source. ES also has no default float
    // precision in fragment shaders, so they wouldn't compile without the second line.
    _versionLine = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    if (!Build(_lit, MeshVertex, LitFragment, error) || !Build(_unlit, MeshVertex, UnlitFragment, error) ||
        !Build(_sprite, SpriteVertex, TexturedFragment, error) ||
        !Build(_billboard, BillboardVertexShader, TexturedFragment, error) || !Build(_ui, UiVertex, UiFragment, error))
    {
        return false;
    }
    // Leaves the new vertex array and both buffers bound. The attribute calls that follow each use
    // are recorded in that vertex array, and each one captures the vertex buffer bound at that
    // moment.
    auto makeStream = [&](Stream& stream)
    {
        _gl.GenVertexArrays(1, &stream.vao);
        _gl.GenBuffers(1, &stream.vertexBuffer);
        _gl.GenBuffers(1, &stream.indexBuffer);
        _gl.BindVertexArray(stream.vao);
        _gl.BindBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer);
        _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.indexBuffer);
    };
    makeStream(_billboardStream);
    // Billboard vertices carry no normal, so location 1 stays disabled in this vertex array.
    auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
    _gl.EnableVertexAttribArray(PositionAttr);
    _gl.VertexAttribPointer(PositionAttr, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BillboardVertex, position)));
    _gl.EnableVertexAttribArray(UvAttr);
    _gl.VertexAttribPointer(UvAttr, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BillboardVertex, uv)));
    _gl.EnableVertexAttribArray(ColorAttr);
    _gl.VertexAttribPointer(ColorAttr, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BillboardVertex, color)));

    // These numbers must match the locations in UiVertex, which differ from the mesh layout
    // constants.
    makeStream(_uiStream);
    stride = static_cast<GLsizei>(sizeof(Vertex2D));
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, position)));
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, uv)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, color)));
    _gl.EnableVertexAttribArray(3);
    _gl.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, local)));
    _gl.EnableVertexAttribArray(4);
    _gl.VertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, shape)));
    // Unbound so that a later index buffer binding can't replace the one recorded in _uiStream.
    _gl.BindVertexArray(0);
    // Rows are tightly packed. GL's default alignment of 4 would read a one-byte-per-pixel image 3
    // pixels wide as if each row took 4 bytes, and skew it.
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // The setup calls above aren't checked one by one; GL keeps the error until it is asked for
    // here.
    GLenum status = _gl.GetError();
    if (status != GL_NO_ERROR)
    {
        error = "GL error " + std::to_string(status) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Compiles both stages, links them and stores the uniform locations. On failure it returns false
// with the driver's log in error, cut to 2047 characters.
bool GlRenderer::Build(Program& program, const char* vertex, const char* fragment, std::string& error)
{
    auto compile = [&](GLenum type, const char* body) -> GLuint
    {
        GLuint shader = _gl.CreateShader(type);
        // GL joins the two strings into one source. The null length array says that both end with
        // a zero byte.
        const char* sources[] = {_versionLine.c_str(), body};
        _gl.ShaderSource(shader, 2, sources, nullptr);
        _gl.CompileShader(shader);
        GLint ok = 0;
        _gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok)
        {
            char log[2048] = {};
            _gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
            error = std::string("shader compile failed: ") + log;
            _gl.DeleteShader(shader);
            // Zero is never a valid shader name, so it can mean failure.
            return 0;
        }
        return shader;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    if (vs == 0)
    {
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (fs == 0)
    {
        _gl.DeleteShader(vs);
        return false;
    }
    program.id = _gl.CreateProgram();
    _gl.AttachShader(program.id, vs);
    _gl.AttachShader(program.id, fs);
    _gl.LinkProgram(program.id);
    // The shaders stay attached, so GL only marks them for deletion and frees them along with the
    // program.
    _gl.DeleteShader(vs);
    _gl.DeleteShader(fs);
    GLint ok = 0;
    _gl.GetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        _gl.GetProgramInfoLog(program.id, sizeof(log), nullptr, log);
        error = std::string("shader link failed: ") + log;
        // program.id is left set, so the destructor deletes the program that failed to link.
        return false;
    }
    // A uniform that the program lacks or the driver dropped gives -1. GL ignores uploads to -1,
    // so one Program layout can serve all the shader pairs.
    auto at = [&](const char* name) { return _gl.GetUniformLocation(program.id, name); };
    program.world = at("u_world");
    program.viewProj = at("u_viewProj");
    program.normalMatrix = at("u_normalMatrix");
    program.tint = at("u_tint");
    program.lightDir = at("u_lightDir");
    program.lightColor = at("u_lightColor");
    program.ambient = at("u_ambient");
    program.flat = at("u_flat");
    program.texture = at("u_texture");
    program.cameraRight = at("u_cameraRight");
    program.cameraUp = at("u_cameraUp");
    program.alphaClip = at("u_alphaClip");
    // Uniform1i writes to the program in use, so the program is selected first. The sampler then
    // reads unit 0, the unit BindTexture fills.
    _gl.UseProgram(program.id);
    if (program.texture >= 0)
    {
        _gl.Uniform1i(program.texture, 0);
    }
    return true;
}

// Makes its own context current first, since GL names mean something only in the context they came
// from, and another window's objects could be deleted otherwise.
GlRenderer::~GlRenderer()
{
    _window->MakeCurrent();
    for (auto& [id, texture] : _textures)
    {
        _gl.DeleteTextures(1, &texture);
    }
    for (auto& [id, mesh] : _meshes)
    {
        GLuint buffers[] = {mesh.vertexBuffer, mesh.colorBuffer, mesh.indexBuffer};
        _gl.DeleteBuffers(3, buffers);
        _gl.DeleteVertexArrays(1, &mesh.vao);
    }
    for (Stream* stream : {&_billboardStream, &_uiStream})
    {
        // The zero checks here and below matter after a failed Load: nothing was created then, and
        // the delete pointers may still be null.
        if (stream->vao != 0)
        {
            GLuint buffers[] = {stream->vertexBuffer, stream->indexBuffer};
            _gl.DeleteBuffers(2, buffers);
            _gl.DeleteVertexArrays(1, &stream->vao);
        }
    }
    for (Program* program : {&_lit, &_unlit, &_sprite, &_billboard, &_ui})
    {
        if (program->id != 0)
        {
            _gl.DeleteProgram(program->id);
        }
    }
}

// Null pixels reserve storage with undefined contents. On a GL error the texture is deleted, the
// id stays unregistered and the result is false.
bool GlRenderer::OnCreateTexture(TextureId id, int width, int height, TextureFormat format, const std::uint8_t* pixels)
{
    _window->MakeCurrent();
    GLuint texture = 0;
    _gl.GenTextures(1, &texture);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, texture);
    // Needed, not just a matter of taste: the default minifying filter expects mipmaps, and with
    // only level 0 uploaded the texture would be incomplete and sample as black.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Stops linear filtering at the border from mixing in texels of the opposite edge.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == TextureFormat::Alpha8)
    {
        // One channel sampled as white with that alpha, in both profiles (no GL_ALPHA in core).
        _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Sampling returns (1, 1, 1, red), so a stored byte of 128 reads as white with alpha of
        // about 0.5 and the shaders need no case for this format.
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    else
    {
        _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    if (_gl.GetError() != GL_NO_ERROR)
    {
        _gl.DeleteTextures(1, &texture);
        return false;
    }
    _textures[id] = texture;
    return true;
}

// Replaces a rectangle of an existing texture. An unknown id makes at() throw, and the format must
// be the one the texture was created with.
void GlRenderer::OnUpdateTexture(TextureId id, int x, int y, int width, int height, TextureFormat format,
                                 const std::uint8_t* pixels, int sourceRowPixels)
{
    _window->MakeCurrent();
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, _textures.at(id));
    GLenum glFormat = format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA;
    // Lets the rectangle come out of a wider image, with pixels pointing at its first pixel. With
    // width 16, sourceRowPixels 256 and RGBA, each row reads 64 bytes and the next starts 1024
    // bytes on.
    _gl.PixelStorei(GL_UNPACK_ROW_LENGTH, sourceRowPixels);
    _gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, glFormat, GL_UNSIGNED_BYTE, pixels);
    // Back to 0, which means rows as wide as the upload. OnCreateTexture relies on that.
    _gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlRenderer::OnDestroyTexture(TextureId id)
{
    _window->MakeCurrent();
    auto found = _textures.find(id);
    if (found != _textures.end())
    {
        _gl.DeleteTextures(1, &found->second);
        _textures.erase(found);
    }
}

// Normals and uvs are read with the same index as positions, so they must be at least as long. The
// vertex array records both buffers' layouts and the index buffer, so drawing later needs only the
// one bind.
bool GlRenderer::OnCreateMesh(MeshId id, const MeshData& data, MeshUsage usage)
{
    _window->MakeCurrent();
    GlMesh mesh;
    std::vector<float> interleaved;
    interleaved.reserve(data.VertexCount() * 8);
    for (std::size_t i = 0; i < data.VertexCount(); ++i)
    {
        const glm::vec3& p = data.positions[i];
        const glm::vec3& n = data.normals[i];
        const glm::vec2& uv = data.uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    _gl.GenVertexArrays(1, &mesh.vao);
    _gl.BindVertexArray(mesh.vao);
    _gl.GenBuffers(1, &mesh.vertexBuffer);
    _gl.BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                   GL_STATIC_DRAW);
    // 8 floats make 32 bytes a vertex: position at byte 0, normal at 12, uv at 24.
    GLsizei stride = 8 * sizeof(float);
    _gl.EnableVertexAttribArray(PositionAttr);
    _gl.VertexAttribPointer(PositionAttr, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    _gl.EnableVertexAttribArray(NormalAttr);
    _gl.VertexAttribPointer(NormalAttr, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
    _gl.EnableVertexAttribArray(UvAttr);
    _gl.VertexAttribPointer(UvAttr, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
    // Colours live in their own buffer so a dynamic mesh re-uploads only them.
    _gl.GenBuffers(1, &mesh.colorBuffer);
    _gl.BindBuffer(GL_ARRAY_BUFFER, mesh.colorBuffer);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.colors.size() * sizeof(glm::vec4)), data.colors.data(),
                   usage == MeshUsage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    _gl.EnableVertexAttribArray(ColorAttr);
    // Captures the colour buffer, bound just above, while the earlier attributes keep pointing at
    // the interleaved one.
    _gl.VertexAttribPointer(ColorAttr, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), Offset(0));
    _gl.GenBuffers(1, &mesh.indexBuffer);
    // The index buffer binding is stored in the bound vertex array, so this must come before the
    // array is unbound.
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    _gl.BindVertexArray(0);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    _meshes[id] = mesh;
    return _gl.GetError() == GL_NO_ERROR;
}

// Overwrites from the start without resizing the buffer, so colors may be shorter than the mesh's
// colour array but not longer. GL rejects a longer one and changes nothing.
void GlRenderer::OnUpdateMeshColors(MeshId id, std::span<const glm::vec4> colors)
{
    _window->MakeCurrent();
    const GlMesh& mesh = _meshes.at(id);
    _gl.BindBuffer(GL_ARRAY_BUFFER, mesh.colorBuffer);
    _gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(colors.size_bytes()), colors.data());
}

// An unknown id is ignored.
void GlRenderer::OnDestroyMesh(MeshId id)
{
    _window->MakeCurrent();
    auto found = _meshes.find(id);
    if (found == _meshes.end())
    {
        return;
    }
    GLuint buffers[] = {found->second.vertexBuffer, found->second.colorBuffer, found->second.indexBuffer};
    _gl.DeleteBuffers(3, buffers);
    _gl.DeleteVertexArrays(1, &found->second.vao);
    _meshes.erase(found);
}

void GlRenderer::OnBeginFrame(int width, int height, const glm::vec4& clearColor)
{
    // Several windows may live at once (tests); draw into ours.
    _window->MakeCurrent();
    _size = {width, height};
    _gl.Viewport(0, 0, width, height);
    // Clear obeys the scissor box and the write masks, so whatever an earlier pass left set would
    // keep parts of the old frame from being cleared.
    _gl.Disable(GL_SCISSOR_TEST);
    _gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _gl.DepthMask(GL_TRUE);
    _gl.StencilMask(0xFF);
    _gl.ClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    _gl.ClearStencil(0);
    _gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// An id that isn't registered falls back to the white texture, so the shape shows in its plain
// colour. The white texture itself must exist, or at() throws.
void GlRenderer::BindTexture(TextureId id)
{
    auto found = _textures.find(id);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, found != _textures.end() ? found->second : _textures.at(WhiteTexture()));
}

// Source colour 0.8 with alpha 0.5 over 0.4 gives 0.4 + 0.2 = 0.6 with normal blending and 0.4 +
// 0.4 = 0.8 with additive. Additive leaves the target's alpha unchanged.
void GlRenderer::SetBlend(BlendMode blend)
{
    _gl.Enable(GL_BLEND);
    if (blend == BlendMode::Additive)
    {
        _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    else
    {
        _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Uploads only; the caller issues the draw calls while the vertex array is still bound. BufferData
// replaces the whole storage, so the size may change from call to call and GL needn't wait for
// draws still using the old data.
void GlRenderer::DrawStream(Stream& stream, const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                            std::size_t indexCount)
{
    _gl.BindVertexArray(stream.vao);
    // The vertex buffer is bound by hand because a vertex array doesn't store this binding. The
    // index buffer came along with the vertex array.
    _gl.BindBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices,
                   GL_STREAM_DRAW);
}

// The corners are in clip space and cover the viewport, with the colour blended between the bottom
// and top edges. With the depth test off no depth is written either, so the background can't hide
// anything drawn later. Where the colour's alpha is 0.002 or less, the shared fragment shader
// discards and the old contents remain.
void GlRenderer::OnDrawBackground(const glm::vec4& top, const glm::vec4& bottom)
{
    BillboardVertex vertices[] = {{{-1, -1, 0}, {0, 1}, bottom},
                                  {{1, -1, 0}, {1, 1}, bottom},
                                  {{1, 1, 0}, {1, 0}, top},
                                  {{-1, 1, 0}, {0, 0}, top}};
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);
    _gl.Disable(GL_STENCIL_TEST);
    _gl.Disable(GL_BLEND);
    _gl.UseProgram(_billboard.id);
    glm::mat4 identity(1.0f);
    _gl.UniformMatrix4fv(_billboard.viewProj, 1, GL_FALSE, glm::value_ptr(identity));
    glm::vec4 white(1.0f);
    _gl.Uniform4fv(_billboard.tint, 1, glm::value_ptr(white));
    BindTexture(WhiteTexture());
    DrawStream(_billboardStream, vertices, sizeof(vertices), indices, 6);
    _gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

// Draws the meshes in the order given, then the billboards over them. Nothing is sorted here, so
// transparent draws must arrive in the order they should blend.
void GlRenderer::OnDraw3D(const Pass3D& pass)
{
    glm::mat4 viewProj = pass.camera.ViewProjection();
    // The direction must not be zero, as normalizing it would give no usable vector.
    glm::vec3 lightDir = glm::normalize(pass.lighting.direction);
    glm::vec3 lightColor = pass.lighting.color * pass.lighting.intensity;
    glm::vec3 right = pass.camera.Right();
    glm::vec3 up = pass.camera.Up();
    _gl.Disable(GL_STENCIL_TEST);
    _gl.Disable(GL_SCISSOR_TEST);
    _gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _gl.Enable(GL_DEPTH_TEST);
    _gl.DepthFunc(GL_LESS);

    // Starts at null for each pass, so the first draw with a program uploads this pass's camera
    // and lights. Uniform values stay with their program, so later draws in a row skip that.
    const Program* current = nullptr;
    for (const MeshDraw& draw : pass.draws)
    {
        auto found = _meshes.find(draw.mesh);
        if (found == _meshes.end())
        {
            // A draw whose mesh is gone is skipped and the rest of the pass goes on.
            continue;
        }
        const Program* program = &_lit;
        switch (draw.material.kind)
        {
        case MaterialKind::Lit:
            _gl.Disable(GL_BLEND);
            _gl.DepthMask(GL_TRUE);
            _gl.Enable(GL_CULL_FACE);
            _gl.CullFace(GL_BACK);
            break;
        case MaterialKind::UnlitTransparent:
            program = &_unlit;
            SetBlend(draw.material.blend);
            // Transparent surfaces are still tested against depth but don't write it, so they
            // can't hide what is drawn behind them later. Without culling both sides show.
            _gl.DepthMask(GL_FALSE);
            _gl.Disable(GL_CULL_FACE);
            break;
        case MaterialKind::Sprite:
            program = &_sprite;
            SetBlend(draw.material.blend);
            _gl.DepthMask(GL_FALSE);
            _gl.Disable(GL_CULL_FACE);
            BindTexture(draw.material.texture);
            break;
        }
        if (program != current)
        {
            current = program;
            _gl.UseProgram(program->id);
            _gl.UniformMatrix4fv(program->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            if (program == &_lit)
            {
                _gl.Uniform3fv(program->lightDir, 1, glm::value_ptr(lightDir));
                _gl.Uniform3fv(program->lightColor, 1, glm::value_ptr(lightColor));
                _gl.Uniform3fv(program->ambient, 1, glm::value_ptr(pass.lighting.ambient));
            }
            if (program == &_sprite)
            {
                _gl.Uniform3fv(program->cameraRight, 1, glm::value_ptr(right));
                _gl.Uniform3fv(program->cameraUp, 1, glm::value_ptr(up));
            }
        }
        _gl.UniformMatrix4fv(program->world, 1, GL_FALSE, glm::value_ptr(draw.world));
        _gl.Uniform4fv(program->tint, 1, glm::value_ptr(draw.material.color));
        if (program != &_sprite)
        {
            // Keeps normals at right angles to the surface under uneven scale. Scaling x by 2
            // turns the surface direction (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into
            // (0.5, 1, 0), and their dot product is still 0. The matrix must be invertible, so no
            // axis may have scale 0.
            glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.world));
            _gl.UniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        }
        if (program == &_lit)
        {
            _gl.Uniform1i(program->flat, draw.material.flatShading ? 1 : 0);
        }
        _gl.BindVertexArray(found->second.vao);
        _gl.DrawElements(GL_TRIANGLES, found->second.indexCount, GL_UNSIGNED_INT, nullptr);
    }

    if (!pass.billboardBatches.empty())
    {
        _gl.UseProgram(_billboard.id);
        _gl.UniformMatrix4fv(_billboard.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glm::vec4 white(1.0f);
        _gl.Uniform4fv(_billboard.tint, 1, glm::value_ptr(white));
        // Depth testing is still on from above, so meshes in front cover billboards, while
        // billboards don't block one another.
        _gl.DepthMask(GL_FALSE);
        _gl.Disable(GL_CULL_FACE);
        // One upload holds the vertices of all batches, and each batch then draws its own index
        // range: firstIndex 12 starts at byte 48.
        DrawStream(_billboardStream, pass.billboardVertices.data(),
                   pass.billboardVertices.size() * sizeof(BillboardVertex), pass.billboardIndices.data(),
                   pass.billboardIndices.size());
        for (const BillboardBatch& batch : pass.billboardBatches)
        {
            SetBlend(batch.blend);
            BindTexture(batch.texture);
            _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                             Offset(batch.firstIndex * sizeof(std::uint32_t)));
        }
    }
    _gl.DepthMask(GL_TRUE);
    _gl.BindVertexArray(0);
}

// Draws the batches strictly in order. That order matters for the stencil, since a shape that
// writes a mask must come before the shapes tested against it.
void GlRenderer::OnDraw2D(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                          const std::vector<Batch2D>& batches)
{
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);
    _gl.DepthMask(GL_FALSE);
    SetBlend(BlendMode::Alpha);
    _gl.UseProgram(_ui.id);
    // One unit is one pixel with the origin at the bottom left, so in an 800 by 600 frame the
    // point (400, 300) lands in the centre. Scissor counts from the same corner, so clip
    // rectangles need no flip.
    glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(_size.x), 0.0f, static_cast<float>(_size.y));
    _gl.UniformMatrix4fv(_ui.viewProj, 1, GL_FALSE, glm::value_ptr(projection));
    DrawStream(_uiStream, vertices.data(), vertices.size() * sizeof(Vertex2D), indices.data(), indices.size());
    for (const Batch2D& batch : batches)
    {
        if (batch.clipped)
        {
            _gl.Enable(GL_SCISSOR_TEST);
            // Rounds outward so that pixels partly inside the clip are kept: x 10.4 with width
            // 20.2 gives 10 to 31, a width of 21. The max guards against negative sizes, which GL
            // rejects.
            auto x = static_cast<GLint>(std::floor(batch.clip.x));
            auto y = static_cast<GLint>(std::floor(batch.clip.y));
            auto x1 = static_cast<GLint>(std::ceil(batch.clip.x + batch.clip.width));
            auto y1 = static_cast<GLint>(std::ceil(batch.clip.y + batch.clip.height));
            _gl.Scissor(x, y, std::max(x1 - x, 0), std::max(y1 - y, 0));
        }
        else
        {
            _gl.Disable(GL_SCISSOR_TEST);
        }
        const StencilState& s = batch.stencil;
        // With a test that always passes and nothing to write, the stencil has no effect and can
        // be off.
        if (s.func == StencilFunc::Always && !s.Writes())
        {
            _gl.Disable(GL_STENCIL_TEST);
        }
        else
        {
            _gl.Enable(GL_STENCIL_TEST);
            _gl.StencilFunc(StencilFuncOf(s.func), s.ref, 0xFF);
            // Only a fragment that passes changes the stencil. Discarded fragments don't get that
            // far, which is how the alpha clip shapes a mask.
            _gl.StencilOp(GL_KEEP, GL_KEEP, StencilOpOf(s.pass));
            _gl.StencilMask(s.Writes() ? 0xFF : 0x00);
        }
        // Lets a mask go into the stencil without showing on screen.
        GLboolean color = s.colorWrite ? GL_TRUE : GL_FALSE;
        _gl.ColorMask(color, color, color, color);
        // Shapes that write the stencil keep only their solid part, so a rounded mask masks with its corners.
        _gl.Uniform1f(_ui.alphaClip, s.Writes() ? 0.5f : 0.002f);
        BindTexture(batch.texture);
        _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                         Offset(batch.firstIndex * sizeof(std::uint32_t)));
    }
    // Puts back the state the batches changed, so the last batch's clip, stencil and masks don't
    // leak into the next pass.
    _gl.Disable(GL_SCISSOR_TEST);
    _gl.Disable(GL_STENCIL_TEST);
    _gl.StencilMask(0xFF);
    _gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _gl.DepthMask(GL_TRUE);
    _gl.BindVertexArray(0);
}

// Blocks until the GPU has carried out all the commands issued so far.
void GlRenderer::Finish()
{
    _window->MakeCurrent();
    _gl.Finish();
}

void GlRenderer::OnEndFrame()
{
    GLenum status = _gl.GetError();
    if (status != GL_NO_ERROR)
    {
        Log::Error("renderer: GL error " + std::to_string(status) + " during the frame");
        // GL may hold several error flags and hands out one per call. Emptying them keeps this
        // frame's errors from making the next OnCreateTexture or OnCreateMesh report a failure.
        while (_gl.GetError() != GL_NO_ERROR)
        {
        }
    }
}

// Reads the area set by the last OnBeginFrame, and returns an empty image when that has no size.
// It doesn't select the context itself, so this window's context must still be current.
Image GlRenderer::OnReadPixels()
{
    Image image;
    image.width = _size.x;
    image.height = _size.y;
    if (image.Empty())
    {
        return {};
    }
    std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(image.height));
    _gl.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.rgba.resize(raw.size());
    // GL's first row is the bottom one.
    for (int y = 0; y < image.height; ++y)
    {
        // Flips the rows so the first one is the top: with height 4, row 0 comes from raw row 3
        // and row 3 from raw row 0.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    raw.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row);
    }
    // The window is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    {
        image.rgba[i] = 255;
    }
    return image;
}
} // namespace engine
