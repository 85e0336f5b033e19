// A headless application on one scratch data directory for the fuzz
// targets: every input starts from an empty directory and a fresh state.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/headless.h"
#include "shell/app.h"

struct FuzzApp {
  HeadlessBackend io;
  std::unique_ptr<App> app_ptr = std::make_unique<App>();
  App& app = *app_ptr;

  explicit FuzzApp(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    app.dir = dir;
    app.con.io = &io;
    io.start = DateTime{1998, 5, 1, 12, 0, 0, 0};
    io.max_empty_polls = 1000;
    app.run.CurrentYear = 1998;
    app.run.YearSuffix = ".98";
  }

  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(app.dir / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
};

// The scratch directory of this fuzzing process, made once.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalvado-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

// Splits fuzz input into pieces: each piece is a 16-bit little-endian
// length (0xFFFF: the rest) followed by that many bytes; the length 0xFFFE
// stands for no piece at all (a missing file), as does the end of the input.
struct Pieces {
  std::string_view data;
  std::optional<std::string_view> Next() {
    if (data.size() < 2) {
      data = {};
      return std::nullopt;
    }
    const size_t n = static_cast<unsigned char>(data[0]) | static_cast<unsigned char>(data[1]) << 8;
    data.remove_prefix(2);
    if (n == 0xFFFE) return std::nullopt;
    const size_t take = n == 0xFFFF || n > data.size() ? data.size() : n;
    std::string_view piece = data.substr(0, take);
    data.remove_prefix(take);
    return piece;
  }
};
