/*
 * Runs a microprogram table row by row on one SequencerState that is changed in place.
 * run_sequencer validates the table, then alternates execute_row, which gives Y, with find_row,
 * which turns Y into the next row. execute_row sets µPC before execute_instruction, because the
 * instructions take their fall-through address from it. Inside an instruction the order of test,
 * counter and stack calls matters, since each sees what the earlier ones left in the state. An
 * error does not stop its row; run_sequencer looks at state.error after the row has finished.
 */
#include "vu4emu/core/engine.hpp"

#include <array>

namespace vu4emu {
namespace {

using E = SequencerError;

constexpr int digit_value(char c) {
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// A short text is filled with zeros on the right and characters past the fourth are dropped: "12"
// gives 1, 2, 0, 0.
std::array<int, 4> digits_of(std::string_view text) {
  std::array<int, 4> d{};
  for (std::size_t j = 0; j < d.size() && j < text.size(); ++j) d[j] = digit_value(text[j]);
  return d;
}

std::string text_of(const std::array<int, 4>& d) {
  std::string text(4, '0');
  for (std::size_t j = 0; j < d.size(); ++j) text[j] = static_cast<char>('0' + d[j]);
  return text;
}

// The sub-steps of one row: each reads and changes the state as the sequencer does; an error of a
// sub-step replaces that of an earlier one.
struct Step {
  const SequencerRow& row;
  SequencerState& s;

  // R-op(Hold): counter_op(Hold, P, /RLD).
  void hold() { counter_op(s, CounterOp::hold, row.P, row.RLD); }
  void decrement() { counter_op(s, CounterOp::decrement, row.P, row.RLD); }
  // The condition test; on an error alfa keeps its earlier value.
  bool test() {
    const Condition c = evaluate_condition(row.CCE, row.COM, row.X, row.LC);
    if (c.error != E::none)
      s.error = c.error;
    else
      s.alfa = c.alfa;
    return s.alfa == 1;
  }
  // The return address: Adr + 1 whatever CI is.
  std::string ret() {
    // For a row at 7777 this sets the overflow error and gives back 7777 itself.
    std::string a = row.Adr;
    octal_increment(a, s.error);
    return a;
  }
  void push(std::string_view value) { stack_op(s, StackOp::push, value); }
  std::string pop() { return stack_op(s, StackOp::pop); }
  std::string top() { return stack_op(s, StackOp::read); }
  bool r_is_zero() const { return s.r == kZeroAddress; }
};

// The instruction of code on the step; gives Y.
std::string execute_instruction(int code, Step& t) {
  SequencerState& s = t.s;
  const SequencerRow& row = t.row;
  switch (code) {
    case 0: {  // JZ
      // Only the pointer and the flag are reset; the old entry texts stay until a push overwrites
      // them.
      s.sp = 0;
      s.fl = 1;
      t.hold();
      return std::string(kZeroAddress);
    }
    case 1: {  // CJS
      t.hold();
      const bool pass = t.test();
      // Worked out before the result is used, so a row at 7777 raises the overflow even when the
      // test fails.
      const std::string ret = t.ret();
      if (!pass) return s.upc;
      t.push(ret);
      return row.P;
    }
    case 2:  // JMAP
      // D is M here, not P: with /RLD 0 the counter takes the address jumped to.
      counter_op(s, CounterOp::hold, row.M, row.RLD);
      return row.M;
    case 3:  // CJP
      t.hold();
      return t.test() ? row.P : s.upc;
    case 4: {  // PUSH
      const std::string y = s.upc;
      t.push(t.ret());
      if (t.test())
        counter_op(s, CounterOp::load, row.P, row.RLD);
      else
        t.hold();
      return y;
    }
    case 5:    // JSRP
    case 7: {  // JRP
      if (code == 5) t.push(t.ret());
      // R must be read before hold(), which loads P when /RLD is 0. With R 0005, P 0020 and /RLD
      // 0, a failed test goes to 0005 and leaves 0020 in R.
      const std::string y = t.test() ? row.P : s.r;
      t.hold();
      return y;
    }
    case 6:  // CJV
      counter_op(s, CounterOp::hold, row.V, row.RLD);
      return t.test() ? row.V : s.upc;
    case 8: {  // RFCT
      // R is checked before it steps: with /RLD 1, an R of 0002 repeats twice and falls through
      // the third time.
      if (!t.r_is_zero()) {
        t.decrement();
        return t.top();
      }
      t.pop();
      t.hold();
      return s.upc;
    }
    case 9:  // RPCT
      if (!t.r_is_zero()) {
        t.decrement();
        return row.P;
      }
      t.hold();
      return s.upc;
    case 10:  // CRTN
      t.hold();
      return t.test() ? t.pop() : s.upc;
    case 11:  // CJPP
      t.hold();
      if (!t.test()) return s.upc;
      t.pop();
      return row.P;
    case 12: {  // LDCT
      const std::string y = s.upc;
      counter_op(s, CounterOp::load, row.P, row.RLD);
      return y;
    }
    case 13:  // LOOP
      t.hold();
      if (!t.test()) return t.top();
      t.pop();
      return s.upc;
    case 15: {  // TWB
      // While R is not zero, a fail repeats from the top of the stack and keeps that entry, and a
      // pass falls through. At zero, a pass falls through and a fail goes to P. Each way out of
      // the loop frees the entry.
      const bool pass = t.test();
      if (!t.r_is_zero()) {
        t.decrement();
        if (!pass) return t.top();
        t.pop();
        return s.upc;
      }
      t.hold();
      const std::string y = pass ? s.upc : row.P;
      t.pop();
      return y;
    }
    case 14:  // CONT
    default:  // a code the validation rejects: carries on as CONT
      t.hold();
      return s.upc;
  }
}

}  // namespace

void octal_increment(std::string& text, SequencerError& error) {
  std::array<int, 4> d = digits_of(text);
  // From the right, each 7 becomes 0 and carries on: 0177 gives 0200. Success does not clear
  // error, so an earlier one survives.
  for (int j = 3; j >= 0; --j) {
    auto& digit = d[static_cast<std::size_t>(j)];
    if (digit < 7) {
      ++digit;
      text = text_of(d);
      return;
    }
    digit = 0;
  }
  error = E::address_overflow;
}

std::string octal_decrement(std::string_view text) {
  std::array<int, 4> d = digits_of(text);
  for (int j = 3; j >= 0; --j) {
    auto& digit = d[static_cast<std::size_t>(j)];
    if (digit != 0) {
      --digit;
      // The zeros passed on the way have borrowed and become 7: 0200 gives 0177.
      for (std::size_t k = static_cast<std::size_t>(j) + 1; k < d.size(); ++k) d[k] = 7;
      return text_of(d);
    }
  }
  return std::string(kZeroAddress);
}

void counter_op(SequencerState& state, CounterOp op, std::string_view d, std::string_view rld) {
  // An /RLD of 0 wins over the operation, so a decrement then loads D instead of counting.
  if (rld == "0" || op == CounterOp::load)
    state.r = d;
  else if (op == CounterOp::decrement && state.r != kZeroAddress)
    state.r = octal_decrement(state.r);
}

std::string stack_op(SequencerState& state, StackOp op, std::string_view value) {
  switch (op) {
    case StackOp::read:
      return state.sp == 0 ? std::string(kUndefinedAddress)
                           : state.stack[static_cast<std::size_t>(state.sp)];
    case StackOp::push:
      // fl is 0 exactly while sp is 5, which keeps the increment below inside the array.
      if (state.fl == 0) return std::string(value);
      ++state.sp;
      if (state.sp == kStackDepth) state.fl = 0;
      state.stack[static_cast<std::size_t>(state.sp)] = value;
      return std::string(value);
    case StackOp::pop:
    default: {
      state.fl = 1;
      if (state.sp == 0) return std::string(kUndefinedAddress);
      const std::string top = state.stack[static_cast<std::size_t>(state.sp)];
      --state.sp;
      return top;
    }
  }
}

Condition evaluate_condition(std::string_view cce, std::string_view com, std::string_view x,
                             std::string_view lc) {
  if (x == "x" && cce == "x" && com == "x") return {0, E::undefined_signals};
  if (cce == "x") return {0, E::undefined_cce};
  if (cce != "1" && com == "x") return {0, E::undefined_signals};
  if (cce != "1" && x == "x") return {0, E::undefined_signals};
  // From here on X and COM no longer matter, so either may be x in a row with CCE 1.
  if (cce == "1") return {1, E::none};
  char signal = '0';
  if (x == "7") {
    signal = '1';
  } else if (x.size() == 1 && x[0] >= '1' && x[0] <= '6') {
    // X counts the characters of LC from the left, starting at 1: X 3 on 001000 reads a 1, so COM
    // 1 passes and COM 0 fails.
    const auto position = static_cast<std::size_t>(x[0] - '1');
    signal = position < lc.size() ? lc[position] : '.';
    if (signal != '0' && signal != '1') return {0, E::bad_lc};
  } else if (x != "0") {
    return {0, E::undefined_signals};  // a select the validation rejects
  }
  return {com.size() == 1 && com[0] == signal ? 1 : 0, E::none};
}

bool tests_condition(int code) {
  switch (code) {
    case 0:
    case 2:
    case 8:
    case 9:
    case 12:
    case 14:
      return false;
    default:
      return true;
  }
}

std::string execute_row(const SequencerRow& row, SequencerState& state) {
  state.error = E::none;
  Step step{row, state};
  // What the previous row left in µPC is dropped here. With CI 1, a CONT at 0004 gives Y 0005 and
  // leaves µPC at 0006.
  state.upc = row.Adr;
  if (row.CI == "1") octal_increment(state.upc, state.error);
  const std::string y = execute_instruction(two_digit_number(row.Inst).value_or(14), step);
  // µPC follows the instruction's own address even when /OE keeps it out of state.y.
  state.upc = y;
  if (row.CI == "1") octal_increment(state.upc, state.error);
  state.y = row.OE == "1" ? std::string(kUndefinedAddress) : y;
  return state.y;
}

std::optional<int> find_row(const SequencerTable& table, std::string_view address, int count) {
  for (int r = 1; r <= count && r <= kRowCount; ++r)
    if (table.row(r).Adr == address) return r;
  return std::nullopt;
}

RunResult run_sequencer(const SequencerTable& table, NextAddressTrace& trace) {
  RunResult result;
  const Validation v = validate_table(table);
  if (v.error != E::none) {
    result.error = v.error;
    result.row = v.row;
    return result;
  }
  // Reset only after validation, so a rejected table leaves the caller's trace as it was.
  trace.reset();
  int row = 1;
  for (int k = 1;; ++k) {
    // Stored before the error check: the failing row's Y is in the trace and counted in filled.
    trace.entry(k) = execute_row(table.row(row), result.state);
    result.filled = k;
    if (result.state.error != E::none) {
      result.error = result.state.error;
      result.row = row;
      return result;
    }
    if (k == kStepLimit) return result;
    const std::optional<int> next = find_row(table, result.state.y, v.count);
    if (!next) return result;
    row = *next;
  }
}

}  // namespace vu4emu
