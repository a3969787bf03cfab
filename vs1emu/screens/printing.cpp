#include "vs1emu/screens/printing.hpp"

#include <array>
#include <string_view>

#include "platform/cp866.hpp"
#include "platform/printer.hpp"
#include "toolkit/windows.hpp"
#include "vs1emu/screens/fields_line.hpp"
#include "vs1emu/screens/warning.hpp"

namespace vs1emu {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace vs1 = toolkit::vs1_flavour;

// A double box in the colours of every vs1emu window: frame and inside 7 on 0, title 0 on 7.
constexpr vs1::TitledWindow double_box(int x1, int y1, int x2, int y2) {
  return {x1, y1, x2, y2, vs1::kDouble, 7, 0, 7, 0, 0, 7};
}

inline constexpr std::size_t kSurnameLength = 20;
inline constexpr std::size_t kGroupLength = 5;

// The registration window (absolute) and the inputs inside it. Surname and group may be typed as
// long as they fit on their line of the window (72 columns), so that typing never wraps or
// scrolls it; only their first 20 and 5 characters are kept.
inline constexpr vs1::TitledWindow kRegistrationBox = double_box(4, 5, 77, 18);
inline constexpr int kInsideWidth = 72;
inline constexpr int kSurnameColumn = 28;
inline constexpr int kGroupColumn = 34;
inline constexpr int kAnswerColumn = 30;
constexpr std::size_t input_room(int column) {
  return static_cast<std::size_t>(kInsideWidth - column);
}

inline constexpr std::string_view kNotResult =
    "Не выполненa обработка микропрограммы в режиме \"Результат\""_cp866;
// A printer that cannot be opened or written: the student must know the protocol is missing.
inline constexpr std::string_view kPrinterFailed =
    "Принтер недоступен: протокол не напечатан"_cp866;

// The fixed lines of the protocol.
inline constexpr std::string_view kTableTop =
    " ┌────┬───────┬────┬────┬────┬──────┬─────┬──────┬─────┬────┬────────┐"_cp866;
inline constexpr std::string_view kTableHeading =
    " │ No │ Instr │ RB │ RA │ OE │ SQ15 │ SQ0 │ SB15 │ SB0 │ CI │    D   │"_cp866;
inline constexpr std::string_view kTableRule =
    " ├────┼───────┴────┴────┴────┴──────┴─────┴──────┴─────┴────┼────────┤"_cp866;
inline constexpr std::string_view kTableBottom =
    " └────┴─────────────────────────────────────────────────────┴────────┘"_cp866;
inline constexpr std::string_view kRegistersTop =
    "           ┌─────────────────────────────────────────────────┐"_cp866;
inline constexpr std::string_view kRegistersBottom =
    "           └─────────────────────────────────────────────────┘"_cp866;
inline constexpr std::string_view kFlagsTop =
    "         ┌────────┐      ┌───┐      ┌───┐      ┌───┐      ┌───┐"_cp866;
inline constexpr std::string_view kFlagsBottom =
    "         └────────┘      └───┘      └───┘      └───┘      └───┘"_cp866;
inline constexpr std::string_view kVertical = "│"_cp866;

inline constexpr std::array<std::string_view, 4> kRegisterPrefixes = {
    "           │ R0 "_cp866, "     СОЗУ  │ R1 "_cp866, "           │ R2 "_cp866,
    "           │ R3 "_cp866};
inline constexpr std::array<std::string_view, 4> kSecondPieces = {"   R4 ", "   R5 ", "   R6 ",
                                                                  "   R7 "};
inline constexpr std::array<std::string_view, 4> kThirdPieces = {"   R8  ", "   R9  ", "   R10 ",
                                                                 "   R11 "};
inline constexpr std::array<std::string_view, 4> kFourthPieces = {"   R12 ", "   R13 ", "   R14 ",
                                                                  "   R15 "};

std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

// One table row of the protocol (70 characters with full-width fields).
std::string table_row(int n, const Microinstruction& m) {
  const std::string v(kVertical);
  return " " + v + " " + row_label(n) + " " + v + "  " + fields_up_to_carry(m) + "  " + v + " " +
         m.D + " " + v;
}

// The lines as one printout; 0, or the error that stopped it.
int print_lines(platform::Printer& printer, const std::vector<std::string>& lines) {
  platform::Printout printout(printer);
  for (const std::string& line : lines)
    if (const int error = printout.write_line(line); error != 0) return error;
  return printout.end();
}

// The protocol line by line to the printer. A printer that cannot be opened or written stops it
// with a warning (shown once the printer file is closed again); the table, the machine state and
// the registration stay as they are.
void print_protocol(platform::Console& console, const Vs1State& state) {
  if (print_lines(console.printer(), protocol_lines(state)) != 0)
    show_warning(console, kPrinterFailed);
}

}  // namespace

