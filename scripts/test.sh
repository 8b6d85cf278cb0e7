#!/usr/bin/env bash
# Sets up, builds and runs every test against a PostgreSQL cluster of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/setup.sh

build=${ZODODO_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ZODODO_BUILD_TYPE:-RelWithDebInfo} -DZODODO_WERROR=${CI:+ON} >/dev/null
cmake --build "$build" -j "${ZODODO_JOBS:-$(nproc)}"

work=$(mktemp -d "${TMPDIR:-/tmp}/zododo-teszt.XXXXXX")
chmod 755 "$work"  # the cluster may run as another user
cleanup() {
  bash "$here/scripts/pgcluster.sh" stop "$work/pg" || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

read -r port pw < <(bash scripts/pgcluster.sh start "$work/pg")
export ZODODO_TEST_PGHOST=127.0.0.1
export ZODODO_TEST_PGPORT=$port
export ZODODO_TEST_PGUSER=zododo_teszt
export ZODODO_TEST_PGPASSWORD=$pw
export ZODODO_TEST_TMP=$work
export QT_QPA_PLATFORM=offscreen
# Settings written by tests never reach the user's own folders.
export ZODODO_SETTINGS_DIR=$work/settings
export XDG_CONFIG_HOME=$work/xdg-config
export XDG_DATA_HOME=$work/xdg-data
export XDG_RUNTIME_DIR=$work/xdg-runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

# The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer with
# assertions on, on the same cluster: faults that a normal build passes over silently (an
# index past the end of a list) stop the test there. ZODODO_NO_SANITIZE=1 skips it.
if [ "${ZODODO_NO_SANITIZE:-0}" != 1 ]; then
  san=${ZODODO_SAN_BUILD_DIR:-$build-san}
  cmake -S . -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DZODODO_SANITIZE=ON -DZODODO_WERROR=${CI:+ON} >/dev/null
  cmake --build "$san" -j "${ZODODO_JOBS:-$(nproc)}"
  # Libraries below the program (Qt, libpq, fontconfig) keep caches to the end of the process:
  # leak reports would be theirs, so leak checking is off.
  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$san" --output-on-failure -j "$(nproc)" "$@"
fi
