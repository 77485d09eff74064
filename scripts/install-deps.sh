#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent: packages already present are skipped, and `apt-get update` runs
# only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libgl-dev libxkbcommon-dev
  libpcre2-dev # the line filters' expressions
  libxml2-utils libxml2-dev diffutils coreutils time shared-mime-info
  fonts-dejavu-core fonts-noto-cjk
  fonts-noto-mono # the taller monospace face the window tests run under once more
  # Qt's own dialogs in Japanese (qtbase_ja.qm)
  qt6-translations-l10n
  # the desktop tests: desktop-file-validate, appstreamcli, man and groff for vel(1), git
  desktop-file-utils appstream man-db groff-base bsdextrautils git
  poppler-utils # pdftotext and pdftoppm check the printed pages
  patch # GNU patch applies the --report=patch output in the tests
  chromium # the HTML pages read back by a real browser (headless)
  imagemagick # convert reads the colours of the page's screenshot
  libc-bin # its C.UTF-8 locale gives the display widths of every plane (wcwidth)
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
