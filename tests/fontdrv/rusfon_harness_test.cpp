// RUSFON.COM on an emulated 8086: installation, refusal of a second copy,
// and the interrupt 10h handler request by request against a fake BIOS.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "machine.h"
#include "platform/cp866.h"

namespace {

constexpr uint16_t kPspSeg = 0x1000;
constexpr uint16_t kSecondPspSeg = 0x5000;
constexpr size_t kTable8Size = 2048;
constexpr size_t kTable16Size = 4096;

std::vector<uint8_t> ReadBinary(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Hex(uint16_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "%04Xh", v);
  return text;
}

// The resident program as a test finds it after installation.
struct Resident {
  uint16_t handler = 0;  // offset in kPspSeg
  uint16_t font8 = 0;
  uint16_t font16 = 0;
  uint32_t end = 0;      // linear end of the memory kept
};

class RusfonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = ReadBinary(RUSFON_COM);
    ASSERT_FALSE(image_.empty()) << RUSFON_COM;
    ASSERT_TRUE(CreateMachine(m_));
    ASSERT_TRUE(RunCom(m_, kPspSeg, image_)) << Faults();
    uint16_t seg = 0;
    GetVector(m_, 0x10, seg, r_.handler);
    ASSERT_EQ(seg, kPspSeg);
    GetVector(m_, 0x44, seg, r_.font16);
    ASSERT_EQ(seg, kPspSeg);
    uint16_t upper = 0;
    GetVector(m_, 0x1F, seg, upper);
    ASSERT_EQ(seg, kPspSeg);
    r_.font8 = static_cast<uint16_t>(upper - 128 * 8);
    r_.end = Linear(kPspSeg, 0) + m_.resident_paragraphs * 16u;
    install_calls_ = m_.bios_calls;
    install_dos_ = m_.dos_calls;
    install_int10_ = m_.int10_sources;
    // What DOS would reuse: anything the program still needs there shows.
    FillHlt(m_, r_.end, Linear(kCallerSeg, 0));
  }
  void TearDown() override { DestroyMachine(m_); }

  std::string Faults() const {
    std::string s;
    for (const auto& f : m_.faults) s += f + "; ";
    return s;
  }
  uint8_t KeepFlag() { return ReadMem(m_, Linear(kPspSeg, r_.handler - 3), 1).at(0); }

  Machine m_;
  Resident r_;
  std::vector<uint8_t> image_;
  std::vector<BiosCall> install_calls_;
  std::vector<DosCall> install_dos_;
  std::vector<uint32_t> install_int10_;
};

TEST_F(RusfonTest, InstallsHooksAndStaysResidentWithTheTables) {
  EXPECT_TRUE(m_.stayed_resident);
  EXPECT_EQ(m_.exit_code, 0);
  EXPECT_EQ(m_.dos_output, "");

  // Layout: flag, signature, handler; the previous vector right before the
  // 8x8 table, the 8x16 table right after it.
  EXPECT_EQ(ReadWord(m_, Linear(kPspSeg, r_.handler - 2)), 0x1234);
  EXPECT_EQ(KeepFlag(), 0x00);
  EXPECT_GT(r_.font8, r_.handler);
  EXPECT_EQ(ReadWord(m_, Linear(kPspSeg, r_.font8 - 4)), kBiosInt10);
  EXPECT_EQ(ReadWord(m_, Linear(kPspSeg, r_.font8 - 2)), kBiosSeg);
  EXPECT_EQ(r_.font16, r_.font8 + kTable8Size);

  // Kept: the PSP through the end of the tables, at most a paragraph more.
  // The tables survive the HLT fill behind them.
  const uint32_t tables_end = Linear(kPspSeg, r_.font16) + kTable16Size;
  EXPECT_GE(r_.end, tables_end);
  EXPECT_LE(r_.end, tables_end + 16);
  EXPECT_EQ(ReadMem(m_, Linear(kPspSeg, r_.font8), kTable8Size), ReadBinary(RUSFON_TABLE8));
  EXPECT_EQ(ReadMem(m_, Linear(kPspSeg, r_.font16), kTable16Size), ReadBinary(RUSFON_TABLE16));

  // DOS: the signature test, three vectors, then resident.
  std::vector<std::pair<int, int>> dos;
  for (const auto& c : install_dos_) dos.emplace_back(c.ah, c.al);
  const std::vector<std::pair<int, int>> want = {{0x35, 0x10}, {0x25, 0x10}, {0x25, 0x44}, {0x25, 0x1F}, {0x31, 0x00}};
  EXPECT_EQ(dos, want);

  // Mode 3 set through the new handler, which loaded the text font.
  ASSERT_EQ(install_int10_.size(), 1u);
  EXPECT_EQ(install_int10_[0] >> 16, Linear(kPspSeg, 0) >> 16);
  ASSERT_EQ(install_calls_.size(), 2u);
  EXPECT_EQ(install_calls_[0].regs.ax, 0x0003);
  EXPECT_EQ(install_calls_[1].regs.ax, 0x1100);
  EXPECT_EQ(install_calls_[1].regs.es, kPspSeg);
  EXPECT_EQ(install_calls_[1].regs.bp, r_.font16);
}

