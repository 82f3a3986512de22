% DYXSHRINK  Soft-thresholding of wavelet coefficients, approximation kept.
%
%   z = dyxshrink(c, t, J)
%   [x, z] = dyxshrink(c, t, J, g, s, x0, beta)
%
%   c  coefficients in the layout of DYX (a column vector) or of DYX2 (any
%      other matrix), real or complex, full double
%   t  the threshold, a scalar, or one per level: t(j) for the details of
%      level j, t(1) the finest; finite and non-negative
%   J  the number of levels of the layout: 2^J must divide the length of a
%      column, or both dimensions of an image; truncated toward zero
%
%   The level-J approximation (the first n/2^J entries of a column, the
%   top-left M/2^J-by-N/2^J block of an image) is copied as it is. Every
%   other coefficient v of level j becomes
%     real v:     v - t(j) if v > t(j),  v + t(j) if v < -t(j),  else 0
%                 (sign(v)*max(abs(v)-t,0), except that every zero
%                 result is +0; a NaN stays NaN)
%     complex v:  v * (1 - t(j)/abs(v)) if abs(v) > t(j), else 0
%                 (shrunk in magnitude, its phase kept; a NaN part stays
%                 NaN; t(j) = 0 leaves the level as it is)
%   In an image, the coefficient in row r and column k belongs to the finer
%   of the levels that r and k lie in, counted as in a column: the quarters
%   of level j's block other than its top-left one are level j.
%   The result has the size and complexity of c. The call reads c once and
%   writes z once.
%
%   The step form is one iteration's work of a proximal-gradient method
%   (ISTA, FISTA) on the coefficients, in one pass over memory: with g the
%   gradient, s the step and x0 the previous point,
%     x = dyxshrink(c - s*g, t, J)      (computed as c - s*g, then shrunk)
%     z = x + beta*(x - x0)             (the extrapolated next point)
%   bit for bit. c, g and x0 are real full double arrays of one size; s and
%   beta real finite scalars. With one output, z is not returned.
%
%   Threads: one by default. setenv('WAVELET_TOOLBOX_THREADS', '8') lets
%   later calls use up to 8 threads (capped to the cores the session may
%   run on) on inputs large enough to gain; the results are bit for bit
%   those of one thread. Unset, empty, 0, 1 or a value that is no whole
%   number means one thread.
%
%   Example:
%     [h0, h1] = dyxfilters('db2');
%     c = dyx2(magic(8), h0, h1, 2, 0);
%     z = dyxshrink(c, 0.5, 2);           % the 2-by-2 block c(1:2, 1:2) kept
%     z = dyxshrink(dyx((1:8)', h0, h1, 2, 0), [1 0.5], 2);
%     z = dyxshrink([4; -1; 3; -0.5], 1, 1)   % gives [4; -1; 2; 0]
%     [x, z] = dyxshrink([4; -1; 3; -0.5], 1, 1, [2; 0; 0; 0], 0.5, zeros(4, 1), 0.5)
%                                         % x = [3; -1; 2; 0], z = 1.5 * x
%
%   Errors: the identifier (err.identifier) beside each message, in the
%   order of the checks; err.message is "dyxshrink: " followed by the
%   message.
%     dyxshrink:wrongInputCount   "Three or seven inputs required"
%     dyxshrink:tooManyOutputs    "Too many output arguments"
%     dyxshrink:cNotFullDouble    "Input c must be a full double array"
%     dyxshrink:cNotMatrix        "Input c must be a matrix"
%     dyxshrink:cTooLarge
%       "Input c must have fewer than 2^31 rows and columns"
%     dyxshrink:tNotFullDouble    "Input t must be a full double array"
%     dyxshrink:tNotReal          "Input t must be real"
%     dyxshrink:JNotDyadic
%       "Input J must be an integer from 0 to 31 with 2^J dividing the length of a column or the rows and columns of an image"
%     dyxshrink:tWrongCount
%       "Input t must be a scalar or hold one threshold per level"
%     dyxshrink:badThreshold
%       "Thresholds must be finite and non-negative"
%     dyxshrink:cNotRealInStep    "Input c must be real in the step form"
%     dyxshrink:stepArrayMismatch
%       "Inputs g and x0 must be real full double arrays of the size of c"
%     dyxshrink:badStepScalar
%       "Inputs s and beta must be finite real scalars"
%
%   See also DYX, DYX2, DYXBANDS, DYXOP.
