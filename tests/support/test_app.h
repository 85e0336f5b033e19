// A fresh application state on its own temporary directory with the
// headless backend: keys from a queue, virtual time, the screen read back.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "shell/app_parts.h"
#include "platform/cp866.h"
#include "platform/headless.h"

struct TestApp {
  std::filesystem::path dir;
  HeadlessBackend io;
  std::unique_ptr<App> app_ptr = std::make_unique<App>();
  App& app = *app_ptr;

  TestApp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalvado-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    if (!made) std::abort();
    dir = made;
    app.dir = dir;
    app.con.io = &io;
    io.start = DateTime{2026, 12, 22, 12, 0, 0, 0};
  }
  ~TestApp() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  // The screen as the program left it (not only as last presented).
  std::string Screen() const { return ScreenText(app.con.vm); }
  std::string Row(int y) const { return RowText(app.con.vm, y); }
  bool Shows(const std::string& utf8) const { return ScreenContains(app.con.vm, utf8); }

  std::filesystem::path Path(const std::string& name) const { return dir / name; }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
  }
  long long Size(const std::string& name) const {
    std::error_code ec;
    auto n = std::filesystem::file_size(dir / name, ec);
    return ec ? -1 : static_cast<long long>(n);
  }
};
