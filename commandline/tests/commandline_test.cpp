// The command line of the batch modes: options and their values, the two outputs.
#include "commandline/commandline.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/cp866.hpp"
#include "platform/headless.hpp"

namespace commandline {
namespace {

using platform::operator""_cp866;

// The fields in order: the name, whether it takes a value, the value's name in the help, the help
// text and another spelling. The parsing tests leave the help fields empty.
const std::vector<OptionRule> kOptions = {
    {"--states"}, {"--csv"}, {"--surname", true}, {"--help", false, "", "", "-h"}};

// Puts a program name in front, as main would get it in argv[0]; the tests list only the words
// after it, and the name never shows up among the files.
ParsedArguments parse(std::vector<const char*> words) {
  words.insert(words.begin(), "program");
  return parse_arguments(static_cast<int>(words.size()), words.data(), kOptions);
}

// Options and files may be mixed. A repeated option keeps its last value, an absent one gives
// nullopt, and the files stay in the order given.
TEST(CommandLine, OptionsValuesAndFilesInAnyOrder) {
  const ParsedArguments p =
      parse({"a.vs1", "--surname", "Ким", "--states", "b", "--surname", "Ли"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.arguments.has("--states"));
  EXPECT_FALSE(p.arguments.has("--csv"));
  EXPECT_EQ(p.arguments.value("--surname"), "Ли");  // the last one counts
  EXPECT_EQ(p.arguments.value("--csv"), std::nullopt);
  EXPECT_EQ(p.arguments.files, (std::vector<std::string>{"a.vs1", "b"}));
}

// The value starts after the first equals sign, so a later one belongs to it. "--surname=" gives
// an empty value and is no error, "-h" is recorded as "--help", and an option without a value is
// paired with an empty string.
TEST(CommandLine, AValueAfterAnEqualsSignAndAnotherSpelling) {
  const ParsedArguments p = parse({"--surname=Ким=Ли", "-h", "--surname=", "--csv"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.arguments.options,
            (std::vector<std::pair<std::string, std::string>>{
                {"--surname", "Ким=Ли"}, {"--help", ""}, {"--surname", ""}, {"--csv", ""}}));
}

// The "--" itself is recorded nowhere; after it even the name of a known option is a file.
TEST(CommandLine, DoubleDashEndsTheOptionsAndALoneDashIsAFile) {
  const ParsedArguments p = parse({"--csv", "--", "--states", "-"});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.arguments.has("--states"));
  EXPECT_EQ(p.arguments.files, (std::vector<std::string>{"--states", "-"}));
}

// A long option is split at the equals sign before it is looked up, so "--stats=1" is reported as
// --stats. A short one is not split: "-h=1" is unknown as a whole, although "-h" is known.
TEST(CommandLine, RefusedCommandLines) {
  struct Case {
    std::vector<const char*> words;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--stats"}, "unknown option --stats (see --help)"},
      {{"-s"}, "unknown option -s (see --help)"},
      {{"--states", "--surname"}, "option --surname needs a value"},
      {{"--csv=yes"}, "option --csv takes no value"},
      {{"--stats=1"}, "unknown option --stats (see --help)"},
      {{"-h=1"}, "unknown option -h=1 (see --help)"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.words).error, c.error) << c.words.front();
}

// Returns the bytes that Output writes for the lines, by way of a temporary file.
std::string written(bool cp866, const std::vector<std::string>& lines) {
  std::FILE* f = std::tmpfile();
  Output output(f, cp866);
  output.lines(lines);
  EXPECT_TRUE(output.good());
  // The file began empty, so the position after the writes is the number of bytes written. It must
  // be taken before the rewind, which C also requires between writing and reading the same stream.
  std::string bytes(static_cast<std::size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  return bytes;
}

// Output takes its lines in CP866. By default it converts them to UTF-8 and ends each with LF;
// with cp866 set the bytes pass unchanged and each line ends with CR LF. An empty line still gets
// its line end.
TEST(CommandLine, OutputInUtf8OrInThePrintersBytes) {
  const std::vector<std::string> lines = {std::string(" │ Иванов"_cp866), "", "x"};
  EXPECT_EQ(written(false, lines), " │ Иванов\n\nx\n");
  EXPECT_EQ(written(true, lines), std::string(" │ Иванов"_cp866) + "\r\n\r\nx\r\n");
}

TEST(CommandLine, AFailedWriteIsKnown) {
  std::FILE* f = std::fopen("/dev/full", "w");
  ASSERT_NE(f, nullptr);
  // Without a buffer the write reaches the device at once and fails inside line(); with one the
  // error could stay hidden until a flush. setvbuf has to come before any other use of the stream.
  std::setvbuf(f, nullptr, _IONBF, 0);
  Output output(f);
  output.line("protocol");
  EXPECT_FALSE(output.good());
  std::fclose(f);
}

// The optional flag allows a run with no mode, but never two modes. The error names the modes in
// the order of the list passed to chosen_mode, not of the command line: "--csv --states" is
// reported as "--states and --csv".
TEST(CommandLine, OneModeOfARun) {
  struct Case {
    std::vector<const char*> words;
    bool optional;
    std::string mode, error;
  };
  const std::vector<Case> cases = {
      {{"--states"}, false, "--states", ""},
      {{}, false, "", "give --states, --csv or --help"},
      {{}, true, "", ""},
      {{"--csv", "--states"}, true, "", "--states and --csv cannot be given together"},
      {{"-h", "--csv", "--states"},
       false,
       "",
       "--states, --csv and --help cannot be given together"},
  };
  for (const Case& c : cases) {
    const ModeChoice choice =
        chosen_mode(parse(c.words).arguments, {"--states", "--csv", "--help"}, c.optional);
    EXPECT_EQ(choice.mode, c.mode) << c.error;
    EXPECT_EQ(choice.error, c.error);
  }
  // The option is misplaced only when none of its modes is given; with --states beside it there is
  // no message.
  EXPECT_EQ(misplaced_option(parse({"--csv"}).arguments, "--csv", {"--states"}),
            "--csv goes with --states");
  EXPECT_EQ(misplaced_option(parse({"--csv", "--states"}).arguments, "--csv", {"--states"}),
            std::nullopt);
}

// Fills the run function of the BatchProgram below, where only the help text is of interest.
int no_run(const Arguments&, Output&) {
  return kDone;
}

// Every option on a line of its own, a long help wrapped beside its column, nothing wider than
// 80 columns (Cyrillic letters one column each).
TEST(CommandLine, HelpListsEveryOptionWithin80Columns) {
  const BatchProgram program{"prog",
                             "Usage: prog --run [--cp866] FILE\n",
                             {{"--run", false, "", "runs"},
                              {"--surname", true, "S",
                               "фамилия студента в первой строке протокола, не больше двадцати "
                               "букв, обрезанная"}},
                             no_run,
                             "the file was refused"};
  const std::string help = help_text(program);
  EXPECT_EQ(help.substr(0, help.find("Options:")), "Usage: prog --run [--cp866] FILE\n\n");
  // The help column follows the widest entry: two blanks, the 11 characters of "--surname=S" and
  // two more blanks make 15. The first line of the long text has 62 letters and ends at column 77;
  // " букв," would take it to 83, so it wraps.
  EXPECT_NE(help.find("\n  --run        runs\n"), std::string::npos) << help;
  EXPECT_NE(help.find("\n  --surname=S  фамилия студента в первой строке протокола, не больше "
                      "двадцати\n               букв, обрезанная\n"),
            std::string::npos)
      << help;
  // None of these is in the program's own list: help_text adds them for every program.
  for (const char* option : {"\n  --cp866 ", "\n  -h, --help ", "\n  --version "})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  EXPECT_NE(
      help.find("\n  prog: FILE:LINE: message\nwith the control characters of a name shown as "
                "\\t, \\n, \\r or \\xHH and a\nbackslash as \\\\. "),
      std::string::npos)
      << help;
  // The last field of BatchProgram is the wording for exit status 1.
  EXPECT_NE(help.find("Exit status: 0 done, 1 the file was refused, 2 "), std::string::npos);
}

// A FIFO is read as it comes, a directory is refused, a missing file named.
TEST(CommandLine, InputFromAPipeButNotFromADirectory) {
  const platform::ScratchDirectory folder;
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing waits until a reader opens it, so this needs a thread of its own;
  // on the test's thread it would block before open_input is reached.
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << "1 0 2\r\n@"; });
  std::string error;
  std::optional<platform::TextFile> input = open_input(fifo, 1024, error);
  ASSERT_TRUE(input.has_value()) << error;
  // The CR LF is taken off the line. The "@" has no line end and still counts as a line, and only
  // then comes nullopt.
  EXPECT_EQ(input->read_line(80), "1 0 2");
  EXPECT_EQ(input->read_line(80), "@");
  EXPECT_EQ(input->read_line(80), std::nullopt);
  writer.join();

  // A directory can be opened for reading on Linux, so the refusal has to be tested apart from the
  // missing file.
  EXPECT_FALSE(open_input(folder.path().string(), 1024, error).has_value());
  EXPECT_EQ(error, "cannot read " + folder.path().string() + ": Is a directory");
  EXPECT_FALSE(open_input("/no/such/file", 1024, error).has_value());
  EXPECT_EQ(error, "cannot read /no/such/file: No such file or directory");
}

TEST(CommandLine, VersionNamesThePackageTheCopyrightAndTheLicence) {
  const std::string text = version_text("prog");
  // LAB_VERSION has to be a string literal, as it is joined to the text before it at compile time.
  EXPECT_EQ(text.substr(0, text.find('\n')), "prog (microprogramming-lab) " LAB_VERSION);
  EXPECT_NE(text.find("\nCopyright (c) 2026 the microprogramming-lab authors\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nLicense: MIT\n"), std::string::npos);
}

// Control characters and bytes that are not UTF-8 escaped, a backslash doubled, the rest as it is.
TEST(CommandLine, NamesShownWithTheirControlCharactersEscaped) {
  // The length 3 keeps the NUL, where a plain literal would end the string. The literal after \x9b
  // is split because a hex escape takes in every hex digit that follows, here the 2.
  const struct {
    std::string name, shown;
  } cases[] = {
      {"mpr.vs1", "mpr.vs1"},
      {"Иванов/лаба 1.txt", "Иванов/лаба 1.txt"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {std::string("x\0y", 3), "x\\x00y"},
      {"\x7f\x1f", "\\x7f\\x1f"},
      {"a\\nb", "a\\\\nb"},
      {"\xc2\x9b"
       "2J\xc2\xa0",
       "\\xc2\\x9b"
       "2J\xc2\xa0"},                       // C1 CSI escaped, U+00A0 kept
      {"\xff\xd0", "\\xff\\xd0"},           // not UTF-8, and a sequence cut short
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_name(c.name), c.shown) << c.shown;
}

// Blanks go from both ends but not from between words, and a text of blanks alone becomes empty.
TEST(CommandLine, TrimmedMessages) {
  EXPECT_EQ(trimmed("   Ошибок нет  "), "Ошибок нет");
  EXPECT_EQ(trimmed("    "), "");
  EXPECT_EQ(trimmed("x"), "x");
}

}  // namespace
}  // namespace commandline
