#!/usr/bin/env python3
"""Removes from the built resource tree every file the content manifest no longer lists.

    prune.py MANIFEST TREE

A picture whose source was deleted must disappear from the tree too, or the resource check would
keep passing on a stale file.
"""

import os
import sys


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    manifest, tree = argv[1], argv[2]
    with open(manifest, encoding="utf-8") as file:
        wanted = {line.rstrip("\n") for line in file if line.strip()}
    if not os.path.isdir(tree):
        return 0
    for folder, _, files in os.walk(tree, topdown=False):
        for name in files:
            relative = os.path.relpath(os.path.join(folder, name), tree).replace(os.sep, "/")
            if relative not in wanted:
                os.remove(os.path.join(folder, name))
                print(f"Removed stale resource {relative}")
        if folder != tree and not os.listdir(folder):
            os.rmdir(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
