// The director's screen of the entry from the tables, driven key by key
// while results arrive over loopback from another thread.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "platform/cp866.h"
#include "tables/table_fixture.h"
#include "tables/table_links.h"
#include "tables/table_screen.h"
#include "tables/table_server.h"

namespace {

using event_test::Cells;
using tables_test::Confirmed;

// The event on the screen's server: port 0 takes a free one.
struct ScreenEvent {
  TestApp t;
  std::thread phone;
  std::vector<std::string> answers;
  ScreenEvent() {
    event_test::CreateEvent(t, "8", "2");
    t.app.config.values[kTableServerSetting.name] = "127.0.0.1:0";
    t.app.run.CurrentRound = 1;
    t.io.wake_wait_ms = 20000;
  }
  ~ScreenEvent() {
    if (phone.joinable()) phone.join();
  }
  // The table's address from table-links.txt, as a phone would take it.
  std::pair<int, std::string> Link(int table) const {
    const std::string links = t.ReadFile(kTableLinksFile);
    const std::string start = std::to_string(table) + "\thttp://127.0.0.1:";
    const size_t at = links.find(start);
    if (at == std::string::npos) return {0, ""};
    const size_t port_at = at + start.size();
    const size_t slash = links.find('/', port_at);
    const size_t end = links.find("\r\n", at);
    return {std::stoi(links.substr(port_at, slash - port_at)), links.substr(slash, end - slash)};
  }
  // Phones sending (table, board, body) one after another, on their own thread.
  void Send(std::vector<std::tuple<int, int, std::string>> results) {
    phone = std::thread([this, results] {
      for (const auto& [table, board, body] : results) {
        const auto [port, path] = Link(table);
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(30, 0);
        const auto r = c.Post(path + "board/" + std::to_string(board), body, "application/json");
        answers.push_back(r ? r->body : "no answer");
      }
    });
  }
  void WaitForPhones() { phone.join(); }
  // `then` once `ready` holds; until then the wait goes on for what arrives.
  void Until(std::function<bool()> ready, std::function<void()> then, bool first = false) {
    auto check = [this, ready, then] {
      if (ready()) then();
      else Until(ready, then, true);
    };
    if (first) t.io.idle.push_front(check);
    else t.io.idle.push_back(check);
  }
  // The grid's mark for a table's board (round 1: boards 1 and 2).
  std::string Mark(int table, int board) const { return Cells(t, 3 + table, 14 + 4 * board - 1, 1); }
};

TEST(TableScreen, ResultsArriveOnTheGridAndTheDirectorRejectsOne) {
  ScreenEvent e;
  e.t.io.idle.push_back([&] { e.Send({{2, 1, Confirmed(R"("score": 420)")}}); });
  e.Until([&] { return e.t.app.tour.grid.at(1, 2).score == 420; }, [&] {
    e.WaitForPhones();
    EXPECT_EQ(e.answers, std::vector<std::string>{R"({"ok":true,"score":420})"});
    EXPECT_EQ(e.Mark(2, 1), "+");
    EXPECT_EQ(e.Mark(1, 1), "·");
    EXPECT_TRUE(e.t.Shows("Получено: 1  Последний результат: 12:00:")) << e.t.Screen();
    e.t.io.PressExt(kScanDown);  // table 2
    e.t.io.PressExt(kScanDel);
    e.t.io.Type("Y");
  });
  e.t.io.idle.push_back([&] {
    EXPECT_EQ(e.Mark(2, 1), "·");
    EXPECT_TRUE(e.t.Shows("Сдача 1, стол 2: результата нет"));
    e.t.io.Press(kEsc);
  });
  TableEntryCommand(EntryOf(e.t.app), 1);
  EXPECT_TRUE(e.t.io.keys.empty());
  EXPECT_TRUE(e.t.io.idle.empty());
  EXPECT_EQ(e.t.app.tour.grid.at(1, 2).score, 0);
  // The server is gone with the screen.
  const auto [port, path] = e.Link(2);
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(2, 0);
  EXPECT_FALSE(c.Get(path + "state"));
}

TEST(TableScreen, AConflictIsShownUntilTheDirectorTakesThePhonesResult) {
  ScreenEvent e;
  e.t.app.tour.grid.at(1, 3).score = 420;  // typed before
  e.t.io.idle.push_back([&] { e.Send({{3, 1, Confirmed(R"("score": 450)")}}); });
  e.Until([&] { return !e.t.ReadFile("tables.98").empty(); }, [&] {
    e.WaitForPhones();
    EXPECT_EQ(e.answers, std::vector<std::string>{R"({"held":true,"ok":true,"score":450})"});
    EXPECT_EQ(e.Mark(3, 1), "!");
    e.t.io.PressExt(kScanDown);
    e.t.io.PressExt(kScanDown);
  });
  e.t.io.idle.push_back([&] {
    EXPECT_TRUE(e.t.Shows("Сдача 1, стол 3: расходится: у судьи 420, со стола 450"));
    e.t.io.PressExt(kScanIns);
  });
  e.t.io.idle.push_back([&] {
    EXPECT_EQ(e.Mark(3, 1), "+");
    e.t.io.Press(kEsc);
  });
  TableEntryCommand(EntryOf(e.t.app), 1);
  EXPECT_TRUE(e.t.io.idle.empty());
  EXPECT_EQ(e.t.app.tour.grid.at(1, 3).score, 450);
}

TEST(TableScreen, ACompleteRoundIsComputedAndItsResultsGoLive) {
  ScreenEvent e;
  const int scores[2][4] = {{420, 450, -50, 0}, {100, -100, 140, 620}};
  std::vector<std::tuple<int, int, std::string>> all;
  for (int b = 1; b <= 2; ++b)
    for (int table = 1; table <= 4; ++table)
      all.emplace_back(table, b, Confirmed("\"score\": " + std::to_string(scores[b - 1][table - 1])));
  e.t.io.idle.push_back([&] { e.Send(all); });
  e.Until([&] { return e.t.app.tour.grid.at(2, 4).score == 620; }, [&] {
    e.WaitForPhones();
    EXPECT_EQ(e.answers.size(), 8u);
    e.t.io.PressExt(kScanF9);
    e.t.io.PressExt(kScanDown);  // the listing with numbers only
    e.t.io.Press(kEnter);
    e.t.io.Press(kEsc);  // the listing
  });
  e.t.io.idle.push_back([&] {
    // Live: the published standings, fetched as a phone would.
    const auto [port, path] = e.Link(1);
    httplib::Client c("127.0.0.1", port);
    std::thread fetch([&] {
      const auto r = c.Get("/results/");
      ASSERT_TRUE(r);
      EXPECT_EQ(r->status, 200);
      EXPECT_NE(r->body.find("round-1.html"), std::string::npos);
    });
    fetch.join();
    e.t.io.Press(kEsc);
  });
  TableEntryCommand(EntryOf(e.t.app), 1);
  EXPECT_TRUE(e.t.io.idle.empty());
  // The match table as round entry computes it (worked by hand there):
  // pairs 1 and 2 at table 1 win 16 and 14 on the 16-board scale.
  EXPECT_EQ(e.t.app.tour.match.at[1][2], 16);
  EXPECT_EQ(e.t.app.tour.match.at[2][1], 14);
  EXPECT_TRUE(std::filesystem::exists(e.t.dir / "live" / "round-1.html"));
}

TEST(TableScreen, ARenewedCodeShutsTheOldAddressAndTheCardsArePrinted) {
  ScreenEvent e;
  std::string old_path;
  e.t.io.idle.push_back([&] {
    old_path = e.Link(3).second;
    EXPECT_TRUE(e.t.Shows("F2 QR-код стола  F5 Печать карточек столов  F8 новый код стола"));
    e.t.io.PressExt(kScanDown);
    e.t.io.PressExt(kScanDown);
    e.t.io.PressExt(kScanF8);
    e.t.io.Type("Y");
    e.t.io.PressExt(kScanF5);
  });
  e.t.io.idle.push_back([&] {
    EXPECT_TRUE(e.t.Shows("Карточки столов напечатаны"));
    EXPECT_NE(e.Link(3).second, old_path);
    EXPECT_EQ(e.Link(3).second.size(), old_path.size());
    // Refused by the server alone: the program's loop is not asked.
    httplib::Client c("127.0.0.1", e.Link(3).first);
    const auto r = c.Post(old_path + "board/1", Confirmed(R"("score": 420)"), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 403);
    EXPECT_EQ(r->body, R"({"error":"Неверный адрес стола","ok":false})");
    e.t.io.Press(kEsc);
  });
  TableEntryCommand(EntryOf(e.t.app), 1);
  EXPECT_TRUE(e.t.io.idle.empty());
  // One page a table: its number, its address and its QR code in blocks.
  const std::string printed = e.t.ReadFile("LPT1.PRN");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 4);
  for (int table = 1; table <= 4; ++table) {
    const auto [port, path] = e.Link(table);
    EXPECT_NE(printed.find("http://127.0.0.1:" + std::to_string(port) + path), std::string::npos) << table;
    EXPECT_NE(printed.find(Cp866("Стол ") + std::to_string(table)), std::string::npos) << table;
  }
  EXPECT_NE(printed.find("\xDB\xDB\xDB"), std::string::npos);
}

