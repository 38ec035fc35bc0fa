#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zelvorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# debian/copyright says of every file what reuse says: for each file that
# `reuse spdx` lists, the last Files stanza that matches it (as the format's
# rules choose) names the same licence, and every licence has a stanza with
# its text.
# Usage: copyright_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
reuse spdx >"${TMPDIR:-/tmp}/zelvorin-spdx.$$"
trap 'rm -f "${TMPDIR:-/tmp}/zelvorin-spdx.$$"' EXIT
exec python3 - debian/copyright "${TMPDIR:-/tmp}/zelvorin-spdx.$$" <<'PYTHON'
import fnmatch
import sys

# Debian's short names for the SPDX identifiers.
DEBIAN_NAME = {"GPL-3.0-or-later": "GPL-3+", "CC0-1.0": "CC0-1.0"}

def stanzas(text):
    for block in text.split("\n\n"):
        fields, last = {}, None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and last:
                fields[last] += "\n" + line.strip()
            elif ":" in line and not line.startswith("#"):
                last, value = line.split(":", 1)
                fields[last] = value.strip()
        if fields:
            yield fields

copyright_file, spdx_file = sys.argv[1:]
paragraphs = list(stanzas(open(copyright_file, encoding="utf-8").read()))
files = [(p["Files"].split(), p["License"].split("\n")[0]) for p in paragraphs if "Files" in p]
texts = {p["License"].split("\n")[0] for p in paragraphs if "Files" not in p and "License" in p}

licences, name = {}, None
for line in open(spdx_file, encoding="utf-8"):
    if line.startswith("FileName: "):
        name = line.split(": ", 1)[1].strip().removeprefix("./")
    elif line.startswith("LicenseInfoInFile: ") and name:
        licences.setdefault(name, set()).add(line.split(": ", 1)[1].strip())

faults = []
for path, found in sorted(licences.items()):
    stated = None
    for patterns, licence in files:
        if any(fnmatch.fnmatchcase(path, pattern) for pattern in patterns):
            stated = licence
    wanted = " or ".join(sorted(DEBIAN_NAME.get(spdx, spdx) for spdx in found))
    if stated != wanted:
        faults.append(f"{path}: reuse says {wanted}, debian/copyright {stated}")
for licence in sorted({licence for _, licence in files} - texts):
    faults.append(f"no stanza with the text of {licence}")
for fault in faults:
    print("FAIL:", fault)
if not faults:
    print(f"{len(licences)} files, licences {', '.join(sorted(texts))}: debian/copyright agrees with reuse")
sys.exit(1 if faults else 0)
PYTHON
