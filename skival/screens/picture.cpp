/*
 * Builds the picture's two texts from the cut state each time they are asked for, so both follow
 * the state as the menu entries change it.
 */
#include "skival/screens/picture.hpp"

#include <optional>
#include <string_view>

#include "skival/core/best_cut.hpp"
#include "skival/core/pictures.hpp"

namespace skival {
namespace {

inline constexpr std::string_view kMethodWeight = "вес между кусками ";
inline constexpr std::string_view kBestWeight = ", наименьший ";
inline constexpr std::string_view kNotSearched = " (наименьший ищется до 16 вершин)";

}  // namespace

std::string picture_note(const CutState& s) {
  const std::optional<Pieces> cut = complete_cut(s);
  // A cut still under way or broken off gets no note, since its weight would describe unfinished
  // pieces.
  if (!s.cut_done || !cut) return "";
  std::string note = std::string(kMethodWeight) + std::to_string(cut_weight(s, *cut));
  if (s.graph_size > kExactCutVertices) return note + std::string(kNotSearched);
  const std::optional<BestCut> best = best_cut(s);
  return best ? note + std::string(kBestWeight) + std::to_string(best->weight) : note;
}

platform::PictureSource picture_source(const SkivalState& state) {
  const CutState& s = state.cut;
  // Both functions hold a reference to the cut, not a copy.
  return {[&s] { return s.graph_size > 0 ? cut_dot(s) : std::string(); },
          [&s] { return picture_note(s); }};
}

}  // namespace skival
