#include "platform/cp866.h"

#include <array>
#include <unordered_map>

namespace {

constexpr char32_t kLow[32] = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

constexpr char32_t kHigh[128] = {
    // 80-AF: А..Я а..п
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    // B0-DF: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // E0-EF: р..я
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    // F0-FF
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0'};

const std::unordered_map<char32_t, uint8_t>& ReverseMap() {
  static const std::unordered_map<char32_t, uint8_t> map = [] {
    std::unordered_map<char32_t, uint8_t> m;
    for (int b = 255; b >= 1; --b) m[Cp866ToUnicode(static_cast<uint8_t>(b))] = static_cast<uint8_t>(b);
    for (int b = 0x20; b < 0x7F; ++b) m[static_cast<char32_t>(b)] = static_cast<uint8_t>(b);
    m[U'\0'] = 0;
    return m;
  }();
  return map;
}

}  // namespace

char32_t Cp866ToUnicode(uint8_t byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return U'\u2302';
  return kHigh[byte - 0x80];
}

std::optional<uint8_t> UnicodeToCp866(char32_t ch) {
  // The Russian letters, most of the program's text, without the map:
  // А..п are 80-AF, р..я E0-EF.
  if (ch >= U'А' && ch <= U'п') return static_cast<uint8_t>(0x80 + (ch - U'А'));
  if (ch >= U'р' && ch <= U'я') return static_cast<uint8_t>(0xE0 + (ch - U'р'));
  const auto& m = ReverseMap();
  auto it = m.find(ch);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<char32_t> DecodeUtf8(std::string_view in, size_t& used) {
  used = 0;
  if (in.empty()) return std::nullopt;
  const auto b0 = static_cast<uint8_t>(in[0]);
  int len;
  char32_t c;
  if (b0 < 0x80) {
    used = 1;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    c = b0 & 0x07;
  } else {
    used = 1;
    return std::nullopt;
  }
  if (in.size() < static_cast<size_t>(len)) {
    used = in.size();
    return std::nullopt;
  }
  for (int i = 1; i < len; ++i) {
    const auto b = static_cast<uint8_t>(in[i]);
    if ((b & 0xC0) != 0x80) {
      used = static_cast<size_t>(i);
      return std::nullopt;
    }
    c = (c << 6) | (b & 0x3F);
  }
  used = static_cast<size_t>(len);
  return c;
}

std::string Cp866(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    size_t used = 0;
    auto c = DecodeUtf8(utf8, used);
    if (used == 0) used = 1;
    utf8.remove_prefix(used);
    if (!c) {
      out += '?';
      continue;
    }
    if (*c < 0x80) {
      out += static_cast<char>(*c);
      continue;
    }
    auto b = UnicodeToCp866(*c);
    out += b ? static_cast<char>(*b) : '?';
  }
  return out;
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (char ch : cp866) AppendUtf8(out, Cp866ToUnicode(static_cast<uint8_t>(ch)));
  return out;
}

uint8_t Cp866Upper(uint8_t b) {
  if (b >= 'a' && b <= 'z') return static_cast<uint8_t>(b - 32);
  if (b >= 0xA0 && b <= 0xAF) return static_cast<uint8_t>(b - 0x20);  // а..п
  if (b >= 0xE0 && b <= 0xEF) return static_cast<uint8_t>(b - 0x50);  // р..я
  if (b == 0xF1 || b == 0xF3 || b == 0xF5 || b == 0xF7) return static_cast<uint8_t>(b - 1);
  return b;
}
