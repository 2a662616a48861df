// config.ini: the click groups under "坐标", the start and stop keys in
// sections of their own. Every failure is silent.
#pragma once
#include <array>
#include <string>

#include "core/desktop.h"
#include "core/units.h"

class App;
struct EventArgs;

// Values longer than this many bytes are cut (a 10,240-byte buffer).
constexpr int kIniReadBuffer = 10240;

std::string ReadIniItem(Desktop& d, const std::string& path, const std::string& section,
                        const std::string& key, const std::string& def);
bool WriteIniItem(Desktop& d, const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value);
// Makes the read-only, hidden, system and archive bits of `attributes` the
// file's whole attribute set.
bool SetFileAttr(Desktop& d, const std::string& path, int attributes);

struct ClickGroupItem {
  const char* key;
  U box;
  const char* def;
};
// In the order the save writes and the load reads them. Groups 4 and 5 live
// under "jg4".."jg9"; stored files rely on these names.
extern const std::array<ClickGroupItem, 15> kClickGroupItems;
extern const char* const kClickGroupSection;  // "坐标"

constexpr int kHiddenArchive = 0x22;

void SaveSettingsButton_Clicked(App& app, const EventArgs&);
void LoadSettingsButton_Clicked(App& app, const EventArgs&);
