// Grading a class: a folder with a subfolder per student, graded for the programs asked for.
//
// vs1emu and vu4emu: the student's mpr.vs1 / mpr.vu4 is run by the batch mode (vs1emu
// --protocol, vu4emu --trace): ok when it passes, refused with the program's message otherwise.
// tabsynt, partimop and skival: the teacher's task file (see find_task) is run by the batch mode
// with --cp866 once, and its printout is looked for in the student's lpt1.prn.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "packaging/grading/printout.hpp"
#include "packaging/grading/process.hpp"

namespace grading {

// The programs in the order they are graded.
inline const std::vector<std::string> kPrograms = {"vs1emu", "vu4emu", "tabsynt", "partimop",
                                                   "skival"};

struct Grade {
  std::string student;
  std::string program;
  Result result = Result::missing;
  std::string detail;
};

// What a task file asks a batch program for: the file and the options of its mode.
struct Task {
  std::filesystem::path file;
  std::vector<std::string> options;
};

// Which variant of the tasks each student has: the lines "STUDENT VARIANT" of variants.txt in
// the tasks folder (blank lines and lines starting with # are passed over).
struct Variants {
  std::map<std::string, std::string> of_student;
  std::string error;  // empty when the file is sound or absent
};
Variants read_variants(const std::filesystem::path& tasks_folder);

// The task of a student for tabsynt, partimop or skival, looked for in the student's own folder
// of the tasks (tasks/STUDENT/), then in the folder of the student's variant (tasks/VARIANT/),
// then in the tasks folder itself. tabsynt's file name gives its mode: tabsynt-moore.txt,
// tabsynt-mealy.txt or tabsynt-matrix.txt; the others are partimop.txt and skival.txt. Nothing
// when no folder has one; error names a folder with more than one tabsynt task.
struct TaskLookup {
  std::optional<Task> task;
  std::string error;
};
TaskLookup find_task(const std::filesystem::path& tasks_folder, const Variants& variants,
                     const std::string& student, const std::string& program);

struct ClassOptions {
  std::filesystem::path class_folder;
  std::filesystem::path tasks_folder;     // empty: CLASS/tasks
  std::filesystem::path programs_folder;  // where the five programs are
  std::vector<std::string> programs = kPrograms;
  RunLimits limits;
  int interrupt_fd = -1;  // a SignalWatch's
};

struct ClassGrades {
  std::vector<Grade> grades;  // student by student (sorted by name), the programs in order
  std::size_t students = 0;
  std::string error;  // the class could not be graded (no grade was given)
  int signal = 0;     // grading stopped early on this signal
};

// Every subfolder of the class folder is a student, but for the tasks folder and hidden ones.
ClassGrades grade_class(const ClassOptions& options);

// The grades as CSV (a header line, then student,program,result,detail; fields quoted where
// needed, line feeds at the ends).
std::string csv_report(const std::vector<Grade>& grades);
// The grades as a table in columns for people, with a header line.
std::string table_report(const std::vector<Grade>& grades);
// "N students, M results: A ok, B wrong, C refused, D missing".
std::string summary_line(const ClassGrades& graded);

}  // namespace grading
