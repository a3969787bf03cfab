// The picture of vu4emu's record as Graphviz DOT text: the control flow of the table, a node per
// row of the microprogram, an edge from each row to the rows its instruction can branch to,
// labelled with the condition or the counter test that takes it, and the path of the last run
// drawn over it.
#pragma once

#include <string>
#include <vector>

#include "vu4emu/core/table.hpp"

namespace vu4emu {

// The rows a run executed, in order: row 1, then the row at each next address of the trace but
// the last. filled is the number of trace entries the run wrote.
std::vector<int> run_path(const SequencerTable& table, int count, const NextAddressTrace& trace,
                          int filled);

// Row r of 1 … count is node "r<r>" labelled with N, Adr and the mnemonic. The branches known from
// the row alone are drawn: P (or M, V) and the microprogram counter, with the test that takes
// each ("LC3=1", "R≠0"); a branch to a return address on the stack or to R is known only from a
// run. A branch to an address that no row has, and every branch of a row with /OE 1, goes to
// node "end". The path is drawn over it in red, one edge per pair of successive rows, labelled
// with the numbers of the steps that took it; a run that ended by itself (ended_by_itself)
// has a last edge to "end".
std::string control_flow_dot(const SequencerTable& table, int count, const std::vector<int>& path,
                             bool ended_by_itself);

}  // namespace vu4emu
