#pragma once

class TimerTable;

// Adds every timer of the main window, with its interval and whether it runs from the
// window's creation. Handlers are attached by the features that own them.
void addForm1Timers(TimerTable &timers);

// The timers the start-up sequence switches on.
extern const char *const kStartUpTimers[5];
