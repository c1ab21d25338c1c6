"""Headless runs of the game for the scenario checks and the benchmarks: a scratch folder with a
copy of data/, HOME and the XDG folders inside it, and the dumps read back as JSON."""

import json
import os
import re
import shutil
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
XDG_FOLDERS = (("CONFIG", "config"), ("DATA", "data-home"), ("STATE", "state"),
               ("CACHE", "cache"))


def scratch_env(scratch, base=None):
    """The environment of a run whose settings, scores and kept sessions stay in `scratch`."""
    env = dict(os.environ if base is None else base)
    env["HOME"] = scratch
    for name, folder in XDG_FOLDERS:
        env[f"XDG_{name}_HOME"] = os.path.join(scratch, folder)
    env["XDG_RUNTIME_DIR"] = scratch
    return env


def fresh_data(scratch, score_lines=()):
    """A fresh copy of data/ in `scratch`; `score_lines` (without line ends) replace the shipped
    score.dat when given."""
    data = os.path.join(scratch, "data")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "data"), data)
    if score_lines:
        with open(os.path.join(data, "score.dat"), "wb") as f:
            f.write("".join(line + "\r\n" for line in score_lines).encode("latin-1"))


def script_seed(script):
    """The seed a scenario script names in a `# seed: N` line, else 1."""
    with open(script, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^\s*#\s*seed:\s*(\d+)\s*$", line)
            if m:
                return int(m.group(1))
    return 1


def run_script_file(kerbwhack, script, scratch, seed, timeout):
    """Runs `script` headless in `scratch`; the finished process (text output)."""
    return subprocess.run([kerbwhack, "--headless", "--seed", str(seed), "--script", script],
                          cwd=scratch, env=scratch_env(scratch), capture_output=True, text=True,
                          timeout=timeout)


def run_lines(kerbwhack, lines, scratch, seed=7, timeout=300):
    """Runs the script `lines` on a fresh copy of data/ and returns its dumps; a failed run ends
    the check with its error output."""
    fresh_data(scratch)
    path = os.path.join(scratch, "run.script")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    proc = run_script_file(kerbwhack, path, scratch, seed, timeout)
    if proc.returncode != 0:
        raise SystemExit(f"FAIL: the run ended with {proc.returncode}: {proc.stderr}")
    return [json.loads(line) for line in proc.stdout.splitlines()]
