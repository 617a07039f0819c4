"""Tiny standard-library synthesiser used by the Tarnwick sound generators.

Signals are plain Python lists of floats at RATE samples per second.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2 * math.pi


def n_samples(dur):
    return int(round(dur * RATE))


def silence(dur):
    return [0.0] * n_samples(dur)


# ---------------------------------------------------------------- sources
def _blep(p, dt):
    """PolyBLEP step correction: removes most aliasing from hard edges."""
    if p < dt:
        x = p / dt
        return x + x - x * x - 1.0
    if p > 1.0 - dt:
        x = (p - 1.0) / dt
        return x * x + x + x + 1.0
    return 0.0


def osc(freq, dur, shape="sine", phase=0.0):
    """freq may be a number or a function of time t (seconds)."""
    out = []
    ph = phase
    n = n_samples(dur)
    f_of = freq if callable(freq) else (lambda t, f=freq: f)
    for i in range(n):
        t = i / RATE
        f = f_of(t)
        ph += f / RATE
        p = ph % 1.0
        dt = min(abs(f) / RATE, 0.5)
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = (1.0 if p < 0.5 else -1.0) + _blep(p, dt) - _blep((p + 0.5) % 1.0, dt)
        elif shape == "pulse25":
            v = (1.0 if p < 0.25 else -1.0) + _blep(p, dt) - _blep((p + 0.75) % 1.0, dt)
        elif shape == "saw":
            v = 2.0 * p - 1.0 - _blep(p, dt)
        elif shape == "tri":
            v = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(dur, rng=None):
    rng = rng or random.Random(1)
    return [rng.uniform(-1, 1) for _ in range(n_samples(dur))]


def bell(freq, dur, decay=3.0, partials=((1, 1.0), (2.01, 0.5), (3.02, 0.25), (4.2, 0.12))):
    """Struck metal: inharmonic partials, higher ones dying faster."""
    n = n_samples(dur)
    out = [0.0] * n
    for ratio, amp in partials:
        f = freq * ratio
        k = decay * (1 + ratio * 0.6)
        for i in range(n):
            t = i / RATE
            out[i] += amp * math.sin(TAU * f * t) * math.exp(-k * t)
    return out


# -------------------------------------------------------------- envelopes
def env_exp(sig, decay):
    return [v * math.exp(-decay * i / RATE) for i, v in enumerate(sig)]


def adsr(sig, a=0.005, d=0.05, s=0.7, r=0.05):
    n = len(sig)
    na, nd, nr = n_samples(a), n_samples(d), n_samples(r)
    out = []
    for i, v in enumerate(sig):
        if i < na:
            g = i / max(na, 1)
        elif i < na + nd:
            g = 1 - (1 - s) * (i - na) / max(nd, 1)
        else:
            g = s
        if i > n - nr:
            g *= max(n - i, 0) / max(nr, 1)
        out.append(v * g)
    return out


def fade(sig, fin=0.002, fout=0.01):
    n = len(sig)
    a, b = n_samples(fin), n_samples(fout)
    out = list(sig)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def gain(sig, g):
    return [v * g for v in sig]


# ---------------------------------------------------------------- filters
def lowpass1(sig, cutoff):
    """One-pole low-pass; cutoff may be a function of time."""
    out = []
    y = 0.0
    c_of = cutoff if callable(cutoff) else (lambda t, c=cutoff: c)
    for i, v in enumerate(sig):
        a = 1 - math.exp(-TAU * c_of(i / RATE) / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass1(sig, cutoff):
    lp = lowpass1(sig, cutoff)
    return [a - b for a, b in zip(sig, lp)]


def biquad(sig, kind, freq, q=0.707):
    """RBJ biquad; freq may be a function of time (coefficients per sample)."""
    f_of = freq if callable(freq) else None
    out = []
    x1 = x2 = y1 = y2 = 0.0

    def coeffs(f):
        f = min(max(f, 20.0), RATE * 0.45)
        w0 = TAU * f / RATE
        al = math.sin(w0) / (2 * q)
        cw = math.cos(w0)
        if kind == "lp":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        elif kind == "hp":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        elif kind == "bp":
            b0, b1, b2 = al, 0.0, -al
        else:
            raise ValueError(kind)
        a0, a1, a2 = 1 + al, -2 * cw, 1 - al
        return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0

    c = coeffs(freq if f_of is None else f_of(0))
    for i, x in enumerate(sig):
        if f_of is not None and i % 32 == 0:
            c = coeffs(f_of(i / RATE))
        b0, b1, b2, a1, a2 = c
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


# ----------------------------------------------------------------- mixing
def mix(*tracks):
    """tracks: (signal, start_seconds) pairs or bare signals (start 0)."""
    items = [(t, 0.0) if isinstance(t, list) else t for t in tracks]
    n = max(n_samples(s) + len(sig) for sig, s in items)
    out = [0.0] * n
    for sig, s in items:
        o = n_samples(s)
        for i, v in enumerate(sig):
            out[o + i] += v
    return out


def concat(*sigs):
    out = []
    for s in sigs:
        out.extend(s)
    return out


def normalise(sig, peak_db=-3.0):
    peak = max(abs(v) for v in sig) or 1.0
    g = 10 ** (peak_db / 20) / peak
    return [v * g for v in sig]


def write_wav(path, sig, rate=RATE):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in sig))


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)
