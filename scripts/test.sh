#!/usr/bin/env bash
# Sets up, builds and runs every test against a PostgreSQL cluster of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/setup.sh

build=${ZODODO_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ZODODO_BUILD_TYPE:-RelWithDebInfo} -DZODODO_WERROR=${CI:+ON} >/dev/null
cmake --build "$build" -j "$(nproc)"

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
