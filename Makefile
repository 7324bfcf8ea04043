# Thin wrapper over CMake: `make run` builds and starts the program, `make test` builds and runs
# every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test bench clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quorlix

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The cost of the program to a terminal, beside a bare ncurses program doing the same drawing.
bench: build
	$(BUILD)/bench/quorlix_bench $(BUILD)

clean:
	rm -rf $(BUILD)
