#!/usr/bin/env bash
# Installs from Debian's packages everything the build, the tests, the benchmarks and the fuzz
# targets need. Idempotent: packages already present are skipped, and nothing runs when all are.
# The web page's browser test also needs puppeteer-core from the npm registry, pinned in
# web/package-lock.json and installed with `npm ci`.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools
  fp-utils libchm-dev
  libedit-dev
  locales
  emscripten chromium
  dpkg-dev file desktop-file-utils appstream
  clang-format clang-tidy
)
# node and npm from Debian only where none are on the path: a machine may have a node of its own
# that Debian's npm package would conflict with.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser test's one npm package, again only when web/node_modules does not hold this lock.
if ! cmp -s web/package-lock.json web/node_modules/.package-lock.json.source 2>/dev/null; then
  (cd web && npm ci --no-audit --no-fund && cp package-lock.json node_modules/.package-lock.json.source)
fi
