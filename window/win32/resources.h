#pragma once

// The program's resources that the window uses, shared with the resource
// script that builds them in (hence a macro: windres reads this file too).

#define KALKURON_ICON 1
