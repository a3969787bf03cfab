// A class of thirty students for grading, made from the course examples and the printouts of
// the end-to-end roads: right, wrong, refused, missing and damaged submissions of all five
// programs, with tasks for everyone, for variants and for single students.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace grading::sample {

// How a student's mpr.vs1 or mpr.vu4 is handed in.
enum class Input { right, wrong, missing, empty, huge, folder, link, garbage, upper };

// A student's submissions: mpr.vs1, mpr.vu4 and lpt1.prn, which holds the named printouts one
// after the other, or stands for a file that cannot be used ("@none", "@huge", "@folder",
// "@link"), or is LPT1.PRN ("@upper" first); and the results they must get.
struct Student {
  std::string name;
  Input vs1;
  Input vu4;
  std::vector<std::string> printed;
  std::string results;  // of vs1emu, vu4emu, tabsynt, partimop and skival
};

const std::vector<Student>& students();

// Writes a file with the bytes, making its folder when needed.
void write_file(const std::filesystem::path& path, const std::string& bytes);

// Writes the class into folder (made; it should not exist): the students' folders, the tasks
// folder, a hidden folder and a plain file. The printouts come from the batch programs in
// programs; examples is the course's examples folder, source the top of the source tree (for
// the end-to-end fixtures). Empty when it worked, else what failed.
std::string write_sample_class(const std::filesystem::path& folder,
                               const std::filesystem::path& programs,
                               const std::filesystem::path& examples,
                               const std::filesystem::path& source);

}  // namespace grading::sample
