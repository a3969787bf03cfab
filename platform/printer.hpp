// The printer at LPT1: the file "lpt1.prn" in the current directory, to which every printout is
// appended. Every byte passes unchanged.
//
// The file is opened at the start of each printout and closed at its end, so every printout lands
// in the file of that name as it is at that moment: one moved away to be printed or deleted is
// never written again. A symbolic link under the name is followed only where follow_links_safely()
// allows; a planted one fails the printout at its start.
//
// A printout into a file is gathered and appended at its end in one write, so that it stands in
// the file whole even when another program prints meanwhile (during a new-sheet pause, say). A
// pipe or a character device (a spooler reading, a printer port linked as "lpt1.prn") gets the
// bytes as they are written instead: a real printer prints each sheet before the new-sheet pause
// asks for the next one, and a pipe keeps only writes of up to PIPE_BUF bytes whole anyway. Such a
// file is opened without waiting, so a pipe under the name works while a spooler reads it and
// fails at once when nobody does; one that takes no bytes for the stall limit (a spooler that
// stopped reading) fails the printout instead of holding the program.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kPrinterFile = "lpt1.prn";

class Printout;

class Printer {
 public:
  static constexpr int kStallLimitMs = 10000;
  explicit Printer(int stall_limit_ms = kStallLimitMs) : stall_limit_ms_(stall_limit_ms) {}
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();
  // A write outside a printout is a printout of its own: the file is opened for it and closed.
  // 0 when the bytes reached the printer, otherwise an error number (errno).
  int write(std::string_view bytes);
  // Writes the bytes and CR LF.
  int write_line(std::string_view bytes);

 private:
  friend class Printout;
  // Opens the file for the outermost printout; 0 or the error of the open.
  int begin_printout();
  // Ends a printout; the outermost one appends what was gathered and closes the file. 0, or the
  // error of the last bytes.
  int end_printout();
  int put(std::string_view bytes);
  int send(std::string_view bytes);

  int stall_limit_ms_;
  int fd_ = -1;
  int open_error_ = 0;
  int printouts_ = 0;  // printouts under way (nested ones share the outermost one's file)
  bool gathering_ = false;
  std::string gathered_;
};

// One printout: the printer file is open from its start to its end (end(), or else the guard's
// life). When it could not be opened, every write of the printout returns the error of the open.
class Printout {
 public:
  explicit Printout(Printer& printer);
  ~Printout();
  Printout(const Printout&) = delete;
  Printout& operator=(const Printout&) = delete;
  // 0 when the bytes reached the printer (or, for a file, were gathered for end()), otherwise an
  // error number (errno); after an error every write returns it.
  int write(std::string_view bytes);
  // Writes the bytes and CR LF.
  int write_line(std::string_view bytes);
  // Ends the printout: a gathered one reaches the file now. 0 when every byte of the printout
  // reached the printer, otherwise the error number of the first that did not. A printout not
  // ended so (the program ends in a pause) is ended by the destructor all the same.
  int end();

 private:
  Printer& printer_;
  int error_;
  bool ended_ = false;
};

}  // namespace platform
