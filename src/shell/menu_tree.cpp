// The main menu tree: every item's text, hot-key position, code, help line
// and the place where each submenu opens.
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "shell/item_table.h"
#include "shell/menu.h"

namespace {

struct ItemSpec {
  const char* name;  // UTF-8
  uint8_t code;
  const char* help;  // UTF-8; empty for the printer's type choices
  int select_pos = 1;
};

int AddMenu(MenuState& m, int col, int row, std::initializer_list<ItemSpec> items) {
  Menu menu;
  menu.col = col;
  menu.row = row;
  for (const auto& s : items) {
    MenuItem it;
    it.name = Cp866(s.name);
    it.code = s.code;
    it.help = Cp866(s.help);
    it.select_pos = static_cast<uint8_t>(s.select_pos);
    menu.items.push_back(it);
  }
  m.menus.push_back(menu);
  return static_cast<int>(m.menus.size()) - 1;
}

// Links item `line` (1-based) of menu `owner` to its submenu.
void Link(MenuState& m, int owner, int line, int submenu) { m.menus[owner].items[line - 1].submenu = submenu; }

}  // namespace

void BuildMainMenu(App& app) {
  MenuState& m = app.menu;
  m.menus.clear();
  m.open.clear();
  m.under_open.clear();
  m.drawn = false;

  const int bar = AddMenu(m, 1, 1,
                          {{"Турнир", kItemTournamentMenu, "Обработка данных текущего турнира"},
                           {"Имена", kItemNamesMenu, "Ввод или коррекция имен участников"},
                           {"Расписание", kItemScheduleMenu, "Работа с расписанием турнира"},
                           {"Статус", kItemStatusMenu, "Промежуточные итоги и результаты матчей"},
                           {"Принтер", kItemPrinterMenu, "Обслуживание принтера"},
                           {"Генератор", kItemGeneratorMenu, "Работа с генератором сдач"},
                           {"Разное", kItemMiscMenu, "Установки параметров и служебные утилиты"},
                           {"Выход ", kItemExit, "Конец работы"}});
  m.menus[bar].horizontal = true;
  m.menus[bar].shadow = false;
  const int bar_cols[] = {1, 10, 18, 30, 38, 48, 60, 75};
  for (size_t i = 0; i < m.menus[bar].items.size(); ++i) m.menus[bar].items[i].col = bar_cols[i];

  Link(m, bar, 1,
       AddMenu(m, 1, 2,
               {{"Ввод/коррекция", kItemRoundEntry, "Ввод или коррекция результатов турнира"},
                {"Сдача", kItemBoardView, "Вывести бланк с раскладом или без него на экран"},
                {"Штрафы", kItemPenalties, "Ввод штрафов и компенсаций"},
                {"Ввод параметров ", kItemParameters, "Ввод параметров нового турнира"},
                {"Контракты", kItemContracts, "Ввод или коррекция контрактов"},
                {"Ввод со столов", kItemTableEntry, "Результаты с телефонов игроков по сети", 10}}));

  Link(m, bar, 2,
       AddMenu(m, 10, 2,
               {{"Просмотр/печать", kItemNamesList, "Просмотр и печать списка участников"},
                {"Ввод/коррекция", kItemNamesEntry, "Ввод или коррекция имен участников"}}));

  Link(m, bar, 3,
       AddMenu(m, 18, 2,
               {{"Полное расписание", kItemFullSchedule, "Вывод на экран или принтер расписания турнира"},
                {"Рассадка на тур", kItemRoundSeating, "Вывод на экран или принтер расписания тура"},
                {"Ввод номеров", kItemSeatingEntry, "Ручная корректировка номеров пар"}}));

  const int status =
      AddMenu(m, 30, 2,
              {{"Матч", kItemMatch, "Вывод на экран или принтер результатов отдельного матча"},
               {"Просмотр таблицы", kItemTableView, "Вывод на экран таблицы турнира"},
               {"Положение после...", kItemStandings, "Вывод на экран или принтер положения после N туров"},
               {"Движение по турам", kItemMovement, "Вывести движение по турам"},
               {"Пересчитать турнир", kItemRecalculateMenu, "Пересчитать все матчи..."}});
  Link(m, bar, 4, status);
  Link(m, status, 5,
       AddMenu(m, 20, 8,
               {{"Пересчитать все сдачи", kItemRescoreAll, "Все сдачи пересчитываются"},
                {"Пересчитать только матчи по новой шкале ", kItemRescoreMatches,
                 "Сдачи не пересчитываются. Это надо использовать только при смене шкалы"}}));

  const int printer =
      AddMenu(m, 38, 2,
              {{"Страница", kItemPageLength, "Длина страницы и включение/выключение контроля конца бумаги"},
               {"Поля", kItemMargins, "Установка правого и левого полей печати"},
               {"Шрифт", kItemTypeMenu, "Переключение фонтов и шрифтов"},
               {"Плотность", kItemDensityMenu, "Установка промежутка между строками и промежутка между буквами"},
               {"Печать бланков", kItemBoardResults, "Вывод на принтер или в файл результатов сдач"},
               {"Печать таблицы", kItemTablePrint, "Вывод на принтер турнирной таблицы "}});
  Link(m, bar, 5, printer);

  const int type = AddMenu(m, 42, 6,
                           {{"Фонт", kItemFontMenu, "Фонт качественной печати или точечный"},
                            {"Текст", kItemTextMenu, "Тип букв при точечной печати"},
                            {"Разное", kItemMoreTypeMenu, "Дополнительные возможности изменения шрифтов"},
                            {"Отменить все", kItemCancelPrinterSettings, "Все уникальные установки сбрасываются"},
                            {"Карточные символы", kItemSuitGlyphs, "Перекодировка специальных символов в карточные"}});
  Link(m, printer, 3, type);
  Link(m, type, 1,
       AddMenu(m, 38, 8,
               {{"Roman", kItemRoman, ""},
                {"Sans Serif", kItemSansSerif, ""},
                {"Courier", kItemCourier, ""},
                {"Prestige", kItemPrestige, ""},
                {"Script", kItemScript, ""},
                {"Draft", kItemDraft, ""},
                {"Proportional", kItemProportional, ""}}));
  Link(m, type, 2,
       AddMenu(m, 39, 9, {{"10 букв на дюйм", kItemPitch10, ""}, {"12 букв на дюйм", kItemPitch12, ""}, {"15 букв на дюйм", kItemPitch15, ""}}));

  const int density =
      AddMenu(m, 30, 7,
              {{"Количество строк на странице", kItemLinesPerSheet, "Количество строк на стандартном листе А4"},
               {"Промежуток между символами", kItemSpacingMenu, "Можно увеличить расстояние между знаками в строке", 2}});
  Link(m, printer, 4, density);
  Link(m, density, 2,
       AddMenu(m, 41, 10,
               {{"  Стандарт", kItemSpacingStandard, ""},
                {" +1/120 дюйма", kItemSpacing120, ""},
                {" +1/60  дюйма", kItemSpacing60, ""},
                {" +1/40  дюйма", kItemSpacing40, ""},
                {" +1/30  дюйма", kItemSpacing30, ""},
                {" +1/24  дюйма", kItemSpacing24, ""},
                {" +1/20  дюйма", kItemSpacing20, ""}}));

  Link(m, bar, 6,
       AddMenu(m, 48, 2,
               {{"Новый набор", kItemNewDealSet, "Сгенерировать новый набор сдач"},
                {"Расклады", kItemViewDeals, "Просмотр сгенерированного набора"},
                {"Удалить сдачи", kItemDeleteDeals, "Удаление сдач из созданного набора"},
                {"Бланки", kItemScoreForms, "Напечатать бланки для турнира"},
                {"Статистика", kItemDealStatistics, "Просмотр/печать статистических данных для набора сдач"},
                {"Печать раскладов", kItemDealPrintout, "Напечатать расклады"},
                {"Импорт данных", kItemImportDeals, "Подготовка файла раскладов из текстового"},
                {"Экспорт PBN", kItemExportPbn, "Записать сдачи с анализом расклада и паром в файл PBN"},
                {"Экспорт USEBIO", kItemExportUsebio, "Записать результаты турнира в файл USEBIO (XML)", 9}}));

  Link(m, bar, 7,
       AddMenu(m, 60, 2,
               {{"Настройка", kItemSettings, "Изменение параметров программы"},
                {"Сохранение", kItemBackup, "Создание резервной копии рабочих файлов"},
                {"Сменить год", kItemYearChange, "Настройка на другой год"},
                {"Выходные файлы", kItemOutputFiles, "Необходимы для просмотра результатов матчей конкретных пар"},
                {"Помощь", kItemHelp, "Инструкция по работе с программой"},
                {"Публикация", kItemPublish, "Результаты, таблица и сдачи турнира в виде страниц для сайта"}}));
}
