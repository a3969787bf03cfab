// Key decoding of the real terminal, byte by byte, with a made-up clock.
#include "platform/terminal_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"

namespace platform {

// Feeds raw terminal bytes to the key decoder and compares the DOS key codes that come out. Many
// cases call decode_keys directly: true as its second argument means nothing more will arrive, so
// the tail must be decided now, while false lets an unfinished tail stay unread, which shows in
// the used count. The later cases drive KeyReader, which holds undecided bytes between feed calls
// and settles them in tick once their deadline is reached. Times are plain numbers passed in, so
// no case sleeps.
void PrintTo(const KeyCode& k, std::ostream* os) {
  *os << "{ch " << int{k.ch} << ", scan " << int{k.scan} << "}";
}

namespace {

// A key without a character: ch stays 0 and the scan code alone tells which key it is, as in
// ext(45) for Alt+X.
KeyCode ext(Byte scan) {
  return KeyCode{0, scan};
}
// A key with a character. The scan code is expected to be 0, so a decoder that filled in both
// halves would fail the comparison.
KeyCode chr(Byte ch) {
  return KeyCode{ch, 0};
}

// All keys of bytes that arrived together and then nothing more.
std::vector<KeyCode> decode_settled(std::string_view bytes, const KeyDecoding& decoding = {}) {
  // The used count is dropped here; a test that cares how many bytes were consumed calls
  // decode_keys itself.
  return decode_keys(bytes, true, decoding).keys;
}

// The terminal name only labels a failure. The decoder is not told it, so one default KeyDecoding
// has to tell all the rows apart: "\x1b[A" is Up while "\x1b[[A" is F1.
struct Sent {
  const char* terminal;
  std::string_view bytes;
  KeyCode key;
};

// What each terminal sends for each named key (xterm also stands for VTE and Konsole).
const std::vector<Sent> kSent = {
    // xterm, VTE, Konsole
    {"xterm", "\x1bOP", ext(key::kF1)},
    {"xterm", "\x1bOQ", ext(key::kF2)},
    {"xterm", "\x1bOR", ext(key::kF3)},
    {"xterm", "\x1bOS", ext(key::kF4)},
    {"xterm", "\x1b[15~", ext(key::kF5)},
    {"xterm", "\x1b[17~", ext(key::kF6)},
    {"xterm", "\x1b[18~", ext(key::kF7)},
    {"xterm", "\x1b[19~", ext(key::kF8)},
    {"xterm", "\x1b[20~", ext(key::kF9)},
    {"xterm", "\x1b[21~", ext(key::kF10)},
    {"xterm", "\x1b[21;3~", ext(key::kAltF10)},
    {"xterm", "\x1b[A", ext(key::kUp)},
    {"xterm", "\x1b[B", ext(key::kDown)},
    {"xterm", "\x1b[C", ext(key::kRight)},
    {"xterm", "\x1b[D", ext(key::kLeft)},
    {"xterm", "\x1bOA", ext(key::kUp)},  // application cursor keys
    {"xterm", "\x1bOB", ext(key::kDown)},
    {"xterm", "\x1bOC", ext(key::kRight)},
    {"xterm", "\x1bOD", ext(key::kLeft)},
    {"xterm", "\x1b[H", ext(key::kHome)},
    {"xterm", "\x1b[F", ext(key::kEnd)},
    {"xterm", "\x1bOH", ext(key::kHome)},
    {"xterm", "\x1bOF", ext(key::kEnd)},
    {"xterm", "\x1b[5~", ext(key::kPgUp)},
    {"xterm", "\x1b[6~", ext(key::kPgDn)},
    {"xterm", "\x1b[2~", ext(key::kInsert)},
    {"xterm", "\x1b[3~", ext(key::kDelete)},
    {"xterm", "\x1bOM", chr(key::kEnter)},  // keypad Enter
    {"xterm", "\r", chr(key::kEnter)},
    {"xterm", "\x7f", chr(key::kBackspace)},
    {"xterm", "\t", chr(key::kTab)},
    // tmux and screen (TERM screen / tmux)
    {"tmux", "\x1bOP", ext(key::kF1)},
    {"tmux", "\x1b[21~", ext(key::kF10)},
    {"tmux", "\x1b[21;3~", ext(key::kAltF10)},
    {"tmux", "\x1b[1~", ext(key::kHome)},
    {"tmux", "\x1b[4~", ext(key::kEnd)},
    {"tmux", "\x1bOA", ext(key::kUp)},
    {"tmux", "\x1b[5~", ext(key::kPgUp)},
    {"tmux", "\x1b[6~", ext(key::kPgDn)},
    {"tmux", "\x7f", chr(key::kBackspace)},
    {"tmux", "\r", chr(key::kEnter)},
    // the Linux console
    {"linux", "\x1b[[A", ext(key::kF1)},
    {"linux", "\x1b[[B", ext(key::kF2)},
    {"linux", "\x1b[[C", ext(key::kF3)},
    {"linux", "\x1b[[D", ext(key::kF4)},
    {"linux", "\x1b[[E", ext(key::kF5)},
    {"linux", "\x1b[17~", ext(key::kF6)},
    {"linux", "\x1b[21~", ext(key::kF10)},
    {"linux", "\x1b[1~", ext(key::kHome)},
    {"linux", "\x1b[4~", ext(key::kEnd)},
    {"linux", "\x1b[A", ext(key::kUp)},
    {"linux", "\x1b[5~", ext(key::kPgUp)},
    {"linux", "\x1b[6~", ext(key::kPgDn)},
    {"linux", "\x7f", chr(key::kBackspace)},
    // rxvt
    {"rxvt", "\x1b[11~", ext(key::kF1)},
    {"rxvt", "\x1b[12~", ext(key::kF2)},
    {"rxvt", "\x1b[13~", ext(key::kF3)},
    {"rxvt", "\x1b[14~", ext(key::kF4)},
    {"rxvt", "\x1b[21~", ext(key::kF10)},
    {"rxvt", "\x1b\x1b[21~", ext(key::kAltF10)},
    {"rxvt", "\x1b[7~", ext(key::kHome)},
    {"rxvt", "\x1b[8~", ext(key::kEnd)},
    {"rxvt", "\x1b[A", ext(key::kUp)},
    {"rxvt", "\x08", chr(key::kBackspace)},
    // terminals sending a line feed for Enter
    {"others", "\n", chr(key::kEnter)},
};

TEST(TerminalKeys, EveryNamedKeyOfEveryTerminal) {
  for (const Sent& s : kSent) {
    // The whole list is compared, so a stray Esc or a leftover '~' beside the right key fails as
    // well.
    EXPECT_EQ(decode_settled(s.bytes), std::vector<KeyCode>{s.key})
        << s.terminal << " sends " << ::testing::PrintToString(std::string(s.bytes));
    // A complete sequence needs no waiting.
    EXPECT_EQ(decode_keys(s.bytes, false, {}).keys, std::vector<KeyCode>{s.key})
        << s.terminal << " sends " << ::testing::PrintToString(std::string(s.bytes));
  }
}

TEST(TerminalKeys, AltDigitsStandForFunctionKeys) {
  // The zero stands last so that the index counts up from F1: '1' at index 0 gives scan code 59,
  // and '0' at index 9 gives 68, which is F10.
  const std::string digits = "1234567890";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Joined at run time because a hex escape in a literal takes every hex digit after it: "\x1b1"
    // would be read as one escape, not as Esc and '1'.
    const std::string bytes = std::string("\x1b") + digits[i];
    EXPECT_EQ(decode_keys(bytes, false, {}).keys,
              std::vector<KeyCode>{ext(static_cast<Byte>(key::kF1 + i))})
        << "Alt+" << digits[i];
  }
}

// Alt+letter is Esc and the letter at once; on DOS it is 0 and the letter key's scan code.
TEST(TerminalKeys, AltLettersAreTheirDosExtendedKeys) {
  const std::string_view letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  // Parallel to letters, in keyboard order: Q to P are 16 to 25, A to L are 30 to 38, Z to M are
  // 44 to 50. The codes jump between the rows, so they cannot be computed from the index.
  const std::vector<Byte> scans = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                   33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char upper = letters[i];
    const char lower = static_cast<char>(upper - 'A' + 'a');
    // Shift makes no difference under Alt: 'x' and 'X' both give scan code 45.
    for (const char letter : {lower, upper}) {
      const std::string bytes = std::string("\x1b") + letter;
      EXPECT_EQ(decode_settled(bytes), std::vector<KeyCode>{ext(scans[i])}) << "Alt+" << letter;
      if (letter != 'O') {  // "\eO" may still become an SS3 sequence
        EXPECT_EQ(decode_keys(bytes, false, {}).keys, std::vector<KeyCode>{ext(scans[i])})
            << "Alt+" << letter << " needs no waiting";
      }
    }
  }
  // Neither byte is consumed, so a 'P' in the next read can still complete "\x1bOP" as F1.
  EXPECT_EQ(decode_keys("\x1bO", false, {}).used, 0u);
  // Alt takes just the one letter after Esc, so the 'a' behind "\x1bx" is a plain key. The 'O'
  // followed by 'P' is F1 and not Alt+O and a 'P'.
  EXPECT_EQ(decode_settled("\x1bxa\x1bX\x1bOP"),
            (std::vector<KeyCode>{ext(45), chr('a'), ext(45), ext(key::kF1)}));
}

