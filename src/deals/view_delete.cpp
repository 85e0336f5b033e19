#include "deals/view_delete.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "deals/board_header.h"
#include "deals/generator.h"
#include "platform/config.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/text.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/deal_set.h"
#include "store/fileset.h"
#include "store/records.h"
#include "store/store.h"

namespace {

const char* const kViewPrompt = "Введите номер сдачи ( 0/ESC - выход ) ";
const char* const kViewTitle = "Сдача ";
const char* const kAskKey = "Для удаления необходимо знать пароль ! Попробуйте его ввести ";
const char* const kKeyHelp[3] = {"<ESC> - Удалить сдачу", " <F10> - Выход", " Другие клавиши - продолжить"};
const char* const kDeleteTitle = "СДАЧА ";
const char* const kDeletedCount = " сдач удалено";
const char* const kWaitAMoment = "Минуточку...";
const char* const kNoKey = "Нет пароля: задайте deletion_key в kalvado.cfg или KALVADO_DELETION_KEY";
const char* const kNoDealFile = "Сначала следует сгенерировать сдачи !";
const char* const kNotDeleted = "Сдачи не удалены, файлы сдач не изменены: ";

constexpr uint8_t kKeepRestCode = 68;  // F10 (the letter D has the same code)

void WritePicture(Console& con, const DealPicture& p) {
  for (const auto& row : p.rows) {
    Write(con, row);
    WriteLn(con);
  }
}

void Reopened(const FileResult& r, const std::string& name) {
  if (!r) throw IoError(name, r.error, "cannot open " + name + ": " + r.Reason());
}

}  // namespace

std::optional<uint8_t> DeletionAccessKey(const Config& config) {
  const auto value = ReadSettings(config).deletion_key;
  if (!value || value->empty()) return std::nullopt;
  size_t used = 0;
  const auto ch = DecodeUtf8(*value, used);
  if (ch && used == value->size()) return UnicodeToCp866(*ch);  // nothing for a sign CP866 lacks
  // A file written in CP866 holds the key as its single byte.
  if (value->size() == 1) return static_cast<uint8_t>((*value)[0]);
  return std::nullopt;
}

void ViewDeals(Ui& ui, Store& store) {
  Console& con = ui.con;
  if (!IsOpen(store.files.boards)) {
    MessageBox(ui, 12, Cp866(kNoDealFile), 50);
    return;
  }
  int b = 1;
  HideCursor(con);
  SetColors(ui, kBlue, kYellow);
  for (;;) {
    bool escaped = false;
    EditNumber(ui, Cp866(kViewPrompt), 20, 3, 3, 30, 27, 0, store.run.DealCount, escaped, b,
               NumberMessage::kRussian);
    ClrScr(con);
    if (escaped || b == 0) break;
    if (b >= 1 && b <= store.run.DealCount) {
      Write(con, Cp866(kViewTitle) + std::to_string(b) + BoardHeaderText(b));
      WriteLn(con);
      WritePicture(con, ReadPictureRecord(store, b));
      ++b;
    }
  }
  NormalCursor(con);
}

void DeleteDeals(Ui& ui, Store& store, const Config& config) {
  Console& con = ui.con;
  if (!IsOpen(store.files.boards)) {
    MessageBox(ui, 12, Cp866(kNoDealFile), 50);
    return;
  }
  const auto access_key = DeletionAccessKey(config);
  if (!access_key) {
    MessageBox(ui, 12, Cp866(kNoKey), 50);
    return;
  }

  HideCursor(con);
  SetColors(ui, kBlue, kYellow);
  Write(con, Cp866(kAskKey));
  const Key first = GetKey(con);  // not echoed
  GotoXY(con, 1, WhereY(con));
  ClrEol(con);
  if (first.Extended() || first.ch != *access_key) {
    NormalCursor(con);
    return;
  }

  // The kept deals go into new files beside the deal files, which take their
  // places together once complete; until then the deal files stay as they are.
  const std::string picture_name = PictureFileInUse(store);
  const std::string card_name = CardFileInUse(store);
  // Pictures imported into a file of their own are not the year's set: the
  // card file belongs to the generated set and keeps every record.
  const bool renumber_cards =
      IsOpen(store.files.statist) && SameDataFile(store, store.files.boards.path, PictureFileName(store));
  NewFile brd, tmp1;
  FileResult started = StartNewFile(brd, store.dir, picture_name);
  if (started && renumber_cards) started = StartNewFile(tmp1, store.dir, card_name);
  if (!started) {
    MessageBox(ui, 12, Cp866(kNotDeleted) + started.Reason(), 50);
    NormalCursor(con);
    return;
  }

  GotoXY(con, 2, 19);
  for (const char* line : kKeyHelp) {
    Write(con, Cp866(line));
    WriteLn(con);
  }
  Window(con, 1, 1, 48, 18);

  const int count = store.run.DealCount;
  const long long cards_in_file = renumber_cards ? CardRecordCount(store) : 0;
  int deleted = 0;
  bool keep_rest = false;
  std::array<uint8_t, kDealPictureSize> picture{};
  std::array<uint8_t, kDealCardsSize> cards{};
  for (int i = 1; i <= count; ++i) {
    ReadPictureBytes(store, i, picture);
    // The card file may be shorter than the picture file.
    const bool have_cards = i <= cards_in_file;
    if (have_cards) ReadCardBytes(store, i, cards);
    uint8_t code = 0;
    if (!keep_rest) {
      ClrScr(con);
      Write(con, Cp866(kDeleteTitle) + std::to_string(i));
      WriteLn(con);
      WritePicture(con, DecodeDealPicture(picture.data()));
      WriteLn(con);
      code = GetKey(con).Code();
    }
    if (!keep_rest && code == kEsc) {
      ++deleted;
      FastWrite(con, RightAligned(deleted, 2) + Cp866(kDeletedCount), 24, 2, con.text_attr);
      continue;
    }
    WriteNew(brd, picture.data(), picture.size());
    if (have_cards) WriteNew(tmp1, cards.data(), cards.size());
    if (!keep_rest && code == kKeepRestCode) {
      keep_rest = true;
      ClearScreenTo(ui, 1);
      GotoXY(con, 2, 24);
      Write(con, Cp866(kWaitAMoment));
    }
  }
  const FileResult done = renumber_cards ? CommitNewFiles({&brd, &tmp1}) : CommitNewFile(brd);
  if (!done) {
    FullWindow(con);
    MessageBox(ui, 12, Cp866(kNotDeleted) + done.Reason(), 50);
    NormalCursor(con);
    return;
  }
  Reopened(OpenPictureFile(store, store.dir, picture_name), picture_name);
  if (renumber_cards) Reopened(OpenCardFile(store, store.dir, card_name), card_name);

  SetDealCount(store, count - deleted);
  FullWindow(con);
  NormalCursor(con);
}
