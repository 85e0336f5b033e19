#include "deals/import.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/app.h"
#include "deals/analysis.h"
#include "deals/deal_build.h"
#include "deals/generator.h"
#include "deals/pbn.h"
#include "listing/report_file.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/typed_names.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "store/fileset.h"

namespace {

const char* const kSourcePrompt = " Введите имя исходного файла ";
const char* const kOutputPrompt = " Введите имя выходного файла  ";
const char* const kWait = "Ждите...";
const char* const kCannotOpen = "Не удалось открыть файл ";
const char* const kTooShort = "В файле меньше 15 строк: нет ни одной сдачи ";
const char* const kCannotCreate = "Не удалось создать файл ";
const char* const kIsCardFile = "Это файл карт сдач, выберите другое имя: ";
const char* const kIsKeptFile = "Этот файл нельзя переписать, выберите другое имя: ";
const char* const kExists = "Файл ";
const char* const kOverwrite = " уже есть. Переписать его ";
const char* const kNotWritten = "Файл сдач не записан, прежний файл сохранен: ";
const char* const kCannotWrite = "Не удалось записать файлы сдач, они остались прежними";

constexpr int kNameLength = 255;
constexpr int kSignMode = 2;  // "&", "@", "#", "$" to the glyphs

// Files an output of that name would destroy, or that would later be
// written over the picture file: the source just read, the tournament files
// of the year, the work files of deletion, the statistics report and the
// installation settings.
bool IsKeptFile(const App& app, const std::string& output, const std::string& source) {
  if (SameDataFile(app, output, source)) return true;
  for (std::string_view name : kWorkFiles)
    if (SameDataFile(app, output, name)) return true;
  if (SameDataFile(app, output, kConfigFileName)) return true;
  for (std::string_view stem : kTournamentStems)
    if (SameDataFile(app, output, YearFileName(app, stem))) return true;
  return SameDataFile(app, output, AnalysisFileName(app.run.YearSuffix));
}

// A PBN file becomes the year's deal set: the pictures and card records the
// generator would have written for the same hands. The whole file is read
// and checked first; the deal files change only when all of it is right,
// and then both together, each written under a new name and renamed into
// place.
void ImportPbn(App& app, const std::string& bytes) {
  const PbnDeals read = ReadPbnDeals(bytes);
  if (!read.error.empty()) {
    MessageBox(app, 12, read.error, 50);
    return;
  }
  const int boards = static_cast<int>(read.deals.size());
  FullWindow(app.con);
  ProgressStart(app, 24, Cp866(kWait));
  std::string pictures, cards;
  for (int k = 1; k <= boards; ++k) {
    ProgressStep(app, 24, k, boards);
    const DealCards& d = read.deals[k - 1];
    const auto picture = EncodeDealPicture(DrawDealPicture(d));
    const auto record = EncodeDealCards(d);
    pictures.append(picture.begin(), picture.end());
    cards.append(record.begin(), record.end());
  }
  NewFile picture_file, card_file;
  const bool written = StartNewFile(picture_file, app.dir, PictureFileName(app)) &&
                       StartNewFile(card_file, app.dir, CardFileName(app)) &&
                       (WriteNew(picture_file, pictures), WriteNew(card_file, cards),
                        CommitNewFiles({&picture_file, &card_file}));
  if (!written) {
    MessageBox(app, 12, Cp866(kCannotWrite), 50);
    return;
  }
  // The pair is opened anew under the names it is bound to (see OpenDealFiles).
  if (!OpenDealFiles(app)) throw IoError(PictureFileName(app), 0, "cannot reopen " + PictureFileName(app));
  app.run.NoDealFile = false;
}

// A name of the data directory, or the reason shown; false then.
bool NameAccepted(App& app, const std::string& name) {
  const NameRefusal why = CheckTypedName(app.dir, name, NameForm::kPath);
  if (why == NameRefusal::kNone) return true;
  MessageBox(app, 12, NameRefusalText(why) + name, 50);
  return false;
}

}  // namespace

std::string ImportLine(const std::string& source_line) {
  std::string line = source_line.substr(0, kPictureColumns);
  ConvertSuitCodes(line, kSignMode);
  line.resize(kPictureColumns, ' ');
  return line;
}

