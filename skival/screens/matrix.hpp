// The adjacency matrix D: its input row by row (entry InputD) and its listing with corrections
// (entry ListD).
#pragma once

#include <string>
#include <string_view>

#include "platform/console.hpp"
#include "platform/cp866.hpp"
#include "skival/screens/dialogue.hpp"
#include "skival/screens/state.hpp"

namespace skival {

using platform::operator""_cp866;

// The messages of the input: a row with an odd count of numbers, and the start, middle and end
// of the one telling that the rows typed are not the vertex count.
inline constexpr std::string_view kOddCount = "Ош. 03:Число элементов в строке Нечетное "_cp866;
inline constexpr std::string_view kRowsMissing = "Ош. 05:Число введенных строк матрицы D не"_cp866;
inline constexpr std::string_view kRowsMissingEqual = " равно "_cp866;
inline constexpr std::string_view kRowsMissingEnd = " (т.е кол-во вершин в графе)"_cp866;

// "Ош. 05": the last row typed is not the vertex count.
std::string rows_missing_message(int graph_size);

// Reads row lines until a line with "@"; the rows typed replace theirs, the others stay.
void input_adjacency(platform::Console& console, SkivalState& state);

// The question window "Матрица D введена / Правильно - Y/N ?"; the answer is the caller's.
Answer confirm_adjacency(platform::Console& console, SkivalState& state);

// Lists D, asking after every 18 rows and at the end whether it is right; N opens the input for
// corrections.
void list_adjacency(platform::Console& console, SkivalState& state);

}  // namespace skival
