#!/usr/bin/env bash
# Every plug-in exports mexFunction under the version node MEX, mexVersion
# only where its build asks for it, and nothing else; the pool's shared
# library exports its one entry.
set -u
status=0
for dir in "$@"; do
  [ -d "$dir" ] || continue
  for lib in "$dir"/*.so "$dir"/*.mex; do
    [ -e "$lib" ] || continue
    case "$(basename "$lib")" in
      libownhost.so) continue ;;
      libwaveletops_threads.so)
        syms=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort | tr '\n' ' ')
        [ "$syms" = "waveletops_run_tasks_v1 " ] || { echo "unexpected exports in $lib: $syms"; status=1; }
        continue ;;
    esac
    syms=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^MEX$' | sort | tr '\n' ' ')
    case "$syms" in
      "mexFunction@@MEX " | "mexFunction@@MEX mexVersion@@MEX ") ;;
      *) echo "unexpected exports in $lib: $syms"; status=1 ;;
    esac
  done
done
# A native Octave extension exports only the installer of its function.
for dir in "$@"; do
  for lib in "$dir"/*.oct; do
    [ -e "$lib" ] || continue
    name=$(basename "$lib" .oct)
    syms=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort | tr '\n' ' ')
    [ "$syms" = "G$name " ] || { echo "unexpected exports in $lib: $syms"; status=1; }
  done
done
[ $status -eq 0 ] && echo "exports: only mexFunction (and mexVersion) under MEX; G<name> in .oct files"
exit $status