TEST_F(RusfonTest, SecondCopyPrintsTheMessageOnceAndChangesNothing) {
  const auto vectors = ReadMem(m_, 0, 1024);
  m_.dos_calls.clear();
  m_.bios_calls.clear();
  m_.int10_sources.clear();
  ASSERT_TRUE(RunCom(m_, kSecondPspSeg, image_)) << Faults();
  EXPECT_FALSE(m_.stayed_resident);
  EXPECT_EQ(m_.exit_code, 1);
  EXPECT_EQ(m_.dos_output, Cp866("Программа Rusfon уже загружена") + "\n\r");
  EXPECT_EQ(ReadMem(m_, 0, 1024), vectors);
  EXPECT_TRUE(m_.bios_calls.empty());
  EXPECT_TRUE(m_.int10_sources.empty());
  for (const auto& c : m_.dos_calls) EXPECT_NE(c.ah, 0x25);
}

// --- the handler, request by request ------------------------------------

enum class Ptr { Caller, Font8, Font8Upper, Font16 };
enum class Via { Called, Chained };  // pushf + far call, or far jump
// What the caller gets back: the fake BIOS's first answer, that answer with
// ES:BP pointing at one of the tables, or its own registers.
enum class Back { Bios, BiosWithPtr, Own };

// One expected entry into the previous handler. Registers not given are
// the caller's (for a handed-on request) or the mode set's result.
struct Call {
  uint16_t ax;
  std::optional<uint8_t> bh, bl;
  std::optional<uint16_t> cx;
  std::optional<uint8_t> dl;
  std::optional<uint16_t> dx;
  Ptr es_bp;
  Via via;
};

struct Case {
  const char* name;
  uint16_t ax, bx;
  std::vector<Call> calls;
  Back back;
  Ptr back_ptr;
  std::optional<uint8_t> keep_flag;
};

// The caller's other registers: distinct, so a lost or swapped one shows.
Regs CallerRegs(const Case& c) {
  Regs r;
  r.ax = c.ax;
  r.bx = c.bx;
  r.cx = 0x1C1C;
  r.dx = 0x1D1D;
  r.si = 0x5151;
  r.di = 0xD1D1;
  r.bp = 0xB9B9;
  r.ds = 0x4444;
  r.es = 0x6000;
  r.flags = 0x0202;
  return r;
}

Call ModeSet(uint16_t ax) { return {ax, {}, {}, {}, {}, {}, Ptr::Caller, Via::Called}; }
Call Pass(uint16_t ax) { return {ax, {}, {}, {}, {}, {}, Ptr::Caller, Via::Chained}; }
Call Asked(uint16_t ax) { return {ax, {}, {}, {}, {}, {}, Ptr::Caller, Via::Called}; }
const Call kTextFont = {0x1100, 0x10, 0x00, 0x0100, {}, 0x0000, Ptr::Font16, Via::Called};
// Row specifier 00h: rows in DL, 200 / 8 and 350 / 16.
const Call kGraphics8 = {0x1121, {}, 0x00, 0x0008, 25, {}, Ptr::Font8, Via::Called};
const Call kGraphics16 = {0x1121, {}, 0x00, 0x0010, 21, {}, Ptr::Font16, Via::Called};
const Call kRom8x8 = {0x1121, {}, 0x03, 0x0008, {}, {}, Ptr::Font8, Via::Called};
const Call kRom8x8Reprogram = {0x1110, 0x08, 0x00, 0x0100, {}, 0x0000, Ptr::Font8, Via::Called};