TEST(TerminalKeys, PrintableAsciiIsItself) {
  // 127 is left out because that byte is Backspace, and the codes below 32 are control bytes with
  // rules of their own.
  for (int c = 32; c < 127; ++c) {
    const std::string bytes(1, static_cast<char>(c));
    EXPECT_EQ(decode_settled(bytes), std::vector<KeyCode>{chr(static_cast<Byte>(c))}) << c;
  }
}

TEST(TerminalKeys, TypedCyrillicBecomesCp866) {
  // Ё and ё lie outside the range from А to я in Unicode, so the loop below does not reach them.
  // These literal codes also pin the real CP866 values, which the loop takes from
  // unicode_to_cp866.
  EXPECT_EQ(decode_settled("Жж Ёё"),
            (std::vector<KeyCode>{chr(0x86), chr(0xA6), chr(' '), chr(0xF0), chr(0xF1)}));
  // Every CP866 letter from А to я.
  for (char32_t c = U'А'; c <= U'я'; ++c) {
    std::string bytes;
    append_utf8(bytes, c);
    EXPECT_EQ(decode_settled(bytes), std::vector<KeyCode>{chr(*unicode_to_cp866(c))})
        << static_cast<unsigned>(c);
  }
}

TEST(TerminalKeys, AUtf8CharacterSplitAcrossReadsWaitsForItsRest) {
  // 0xD0 opens a two-byte character. Only the 'a' is consumed, so the caller must keep the bytes
  // from offset 1 and pass them again with the rest.
  const DecodedKeys first = decode_keys("a\xd0", false, {});
  EXPECT_EQ(first.keys, std::vector<KeyCode>{chr('a')});
  EXPECT_EQ(first.used, 1u);
}

