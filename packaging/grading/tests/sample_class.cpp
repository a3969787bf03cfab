/*
 * Writes a whole class of submissions to disk from one table of students, each row saying what is
 * handed in and which results must come out. write_sample_class makes the folder and passes it to
 * Maker, which writes the tasks first, then runs the batch programs to get right printouts and
 * derives the damaged ones by changing or cutting their text. These named printouts go to
 * make_student, which joins them into each student's printer file. A program that fails or a text
 * that is not found is noted in error_ while the work goes on, and the first such message is
 * returned at the end.
 */
#include "packaging/grading/tests/sample_class.hpp"

#include <fstream>
#include <map>

#include "packaging/grading/process.hpp"
#include "platform/file_bytes.hpp"

namespace grading::sample {
namespace {

namespace fs = std::filesystem;
using enum Input;

// Variants: m3, m4 and Сидоров have the Mealy automaton of the scheme, s17 a transition matrix;
// s15 and s16 a skival task of their own.
// clang-format off
const std::vector<Student> kClass = {
  {"s01", right, right, {"vs1", "tab", "pm", "sk"}, "ok ok ok ok ok"},
  {"s02", missing, missing, {"@none"}, "missing missing missing missing missing"},
  {"s03", wrong, wrong, {"vs1", "tab-wrong", "pm-wrong", "sk-wrong"},
   "refused refused wrong wrong wrong"},
  {"s04", right, right, {"vs1"}, "ok ok missing missing missing"},
  {"s05", huge, huge, {"@huge"}, "refused refused refused refused refused"},
  {"s06", folder, folder, {"@folder"}, "refused refused refused refused refused"},
  {"s07", link, link, {"@link"}, "refused refused refused refused refused"},
  {"s08", garbage, garbage, {"tab-cut", "pm-garbled", "sk"},
   "refused refused wrong wrong ok"},
  {"s09", upper, upper, {"@upper", "tab", "pm", "sk"}, "ok ok ok ok ok"},
  {"s10", right, right, {"tab-wrong", "tab", "pm", "pm", "sk-wrong", "sk"},
   "ok ok ok ok ok"},
  {"s11", right, right, {"tab", "tab-wrong", "pm", "sk", "tab-start"},
   "ok ok ok ok ok"},
  {"s12", right, right, {"tab-lt-lk", "pm", "sk"}, "ok ok wrong ok ok"},
  {"m3", right, right, {"tab", "pm", "sk"}, "ok ok wrong ok ok"},
  {"m4", right, right, {"tab-mealy", "pm", "sk"}, "ok ok ok ok ok"},
  {"s15", right, right, {"tab", "pm", "sk"}, "ok ok ok ok wrong"},
  {"s16", right, right, {"tab", "pm", "sk-own"}, "ok ok ok ok ok"},
  {"s17", right, right, {"sk", "pm", "vs1", "tab-matrix"}, "ok ok ok ok ok"},
  {"s18", right, right, {"tab", "pm-other", "sk"}, "ok ok ok wrong ok"},
  {"s19", missing, right, {"tab", "pm", "sk"}, "missing ok ok ok ok"},
  {"s20", right, missing, {}, "ok missing missing missing missing"},
  {"s21", empty, empty, {"tab", "pm", "sk"}, "refused refused ok ok ok"},
  {"s22", right, right, {"vs1", "tab", "vs1", "pm", "sk"}, "ok ok ok ok ok"},
  {"s23", wrong, right, {"tab", "pm", "sk"}, "refused ok ok ok ok"},
  {"s24", right, wrong, {"tab", "pm", "sk"}, "ok refused ok ok ok"},
  {"s25", right, right, {"tab", "pm-wrong", "sk"}, "ok ok ok wrong ok"},
  {"s26", right, right, {"tab", "pm", "sk-wrong"}, "ok ok ok ok wrong"},
  {"s27", right, right, {"tab-wrong", "pm", "sk"}, "ok ok wrong ok ok"},
  {"s28", right, right, {"sk", "tab-cut"}, "ok ok wrong missing ok"},
  {"Сидоров", right, right, {"tab-mealy", "pm", "sk"}, "ok ok ok ok ok"},
  {"de la Cruz, Ana", right, right, {"tab", "pm", "sk"}, "ok ok ok ok ok"},
};
// clang-format on

void write(const fs::path& path, const std::string& bytes) {
  // Goes through write_file, so missing parent folders are made; the folder cases below rely on
  // this to turn a file name into a directory.
  write_file(path, bytes);
}

// Makes the class; the first failure ends it.
class Maker {
 public:
  Maker(const fs::path& folder, const fs::path& programs, const fs::path& examples,
        const fs::path& source)
      : folder_(folder), programs_(programs), examples_(examples), source_(source) {}

  // Empty when no failure was noted, else the first one. Filesystem errors in here are not turned
  // into text: they leave as exceptions.
  std::string make();

