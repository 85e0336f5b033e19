// The printer port and the readiness dialog: each destination kind, the BIOS
// status rule, a destination failing in the middle of a job.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>

#include <cstdlib>
#include <string>

#include "printer/printer.h"
#include "support/test_app.h"

namespace {

std::string Esc(std::string rest) { return "\x1B" + rest; }

void UseDevice(TestApp& t, uint8_t status) {
  t.app.config.values["printer"] = "/dev/null";
  t.app.printer.port.status_source = [status] { return status; };
}

TEST(PrinterStatus, ReadinessRuleOfTheBiosByte) {
  struct Case {
    uint8_t status;
    bool ready;
  } cases[] = {
      {0x90, true},   // selected, not busy
      {0x10, true},   // selected, busy
      {0x80, false},  // not busy, not selected
      {0x30, false},  // out of paper
      {0x98, false},  // I/O error
      {0x91, false},  // time-out
      {0x00, true},
  };
  for (const auto& c : cases) EXPECT_EQ(PrinterStatusReady(c.status), c.ready) << std::hex << int(c.status);
}

TEST(PrinterStatus, LinePrinterRegisterBecomesBiosByte) {
  // Ready printer: not busy, no acknowledge, selected, no error.
  EXPECT_EQ(BiosStatusFromLp(0xD8), 0x90);
  // Paper out with the error line active.
  EXPECT_EQ(BiosStatusFromLp(0xF0), 0xB8);
  // Off line: busy, error, not selected.
  EXPECT_FALSE(PrinterStatusReady(BiosStatusFromLp(0x40)));
}

TEST(PrinterPort, DefaultIsAFileInTheDataDirectoryAndNothingIsSentAtStart) {
  TestApp t;
  ResetPrinterState(t.app.printer);
  EXPECT_EQ(t.Size("LPT1.PRN"), -1);
  EXPECT_TRUE(PrinterReady(PrinterOf(t.app)));
  EXPECT_TRUE(SendEscape(PrinterOf(t.app), 'C', 61));
  EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_TRUE(PrintLine(PrinterOf(t.app), "AB"));
  EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("LPT1.PRN"), Esc("C=") + "AB\r\n");  // appended job after job
}

TEST(PrinterPort, ConfiguredFileIsAppendedTo) {
  TestApp t;
  t.WriteFile("out.prn", "old");
  t.app.config.values["printer"] = "out.prn";
  EXPECT_TRUE(SendEscape(PrinterOf(t.app), '@'));
  EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("out.prn"), "old" + Esc("@"));
  EXPECT_EQ(t.Size("LPT1.PRN"), -1);
}

TEST(PrinterPort, FileThatCannotBeWrittenIsNotReady) {
  TestApp t;
  std::filesystem::create_directory(t.Path("spool"));
  t.app.config.values["printer"] = "spool";
  EXPECT_FALSE(PrinterReady(PrinterOf(t.app)));
}

TEST(PrinterPort, CommandReceivesTheRawStreamOnItsInput) {
  TestApp t;
  t.app.config.values["printer"] = "|cat > out.bin";
  EXPECT_TRUE(PrinterReady(PrinterOf(t.app)));
  std::string bytes = Esc("x") + std::string(1, '\0') + "\xFF\r\n";
  EXPECT_TRUE(PrinterSend(PrinterOf(t.app), bytes));
  EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("out.bin"), bytes);
}

TEST(PrinterPort, CommandThatEndsBadlyGivesTheNotReadyDialogAndGetsTheWholeJobAgain) {
  TestApp t;
  // Fails on its first run without reading; works from the second.
  t.app.config.values["printer"] = "|if [ -e tried ]; then cat > out.bin; else touch tried; exit 1; fi";
  std::string job(100000, 'z');  // more than a pipe holds: the writes meet the ended command
  t.io.Press(kEnter);  // the operator has put the printer right
  EXPECT_TRUE(PrinterSend(PrinterOf(t.app), "A"));
  EXPECT_TRUE(PrinterSend(PrinterOf(t.app), job));
  EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("out.bin"), "A" + job);
  EXPECT_TRUE(t.io.keys.empty());
}

TEST(PrinterPort, CommandThatKeepsFailingIsGivenUpWithEsc) {
  TestApp t;
  t.app.config.values["printer"] = "|exit 3";
  t.io.Press(kEsc);
  // The bytes may still fit in the pipe; the end of the job finds the failure then.
  PrinterSend(PrinterOf(t.app), "AB");
  EXPECT_FALSE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_TRUE(t.app.printer.port.pending.empty());
  // The next job starts afresh.
  ConfigurePrinterPort(t.app.printer.port, t.app.dir, std::string("|cat > out.bin"));
  EXPECT_TRUE(PrinterSend(PrinterOf(t.app), "CD"));
  EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("out.bin"), "CD");
}

TEST(PrinterPort, CommandThatEndsWhileWrittenToDoesNotEndTheProgram) {
  TestApp t;
  t.app.config.values["printer"] = "|exit 0";
  t.io.Press(kEsc);
  std::string job(200000, 'q');
  EXPECT_FALSE(PrinterSend(PrinterOf(t.app), job));  // EPIPE, not SIGPIPE
  EXPECT_FALSE(PrinterSend(PrinterOf(t.app), "more"));  // the job was given up
  EXPECT_FALSE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "Включите принтер"));
}

