/*
 * Decides what a link unit shows, in which colour, and which address it opens, and carries out the
 * opening.
 */
#include "app/weblink.h"

// Placeholder pages of the project; reserved example domains, so a click
// never leads anywhere unexpected.
const char* const kCoordHintAddress = "https://example.org/autoclicker/help.htm";
const char* const kMakerAddress = "https://example.org/autoclicker/";

std::string HtmCommandLine(const std::string& registered, const std::string& address) {
  std::string command = registered;
  size_t at = command.find("%1");
  if (at != std::string::npos) {
    // Steps back over an opening quote so that none is left dangling: app.exe "%1" is cut to
    // app.exe, the trailing space goes, and the address follows. Anything after the placeholder is
    // dropped too.
    if (at > 0 && command[at - 1] == '"') --at;
    command.resize(at);
  }
  while (!command.empty() && command.back() == ' ') command.pop_back();
  return command + " " + address;
}

bool OpenWebAddress(Desktop& d, const std::string& address) {
  if (d.ShellOpen(address)) return true;
  std::string registered = d.HtmOpenCommand();
  if (registered.empty()) return false;
  return d.StartCommandLine(HtmCommandLine(registered, address));
}

// Every unit other than CoordHintLink gets the second address.
const char* LinkAddress(U link) { return link == U::CoordHintLink ? kCoordHintAddress : kMakerAddress; }

std::string LinkShownText(U link, const std::string& caption) { return caption.empty() ? LinkAddress(link) : caption; }

int32_t LinkTextColor(const UnitDef& link, bool hover, bool visited) {
  return hover ? link.hoverColor : visited ? link.visitedColor : link.textColor;
}