std::vector<std::string> protocol_lines(const Vs1State& state) {
  const MachineState& m = state.machine;
  const std::string v(kVertical);
  std::vector<std::string> lines;
  lines.push_back(blanks(20) + state.user.surname + blanks(8) + state.user.group + blanks(24));
  lines.emplace_back(kTableTop);
  lines.emplace_back(kTableHeading);
  lines.emplace_back(kTableRule);
  for (int n = 1; n <= state.program.program_length && n <= kRowCount; ++n)
    lines.push_back(table_row(n, state.program.table.row(n)));
  lines.emplace_back(kTableBottom);
  lines.emplace_back(kRegistersTop);
  for (std::size_t k = 0; k < 4; ++k) {
    lines.push_back(std::string(kRegisterPrefixes[k]) + word_to_octal(m.R[k]) +
                    std::string(kSecondPieces[k]) + word_to_octal(m.R[k + 4]) +
                    std::string(kThirdPieces[k]) + word_to_octal(m.R[k + 8]) +
                    std::string(kFourthPieces[k]) + word_to_octal(m.R[k + 12]) + " " + v);
  }
  lines.emplace_back(kRegistersBottom);
  lines.emplace_back(kFlagsTop);
  lines.push_back("       Y " + v + " " + m.y_text + " " + v + "    CO" + v + " " + m.CO + " " + v +
                  "   OVR" + v + " " + m.OVR + " " + v + "  SQ15" + v + " " + m.SQ15 + " " + v +
                  "   SQ0" + v + " " + m.SQ0 + " " + v);
  lines.emplace_back(kFlagsBottom);
  lines.emplace_back(kFlagsTop);
  lines.push_back("       RQ" + v + " " + word_to_octal(m.Q) + " " + v + "   F15" + v + " " +
                  m.F15 + " " + v + "    Z " + v + " " + m.Z + " " + v + "  SB15" + v + " " +
                  m.SB15 + " " + v + "   SB0" + v + " " + m.SB0 + " " + v);
  lines.emplace_back(kFlagsBottom);
  lines.push_back(std::string(71, '-'));
  return lines;
}

void register_user(platform::Console& console, Registration& user) {
  vs1::show_cursor(console);
  const tk::ScreenSave save = tk::save_screen(console);
  vs1::open_titled_window(console, kRegistrationBox, " Регистрация пользователя "_cp866);
  for (;;) {
    console.clear_window();
    user.surname.clear();
    user.group.clear();
    console.move_cursor(6, 5);
    console.write("Введите Вашу фамилию: "_cp866);
    console.move_cursor(6, 7);
    console.write("Введите номер Вашей группы: "_cp866);
    console.move_cursor(kSurnameColumn, 5);
    user.surname = console.read_line(input_room(kSurnameColumn)).substr(0, kSurnameLength);
    console.move_cursor(kGroupColumn, 7);
    user.group = console.read_line(input_room(kGroupColumn)).substr(0, kGroupLength);
    console.move_cursor(6, 9);
    console.write("Вы уверены ?(y/n,д/н): "_cp866);
    if (read_yes_no(console, kAnswerColumn, 9)) break;
  }
  tk::restore_screen(console, save);
  tk::reset_window(console);
  vs1::hide_cursor(console);
}

void print_menu_item(platform::Console& console, Vs1State& state) {
  if (state.program.result_pending) {
    show_warning(console, kNotResult);
    return;
  }
  register_user(console, state.user);
  print_protocol(console, state);
}

}  // namespace vs1emu
