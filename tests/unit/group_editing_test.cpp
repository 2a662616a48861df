/*
 * Tests the two mouse shortcuts for editing a group: the spin arrows of an interval box and the
 * label that clears a group. Each test puts texts straight into the fake's map, which raises
 * nothing, then raises one event through app.ui. The fixture's sink notes each event in the log
 * before passing it to App, so events caused by the program's own writes appear after the one that
 * caused them.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "fake_desktop.h"

namespace {

constexpr U kIntervalBoxes[] = {U::Group1IntervalEdit, U::Group2IntervalEdit, U::Group3IntervalEdit,
                                U::Group4IntervalEdit, U::Group5IntervalEdit};

class GroupEditingTest : public ::testing::Test {
 protected:
  GroupEditingTest() {
    // Replaces the plain forwarding with one that records first; noting after OnEvent would list
    // nested ContentChanged events before the press that led to them.
    app.ui.SetSink([this](U u, Ev e, const EventArgs& a) {
      d.Note("Event " + FakeDesktop::NameOf(u) + " " + FakeDesktop::EventName(e));
      app.OnEvent(u, e, a);
    });
  }
  FakeDesktop d;
  App app{d};
};

TEST_F(GroupEditingTest, ArrowsStepTheIntervalByOne) {
  struct Case {
    const char* before;
    int delta;
    const char* after;
  };
  // Text that is no number counts as 0, and full-width digits are read as digits. Going up has no
  // 32-bit limit, and large results switch to exponent form. Going down tests the value before the
  // step, not the result: 0.5 is above zero and becomes -0.5, while 0, negatives and 0.00000005,
  // which is treated as zero, stay as they are.
  const Case cases[] = {
      {"1", +1, "2"},   {"", +1, "1"},     {"abc", +1, "1"},       {"100", +1, "101"},
      {"-5", +1, "-4"}, {"2147483647", +1, "2147483648"},          {"9999999999999", +1, "1e+013"},
      {"１２", +1, "13"}, {"0.5", +1, "1.5"}, {"1", -1, "0"},        {"0.5", -1, "-0.5"},
      {"3", -7, "2"},   // any value but +1 means down
      {"0", -1, "0"},   {"", -1, ""},      {"-3", -1, "-3"},       {"0.00000005", -1, "0.00000005"},
  };
  for (U box : kIntervalBoxes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(FakeDesktop::NameOf(box) + " " + c.before + " " + std::to_string(c.delta));
      d.texts[box] = c.before;
      d.log.clear();
      app.ui.Raise(box, Ev::SpinPressed, {c.delta});
      EXPECT_EQ(d.texts[box], c.after);
      // Only the box itself is written: once, raising its ContentChanged once.
      int changes = 0;
      for (const std::string& e : d.log) changes += e.find("ContentChanged") != std::string::npos;
      // A refused step must not write the same text back, as that would raise a needless
      // ContentChanged; hence 0 events when the text stays equal.
      EXPECT_EQ(changes, std::string(c.before) == c.after ? 0 : 1);
    }
  }
}

// Guards against a handler wired to the wrong box, which the table test above would miss because
// it looks at one box at a time.
TEST_F(GroupEditingTest, ArrowsOfOneGroupLeaveTheOthersAlone) {
  for (U box : kIntervalBoxes) d.texts[box] = "5";
  app.ui.Raise(U::Group3IntervalEdit, Ev::SpinPressed, {+1});
  EXPECT_EQ(d.texts[U::Group3IntervalEdit], "6");
  for (U box : kIntervalBoxes)
    if (box != U::Group3IntervalEdit) EXPECT_EQ(d.texts[box], "5") << FakeDesktop::NameOf(box);
}

TEST_F(GroupEditingTest, ClearLabelWritesTheGroupsThreeBoxesInOrder) {
  struct Group {
    U label, x, y, interval;
  };
  const Group groups[] = {
      {U::Group1ClearLabel, U::Group1XEdit, U::Group1YEdit, U::Group1IntervalEdit},
      {U::Group2ClearLabel, U::Group2XEdit, U::Group2YEdit, U::Group2IntervalEdit},
      {U::Group3ClearLabel, U::Group3XEdit, U::Group3YEdit, U::Group3IntervalEdit},
      {U::Group4ClearLabel, U::Group4XEdit, U::Group4YEdit, U::Group4IntervalEdit},
      {U::Group5ClearLabel, U::Group5XEdit, U::Group5YEdit, U::Group5IntervalEdit},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(FakeDesktop::NameOf(g.label));
    // Refills all groups on each pass, since the previous pass left its own group at -1, -1 and 0.
    for (const Group& other : groups) d.texts[other.x] = d.texts[other.y] = d.texts[other.interval] = "7";
    d.log.clear();
    // Keys held or not, anywhere on the label: the same.
    app.ui.Raise(g.label, Ev::LeftButtonDown, {3, 4, 7});
    EXPECT_EQ(d.texts[g.x], "-1");
    EXPECT_EQ(d.texts[g.y], "-1");
    EXPECT_EQ(d.texts[g.interval], "0");
    // The exact list fixes the order X, Y, interval and shows that no other box raised a change.
    EXPECT_EQ(d.LogOf("Event"),
              (std::vector<std::string>{"Event " + FakeDesktop::NameOf(g.label) + " LeftButtonDown",
                                        "Event " + FakeDesktop::NameOf(g.x) + " ContentChanged",
                                        "Event " + FakeDesktop::NameOf(g.y) + " ContentChanged",
                                        "Event " + FakeDesktop::NameOf(g.interval) + " ContentChanged"}));
    for (const Group& other : groups)
      if (other.label != g.label) EXPECT_EQ(d.texts[other.x], "7") << FakeDesktop::NameOf(other.x);
  }
}

// Clearing does not compare with the current text, unlike a refused arrow step: boxes that already
// hold -1, -1 and 0 are written and raise their events again.
TEST_F(GroupEditingTest, ClearingAClearedGroupWritesAgain) {
  app.ui.Raise(U::Group2ClearLabel, Ev::LeftButtonDown, {});
  d.log.clear();
  app.ui.Raise(U::Group2ClearLabel, Ev::LeftButtonDown, {});
  EXPECT_EQ(d.LogOf("Event").size(), 4u);  // the press, then three writes
}

}  // namespace
