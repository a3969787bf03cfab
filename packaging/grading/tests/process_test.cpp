// A program run by the grader: its outputs and status, and the bounds that end it.
#include "packaging/grading/process.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/headless.hpp"

namespace grading {
namespace {

namespace fs = std::filesystem;

// A shell script standing for a batch program.
struct FakeProgram {
  explicit FakeProgram(const std::string& body) : path((scratch.path() / "program").string()) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
  }
  platform::ScratchDirectory scratch;
  std::string path;
};

const RunLimits kShort{std::chrono::milliseconds(300), 1 << 16};

TEST(RunProcess, KeepsBothOutputsAndTheStatusInTheFolderGiven) {
  const FakeProgram program("pwd; echo \"[$1]\"; echo oops >&2; read x && echo read; exit 3");
  const ProcessRun run =
      run_process({program.path, "a b; rm -rf /"}, program.scratch.path().string(), kShort);
  EXPECT_EQ(run.end, ProcessRun::End::exited);
  EXPECT_EQ(run.status, 3);
  // The argument reaches the program as one word, and standard input is empty.
  EXPECT_EQ(run.out, fs::canonical(program.scratch.path()).string() + "\n[a b; rm -rf /]\n");
  EXPECT_EQ(run.err, "oops\n");
}

TEST(RunProcess, AProgramThatHangsOrFloodsIsKilled) {
  const FakeProgram hangs("exec sleep 100");
  EXPECT_EQ(run_process({hangs.path}, ".", kShort).end, ProcessRun::End::timed_out);
  const FakeProgram floods("exec yes");
  const ProcessRun flood = run_process({floods.path}, ".", kShort);
  EXPECT_EQ(flood.end, ProcessRun::End::too_much);
  EXPECT_GT(flood.out.size(), kShort.output_bytes);
}

TEST(RunProcess, ACrashAndAMissingProgramAreTold) {
  const FakeProgram crashes("kill -SEGV $$");
  const ProcessRun crash = run_process({crashes.path}, ".", kShort);
  EXPECT_EQ(crash.end, ProcessRun::End::signalled);
  EXPECT_EQ(crash.status, SIGSEGV);
  const ProcessRun none = run_process({"/nonexistent/vs1emu"}, ".", kShort);
  EXPECT_EQ(none.end, ProcessRun::End::not_started);
  EXPECT_EQ(none.status, ENOENT);
}

TEST(RunProcess, ASignalToTheGraderEndsTheRun) {
  const SignalWatch watch;
  const FakeProgram hangs("exec sleep 100");
  raise(SIGTERM);  // held by the watch until the run takes it
  const ProcessRun run = run_process({hangs.path}, ".", {std::chrono::seconds(100)}, watch.fd());
  EXPECT_EQ(run.end, ProcessRun::End::interrupted);
  EXPECT_EQ(run.status, SIGTERM);
  EXPECT_EQ(watch.pending(), 0);
}

}  // namespace
}  // namespace grading
