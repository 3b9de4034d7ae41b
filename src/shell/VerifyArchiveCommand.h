#pragma once

// `tavrin --verify-archive`: checks the event log of this PC's archive and
// of the plant's server when install.ini names one, prints what it found
// and returns the exit status: 0 every chain whole, 1 an event altered,
// 3 an archive that could not be read. Needs no display.
int VerifyArchiveCommand(int argc, char* argv[]);
