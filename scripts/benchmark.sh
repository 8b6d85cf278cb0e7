#!/usr/bin/env bash
# Fills a company with 100,000 partners and 100,000 products and prints how long the registers
# take to open, search and filter. Not part of the test run's verdict: it only reports.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export ZODODO_MERES=1
exec bash "$here/scripts/test.sh" -R 'TorzsMeres' --output-on-failure -V "$@"
