/*
 * Executes microinstructions on a MachineState in a fixed order: the operands are copied out, the
 * function gives F and the flags, then the destination stores F and sets Y. Registers and Q carry
 * over in the state, so a row works on what the row before it left. Sums, negations and shifts are
 * done on unsigned bit patterns and cut back to 16 bits, so results wrap instead of overflowing.
 */
#include "vs1emu/core/engine.hpp"

namespace vs1emu {
namespace {

using Word = std::uint16_t;

constexpr std::int16_t to_signed(unsigned bits) {
  return static_cast<std::int16_t>(static_cast<Word>(bits));
}
constexpr Word to_bits(std::int16_t word) {
  return static_cast<Word>(word);
}
// Subtracting from 0u avoids signed overflow; -32768 negates to itself.
constexpr std::int16_t negate(std::int16_t x) {
  return to_signed(0u - to_bits(x));
}
constexpr char bit_char(bool bit) {
  return bit ? '1' : '0';
}

// The code in position i of Instr; a position that is missing or not an octal digit reads as 0.
int instruction_code(const Microinstruction& m, std::size_t i) {
  return i < m.Instr.size() && is_octal_digit(m.Instr[i]) ? m.Instr[i] - '0' : 0;
}
int destination_code(const Microinstruction& m) {
  return instruction_code(m, 0);
}
int function_code(const Microinstruction& m) {
  return instruction_code(m, 1);
}
int source_code(const Microinstruction& m) {
  return instruction_code(m, 2);
}

// An address outside the sixteen registers stands for R0.
std::size_t register_slot(std::string_view address) {
  // register_index gives nothing for "xx" or "..", so a row with such an address reads and writes
  // R0.
  return static_cast<std::size_t>(register_index(address).value_or(0));
}

using Addends = std::array<std::int16_t, 4>;

// The flags of the first addition in the chain a1 + a2, (a1 + a2) + a3, (a1 + a2 + a3) + a4
// that reports a carry or an overflow; 0 when none does.
int flag_chain(const Addends& addends) {
  // With addends 0, 0, 1, -1 the first two additions report nothing and the third, 1 + 0xFFFF,
  // carries, so the result is 1. Additions after the first report are not looked at.
  std::int16_t sum = addends[0];
  for (std::size_t i = 1; i < addends.size(); ++i) {
    if (const int k = carry_overflow(sum, addends[i]); k != 0) return k;
    sum = to_signed(to_bits(sum) + to_bits(addends[i]));
  }
  return 0;
}

}  // namespace

void reset_machine(MachineState& state) {
  state.R.fill(0);
  state.Q = 0;
  state.CO = '0';
  state.OVR = '0';
  state.y_text = kHighImpedance;
}

Operands select_operands(const MachineState& state, const Microinstruction& m) {
  const std::int16_t A = state.R[register_slot(m.RA)];
  const std::int16_t B = state.R[register_slot(m.RB)];
  const std::int16_t D = octal_to_word(m.D).value_or(0);
  switch (source_code(m)) {
    case 0:
      return {A, state.Q};
    case 1:
      return {A, B};
    case 2:
      return {0, state.Q};
    case 3:
      return {0, B};
    case 4:
      return {0, A};
    case 5:
      return {D, A};
    case 6:
      return {D, state.Q};
    default:
      return {D, 0};
  }
}

int carry_overflow(std::int16_t x, std::int16_t y) {
  // The zero-extended patterns show the carry and the exact int sum shows the overflow: -32768 +
  // -32768 gives 0x10000 and -65536, so both bits are set and the result is 3.
  const bool carry = unsigned{to_bits(x)} + unsigned{to_bits(y)} > 0xFFFFu;
  const int sum = int{x} + int{y};
  const bool overflow = sum < INT16_MIN || sum > INT16_MAX;
  return (carry ? 1 : 0) + (overflow ? 2 : 0);
}

std::int16_t alu_function(MachineState& state, const Microinstruction& m, Operands operands) {
  const auto [R, S] = operands;
  // Codes 3 to 7 do not touch these two again, so the logic functions end with both at '0'.
  state.CO = '0';
  state.OVR = '0';
  const std::int16_t c = m.CI == "1" ? 1 : 0;
  const Word r = to_bits(R);
  const Word s = to_bits(S);
  std::int16_t F = 0;
  const int code = function_code(m);
  if (code <= 2) {
    // S - R - 1 + c and R - S - 1 + c are sums of a negated operand, the other one, c and -1.
    const Addends addends = code == 0   ? Addends{R, S, c, 0}
                            : code == 1 ? Addends{negate(R), S, c, -1}
                                        : Addends{R, negate(S), c, -1};
    // Four patterns of at most 0xFFFF fit in unsigned, and the low 16 bits are the wrapped result.
    // For code 1 with R = 2, S = 5 and CI "1" the addends -2, 5, 1, -1 give F = 3.
    unsigned sum = 0;
    for (const std::int16_t a : addends) sum += to_bits(a);
    F = to_signed(sum);
    const int k = flag_chain(addends);
    state.CO = bit_char((k & 1) != 0);
    state.OVR = bit_char((k & 2) != 0);
  } else {
    switch (code) {
      case 3:
        F = to_signed(r | s);
        break;
      case 4:
        F = to_signed(r & s);
        break;
      case 5:
        F = to_signed(~unsigned{r} & s);
        break;
      case 6:
        F = to_signed(r ^ s);
        break;
      default:
        F = to_signed(~(unsigned{r} ^ s));
        break;
    }
  }
  // Z and F15 describe F as it is before write_destination shifts it.
  state.Z = bit_char(F == 0);
  state.F15 = bit_char(F < 0);
  return F;
}

std::int16_t shift_word(std::int16_t word, std::string_view msb_field, std::string_view lsb_field,
                        ShiftDirection direction, char& msb_indicator, char& lsb_indicator) {
  const Word bits = to_bits(word);
  if (direction == ShiftDirection::down) {
    // Anything but "0" feeds in a 1 here, while the upward shift needs "1". The two tests agree
    // for rows that pass check_row, whose entering pin is "0" or "1". Word 6 with "0" gives 3 and
    // lsb_indicator '0'.
    const bool fed_in = msb_field != "0";
    lsb_indicator = bit_char((bits & 1u) != 0);
    msb_indicator = bit_char(fed_in);
    return to_signed((bits >> 1) | (fed_in ? 0x8000u : 0u));
  }
  const bool fed_in = lsb_field == "1";
  msb_indicator = bit_char((bits & 0x8000u) != 0);
  lsb_indicator = bit_char(fed_in);
  return to_signed((unsigned{bits} << 1) | (fed_in ? 1u : 0u));
}

void write_destination(MachineState& state, const Microinstruction& m, std::int16_t F) {
  // Cleared first because codes 0 to 3 shift nothing and codes 5 and 7 leave Q alone; pins not
  // used by this row then read '0'.
  state.SQ15 = state.SQ0 = state.SB15 = state.SB0 = '0';
  std::int16_t& B = state.R[register_slot(m.RB)];
  const auto shift_registers = [&](ShiftDirection direction) {
    B = shift_word(F, m.SB15, m.SB0, direction, state.SB15, state.SB0);
  };
  const auto shift_q = [&](ShiftDirection direction) {
    state.Q = shift_word(state.Q, m.SQ15, m.SQ0, direction, state.SQ15, state.SQ0);
  };
  // Y takes F unshifted: for code 4 with F = 6 and SB15 "0", B becomes 3 while Y is 6. Only code 2
  // replaces it, with register A.
  std::int16_t y = F;
  switch (destination_code(m)) {
    case 0:
      state.Q = F;
      break;
    case 1:
      break;
    case 2:
      B = F;
      y = state.R[register_slot(m.RA)];
      break;
    case 3:
      B = F;
      break;
    case 4:
      shift_registers(ShiftDirection::down);
      shift_q(ShiftDirection::down);
      break;
    case 5:
      shift_registers(ShiftDirection::down);
      break;
    case 6:
      shift_registers(ShiftDirection::up);
      shift_q(ShiftDirection::up);
      break;
    default:
      shift_registers(ShiftDirection::up);
      break;
  }
  state.y_value = y;
  // y_value is kept even when the output is disabled; only OE "0" puts its digits in the text.
  state.y_text = m.OE == "0" ? word_to_octal(y) : std::string(kHighImpedance);
}

void execute_microinstruction(MachineState& state, const Microinstruction& m) {
  const Operands operands = select_operands(state, m);
  const std::int16_t F = alu_function(state, m, operands);
  write_destination(state, m, F);
}

void run_microprogram(MachineState& state, const Microprogram& program) {
  reset_machine(state);
  // The second bound keeps row inside the table whatever program_length holds; a length of 0
  // leaves the machine just reset.
  for (int row = 1; row <= program.program_length && row <= kRowCount; ++row)
    execute_microinstruction(state, program.table, row);
}

}  // namespace vs1emu
