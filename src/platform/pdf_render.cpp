#include "platform/pdf_render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>

#include "platform/cp866.h"
#include "platform/shared_library.h"

namespace {

// The functions of cairo (with its PDF surface and its fontconfig faces)
// and of fontconfig that the pages are drawn with.
#define KALVADO_CAIRO_FUNCTIONS(X)                                                                            \
  X(cairo_arc) X(cairo_create) X(cairo_destroy) X(cairo_fill) X(cairo_font_extents) X(cairo_font_face_destroy) \
  X(cairo_font_face_status) X(cairo_ft_font_face_create_for_pattern) X(cairo_get_scaled_font)                  \
  X(cairo_glyph_free) X(cairo_image_surface_create) X(cairo_matrix_init_scale) X(cairo_new_sub_path)           \
  X(cairo_paint) X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata) X(cairo_restore)     \
  X(cairo_save) X(cairo_scale) X(cairo_scaled_font_text_to_glyphs) X(cairo_set_font_face)                      \
  X(cairo_set_font_matrix) X(cairo_set_font_size) X(cairo_set_source_rgb) X(cairo_set_source_surface)          \
  X(cairo_show_page) X(cairo_show_text_glyphs) X(cairo_status) X(cairo_status_to_string)                       \
  X(cairo_surface_destroy) X(cairo_surface_finish) X(cairo_surface_status) X(cairo_text_cluster_free)          \
  X(cairo_text_extents) X(cairo_translate)
#define KALVADO_FONTCONFIG_FUNCTIONS(X)                                                                 \
  X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFontMatch) X(FcNameParse) X(FcPatternDestroy) \
  X(FcPatternGetString)

struct Cairo {
#define KALVADO_PDF_MEMBER(name) decltype(&::name) name = nullptr;
  KALVADO_CAIRO_FUNCTIONS(KALVADO_PDF_MEMBER)
  KALVADO_FONTCONFIG_FUNCTIONS(KALVADO_PDF_MEMBER)
#undef KALVADO_PDF_MEMBER
  std::string missing;  // why there is none; empty once loaded
};

// Both libraries (fontconfig first: cairo's faces are made from its
// patterns) opened into `c`; false with the reason in `c.missing`.
bool LoadCairo(Cairo& c) {
  std::string why;
  std::optional<SharedLibrary> fc = OpenSharedLibrary(KALVADO_FONTCONFIG_SONAME, why);
#define KALVADO_PDF_FIND(name) &&FindFunction(*lib, #name, c.name, why)
  {
    std::optional<SharedLibrary>& lib = fc;
    if (!(lib KALVADO_FONTCONFIG_FUNCTIONS(KALVADO_PDF_FIND))) {
      c.missing = MissingLibraryText(KALVADO_FONTCONFIG_SONAME, "libfontconfig1", why);
      return false;
    }
  }
  std::optional<SharedLibrary> lib = OpenSharedLibrary(KALVADO_CAIRO_SONAME, why);
  if (!(lib KALVADO_CAIRO_FUNCTIONS(KALVADO_PDF_FIND))) {
    c.missing = MissingLibraryText(KALVADO_CAIRO_SONAME, "libcairo2", why);
    return false;
  }
#undef KALVADO_PDF_FIND
  KeepLoaded(*fc);
  KeepLoaded(*lib);
  return true;
}

// The drawing libraries, loaded at the first PDF and kept to the exit (the
// font configuration and the caches stay in their globals); libraries that
// cannot be loaded are not looked for again.
const Cairo& CairoLibrary() {
  static const Cairo cairo = [] {
    Cairo c;
    if (!LoadCairo(c)) {
      Cairo none;
      none.missing = c.missing;
      return none;
    }
    return c;
  }();
  return cairo;
}

constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr double kPointsPerUnit = 72.0 / kEscpUnitsPerInch;
// A 9-pin character is 12 dot columns wide (11 defined and one blank) and
// its capitals stand on the 7th of the 9 pins.
constexpr int kDotColumns = 12;
constexpr int kCapitalPins = 6;

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The monospaced face through fontconfig; nullptr (with a reason) when the
// best match is another family, as it is when the font is not installed.
cairo_font_face_t* MonospacedFace(const Cairo& c, std::string& error) {
  FcPattern* pattern = c.FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
  if (!pattern) {
    error = "fontconfig cannot be used";
    return nullptr;
  }
  c.FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  c.FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = c.FcFontMatch(nullptr, pattern, &result);
  c.FcPatternDestroy(pattern);
  FcChar8* family = nullptr;
  if (!match || c.FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      std::strcmp(reinterpret_cast<const char*>(family), kFontFamily) != 0) {
    if (match) c.FcPatternDestroy(match);
    error = std::string("the font ") + kFontFamily + " is not installed (Debian package fonts-dejavu-core)";
    return nullptr;
  }
  cairo_font_face_t* face = c.cairo_ft_font_face_create_for_pattern(match);
  c.FcPatternDestroy(match);
  if (c.cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    c.cairo_font_face_destroy(face);
    error = std::string("the font ") + kFontFamily + " cannot be loaded";
    return nullptr;
  }
  return face;
}

