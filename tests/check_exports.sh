#!/usr/bin/env bash
# Every plug-in library exports its entry and nothing else: mexFunction, and
# mexVersion exactly where its build asks for it; the pool's shared library
# exports its one entry. Linux libraries (.so, .mex)
# export them under the version node MEX (read by nm); Windows DLLs list
# them in their export table (read by the target's objdump). A native
# Octave extension (.oct) exports only the installer of its function.
#
#   check_exports.sh [--objdump TOOL] [--version a,b,...] DIR...
# --version names the libraries that export mexVersion.
set -u
objdump=objdump
version=","
while [ $# -gt 0 ]; do
  case "$1" in
    --objdump) objdump=$2; shift 2 ;;
    --version) version=",$2,"; shift 2 ;;
    *) break ;;
  esac
done
status=0
checked=0
expect() {  # expect LIBRARY NAME FOUND...
  local lib=$1 name=$2; shift 2
  local want="mexFunction"
  case "$version" in *",$name,"*) want="mexFunction mexVersion" ;; esac
  checked=$((checked + 1))
  [ "$*" = "$want" ] || { echo "unexpected exports in $lib: '$*' (expected '$want')"; status=1; }
}
for dir in "$@"; do
  [ -d "$dir" ] || continue
  for lib in "$dir"/*.so "$dir"/*.mex; do
    [ -e "$lib" ] || continue
    name=$(basename "${lib%.*}")
    [ "$name" = libownhost ] && continue
    if [ "$name" = libwaveletops_threads ]; then
      pool=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort | tr '\n' ' ')
      [ "$pool" = "waveletops_run_tasks_v1 " ] || { echo "unexpected exports in $lib: $pool"; status=1; }
      continue
    fi
    syms=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^MEX$' | sort)
    outside=$(echo "$syms" | grep -v '@@MEX$' | tr '\n' ' ')
    [ -z "${outside% }" ] || { echo "exports outside the node MEX in $lib: $outside"; status=1; }
    expect "$lib" "$name" $(echo "$syms" | sed 's/@@MEX$//')
  done
  for lib in "$dir"/*.dll; do
    [ -e "$lib" ] || continue
    name=$(basename "$lib" .dll)
    # Our own host and the compiler's runtime are no plug-ins.
    case "$name" in lib*) continue ;; esac
    expect "$lib" "$name" $("$objdump" -p "$lib" |
      sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | sort)
  done
  for lib in "$dir"/*.oct; do
    [ -e "$lib" ] || continue
    name=$(basename "$lib" .oct)
    checked=$((checked + 1))
    syms=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort | tr '\n' ' ')
    [ "$syms" = "G$name " ] || { echo "unexpected exports in $lib: $syms"; status=1; }
  done
done
[ $checked -gt 0 ] || { echo "no plug-in library found in $*"; exit 1; }
[ $status -eq 0 ] && echo "exports of $checked libraries: only mexFunction (and mexVersion where asked); G<name> in .oct files"
exit $status