TEST(TableScreen, EnterOpensTheBoardOnTheScoreSheetAndWhatIsTypedThereIsTheDirectors) {
  ScreenEvent e;
  e.t.io.idle.push_back([&] { e.Send({{1, 1, Confirmed(R"("score": 450)")}}); });
  e.Until([&] { return e.t.app.tour.grid.at(1, 1).score == 450; }, [&] {
    e.WaitForPhones();
    EXPECT_EQ(e.Mark(1, 1), "+");
    e.t.io.Press(kEnter);  // board 1 on the sheet, in initial mode: each row typed
    for (const char* text : {"42", "45", "-5", "0"}) {
      e.t.io.Type(text);
      e.t.io.Press(kEnter);
    }
    e.t.io.Press(kEnter);  // " Закончить работу с бланком"
    e.t.io.Press(kEnter);  // the scored board shown
  });
  e.t.io.idle.push_back([&] {
    EXPECT_EQ(e.Mark(1, 1), "т");
    EXPECT_EQ(e.Mark(2, 1), "т");
    EXPECT_EQ(e.Mark(4, 1), "·");  // 0: nothing on the board at that table
    e.t.io.Press(kEsc);
  });
  TableEntryCommand(EntryOf(e.t.app), 1);
  EXPECT_TRUE(e.t.io.idle.empty());
  EXPECT_TRUE(e.t.io.keys.empty());
  EXPECT_EQ(e.t.app.tour.grid.at(1, 1).score, 420);
  EXPECT_EQ(e.t.app.tour.grid.at(1, 1).datum, 205);  // (420 + 450 - 50 + 0) / 4, by hand
  EXPECT_TRUE(LoadArrivals(e.t.dir, ".98").empty());
}

