#!/usr/bin/env bash
# Regenerates the built-in keypad pictures in resources/icons/ from Material Design Icons, the
# editor window's pictures (tab backgrounds, buttons, output tiles) in resources/ui/, and the
# program's icon in resources/app-icon/; then the browser edition's copies in resources/web/.
#
#   tools/artwork/generate.sh [CONTACT_SHEET.png [UI_SHEET.png [UI_MOCK.png [PAD_MOCK.png]]]]
#
# The review pages go to the given paths, by default ${TMPDIR:-/tmp}/artwork-contact.png (all
# keypad pictures), ui-contact.png (the window pictures enlarged), ui-mock.png (the first two
# tabs composed roughly as the window shows them) and pad-mock.png (the keypad with faces and
# page keys, enlarged); they are never written into the repository.
# Needs npm, cmake, a C++20 compiler, python3, Qt 6 with QtSvg (Debian: qt6-base-dev
# qt6-svg-dev) and the caption font (Debian: fonts-dejavu-extra). The package is fetched into
# a scratch folder and deleted afterwards; only the rendered pictures and NOTICE.md are kept.
set -euo pipefail

readonly MDI_PACKAGE="@mdi/svg"
readonly MDI_VERSION="7.4.47"

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(git -C "$here" rev-parse --show-toplevel)"
sheet="${1:-${TMPDIR:-/tmp}/artwork-contact.png}"
ui_sheet="${2:-${TMPDIR:-/tmp}/ui-contact.png}"
ui_mock="${3:-${TMPDIR:-/tmp}/ui-mock.png}"
pad_mock="${4:-${TMPDIR:-/tmp}/pad-mock.png}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

echo "Fetching $MDI_PACKAGE@$MDI_VERSION"
tarball="$(cd "$scratch" && npm pack --silent "$MDI_PACKAGE@$MDI_VERSION")"
tar -xzf "$scratch/$tarball" -C "$scratch"

echo "Building the generator"
cmake -S "$here" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release >"$scratch/cmake.log" ||
    { cat "$scratch/cmake.log"; exit 1; }
cmake --build "$scratch/build" --parallel >"$scratch/build.log" ||
    { cat "$scratch/build.log"; exit 1; }

echo "Rendering into resources/icons/, resources/ui/ and resources/app-icon/"
mkdir -p "$root/resources/icons" "$root/resources/ui"
"$scratch/build/artwork-generator" "$scratch/package" "$root/resources/icons" --sheet "$sheet" \
    --ui-dir "$root/resources/ui" --ui-sheet "$ui_sheet" --ui-mock "$ui_mock" --pad-mock "$pad_mock" \
    --app-icon "$root/resources/app-icon"

python3 "$here/check_icons.py" "$root/resources/icons" "$root/resources/ui"
# The browser edition's WebP copies of the same pictures, in resources/web/.
"$root/scripts/make-web-artwork"
echo "Contact sheets: $sheet $ui_sheet"
echo "Window mocks: $ui_mock $pad_mock"
