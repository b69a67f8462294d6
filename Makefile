# tarvex: `make` builds build/tarvex, `make test` builds and runs every test
# (plainly and under AddressSanitizer and UndefinedBehaviorSanitizer),
# `make demo` runs the program on the bundled sample.
# `make install` installs the program, its manual page and an example
# tarvex.cfg below PREFIX (staged under DESTDIR when given); `make package`
# builds the Debian package build/tarvex_*.deb and the Windows zip
# build/tarvex-VERSION-win64.zip (see `make windows`).
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all build build-sanitized test test-plain test-sanitized demo install package clean

all: build

build:
	cmake -S . -B build $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS)

build-sanitized:
	cmake -S . -B build-sanitized $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON
	cmake --build build-sanitized -j $(JOBS)

# With Wine and the MinGW-w64 compiler installed, `make test` runs the
# Windows tests as well.
WINE := $(shell command -v wine || command -v wine64)
MINGW := $(shell command -v x86_64-w64-mingw32-g++-posix)

test: test-plain test-sanitized fuzz-smoke $(if $(and $(WINE),$(MINGW)),test-windows)

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitized: build-sanitized
	cd build-sanitized && ctest --output-on-failure -j $(JOBS)

demo: build
	examples/demo.sh build/tarvex

install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# The Windows zip: tarvex.exe, the manual page as text and the example
# tarvex.cfg, both with CR LF line ends (needs groff and zip).
VERSION := $(shell sed -n 's/^project.tarvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WINDOWS_ZIP = build/tarvex-$(VERSION)-win64.zip

package: build windows
	cd build && cpack --config CPackConfig.cmake
	rm -rf build/win64 $(WINDOWS_ZIP) && mkdir -p build/win64
	cp build-win/tarvex.exe build/win64/
	groff -man -Tascii -P-cbou doc/tarvex.1 | cat -s | sed 's/$$/\r/' >build/win64/tarvex.txt
	sed 's/\r*$$/\r/' doc/tarvex.cfg.example >build/win64/tarvex.cfg.example
	cd build/win64 && zip -q -X ../$(notdir $(WINDOWS_ZIP)) tarvex.exe tarvex.txt tarvex.cfg.example

clean:
	rm -rf build build-sanitized build-win build-win-tests

# `make windows` cross-compiles build-win/tarvex.exe for 64-bit Windows with
# the distribution's MinGW-w64 compiler (package g++-mingw-w64-x86-64-posix),
# linked statically: it needs no DLL beyond the system's.
.PHONY: windows

windows:
	cmake -S . -B build-win $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_TESTS=OFF
	cmake --build build-win -j $(JOBS) --target tarvex

# `make test-windows` builds the Windows program with its integration tests
# in build-win-tests and runs them under Wine (tests/windows/run_tests.sh),
# then the same whole runs by build/tarvex and by tarvex.exe under Wine,
# compared byte for byte (tests/windows/compare_whole_run.sh). It needs the
# packages g++-mingw-w64-x86-64-posix, wine and wine64.
.PHONY: build-win-tests test-windows

build-win-tests:
	cmake -S . -B build-win-tests $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_TESTS=ON
	cmake --build build-win-tests -j $(JOBS)

test-windows: build build-win-tests
	tests/windows/run_tests.sh build-win-tests
	tests/windows/compare_whole_run.sh build/tarvex build-win-tests/tarvex.exe build-win-tests/wineprefix

# `make bench` times tarvex on generated workloads beside standard tools and
# prints the table (bench/run; BENCH_FLAGS=--check fails on a missed target);
# `make bench-quick` runs the same on tiny workloads, as a smoke test.
BENCH_FLAGS ?=
BENCH_BUILD = cmake -S . -B build-release $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DTARVEX_TESTS=OFF \
	&& cmake --build build-release -j $(JOBS) --target tarvex bench_generate
.PHONY: bench bench-quick

bench:
	$(BENCH_BUILD)
	bench/run --build build-release $(BENCH_FLAGS)

bench-quick:
	$(BENCH_BUILD)
	bench/run --build build-release --quick $(BENCH_FLAGS)

# `make fuzz-smoke` builds the fuzz targets (clang++ and libFuzzer, with
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz and runs
# each of them for FUZZ_SMOKE_SECONDS on its seed corpus in fuzz/corpus/;
# `make fuzz` runs each of them for FUZZ_RUNS inputs (fuzz/run).
FUZZ_SMOKE_SECONDS ?= 5
FUZZ_RUNS ?= 10000000
FUZZ_BUILD = cmake -S . -B build-fuzz $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DTARVEX_FUZZ=ON -DTARVEX_TESTS=OFF && cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
.PHONY: fuzz fuzz-smoke

fuzz-smoke:
	$(FUZZ_BUILD)
	fuzz/run build-fuzz --seconds $(FUZZ_SMOKE_SECONDS)

fuzz:
	$(FUZZ_BUILD)
	fuzz/run build-fuzz --runs $(FUZZ_RUNS)

# `make test-long` runs the fault sweeps (a disk that fills, a run that is
# interrupted, a run cut off by a kill, a power cut or an I/O error) long
# and dense, plainly and under the sanitizers; `make test`
# runs a short form of them (TARVEX_LONG_SWEEPS unset).
SWEEP_TESTS = 'FullDisk|Interruption|CrashSafety'
.PHONY: test-long

test-long: build build-sanitized
	cd build && TARVEX_LONG_SWEEPS=1 ctest --output-on-failure -j $(JOBS) -R $(SWEEP_TESTS)
	cd build-sanitized && TARVEX_LONG_SWEEPS=1 ctest --output-on-failure -j $(JOBS) -R $(SWEEP_TESTS)
