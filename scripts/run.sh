#!/usr/bin/env bash
# Builds Velkora and runs it. Until the Windows program lands this runs the
# command-line tool: arguments are passed to velkora-cli (none: its usage).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh native
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DVELKORA_TESTS=OFF -DVELKORA_BENCH=OFF > /dev/null
cmake --build build/run -j"$(nproc)" --target velkora-cli
exec build/run/velkora-cli "$@"
