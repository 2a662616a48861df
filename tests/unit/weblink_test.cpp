/*
 * Tests how a link's web address is opened and how the link looks. The opening tests run from
 * building a command line out of a registered string to trying the shell first and that command
 * second, with FakeDesktop's fields deciding which step succeeds. The rest check address, caption
 * and colour for two links.
 */
#include <gtest/gtest.h>

#include "app/weblink.h"
#include "fake_desktop.h"

namespace {

TEST(WebLink, RegisteredCommandIsCutAtItsPlaceholder) {
  struct Case {
    const char* registered;
    const char* expected;
  };
  // The cut takes the quote before %1 and everything after it, so -extra is lost and the address
  // ends up unquoted. Without %1 the address is appended after a space.
  const Case cases[] = {
      {"\"C:\\Web\\browser.exe\" \"%1\"", "\"C:\\Web\\browser.exe\" https://x.example/"},
      {"C:\\Web\\browser.exe %1", "C:\\Web\\browser.exe https://x.example/"},
      {"C:\\Web\\browser.exe -nohome %1 -extra", "C:\\Web\\browser.exe -nohome https://x.example/"},
      {"C:\\Web\\browser.exe", "C:\\Web\\browser.exe https://x.example/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.registered);
    EXPECT_EQ(HtmCommandLine(c.registered, "https://x.example/"), c.expected);
  }
}

TEST(WebLink, ShellOpenFirstThenTheHtmCommand) {
  FakeDesktop d;
  d.htmCommand = "browser.exe \"%1\"";
  EXPECT_TRUE(OpenWebAddress(d, "https://x.example/"));
  EXPECT_TRUE(d.startedCommands.empty());  // the shell managed it

  d.shellOpenOk = false;
  EXPECT_TRUE(OpenWebAddress(d, "https://x.example/"));
  ASSERT_EQ(d.startedCommands.size(), 1u);
  EXPECT_EQ(d.startedCommands[0], "browser.exe https://x.example/");

  d.startCommandOk = false;
  EXPECT_FALSE(OpenWebAddress(d, "https://x.example/"));
  // shellOpenOk is still false and starting works again, so only the empty command can cause this
  // failure.
  d.htmCommand.clear();
  d.startCommandOk = true;
  EXPECT_FALSE(OpenWebAddress(d, "https://x.example/"));  // nothing registered
}

TEST(WebLink, EachLinkHasItsOwnAddress) {
  EXPECT_STRNE(LinkAddress(U::CoordHintLink), LinkAddress(U::MakerLink));
  // The std::string makes this compare characters, not pointers.
  EXPECT_EQ(LinkAddress(U::MakerLink), std::string(kMakerAddress));
}

TEST(WebLink, AnEmptyCaptionShowsTheAddress) {
  for (U id : {U::CoordHintLink, U::MakerLink}) {
    SCOPED_TRACE(UnitOf(id).name);
    EXPECT_EQ(LinkShownText(id, ""), LinkAddress(id));
    EXPECT_EQ(LinkShownText(id, UnitOf(id).text), UnitOf(id).text);
    EXPECT_EQ(LinkShownText(id, " "), " ");  // a blank is a caption
  }
}

TEST(WebLink, HoverOutranksVisitedWhichOutranksNormal) {
  for (U id : {U::CoordHintLink, U::MakerLink}) {
    const UnitDef& link = UnitOf(id);
    SCOPED_TRACE(link.name);
    // The flags are hover, then visited.
    EXPECT_EQ(LinkTextColor(link, false, false), link.textColor);
    EXPECT_EQ(LinkTextColor(link, false, true), Rgb(128, 0, 0));
    EXPECT_EQ(LinkTextColor(link, true, false), Rgb(255, 0, 255));
    EXPECT_EQ(LinkTextColor(link, true, true), Rgb(255, 0, 255));
  }
  // The loop reads textColor from the unit itself, so the actual normal colours are pinned here.
  EXPECT_EQ(UnitOf(U::CoordHintLink).textColor, Rgb(0, 128, 0));
  EXPECT_EQ(UnitOf(U::MakerLink).textColor, Rgb(0, 0, 255));
}

}  // namespace
