#include "store/names_store.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "store/store_fixture.h"
#include "support/test_app.h"

namespace {

std::string Record(uint8_t length, const std::string& text) {
  std::string r(37, '\0');
  r[0] = static_cast<char>(length);
  r.replace(1, text.size(), text);
  return r;
}

TEST(LoadNames, ShortAndMissingFilesLeaveTheRestEmpty) {
  TestApp t;
  t.app.run.YearSuffix = ".98";
  t.app.tour.wp.pairs = 4;
  t.app.tour.names[2] = "stale";
  t.app.tour.names[5] = "beyond the pairs";
  const std::string full = std::string(20, 'a') + "|" + std::string(15, 'b');  // 36 characters
  t.WriteFile("NAMES.98", Record(36, full) + Record(255, std::string(36, 'c')));
  LoadNames(t.app);
  EXPECT_TRUE(t.app.tour.names_loaded);
  EXPECT_EQ(t.app.tour.names[1], full);
  EXPECT_EQ(t.app.tour.short_names[1], std::string(20, 'a') + "|bbbb");
  EXPECT_EQ(t.app.tour.names[2], std::string(36, 'c')) << "a damaged length byte is cut to 36";
  EXPECT_EQ(t.app.tour.names[3], "");
  EXPECT_EQ(t.app.tour.short_names[4], "");
  // Only pairs 1..4 are read; the places without a pair are a single blank,
  // as the creation leaves them.
  EXPECT_EQ(t.app.tour.names[5], " ");
  EXPECT_EQ(t.app.tour.short_names[6], " ");

  TestApp u;  // no names file at all
  u.app.run.YearSuffix = ".98";
  u.app.tour.wp.pairs = 8;
  u.app.tour.names[1] = "stale";
  LoadNames(u.app);
  EXPECT_TRUE(u.app.tour.names_loaded);
  EXPECT_EQ(u.app.tour.names[1], "");
}

TEST(LoadNames, ANamesFileThatCanOnlyBeReadStopsTheLoading) {
  TestApp t;
  t.WriteFile("names.98", Record(5, "Smith"));
  const std::optional<bool> stopped = WithReadOnlyFile(t, "names.98", [&] {
    t.app.run.YearSuffix = ".98";
    t.app.tour.wp.pairs = 8;
    try {
      LoadNames(t.app);
    } catch (const IoError& e) {
      return e.file == "names.98" && e.error == EACCES && !t.app.tour.names_loaded;
    }
    return false;
  });
  if (!stopped) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_TRUE(*stopped);
}

}  // namespace
