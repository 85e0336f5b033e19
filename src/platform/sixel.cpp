#include "platform/sixel.h"

#include <array>

namespace {

constexpr char kSixelBase = 63;  // '?': no dot of the six set

void AppendRun(std::string& out, char sixel, int count) {
  if (count >= 4) {
    out += '!' + std::to_string(count) + sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

}  // namespace

std::string SixelImage(const Canvas& canvas) {
  std::string out = "\033Pq\"1;1;" + std::to_string(canvas.width) + ";" + std::to_string(canvas.height);
  const auto& palette = CanvasPalette();
  for (size_t c = 0; c < palette.size(); ++c)
    out += "#" + std::to_string(c) + ";2;" + std::to_string(palette[c].r * 100 / 255) + ";" +
           std::to_string(palette[c].g * 100 / 255) + ";" + std::to_string(palette[c].b * 100 / 255);
  for (int top = 0; top < canvas.height; top += 6) {
    std::array<bool, 16> present{};
    for (int y = top; y < top + 6 && y < canvas.height; ++y)
      for (int x = 0; x < canvas.width; ++x) present[PixelAt(canvas, x, y)] = true;
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!present[static_cast<size_t>(c)]) continue;
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += "#" + std::to_string(c);
      char run = 0;
      int count = 0;
      for (int x = 0; x < canvas.width; ++x) {
        int bits = 0;
        for (int k = 0; k < 6 && top + k < canvas.height; ++k)
          if (PixelAt(canvas, x, top + k) == c) bits |= 1 << k;
        const char sixel = static_cast<char>(kSixelBase + bits);
        if (count > 0 && sixel != run) {
          AppendRun(out, run, count);
          count = 0;
        }
        run = sixel;
        ++count;
      }
      AppendRun(out, run, count);
    }
    out += '-';
  }
  out += "\033\\";
  return out;
}

std::optional<bool> TakeDeviceAttributes(std::string& input) {
  for (size_t start = input.find("\033[?"); start != std::string::npos; start = input.find("\033[?", start + 1)) {
    size_t end = start + 3;
    while (end < input.size() && ((input[end] >= '0' && input[end] <= '9') || input[end] == ';')) ++end;
    if (end >= input.size()) return std::nullopt;  // not all of it yet
    if (input[end] != 'c') continue;                // another sequence
    bool sixel = false;
    size_t p = start + 3;
    while (p < end) {
      size_t q = input.find(';', p);
      if (q == std::string::npos || q > end) q = end;
      if (input.compare(p, q - p, "4") == 0) sixel = true;
      p = q + 1;
    }
    input.erase(start, end + 1 - start);
    return sixel;
  }
  return std::nullopt;
}
