// The picture of the control flow, read back by Graphviz and compared with the rows' branches
// and the trace of the run.
#include "vu4emu/core/pictures.hpp"

#include <gtest/gtest.h>

#include "pictures/tests/picture_checks.hpp"
#include "vu4emu/core/engine.hpp"
#include "vu4emu/tests/test_rows.hpp"

namespace vu4emu {
namespace {

using pictures::testing::check_picture;
using pictures::testing::EdgeList;

struct Drawn {
  EdgeList branches;  // the edges drawn in black
  EdgeList path;      // the red ones
  std::vector<std::string> path_labels;
  pictures::ReadGraph graph;
};

Drawn drawn(const SequencerTable& table, bool run) {
  NextAddressTrace trace;
  const RunResult result = run_sequencer(table, trace);
  EXPECT_EQ(result.error, SequencerError::none);
  const int count = validate_table(table).count;
  const std::vector<int> path =
      run ? run_path(table, count, trace, result.filled) : std::vector<int>{};
  Drawn d;
  d.graph = check_picture(control_flow_dot(table, count, path, result.filled < kStepLimit));
  for (const pictures::ReadGraph::Edge& e : d.graph.edges) {
    const bool red = e.attributes.count("color") != 0 && e.attributes.at("color") == "red";
    (red ? d.path : d.branches).emplace_back(e.from, e.to);
    if (red) d.path_labels.push_back(e.attributes.at("label"));
  }
  return d;
}

// The worked example: rows 1 … 9 and the end; its 13 steps 1 2 3 4 5 4 5 4 5 6 7 8 9, then the end.
TEST(ControlFlowPicture, TheWorkedExampleWithItsRun) {
  const Drawn d = drawn(testing::worked_example(), true);
  EXPECT_EQ(d.graph.nodes.size(), 10u);
  EXPECT_EQ(d.graph.nodes.at("r6").at("label"), "06: 0005\\nCJS");
  // CONT, LDCT and PUSH go on; RFCT falls through at R = 0 (its R ≠ 0 branch goes to the stack);
  // CJS with CCE 1 always branches to P; CRTN's return is on the stack; CJP tests LC3 against
  // COM 0: to P 0000 or on to 0007; the last row has /OE 1.
  EXPECT_EQ(d.branches, (EdgeList{{"r1", "r2"},
                                  {"r2", "r3"},
                                  {"r3", "r4"},
                                  {"r4", "r5"},
                                  {"r5", "r6"},
                                  {"r6", "r7"},
                                  {"r8", "r1"},
                                  {"r8", "r9"},
                                  {"r9", "end"}}));
  EXPECT_EQ(d.graph.edges[4].attributes.at("label"), "R=0");
  EXPECT_EQ(d.graph.edges[6].attributes.at("label"), "LC3=0");
  EXPECT_EQ(d.graph.edges[7].attributes.at("label"), "LC3=1");
  EXPECT_EQ(d.path, (EdgeList{{"r1", "r2"},
                              {"r2", "r3"},
                              {"r3", "r4"},
                              {"r4", "r5"},
                              {"r5", "r4"},
                              {"r5", "r6"},
                              {"r6", "r7"},
                              {"r7", "r8"},
                              {"r8", "r9"},
                              {"r9", "end"}}));
  EXPECT_EQ(d.path_labels, (std::vector<std::string>{"1", "2", "3", "4, 6, 8", "5, 7", "9", "10",
                                                     "11", "12", "13"}));
  // Without a run: the branches alone.
  EXPECT_EQ(drawn(testing::worked_example(), false).path, EdgeList{});
}

// A row that finds itself again runs 176 times: 175 moves back to itself, one red loop listing the
// first steps and their count, and no end (the run did not end by itself).
TEST(ControlFlowPicture, AnEndlessLoopStopsAtTheStepLimit) {
  const SequencerTable table = testing::table_of({testing::at("0000", "CONT", {{Field::CI, "0"}})});
  const Drawn d = drawn(table, true);
  EXPECT_EQ(d.graph.nodes.size(), 1u);
  EXPECT_EQ(d.branches, (EdgeList{{"r1", "r1"}}));
  EXPECT_EQ(d.path, (EdgeList{{"r1", "r1"}}));
  EXPECT_EQ(d.path_labels, (std::vector<std::string>{"1, 2, 3, 4, 5, 6, … (175)"}));
}

// The instructions' branches from the row alone, each against P 0040 and the counter 0011 (CI 1
// at 0010); no row at those addresses, so every branch ends at "end".
TEST(ControlFlowPicture, BranchesOfEachInstruction) {
  const testing::Changes test = {
      {Field::X, "3"}, {Field::CCE, "0"}, {Field::COM, "1"}, {Field::LC, "001000"}};
  struct Case {
    std::string mnem;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"JZ..", {""}},
      {"CJS.", {"LC3=1", "LC3=0"}},
      {"JMAP", {""}},
      {"CJP.", {"LC3=1", "LC3=0"}},
      {"PUSH", {""}},
      {"JSRP", {"LC3=1"}},
      {"CJV.", {"LC3=1", "LC3=0"}},
      {"JRP.", {"LC3=1"}},
      {"RFCT", {"R=0"}},
      {"RPCT", {"R≠0", "R=0"}},
      {"CRTN", {"LC3=0"}},
      {"CJPP", {"LC3=1", "LC3=0"}},
      {"LDCT", {""}},
      {"LOOP", {"LC3=1"}},
      {"CONT", {""}},
      {"TWB.", {"LC3=1", "LC3=0, R=0"}},
  };
  for (const Case& c : cases) {
    SequencerTable table = testing::table_of({testing::make_row(c.mnem, test)});
    const std::string dot = control_flow_dot(table, 1, {}, false);
    const pictures::ReadGraph g = check_picture(dot);
    std::vector<std::string> labels;
    for (const pictures::ReadGraph::Edge& e : g.edges) {
      labels.push_back(e.attributes.count("label") != 0 ? e.attributes.at("label") : "");
      EXPECT_EQ(e.to, "end") << c.mnem;
    }
    EXPECT_EQ(labels, c.labels) << c.mnem;
  }
}

}  // namespace
}  // namespace vu4emu
