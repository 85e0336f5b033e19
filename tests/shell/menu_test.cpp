// The main menu: the whole tree walked by arrows and by hot keys in both
// keyboard layouts, submenu places, help lines, Esc, the remembered
// highlights and erasing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/video.h"
#include "shell/item_table.h"
#include "shell/menu.h"
#include "support/test_app.h"

namespace {

// Text of `n` cells from screen position (x, y), as UTF-8.
std::string Cells(const TestApp& t, int x, int y, int n) {
  return Cp866ToUtf8(RowBytes(t.app.con.vm, y).substr(x - 1, n));
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

struct Leaf {
  std::vector<int> path;  // line of each level, the top bar first
  int code;
  const char* help;
  const char* russian;  // hot keys typed in the Russian layout ("\n" = Enter)
  const char* latin;    // the same keys in the Latin layout
};

// Every leaf of the tree.
const Leaf kLeaves[] = {
    {{1, 1}, 1, "Ввод или коррекция результатов турнира", "твв\n", "ndd\n"},
    {{1, 2}, 13, "Вывести бланк с раскладом или без него на экран", "тс", "nc"},
    {{1, 3}, 8, "Ввод штрафов и компенсаций", "ТШ", "NI"},
    {{1, 4}, 14, "Ввод параметров нового турнира", "тв\n", "nd\n"},
    {{1, 5}, 4, "Ввод или коррекция контрактов", "тк", "nr"},
    {{1, 6}, 36, "Результаты с телефонов игроков по сети", "тт", "nn"},
    {{2, 1}, 16, "Просмотр и печать списка участников", "ип", "bg"},
    {{2, 2}, 3, "Ввод или коррекция имен участников", "ив", "bd"},
    {{3, 1}, 2, "Вывод на экран или принтер расписания турнира", "р\nп", "h\ng"},
    {{3, 2}, 112, "Вывод на экран или принтер расписания тура", "р\nр", "H\nH"},
    {{3, 3}, kItemSeatingEntry, "Ручная корректировка номеров пар", "р\nв", "h\nd"},
    {{4, 1}, 12, "Вывод на экран или принтер результатов отдельного матча", "см", "cv"},
    {{4, 2}, 10, "Вывод на экран таблицы турнира", "сп\n", "cg\n"},
    {{4, 3}, 6, "Вывод на экран или принтер положения после N туров", "спп\n", "cgg\n"},
    {{4, 4}, 9, "Вывести движение по турам", "сд", "cl"},
    {{4, 5, 1}, 98, "Все сдачи пересчитываются", "сппп\nпп\n", "cggg\ngg\n"},
    {{4, 5, 2}, 99, "Сдачи не пересчитываются. Это надо использовать только при смене шкалы", "сппп\nп\n",
     "cggg\ng\n"},
    {{5, 1}, 50, "Длина страницы и включение/выключение контроля конца бумаги", "пс", "gc"},
    {{5, 2}, 51, "Установка правого и левого полей печати", "пп\n", "gg\n"},
    {{5, 3, 1, 1}, 61, "", "пшфк", "giar"},
    {{5, 3, 1, 2}, 62, "", "пшфы\n", "gias\n"},
    {{5, 3, 1, 3}, 63, "", "пшфс", "giac"},
    {{5, 3, 1, 4}, 64, "", "пшфз\n", "giap\n"},
    {{5, 3, 1, 5}, 65, "", "пшфыы\n", "giass\n"},
    {{5, 3, 1, 6}, 66, "", "пшфв", "giad"},
    {{5, 3, 1, 7}, 67, "", "пшфзз\n", "giapp\n"},
    {{5, 3, 2, 1}, 71, "", "пшт111\n", "gin111\n"},
    {{5, 3, 2, 2}, 72, "", "пшт1\n", "gin1\n"},
    {{5, 3, 2, 3}, 73, "", "пшт11\n", "gin11\n"},
    {{5, 3, 3}, 150, "Дополнительные возможности изменения шрифтов", "пшр", "gih"},
    {{5, 3, 4}, 49, "Все уникальные установки сбрасываются", "пшо", "gij"},
    {{5, 3, 5}, 18, "Перекодировка специальных символов в карточные", "пшк", "gir"},
    {{5, 4, 1}, 80, "Количество строк на стандартном листе А4", "ппп\nк", "ggg\nr"},
    {{5, 4, 2, 1}, 91, "", "ппп\nр\n", "ggg\nh\n"},
    {{5, 4, 2, 2}, 92, "", "ппп\nр \n", "ggg\nh \n"},
    {{5, 4, 2, 3}, 93, "", "ппп\nр  \n", "ggg\nh  \n"},
    {{5, 4, 2, 4}, 94, "", "ппп\nр   \n", "ggg\nh   \n"},
    {{5, 4, 2, 5}, 95, "", "ппп\nР    \n", "ggg\nH    \n"},
    {{5, 4, 2, 6}, 96, "", "ппп\nр     \n", "ggg\nh     \n"},
    {{5, 4, 2, 7}, 97, "", "ппп\nр      \n", "ggg\nh      \n"},
    {{5, 5}, 5, "Вывод на принтер или в файл результатов сдач", "пппп\n", "gggg\n"},
    {{5, 6}, 7, "Вывод на принтер турнирной таблицы", "ппппп\n", "ggggg\n"},
    {{6, 1}, 29, "Сгенерировать новый набор сдач", "гн", "uy"},
    {{6, 2}, 23, "Просмотр сгенерированного набора", "гр", "uh"},
    {{6, 3}, 24, "Удаление сдач из созданного набора", "гу", "ue"},
    {{6, 4}, 25, "Напечатать бланки для турнира", "гб", "u,"},
    {{6, 5}, 27, "Просмотр/печать статистических данных для набора сдач", "гс", "uc"},
    {{6, 6}, 28, "Напечатать расклады", "гп", "ug"},
    {{6, 7}, 48, "Подготовка файла раскладов из текстового", "ги", "ub"},
    {{7, 1}, 19, "Изменение параметров программы", "рр\nн", "hh\ny"},
    {{7, 2}, 15, "Создание резервной копии рабочих файлов", "рр\nс\n", "hh\nc\n"},
    {{7, 3}, 111, "Настройка на другой год", "рр\nсс\n", "hh\ncc\n"},
    {{7, 4}, 11, "Необходимы для просмотра результатов матчей конкретных пар", "рр\nв", "hh\nd"},
    {{7, 5}, 31, "Инструкция по работе с программой", "рр\nп\n", "hh\ng\n"},
    {{7, 6}, 33, "Результаты, таблица и сдачи турнира в виде страниц для сайта", "рр\nпп\n", "hh\ngg\n"},
    {{8}, 47, "Конец работы", "в", "d"},
};

// Where each submenu opens (its frame's top-left corner) and its first line.
struct Place {
  std::vector<int> owner;  // path of the item that opens it
  int col, row;
  const char* first;
};
const Place kPlaces[] = {
    {{1}, 1, 2, "Ввод/коррекция"},
    {{2}, 10, 2, "Просмотр/печать"},
    {{3}, 18, 2, "Полное расписание"},
    {{4}, 30, 2, "Матч"},
    {{4, 5}, 20, 8, "Пересчитать все сдачи"},
    {{5}, 38, 2, "Страница"},
    {{5, 3}, 42, 6, "Фонт"},
    {{5, 3, 1}, 38, 8, "Roman"},
    {{5, 3, 2}, 39, 9, "10 букв на дюйм"},
    {{5, 4}, 30, 7, "Количество строк на странице"},
    {{5, 4, 2}, 41, 10, "  Стандарт"},
    {{6}, 48, 2, "Новый набор"},
    {{7}, 60, 2, "Настройка"},
};

std::string PathName(const std::vector<int>& path) {
  std::string s;
  for (int l : path) s += std::to_string(l) + ".";
  return s;
}

// The submenus on the way to a leaf are open at their places.
void ExpectPlaces(const TestApp& t, const Leaf& leaf) {
  for (const auto& p : kPlaces) {
    if (p.owner.size() >= leaf.path.size()) continue;
    if (!std::equal(p.owner.begin(), p.owner.end(), leaf.path.begin())) continue;
    EXPECT_EQ(Cells(t, p.col, p.row, 1), "╔") << PathName(p.owner);
    // The inside of the box is all drawn: nothing of the screen below shows
    // between the frame's sides on its first line.
    const std::string top = RowBytes(t.app.con.vm, p.row);
    const size_t right = top.find(Cp866("╗"), p.col);
    ASSERT_NE(right, std::string::npos) << PathName(p.owner);
    const std::string inside = RowBytes(t.app.con.vm, p.row + 1).substr(p.col, right - p.col);
    EXPECT_EQ(inside.find('x'), std::string::npos) << PathName(p.owner) << ": " << Cp866ToUtf8(inside);
    const std::string first = p.first;
    EXPECT_EQ(Cells(t, p.col + 2, p.row + 1, static_cast<int>(Cp866(first).size())), first) << PathName(p.owner);
  }
}

void ExpectLeaf(const TestApp& t, const Leaf& leaf, const MenuChoice& c, const char* how) {
  EXPECT_EQ(c.item_code, leaf.code) << how << " " << PathName(leaf.path);
  EXPECT_EQ(c.select_key, 13) << how << " " << PathName(leaf.path);
  EXPECT_EQ(Trimmed(t.Row(25)), Trimmed(leaf.help)) << how << " " << PathName(leaf.path);
  EXPECT_TRUE(t.io.keys.empty()) << how << " keys left " << PathName(leaf.path);
  ExpectPlaces(t, leaf);
}

TEST(MainMenu, EveryLeafByArrows) {
  for (const auto& leaf : kLeaves) {
    TestApp t;
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) PutCell(t.app.con.vm, x, y, 'x', 0x07);
    for (size_t level = 0; level < leaf.path.size(); ++level) {
      for (int i = 1; i < leaf.path[level]; ++i) t.io.PressExt(level == 0 ? kScanRight : kScanDown);
      if (level == 0 && leaf.path.size() > 1)
        t.io.PressExt(kScanDown);  // Down opens a top-bar item's submenu, like Enter
      else
        t.io.Press(kEnter);
    }
    ExpectLeaf(t, leaf, RunMainMenu(t.app), "arrows");
  }
}

TEST(MainMenu, EveryLeafByRussianHotKeys) {
  for (const auto& leaf : kLeaves) {
    TestApp t;
    t.io.Type(leaf.russian);
    ExpectLeaf(t, leaf, RunMainMenu(t.app), "russian");
  }
}

TEST(MainMenu, EveryLeafByLatinHotKeys) {
  for (const auto& leaf : kLeaves) {
    TestApp t;
    t.io.Type(leaf.latin);
    ExpectLeaf(t, leaf, RunMainMenu(t.app), "latin");
  }
}

TEST(MainMenu, TopBarHasItsTextsAtTheirColumnsAndHelp) {
  TestApp t;
  t.io.Press(kEsc);
  const MenuChoice c = RunMainMenu(t.app);
  EXPECT_EQ(c.select_key, 27);
  const struct {
    int col;
    const char* name;
  } bar[] = {{1, "Турнир"},  {10, "Имена"},     {18, "Расписание"}, {30, "Статус"},
             {38, "Принтер"}, {48, "Генератор"}, {60, "Разное"},     {75, "Выход "}};
  for (const auto& b : bar) EXPECT_EQ(Cells(t, b.col, 1, static_cast<int>(Cp866(b.name).size())), b.name);
  EXPECT_EQ(Trimmed(t.Row(25)), "Обработка данных текущего турнира");
}

TEST(MainMenu, HelpRowFollowsTheHighlightOnTheBar) {
  TestApp t;
  t.io.PressExt(kScanRight);
  t.io.PressExt(kScanRight);
  t.io.PressExt(kScanRight);
  t.io.Press(kEsc);
  RunMainMenu(t.app);
  EXPECT_EQ(Trimmed(t.Row(25)), "Промежуточные итоги и результаты матчей");
}

TEST(MainMenu, EscClosesOneSubmenuAndRestoresTheScreenUnderIt) {
  TestApp t;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) PutCell(t.app.con.vm, x, y, static_cast<uint8_t>('a' + (x + y) % 26), 0x47);
  const VideoMemory before = t.app.con.vm;
  // Printer / Type / Typeface, then Esc back into Type, where "т" is Pitch.
  t.io.Type("пшф");
  t.io.Press(kEsc);
  t.io.Type("т");
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 71);
  EXPECT_NE(Cells(t, 38, 8, 1), "╔");  // the typeface box is gone
  // Esc three times more: pitch, type, printer closed; Esc on the bar ends.
  for (int i = 0; i < 4; ++i) t.io.Press(kEsc);
  const MenuChoice c = RunMainMenu(t.app);
  EXPECT_EQ(c.select_key, 27);
  for (int y = 2; y <= 24; ++y)
    EXPECT_EQ(RowBytes(t.app.con.vm, y), RowBytes(before, y)) << "row " << y;
  EraseMenu(t.app);
  EXPECT_EQ(t.app.con.vm.cells, before.cells);
}

