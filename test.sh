#!/bin/sh
# Installs what is missing, builds, runs every test. With SANITIZE=1 the build
# goes to build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer,
# with SANITIZE=thread to build-tsan/ with ThreadSanitizer; a sanitizer report
# fails the test that caused it.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ "${SANITIZE:-0}" = 1 ]; then
    folder=build-sanitize
    BUILD_DIR="$folder" CMAKE_OPTIONS=-DZOLEN_SANITIZE=ON scripts/build.sh
    export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$PWD/scripts/asan.supp"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
elif [ "${SANITIZE:-0}" = thread ]; then
    folder=build-tsan
    BUILD_DIR="$folder" CMAKE_OPTIONS=-DZOLEN_SANITIZE_THREAD=ON scripts/build.sh
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
else
    folder=build
    scripts/build.sh
fi
ctest --test-dir "$folder" --output-on-failure -j "$(nproc)"