Case Text(uint16_t mode, uint8_t flag) {
  return {"text mode", mode, 0xB1B1, {ModeSet(mode), kTextFont}, Back::Bios, Ptr::Caller, flag};
}
Case G200(uint16_t mode, uint8_t flag) {
  return {"200-line mode", mode, 0xB1B1, {ModeSet(mode), kGraphics8}, Back::Bios, Ptr::Caller, flag};
}
Case G350(uint16_t mode, uint8_t flag) {
  return {"350-line mode", mode, 0xB1B1, {ModeSet(mode), kGraphics16}, Back::Bios, Ptr::Caller, flag};
}
Case OtherMode(uint16_t mode, uint8_t flag) {
  return {"other mode", mode, 0xB1B1, {Pass(mode)}, Back::Bios, Ptr::Caller, flag};
}
Case Info(uint8_t bh, Ptr ptr) {
  return {"font information", 0x1130, static_cast<uint16_t>(bh << 8), {Asked(0x1130)}, Back::BiosWithPtr, ptr, {}};
}
Case Passed(const char* name, uint16_t ax, uint16_t bx = 0xB1B1) {
  return {name, ax, bx, {Pass(ax)}, Back::Bios, Ptr::Caller, {}};
}
Case Replaced(const char* name, uint16_t ax, uint16_t bx, const Call& call) {
  return {name, ax, bx, {call}, Back::Own, Ptr::Caller, {}};
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      Text(0x0000, 0x00), Text(0x0001, 0x00), Text(0x0002, 0x00), Text(0x0003, 0x00),
      Text(0x0007, 0x00), Text(0x0083, 0xFF), Text(0x0087, 0xFF),
      G200(0x0004, 0x00), G200(0x0005, 0x00), G200(0x0006, 0x00), G200(0x0008, 0x00),
      G200(0x000A, 0x00), G200(0x000D, 0x00), G200(0x000E, 0x00), G200(0x008D, 0xFF),
      G350(0x000F, 0x00), G350(0x0010, 0x00), G350(0x0090, 0xFF),
      OtherMode(0x0011, 0x00), OtherMode(0x0012, 0x00), OtherMode(0x0013, 0x00),
      OtherMode(0x0093, 0xFF), OtherMode(0x006A, 0x00), OtherMode(0x007F, 0x00),
      Info(0x02, Ptr::Font16), Info(0x03, Ptr::Font8), Info(0x04, Ptr::Font8Upper),
      Passed("font information, other font", 0x1130, 0x0000),
      Passed("font information, other font", 0x1130, 0x0100),
      Passed("font information, other font", 0x1130, 0x0500),
      Passed("font information, other font", 0x1130, 0x0600),
      Passed("font information, other font", 0x1130, 0x0700),
      Replaced("ROM 8x8 font", 0x1102, 0x0001, kRom8x8),
      Replaced("ROM 8x8 graphics set, 43 rows", 0x1123, 0x0003, kRom8x8),
      Passed("ROM 8x8 graphics set, other rows", 0x1123, 0x0002),
      Passed("ROM 8x8 graphics set, rows in DL", 0x1123, 0x0000),
      Replaced("ROM 8x8 font and reprogram", 0x1112, 0x0000, kRom8x8Reprogram),
      Passed("other font function", 0x1100), Passed("other font function", 0x1101),
      Passed("other font function", 0x1104), Passed("other font function", 0x1110),
      Passed("other font function", 0x1111), Passed("other font function", 0x1114),
      Passed("other font function", 0x1120), Passed("other font function", 0x1122),
      Passed("other font function", 0x1124),
      Passed("other service", 0x0100), Passed("other service", 0x0E41),
      Passed("other service", 0x0F00), Passed("other service", 0x1003),
      Passed("other service", 0x1210), Passed("other service", 0x1A00),
      Passed("other service", 0x4F02), Passed("other service", 0xFF00),
  };
  return cases;
}

// ES:BP expected for a pointer kind, given what the caller passed.
void PtrValue(Ptr p, const Resident& r, const Regs& caller, uint16_t& es, uint16_t& bp) {
  es = kPspSeg;
  switch (p) {
    case Ptr::Caller: es = caller.es; bp = caller.bp; return;
    case Ptr::Font8: bp = r.font8; return;
    case Ptr::Font8Upper: bp = static_cast<uint16_t>(r.font8 + 128 * 8); return;
    case Ptr::Font16: bp = r.font16; return;
  }
}

