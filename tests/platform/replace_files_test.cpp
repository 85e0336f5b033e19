// Replacing whole files: the new content takes the old file's place only
// when complete; a failed write, a failed commit or a kill between the
// renames of a pair leaves one complete version; files close themselves and
// report why they could not be opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/typed_names.h"
#include "support/full_disk.h"
#include "support/test_app.h"

namespace {

// Lists the names directly in dir that a replacement could leave behind: files that start with the
// new-file prefix, and the journal by its exact name. Subdirectories are not searched.
std::vector<std::string> Leftovers(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(kNewFilePrefix, 0) == 0 || name == kReplacementJournal) out.push_back(name);
  }
  return out;
}

}  // namespace

TEST(ReplaceFile, NewContentReplacesTheOldAndEverySpellingOfItsName) {
  TestApp t;
  t.WriteFile("NAMES.98", "old");
  // The names differ in case only, so a case-sensitive file system holds them as two files. The
  // replacement has to remove NAMES.98 itself, or old and new content would stand side by side.
  ASSERT_TRUE(ReplaceFile(t.dir, "names.98", "new content"));
  EXPECT_EQ(t.ReadFile("names.98"), "new content");
  EXPECT_FALSE(std::filesystem::exists(t.Path("NAMES.98")));
  EXPECT_TRUE(Leftovers(t.dir).empty());
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAndNothingElse) {
  TestApp t;
  const std::string old(300, 'o');
  t.WriteFile("names.98", old);
  FileResult r;
  {
    // The 5000 bytes cannot fit under the limit of 1000, so the write fails after the new file was
    // started. The limit ends with this block, before the results are checked.
    FileSizeLimit limit(1000);
    r = ReplaceFile(t.dir, "names.98", std::string(5000, 'n'));
  }
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, EFBIG) << r.Reason();
  EXPECT_EQ(t.ReadFile("names.98"), old);
  EXPECT_TRUE(Leftovers(t.dir).empty());
}

TEST(ReplaceFile, ADirectoryInThePlaceOfTheNameIsRefusedAtOnce) {
  TestApp t;
  std::filesystem::create_directory(t.Path("Status.005"));
  NewFile f;
  const FileResult r = StartNewFile(f, t.dir, "Status.005");
  EXPECT_EQ(r.error, EISDIR);
  EXPECT_TRUE(Leftovers(t.dir).empty());
}

TEST(ReplaceFile, AnUncommittedNewFileIsDiscarded) {
  TestApp t;
  t.WriteFile("Tabl.98", "old");
  {
    // Nothing commits f, so the end of the block has to discard the half-written file.
    NewFile f;
    ASSERT_TRUE(StartNewFile(f, t.dir, "Tabl.98"));
    WriteNew(f, "half");
  }
  EXPECT_EQ(t.ReadFile("Tabl.98"), "old");
  EXPECT_TRUE(Leftovers(t.dir).empty());
}

TEST(ReplaceFiles, APairIsReplacedTogetherOrNotAtAll) {
  TestApp t;
  t.WriteFile("boards.98", "old pictures");
  t.WriteFile("statist.98", "old cards");
  {
    NewFile pictures, cards;
    ASSERT_TRUE(StartNewFile(pictures, t.dir, "boards.98"));
    ASSERT_TRUE(StartNewFile(cards, t.dir, "statist.98"));
    WriteNew(pictures, "new pictures");
    WriteNew(cards, "new cards");
    ASSERT_TRUE(CommitNewFiles({&pictures, &cards}));
  }
  EXPECT_EQ(t.ReadFile("boards.98"), "new pictures");
  EXPECT_EQ(t.ReadFile("statist.98"), "new cards");
  EXPECT_TRUE(Leftovers(t.dir).empty());

  // The second file cannot be completed: neither is replaced.
  {
    NewFile pictures, cards;
    ASSERT_TRUE(StartNewFile(pictures, t.dir, "boards.98"));
    ASSERT_TRUE(StartNewFile(cards, t.dir, "statist.98"));
    WriteNew(pictures, "third pictures");
    cards.error = ENOSPC;  // as a write on a full disk leaves it
    // cards carries an error while pictures, listed first, is good. Errors must be checked before
    // the first rename, or boards.98 would already hold the third pictures beside cards of the
    // earlier set. The stored error comes back unchanged.
    const FileResult r = CommitNewFiles({&pictures, &cards});
    EXPECT_EQ(r.error, ENOSPC);
  }
  EXPECT_EQ(t.ReadFile("boards.98"), "new pictures");
  EXPECT_EQ(t.ReadFile("statist.98"), "new cards");
  EXPECT_TRUE(Leftovers(t.dir).empty());
}

