#include "shell/ignored_settings.h"

#include <algorithm>

#include "platform/cp866.h"
#include "screen/dialogs.h"
#include "shell/app.h"

namespace {

const char* const kHeading = "Не приняты настройки:";
const char* const kUnknownKey = "неизвестный ключ";
const char* const kBadValue = "недопустимо";
const char* const kNoSetting = "не вида ключ = значение";
const char* const kLine = "строка";
const char* const kMore = "и ещё";

constexpr size_t kBoxLine = 76;  // characters a line of the message box holds
constexpr size_t kShownLines = 8;
constexpr size_t kPlaceWidth = 36;

std::u32string Characters(const std::string& utf8) {
  std::u32string chars;
  for (size_t i = 0; i < utf8.size();) {
    size_t used = 1;
    chars.push_back(DecodeUtf8(std::string_view(utf8).substr(i), used).value_or(U'?'));
    i += std::max<size_t>(used, 1);
  }
  return chars;
}

std::string Utf8(const std::u32string& chars) {
  std::string out;
  for (const char32_t ch : chars) AppendUtf8(out, ch);
  return out;
}

// A long path keeps its end, where the file's own name is.
std::string Shortened(const std::string& utf8, size_t width) {
  const std::u32string chars = Characters(utf8);
  if (chars.size() <= width) return utf8;
  return "..." + Utf8(chars.substr(chars.size() - (width - 3)));
}

// A long line keeps its start.
std::string Cut(const std::string& utf8, size_t width) {
  const std::u32string chars = Characters(utf8);
  return chars.size() <= width ? utf8 : Utf8(chars.substr(0, width));
}

// The file and line before the setting; nothing for a variable, which the
// setting's own name shows.
std::string Place(const IgnoredSetting& s, const std::filesystem::path& data_dir) {
  if (s.line == 0) return "";
  const std::filesystem::path file(s.place);
  const std::string name = file.parent_path() == data_dir ? file.filename().string() : s.place;
  return Shortened(name, kPlaceWidth) + ", " + kLine + " " + std::to_string(s.line) + ": ";
}

}  // namespace

std::vector<std::string> IgnoredSettingLines(const std::vector<IgnoredSetting>& ignored,
                                             const std::filesystem::path& data_dir) {
  std::vector<std::string> lines;
  for (const IgnoredSetting& s : ignored) {
    std::string line = Place(s, data_dir);
    switch (s.why) {
      case IgnoredSetting::Why::kUnknownKey:
        line += std::string(kUnknownKey) + " " + s.key;
        break;
      case IgnoredSetting::Why::kBadValue:
        line += s.key + " = " + s.value + " - " + kBadValue;
        break;
      case IgnoredSetting::Why::kNoSetting:
        line += std::string("\"") + s.key + "\" " + kNoSetting;
        break;
    }
    lines.push_back(Cut(line, kBoxLine));
  }
  return lines;
}

void SayIgnoredSettings(App& app) {
  const std::vector<std::string> lines = IgnoredSettingLines(app.config.ignored, app.dir);
  if (lines.empty()) return;
  auto padded = [](std::string cp866) {
    cp866.resize(kBoxLine, ' ');
    return cp866;
  };
  std::string text = padded(Cp866(kHeading));
  for (size_t i = 0; i < lines.size() && i < kShownLines; ++i) text += padded(Cp866(lines[i]));
  if (lines.size() > kShownLines) text += padded(Cp866(std::string(kMore) + " " + std::to_string(lines.size() - kShownLines)));
  // The last line need not fill the box.
  while (!text.empty() && text.back() == ' ') text.pop_back();
  MessageBox(app, 6, text, 0);
}
