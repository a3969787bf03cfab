/*
 * Grades each student's subfolder of a class for the chosen programs and formats the grades as
 * CSV, as a table and as a summary. Grader::run checks the folders and programs, prepare_tasks
 * then runs each distinct teacher's task once and keeps its printout, and only after that are
 * students graded. An emulator runs on a scratch copy of the student's file; for the other
 * programs the kept printout is checked against the student's printer file. Errors and signals are
 * collected in graded_, and either one ends the grading without any grades.
 */
#include "packaging/grading/grading.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "commandline/commandline.hpp"
#include "platform/files.hpp"

namespace grading {
namespace fs = std::filesystem;
namespace {

// What is read of a student's file at the most: microprograms are a few kilobytes, a printer
// file holds a term of printouts.
inline constexpr std::size_t kInputFileLimit = 1 << 20;
inline constexpr std::size_t kPrinterFileLimit = 16 << 20;
inline constexpr std::string_view kPrinterFile = "lpt1.prn";
inline constexpr std::string_view kVariantsFile = "variants.txt";

// One row for each file name find_task looks for; the options are the mode flags prepare_tasks
// puts before --cp866.
struct TaskName {
  std::string_view program;
  std::string_view file;
  std::vector<std::string> options;
};
const std::vector<TaskName>& task_names() {
  static const std::vector<TaskName> names = {
      {"tabsynt", "tabsynt-moore.txt", {"--moore"}},
      {"tabsynt", "tabsynt-mealy.txt", {"--mealy"}},
      {"tabsynt", "tabsynt-matrix.txt", {"--matrix"}},
      {"partimop", "partimop.txt", {}},
      {"skival", "skival.txt", {}},
  };
  return names;
}

// The emulators' own file and the batch mode that checks and runs it.
struct EmulatorRun {
  std::string_view program;
  std::string_view file;
  std::string_view mode;
};
inline constexpr std::array<EmulatorRun, 2> kEmulatorRuns = {{
    {"vs1emu", "mpr.vs1", "--protocol"},
    {"vu4emu", "mpr.vu4", "--trace"},
}};

// Null means that the program is not an emulator, which is how prepare_tasks and Grader::run tell
// programs graded by printout from those run on the student's own file.
const EmulatorRun* emulator_run(std::string_view program) {
  for (const EmulatorRun& run : kEmulatorRuns)
    if (run.program == program) return &run;
  return nullptr;
}

// Folds only the letters A to Z, so "MPR.VS1" matches "mpr.vs1", while any other byte must be
// equal.
bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// A student's file, read as it is: never through a symbolic link, only a regular file, at most
// limit bytes. The name is also found in another letter case, as the programs find their files.
struct StudentFile {
  enum class State { found, absent, refused } state = State::absent;
  std::string name;
  std::string content;
  std::string detail;
};

// The name of an entry of folder that is name in another letter case, if there is one.
std::optional<std::string> in_other_letter_case(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  // The first match in directory order is taken. A folder that cannot be listed gives nothing,
  // just like one without a match.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (same_letters(entry, name)) return entry;
  }
  return std::nullopt;
}

// O_NOFOLLOW makes the open fail with ELOOP when the name is a symbolic link, O_NONBLOCK keeps a
// FIFO without a writer from blocking it, and O_CLOEXEC keeps the descriptor from programs that
// are executed.
int open_student_file(const fs::path& path) {
  return open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Looks for another letter case only when the exact name gives ENOENT, so a link or an unreadable
// file under the exact name is refused and not passed over. The name returned is the one last
// tried, which lets grade_emulator report a different spelling.
StudentFile read_student_file(const fs::path& folder, std::string_view name, std::size_t limit) {
  StudentFile file;
  file.name = name;
  int fd = open_student_file(folder / name);
  int error = fd < 0 ? errno : 0;
  if (error == ENOENT) {
    const std::optional<std::string> other = in_other_letter_case(folder, name);
    if (!other) return file;
    file.name = *other;
    fd = open_student_file(folder / file.name);
    error = fd < 0 ? errno : 0;
    // The entry may vanish between the listing and this open; that counts as absent too, the state
    // file starts with.
    if (error == ENOENT) return file;
  }
  const std::string shown = commandline::shown_name(file.name);
  // Set ahead of the checks so that each early return below only has to add a detail; found
  // replaces it once the whole content has been read.
  file.state = StudentFile::State::refused;
  if (fd < 0) {
    file.detail = error == ELOOP ? shown + " is a symbolic link"
                                 : "cannot read " + shown + ": " + std::strerror(error);
    return file;
  }
  struct stat st {};
  // The type is checked on the open descriptor and not on the path, so the check and the reads
  // concern the same file even if the name is replaced meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    file.detail = shown + " is not a regular file";
    return file;
  }
  std::string content;
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    // A read broken off by a signal handler has delivered nothing and is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is made before close, which may change errno.
      file.detail = "cannot read " + shown + ": " + std::strerror(errno);
      close(fd);
      return file;
    }
    if (n == 0) break;
    content.append(buffer.data(), static_cast<std::size_t>(n));
    // Tested after each block, so the content outgrows the limit by one buffer at the most, and a
    // file of exactly limit bytes passes. The shift turns bytes into MiB: 16 << 20 is shown as 16.
    if (content.size() > limit) {
      close(fd);
      file.detail = shown + " is larger than " + std::to_string(limit >> 20) + " MiB";
      return file;
    }
  }
  close(fd);
  file.state = StudentFile::State::found;
  file.content = std::move(content);
  return file;
}

