# Thin wrappers over the CMake presets. Plain `make` only builds, and leaves build/bin/vanto.

JOBS ?= $(shell nproc)
SOURCES = $(shell find src tests -name '*.h' -o -name '*.cpp')

.PHONY: all demo test sanitize bench format check-format clean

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

bench:
	scripts/install-packages build run test
	$(MAKE) all
	bench/run build/bin/vanto

format:
	@clang-format -i $(SOURCES)

check-format:
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build
