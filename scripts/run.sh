#!/usr/bin/env bash
# Builds the window program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build gui
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target biosdump
exec build/biosdump "$@"
