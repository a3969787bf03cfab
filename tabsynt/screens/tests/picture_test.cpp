// The picture beside the screen, along the example road: nothing before input, the graph scheme
// as M and then UV are typed, the Moore automaton after RT, its codes and k beside the least k
// after RK.
#include "tabsynt/screens/picture.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabsynt/core/graph_input.hpp"
#include "tabsynt/core/pictures.hpp"
#include "tabsynt/core/state_encoding.hpp"
#include "tabsynt/core/transition_table.hpp"
#include "tabsynt/screens/tests/screen_test_support.hpp"

namespace tabsynt {
namespace {

using testing::choose;
using testing::kExampleMoore;
using testing::TabsyntRun;

// One input mode's lines as the input screens take them, and its finish step.
void type_lines(SynthState& s, InputKind kind, std::initializer_list<std::string_view> lines) {
  begin_input(s, kind);
  int row = 0;
  for (const std::string_view line : lines) take_line(s, kind, line, row);
  finish_input(s, kind, row);
}

// The DOT texts the picture went through, each once, in order.
std::vector<std::string> distinct_dots(const TabsyntRun& run) {
  std::vector<std::string> dots;
  for (const std::optional<platform::StatePicture>& p :
       run.machine.frontend.pictures_at_key_waits())
    if (p && (dots.empty() || dots.back() != p->dot)) dots.push_back(p->dot);
  return dots;
}

TEST(TabsyntPicture, FollowsTheExampleFromTheSchemeToTheEncodedAutomaton) {
  TabsyntRun run(kExampleMoore + choose(4, 5) + "<Enter>");
  run.machine.frontend.record_pictures();
  run.run();

  SynthState s;
  type_lines(s, InputKind::m, {"1 0 2", "2 0 3", "3 4 5", "4 0 1", "5 0 1"});
  const std::string m_only = scheme_dot(s);
  type_lines(s, InputKind::uv, {"1 3 1"});
  const std::string scheme = scheme_dot(s);
  compute_structural_table(s, AutomatonKind::moore);
  const std::string table = automaton_dot(s, false);
  ASSERT_TRUE(encode_states(s));
  EXPECT_EQ(distinct_dots(run),
            (std::vector<std::string>{"", m_only, scheme, table, automaton_dot(s, true)}));
  // Codes 00, 01, 10, 11 for a1 … a4: the five transitions differ in 1 + 2 + 1 + 1 + 2 bits.
  // a3 and a4 are the one pair without a transition: as a diagonal of the square of codes, the
  // other diagonal a1-a2 alone takes 2 bits, 6 in all.
  EXPECT_EQ(run.machine.frontend.pictures_at_key_waits().back()->note,
            "k = 1.4, наименьшее k = 1.2");
}

TEST(TabsyntPicture, ANoteOnlyOnceEncodedAndABoundSaidSoAboveEightStates) {
  SynthState s;
  type_lines(s, InputKind::matrix,
             {"1 1 2", "2 2 3", "3 3 4", "4 4 5", "5 5 6", "6 6 7", "7 7 8", "8 8 9", "9 9 1"});
  EXPECT_EQ(picture_note(s), "");
  ASSERT_TRUE(encode_states(s));
  const std::string note = picture_note(s);
  EXPECT_TRUE(note.starts_with("k = ")) << note;
  EXPECT_NE(note.find(", нижняя граница k = "), std::string::npos) << note;
  EXPECT_TRUE(note.ends_with(" (состояний больше 8)")) << note;
}

}  // namespace
}  // namespace tabsynt
