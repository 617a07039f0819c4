#!/usr/bin/env python3
"""Sound effects for Tarnwick, synthesised from scratch (22050 Hz mono 16-bit WAV).

Every effect is one small function returning a signal; all are normalised
to a -3 dBFS peak before writing resources/Sounds/<name>.wav.
"""
import math
import os
import random

from synth import (RATE, TAU, osc, noise, bell, env_exp, adsr, fade, gain, lowpass1, highpass1,
                   biquad, mix, concat, silence, normalise, write_wav, midi, n_samples)
from svgkit import RES, note, write_manifest


def ui_click_back():
    tone = env_exp(osc(lambda t: 520 - 2600 * t, 0.07, "sine"), 60)
    tick = env_exp(lowpass1(noise(0.02, random.Random(2)), 1800), 220)
    return fade(mix(gain(tone, 0.9), gain(tick, 0.5)), 0.001, 0.01)


def ui_click_next():
    tone = env_exp(osc(lambda t: 1500 + 5000 * t, 0.05, "tri"), 80)
    tick = env_exp(highpass1(noise(0.015, random.Random(3)), 3000), 300)
    return fade(mix(gain(tone, 0.8), gain(tick, 0.5)), 0.001, 0.008)


def ui_coin():
    a = env_exp(osc(midi(83), 0.08, "square"), 8)
    b = env_exp(osc(midi(88), 0.45, "square"), 7)
    sig = concat(a, b)
    sig = lowpass1(sig, 5000)
    shine = gain(bell(midi(88) * 2, 0.5, decay=6), 0.3)
    return fade(mix(gain(sig, 0.5), (shine, 0.08)), 0.001, 0.03)


def ui_purchase():
    rng = random.Random(5)
    # drawer "ka-chunk": two filtered noise knocks
    knock = lambda: env_exp(biquad(noise(0.06, rng), "bp", 900, 2.0), 60)
    low = env_exp(osc(lambda t: 180 - 600 * t, 0.08), 40)
    ching = bell(2093, 0.9, decay=3.5, partials=((1, 1.0), (1.5, 0.6), (2.76, 0.3), (4.1, 0.15)))
    ching2 = bell(2637, 0.8, decay=4, partials=((1, 0.8), (2.01, 0.3), (3.3, 0.1)))
    coins = [(env_exp(bell(rng.uniform(3000, 4500), 0.12, decay=25), 10), 0.22 + i * 0.05) for i in range(5)]
    return fade(mix(gain(knock(), 1.2), (gain(knock(), 1.0), 0.08), (gain(low, 0.6), 0.08),
                    (gain(ching, 0.7), 0.16), (gain(ching2, 0.5), 0.16), *[(gain(c, 0.25), s) for c, s in coins]),
                0.001, 0.1)


def brass(freq, dur, vib=0.0):
    """Saw through a swelling low-pass: a cartoon trumpet."""
    f = (lambda t: freq * (1 + vib * math.sin(TAU * 5.5 * t) * min(t * 3, 1))) if vib else freq
    s = mix(osc(f, dur, "saw"), gain(osc(lambda t: (f(t) if callable(f) else f) * 1.003, dur, "saw"), 0.6))
    s = lowpass1(s, lambda t: 900 + 2600 * min(t / 0.05, 1) * math.exp(-1.5 * t))
    return adsr(s, 0.015, 0.08, 0.75, 0.06)


def ui_win():
    notes = [(72, 0.0, 0.14), (76, 0.14, 0.14), (79, 0.28, 0.14), (84, 0.42, 0.22),
             (79, 0.66, 0.12), (84, 0.80, 1.1)]
    parts = [(gain(brass(midi(n), d), 0.5), s) for n, s, d in notes]
    # final chord under the long note
    for n in (72, 76, 79):
        parts.append((gain(brass(midi(n), 1.0, vib=0.004), 0.22), 0.80))
    # sparkle + soft cymbal on the last hit
    cym = env_exp(highpass1(noise(1.0, random.Random(8)), 5000), 3.5)
    parts.append((gain(cym, 0.18), 0.80))
    for i, n in enumerate((96, 100, 103, 108)):
        parts.append((gain(bell(midi(n), 0.5, decay=6), 0.12), 0.85 + i * 0.07))
    return fade(mix(*parts), 0.002, 0.15)


