// The main dialog: its procedure, and the handlers its commands reach.
#pragma once

#include <windows.h>

#include "fixed_text.h"

extern HINSTANCE programInstance;

// The last generated batch, which Save writes.
extern ostrevin::OutputText batchText;

INT_PTR CALLBACK mainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Text commands on the password box.
void onUndo(HWND dialog);
void onCut(HWND dialog);
void onCopy(HWND dialog);
void onPaste(HWND dialog);
void onClear(HWND dialog);
void onSelectAll(HWND dialog);

void onSave(HWND dialog);
void onHelp(HWND dialog);
void onAbout(HWND dialog);
