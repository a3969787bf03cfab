// The soak catches what it is there for: unbounded work for one key, endless delays, a broken
// screen rule; and it starts a program again that ends itself.
#include "proof/soaking/soak.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads keys forever; "e" ends the program, "w" shows a "W" in the top-left cell, "p" polls the
// keyboard without end, "d" waits without end.
void toy(platform::Console& console) {
  for (;;) {
    const platform::Byte k = console.read_key();
    if (k == 'e') console.exit(0);
    if (k == 'w') console.write("W");
    if (k == 'p')
      for (;;) console.key_pressed();
    if (k == 'd')
      for (;;) console.delay(1000);
  }
}

std::string no_w(const platform::Screen& s) {
  return s.character(1, 1) == 'W' ? "a W in the corner" : "";
}

soak::Program toy_program(std::string key) {
  return {"toy", toy, {{"a", 20}, {"e", 1}, {key, 1}}, {}, no_w, {}};
}

TEST(Soak, ReportsWhatBreaksAndStartsAProgramAgainThatEndsItself) {
  struct Case {
    std::string key;
    std::string failure;  // part of the report, or empty when every rule holds
  };
  const Case cases[] = {
      {"b", ""},
      {"w", "a W in the corner"},
      {"p", "front-end calls for one key"},
      {"d", "ms of delays for one key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const soak::Report r = soak::run_soak(toy_program(c.key), 2000, 7, 1000);
    if (c.failure.empty()) {
      EXPECT_EQ(r.failure, "");
      EXPECT_EQ(r.keys, 2000);
      EXPECT_GT(r.starts, 10);  // "e" one key in 22
    } else {
      EXPECT_NE(r.failure.find(c.failure), std::string::npos) << r.failure;
      EXPECT_NE(r.failure.find("after the keys"), std::string::npos) << r.failure;
      EXPECT_LT(r.keys, 2000);
    }
  }
}

}  // namespace