void ImportDeals(App& app) {
  Console& con = app.con;
  const uint8_t attr = con.text_attr;

  std::string source;
  if (EditText(app, Cp866(kSourcePrompt), 20, 1, kNameLength, attr, attr, source).Code() == kEsc) return;
  if (!NameAccepted(app, source)) return;
  std::string bytes;
  if (const auto found = source.empty() ? std::nullopt : FindFile(app.dir, source);
      found && ReadWholeFile(*found, bytes) && LooksLikePbn(bytes)) {
    ImportPbn(app, bytes);
    return;
  }
  std::vector<std::string> lines;
  if (!ReadTextLines(app.dir, source, lines)) {
    MessageBox(app, 12, Cp866(kCannotOpen) + source, 50);
    return;
  }
  // DealCount is a 16-bit count: the rest of a giant source is ignored.
  const int boards = static_cast<int>(std::min<size_t>(lines.size() / kPictureRows, 32767));
  if (boards == 0) {
    MessageBox(app, 12, Cp866(kTooShort) + source, 50);
    return;
  }

  std::string output;
  if (EditText(app, Cp866(kOutputPrompt), 21, 1, kNameLength, attr, attr, output).Code() == kEsc) return;
  if (!NameAccepted(app, output)) return;
  // The card file stays as it is: a picture file under its name would destroy it.
  if ((IsOpen(app.files.statist) && SameDataFile(app, output, app.files.statist.path)) ||
      SameDataFile(app, output, CardFileName(app))) {
    MessageBox(app, 12, Cp866(kIsCardFile) + output, 50);
    return;
  }
  if (IsKeptFile(app, output, source)) {
    MessageBox(app, 12, Cp866(kIsKeptFile) + output, 50);
    return;
  }
  // Another file of that name is the director's own: it is replaced only on a Yes.
  if (FileExists(app.dir, output) && !SameDataFile(app, output, PictureFileName(app))) {
    GotoXY(con, 1, 22);
    if (!AskYesNo(app, Cp866(kExists) + output + Cp866(kOverwrite), 'N')) return;
  }
  NewFile out;
  if (const FileResult r = StartNewFile(out, app.dir, output); !r) {
    MessageBox(app, 12, Cp866(kCannotCreate) + output + ": " + r.Reason(), 50);
    return;
  }
  // A year without a card file starts from the imported pictures: it gets
  // blank card records (no cards, not scored), one a board, so that the
  // boards' scored flags have their place.
  const bool blank_cards = !IsOpen(app.files.statist) && !FileExists(app.dir, CardFileName(app));
  NewFile cards;
  if (blank_cards) {
    if (const FileResult r = StartNewFile(cards, app.dir, CardFileName(app)); !r) {
      MessageBox(app, 12, Cp866(kCannotCreate) + CardFileName(app) + ": " + r.Reason(), 50);
      return;
    }
  }

  FullWindow(con);
  ProgressStart(app, 24, Cp866(kWait));
  DealPicture picture;
  for (int i = 1; i <= boards; ++i) {
    for (int k = 0; k < kPictureRows; ++k) {
      ProgressStep(app, 24, i, boards);
      picture.rows[k] = ImportLine(lines[(i - 1) * kPictureRows + k]);
    }
    const auto record = EncodeDealPicture(picture);
    WriteNew(out, record.data(), record.size());
    if (blank_cards) WriteNew(cards, std::string(kDealCardsSize, '\0'));
  }
  // The picture file in use stays as it was unless the whole output is on the disk.
  if (const FileResult r = blank_cards ? CommitNewFiles({&out, &cards}) : CommitNewFile(out); !r) {
    MessageBox(app, 12, Cp866(kNotWritten) + output + ": " + r.Reason(), 50);
    return;
  }
  if (blank_cards) {
    if (const FileResult r = OpenCardFile(app, app.dir, CardFileName(app)); !r)
      throw IoError(CardFileName(app), r.error, "cannot reopen " + CardFileName(app) + ": " + r.Reason());
  }
  ClosePictureFile(app);  // the output takes its place
  SetDealCount(app, boards);
  app.run.NoDealFile = false;
  const std::filesystem::path written = app.dir / output;
  if (const FileResult r = OpenPictureFile(app, written.parent_path(), written.filename().string()); !r)
    throw IoError(output, r.error, "cannot reopen " + output + ": " + r.Reason());
}
