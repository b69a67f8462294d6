# tarvex: `make` builds build/tarvex, `make test` builds and runs every test
# (plainly and under AddressSanitizer and UndefinedBehaviorSanitizer),
# `make demo` runs the program on the bundled sample.
# `make install` installs the program, its manual page, an example
# tarvex.cfg and the licence below PREFIX (staged under DESTDIR when given);
# `make package` builds the Debian packages build/tarvex_*.deb and
# build/tarvex-dbg_*.deb and the Windows zips build/tarvex-VERSION-win64.zip
# and build/tarvex-VERSION-win64-debug.zip (see `make windows`).
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja
PREFIX ?= /usr/local
DESTDIR ?=

# Each target first installs the Debian packages it needs and lacks
# (tools/require-packages): the build tools and libcdio's ISO 9660 library
# (CD images), GoogleTest for the tests, DOSBox and nasm for the tests that
# ask DOSBox itself which names it shows, xorriso and genisoimage for test
# images, clang with libFuzzer for the fuzz targets, MinGW-w64 for the
# Windows program, Wine to test it and zip and unzip for its zips, dpkg-dev
# (dpkg-shlibdeps names the Debian package's dependencies).
REQUIRE = tools/require-packages
BUILD_PACKAGES = cmake ninja-build g++ pkg-config libiso9660-dev
TEST_PACKAGES = $(BUILD_PACKAGES) libgtest-dev dosbox nasm xorriso genisoimage
FUZZ_PACKAGES = $(BUILD_PACKAGES) clang libclang-rt-dev
WINDOWS_PACKAGES = $(BUILD_PACKAGES) g++-mingw-w64-x86-64-posix
# Wine's commands (wine, wineserver, wineboot) are in the package wine,
# which wine64 only recommends.
WINDOWS_TEST_PACKAGES = $(WINDOWS_PACKAGES) libgtest-dev wine wine64 zip unzip
PACKAGING_PACKAGES = dpkg-dev zip

# The targets share build directories and each builds in parallel itself,
# so they run one after the other even under make -j.
.NOTPARALLEL:

.PHONY: all build build-tests build-sanitized test test-packages test-plain test-sanitized demo install package packaging-packages clean

all: build

# `make` builds the program, its manual page and its changelog: what `make
# install` installs. The tests are configured in build/ only by `make test`
# (TARVEX_TESTS is off by default), and built only by it.
build:
	$(REQUIRE) $(BUILD_PACKAGES)
	cmake -S . -B build $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS) --target tarvex manual_page changelog

build-tests:
	$(REQUIRE) $(TEST_PACKAGES)
	cmake -S . -B build $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_TESTS=ON
	cmake --build build -j $(JOBS)

build-sanitized:
	$(REQUIRE) $(TEST_PACKAGES)
	cmake -S . -B build-sanitized $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON -DTARVEX_TESTS=ON
	cmake --build build-sanitized -j $(JOBS)

# test-packages installs at once what the rest would install one by one.
test: test-packages test-plain test-sanitized fuzz-smoke test-windows

test-packages:
	$(REQUIRE) $(sort $(TEST_PACKAGES) $(FUZZ_PACKAGES) $(WINDOWS_TEST_PACKAGES))

test-plain: build-tests
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitized: build-sanitized
	cd build-sanitized && ctest --output-on-failure -j $(JOBS)

# The demo masters a CD image with xorriso.
demo: build
	$(REQUIRE) xorriso
	examples/demo.sh build/tarvex

install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# The Windows zips (tools/windows-zip): tarvex.exe stripped, with its
# readme, the licence and the example tarvex.cfg; and beside it a zip with
# the exe's debug information.
VERSION := $(shell sed -n 's/^project.tarvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# dpkg-dev comes first: the configuration of build/ looks for dpkg-shlibdeps.
package: packaging-packages build windows
	cd build && cpack --config CPackConfig.cmake
	tools/windows-zip build-win build $(VERSION)

packaging-packages:
	$(REQUIRE) $(PACKAGING_PACKAGES)

clean:
	rm -rf build build-sanitized build-win build-win-tests build-release build-fuzz

# `make windows` cross-compiles build-win/tarvex.exe for 64-bit Windows with
# the distribution's MinGW-w64 compiler (package g++-mingw-w64-x86-64-posix),
# linked statically: it needs no DLL beyond the system's.
.PHONY: windows

windows:
	$(REQUIRE) $(WINDOWS_PACKAGES)
	cmake -S . -B build-win $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-win -j $(JOBS) --target tarvex

# `make test-windows` builds the Windows program with its integration tests
# in build-win-tests and runs them under Wine (tests/windows/run_tests.sh),
# then the same whole runs by build/tarvex and by tarvex.exe under Wine,
# compared byte for byte (tests/windows/compare_whole_run.sh), and checks
# the zips made from that tarvex.exe (tests/packaging/check_windows_zip.sh).
.PHONY: build-win-tests test-windows

build-win-tests:
	$(REQUIRE) $(WINDOWS_TEST_PACKAGES)
	cmake -S . -B build-win-tests $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_TESTS=ON
	cmake --build build-win-tests -j $(JOBS)

test-windows: build build-win-tests
	tests/windows/run_tests.sh build-win-tests
	tests/windows/compare_whole_run.sh build/tarvex build-win-tests/tarvex.exe build-win-tests/wineprefix
	tests/packaging/check_windows_zip.sh build-win-tests

# `make bench` times tarvex on generated workloads beside standard tools and
# prints the table (bench/run; BENCH_FLAGS=--check fails on a missed target);
# `make bench-quick` runs the same on tiny workloads, as a smoke test.
BENCH_FLAGS ?=
BENCH_BUILD = $(REQUIRE) $(BUILD_PACKAGES) xorriso genisoimage \
	&& cmake -S . -B build-release $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release \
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
FUZZ_BUILD = $(REQUIRE) $(FUZZ_PACKAGES) \
	&& cmake -S . -B build-fuzz $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DTARVEX_FUZZ=ON && cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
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

test-long: build-tests build-sanitized
	cd build && TARVEX_LONG_SWEEPS=1 ctest --output-on-failure -j $(JOBS) -R $(SWEEP_TESTS)
	cd build-sanitized && TARVEX_LONG_SWEEPS=1 ctest --output-on-failure -j $(JOBS) -R $(SWEEP_TESTS)
