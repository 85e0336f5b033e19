/*
 * Runs 16-bit x86 code in Unicorn and logs what it asks of DOS and of int 10h. CreateMachine comes
 * first and hands the Machine's address to three hooks, so the object must stay where it is until
 * DestroyMachine. RunCom and CallInt10 then set registers and start the emulator, while the hooks
 * serve interrupts, answer for the fake BIOS and append to the logs in Machine. Faults collect in
 * m.faults, which is not cleared between runs, so one fault makes each later run return false as
 * well.
 */
#include "machine.h"

#include <unicorn/unicorn.h>

#include <cstdio>

namespace {

constexpr uint32_t kMemSize = 1u << 20;
constexpr uint16_t kFlagIf = 0x0200;
constexpr uint16_t kFlagTf = 0x0100;
constexpr uint8_t kHlt = 0xF4;
constexpr uint8_t kIret = 0xCF;
// Ends endless loops. Unicorn reports UC_ERR_OK when this count is used up, so success needs a
// second proof: m.terminated in RunCom, CS:IP in CallInt10.
constexpr uint64_t kMaxInstructions = 200000;
// An end address no code reaches: runs end through the hooks.
constexpr uint64_t kNoEnd = 0x200000;

void Fault(Machine& m, const std::string& what) {
  m.faults.push_back(what);
  uc_emu_stop(m.uc);
}

uint16_t Reg(Machine& m, int id) {
  uint16_t v = 0;
  uc_reg_read(m.uc, id, &v);
  return v;
}

void SetReg(Machine& m, int id, uint16_t v) { uc_reg_write(m.uc, id, &v); }

uint16_t Flags(Machine& m) {
  // Unicorn fills four bytes for EFLAGS, so a uint16_t here would be overrun; the upper half is
  // dropped afterwards.
  uint32_t v = 0;
  uc_reg_read(m.uc, UC_X86_REG_EFLAGS, &v);
  return static_cast<uint16_t>(v);
}

void SetFlags(Machine& m, uint16_t flags) {
  uint32_t v = flags | 0x0002;  // bit 1 always reads as 1
  uc_reg_write(m.uc, UC_X86_REG_EFLAGS, &v);
}

Regs ReadRegs(Machine& m) {
  Regs r;
  r.ax = Reg(m, UC_X86_REG_AX);
  r.bx = Reg(m, UC_X86_REG_BX);
  r.cx = Reg(m, UC_X86_REG_CX);
  r.dx = Reg(m, UC_X86_REG_DX);
  r.si = Reg(m, UC_X86_REG_SI);
  r.di = Reg(m, UC_X86_REG_DI);
  r.bp = Reg(m, UC_X86_REG_BP);
  r.sp = Reg(m, UC_X86_REG_SP);
  r.ds = Reg(m, UC_X86_REG_DS);
  r.es = Reg(m, UC_X86_REG_ES);
  r.ss = Reg(m, UC_X86_REG_SS);
  r.cs = Reg(m, UC_X86_REG_CS);
  r.ip = Reg(m, UC_X86_REG_IP);
  r.flags = Flags(m);
  return r;
}

// Sets everything but CS:IP, which only a run start or a jump may change.
void WriteDataRegs(Machine& m, const Regs& r) {
  SetReg(m, UC_X86_REG_AX, r.ax);
  SetReg(m, UC_X86_REG_BX, r.bx);
  SetReg(m, UC_X86_REG_CX, r.cx);
  SetReg(m, UC_X86_REG_DX, r.dx);
  SetReg(m, UC_X86_REG_SI, r.si);
  SetReg(m, UC_X86_REG_DI, r.di);
  SetReg(m, UC_X86_REG_BP, r.bp);
  SetReg(m, UC_X86_REG_DS, r.ds);
  SetReg(m, UC_X86_REG_ES, r.es);
}

// Like the CPU: SP drops first and wraps in 16 bits, then the low byte goes to the lower address.
// From SP=FF00h the word lands at FEFEh and FEFFh.
void Push(Machine& m, uint16_t value) {
  const uint16_t sp = static_cast<uint16_t>(Reg(m, UC_X86_REG_SP) - 2);
  SetReg(m, UC_X86_REG_SP, sp);
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  uc_mem_write(m.uc, Linear(Reg(m, UC_X86_REG_SS), sp), bytes, 2);
}

void SetVector(Machine& m, uint8_t n, uint16_t seg, uint16_t off) {
  WriteMem(m, n * 4u, {static_cast<uint8_t>(off), static_cast<uint8_t>(off >> 8),
                       static_cast<uint8_t>(seg), static_cast<uint8_t>(seg >> 8)});
}

// Works straight on the registers. The hook has taken the int over, so nothing was pushed and no
// IRET is due: on return the program continues behind its int 21h. Calls are logged before they
// are served, so an unexpected one is in the log too.
void DosService(Machine& m) {
  const uint16_t ax = Reg(m, UC_X86_REG_AX);
  const uint8_t ah = ax >> 8, al = ax & 0xFF;
  m.dos_calls.push_back({ah, al});
  switch (ah) {
    case 0x09: {  // string output up to '$'
      const uint16_t ds = Reg(m, UC_X86_REG_DS);
      uint16_t off = Reg(m, UC_X86_REG_DX);
      for (int i = 0; i < 4096; ++i, ++off) {
        const uint8_t c = ReadMem(m, Linear(ds, off), 1)[0];
        if (c == '$') return;
        m.dos_output.push_back(static_cast<char>(c));
      }
      Fault(m, "string output without '$'");
      return;
    }
    case 0x25:  // set vector AL to DS:DX
      SetVector(m, al, Reg(m, UC_X86_REG_DS), Reg(m, UC_X86_REG_DX));
      return;
    case 0x35: {  // get vector AL into ES:BX
      uint16_t seg = 0, off = 0;
      GetVector(m, al, seg, off);
      SetReg(m, UC_X86_REG_ES, seg);
      SetReg(m, UC_X86_REG_BX, off);
      return;
    }
    case 0x31:  // terminate and stay resident, DX paragraphs
      m.stayed_resident = true;
      m.resident_paragraphs = Reg(m, UC_X86_REG_DX);
      [[fallthrough]];
    case 0x4C:
      m.terminated = true;
      m.exit_code = al;
      uc_emu_stop(m.uc);
      return;
    default: {
      char text[64];
      std::snprintf(text, sizeof text, "unexpected DOS call AX=%04Xh", ax);
      Fault(m, text);
    }
  }
}

// int n: DOS is served here; every other vector is taken as the CPU would.
void OnInterrupt(uc_engine*, uint32_t intno, void* user) {
  Machine& m = *static_cast<Machine*>(user);
  const uint16_t cs = Reg(m, UC_X86_REG_CS);
  const uint16_t ip = Reg(m, UC_X86_REG_IP);  // after the int instruction
  if (intno == 0x21) {
    DosService(m);
    return;
  }
  if (intno != 0x10) {  // nothing else has a service behind it here
    char text[64];
    std::snprintf(text, sizeof text, "unexpected int %02Xh", intno);
    Fault(m, text);
    return;
  }
  m.int10_sources.push_back(Linear(cs, static_cast<uint16_t>(ip - 2)));
  uint16_t seg = 0, off = 0;
  GetVector(m, static_cast<uint8_t>(intno), seg, off);
  // Flags, CS, IP in this order form the frame an IRET pops. The flags are saved before IF and TF
  // are cleared, so that the IRET gives the caller its own setting back.
  const uint16_t flags = Flags(m);
  Push(m, flags);
  Push(m, cs);
  Push(m, ip);
  SetFlags(m, flags & ~(kFlagIf | kFlagTf));
  SetReg(m, UC_X86_REG_CS, seg);
  SetReg(m, UC_X86_REG_IP, off);
}

// Called before each instruction is executed, so at the stub's address the registers and the stack
// are still as the handler left them.
void OnCode(uc_engine*, uint64_t address, uint32_t, void* user) {
  Machine& m = *static_cast<Machine*>(user);
  const uint8_t op = ReadMem(m, static_cast<uint32_t>(address), 1)[0];
  if (address == Linear(kBiosSeg, kBiosInt10)) {
    BiosCall call;
    call.regs = ReadRegs(m);
    const uint32_t sp = Linear(call.regs.ss, call.regs.sp);
    call.ret_ip = ReadWord(m, sp);
    call.ret_cs = ReadWord(m, sp + 2);
    call.ret_flags = ReadWord(m, sp + 4);
    // The count is taken before push_back, so the first call of a request gets n = 0 and AX =
    // A0A0h, the second A0A1h.
    const Regs result = FakeBiosResult(call.regs, m.bios_calls.size());
    m.bios_calls.push_back(call);
    WriteDataRegs(m, result);
    return;  // the IRET there returns
  }
  if (op == kHlt) {
    char text[64];
    std::snprintf(text, sizeof text, "HLT executed at %05Xh", static_cast<unsigned>(address));
    Fault(m, text);
  }
}

// Returning false makes uc_emu_start fail, so the run adds an "emulation error" after the address
// noted here: two faults for one access.
bool OnBadMemory(uc_engine*, uc_mem_type, uint64_t address, int, int64_t, void* user) {
  Machine& m = *static_cast<Machine*>(user);
  char text[64];
  std::snprintf(text, sizeof text, "access outside memory at %llXh",
                static_cast<unsigned long long>(address));
  m.faults.push_back(text);
  return false;  // not mapped here: the run stops with an error
}

// CS must be set before: Unicorn takes begin as a linear address and works out IP as begin - CS *
// 16, so 10100h with CS=1000h starts at IP=0100h.
bool Run(Machine& m, uint32_t begin) {
  const uc_err err = uc_emu_start(m.uc, begin, kNoEnd, 0, kMaxInstructions);
  if (err != UC_ERR_OK) {
    m.faults.push_back(std::string("emulation error: ") + uc_strerror(err));
    return false;
  }
  return m.faults.empty();
}

}  // namespace

