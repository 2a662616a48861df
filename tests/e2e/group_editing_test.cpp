// Editing a click group with the mouse: the arrows beside an interval box
// and the "负数无效" labels.
#include <gtest/gtest.h>

#include "driver.h"
#include "unit_ids.h"

namespace e2e {
namespace {

struct Arrows {
  const Program& app;
  int box;
  bool Up() const { return Press(true); }
  bool Down() const { return Press(false); }
  bool Press(bool up) const {
    Box r = app.RectIn(SpinIdOf(box), app.Unit(SpinIdOf(box)));
    return app.ClickIn(SpinIdOf(box), r.width / 2, up ? r.height / 4 : r.height * 3 / 4);
  }
};

TEST(GroupEditingTest, ArrowsStepTheIntervalByOneEachPress) {
  Program app;
  ASSERT_STARTED(app);
  for (int box : {Group1IntervalEdit, Group4IntervalEdit}) {
    SCOPED_TRACE(UnitName(box));
    Arrows arrows{app, box};
    ASSERT_TRUE(arrows.Up());
    EXPECT_EQ(app.WaitText(box, "2"), "2");
    ASSERT_TRUE(arrows.Down());
    EXPECT_EQ(app.WaitText(box, "1"), "1");
    ASSERT_TRUE(arrows.Down());
    EXPECT_EQ(app.WaitText(box, "0"), "0");
    // At zero the down arrow still reports its press, and the step refuses.
    ASSERT_TRUE(arrows.Down());
    Sleep(300);
    EXPECT_EQ(app.Text(box), "0");
    // Past the arrows' own range of 0 to 100, one at a time.
    app.SetText(box, "100");
    ASSERT_TRUE(arrows.Up());
    EXPECT_EQ(app.WaitText(box, "101"), "101");
  }
}

TEST(GroupEditingTest, ClearLabelClearsItsGroupOnly) {
  Program app;
  ASSERT_STARTED(app);
  for (int id : {Group2XEdit, Group2YEdit, Group3XEdit}) app.SetText(id, "50");
  ASSERT_TRUE(app.Click(Group2ClearLabel));
  EXPECT_EQ(app.WaitText(Group2IntervalEdit, "0"), "0");
  EXPECT_EQ(app.Text(Group2XEdit), "-1");
  EXPECT_EQ(app.Text(Group2YEdit), "-1");
  EXPECT_EQ(app.Text(Group3XEdit), "50");
  EXPECT_EQ(app.Text(Group3IntervalEdit), "1");
}

// A second press within the double-click time is a double click, which no
// handler takes; a press after that clears again.
TEST(GroupEditingTest, SecondQuickPressOnALabelIsADoubleClick) {
  Program app;
  ASSERT_STARTED(app);
  app.SetText(Group2XEdit, "50");
  ASSERT_TRUE(app.Click(Group2ClearLabel));
  ASSERT_EQ(app.WaitText(Group2XEdit, "-1"), "-1");
  app.SetText(Group2XEdit, "50");
  ASSERT_TRUE(app.Click(Group2ClearLabel));
  Sleep(GetDoubleClickTime() + 200);
  EXPECT_EQ(app.Text(Group2XEdit), "50");
  ASSERT_TRUE(app.Click(Group2ClearLabel));
  EXPECT_EQ(app.WaitText(Group2XEdit, "-1"), "-1");
}

// Where Group1ClearLabel lies over FollowMouseCheck, a click clears group 1
// and leaves the check box alone.
TEST(GroupEditingTest, ClickWhereTheClearLabelCoversTheCheckBoxClearsGroup1) {
  Program app;
  ASSERT_STARTED(app);
  app.SetText(Group1XEdit, "5");
  app.SetText(Group1YEdit, "6");
  ASSERT_TRUE(app.ClickIn(Group1Box, 188, 69));
  EXPECT_EQ(app.WaitText(Group1IntervalEdit, "0"), "0");
  EXPECT_EQ(app.Text(Group1XEdit), "-1");
  EXPECT_EQ(app.Text(Group1YEdit), "-1");
  EXPECT_EQ(app.CheckState(FollowMouseCheck), BST_UNCHECKED);
}

}  // namespace
}  // namespace e2e
