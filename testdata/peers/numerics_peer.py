#!/usr/bin/python3
"""Independent answers for the numerics tests: numpy and scipy on the same inputs.

numerics_peer.py <command> <input> <output>
The input holds whitespace-separated numbers (layout per command); the output gets one line per
result array, numbers separated by blanks, written with 17 significant digits.
"""
import sys

import numpy as np


def main():
    command, source, target = sys.argv[1:4]
    with open(source) as stream:
        numbers = [float(token) for token in stream.read().split()]
    rows = []
    if command in ("svd", "pinv", "eigh"):
        m, n = int(numbers[0]), int(numbers[1])
        a = np.array(numbers[2:2 + m * n]).reshape(m, n)
        if command == "svd":
            u, s, vt = np.linalg.svd(a, full_matrices=False)
            rows = [s, u.flatten(), vt.T.flatten()]
        elif command == "pinv":
            rows = [np.linalg.pinv(a, rcond=max(m, n) * np.finfo(float).eps).flatten()]
        else:
            rows = [np.linalg.eigvalsh(a)]
    elif command == "polyfit":
        degree, m = int(numbers[0]), int(numbers[1])
        x = np.array(numbers[2:2 + m])
        y = np.array(numbers[2 + m:2 + 2 * m])
        rows = [np.polyfit(x, y, degree)]
    elif command == "betainc":
        from scipy.special import betainc
        triples = np.array(numbers).reshape(-1, 3)
        rows = [betainc(triples[:, 0], triples[:, 1], triples[:, 2])]
    else:
        raise SystemExit("unknown command " + command)
    with open(target, "w") as stream:
        for row in rows:
            stream.write(" ".join("%.17g" % value for value in np.ravel(row)) + "\n")


if __name__ == "__main__":
    main()
