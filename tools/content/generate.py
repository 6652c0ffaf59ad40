#!/usr/bin/env python3
"""Runs one picture generator and keeps it honest.

    generate.py tools/art/gen_<family>.py OUT_DIR

The generator writes its SVGs into a fresh folder; they must be exactly the ones its --list names
(the build planned one picture for each). Then they replace the previous ones in OUT_DIR.
"""

import os
import shutil
import subprocess
import sys
import tempfile


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    generator, out_dir = os.path.abspath(argv[1]), argv[2]
    python = sys.executable
    listed = subprocess.run([python, generator, "--list"], capture_output=True, text=True, check=True).stdout
    expected = {line.strip() for line in listed.splitlines() if line.strip()}
    with tempfile.TemporaryDirectory(prefix="coral-gen-") as scratch:
        result = subprocess.run([python, generator, "--out", scratch])
        if result.returncode != 0:
            print(f"{generator} failed", file=sys.stderr)
            return 1
        written = set()
        for folder, _, files in os.walk(scratch):
            for name in files:
                written.add(os.path.relpath(os.path.join(folder, name), scratch).replace(os.sep, "/"))
        if written != expected:
            missing, extra = sorted(expected - written), sorted(written - expected)
            print(f"{generator}: --out does not match --list; missing {missing}, not listed {extra}",
                  file=sys.stderr)
            return 1
        for relative in sorted(written):
            target = os.path.join(out_dir, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(scratch, relative), target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
