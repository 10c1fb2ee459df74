#pragma once
// The start-up series of scripts/bench.sh: one driver that stays up while the script starts the
// programs one after another, some itself and some from the Linux shell. Commands come on standard
// input, one a line; KIND is nimbel or baseline:
//   launch KIND PROGRAM   starts PROGRAM (a Windows path) with CreateProcess, as the other runs do
//   watch KIND NAME       answers "watching" once it watches, then waits for a program whose file
//                         is named NAME that someone else starts
//   quit
// Each start is answered by
//   times LAUNCHED CREATED DIALOG SHOWN FILLED
// (StartupTimes in milliseconds since 1970; LAUNCHED is the moment before CreateProcess, "-" when
// watching) or by an error line, then the program is ended through its Exit button, then "done".
#include <string>

namespace bench {

// fixture: the simulator's fixture of the programs this driver starts.
void RunStartupSeries(const std::string& fixture);

}  // namespace bench
