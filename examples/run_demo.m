% A first look at the toolbox: a three-level wavelet transform of a signal
% with a jump, under the three boundary extensions.
%
% Run from the project root after building:
%   octave-cli --path build/mex examples/demo.m

n = 64;
t = (0:n-1)' / n;
x = sin (2*pi*t) + (t > 0.5);

% Daubechies four-tap orthonormal pair.
s = sqrt (3);
h0 = [1+s, 3+s, 3-s, 1-s] / (4*sqrt (2));
h1 = h0(end:-1:1) .* [1 -1 1 -1];

J = 3;
names = {'periodic', 'whole-point', 'half-point'};
printf ('Three-level transform of %d samples (sine plus a jump at t = 0.5)\n', n);
for flag = 0:2
  y = dyx (x, h0, h1, J, flag);
  detail1 = y(n/2+1:end);
  [~, k] = max (abs (detail1));
  printf ('  %-12s energy kept %.6f of %.6f; largest level-1 detail %.3f at t = %.3f\n', ...
          names{flag+1}, sum (y.^2), sum (x.^2), detail1(k), 2*(k-1)/n);
end
printf ('Zero levels are the identity: %d\n', isequal (dyx (x, h0, h1, 0, 0), x));
