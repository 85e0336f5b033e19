#include "platform/video.h"

#include "platform/cp866.h"

std::string RowBytes(const VideoMemory& vm, int y) {
  std::string s;
  for (int x = 1; x <= VideoMemory::kCols; ++x) s += static_cast<char>(CharAt(vm, x, y));
  return s;
}

std::string RowText(const VideoMemory& vm, int y) { return Cp866ToUtf8(RowBytes(vm, y)); }

std::string ScreenText(const VideoMemory& vm) {
  std::string s;
  for (int y = 1; y <= vm.rows; ++y) {
    if (y > 1) s += '\n';
    s += RowText(vm, y);
  }
  return s;
}

std::pair<int, int> FindOnScreen(const VideoMemory& vm, const std::string& utf8) {
  const std::string needle = Cp866(utf8);
  for (int y = 1; y <= vm.rows; ++y) {
    auto pos = RowBytes(vm, y).find(needle);
    if (pos != std::string::npos) return {static_cast<int>(pos) + 1, y};
  }
  return {0, 0};
}

bool ScreenContains(const VideoMemory& vm, const std::string& utf8) {
  return FindOnScreen(vm, utf8).first != 0;
}
