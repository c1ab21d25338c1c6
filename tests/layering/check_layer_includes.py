#!/usr/bin/python3
"""Fails when a file of one layer includes a header of a layer that is not below it.

    check_layer_includes.py SRC_DIR

Every .h and .cpp under SRC_DIR/<layer>/ is read; each `#include "x/..."` of our own headers
must name a layer that the file's layer may see. Checking every header as well as every source
covers what the compiler would pull in through them.
"""
import os
import re
import sys

# Who may include whom: the layers below each, and itself.
BELOW = {
    "text": [],
    "platform": ["text"],
    "ui": ["text", "platform"],
    "gfx": ["ui", "text", "platform"],
    "audio": ["ui", "text", "platform"],
    "mail": ["text", "platform"],
    "world": ["gfx", "audio", "mail", "ui", "text", "platform"],
    "flow": ["world", "gfx", "audio", "mail", "ui", "text", "platform"],
    "app": ["flow", "world", "gfx", "audio", "mail", "ui", "text", "platform"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]+"', re.M)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = argv[1]
    files = upward = 0
    for layer in sorted(os.listdir(src)):
        folder = os.path.join(src, layer)
        if not os.path.isdir(folder):
            continue
        if layer not in BELOW:
            print(f"{folder}: a folder that is no known layer")
            upward += 1
            continue
        allowed = set(BELOW[layer]) | {layer}
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                files += 1
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target = m.group(1)
                    if target in BELOW and target not in allowed:
                        line = text.count("\n", 0, m.start()) + 1
                        print(f"{path}:{line}: {layer}/ includes {target}/, which is not below it")
                        upward += 1
    print(f"{files} files checked, {upward} upward includes")
    return 1 if upward or not files else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
