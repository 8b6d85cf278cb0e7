#!/usr/bin/env bash
# Sets up, builds and starts zododo. On first start the program creates its own
# local PostgreSQL cluster and the system database.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/setup.sh

build=${ZODODO_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ZODODO_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j "$(nproc)"

exec "$build/bin/zododo" "$@"
