// The terminal key decoder: raw bytes as terminals send them to the keys
// the program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/term_keys.h"

namespace {

// Decodes everything, letting the Esc wait run out whenever the decoder asks for more.
std::vector<Key> DecodeAll(std::string bytes) {
  std::vector<Key> keys;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    DecodeResult r = DecodeKey(rest, false);
    if (r.status == DecodeStatus::kIncomplete) r = DecodeKey(rest, true);
    EXPECT_NE(r.status, DecodeStatus::kIncomplete) << "still incomplete after the wait";
    EXPECT_GT(r.used, 0u);
    if (r.used == 0) break;
    if (r.status == DecodeStatus::kKey) keys.push_back(r.key);
    rest.remove_prefix(r.used);
  }
  return keys;
}

std::string Show(const std::vector<Key>& keys) {
  std::string s;
  for (const Key& k : keys) s += "(" + std::to_string(k.ch) + "," + std::to_string(k.scan) + ")";
  return s;
}

struct Case {
  const char* bytes;
  std::vector<Key> keys;
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string printable;
    for (char ch : std::string(c.bytes)) printable += ch == '\x1b' ? std::string("ESC") : std::string(1, ch);
    EXPECT_EQ(Show(DecodeAll(c.bytes)), Show(c.keys)) << "bytes: " << printable;
  }
}

Key E(uint8_t scan) { return ExtKey(scan); }
Key C(uint8_t ch) { return CharKey(ch); }

}  // namespace

TEST(KeyDecoder, FunctionKeysWithTheirShiftCtrlAltForms) {
  Check({
      {"\x1bOP", {E(59)}},      {"\x1bOQ", {E(60)}},      {"\x1bOR", {E(61)}},      {"\x1bOS", {E(62)}},
      {"\x1b[11~", {E(59)}},    {"\x1b[12~", {E(60)}},    {"\x1b[15~", {E(63)}},    {"\x1b[17~", {E(64)}},
      {"\x1b[18~", {E(65)}},    {"\x1b[19~", {E(66)}},    {"\x1b[20~", {E(67)}},    {"\x1b[21~", {E(68)}},
      {"\x1b[23~", {E(133)}},   {"\x1b[24~", {E(134)}},
      // Linux console F1-F5.
      {"\x1b[[A", {E(59)}},     {"\x1b[[C", {E(61)}},     {"\x1b[[E", {E(63)}},
      // xterm modifiers: 2 Shift, 3 Alt, 5 Ctrl (Ctrl wins over the others).
      {"\x1b[1;2P", {E(84)}},   {"\x1b[1;5P", {E(94)}},   {"\x1b[1;3P", {E(104)}},  {"\x1b[1;2S", {E(87)}},
      {"\x1b[15;2~", {E(88)}},  {"\x1b[21;2~", {E(93)}},  {"\x1b[21;5~", {E(103)}}, {"\x1b[21;3~", {E(113)}},
      {"\x1b[17;7~", {E(99)}},  {"\x1b[23;2~", {E(135)}}, {"\x1b[24;2~", {E(136)}}, {"\x1b[23;5~", {E(137)}},
      {"\x1b[24;5~", {E(138)}}, {"\x1b[23;3~", {E(139)}}, {"\x1b[24;3~", {E(140)}},
      // Older xterm SS3 form with the modifier, rxvt Ctrl form, F13-F20 as Shift+F3-F10.
      {"\x1bO2P", {E(84)}},     {"\x1bO5Q", {E(95)}},     {"\x1b[11^", {E(94)}},
      {"\x1b[25~", {E(86)}},    {"\x1b[26~", {E(87)}},    {"\x1b[34~", {E(93)}},
      // rxvt's Shift form ends in '$'.
      {"\x1b[23$", {E(135)}},   {"\x1b[24$", {E(136)}},
  });
}

