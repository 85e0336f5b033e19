// A small tournament of the year 1998 on disk, written byte by byte:
// 8 pairs, 2 boards per match (14 boards, 4 tables, 8 positions).
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/test_app.h"

inline std::string Word(int v) {
  const auto u = static_cast<uint16_t>(v);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

// The bytes of Inf.98: last round 3, last board 6, pairs 8, penalty 0.25,
// 2 boards per match, scale 8, 14 boards, automatic, 4 tables, discard 2.
// A parameter record of `pairs` pairs with 2 boards a match; the table count
// is the one of the pairs, as the parameter form writes it.
inline std::string InfBytes(uint8_t pairs = 8, uint8_t total_boards = 14, uint8_t auto_seating = 1,
                            uint8_t per_match = 2) {
  std::string b = Word(3) + Word(6);
  b += '\0';
  b += static_cast<char>(pairs);
  b += std::string("\x7F\0\0\0\0\0", 6);
  b += static_cast<char>(per_match);
  b += '\x08';
  b += static_cast<char>(total_boards);
  b += static_cast<char>(auto_seating);
  b += static_cast<char>((pairs + 1) / 2);
  b += '\x02';
  b += '\0';
  return b;
}

inline std::string NameRecord(const std::string& text) {
  std::string r(37, '\0');
  r[0] = static_cast<char>(text.size());
  r.replace(1, text.size(), text);
  return r;
}

inline void WriteTournamentFiles(TestApp& t) {
  t.WriteFile("Inf.98", InfBytes());
  std::string tours(8 * 64, '\0');
  tours.replace(0, 2, Word(20));          // round 1, pair 1: 20 VP
  tours.replace(2 * 64 + 14, 2, Word(5));  // round 3, pair 8: 5 VP
  t.WriteFile("tours.98", tours);
  std::string deals;
  for (int i = 0; i < 14 * 4; ++i) {
    std::string rec(24, '\0');
    rec[6] = 15;
    rec.replace(7, 15, std::string(15, ' '));
    deals += rec;
  }
  deals.replace(9 * 24 + 2, 2, Word(420));  // board 3, table 2: 420
  deals.replace(9 * 24 + 22, 2, Word(-3));  // its IMPs
  t.WriteFile("deals.98", deals);
  std::string tabl(2048, '\0');
  tabl.replace(2, 2, Word(12));  // [1, 2] = 12
  t.WriteFile("Tabl.98", tabl);
  std::string penalty(2048, '\0');
  penalty.replace(64 * 4 + 16, 2, Word(3));  // [5, 9] = 3 penalties of pair 5
  t.WriteFile("penalty.98", penalty);
  // Only three names: the file is shorter than the number of pairs.
  t.WriteFile("names.98", NameRecord("Smith - Jones | Riga") + NameRecord("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123") +
                              NameRecord(" "));
  t.WriteFile("header.98", Cp866("Кубок города\r\nвторая строка\r\n"));
  t.WriteFile("Colors.98", Word(1) + Word(14));
}

// Every file of the directory with its bytes.
inline std::map<std::string, std::string> Snapshot(const TestApp& t) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(t.dir))
    out[e.path().filename().string()] = t.ReadFile(e.path().filename().string());
  return out;
}

// Runs `body` with `read_only` (a file of the directory) open to reading
// only: in this process, or for root in a child process that gives its
// rights up. Body's result, or nullopt when the rights cannot be given up.
inline std::optional<bool> WithReadOnlyFile(TestApp& t, const std::string& read_only, const std::function<bool()>& body) {
  namespace fs = std::filesystem;
  const auto all_rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read | fs::perms::others_write;
  fs::permissions(t.dir, fs::perms::all);
  for (const auto& e : fs::directory_iterator(t.dir)) fs::permissions(e.path(), all_rw);
  fs::permissions(t.Path(read_only), fs::perms::owner_read | fs::perms::others_read);
  if (geteuid() != 0) return body();
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return false;
  if (WEXITSTATUS(status) == 2) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}
