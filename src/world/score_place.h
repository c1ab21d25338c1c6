// The installed game's hi-score lives in the player's own folder, started from the shipped one.
#pragma once

#include <string>

// The shipped hi-score table the player's own starts as; "" when the score file is the data
// folder's own (a checkout, or a folder named on the command line).
inline std::string scoreFileTemplate;

// Before the hi-score file is first read or written: when it is not there yet and a template is
// set, its folders are made (only the player may look inside) and the template is copied to it.
// Anything that fails here shows later as the file's usual read or write message.
void PreparePlayerScoreFile();
