% The compressed-sensing demo at a smaller size: both recoveries must beat
% the plain back-projection by a wide margin.
root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
addpath (fullfile (root, 'examples'));
png = [tempname() '.png'];
[ok, r] = cs_demo (struct ('image_size', 64, 'signal_length', 256, 'measurements', 96, ...
                           'figure', png, 'verbose', false));
assert (r.image.psnr_recovery >= r.image.psnr_backprojection + 10, ...
        'image recovery %.2f dB vs back-projection %.2f dB', r.image.psnr_recovery, r.image.psnr_backprojection);
assert (r.image.psnr_recovery >= 20);
assert (r.image.psnr_synthesis >= r.image.psnr_backprojection + 10, ...
        'synthesis form %.2f dB vs back-projection %.2f dB', r.image.psnr_synthesis, r.image.psnr_backprojection);
assert (r.image.synthesis_gap < 1e-9);
assert (r.signal.error_refit < 0.05, '1-D re-fit error %.4f', r.signal.error_refit);
% The figure: its size, and both 1-D curves visible (the wide light-blue
% true signal around the dashed dark-red recovery; the legend's samples
% alone are about 110 and 20 pixels).
P = double (imread (png));
assert (size (P), [760 1200 3]);
near = @(c) nnz (all (abs (P - reshape (c, 1, 1, 3)) < 40, 3));
assert (near ([140 191 255]) > 2000, 'true signal: %d pixels', near ([140 191 255]));
assert (near ([204 0 0]) > 500, 'recovered signal: %d pixels', near ([204 0 0]));
delete (png);
disp ('test_demo: both recoveries met their targets');
