// The end-to-end driver library: what every driver shares. A driver is a
// Win32 program run in the program's own Wine prefix (or on Windows itself)
// with the program's path and a work folder as its arguments; it starts
// Ostrevin.exe, finds its windows through the real window system, reads and
// drives them, and prints one line per failed check. Each concern has a
// header of its own; this one brings them all.
#pragma once

#include "clipboard.h"
#include "files.h"
#include "find.h"
#include "program.h"
#include "remote_buffer.h"
#include "report.h"
#include "screen.h"
#include "send.h"
#include "system_dialogs.h"
#include "toolbar.h"
