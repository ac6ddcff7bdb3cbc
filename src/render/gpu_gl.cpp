// The OpenGL device: one shader pair standing in for the fixed pipeline
// (texture × vertex colour, optional per-vertex lighting), one streamed
// vertex and index buffer, and a sampler object so that filtering and
// addressing are device states as the renderer expects.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "foundation/KS_VERTEX.h"
#include "render/KS_LIGHT.h"
#include "render/gl_colour_move.h"
#include "render/gl_draw_states.h"
#include "render/gl_laid_copy.h"
#include "render/gl_program_store.h"
#include "render/gl_shaded_count.h"
#include "render/gpu.h"
#include "render/texels_on_pixels.h"

namespace KOR {

namespace {

constexpr int kLights = 8;
constexpr GLenum kPointSprite = 0x8861;  // compatibility contexts only

struct TEXTURE_GL : GPU_TEXTURE {
  GLuint name = 0;
};

// A texture target, the back buffer (framebuffer 0), or a frame target: an
// offscreen picture of its own size drawn as the back buffer is.
struct TARGET_GL : GPU_TARGET {
  GLuint framebuffer = 0;
  GLuint planes = 0;  // depth and stencil
  GLuint color = 0;   // a frame target's colour texture
  int width = 0, height = 0;
  // Its rows are stored from the picture's top, as the rasteriser keeps the
  // window's: a texture's, and a frame target's, so that its copy to the
  // window is a copy of rows.
  bool top_down = false;
};

// Our vertex shader, after one of its two heads: lit, or passing the vertex
// colour on. The game draws nothing lit, and a software rasteriser compiles
// the lighting loop into every program that has it, the first frame's too.
const char* const kVertexHeads[] = {"#version 330 core\n#define LIT 0\n",
                                    "#version 330 core\n#define LIT 1\n"};
const char* const kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in float a_size;
uniform mat4 u_world;
uniform mat4 u_view;
uniform mat4 u_projection;
struct Light {
  int type;
  vec3 diffuse;
  vec3 ambient;
  vec3 position;
  vec3 direction;
  float range;
  float theta;
  float phi;
  vec3 attenuation;
};
uniform Light u_lights[8];
uniform bool u_light_on[8];
uniform vec3 u_material_ambient;
uniform vec3 u_material_emissive;
out vec4 v_color;
out vec2 v_uv;

vec4 lit(vec3 p, vec3 n) {
  vec3 ambient = vec3(0.0);
  vec3 diffuse = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    if (!u_light_on[i]) continue;
    vec3 to_light = -normalize(u_lights[i].direction);
    float att = 1.0;
    if (u_lights[i].type != 3) {
      vec3 d = u_lights[i].position - p;
      float dist = length(d);
      if (dist > u_lights[i].range) continue;
      to_light = d / max(dist, 1e-6);
      vec3 k = u_lights[i].attenuation;
      att = 1.0 / max(k.x + k.y * dist + k.z * dist * dist, 1e-6);
      if (u_lights[i].type == 2) {
        float rho = dot(-to_light, normalize(u_lights[i].direction));
        float outer = cos(u_lights[i].phi * 0.5);
        float inner = cos(u_lights[i].theta * 0.5);
        if (rho <= outer) continue;
        if (rho < inner) att *= (rho - outer) / max(inner - outer, 1e-6);
      }
    }
    ambient += u_lights[i].ambient * att;
    diffuse += u_lights[i].diffuse * max(dot(n, to_light), 0.0) * att;
  }
  return vec4(u_material_emissive + u_material_ambient * ambient + a_color.rgb * diffuse, a_color.a);
}

void main() {
  vec4 world = u_world * vec4(a_position, 1.0);
  gl_Position = u_projection * (u_view * world);
  gl_PointSize = a_size;
#if LIT
  v_color = lit(world.xyz, mat3(u_world) * a_normal);
#else
  v_color = a_color;
#endif
  v_uv = a_uv;
}
)";

// One fragment shader per way of colouring, chosen per draw, so that no
// fragment pays for a branch: untextured, textured, point sprite, and
// textured with every vertex white, where the texel is the colour as it is
// (a software rasteriser pays for the product with every pixel).
const char* const kFragmentShader = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
#if SPRITE
  o_color = texture(u_texture, gl_PointCoord) * v_color;
#elif TEXTURED && TINTED
  o_color = texture(u_texture, v_uv) * v_color;
#elif TEXTURED
  o_color = texture(u_texture, v_uv);
#else
  o_color = v_color;
#endif
}
)";

enum { kUntextured, kTextured, kSprite, kTexturedWhite, kVariants };

const char* const kFragmentVariants[kVariants] = {
    "#version 330 core\n#define TEXTURED 0\n#define SPRITE 0\n#define TINTED 1\n",
    "#version 330 core\n#define TEXTURED 1\n#define SPRITE 0\n#define TINTED 1\n",
    "#version 330 core\n#define TEXTURED 1\n#define SPRITE 1\n#define TINTED 1\n",
    "#version 330 core\n#define TEXTURED 1\n#define SPRITE 0\n#define TINTED 0\n",
};

// What the colours of a draw's vertices have in common.
struct VERTEX_COLOURS {
  bool white = true;      // every vertex 0xFFFFFFFF
  bool opaque = true;     // every alpha 255
  bool invisible = true;  // every alpha 0
};

VERTEX_COLOURS vertex_colours(const KS_VERTEX* vertices, int count) {
  VERTEX_COLOURS c;
  for (int i = 0; i < count; ++i) {
    const uint32_t argb = vertices[i].color.argb();
    c.white = c.white && argb == 0xFFFFFFFFu;
    c.opaque = c.opaque && argb >> 24 == 0xFFu;
    c.invisible = c.invisible && argb >> 24 == 0u;
  }
  return c;
}

GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

std::string fragment_source(int variant) {
  return std::string(kFragmentVariants[variant]) + kFragmentShader;
}

std::string vertex_source(bool lit) {
  return kVertexHeads[lit ? 1 : 0] + std::string(kVertexShader);
}

// A program of the compiled vertex shader and one fragment variant.
GLuint link(GLuint vs, int variant) {
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source(variant).c_str());
  GLuint program = 0;
  if (fs != 0) {
    program = glCreateProgram();
    // Kept between runs, the program spares the next start its compiler.
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      glDeleteProgram(program);
      program = 0;
    }
    glDeleteShader(fs);
  }
  return program;
}

GLenum pixel_format(const GPU_TEXTURE* t) {
  return t->order == GPU_PIXELS::BGRA ? GL_BGRA : GL_RGBA;
}

// Mesa's software devices say so in their names.
bool software_rasteriser() {
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (name == nullptr) return false;
  for (const char* word : {"llvmpipe", "softpipe", "Software"}) {
    if (std::strstr(name, word) != nullptr) return true;
  }
  return false;
}

