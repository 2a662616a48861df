// Opening the address of a web link: the shell's "open" verb first, else
// the command registered for .htm files.
#pragma once
#include <string>

#include "core/desktop.h"

extern const char* const kCoordHintAddress;
extern const char* const kMakerAddress;

// The registered command cut at its "%1" placeholder (quoted or not),
// followed by a space and the address.
std::string HtmCommandLine(const std::string& registered, const std::string& address);

// True when either way succeeded.
bool OpenWebAddress(Desktop& d, const std::string& address);

// A link's text colour: hover while the pointer is over it, else visited
// once it has opened its address, else normal.
int32_t LinkTextColor(const UnitDef& link, bool hover, bool visited);

// The address a link unit opens.
const char* LinkAddress(U link);

// What a link draws: its caption, or its address when the caption is empty.
std::string LinkShownText(U link, const std::string& caption);
