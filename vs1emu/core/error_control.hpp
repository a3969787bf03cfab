// Error control: counts the used rows of the microprogram and checks rows 1 to program_length
// against a fixed list of rules, reporting the first error found.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/cp866.hpp"
#include "vs1emu/core/microprogram.hpp"

namespace vs1emu {

using platform::operator""_cp866;

// The outcome of one check: a state 0-22 and, for states 2-22, the row that failed.
struct CheckResult {
  int state = 0;  // 0 no errors, 1 no microprogram, 2-22 the error found
  int row = 0;    // 1-99 for states 2-22, else 0

  bool operator==(const CheckResult&) const = default;
};

inline constexpr int kNoErrors = 0;
inline constexpr int kNoMicroprogram = 1;

// The message of every state, CP866. Those of states 2-22 end with a blank, after which the row
// number is written.
inline constexpr std::array<std::string_view, 23> kCheckMessages = {
    "                        Ошибок нет"_cp866,
    "                Микропрограмма отсутствует"_cp866,
    "         Ошибка набора в поле Instr микрокоманды "_cp866,
    "          Ошибка набора в поле RB микрокоманды "_cp866,
    "          Ошибка набора в поле RA микрокоманды "_cp866,
    "          Ошибка набора в поле OE микрокоманды "_cp866,
    "          Ошибка набора в поле SQ15 микрокоманды "_cp866,
    "          Ошибка набора в поле SQ0 микрокоманды "_cp866,
    "          Ошибка набора в поле SB15 микрокоманды "_cp866,
    "          Ошибка набора в поле SB0 микрокоманды "_cp866,
    "           Ошибка набора в поле CI микрокоманды "_cp866,
    "           Ошибка набора в поле D микрокоманды "_cp866,
    "  Поля SQ15 и SQ0 определены как \"выход\" в микрокоманде "_cp866,
    "  Поля SB15 и SB0 определены как \"выход\" в микрокоманде "_cp866,
    " Поле RB не соответствует коду инструкции в микрокоманде "_cp866,
    " Поле RA не соответствует коду инструкции в микрокоманде "_cp866,
    " Поле D не соответствует коду инструкции  в микрокоманде "_cp866,
    "    Превышение разрядной сетки в поле  D микрокоманды "_cp866,
    " Несоответствие поля SB0 коду инструкции  в микрокоманде "_cp866,
    " Несоответствие поля SB15 коду инструкции в микрокоманде "_cp866,
    " Несоответствие поля SQ0 коду инструкции  в микрокоманде "_cp866,
    " Несоответствие поля SQ15 коду инструкции в микрокоманде "_cp866,
    "  Несоответствие поля CI коду инструкции в микрокоманде "_cp866,
};

// The number of rows that are not empty.
int count_used_rows(const MicroprogramTable& table);

// The first rule that row m fails, as its state 2-22; 0 when it passes them all.
int check_row(const Microinstruction& m);

// Sets program_length to the count of used rows and check_pending, checks rows 1 to
// program_length in order and clears check_pending when no error is found. The table is not
// changed.
CheckResult check_microprogram(Microprogram& program);

// The line the result window shows: the message, then for states 2-22 the row in decimal.
std::string check_result_text(const CheckResult& result);

}  // namespace vs1emu
