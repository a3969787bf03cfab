/*
 * Reads a variant from a file as if it were typed into the program's screens, cuts its graph and
 * writes the report, a picture or METIS text. The run fills one CutState in a fixed order:
 * parameters first, since the matrix and the checks depend on the graph size, then the matrix,
 * then the cut, then the output for the chosen option. Input trouble takes two paths: a Refusal
 * ends the run at once, while a Note is kept with its line number, lets the run go on and only
 * turns the exit status to 1. The METIS line builders just read the state, and the partition
 * builder needs a cut made before it.
 */
#include "skival/batch/batch.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "commandline/commandline.hpp"
#include "menushell/quit_check.hpp"
#include "pictures/picture_option.hpp"
#include "platform/cp866.hpp"
#include "skival/core/adjacency.hpp"
#include "skival/core/best_cut.hpp"
#include "skival/core/cut.hpp"
#include "skival/core/metis_reference.hpp"
#include "skival/core/parameters.hpp"
#include "skival/core/pictures.hpp"
#include "skival/core/report.hpp"
#include "skival/screens/cut.hpp"
#include "skival/screens/matrix.hpp"
#include "skival/screens/parameters.hpp"

namespace skival {
namespace {

namespace cl = commandline;

inline constexpr std::string_view kUsage =
    R"(Usage: skival                         the program's screens
       skival [--metis | --partition | --best | --dot | --svg] [--cp866] FILE
       skival -h | --help | --version

FILE holds the lines typed in the input modes, in the order the program asks for
them: the vertex count, the forbidden vertices (an empty line for none), the cut
format, then the rows of the matrix D (row number, then column and value of each
non-zero element) up to a line with "@". Every question Y/N is answered Y. The
graph is cut as Run cuts it and the report is written as the printer gets it.

--best writes after the report the weight of the edges between the pieces of the
cut and the least weight over all partitions with the same piece sizes that keep
the forbidden vertices apart: exact up to 16 vertices; for more, the weight of
METIS's partition with the same target sizes, as a reference only. --dot writes
the picture of the graph and its pieces instead; --svg the same picture as SVG.

A line the input modes refuse: the program's message with the line's number,
exit status 1. A line whose message the screens show and then go on past (an odd
count of numbers in a row of D, more forbidden vertices than pieces, a last row
other than the vertex count): the message with the line's number, the data kept
as the screens keep them, the output as usual, exit status 1. A cut that could
not make a piece: the report, then the message, exit status 1.
)";

// What a file that ends too early lacks: the first input not given.
inline constexpr std::string_view kNoVertexCount =
    "ввод параметров не закончен: нет количества вершин"_cp866;
inline constexpr std::string_view kNoForbiddenLine =
    "ввод параметров не закончен: нет строки запрещенных вершин"_cp866;
inline constexpr std::string_view kNoCutFormat =
    "ввод параметров не закончен: нет формата разреза"_cp866;
inline constexpr std::string_view kNoEnd = "ввод матрицы D не закончен символом \"@\""_cp866;
inline constexpr std::size_t kLineRoom = 255;  // as a typed line of the input screens
// What is read of the file at the most: the three parameter lines, a row for every vertex and the
// "@" line. A longer file ends there.
inline constexpr std::size_t kFileBudget = platform::text_budget(kMaxVertices + 4, kLineRoom);

// The next typed line; a line with a quit letter refuses, and so does the end of the file, with
// the message for the input that is missing.
std::optional<cl::Refusal> next_line(cl::TypedLines& lines, std::string& line,
                                     std::string_view missing) {
  // The caller's line is changed only on success. A missing line is refused with number 0, which
  // prints no line number, because there is no line to point at.
  const std::optional<std::string> typed = lines.next(kLineRoom);
  if (!typed) return cl::Refusal{0, std::string(missing)};
  if (menushell::has_quit_letter(*typed))
    return cl::Refusal{lines.number(), std::string(cl::kQuitLetterLine)};
  line = *typed;
  return std::nullopt;
}

// Messages the screens show and then go on past, with the number of the line that gave each.
using Notes = std::vector<cl::Refusal>;

// The parameters as InputT takes them, every answer Y.
std::optional<cl::Refusal> type_parameters(cl::TypedLines& lines, CutState& s, Notes& notes) {
  std::string line;
  if (auto refusal = next_line(lines, line, kNoVertexCount)) return refusal;
  const int vertices = vertex_count_of(line);
  if (vertices > kMaxVertices) return cl::Refusal{lines.number(), std::string(kTooManyVertices)};
  // The size goes in first because the checks of the forbidden list and of the cut format below
  // both measure against it. The forbidden list is emptied here so that a blank second line leaves
  // none.
  set_graph_size(s, vertices);
  set_forbidden(s, {});
  if (auto refusal = next_line(lines, line, kNoForbiddenLine)) return refusal;
  if (line.find_first_not_of(' ') != std::string::npos) {
    const std::vector<int> forbidden = parse_forbidden_list(line);
    // Too many numbers and a wrong vertex get different messages: "1 2 3" for a graph of 2 is the
    // first case, "7" for a graph of 6 the second. Nothing is stored unless the list is accepted.
    switch (check_forbidden(forbidden, s.graph_size)) {
      case ForbiddenCheck::accepted:
        set_forbidden(s, forbidden);
        break;
      case ForbiddenCheck::more_than_vertices:
        return cl::Refusal{lines.number(), std::string(kTooManyForbidden)};
      case ForbiddenCheck::wrong_vertex:
        return cl::Refusal{lines.number(), std::string(kTypeAgain)};
    }
  }
  if (auto refusal = next_line(lines, line, kNoCutFormat)) return refusal;
  const std::vector<int> sizes = parse_cut_format(line);
  // For 6 vertices ( 2 , 2 , 2 ) fits, while ( 2 , 2 , 3 ), which adds up to 7, is refused.
  if (!format_fits(sizes, s.graph_size))
    return cl::Refusal{lines.number(), std::string(kTypeAgain)};
  // Stored before the comparison below, which needs the piece count: forbidden vertices 1 2 3 with
  // ( 3 , 3 ) are 3 against 2 pieces and give a note, not a refusal.
  set_cut_format(s, sizes);
  // InputT ends with the message; what it took stays, and the matrix comes next.
  if (s.forbidden_count > s.piece_count)
    notes.push_back({lines.number(), std::string(kForbiddenOverPieces)});
  return std::nullopt;
}

// The matrix as InputD takes it, up to the line with "@".
std::optional<cl::Refusal> type_matrix(cl::TypedLines& lines, CutState& s, Notes& notes) {
  clear_matrix(s);
  // The number of the row typed last, not a count of rows. Rows 1 and 2 of a graph of 6 end at 2
  // and give a note; row 1 typed twice and then 2 to 6 ends at 6 and gives none.
  int last_row_number = 0;
  for (;;) {
    std::string line;
    if (auto refusal = next_line(lines, line, kNoEnd)) return refusal;
    // An "@" anywhere in the line ends the matrix, and the rest of that line is not parsed.
    if (line.find('@') != std::string::npos) break;
    const RowLine parsed = parse_matrix_row(line);
    const RowOutcome outcome = store_matrix_row(s, parsed);
    if (outcome == RowOutcome::ignored) continue;
    // Set before the odd count is looked at, so a row with an odd count still counts as the last
    // one typed. Ignored lines leave the number as it was.
    last_row_number = parsed.row;
    // The row stays cleared and the input goes on.
    if (outcome == RowOutcome::odd_count) notes.push_back({lines.number(), std::string(kOddCount)});
  }
  // InputD ends with the message; the rows stay stored.
  if (last_row_number != s.graph_size)
    notes.push_back({lines.number(), rows_missing_message(s.graph_size)});
  return std::nullopt;
}

// These texts are CP866 like the report lines they follow; standard output becomes UTF-8 unless
// --cp866 is given.
inline constexpr std::string_view kMethodWeight = "Вес ребер между кусками (метод): "_cp866;
inline constexpr std::string_view kNoCut = "разрезание не получено"_cp866;
inline constexpr std::string_view kExactWeight =
    "Наименьший вес при тех же размерах кусков: "_cp866;
inline constexpr std::string_view kExactNote = " (точный перебор)"_cp866;
inline constexpr std::string_view kNoPartition = "Разбиения с теми же размерами кусков нет"_cp866;
inline constexpr std::string_view kMetisWeight =
    "Вес разбиения METIS с теми же размерами кусков: "_cp866;
inline constexpr std::string_view kMetisNote =
    " (для сравнения, не оптимум; запрещенные вершины METIS не учитывает)"_cp866;
inline constexpr std::string_view kNoMetis = "Разбиение METIS не получено"_cp866;

// The lines of --best after the report.
std::vector<std::string> best_lines(const CutState& s) {
  // Empty when the cut could not make its pieces; the weight is then replaced by a text, but the
  // least weight is still worked out below.
  const std::optional<Pieces> cut = complete_cut(s);
  std::vector<std::string> lines = {
      std::string(kMethodWeight) +
      (cut ? std::to_string(cut_weight(s, *cut)) : std::string(kNoCut))};
  if (s.graph_size <= kExactCutVertices) {
    // The search keeps the forbidden vertices apart, so it can come back empty: three forbidden
    // vertices cannot be spread over two pieces.
    const std::optional<BestCut> best = best_cut(s);
    lines.push_back(best ? std::string(kExactWeight) + std::to_string(best->weight) +
                               std::string(kExactNote)
                         : std::string(kNoPartition));
  } else {
    const std::optional<MetisCut> metis = metis_cut(s);
    lines.push_back(metis ? std::string(kMetisWeight) + std::to_string(metis->weight) +
                                std::string(kMetisNote)
                          : std::string(kNoMetis));
  }
  return lines;
}

int run(const cl::Arguments& arguments, cl::Output& output) {
  const cl::ModeChoice mode = cl::chosen_mode(
      arguments,
      {"--metis", "--partition", "--best", pictures::kDotOption.name, pictures::kSvgOption.name},
      true);
  if (!mode.error.empty()) return cl::usage_error("skival", mode.error);
  // The reason for a failure has already been printed by the call, so only the status is returned.
  // After success there is exactly one file, which makes front() below valid.
  std::optional<cl::TypedLines> lines = cl::open_one_file("skival", arguments, kFileBudget);
  if (!lines) return cl::kUsageError;
  const std::string& file = arguments.files.front();

  CutState s;
  Notes notes;
  std::optional<cl::Refusal> refusal = type_parameters(*lines, s, notes);
  if (!refusal) refusal = type_matrix(*lines, s, notes);
  // Notes are printed before a refusal, so a file refused at a later line still reports the
  // earlier ones, in line order.
  for (const cl::Refusal& note : notes) cl::diagnose("skival", file, note.line, note.message);
  if (refusal) return cl::refuse("skival", file, *refusal);
  // Carries the notes into the exit status of every successful output below.
  const int done = notes.empty() ? cl::kDone : cl::kRefused;
  // The export needs only the matrix, so it returns before the cut, and a format that cannot be
  // cut does not stop it.
  if (arguments.has("--metis")) {
    output.lines(metis_graph_lines(s));
    return done;
  }
  const CutOutcome outcome = run_cut(s);
  if (pictures::wants_picture(arguments)) {
    const int status = pictures::write_picture("skival", arguments, cut_dot(s));
    // A failure to write the picture keeps its own status; otherwise the notes decide.
    return status == cl::kDone ? done : status;
  }
  if (arguments.has("--partition")) {
    // Unlike the report, a failed cut writes no partition at all, only the message.
    if (outcome.failed) return cl::refuse("skival", file, 0, kCutFailed);
    output.lines(metis_partition_lines(s));
    return done;
  }
  for (const ReportLine& line : report_lines(s)) output.line(line.text);
  if (arguments.has("--best")) output.lines(best_lines(s));
  // The message comes after the report and the --best lines, so a failed cut still shows what was
  // made.
  return outcome.failed ? cl::refuse("skival", file, 0, kCutFailed) : done;
}

}  // namespace

