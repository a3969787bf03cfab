// DOT text as the cores write it: quoting that no text can break, the statements in order, and
// Graphviz reading it back and drawing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pictures/dot.hpp"
#include "pictures/graphviz.hpp"
#include "pictures/picture_option.hpp"
#include "pictures/tests/picture_checks.hpp"

namespace pictures {
namespace {

using testing::check_picture;

TEST(DotString, EscapesWhatWouldEndOrBreakTheString) {
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"a1", "\"a1\""},
      {"", "\"\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"two\nlines", "\"two\\nlines\""},
      {"tab\there\r", "\"tab here \""},
      {"Кусок 1", "\"Кусок 1\""},
      {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
      {"cut \xD0", "\"cut \xEF\xBF\xBD\""},
      {"} ]; digraph", "\"} ]; digraph\""},
  };
  for (const Case& c : cases) EXPECT_EQ(dot_string(c.text), c.want) << c.text;
}

TEST(DotWriter, WritesOneStatementALineInTheOrderGiven) {
  DotWriter w(GraphKind::directed, "g");
  w.defaults("node", {{"shape", "box"}});
  w.node("a", {{"label", "A"}, {"color", "red"}});
  w.begin_cluster("1", {{"label", "one"}});
  w.node("b");
  w.end_cluster();
  w.edge("a", "b", {{"label", "0"}});
  EXPECT_EQ(w.text(),
            "digraph \"g\" {\n"
            "  node [shape=\"box\"];\n"
            "  \"a\" [label=\"A\", color=\"red\"];\n"
            "  subgraph \"cluster_1\" {\n"
            "    label=\"one\";\n"
            "    \"b\";\n"
            "  }\n"
            "  \"a\" -> \"b\" [label=\"0\"];\n"
            "}\n");
  DotWriter u(GraphKind::undirected, "u");
  u.edge("a", "b");
  EXPECT_EQ(u.text(), "graph \"u\" {\n  \"a\" -- \"b\";\n}\n");
}

// A name and a label made of everything a student could type still give exactly the nodes and
// the edge written, and a drawing.
TEST(DotWriter, HostileTextsReadBackAsWritten) {
  const std::string nasty = "x\" -> \"y\"; } \\\" \n\x01 \xFF Ёж";
  DotWriter w(GraphKind::directed, nasty);
  w.node(nasty, {{"label", nasty}});
  w.node("plain");
  w.edge(nasty, "plain", {{"label", nasty}});
  const ReadGraph g = check_picture(w.text());
  ASSERT_EQ(g.nodes.size(), 2u);
  ASSERT_EQ(g.edges.size(), 1u);
  const std::string read_name = g.edges[0].from;
  EXPECT_EQ(g.nodes.count(read_name), 1u);
  // Graphviz takes back \" as a quote and keeps \\ and \n as they stand (a label shows them as
  // a backslash and a line break).
  EXPECT_EQ(read_name, "x\" -> \"y\"; } \\\\\" \\n  \xEF\xBF\xBD Ёж");
  EXPECT_EQ(g.edges[0].to, "plain");
}

TEST(Graphviz, ReportsTextThatIsNotDot) {
  const ReadGraph g = read_graph("digraph { a -> ");
  EXPECT_FALSE(g.read);
  EXPECT_NE(g.messages, "");
  const Rendering r = render_svg("not a graph at all {");
  EXPECT_EQ(r.svg, "");
  EXPECT_NE(r.messages, "");
}

// --svg of text Graphviz warns about or cannot read: its messages on standard error as the
// program's own lines, the SVG on standard output only when there is one.
TEST(PictureOption, GraphvizMessagesAreTheProgramsLines) {
  commandline::Arguments svg;
  svg.options = {{"--svg", ""}};
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(write_picture("prog", svg, "digraph { a [shape=nonsense] }"), commandline::kDone);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "prog: Warning: using box for unknown shape nonsense\n");
  EXPECT_EQ(testing::svg_fault(::testing::internal::GetCapturedStdout()), "");

  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(write_picture("prog", svg, "not a graph at all {"), commandline::kUsageError);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(err.rfind("prog: no SVG: Error: ", 0), 0U) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  commandline::Arguments both = svg;
  both.options.emplace_back("--dot", "");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(write_picture("prog", both, "digraph {}"), commandline::kUsageError);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "prog: --dot and --svg cannot be given together\n");
}

TEST(PaletteColour, WrapsAround) {
  EXPECT_EQ(palette_colour(1), palette_colour(13));
  EXPECT_NE(palette_colour(1), palette_colour(2));
  EXPECT_EQ(palette_colour(0), palette_colour(1));
}

}  // namespace
}  // namespace pictures
