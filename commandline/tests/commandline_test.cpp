// The command line of the batch modes: options and their values, the two outputs.
#include "commandline/commandline.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/cp866.hpp"

namespace commandline {
namespace {

using platform::operator""_cp866;

const std::vector<OptionRule> kOptions = {{"--states"}, {"--csv"}, {"--surname", true}};

ParsedArguments parse(std::vector<const char*> words) {
  words.insert(words.begin(), "program");
  return parse_arguments(static_cast<int>(words.size()), words.data(), kOptions);
}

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

TEST(CommandLine, DoubleDashEndsTheOptionsAndALoneDashIsAFile) {
  const ParsedArguments p = parse({"--csv", "--", "--states", "-"});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.arguments.has("--states"));
  EXPECT_EQ(p.arguments.files, (std::vector<std::string>{"--states", "-"}));
}

TEST(CommandLine, RefusedCommandLines) {
  struct Case {
    std::vector<const char*> words;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--stats"}, "unknown option --stats (see --help)"},
      {{"-s"}, "unknown option -s (see --help)"},
      {{"--states", "--surname"}, "option --surname needs a value"},
      {{"--surname=Ким"}, "unknown option --surname=Ким (see --help)"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.words).error, c.error) << c.words.front();
}

std::string written(bool cp866, const std::vector<std::string>& lines) {
  std::FILE* f = std::tmpfile();
  Output output(f, cp866);
  output.lines(lines);
  EXPECT_TRUE(output.good());
  std::string bytes(static_cast<std::size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  return bytes;
}

TEST(CommandLine, OutputInUtf8OrInThePrintersBytes) {
  const std::vector<std::string> lines = {std::string(" │ Иванов"_cp866), "", "x"};
  EXPECT_EQ(written(false, lines), " │ Иванов\n\nx\n");
  EXPECT_EQ(written(true, lines), std::string(" │ Иванов"_cp866) + "\r\n\r\nx\r\n");
}

TEST(CommandLine, AFailedWriteIsKnown) {
  std::FILE* f = std::fopen("/dev/full", "w");
  ASSERT_NE(f, nullptr);
  std::setvbuf(f, nullptr, _IONBF, 0);
  Output output(f);
  output.line("protocol");
  EXPECT_FALSE(output.good());
  std::fclose(f);
}

TEST(CommandLine, TrimmedMessages) {
  EXPECT_EQ(trimmed("   Ошибок нет  "), "Ошибок нет");
  EXPECT_EQ(trimmed("    "), "");
  EXPECT_EQ(trimmed("x"), "x");
}

}  // namespace
}  // namespace commandline
