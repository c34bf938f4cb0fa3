# SPDX-License-Identifier: GPL-3.0-or-later
# Everything a newcomer needs: `make run` and `make test` set up a fresh Debian machine first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
PACKAGE_BUILD ?= build-package
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
WERROR     ?= OFF
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local

PACKAGES = cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev \
           qt6-base-dev qt6-base-dev-tools libgl-dev poppler-utils xvfb xauth dbus-daemon \
           nlohmann-json3-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libharfbuzz-dev pkgconf \
           clang-format fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei fonts-stix git mandoc

# Only `make fuzz` needs these: clang and its libFuzzer runtime.
FUZZ_PACKAGES = clang libclang-rt-14-dev
FUZZ_TARGETS = fuzz_spellline fuzz_spellsourcefile fuzz_import fuzz_rtf

# Only `make fresh-check` needs these: the minimal root is made by debootstrap and entered
# with unshare (util-linux), and HEAD is cloned into it.
FRESH_PACKAGES = debootstrap git util-linux

.PHONY: all deps configure build test run asan bench fuzz install package package-check fresh-check screenshots clean

all: build

# Installs only what is missing, and runs apt-get update only then; as root directly, else with
# sudo. Without either it names what is missing and the command that installs it, and fails.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	[ -n "$$missing" ] || exit 0; \
	install="apt-get install -y --no-install-recommends$$missing"; \
	if [ "$$(id -u)" -eq 0 ]; then sudo=""; \
	elif command -v sudo >/dev/null 2>&1 && sudo -v; then sudo=sudo; \
	else \
	  echo "Missing Debian packages:$$missing" >&2; \
	  echo "Neither root nor sudo is available here. Install them as root with:" >&2; \
	  echo "  apt-get update && $$install" >&2; \
	  exit 1; \
	fi; \
	echo "Installing:$$missing"; \
	$$sudo apt-get update && $$sudo env DEBIAN_FRONTEND=noninteractive $$install

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELLOMIR_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# A first start gets the sample setups when the user has none of their own.
SETUPS_DIR = $${XDG_DATA_HOME:-$$HOME/.local/share}/Quorvane/Zellomir/setups
run: build
	@if ! ls "$(SETUPS_DIR)"/*.json >/dev/null 2>&1; then \
	  mkdir -p "$(SETUPS_DIR)" && cp examples/setups/*.json "$(SETUPS_DIR)/" && \
	  echo "Sample setups copied to $(SETUPS_DIR)"; fi
	cd examples && ../$(BUILD)/zellomir

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELLOMIR_SANITIZE=ON -DZELLOMIR_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZELLOMIR_BENCH=ON -DZELLOMIR_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

# Each fuzz target for FUZZ_SECONDS, from the seed corpus and what earlier runs found;
# the targets' own stderr is closed (decoder chatter), their reports still show.
fuzz: deps
	$(MAKE) deps PACKAGES="$(FUZZ_PACKAGES)"
	cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  echo "== $$t for $(FUZZ_SECONDS) s"; mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts; \
	  QT_QPA_PLATFORM=offscreen $(FUZZ_BUILD)/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -close_fd_mask=2 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian packages zellomir-cli and zellomir, from a Release build of their own; shlibdeps
# needs dpkg-dev and file.
package: deps
	$(MAKE) deps PACKAGES="dpkg-dev file"
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DZELLOMIR_TESTS=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/zellomir*.deb && cd $(PACKAGE_BUILD) && cpack -G DEB
	mkdir -p dist && rm -f dist/zellomir*.deb && cp $(PACKAGE_BUILD)/zellomir_*.deb $(PACKAGE_BUILD)/zellomir-cli_*.deb dist/

# What a distribution checks: lintian on the packages above, and the debian/ folder built by
# dpkg-buildpackage from the committed tree (a clean checkout), checked the same way. Both
# ways must put the very same files into each package, documentation included.
package-check: package
	$(MAKE) deps PACKAGES="lintian debhelper devscripts"
	lintian --fail-on error,warning dist/zellomir_*.deb dist/zellomir-cli_*.deb
	rm -rf $(PACKAGE_BUILD)/debian-source && mkdir -p $(PACKAGE_BUILD)/debian-source/zellomir
	git archive HEAD | tar -x -C $(PACKAGE_BUILD)/debian-source/zellomir
	cd $(PACKAGE_BUILD)/debian-source/zellomir && DEB_BUILD_OPTIONS=parallel=$(JOBS) dpkg-buildpackage -us -uc -b
	lintian --fail-on error,warning $(PACKAGE_BUILD)/debian-source/zellomir_*.deb $(PACKAGE_BUILD)/debian-source/zellomir-cli_*.deb
	@for p in zellomir zellomir-cli; do \
	  dpkg-deb -c dist/$${p}_*.deb | awk '$$6 != "./" { print $$6 }' | sort > $(PACKAGE_BUILD)/$$p.cpack.files; \
	  dpkg-deb -c $(PACKAGE_BUILD)/debian-source/$${p}_*.deb | awk '$$6 != "./" { print $$6 }' | sort > $(PACKAGE_BUILD)/$$p.debian.files; \
	  diff -u $(PACKAGE_BUILD)/$$p.cpack.files $(PACKAGE_BUILD)/$$p.debian.files || \
	    { echo "$$p: CPack (-) and debian/ (+) install different files" >&2; exit 1; }; \
	done

# `make test` in a minimal Debian root that has only make, from a clone of HEAD: catches a
# package the tests need that PACKAGES lacks. The root and the downloads are cached outside the
# clone (/var/cache/zellomir-fresh, or $XDG_CACHE_HOME/zellomir-fresh, or FRESH_CACHE).
fresh-check:
	$(MAKE) deps PACKAGES="$(FRESH_PACKAGES)"
	JOBS=$(JOBS) sh tests/freshcheck.sh .

# The user guide's pictures, taken from the real program under Xvfb.
screenshots: build
	$(MAKE) deps PACKAGES="xvfb xdotool imagemagick"
	docs/screenshots.sh $(BUILD)/zellomir

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) $(FUZZ_BUILD)