// SI, DI and DS come back as passed. Each changed register has a base of its own, so swapped ones
// differ, and k tells calls apart: for n = 1 BX is B0B1h and ES 8081h.
Regs FakeBiosResult(const Regs& in, size_t n) {
  Regs out = in;
  const auto k = static_cast<uint16_t>(n);
  out.ax = static_cast<uint16_t>(0xA0A0 + k);
  out.bx = static_cast<uint16_t>(0xB0B0 + k);
  out.cx = static_cast<uint16_t>(0xC0C0 + k);
  out.dx = static_cast<uint16_t>(0xD0D0 + k);
  out.bp = static_cast<uint16_t>(0xE0E0 + k);
  out.es = static_cast<uint16_t>(0x8080 + k);
  return out;
}

uint32_t Linear(uint16_t seg, uint16_t off) { return (static_cast<uint32_t>(seg) << 4) + off; }

std::vector<uint8_t> ReadMem(Machine& m, uint32_t addr, size_t len) {
  std::vector<uint8_t> out(len);
  if (uc_mem_read(m.uc, addr, out.data(), len) != UC_ERR_OK) out.clear();
  return out;
}

void WriteMem(Machine& m, uint32_t addr, const std::vector<uint8_t>& bytes) {
  uc_mem_write(m.uc, addr, bytes.data(), bytes.size());
}

