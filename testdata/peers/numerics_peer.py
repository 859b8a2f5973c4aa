#!/usr/bin/python3
"""Independent answers for the numerics tests: numpy and scipy on the same inputs.

numerics_peer.py <command> <input> <output>
The input holds whitespace-separated numbers (layout per command); the output gets one line per
result array, numbers separated by blanks, written with 17 significant digits.

numerics_peer.py time <command> <input> <output>
Writes the mean seconds of one computation instead (for the benchmarks' ratios).
"""
import sys
import timeit

import numpy as np


def prepare(command, numbers):
    """The computation on inputs already turned into numpy arrays, as a call without arguments."""
    if command in ("svd", "pinv", "eigh"):
        m, n = int(numbers[0]), int(numbers[1])
        a = np.array(numbers[2:2 + m * n]).reshape(m, n)
        if command == "svd":
            def svd():
                u, s, vt = np.linalg.svd(a, full_matrices=False)
                return [s, u.flatten(), vt.T.flatten()]
            return svd
        if command == "pinv":
            return lambda: [np.linalg.pinv(a, rcond=max(m, n) * np.finfo(float).eps).flatten()]
        return lambda: [np.linalg.eigvalsh(a)]
    if command == "polyfit":
        degree, m = int(numbers[0]), int(numbers[1])
        x = np.array(numbers[2:2 + m])
        y = np.array(numbers[2 + m:2 + 2 * m])
        return lambda: [np.polyfit(x, y, degree)]
    if command == "betainc":
        from scipy.special import betainc
        triples = np.array(numbers).reshape(-1, 3)
        a, b, x = triples[:, 0].copy(), triples[:, 1].copy(), triples[:, 2].copy()
        return lambda: [betainc(a, b, x)]
    raise SystemExit("unknown command " + command)


def main():
    timing = sys.argv[1] == "time"
    command, source, target = sys.argv[2:5] if timing else sys.argv[1:4]
    with open(source) as stream:
        numbers = [float(token) for token in stream.read().split()]
    run = prepare(command, numbers)
    if timing:
        timer = timeit.Timer(run)
        count, _ = timer.autorange()
        rows = [[min(timer.repeat(repeat=3, number=count)) / count]]
    else:
        rows = run()
    with open(target, "w") as stream:
        for row in rows:
            stream.write(" ".join("%.17g" % value for value in np.ravel(row)) + "\n")


if __name__ == "__main__":
    main()
