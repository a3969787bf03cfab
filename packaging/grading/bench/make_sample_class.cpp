// make_sample_class FOLDER PROGRAMS EXAMPLES SOURCE: writes the sample class of thirty students
// into FOLDER, for ./bench to time lab-grade on.
#include <cstdio>

#include "packaging/grading/tests/sample_class.hpp"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_sample_class FOLDER PROGRAMS EXAMPLES SOURCE\n");
    return 2;
  }
  const std::string error = grading::sample::write_sample_class(argv[1], argv[2], argv[3], argv[4]);
  if (error.empty()) return 0;
  std::fprintf(stderr, "make_sample_class: %s\n", error.c_str());
  return 1;
}