// Whole seconds are written without a fraction: 10000 ms gives "10 s", 1500 ms gives "1.5 s".
std::string seconds_text(std::chrono::milliseconds time) {
  const long long ms = time.count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
  std::ostringstream text;
  text << static_cast<double>(ms) / 1000 << " s";
  return text.str();
}

// What a batch run said, for the detail column: its standard error, or its standard output when
// standard error is empty and it refused; the program's name before each line left out.
std::string run_message(const std::string& program, const ProcessRun& run,
                        const RunLimits& limits) {
  // Every end but a normal exit returns its own message here. The meaning of run.status depends on
  // the end: a signal number for signalled, an errno value for not_started, the exit status for
  // exited.
  switch (run.end) {
    case ProcessRun::End::exited:
      break;
    case ProcessRun::End::signalled:
      return program + " ended on signal " + std::to_string(run.status) + " (" +
             strsignal(run.status) + ")";
    case ProcessRun::End::timed_out:
      return program + " did not end within " + seconds_text(limits.time) + " and was killed";
    case ProcessRun::End::too_much:
      return program + " wrote more than " + std::to_string(limits.output_bytes >> 20) +
             " MiB and was killed";
    case ProcessRun::End::interrupted:
      return "grading was interrupted";
    case ProcessRun::End::not_started:
      return "cannot start " + program + ": " + std::strerror(run.status);
  }
  // Standard output stands in only at status 1. With another status and a blank standard error the
  // text stays blank, and the message falls back to the status number.
  const std::string& said = run.err.find_first_not_of(" \r\n") != std::string::npos ? run.err
                            : run.status == 1                                       ? run.out
                                                                                    : run.err;
  std::string joined;
  const std::string prefix = program + ": ";
  // The remaining lines become one: "skival: a" and "skival: b" give "a; b".
  for (std::string_view line : printout_lines(said)) {
    line = commandline::trimmed(line);
    if (line.empty()) continue;
    if (line.substr(0, prefix.size()) == prefix) line.remove_prefix(prefix.size());
    joined += (joined.empty() ? "" : "; ") + std::string(line);
  }
  if (joined.empty()) return program + " ended with status " + std::to_string(run.status);
  return readable_text(joined);
}

// Students whose program, task path and options agree get the same key and so share one run and
// one printout.
std::string task_key(const std::string& program, const Task& task) {
  std::string key = program + '\n' + task.file.string();
  for (const std::string& option : task.options) key += '\n' + option;
  return key;
}

