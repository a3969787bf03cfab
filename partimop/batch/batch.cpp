/*
 * Does the work of the screens from a file: run_batch gives the options and run to the shared
 * command line code, and run reads array M with type_array, partitions it and writes one kind of
 * output. PartimopState carries the array, the conflicts and the subsets from step to step. The
 * subset table also holds cursors that move as members are read, so they are reset before the
 * members are listed. A refusal at any step ends the run before anything is printed.
 */
#include "partimop/batch/batch.hpp"

#include <optional>
#include <string_view>

#include "commandline/commandline.hpp"
#include "partimop/core/best_widths.hpp"
#include "partimop/core/codes.hpp"
#include "partimop/core/partition.hpp"
#include "partimop/core/pictures.hpp"
#include "partimop/screens/array_input.hpp"
#include "partimop/screens/array_listing.hpp"
#include "partimop/screens/partition_window.hpp"
#include "partimop/screens/results.hpp"
#include "pictures/picture_option.hpp"

namespace partimop {
namespace {

namespace cl = commandline;

inline constexpr std::string_view kUsage =
    R"(Usage: partimop                       the program's screens
       partimop [--csv | --best | --dot | --svg] [--cp866] FILE
       partimop -h | --help | --version

FILE holds what is typed at item M, in the order the program asks for it: the
answer to "Матриця сумiсностi S Y/N -?" (Y the compatibility form, N the inverse
one), then the rows of array M ("0 18": row 0 holds the number of
micro-operations; "9 7 8": y9 with y7 and y8), then a line with "@". Lines after
it are not read. The micro-operations are split into subsets as item R does, and
LM and LR are written as the printer gets them.

--best writes after LR the total width of the fields of the partition and the
least total width over all partitions into subsets without a conflict inside:
exact for up to 20 micro-operations, a lower bound (said so) for more. --dot
writes the picture instead: the micro-operations, an edge between two that must
not share a field, and each subset in its own colour with its field's name and
width; --svg the same picture as SVG.

A line the input refuses: the program's message with the line's number, exit
status 1.
)";

// The texts here are in CP866, as the listings are, and both leave as UTF-8 unless --cp866 is
// given.
inline constexpr std::string_view kNoForm =
    "перший рядок - вiдповiдь Y (матриця сумiсностi) або N (iнверсна)"_cp866;
inline constexpr std::string_view kNoEnd = "введення не закiнчено символом \"@\""_cp866;
inline constexpr std::size_t kLineLimit = 255;  // as a typed line of item M
// What is read of the file at the most: the form, a row for every micro-operation and the "@"
// line. A longer file ends there.
inline constexpr std::size_t kFileBudget = platform::text_budget(kMaxOperations + 2, kLineLimit);

// Item M on the lines of the file: the form, then the rows up to "@" and its checks.
std::optional<cl::Refusal> type_array(cl::TypedLines& lines, PartimopState& state) {
  const std::optional<std::string> answer = lines.next(kLineLimit);
  // form is a view into answer, so answer must stay alive while form is used. An empty file gives
  // an empty form, which is refused below.
  const std::string_view form = answer ? cl::trimmed(*answer) : std::string_view{};
  // The number 0 stands for no line: the message for an empty file then names only the file.
  if (form != "Y" && form != "y" && form != "N" && form != "n")
    return cl::Refusal{answer ? lines.number() : 0, std::string(kNoForm)};
  // Clears the state and sets the form before the first row is stored.
  clear_arrays(state, form == "Y" || form == "y" ? InputForm::compatibility : InputForm::inverse);
  for (;;) {
    const std::optional<std::string> line = lines.next(kLineLimit);
    if (!line) return cl::Refusal{0, std::string(kNoEnd)};
    if (store_row_line(state.m, *line) != LineKind::finish) continue;
    const RowCheck check = check_rows(state.m);
    // An array without a count is let through as well and goes on to the partition.
    if (check.kind == RowCheck::passed || check.kind == RowCheck::no_count) return std::nullopt;
    return cl::Refusal{lines.number(), std::string(cl::trimmed(check_message(check)))};
  }
}

inline constexpr std::string_view kMethodTotal = "Сумарна ширина полiв (метод): "_cp866;
inline constexpr std::string_view kExactTotal = "Найменша сумарна ширина полiв: "_cp866;
inline constexpr std::string_view kExactNote = " (точний перебiр)"_cp866;
inline constexpr std::string_view kBoundTotal = "Нижня межа сумарноi ширини полiв: "_cp866;
inline constexpr std::string_view kBoundNote = " (оцiнка: мiкрооперацiй бiльше 20)"_cp866;

// The lines of --best after the listings.
std::vector<std::string> best_lines(const PartimopState& state) {
  // A field of n members needs codes for n + 1 values, NOP being one. {y1, y2} {y3, y4} takes 2 +
  // 2 = 4 bits, {y1} {y2, y3, y4} takes 1 + 2 = 3.
  const int method = total_width(state.subsets);
  const BestWidths best = best_widths(state.m.n(), state.conflicts, method);
  // Label and note hang on the same flag, so a lower bound is never shown as an exact least width.
  return {std::string(kMethodTotal) + std::to_string(method),
          std::string(best.exact ? kExactTotal : kBoundTotal) + std::to_string(best.total) +
              std::string(best.exact ? kExactNote : kBoundNote)};
}

int run(const cl::Arguments& arguments, cl::Output& output) {
  // These options each choose what is written, so two of them together are an error. --cp866 is
  // not among them because it only changes the encoding.
  const cl::ModeChoice mode = cl::chosen_mode(
      arguments, {"--csv", "--best", pictures::kDotOption.name, pictures::kSvgOption.name}, true);
  if (!mode.error.empty()) return cl::usage_error("partimop", mode.error);
  std::optional<cl::TypedLines> lines = cl::open_one_file("partimop", arguments, kFileBudget);
  // The message has been given by then; only the status is left to return.
  if (!lines) return cl::kUsageError;
  // There is a first file because open_one_file has succeeded.
  const std::string& file = arguments.files.front();

  PartimopState state;
  if (const std::optional<cl::Refusal> refusal = type_array(*lines, state))
    return cl::refuse("partimop", file, *refusal);
  // No single line is to blame when the partition fails, hence the 0.
  if (!partition(state.m, state.form, state.conflicts, state.subsets))
    return cl::refuse("partimop", file, 0, kPartitionFailure);
  if (arguments.has("--csv")) {
    output.lines(code_csv_lines(state));
    return cl::kDone;
  }
  if (pictures::wants_picture(arguments))
    return pictures::write_picture("partimop", arguments,
                                   partition_dot(state.m.n(), state.conflicts, state.subsets));
  output.lines(array_m_printout(state));
  // The listing LR must start from the first member of every subset.
  reset_cursors(state.subsets);
  output.lines(results_printout(state));
  if (arguments.has("--best")) output.lines(best_lines(state));
  return cl::kDone;
}

}  // namespace

