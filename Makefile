# tarvex: `make` builds build/tarvex, `make test` builds and runs every test
# (plainly and under AddressSanitizer and UndefinedBehaviorSanitizer),
# `make demo` runs the program on the bundled sample.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja

.PHONY: all build build-sanitized test test-plain test-sanitized demo clean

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

clean:
	rm -rf build build-sanitized
