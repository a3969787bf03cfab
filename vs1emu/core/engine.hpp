// The processing unit of four K1804VS1 slices, modelled as one 16-bit unit: sixteen registers,
// the Q register, an eight-function ALU with operands R and S, a carry input, the Y output and
// the shifters of the register file (pins SB15, SB0) and of Q (pins SQ15, SQ0).
//
// Every row is executed as one microinstruction: select the operands, compute the function and
// its flags, write the destination. The engine executes any row without harm: a row that error
// control would reject gives some defined result, reads and writes only R0-R15, and never
// overflows a signed type.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "vs1emu/core/microprogram.hpp"

namespace vs1emu {

inline constexpr std::string_view kHighImpedance = "zzzzzz";

struct MachineState {
  std::array<std::int16_t, kRegisterCount> R{};  // the register file ("СОЗУ")
  std::int16_t Q = 0;
  std::int16_t y_value = 0;                          // last value put on Y
  std::string y_text = std::string(kHighImpedance);  // its octal form, or "zzzzzz" when disabled
  // Flags of the last ALU function, '0' or '1'.
  char CO = '0';
  char OVR = '0';
  char F15 = '0';
  char Z = '0';
  // What each shift pin saw during the last microinstruction, '0' or '1'.
  char SQ15 = '0';
  char SQ0 = '0';
  char SB15 = '0';
  char SB0 = '0';

  bool operator==(const MachineState&) const = default;
};

// The start of every run: registers and Q to 0, CO and OVR "0", Y text "zzzzzz". F15, Z, the
// pin indicators and the Y value stay as they are (every microinstruction sets them).
void reset_machine(MachineState& state);

struct Operands {
  std::int16_t R = 0;
  std::int16_t S = 0;
};

// R and S by the source code (third character of Instr), from the registers as they are.
Operands select_operands(const MachineState& state, const Microinstruction& m);

// Carry (bit 0) and overflow (bit 1) of the 16-bit addition x + y.
int carry_overflow(std::int16_t x, std::int16_t y);

// The ALU result by the function code (second character of Instr); sets CO, OVR, F15 and Z.
std::int16_t alu_function(MachineState& state, const Microinstruction& m, Operands operands);

enum class ShiftDirection { down, up };  // towards bit 0, towards bit 15

// Shifts word by one place. The bit fed in comes from the pin field on the side it enters;
// msb_indicator and lsb_indicator receive what the two pins of this shifter saw.
std::int16_t shift_word(std::int16_t word, std::string_view msb_field, std::string_view lsb_field,
                        ShiftDirection direction, char& msb_indicator, char& lsb_indicator);

// Stores F by the destination code (first character of Instr): registers, Q, Y value, Y text and
// the pin indicators.
void write_destination(MachineState& state, const Microinstruction& m, std::int16_t F);

// Operand selection, ALU function and destination of one microinstruction.
void execute_microinstruction(MachineState& state, const Microinstruction& m);
inline void execute_microinstruction(MachineState& state, const MicroprogramTable& table, int row) {
  execute_microinstruction(state, table.row(row));
}

// A whole run without stops: reset_machine, then rows 1 to program_length in order. A run that
// shows the state after every row calls reset_machine and execute_microinstruction itself.
void run_microprogram(MachineState& state, const Microprogram& program);

}  // namespace vs1emu