def ui_fail():
    notes = [(67, 0.0, 0.28), (66, 0.30, 0.28), (65, 0.60, 0.28)]
    parts = [(gain(brass(midi(n) / 2, d), 0.6), s) for n, s, d in notes]
    # last note sags and wobbles ("wah-wah")
    last = mix(osc(lambda t: midi(64) / 2 * (1 - 0.05 * t) * (1 + 0.02 * math.sin(TAU * 6 * t)), 0.75, "saw"))
    last = lowpass1(last, lambda t: 600 + 700 * (0.5 + 0.5 * math.sin(TAU * 3 * t)))
    parts.append((gain(adsr(last, 0.02, 0.1, 0.8, 0.25), 0.6), 0.90))
    return fade(mix(*parts), 0.002, 0.1)


def sfx_wrong():
    def buzz(d):
        s = mix(osc(110, d, "square"), gain(osc(117, d, "square"), 0.8), gain(osc(55, d, "saw"), 0.5))
        return adsr(lowpass1(s, 2200), 0.005, 0.02, 0.9, 0.03)
    return fade(concat(buzz(0.16), silence(0.05), buzz(0.26)), 0.001, 0.02)


def sfx_value_special():
    parts = []
    for i, n in enumerate((84, 88, 91, 96, 100)):
        parts.append((gain(bell(midi(n), 0.8, decay=4), 0.35), i * 0.06))
    rng = random.Random(9)
    for i in range(14):
        parts.append((gain(bell(rng.uniform(4000, 7000), 0.15, decay=30), 0.08), 0.05 + i * 0.045))
    shimmer = env_exp(biquad(noise(1.0, rng), "bp", 7000, 1.5), 4)
    parts.append((gain(shimmer, 0.2), 0.0))
    return fade(mix(*parts), 0.001, 0.1)


def sfx_value_normal():
    a = bell(midi(79), 0.6, decay=5)
    b = bell(midi(84), 0.7, decay=4.5)
    return fade(mix(gain(a, 0.45), (gain(b, 0.5), 0.08)), 0.001, 0.08)


def sfx_value_low():
    thump = env_exp(osc(lambda t: 140 * math.exp(-6 * t) + 55, 0.3), 16)
    dirt = env_exp(lowpass1(noise(0.2, random.Random(4)), 700), 25)
    return fade(mix(thump, gain(dirt, 0.6)), 0.001, 0.05)


def sfx_throw_hook():
    d = 0.38
    rng = random.Random(6)
    whoosh = biquad(noise(d, rng), "bp", lambda t: 600 + 3500 * math.sin(math.pi * t / d) ** 1.5, 1.2)
    whoosh = [v * math.sin(math.pi * i / n_samples(d)) ** 2 for i, v in enumerate(whoosh)]
    zip_ = adsr(osc(lambda t: 500 + 2400 * t / d, d, "tri"), 0.01, 0.1, 0.4, 0.15)
    return fade(mix(gain(whoosh, 1.0), gain(zip_, 0.15)), 0.002, 0.03)


def sfx_push():
    rng = random.Random(7)
    parts = []
    for i in range(3):
        click = env_exp(biquad(noise(0.03, rng), "bp", 2600 - i * 300, 4.0), 140)
        parts.append((gain(click, 1.0), i * 0.075))
    knock = env_exp(osc(lambda t: 260 - 400 * t, 0.09), 40)
    parts.append((gain(knock, 0.35), 0.0))
    creak = adsr(biquad(osc(lambda t: 180 + 60 * t, 0.22, "saw"), "bp", 900, 3.0), 0.02, 0.05, 0.5, 0.08)
    parts.append((gain(creak, 0.25), 0.04))
    sig = mix(*parts)
    sig += silence(0.3 - len(sig) / RATE)
    return fade(sig, 0.001, 0.03)


