// An emulated 8086 PC (Unicorn, 16-bit real mode) just big enough to run
// RUSFON.COM: 1 MiB of memory with the interrupt vector table, the DOS
// services the program uses, and a fake previous BIOS video service made of
// an IRET stub whose every entry is recorded.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct uc_struct;

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, sp = 0;
  uint16_t ds = 0, es = 0, ss = 0, cs = 0, ip = 0, flags = 0;
};

// One entry into the fake previous int 10h handler.
struct BiosCall {
  Regs regs;              // as the handler passed them
  uint16_t ret_cs = 0;    // return address on the stack
  uint16_t ret_ip = 0;
  uint16_t ret_flags = 0;
};

struct DosCall {
  uint8_t ah = 0;
  uint8_t al = 0;
};

struct Machine {
  uc_struct* uc = nullptr;
  std::vector<BiosCall> bios_calls;
  std::vector<DosCall> dos_calls;
  std::vector<uint32_t> int10_sources;  // linear address of each int 10h instruction
  std::string dos_output;               // bytes written with AH=09h
  bool terminated = false;
  bool stayed_resident = false;
  int exit_code = -1;
  uint16_t resident_paragraphs = 0;
  std::vector<std::string> faults;      // anything a sound program never does
};

// Segment and offset of the fake previous int 10h handler (an IRET).
constexpr uint16_t kBiosSeg = 0xF000;
constexpr uint16_t kBiosInt10 = 0x1000;
// Where a test's caller issues its int 10h, and the stack it uses.
constexpr uint16_t kCallerSeg = 0x3000;
constexpr uint16_t kStackSeg = 0x7000;
constexpr uint16_t kStackTop = 0xFF00;

// What the fake BIOS leaves in the registers on return from its n-th call
// (counting from 0 within one Call): every call clobbers AX, BX, CX, DX, BP
// and ES, so a handler that should restore them is caught.
Regs FakeBiosResult(const Regs& in, size_t n);

// Creates the machine: memory, vector table (int 10h at the fake BIOS, other
// vectors at distinct ROM addresses), hooks. Free with DestroyMachine even
// when it fails (returns false).
bool CreateMachine(Machine& m);
void DestroyMachine(Machine& m);

uint32_t Linear(uint16_t seg, uint16_t off);
std::vector<uint8_t> ReadMem(Machine& m, uint32_t addr, size_t len);
void WriteMem(Machine& m, uint32_t addr, const std::vector<uint8_t>& bytes);
uint16_t ReadWord(Machine& m, uint32_t addr);
// Vector n of the interrupt table as segment, offset.
void GetVector(Machine& m, uint8_t n, uint16_t& seg, uint16_t& off);

// Loads a .COM image at psp_seg:0100h with a PSP and runs it until it ends
// through DOS (or faults, or runs too long). Returns false if it did not end.
bool RunCom(Machine& m, uint16_t psp_seg, const std::vector<uint8_t>& image);

// Issues int 10h from kCallerSeg with the given registers (CS, IP, SS, SP
// are set by the call) and runs until it returns. Records the BIOS calls of
// this request only. Returns false if the request did not come back.
bool CallInt10(Machine& m, const Regs& in, Regs& out);

// Fills memory from linear `from` up to `to` with HLT, so that executing
// anything there is caught as a fault.
void FillHlt(Machine& m, uint32_t from, uint32_t to);