// 1 without the anisotropic filtering extension.
float max_anisotropy() {
  float most = 1.0f;
  GLint extensions = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
  for (GLint i = 0; i < extensions; ++i) {
    const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
    if (std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0 ||
        std::strcmp(name, "GL_ARB_texture_filter_anisotropic") == 0) {
      glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    }
  }
  return most;
}

GLenum stencil_op(GPU_STENCIL_OP op) { return op == GPU_STENCIL_OP::KEEP ? GL_KEEP : GL_REPLACE; }

class GPU_GL : public GPU {
 public:
  explicit GPU_GL(const GPU_GL_SURFACE& surface)
      : surface_(surface), programs_kept_(surface.program_folder) {
    surface_.make_current();
  }

  ~GPU_GL() override {
    destroy_buffers();
    delete_shaders();
  }

  bool create_device() override {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) return false;
    // A software rasteriser pays for anisotropy with many texture samples
    // per pixel even where a picture is drawn at its own size, as nearly
    // every picture of this game is; there it filters linearly.
    software_ = software_rasteriser();
    if (!software_) max_anisotropy_ = max_anisotropy();
    create_buffers();
    // The back buffer is the size the window had when the context was made,
    // which a fit to the desktop may have changed since; where that size is
    // not known, an empty frame sizes it.
    buffer_width_ = buffer_height_ = -1;
    if (surface_.buffer_size) surface_.buffer_size(&buffer_width_, &buffer_height_);
    take_drawable_size();
    shows_rects_ = surface_.can_show_rects && surface_.show_rect && surface_.can_show_rects();
    return true;
  }

  GPU_STATUS status() override {
    const GPU_STATUS now = loss_;
    if (loss_ == GPU_STATUS::LOST) loss_ = GPU_STATUS::NOT_RESET;
    return now;
  }

  // OpenGL keeps its objects; the reset rebuilds what a lost device would
  // lose (buffers, sampler, states) so the renderer's recovery really runs.
  bool reset() override {
    surface_.make_current();
    destroy_buffers();
    create_buffers();
    take_drawable_size();
    loss_ = GPU_STATUS::OK;
    return true;
  }

  // The window system sizes its back buffer anew only at a swap: a window
  // that changed size would get its next frame drawn into the old buffer and
  // shown cut off (at start, the first card for as long as loading takes).
  // An empty frame is presented at once instead.
  void take_drawable_size() {
    int width = 0, height = 0;
    surface_.drawable_size(&width, &height);
    if (width == buffer_width_ && height == buffer_height_) return;
    buffer_width_ = width;
    buffer_height_ = height;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    surface_.swap();
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    if (scissor_) glEnable(GL_SCISSOR_TEST);
  }

  void simulate_loss() override { loss_ = GPU_STATUS::LOST; }

  std::vector<GPU_DISPLAY_MODE> display_modes() override { return surface_.display_modes(); }

  void drawable_size(int* width, int* height) override { surface_.drawable_size(width, height); }

  bool begin_scene() override {
    surface_.make_current();
    // Shown a rectangle at a time, the back buffer sees no swap that would
    // size it anew.
    if (shows_rects_) take_drawable_size();
    set_target(target_);
    if (counting_) shaded_->begin_scene();
    return true;
  }

  void end_scene() override {
    if (shaded_ != nullptr) shaded_->end_scene();
  }

  void present() override { surface_.swap(); }

  bool clear(unsigned flags, uint32_t color, float depth, int stencil) override {
    laid_.reset();
    GLbitfield mask = 0;
    if (flags & GPU_CLEAR_TARGET) {
      glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f,
                   (color & 0xFF) / 255.0f, (color >> 24) / 255.0f);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & GPU_CLEAR_DEPTH) {
      glClearDepth(depth);
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & GPU_CLEAR_STENCIL) {
      glClearStencil(stencil);
      mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (scissor_) note_clear(flags);
    glClear(mask);
    return glGetError() == GL_NO_ERROR;
  }

  void set_blend(bool on) override {
    blend_ = on;
    on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  }

  void set_additive(bool on) override {
    additive_ = on;
    glBlendFunc(GL_SRC_ALPHA, on ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  }

  void set_depth_test(bool on) override {
    depth_test_ = on;
    on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  }

  void set_lighting(bool on) override { lighting_ = on; }

  bool anisotropic_supported() const override { return max_anisotropy_ > 1.0f; }

  void set_filter(GPU_FILTER filter) override {
    const GLint mode = filter == GPU_FILTER::POINT ? GL_NEAREST : GL_LINEAR;
    filter_ = filter;
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, mode);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, mode);
    if (max_anisotropy_ > 1.0f) {
      glSamplerParameterf(sampler_, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                          filter == GPU_FILTER::ANISOTROPIC ? max_anisotropy_ : 1.0f);
    }
  }

  void set_point_sprites(bool on) override { sprites_ = on; }

  void set_address(bool wrap_u, bool wrap_v, bool wrap_w) override {
    wrap_u_ = wrap_u;
    wrap_v_ = wrap_v;
    wrap_w_ = wrap_w;
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, wrap_u ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, wrap_v ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_R, wrap_w ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }

  void set_antialias(bool on) override {
    if (on) {
      glEnable(GL_MULTISAMPLE);
      glEnable(GL_LINE_SMOOTH);
    } else {
      glDisable(GL_MULTISAMPLE);
      glDisable(GL_LINE_SMOOTH);
    }
  }

  void set_matrix(GPU_MATRIX which, const float* m) override {
    std::memcpy(matrices_[static_cast<int>(which)].data(), m, sizeof(float) * 16);
  }

  void lay_picture(const GPU_LAID_PICTURE& laid) override {
    laid_ = KS_IVECTOR2(laid.wrap_x, laid.wrap_y);
  }

  void set_texture(GPU_TEXTURE* texture) override {
    texture_ = static_cast<TEXTURE_GL*>(texture);
    glBindTexture(GL_TEXTURE_2D, texture_ != nullptr ? texture_->name : 0);
  }

  void draw(GPU_PRIMITIVE type, const KS_VERTEX* vertices, int vertex_count,
            const uint16_t* indices, int index_count, int primitive_count) override {
    if (primitive_count <= 0 || vertex_count <= 0) return;
    // A software rasteriser pays for every pixel it blends, so blending that
    // cannot change a pixel is left out: a blended draw whose vertices are
    // all transparent leaves the picture as it is (unless it writes depth or
    // stencil), and one whose texture and vertices are all opaque covers it.
    // Our own vertex shader passes the vertex colour on.
    const VERTEX_COLOURS colours = vertex_colours(vertices, vertex_count);
    const bool ours = !own_vertex_shader_;
    const std::optional<KS_IVECTOR2> laid = std::exchange(laid_, std::nullopt);
    if (laid && ours && colours.white &&
        copies_laid(type, vertices, vertex_count, indices, index_count, primitive_count, *laid)) {
      return;
    }
    if (ours && blend_ && colours.invisible && !depth_test_ && !stencil_) return;
    const bool points = type == GPU_PRIMITIVE::POINTS;
    const bool solid = ours && blend_ && !additive_ && !points && colours.opaque &&
                       (texture_ == nullptr || texture_->opaque);
    const bool white = ours && !lighting_ && texture_ != nullptr && !points && colours.white;
    // A picture all of opaque white shows the vertex colours as they are:
    // a dimmed or tinted screen is drawn without sampling a texel a pixel.
    const bool plain = ours && texture_ != nullptr && texture_->white && !points;
    // Nor does it pay to filter a picture laid a texel on a pixel: whole
    // panels, belts and windows drawn at their own size, covering what lies
    // below or blended over it. Not where it adds or is tested, which would
    // take routines of their own that nothing draws at its own size.
    const bool nearest =
        !plain && ours && (!blend_ || solid || (!additive_ && !stencil_ && !depth_test_)) &&
        filter_ == GPU_FILTER::LINEAR && texture_ != nullptr && type == GPU_PRIMITIVE::TRIANGLES &&
        texels_on_pixels(vertices, vertex_count, indices, index_count, primitive_count, matrices_,
                         texture_->width, texture_->height, viewport_width_, viewport_height_);
    const int variant = plain ? kUntextured : white ? kTexturedWhite : variant_for(points);
    if (!prepare(variant)) return;
    if (nearest) set_filter(GPU_FILTER::POINT);
    note_drawn(variant, blend_ && !solid, type);
    if (solid) glDisable(GL_BLEND);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_count) * kGpuVertexBytes, vertices,
                 GL_STREAM_DRAW);
    GLenum mode = GL_TRIANGLES;
    int per = 3;
    if (type == GPU_PRIMITIVE::POINTS) {
      mode = GL_POINTS;
      per = 1;
    } else if (type == GPU_PRIMITIVE::LINES) {
      mode = GL_LINES;
      per = 2;
    }
    if (indices != nullptr && index_count > 0) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index_count) * 2, indices,
                   GL_STREAM_DRAW);
      glDrawElements(mode, primitive_count * per, GL_UNSIGNED_SHORT, nullptr);
    } else {
      glDrawArrays(mode, 0, primitive_count * per);
    }
    if (solid) glEnable(GL_BLEND);
    if (nearest) set_filter(GPU_FILTER::LINEAR);
  }

  void draw_points(const GPU_POINT* points, int count) override {
    laid_.reset();
    if (count <= 0 || !prepare(variant_for(true))) return;
    note_drawn(variant_for(true), blend_, GPU_PRIMITIVE::POINTS);
    glBindVertexArray(point_array_);
    glBindBuffer(GL_ARRAY_BUFFER, point_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * sizeof(GPU_POINT), points,
                 GL_STREAM_DRAW);
    glDrawArrays(GL_POINTS, 0, count);
  }

  // Made without pixels and cleared where it stands: a buffer of zeros
  // copied in would touch as many fresh pages again (3 MB for a screen).
  GPU_TEXTURE* create_texture(int width, int height, GPU_PIXELS order) override {
    auto* t = static_cast<TEXTURE_GL*>(create_texture_from(width, height, order, nullptr));
    if (t == nullptr) return nullptr;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    if (scissor_) glEnable(GL_SCISSOR_TEST);
    glDeleteFramebuffers(1, &framebuffer);
    if (glGetError() != GL_NO_ERROR) {
      release_texture(t);
      return nullptr;
    }
    return t;
  }

  GPU_TEXTURE* create_texture_from(int width, int height, GPU_PIXELS order,
                                   const void* pixels) override {
    if (!texture_fits(width, height)) return nullptr;
    auto* t = new TEXTURE_GL;
    t->width = width;
    t->height = height;
    t->order = order;
    glGenTextures(1, &t->name);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Stored in the order given (an unsized format keeps it): texels come in
    // as memory, and a picture of the window's order is copied to it so.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, pixel_format(t), GL_UNSIGNED_BYTE,
                 pixels);
    rebind_texture();
    if (glGetError() != GL_NO_ERROR) {
      release_texture(t);
      return nullptr;
    }
    return t;
  }

  bool upload(GPU_TEXTURE* texture, const void* pixels) override {
    auto* t = static_cast<TEXTURE_GL*>(texture);
    t->white = false;
    glBindTexture(GL_TEXTURE_2D, t->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, pixel_format(t), GL_UNSIGNED_BYTE,
                    pixels);
    rebind_texture();
    return glGetError() == GL_NO_ERROR;
  }

  void* lock(GPU_TEXTURE* texture) override {
    texture->locked.resize(static_cast<size_t>(texture->width) * texture->height * 4);
    if (!read(texture, texture->locked.data())) {
      texture->locked.clear();
      return nullptr;
    }
    return texture->locked.data();
  }

  bool read(const GPU_TEXTURE* texture, void* pixels) override {
    const auto* t = static_cast<const TEXTURE_GL*>(texture);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, pixel_format(t), GL_UNSIGNED_BYTE, pixels);
    rebind_texture();
    return glGetError() == GL_NO_ERROR;
  }

  bool unlock(GPU_TEXTURE* texture) override {
    if (texture->locked.empty()) return false;
    const bool ok = upload(texture, texture->locked.data());
    texture->locked.clear();
    texture->locked.shrink_to_fit();
    return ok;
  }

  void release_texture(GPU_TEXTURE* texture) override {
    auto* t = static_cast<TEXTURE_GL*>(texture);
    if (t == nullptr) return;
    if (texture_ == t) set_texture(nullptr);
    glDeleteTextures(1, &t->name);
    delete t;
  }

  GPU_TARGET* create_target(GPU_TEXTURE* texture, bool depth_stencil) override {
    // What is drawn into it is not known.
    texture->white = false;
    auto* t = new TARGET_GL;
    t->texture = texture;
    t->depth_stencil = depth_stencil;
    t->top_down = true;
    glGenFramebuffers(1, &t->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           static_cast<TEXTURE_GL*>(texture)->name, 0);
    if (depth_stencil) attach_depth_stencil(t, texture->width, texture->height);
    return checked(t);
  }

  void release_target(GPU_TARGET* target) override {
    auto* t = static_cast<TARGET_GL*>(target);
    if (t == nullptr || t == &back_buffer_) return;
    if (target_ == t) set_target(&back_buffer_);
    glDeleteFramebuffers(1, &t->framebuffer);
    glDeleteRenderbuffers(1, &t->planes);
    glDeleteTextures(1, &t->color);
    // Colour is moved only within a frame target, so the band (half a
    // megabyte at a screen's width) need not outlive it.
    if (t->color != 0) colour_move_.release();
    delete t;
  }

  GPU_TARGET* create_frame_target(int width, int height) override {
    if (width <= 0 || height <= 0) return nullptr;
    auto* t = new TARGET_GL;
    t->width = width;
    t->height = height;
    t->top_down = true;
    glGenFramebuffers(1, &t->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    t->color = gl_colour_texture(width, height);
    rebind_texture();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color, 0);
    return checked(t);
  }

  void present_target(GPU_TARGET* frame) override {
    auto* t = static_cast<TARGET_GL*>(frame);
    int width = 0, height = 0;
    surface_.drawable_size(&width, &height);
    copy_picture(t, t->width, t->height, &back_buffer_, width, height);
    surface_.swap();
  }

  bool copy_colour(GPU_TARGET* from, GPU_TARGET* to) override {
    int width = 0, height = 0, to_width = 0, to_height = 0;
    size_of(static_cast<TARGET_GL*>(from), &width, &height);
    size_of(static_cast<TARGET_GL*>(to), &to_width, &to_height);
    if (width != to_width || height != to_height) return false;
    return copy_colour_rects(from, to, {GPU_RECT{0, 0, width, height}}, 0, 0);
  }

  bool copy_colour_rects(GPU_TARGET* from, GPU_TARGET* to, const std::vector<GPU_RECT>& rects,
                         int dx, int dy) override {
    auto* source = static_cast<TARGET_GL*>(from);
    auto* dest = static_cast<TARGET_GL*>(to);
    int width = 0, height = 0, to_width = 0, to_height = 0;
    size_of(source, &width, &height);
    size_of(dest, &to_width, &to_height);
    const auto within = [](const GPU_RECT& r, int w, int h) {
      return r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h;
    };
    for (const GPU_RECT& r : rects) {
      const GPU_RECT moved{r.x + dx, r.y + dy, r.width, r.height};
      if (!within(r, width, height) || !within(moved, to_width, to_height)) return false;
    }
    // A copy ignores blending but not the scissor.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest->framebuffer);
    // Rows are counted from the bottom, as the back buffer's are; between a
    // picture whose rows run from the top and the back buffer they are
    // turned over, and the rasteriser copies them as they lie.
    const auto gl_row = [](const TARGET_GL* t, int y, int rows, int target_height) {
      return t->top_down ? y : target_height - y - rows;
    };
    for (const GPU_RECT& r : rects) {
      const int from_row = gl_row(source, r.y, r.height, height);
      const int to_row = gl_row(dest, r.y + dy, r.height, to_height);
      const int to_x = r.x + dx;
      const bool flip = source->top_down != dest->top_down;
      glBlitFramebuffer(r.x, from_row, r.x + r.width, from_row + r.height, to_x,
                        flip ? to_row + r.height : to_row, to_x + r.width,
                        flip ? to_row : to_row + r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    if (scissor_) glEnable(GL_SCISSOR_TEST);
    note(GL_DRAW_STATE{.operation = GL_DRAW_STATE::COPY});
    return glGetError() == GL_NO_ERROR;
  }

  bool take_exposed() override { return surface_.take_exposed && surface_.take_exposed(); }

  bool presents_rects() override { return shows_rects_; }

  void present_rects(const std::vector<GPU_RECT>& rects) override {
    // The window shows what is drawn so far, rows counted from the bottom
    // of the back buffer as it really is.
    glFlush();
    for (const GPU_RECT& r : rects) {
      surface_.show_rect(GPU_RECT{r.x, buffer_height_ - r.y - r.height, r.width, r.height});
    }
  }

  bool move_colour(GPU_TARGET* target, const GPU_RECT& area, int dx, int dy) override {
    auto* t = static_cast<TARGET_GL*>(target);
    int width = 0, height = 0;
    size_of(t, &width, &height);
    // A copy ignores blending but not the scissor. Rows are counted from
    // the bottom, as the back buffer's are.
    glDisable(GL_SCISSOR_TEST);
    const bool top_down = t->top_down;
    const bool moved =
        colour_move_.move(t->framebuffer, area.x, top_down ? area.y : height - area.y - area.height,
                          area.width, area.height, dx, top_down ? dy : -dy);
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    if (scissor_) glEnable(GL_SCISSOR_TEST);
    return moved;
  }

  // Mesa's software rasteriser keeps draws until a flush and shades them
  // then as one batch; elsewhere a flush only hands work over sooner.
  void end_batch() override {
    if (software_) glFlush();
  }

  void set_scissor(const GPU_RECT* rect) override {
    scissor_ = rect != nullptr;
    if (rect != nullptr) scissor_rect_ = *rect;
    if (rect == nullptr) {
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    int width = 0, height = 0;
    target_size(&width, &height);
    // Rows are counted from the bottom, as the back buffer's are.
    const int gl_y = target_->top_down ? rect->y : height - rect->y - rect->height;
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect->x, gl_y, rect->width, rect->height);
  }

  GPU_TARGET* back_buffer() override { return &back_buffer_; }

  void set_target(GPU_TARGET* target) override {
    target_ = static_cast<TARGET_GL*>(target);
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    // A texture's first row is the picture's top, as for every loaded
    // image, and a frame target's: their clip origin is the upper left. The rasteriser then places
    // and decides every edge as on the back buffer, whose rows it also
    // keeps from the top, so the same drawing gives the same pixels in both.
    glClipControl(target_->top_down ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    int width = 0, height = 0;
    target_size(&width, &height);
    // A new viewport makes the driver ask the window system for the
    // window's size again at the next draw, a round trip: it is set only
    // when it changes.
    if (width != viewport_width_ || height != viewport_height_) {
      glViewport(0, 0, width, height);
      viewport_width_ = width;
      viewport_height_ = height;
    }
  }

  void set_stencil(bool on) override {
    stencil_ = on;
    on ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
  }

  void set_stencil_func(GPU_COMPARE func, int ref) override {
    stencil_less_ = func == GPU_COMPARE::LESS;
    stencil_ref_ = ref;
    glStencilFunc(func == GPU_COMPARE::LESS ? GL_LESS : GL_ALWAYS, ref, 0xFF);
  }

  void set_stencil_fail(GPU_STENCIL_OP op) override {
    stencil_fail_ = stencil_op(op);
    glStencilOp(stencil_fail_, GL_KEEP, stencil_pass_);
  }

  void set_stencil_pass(GPU_STENCIL_OP op) override {
    stencil_pass_ = stencil_op(op);
    glStencilOp(stencil_fail_, GL_KEEP, stencil_pass_);
  }

  void set_material(const KS_MATERIAL& material) override { material_ = material; }

  void set_light(int index, const KS_LIGHT& light) override {
    if (index >= 0 && index < kLights) lights_[index] = light;
  }

  void enable_light(int index, bool on) override {
    if (index >= 0 && index < kLights) light_on_[index] = on;
  }

  bool load_vertex_shader(const std::string& source) override {
    surface_.make_current();
    if (!use_vertex_shader(source.c_str())) return false;
    own_vertex_shader_ = true;
    for (PROGRAM& p : programs_) {
      glUseProgram(p.id);
      const GLint transparent = glGetUniformLocation(p.id, "transparent_val");
      if (transparent >= 0) glUniform1f(transparent, 0.1f);
    }
    return true;
  }

  bool read_pixels(int x, int y, int width, int height, uint32_t* out) override {
    if (width <= 0 || height <= 0) return false;
    int target_width = 0, target_height = 0;
    target_size(&target_width, &target_height);
    // The back buffer's rows run bottom-up; a texture's or a frame target's
    // are drawn flipped, so they are already top-down.
    const bool flipped = !target_->top_down;
    const int gl_y = flipped ? target_height - y - height : y;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, gl_y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, out);
    if (glGetError() != GL_NO_ERROR) return false;
    if (flipped) {
      std::vector<uint32_t> row(width);
      for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), out + top * width, width * 4);
        std::memcpy(out + top * width, out + bottom * width, width * 4);
        std::memcpy(out + bottom * width, row.data(), width * 4);
      }
    }
    return true;
  }

  void count_shaded(bool on) override {
    if (on && shaded_ == nullptr) shaded_ = std::make_unique<GL_SHADED_COUNT>();
    counting_ = on;
  }

  uint64_t shaded_samples() override { return shaded_ != nullptr ? shaded_->total() : 0; }

  bool prepare_draw_states(double budget_ms) override {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<GL_DRAW_STATE>& states = gl_first_draw_states();
    // Each state is rehearsed on its own target, and a screen's on a frame
    // target as well: two rehearsals a state, the second none for a state
    // of a texture target.
    const size_t rehearsals = 2 * states.size();
    if (next_rehearsal_ >= rehearsals) return true;
    const SAVED_STATES saved = save_states();
    // Vertices then stand where they are given, in clip space.
    for (auto& m : matrices_) m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Two pixels a side: a clear kept to the first is then kept to a part,
    // which is what the rasteriser draws; one covering its whole target it
    // clears without drawing.
    TARGET_GL* frame = static_cast<TARGET_GL*>(create_frame_target(2, 2));
    std::unordered_map<int, TEXTURE_GL*> textures;
    // A texture of those texels and sides' kinds: 2 is a power of two, 3 not.
    const auto texture_for = [&](GL_DRAW_STATE::TEXELS texels, bool width_pow2, bool height_pow2) {
      TEXTURE_GL*& t = textures[texels * 4 + width_pow2 * 2 + height_pow2];
      if (t == nullptr) {
        const GPU_PIXELS order =
            texels == GL_DRAW_STATE::BGRA ? GPU_PIXELS::BGRA : GPU_PIXELS::RGBA;
        t = static_cast<TEXTURE_GL*>(
            create_texture(width_pow2 ? 2 : 3, height_pow2 ? 2 : 3, order));
      }
      return t;
    };
    const auto spent_ms = [&] {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
          .count();
    };
    // The routines are made as the draws run: one rehearsal at least, and
    // more while the time given lasts.
    do {
      const GL_DRAW_STATE& state = states[next_rehearsal_ / 2];
      const bool on_frame = next_rehearsal_ % 2 == 1;
      ++next_rehearsal_;
      if (state.operation == GL_DRAW_STATE::COPY) continue;
      TEXTURE_GL* texture =
          state.texels == GL_DRAW_STATE::NONE
              ? nullptr
              : texture_for(state.texels, state.texture_width_pow2, state.texture_height_pow2);
      if (state.target == GL_DRAW_STATE::TEXTURE_TARGET) {
        if (!on_frame) rehearse_on_texture(state, texture);
      } else if (on_frame) {
        if (frame != nullptr) rehearse(state, frame, texture);
      } else if (state.operation != GL_DRAW_STATE::CLEAR) {
        rehearse(state, &back_buffer_, texture);
      }
    } while (next_rehearsal_ < rehearsals && spent_ms() < budget_ms);
    const bool done = next_rehearsal_ >= rehearsals;
    // A clear leaves a pixel: the back buffer's first is kept in the frame
    // target meanwhile, and its copy back is the copy to make ready.
    if (done && frame != nullptr) {
      copy_pixel(&back_buffer_, frame);
      bool copy = false;
      for (const GL_DRAW_STATE& state : states) {
        copy = copy || state.operation == GL_DRAW_STATE::COPY;
        if (state.operation == GL_DRAW_STATE::CLEAR && state.target == GL_DRAW_STATE::SCREEN) {
          rehearse(state, &back_buffer_, nullptr);
        }
      }
      if (copy) copy_pixel(frame, &back_buffer_);
    }
    release_target(frame);
    restore_states(saved);
    for (auto& [kind, texture] : textures) release_texture(texture);
    // Drawn by now, so that the rehearsals' cost falls here and not on the
    // next frame.
    glFinish();
    return done;
  }

  std::vector<std::string> unprepared_draw_states() const override {
    std::unordered_set<uint32_t> prepared;
    for (const GL_DRAW_STATE& state : gl_first_draw_states()) prepared.insert(state.key());
    std::vector<std::string> missing;
    for (const auto& [key, state] : drawn_) {
      if (prepared.count(key) == 0) missing.push_back(state.text());
    }
    return missing;
  }

 private:
  struct SAVED_STATES {
    TARGET_GL* target;
    TEXTURE_GL* texture;
    bool blend, additive, depth_test, stencil, stencil_less, sprites;
    GPU_FILTER filter;
    bool wrap_u, wrap_v, wrap_w, scissor;
    int stencil_ref;
    GLenum stencil_fail, stencil_pass;
    std::array<std::array<float, 16>, 3> matrices;
    std::array<GLint, 4> scissor_box;
  };

  SAVED_STATES save_states() const {
    SAVED_STATES saved{target_,       texture_,      blend_,   additive_,    depth_test_,
                       stencil_,      stencil_less_, sprites_, filter_,      wrap_u_,
                       wrap_v_,       wrap_w_,       scissor_, stencil_ref_, stencil_fail_,
                       stencil_pass_, matrices_,     {}};
    glGetIntegerv(GL_SCISSOR_BOX, saved.scissor_box.data());
    return saved;
  }

  void restore_states(const SAVED_STATES& s) {
    set_target(s.target);
    set_texture(s.texture);
    set_blend(s.blend);
    set_additive(s.additive);
    set_depth_test(s.depth_test);
    set_stencil(s.stencil);
    set_stencil_func(s.stencil_less ? GPU_COMPARE::LESS : GPU_COMPARE::ALWAYS, s.stencil_ref);
    stencil_fail_ = s.stencil_fail;
    stencil_pass_ = s.stencil_pass;
    glStencilOp(stencil_fail_, GL_KEEP, stencil_pass_);
    sprites_ = s.sprites;
    set_filter(s.filter);
    set_address(s.wrap_u, s.wrap_v, s.wrap_w);
    matrices_ = s.matrices;
    glScissor(s.scissor_box[0], s.scissor_box[1], s.scissor_box[2], s.scissor_box[3]);
    s.scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
  }

  // A state of a texture target rehearsed on a target of its own, made for
  // it and let go after.
  void rehearse_on_texture(const GL_DRAW_STATE& state, TEXTURE_GL* texture) {
    auto* colour = static_cast<TEXTURE_GL*>(create_texture(
        2, 2, state.target_texels == GL_DRAW_STATE::RGBA ? GPU_PIXELS::RGBA : GPU_PIXELS::BGRA));
    if (colour == nullptr) return;
    GPU_TARGET* target = create_target(colour, state.target_depth_stencil);
    if (target != nullptr) rehearse(state, static_cast<TARGET_GL*>(target), texture);
    release_target(target);
    release_texture(colour);
  }

  // One draw with the state that leaves no pixel: its vertices lie beyond
  // the target's edge, where the rasteriser clips them all, after making
  // the routine ready.
  void rehearse(const GL_DRAW_STATE& state, TARGET_GL* target, TEXTURE_GL* texture) {
    set_target(target);
    glDisable(GL_SCISSOR_TEST);
    if (state.operation == GL_DRAW_STATE::CLEAR) {
      // Its rectangle must hold a pixel, or nothing is drawn: the first.
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, 1, 1);
      glClear((state.clears_colour ? GL_COLOR_BUFFER_BIT : 0) |
              (state.clears_depth ? GL_DEPTH_BUFFER_BIT : 0) |
              (state.clears_stencil ? GL_STENCIL_BUFFER_BIT : 0));
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    set_texture(texture);
    set_blend(state.blend);
    set_additive(state.additive);
    set_depth_test(state.depth_test);
    set_stencil(state.stencil);
    set_stencil_func(state.stencil_less ? GPU_COMPARE::LESS : GPU_COMPARE::ALWAYS, 0);
    set_stencil_fail(state.stencil_fail_replaces ? GPU_STENCIL_OP::REPLACE : GPU_STENCIL_OP::KEEP);
    set_stencil_pass(state.stencil_pass_replaces ? GPU_STENCIL_OP::REPLACE : GPU_STENCIL_OP::KEEP);
    set_filter(state.linear_filter ? GPU_FILTER::LINEAR : GPU_FILTER::POINT);
    set_address(state.wrap_u, state.wrap_v, false);
    sprites_ = state.colouring == GL_DRAW_STATE::SPRITE;
    if (!prepare(state.colouring)) return;
    const bool points = state.primitive == GL_DRAW_STATE::POINTS;
    std::array<float, 3 * kGpuVertexBytes / sizeof(float)> beyond{};
    for (size_t v = 0; v < 3; ++v) {
      beyond[v * kGpuVertexBytes / sizeof(float)] = 4.0f;
      beyond[v * kGpuVertexBytes / sizeof(float) + 1] = 4.0f;
    }
    glBindVertexArray(points ? point_array_ : vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, points ? point_buffer_ : vertex_buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(beyond), beyond.data(), GL_STREAM_DRAW);
    const GLenum modes[] = {GL_POINTS, GL_LINES, GL_TRIANGLES};
    const GLsizei counts[] = {1, 2, 3};
    glDrawArrays(modes[state.primitive], 0, counts[state.primitive]);
  }

  // The first pixel of one target copied onto another's, as a frame
  // target is copied onto the back buffer.
  // The whole colour of one picture stretched over another's.
  void copy_picture(const TARGET_GL* from, int from_width, int from_height, const TARGET_GL* to,
                    int to_width, int to_height) {
    // A copy ignores blending but not the scissor.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->framebuffer);
    // Between pictures whose rows run from the top and the back buffer's,
    // which GL counts from the bottom, the rows are turned over: the
    // rasteriser keeps both from the top and then copies them as they lie.
    const bool flip = from->top_down != to->top_down;
    glBlitFramebuffer(0, 0, from_width, from_height, 0, flip ? to_height : 0, to_width,
                      flip ? 0 : to_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    if (scissor_) glEnable(GL_SCISSOR_TEST);
    note(GL_DRAW_STATE{.operation = GL_DRAW_STATE::COPY});
  }

  void copy_pixel(const TARGET_GL* from, const TARGET_GL* to) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->framebuffer);
    glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
  }

  // A clear limited by the scissor, kept as a draw is.
  void note_clear(unsigned flags) {
    GL_DRAW_STATE state = on_target();
    state.operation = GL_DRAW_STATE::CLEAR;
    state.clears_colour = (flags & GPU_CLEAR_TARGET) != 0;
    state.clears_depth = (flags & GPU_CLEAR_DEPTH) != 0;
    state.clears_stencil = (flags & GPU_CLEAR_STENCIL) != 0;
    note(state);
  }

  // The state's target, as the current one.
  GL_DRAW_STATE on_target() const {
    GL_DRAW_STATE state;
    if (target_->texture != nullptr) {
      state.target = GL_DRAW_STATE::TEXTURE_TARGET;
      state.target_texels = texels_of(target_->texture);
      state.target_depth_stencil = target_->depth_stencil;
    }
    return state;
  }

  // What the draw just prepared ran with, kept once for the check of the
  // table of first states.
  void note_drawn(int variant, bool blend, GPU_PRIMITIVE primitive) {
    GL_DRAW_STATE state = on_target();
    state.colouring = static_cast<GL_DRAW_STATE::COLOURING>(variant);
    state.blend = blend;
    state.additive = blend && additive_;
    state.depth_test = depth_test_;
    // Off, the stencil's test and operations make no difference.
    state.stencil = stencil_;
    state.stencil_less = stencil_ && stencil_less_;
    state.stencil_fail_replaces = stencil_ && stencil_fail_ == GL_REPLACE;
    state.stencil_pass_replaces = stencil_ && stencil_pass_ == GL_REPLACE;
    // Nor, without a texture, its sampling.
    if (texture_ != nullptr && variant != kUntextured) {
      state.texels = texels_of(texture_);
      state.texture_width_pow2 = power_of_two(texture_->width);
      state.texture_height_pow2 = power_of_two(texture_->height);
      state.linear_filter = filter_ != GPU_FILTER::POINT;
      state.wrap_u = wrap_u_;
      state.wrap_v = wrap_v_;
    }
    state.primitive = static_cast<GL_DRAW_STATE::PRIMITIVE>(primitive);
    note(state);
  }

  // A laid picture that covers what lies below with its texels as they are
  // is copied: nothing blends, tests or tints it, and its quads put each
  // texel on its pixel.
  bool copies_laid(GPU_PRIMITIVE type, const KS_VERTEX* vertices, int vertex_count,
                   const uint16_t* indices, int index_count, int primitive_count,
                   KS_IVECTOR2 wrap) {
    if (blend_ || depth_test_ || stencil_ || lighting_ || texture_ == nullptr ||
        type != GPU_PRIMITIVE::TRIANGLES || target_->texture == texture_ ||
        texture_->width != viewport_width_ || texture_->height != viewport_height_ ||
        !texels_on_pixels(vertices, vertex_count, indices, index_count, primitive_count, matrices_,
                          texture_->width, texture_->height, viewport_width_, viewport_height_)) {
      return false;
    }
    const GPU_RECT clip =
        scissor_ ? scissor_rect_ : GPU_RECT{0, 0, viewport_width_, viewport_height_};
    glDisable(GL_SCISSOR_TEST);
    const bool copied = laid_copy_.copy(texture_->name, texture_->width, texture_->height, wrap,
                                        target_->framebuffer, target_->top_down, clip);
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    if (scissor_) glEnable(GL_SCISSOR_TEST);
    if (copied) note(GL_DRAW_STATE{.operation = GL_DRAW_STATE::COPY});
    return copied;
  }

  void note(const GL_DRAW_STATE& state) {
    const uint32_t key = state.key();
    if (key == last_drawn_key_) return;
    last_drawn_key_ = key;
    drawn_.emplace(key, state);
  }

  static GL_DRAW_STATE::TEXELS texels_of(const GPU_TEXTURE* t) {
    return t->order == GPU_PIXELS::BGRA ? GL_DRAW_STATE::BGRA : GL_DRAW_STATE::RGBA;
  }

  static bool power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

  struct LOCATIONS {
    GLint world, view, projection, texture;
    GLint material_ambient, material_emissive;
    std::array<GLint, kLights> on, type, diffuse, ambient, position, direction, range, theta, phi,
        attenuation;
  };

  struct PROGRAM {
    GLuint id = 0;
    LOCATIONS loc{};
    bool tried = false;  // a link that failed is not tried again
  };

  // Compiles a loaded vertex shader and links every variant with it; the
  // programs in use are replaced only when all of them link.
  bool use_vertex_shader(const char* source) {
    const GLuint vs = compile(GL_VERTEX_SHADER, source);
    if (vs == 0) return false;
    std::array<PROGRAM, kVariants> made{};
    for (int v = 0; v < kVariants; ++v) {
      made[v] = linked(vs, v);
      if (made[v].id != 0) continue;
      for (PROGRAM& p : made) glDeleteProgram(p.id);
      glDeleteShader(vs);
      return false;
    }
    delete_shaders();
    programs_ = made;
    vertex_shader_ = vs;
    return true;
  }

  void delete_shaders() {
    for (auto* programs : {&programs_, &lit_programs_}) {
      for (PROGRAM& p : *programs) glDeleteProgram(p.id);
      *programs = {};
    }
    for (GLuint* vs : {&vertex_shader_, &lit_vertex_shader_}) {
      if (*vs != 0) glDeleteShader(*vs);
      *vs = 0;
    }
  }

  static PROGRAM linked(GLuint vs, int variant) {
    PROGRAM p;
    p.tried = true;
    p.id = link(vs, variant);
    if (p.id != 0) locate(p);
    return p;
  }

  // The program of a variant, lit as the draw is, made on first use: the
  // first frame waits for the one it uses alone. Null when it cannot link.
  // A loaded vertex shader lights as it does itself, and links all its
  // programs as it loads.
  const PROGRAM* program(int variant) {
    const bool lit = lighting_ && !own_vertex_shader_;
    PROGRAM& p = (lit ? lit_programs_ : programs_)[variant];
    if (!p.tried) p = built_in_program(variant, lit);
    return p.id != 0 ? &p : nullptr;
  }

  // As an earlier run kept it, or linked and kept: aside, with the other
  // variants of its lighting, or here when the driver keeps no programs.
  PROGRAM built_in_program(int variant, bool lit) {
    const std::string sources = vertex_source(lit) + fragment_source(variant);
    PROGRAM p{.tried = true};
    p.id = programs_kept_.load(sources);
    if (p.id == 0 && keep_aside(lit)) p.id = programs_kept_.load(sources);
    if (p.id != 0) {
      locate(p);
      return p;
    }
    const GLuint vs = built_in_vertex_shader(lit);
    if (vs == 0) return p;
    p = linked(vs, variant);
    if (p.id != 0) programs_kept_.save(p.id, sources);
    return p;
  }

  // Links and keeps every variant of that lighting on a context aside, once
  // for the device; whether it ran. The compiler keeps memory for as long as
  // a context that used it lives (megabytes with a software rasteriser),
  // and this one goes at once: a first start ends with the memory of a
  // returning player's, who loads kept programs without compiling.
  bool keep_aside(bool lit) {
    bool& tried = kept_aside_[lit ? 1 : 0];
    if (tried || !programs_kept_.keeps() || !surface_.run_aside) return false;
    tried = true;
    return surface_.run_aside([this, lit] {
      const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source(lit).c_str());
      if (vs == 0) return;
      for (int variant = 0; variant < kVariants; ++variant) {
        const GLuint program = link(vs, variant);
        if (program == 0) continue;
        programs_kept_.save(program, vertex_source(lit) + fragment_source(variant));
        glDeleteProgram(program);
      }
      glDeleteShader(vs);
    });
  }

  // 0 when it does not compile, and then no program of it links.
  GLuint built_in_vertex_shader(bool lit) {
    GLuint& vs = lit ? lit_vertex_shader_ : vertex_shader_;
    if (vs == 0) vs = compile(GL_VERTEX_SHADER, vertex_source(lit).c_str());
    return vs;
  }

  static void locate(PROGRAM& p) {
    auto at = [&p](const std::string& name) { return glGetUniformLocation(p.id, name.c_str()); };
    LOCATIONS& loc = p.loc;
    loc.world = at("u_world");
    loc.view = at("u_view");
    loc.projection = at("u_projection");
    loc.texture = at("u_texture");
    loc.material_ambient = at("u_material_ambient");
    loc.material_emissive = at("u_material_emissive");
    for (int i = 0; i < kLights; ++i) {
      const std::string light = "u_lights[" + std::to_string(i) + "].";
      loc.on[i] = at("u_light_on[" + std::to_string(i) + "]");
      loc.type[i] = at(light + "type");
      loc.diffuse[i] = at(light + "diffuse");
      loc.ambient[i] = at(light + "ambient");
      loc.position[i] = at(light + "position");
      loc.direction[i] = at(light + "direction");
      loc.range[i] = at(light + "range");
      loc.theta[i] = at(light + "theta");
      loc.phi[i] = at(light + "phi");
      loc.attenuation[i] = at(light + "attenuation");
    }
    glUseProgram(p.id);
    glUniform1i(loc.texture, 0);
  }

  void create_buffers() {
    glGenBuffers(1, &vertex_buffer_);
    glGenBuffers(1, &index_buffer_);
    glGenBuffers(1, &point_buffer_);
    glGenVertexArrays(1, &vertex_array_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    attribute(0, 3, GL_FLOAT, GL_FALSE, kGpuVertexBytes, 0);
    attribute(1, 3, GL_FLOAT, GL_FALSE, kGpuVertexBytes, 12);
    attribute(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kGpuVertexBytes, 24);
    attribute(3, 2, GL_FLOAT, GL_FALSE, kGpuVertexBytes, 28);
    glGenVertexArrays(1, &point_array_);
    glBindVertexArray(point_array_);
    glBindBuffer(GL_ARRAY_BUFFER, point_buffer_);
    attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(GPU_POINT), 0);
    attribute(4, 1, GL_FLOAT, GL_FALSE, sizeof(GPU_POINT), 12);
    attribute(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GPU_POINT), 16);
    glBindVertexArray(0);
    // Vertices without a size draw one-pixel points.
    glVertexAttrib1f(4, 1.0f);
    glGenSamplers(1, &sampler_);
    glBindSampler(0, sampler_);
    glActiveTexture(GL_TEXTURE0);
    // The states a fresh device starts with.
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(kPointSprite);
    glGetError();  // a core context knows no point-sprite switch
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    stencil_fail_ = stencil_pass_ = GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    set_filter(GPU_FILTER::POINT);
    set_address(true, true, true);
    lighting_ = false;
    sprites_ = false;
    glDisable(GL_SCISSOR_TEST);
    blend_ = additive_ = depth_test_ = stencil_ = scissor_ = false;
    target_ = &back_buffer_;
  }

  static void attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, int stride,
                        int offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, stride,
                          reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
  }

  void destroy_buffers() {
    glDeleteVertexArrays(1, &vertex_array_);
    glDeleteVertexArrays(1, &point_array_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteBuffers(1, &index_buffer_);
    glDeleteBuffers(1, &point_buffer_);
    glDeleteSamplers(1, &sampler_);
    vertex_array_ = point_array_ = vertex_buffer_ = index_buffer_ = point_buffer_ = sampler_ = 0;
  }

  static void attach_depth_stencil(TARGET_GL* t, int width, int height) {
    glGenRenderbuffers(1, &t->planes);
    glBindRenderbuffer(GL_RENDERBUFFER, t->planes);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              t->planes);
  }

  // The target just made and bound, or null (and released) when incomplete.
  TARGET_GL* checked(TARGET_GL* t) {
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    if (!complete) {
      release_target(t);
      return nullptr;
    }
    return t;
  }

  static bool texture_fits(int width, int height) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    return width > 0 && height > 0 && width <= max_size && height <= max_size;
  }

  void rebind_texture() { glBindTexture(GL_TEXTURE_2D, texture_ != nullptr ? texture_->name : 0); }

  void target_size(int* width, int* height) { size_of(target_, width, height); }

  void size_of(const TARGET_GL* target, int* width, int* height) {
    if (target->texture != nullptr) {
      *width = target->texture->width;
      *height = target->texture->height;
    } else if (target->width > 0) {
      *width = target->width;
      *height = target->height;
    } else {
      surface_.drawable_size(width, height);
    }
  }

  // The fragment variant that colours with the vertex colour.
  int variant_for(bool points) const {
    if (texture_ == nullptr) return kUntextured;
    return points && sprites_ ? kSprite : kTextured;
  }

  // The program of that variant and its uniforms for one draw.
  bool prepare(int variant) {
    const PROGRAM* found = program(variant);
    if (found == nullptr) return false;
    const PROGRAM& p = *found;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.loc.world, 1, GL_FALSE, matrices_[0].data());
    glUniformMatrix4fv(p.loc.view, 1, GL_FALSE, matrices_[1].data());
    glUniformMatrix4fv(p.loc.projection, 1, GL_FALSE, matrices_[2].data());
    if (lighting_) upload_lights(p.loc);
    return true;
  }

  void upload_lights(const LOCATIONS& loc) {
    glUniform3fv(loc.material_ambient, 1, material_.ambient);
    glUniform3fv(loc.material_emissive, 1, material_.emissive);
    for (int i = 0; i < kLights; ++i) {
      const KS_LIGHT& l = lights_[i];
      glUniform1i(loc.on[i], light_on_[i]);
      glUniform1i(loc.type[i], l.type);
      glUniform3fv(loc.diffuse[i], 1, l.diffuse);
      glUniform3fv(loc.ambient[i], 1, l.ambient);
      glUniform3fv(loc.position[i], 1, l.position);
      glUniform3fv(loc.direction[i], 1, l.direction);
      glUniform1f(loc.range[i], l.range);
      glUniform1f(loc.theta[i], l.theta);
      glUniform1f(loc.phi[i], l.phi);
      glUniform3f(loc.attenuation[i], l.attenuation0, l.attenuation1, l.attenuation2);
    }
  }

  GPU_GL_SURFACE surface_;
  GL_PROGRAM_STORE programs_kept_;
  bool shows_rects_ = false;
  GPU_STATUS loss_ = GPU_STATUS::OK;
  // Ours unlit, or a loaded one; ours lit, compiled when first drawn with.
  GLuint vertex_shader_ = 0, lit_vertex_shader_ = 0;
  std::array<PROGRAM, kVariants> programs_{}, lit_programs_{};
  bool own_vertex_shader_ = false;
  // Unlit and lit: whether their variants were linked aside.
  std::array<bool, 2> kept_aside_{};
  bool blend_ = false;
  bool additive_ = false;
  bool depth_test_ = false;
  bool stencil_ = false;
  bool scissor_ = false;
  GPU_RECT scissor_rect_;  // top row 0
  // The wrap of the picture the next draw lays, told just before it.
  std::optional<KS_IVECTOR2> laid_;
  GL_LAID_COPY laid_copy_;
  // The window's size the window system last sized its back buffer by.
  int buffer_width_ = 0, buffer_height_ = 0;
  // The viewport last set; -1 before the first.
  int viewport_width_ = -1, viewport_height_ = -1;
  GLuint vertex_array_ = 0, point_array_ = 0;
  GLuint vertex_buffer_ = 0, index_buffer_ = 0, point_buffer_ = 0;
  GLuint sampler_ = 0;
  float max_anisotropy_ = 1.0f;
  bool software_ = false;
  bool counting_ = false;
  std::unique_ptr<GL_SHADED_COUNT> shaded_;
  GL_COLOUR_MOVE colour_move_;
  std::array<std::array<float, 16>, 3> matrices_{
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};
  TEXTURE_GL* texture_ = nullptr;
  TARGET_GL back_buffer_;
  TARGET_GL* target_ = &back_buffer_;
  bool lighting_ = false;
  bool sprites_ = false;
  GLenum stencil_fail_ = GL_KEEP, stencil_pass_ = GL_KEEP;
  bool stencil_less_ = false;
  int stencil_ref_ = 0;
  GPU_FILTER filter_ = GPU_FILTER::POINT;
  bool wrap_u_ = true, wrap_v_ = true, wrap_w_ = true;
  // The states drawn with, by key, and the last one's.
  std::unordered_map<uint32_t, GL_DRAW_STATE> drawn_;
  uint32_t last_drawn_key_ = ~0u;
  // The rehearsal of the first draw states the next preparation starts at.
  size_t next_rehearsal_ = 0;
  KS_MATERIAL material_;
  std::array<KS_LIGHT, kLights> lights_{};
  std::array<bool, kLights> light_on_{};
};

}  // namespace

GPU* gpu_create_gl(const GPU_GL_SURFACE& surface) { return new GPU_GL(surface); }

}  // namespace KOR
