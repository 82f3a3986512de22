#!/usr/bin/env bash
# Every plug-in's outputs from two builds compared bit for bit: the corpus and
# a seeded run of random calls of each plug-in, dumped by one gateway_fuzz
# over each build's own-host plug-ins (their `own` folders).
#   bash tests/fuzz/compare_builds.sh GATEWAY_FUZZ OLD_OWN_DIR NEW_OWN_DIR [CALLS]
# Exit 0 when every line agrees; else the first differing lines are shown.
# Every NaN counts as the same value, as in the tests' bit-identity checks;
# RAW_NANS=1 compares the NaNs' own bits too.
set -euo pipefail
fuzz=$1 old=$2 new=$3 calls=${4:-20000}
raw=()
[ "${RAW_NANS:-0}" = 1 ] && raw=(--raw-nans)
corpus="$(dirname "$0")/corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for side in old new; do
  dir=${!side}
  "$fuzz" --dir "$dir" --replay "$corpus" --dump "$work/$side.corpus" "${raw[@]}" >/dev/null || status=1
  for so in "$dir"/*.so; do
    name=$(basename "$so" .so)
    case $name in lib*) continue ;; esac  # our host and the shared pool, not plug-ins
    "$fuzz" --dir "$dir" --plugin "$name" --calls "$calls" --seed 1 --dump "$work/$side.$name" "${raw[@]}" >/dev/null ||
      status=1
  done
done
[ $status -eq 0 ] || echo "some runs reported faults (see gateway_fuzz without --dump)"
for f in "$work"/old.*; do
  part=${f#"$work"/old.}
  if [ ! -f "$work/new.$part" ]; then
    echo "$part: only in $old"; status=1; continue
  fi
  if cmp -s "$f" "$work/new.$part"; then
    echo "$part: $(wc -l <"$f") calls identical"
  else
    echo "$part: outputs differ"; diff "$f" "$work/new.$part" | head -n 10 || true; status=1
  fi
done
exit $status
