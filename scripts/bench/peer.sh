#!/usr/bin/env bash
# Builds the peer editor (the same editing component's own Windows editor,
# from the Debian scite source that `make deps` fetched) with MinGW into the
# benchmarks' cache, once, puts the runtime DLLs its lexer library needs
# beside it, and prints the Windows path of its program; prints nothing when
# it cannot be built. Only the benchmarks use it; they check that its lexers
# load before they time it.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/wine-env.sh"
# The source of the known version (scripts/deps/versions), as deps.sh unpacked it.
version=$(awk '$1 == "scite" { print $2 }' "$here/deps/versions")
version=${version#*:}
src=$TARNWICK_CACHE/src/scite-${version%-*}
out=$TARNWICK_CACHE/bench/scite-build
exe=$out/scite/bin/Sc1.exe
if [ ! -f "$exe" ] && [ -d "$src" ]; then
  rm -rf "$out" && mkdir -p "$out" && cp -r "$src"/{scintilla,lexilla,scite} "$out"/
  # Its about box wants a build date the Debian build passes in.
  printf '#!/bin/sh\nexec x86_64-w64-mingw32-g++-posix %s "$@"\n' "'-DBUILD_DATE=\"bench\"'" >"$out/cxx.sh"
  chmod +x "$out/cxx.sh"
  tools=(CXX="$out/cxx.sh" CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar
         RANLIB=x86_64-w64-mingw32-ranlib WINDRES=x86_64-w64-mingw32-windres)
  {
    make -C "$out/scintilla/win32" -j3 "${tools[@]}" &&
    make -C "$out/lexilla/src" -j3 "${tools[@]}" &&
    # Built on Linux, lexilla's makefile names its DLL as a shared object.
    cp "$out/lexilla/bin/liblexilla.so" "$out/lexilla/bin/lexilla.dll" &&
    make -C "$out/scite/win32" -j3 "${tools[@]}"
  } >"$out/build.log" 2>&1
fi
[ -f "$exe" ] || exit 0
# The peer loads its lexer library, lexilla.dll, from beside its program;
# built with MinGW's shared runtime, the library needs that runtime's DLLs
# there too, as the peer's own packages ship them: without them it does not
# load and the peer would be timed without its lexers.
bin=$(dirname "$exe")
mingw_dlls() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: \(lib.*\.dll\)$/\1/p'; }
# Each runtime DLL with those it needs in turn (libstdc++ needs libwinpthread).
copy_runtime() {
  local dll runtime
  for dll in $(mingw_dlls "$1"); do
    [ -f "$bin/$dll" ] && continue
    runtime=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
    [ -f "$runtime" ] || continue
    cp "$runtime" "$bin/"
    copy_runtime "$bin/$dll"
  done
}
copy_runtime "$bin/lexilla.dll"
echo "Z:${exe//\//\\}"
