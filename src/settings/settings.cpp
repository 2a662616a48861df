/*
 * Copies the click groups' boxes to and from the ini file, and supplies the item reads and writes
 * that the key choice uses too. Save and load walk one table, so a row added there is both stored
 * and restored. Saving just reads the boxes; loading goes through Ui::SetText and so raises
 * ContentChanged for each edit box.
 */
#include "settings/settings.h"

#include "app/app.h"
#include "core/numtext.h"

const char* const kClickGroupSection = "坐标";

const std::array<ClickGroupItem, 15> kClickGroupItems{{
    {"x1", U::Group1XEdit, "-1"},
    {"y1", U::Group1YEdit, "-1"},
    {"x2", U::Group2XEdit, "-1"},
    {"y2", U::Group2YEdit, "-1"},
    {"x3", U::Group3XEdit, "-1"},
    {"y3", U::Group3YEdit, "-1"},
    {"jg1", U::Group1IntervalEdit, "1"},
    {"jg2", U::Group2IntervalEdit, "1"},
    {"jg3", U::Group3IntervalEdit, "1"},
    {"jg4", U::Group4XEdit, "-1"},
    {"jg5", U::Group4YEdit, "-1"},
    {"jg6", U::Group4IntervalEdit, "1"},
    {"jg7", U::Group5XEdit, "-1"},
    {"jg8", U::Group5YEdit, "-1"},
    {"jg9", U::Group5IntervalEdit, "1"},
}};

static std::string SkipLeadingBlanks(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x01 && static_cast<unsigned char>(s[i]) <= 0x20) ++i;
  return s.substr(i);
}

std::string ReadIniItem(Desktop& d, const std::string& path, const std::string& section, const std::string& key,
                        const std::string& def) {
  std::string p = SkipLeadingBlanks(path), s = SkipLeadingBlanks(section), k = SkipLeadingBlanks(key);
  // A path, section or key of blanks alone gives "" and not def, and the desktop is not asked.
  if (p.empty() || s.empty() || k.empty()) return std::string();
  // At most 10239 bytes are returned, one less than the buffer. If byte 10239 begins a double-byte
  // character, the result is 10238 bytes long.
  std::string value = d.ReadProfileString(p, s, k, def, kIniReadBuffer);
  // A cut never leaves half a double-byte character behind.
  if (value.size() > kIniReadBuffer - 1) value = WholeCharactersWithin(value, kIniReadBuffer - 1);
  return value;
}

bool WriteIniItem(Desktop& d, const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value) {
  return d.WriteProfileString(path, section, key, value);
}

bool SetFileAttr(Desktop& d, const std::string& path, int attributes) {
  // 0x22 passes the mask whole, while 0x33 would come out as 0x23.
  return d.SetFileAttrs(path, static_cast<uint32_t>(attributes) & 0x27);
}

void SaveSettingsButton_Clicked(App& app, const EventArgs&) {
  const std::string path = app.ConfigPath();
  for (const ClickGroupItem& item : kClickGroupItems)
    WriteIniItem(app.desktop, path, kClickGroupSection, item.key, app.ui.Text(item.box));
  // Comes after the writes, so that a file created by the first save gets its attributes too.
  SetFileAttr(app.desktop, path, kHiddenArchive);
}

void LoadSettingsButton_Clicked(App& app, const EventArgs&) {
  const std::string path = app.ConfigPath();
  // Each box is written before the next item is read: group 1's handlers
  // run inside these writes and may write later boxes.
  for (const ClickGroupItem& item : kClickGroupItems)
    app.ui.SetText(item.box, ReadIniItem(app.desktop, path, kClickGroupSection, item.key, item.def));
}