// The first line is held empty until the edges are counted. Each edge appears in the lines of both
// its ends but is counted only where j > i, so the six-vertex example gives "6 7 001" with 14
// neighbour entries. A vertex without neighbours still gets its empty line, since the position of
// a line is what names its vertex.
std::vector<std::string> metis_graph_lines(const CutState& s) {
  std::vector<std::string> lines{""};
  int edges = 0;
  for (int i = 1; i <= s.graph_size; ++i) {
    std::string line;
    for (int j = 1; j <= s.graph_size; ++j) {
      const int w = edge_weight(s, i, j);
      if (w <= 0) continue;
      if (j > i) ++edges;
      line += (line.empty() ? "" : " ") + std::to_string(j) + " " + std::to_string(w);
    }
    lines.push_back(line);
  }
  lines.front() = std::to_string(s.graph_size) + " " + std::to_string(edges) + " 001";
  return lines;
}

// Piece numbers drop by one: pieces 3 2, 4 5 and 1 6 give 2 0 0 1 1 2 for vertices 1 to 6. A
// vertex in no piece keeps the initial "0" and so reads like one in the first piece; run asks for
// these lines only after a cut that did not fail.
std::vector<std::string> metis_partition_lines(const CutState& s) {
  std::vector<std::string> lines(static_cast<std::size_t>(s.graph_size), "0");
  const VertexTable piece = piece_of(s);
  for (int v = 1; v <= s.graph_size; ++v)
    if (piece[v] != 0) lines[static_cast<std::size_t>(v - 1)] = std::to_string(piece[v] - 1);
  return lines;
}

// The options listed here are the same five that run passes to chosen_mode as excluding each
// other; a new output mode has to be added in both places.
int run_batch(int argc, const char* const* argv) {
  return cl::run_batch(
      argc, argv,
      {"skival",
       kUsage,
       {{"--metis", false, "", "the graph in METIS's graph format instead (for gpmetis)"},
        {"--partition", false, "", "the pieces of the cut as a METIS partition file instead"},
        {"--best", false, "",
         "after the report, the weight between the pieces beside the least one"},
        pictures::kDotOption,
        pictures::kSvgOption},
       run,
       "the variant was refused or the cut failed"});
}

}  // namespace skival
