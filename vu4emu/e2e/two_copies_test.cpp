// Two copies of vu4emu in one folder, each in a real terminal under tmux: the second is told at
// start that the program is open, a save over the table the other copy wrote asks first, and a
// copy killed outright leaves no lock behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <string>

#include "proof/e2e/road.hpp"

namespace {

using e2e::TmuxSession;

constexpr std::string_view kAlreadyOpen = "Програму вже вiдкрито в цьому каталозi";
constexpr std::string_view kChanged = "Файл mpr.vu4 змiнено на диску";
constexpr std::string_view kMenu = "Допом     Увiд";
constexpr std::string_view kEditor = "УВОДЬТЕ ТА РЕДАГУЙТЕ ДАНI";

// Another copy in the folder of the first; the pane stays after it ends and shows its exit code.
std::string other_copy_command() {
  return e2e::shell_quote(E2E_PROGRAM) + "; echo \"ended $?\"; exec sleep 600";
}

// N of row 1 in "mpr.vu4" as it stands (its record's seventh line), nothing without the file.
std::optional<std::string> row_one_number(const e2e::CourseCopy& folder) {
  const std::optional<std::string> file = folder.file("mpr.vu4");
  if (!file || file->size() < 20) return std::nullopt;
  return file->substr(18, 2);
}

// In "Увiд" from the menu, N of row 1 typed, then F2.
void type_row_one_and_save(const TmuxSession& tmux, std::string_view number) {
  tmux.send_keys({"Right", "Enter"});
  ASSERT_TRUE(tmux.wait_for_text(kEditor));
  tmux.send_text(number);
  tmux.send_keys({"F2"});
}

TEST(Vu4Terminal, TwoCopiesInOneFolder) {
  const e2e::ProgramRun first(E2E_PROGRAM, E2E_COURSE_FOLDER);
  ASSERT_TRUE(first.session().wait_for_text(kMenu));
  {
    const TmuxSession second(other_copy_command(), first.directory());
    ASSERT_TRUE(second.wait_for_text(kAlreadyOpen));
    second.send_keys({"Escape"});
    EXPECT_TRUE(second.wait_for_text("ended 1"));
  }
  EXPECT_FALSE(first.file("mpr.vu4"));

  // The second copy goes on and saves its table while the first one types.
  const TmuxSession second(other_copy_command(), first.directory());
  ASSERT_TRUE(second.wait_for_text(kAlreadyOpen));
  second.send_keys({"Enter"});
  ASSERT_TRUE(second.wait_for_text(kMenu));
  type_row_one_and_save(second, "07");
  ASSERT_TRUE(e2e::poll_until([&] { return row_one_number(first) == "07"; }));

  // The first copy's save asks; Esc keeps the second copy's table, Enter replaces it.
  type_row_one_and_save(first.session(), "01");
  ASSERT_TRUE(first.session().wait_for_text(kChanged));
  first.session().send_keys({"Escape"});
  ASSERT_TRUE(e2e::poll_until(
      [&] { return first.session().capture().find(kChanged) == std::string::npos; }));
  EXPECT_EQ(row_one_number(first), "07");
  first.session().send_keys({"F2"});
  ASSERT_TRUE(first.session().wait_for_text(kChanged));
  first.session().send_keys({"Enter"});
  EXPECT_TRUE(e2e::poll_until([&] { return row_one_number(first) == "01"; }));

  // Both end: the second through its menu, the first killed outright. A copy started then is
  // not asked: it shows its title screen and its menu.
  second.send_keys({"Escape"});
  ASSERT_TRUE(second.wait_for_text(kMenu));
  second.send_keys({"Left", "Left", "Enter"});
  ASSERT_TRUE(second.wait_for_text("ended 1"));
  const std::optional<pid_t> pid = first.pid();
  ASSERT_TRUE(pid);
  ::kill(*pid, SIGKILL);
  EXPECT_EQ(first.wait_exit(), 128 + SIGKILL);
  const TmuxSession third(other_copy_command(), first.directory());
  ASSERT_TRUE(third.wait_for_text("ЕМУЛЯТОР БЛОКУ"));
  ASSERT_TRUE(third.wait_for_text(kMenu));
  EXPECT_EQ(third.capture().find(kAlreadyOpen), std::string::npos);
}

}  // namespace
