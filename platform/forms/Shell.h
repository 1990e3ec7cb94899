#pragma once
// Opening a file with the program the desktop associates with it.

#include <vector>

#include "platform/rtl/SysUtils.h"

// Starts "xdg-open <path>" detached, the path passed as one argument (no shell involved).
// False, with the reason in *error, when the program could not be started.
bool ShellOpen(const String& path, String* error = nullptr);
// Starts a program detached with the given arguments; same reporting.
bool StartDetached(const String& program, const std::vector<String>& args, String* error = nullptr);
// Runs a program with the given arguments (no shell) and waits for it: its exit status, or
// -1 with the reason in *error when it could not be started or did not end normally.
int RunAndWait(const String& program, const std::vector<String>& args, String* error = nullptr);
