#include "platform/png_image.h"

#include <png.h>

#include <cstring>

#include "platform/shared_library.h"

namespace {

// libpng, loaded at the first image written and kept to the exit; a library
// that cannot be loaded is not looked for again.
struct PngLibrary {
  decltype(&png_image_write_to_file) write_to_file = nullptr;
  decltype(&png_image_free) free = nullptr;
  std::string missing;  // why there is none; empty once loaded
};

const PngLibrary& Png() {
  static const PngLibrary png = [] {
    PngLibrary p;
    std::string why;
    std::optional<SharedLibrary> lib = OpenSharedLibrary(KALVADO_PNG_SONAME, why);
    if (lib && FindFunction(*lib, "png_image_write_to_file", p.write_to_file, why) &&
        FindFunction(*lib, "png_image_free", p.free, why)) {
      KeepLoaded(*lib);
      return p;
    }
    return PngLibrary{nullptr, nullptr, MissingLibraryText(KALVADO_PNG_SONAME, "libpng16-16", why)};
  }();
  return png;
}

}  // namespace

bool WritePng(const Canvas& canvas, const std::filesystem::path& path, std::string& error) {
  const PngLibrary& png = Png();
  if (!png.write_to_file) {
    error = png.missing;
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.width);
  image.height = static_cast<png_uint_32>(canvas.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  png_byte colormap[16 * 3];
  for (size_t i = 0; i < 16; ++i) {
    colormap[3 * i] = CanvasPalette()[i].r;
    colormap[3 * i + 1] = CanvasPalette()[i].g;
    colormap[3 * i + 2] = CanvasPalette()[i].b;
  }
  // Written beside the final name first, so that a failure leaves no half image.
  std::filesystem::path part = path;
  part += ".part";
  const bool ok = png.write_to_file(&image, part.c_str(), 0, canvas.pixels.data(), canvas.width, colormap) != 0;
  if (!ok) {
    error = image.message;
    png.free(&image);
    std::error_code ec;
    std::filesystem::remove(part, ec);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) {
    error = ec.message();
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}