TEST(TableLinks, OneLinePerTableAndTheQrCodeInHalfBlocks) {
  TableCodes codes;
  codes[1] = "aa";
  codes[2] = "bb";
  EXPECT_EQ(TableLinksText(codes, 2, "10.0.0.5", 8080),
            "1\thttp://10.0.0.5:8080/t/1/aa/\r\n2\thttp://10.0.0.5:8080/t/2/bb/\r\n");
  const auto m = QrModules("http://10.0.0.5:8080/t/1/0123456789abcdef0123456789abcdef/", 2);
  ASSERT_GE(m.size(), 25u);
  // The finder pattern in the top left corner, inside the quiet zone: a
  // dark 7 x 7 ring, a light ring, a dark 3 x 3 core.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool ring = y == 0 || y == 6 || x == 0 || x == 6;
      const bool core = y >= 2 && y <= 4 && x >= 2 && x <= 4;
      EXPECT_EQ(m[y + 2][x + 2], ring || core) << x << "," << y;
    }
  EXPECT_FALSE(m[0][0]);
  // Half blocks: two module rows to one text row; an odd last row over the light zone.
  const std::vector<std::vector<bool>> tiny = {{true, true, false, false}, {true, false, true, false}, {true, false, false, true}};
  EXPECT_EQ(HalfBlockRows(tiny, true), (std::vector<std::string>{"\xDB\xDF\xDC ", "\xDF  \xDF"}));
  EXPECT_EQ(HalfBlockRows(tiny, false), (std::vector<std::string>{" \xDC\xDF\xDB", "\xDC\xDB\xDB\xDC"}));
}

TEST(TableServerSetting, FromTheUsersOwnSettingsOnlyWithADefault) {
  TestApp t;
  t.WriteFile("kalvado.cfg", "table_server = 0.0.0.0:80\n");
  char* env[] = {nullptr};
  const Config cfg = LoadConfig(t.dir, env);
  EXPECT_EQ(cfg.refused.count(kTableServerSetting.name), 1u);
  EXPECT_EQ(TableServerSetting(cfg), (ServerAddress{"127.0.0.1", 8080}));
  std::string var = "KALVADO_TABLE_SERVER=0.0.0.0:8081";
  char* env2[] = {var.data(), nullptr};
  const Config from_env = LoadConfig(t.dir, env2);
  EXPECT_EQ(TableServerSetting(from_env), (ServerAddress{"0.0.0.0", 8081}));
  for (const char* bad : {"8080", "host:", ":8080", "host:70000", "a b:80", "host:80x"}) {
    Config c;
    c.values[kTableServerSetting.name] = bad;
    EXPECT_FALSE(TableServerSetting(c).has_value()) << bad;
  }
}

}  // namespace
