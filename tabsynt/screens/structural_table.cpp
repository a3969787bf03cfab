/*
 * Asks for the kind of automaton in a small window, has the core compute the transition table for
 * it and reports the outcome. F10 leaves before the computation, a faulty scheme ends with a
 * message naming the vertex, and otherwise up to two warnings appear together with the OK box.
 */
#include "tabsynt/screens/structural_table.hpp"

#include <string>

#include "menushell/boxes.hpp"
#include "menushell/quit_check.hpp"
#include "platform/cp866.hpp"
#include "tabsynt/core/transition_table.hpp"
#include "toolkit/windows.hpp"

namespace tabsynt {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace paged = toolkit::paged_flavour;

inline constexpr std::string_view kChoice = "   F1:МИЛИ   F2:МУРА   F10:МЕНЮ   "_cp866;
inline constexpr std::string_view kTooManyTransitions =
    "Ош. 03:количество переходов больше допустимого(250)"_cp866;

}  // namespace

// A scheme that gives no table: the message names the vertex.
std::string fault_message(const SchemeFault& fault) {
  const std::string v = std::to_string(fault.vertex);
  switch (fault.kind) {
    case SchemeFaultKind::bad_successor:
      return std::string("Ош. 06:вершина "_cp866) + v +
             std::string(" ведет к вершине, которой нет в массиве М "_cp866);
    case SchemeFaultKind::no_condition:
      return std::string("Ош. 07:условная вершина "_cp866) + v +
             std::string(" не описана в массиве УВ "_cp866);
    case SchemeFaultKind::condition_too_big:
      return std::string("Ош. 08:у вершины "_cp866) + v +
             std::string(" номер условия больше 98 "_cp866);
    case SchemeFaultKind::unmarked_target:
      // The last kind leaves the switch for the return below it, so the function has a value on
      // every path. With no default label, compilers can warn when a new kind is added.
      break;
  }
  return std::string("Ош. 09:вершина "_cp866) + v +
         std::string(" не отмечена состоянием автомата "_cp866);
}

std::string walk_stopped_message(int state) {
  return std::string("Ош. 10:путь из состояния "_cp866) + std::to_string(state) +
         std::string(" длиннее 98 вершин, поиск прерван "_cp866);
}

std::string_view too_many_transitions_message() {
  return kTooManyTransitions;
}

void compute_table(Console& console, TabsyntState& state) {
  SynthState& s = state.synth;
  const AutomatonKind previous_kind = s.automaton_kind;
  s.automaton_kind = AutomatonKind::none;
  tk::set_colors(console, 15, 0);
  show_status(console, kEntryRT);
  open_window(console, state, 20, 10, 60, 12, 15, 4, paged::kDouble);
  write_at(console, 23, 11, kChoice);
  AutomatonKind kind = AutomatonKind::none;
  while (kind == AutomatonKind::none) {
    const platform::KeyCode key = read_key(console, state);
    // The typed character whose code is the key's scan code works too: ; (59) for F1, < (60) for
    // F2 and D (68) for F10. Other keys just go round the loop again.
    if (menushell::acts_as(key, platform::key::kF1)) {
      kind = AutomatonKind::mealy;
    } else if (menushell::acts_as(key, platform::key::kF2)) {
      kind = AutomatonKind::moore;
    } else if (menushell::is_f10(key)) {
      tk::set_colors(console, 15, 0);
      close_window(console, state);
      tk::set_colors(console, 15, 0);
      show_status(console, kMainStatus);
      return;
    }
  }
  close_window(console, state);

  const TableOutcome outcome = compute_structural_table(s, kind);
  tk::set_colors(console, 15, 0);
  if (outcome.fault) {
    // Undoes the reset at the top of the function, so a rejected scheme leaves the kind that was
    // set before. There is no OK box on this path: the message stays while the menu bar waits.
    s.automaton_kind = previous_kind;
    write_at(console, 5, 22, fault_message(*outcome.fault));
    show_status(console, kMainStatus);
    return;
  }
  // 0 means that no walk was stopped. The two warnings have separate rows, 21 and 22, because one
  // computation can give both.
  if (outcome.walk_stopped_state != 0)
    write_at(console, 5, 21, walk_stopped_message(outcome.walk_stopped_state));
  if (outcome.rows_dropped) write_at(console, 5, 22, kTooManyTransitions);
  menushell::ok_box(console, state.shell);
  tk::set_colors(console, 15, 0);
  show_status(console, kMainStatus);
}

}  // namespace tabsynt
