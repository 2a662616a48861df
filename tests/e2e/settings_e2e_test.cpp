// config.ini as the real program reads and writes it: the bytes of a save,
// the attributes it leaves, and what the loads at start-up and on the load
// button put into the fifteen boxes.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "driver.h"
#include "startup_support.h"
#include "unit_ids.h"

namespace e2e {
namespace {

// The fifteen click-group items in the order the file holds them.
struct Item {
  const char* key;
  int box;
  const char* byDefault;
};
const Item kItems[] = {
    {"x1", Group1XEdit, "-1"},        {"y1", Group1YEdit, "-1"},        {"x2", Group2XEdit, "-1"},
    {"y2", Group2YEdit, "-1"},        {"x3", Group3XEdit, "-1"},        {"y3", Group3YEdit, "-1"},
    {"jg1", Group1IntervalEdit, "1"}, {"jg2", Group2IntervalEdit, "1"}, {"jg3", Group3IntervalEdit, "1"},
    {"jg4", Group4XEdit, "-1"},       {"jg5", Group4YEdit, "-1"},       {"jg6", Group4IntervalEdit, "1"},
    {"jg7", Group5XEdit, "-1"},       {"jg8", Group5YEdit, "-1"},       {"jg9", Group5IntervalEdit, "1"},
};

constexpr DWORD kHiddenArchive = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;

// The section as a save writes it, values in the order of kItems.
std::string SavedFile(const std::vector<std::string>& values) {
  std::string file = "[坐标]\r\n";
  for (size_t i = 0; i < std::size(kItems); ++i) file += std::string(kItems[i].key) + "=" + values[i] + "\r\n";
  return file;
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
    out += ' ';
  }
  return out;
}

void ExpectBoxes(const Program& app, const std::vector<std::string>& values) {
  for (size_t i = 0; i < std::size(kItems); ++i)
    EXPECT_EQ(app.Text(kItems[i].box), values[i]) << kItems[i].key << " in " << UnitName(kItems[i].box);
}

TEST(SettingsSaveTest, SaveWritesTheFifteenItemsInOrderAndHidesTheFile) {
  Program app;
  ASSERT_STARTED(app);
  std::vector<std::string> values{"123", "-5", "", "坐标", "88", "7.5", "2", "", "30",
                                  "400", "500", "6", "700", "800", "9"};
  for (size_t i = 0; i < std::size(kItems); ++i)
    if (kItems[i].box != Group3XEdit) app.SetText(kItems[i].box, values[i]);
  // One box as a user fills it.
  app.SetText(Group3XEdit, "");
  ASSERT_TRUE(app.Click(Group3XEdit));
  ASSERT_TRUE(app.WaitFocus(Group3XEdit));
  ASSERT_TRUE(app.Type(L"88"));
  ASSERT_EQ(app.WaitText(Group3XEdit, "88"), "88");
  ExpectBoxes(app, values);

  ASSERT_TRUE(app.Click(SaveSettingsButton));
  const std::string expected = SavedFile(values);
  std::optional<std::string> file = app.WaitConfig(expected);
  ASSERT_TRUE(file.has_value()) << "no config.ini after the save";
  EXPECT_EQ(Hex(file->substr(0, 8)), "5B D7 F8 B1 EA 5D 0D 0A ") << "the file starts with [坐标] and CR LF, no BOM";
  EXPECT_EQ(*file, expected);
  EXPECT_EQ(app.ConfigAttributes(), kHiddenArchive);

  // A second save writes into the hidden file and leaves it hidden.
  values[0] = "321";
  app.SetText(Group1XEdit, values[0]);
  ASSERT_TRUE(app.Click(SaveSettingsButton));
  const std::string second = SavedFile(values);
  file = app.WaitConfig(second);
  EXPECT_EQ(file.value_or("<no file>"), second);
  EXPECT_EQ(app.ConfigAttributes(), kHiddenArchive);
  ExpectBoxes(app, values);
}

TEST(SettingsSaveTest, ReadOnlyFileTakesNothingOnTheFirstSaveAndEverythingOnTheSecond) {
  Program app;
  const std::string seeded = "[坐标]\r\nx1=5\r\n";
  app.SeedConfig(seeded);
  ASSERT_TRUE(SetFileAttributesW(app.ConfigPath().c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_STARTED(app);
  ASSERT_EQ(app.Text(Group1XEdit), "5");
  app.SetText(Group1XEdit, "77");
  app.SetText(Group5IntervalEdit, "3");

  ASSERT_TRUE(app.Click(SaveSettingsButton));
  EXPECT_TRUE(WaitFor([&] { return app.ConfigAttributes() == kHiddenArchive; }, 3000))
      << "attributes after the first save: " << app.ConfigAttributes();
  if (ReadOnlyFilesRefuseWriters()) {
    EXPECT_EQ(app.ReadConfig().value_or("<no file>"), seeded) << "the read-only file was written";
  } else {
    std::cout << "[   NOTE   ] read-only files take writes on this platform; "
                 "whether the first save stayed out is not checked\n";
  }

  ASSERT_TRUE(app.Click(SaveSettingsButton));
  std::vector<std::string> values;
  for (const Item& item : kItems) values.push_back(item.byDefault);
  values[0] = std::string("77");  // moved in: copying a literal here draws a false g++ 12 -Wrestrict alarm
  values[14] = std::string("3");
  const std::string expected = SavedFile(values);
  std::optional<std::string> file = app.WaitConfig(expected);
  EXPECT_EQ(file.value_or("<no file>"), expected);
  EXPECT_EQ(app.ConfigAttributes(), kHiddenArchive);
}

// Long texts compared as sizes and the first byte that differs, so that a
// garbled file of tens of kilobytes does not flood the log.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  auto around = [at](const std::string& s) { return Hex(s.substr(at < 8 ? 0 : at - 8, 24)); };
  return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                       << " were expected; first difference at byte " << at << "\n  got:      "
                                       << around(actual) << "\n  expected: " << around(expected);
}

struct LongText {
  const char* name;
  std::string text;
  size_t loadedBytes;  // what a load gives back: whole characters within 10,239 bytes
};

std::string Repeated(const std::string& piece, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(SettingsSaveTest, SaveWritesALongBoxTextWholeAndTheLoadCutsIt) {
  const LongText cases[] = {
      {"32,766 digits", Repeated("1234567890", 3277).substr(0, 32766), 10239},
      {"40,000 digits", Repeated("9876543210", 4000), 10239},
      // 70,000 GBK bytes; a load cannot end on the lead byte at 10,239.
      {"35,000 GBK characters", Repeated("坐标", 17500), 10238},
  };
  for (const LongText& c : cases) {
    SCOPED_TRACE(c.name);
    Program app;
    ASSERT_STARTED(app);
    std::vector<std::string> values;
    for (const Item& item : kItems) values.push_back(item.byDefault);
    values[0] = c.text;
    app.SetText(Group1XEdit, c.text);
    ASSERT_TRUE(SameBytes(app.Text(Group1XEdit), c.text)) << "the box did not take the text";

    ASSERT_TRUE(app.Click(SaveSettingsButton));
    const std::string expected = SavedFile(values);
    std::optional<std::string> file = app.WaitConfig(expected, 10000);
    ASSERT_TRUE(file.has_value()) << "no config.ini after the save";
    EXPECT_TRUE(SameBytes(*file, expected));

    app.SetText(Group1XEdit, "5");
    ASSERT_TRUE(app.Click(LoadSettingsButton));
    const std::string loaded = c.text.substr(0, c.loadedBytes);
    EXPECT_TRUE(WaitFor([&] { return app.Text(Group1XEdit) == loaded; }, 10000));
    EXPECT_TRUE(SameBytes(app.Text(Group1XEdit), loaded)) << "after the load";
  }
}

// One item of a seeded file: its line (nullptr: the key is missing) and
// what the box must show after start-up.
struct Seeded {
  const char* line;
  std::string shown;
};

TEST(SettingsLoadTest, StartUpLoadsEachBoxFromItsItemOrItsDefault) {
  const std::string longValue(12000, '3');
  // Indexed like kItems.
  const Seeded seeded[] = {
      {"x1=n", "n"},  // group 1 in follow-mouse mode...
      {"y1=n", "n"},
      {"x2=7", "7"},  // ...and group 2 still gets its own value
      {nullptr, "-1"},
      {nullptr, std::string(10239, '3')},  // line below: longer than the buffer
      {"y3=  456  ", "456"},
      {"jg1=", ""},
      {nullptr, "1"},
      {"jg3=１２", "１２"},
      {"jg4=abc", "abc"},
      {nullptr, "-1"},
      {"jg6=0.5", "0.5"},
      {"jg7=-3", "-3"},
      {"jg8=", ""},
      {nullptr, "1"},
  };
  static_assert(std::size(seeded) == std::size(kItems));
  std::string file = "[kai1]\r\nkai1=F4\r\n[坐标]\r\n";
  for (const Seeded& s : seeded)
    if (s.line) file += std::string(s.line) + "\r\n";
  file += "x3=" + longValue + "\r\n[kai2]\r\nkai2=F6\r\n";

  Program app;
  app.SeedConfig(file);
  ASSERT_STARTED(app);
  std::vector<std::string> shown;
  for (const Seeded& s : seeded) shown.push_back(s.shown);
  ExpectBoxes(app, shown);
  EXPECT_EQ(app.Text(StartHotkeyCombo), "F4");
  EXPECT_EQ(app.Text(StopHotkeyCombo), "F6");
  EXPECT_EQ(app.CheckState(FollowMouseCheck), BST_UNCHECKED) << "the load leaves the check box alone";
  EXPECT_EQ(app.Caption(), "一组坐标中有一个负数该组即无效");
  EXPECT_EQ(app.ReadConfig().value_or("<no file>"), file) << "start-up only reads config.ini";
}

TEST(SettingsLoadTest, LoadButtonReadsTheFileAsItIsNow) {
  Program app;
  app.SeedConfig("[坐标]\r\nx1=1\r\ny1=2\r\njg9=5\r\n");
  ASSERT_STARTED(app);
  ASSERT_EQ(app.Text(Group1YEdit), "2");
  for (const Item& item : kItems) app.SetText(item.box, "99");

  const std::vector<std::string> now{"10", "20", "-1", "40", "-1", "-1", "1", "3", "1",
                                     "-1", "-1", "1", "70", "", "1"};
  ASSERT_TRUE(WriteFileBytes(app.ConfigPath(),
                             "[坐标]\r\nx1=10\r\ny1=20\r\ny2=40\r\njg2=3\r\njg7=70\r\njg8=\r\n"));
  ASSERT_TRUE(app.Click(LoadSettingsButton));
  // The last item read tells the load has run.
  EXPECT_EQ(app.WaitText(Group5IntervalEdit, "1"), "1");
  ExpectBoxes(app, now);
}

}  // namespace
}  // namespace e2e
