#!/usr/bin/env bash
# Installs the toolchain and builds the third-party libraries Tarnwick links
# against, for x86_64 Windows with MinGW-w64 (posix threads).
#
#   scripts/deps.sh                      check; set up and build only what is missing
#   scripts/deps.sh --prefix-only        print the install prefix and do nothing else
#   scripts/deps.sh --newest             print the source versions apt offers beside
#                                        the known ones (asks apt; builds nothing)
#   scripts/deps.sh --build NAME=VERSION build that version of a dependency in
#                                        place of the known one (repeatable)
#
# The versions Tarnwick is known to work with are recorded in
# scripts/deps/versions; only those are built unless --build asks for another.
# On a machine that is set up, the check reads the dependency stamps and
# dpkg's own database (/var/lib/dpkg/status) and nothing else: it needs no
# root and asks no package tool, and writes nothing. The set-up steps (apt
# packages, deb-src entries, the zh_CN.UTF-8 locale) run only when something
# is missing, saying what they install and why; they need root or sudo.
#
# Everything is cached outside the work tree:
#   $TARNWICK_CACHE (default ~/.cache/tarnwick)
#     src/    Debian source packages (apt-get source)
#     build/  scratch build trees (removed after a successful build)
#     logs/   full output of each step
#     deps/   install prefix: bin/ include/ lib/, one .stamp-<dep>-<version>
#             per dependency, and deps-ok (each dependency's version) once
#             everything is in place
#
# A dependency is rebuilt only when its stamp is missing, i.e. when the
# known version or the recipe revision below changes.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
HELPERS=$ROOT/scripts/deps
CACHE=${TARNWICK_CACHE:-$HOME/.cache/tarnwick}
PREFIX=$CACHE/deps
DEPS=(scite sciteregex tinyxml sqlite3 ctags googletest)
# Each dependency's Debian source package; sciteregex is scite's private
# headers, so it follows scite's version.
declare -A SOURCE=([scite]=scite [sciteregex]=scite [tinyxml]=tinyxml [sqlite3]=sqlite3 [ctags]=exuberant-ctags [googletest]=googletest)

say() { printf '[deps] %s\n' "$*" >&2; }
die() { printf '[deps] error: %s\n' "$*" >&2; exit 1; }

declare -A VER
while read -r name version _; do
	[[ -z $name || $name == \#* ]] && continue
	VER[$name]=$version
done <"$HELPERS/versions"
VER[sciteregex]=${VER[scite]}

mode=check
declare -A ASKED
while [[ $# -gt 0 ]]; do
	case $1 in
	--prefix-only)
		printf '%s\n' "$PREFIX"
		exit 0
		;;
	--newest) mode=newest ;;
	--build)
		[[ ${2:-} == *=* ]] || die "--build wants NAME=VERSION"
		name=${2%%=*}
		[[ -n ${VER[$name]:-} && $name != sciteregex ]] || die "no dependency '$name' (known: ${!VER[*]})"
		ASKED[$name]=${2#*=}
		shift
		;;
	*)
		echo "usage: $0 [--prefix-only | --newest | --build NAME=VERSION...]" >&2
		exit 2
		;;
	esac
	shift
done
for name in "${!ASKED[@]}"; do
	say "building $name ${ASKED[$name]} as asked (the known version is ${VER[$name]}; record it in scripts/deps/versions once it works)"
	VER[$name]=${ASKED[$name]}
done
VER[sciteregex]=${VER[scite]}

SRC=$CACHE/src
BUILD=$CACHE/build
LOGS=$CACHE/logs
JOBS=$(nproc)

# The dependency builds take no settings from the calling environment (or a
# calling make), so the native configure run of sqlite stays native too.
unset CC CXX AR RANLIB NM WINDRES CFLAGS CXXFLAGS CPPFLAGS LDFLAGS MAKEFLAGS MFLAGS MAKELEVEL
TRIPLE=x86_64-w64-mingw32
CC=$TRIPLE-gcc-posix
CXX=$TRIPLE-g++-posix
AR=$TRIPLE-ar
RANLIB=$TRIPLE-ranlib
NM=$TRIPLE-nm
WINDRES=$TRIPLE-windres

# Bump a revision when its recipe changes so the cached build is redone.
declare -A REV=([scite]=1 [sciteregex]=1 [tinyxml]=1 [sqlite3]=1 [ctags]=1 [googletest]=1)

# The Debian packages the build, the tests and the dependency builds need,
# each with the reason it is installed for.
declare -A REASON
PACKAGES=()
while read -r package reason; do
	[[ -z $package ]] && continue
	PACKAGES+=("$package")
	REASON[$package]=$reason
done <<'LIST'
g++-mingw-w64-x86-64-posix  the cross compiler (x86_64 Windows, posix threads)
wine64                      runs the programs, their tests and benchmarks
xvfb                        the tests' private X display
xauth                       the tests' private X display
fonts-wqy-microhei          a Chinese font for the windows under Wine
dpkg-dev                    apt-get source unpacks the dependencies' sources with it
make                        the build's entry points and the dependency builds
cmake                       the build
sqlite3                     writes the shipped template.mdb
gcab                        writes the cabinets of the updater's tests
python3-pyftpdlib           the FTP server of the library's tests (and python3 for the tests' helpers)
imagemagick                 the screenshot of make run
googletest                  the GoogleTest sources (/usr/src/googletest) built into the cache
gcc                         native compiler for sqlite's configure
libc6-dev                   native compiler for sqlite's configure
tcl                         tclsh generates the sqlite amalgamation
file                        checks that ctags.exe is a Windows program
psmisc                      fuser, to wait for other apt/dpkg runs
locales                     the zh_CN.UTF-8 locale Wine converts file names through
libxml2-utils               xmllint, which checks the exported XHTML in the tests
w3c-sgml-lib                the XHTML DTDs, for xmllint --valid offline
unrtf                       reads the exported RTF in the tests
qpdf                        checks the exported PDF in the tests
poppler-utils               pdftotext and pdftoppm read the exported PDF in the tests
poppler-data                the CMaps of the PDF export's predefined Chinese font (UniGB-UCS2-H), without which pdftotext gives no Chinese back
texlive-latex-base          pdflatex compiles the exported LaTeX in the tests
texlive-fonts-recommended   the T1 Times and Courier of the exported LaTeX
LIST

