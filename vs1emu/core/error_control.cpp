/*
 * Checks a microprogram against an ordered table of rules and turns the outcome into a line of
 * text. check_microprogram counts the used rows, then passes rows from 1 up to that count to
 * check_row, which returns the state of the first rule that fails; the first failing row ends the
 * check. The order of the rules matters, since later ones rely on the form that earlier ones have
 * established.
 */
#include "vs1emu/core/error_control.hpp"

#include <algorithm>
#include <cassert>
#include <initializer_list>

namespace vs1emu {
namespace {

constexpr std::string_view kUnusedRegister = "xx";
constexpr std::string_view kUnusedData = "xxxxxx";
constexpr std::string_view kOutput = "-";

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> allowed) {
  return std::find(allowed.begin(), allowed.end(), text) != allowed.end();
}
bool is_code_in(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A row with the three codes of its Instr; the codes are read only once rule 1 has made sure
// that Instr is three octal digits.
struct Row {
  // A reference, so a Row must not outlive the microinstruction it was made from.
  const Microinstruction& m;
  int dest() const { return m.Instr[0] - '0'; }
  int func() const { return m.Instr[1] - '0'; }
  int src() const { return m.Instr[2] - '0'; }
  bool shifts_down() const { return is_code_in(dest(), {4, 5}); }
  bool shifts_up() const { return is_code_in(dest(), {6, 7}); }
};

bool is_malformed_address(std::string_view address) {
  return address != kUnusedRegister && !register_index(address).has_value();
}
bool is_malformed_pin(std::string_view pin) {
  return !is_one_of(pin, {"x", "1", "0", "-"});
}
// Six octal digits pass here even when the value needs more than 16 bits: "200000" is left to the
// rule for state 17.
bool is_malformed_data(std::string_view d) {
  return d != kUnusedData &&
         (d.size() != kUnusedData.size() || !std::all_of(d.begin(), d.end(), is_octal_digit));
}
// A shift pin that must be an output when the bit leaves through it and must feed a bit in
// ("0" or "1") when the bit enters through it.
bool pin_mismatch(std::string_view pin, bool bit_leaves, bool bit_enters) {
  // A leaving bit demands "-", an entering one refuses "-" and "x"; with neither, any pin text
  // passes.
  return (bit_leaves && pin != kOutput) || (bit_enters && is_one_of(pin, {"-", "x"}));
}

// state is an index into the messages, not a position in the table: 22 is tested between 10 and
// 11, so a row with CI "x", function code 0 to 2 and a malformed D reports 22.
struct Rule {
  int state;
  bool (*fails)(const Row&);
};

// In the order they are applied; the first that fails decides the state.
constexpr Rule kRules[] = {
    {2,
     [](const Row& r) {
       // This rule must stay at the top, because dest(), func() and src() index the three
       // characters without a check of their own.
       return r.m.Instr.size() != 3 ||
              !std::all_of(r.m.Instr.begin(), r.m.Instr.end(), is_octal_digit);
     }},
    {3, [](const Row& r) { return is_malformed_address(r.m.RB); }},
    {4, [](const Row& r) { return is_malformed_address(r.m.RA); }},
    {5,
     [](const Row& r) {
       return !is_one_of(r.m.OE, {"x", "1", "0"});
     }},
    {6, [](const Row& r) { return is_malformed_pin(r.m.SQ15); }},
    {7, [](const Row& r) { return is_malformed_pin(r.m.SQ0); }},
    {8, [](const Row& r) { return is_malformed_pin(r.m.SB15); }},
    {9, [](const Row& r) { return is_malformed_pin(r.m.SB0); }},
    {10,
     [](const Row& r) {
       return !is_one_of(r.m.CI, {"x", "1", "0"});
     }},
    {22, [](const Row& r) { return r.m.CI == "x" && r.func() <= 2; }},
    {11, [](const Row& r) { return is_malformed_data(r.m.D); }},
    {12, [](const Row& r) { return r.m.SQ15 == kOutput && r.m.SQ0 == kOutput; }},
    {13, [](const Row& r) { return r.m.SB15 == kOutput && r.m.SB0 == kOutput; }},
    {14,
     [](const Row& r) {
       // B is needed as the place to store a result for destination codes 2 to 7 and as an operand
       // for source codes 1 and 3.
       return r.m.RB == kUnusedRegister && (r.dest() >= 2 || is_code_in(r.src(), {1, 3}));
     }},
    {15,
     [](const Row& r) {
       return r.m.RA == kUnusedRegister && (is_code_in(r.src(), {0, 1, 4, 5}) || r.dest() == 2);
     }},
    {16, [](const Row& r) { return r.m.D == kUnusedData && r.src() >= 5; }},
    {17, [](const Row& r) { return r.m.D != kUnusedData && r.m.D[0] != '0' && r.m.D[0] != '1'; }},
    {18, [](const Row& r) { return pin_mismatch(r.m.SB0, r.shifts_down(), r.shifts_up()); }},
    {19, [](const Row& r) { return pin_mismatch(r.m.SB15, r.shifts_up(), r.shifts_down()); }},
    {20, [](const Row& r) { return pin_mismatch(r.m.SQ0, r.dest() == 4, r.dest() == 6); }},
    {21, [](const Row& r) { return pin_mismatch(r.m.SQ15, r.dest() == 6, r.dest() == 4); }},
};

}  // namespace

// Counts used rows wherever they stand. With only rows 1 and 3 used the count is 2, so the empty
// row 2 falls inside the checked range and its "..." fails with state 2. A table that passes
// therefore has its used rows at the top, without gaps.
int count_used_rows(const MicroprogramTable& table) {
  int used = 0;
  for (int n = 1; n <= kRowCount; ++n)
    if (!is_empty_row(table.row(n))) ++used;
  return used;
}

int check_row(const Microinstruction& m) {
  const Row row{m};
  for (const Rule& rule : kRules)
    if (rule.fails(row)) return rule.state;
  return kNoErrors;
}

CheckResult check_microprogram(Microprogram& program) {
  // Set before the early returns, so an empty table and a failing row both leave processing
  // refused.
  program.check_pending = true;
  program.program_length = count_used_rows(program.table);
  if (program.program_length == 0) return {kNoMicroprogram, 0};
  for (int n = 1; n <= program.program_length; ++n)
    if (const int state = check_row(program.table.row(n)); state != kNoErrors) return {state, n};
  program.check_pending = false;
  return {kNoErrors, 0};
}

std::string check_result_text(const CheckResult& result) {
  assert(result.state >= 0 && result.state < static_cast<int>(kCheckMessages.size()));
  std::string text(kCheckMessages[static_cast<std::size_t>(result.state)]);
  // For state 2 and row 7 the text ends in "7"; states 0 and 1 concern no row and get no number.
  if (result.state > kNoMicroprogram) text += std::to_string(result.row);
  return text;
}

}  // namespace vs1emu
