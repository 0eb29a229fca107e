#!/usr/bin/env python3
"""Writes random_reference.json: reference draws of the level generator for several seeds.

Written on its own from the generator's description (55-term subtractive generator, signed
32-bit state with two's-complement wrap-around), so the C++ tests compare against sequences
that were not produced by the code under test. Run from this folder:

    python3 make_random_reference.py > random_reference.json
"""
import json
import math
import struct

MBIG = 2147483647
MSEED = 161803398
SEEDS = [0, 1, 42, -1, 7, 123456789, -987654321, 2147483647, -2147483648, 1000000]


def i32(x):
    """Two's-complement wrap to signed 32 bits."""
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x >= (1 << 31) else x


def f32(x):
    """Round a Python float to single precision."""
    return struct.unpack("f", struct.pack("f", x))[0]


class Subtractive:
    def __init__(self, seed):
        m = MBIG if seed == -2147483648 else abs(seed)
        a = [0] * 56
        mj = i32(MSEED - m)
        a[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            a[ii] = mk
            mk = i32(mj - mk)
            if mk < 0:
                mk = i32(mk + MBIG)
            mj = a[ii]
        for _ in range(4):
            for i in range(1, 56):
                a[i] = i32(a[i] - a[1 + (i + 30) % 55])
                if a[i] < 0:
                    a[i] = i32(a[i] + MBIG)
        self.a, self.p, self.q = a, 0, 21

    def internal_sample(self):
        self.p = 1 if self.p + 1 >= 56 else self.p + 1
        self.q = 1 if self.q + 1 >= 56 else self.q + 1
        r = i32(self.a[self.p] - self.a[self.q])
        if r == MBIG:
            r -= 1
        if r < 0:
            r = i32(r + MBIG)
        self.a[self.p] = r
        return r

    def next(self, n):
        sample = self.internal_sample() * (1.0 / MBIG)
        return int(sample * n) if n > 0 else 0


def int_range(g, lo, hi):
    return lo + g.next(hi - lo)


def float_range(g, lo, hi):
    a = int(math.floor(f32(f32(lo) * 10000.0)))
    b = int(math.floor(f32(f32(hi) * 10000.0)))
    return f32(f32(float(a + g.next(b - a + 1))) / 10000.0)


def main():
    out = {"raw": {}, "nextPositive": {}, "intRange": {}, "floatRange": {}}
    for seed in SEEDS:
        g = Subtractive(seed)
        out["raw"][str(seed)] = [g.internal_sample() for _ in range(120)]
        g = Subtractive(seed)
        out["nextPositive"][str(seed)] = [g.next(10000000) for _ in range(40)]
        g = Subtractive(seed)
        out["intRange"][str(seed)] = {"from": -5, "to": 17, "values": [int_range(g, -5, 17) for _ in range(40)]}
        g = Subtractive(seed)
        out["floatRange"][str(seed)] = {"from": -0.25, "to": 1.5,
                                        "values": [float_range(g, -0.25, 1.5) for _ in range(40)]}
    print(json.dumps(out, indent=1))


if __name__ == "__main__":
    main()
