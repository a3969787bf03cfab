// A picture of the program's state for a front end that can draw one beside the screen (the web
// page draws it with Graphviz): the program's screens hand the console a source over the
// program's state record, and the front end asks it at each key wait. The terminal and the
// headless front end (unless asked to record) leave it alone, so nothing the screens do changes.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct StatePicture {
  std::string dot;   // Graphviz DOT text (UTF-8); empty: nothing to draw
  std::string note;  // one line under the picture (UTF-8), may be empty
  friend bool operator==(const StatePicture&, const StatePicture&) = default;
};

// The note depends only on what the DOT text shows, so a front end asks for it again only when
// the DOT text changed: it may take a search (the best answer beside the method's).
struct PictureSource {
  std::function<std::string()> dot;
  std::function<std::string()> note;
  explicit operator bool() const { return dot != nullptr; }
};

// The picture of the source now, unless its DOT text is still that of last: then nothing. last
// becomes the picture handed back.
std::optional<StatePicture> changed_picture(const PictureSource& source,
                                            std::optional<StatePicture>& last);

class Console;

// Hands the console a picture source for the object's life: the source sees the program's state
// record, which must outlive the object.
class ShownPicture {
 public:
  ShownPicture(Console& console, PictureSource source);
  ~ShownPicture();
  ShownPicture(const ShownPicture&) = delete;
  ShownPicture& operator=(const ShownPicture&) = delete;

 private:
  Console& console_;
};

}  // namespace platform