TEST(KeyDecoder, CursorKeysInCsiSs3AndConsoleForms) {
  Check({
      {"\x1b[A", {E(72)}},     {"\x1bOA", {E(72)}},     {"\x1b[B", {E(80)}},     {"\x1bOB", {E(80)}},
      {"\x1b[C", {E(77)}},     {"\x1bOC", {E(77)}},     {"\x1b[D", {E(75)}},     {"\x1bOD", {E(75)}},
      {"\x1b[H", {E(71)}},     {"\x1bOH", {E(71)}},     {"\x1b[F", {E(79)}},     {"\x1bOF", {E(79)}},
      {"\x1b[1~", {E(71)}},    {"\x1b[4~", {E(79)}},    {"\x1b[7~", {E(71)}},    {"\x1b[8~", {E(79)}},
      {"\x1b[5~", {E(73)}},    {"\x1b[6~", {E(81)}},    {"\x1b[2~", {E(82)}},    {"\x1b[3~", {E(83)}},
      // Ctrl forms.
      {"\x1b[1;5D", {E(115)}}, {"\x1b[1;5C", {E(116)}}, {"\x1b[1;5A", {E(141)}}, {"\x1b[1;5B", {E(145)}},
      {"\x1b[1;5H", {E(119)}}, {"\x1b[1;5F", {E(117)}}, {"\x1b[5;5~", {E(132)}}, {"\x1b[6;5~", {E(118)}},
      {"\x1b[3;5~", {E(147)}}, {"\x1bOd", {E(115)}},    {"\x1bOc", {E(116)}},
      // Shift+Left/Right have no form of their own (Shift+Up/Down scroll the
      // view, below); Alt has.
      {"\x1b[1;2D", {E(75)}},  {"\x1b[c", {E(77)}},     {"\x1b[1;3A", {E(152)}}, {"\x1b[1;3D", {E(155)}},
      {"\x1b[Z", {E(kScanBackTab)}},
      // rxvt's Shift forms: the key itself, and what follows is a key of its own.
      {"\x1b[2$", {E(82)}},    {"\x1b[7$", {E(71)}},    {"\x1b[3$x", {E(83), C('x')}},
  });
}

TEST(KeyDecoder, CharactersControlKeysAndTypedCyrillic) {
  Check({
      {"a", {C('a')}},         {"Z", {C('Z')}},         {" ", {C(' ')}},         {"\r", {C(13)}},
      {"\x7f", {C(8)}},        {"\x08", {C(8)}},        {"\t", {C(9)}},          {"\x03", {C(3)}},
      {"\x01", {C(1)}},        {"\x1a", {C(26)}},       {"\x1bOM", {C(13)}},
      {"п", {C(0xAF)}},        {"Я", {C(0x9F)}},        {"р", {C(0xE0)}},        {"ё", {C(0xF1)}},
      {"Ё", {C(0xF0)}},        {"№", {C(0xFC)}},
      {"ab\x1b[Ac", {C('a'), C('b'), E(72), C('c')}},
      {"да\r", {C(0xA4), C(0xA0), C(13)}},
  });
}

TEST(KeyDecoder, EveryCyrillicLetterTypesItsCodePageByte) {
  const std::string letters = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё";
  const std::vector<Key> keys = DecodeAll(letters);
  const std::string bytes = Cp866(letters);
  ASSERT_EQ(keys.size(), 66u);
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], CharKey(static_cast<uint8_t>(bytes[i]))) << i;
}

TEST(KeyDecoder, AltKeysFromEscPrefixIncludingCyrillicLayout) {
  Check({
      {"\x1bx", {E(45)}},  {"\x1bX", {E(45)}},  {"\x1bq", {E(16)}},  {"\x1bm", {E(50)}},
      {"\x1b" "1", {E(120)}}, {"\x1b" "0", {E(129)}}, {"\x1b-", {E(130)}}, {"\x1b\x7f", {E(14)}},
      // ЙЦУКЕН: ч lies on X, й on Q, ф on A, ь on M, ж on the semicolon key.
      {"\x1bч", {E(45)}},  {"\x1bЧ", {E(45)}},  {"\x1bй", {E(16)}},  {"\x1bф", {E(30)}},
      {"\x1bь", {E(50)}},  {"\x1bж", {E(39)}},
  });
  const std::string russian = "йцукенгшщзфывапролдячсмитьЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ";
  const std::string latin = "qwertyuiopasdfghjklzxcvbnmqwertyuiopasdfghjklzxcvbnm";
  std::string bytes;
  std::vector<Key> expected;
  size_t i = 0;
  for (size_t pos = 0; pos < russian.size(); ++i) {
    size_t used = 0;
    DecodeUtf8(std::string_view(russian).substr(pos), used);
    bytes += "\x1b" + russian.substr(pos, used);
    expected.push_back(ExtKey(AltScanForLetter(latin[i])));
    pos += used;
  }
  EXPECT_EQ(Show(DecodeAll(bytes)), Show(expected));
}