 private:
  // The printout of a task as the batch mode gives it, which is what the screens print.
  std::string printout(const std::string& program, std::vector<std::string> arguments) {
    // run_process takes the program as the first word, so its path goes before the arguments. The
    // list is a copy, which leaves the caller's unchanged.
    arguments.insert(arguments.begin(), (programs_ / program).string());
    arguments.push_back("--cp866");
    const ProcessRun run = run_process(arguments, folder_.string(), {});
    // The status is an exit code only when the run ended by exiting; after a signal it holds the
    // signal's number, so both are checked. What was printed is returned even after a failure.
    if (run.end != ProcessRun::End::exited || run.status != 0)
      fail(program + " did not print its task: " + run.err);
    return run.out;
  }
  // The bytes with the first text changed into another.
  std::string changed(std::string bytes, const std::string& from, const std::string& to) {
    // Only the first occurrence is changed, so one wrong value is enough to spoil a printout: "a3=
    // 10" becomes "a3= 01" once and the rest stays right.
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos) fail("no \"" + from + "\" to change");
    // fail() returns, so the missing text is tested again here: replace() at npos would throw. The
    // bytes then go back unchanged.
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
  }
  // Later messages are dropped because they may only follow from the first: a program that printed
  // nothing also leaves no text for changed() to find.
  void fail(const std::string& what) {
    if (error_.empty()) error_ = what;
  }
  void make_input(const fs::path& where, const std::string& name, Input input,
                  const std::string& right_bytes, const std::string& wrong_bytes);
  void make_student(const Student& s, const std::map<std::string, std::string>& parts);

