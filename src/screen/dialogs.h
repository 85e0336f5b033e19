// The standard dialogs: the yes/no question, the red message box, the notice,
// the boxed numeric prompt and the small key readers.
// Texts are CP866. LastKey and NoticeKey live in ui.screen.
#pragma once
#include <cstdint>
#include <string_view>

struct Ui;

// The answer a key gives to a yes/no question: 'Y' for Y, y and Н, н (the
// same key in the Russian layout), 'N' for N, n, Т, т; 0 for any other (CP866).
char YesNoLetter(uint8_t ch);
// Writes text + "(Y/N) ? " + the default letter at the cursor and waits for
// the answer: Enter takes the default, Т/т counts as N and Н/н as Y, a Latin
// letter is echoed. With default 'N' only Y, N and Esc end the question;
// with any other default every key does. True only for Y.
bool AskYesNo(Ui& ui, std::string_view text, char default_letter);
// The same question in a framed box at the middle of the screen (rows
// 11-13, the standard colours), the screen under it restored.
bool AskYesNoInBox(Ui& ui, std::string_view text, char default_letter);
// A red box at screen row `row` that types the text (pause_ms per visible
// character) and waits for a key, kept in LastKey; the screen under it is
// restored (slot 0).
void MessageBox(Ui& ui, int row, std::string_view text, int pause_ms);
// A light-blue box on rows 18-20 with the text and " Нажмите клавишу"; waits
// for one key (NoticeKey) and leaves the box on the screen.
void ShowNotice(Ui& ui, std::string_view text);
// A framed one-line numeric prompt on rows 12-14, centred: value in, value
// out; false when it was left with Esc (value then unchanged).
[[nodiscard]] bool AskNumber(Ui& ui, std::string_view prompt, int low, int high, int& value);
// Writes "Нажмите любую клавишу..." at the cursor and waits for a key; the
// character, or the scan code of an extended key.
uint8_t WaitKey(Ui& ui);
// The next key the same way, writing nothing.
uint8_t ReadKeyCode(Ui& ui);
// False at once when no key is waiting (LastKey = 0); otherwise takes the key
// into LastKey (character or scan code) and returns true.
bool PollKey(Ui& ui);
