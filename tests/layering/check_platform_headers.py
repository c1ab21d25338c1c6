#!/usr/bin/python3
"""Fails when a source of the game's upper layers (world, flow, mail) sees a platform header
(SDL, Vorbis/Ogg, FFmpeg, libjpeg, fontconfig), directly or through any of our headers, or
includes a POSIX system header itself or through one of our headers (those OS calls belong to
src/platform/; mail's transport files may use sockets). POSIX headers that the C++ library
includes for its own use (<thread> pulls in pthread.h) are not counted.
Usage: check_platform_headers.py BUILD_DIR/compile_commands.json [LAYER...]"""
import json
import re
import shlex
import subprocess
import sys

PLATFORM = re.compile(
    r"/usr/include/(SDL2/|vorbis/|ogg/|(x86_64-linux-gnu/)?(libav|libsw)|"
    r"(x86_64-linux-gnu/)?jpeglib\.h|(x86_64-linux-gnu/)?jconfig\.h|fontconfig/)")

# POSIX and GNU system interfaces, as named in an #include and as found on disk.
POSIX_NAME = (r"(unistd|fcntl|spawn|signal|pthread|dirent|netdb|poll|termios|dlfcn|pwd|grp|"
              r"semaphore|sched|iconv|langinfo|syslog|ftw|glob|mqueue|aio)\.h|"
              r"(sys|arpa|netinet|net)/[^/\s>]+\.h")
POSIX = re.compile(r"^/usr/include/([^/]+-linux-gnu/)?(%s)$" % POSIX_NAME)
POSIX_INCLUDE = re.compile(r"^\s*#\s*include\s*<(%s)>" % POSIX_NAME, re.M)

# Files that talk to the network for mail and so may use the socket interfaces.
TRANSPORT = re.compile(r"/src/mail/(tcp_socket|tls[^/]*)\.cpp$")

TREE_LINE = re.compile(r"^(\.+) (.+)$")


def header_tree_command(entry):
    """The entry's compile command turned into one that prints its include tree (-H)."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept = [args[0], "-E", "-H", "-o", "/dev/null"]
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


def is_ours(path):
    return not path.startswith("/usr/")


def include_tree(text, source):
    """(header, includer) for every header gcc's -H tree shows, the includer by depth."""
    stack = [source]
    pairs = []
    for line in text.splitlines():
        m = TREE_LINE.match(line)
        if not m:
            continue
        depth, header = len(m.group(1)), m.group(2)
        del stack[depth:]
        pairs.append((header, stack[-1]))
        stack.append(header)
    return pairs


def posix_leaks(source, pairs):
    """POSIX headers included from the source or from our headers, as "header (from file)"."""
    found = {(h, by) for h, by in pairs if POSIX.match(h) and is_ours(by)}
    leaks = {"%s (from %s)" % pair for pair in found}
    # A header already pulled in by the C++ library is not opened again, so -H does not show a
    # later direct include of it: read our own files for those.
    for path in [source] + sorted({h for h, _ in pairs if is_ours(h)}):
        try:
            with open(path, errors="replace") as f:
                names = [m.group(1) for m in POSIX_INCLUDE.finditer(f.read())]
        except OSError:
            continue
        leaks |= {"<%s> (from %s)" % (n, path) for n in names
                  if not any(h.endswith("/" + n) and by == path for h, by in found)}
    return sorted(leaks)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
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
        source = entry["file"]
        run = subprocess.run(header_tree_command(entry), cwd=entry["directory"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print("cannot list the headers of %s:\n%s" % (source, run.stderr))
            return 1
        pairs = include_tree(run.stderr, source)
        platform = sorted({h for h, _ in pairs if PLATFORM.search(h)})
        posix = [] if TRANSPORT.search(source) else posix_leaks(source, pairs)
        if platform:
            print("%s sees platform headers:\n  %s" % (source, "\n  ".join(platform)))
        if posix:
            print("%s sees POSIX headers:\n  %s" % (source, "\n  ".join(posix)))
        leaks += bool(platform or posix)
    print("%d sources checked, %d see platform headers" % (len(entries), leaks))
    return 1 if leaks else 0


if __name__ == "__main__":
    sys.exit(main())
