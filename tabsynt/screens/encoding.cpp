/*
 * Runs the encoding of the automaton's states and shows how it went, with an OK box or a message;
 * the message texts are also handed out to the listing of the codes.
 */
#include "tabsynt/screens/encoding.hpp"

#include "menushell/boxes.hpp"
#include "platform/cp866.hpp"
#include "tabsynt/core/state_encoding.hpp"
#include "toolkit/windows.hpp"

namespace tabsynt {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;

inline constexpr std::string_view kEmptyMatrix = "Ош. 05:матрица переходов пуста "_cp866;
inline constexpr std::string_view kNotEncoded =
    "Ош. 11:состояния автомата не закодированы, выберите RK "_cp866;

}  // namespace

std::string_view empty_matrix_message() {
  return kEmptyMatrix;
}

std::string_view not_encoded_message() {
  return kNotEncoded;
}

void encode_states_mode(Console& console, TabsyntState& state) {
  tk::set_colors(console, 15, 0);
  show_status(console, kEntryRK);
  if (encode_states(state.synth)) {
    menushell::ok_box(console, state.shell);
  } else {
    // This branch does not wait for a key itself: the text stays in the window while the status
    // line goes back to the main one.
    write_at(console, 5, 3, kEmptyMatrix);
  }
  tk::set_colors(console, 15, 0);
  show_status(console, kMainStatus);
}

}  // namespace tabsynt
