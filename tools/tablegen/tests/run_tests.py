#!/usr/bin/env python3
"""Checks that tablegen refuses every definition under bad/ with the error its first line expects
("# expect: <line>: error: <text>": the error is "<file>:" followed by that text, or longer), and
that it accepts and generates good/ definitions."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TABLEGEN = os.path.join(os.path.dirname(HERE), "tablegen.py")


def run(*arguments):
    return subprocess.run([sys.executable, TABLEGEN, "--library", "testlib", *arguments],
                          capture_output=True, text=True)


def main():
    failures = []
    bad = os.path.join(HERE, "bad")
    for name in sorted(os.listdir(bad)):
        path = os.path.join(bad, name)
        with open(path, encoding="utf-8") as handle:
            first = handle.readline()
        if not first.startswith("# expect: "):
            failures.append(f"{name}: first line must be '# expect: <error>'")
            continue
        expected = first[len("# expect: "):].rstrip("\n")
        result = run("--check", path)
        errors = result.stderr.strip().splitlines()
        if result.returncode != 1 or len(errors) != 1:
            failures.append(f"{name}: expected one error and status 1, got status {result.returncode}: {result.stderr}")
        elif not errors[0].startswith(f"{path}:{expected}"):
            failures.append(f"{name}:\n  expected {path}:{expected}\n  got      {errors[0]}")

    good = os.path.join(HERE, "good")
    with tempfile.TemporaryDirectory() as output:
        for name in sorted(os.listdir(good)):
            path = os.path.join(good, name)
            result = run("--output-dir", output, path)
            stem = os.path.splitext(name)[0]
            made = all(os.path.exists(os.path.join(output, stem + ext)) for ext in (".h", ".cpp"))
            if result.returncode != 0 or not made:
                failures.append(f"{name}: expected to generate, got status {result.returncode}: {result.stderr}")

    for failure in failures:
        print(failure)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
