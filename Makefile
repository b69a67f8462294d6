# tarvex: `make` builds build/tarvex, `make test` builds and runs every test
# (plainly and under AddressSanitizer and UndefinedBehaviorSanitizer),
# `make demo` runs the program on the bundled sample.
# `make install` installs the program, its manual page and an example
# tarvex.cfg below PREFIX (staged under DESTDIR when given); `make package`
# builds the Debian package build/tarvex_*.deb.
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

test: test-plain test-sanitized

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitized: build-sanitized
	cd build-sanitized && ctest --output-on-failure -j $(JOBS)

demo: build
	examples/demo.sh build/tarvex

install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

package: build
	cd build && cpack --config CPackConfig.cmake

clean:
	rm -rf build build-sanitized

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