TEST(MainMenu, ComesBackWhereItWasAndAfterErasingDrawsTheSameHighlights) {
  TestApp t;
  t.io.Type("тш");
  EXPECT_EQ(RunMainMenu(t.app).item_code, 8);
  t.io.Press(kEnter);  // the Tournament submenu is still open on Penalties
  EXPECT_EQ(RunMainMenu(t.app).item_code, 8);

  EraseMenu(t.app);
  EXPECT_EQ(Cells(t, 1, 2, 1), " ");  // the fresh screen is back
  t.io.PressExt(kScanDown);
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 14);  // drawn anew: one below Penalties
  EXPECT_EQ(Cells(t, 1, 2, 1), "╔");

  // Leaving the submenu keeps its highlight for the next visit.
  t.io.Press(kEsc);
  t.io.PressExt(kScanRight);
  t.io.PressExt(kScanLeft);
  t.io.PressExt(kScanDown);
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 14);
}

TEST(MainMenu, LeftAndRightInASubmenuMoveToTheNeighbouringPulldown) {
  TestApp t;
  t.io.Type("т");
  t.io.PressExt(kScanRight);  // Names, opened
  t.io.PressExt(kScanLeft);   // Tournament, opened
  t.io.PressExt(kScanLeft);   // wraps to Exit, which has no submenu
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 47);
  for (int col : {1, 10, 60}) EXPECT_NE(Cells(t, col, 2, 1), "╔") << col;

  t.io.PressExt(kScanLeft);  // Miscellaneous on the bar
  t.io.PressExt(kScanDown);  // opened
  t.io.PressExt(kScanRight);  // Exit: nothing open
  t.io.PressExt(kScanRight);  // Tournament on the bar
  t.io.PressExt(kScanRight);  // Names on the bar
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanDown);
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 3);
  EXPECT_EQ(Cells(t, 10, 2, 1), "╔");
  EXPECT_NE(Cells(t, 60, 2, 1), "╔");
}

