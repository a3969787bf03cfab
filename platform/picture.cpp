/*
 * Builds a new state picture only when its DOT text changed, and ties a console's picture source
 * to a guard's life.
 */
#include "platform/picture.hpp"

#include <utility>

#include "platform/console.hpp"

namespace platform {

std::optional<StatePicture> changed_picture(const PictureSource& source,
                                            std::optional<StatePicture>& last) {
  if (!source) return std::nullopt;
  std::string dot = source.dot();
  if (last && last->dot == dot) return std::nullopt;
  StatePicture picture{std::move(dot), {}};
  // An empty DOT text gets no note, which spares the search.
  if (!picture.dot.empty() && source.note) picture.note = source.note();
  last = picture;
  return picture;
}

ShownPicture::ShownPicture(Console& console, PictureSource source) : console_(console) {
  console_.set_picture_source(std::move(source));
}

ShownPicture::~ShownPicture() {
  // Clears the source instead of restoring an earlier one.
  console_.set_picture_source({});
}

}  // namespace platform
