#!/usr/bin/env bash
# Times the Structures window under Xvfb (see table_windows_bench.py): the
# Linux window, and biosdump.exe under Wine in a private prefix when a
# Windows build is given.
# Usage: bench/table_windows_bench.sh [LINUX_BUILD] [WINDOWS_BUILD] [REPEATS];
# LINUX_BUILD defaults to build; each build needs its biosdump-probe.
set -euo pipefail
cd "$(dirname "$0")/.."
linux=${1:-build}
windows=${2:-}
BIOSDUMP_VERSION=$(sed -n 's/^#define BIOSDUMP_VERSION "\(.*\)"$/\1/p' "$linux/generated/biosdump_version.h")
export BIOSDUMP_VERSION
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
if [ -n "$windows" ]; then
  . bench/wine_prefix.sh
fi
xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 bench/table_windows_bench.py \
  "$linux" "$windows" "${3:-5}"
