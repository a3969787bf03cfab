// The whole of a program's road test: the program of this test (E2E_PROGRAM) in a scratch copy of
// the course folder (E2E_COURSE_FOLDER), its road typed with the given keys against the screen
// files (E2E_SCREENS); then its exit code, the terminal modes as they were before it, and each
// file it wrote against the copy kept beside the screens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>

#include "proof/e2e/road.hpp"

namespace e2e {

struct KeptFile {
  std::string written;  // in the course folder, after the road
  std::string kept;     // beside the screen files
};

inline void expect_whole_road(std::span<const RoadStep> road, FunctionKeys style, int exit_code,
                              std::initializer_list<KeptFile> files) {
  const std::filesystem::path screens = E2E_SCREENS;
  ProgramRun run(E2E_PROGRAM, E2E_COURSE_FOLDER);
  EXPECT_EQ(run.type_road(road, style, screens), "");
  EXPECT_EQ(run.wait_exit(), exit_code);
  EXPECT_EQ(run.modes_after(), run.modes_before());
  for (const KeptFile& f : files)
    EXPECT_EQ(run.file(f.written), platform::file_bytes(screens / f.kept)) << f.written;
}

// Started on a terminal of 60x20, the program of this test shows the message of the screen file
// "too-small-60x20.txt"; enlarged to 80x25 it draws the screen of first_screen.
inline void expect_too_small_message(const std::string& first_screen) {
  const std::filesystem::path screens = E2E_SCREENS;
  ProgramRun run(E2E_PROGRAM, E2E_COURSE_FOLDER, 60, 20);
  EXPECT_EQ(reach_screen(run.session(), screens / "too-small-60x20.txt"), "");
  run.session().resize(80, 25);
  EXPECT_EQ(reach_screen(run.session(), screens / first_screen), "");
}

}  // namespace e2e