# Root (or sudo) is asked for only by a set-up step that needs it.
SUDO=()
need_root() { # why
	[[ $EUID -eq 0 || ${#SUDO[@]} -gt 0 ]] && return 0
	command -v sudo >/dev/null ||
		die "$1 needs root: run scripts/deps.sh once as root (or install sudo); later builds need no root"
	SUDO=(sudo)
}

# ---------------------------------------------------------------- apt -------

# "PACKAGE VERSION" of each installed package, from dpkg's own database: a
# read of one file, where dpkg-query would start a process per package.
installed_packages() {
	awk -F': ' '
		/^Package: / { package = $2 }
		/^Status: / { installed = ($2 ~ / installed$/) }
		/^Version: / { version = $2 }
		/^$/ { if (installed) print package, version; package = ""; installed = 0 }
		END { if (installed) print package, version }' /var/lib/dpkg/status
}

declare -A INSTALLED
while read -r package version; do INSTALLED[$package]=$version; done < <(installed_packages)

wait_apt_locks() {
	command -v fuser >/dev/null || return 0
	local waited=0
	while "${SUDO[@]}" fuser /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock \
		/var/lib/apt/lists/lock /var/cache/apt/archives/lock >/dev/null 2>&1; do
		if [[ $waited -eq 0 ]]; then say "waiting for another apt/dpkg run to finish"; fi
		waited=1
		sleep 3
	done
}

# apt-get with a wait for the dpkg lock and a few retries.
apt_get() {
	local try
	for try in 1 2 3 4 5; do
		wait_apt_locks
		if "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
			apt-get -o DPkg::Lock::Timeout=600 -q "$@"; then
			return 0
		fi
		say "apt-get $1 failed (try $try), retrying"
		sleep 5
	done
	return 1
}

# Runs "$@" with its output in $LOGS/$1.log; shows the tail if it fails.
logged() {
	local name=$1
	shift
	mkdir -p "$LOGS"
	if ! "$@" >"$LOGS/$name.log" 2>&1; then
		tail -n 40 "$LOGS/$name.log" >&2
		die "$name failed (full log: $LOGS/$name.log)"
	fi
}

has_deb_src() {
	local f
	for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
		[[ -f $f ]] || continue
		if grep -qE '^[[:space:]]*(deb-src[[:space:]]|Types:.*\bdeb-src\b)' "$f"; then return 0; fi
	done
	return 1
}

add_deb_src() {
	local deb822=/etc/apt/sources.list.d/debian.sources
	need_root "adding deb-src entries (to fetch the dependencies' sources)"
	if [[ -f $deb822 ]]; then
		say "adding deb-src entries (/etc/apt/sources.list.d/tarnwick-src.sources), to fetch the dependencies' sources"
		sed -e '/^[[:space:]]*#/d' -e 's/^Types:.*/Types: deb-src/' "$deb822" |
			"${SUDO[@]}" tee /etc/apt/sources.list.d/tarnwick-src.sources >/dev/null
	elif [[ -f /etc/apt/sources.list ]] && grep -qE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
		say "adding deb-src entries (/etc/apt/sources.list.d/tarnwick-src.list), to fetch the dependencies' sources"
		sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list |
			"${SUDO[@]}" tee /etc/apt/sources.list.d/tarnwick-src.list >/dev/null
	else
		die "no apt source found to derive a deb-src entry from"
	fi
}

missing_packages() {
	local p
	for p in "${PACKAGES[@]}"; do
		[[ -n ${INSTALLED[$p]:-} ]] || printf '%s\n' "$p"
	done
}

install_packages() { # package...
	local p
	need_root "installing packages"
	say "installing $# package(s):"
	for p in "$@"; do say "  $p: ${REASON[$p]}"; done
	logged apt-update apt_get update
	logged apt-install apt_get install -y "$@"
	while read -r p version; do INSTALLED[$p]=$version; done < <(installed_packages)
}

# Wine takes code page 936 from LC_ALL=zh_CN.UTF-8, but it converts file
# names through the host's locale: without it a Chinese file name cannot be
# created or opened.
has_locale() { locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; }
setup_locale() {
	need_root "generating the zh_CN.UTF-8 locale"
	say "generating the zh_CN.UTF-8 locale (Wine converts file names through it)"
	logged localedef "${SUDO[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
}

# The versions of source package $1 that apt knows about, one a line.
src_versions() {
	apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p'
}

newest() {
	local best='' v
	while read -r v; do
		if [[ -z $best ]] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
	done
	printf '%s\n' "$best"
}

# Makes sure apt can fetch source package $1 at version $2: deb-src entries
# and their index, fetched only when they lack it.
ensure_src_offered() {
	local pkg=$1 ver=$2
	if ! has_deb_src; then add_deb_src; fi
	if ! src_versions "$pkg" | grep -qxF "$ver"; then
		need_root "apt-get update (for the deb-src index)"
		say "apt-get update (apt's index lacks the source $pkg $ver)"
		logged apt-update apt_get update
	fi
	src_versions "$pkg" | grep -qxF "$ver" && return 0
	local offered
	offered=$(src_versions "$pkg" | tr '\n' ' ')
	die "apt offers source $pkg ${offered:-(none)}but not $ver, the version Tarnwick is known to work with (scripts/deps/versions); to build another, run scripts/deps.sh --build NAME=VERSION"
}

# Unpacks source package $1 at version $2 under $SRC once; prints its directory.
fetch_src() {
	local pkg=$1 ver=$2 up
	up=${ver#*:}
	up=${up%-*}
	local dir=$SRC/$pkg-$up marker=$SRC/.fetched-$pkg-${ver//:/_}
	if [[ ! -f $marker || ! -d $dir ]]; then
		ensure_src_offered "$pkg" "$ver"
		say "fetching source $pkg $ver"
		rm -rf "$SRC/$pkg"-* "$SRC/$pkg"_* "$SRC/.fetched-$pkg-"*
		# As root apt warns that it downloads unsandboxed; that is harmless.
		# shellcheck disable=SC2016
		logged "fetch-$pkg" bash -c 'cd "$1" && apt-get source "$2=$3"' _ "$SRC" "$pkg" "$ver"
		[[ -d $dir ]] || die "apt-get source $pkg did not produce $dir"
		touch "$marker"
	fi
	printf '%s\n' "$dir"
}

# ------------------------------------------------------------- stamps -------

stamp_file() { printf '%s/.stamp-%s-%s' "$PREFIX" "$1" "${2//:/_}"; }
stamp_text() { printf 'version=%s recipe=%s\n' "$2" "$3"; }
stamp_ok() { [[ -f $(stamp_file "$1" "$2") && $(cat "$(stamp_file "$1" "$2")") == "$(stamp_text "$@")" ]]; }
stamp_write() {
	rm -f "$PREFIX/.stamp-$1-"*
	stamp_text "$@" >"$(stamp_file "$1" "$2")"
}

need_symbols() { # archive symbol...
	local lib=$1 sym defined
	shift
	defined=$("$NM" -g --defined-only "$lib")
	for sym in "$@"; do
		grep -qE "[[:space:]]$sym\$" <<<"$defined" || die "$lib does not define $sym"
	done
}

# Compiles sources in parallel into out-dir (object names must be unique).
compile_all() { # compiler out-dir flags... -- sources...
	local cc=$1 out=$2 flags=()
	shift 2
	while [[ $1 != -- ]]; do flags+=("$1"); shift; done
	shift
	# shellcheck disable=SC2016
	printf '%s\n' "$@" | xargs -P "$JOBS" -I{} sh -c \
		'out=$1 cc=$2 src=$3; shift 3; echo "$cc $src"; exec "$cc" "$@" -c "$src" -o "$out/$(basename "${src%.*}").o"' \
		sh "$out" "$cc" {} "${flags[@]}"
}

# ------------------------------------------------------------- builds -------

# Scintilla (static, Win32 platform layer) and Lexilla, both from the scite
# source package.
build_scite() {
	local dir=$1 ver=$2 b=$BUILD/scite
	rm -rf "$b" && mkdir -p "$b/scintilla" "$b/lexilla"

	# Upstream makefiles, with objects and archives redirected to $b.
	make -C "$dir/scintilla/win32" -j"$JOBS" \
		DIR_O="$b/scintilla" DIR_BIN="$b/scintilla" \
		CXX="$CXX" AR="$AR" RANLIB="$RANLIB" WINDRES="$WINDRES" \
		CXX_BASE_FLAGS="-std=c++17 -O2" \
		"$b/scintilla/libscintilla.a"
	"$CXX" -std=c++17 -O2 -DNDEBUG \
		-I "$dir/scintilla/include" -I "$dir/scintilla/src" -I "$dir/scintilla/win32" \
		-c "$HELPERS/ScintillaDirect.cxx" -o "$b/scintilla/ScintillaDirect.o"
	"$AR" rcs "$b/scintilla/libscintilla.a" "$b/scintilla/ScintillaDirect.o"

	# BASE_FLAGS replaces the makefile's own (which assume a Linux .so).
	make -C "$dir/lexilla/src" -j"$JOBS" \
		DIR_O="$b/lexilla" DIR_BIN="$b/lexilla" \
		CXX="$CXX" AR="$AR" RANLIB="$RANLIB" \
		BASE_FLAGS="-std=c++17 -O2" \
		"$b/lexilla/liblexilla.a"

	need_symbols "$b/scintilla/libscintilla.a" \
		Scintilla_RegisterClasses Scintilla_ReleaseResources Scintilla_DirectFunction
	need_symbols "$b/lexilla/liblexilla.a" \
		CreateLexer GetLexerCount GetLexerName GetLexerFactory LexerNameFromID \
		GetLibraryPropertyNames SetLibraryProperty GetNameSpace

	rm -rf "$PREFIX/include/scintilla" "$PREFIX/include/lexilla"
	mkdir -p "$PREFIX/lib" "$PREFIX/include/scintilla" "$PREFIX/include/lexilla/lexlib"
	install -m 644 "$b/scintilla/libscintilla.a" "$b/lexilla/liblexilla.a" "$PREFIX/lib/"
	install -m 644 "$dir"/scintilla/include/*.h "$PREFIX/include/scintilla/"
	install -m 644 "$dir"/lexilla/include/*.h "$PREFIX/include/lexilla/"
	install -m 644 "$dir"/lexilla/lexlib/*.h "$PREFIX/include/lexilla/lexlib/"
	rm -rf "$b"
}

# The headers of the component's own regular-expression engine (RESearch,
# compiled into libscintilla.a), which the editor runs itself so that a long
# search can be stopped. A recipe of its own, beside scite's: only these
# headers are added, so the library is not rebuilt for them, and scite's
# rebuild (which empties include/scintilla) leaves them be.
build_sciteregex() {
	local dir=$1
	mkdir -p "$PREFIX/include/scintilla-internal"
	install -m 644 "$dir"/scintilla/src/{RESearch.h,CharClassify.h,Position.h} "$PREFIX/include/scintilla-internal/"
}

# TinyXML. Debian's patched tinyxml.h forces TIXML_USE_STL on, so the library
# is built with it too; consumers get it from the header.
build_tinyxml() {
	local dir=$1 ver=$2 b=$BUILD/tinyxml defines=(-DTIXML_USE_STL)
	rm -rf "$b" && mkdir -p "$b"
	compile_all "$CXX" "$b" -O2 "${defines[@]}" -- \
		"$dir"/tinyxml.cpp "$dir"/tinystr.cpp "$dir"/tinyxmlerror.cpp "$dir"/tinyxmlparser.cpp
	rm -f "$b/libtinyxml.a"
	"$AR" rcs "$b/libtinyxml.a" "$b"/*.o
	need_symbols "$b/libtinyxml.a" _ZN13TiXmlDocument8LoadFileE13TiXmlEncoding

	rm -rf "$PREFIX/include/tinyxml"
	mkdir -p "$PREFIX/lib" "$PREFIX/include/tinyxml"
	install -m 644 "$b/libtinyxml.a" "$PREFIX/lib/"
	install -m 644 "$dir/tinyxml.h" "$dir/tinystr.h" "$PREFIX/include/tinyxml/"
	printf '%s\n' "${defines[@]}" >"$PREFIX/include/tinyxml/tinyxml_config.txt"
	rm -rf "$b"
}

# SQLite: the amalgamation is generated by a native out-of-tree configure run,
# then compiled with MinGW.
build_sqlite3() {
	local dir=$1 ver=$2 b=$BUILD/sqlite3
	rm -rf "$b" && mkdir -p "$b"
	(cd "$b" && "$dir/configure" --disable-tcl && make -j"$JOBS" sqlite3.c)
	"$CC" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
		-c "$b/sqlite3.c" -o "$b/sqlite3.o"
	"$AR" rcs "$b/libsqlite3.a" "$b/sqlite3.o"
	need_symbols "$b/libsqlite3.a" sqlite3_open_v2 sqlite3_prepare_v2

	mkdir -p "$PREFIX/lib" "$PREFIX/include"
	install -m 644 "$b/libsqlite3.a" "$PREFIX/lib/"
	install -m 644 "$b/sqlite3.h" "$PREFIX/include/"
	rm -rf "$b"
}

# Exuberant Ctags, built in a copy of the source with its MinGW makefile.
# The extra flags let the 2011 sources build with GCC 12.
build_ctags() {
	local dir=$1 ver=$2 b=$BUILD/ctags
	rm -rf "$b" && mkdir -p "$BUILD" && cp -a "$dir" "$b"
	make -C "$b" -f mk_mingw.mak CC="$CC" OPT=-O2 \
		CFLAGS="-Wall -fcommon -include stdio.h -include stdlib.h -include string.h -include ctype.h -static -s" \
		ctags.exe
	file "$b/ctags.exe" | grep -q 'PE32+ executable' || die "ctags.exe is not a PE32+ executable"

	mkdir -p "$PREFIX/bin"
	install -m 755 "$b/ctags.exe" "$PREFIX/bin/"
	rm -rf "$b"
}

# GoogleTest and GoogleMock from Debian's googletest package sources.
build_googletest() {
	local dir=$1 ver=$2 b=$BUILD/googletest toolchain=$ROOT/cmake/mingw-w64-x86_64.cmake
	local cross=()
	if [[ -f $toolchain ]]; then
		cross=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
	else
		cross=(-DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64
			-DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_RC_COMPILER="$WINDRES"
			-DCMAKE_FIND_ROOT_PATH="/usr/$TRIPLE"
			-DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER
			-DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
			-DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY
			-DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY)
	fi
	rm -rf "$b" "$PREFIX/include/gtest" "$PREFIX/include/gmock" "$PREFIX/lib/cmake/GTest"
	cmake -S "$dir" -B "$b" "${cross[@]}" \
		-DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
		-DCMAKE_CXX_STANDARD=20 -DCMAKE_CXX_STANDARD_REQUIRED=ON \
		-DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
		-Dgtest_disable_pthreads=OFF \
		-DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib
	cmake --build "$b" -j"$JOBS"
	cmake --install "$b"
	local l
	for l in gtest gtest_main gmock gmock_main; do
		[[ -f $PREFIX/lib/lib$l.a ]] || die "googletest did not install lib$l.a"
	done
	rm -rf "$b"
}

# ---------------------------------------------------------------- main ------

if [[ $mode == newest ]]; then
	for dep in scite tinyxml sqlite3 ctags googletest; do
		printf '%-11s known %-24s apt offers %s\n' "$dep" "${VER[$dep]}" "$(src_versions "${SOURCE[$dep]}" | newest)"
	done
	exit 0
fi

start=$SECONDS

todo=()
for dep in "${DEPS[@]}"; do
	stamp_ok "$dep" "${VER[$dep]}" "${REV[$dep]}" || todo+=("$dep")
done
mapfile -t missing < <(missing_packages)

if [[ ${#missing[@]} -gt 0 ]]; then install_packages "${missing[@]}"; fi
if ! has_locale; then setup_locale; fi

if [[ ${#todo[@]} -gt 0 ]]; then
	mkdir -p "$SRC" "$BUILD" "$LOGS" "$PREFIX"
	rm -f "$PREFIX/deps-ok"
	declare -A DIR
	for dep in "${todo[@]}"; do
		for other in "$PREFIX"/.stamp-"$dep"-*; do
			[[ -f $other ]] && say "$dep: the cache holds $(sed -n 's/^version=\([^ ]*\).*/\1/p' "$other"), building ${VER[$dep]}"
		done
		case $dep in
		googletest)
			# Built from the installed package's sources, so that is the version.
			[[ ${INSTALLED[googletest]:-} == "${VER[googletest]}" ]] ||
				die "googletest ${VER[googletest]} is wanted but the installed package is ${INSTALLED[googletest]:-none}: install googletest=${VER[googletest]}, or build the installed one with --build googletest=${INSTALLED[googletest]:-VERSION}"
			DIR[$dep]=/usr/src/googletest
			;;
		*) DIR[$dep]=$(fetch_src "${SOURCE[$dep]}" "${VER[$dep]}") ;;
		esac
	done
	# The builds are independent; run them side by side.
	declare -A PID
	for dep in "${todo[@]}"; do
		say "building $dep ${VER[$dep]}"
		(
			set -euo pipefail
			"build_$dep" "${DIR[$dep]}" "${VER[$dep]}"
			stamp_write "$dep" "${VER[$dep]}" "${REV[$dep]}"
		) >"$LOGS/build-$dep.log" 2>&1 &
		PID[$dep]=$!
	done
	failed=()
	for dep in "${todo[@]}"; do
		if wait "${PID[$dep]}"; then
			say "built $dep"
		else
			tail -n 30 "$LOGS/build-$dep.log" >&2
			say "building $dep failed (full log: $LOGS/build-$dep.log)" >&2
			failed+=("$dep")
		fi
	done
	[[ ${#failed[@]} -eq 0 ]] || die "failed: ${failed[*]}"
	rmdir "$BUILD" 2>/dev/null || true
fi

for f in lib/libscintilla.a lib/liblexilla.a lib/libtinyxml.a lib/libsqlite3.a \
	lib/libgtest.a lib/libgtest_main.a lib/libgmock.a lib/libgmock_main.a lib/cmake/GTest/GTestConfig.cmake \
	include/scintilla/Scintilla.h include/scintilla-internal/RESearch.h include/lexilla/Lexilla.h include/lexilla/lexlib/WordList.h \
	include/tinyxml/tinyxml.h include/sqlite3.h include/gtest/gtest.h include/gmock/gmock.h \
	bin/ctags.exe; do
	[[ -e $PREFIX/$f ]] || die "missing $PREFIX/$f (remove its .stamp-* file in $PREFIX to rebuild)"
done

# deps-ok names the version of each dependency in the cache (CMake checks
# them against scripts/deps/versions); it is written only when that changes,
# so that a check of a set-up cache writes nothing.
ready=$(for dep in "${DEPS[@]}"; do printf '%s %s\n' "$dep" "${VER[$dep]}"; done)
if [[ ! -f $PREFIX/deps-ok || $(<"$PREFIX/deps-ok") != "$ready" ]]; then
	printf '%s\n' "$ready" >"$PREFIX/deps-ok"
fi
[[ ${#todo[@]} -eq 0 && ${#missing[@]} -eq 0 ]] || say "dependencies ready in $((SECONDS - start))s"
printf '%s\n' "$PREFIX"
