#!/usr/bin/env bash
# Installs what is missing and builds every deliverable, optimised.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"

echo
echo "Built into build/release:"
find build/release/bin build/release/lib -maxdepth 1 -type f \( -perm -u+x -o -name '*.so' \) 2>/dev/null | sort | sed 's/^/  /'
echo "The viewer program does not exist yet; this command builds the libraries it will stand on."
