#!/usr/bin/env bash
# Fills a company with 100,000 partners and 100,000 products and prints how long the registers
# take to open, search and filter; saves 50-line invoices through the save road and prints
# the time beside one INSERT ... SELECT of the same header and lines; makes a two-page invoice's
# PDF and prints how long it takes (goal under 150 ms); fills ten years of 1,000,000 invoices
# and prints the invoice register's openings, search and order beside their floor. Not part of
# the test run's verdict: it only reports.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export ZODODO_MERES=1
exec bash "$here/scripts/test.sh" -R 'TorzsMeres|SzamlaMentesMeres|SzamlaNyomtMeres|ZododonyilvMeres' --output-on-failure -V "$@"