TEST_F(RusfonTest, HandlerServesEveryRequestAsTheTableSays) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.name) + " AX=" + Hex(c.ax) + " BX=" + Hex(c.bx));
    const Regs in = CallerRegs(c);
    Regs out;
    ASSERT_TRUE(CallInt10(m_, in, out)) << Faults();

    // Never int 10h from inside: the only one is the caller's.
    ASSERT_EQ(m_.int10_sources.size(), 1u);
    EXPECT_EQ(m_.int10_sources[0], Linear(kCallerSeg, 0));

    ASSERT_EQ(m_.bios_calls.size(), c.calls.size());
    for (size_t i = 0; i < c.calls.size(); ++i) {
      SCOPED_TRACE("previous handler call " + std::to_string(i));
      const Call& want = c.calls[i];
      const BiosCall& got = m_.bios_calls[i];
      // The registers the handler had to hand on: the caller's for the first
      // call, the first call's result for a font load after a mode set.
      const Regs base = i == 0 ? in : FakeBiosResult(m_.bios_calls[0].regs, 0);
      EXPECT_EQ(Hex(got.regs.ax), Hex(want.ax));
      EXPECT_EQ(got.regs.bx >> 8, want.bh.value_or(base.bx >> 8));
      EXPECT_EQ(got.regs.bx & 0xFF, want.bl.value_or(base.bx & 0xFF));
      EXPECT_EQ(Hex(got.regs.cx), Hex(want.cx.value_or(base.cx)));
      if (want.dx) {
        EXPECT_EQ(Hex(got.regs.dx), Hex(*want.dx));
      } else if (want.dl) {
        EXPECT_EQ(got.regs.dx & 0xFF, *want.dl);
      } else {
        EXPECT_EQ(Hex(got.regs.dx), Hex(base.dx));
      }
      uint16_t es = 0, bp = 0;
      PtrValue(want.es_bp, r_, base, es, bp);
      EXPECT_EQ(Hex(got.regs.es), Hex(es));
      EXPECT_EQ(Hex(got.regs.bp), Hex(bp));
      EXPECT_EQ(got.regs.si, in.si);
      EXPECT_EQ(got.regs.di, in.di);
      EXPECT_EQ(got.regs.ds, in.ds);
      if (want.via == Via::Chained) {
        EXPECT_EQ(got.ret_cs, kCallerSeg);
        EXPECT_EQ(got.ret_ip, 2);
        EXPECT_EQ(got.regs.sp, kStackTop - 6);
      } else {
        EXPECT_EQ(got.ret_cs, kPspSeg);
        EXPECT_LT(got.ret_ip, r_.font8);  // inside the handler
        EXPECT_EQ(got.ret_flags & 0x0200, 0);  // flags pushed inside the handler
      }
    }

    // What the caller gets back.
    Regs want = in;
    if (c.back != Back::Own && !m_.bios_calls.empty()) {
      want = FakeBiosResult(m_.bios_calls[0].regs, 0);
    }
    if (c.back == Back::BiosWithPtr) PtrValue(c.back_ptr, r_, in, want.es, want.bp);
    EXPECT_EQ(Hex(out.ax), Hex(want.ax));
    EXPECT_EQ(Hex(out.bx), Hex(want.bx));
    EXPECT_EQ(Hex(out.cx), Hex(want.cx));
    EXPECT_EQ(Hex(out.dx), Hex(want.dx));
    EXPECT_EQ(Hex(out.bp), Hex(want.bp));
    EXPECT_EQ(Hex(out.es), Hex(want.es));
    EXPECT_EQ(out.si, in.si);
    EXPECT_EQ(out.di, in.di);
    EXPECT_EQ(out.ds, in.ds);
    EXPECT_EQ(out.sp, kStackTop);
    EXPECT_EQ(out.flags & 0x0200, 0x0200);  // the caller's flags again
    if (c.keep_flag) {
      EXPECT_EQ(KeepFlag(), *c.keep_flag);
    }
  }
}

TEST_F(RusfonTest, KeepMemoryFlagLastsOneModeSet) {
  Regs in = CallerRegs(Text(0x0083, 0xFF));
  Regs out;
  ASSERT_TRUE(CallInt10(m_, in, out)) << Faults();
  EXPECT_EQ(KeepFlag(), 0xFF);
  // A request that is not a mode set leaves the flag alone.
  in.ax = 0x0E41;
  ASSERT_TRUE(CallInt10(m_, in, out)) << Faults();
  EXPECT_EQ(KeepFlag(), 0xFF);
  in.ax = 0x0003;
  ASSERT_TRUE(CallInt10(m_, in, out)) << Faults();
  EXPECT_EQ(KeepFlag(), 0x00);
  ASSERT_FALSE(m_.bios_calls.empty());
  EXPECT_EQ(m_.bios_calls[0].regs.ax, 0x0003);
}

}  // namespace
