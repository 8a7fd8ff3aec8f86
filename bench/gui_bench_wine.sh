#!/usr/bin/env bash
# Times biosdump.exe's window under Wine beside the Linux window (see
# gui_bench_wine.py), in a private Wine prefix and Xvfb.
# Usage: bench/gui_bench_wine.sh [WINDOWS_BUILD] [LINUX_BUILD] [REPEATS];
# the builds default to build-windows (with biosdump.exe, as
# tests/wine/run.sh makes it) and build, each with its biosdump-probe.
set -euo pipefail
cd "$(dirname "$0")/.."
windows=${1:-build-windows}
linux=${2:-build}
BIOSDUMP_VERSION=$(sed -n 's/^#define BIOSDUMP_VERSION "\(.*\)"$/\1/p' "$linux/generated/biosdump_version.h")
export BIOSDUMP_VERSION
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/wine_prefix.sh
xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/python3 bench/gui_bench_wine.py \
  "$windows" "$linux" "${3:-3}"
