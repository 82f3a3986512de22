#!/usr/bin/env bash
# Every product in the plug-ins is rounded before it is added: a fused
# multiply-add would change the last bits of results, and would do so alike in
# the literal and the fast paths, where the bit-identity tests cannot see it.
# Contraction is off for the whole build; this checks the machine code of
# every plug-in library for the fused instructions of x86-64 (FMA3, FMA4,
# AVX-512) and of aarch64.
#   check_no_fused_multiply_add.sh OBJDUMP LIBRARY...
set -u
objdump=$1; shift
pattern='[[:space:]](v?fn?m(add|sub)[a-z0-9]*|fml[as])[[:space:]]'
status=0
checked=0
for lib in "$@"; do
  [ -e "$lib" ] || continue
  count=$("$objdump" -d "$lib" | grep -c -E "$pattern")
  checked=$((checked + 1))
  if [ "$count" -ne 0 ]; then
    echo "$count fused multiply-add instructions in $lib:"
    "$objdump" -d "$lib" | grep -E "$pattern" | head -5
    status=1
  fi
done
if [ "$checked" -eq 0 ]; then
  echo "no library to check"
  exit 1
fi
[ $status -eq 0 ] && echo "no fused multiply-add in $checked libraries"
exit $status
