// Where the build has no METIS (the browser build): no reference partition.
#include "skival/core/metis_reference.hpp"

namespace skival {

std::optional<MetisCut> metis_cut(const CutState&) {
  return std::nullopt;
}

}  // namespace skival
