#include "deals/import.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "deals/analysis.h"
#include "deals/deal_build.h"
#include "deals/generator.h"
#include "deals/pbn.h"
#include "listing/report_file.h"
#include "platform/config.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/typed_names.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"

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
bool IsKeptFile(const Store& store, const std::string& output, const std::string& source) {
  if (SameDataFile(store, output, source)) return true;
  for (std::string_view name : kWorkFiles)
    if (SameDataFile(store, output, name)) return true;
  if (SameDataFile(store, output, kConfigFileName)) return true;
  for (std::string_view stem : kTournamentStems)
    if (SameDataFile(store, output, YearFileName(store, stem))) return true;
  return SameDataFile(store, output, AnalysisFileName(store.run.YearSuffix));
}

// A PBN file becomes the year's deal set: the pictures and card records the
// generator would have written for the same hands. The whole file is read
// and checked first; the deal files change only when all of it is right,
// and then both together, each written under a new name and renamed into
// place.
void ImportPbn(Ui& ui, Store& store, const std::string& bytes) {
  const PbnDeals read = ReadPbnDeals(bytes);
  if (!read.error.empty()) {
    MessageBox(ui, 12, read.error, 50);
    return;
  }
  const int boards = static_cast<int>(read.deals.size());
  FullWindow(ui.con);
  ProgressStart(ui, 24, Cp866(kWait));
  std::string pictures, cards;
  for (int k = 1; k <= boards; ++k) {
    ProgressStep(ui, 24, k, boards);
    const DealCards& d = read.deals[k - 1];
    const auto picture = EncodeDealPicture(DrawDealPicture(d));
    const auto record = EncodeDealCards(d);
    pictures.append(picture.begin(), picture.end());
    cards.append(record.begin(), record.end());
  }
  NewFile picture_file, card_file;
  const bool written = StartNewFile(picture_file, store.dir, PictureFileName(store)) &&
                       StartNewFile(card_file, store.dir, CardFileName(store)) &&
                       (WriteNew(picture_file, pictures), WriteNew(card_file, cards),
                        CommitNewFiles({&picture_file, &card_file}));
  if (!written) {
    MessageBox(ui, 12, Cp866(kCannotWrite), 50);
    return;
  }
  // The pair is opened anew under the names it is bound to (see OpenDealFiles).
  if (!OpenDealFiles(store)) throw IoError(PictureFileName(store), 0, "cannot reopen " + PictureFileName(store));
  store.run.NoDealFile = false;
}

// A name of the data directory, or the reason shown; false then.
bool NameAccepted(Ui& ui, const Store& store, const std::string& name) {
  const NameRefusal why = CheckTypedName(store.dir, name, NameForm::kPath);
  if (why == NameRefusal::kNone) return true;
  MessageBox(ui, 12, NameRefusalText(why) + name, 50);
  return false;
}

}  // namespace

std::string ImportLine(const std::string& source_line) {
  std::string line = source_line.substr(0, kPictureColumns);
  ConvertSuitCodes(line, kSignMode);
  line.resize(kPictureColumns, ' ');
  return line;
}

void ImportDeals(Ui& ui, Store& store) {
  Console& con = ui.con;
  const uint8_t attr = con.text_attr;

  std::string source;
  if (EditText(ui, Cp866(kSourcePrompt), 20, 1, kNameLength, attr, attr, source).Code() == kEsc) return;
  if (!NameAccepted(ui, store, source)) return;
  std::string bytes;
  if (const auto found = source.empty() ? std::nullopt : FindFile(store.dir, source);
      found && ReadWholeFile(*found, bytes) && LooksLikePbn(bytes)) {
    ImportPbn(ui, store, bytes);
    return;
  }
  std::vector<std::string> lines;
  if (!ReadTextLines(store.dir, source, lines)) {
    MessageBox(ui, 12, Cp866(kCannotOpen) + source, 50);
    return;
  }
  // DealCount is a 16-bit count: the rest of a giant source is ignored.
  const int boards = static_cast<int>(std::min<size_t>(lines.size() / kPictureRows, 32767));
  if (boards == 0) {
    MessageBox(ui, 12, Cp866(kTooShort) + source, 50);
    return;
  }

  std::string output;
  if (EditText(ui, Cp866(kOutputPrompt), 21, 1, kNameLength, attr, attr, output).Code() == kEsc) return;
  if (!NameAccepted(ui, store, output)) return;
  // The card file stays as it is: a picture file under its name would destroy it.
  if ((IsOpen(store.files.statist) && SameDataFile(store, output, store.files.statist.path)) ||
      SameDataFile(store, output, CardFileName(store))) {
    MessageBox(ui, 12, Cp866(kIsCardFile) + output, 50);
    return;
  }
  if (IsKeptFile(store, output, source)) {
    MessageBox(ui, 12, Cp866(kIsKeptFile) + output, 50);
    return;
  }
  // Another file of that name is the director's own: it is replaced only on a Yes.
  if (FileExists(store.dir, output) && !SameDataFile(store, output, PictureFileName(store))) {
    GotoXY(con, 1, 22);
    if (!AskYesNo(ui, Cp866(kExists) + output + Cp866(kOverwrite), 'N')) return;
  }
  NewFile out;
  if (const FileResult r = StartNewFile(out, store.dir, output); !r) {
    MessageBox(ui, 12, Cp866(kCannotCreate) + output + ": " + r.Reason(), 50);
    return;
  }
  // A year without a card file starts from the imported pictures: it gets
  // blank card records (no cards, not scored), one a board, so that the
  // boards' scored flags have their place.
  const bool blank_cards = !IsOpen(store.files.statist) && !FileExists(store.dir, CardFileName(store));
  NewFile cards;
  if (blank_cards) {
    if (const FileResult r = StartNewFile(cards, store.dir, CardFileName(store)); !r) {
      MessageBox(ui, 12, Cp866(kCannotCreate) + CardFileName(store) + ": " + r.Reason(), 50);
      return;
    }
  }

  FullWindow(con);
  ProgressStart(ui, 24, Cp866(kWait));
  DealPicture picture;
  for (int i = 1; i <= boards; ++i) {
    for (int k = 0; k < kPictureRows; ++k) {
      ProgressStep(ui, 24, i, boards);
      picture.rows[k] = ImportLine(lines[(i - 1) * kPictureRows + k]);
    }
    const auto record = EncodeDealPicture(picture);
    WriteNew(out, record.data(), record.size());
    if (blank_cards) WriteNew(cards, std::string(kDealCardsSize, '\0'));
  }
  // The picture file in use stays as it was unless the whole output is on the disk.
  if (const FileResult r = blank_cards ? CommitNewFiles({&out, &cards}) : CommitNewFile(out); !r) {
    MessageBox(ui, 12, Cp866(kNotWritten) + output + ": " + r.Reason(), 50);
    return;
  }
  if (blank_cards) {
    if (const FileResult r = OpenCardFile(store, store.dir, CardFileName(store)); !r)
      throw IoError(CardFileName(store), r.error, "cannot reopen " + CardFileName(store) + ": " + r.Reason());
  }
  ClosePictureFile(store);  // the output takes its place
  SetDealCount(store, boards);
  store.run.NoDealFile = false;
  const std::filesystem::path written = store.dir / output;
  if (const FileResult r = OpenPictureFile(store, written.parent_path(), written.filename().string()); !r)
    throw IoError(output, r.error, "cannot reopen " + output + ": " + r.Reason());
}
