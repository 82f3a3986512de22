% idyx2 as Octave loads it from build/mex: the examples, round trips of real
% images, messages, help.
r = 1 / sqrt (2);
for flag = 0:2
  assert (idyx2 ([5 1; 2 0], [r r], [-r r], 1, flag), [1 2; 3 4], 1e-14);
  assert (idyx2 ([34 4 1 1; 16 0 1 1; 4 4 0 0; 4 4 0 0], [r r], [-r r], 2, flag), ...
          reshape (1:16, 4, 4)', 1e-13);
end
assert (idyx2 ([34 4; 16 0], [r r], [-r r], 1, 0), [7 11; 23 27], 1e-13);
W = magic (4);
assert (idyx2 (W, [r r], [-r r], 0, 0), W);

% dyx2 followed by idyx2 gives the image back with the orthonormal four-tap
% pair under flag 0 (synthesis filters reversed) and the symmetric pairs
% under their flags; unreversed filters do not reconstruct.
s3 = sqrt (3);
d4 = [1+s3, 3+s3, 3-s3, 1-s3] / (4*sqrt (2));
d4h = d4(4:-1:1) .* [1 -1 1 -1];
X8 = magic (8);
X12 = reshape (cos (1:96), 12, 8);
assert (idyx2 (dyx2 (X8, d4, d4h, 3, 0), fliplr (d4), fliplr (d4h), 3, 0), X8, 1e-12);
assert (idyx2 (dyx2 (X12, d4, d4h, 2, 0), fliplr (d4), fliplr (d4h), 2, 0), X12, 1e-13);
assert (max (max (abs (idyx2 (dyx2 (X8, d4, d4h, 3, 0), d4, d4h, 3, 0) - X8))) > 1e-2);
for flag = 0:1
  Y = dyx2 (X12, [-1 2 6 2 -1]/8, [-1/2 1 -1/2 0 0], 2, flag);
  assert (idyx2 (Y, [1/2 1 1/2 0 0], [-1 -2 6 -2 -1]/8, 2, flag), X12, 1e-13);
end
for flag = [0 2]
  Y = dyx2 (X8, [-1/8 1/8 1 1 1/8 -1/8], [0 0 -1 1 0 0], 3, flag);
  assert (idyx2 (Y, [0 0 1/2 1/2 0 0], [-1 -1 8 -8 1 1]/16, 3, flag), X8, 1e-12);
end

% Every message, from the table shared by the plug-in tests.
message_cases ('idyx2');

text = help ('idyx2');
assert (! isempty (strfind (text, 'y = idyx2(w, h0, h1, J, flag)')));
disp ('test_idyx2: all checks passed');
