#include "vu4emu/core/pictures.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "pictures/dot.hpp"
#include "platform/cp866.hpp"
#include "vu4emu/core/engine.hpp"

namespace vu4emu {
namespace {

inline constexpr std::string_view kEnd = "end";
inline constexpr int kStepsShown = 6;  // on a path edge, the first step numbers, then their count

std::string row_id(int r) {
  return "r" + std::to_string(r);
}

std::string text_of(std::string_view field) {
  return platform::cp866_to_utf8(field);
}

// The address after text, or nothing past "7777".
std::optional<std::string> next_address(std::string text) {
  SequencerError error = SequencerError::none;
  octal_increment(text, error);
  if (error != SequencerError::none) return std::nullopt;
  return text;
}

// One branch of a row: where it goes and what takes it (empty: always).
struct Branch {
  std::optional<std::string> address;  // nothing: an address past "7777"
  std::string label;
};

// The selected signal and COM as a test: "LC3=1" passes, "LC3=0" fails.
std::pair<std::string, std::string> test_labels(const SequencerRow& row) {
  if (row.CCE == "1") return {"CCE=1", ""};
  std::string signal = "LC" + row.X;
  if (row.X == "0") signal = "0";
  if (row.X == "7") signal = "1";
  const std::string other = row.COM == "1" ? "0" : row.COM == "0" ? "1" : "?";
  return {text_of(signal + "=" + row.COM), text_of(signal + "=" + other)};
}

// The branches a row can take that the row alone tells.
std::vector<Branch> branches_of(const SequencerRow& row) {
  if (row.OE == "1") return {};
  std::optional<std::string> upc = row.Adr;
  if (row.CI == "1") upc = next_address(row.Adr);
  const std::pair<std::string, std::string> tests = test_labels(row);
  const std::string& pass = tests.first;
  const std::string& fail = tests.second;
  const bool always = fail.empty();
  const auto conditional = [&](const std::string& target) {
    std::vector<Branch> b = {{target, pass}};
    if (!always) b.push_back({upc, fail});
    return b;
  };
  const std::optional<int> code = two_digit_number(row.Inst);
  switch (code.value_or(-1)) {
    case 0:  // JZ
      return {{std::string(kZeroAddress), ""}};
    case 1:   // CJS
    case 3:   // CJP
    case 11:  // CJPP
      return conditional(row.P);
    case 2:  // JMAP
      return {{row.M, ""}};
    case 4:   // PUSH
    case 12:  // LDCT
    case 14:  // CONT
      return {{upc, ""}};
    case 5:  // JSRP: fail to R
    case 7:  // JRP: fail to R
      return {{row.P, pass}};
    case 6:  // CJV
      return conditional(row.V);
    case 8:  // RFCT: R ≠ 0 to the top of the stack
      return {{upc, "R=0"}};
    case 9:  // RPCT
      return {{row.P, "R≠0"}, {upc, "R=0"}};
    case 10:  // CRTN: pass to the return address
      return always ? std::vector<Branch>{} : std::vector<Branch>{{upc, fail}};
    case 13:  // LOOP: fail to the top of the stack
      return {{upc, pass}};
    case 15: {  // TWB: R ≠ 0 and fail to the top of the stack
      std::vector<Branch> b = {{upc, pass}};
      if (!always) b.push_back({row.P, fail + ", R=0"});
      return b;
    }
    default:
      return {};
  }
}

std::string steps_label(const std::vector<int>& steps) {
  std::string label;
  for (std::size_t i = 0; i < steps.size() && i < kStepsShown; ++i)
    label += (i == 0 ? "" : ", ") + std::to_string(steps[i]);
  if (steps.size() > kStepsShown) label += ", … (" + std::to_string(steps.size()) + ")";
  return label;
}

}  // namespace

std::vector<int> run_path(const SequencerTable& table, int count, const NextAddressTrace& trace,
                          int filled) {
  std::vector<int> path;
  if (filled < 1) return path;
  path.push_back(1);
  for (int k = 1; k < filled && k < NextAddressTrace::kCapacity; ++k) {
    const std::optional<int> row = find_row(table, trace.entry(k), count);
    if (!row) break;
    path.push_back(*row);
  }
  return path;
}

std::string control_flow_dot(const SequencerTable& table, int count, const std::vector<int>& path,
                             bool ended_by_itself) {
  count = std::clamp(count, 0, kRowCount);
  pictures::DotWriter w(pictures::GraphKind::directed, "mpr.vu4");
  w.defaults("node", {{"shape", "box"}, {"fontname", "monospace"}});
  bool needs_end = ended_by_itself && !path.empty();
  std::vector<std::pair<std::string, Branch>> edges;
  for (int r = 1; r <= count; ++r) {
    const SequencerRow& row = table.row(r);
    std::string mnem = row.Mnem;
    while (!mnem.empty() && mnem.back() == '.') mnem.pop_back();
    w.node(row_id(r), {{"label", text_of(row.N + ": " + row.Adr + "\n" + mnem)}});
    if (row.OE == "1") {
      edges.push_back({row_id(r), {std::nullopt, "/OE=1"}});
      needs_end = true;
      continue;
    }
    for (const Branch& b : branches_of(row)) edges.push_back({row_id(r), b});
  }
  std::vector<std::pair<std::string, std::string>> targets;
  for (const auto& [from, branch] : edges) {
    const std::optional<int> row =
        branch.address ? find_row(table, *branch.address, count) : std::nullopt;
    targets.emplace_back(from, row ? row_id(*row) : std::string(kEnd));
    if (!row) needs_end = true;
  }
  if (needs_end) w.node(kEnd, {{"shape", "doublecircle"}, {"label", "кiнець"}});
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const std::string& label = edges[i].second.label;
    w.edge(targets[i].first, targets[i].second,
           label.empty() ? pictures::Attributes{} : pictures::Attributes{{"label", label}});
  }
  // The path: the steps of each pair of successive rows, in the order first taken.
  std::vector<std::pair<std::string, std::string>> order;
  std::map<std::pair<std::string, std::string>, std::vector<int>> steps;
  for (std::size_t k = 0; k < path.size(); ++k) {
    const std::string to = k + 1 < path.size() ? row_id(path[k + 1])
                           : ended_by_itself   ? std::string(kEnd)
                                               : std::string();
    if (to.empty()) break;
    const std::pair<std::string, std::string> edge{row_id(path[k]), to};
    if (steps[edge].empty()) order.push_back(edge);
    steps[edge].push_back(static_cast<int>(k + 1));
  }
  for (const auto& edge : order)
    w.edge(edge.first, edge.second,
           {{"color", "red"},
            {"fontcolor", "red"},
            {"penwidth", "2"},
            {"label", steps_label(steps[edge])}});
  return w.text();
}

}  // namespace vu4emu