uint16_t ReadWord(Machine& m, uint32_t addr) {
  const auto b = ReadMem(m, addr, 2);
  return b.size() == 2 ? static_cast<uint16_t>(b[0] | b[1] << 8) : 0;
}

void GetVector(Machine& m, uint8_t n, uint16_t& seg, uint16_t& off) {
  off = ReadWord(m, n * 4u);
  seg = ReadWord(m, n * 4u + 2);
}

bool CreateMachine(Machine& m) {
  if (uc_open(UC_ARCH_X86, UC_MODE_16, &m.uc) != UC_ERR_OK) {
    m.uc = nullptr;
    return false;
  }
  if (uc_mem_map(m.uc, 0, kMemSize, UC_PROT_ALL) != UC_ERR_OK) return false;
  // Every vector points at its own ROM address; int 10h at the fake BIOS,
  // an IRET with zero bytes before it (no signature).
  for (int n = 0; n < 256; ++n) SetVector(m, static_cast<uint8_t>(n), 0xF100, static_cast<uint16_t>(n * 4));
  // Must follow the loop, which has just pointed vector 10h at F100:0040.
  SetVector(m, 0x10, kBiosSeg, kBiosInt10);
  WriteMem(m, Linear(kBiosSeg, kBiosInt10), {kIret});
  uc_hook hook;
  // Begin 1 above end 0 means all addresses. The handle is reused since no hook is removed singly;
  // uc_close frees them.
  uc_hook_add(m.uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(OnInterrupt), &m, 1, 0);
  uc_hook_add(m.uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(OnCode), &m, 1, 0);
  uc_hook_add(m.uc, &hook, UC_HOOK_MEM_INVALID, reinterpret_cast<void*>(OnBadMemory), &m, 1, 0);
  return true;
}

