#include "skival/screens/parameters.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "menushell/menu_bar.hpp"
#include "platform/cp866.hpp"
#include "skival/core/parameters.hpp"
#include "skival/screens/dialogue.hpp"
#include "skival/screens/shell.hpp"
#include "toolkit/windows.hpp"

namespace skival {
namespace {

using platform::Console;
using platform::operator""_cp866;
namespace tk = toolkit;
namespace paged = toolkit::paged_flavour;

inline constexpr std::string_view kVertexCount = " количество вершин ? "_cp866;
inline constexpr std::string_view kVertexQuestion = "Y/N ?";
inline constexpr std::string_view kAnyForbidden = "Есть Запрещенные вершины Y/N ?"_cp866;
inline constexpr std::string_view kForbiddenInput = "Ввод запрещ.верш.   ?"_cp866;
inline constexpr std::string_view kLineQuestion = " Y/N ? ";
inline constexpr std::string_view kCutFormat = "**** Формат разреза ****"_cp866;

inline constexpr std::string_view kListHeading = "**** Параметры вашего варианта ****"_cp866;
inline constexpr std::string_view kListVertices = " Кол-во вершин  : "_cp866;
inline constexpr std::string_view kListPieces = " Кол-во Кусков        : "_cp866;
inline constexpr std::string_view kListFormat = "** Формат   Разреза **   :   "_cp866;
inline constexpr std::string_view kListVerticesWithForbidden = " Кол-во вершин  :"_cp866;
inline constexpr std::string_view kListForbidden = " ** Запрещ. верш. **   :    "_cp866;
inline constexpr std::string_view kListPiecesWithForbidden = "Кол-во Кусков    :  "_cp866;
inline constexpr std::string_view kListFormatWithForbidden = "** Формат Разреза **    :    "_cp866;
inline constexpr std::string_view kNote = "\a Примечание:  ВНИМАНИЕ !!! "_cp866;
inline constexpr std::string_view kNoteText =
    "Количество Запрещенных Вершин  меньше Количества Кусков  "_cp866;
inline constexpr std::string_view kDataRight = "Данные ввели правильно Y/N ?"_cp866;

inline constexpr int kClearingRow = 23;

// The row of the next prompt: one row further after every prompt and answer; on reaching row 23
// the window is cleared and the dialogue goes on from row 3.
class PromptRows {
 public:
  explicit PromptRows(Console& console) : console_(console) {}
  int row() const { return row_; }
  void advance() {
    if (++row_ >= kClearingRow) {
      console_.clear_window();
      row_ = kFirstPromptRow;
    }
  }
  void write(std::string_view text, int column = kPromptColumn) {
    write_at(console_, column, row_, text);
  }
  // A prompt, then the line typed on the next row. A prompt on the last row before the clearing
  // would vanish as soon as it was written: it starts a cleared window instead.
  std::string prompt_and_read(std::string_view prompt) {
    if (row_ == kClearingRow - 1) {
      console_.clear_window();
      row_ = kFirstPromptRow;
    }
    write(prompt);
    advance();
    return read_typed_line(console_, kPromptColumn, row_);
  }
  // The column of the Y/N question about the line just typed; the prompt row moves to the
  // question's row (below the typed text when it wrapped, or when the question must go below).
  int question_column(std::string_view line, std::string_view question) {
    const QuestionPlace place = question_place(console_, line, question);
    row_ = place.row;
    return place.column;
  }
  // A message on this row that the dialogue then leaves behind: the row advances first, so that
  // a clearing of the window does not take the message with it.
  void leave_message(std::string_view text) {
    const int message_row = row_;
    advance();
    write_at(console_, kPromptColumn, message_row, text);
  }

