// The printer port: where the printer stream goes. The destination comes
// from the configuration key "printer":
//   a character device (/dev/lp0, /dev/usb/lp0): bytes written raw, the
//     status read from the line-printer driver;
//   "|command": the stream on the standard input of the command, run by
//     /bin/sh -c in the data directory; nothing of ours goes into its command
//     line; its messages go to "LPT1.ERR" in the data directory;
//   "pdf:FILE": each job rendered as the printer would print it, into a new
//     PDF file: FILE if it is free, else FILE with "-2", "-3", ... before its
//     extension; FILE empty or a directory: the file is named after the job
//     (the report file's name, e.g. "Names.000.pdf"); relative to the data
//     directory;
//   "pdf|command": each job's PDF on the standard input of the command, run
//     as for "|command";
//   any other path (relative to the data directory): a file appended to.
//   A path under /dev/ always counts as a device: a printer that is not
//   plugged in is not ready, and no file is ever created in its place.
// Nothing configured: the file "LPT1.PRN" in the data directory.
//
// The stream is written in jobs. A job is opened by the first status query
// or write and ended by PrinterPortEndJob. The bytes of a job that the
// destination has not surely taken are kept (`pending`) so that after a
// failure the job can go on once the printer is back: a file or a device
// receives what it did not take yet, a command receives its whole job again
// (a spooler prints a job only when the command ends well). A PDF needs the
// whole job: its bytes are kept until the job ends, then rendered at once.
// The printer model's settings and downloaded characters go on from job to
// job, as a real printer keeps them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/escp.h"

enum class PrinterDestination { kFile, kDevice, kCommand, kPdfFile, kPdfCommand };

// A printer setting read: the kind (a plain path counts as kFile here; the
// port tells a device from a file) and the path or command.
struct PrinterSetting {
  PrinterDestination kind = PrinterDestination::kFile;
  std::string target;
};
PrinterSetting ParsePrinterSetting(const std::string& value);
// The setting makes the program run a command ("|..." or "pdf|...").
bool PrinterSettingRunsCommand(const std::string& value);
// Whether a data directory's own configuration may name this destination:
// no command, and a file (or the folder of PDF files) only inside `dir`,
// by a relative name that leaves it neither by ".." nor through a link and
// is none of the program's own files; an absolute path only when it names a
// printer device (IsPrinterDevicePath).
// /dev/lpN, /dev/usb/lpN or /dev/null.
bool IsPrinterDevicePath(const std::filesystem::path& path);
bool PrinterSettingStaysInDirectory(const std::string& value, const std::filesystem::path& dir);
// The "paper" setting: "letter" (any case) or A4, the default.
PaperSize PaperFromSetting(const std::optional<std::string>& value);

inline constexpr const char* kDefaultPrinterFile = "LPT1.PRN";
inline constexpr const char* kPrinterCommandLog = "LPT1.ERR";

// Status bytes of the BIOS printer service.
inline constexpr uint8_t kPrinterTimeOut = 0x01;
inline constexpr uint8_t kPrinterIoError = 0x08;
inline constexpr uint8_t kPrinterSelected = 0x10;
inline constexpr uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr uint8_t kPrinterNotBusy = 0x80;
inline constexpr uint8_t kPrinterStatusReady = kPrinterNotBusy | kPrinterSelected;     // 90h
inline constexpr uint8_t kPrinterStatusFailed = kPrinterIoError | kPrinterTimeOut;     // 09h

struct PrinterPort {
  bool configured = false;
  PrinterDestination kind = PrinterDestination::kFile;
  std::string target;         // the path, or the command text
  std::filesystem::path dir;  // the data directory
  // Replaces the device's own status when set (tests feed status bytes).
  std::function<uint8_t()> status_source;

  int fd = -1;    // the open stream of the current job
  int pid = -1;   // the command of the current job
  std::string pending;     // bytes of the job not surely taken
  size_t delivered = 0;    // of `pending`, what the running command has read

  // The PDF destinations.
  PaperSize paper = PaperSize::kA4;
  EscpPrinter escp;        // the printer as the jobs so far have left it
  std::string job_name;    // names the job's PDF file and document title
  int skipped_codes = 0;   // codes of the last job the printer model skipped
  std::filesystem::path last_pdf;  // the file the last job went into

  PrinterPort() = default;
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
};

// Chooses the destination from the configured value (nullopt or empty: the
// default file). Ends any job of the previous destination first.
void ConfigurePrinterPort(PrinterPort& port, const std::filesystem::path& dir,
                          const std::optional<std::string>& value, PaperSize paper = PaperSize::kA4);

// The BIOS printer status byte of the destination. Opens the destination for
// the job when it is not open (a command is started).
uint8_t PrinterPortStatus(PrinterPort& port);

// The line-printer driver's status register turned into the BIOS byte.
uint8_t BiosStatusFromLp(int lp_status);
// The readiness rule of the BIOS status: none of time-out, I/O error and out
// of paper, and not the bare "not busy" of a printer that is not selected.
bool PrinterStatusReady(uint8_t status);

// Adds the bytes to the job and delivers what is pending. False when the
// destination failed; the stream is closed then and the bytes stay pending.
bool PrinterPortWrite(PrinterPort& port, std::string_view bytes);
// Delivers what is pending (opening the destination when needed).
bool PrinterPortFlush(PrinterPort& port);
// Delivers the rest and closes the stream; waits for the command. False when
// something could not be delivered or the command did not end well (the job
// stays pending for another try).
bool PrinterPortEndJob(PrinterPort& port);
// Drops the job: a command still running is stopped, pending bytes are lost.
void PrinterPortDiscard(PrinterPort& port);