  fs::path folder_;
  fs::path programs_;
  fs::path examples_;
  fs::path source_;
  // Empty as long as nothing has failed.
  std::string error_;
};

// Hands in one input file in the way the table says. Where the right bytes are used in an unusable
// form, as for huge, folder and link, the form alone is the reason for the refusal.
void Maker::make_input(const fs::path& where, const std::string& name, Input input,
                       const std::string& right_bytes, const std::string& wrong_bytes) {
  const fs::path path = where / name;
  switch (input) {
    case Input::right:
      return write(path, right_bytes);
    case Input::wrong:
      return write(path, wrong_bytes);
    case Input::missing:
      return;
    case Input::empty:
      return write(path, "");
    case Input::huge:
      // 2 << 20 is 2097152, so the file is over two megabytes although it begins with a right
      // answer.
      return write(path, right_bytes + std::string(2 << 20, 'x'));
    case Input::folder:
      // The name itself becomes a directory, with the right file inside it.
      return write(path / "inside", right_bytes);
    case Input::link:
      // The target is kept in a hidden folder beside the students and holds right bytes. Students
      // with links share it, one target for each file name.
      write(folder_ / ".linked" / name, right_bytes);
      return fs::create_symlink(folder_ / ".linked" / name, path);
    case Input::garbage:
      // The length is given because the text holds zero bytes, at which a plain C string would
      // end. The literal is split after \x7f because the E that follows is a hex digit and would
      // join the escape.
      return write(path, std::string("\x7f"
                                     "ELF\x02\x01\x01\0\0\xff\xfe garbage\r\n",
                                     20));
    case Input::upper: {
      std::string upper = name;
      // toupper needs a value in the range of unsigned char; a negative char would be undefined.
      // mpr.vs1 becomes MPR.VS1.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return write(where / upper, right_bytes);
    }
  }
}

void Maker::make_student(const Student& s, const std::map<std::string, std::string>& parts) {
  const fs::path folder = folder_ / s.name;
  // Made before the inputs, so a student who hands in nothing, such as s02, still has a folder and
  // counts as a student.
  fs::create_directories(folder);
  const std::string vs1_wrong =
      "30701xx0xxxx0000005"
      "30102010xxxx1xxxxxx"
      "40302xx09-0-0xxxxxx";
  make_input(folder, "mpr.vs1", s.vs1, platform::file_bytes(examples_ / "vs1emu-road.vs1"),
             vs1_wrong);
  const std::string vu4 = platform::file_bytes(examples_ / "vu4emu-road.vu4");
  // The changed text is made for each student, whatever is handed in, so an example without "CONT"
  // is noted as a failure even if nobody needs the wrong file.
  make_input(folder, "mpr.vu4", s.vu4, vu4, changed(vu4, "CONT", "CXNT"));
  // The first name may be a special one. The list can be empty, as for s20, and front() must not
  // be called then.
  const std::string special = s.printed.empty() ? "" : s.printed.front();
  const fs::path printer_file = folder / (special == "@upper" ? "LPT1.PRN" : "lpt1.prn");
  if (special == "@none") return;
  // (16 << 20) + 1 is 16777217 newlines, one byte over 16 MiB.
  if (special == "@huge") return write(printer_file, std::string((16 << 20) + 1, '\n'));
  if (special == "@folder") return write(printer_file / "inside", "");
  // This link leads out of the class folder to a file of the system.
  if (special == "@link") return fs::create_symlink("/etc/passwd", printer_file);
  // With an empty list an empty lpt1.prn is still written, unlike "@none", which leaves no file;
  // both must give missing.
  std::string printed;
  // The printouts are joined in the table's order, and a name may come twice, as pm does for s10.
  // at() throws on an unknown name, so a misspelt table entry cannot pass unnoticed.
  for (const std::string& part : s.printed)
    if (part != "@upper") printed += parts.at(part);
  write(printer_file, printed);
}

// The tasks are written before the printouts are made, because tab-matrix and sk-own are printed
// from task files written here.
std::string Maker::make() {
  const fs::path tasks = folder_ / "tasks";
  const fs::path scheme = examples_ / "tabsynt-scheme.txt";
  const fs::path cut = examples_ / "skival-six.txt";
  // The Moore and Mealy tasks hold the same scheme; only the file name tells them apart.
  write(tasks / "tabsynt-moore.txt", platform::file_bytes(scheme));
  write(tasks / "mealy" / "tabsynt-mealy.txt", platform::file_bytes(scheme));
  write(tasks / "partimop.txt", platform::file_bytes(examples_ / "partimop-example.txt"));
  write(tasks / "skival.txt", platform::file_bytes(cut));
  // s15 and s16 get the same changed task. s15 hands in the common printout and must be wrong, s16
  // hands in sk-own and must be ok.
  const std::string own_cut = changed(platform::file_bytes(cut), "( 2 , 2 , 2 )", "( 3 , 3 )");
  write(tasks / "s15" / "skival.txt", own_cut);
  write(tasks / "s16" / "skival.txt", own_cut);
  write(tasks / "matrix" / "tabsynt-matrix.txt", "1 1 2\n2 2 3\n3 2 4\n4 3 1\n5 4 1\n@\n");
  // The names must match those in kClass. m3 and m4 share the mealy variant: m3 hands in the Moore
  // printout and is wrong, m4 the Mealy one and is ok.
  write(tasks / "variants.txt", "m3 mealy\nm4 mealy\nСидоров mealy\ns17 matrix\n");

  const std::string tab = printout("tabsynt", {"--moore", scheme.string()});
  const std::string pm = printout("partimop", {(examples_ / "partimop-example.txt").string()});
  const std::string sk = printout("skival", {cut.string()});
  // The keys are the names used in kClass. tab-start runs through the second newline, so it is the
  // first two lines; tab-cut is the first half by bytes. The text in pm-garbled needs its length
  // of 6 because it holds a zero byte.
  const std::map<std::string, std::string> parts = {
      {"vs1", platform::file_bytes(source_ / "vs1emu/e2e/screens/lpt1.prn")},
      {"tab", tab},
      {"tab-wrong", changed(tab, "a3= 10", "a3= 01")},
      {"tab-mealy", printout("tabsynt", {"--mealy", scheme.string()})},
      {"tab-matrix",
       printout("tabsynt", {"--matrix", (tasks / "matrix" / "tabsynt-matrix.txt").string()})},
      {"tab-cut", tab.substr(0, tab.size() / 2)},
      {"tab-start", tab.substr(0, tab.find('\n', tab.find('\n') + 1) + 1)},
      {"tab-lt-lk", platform::file_bytes(source_ / "tabsynt/e2e/screens/lpt1.prn")},
      {"pm", pm},
      {"pm-wrong", changed(pm, "n=4", "n=5")},
      {"pm-garbled", changed(pm, "NOP", std::string("\x1b[2J\0\xb0", 6))},
      {"pm-other", platform::file_bytes(source_ / "partimop/e2e/screens/lpt1.prn")},
      {"sk", sk},
      {"sk-wrong", changed(sk, "1 6 ", "6 1 ")},
      {"sk-own", printout("skival", {(tasks / "s15" / "skival.txt").string()})},
  };
  for (const Student& s : kClass) make_student(s, parts);
  // Not students: hidden folders and plain files.
  write(folder_ / ".trash" / "mpr.vs1", "");
  write(folder_ / "notes.txt", "");
  return error_;
}

}  // namespace

void write_file(const fs::path& path, const std::string& bytes) {
  // Does nothing when the folder is there already.
  fs::create_directories(path.parent_path());
  // Binary mode keeps line ends and CP866 bytes as given; an existing file is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The same table the folders were made from, so a test can compare grades with the expected
// results. It lives as long as the program.
const std::vector<Student>& students() {
  return kClass;
}

std::string write_sample_class(const fs::path& folder, const fs::path& programs,
                               const fs::path& examples, const fs::path& source) {
  // With the error code a folder that cannot be made comes back as text, not as an exception. A
  // folder that exists already is no error.
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot make " + folder.string() + ": " + ec.message();
  return Maker(folder, programs, examples, source).make();
}

}  // namespace grading::sample
