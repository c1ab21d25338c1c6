#!/usr/bin/python3
# Fails when a source of the game's upper layers (world, flow, mail) sees a platform header
# (SDL, Vorbis/Ogg, FFmpeg, libjpeg, fontconfig), directly or through any of our headers.
# Usage: check_platform_headers.py BUILD_DIR/compile_commands.json [LAYER...]
import json
import re
import shlex
import subprocess
import sys

PLATFORM = re.compile(
    r"/usr/include/(SDL2/|vorbis/|ogg/|(x86_64-linux-gnu/)?(libav|libsw)|"
    r"(x86_64-linux-gnu/)?jpeglib\.h|(x86_64-linux-gnu/)?jconfig\.h|fontconfig/)")


def dependency_command(entry):
    """The entry's compile command turned into one that lists the headers it includes."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept = [args[0], "-M"]
    skip_next = False
    for arg in args[1:]:
        if skip_next:
            skip_next = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip_next = True
            continue
        if arg in ("-c", "-MD", "-MMD") or arg == entry["file"]:
            continue
        kept.append(arg)
    kept.append(entry["file"])
    return kept


def main():
    if len(sys.argv) < 2:
        print(__doc__ or "usage: check_platform_headers.py compile_commands.json [LAYER...]")
        return 2
    layers = sys.argv[2:] or ["world", "flow", "mail"]
    in_layers = re.compile(r"/src/(%s)/" % "|".join(map(re.escape, layers)))
    with open(sys.argv[1]) as f:
        entries = [e for e in json.load(f) if in_layers.search(e["file"])]
    if not entries:
        print("no sources of layers %s in %s" % (", ".join(layers), sys.argv[1]))
        return 1
    leaks = 0
    for entry in entries:
        run = subprocess.run(dependency_command(entry), cwd=entry["directory"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print("cannot list the headers of %s:\n%s" % (entry["file"], run.stderr))
            return 1
        headers = run.stdout.replace("\\\n", " ").split()[1:]
        platform = sorted({h for h in headers if PLATFORM.search(h)})
        if platform:
            leaks += 1
            print("%s sees platform headers:\n  %s" % (entry["file"], "\n  ".join(platform)))
    print("%d sources checked, %d see platform headers" % (len(entries), leaks))
    return 1 if leaks else 0


if __name__ == "__main__":
    sys.exit(main())
