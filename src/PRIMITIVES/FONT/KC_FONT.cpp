/*
 * Reads a bitmap-font description into a glyph table sorted by code, with each glyph's place given
 * as fractions of the page texture, then measures and draws narrow and wide text through one page
 * quad that is set up again for each glyph. load must succeed before anything draws; until then
 * measures give 0 and draws do nothing. The width measures feed the x alignment, which is taken
 * again for each line after a '\n', while the y alignment is taken once for the whole block.
 * draw_text_w goes through lay_out_w, so a caller can get the same placement without drawing.
 */
#include "PRIMITIVES/FONT/KC_FONT.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <pugixml.hpp>

#include "PRIMITIVES/KC_QUAD.h"
#include "foundation/KS_TRANSFORM3.h"
#include "platform/host.h"
#include "render/KC_TEXTURE.h"

namespace KOR {

namespace {
// The constructor raises any smaller size, zero or negative included, to this.
constexpr int kMinimumBuffer = 600;

// A narrow byte as the signed code it is looked up by.
int narrow_code(char c) { return static_cast<int>(static_cast<signed char>(c)); }
int wide_code(wchar_t c) { return static_cast<int>(static_cast<unsigned>(c)); }

template <class CHAR>
int count_lines(const CHAR* text) {
  // Null or empty text is one line, and a trailing '\n' adds one: "a\nb\n" gives 3.
  int lines = 1;
  for (const CHAR* p = text; p != nullptr && *p != 0; ++p) {
    if (*p == '\n') ++lines;
  }
  return lines;
}

// A damaged description may give any number: a glyph's place and measures
// stay within a large page's reach, so texts of any length measure and
// lay out without wrapping.
constexpr int kLargestMeasure = 8192;

// A missing attribute reads as 0; any value is held to ±8192.
int glyph_measure(const pugi::xml_node& glyph, const char* name) {
  return std::clamp(glyph.attribute(name).as_int(), -kLargestMeasure, kLargestMeasure);
}
}  // namespace

KC_FONT::KC_FONT(const pugi::xml_node& element, KC_TEXTURE* page_texture, int buffer_size)
    : buffer_size_(buffer_size > kMinimumBuffer ? buffer_size : kMinimumBuffer) {
  // The result is not checked: a failed load leaves a font that draws nothing and measures 0.
  load(element, page_texture);
  line_spacing = 3;
  tracking = 0;
}

KC_FONT::KC_FONT() { host_message_box(__FILE__, "Bad way creation font"); }

KC_FONT::~KC_FONT() = default;

void KC_FONT::clear_glyphs() {
  glyphs_.reset();
  glyph_count = 0;
}

const KS_GLYPH_TABLE& KC_FONT::glyphs() const {
  static const KS_GLYPH_TABLE none;
  // An empty static table stands in until a load succeeds, so callers can search and iterate
  // without a null check.
  return glyphs_ != nullptr ? *glyphs_ : none;
}

wchar_t* KC_FONT::wide_buffer() {
  if (wide_buffer_ == nullptr && buffer_size_ > 0) {
    wide_buffer_ = std::make_unique<wchar_t[]>(static_cast<size_t>(buffer_size_));
  }
  return wide_buffer_.get();
}

int KC_FONT::load(const pugi::xml_node& element, KC_TEXTURE* page_texture) {
  line_height_ = element.child("common").attribute("lineHeight").as_int();
  tracking = 0;
  page_.reset();
  clear_glyphs();
  fixed_char_width = 0;
  if (page_texture == nullptr) return -1;
  page_ = std::make_unique<KC_QUAD>(page_texture, nullptr);
  page_width = page_texture->image_size.x;
  page_height = page_texture->image_size.y;
  const float pw = static_cast<float>(page_width);
  const float ph = static_cast<float>(page_height);
  // The first child of "chars" whatever its name, then its "char" siblings.
  KS_GLYPH_TABLE read;
  // Only the first child is taken whatever its name; the loop then steps only to siblings named
  // "char".
  pugi::xml_node node = element.child("chars").first_child();
  for (; node; node = node.next_sibling("char")) {
    KS_GLYPH g;
    g.id = node.attribute("id").as_int();
    const int x = glyph_measure(node, "x");
    const int y = glyph_measure(node, "y");
    g.width = std::max(glyph_measure(node, "width"), 0);
    g.height = std::max(glyph_measure(node, "height"), 0);
    // Pixel places become texture fractions: x 64 and width 16 on a 256-wide page give left 0.25
    // and right 0.3125.
    g.left = static_cast<float>(x) / pw;
    g.top = static_cast<float>(y) / ph;
    g.right = static_cast<float>(x + g.width) / pw;
    g.bottom = static_cast<float>(y + g.height) / ph;
    g.xoffset = glyph_measure(node, "xoffset");
    g.yoffset = glyph_measure(node, "yoffset");
    g.xadvance = glyph_measure(node, "xadvance");
    // Counts every node read, duplicates included, so it can be larger than the table.
    ++glyph_count;
    read.push_back(g);
  }
  // Sorted by code, one glyph a code: of two with one code the later read
  // counts.
  std::stable_sort(read.begin(), read.end(),
                   [](const KS_GLYPH& a, const KS_GLYPH& b) { return a.id < b.id; });
  const auto same_code = [](const KS_GLYPH& a, const KS_GLYPH& b) { return a.id == b.id; };
  // The stable sort keeps duplicates in read order, so walking backwards meets the last one read
  // first, and unique keeps that one. For ids 65a, 65b, 66, the reversed pass keeps 66 and 65b at
  // the back, and the erase removes what lies before them.
  read.erase(read.begin(), std::unique(read.rbegin(), read.rend(), same_code).base());
  if (read.empty()) return -1;
  glyphs_ = shared_glyph_table(std::move(read));
  // Set only after a successful load. A failed load leaves it 0, which fixed_line_width_w also
  // guards against.
  fixed_char_width = 20;
  page_->set_hot_spot(HS_MID);
  // Each successful load puts the anchor back to 1, dropping any anchor set before.
  anchor = 1;
  return 1;
}

KC_TEXTURE* KC_FONT::texture() const { return page_ ? page_->texture() : nullptr; }

const KS_GLYPH* KC_FONT::glyph_of(int code) const {
  const KS_GLYPH_TABLE& table = glyphs();
  // The binary search relies on load's sort by id.
  const auto at = std::lower_bound(table.begin(), table.end(), code,
                                   [](const KS_GLYPH& g, int c) { return g.id < c; });
  return at != table.end() && at->id == code ? &*at : nullptr;
}

const KS_GLYPH* KC_FONT::find_glyph(int code) const {
  const KS_GLYPH* g = glyph_of(code);
  return g != nullptr ? g : glyph_of('?');
}

int KC_FONT::glyph_advance(int code) const {
  const KS_GLYPH* g = glyph_of(code);
  return g != nullptr ? g->xadvance : 0;
}

const KS_GLYPH* KC_FONT::first_glyph() const {
  return glyphs().empty() ? nullptr : &glyphs().front();
}

int KC_FONT::line_count(const char* text) const { return count_lines(text); }

int KC_FONT::line_count_w(const wchar_t* text) const { return count_lines(text); }

int KC_FONT::first_line_length(const char* text) const {
  int n = 0;
  while (text != nullptr && text[n] != 0 && text[n] != '\n') ++n;
  return n;
}

// Uses each glyph's bitmap width plus tracking, unscaled. A byte with no glyph adds nothing and
// takes no '?'. Widths 10 and 12 with tracking 1 give 23 for "AB".
int KC_FONT::text_width(const char* text) const {
  int w = 0;
  for (const char* p = text; p != nullptr && *p != 0 && *p != '\n'; ++p) {
    if (const KS_GLYPH* g = glyph_of(narrow_code(*p))) w += g->width + tracking;
  }
  return w;
}

int KC_FONT::text_width_w(const wchar_t* text) const {
  if (page_ == nullptr) return 0;
  const float sx = page_->scale_x();
  int w = 0;
  for (const wchar_t* p = text; p != nullptr && *p != 0 && *p != L'\n'; ++p) {
    const KS_GLYPH* g = glyph_of(wide_code(*p));
    if (g == nullptr || g->xadvance <= 0) continue;
    // The sum is cut to an int after each glyph, so the fractions are lost step by step: advance 9
    // at scale 1.5 gives 13, then 27.
    w = static_cast<int>(static_cast<float>(w) + static_cast<float>(g->xadvance + tracking) * sx);
  }
  return w;
}

int KC_FONT::fixed_line_width_w(const wchar_t* text) const {
  if (glyphs().empty()) return 0;
  int n = 0;
  while (text != nullptr && text[n] != 0 && text[n] != L'\n') ++n;
  // Counts characters, not glyphs: 5 characters with tracking 1 give 5 × 21 = 105.
  return n * (tracking + fixed_char_width);
}

int KC_FONT::align_offset_x_width(int w) const {
  switch (anchor) {
    case HS_MID:
    case HS_MU:
    case HS_MD:
      // Integer division: a width of 15 gives -7.
      return -(w / 2);
    case HS_UR:
    case HS_DR:
    case HS_MR:
      return -w;
    default:
      return 0;
  }
}

int KC_FONT::align_offset_y_lines(int lines, bool narrow) const {
  // Only line heights count here; line_spacing is left out of the block height.
  const int L = lines * line_height_;
  // With the default divisor 4, 3 lines of height 20 give L = 60 and -15. A divisor of 0 gives -L.
  const int mid = mid_divisor == 0.0f ? -L : -static_cast<int>(static_cast<float>(L) / mid_divisor);
  switch (anchor) {
    case HS_MID:
    case HS_ML:
    case HS_MR:
      return mid;
    case HS_UL:
      // Only this anchor depends on `narrow`: narrow text moves half the block down, and wide text
      // does not move.
      return narrow ? L / 2 : 0;
    case HS_DR:
    case HS_MD:
      return -L;
    case HS_MU:
      return L / 2;
    default:
      return 0;
  }
}

int KC_FONT::align_offset_x(const char* text) const {
  return align_offset_x_width(text_width(text));
}

int KC_FONT::align_offset_x_w(const wchar_t* text) const {
  return align_offset_x_width(text_width_w(text));
}

int KC_FONT::align_offset_y(const char* text) const {
  return align_offset_y_lines(line_count(text), true);
}

int KC_FONT::align_offset_y_w(const wchar_t* text) const {
  return align_offset_y_lines(line_count_w(text), false);
}

void KC_FONT::set_color(uint32_t argb) {
  if (page_) page_->set_color(argb);
}

void KC_FONT::set_page_hot_spot(unsigned type) {
  if (page_) page_->set_hot_spot(type);
}

KS_VECTOR2 KC_FONT::glyph_corner(const KS_GLYPH& glyph, int x, int y) const {
  return {static_cast<float>(x + glyph.xoffset),
          static_cast<float>(y) + static_cast<float>(glyph.yoffset) * page_->scale_y()};
}

void KC_FONT::draw_glyph_at(const KS_GLYPH& glyph, KS_VECTOR2 at) {
  page_->setup(at.x, at.y, glyph.left, glyph.top, glyph.right, glyph.bottom, glyph.width,
               glyph.height);
}

int KC_FONT::draw_glyph(int code, int x, int y) {
  const KS_GLYPH* g = find_glyph(code);
  if (g == nullptr || page_ == nullptr) return 0;
  draw_glyph_at(*g, glyph_corner(*g, x, y));
  // The advance of the glyph drawn, which is '?''s when that one stands in.
  return g->xadvance;
}

void KC_FONT::draw_text(int x, int y, const char* text) {
  if (text == nullptr) return;
  int xo = align_offset_x(text);
  const int yo = align_offset_y(text);
  int pen = 0;
  int line = 0;
  for (const char* p = text; *p != 0; ++p) {
    if (*p == '\n') {
      ++line;
      pen = 0;
      // Each new line is aligned by its own width; the y offset stays the one for the whole block.
      xo = align_offset_x(p + 1);
      continue;
    }
    const int advance =
        draw_glyph(narrow_code(*p), x + xo + pen, y + yo + line * (line_height_ + line_spacing));
    // Tracking is added even when nothing was drawn and the advance is 0.
    pen += tracking + advance;
  }
}

void KC_FONT::draw_text_w(int x, int y, const wchar_t* text) {
  // Draws exactly where lay_out_w places each glyph, so pictures made from lay_out_w line up with
  // this.
  lay_out_w(x, y, text, [this](const KS_GLYPH& glyph, KS_VECTOR2 at) { draw_glyph_at(glyph, at); });
}

void KC_FONT::lay_out_w(int x, int y, const wchar_t* text, const GLYPH_PLACE& place) const {
  if (text == nullptr || page_ == nullptr) return;
  int xo = align_offset_x_w(text);
  const int yo = align_offset_y_w(text);
  float pen = 0.0f;
  int line = 0;
  for (const wchar_t* p = text; *p != 0; ++p) {
    if (*p == L'\n') {
      ++line;
      pen = 0.0f;
      xo = align_offset_x_w(p + 1);
      continue;
    }
    const KS_GLYPH* g = find_glyph(wide_code(*p));
    if (g == nullptr) continue;
    // The pen is kept as a float and cut to an int only where a glyph is placed, so the rounding
    // does not build up from glyph to glyph.
    place(*g, glyph_corner(*g, static_cast<int>(pen + static_cast<float>(x + xo)),
                           y + yo + line * (line_height_ + line_spacing)));
    // A missing glyph with no '?' is skipped above and moves the pen nothing, not even the
    // tracking.
    if (g->xadvance != 0) pen += static_cast<float>(g->xadvance + tracking) * page_->scale_x();
  }
}

void KC_FONT::print(int x, int y, const char* format, ...) {
  // buffer_size_ is 0 only for a default-made font, which has no buffer to format into.
  if (format == nullptr || buffer_size_ == 0) return;
  if (text_buffer_ == nullptr) {
    text_buffer_ = std::make_unique<char[]>(static_cast<size_t>(buffer_size_));
  }
  va_list args;
  va_start(args, format);
  // vsnprintf cuts longer output and still ends it with a terminator.
  std::vsnprintf(text_buffer_.get(), static_cast<size_t>(buffer_size_ - 4), format, args);
  va_end(args);
  draw_text(x, y, text_buffer_.get());
}

KS_TRANSFORM3* KC_FONT::print_w_in(const KS_TRANSFORM3* transform, unsigned in_anchor,
                                   const wchar_t* text) {
  if (page_ == nullptr) return nullptr;
  KS_TRANSFORM3 world;
  // A copy of the world transform with its parent cleared, so the page quad's chain ends at this
  // local.
  if (transform != nullptr) world = transform->world();
  world.parent = nullptr;
  // The page quad's parent points at a local only while drawing. It is cleared again before
  // return, because the local dies with the call.
  page_->transform()->parent = &world;
  const unsigned saved = anchor;
  anchor = in_anchor;
  draw_text_w(0, 0, text);
  anchor = saved;
  page_->transform()->parent = nullptr;
  return page_->transform();
}

}  // namespace KOR
