// The fatal error box of start-up; the process ends with -1 once it closes.
#pragma once
#include <string>

#include "core/desktop.h"

enum class FatalKind : int { WindowNotLoaded = 1, LibraryEntryMissing = 2, StackError = 3 };

extern const char* const kWindowNotLoadedMessage;
extern const char* const kStackErrorMessage;
constexpr int kStackErrorCode = 6;

// The message about a library without the named entry.
std::string LibraryEntryMessage(const std::string& library, const std::string& entry);

// errorCode 0 means the error has none and its lines are left out.
std::string FatalErrorText(FatalKind kind, int errorCode, const std::string& message);

[[noreturn]] void FatalError(Desktop& d, FatalKind kind, int errorCode, const std::string& message);
