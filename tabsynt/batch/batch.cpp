/*
 * Runs the synthesis without screens: a file of typed input lines becomes listings, KISS2 text or
 * a picture. run_batch hands the option table and run to the shared command line, and run settles
 * the options before it opens the file. From there one SynthState carries everything: type_input
 * fills it, then the structural table is computed (the matrix mode has no such step), the states
 * are encoded and the listings are printed from it. Each step reads what the earlier ones left in
 * the state, so their order matters. A refusal at any step ends the run with its message.
 */
#include "tabsynt/batch/batch.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "commandline/commandline.hpp"
#include "menushell/quit_check.hpp"
#include "pictures/picture_option.hpp"
#include "platform/cp866.hpp"
#include "tabsynt/core/best_encoding.hpp"
#include "tabsynt/core/graph_input.hpp"
#include "tabsynt/core/pictures.hpp"
#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/core/transition_table.hpp"
#include "tabsynt/screens/encoding.hpp"
#include "tabsynt/screens/graph_input.hpp"
#include "tabsynt/screens/listings.hpp"
#include "tabsynt/screens/structural_table.hpp"

namespace tabsynt {
namespace {

namespace cl = commandline;
using platform::operator""_cp866;

inline constexpr std::string_view kUsage =
    R"(Usage: tabsynt                        the program's screens
       tabsynt --moore [--kiss2 | --best] [--cp866] FILE
       tabsynt --mealy [--kiss2 | --best] [--cp866] FILE
       tabsynt --moore | --mealy --dot | --svg [--scheme] [--cp866] FILE
       tabsynt --matrix [--best | --dot | --svg] [--cp866] FILE
       tabsynt -h | --help | --version

FILE holds the lines typed in the input modes, in the order the program asks for
them: the rows of array M (vertex, successor for x = 0 or 0, successor), a line
with "@", the rows of array UV (row, conditional vertex, condition), a line with
"@". Lines after the second "@" are not read. The scheme's structural table of
the Moore or Mealy automaton is built as RT builds it and its states are encoded
as RK does; the listings LM, LU, LT and LK follow as the printer gets them.

With --matrix, FILE holds the rows of the transition matrix as entry MP takes
them (row, source state, target state), then a line with "@"; the states are
encoded as RK does and LMP and LK follow as the printer gets them.

--best writes after the listings the least k that any encoding with distinct
codes of the same width reaches: found exactly for up to 8 states, a lower bound
(said so) for more. --dot writes the picture of the automaton instead of the
listings: its states with their codes, one edge per transition labelled with its
conditions; with --scheme the picture of the graph scheme (arrays M and UV).
--svg writes the same picture as SVG.

A line the input modes refuse, or a scheme that gives no table: the program's
message (with the line's number for a line), exit status 1.
)";

// Messages of a file that is not what the input modes take.
inline constexpr std::string_view kNoEnd = "ввод не закончен символом \"@\""_cp866;
// What is read of the file at the most: the rows of the largest input (the matrix) and its "@"
// line. A longer file ends there.
inline constexpr std::size_t kFileBudget =
    platform::text_budget(kMaxTransitions + 1, kInputLineRoom);

// One input mode on the next lines of the file, up to and with its "@" line and its checks.
std::optional<cl::Refusal> type_input(cl::TypedLines& lines, SynthState& s, InputKind kind) {
  begin_input(s, kind);
  int last_row = 0;
  // An entry of 0 means the row was not typed. A row typed twice keeps the later line.
  std::array<int, kMaxVertices + 1> typed_at{};  // the line each row was last typed on
  for (;;) {
    const std::optional<std::string> line = lines.next(kInputLineRoom);
    if (!line) return cl::Refusal{0, std::string(kNoEnd)};
    // Tested before take_line, so a line with a quit letter never reaches the state.
    if (menushell::has_quit_letter(*line))
      return cl::Refusal{lines.number(), std::string(cl::kQuitLetterLine)};
    int row = 0;
    switch (take_line(s, kind, *line, row)) {
      case LineOutcome::end_of_input: {
        const std::optional<int> bad_row = finish_input(s, kind, last_row);
        if (!bad_row) return std::nullopt;
        // The range test has to come first because it guards the index. A row outside the range,
        // or one never typed, is reported at the "@" line instead.
        const bool known = *bad_row >= 1 && *bad_row <= kMaxVertices &&
                           typed_at[static_cast<std::size_t>(*bad_row)] != 0;
        return cl::Refusal{known ? typed_at[static_cast<std::size_t>(*bad_row)] : lines.number(),
                           number_too_big_message(*bad_row, s.vertex_count)};
      }
      case LineOutcome::row_refused:
        return cl::Refusal{lines.number(), std::string(refused_row_message(kind))};
      case LineOutcome::taken:
        // This is the row typed last, not the largest: rows 5 and then 3 leave 3. A line that
        // yields row 0 changes nothing.
        if (row != 0) last_row = row;
        // A taken row above kMaxVertices still counts as the last row but has no entry in
        // typed_at.
        if (row >= 1 && row <= kMaxVertices)
          typed_at[static_cast<std::size_t>(row)] = lines.number();
        break;
    }
  }
}

void append(std::vector<std::string>& lines, const PrintedListing& listing) {
  lines.insert(lines.end(), listing.lines.begin(), listing.lines.end());
}

// The texts go in pairs, heading and note, around the number. The limit of 8 states is plain text
// here and in kUsage, so a change of the exact search's limit has to be made in both.
inline constexpr std::string_view kExactBest = "Наименьший k при той же ширине кода:"_cp866;
inline constexpr std::string_view kExactNote = " (точный перебор)"_cp866;
inline constexpr std::string_view kBoundBest = "Нижняя граница k при той же ширине кода:"_cp866;
inline constexpr std::string_view kBoundNote = " (оценка: состояний больше 8)"_cp866;

// The line of --best after the listings.
std::string best_line(const SynthState& s) {
  const BestEncoding best = best_encoding(s);
  return std::string(best.exact ? kExactBest : kBoundBest) + quality_number(best.k) +
         std::string(best.exact ? kExactNote : kBoundNote);
}

// The listings, or the picture or the best k as the command line asks.
int finish(const cl::Arguments& arguments, cl::Output& output, const SynthState& s,
           std::vector<std::string> printed) {
  // The picture replaces the listings: printed is dropped on this path.
  if (pictures::wants_picture(arguments))
    return pictures::write_picture("tabsynt", arguments, automaton_dot(s, true));
  if (arguments.has("--best")) printed.push_back(best_line(s));
  output.lines(printed);
  return cl::kDone;
}

// Entry MP, then RK: LMP and LK.
int run_matrix(const cl::Arguments& arguments, cl::TypedLines& lines, const std::string& file,
               cl::Output& output) {
  SynthState s;
  // Set before type_input, so begin_input and take_line already see the flag.
  s.matrix_entered = true;
  if (const std::optional<cl::Refusal> refusal = type_input(lines, s, InputKind::matrix))
    return cl::refuse("tabsynt", file, *refusal);
  if (!encode_states(s)) return cl::refuse("tabsynt", file, 0, empty_matrix_message());
  std::vector<std::string> printed;
  append(printed, printed_matrix(s));
  append(printed, printed_codes(s));
  return finish(arguments, output, s, std::move(printed));
}

int run(const cl::Arguments& arguments, cl::Output& output) {
  const cl::ModeChoice mode = cl::chosen_mode(arguments, {"--moore", "--mealy", "--matrix"});
  if (!mode.error.empty()) return cl::usage_error("tabsynt", mode.error);
  for (const std::string_view option : {"--kiss2", "--scheme"})
    if (const auto error = cl::misplaced_option(arguments, option, {"--moore", "--mealy"}))
      return cl::usage_error("tabsynt", *error);
  // These four outputs exclude one another. Giving none of them is allowed too and leaves the
  // plain listings.
  const cl::ModeChoice shown = cl::chosen_mode(
      arguments, {"--kiss2", "--best", pictures::kDotOption.name, pictures::kSvgOption.name}, true);
  if (!shown.error.empty()) return cl::usage_error("tabsynt", shown.error);
  if (const auto error = cl::misplaced_option(
          arguments, "--scheme", {pictures::kDotOption.name, pictures::kSvgOption.name}))
    return cl::usage_error("tabsynt", *error);
  const bool moore = mode.mode == "--moore";
  const bool matrix = mode.mode == "--matrix";
  std::optional<cl::TypedLines> lines = cl::open_one_file("tabsynt", arguments, kFileBudget);
  if (!lines) return cl::kUsageError;
  const std::string& file = arguments.files.front();
  if (matrix) return run_matrix(arguments, *lines, file, output);

  SynthState s;
  for (const InputKind kind : {InputKind::m, InputKind::uv})
    if (const std::optional<cl::Refusal> refusal = type_input(*lines, s, kind))
      return cl::refuse("tabsynt", file, *refusal);
  // The scheme's picture needs only the two arrays, so it is written even for a scheme that would
  // give no table.
  if (arguments.has("--scheme"))
    return pictures::write_picture("tabsynt", arguments, scheme_dot(s));

  const TableOutcome outcome =
      compute_structural_table(s, moore ? AutomatonKind::moore : AutomatonKind::mealy);
  // A fault ends the run. The two conditions after it are only reported, and the work goes on with
  // the table as it stands.
  if (outcome.fault) return cl::refuse("tabsynt", file, 0, fault_message(*outcome.fault));
  // What the screen shows beside the "OK" box of RT: on standard error, the listings go on.
  if (outcome.walk_stopped_state != 0)
    cl::diagnose("tabsynt", file, 0, walk_stopped_message(outcome.walk_stopped_state));
  if (outcome.rows_dropped) cl::diagnose("tabsynt", file, 0, too_many_transitions_message());

  // KISS2 names the states and does not use their codes, so it is written before encode_states.
  if (arguments.has("--kiss2")) {
    output.lines(kiss2_lines(s));
    return cl::kDone;
  }
  if (!encode_states(s)) return cl::refuse("tabsynt", file, 0, empty_matrix_message());
  std::vector<std::string> printed;
  append(printed, printed_array(s, InputKind::m));
  append(printed, printed_array(s, InputKind::uv));
  append(printed, printed_table(s));
  append(printed, printed_codes(s));
  return finish(arguments, output, s, std::move(printed));
}

}  // namespace

// Writes the header, one line per table row and the end mark. With three states, a row from state
// 1 to state 2 with conditions 1 and -1 gives "1-", the two state names and "010".
std::vector<std::string> kiss2_lines(const SynthState& s) {
  // The output count equals the state count because the outputs have one column per state. State 1
  // is the reset state.
  std::vector<std::string> lines = {
      ".i " + std::to_string(s.condition_count), ".o " + std::to_string(s.state_count),
      ".s " + std::to_string(s.state_count), ".p " + std::to_string(s.transition_count),
      ".r " + state_name(1)};
  // Table rows count from 1, so the last index is transition_count itself.
  for (int r = 1; r <= s.transition_count; ++r) {
    const TableRow& row = s.table_rows[static_cast<std::size_t>(r)];
    std::string conditions;
    // Columns 1 and 2 of a row hold the source and target states, so condition l stands in column
    // l + 2.
    for (int l = 1; l <= s.condition_count && l <= kMaxConditions; ++l) {
      const int v = row[static_cast<std::size_t>(l + 2)];
      // A negative value means the condition does not matter. Any other has to be a single digit
      // for the addition to give the right character.
      conditions += v < 0 ? '-' : static_cast<char>('0' + v);
    }
    std::string outputs(static_cast<std::size_t>(s.state_count), '0');
    // A target outside 1 to state_count leaves all zeros, as its index would fall outside the
    // string.
    if (row[2] >= 1 && row[2] <= s.state_count) outputs[static_cast<std::size_t>(row[2] - 1)] = '1';
    // Without conditions the field and its blank are both left out, and the line starts with the
    // source state.
    std::string line = conditions.empty() ? "" : conditions + " ";
    lines.push_back(line + state_name(row[1]) + " " + state_name(row[2]) + " " + outputs);
  }
  lines.emplace_back(".e");
  return lines;
}

// Only the options are declared here; which of them may stand together is decided in run. A new
// option therefore needs its entry here, its text in kUsage and its checks in run.
int run_batch(int argc, const char* const* argv) {
  return cl::run_batch(
      argc, argv,
      {"tabsynt",
       kUsage,
       {{"--moore", false, "", "the table of the Moore automaton"},
        {"--mealy", false, "", "the table of the Mealy automaton"},
        {"--matrix", false, "", "FILE holds a transition matrix"},
        {"--kiss2", false, "", "the structural table in KISS2 instead"},
        {"--best", false, "", "after the listings, the least k of the same code width"},
        {"--scheme", false, "", "with --dot or --svg, the picture of the graph scheme"},
        pictures::kDotOption,
        pictures::kSvgOption},
       run,
       "the scheme was refused"});
}

}  // namespace tabsynt
