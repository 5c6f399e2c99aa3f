# The two commands: `make run` and `make test`. Each does every set-up step
# itself: Debian packages, configure, build.

BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
TSAN_DIR ?= build-tsan
PACKAGE_DIR ?= build-release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES = cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libre2-dev liburing-dev fonts-liberation \
           qt6-l10n-tools xvfb xdotool imagemagick openbox x11-utils desktop-file-utils appstream dpkg-dev file zsh fish \
           dbus at-spi2-core python3-pyatspi
BENCH_PACKAGES = ripgrep time
PACKAGE_CHECK_PACKAGES = debhelper lintian
FORMAT_PACKAGES = clang-format

# The build directories' own makes print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

SANITIZE_FLAGS = -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all
TSAN_FLAGS = -fsanitize=thread -fno-omit-frame-pointer
# The sanitizer builds keep the assertions that state what the engine's
# types hold true (RelWithDebInfo without NDEBUG).
CHECKED_BUILD = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g"
# A finding aborts the process, so that a test reading a child's exit status
# cannot take a sanitizer's exit for an ordinary one. The short-read tests
# preload a library of their own, so the sanitizer runtime is not the first
# library of those processes.
SANITIZE_ENV = ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:verify_asan_link_order=0 \
               UBSAN_OPTIONS=abort_on_error=1:print_stacktrace=1 \
               LSAN_OPTIONS=suppressions=$(CURDIR)/tests/leak_suppressions.txt:print_suppressions=0

.PHONY: all deps build run test sanitize tsan bench package format format-check clean

all: build

# The Debian packages named in $(1) that are not installed.
missing_packages = $(strip $(shell for p in $(1); do \
  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done))

# How this user installs packages: "root", "sudo" (sudo without a password),
# or empty when neither is possible.
package_installer = $(shell if [ "$$(id -u)" = 0 ]; then echo root; elif sudo -n true 2>/dev/null; then echo sudo; fi)

define packages_advice
These Debian packages are missing: $(1)
This user is not root and sudo is not there or asks for a password. As root, run
    apt-get update && apt-get install $(1)
then run make again
endef

# Installs what is missing of the packages named in $(1), or stops make with
# the command to run as root before anything is configured or built.
install_missing = $(call install_packages,$(call missing_packages,$(1)))
install_packages = $(if $(1),$(call install_as,$(package_installer),$(1)))
install_as = $(if $(1),,$(error $(call packages_advice,$(2)))) \
  @echo "Installing: $(2)"; \
  $(if $(filter sudo,$(1)),sudo -n) apt-get update && \
  $(if $(filter sudo,$(1)),sudo -n) env DEBIAN_FRONTEND=noninteractive apt-get install -y $(2)

# Every package the goals on the command line need, installed in one step.
NEEDED_PACKAGES = $(PACKAGES) $(if $(filter bench,$(MAKECMDGOALS)),$(BENCH_PACKAGES)) \
                  $(if $(filter package,$(MAKECMDGOALS)),$(PACKAGE_CHECK_PACKAGES)) \
                  $(if $(filter format format-check,$(MAKECMDGOALS)),$(FORMAT_PACKAGES))

deps:
	$(call install_missing,$(NEEDED_PACKAGES))

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Why the window program cannot open a window here; empty when it can. It
# needs an X display that answers (on a Wayland desktop XWayland gives one).
# Before x11-utils is installed, a DISPLAY that is set is taken as it is.
no_display = $(shell if [ -z "$$DISPLAY" ]; then \
    echo "DISPLAY is not set$${WAYLAND_DISPLAY:+ (on Wayland the program needs XWayland)}"; \
  elif command -v xdpyinfo >/dev/null && ! timeout 10 xdpyinfo >/dev/null 2>&1; then \
    echo "the display $$DISPLAY does not answer"; fi)

# Checked before make does anything else, so that nothing is built for a
# window that cannot open.
ifneq ($(filter run,$(MAKECMDGOALS)),)
  display_problem := $(no_display)
  ifneq ($(display_problem),)
    $(error make run: no display: $(display_problem); start it on a desktop or under Xvfb)
  endif
endif

run: build
	$(BUILD_DIR)/app/qen-suchmaschine

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
$(SANITIZE_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(SANITIZE_DIR) $(CHECKED_BUILD) \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)"

sanitize: deps $(SANITIZE_DIR)/CMakeCache.txt
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# The engine's tests and qen-suche's (which run the built program) under
# ThreadSanitizer, in $(TSAN_DIR); a finding ends the test.
$(TSAN_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(TSAN_DIR) $(CHECKED_BUILD) \
	  -DCMAKE_CXX_FLAGS="$(TSAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(TSAN_FLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(TSAN_FLAGS)"

tsan: deps $(TSAN_DIR)/CMakeCache.txt
	cmake --build $(TSAN_DIR) -j $(JOBS)
	cd $(TSAN_DIR) && QT_QPA_PLATFORM=offscreen TSAN_OPTIONS=halt_on_error=1:abort_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -L '^(search|cli)$$'

bench: build
	bench/run.sh $(BUILD_DIR)
	bench/deep_trees.sh $(BUILD_DIR)
	bench/first_hit.sh $(BUILD_DIR)
	bench/window_vs_cli.sh $(BUILD_DIR)
	bench/window_process.sh $(BUILD_DIR)
	bench/cold_cache.sh $(BUILD_DIR)
	bench/lines.sh $(BUILD_DIR)
	bench/output.sh $(BUILD_DIR)
	bench/terms.sh $(BUILD_DIR)
	bench/memory.sh $(BUILD_DIR)

# The Debian packages qen-suche and qen-suchmaschine, built by
# dpkg-buildpackage from a copy of the tree in $(PACKAGE_DIR); lintian must
# find nothing to tell.
package: deps
	packaging/debian_packages.sh $(PACKAGE_DIR) $(JOBS)

# Every C++ file of the project laid out by .clang-format; format-check
# changes nothing and fails naming the files that format would change.
format: deps
	tools/format

format-check: deps
	tools/format --check

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(PACKAGE_DIR)