TEST(KeyDecoder, LoneEscWaitsThenCountsAsEsc) {
  EXPECT_EQ(DecodeKey("\x1b", false).status, DecodeStatus::kIncomplete);
  const DecodeResult r = DecodeKey("\x1b", true);
  EXPECT_EQ(r.status, DecodeStatus::kKey);
  EXPECT_EQ(r.key, CharKey(kEsc));
  EXPECT_EQ(r.used, 1u);
  // Two Esc presses in a row are two Esc keys.
  Check({{"\x1b\x1b", {C(27), C(27)}}, {"\x1b\x1b[A", {C(27), E(72)}}});
}

TEST(KeyDecoder, PartialSequencesWaitAndAreDroppedWholeWhenCutShort) {
  for (const char* partial : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xd0", "\x1b\xd1", "\x1b[15"}) {
    EXPECT_EQ(DecodeKey(partial, false).status, DecodeStatus::kIncomplete) << partial + 1;
  }
  // When nothing more comes, a cut sequence never turns into typed text.
  for (const char* partial : {"\x1b[1;5", "\x1b[15", "\x1b[[", "\xd0", "\x1b\xd1"}) {
    const DecodeResult r = DecodeKey(partial, true);
    EXPECT_EQ(r.status, DecodeStatus::kDropped) << partial + 1;
    EXPECT_EQ(r.used, std::string(partial).size()) << partial + 1;
  }
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  Check({
      {"\x1b[99~a", {C('a')}},          // no such key
      {"\x1b[?1;2cb", {C('b')}},        // a device attributes report
      {"\x1b[200~x\x1b[201~", {C('x')}},  // paste brackets
      {"\x1b[1;5Xy", {C('y')}},         // unknown final
      {"\x1b[[Zq", {C('q')}},           // unknown console key
      {"\x1bO5zw", {C('w')}},
      {"\x1b\x05k", {C('k')}},          // Esc with a control byte
      {"→é\x80t", {C('t')}},            // typed symbols without a key, a stray byte
      {"\x1b[12\x1b[A", {E(72)}},       // a sequence broken off by the next one
      // Longer than any key: dropped up to its final byte all the same.
      {"\x1b[1234567890;1234567890;1234567890;1234567890~z", {C('z')}},
      {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16Ay", {C('y')}},
  });
}

TEST(KeyDecoder, ShiftedScrollKeysAndTheWheelScrollTheViewAndReachNoProgram) {
  struct {
    const char* bytes;
    ViewScroll view;
  } cases[] = {
      {"\x1b[1;2A", ViewScroll::kLineUp},     {"\x1b[1;2B", ViewScroll::kLineDown},
      {"\x1bO2A", ViewScroll::kLineUp},       {"\x1b[a", ViewScroll::kLineUp},  // rxvt
      {"\x1b[b", ViewScroll::kLineDown},      {"\x1b[5;2~", ViewScroll::kPageUp},
      {"\x1b[6;2~", ViewScroll::kPageDown},   {"\x1b[5$", ViewScroll::kPageUp},
      {"\x1b[6$", ViewScroll::kPageDown},     {"\x1b[<64;10;5M", ViewScroll::kWheelUp},
      {"\x1b[<65;1;1M", ViewScroll::kWheelDown}, {"\x1b[<80;3;3M", ViewScroll::kWheelUp},  // with Ctrl
      {"\x1b[M`!!", ViewScroll::kWheelUp},    {"\x1b[Ma!!", ViewScroll::kWheelDown},  // the old form
  };
  for (const auto& c : cases) {
    const std::string bytes = c.bytes;
    const DecodeResult r = DecodeKey(bytes, false);
    EXPECT_EQ(r.status, DecodeStatus::kView) << bytes.substr(1);
    EXPECT_EQ(r.view, c.view) << bytes.substr(1);
    EXPECT_EQ(r.used, bytes.size()) << bytes.substr(1);
  }
  // Clicks, releases and a cut report are dropped whole; the plain and Ctrl
  // forms stay the program's keys.
  Check({
      {"\x1b[<0;10;5Mx", {C('x')}},  {"\x1b[<0;10;5my", {C('y')}}, {"\x1b[M !!z", {C('z')}},
      {"\x1b[M`", {}},             {"\x1b[<64;10", {}},
      {"\x1b[1;5A", {E(141)}},      {"\x1b[5~", {E(73)}},          {"\x1b[6;5~", {E(118)}},
  });
}
