#include "platform/web_frontend.hpp"

#include <emscripten.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/terminal.hpp"
#include "platform/web_keys.hpp"

namespace platform {
namespace {

// ---- the page's side (web/lab.js, reached as Module.lab) -----------------------------------

EM_JS(void, page_start, (const char* glyphs, const char* characters),
      { Module.lab.start(UTF8ToString(glyphs), UTF8ToString(characters)); });

EM_JS(void, page_show,
      (const Byte* cells, int cursor_column, int cursor_row, int cursor_visible, int shape), {
        Module.lab.show(HEAPU8.subarray(cells, cells + 4000), cursor_column, cursor_row,
                        cursor_visible, shape);
      });

// The next key as ch + 256 * scan, once one comes.
EM_ASYNC_JS(int, page_next_key, (), { return await Module.lab.nextKey(); });

EM_JS(int, page_key_waiting, (), { return Module.lab.keyWaiting() ? 1 : 0; });

EM_JS(void, page_tone, (int hz), { Module.lab.tone(hz); });

EM_JS(void, page_silence, (), { Module.lab.silence(); });

EM_ASYNC_JS(void, page_keep_files, (), { await Module.lab.keepFiles(); });

EM_ASYNC_JS(void, page_program_ended, (int code), { await Module.lab.programEnded(code); });

// The pictures of the 256 codes on the screen, and the characters they stand for in text (the
// printout), each as 256 characters of UTF-8.
std::string code_page(char32_t (*of)(Byte)) {
  std::string out;
  for (int b = 0; b < 256; ++b) append_utf8(out, of(static_cast<Byte>(b)));
  return out;
}

char32_t glyph_of(Byte b) {
  return cp866_glyph(b);
}

// In text the control codes stand for themselves; 0 becomes a blank so the table stays a C string.
char32_t character_of(Byte b) {
  return b == 0 ? U' ' : cp866_to_unicode(b);
}

}  // namespace

WebFrontend::WebFrontend() {
  page_start(code_page(glyph_of).c_str(), code_page(character_of).c_str());
}

void WebFrontend::show(const ScreenView& view) {
  page_show(view.cells, view.cursor_column, view.cursor_row, view.cursor_visible ? 1 : 0,
            view.cursor_shape);
}

KeyCode WebFrontend::next_key() {
  page_keep_files();
  const int k = page_next_key();
  return KeyCode{static_cast<Byte>(k & 0xFF), static_cast<Byte>((k >> 8) & 0xFF)};
}

bool WebFrontend::key_waiting() {
  if (page_key_waiting() != 0) return true;
  // A program that asks again and again lets the browser in every 10 ms, so that keys can come.
  const long long now = clock_ms();
  if (now - last_yield_ms_ >= 10) {
    emscripten_sleep(0);
    last_yield_ms_ = clock_ms();
  }
  return page_key_waiting() != 0;
}

void WebFrontend::tone(int hz) {
  page_tone(hz);
}

void WebFrontend::sleep_ms(int ms) {
  page_keep_files();
  emscripten_sleep(static_cast<unsigned>(ms > 0 ? ms : 0));
  last_yield_ms_ = clock_ms();
}

long long WebFrontend::clock_ms() const {
  return static_cast<long long>(emscripten_get_now());
}

void WebFrontend::end_program(int code) {
  page_silence();
  page_keep_files();
  page_program_ended(code);  // starts the program again: the page is loaded anew
  for (;;) emscripten_sleep(1000000);
}

// In the browser the programs run on the page instead of the terminal.
// The page is as large as the screen: it has no message of its own, in any language.
int run_on_terminal(const std::function<void(Console&)>& program, ScreenLanguage) {
  // Emscripten starts a program with the umask 0777, so that a new file would get no permission
  // at all and could not be read back; a program on Linux starts with 022.
  umask(022);
  WebFrontend frontend;
  Console console(frontend);
  program(console);
  frontend.end_program(0);
}

}  // namespace platform

// The page asks for each key event: the DOS key as ch + 256 * scan, or -1 when DOS has no such
// key (then the browser keeps its own action for it).
extern "C" EMSCRIPTEN_KEEPALIVE int lab_dos_key(const char* key, const char* code, int ctrl,
                                                int alt, int shift) {
  const auto k =
      platform::web_key(platform::WebKeyEvent{key, code, ctrl != 0, alt != 0, shift != 0});
  if (!k) return -1;
  return k->ch + 256 * k->scan;
}
