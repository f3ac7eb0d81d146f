// Every message to the program goes through `send` or `post`. `send` waits
// at most REPLY_MS for the answer: a program that stops answering ends the
// run at once (see `fatal`), with a message naming the step, the window and
// the message, instead of a driver that waits for ever.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

const DWORD REPLY_MS = 5000;

// Sends and waits for the answer. False, without an answer, when the window
// is gone (a closed dialog, a destroyed control): that is for the caller to
// check. Any other failure to answer is fatal.
bool send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, DWORD_PTR* answer = nullptr);
// Posts, for messages that open a modal window and keystrokes; a post that
// the system refuses is a failed check.
void post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Clicks a button or radio button; returns once the click is handled.
bool click(HWND button);
// The command of a menu item or button, with notification code 0, handled
// when this returns; `postCommand` for those that open a modal window.
bool sendCommand(HWND dialog, WORD command);
void postCommand(HWND dialog, WORD command);
// Returns once the thread of `window` has handled all it was busy with: a
// thread takes sent messages only when it looks at its queue again.
bool syncWith(HWND window);

// A window's text, read across processes; "" for a window that is gone.
std::string textOf(HWND window);
bool setText(HWND window, const std::string& text);
// The same in the window's own characters, by the wide messages, as UTF-8:
// a name typed outside the ANSI code page, or a message that shows one.
std::string wideTextOf(HWND window);
bool setWideText(HWND window, const std::string& text);
std::string classOf(HWND window);
// A window for messages: its class, control id and handle.
std::string describe(HWND window);

}  // namespace e2e
