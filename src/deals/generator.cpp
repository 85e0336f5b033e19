#include "deals/generator.h"

#include <array>
#include <cstdio>

#include "deals/deal_build.h"
#include "deals/deal_random.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/typed_names.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/deal_set.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kCountPrompt = "Количество генерируемых сдач ";
const char* const kWait = ".Ждите...";
const char* const kCopyQuestion = "             Сделать копию файла сдач ";
const char* const kCopyPrompt = " Введите расширение для резервной копии Hands.";
const char* const kCopyFailed = "Не удалось создать копию файла сдач ";
const char* const kCopyExists = "Файл ";
const char* const kCopyOverwrite = " уже есть. Переписать его ";
const char* const kSetNotWritten = "Новые сдачи не записаны, прежние файлы сдач сохранены: ";
const char* const kReplaceQuestion = "Результаты уже введены. Заменить набор сдач ? ";

constexpr int kMaxDeals = 999;

}  // namespace

bool SameDataFile(const Store& store, const std::filesystem::path& a, const std::filesystem::path& b) {
  return SameDataFile(store.dir, a, b);
}

bool SameDataFile(const std::filesystem::path& dir, const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::filesystem::path x = (dir / a).lexically_normal();
  const std::filesystem::path y = (dir / b).lexically_normal();
  if (x.parent_path() != y.parent_path()) return false;
  const std::string p = x.filename().string(), q = y.filename().string();
  if (p.empty() || p.size() != q.size()) return false;
  for (size_t i = 0; i < p.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(p[i]) != lower(q[i])) return false;
  }
  return true;
}

bool GenerateDeals(Ui& ui, Store& store) {
  Console& con = ui.con;
  // A played event keeps its deals unless the director says otherwise.
  if (AnyBoardFlagged(store)) {
    OpenBox(ui, {10, 18, 70, 20}, kWarningBoxStyle);
    GotoXY(con, 2, 1);
    if (!AskYesNo(ui, Cp866(kReplaceQuestion), 'N')) return false;
  }
  OpenBox(ui, {14, 18, 66, 20}, kNoticeBoxStyle);
  ClrScr(con);
  SetColors(ui, kLightBlue, kLightGreen);

  int count = 1;
  bool escaped = false;
  // Letters in the count are not passed over: they make it a wrong number.
  const FieldKeyHandler take_every_character = [](LineField& f, Key& k) {
    if (!k.Extended() && IsFieldChar(k.ch)) f.numeric = false;
    return FieldVerdict::kPass;
  };
  EditNumber(ui, Cp866(kCountPrompt), 19, 16, 3, 154, 26, 1, kMaxDeals, escaped, count,
             NumberMessage::kLatin, take_every_character);
  if (escaped) return false;

  // The new set is written beside the old one, which stays in use until both
  // new files are complete on the disk and take its place together.
  NewFile picture_file, card_file;
  FileResult started = StartNewFile(picture_file, store.dir, PictureFileName(store));
  if (started) started = StartNewFile(card_file, store.dir, CardFileName(store));
  if (!started) {
    MessageBox(ui, 12, Cp866(kSetNotWritten) + started.Reason(), 50);
    return false;
  }

  DealRandom random{SeedFromTime(con.io->Now())};
  GotoXY(con, 34, 1);
  Write(con, Cp866(kWait));
  for (int k = 1; k <= count; ++k) {
    const DealCards cards = BuildBoard(random);
    GotoXY(con, 43, 1);
    Write(con, std::to_string(k));
    const auto picture = EncodeDealPicture(DrawDealPicture(cards));
    const auto record = EncodeDealCards(cards);
    WriteNew(picture_file, picture.data(), picture.size());
    WriteNew(card_file, record.data(), record.size());
  }
  NormalCursor(con);
  if (const FileResult r = CommitNewFiles({&picture_file, &card_file}); !r) {
    MessageBox(ui, 12, Cp866(kSetNotWritten) + r.Reason(), 50);
    return false;
  }
  std::string failed;
  if (const FileResult r = OpenYearDealFiles(store, failed); !r)
    throw IoError(failed, r.error, "cannot open " + failed + ": " + r.Reason());
  store.run.DealCount = static_cast<int16_t>(count);
  return true;
}

bool CopyDealFile(Ui& ui, Store& store, const std::string& extension) {
  const std::string name = PictureFileInUse(store);
  if (!OpenPictureFile(store, store.dir, name)) return false;
  const std::string copy_name = "Hands." + extension;
  if (const NameRefusal why = CheckTypedName(store.dir, copy_name, NameForm::kPlain); why != NameRefusal::kNone) {
    MessageBox(ui, 12, NameRefusalText(why) + copy_name, 50);
    return false;
  }
  // An earlier copy of that name is replaced only on a Yes.
  if (FileExists(store.dir, copy_name)) {
    GotoXY(ui.con, 1, 23);
    if (!AskYesNo(ui, Cp866(kCopyExists) + copy_name + Cp866(kCopyOverwrite), 'N')) return false;
  }
  if (const FileResult r = CopyPictureFile(store, copy_name); !r) {
    MessageBox(ui, 12, Cp866(kCopyFailed) + copy_name + ": " + r.Reason(), 50);
    return false;
  }
  return true;
}

void NewDealSet(Ui& ui, Store& store) {
  if (!GenerateDeals(ui, store)) return;
  store.run.NoDealFile = false;
  SetDealCount(store, store.run.DealCount);
  store.run.new_deal_set = true;

  // The question on the box's line, the extension below the box.
  ClrScr(ui.con);
  if (!AskYesNo(ui, Cp866(kCopyQuestion), 'N')) return;
  FullWindow(ui.con);
  // The typed text becomes part of a file name: asked again until it is a plain extension.
  for (;;) {
    std::string extension;
    const Key end = EditText(ui, Cp866(kCopyPrompt), 22, 1, 12, ui.con.text_attr, ui.con.text_attr, extension);
    if (end.Code() == kEsc || extension.empty()) return;
    if (IsExtensionText(extension)) {
      CopyDealFile(ui, store, extension);
      return;
    }
    MessageBox(ui, 12, ExtensionRefusalText(), 20);
  }
}
