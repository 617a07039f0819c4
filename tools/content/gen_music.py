#!/usr/bin/env python3
"""Background music loops for Tarnwick.

Each track is a short cheerful tune (melody + bass + chords + light drums)
composed from a chord progression and a seeded motif generator.  Notes that
ring past the end are wrapped to the start, so the loop joins seamlessly.
Written as 22050 Hz mono WAV, then encoded to OGG Vorbis with sox.
"""
import math
import os
import random
import subprocess
import tempfile

from synth import RATE, TAU, osc, noise, adsr, env_exp, lowpass1, highpass1, biquad, gain, normalise, write_wav, midi, n_samples
from svgkit import RES, note, write_manifest

# chord symbols -> semitone offsets from the key's tonic
CHORDS = {"I": (0, 4, 7), "ii": (2, 5, 9), "iii": (4, 7, 11), "IV": (5, 9, 12), "V": (7, 11, 14),
          "vi": (9, 12, 16), "V7": (7, 11, 14, 17)}
MAJOR = (0, 2, 4, 5, 7, 9, 11)

TRACKS = [
    dict(name="track_1", key=60, bpm=120, seed=1, lead="square", chords="offbeat", swing=0.0,
         form="AABA", phrases={"A": ["I", "V", "vi", "IV"], "B": ["IV", "V", "iii", "vi"]}, end="V7"),
    dict(name="track_2", key=67, bpm=138, seed=2, lead="pulse25", chords="arp", swing=0.0,
         form="AABBA", phrases={"A": ["I", "IV", "V", "I"], "B": ["vi", "IV", "ii", "V"]}, end="V"),
    dict(name="track_3", key=65, bpm=104, seed=3, lead="tri", chords="offbeat", swing=0.18,
         form="ABAB", phrases={"A": ["I", "vi", "ii", "V"], "B": ["IV", "I", "ii", "V7"]}, end="V7"),
]

RHYTHMS = [  # eighth-note slots per bar: 1 = note start, 0 = rest, 2 = hold previous
    [1, 2, 1, 1, 1, 2, 0, 0],
    [1, 1, 1, 1, 1, 2, 2, 0],
    [1, 2, 0, 1, 1, 2, 1, 0],
    [1, 0, 1, 1, 1, 2, 1, 2],
    [1, 1, 2, 1, 1, 2, 2, 2],
]


class Song:
    def __init__(self, seconds):
        self.n = n_samples(seconds)
        self.buf = [0.0] * self.n

    def add(self, sig, start, g=1.0):
        o = n_samples(start)
        n = self.n
        buf = self.buf
        for i, v in enumerate(sig):
            buf[(o + i) % n] += v * g


_cache = {}


def voice(kind, m, dur):
    key = (kind, m, round(dur, 3))
    if key in _cache:
        return _cache[key]
    f = midi(m)
    if kind in ("square", "pulse25", "tri"):
        vib = lambda t: f * (1 + 0.006 * math.sin(TAU * 5.5 * t) * min(t * 4, 1))
        s = osc(vib, dur + 0.12, kind)
        s = lowpass1(s, 3200 if kind != "tri" else 5000)
        s = adsr(s, 0.008, 0.09, 0.6, 0.12)
        s = gain(s, 0.55 if kind == "square" else 0.6 if kind == "pulse25" else 1.0)
    elif kind == "bass":
        s = osc(f, dur + 0.05, "tri")
        s2 = lowpass1(osc(f, dur + 0.05, "saw"), 500)
        s = [a + 0.5 * b for a, b in zip(s, s2)]
        s = adsr(s, 0.005, 0.1, 0.7, 0.06)
    elif kind == "stab":
        s = mix2(osc(f, dur, "square"), osc(f * 1.004, dur, "saw"))
        s = lowpass1(s, 1800)
        s = env_exp(adsr(s, 0.004, 0.03, 0.8, 0.04), 9)
    elif kind == "pluck":
        s = osc(f, dur, "saw")
        s = lowpass1(s, lambda t: 400 + 3000 * math.exp(-18 * t))
        s = env_exp(fade_in(s), 7)
    else:
        raise ValueError(kind)
    _cache[key] = s
    return s


def mix2(a, b):
    return [x + y * 0.7 for x, y in zip(a, b)]


def fade_in(s, n=40):
    return [v * min(1.0, i / n) for i, v in enumerate(s)]


_rng_drums = random.Random(99)
KICK = env_exp(osc(lambda t: 45 + 110 * math.exp(-30 * t), 0.22), 14)
SNARE = [a * 0.5 + b for a, b in zip(env_exp(osc(lambda t: 190 - 60 * t, 0.15, "tri"), 25),
                                       env_exp(biquad(noise(0.15, _rng_drums), "bp", 3000, 0.8), 22))]
HAT = env_exp(highpass1(noise(0.05, _rng_drums), 7000), 70)
SHAKER = env_exp(highpass1(noise(0.08, _rng_drums), 5000), 35)


