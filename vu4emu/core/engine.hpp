// The K1804VU4 microprogram sequencer, one row of the table at a time: the microprogram
// counter, the register/counter, the five-level stack with its pointer and full signal, the
// condition test, and the run that follows next addresses from row 1.
//
// Addresses are four-character texts. The engine never turns one into a number: it copies and
// compares texts and steps them digit by digit.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "vu4emu/core/table.hpp"
#include "vu4emu/core/validation.hpp"

namespace vu4emu {

inline constexpr int kStackDepth = 5;
inline constexpr int kStepLimit = 176;  // rows a run executes at the most
inline constexpr std::string_view kZeroAddress = "0000";

struct SequencerState {
  std::string upc = std::string(kZeroAddress);  // µPC, the microprogram counter ("РЛМК")
  std::string r = std::string(kZeroAddress);    // the register/counter ("РА/Л")
  std::array<std::string, kStackDepth + 1> stack = {"", "....", "....", "....", "....", "...."};
  int sp = 0;    // entries in use; the top of the stack is entry sp (1-based)
  int fl = 1;    // stack full, active low: 0 when five entries are in use
  int alfa = 0;  // result of the last condition test: 1 pass, 0 fail
  std::string y = std::string(kUndefinedAddress);  // next address of the last executed row
  SequencerError error = SequencerError::none;     // raised by the last executed row

  bool operator==(const SequencerState&) const = default;
};

// One step up of a four-character address. A character that is not a decimal digit counts as 0,
// a digit of 7 or more carries. Stepping past "7777" sets error 1 and leaves the text unchanged.
void octal_increment(std::string& text, SequencerError& error);

// One step down. An address that holds no octal digit to step down (as "xxxx") gives "0000".
std::string octal_decrement(std::string_view text);

enum class CounterOp { hold, load, decrement };  // "hr", "zg", "dc"

// One operation of the register/counter: an RLD of "0" or a Load takes D; a Decrement steps R
// down unless it is "0000"; otherwise R is kept.
void counter_op(SequencerState& state, CounterOp op, std::string_view d, std::string_view rld);

enum class StackOp { read, push, pop };  // "hr", "zg", "vt"

// One operation of the stack. Read gives the top entry ("...." when the stack is empty). Push
// puts value on top; on a full stack it is lost. Pop gives the top entry and frees it (its text
// stays); an empty stack gives "....". Push gives back value.
std::string stack_op(SequencerState& state, StackOp op, std::string_view value = {});

// The condition test on a row's CCE, COM, X and LC: 1 pass, 0 fail, or the error of the first
// check that fails.
struct Condition {
  int alfa = 0;
  SequencerError error = SequencerError::none;
  bool operator==(const Condition&) const = default;
};
Condition evaluate_condition(std::string_view cce, std::string_view com, std::string_view x,
                             std::string_view lc);

// True for the instructions that test the condition: CJS, CJP, PUSH, JSRP, CJV, JRP, CRTN,
// CJPP, LOOP and TWB. The others ignore X, CCE, COM and LC.
bool tests_condition(int code);

// Executes one row on the state: µPC, the instruction, µPC again, /OE. The row always runs to its
// end; state.error is the last error raised in it (none when it raised none). Returns Y.
std::string execute_row(const SequencerRow& row, SequencerState& state);

// The first row of 1 … count whose Adr equals address.
std::optional<int> find_row(const SequencerTable& table, std::string_view address, int count);

struct RunResult {
  SequencerError error = SequencerError::none;
  int row = 0;           // the row of the error
  int filled = 0;        // trace entries written
  SequencerState state;  // as the last executed row left it
};

// Validates the table, then executes from row 1, following each next address to the first row
// at that address, until no row has it or 176 rows have run. The trace gets the next address
// of every executed row.
RunResult run_sequencer(const SequencerTable& table, NextAddressTrace& trace);

}  // namespace vu4emu