TEST(PrinterPort, GivenUpJobIsForgottenByTheNextPrinterCheck) {
  TestApp t;
  t.app.config.values["printer"] = "|exit 0";
  t.io.Press(kEsc);
  EXPECT_FALSE(PrinterSend(PrinterOf(t.app), std::string(200000, 'q')));
  // The caller never ended that job; the next print starts with the check.
  ConfigurePrinterPort(t.app.printer.port, t.app.dir, std::string("|cat > out.bin"));
  t.io.Press(kEnter);
  ASSERT_TRUE(CheckPrinter(PrinterOf(t.app)));
  EXPECT_TRUE(PrintLine(PrinterOf(t.app), "next"));
  EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("out.bin"), "next\r\n");
}

TEST(PrinterPort, EmptyCommandIsNeverReady) {
  TestApp t;
  t.app.config.values["printer"] = "|  ";
  EXPECT_FALSE(PrinterReady(PrinterOf(t.app)));
}

TEST(PrinterPort, DeviceStatusDecidesReadiness) {
  for (auto [status, ready] : {std::pair<uint8_t, bool>{0x90, true}, {0x80, false}, {0x30, false}}) {
    TestApp t;
    UseDevice(t, status);
    EXPECT_EQ(PrinterStatus(PrinterOf(t.app)), status);
    EXPECT_EQ(PrinterReady(PrinterOf(t.app)), ready) << std::hex << int(status);
    EXPECT_EQ(t.app.printer.port.kind, PrinterDestination::kDevice);
  }
}

// A pseudo-terminal stands in for a printer device: a character device
// without a line-printer status, set raw so that the bytes arrive unchanged.
TEST(PrinterPort, DeviceReceivesTheBytesRaw) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  termios tio{};
  ASSERT_EQ(tcgetattr(master, &tio), 0);
  cfmakeraw(&tio);
  ASSERT_EQ(tcsetattr(master, TCSANOW, &tio), 0);
  {
    TestApp t;
    t.app.config.values["printer"] = ptsname(master);
    EXPECT_TRUE(PrinterReady(PrinterOf(t.app)));
    EXPECT_EQ(t.app.printer.port.kind, PrinterDestination::kDevice);
    std::string bytes = std::string("\x1B" "C\x00" "line\r\n\xFF", 10);
    EXPECT_TRUE(PrinterSend(PrinterOf(t.app), bytes));
    EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
    std::string got;
    pollfd p{master, POLLIN, 0};
    char buf[64];
    while (got.size() < bytes.size() && poll(&p, 1, 2000) > 0) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    EXPECT_EQ(got, bytes);
  }
  close(master);
}

TEST(PrinterPort, MissingDeviceIsNotReadyAndNoFileTakesItsPlace) {
  TestApp t;
  const std::string path = "/dev/kalvado-test-no-such-printer";
  t.app.config.values["printer"] = path;
  EXPECT_FALSE(PrinterReady(PrinterOf(t.app)));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CheckPrinter, ReadyPrinterAfterAKey) {
  TestApp t;
  UseDevice(t, 0x90);
  t.io.Press(kEnter);
  EXPECT_TRUE(CheckPrinter(PrinterOf(t.app)));
  // The box as it waited for the key (closing it re-opens the caller's window).
  EXPECT_TRUE(ScreenContains(t.io.last_frame, " Включите принтер"));
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "и нажмите любую клавишу"));
  EXPECT_TRUE(ScreenContains(t.io.last_frame, " OK "));
  EXPECT_FALSE(ScreenContains(t.io.last_frame, "Принтер не готов"));
  EXPECT_EQ(t.io.elapsed_ms, 0);
}

TEST(CheckPrinter, NotReadyWaitsThreeSecondsWithoutSound) {
  TestApp t;
  UseDevice(t, 0x80);
  t.io.Press(kEnter);
  EXPECT_FALSE(CheckPrinter(PrinterOf(t.app)));
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "  Принтер не готов !"));
  EXPECT_EQ(t.io.elapsed_ms, 3000);
  EXPECT_TRUE(t.io.tones.empty());
}

TEST(CheckPrinter, NotReadyPlaysTheFailureTuneFiveTimesWithSound) {
  TestApp t;
  UseDevice(t, 0x30);
  t.app.screen.SoundOn = true;
  t.io.Press('x');
  EXPECT_FALSE(CheckPrinter(PrinterOf(t.app)));
  // 416 falling tones from 1700 Hz, five times.
  int starts = 0;
  for (const auto& tone : t.io.tones) starts += tone.hz == 1700;
  EXPECT_EQ(starts, 5);
  EXPECT_GE(t.io.tones.size(), 5u * 416u);
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "  Принтер не готов !"));
  EXPECT_EQ(t.io.elapsed_ms, 5 * 416);  // the tunes' own length, no extra wait
}