// The face's proportions at size 1.
struct FaceMetrics {
  double ascent = 0, height = 0, advance = 0, capital = 0;
};

FaceMetrics MeasureFace(const Cairo& c, cairo_t* cr) {
  FaceMetrics m;
  c.cairo_set_font_size(cr, 1.0);
  cairo_font_extents_t fe;
  c.cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  c.cairo_text_extents(cr, "H", &te);
  m.ascent = fe.ascent;
  m.height = fe.ascent + fe.descent;
  m.advance = fe.max_x_advance > 0 ? fe.max_x_advance : 0.6;
  m.capital = -te.y_bearing;
  return m;
}

// Characters of one row drawn from the font at one size, left to right.
void DrawRun(const Cairo& c, cairo_t* cr, const FaceMetrics& m, const EscpCell* cells, size_t count) {
  const EscpCell& first = cells[0];
  cairo_matrix_t size;
  c.cairo_matrix_init_scale(&size, first.width / m.advance, first.height / m.height);
  c.cairo_set_font_matrix(cr, &size);
  std::string utf8;
  for (size_t i = 0; i < count; ++i) AppendUtf8(utf8, Cp866ToUnicode(cells[i].code));

  cairo_glyph_t* glyphs = nullptr;
  int glyph_count = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int cluster_count = 0;
  cairo_text_cluster_flags_t flags{};
  cairo_scaled_font_t* font = c.cairo_get_scaled_font(cr);
  if (c.cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                       &glyph_count, &clusters, &cluster_count, &flags) != CAIRO_STATUS_SUCCESS)
    return;
  // One cluster per character: each of its glyphs goes into that character's cell.
  const double baseline = first.y + m.ascent * first.height / m.height;
  int g = 0;
  for (int c = 0; c < cluster_count && static_cast<size_t>(c) < count; ++c) {
    for (int k = 0; k < clusters[c].num_glyphs && g < glyph_count; ++k, ++g) {
      glyphs[g].x = cells[c].x;
      glyphs[g].y = baseline;
    }
  }
  c.cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyph_count, clusters,
                         cluster_count, flags);
  c.cairo_glyph_free(glyphs);
  c.cairo_text_cluster_free(clusters);
}

// A downloaded character, dot by dot: bit 7 of a column is its top dot, on
// the first pin or, with bit 7 of the attribute, on the second. The dots are
// drawn once per character and cell size into an image that every cell
// showing it shares, so the document holds each shape once.
class GlyphMasks {
 public:
  GlyphMasks(const Cairo& c, const FaceMetrics& m) : c_(c), m_(m) {}
  ~GlyphMasks() {
    for (auto& [key, mask] : masks_) c_.cairo_surface_destroy(mask.surface);
  }
  GlyphMasks(const GlyphMasks&) = delete;
  GlyphMasks& operator=(const GlyphMasks&) = delete;

  void Draw(cairo_t* cr, const EscpCell& cell) {
    const Cairo& c = c_;
    const Mask& mask = For(cell);
    c.cairo_save(cr);
    c.cairo_translate(cr, cell.x - mask.pad, cell.y - mask.pad);
    c.cairo_scale(cr, 1.0 / kPixelsPerUnit, 1.0 / kPixelsPerUnit);
    c.cairo_set_source_surface(cr, mask.surface, 0, 0);
    c.cairo_paint(cr);
    c.cairo_restore(cr);
  }

 private:
  static constexpr int kPixelsPerUnit = 4;  // 1440 pixels an inch
  struct Mask {
    cairo_surface_t* surface = nullptr;
    double pad = 0;  // the dots reach this far beyond the cell
  };
  using Key = std::tuple<uint8_t, std::array<uint8_t, 11>, int, int>;

