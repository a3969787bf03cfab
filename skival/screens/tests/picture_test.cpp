// The picture beside the screen: the graph of D as it is typed, its pieces after the cut, and
// the weight between them beside the least one.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "skival/core/adjacency.hpp"
#include "skival/core/cut.hpp"
#include "skival/core/parameters.hpp"
#include "skival/core/pictures.hpp"
#include "skival/screens/tests/screen_test_support.hpp"

namespace skival {
namespace {

using testing::kFourVertexRows;
using testing::Script;
using testing::SkivalRun;

TEST(SkivalPicture, TheCutOfTheFourVertexExampleWithItsWeightBesideTheLeast) {
  const Script typed = Script().parameters("4", "", "( 2 , 2 )").matrix(kFourVertexRows);
  SkivalRun run(Script(typed).choose(5));
  run.machine.frontend.record_pictures();
  run.run();

  CutState s;
  s.graph_size = 4;
  set_cut_format(s, {2, 2});
  clear_matrix(s);
  for (const std::string& row : kFourVertexRows) store_matrix_row(s, parse_matrix_row(row));
  const std::string uncut = cut_dot(s);
  run_cut(s);
  const std::vector<std::optional<platform::StatePicture>>& pictures =
      run.machine.frontend.pictures_at_key_waits();
  ASSERT_FALSE(pictures.empty());
  EXPECT_EQ(pictures.back(),
            (platform::StatePicture{cut_dot(s), "вес между кусками 1, наименьший 1"}));
  // Before the cut: the graph alone, no weights beside it. Pieces 1 3 and 2 4 leave only the
  // edge 1-2 (weight 1) between them; 1 2 | 3 4 leaves 1-3 and 2-4 (3), 1 4 | 2 3 all three (4).
  EXPECT_NE(std::find(pictures.begin(), pictures.end(), platform::StatePicture{uncut, ""}),
            pictures.end());
}

}  // namespace
}  // namespace skival
