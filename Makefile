# The two commands that matter: `make run` and `make test`.
#   SANITIZE=address  build with AddressSanitizer + UndefinedBehaviorSanitizer
#   SANITIZE=thread   build with ThreadSanitizer
SANITIZE ?=
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
ifeq ($(SANITIZE),)
BUILD_DIR ?= build
else
BUILD_DIR ?= build-$(SANITIZE)
endif
WERROR ?= $(if $(CI),ON,OFF)
CTEST_ARGS ?=

export ASAN_OPTIONS ?= detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/scripts/ubsan.supp
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp

.PHONY: all deps configure build run test package bench tsan format clean fuzz

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    -DZYB_SANITIZE=$(SANITIZE) -DZYB_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program and the simulator its demo serves, nothing else: tests and benchmarks are
# built when `make test` and `make bench` ask for them.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zyb zybsim
	$(BUILD_DIR)/bin/zyb --demo

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The thread tests under ThreadSanitizer (communication, log and file locking), chosen by
# their programs' labels; an empty TSAN_TESTS runs the whole suite.
TSAN_TESTS ?= test_core_comm|test_core_driver|test_sim|test_e2e|test_core_units|test_core_mqtt
tsan:
	$(MAKE) test SANITIZE=thread CTEST_ARGS="$(if $(TSAN_TESTS),-L '$(TSAN_TESTS)') $(CTEST_ARGS)"

# The libFuzzer targets (clang, ASan + UBSan) in their own build folder, each run for
# FUZZ_SECONDS; the corpora in tests/fuzz/corpus are their seeds and keep what they find.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYB_FUZZ=ON \
	    -DZYB_SANITIZE=address -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The Debian package, into $(BUILD_DIR)/package/.
package: build
	@cmake --build $(BUILD_DIR) --target package

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zyb_benchmarks
	@for b in $(BUILD_DIR)/bench/*; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-address build-thread