  const Mask& For(const EscpCell& cell) {
    Key key{cell.glyph->attribute, cell.glyph->columns, cell.width, cell.height};
    auto it = masks_.find(key);
    if (it != masks_.end()) return it->second;
    const double scale = cell.height / m_.height;
    const double capital = m_.capital * scale;
    const double top = m_.ascent * scale - capital;
    const double pin = capital / kCapitalPins;
    const double column = static_cast<double>(cell.width) / kDotColumns;
    const double radius = 0.6 * std::max(pin, column);
    Mask mask;
    mask.pad = std::ceil(radius + pin);
    const int w = static_cast<int>((cell.width + 2 * mask.pad) * kPixelsPerUnit);
    const int h = static_cast<int>((cell.height + 2 * mask.pad + 2 * pin) * kPixelsPerUnit);
    mask.surface = c_.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* g = c_.cairo_create(mask.surface);
    c_.cairo_set_source_rgb(g, 0, 0, 0);
    c_.cairo_scale(g, kPixelsPerUnit, kPixelsPerUnit);
    c_.cairo_translate(g, mask.pad, mask.pad);
    const int first_pin = (cell.glyph->attribute & 0x80) ? 1 : 0;
    for (size_t c = 0; c < cell.glyph->columns.size(); ++c) {
      for (int bit = 7; bit >= 0; --bit) {
        if (!(cell.glyph->columns[c] & (1 << bit))) continue;
        c_.cairo_new_sub_path(g);
        c_.cairo_arc(g, (c + 0.5) * column, top + (first_pin + 7 - bit) * pin, radius, 0, 6.283185307179586);
      }
    }
    c_.cairo_fill(g);
    c_.cairo_destroy(g);
    return masks_.emplace(key, mask).first->second;
  }

  const Cairo& c_;
  const FaceMetrics& m_;
  std::map<Key, Mask> masks_;
};

// Hearts and diamonds (the suit bytes 3 and 4) are printed in red.
bool Red(const EscpCell& cell) { return cell.code == 3 || cell.code == 4; }

bool SameRun(const EscpCell& a, const EscpCell& b) {
  return !b.glyph && a.y == b.y && a.width == b.width && a.height == b.height && b.x > a.x && Red(a) == Red(b);
}

void DrawPage(const Cairo& c, cairo_t* cr, const FaceMetrics& m, GlyphMasks& masks, const EscpPage& page) {
  const auto& cells = page.cells;
  size_t i = 0;
  while (i < cells.size()) {
    if (cells[i].glyph) {
      masks.Draw(cr, cells[i]);
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < cells.size() && SameRun(cells[j - 1], cells[j])) ++j;
    if (Red(cells[i])) c.cairo_set_source_rgb(cr, 0.8, 0, 0);
    DrawRun(c, cr, m, &cells[i], j - i);
    if (Red(cells[i])) c.cairo_set_source_rgb(cr, 0, 0, 0);
    i = j;
  }
}

}  // namespace

bool RenderPdf(const EscpJob& job, PaperSize paper, const std::string& title, std::string& pdf,
               std::string& error) {
  pdf.clear();
  const EscpSheet sheet = SheetFor(paper);
  int widest = 1, longest = 1;
  for (const EscpPage& page : job.pages) {
    longest = std::max(longest, page.length);
    for (const EscpCell& cell : page.cells) widest = std::max(widest, cell.x + cell.width);
  }
  const double fit = std::min({1.0, static_cast<double>(sheet.print_width) / widest,
                               static_cast<double>(sheet.print_height) / longest});

  const Cairo& c = CairoLibrary();
  if (!c.missing.empty()) {
    error = c.missing;
    return false;
  }
  cairo_font_face_t* face = MonospacedFace(c, error);
  if (!face) return false;
  // The sheet to the point: 210 x 297 mm, or 8.5 x 11 inches.
  const bool a4 = paper == PaperSize::kA4;
  cairo_surface_t* surface =
      c.cairo_pdf_surface_create_for_stream(AppendTo, &pdf, a4 ? 210 * 72 / 25.4 : 612, a4 ? 297 * 72 / 25.4 : 792);
  c.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  c.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Kalvado");
  cairo_t* cr = c.cairo_create(surface);
  c.cairo_set_font_face(cr, face);
  const FaceMetrics metrics = MeasureFace(c, cr);
  c.cairo_set_source_rgb(cr, 0, 0, 0);
  GlyphMasks masks(c, metrics);
  for (const EscpPage& page : job.pages) {
    c.cairo_save(cr);
    c.cairo_translate(cr, sheet.left * kPointsPerUnit, sheet.top * kPointsPerUnit);
    c.cairo_scale(cr, fit * kPointsPerUnit, fit * kPointsPerUnit);
    DrawPage(c, cr, metrics, masks, page);
    c.cairo_restore(cr);
    c.cairo_show_page(cr);
  }
  cairo_status_t status = c.cairo_status(cr);
  c.cairo_destroy(cr);
  c.cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = c.cairo_surface_status(surface);
  c.cairo_surface_destroy(surface);
  c.cairo_font_face_destroy(face);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("the PDF could not be made: ") + c.cairo_status_to_string(status);
    pdf.clear();
    return false;
  }
  return true;
}