// A folder of the grader's own for the copies of the students' files the batch programs read,
// removed with everything in it when it goes.
class ScratchFolder {
 public:
  // mkdtemp replaces the six X characters in pattern itself and creates the folder for its owner
  // alone. When it fails, path_ stays empty, which Grader::run tests before anything is written.
  ScratchFolder() {
    std::error_code ec;
    fs::path top = fs::temp_directory_path(ec);
    if (ec) top = "/tmp";
    std::string pattern = (top / "lab-grade-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Carries the state of one grading. Its run() without arguments moves graded_ out, so an object
// serves for a single call, and the options are held by reference, so they must outlive it.
class Grader {
 public:
  explicit Grader(const ClassOptions& options) : options_(options) {}

  ClassGrades run();

 private:
  fs::path program_path(const std::string& program) const {
    return options_.programs_folder / program;
  }
  bool prepare_tasks(const std::vector<std::string>& students);
  Grade grade_emulator(const fs::path& folder, const EmulatorRun& emulator);
  Grade grade_printout(const std::string& student, const std::string& program,
                       const StudentFile& printer_file);
  ProcessRun run(std::vector<std::string> argv) {
    ProcessRun r =
        run_process(argv, scratch_.path().string(), options_.limits, options_.interrupt_fd);
    // The signal is noted here once for all callers; prepare_tasks and the loop over the students
    // test graded_.signal after their runs.
    if (r.end == ProcessRun::End::interrupted) graded_.signal = r.status;
    return r;
  }

  const ClassOptions& options_;
  fs::path tasks_folder_;
  ScratchFolder scratch_;
  ClassGrades graded_;
  // The task of each student and program, and the printout of each distinct task.
  std::map<std::pair<std::string, std::string>, std::string> task_of_;
  // The keys are those of task_key, which are also the values of task_of_. Once prepare_tasks has
  // returned true, both maps cover each student with each program graded by printout.
  std::map<std::string, std::string> printout_of_task_;
};

// Works in two passes: first a task is found for every student, then the distinct tasks are run. A
// missing or refused task thus ends the whole grading before any student gets a grade. False means
// that graded_.error or graded_.signal is set.
bool Grader::prepare_tasks(const std::vector<std::string>& students) {
  std::vector<std::string> printed;
  for (const std::string& program : options_.programs)
    if (emulator_run(program) == nullptr) printed.push_back(program);
  // When only emulators are asked for, neither variants.txt nor a task file is looked at.
  if (printed.empty()) return true;
  const Variants variants = read_variants(tasks_folder_);
  if (!variants.error.empty()) {
    graded_.error = variants.error;
    return false;
  }
  std::map<std::string, std::pair<std::string, Task>> tasks;
  for (const std::string& student : students)
    for (const std::string& program : printed) {
      const TaskLookup lookup = find_task(tasks_folder_, variants, student, program);
      if (!lookup.error.empty() || !lookup.task) {
        graded_.error = !lookup.error.empty()
                            ? lookup.error
                            : "no " + program + " task for " + commandline::shown_name(student) +
                                  " in " + commandline::shown_name(tasks_folder_.string()) +
                                  " (see lab-grade(1))";
        return false;
      }
      const std::string key = task_key(program, *lookup.task);
      task_of_[{student, program}] = key;
      // emplace leaves an existing entry alone, so thirty students sharing one skival.txt give one
      // entry and one run.
      tasks.emplace(key, std::make_pair(program, *lookup.task));
    }
  for (const auto& [key, program_and_task] : tasks) {
    const auto& [program, task] = program_and_task;
    std::vector<std::string> argv{program_path(program).string()};
    argv.insert(argv.end(), task.options.begin(), task.options.end());
    // The path is made absolute from the grader's own working folder, so it does not depend on the
    // folder the program runs in.
    argv.insert(argv.end(), {"--cp866", fs::absolute(task.file).string()});
    const ProcessRun r = run(argv);
    // Tested before the end of the run is judged; otherwise an interruption would be reported as a
    // refused task.
    if (graded_.signal != 0) return false;
    if (r.end != ProcessRun::End::exited || r.status != 0) {
      graded_.error = commandline::shown_name(task.file.string()) + ": " + program +
                      " refused the task: " + run_message(program, r, options_.limits);
      return false;
    }
    printout_of_task_[key] = r.out;
  }
  return true;
}

// The result starts as missing, turns to refused as soon as the file is known to exist, and
// becomes ok only when the program exits with 0. A crash, a timeout or too much output therefore
// leaves it refused.
Grade Grader::grade_emulator(const fs::path& folder, const EmulatorRun& emulator) {
  Grade grade{"", std::string(emulator.program), Result::missing, ""};
  const StudentFile file = read_student_file(folder, emulator.file, kInputFileLimit);
  if (file.state == StudentFile::State::absent) {
    grade.detail = "no " + std::string(emulator.file);
    return grade;
  }
  grade.result = Result::refused;
  if (file.state == StudentFile::State::refused) {
    grade.detail = file.detail;
    return grade;
  }
  // The program reads a copy under its own name, so that what it opens is what was read here.
  const fs::path copy = scratch_.path() / emulator.file;
  {
    // All students' copies have the same name, so trunc drops the previous one. The flush brings a
    // write error to light here, where it ends the grading and is not held against the student,
    // and the end of the block closes the file before the program starts.
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out << file.content;
    if (!out.flush()) {
      graded_.error = "cannot write " + commandline::shown_name(copy.string());
      return grade;
    }
  }
  const ProcessRun r = run({program_path(grade.program).string(), std::string(emulator.mode),
                            std::string(emulator.file)});
  if (r.end == ProcessRun::End::exited && r.status == 0) {
    grade.result = Result::ok;
    // Another letter case does not spoil the result; the detail only tells which file was used,
    // for example "as MPR.VS1".
    if (file.name != emulator.file) grade.detail = "as " + commandline::shown_name(file.name);
    return grade;
  }
  grade.detail = run_message(grade.program, r, options_.limits);
  return grade;
}

Grade Grader::grade_printout(const std::string& student, const std::string& program,
                             const StudentFile& printer_file) {
  Grade grade{"", program, Result::missing, ""};
  switch (printer_file.state) {
    case StudentFile::State::absent:
      grade.detail = "no " + std::string(kPrinterFile);
      return grade;
    case StudentFile::State::refused:
      grade.result = Result::refused;
      grade.detail = printer_file.detail;
      return grade;
    case StudentFile::State::found:
      break;
  }
  // operator[] would quietly add an empty entry for an unknown pair, so this relies on
  // prepare_tasks having filled both maps for the student and the program.
  const std::string& expected = printout_of_task_[task_of_[{student, program}]];
  const PrintoutCheck check =
      check_printout(expected, printer_file.content, commandline::shown_name(printer_file.name));
  grade.result = check.result;
  grade.detail = check.detail;
  return grade;
}

// The class folder, the programs, the scratch folder and the tasks are checked in this order, and
// each failure returns with error set and no grades. Only then does the loop over the students
// start.
ClassGrades Grader::run() {
  const fs::path& top = options_.class_folder;
  std::error_code ec;
  if (!fs::is_directory(top, ec)) {
    graded_.error = "cannot read the class folder " + commandline::shown_name(top.string()) + ": " +
                    (ec ? ec.message() : "not a folder");
    return std::move(graded_);
  }
  tasks_folder_ = options_.tasks_folder.empty() ? top / "tasks" : options_.tasks_folder;
  std::vector<std::string> students;
  for (fs::directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Kept apart from ec, which belongs to the listing: an entry that cannot be examined must not
    // end the loop, while a listing that breaks off must reach the test after it.
    std::error_code entry_ec;
    if (name.empty() || name.front() == '.' || !fs::is_directory(it->path(), entry_ec)) continue;
    // Compares the folders themselves and not their spelling, so a tasks folder given by another
    // path is left out as well. If the comparison fails, as when there is no tasks folder, the
    // entry counts as a student.
    if (fs::equivalent(it->path(), tasks_folder_, entry_ec)) continue;
    students.push_back(name);
  }
  if (ec) {
    graded_.error = "cannot read the class folder " + commandline::shown_name(top.string()) + ": " +
                    ec.message();
    return std::move(graded_);
  }
  // Directory order is unspecified; sorting gives the reports the same order on each run.
  std::sort(students.begin(), students.end());
  graded_.students = students.size();

  for (const std::string& program : options_.programs)
    if (access(program_path(program).c_str(), X_OK) != 0) {
      graded_.error = "cannot run " + commandline::shown_name(program_path(program).string()) +
                      ": " + std::strerror(errno);
      return std::move(graded_);
    }
  if (scratch_.path().empty()) {
    graded_.error = "cannot make a scratch folder: " + std::string(std::strerror(errno));
    return std::move(graded_);
  }
  if (!prepare_tasks(students)) return std::move(graded_);

  for (const std::string& student : students) {
    const fs::path folder = top / student;
    // Filled by the first program graded by printout and then used for the others, so the printer
    // file is read at most once for each student.
    std::optional<StudentFile> printer_file;
    for (const std::string& program : options_.programs) {
      Grade grade;
      if (const EmulatorRun* emulator = emulator_run(program)) {
        grade = grade_emulator(folder, *emulator);
      } else {
        if (!printer_file)
          printer_file = read_student_file(folder, kPrinterFile, kPrinterFileLimit);
        grade = grade_printout(student, program, *printer_file);
      }
      // An interruption or a failed write of the scratch copy discards the grades collected so
      // far, so the caller never gets part of a class.
      if (graded_.signal != 0 || !graded_.error.empty()) {
        graded_.grades.clear();
        return std::move(graded_);
      }
      // The name is put in its displayed form only here, since the folder path and the lookup in
      // task_of_ need it as it is on disk.
      grade.student = commandline::shown_name(student);
      graded_.grades.push_back(std::move(grade));
    }
  }
  return std::move(graded_);
}

// A CSV field: quoted when it holds a comma, a quote, a line break or blanks at its ends.
std::string csv_field(const std::string& text) {
  // A quote inside the text is doubled as well as enclosed: a"b becomes "a""b". An empty text
  // stays plain, and the test for it must come before front and back, which need a character.
  const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                     (text.empty() || (text.front() != ' ' && text.back() != ' '));
  if (plain) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

Variants read_variants(const fs::path& tasks_folder) {
  Variants variants;
  const fs::path path = tasks_folder / kVariantsFile;
  std::error_code ec;
  if (!fs::exists(path, ec)) return variants;
  // Only a regular file is read (a FIFO under the name would keep lab-grade waiting), and at most
  // kInputFileLimit bytes of it.
  std::optional<platform::TextFile> in = platform::TextFile::open(path.string(), kInputFileLimit);
  if (!in) {
    variants.error = "cannot read " + commandline::shown_name(path.string());
    return variants;
  }
  for (int number = 1;; ++number) {
    const std::optional<std::string> line = in->read_line(kInputFileLimit);
    if (!line) break;
    std::istringstream words(*line);
    std::string student;
    std::string variant;
    std::string more;
    if (!(words >> student) || student.front() == '#') continue;
    // The variant becomes the name of a folder directly below the tasks folder, so a slash, "."
    // and ".." are refused, as are a missing variant and a third word.
    if (!(words >> variant) || (words >> more) || variant.find('/') != std::string::npos ||
        variant == "." || variant == "..") {
      variants.error = commandline::shown_name(path.string()) + ":" + std::to_string(number) +
                       ": give STUDENT VARIANT";
      return variants;
    }
    // A later line for the same student replaces the earlier one.
    variants.of_student[student] = variant;
  }
  // Assigning the whole struct also drops the lines already taken in, so no student is graded by
  // half a list.
  if (in->cut_short()) variants = {{}, "cannot read " + path.string()};
  return variants;
}

// With the line "s01 B" in variants.txt the folders are tasks/s01, tasks/B and tasks. The first
// one holding a task for the program ends the search and hides those in later folders.
TaskLookup find_task(const fs::path& tasks_folder, const Variants& variants,
                     const std::string& student, const std::string& program) {
  std::vector<fs::path> folders{tasks_folder / student};
  if (const auto variant = variants.of_student.find(student); variant != variants.of_student.end())
    folders.push_back(tasks_folder / variant->second);
  folders.push_back(tasks_folder);
  TaskLookup lookup;
  for (const fs::path& folder : folders) {
    for (const TaskName& name : task_names()) {
      std::error_code ec;
      if (name.program != program || !fs::is_regular_file(folder / name.file, ec)) continue;
      // A task found here can only come from the same folder, because the search returns after the
      // first folder that has one. The task is cleared so that error and task are never both set.
      if (lookup.task) {
        lookup.error =
            commandline::shown_name(folder.string()) + " holds more than one " + program + " task";
        lookup.task.reset();
        return lookup;
      }
      lookup.task = Task{folder / name.file, name.options};
    }
    if (lookup.task) return lookup;
  }
  return lookup;
}

ClassGrades grade_class(const ClassOptions& options) {
  return Grader(options).run();
}

std::string csv_report(const std::vector<Grade>& grades) {
  std::string csv = "student,program,result,detail\n";
  for (const Grade& g : grades)
    csv += csv_field(g.student) + "," + g.program + "," + std::string(result_name(g.result)) + "," +
           csv_field(g.detail) + "\n";
  return csv;
}

std::string table_report(const std::vector<Grade>& grades) {
  // Each column starts at the width of its heading, except that the result column is fixed at that
  // of "refused". No result name may be wider, since the padding is an unsigned subtraction.
  std::array<std::size_t, 3> widths{commandline::columns("student"),
                                    commandline::columns("program"),
                                    commandline::columns("refused")};
  for (const Grade& g : grades) {
    widths[0] = std::max(widths[0], commandline::columns(g.student));
    widths[1] = std::max(widths[1], commandline::columns(g.program));
  }
  const auto row = [&](const std::string& student, const std::string& program,
                       const std::string& result, const std::string& detail) {
    std::string line;
    for (const auto& [text, w] : {std::pair{student, widths[0]}, std::pair{program, widths[1]},
                                  std::pair{result, widths[2]}})
      line += text + std::string(w - commandline::columns(text) + 2, ' ');
    line += detail;
    // Removes the padding of a row without detail. For a row of blanks alone find_last_not_of
    // gives npos, and npos + 1 is 0, which erases it all.
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
  };
  std::string table = row("student", "program", "result", "detail");
  for (const Grade& g : grades)
    table += row(g.student, g.program, std::string(result_name(g.result)), g.detail);
  return table;
}

std::string summary_line(const ClassGrades& graded) {
  std::array<std::size_t, 4> counts{};
  // The values of Result serve as indexes, so they must lie between 0 and 3; a further result
  // needs a larger array and a place in the loop below.
  for (const Grade& g : graded.grades) ++counts[static_cast<std::size_t>(g.result)];
  std::string line = std::to_string(graded.students) +
                     (graded.students == 1 ? " student, " : " students, ") +
                     std::to_string(graded.grades.size()) +
                     (graded.grades.size() == 1 ? " result: " : " results: ");
  // Zero counts are written too, as in "1 student, 2 results: 1 ok, 0 wrong, 0 refused, 1
  // missing". The missing ones come last and so take no comma.
  for (const Result r : {Result::ok, Result::wrong, Result::refused, Result::missing})
    line += std::to_string(counts[static_cast<std::size_t>(r)]) + " " +
            std::string(result_name(r)) + (r == Result::missing ? "" : ", ");
  return line;
}

}  // namespace grading