void DestroyMachine(Machine& m) {
  if (m.uc) uc_close(m.uc);
  m.uc = nullptr;
}

// Resets how a run ended but not the logs, so the calls of a second run are appended to those of
// the first unless the caller clears them.
bool RunCom(Machine& m, uint16_t psp_seg, const std::vector<uint8_t>& image) {
  m.terminated = false;
  m.stayed_resident = false;
  m.exit_code = -1;
  // PSP: int 20h at 0, memory top at 2, an empty command tail.
  std::vector<uint8_t> psp(0x100, 0);
  psp[0] = 0xCD;
  psp[1] = 0x20;
  psp[2] = 0x00;
  psp[3] = 0xA0;
  psp[0x81] = 0x0D;
  WriteMem(m, Linear(psp_seg, 0), psp);
  WriteMem(m, Linear(psp_seg, 0x100), image);
  Regs r;
  r.ds = r.es = psp_seg;
  WriteDataRegs(m, r);
  SetReg(m, UC_X86_REG_SS, psp_seg);
  SetReg(m, UC_X86_REG_SP, 0xFFFE);
  // A near RET from the program pops this 0 and so reaches the int 20h at PSP:0000.
  WriteMem(m, Linear(psp_seg, 0xFFFE), {0, 0});
  SetReg(m, UC_X86_REG_CS, psp_seg);
  SetFlags(m, kFlagIf);
  return Run(m, Linear(psp_seg, 0x100)) && m.terminated;
}

bool CallInt10(Machine& m, const Regs& in, Regs& out) {
  m.bios_calls.clear();
  m.int10_sources.clear();
  // int 10h, and a HLT behind it that the run stops in front of.
  WriteMem(m, Linear(kCallerSeg, 0), {0xCD, 0x10, kHlt});
  m.terminated = false;
  WriteDataRegs(m, in);
  SetReg(m, UC_X86_REG_SS, kStackSeg);
  SetReg(m, UC_X86_REG_SP, kStackTop);
  SetReg(m, UC_X86_REG_CS, kCallerSeg);
  SetFlags(m, in.flags);
  // Stop behind the int: the registers are what the caller got back.
  const uc_err err = uc_emu_start(m.uc, Linear(kCallerSeg, 0), Linear(kCallerSeg, 2), 0, kMaxInstructions);
  out = ReadRegs(m);
  if (err != UC_ERR_OK) {
    m.faults.push_back(std::string("emulation error: ") + uc_strerror(err));
    return false;
  }
  return m.faults.empty() && out.cs == kCallerSeg && out.ip == 2;
}

void FillHlt(Machine& m, uint32_t from, uint32_t to) {
  // `to` is exclusive. Without the test, a `to` below `from` would wrap to a size near 4 GiB.
  if (to > from) WriteMem(m, from, std::vector<uint8_t>(to - from, kHlt));
}
