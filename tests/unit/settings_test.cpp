/*
 * Tests saving the fifteen click group boxes to an ini file and loading them back, together with
 * the attribute and ini reading helpers beneath. The handlers are called directly on an App over a
 * fake desktop, which keeps the file, the box texts and a log in memory. The shared table kItems
 * gives box, key and default in file order, and most expectations are built from it. Since file
 * calls, text writes and events go into one log, the tests can check the order between them.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "click_group_items.h"
#include "fake_desktop.h"

namespace {

// The directory value ends with its backslash, as kPath is a plain join and the logged paths must
// equal it.
const std::string kDir = "C:\\Users\\me\\Temp\\";
const std::string kPath = kDir + "config.ini";


class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    app.g.SettingsDirectory = kDir;
    // The event is noted before it is passed on, so its line stands ahead of whatever the handler
    // logs.
    app.ui.SetSink([this](U u, Ev e, const EventArgs& a) {
      d.Note("Event " + FakeDesktop::NameOf(u) + " " + FakeDesktop::EventName(e));
      app.OnEvent(u, e, a);
    });
  }
  // Each box shows its own name, so a mix-up shows in the file.
  void FillBoxesWithTheirNames() {
    for (const Item& it : kItems) d.texts[it.box] = FakeDesktop::NameOf(it.box);
  }
  // Keeps writes and attribute changes in one list, so that a test can see the attributes being
  // set after the last item.
  std::vector<std::string> SaveLog() const {
    std::vector<std::string> out;
    for (const std::string& e : d.log)
      if (e.rfind("WriteProfile", 0) == 0 || e.rfind("SetFileAttrs", 0) == 0) out.push_back(e);
    return out;
  }

  FakeDesktop d;
  App app{d};
};

TEST_F(SettingsTest, SaveWritesTheFifteenBoxesInOrderThenHidesTheFile) {
  FillBoxesWithTheirNames();
  // An empty box must still be written, as "y3=", and not be skipped. On load, a present but empty
  // key gives an empty box, while a missing key would bring the default back.
  d.texts[U::Group3YEdit] = "";
  SaveSettingsButton_Clicked(app, {});

  std::vector<std::string> expected;
  std::string bytes = "[坐标]\r\n";
  for (const Item& it : kItems) {
    const std::string value = d.texts[it.box];
    expected.push_back("WriteProfile " + kPath + " [坐标] " + it.key + "=" + value);
    bytes += std::string(it.key) + "=" + value + "\r\n";
  }
  // 0x22 is hidden (0x02) plus archive (0x20).
  expected.push_back("SetFileAttrs " + kPath + " 0x22");
  EXPECT_EQ(SaveLog(), expected);
  EXPECT_EQ(d.IniBytes(kPath), bytes);
  EXPECT_NE(bytes.find("\r\ny3=\r\n"), std::string::npos);
  // Groups 4 and 5 keep all three values under jg4 to jg9, so jg4 is an X coordinate although jg1
  // to jg3 are intervals. Changing these keys would make existing files load their defaults.
  EXPECT_NE(bytes.find("\r\njg4=Group4XEdit\r\njg5=Group4YEdit\r\njg6=Group4IntervalEdit\r\n"
                       "jg7=Group5XEdit\r\njg8=Group5YEdit\r\njg9=Group5IntervalEdit\r\n"),
            std::string::npos);
  EXPECT_EQ(d.Attributes(kPath), 0x22u);
  // The section name is stored as its GBK bytes.
  EXPECT_EQ(bytes.substr(0, 6), "[\xD7\xF8\xB1\xEA]");
  // Nothing is written into a box, so no handler runs.
  EXPECT_TRUE(d.LogOf("Event").empty());
  EXPECT_TRUE(d.LogOf("SetText").empty());
}

TEST_F(SettingsTest, SaveKeepsOtherSectionsAndReplacesValuesInPlace) {
  d.PresetIni(kPath, "kaiqi1", "kaiqi1", "113");
  d.PresetIni(kPath, "坐标", "jg1", "old");
  for (const Item& it : kItems) d.texts[it.box] = "5";
  SaveSettingsButton_Clicked(app, {});
  // The key jg1 already exists and keeps its place at the head of the section; the other fourteen
  // are appended in table order, which is why the loop leaves it out.
  std::string bytes = "[kaiqi1]\r\nkaiqi1=113\r\n[坐标]\r\njg1=5\r\n";
  for (const Item& it : kItems)
    if (std::string(it.key) != "jg1") bytes += std::string(it.key) + "=5\r\n";
  EXPECT_EQ(d.IniBytes(kPath), bytes);
}

TEST_F(SettingsTest, AReadOnlyFileTakesNoItemsButEndsHiddenAndTheNextSaveWrites) {
  d.PresetIni(kPath, "坐标", "x1", "old");
  // Read-only plus archive. The item writes fail, but the attribute call that follows sets 0x22,
  // which clears the read-only bit and lets the second save through.
  d.attributes[kPath] = 0x01 | 0x20;
  const std::string before = d.IniBytes(kPath);
  FillBoxesWithTheirNames();

  SaveSettingsButton_Clicked(app, {});
  const std::vector<std::string> first = SaveLog();
  // Fifteen items and one attribute call: a failed write does not end the save early.
  ASSERT_EQ(first.size(), 16u);
  for (size_t i = 0; i < 15; ++i) EXPECT_NE(first[i].find(" failed"), std::string::npos) << first[i];
  EXPECT_EQ(first[15], "SetFileAttrs " + kPath + " 0x22");
  EXPECT_EQ(d.IniBytes(kPath), before);
  EXPECT_EQ(d.Attributes(kPath), 0x22u);

  d.log.clear();
  SaveSettingsButton_Clicked(app, {});
  EXPECT_TRUE(d.LogOf("WriteProfile").size() == 15 && d.LogOf("WriteProfile")[0].find(" failed") == std::string::npos);
  EXPECT_NE(d.IniBytes(kPath).find("x1=Group1XEdit\r\n"), std::string::npos);
  EXPECT_EQ(d.Attributes(kPath), 0x22u);
}

TEST_F(SettingsTest, BlanksAroundABoxTextAreSavedAndDroppedOnLoad) {
  d.texts[U::Group2XEdit] = "  300 ";
  SaveSettingsButton_Clicked(app, {});
  // The file holds the text with its blanks, so it is the reading side that trims.
  EXPECT_NE(d.IniBytes(kPath).find("\r\nx2=  300 \r\n"), std::string::npos);
  LoadSettingsButton_Clicked(app, {});
  EXPECT_EQ(d.texts[U::Group2XEdit], "300");
}

TEST_F(SettingsTest, SetFileAttrKeepsOnlyReadOnlyHiddenSystemAndArchive) {
  d.PresetIni(kPath, "坐标", "x1", "1");
  // The kept bits are 0x01, 0x02, 0x04 and 0x20, together 0x27. So 0xFF is cut to 0x27, 0x10 and
  // 0x80 leave nothing, and -1, with every bit set, gives 0x27 as well.
  const std::pair<int, uint32_t> cases[] = {
      {0x22, 0x22}, {0x01, 0x01}, {0x27, 0x27}, {0xFF, 0x27}, {0x10, 0x00}, {0x80, 0x00}, {0x127, 0x27}, {-1, 0x27},
  };
  for (const auto& [given, kept] : cases) {
    SCOPED_TRACE(given);
    EXPECT_TRUE(SetFileAttr(d, kPath, given));
    EXPECT_EQ(d.Attributes(kPath), kept);
  }
  EXPECT_FALSE(SetFileAttr(d, kDir + "missing.ini", 0x22));
}

struct LoadCase {
  const char* name;
  bool fileExists;
  std::map<std::string, std::string> file;  // "坐标" key -> raw value
  // A box not listed here is expected to show its default from kItems.
  std::map<U, std::string> expected;       // boxes that do not get their default
};

TEST_F(SettingsTest, LoadFillsEveryBoxFromTheFileOrItsDefault) {
  const LoadCase cases[] = {
      {"no file", false, {}, {}},
      {"file without the section", true, {}, {}},
      {"some keys missing", true, {{"x1", "5"}, {"jg4", "7"}, {"jg9", "0.5"}},
       {{U::Group1XEdit, "5"}, {U::Group4XEdit, "7"}, {U::Group5IntervalEdit, "0.5"}}},
      {"empty values give empty boxes", true, {{"x2", ""}, {"jg1", ""}},
       {{U::Group2XEdit, ""}, {U::Group1IntervalEdit, ""}}},
      {"blanks around a value are dropped", true, {{"y3", "  12  "}, {"jg8", "\t-4\t"}},
       {{U::Group3YEdit, "12"}, {U::Group5YEdit, "-4"}}},
      {"texts come unchanged", true, {{"x2", "abc"}, {"jg2", "１２"}, {"x1", "n"}, {"y1", "n"}},
       {{U::Group2XEdit, "abc"}, {U::Group2IntervalEdit, "１２"}, {U::Group1XEdit, "n"}, {U::Group1YEdit, "n"}}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new desktop for each case, as keys preset for one case would otherwise still be in the
    // file for the next.
    FakeDesktop fd;
    App a{fd};
    a.g.SettingsDirectory = kDir;
    // A key in another section makes the file exist while the coordinate section is absent.
    if (c.fileExists) fd.PresetIni(kPath, "kai1", "kai1", "F3");
    for (const auto& [key, value] : c.file) fd.PresetIni(kPath, "坐标", key, value);
    // With a value that is neither a default nor in a file, a box that the load skips is noticed.
    for (const Item& it : kItems) fd.texts[it.box] = "old";
    LoadSettingsButton_Clicked(a, {});
    for (const Item& it : kItems) {
      auto e = c.expected.find(it.box);
      EXPECT_EQ(fd.texts[it.box], e == c.expected.end() ? std::string(it.def) : e->second) << it.key;
    }
  }
}

TEST_F(SettingsTest, LoadCutsAValueAt10239Bytes) {
  const std::pair<size_t, size_t> cases[] = {{10238, 10238}, {10239, 10239}, {10240, 10239}, {20000, 10239}};
  for (const auto& [stored, loaded] : cases) {
    SCOPED_TRACE(stored);
    // The first character differs from the rest, so dropping bytes from the front instead of the
    // end would fail the comparison.
    std::string value(stored, '7');
    value[0] = '1';
    d.PresetIni(kPath, "坐标", "jg3", value);
    LoadSettingsButton_Clicked(app, {});
    EXPECT_EQ(d.texts[U::Group3IntervalEdit], value.substr(0, loaded));
  }
}

TEST_F(SettingsTest, LoadCutEndsOnAWholeCharacter) {
  std::string chinese;
  for (int i = 0; i < 10000; ++i) chinese += "坐";
  // The limit is 10239 bytes. Two-byte characters alone fill 5119 * 2 = 10238, since the next one
  // would be split; with a single byte in front, 1 + 10238 uses the limit fully.
  const std::pair<std::string, size_t> cases[] = {{chinese, 10238}, {"1" + chinese, 10239}};
  for (const auto& [value, loaded] : cases) {
    SCOPED_TRACE(loaded);
    d.PresetIni(kPath, "坐标", "x2", value);
    LoadSettingsButton_Clicked(app, {});
    EXPECT_EQ(d.texts[U::Group2XEdit], value.substr(0, loaded));
  }
}

TEST_F(SettingsTest, LoadWritesEachBoxBeforeReadingTheNextAndRaisesOnceForEach) {
  d.PresetIni(kPath, "坐标", "x3", "9");
  LoadSettingsButton_Clicked(app, {});
  std::vector<std::string> expected;
  // Each box goes through read, write and event before the next key is read, so a handler for one
  // box still sees the old texts of the later ones. The whole log is compared, so reading all keys
  // up front would fail, and so would a handler that logs something of its own.
  for (const Item& it : kItems) {
    const std::string name = FakeDesktop::NameOf(it.box);
    expected.push_back("ReadProfile " + kPath + " [坐标] " + it.key);
    expected.push_back("SetText " + name + "=" + (std::string(it.key) == "x3" ? "9" : it.def));
    expected.push_back("Event " + name + " ContentChanged");
  }
  EXPECT_EQ(d.log, expected);
}

TEST(ReadIniItem, BlankPathSectionOrKeyGivesEmptyWithoutReadingTheFile) {
  FakeDesktop d;
  d.PresetIni(kPath, "坐标", "x1", "5");
  // Bytes from 0x01 to 0x20 count as blank. A part made only of them gives an empty text and not
  // the default "-1", which is kept for a lookup that finds no key.
  const struct {
    std::string path, section, key;
  } blanks[] = {
      {"", "坐标", "x1"},
      {" \t\r\n", "坐标", "x1"},
      {kPath, "\x01\x02\x1F", "x1"},
      {kPath, "坐标", ""},
      {kPath, "坐标", "\x20\x20"},
  };
  for (const auto& c : blanks) {
    SCOPED_TRACE(c.path + "|" + c.section + "|" + c.key);
    d.log.clear();
    EXPECT_EQ(ReadIniItem(d, c.path, c.section, c.key, "-1"), "");
    EXPECT_TRUE(d.LogOf("ReadProfile").empty());
  }
}

TEST(ReadIniItem, LeadingBlanksAreSkippedBeforeTheLookup) {
  FakeDesktop d;
  d.PresetIni(kPath, "坐标", "x1", "5");
  // Blanks in front of path, section and key are removed, so "\x01 x1" finds x1. "!x1" is looked
  // up as it stands, is not found and gives the default.
  const struct {
    std::string path, section, key, result;
  } cases[] = {
      {"  " + kPath, "坐标", "x1", "5"},
      {kPath, "\t坐标", "x1", "5"},
      {kPath, "坐标", "\x01 x1", "5"},
      {kPath, "坐标", "!x1", "-1"},  // 0x21 is no blank
      {kPath, "坐标", "y1", "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + "|" + c.section + "|" + c.key);
    EXPECT_EQ(ReadIniItem(d, c.path, c.section, c.key, "-1"), c.result);
  }
}

}  // namespace
