/*
 * Copies the host's answers about a call into plain descriptions that borrow the arrays' data, and
 * turns a failed rule into the host's error.
 */
#include "translate_call.h"

#include <cstdlib>

namespace waveletops {

ArgumentDescription describe_argument(const mxArray* a, bool read_as_scalar) {
  ArgumentDescription d;
  d.rows = static_cast<std::uint64_t>(mxGetM(a));
  d.columns = static_cast<std::uint64_t>(mxGetN(a));
  d.dimensions = static_cast<std::uint64_t>(mxGetNumberOfDimensions(a));
  if (read_as_scalar) {
    d.elements = static_cast<std::uint64_t>(mxGetNumberOfElements(a));
    d.is_number = mxIsNumeric(a) || mxIsLogical(a) || mxIsChar(a);
    // An empty array has no first element to read, so first keeps its default.
    if (d.is_number && d.elements > 0) d.first = mxGetScalar(a);
    return d;
  }
  d.is_double = mxIsDouble(a);
  d.is_sparse = mxIsSparse(a);
  d.is_complex = mxIsComplex(a);
  // A sparse array's pointer covers only its stored nonzeros, not rows × columns elements.
  if (d.is_double && !d.is_sparse) d.data = mxGetPr(a);
  return d;
}

CallDescription describe_call(int nlhs, int nrhs, const mxArray* prhs[], CallShape shape) {
  CallDescription c;
  c.nlhs = nlhs;
  c.nrhs = nrhs;
  // Bit i of shape.scalars marks input i as a scalar: 0b11000 would mark inputs 3 and 4.
  if (nrhs == shape.inputs && nlhs <= shape.outputs && shape.inputs <= kMostInputs)
    for (int i = 0; i < shape.inputs; ++i)
      c.inputs[static_cast<std::size_t>(i)] = describe_argument(prhs[i], (shape.scalars >> i) & 1u);
  return c;
}

void raise_failure(const RuleFailure& f) {
  const bool mex = f.routine == ErrorRoutine::mex;
  if (f.identifier.text[0] != '\0') {
    // The host's routine does not return, so the mx call below is reached only when mex is false.
    if (mex) mexErrMsgIdAndTxt(f.identifier.text, "%s", f.message);
    mxErrMsgIdAndTxt(f.identifier.text, "%s", f.message);
  }
  if (mex) mexErrMsgTxt(f.message);
  mxErrMsgTxt(f.message);
  std::abort();
}

}  // namespace waveletops