TEST(TerminalKeys, CharactersOutsideCp866AndBrokenUtf8AreDropped) {
  // A valid three-byte character without a CP866 code disappears as a whole and leaves no key for
  // its single bytes.
  EXPECT_EQ(decode_settled("€a"), std::vector<KeyCode>{chr('a')});
  // Neither byte can start a UTF-8 character, and dropping them must not take the 'b' along. The
  // literal is split because 'b' is a hex digit and would join the escape before it.
  EXPECT_EQ(decode_settled("\x80\xff"
                           "b"),
            std::vector<KeyCode>{chr('b')});
  // The same lead byte that waits in the split case above is given up once nothing more is to
  // come.
  EXPECT_EQ(decode_settled("\xd0"), std::vector<KeyCode>{});
}

TEST(TerminalKeys, AnEightBitLocaleUsesItsCharset) {
  KeyDecoding koi8;
  koi8.utf8 = false;
  // The table starts at byte 0x80, hence the subtraction: 0xF6 lands at index 0x76.
  koi8.eight_bit[0xF6 - 0x80] = U'Ж';  // KOI8-R
  // 0xE0 is given no character in this table, so it yields no key.
  EXPECT_EQ(decode_settled("\xf6"
                           "a\xe0",
                           koi8),
            (std::vector<KeyCode>{chr(0x86), chr('a')}));
}