def formant_vowel(f0, dur, formants, rng):
    """Pulse source through parallel resonators, breathy 'h' onset."""
    src = osc(f0, dur, "saw")
    voiced = [0.0] * len(src)
    for f, bw, a in formants:
        y = biquad(src, "bp", f, f / bw)
        for i, v in enumerate(y):
            voiced[i] += v * a
    h = biquad(noise(dur, rng), "bp", 1400, 1.0)
    nh = n_samples(0.045)
    out = []
    for i in range(len(src)):
        t = i / RATE
        breath = max(0.0, 1 - i / nh)
        body = min(1.0, max(0.0, (i - nh * 0.6) / (nh * 0.6)))
        tail = math.exp(-9 * max(0.0, t - 0.05))
        out.append(h[i] * breath * 0.6 + voiced[i] * body * tail)
    return fade(out, 0.003, 0.03)


def sfx_haha():
    rng = random.Random(11)
    a_vowel = [(800, 90, 1.0), (1250, 110, 0.5), (2600, 160, 0.25)]
    parts = []
    for i, f0 in enumerate((200, 220, 245, 275)):
        vib = lambda t, f0=f0: f0 * (1 + 0.12 * t) * (1 + 0.015 * math.sin(TAU * 7 * t))
        parts.append((formant_vowel(vib, 0.2 if i < 3 else 0.32, a_vowel, rng), i * 0.19))
    return fade(mix(*parts), 0.002, 0.05)


def sfx_explosion():
    d = 1.1
    rng = random.Random(12)
    crack = env_exp(noise(d, rng), 6)
    crack = lowpass1(crack, lambda t: 200 + 6000 * math.exp(-5 * t))
    brown = lowpass1(noise(d, rng), 120)
    rumble = env_exp(mix(gain(brown, 6.0), gain(osc(lambda t: 55 - 20 * t, d), 0.5)), 3)
    rumble = [v * min(1.0, i / n_samples(0.02)) for i, v in enumerate(rumble)]
    sig = mix(gain(crack, 1.0), gain(rumble, 0.9))
    peak = max(abs(v) for v in sig)
    sig = [math.tanh(3.0 * v / peak) for v in sig]  # drive it for a fuller boom
    return fade(sig, 0.001, 0.15)


def sfx_electric():
    d = 0.6
    rng = random.Random(13)
    f = [0.0]
    hold = [0]

    def jitter(t):
        if hold[0] <= 0:
            f[0] = rng.uniform(80, 420)
            hold[0] = rng.randint(60, 400)
        hold[0] -= 1
        return f[0]
    buzz = osc(jitter, d, "saw")
    crackle = highpass1(noise(d, rng), 2500)
    gate = []
    g = 1.0
    for i in range(len(buzz)):
        if i % 220 == 0:
            g = 1.0 if rng.random() < 0.7 else 0.15
        gate.append(g)
    sig = [(b * 0.6 + c * 0.5) * gt for b, c, gt in zip(buzz, crackle, gate)]
    sig = adsr(sig, 0.003, 0.1, 0.7, 0.2)
    return fade(sig, 0.001, 0.03)


def sfx_add_time():
    d = 0.3
    bloop = adsr(osc(lambda t: 300 * 2 ** (t / d * 1.6) * (1 + 0.03 * math.sin(TAU * 18 * t)), d, "sine"), 0.01, 0.05, 0.8, 0.08)
    bloop2 = gain(adsr(osc(lambda t: 600 * 2 ** (t / d * 1.6), d, "sine"), 0.01, 0.05, 0.6, 0.08), 0.25)
    tick = env_exp(biquad(noise(0.04, random.Random(14)), "bp", 3500, 5), 120)
    tock = env_exp(biquad(noise(0.04, random.Random(15)), "bp", 2500, 5), 120)
    chime = gain(bell(midi(91), 0.5, decay=6), 0.25)
    return fade(mix(bloop, bloop2, (gain(tick, 0.9), 0.34), (gain(tock, 0.8), 0.5), (chime, 0.32)), 0.002, 0.05)


EFFECTS = [ui_click_back, ui_click_next, ui_purchase, ui_win, ui_fail, ui_coin, sfx_wrong,
           sfx_value_special, sfx_value_normal, sfx_value_low, sfx_throw_hook, sfx_push, sfx_haha,
           sfx_explosion, sfx_electric, sfx_add_time]


def main():
    for fn in EFFECTS:
        sig = normalise(fn(), -3.0)
        rel = f"Sounds/{fn.__name__}"
        write_wav(os.path.join(RES, rel + ".wav"), sig)
        note(rel)
    write_manifest("sounds")


if __name__ == "__main__":
    main()
