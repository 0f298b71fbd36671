#pragma once
// The editor's controls are listed once per page, as X (type, name) rows of
// a list macro; a page declares its controls from its list and the window
// declares its names for them from the same lists (Unit4.h).

// A control of a list, declared as a member.
#define MORVANE_DECLARE_CONTROL(Type, Name) Type* Name = nullptr;
