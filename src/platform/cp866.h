// Code page 866: the character set of every screen cell, data file and
// printer line. One table to Unicode; the reverse map is built from it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Unicode character a CP866 byte shows as on a PC screen
// (0x01-0x1F and 0x7F as the PC glyphs, 0x00 as a blank).
char32_t Cp866ToUnicode(uint8_t byte);

// The CP866 byte for a Unicode character, if the code page has one.
// Control glyphs map back to their bytes; plain ASCII maps to itself.
std::optional<uint8_t> UnicodeToCp866(char32_t ch);

// UTF-8 text (source literals, typed text) to CP866 bytes; characters the
// code page lacks become '?'.
std::string Cp866(std::string_view utf8);

// CP866 bytes to UTF-8, each byte as it shows on the screen.
std::string Cp866ToUtf8(std::string_view cp866);

// Appends one Unicode character as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);

// Decodes one UTF-8 sequence at the start of `in`; returns the character and
// the byte count, or nullopt (count in `used`) for a malformed/partial one.
std::optional<char32_t> DecodeUtf8(std::string_view in, size_t& used);

// Upper case of a CP866 letter (Latin and Cyrillic); other bytes unchanged.
uint8_t Cp866Upper(uint8_t byte);
