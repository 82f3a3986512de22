// Dyadic-length checks. Both end the call of the plug-in named plugin
// through raise_error (mexErrMsgIdAndTxt) when the length fails and return
// only when it passes.
#pragma once

// Two-argument form (modules dyx_level, adyx_level): n must exceed 1 and be
// divisible by 2^J; returns the dyadic count of n (its trailing zero bits).
// A negative J always passes.
int checkPowerTwo(const char* plugin, int n, int J);

// One-argument form (modules dyx_level_mod, adyx_level_mod): n must be a power
// of two greater than 1; returns log2 n.
int checkPowerTwo(const char* plugin, int n);
