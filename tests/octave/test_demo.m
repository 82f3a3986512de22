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
assert (r.image.synthesis_gap < 1e-9);
assert (r.signal.error_refit < 0.05, '1-D re-fit error %.4f', r.signal.error_refit);
info = imfinfo (png);
assert ([info.Height, info.Width], [2*64 + 4, 3*64]);
delete (png);
disp ('test_demo: both recoveries met their targets');
