// Build tool: converts the two code page 866 console fonts into the raw
// glyph tables that rusfon.asm includes.
//   fontconv <8-line font.psf> <16-line font.psf> <out 8x8.bin> <out 8x16.bin>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "psf_font.h"

namespace {

bool ReadFile(const char* path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFile(const char* path, const std::vector<uint8_t>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

// Reads and parses one font; prints the reason and returns nullopt on failure.
std::optional<PsfFont> LoadFont(const char* path) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, bytes)) {
    std::fprintf(stderr, "fontconv: cannot read %s\n", path);
    return std::nullopt;
  }
  std::string error;
  auto font = ParsePsf1(bytes, error);
  if (!font) std::fprintf(stderr, "fontconv: %s: %s\n", path, error.c_str());
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: fontconv <8-line.psf> <16-line.psf> <out8x8.bin> <out8x16.bin>\n");
    return 2;
  }
  const auto font8 = LoadFont(argv[1]);
  const auto font16 = LoadFont(argv[2]);
  if (!font8 || !font16) return 1;
  std::string error;
  const auto table8 = Build8x8Table(*font8, error);
  if (!table8) {
    std::fprintf(stderr, "fontconv: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const auto table16 = Build8x16Table(*font16, error);
  if (!table16) {
    std::fprintf(stderr, "fontconv: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  if (!WriteFile(argv[3], *table8) || !WriteFile(argv[4], *table16)) {
    std::fprintf(stderr, "fontconv: cannot write the tables\n");
    return 1;
  }
  return 0;
}
