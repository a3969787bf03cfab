// The picture of partimop's record as Graphviz DOT text: the micro-operations y1 … yn joined
// where they must not share a field (the conflicts drawn from array M), each subset of the
// partition in a cluster of its own colour named after its field, with the field's width.
#pragma once

#include <string>

#include "partimop/core/partition.hpp"

namespace partimop {

// Node "y<i>" per micro-operation; cluster "field<s>" labelled "Y<s> (<width> бiт)"; one edge
// yj -- yi per pair j < i <= n whose conflict entry is 1.
std::string partition_dot(int n, const ConflictMatrix& conflicts, const SubsetTable& subsets);

}  // namespace partimop