TEST(MainMenu, DownOnTheBarOpensASubmenuButChoosesNoLeaf) {
  TestApp t;
  t.io.PressExt(kScanEnd);   // "Выход ", which has no submenu
  t.io.PressExt(kScanDown);  // not a way to choose it: the run goes on
  t.io.Press(kEsc);
  EXPECT_EQ(RunMainMenu(t.app).select_key, 27);
  t.io.PressExt(kScanHome);
  t.io.PressExt(kScanDown);  // opens "Турнир"
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 1);
}

TEST(MainMenu, WrapAndHomeEndInASubmenu) {
  TestApp t;
  t.io.Type("т");
  t.io.PressExt(kScanUp);  // from line 1 to line 6
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 36);
  t.io.PressExt(kScanDown);  // from line 6 to line 1
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 1);
  t.io.PressExt(kScanEnd);
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 36);
  t.io.PressExt(kScanHome);
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 1);
}

TEST(MainMenu, KeysWithoutMeaningAreIgnored) {
  TestApp t;
  t.io.Type("ж9");        // no item has these
  t.io.PressExt(kScanF5);
  t.io.Type("т");
  t.io.Type("q");
  t.io.Press(kEnter);
  EXPECT_EQ(RunMainMenu(t.app).item_code, 1);
}

