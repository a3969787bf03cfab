/*
 * Supplies the picture and its caption from the live state; both stay empty while there are no
 * subsets.
 */
#include "partimop/screens/picture.hpp"

#include <string_view>

#include "partimop/core/best_widths.hpp"
#include "partimop/core/pictures.hpp"

namespace partimop {
namespace {

// Ukrainian as the program writes it: the letter i is the Latin one.
inline constexpr std::string_view kMethodTotal = "сумарна ширина полiв ";
inline constexpr std::string_view kExactTotal = ", найменша ";
inline constexpr std::string_view kBoundTotal = ", нижня межа ";
inline constexpr std::string_view kBoundNote = " (мiкрооперацiй бiльше 20)";

}  // namespace

std::string picture_note(const PartimopState& state) {
  if (state.subsets.k == 0) return "";
  const int method = total_width(state.subsets);
  // Uses the conflicts that the partition left in the state, hence the test of k first. The exact
  // flag decides whether the total is called the least width or a lower bound.
  const BestWidths best = best_widths(state.m.n(), state.conflicts, method);
  return std::string(kMethodTotal) + std::to_string(method) +
         std::string(best.exact ? kExactTotal : kBoundTotal) + std::to_string(best.total) +
         std::string(best.exact ? "" : kBoundNote);
}

// Both functions hold a reference, so each call shows the state of that moment.
platform::PictureSource picture_source(const PartimopState& state) {
  return {[&state] {
            if (state.subsets.k == 0) return std::string();
            return partition_dot(state.m.n(), state.conflicts, state.subsets);
          },
          [&state] { return picture_note(state); }};
}

}  // namespace partimop