 private:
  Console& console_;
  int row_ = kFirstPromptRow;
};

// A Y/N question at a column of the prompt row: another key asks again in the same place.
Answer ask_in_place(Console& console, const SkivalState& state, PromptRows& rows, int column,
                    std::string_view question) {
  for (;;) {
    rows.write(question, column);
    const Answer answer = read_answer(console, state);
    if (answer != Answer::other) {
      rows.advance();
      return answer;
    }
  }
}

// A Y/N question after the typed list of forbidden vertices: another key advances the prompt row
// once more and asks again there, two rows lower.
Answer ask_on_new_rows(Console& console, const SkivalState& state, PromptRows& rows, int column,
                       std::string_view question) {
  for (;;) {
    rows.write(question, column);
    const Answer answer = read_answer(console, state);
    rows.advance();
    if (answer != Answer::other) return answer;
    rows.advance();
  }
}

// An error that ends the dialogue: the message stays, the menu comes back without its status.
bool end_with_error(Console& console, PromptRows& rows, std::string_view message) {
  rows.write(message);
  paged::hide_cursor(console);
  return false;
}

// The vertex count line, asked until it is confirmed.
std::string confirmed_vertex_count(Console& console, const SkivalState& state, PromptRows& rows) {
  for (;;) {
    std::string line = rows.prompt_and_read(kVertexCount);
    if (ask_in_place(console, state, rows, rows.question_column(line, kVertexQuestion),
                     kVertexQuestion) == Answer::yes)
      return line;
  }
}

enum class Outcome { accepted, failed };

// The list of forbidden vertices, typed until it is confirmed and right; Ош. 02 when it holds
// more vertices than the graph.
Outcome input_forbidden(Console& console, SkivalState& state, PromptRows& rows) {
  for (;;) {
    const std::string line = rows.prompt_and_read(kForbiddenInput);
    if (ask_on_new_rows(console, state, rows, rows.question_column(line, kLineQuestion),
                        kLineQuestion) == Answer::no)
      continue;
    const std::vector<int> vertices = parse_forbidden_list(line);
    switch (check_forbidden(vertices, state.cut.graph_size)) {
      case ForbiddenCheck::accepted:
        set_forbidden(state.cut, vertices);
        return Outcome::accepted;
      case ForbiddenCheck::more_than_vertices:
        end_with_error(console, rows, kTooManyForbidden);
        return Outcome::failed;
      case ForbiddenCheck::wrong_vertex:
        rows.leave_message(kTypeAgain);
        break;
    }
  }
}

// The cut format, typed until it is confirmed and its sizes add up to the vertex count.
void input_cut_format(Console& console, SkivalState& state, PromptRows& rows) {
  for (;;) {
    const std::string line = rows.prompt_and_read(kCutFormat);
    if (ask_in_place(console, state, rows, rows.question_column(line, kLineQuestion),
                     kLineQuestion) == Answer::no)
      continue;
    const std::vector<int> sizes = parse_cut_format(line);
    if (format_fits(sizes, state.cut.graph_size)) {
      set_cut_format(state.cut, sizes);
      return;
    }
    rows.leave_message(kTypeAgain);
  }
}

}  // namespace

bool input_parameters(Console& console, SkivalState& state) {
  tk::set_colors(console, 15, 0);
  PromptRows rows(console);
  paged::show_cursor(console);
  console.clear_window();
  menushell::show_status(console, shell_texts(), kInputT);

  const int vertices = vertex_count_of(confirmed_vertex_count(console, state, rows));
  if (vertices > kMaxVertices) return end_with_error(console, rows, kTooManyVertices);
  set_graph_size(state.cut, vertices);

  set_forbidden(state.cut, {});
  if (ask_in_place(console, state, rows, kPromptColumn, kAnyForbidden) == Answer::yes &&
      input_forbidden(console, state, rows) == Outcome::failed)
    return false;

  input_cut_format(console, state, rows);
  if (state.cut.forbidden_count > state.cut.piece_count)
    return end_with_error(console, rows, kForbiddenOverPieces);

  console.clear_window();
  paged::hide_cursor(console);
  menushell::show_main_status(console, shell_texts());
  return true;
}

void list_parameters(Console& console, SkivalState& state) {
  const CutState& s = state.cut;
  tk::set_colors(console, 15, 0);
  // Whatever an earlier mode left on the screen (an error message) must not mix with the list.
  console.clear_window();
  menushell::show_status(console, shell_texts(), kListT);
  tk::place_cursor(console, 0, 3, 3);
  console.write_line(kListHeading);
  if (s.forbidden_count == 0) {
    console.write_line(std::string(kListVertices) + std::to_string(s.graph_size));
    console.write_line(std::string(kListPieces) + std::to_string(s.piece_count));
    console.write_line(std::string(kListFormat) + format_pairs(s));
  } else {
    console.write_line(std::string(kListVerticesWithForbidden) + std::to_string(s.graph_size));
    std::string forbidden(kListForbidden);
    for (int i = 1; i <= s.forbidden_count; ++i) forbidden += std::to_string(s.forbidden[i]) + " ";
    console.write_line(forbidden);
    console.write_line(std::string(kListPiecesWithForbidden) + std::to_string(s.piece_count));
    console.write_line(std::string(kListFormatWithForbidden) + format_pairs(s));
    if (s.forbidden_count != s.piece_count) {
      console.write_line(kNote);
      console.write_line();
      console.write_line(kNoteText);
    }
  }

  paged::open_window(console, state.shell.slots, 49, 2, 80, 4, 15, 4, paged::kDouble,
                     menushell::kWindowPage);
  write_at(console, 51, 3, kDataRight);
  const Answer answer = read_answer(console, state);
  paged::close_window(console, state.shell.slots, menushell::kWindowPage);
  if (answer == Answer::no && !input_parameters(console, state)) return;
  console.clear_window();
  menushell::show_main_status(console, shell_texts());
}

}  // namespace skival