TEST(CheckPrinter, NotReadyLineStaysOnTheRedOfTheBox) {
  // Blinking light cyan on red, or white on red with bright backgrounds.
  for (bool bright : {false, true}) {
    TestApp t;
    UseDevice(t, 0x80);
    t.app.screen.bright_backgrounds = bright;
    t.io.Press(kEnter);
    EXPECT_FALSE(CheckPrinter(PrinterOf(t.app)));
    const auto [x, y] = FindOnScreen(t.io.last_frame, "Принтер не готов !");
    EXPECT_EQ(x, 33);  // inner (5, 7) of the box at (26, 14), after two blanks
    EXPECT_EQ(y, 21);
    EXPECT_EQ(FindOnScreen(t.io.last_frame, " Включите принтер"), std::make_pair(30, 16));
    EXPECT_EQ(FindOnScreen(t.io.last_frame, "и нажмите любую клавишу"), std::make_pair(28, 17));
    EXPECT_EQ(FindOnScreen(t.io.last_frame, " OK "), std::make_pair(39, 19));
    EXPECT_EQ(AttrAt(t.io.last_frame, 40, 19), 0x0E);
    ASSERT_NE(x, 0);
    EXPECT_EQ(AttrAt(t.io.last_frame, x, y), bright ? 0x4F : 0xCB) << bright;
    EXPECT_EQ(AttrAt(t.io.last_frame, x - 2, y), bright ? 0x4F : 0xCB) << bright;
  }
}

TEST(CheckPrinter, EscGivesUpAtOnceEvenWithAReadyPrinter) {
  TestApp t;
  UseDevice(t, 0x90);
  t.app.screen.SoundOn = true;
  t.io.Press(kEsc);
  EXPECT_FALSE(CheckPrinter(PrinterOf(t.app)));
  EXPECT_EQ(t.io.elapsed_ms, 0);
  EXPECT_TRUE(t.io.tones.empty());
}

TEST(EnsurePrinter, ReadyPrinterGetsPaperEndOffAndTheScreenIsRestored) {
  TestApp t;
  std::string before = t.Screen();
  t.io.Press(kEnter);
  EXPECT_TRUE(EnsurePrinter(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("LPT1.PRN"), Esc("8"));
  EXPECT_EQ(t.Screen(), before);
}

TEST(EnsurePrinter, NotReadySendsNothing) {
  TestApp t;
  UseDevice(t, 0x80);
  t.io.Press(kEnter);
  EXPECT_FALSE(EnsurePrinter(PrinterOf(t.app)));
  EXPECT_TRUE(t.app.printer.port.pending.empty());
  EXPECT_EQ(t.app.printer.port.fd, -1);  // the device was never opened for writing
}

}  // namespace

TEST(PrinterPort, RefusedCommandOfTheDataDirectoryIsSaidOnceBeforeTheFirstPrint) {
  TestApp t;
  t.app.config.refused["printer"] = "|lp -d office";
  // No key given: the program stops at the message, which is on the screen.
  EXPECT_THROW(CheckPrinter(PrinterOf(t.app)), KeysExhausted);
  EXPECT_TRUE(t.Shows("Команда печати из kalvado.cfg каталога данных не выполняется.") &&
              t.Shows("Команду можно задать в ~/.config/kalvado/kalvado.cfg или в KALVADO_PRINTER")) << t.Screen();
  t.io.Press(kEnter);  // "Включите принтер"
  EXPECT_TRUE(CheckPrinter(PrinterOf(t.app))) << "the second print asks nothing more";
  EXPECT_TRUE(t.io.keys.empty());
  // The print goes to the default file, not to a command.
  EXPECT_TRUE(PrintLine(PrinterOf(t.app), "AB"));
  EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("LPT1.PRN"), "AB\r\n");

  // A report's F5 on a file destination prints at once, but not before the message.
  TestApp u;
  u.app.config.refused["printer"] = "pdf|lp";
  EXPECT_THROW(ReadyToPrint(PrinterOf(u.app)), KeysExhausted);
  EXPECT_TRUE(u.Shows("Команда печати из kalvado.cfg каталога данных не выполняется.")) << u.Screen();
  EXPECT_TRUE(ReadyToPrint(PrinterOf(u.app)));
}

TEST(PrinterPort, RefusedFileOutsideTheDataDirectoryIsSaidAndNothingIsWrittenThere) {
  TestApp t;
  t.app.config.refused["printer"] = "../outside.prn";
  EXPECT_THROW(ReadyToPrint(PrinterOf(t.app)), KeysExhausted);
  EXPECT_TRUE(t.Shows("Файл печати вне каталога данных из его kalvado.cfg не принят.") &&
              t.Shows("Его можно задать в ~/.config/kalvado/kalvado.cfg или в KALVADO_PRINTER")) << t.Screen();
  EXPECT_TRUE(ReadyToPrint(PrinterOf(t.app)));
  EXPECT_TRUE(PrintLine(PrinterOf(t.app), "AB"));
  EXPECT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("LPT1.PRN"), "AB\r\n");
  EXPECT_FALSE(std::filesystem::exists(t.dir.parent_path() / "outside.prn"));
}