// Takes the state by non-const reference because reading the members moves the cursors. The reset
// at the start lets it be called again with the same result.
std::vector<std::string> code_csv_lines(PartimopState& state) {
  SubsetTable& subsets = state.subsets;
  std::vector<std::string> lines{"field,member,code"};
  reset_cursors(subsets);
  for (int s = 1; s <= subsets.k; ++s) {
    const std::string field = "Y" + std::to_string(s);
    // Code 0 is NOP in every field, so members start at 1: a field with only y17 gives "Y4,NOP,0"
    // and "Y4,y17,1".
    lines.push_back(field + ",NOP," + code_text(subsets, s, 0));
    for (int c = 1; c <= subsets.size(s); ++c) {
      // Each call moves the cursor on, so it is made once for each code; 0 means no member is
      // left.
      const int member = next_member(subsets, state.m.n(), s);
      if (member == 0) break;
      lines.push_back(field + "," + operation_name(member) + "," + code_text(subsets, s, c));
    }
  }
  return lines;
}

// A new output mode must be added here and to the list in run, which keeps the modes apart.
int run_batch(int argc, const char* const* argv) {
  return cl::run_batch(
      argc, argv,
      {"partimop",
       kUsage,
       {{"--csv", false, "",
         "the field codes instead: field,member,code (NOP the code 0 of every field)"},
        {"--best", false, "", "after LR, the total field width beside the least one"},
        pictures::kDotOption,
        pictures::kSvgOption},
       run,
       "the array was refused"});
}

}  // namespace partimop
