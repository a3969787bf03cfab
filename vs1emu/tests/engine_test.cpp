/*
 * Checks the emulated machine from its smallest helpers up to whole microprogram runs. Carry and
 * overflow of one addition, operand selection, the ALU function and the one-bit shift are first
 * called directly with plain values; the later tests feed 19-character rows through row_from_text
 * into execute_microinstruction, or several of them through run_microprogram, and compare
 * registers, Q, Y, flags and pin indicators. The tables hold expected results as literals. Fields
 * a step must set or clear are preloaded with the wrong value, so a step that leaves one alone
 * fails. Register addresses and data in the rows are octal text.
 */
#include "vs1emu/core/engine.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vs1emu {
namespace {

// The four characters in the order every flag literal here uses: "1001" is a carry with a zero
// result, "0110" an overflow with bit 15 set.
std::string flags(const MachineState& s) {
  return {s.CO, s.OVR, s.F15, s.Z};
}
// Same order as the four pin columns of a row, so an expected string can be laid over the row
// text: pins "0-1-" feed SQ15 with 0 and SB15 with 1, and the indicators then read "0?1?", the
// other two being the bits that left.
std::string pins(const MachineState& s) {
  return {s.SQ15, s.SQ0, s.SB15, s.SB0};
}

// The two bits are independent. -16384 + -16384 is exactly -32768, which fits, so only the carry
// is reported (1); one less, -16385 + -16384, wraps to 32767 and reports both (3); 32767 + 1
// overflows without a carry (2).
TEST(Vs1CarryOverflow, ReportsCarryAsBit0AndOverflowAsBit1) {
  const struct {
    std::int16_t x, y;
    int k;
  } cases[] = {
      {0, 0, 0},          {1, 2, 0},         {-2, 1, 0},          {32767, 1, 2},
      {-1, 1, 1},         {-1, -1, 1},       {-1, -32768, 3},     {-32768, -32768, 3},
      {-32768, 32767, 0}, {16384, 16384, 2}, {-16384, -16384, 1}, {-16385, -16384, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(carry_overflow(c.x, c.y), c.k) << c.x << " + " << c.y;
}

// One ALU call and its outcome. The operands are given directly, so a failure here points at the
// function or the flags and not at operand selection.
struct AluCase {
  std::string_view name;
  // Middle digit of Instr: '0' ADD, '1' SUBR, '2' SUBS, '3' OR, '4' AND, '5' NOT R AND S, '6' XOR,
  // '7' XNOR.
  char function;
  std::int16_t R, S;
  // Carry in as the row's text, not a number; the row with "x" expects it to count as 0: 7 - 2 - 1
  // + 0 = 4.
  std::string_view CI;
  std::int16_t F;
  std::string_view co_ovr_f15_z;
};

// Starts from CO and OVR "1" and F15 and Z set wrongly, so a function that forgets to set one of
// them fails.
void expect_alu_result(const AluCase& c) {
  // The tables repeat names such as "SUBS step 1", so the trace adds the operands and the carry to
  // tell which row failed.
  SCOPED_TRACE(std::string(c.name) + ": function " + c.function + " R=" + std::to_string(c.R) +
               " S=" + std::to_string(c.S) + " CI=" + std::string(c.CI));
  MachineState state;
  state.CO = state.OVR = '1';
  // The opposite of what F calls for: with F = -32768, F15 starts as '0' and must become '1'.
  state.F15 = c.F < 0 ? '0' : '1';
  state.Z = c.F == 0 ? '0' : '1';
  Microinstruction m;
  // Only the middle digit varies. The source digit is a filler, because R and S are handed over in
  // the next call.
  m.Instr = std::string{'1', c.function, '1'};
  m.CI = c.CI;
  // Has to come before the flag check: the call returns F and leaves the flags in state as a side
  // effect.
  EXPECT_EQ(alu_function(state, m, {c.R, c.S}), c.F);
  EXPECT_EQ(flags(state), c.co_ovr_f15_z);
}

// CO and OVR come from the first step of the chain that reports anything; later steps change F but
// not these two flags. For -1 + -32768 + 1, step 1 gives 32767 with both set, and step 2 returns
// to -32768 with an overflow alone, yet the flags stay "11". Logic functions have no chain and
// must leave both at "0", whatever CI holds.
TEST(Vs1AluFunction, ComputesFAndTheFlagChain) {
  const AluCase cases[] = {
      {"ADD plain", '0', 2, 3, "0", 5, "0000"},
      {"ADD carry in", '0', 2, 3, "1", 6, "0000"},
      {"ADD overflow", '0', 32767, 1, "0", -32768, "0110"},
      {"ADD step 1 reports both", '0', -1, -32768, "1", -32768, "1110"},
      {"ADD carry to zero", '0', -1, 1, "0", 0, "1001"},
      {"ADD step 2 carry", '0', 0, -1, "1", 0, "1001"},
      {"ADD step 2 overflow", '0', 32767, 0, "1", -32768, "0110"},
      {"ADD negatives", '0', -3, -4, "0", -7, "1010"},
      {"SUBR step 3 carry", '1', 5, 3, "1", -2, "1010"},
      {"SUBR step 1 carry", '1', 3, 5, "1", 2, "1000"},
      {"SUBR no carry", '1', 0, 0, "0", -1, "0010"},
      {"SUBR equal, carry in", '1', 0, 0, "1", 0, "1001"},
      {"SUBR of -32768", '1', -32768, 0, "1", -32768, "1010"},
      {"SUBR overflow", '1', 1, -32768, "0", 32766, "1100"},
      {"SUBS step 3 carry", '2', 3, 5, "1", -2, "1010"},
      {"SUBS step 1 both", '2', -32768, 1, "1", 32767, "1100"},
      {"SUBS carry in x reads 0", '2', 7, 2, "x", 4, "1000"},
      {"OR ignores CI", '3', 0x00F0, 0x0F00, "1", 0x0FF0, "0000"},
      {"OR sign", '3', -32768, 0, "0", -32768, "0010"},
      {"AND", '4', 0x0FF0, 0x00FF, "1", 0x00F0, "0000"},
      {"AND zero", '4', 0x0F00, 0x00F0, "0", 0, "0001"},
      {"NOT R AND S with R 0", '5', 0, 1234, "0", 1234, "0000"},
      {"NOT R AND S with R -1", '5', -1, 1234, "1", 0, "0001"},
      {"NOT R AND S sign", '5', 0x7FFF, -1, "0", -32768, "0010"},
      {"XOR", '6', 0x0FF0, 0x00FF, "0", 0x0F0F, "0000"},
      {"XOR equal", '6', 1234, 1234, "1", 0, "0001"},
      {"XNOR equal", '7', 1234, 1234, "0", -1, "0010"},
      {"XNOR complement", '7', 0x00FF, -256, "0", 0, "0001"},
  };
  for (const AluCase& c : cases) expect_alu_result(c);
}

// SUBS (R - S - 1 + c) and SUBR (S - R - 1 + c) over the extreme words, each worked by hand
// through the chain R + (-S), + c, + (-1) (SUBR: -R + S, + c, + (-1)). SUBR of (R, S) has the
// addends of SUBS of (S, R) in another order, so the SUBR rows are the SUBS rows swapped.
TEST(Vs1AluFunction, SubtractionsAtTheExtremesFollowTheChain) {
  // Negating -32768 gives -32768 again in 16 bits, so SUBS of -32768 and -32768 with c = 0 adds
  // them to 0 with carry and overflow, then goes to -1: "1110", though the true difference needs
  // neither. With 32767, -1 and c = 0, step 1 overflows to -32768; step 3 would report both on the
  // way back to 32767, but comes too late, hence "0100".
  const AluCase cases[] = {
      // SUBS, step 1 decides.
      {"SUBS step 1", '2', -32768, -32768, "0", -1, "1110"},
      {"SUBS step 1", '2', -32768, -32768, "1", 0, "1101"},
      {"SUBS step 1", '2', -32768, 32767, "0", 0, "1101"},
      {"SUBS step 1", '2', -32768, 32767, "1", 1, "1100"},
      {"SUBS step 1", '2', 32767, 32767, "0", -1, "1010"},
      {"SUBS step 1", '2', 32767, 32767, "1", 0, "1001"},
      {"SUBS step 1", '2', 32767, -1, "0", 32767, "0100"},
      {"SUBS step 1", '2', 32767, -1, "1", -32768, "0110"},
      {"SUBS step 1", '2', -1, -32768, "0", 32766, "1100"},
      {"SUBS step 1", '2', -1, -32768, "1", 32767, "1100"},
      {"SUBS step 1", '2', -1, 32767, "0", 32767, "1000"},
      {"SUBS step 1", '2', -1, 32767, "1", -32768, "1010"},
      {"SUBS step 1", '2', -1, -1, "0", -1, "1010"},
      {"SUBS step 1", '2', -1, -1, "1", 0, "1001"},
      // SUBS, step 2 decides with c = 1: 32767 + 1 overflows although F = 32767 fits.
      {"SUBS step 2", '2', 32767, 0, "1", 32767, "0100"},
      {"SUBS step 2", '2', 32767, -32768, "1", -1, "1010"},
      {"SUBS step 2", '2', -1, 0, "1", -1, "1010"},
      // SUBS, step 3 decides (or nothing does).
      {"SUBS step 3", '2', 32767, 0, "0", 32766, "1000"},
      {"SUBS step 3", '2', 32767, -32768, "0", -2, "1010"},
      {"SUBS step 3", '2', -1, 0, "0", -2, "1010"},
      {"SUBS step 3", '2', -32768, 0, "0", 32767, "1100"},
      {"SUBS step 3", '2', -32768, 0, "1", -32768, "1010"},
      {"SUBS step 3", '2', -32768, -1, "0", -32768, "1010"},
      {"SUBS step 3", '2', -32768, -1, "1", -32767, "1010"},
      {"SUBS step 3", '2', 0, -32768, "0", 32767, "1100"},
      {"SUBS step 3", '2', 0, -32768, "1", -32768, "1010"},
      {"SUBS step 3", '2', 0, 32767, "0", -32768, "1010"},
      {"SUBS step 3", '2', 0, 32767, "1", -32767, "1010"},
      {"SUBS step 3", '2', 0, 0, "0", -1, "0010"},
      {"SUBS step 3", '2', 0, 0, "1", 0, "1001"},
      {"SUBS step 3", '2', 0, -1, "0", 0, "1001"},
      {"SUBS step 3", '2', 0, -1, "1", 1, "1000"},
      // SUBR: the same rows with R and S swapped.
      {"SUBR", '1', -32768, -32768, "0", -1, "1110"},
      {"SUBR", '1', -32768, -32768, "1", 0, "1101"},
      {"SUBR", '1', 32767, -32768, "0", 0, "1101"},
      {"SUBR", '1', 32767, -32768, "1", 1, "1100"},
      {"SUBR", '1', 32767, 32767, "0", -1, "1010"},
      {"SUBR", '1', 32767, 32767, "1", 0, "1001"},
      {"SUBR", '1', -1, 32767, "0", 32767, "0100"},
      {"SUBR", '1', -1, 32767, "1", -32768, "0110"},
      {"SUBR", '1', -32768, -1, "0", 32766, "1100"},
      {"SUBR", '1', -32768, -1, "1", 32767, "1100"},
      {"SUBR", '1', 32767, -1, "0", 32767, "1000"},
      {"SUBR", '1', 32767, -1, "1", -32768, "1010"},
      {"SUBR", '1', -1, -1, "0", -1, "1010"},
      {"SUBR", '1', -1, -1, "1", 0, "1001"},
      {"SUBR", '1', 0, 32767, "1", 32767, "0100"},
      {"SUBR", '1', -32768, 32767, "1", -1, "1010"},
      {"SUBR", '1', 0, -1, "1", -1, "1010"},
      {"SUBR", '1', 0, 32767, "0", 32766, "1000"},
      {"SUBR", '1', -32768, 32767, "0", -2, "1010"},
      {"SUBR", '1', 0, -1, "0", -2, "1010"},
      {"SUBR", '1', 0, -32768, "0", 32767, "1100"},
      {"SUBR", '1', 0, -32768, "1", -32768, "1010"},
      {"SUBR", '1', -1, -32768, "0", -32768, "1010"},
      {"SUBR", '1', -1, -32768, "1", -32767, "1010"},
      {"SUBR", '1', -32768, 0, "0", 32767, "1100"},
      {"SUBR", '1', -32768, 0, "1", -32768, "1010"},
      {"SUBR", '1', 32767, 0, "0", -32768, "1010"},
      {"SUBR", '1', 32767, 0, "1", -32767, "1010"},
      {"SUBR", '1', 0, 0, "0", -1, "0010"},
      {"SUBR", '1', 0, 0, "1", 0, "1001"},
      {"SUBR", '1', -1, 0, "0", 0, "1001"},
      {"SUBR", '1', -1, 0, "1", 1, "1000"},
      // ADD: the chain stops before the full sum could say otherwise.
      {"ADD", '0', 32767, -1, "1", 32767, "1000"},
      {"ADD", '0', -32768, 32767, "1", 0, "1001"},
      {"ADD", '0', 1, 32767, "0", -32768, "0110"},
      {"ADD", '0', -32768, -32768, "1", 1, "1100"},
      {"ADD", '0', -1, -1, "1", -1, "1010"},
      {"ADD", '0', 32767, 32767, "1", -1, "0110"},
      {"ADD", '0', -32768, -1, "0", 32767, "1100"},
      {"ADD", '0', -1, 0, "1", 0, "1001"},
  };
  for (const AluCase& c : cases) expect_alu_result(c);
}

// Destinations 4-7 with every pin setting that error control admits. F = D (function ADD,
// source DZ, CI 0) is 100001 or 077776, Q starts at the other one; B is R2.
TEST(Vs1WriteDestination, ShiftsWithEveryAdmittedPinSetting) {
  // First row worked: F is 0x8001, so B becomes 0x4000 (16384) with 0 fed from SB15, and the lost
  // 1 shows on SB0. Q goes from 0x7FFE to 0x3FFF (16383) with 0 fed from SQ15, and its lost 0
  // shows on SQ0, which makes "0001".
  const struct {
    std::string_view instr;
    std::string_view pins;  // SQ15 SQ0 SB15 SB0
    // Octal, six digits; it doubles as the expected Y text, since F equals D here.
    std::string_view D;
    std::int16_t Q_before;
    std::int16_t B_after, Q_after;
    std::string_view sq15_sq0_sb15_sb0;
  } cases[] = {
      // Down with Q: bit 15 fed from SB15 and SQ15, bit 0 leaves through SB0 and SQ0.
      {"407", "0-0-", "100001", 0x7FFE, 16384, 16383, "0001"},
      {"407", "0-1-", "100001", 0x7FFE, -16384, 16383, "0011"},
      {"407", "1-0-", "100001", 0x7FFE, 16384, -16385, "1001"},
      {"407", "1-1-", "100001", 0x7FFE, -16384, -16385, "1011"},
      {"407", "1-0-", "077776", -32767, 16383, -16384, "1100"},
      {"407", "0-1-", "077776", -32767, -16385, 16384, "0110"},
      // Down without Q: the Q pins are free and their indicators stay "0".
      {"507", "xx0-", "100001", 0x7FFE, 16384, 0x7FFE, "0001"},
      {"507", "xx1-", "100001", 0x7FFE, -16384, 0x7FFE, "0011"},
      {"507", "-01-", "100001", 0x7FFE, -16384, 0x7FFE, "0011"},
      {"507", "1-0-", "100001", 0x7FFE, 16384, 0x7FFE, "0001"},
      {"507", "010-", "077776", -32767, 16383, -32767, "0000"},
      // Up with Q: bit 0 fed from SB0 and SQ0, bit 15 leaves through SB15 and SQ15.
      {"607", "-0-0", "100001", 0x7FFE, 2, -4, "0010"},
      {"607", "-0-1", "100001", 0x7FFE, 3, -4, "0011"},
      {"607", "-1-0", "100001", 0x7FFE, 2, -3, "0110"},
      {"607", "-1-1", "100001", 0x7FFE, 3, -3, "0111"},
      {"607", "-1-0", "077776", -32767, -4, 3, "1100"},
      {"607", "-0-1", "077776", -32767, -3, 2, "1001"},
      // Up without Q.
      {"707", "xx-0", "100001", 0x7FFE, 2, 0x7FFE, "0010"},
      {"707", "xx-1", "100001", 0x7FFE, 3, 0x7FFE, "0011"},
      {"707", "-1-1", "100001", 0x7FFE, 3, 0x7FFE, "0011"},
      {"707", "0--0", "100001", 0x7FFE, 2, 0x7FFE, "0010"},
      {"707", "11-1", "077776", -32767, -3, -32767, "0001"},
  };
  for (const auto& c : cases) {
    // "02010" is RB 02, RA 01 and OE 0; the "0" after the pins is CI. Columns are fixed, so the
    // order of the pieces matters.
    const std::string row =
        std::string(c.instr) + "02010" + std::string(c.pins) + "0" + std::string(c.D);
    SCOPED_TRACE(row + " Q=" + std::to_string(c.Q_before));
    // A pin string one character short would shift CI and D by a column and test another
    // instruction. The assertion ends the whole test instead of going on with a misread row.
    ASSERT_EQ(row.size(), 19u);
    MachineState state;
    state.R.fill(7);
    state.Q = c.Q_before;
    // All indicators start at '1', so those of the Q pins must be actively put back to '0' by the
    // shifts that leave Q alone.
    state.SQ15 = state.SQ0 = state.SB15 = state.SB0 = '1';
    // Copied before execution with only R2 changed; comparing the whole array then also catches a
    // write to a wrong register.
    std::array<std::int16_t, kRegisterCount> registers = state.R;
    registers[2] = c.B_after;
    execute_microinstruction(state, row_from_text(row));
    EXPECT_EQ(state.R, registers);
    EXPECT_EQ(state.Q, c.Q_after);
    EXPECT_EQ(state.y_text, c.D);  // Y shows F unshifted
    EXPECT_EQ(pins(state), c.sq15_sq0_sb15_sb0);
  }
}

// Y text for every OE content: only "0" enables the output; the Y value is kept either way.
TEST(Vs1WriteDestination, OnlyOeZeroPutsTheValueOnY) {
  // OE is a string because the contents tried include an empty one and "00", which a one-column
  // field of a row could not carry.
  const struct {
    std::string OE;
    std::string_view y_text;
  } cases[] = {{"0", "000144"}, {"1", "zzzzzz"}, {"x", "zzzzzz"}, {"-", "zzzzzz"},
               {".", "zzzzzz"}, {"", "zzzzzz"},  {"00", "zzzzzz"}};
  for (const std::string_view instr : {"107", "207", "507"}) {
    for (const auto& c : cases) {
      // D is octal 144, that is 100, and both addresses are R3. OE is overwritten on the next
      // line, so the "0" in the text only holds its column.
      Microinstruction m = row_from_text(std::string(instr) + "03030xx0-0000144");
      m.OE = c.OE;
      MachineState state;
      // Destination 2 puts register A on Y instead of F. With R3 already equal to D, all three
      // destinations give 100 and one expected value serves them.
      state.R[3] = 100;
      // Neither of the expected texts, so a row that leaves y_text untouched fails in both the
      // enabled and the disabled case.
      state.y_text = "000000";
      execute_microinstruction(state, m);
      EXPECT_EQ(state.y_value, 100) << instr << " OE \"" << c.OE << '"';
      EXPECT_EQ(state.y_text, c.y_text) << instr << " OE \"" << c.OE << '"';
    }
  }
}

// Three rows in a run: the second sets CO and OVR, the logic function of the third clears them.
TEST(Vs1RunMicroprogram, LogicFunctionAfterAnArithmeticOneClearsCarryAndOverflow) {
  Microprogram program;
  clear_microprogram(program);
  program.table.row(1) = row_from_text("30701xx0xxxx0100000");  // R1 := -32768
  // Source 5 takes D and A: -1 + -32768 wraps to 32767 with carry and overflow, which the first
  // run checks before the third row is added.
  program.table.row(2) = row_from_text("3050201xxxxx0177777");  // R2 := -1 + R1: CO, OVR
  program.table.row(3) = row_from_text("3350301xxxxxx000001");  // R3 := 1 OR R1
  MachineState state;
  program.program_length = 2;
  run_microprogram(state, program);
  EXPECT_EQ(state.R[2], 32767);
  EXPECT_EQ(flags(state), "1100");
  // The second run starts over from row 1, so rows 1 and 2 set the flags again and the OR meets
  // them at "11". 1 OR 0x8000 is 0x8001, -32767, which leaves only F15 set.
  program.program_length = 3;
  run_microprogram(state, program);
  EXPECT_EQ(state.R[3], -32767);
  EXPECT_EQ(flags(state), "0010");
  EXPECT_EQ(state.y_text, "zzzzzz");  // OE x on the last row
}

// The last digit of Instr picks the pair. Each register holds 100 plus its number and Q and D have
// values of their own, so a mixed-up operand cannot pass by chance.
TEST(Vs1SelectOperands, FollowsTheSourceCode) {
  MachineState state;
  for (int i = 0; i < kRegisterCount; ++i) state.R[i] = static_cast<std::int16_t>(100 + i);
  state.Q = 7;
  const std::int16_t A = 103, B = 110, D = -5, Q = 7;
  const struct {
    char source;
    std::int16_t R, S;
  } cases[] = {
      {'0', A, Q}, {'1', A, B}, {'2', 0, Q}, {'3', 0, B},
      {'4', 0, A}, {'5', D, A}, {'6', D, Q}, {'7', D, 0},
  };
  for (const auto& c : cases) {
    // Addresses are octal: "12" is register 10, hence B = 110. D "177773" is 0xFFFB, that is -5.
    Microinstruction m{
        .Instr = std::string{'3', '0', c.source}, .RB = "12", .RA = "03", .D = "177773"};
    const Operands operands = select_operands(state, m);
    EXPECT_EQ(operands.R, c.R) << c.source;
    EXPECT_EQ(operands.S, c.S) << c.source;
  }
}

// One indicator repeats the bit fed in and the other shows the bit that left; the direction
// decides which is which. Down, -1 with "0" becomes 0x7FFF with "01"; up, 0x8001 with "1" becomes
// 3 with "11".
TEST(Vs1ShiftWord, FeedsThePinValueInAndReportsTheBitThatLeaves) {
  using enum ShiftDirection;
  const struct {
    std::int16_t word;
    // Only the field at the end where a bit enters counts: msb for down, lsb for up. The defaults
    // differ: an unexpected text such as "x" feeds a 1 going down but a 0 going up.
    std::string_view msb_field, lsb_field;
    ShiftDirection direction;
    std::int16_t result;
    std::string_view msb_lsb_indicators;
  } cases[] = {
      {1, "1", "-", down, -32768, "11"},
      {-2, "0", "-", down, 0x7FFF, "00"},  // zero-filled, not sign-extended
      {-1, "0", "-", down, 0x7FFF, "01"},
      {0x0002, "x", "-", down, -32767, "10"},  // anything but "0" feeds a 1 in
      {-32768, "-", "0", up, 0, "10"},
      {-32767, "-", "1", up, 3, "11"},
      {0x4000, "-", "x", up, -32768, "00"},  // anything but "1" feeds a 0 in
      {0x7FFF, "-", "-", up, -2, "00"},
  };
  for (const auto& c : cases) {
    // '?' is no valid indicator, so an output that shift_word fails to set shows up in the
    // comparison.
    char msb = '?', lsb = '?';
    EXPECT_EQ(shift_word(c.word, c.msb_field, c.lsb_field, c.direction, msb, lsb), c.result)
        << c.word;
    EXPECT_EQ(std::string({msb, lsb}), c.msb_lsb_indicators) << c.word;
  }
}

// Rows "d07" with CI 0 add D + 0 + 0, so D is the ALU result F. Registers hold 1000 + i.
TEST(Vs1WriteDestination, StoresFByTheDestinationCode) {
  // In "2 with A = B shows F", Y shows 10 and not the old 1004, so A must be read for Y after B
  // has been written. With different addresses Y shows A, 1005, octal 001755. For destinations 4
  // to 7, Y shows F as it was before the shift.
  const struct {
    std::string_view name;
    std::string_view row;  // Instr RB RA OE SQ15 SQ0 SB15 SB0 CI D
    std::int16_t Q_before;
    // For destinations 0 and 1, B_after is the starting value 1004, which checks that B is not
    // written.
    std::int16_t B_after, Q_after, y_value;
    std::string_view y_text, sq15_sq0_sb15_sb0;
  } cases[] = {
      {"0 writes Q", "00704050xxxx0000012", 9, 1004, 10, 10, "000012", "0000"},
      {"1 writes only Y", "10704050xxxx0000012", 9, 1004, 9, 10, "000012", "0000"},
      {"2 shows A on Y", "20704050xxxx0000012", 9, 10, 9, 1005, "001755", "0000"},
      {"2 with A = B shows F", "20704040xxxx0000012", 9, 10, 9, 10, "000012", "0000"},
      {"3 writes B", "30717050xxxx0177777", 9, -1, 9, -1, "177777", "0000"},
      {"4 shifts B and Q down", "407040500-1-0000001", 3, -32768, 1, 1, "000001", "0111"},
      {"4 feeds zeros", "407040501-0-0000002", 2, 1, -32767, 2, "000002", "1000"},
      {"5 leaves Q", "50704050xx0-0000003", 3, 1, 3, 3, "000003", "0001"},
      {"6 shifts B and Q up", "60704050-0-10100001", -32768, 3, 0, -32767, "100001", "1011"},
      {"7 leaves Q", "70704050xx-00040000", 3, -32768, 3, 16384, "040000", "0000"},
      {"OE x disables Y", "3070405xxxxx0000012", 9, 10, 9, 10, "zzzzzz", "0000"},
      {"OE 1 disables Y", "60704051-0-00000012", 9, 20, 18, 10, "zzzzzz", "0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.row.size(), 19u);
    const Microinstruction m = row_from_text(c.row);
    MachineState state;
    for (int i = 0; i < kRegisterCount; ++i) state.R[i] = static_cast<std::int16_t>(1000 + i);
    state.Q = c.Q_before;
    state.SQ15 = state.SQ0 = state.SB15 = state.SB0 = '1';
    MachineState expected = state;
    // Dereferencing needs a valid address; the rows here use only 04 and 17, the latter being
    // register 15.
    expected.R[*register_index(m.RB)] = c.B_after;
    execute_microinstruction(state, m);
    EXPECT_EQ(state.R, expected.R);
    EXPECT_EQ(state.Q, c.Q_after);
    EXPECT_EQ(state.y_value, c.y_value);
    EXPECT_EQ(state.y_text, c.y_text);
    EXPECT_EQ(pins(state), c.sq15_sq0_sb15_sb0);
  }
}

// 5 + 0 + 1 = 6: source 7 gives D and 0, and CI is "1". All four flags start at '1' and have to be
// cleared.
TEST(Vs1ExecuteMicroinstruction, AddsDataAndCarryIntoARegister) {
  MachineState state;
  state.CO = state.OVR = state.Z = state.F15 = '1';
  execute_microinstruction(state, row_from_text("30701xx0xxxx1000005"));
  EXPECT_EQ(state.R[1], 6);
  EXPECT_EQ(flags(state), "0000");
  EXPECT_EQ(state.y_text, "000006");
}

// Rows that error control rejects: every address outside the sixteen stands for R0 here.
TEST(Vs1ExecuteMicroinstruction, AnyRowStaysInsideTheRegisterFile) {
  // Missing, short and non-digit fields, addresses past the end ("20" is 16 in octal) and bytes
  // above 0x7F. The explicit length keeps the two NUL characters; without it the RB string would
  // be empty.
  const Microinstruction rows[] = {
      {},
      row_from_text(""),
      row_from_text("3x"),
      {.Instr = "3x1", .RB = "xx", .RA = "99", .D = "xxxxxx"},
      {.Instr = "709", .RB = "1", .RA = "2", .CI = "7", .D = "777777"},
      {.Instr = "A\xFF", .RB = std::string("\0\0", 2), .RA = "\x80\x7F", .D = "-"},
      {.Instr = "277", .RB = "20", .RA = "-1", .D = "12345"},
  };
  for (const Microinstruction& m : rows) {
    MachineState state;
    state.R.fill(-32768);
    state.Q = -32768;
    execute_microinstruction(state, m);
    for (int i = 1; i < kRegisterCount; ++i) EXPECT_EQ(state.R[i], -32768) << m.Instr << " R" << i;
    EXPECT_EQ(state.y_text.size(), 6u);
  }
}

// Both rows carry the same pin texts and run on one state, so the second must wipe the indicators
// the first left. F = -1 shifted up loses a 1 and takes in a 1, while the cleared Q loses a 0 and
// takes in a 1: "0111".
TEST(Vs1ExecuteMicroinstruction, ResetsThePinIndicatorsOfRowsThatDoNotShift) {
  MachineState state;
  execute_microinstruction(state, row_from_text("60700xx0-1-10177777"));
  EXPECT_EQ(pins(state), "0111");
  execute_microinstruction(state, row_from_text("30700xx0-1-10177777"));
  EXPECT_EQ(pins(state), "0000");
}

TEST(Vs1ResetMachine, ClearsRegistersQAndCarryFlagsOnly) {
  MachineState state;
  state.R.fill(5);
  state.Q = 6;
  state.y_value = 7;
  state.y_text = "000007";
  state.CO = state.OVR = state.F15 = state.Z = '1';
  state.SQ15 = state.SQ0 = state.SB15 = state.SB0 = '1';
  reset_machine(state);
  // A default state supplies the cleared registers, Q, CO and OVR; the lines below restore what a
  // reset must leave alone. y_text is not among them: it stays at its default here, unlike the
  // "000007" given to state.
  MachineState expected;
  expected.y_value = 7;
  expected.F15 = expected.Z = '1';
  expected.SQ15 = expected.SQ0 = expected.SB15 = expected.SB0 = '1';
  EXPECT_EQ(state, expected);
}

// Row 3 depends on the two before it: R1 = 5, then R2 = 5 + 0 + 1 = 6, then Q = 5 + 6 = 11, shown
// on Y as octal 000013.
TEST(Vs1RunMicroprogram, ExecutesRowsOneToProgramLengthFromAResetMachine) {
  Microprogram program;
  clear_microprogram(program);
  program.table.row(1) = row_from_text("30701xxxxxxx0000005");  // R1 := 5
  program.table.row(2) = row_from_text("3010201xxxxx1xxxxxx");  // R2 := R1 + R2 + 1
  program.table.row(3) = row_from_text("00102010xxxx0xxxxxx");  // Q := R1 + R2
  program.table.row(4) = row_from_text("30703xxxxxxx0000005");  // beyond the length
  program.program_length = 3;

  MachineState state;
  // Leftovers that would spoil the sums: without the reset at the start of the run, R2 would end
  // as 106 and Q as 111.
  state.R.fill(100);
  state.Q = 100;
  state.CO = '1';
  run_microprogram(state, program);
  EXPECT_EQ(state.R[1], 5);
  EXPECT_EQ(state.R[2], 6);
  EXPECT_EQ(state.Q, 11);
  // Proves two things at once: the old 100 was cleared, and row 4, past program_length, did not
  // put 5 here.
  EXPECT_EQ(state.R[3], 0);
  EXPECT_EQ(state.y_text, "000013");
  EXPECT_EQ(state.CO, '0');
}

}  // namespace
}  // namespace vs1emu
