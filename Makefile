# Thin wrappers over the CMake presets. Plain `make` only builds, and leaves build/bin/vanto.

JOBS ?= $(shell nproc)
SOURCES = $(shell find src tests -name '*.h' -o -name '*.cpp')

.PHONY: all demo test sanitize fuzz bench format check-format clean

all:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target vanto

demo:
	scripts/install-packages build run
	$(MAKE) all
	build/bin/vanto examples/smt/BoundedStack.java -class BoundedStack -usedp z3

test:
	scripts/install-packages build run test
	cmake --preset release -DVANTO_TESTS=ON
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

sanitize:
	scripts/install-packages build run test
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz:
	scripts/install-packages build run test fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS) --target vanto
	tests/fuzz/fuzz-readers build/fuzz/tests/fuzz/fuzz_readers build/findings
	tests/fuzz/mutate-programs build/sanitize/bin/vanto build/findings --jobs $(JOBS)

bench:
	scripts/install-packages build run test bench
	$(MAKE) all
	bench/run build/bin/vanto
	bench/cache-load build/bin/vanto

format:
	@clang-format -i $(SOURCES)

check-format:
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build