TEST(ReplaceFiles, AStartAfterAKillKeepsOneCompleteSet) {
  // The journal holds two lines for each file: the new file's name, then the name it is to take,
  // each ended by a newline.
  const std::string journal = std::string(kNewFilePrefix) + "boards.98\nboards.98\n" +
                              std::string(kNewFilePrefix) + "statist.98\nstatist.98\n";
  // The journal decides the outcome. Without it the start keeps the old pair and deletes the new
  // files; with it both new files are known to be complete, and the start finishes the renames.
  struct Case {
    const char* what;
    bool journal_written;
    bool pictures_renamed;
    const char* pictures;  // expected after the start
    const char* cards;
  } cases[] = {
      {"killed while writing the new files", false, false, "old pictures", "old cards"},
      {"killed after the journal", true, false, "new pictures", "new cards"},
      {"killed between the renames", true, true, "new pictures", "new cards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    t.WriteFile("boards.98", c.pictures_renamed ? "new pictures" : "old pictures");
    t.WriteFile("statist.98", "old cards");
    // A finished rename leaves no new file for boards.98, so recovery meets a journal entry whose
    // source is gone and must still go on to statist.98.
    if (!c.pictures_renamed) t.WriteFile(std::string(kNewFilePrefix) + "boards.98", "new pictures");
    // Without a journal a new file may be cut short, as "new ca" is here, so it must not be
    // renamed into place.
    t.WriteFile(std::string(kNewFilePrefix) + "statist.98", c.journal_written ? "new cards" : "new ca");
    if (c.journal_written) t.WriteFile(std::string(kReplacementJournal), journal);
    FinishReplacements(t.dir);
    EXPECT_EQ(t.ReadFile("boards.98"), c.pictures);
    EXPECT_EQ(t.ReadFile("statist.98"), c.cards);
    EXPECT_TRUE(Leftovers(t.dir).empty());
  }
}

TEST(ReplaceFiles, AJournalNamingFilesOutsideItsDirectoryIsIgnored) {
  TestApp t;
  std::filesystem::create_directory(t.Path("sub"));
  t.WriteFile("sub/victim", "kept");
  t.WriteFile(std::string(kNewFilePrefix) + "x", "bytes");
  // Each pair has one bad name: the first a target in a subdirectory, the second a source in the
  // parent directory. Both names of a pair therefore need checking. The new file x is cleared away
  // with the journal.
  t.WriteFile(std::string(kReplacementJournal),
              std::string(kNewFilePrefix) + "x\nsub/victim\n" + "../outside\nboards.98\n");
  FinishReplacements(t.dir);
  EXPECT_EQ(t.ReadFile("sub/victim"), "kept");
  EXPECT_FALSE(std::filesystem::exists(t.Path("boards.98")));
  EXPECT_TRUE(Leftovers(t.dir).empty());
}

TEST(Files, OpeningReportsTheSystemsReasonAndFilesCloseThemselves) {
  TestApp t;
  RecordFile f;
  EXPECT_EQ(OpenRecords(f, t.dir, "statist.98", 53).error, ENOENT);
  std::filesystem::create_directory(t.Path("sub"));
  EXPECT_EQ(CreateRecords(f, t.dir, "sub", 53).error, EISDIR);
  EXPECT_EQ(RenameFile(t.dir, "missing", "other").error, ENOENT);

  int fd = -1;
  {
    RecordFile g;
    ASSERT_TRUE(CreateRecords(g, t.dir, "tours.98", 64));
    fd = g.fd;
    RecordFile moved = std::move(g);
    EXPECT_FALSE(IsOpen(g));
    EXPECT_EQ(moved.fd, fd);
  }
  // F_GETFD fails on a closed descriptor. Nothing may open a file between the end of the block and
  // this check, as the system could give out the same number again.
  EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the descriptor outlived its file";
}

TEST(TypedNames, OnlyFilesOfTheDataDirectoryAreAccepted) {
  TestApp t;
  std::filesystem::create_directory(t.Path("in"));
  const std::filesystem::path outside = t.dir.parent_path();
  // The name away/x.dat is relative and has no "..", yet the link leads to the parent directory,
  // so the check has to follow links and not just read the text.
  std::filesystem::create_directory_symlink(outside, t.Path("away"));
  struct Case {
    std::string name;
    NameRefusal path, plain;  // as a path, as a plain name
  } cases[] = {
      {"deals.txt", NameRefusal::kNone, NameRefusal::kNone},
      {"in/deals.txt", NameRefusal::kNone, NameRefusal::kFolder},
      {"./x", NameRefusal::kNone, NameRefusal::kFolder},
      {"", NameRefusal::kEmpty, NameRefusal::kEmpty},
      {"in/", NameRefusal::kEmpty, NameRefusal::kEmpty},
      {".", NameRefusal::kEmpty, NameRefusal::kEmpty},
      {(t.dir / "x.dat").string(), NameRefusal::kAbsolute, NameRefusal::kAbsolute},
      {"/etc/passwd", NameRefusal::kAbsolute, NameRefusal::kAbsolute},
      {"../x.dat", NameRefusal::kParent, NameRefusal::kParent},
      {"in/../../x", NameRefusal::kParent, NameRefusal::kParent},
      {"..", NameRefusal::kParent, NameRefusal::kParent},
      {"a\\b", NameRefusal::kControl, NameRefusal::kControl},
      {"a\tb", NameRefusal::kControl, NameRefusal::kControl},
      {".kalvado.lock", NameRefusal::kProgramFile, NameRefusal::kProgramFile},
      {"KALVADO.CFG", NameRefusal::kProgramFile, NameRefusal::kProgramFile},
      {".kalvado-replace", NameRefusal::kProgramFile, NameRefusal::kProgramFile},
      {"away/x.dat", NameRefusal::kOutside, NameRefusal::kFolder},
      {"away", NameRefusal::kOutside, NameRefusal::kOutside},
  };
  // The plain form is the stricter one: in/deals.txt passes as a path but is refused as kFolder.
  // The name in/../../x goes down one level and up two, so it ends above the directory.
  for (const Case& c : cases) {
    EXPECT_EQ(CheckTypedName(t.dir, c.name, NameForm::kPath), c.path) << c.name;
    EXPECT_EQ(CheckTypedName(t.dir, c.name, NameForm::kPlain), c.plain) << c.name;
    if (c.path != NameRefusal::kNone) {
      EXPECT_FALSE(NameRefusalText(c.path).empty()) << c.name;
    }
  }
}
