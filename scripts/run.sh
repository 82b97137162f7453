#!/usr/bin/env bash
# Installs what is missing and builds every deliverable, optimised.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"

echo
echo "Built into build/release:"
for library in build/release/lib/*.so; do
  echo "  $library"
done
echo "The viewer program does not exist yet; this command builds the libraries it will stand on."
