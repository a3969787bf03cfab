// The parameters of a variant: the dialogue of entry InputT (vertex count, forbidden vertices,
// cut format) and their listing, entry ListT.
#pragma once

#include <string_view>

#include "platform/console.hpp"
#include "platform/cp866.hpp"
#include "skival/screens/state.hpp"

namespace skival {

using platform::operator""_cp866;

// The messages of the dialogue: a vertex count beyond 99, more forbidden vertices than vertices,
// a list or a format that is not right, more forbidden vertices than pieces.
inline constexpr std::string_view kTooManyVertices = "Ош. 01:Количество вершин больше 99"_cp866;
inline constexpr std::string_view kTooManyForbidden =
    "Ош. 02:Количество Запрещенных Вершин Больше Количества Вершин в Графе    "_cp866;
inline constexpr std::string_view kTypeAgain = "Не верно,введите снова"_cp866;
inline constexpr std::string_view kForbiddenOverPieces =
    "Ош. 04:Количество Запрещенных Вершин  больше Количества  Кусков  "_cp866;

// Asks for the parameters from the vertex count on; false when the dialogue ended with an error
// message, which stays on the screen.
bool input_parameters(platform::Console& console, SkivalState& state);

// Lists the parameters and asks whether they are right; N starts the dialogue again.
void list_parameters(platform::Console& console, SkivalState& state);

}  // namespace skival
