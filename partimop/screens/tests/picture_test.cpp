// The picture beside the screen: nothing before a partition; after the test replay's partition
// of the course example, its fields with their widths and the total width beside the least.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "partimop/core/array_m.hpp"
#include "partimop/core/partition.hpp"
#include "partimop/core/pictures.hpp"
#include "partimop/screens/tests/screen_test_support.hpp"

namespace partimop {
namespace {

using testing::choose;
using testing::kPastTitle;
using testing::PartimopRun;

TEST(PartimopPicture, TheCourseExampleIsFirstFitsTenBitsBesideTheLeastNine) {
  // TEST: the viewer, the question for array M, its two pages confirmed, the subsets.
  PartimopRun run(std::string(kPastTitle) + choose(1, 5) + "<Enter>xyYY<Enter>");
  run.machine.directory.write("test.pas", testing::dos_text({"program test;"}));
  run.machine.frontend.record_pictures();
  run.run();

  ArrayM m;
  load_example(m);
  ConflictMatrix conflicts;
  SubsetTable subsets;
  ASSERT_TRUE(partition(m, InputForm::compatibility, conflicts, subsets));
  const std::vector<std::optional<platform::StatePicture>>& pictures =
      run.machine.frontend.pictures_at_key_waits();
  ASSERT_FALSE(pictures.empty());
  EXPECT_EQ(pictures.front(), (platform::StatePicture{"", ""}));
  // Fields of 9, 5, 3 and 1 members: 4 + 3 + 2 + 1 bits; the least partition needs 9.
  EXPECT_EQ(pictures.back(), (platform::StatePicture{partition_dot(m.n(), conflicts, subsets),
                                                     "сумарна ширина полiв 10, найменша 9"}));
}

}  // namespace
}  // namespace partimop
