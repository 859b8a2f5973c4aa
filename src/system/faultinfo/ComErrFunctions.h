#pragma once
// The plain functions of the error library, exported by name: show, copy, test and clear the
// thread's error information. Every function that reads the information takes it, so the
// thread has none afterwards.
#include "platform/base/WinTypes.h"

extern "C" {

// Shows the thread's error (its chain text, depth 20, after `text` and a line break when `text`
// is not empty) in a message box through the current Prompter, with `caption` ("Error" when
// null) and the MB_ `style`; `owner` is the window handle the box belongs to. Without error
// information only a non-empty `text` is shown. Returns the box's result, 1 when nothing was
// shown. With `clear` the slot is emptied afterwards.
int ComErr_ShowMessage(void* owner, const char* text, const char* caption, bool clear, UINT style);

// Copies the thread's error text (depth 20, line feeds) into `buffer`, at most size - 1 bytes
// and a terminator; *length (when not null) receives the full text's length. Returns `buffer`,
// or null for a null buffer or a size of 0 (or less).
char* ComErr_GetMessage(char* buffer, int size, int* length);

// Clear the thread's error information when `clear` is set; nothing is logged or traced.
void ComErr_LogMessage(bool clear);
void ComErr_TraceMessage(bool clear);

// TRUE when the thread had error information, which is thereby taken.
BOOL ComErr_ErrorExists();

void ComErr_Clear();

// Sends `text` to the debugger output.
void ComErr_Trace(const char* text);

// Posts ComErr(code, info).
void ComErr_ReportException(DWORD code, const void* exceptionInfo);

// Kept for the libraries that call it at load; returns 1 and does nothing else.
int ComErr_autoRegister();

} // extern "C"