TEST(MainMenu, KeyNoiseFollowsTheSoundSetting) {
  TestApp t;
  t.io.Type("т");
  t.io.Press(kEnter);
  RunMainMenu(t.app);
  EXPECT_TRUE(t.io.tones.empty());
  t.app.screen.SoundOn = true;
  FollowSoundSetting(t.app.menu, t.app);
  t.io.Press(kEnter);
  RunMainMenu(t.app);
  EXPECT_FALSE(t.io.tones.empty());
}

TEST(MainMenu, HotKeyLayouts) {
  const struct {
    const char* key;
    const char* hot;
    bool match;
  } cases[] = {
      {"т", "Т", true}, {"Т", "Т", true}, {"n", "Т", true}, {"N", "Т", true}, {"t", "Т", false},
      {",", "Б", true}, {"<", "Б", true}, {"к", "R", true}, {"r", "R", true},  {"R", "к", true},
      {"c", "С", true}, {"с", "C", true}, {"1", "1", true}, {"2", "1", false}, {"е", "T", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HotKeyMatches(static_cast<uint8_t>(Cp866(c.key)[0]), static_cast<uint8_t>(Cp866(c.hot)[0])), c.match)
        << c.key << " for " << c.hot;
}

}  // namespace

// The dispatcher knows an item by its code alone: no two items of the tree,
// leaves and the entries that open submenus alike, may share one.
TEST(MainMenu, EveryItemOfTheTreeHasACodeOfItsOwn) {
  TestApp t;
  BuildMainMenu(t.app);
  std::map<int, std::string> owner;
  for (const Menu& m : t.app.menu.menus)
    for (const MenuItem& it : m.items) {
      const auto [at, fresh] = owner.emplace(it.code, Cp866ToUtf8(it.name));
      EXPECT_TRUE(fresh) << int(it.code) << ": " << at->second << " and " << Cp866ToUtf8(it.name);
    }
  EXPECT_GT(owner.size(), 40u);
}
