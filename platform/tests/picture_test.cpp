// The picture beside the screen: a source over the program's state, asked at key waits, its note
// only when the DOT text changed; the headless front end records it only when asked.
#include "platform/picture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless.hpp"

namespace platform {

// Failures show the texts.
void PrintTo(const StatePicture& picture, std::ostream* out) {
  *out << "{\"" << picture.dot << "\", \"" << picture.note << "\"}";
}

namespace {

// A source over a text that stands for the state, counting how often each part was asked.
struct CountedSource {
  std::string state;
  int dots = 0;
  int notes = 0;
  PictureSource source() {
    return {[this] {
              ++dots;
              return state;
            },
            [this] {
              ++notes;
              return "note of " + state;
            }};
  }
};

TEST(ChangedPicture, TheNoteIsAskedOnlyWhenTheDotTextChanged) {
  CountedSource counted{"a"};
  const PictureSource source = counted.source();
  std::optional<StatePicture> last;
  EXPECT_EQ(changed_picture(source, last), (StatePicture{"a", "note of a"}));
  EXPECT_EQ(changed_picture(source, last), std::nullopt);
  EXPECT_EQ(counted.notes, 1);
  counted.state = "b";
  EXPECT_EQ(changed_picture(source, last), (StatePicture{"b", "note of b"}));
  // Nothing to draw has no note.
  counted.state = "";
  EXPECT_EQ(changed_picture(source, last), (StatePicture{"", ""}));
  EXPECT_EQ(last, (StatePicture{"", ""}));
  EXPECT_EQ(counted.dots, 4);
  EXPECT_EQ(counted.notes, 2);
  // No source, or one without a note.
  EXPECT_EQ(changed_picture(PictureSource{}, last), std::nullopt);
  EXPECT_EQ(changed_picture(PictureSource{[] { return std::string("c"); }, nullptr}, last),
            (StatePicture{"c", ""}));
}

// A program whose state is the keys typed so far; its picture source lives from the second key
// wait to the fourth of five.
void typed_keys_program(Console& console) {
  std::string typed;
  console.read_key();
  {
    const ShownPicture picture(
        console,
        {[&typed] { return typed; }, [&typed] { return std::to_string(typed.size()) + " keys"; }});
    for (int i = 0; i < 3; ++i) typed += static_cast<char>(console.read_key());
  }
  console.read_key();
}

TEST(HeadlessPictures, RecordedAtEveryKeyWaitWhileASourceIsSet) {
  HeadlessMachine machine("abcde");
  machine.frontend.record_pictures();
  machine.run(typed_keys_program);
  const std::vector<std::optional<StatePicture>> expected = {
      std::nullopt, StatePicture{"", ""}, StatePicture{"b", "1 keys"}, StatePicture{"bc", "2 keys"},
      std::nullopt};
  EXPECT_EQ(machine.frontend.pictures_at_key_waits(), expected);
}

TEST(HeadlessPictures, NothingIsAskedUnlessRecording) {
  HeadlessMachine machine("ab");
  CountedSource counted{"a"};
  machine.run([&counted](Console& console) {
    const ShownPicture picture(console, counted.source());
    console.read_key();
    console.read_key();
  });
  EXPECT_TRUE(machine.frontend.pictures_at_key_waits().empty());
  EXPECT_EQ(counted.dots, 0);
}

}  // namespace
}  // namespace platform
