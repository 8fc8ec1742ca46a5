#!/usr/bin/env python3
"""Checks that veltrane starts without the libraries it loads on first use, and
that each of its modules fits the program.

Usage:  python3 tools/check_program_modules.py PROGRAM MODULE...

- `ldd PROGRAM` names none of the libraries that come with the modules (Qt
  Charts, Qt SVG, Qt Network, Qt Concurrent, Qt OpenGL).
- Every MODULE loads into PROGRAM with all of its symbols bound at once: the
  program runs with --version and the module preloaded, so a symbol the module
  takes from the program and the program lacks fails the run, as it would fail
  the program's own load of the module.
Prints every fault and exits with 1 when there is one.
"""

import os
import re
import subprocess
import sys

LATER = re.compile(r"^\s*(libQt6(Charts|Svg|Network|Concurrent|OpenGL)\S*)", re.MULTILINE)
# A program built with AddressSanitizer needs its runtime loaded before
# anything preloaded into it.
SANITIZER = re.compile(r"^\s*libasan\.so\S*\s*=>\s*(\S+)", re.MULTILINE)


def faults(program, modules):
    found = []
    listing = subprocess.run(["ldd", program], capture_output=True, text=True)
    if listing.returncode != 0:
        return [f"ldd {program} failed: {listing.stderr.strip()}"]
    for match in LATER.finditer(listing.stdout):
        found.append(f"{program} loads {match.group(1)} at start-up")
    runtime = SANITIZER.search(listing.stdout)
    for module in modules:
        preload = f"{runtime.group(1)} {module}" if runtime else module
        env = dict(os.environ, LD_PRELOAD=preload, LD_BIND_NOW="1", QT_QPA_PLATFORM="offscreen")
        run = subprocess.run([program, "--version"], capture_output=True, text=True, env=env, timeout=60)
        if run.returncode != 0:
            found.append(f"{module} does not load into {program}: {run.stderr.strip()}")
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    found = faults(sys.argv[1], sys.argv[2:])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