TEST(TerminalKeys, APlainEscWaitsForTheDelayOnly) {
  const DecodedKeys waiting = decode_keys("\x1b", false, {});
  EXPECT_TRUE(waiting.keys.empty());
  // Nothing is consumed, since the Esc may be the start of a longer sequence.
  EXPECT_EQ(waiting.used, 0u);
  EXPECT_EQ(decode_settled("\x1b"), std::vector<KeyCode>{chr(key::kEsc)});
  // Two Esc bytes alone are two keys, although the same pair in front of "[21~" is Alt+F10 on
  // rxvt.
  EXPECT_EQ(decode_settled("\x1b\x1b"), (std::vector<KeyCode>{chr(key::kEsc), chr(key::kEsc)}));
  // Esc then a character that is no letter or digit, typed fast: both keys.
  EXPECT_EQ(decode_settled("\x1b["), (std::vector<KeyCode>{chr(key::kEsc), chr('[')}));
  EXPECT_EQ(decode_settled("\x1b!"), (std::vector<KeyCode>{chr(key::kEsc), chr('!')}));
  // Only ASCII letters and digits combine with Esc here: the two bytes of Ж after it give Esc and
  // then the letter.
  EXPECT_EQ(decode_settled("\x1b\xd0\x96"), (std::vector<KeyCode>{chr(key::kEsc), chr(0x86)}));
}

TEST(TerminalKeys, ALoneEscAtTheEndOfAReadLooksNoFurther) {
  // The byte after the read is an 'O' left in the buffer by an earlier read: it is not part of
  // this key, which stays a plain Esc and not Alt+O.
  const std::string buffer = "\x1bO";
  EXPECT_EQ(decode_settled(std::string_view(buffer.data(), 1)),
            std::vector<KeyCode>{chr(key::kEsc)});
}

TEST(TerminalKeys, UnknownSequencesAreDroppedWhole) {
  // The trailing 'q' shows where the decoder thinks each sequence ends: stopping early would let
  // bytes such as "5A" through as typed keys, and running on would swallow the 'q'.
  EXPECT_EQ(decode_settled("\x1b[1;5Aq"), std::vector<KeyCode>{chr('q')});  // Ctrl+Up
  EXPECT_EQ(decode_settled("\x1b[24~q"), std::vector<KeyCode>{chr('q')});   // F12
  EXPECT_EQ(decode_settled("\x1bOxq"), std::vector<KeyCode>{chr('q')});     // keypad 8
  EXPECT_EQ(decode_settled("\x1b[[Zq"), std::vector<KeyCode>{chr('q')});    // not a key
  EXPECT_EQ(decode_settled("\x1b[200~q"), std::vector<KeyCode>{chr('q')});  // paste mark
  // Unlike a bare "\x1b[", which gives Esc and '[', a sequence cut off after a parameter leaves no
  // keys at all.
  EXPECT_EQ(decode_settled("\x1b[2"), std::vector<KeyCode>{});              // cut short
  EXPECT_EQ(decode_keys("\x1b[1;5", false, {}).used, 0u) << "incomplete: waits";
}

TEST(TerminalKeys, ControlBytes) {
  EXPECT_EQ(decode_settled("\x13\x01"), (std::vector<KeyCode>{chr(19), chr(1)}));  // Ctrl+S, A
  // The length is given explicitly because a view built from the bare literal would end at the NUL
  // and be empty.
  EXPECT_EQ(decode_settled(std::string_view("\0", 1)), std::vector<KeyCode>{});
}