def compose_melody(rng, chords, key, lo, hi):
    """Return [(start_eighth, length_eighths, midi)] for one 4-bar phrase."""
    scale = [key + o + 12 * k for k in range(-1, 3) for o in MAJOR]
    scale = [p for p in scale if lo <= p <= hi]
    cur = rng.choice([p for p in scale if abs(p - (lo + hi) // 2) < 4])
    notes = []
    for b, ch in enumerate(chords):
        tones = {(key + o) % 12 for o in CHORDS[ch]}
        rhythm = rng.choice(RHYTHMS) if b < 3 else [1, 2, 1, 2, 1, 2, 2, 2]
        for s, flag in enumerate(rhythm):
            if flag != 1:
                if flag == 2 and notes:
                    st, ln, p = notes[-1]
                    if st + ln == b * 8 + s:
                        notes[-1] = (st, ln + 1, p)
                continue
            strong = s in (0, 4)
            step = rng.choice([-2, -1, -1, 1, 1, 2, 0, 3, -3])
            i = scale.index(cur) if cur in scale else 0
            i = max(0, min(len(scale) - 1, i + step))
            cand = scale[i]
            if strong:  # snap to nearest chord tone on strong beats
                cand = min((p for p in scale if p % 12 in tones), key=lambda p: abs(p - cand))
            cur = cand
            notes.append((b * 8 + s, 1, cur))
    return notes


def cadence(notes, key, chord):
    """Make the phrase end on a chord tone of its last chord (tonic for I)."""
    if not notes:
        return notes
    st, ln, p = notes[-1]
    tones = [key + o for o in CHORDS[chord]]
    best = min((t + 12 * k for t in tones for k in (-1, 0, 1)), key=lambda q: abs(q - p))
    notes[-1] = (st, ln, best)
    return notes


def render_track(t):
    rng = random.Random(t["seed"])
    beat = 60.0 / t["bpm"]
    e8 = beat / 2
    bars = []
    for sec in t["form"]:
        bars += [(sec, c) for c in t["phrases"][sec]]
    bars[-1] = (bars[-1][0], t["end"])  # last bar leads back into the first
    total = len(bars) * 4 * beat
    song = Song(total)
    key = t["key"]

    def when(eighth):
        # swing pushes the off-beat eighths late
        base = eighth * e8
        if eighth % 2 == 1:
            base += t["swing"] * e8
        return base

    # melodies: one per section letter, reused (with a varied ending) for repeats
    motifs = {}
    for sec in dict.fromkeys(t["form"]):
        motifs[sec] = compose_melody(rng, t["phrases"][sec], key, key + 5, key + 21)
    seen = {}
    for pi, sec in enumerate(t["form"]):
        chords = [c for _, c in bars[pi * 4:(pi + 1) * 4]]
        mel = list(motifs[sec])
        seen[sec] = seen.get(sec, 0) + 1
        if seen[sec] > 1:  # vary the second half on repeats
            alt = compose_melody(random.Random(t["seed"] * 31 + pi), chords[2:], key, key + 5, key + 21)
            mel = [n for n in mel if n[0] < 16] + [(s + 16, l, p) for s, l, p in alt]
        mel = cadence(mel, key, chords[-1])
        for s, l, p in mel:
            st = pi * 32 + s
            song.add(voice(t["lead"], p, l * e8 * 0.92), when(st), 0.34)
        # bass and chords per bar
        for bi, ch in enumerate(chords):
            bar0 = (pi * 4 + bi) * 8
            root = key - 24 + CHORDS[ch][0]
            fifth = root + 7
            for s, p in ((0, root), (2, fifth), (4, root), (6, fifth if bi % 2 == 0 else root + 12)):
                song.add(voice("bass", p, e8 * 1.9), when(bar0 + s), 0.45)
            tones = [key - 12 + o for o in CHORDS[ch]][:3]
            if t["chords"] == "offbeat":
                for s in (1, 3, 5, 7):
                    for p in tones:
                        song.add(voice("stab", p, e8 * 0.6), when(bar0 + s), 0.07)
            else:
                order = [0, 1, 2, 1, 0, 1, 2, 1]
                for s in range(8):
                    song.add(voice("pluck", tones[order[s]] + 12, e8 * 1.8), when(bar0 + s), 0.11)
            # drums
            for s in range(8):
                pos = when(bar0 + s)
                if s in (0, 4) or (s == 6 and bi == 3):
                    song.add(KICK, pos, 0.55)
                if s in (2, 6):
                    song.add(SNARE, pos, 0.22)
                song.add(HAT if s % 2 == 0 else SHAKER, pos, 0.10 if s % 2 == 0 else 0.06)
    sig = normalise(song.buf, -6.0)
    # gentle low-pass to keep it soft under the effects
    return sig, total


def main():
    out_dir = os.path.join(RES, "Music")
    os.makedirs(out_dir, exist_ok=True)
    for t in TRACKS:
        sig, total = render_track(t)
        sig = normalise(lowpass1(sig, 7000), -6.0)
        tmp = os.path.join(tempfile.gettempdir(), t["name"] + ".wav")
        write_wav(tmp, sig)
        dst = os.path.join(out_dir, t["name"] + ".ogg")
        subprocess.run(["sox", tmp, "-C", "3", dst], check=True)
        note(f"Music/{t['name']}")
        print(f"{t['name']}: {total:.1f} s, {t['bpm']} bpm")
    write_manifest("music")


if __name__ == "__main__":
    main()
