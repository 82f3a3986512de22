// Kernel module filter_taps: which taps of a filter join one sample to one
// coefficient pair when the analysis extends the signal symmetrically.
#pragma once

namespace waveletops {

// The most entries a tap list can hold for a filter of `taps` taps: ⌈taps/2⌉.
// Under the whole-point rule every listed tap has one parity; under the
// half-point rule the windows a kernel asks about never meet more positions.
int filter_tap_room(int taps);

// Lists every tap t in 0 … taps − 1 whose analysis position k + H − t has
// extension index i (whole-point rule for flag 1, half-point rule for any
// other flag), for a sample i in 0 … n − 1 and the coefficient pair k/2 (k
// even, 0 … n − 2) of an even n. H is ⌊L/2⌋ of the filter length L. Returns
// the number of taps written; no tap is listed twice, and never more than
// filter_tap_room(taps) entries are written, whatever the arguments.
int filter_taps(int* list, int H, int n, int i, int k, int flag, int taps);

// The same for an even filter of 2H taps (taps 0 … 2H − 1, room for H).
int filter_taps(int* list, int H, int n, int i, int k, int flag);

}  // namespace waveletops
