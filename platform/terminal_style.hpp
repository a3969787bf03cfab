// How a DOS cell looks on a real terminal: colours by what the terminal can show, the colour
// pairs it has room for, and stand-ins for glyphs the locale cannot show. Pure: the terminal
// front end asks, curses draws.
#pragma once

#include <array>
#include <vector>

#include "platform/cp866.hpp"

namespace platform {

// What the terminal can show.
enum class ColourDepth {
  kMonochrome,  // no colours: reverse video and bold carry the picture
  kEight,       // 8 colours: bright foregrounds become bold
  kSixteen,     // 16 colours or more
};

// The curses colours of a DOS colour index (0-7), DOS and curses numbering differing.
inline constexpr std::array<int, 8> kCursesColourOfDos = {0, 4, 2, 6, 1, 5, 3, 7};

// The look of one attribute byte: curses colour numbers (-1 on a monochrome terminal) and video
// attributes. Blink (bit 7) is blink and never a bright background.
struct CellStyle {
  int foreground = 7;
  int background = 0;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// On a monochrome terminal a cell whose background is lighter than its foreground (black on
// cyan or light grey: menus and highlights) is shown in reverse video, and a bright foreground
// that stands out well from its background (white on black or blue) in bold; a bright colour on
// a middling background (light cyan on magenta) is plain. So a bar's entries (white on black)
// differ from its fill and its highlight (black on light grey) from its entries.
CellStyle cell_style(Byte attribute, ColourDepth depth);

// Colour pairs given out as foreground/background combinations first appear. Pair 0 is light
// grey on black and needs no allocation (the front end has curses send it as those colours, not
// as the terminal's own). When the terminal has no pair
// left, the nearest existing pair stands in: the same background with the foreground's base
// colour made bold, else the same background, else pair 0.
class ColourPairs {
 public:
  explicit ColourPairs(int pair_count);

  struct Choice {
    int pair = 0;
    bool is_new = false;  // the caller must init_pair(pair, foreground, background)
    bool add_bold = false;
  };
  Choice pair_for(int foreground, int background);
  int used() const { return static_cast<int>(pairs_.size()); }

 private:
  struct Pair {
    int foreground, background, number;
  };
  int pair_count_;
  std::vector<Pair> pairs_;
};

// A stand-in for a glyph the locale cannot show: an ACS line-drawing character (the acsc code,
// such as 'q' for a horizontal line; 0 when none fits) and a plain ASCII character for terminals
// without line drawing.
struct StandIn {
  char acs = 0;
  char ascii = '?';
  friend bool operator==(const StandIn&, const StandIn&) = default;
};
StandIn stand_in(Byte cp866);

}  // namespace platform
