#include "platform/layout.h"

const std::array<LayoutKey, 33> kRussianLayout = {{
    {U'й', U'Й', 'q', 'Q'}, {U'ц', U'Ц', 'w', 'W'}, {U'у', U'У', 'e', 'E'}, {U'к', U'К', 'r', 'R'},
    {U'е', U'Е', 't', 'T'}, {U'н', U'Н', 'y', 'Y'}, {U'г', U'Г', 'u', 'U'}, {U'ш', U'Ш', 'i', 'I'},
    {U'щ', U'Щ', 'o', 'O'}, {U'з', U'З', 'p', 'P'}, {U'х', U'Х', '[', '{'}, {U'ъ', U'Ъ', ']', '}'},
    {U'ф', U'Ф', 'a', 'A'}, {U'ы', U'Ы', 's', 'S'}, {U'в', U'В', 'd', 'D'}, {U'а', U'А', 'f', 'F'},
    {U'п', U'П', 'g', 'G'}, {U'р', U'Р', 'h', 'H'}, {U'о', U'О', 'j', 'J'}, {U'л', U'Л', 'k', 'K'},
    {U'д', U'Д', 'l', 'L'}, {U'ж', U'Ж', ';', ':'}, {U'э', U'Э', '\'', '"'}, {U'я', U'Я', 'z', 'Z'},
    {U'ч', U'Ч', 'x', 'X'}, {U'с', U'С', 'c', 'C'}, {U'м', U'М', 'v', 'V'}, {U'и', U'И', 'b', 'B'},
    {U'т', U'Т', 'n', 'N'}, {U'ь', U'Ь', 'm', 'M'}, {U'б', U'Б', ',', '<'}, {U'ю', U'Ю', '.', '>'},
    {U'ё', U'Ё', '`', '~'},
}};

const std::array<LayoutKey, 3> kUkrainianLayout = {{
    {U'і', U'І', 's', 'S'}, {U'ї', U'Ї', ']', '}'}, {U'є', U'Є', '\'', '"'},
}};

char LatinKeyForCyrillic(char32_t ch) {
  for (const LayoutKey& k : kRussianLayout)
    if (k.lower == ch || k.upper == ch) return k.latin;
  for (const LayoutKey& k : kUkrainianLayout)
    if (k.lower == ch || k.upper == ch) return k.latin;
  return 0;
}
