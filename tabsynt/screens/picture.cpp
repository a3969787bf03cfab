/*
 * Chooses what the picture shows, as DOT text, and composes the line under it. Both callbacks keep
 * a reference to the synthesis record and read it when called, so a picture follows later changes
 * without being handed the state again.
 */
#include "tabsynt/screens/picture.hpp"

#include <array>
#include <cstdio>
#include <string_view>

#include "tabsynt/core/best_encoding.hpp"
#include "tabsynt/core/pictures.hpp"
#include "tabsynt/core/state_encoding.hpp"

namespace tabsynt {
namespace {

inline constexpr std::string_view kExactBest = ", наименьшее k = ";
inline constexpr std::string_view kBoundBest = ", нижняя граница k = ";
inline constexpr std::string_view kBoundNote = " (состояний больше 8)";

// A coefficient with at most three decimals, without trailing zeros.
std::string coefficient(double k) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.3f", k);
  // The stripping relies on "%.3f" having written a point: 1.250 becomes 1.25, 2.000 becomes "2."
  // and then 2, and 10.000 stops at the point, so the zero of the 10 stays.
  std::string out = text.data();
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

}  // namespace

std::string picture_note(const SynthState& s) {
  if (!s.states_encoded || s.transition_count == 0) return "";
  const BestEncoding best = best_encoding(s);
  return "k = " + coefficient(encoding_quality(s)) +
         std::string(best.exact ? kExactBest : kBoundBest) + coefficient(best.k) +
         std::string(best.exact ? "" : kBoundNote);
}

platform::PictureSource picture_source(const TabsyntState& state) {
  const SynthState& s = state.synth;
  return {[&s] {
            if (s.state_count > 0) return automaton_dot(s, s.states_encoded);
            if (s.vertex_count > 0) return scheme_dot(s);
            return std::string();
          },
          [&s] { return picture_note(s); }};
}

}  // namespace tabsynt
