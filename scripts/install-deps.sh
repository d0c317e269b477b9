#!/usr/bin/env bash
# Installs the Debian packages listed in debian-packages.txt (and in the lists named as
# arguments, such as debian-packages-fuzz.txt) that are not installed yet.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The lists to install: debian-packages.txt and any named on the command line.
lists=("$here/debian-packages.txt")
for extra in "$@"; do lists+=("$here/$extra"); done
mapfile -t wanted < <(cat "${lists[@]}" | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$')

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$pkg")
done
# npm checks our puzzle files with a published parser. Node.js builds from
# elsewhere bring their own npm (and conflict with Debian's), Debian's nodejs
# does not: Debian's npm is added only where the command is missing.
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]} == 0)); then
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