TEST(TerminalKeys, SeveralKeysInOneRead) {
  // No separator stands between the keys, so each one must consume exactly its own bytes for the
  // next to be recognised.
  EXPECT_EQ(decode_settled("\x1bOP\x1b[21;3~x\x1b[Aя\r"),
            (std::vector<KeyCode>{ext(key::kF1), ext(key::kAltF10), chr('x'), ext(key::kUp),
                                  chr(0xEF), chr(key::kEnter)}));
}

TEST(TerminalKeys, ASequenceSplitAcrossReadsIsOneKey) {
  // The second argument is the Esc delay: bytes fed at 1000 stay undecided until 1025, so the tick
  // at 1010 settles nothing and the rest at 1020 still joins them.
  KeyReader reader({}, 25);
  reader.feed("\x1b[2", 1000);
  reader.tick(1010);
  EXPECT_FALSE(reader.has_key());
  reader.feed("1;3~", 1020);
  ASSERT_TRUE(reader.has_key());
  EXPECT_EQ(reader.take(), ext(key::kAltF10));
  // With no bytes left undecided there is nothing to wait for, so no deadline is set.
  EXPECT_FALSE(reader.deadline_ms());
}

TEST(TerminalKeys, TheReaderDecidesAPlainEscAtTheDeadline) {
  KeyReader reader({}, 25);
  reader.feed("\x1b", 1000);
  EXPECT_FALSE(reader.has_key());
  ASSERT_TRUE(reader.deadline_ms());
  EXPECT_EQ(*reader.deadline_ms(), 1025);
  // The deadline itself counts as passed: at 1024 the Esc is still open, at 1025 it is a key.
  reader.tick(1024);
  EXPECT_FALSE(reader.has_key());
  reader.tick(1025);
  ASSERT_TRUE(reader.has_key());
  EXPECT_EQ(reader.take(), chr(key::kEsc));
  EXPECT_FALSE(reader.deadline_ms());
}

// Alt+digit and Alt+letter: Esc and the key at once. The same key after the Esc delay is a plain
// Esc and that key.
TEST(TerminalKeys, TheReaderTakesAltKeysBeforeTheDeadlineAndEscThenTheKeyAfterIt) {
  struct Case {
    std::string_view typed;
    KeyCode alt;
  };
  for (const Case& c : {Case{"0", ext(key::kF10)}, Case{"a", ext(30)}, Case{"M", ext(50)}}) {
    SCOPED_TRACE(c.typed);
    KeyReader reader({}, 25);
    reader.feed("\x1b", 1000);
    // The gap of 10 is shorter than the delay of 25, so both bytes make one Alt key, and no
    // separate Esc or character may follow it.
    reader.feed(c.typed, 1010);
    ASSERT_TRUE(reader.has_key());
    EXPECT_EQ(reader.take(), c.alt);
    EXPECT_FALSE(reader.has_key());
    reader.feed("\x1b", 2000);
    // This tick falls on the deadline, 2000 + 25, and settles the Esc before the next byte comes,
    // so the byte at 2026 is a key by itself.
    reader.tick(2025);
    reader.feed(c.typed, 2026);
    ASSERT_TRUE(reader.has_key());
    EXPECT_EQ(reader.take(), chr(key::kEsc));
    ASSERT_TRUE(reader.has_key());
    EXPECT_EQ(reader.take(), chr(static_cast<Byte>(c.typed[0])));
  }
}

TEST(TerminalKeys, TerminfoSequencesCanBeAdded) {
  KeyDecoding decoding;
  // The sequence belongs to this KeyDecoding object only, so tests that pass a default one are not
  // affected.
  decoding.sequences.push_back(KeySequence{"\x1b[V", ext(key::kPgUp)});  // an old hpterm-like key
  EXPECT_EQ(decode_settled("\x1b[V", decoding), std::vector<KeyCode>{ext(key::kPgUp)});
}

}  // namespace
}  // namespace platform
