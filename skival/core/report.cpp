/*
 * Builds the printed report as a list of lines: parameters, matrix, vertex characteristics and
 * pieces. Report keeps a line counter beside the text and marks the line after which a new sheet
 * begins. Some lines are added without being counted, so the counter is not the length of the
 * list, and changing add to add_counted moves the sheet breaks.
 */
#include "skival/core/report.hpp"

#include <string_view>

#include "platform/cp866.hpp"
#include "skival/core/adjacency.hpp"
#include "skival/core/parameters.hpp"

namespace skival {

namespace {

using platform::operator""_cp866;

// The texts are CP866 bytes. Digits, blanks and punctuation added to them later are ASCII, which
// CP866 shares, so they can be joined directly.
inline constexpr std::string_view kHeading = "**** Параметры вашего варианта ****"_cp866;
inline constexpr std::string_view kVertices = " Кол-во вершин  : "_cp866;
inline constexpr std::string_view kForbidden = " ** Запрещ. верш. **   :    "_cp866;
inline constexpr std::string_view kPieces = " Кол-во Кусков        : "_cp866;
inline constexpr std::string_view kFormat = "** Формат   Разреза **   :   "_cp866;
inline constexpr std::string_view kMatrix = " Матрица  Смежности   D "_cp866;
inline constexpr std::string_view kResults = "     РЕЗУЛЬТАТЫ  РАЗРЕЗАНИЯ  ГРАФА "_cp866;
inline constexpr std::string_view kCharacteristics = "         б(ai)      m(ai)       "_cp866;
inline constexpr std::string_view kPiece = "Кусок "_cp866;
inline constexpr std::string_view kNotCut = "Граф не разрезан: выберите Run"_cp866;

// The lines with the counter that decides where a new sheet begins.
class Report {
 public:
  void add(std::string text) { lines_.push_back({std::move(text)}); }
  // Adds a line and counts it.
  void add_counted(std::string text) {
    add(std::move(text));
    count();
  }
  // The mark goes on the line added last, so a line has to be added before it is counted.
  void count() {
    ++counter_;
    if (counter_ % kLinesPerSheet == 0) lines_.back().new_sheet_after = true;
  }
  // Moves the counter without testing it: a multiple of kLinesPerSheet reached or passed here
  // starts no new sheet.
  void skip_count(int lines) { counter_ += lines; }
  // The parameter block counts as 6 whether or not it has the forbidden vertices' lines.
  void start_counting() { counter_ = 6; }
  // Moves the lines out, so it can be called only on a report given up with std::move.
  std::vector<ReportLine> lines() && { return std::move(lines_); }

 private:
  std::vector<ReportLine> lines_;
  int counter_ = 0;
};

void add_parameters(Report& report, const CutState& s) {
  const bool with_forbidden = s.forbidden_count > 0;
  if (with_forbidden) report.add("");
  report.add(std::string(kHeading));
  report.add(std::string(kVertices) + std::to_string(s.graph_size));
  if (with_forbidden) {
    std::string line(kForbidden);
    for (int i = 1; i <= s.forbidden_count && i <= kMaxForbidden; ++i)
      line += std::to_string(s.forbidden[i]) + " ";
    report.add(line);
  }
  report.add(std::string(kPieces) + std::to_string(s.piece_count));
  report.add(std::string(kFormat) + format_pairs(s));
  report.add("");
}

}  // namespace

std::vector<ReportLine> report_lines(const CutState& s) {
  Report report;
  add_parameters(report, s);
  report.start_counting();
  report.add(std::string(kMatrix));
  for (int i = 1; i <= s.graph_size; ++i) {
    std::string row;
    for (int j = 1; j <= s.graph_size; ++j) row += matrix_element(s.adjacency[i][j]);
    report.add_counted(row);
  }
  report.add_counted("");
  report.add_counted(std::string(kResults));
  report.add(std::string(kCharacteristics));
  report.add_counted("");
  for (int v = 1; v <= s.graph_size; ++v)
    report.add_counted(std::string(11, ' ') + std::to_string(s.degree[v]) + std::string(10, ' ') +
                       std::to_string(s.row_maximum[v]));
  report.add("");
  report.add("");
  // Stands for the two blank lines above. With 5 vertices the counter goes from 6 to 11 over the
  // matrix, to 14 over the headings, to 19 over the characteristics and to 21 here, so the next
  // counted line is number 22.
  report.skip_count(2);
  if (!s.cut_done) {
    report.add_counted(std::string(kNotCut));
    return std::move(report).lines();
  }
  for (int k = 1; k <= s.piece_count && k <= kMaxPieces; ++k) {
    std::string line = std::string(kPiece) + std::to_string(k) + ": ";
    // The list ends at the first 0, so a piece that a failed run did not make is printed as its
    // number with nothing after it.
    for (int i = 1; i <= s.graph_size && s.result_pieces[k][i] != 0; ++i)
      line += std::to_string(s.result_pieces[k][i]) + " ";
    report.add_counted(line);
  }
  return std::move(report).lines();
}

}  // namespace skival
