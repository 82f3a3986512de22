// A host's call translated for the rules (rules/) and back: the inputs
// described through the host's own queries, and a failure the rules name
// raised through the host's routine they name.
#pragma once

#include "host/mex_api.h"
#include "rules/call_description.h"

namespace waveletops {

// One array as the host's queries answer: for an input read as a scalar its
// dimensions, count, kind and first element; for any other its dimensions,
// class, complexity and (a full double array's) data pointer.
ArgumentDescription describe_argument(const mxArray* a, bool read_as_scalar);

// The call of a plug-in of the given shape: its inputs are described only
// when both counts are ones it takes, since a wrong count is refused before
// any input is looked at.
CallDescription describe_call(int nlhs, int nrhs, const mxArray* prhs[], CallShape shape);

// Ends the call with the failure through mexErrMsgIdAndTxt or
// mxErrMsgIdAndTxt (mexErrMsgTxt or mxErrMsgTxt for a message without an
// identifier), the message passed as an argument of "%s", never as the
// format. The host's error routine never returns; the abort only tells the
// compiler so on hosts whose headers do not.
[[noreturn]] void raise_failure(const RuleFailure& failure);

// The checked call of a ruling that passed; raises its failure otherwise.
template <class Checked>
const Checked& checked_or_raise(const Ruling<Checked>& ruling) {
  if (ruling.failed) raise_failure(ruling.failure);
  return ruling.call;
}

}  // namespace waveletops
