"""Sound effects and a quiet music loop, synthesised into 16-bit mono WAV files at 22050 Hz."""

import math
import os
import random
import wave
from array import array

RATE = 22050
TWO_PI = 2.0 * math.pi


def note(name):
    """Frequency of a note name such as "C5" or "Eb4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


class Track:
    """A buffer of float samples that voices are mixed into; `loop` wraps tails round to the start."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * int(seconds * RATE)
        self.loop = loop

    def add(self, start, values):
        n = len(self.samples)
        i = int(start * RATE)
        for v in values:
            if i >= n:
                if not self.loop:
                    break
                i -= n
            self.samples[i] += v
            i += 1

    def normalised(self, peak):
        top = max(1e-9, max(abs(v) for v in self.samples))
        # Short fades at both ends so a one-shot never clicks (a loop keeps its ends as they are).
        out = [v * peak / top for v in self.samples]
        if not self.loop:
            fade = min(len(out) // 4, int(0.004 * RATE))
            for k in range(fade):
                out[k] *= k / fade
                out[-1 - k] *= k / fade
        return out


def tone(freq, seconds, attack=0.005, decay=None, partials=((1.0, 1.0),), sweep_to=None, vibrato=0.0,
         release=0.02):
    """A pitched voice: partials (multiple, level), an attack, an exponential decay, optional pitch sweep."""
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (i / max(1, n - 1))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * 5.5 * t)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        tail = (n - i) / RATE
        if tail < release:
            env *= tail / release
        v = 0.0
        for k, (mult, level) in enumerate(partials):
            phase[k] += TWO_PI * f * mult / RATE
            v += level * math.sin(phase[k])
        out.append(v * env)
    return out


def noise_burst(seconds, seed, attack=0.003, decay=0.03, low=0.0, high=1.0, sweep=0.0):
    """Filtered noise: a one-pole low pass (`high` = its coefficient) minus a slower one (`low`)."""
    rand = random.Random(seed)
    n = int(seconds * RATE)
    out = []
    lp_fast = lp_slow = 0.0
    for i in range(n):
        t = i / RATE
        a = min(0.99, high + sweep * i / max(1, n))
        x = rand.uniform(-1.0, 1.0)
        lp_fast += a * (x - lp_fast)
        lp_slow += low * (lp_fast - lp_slow)
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out.append((lp_fast - lp_slow) * env)
    return out


def scaled(values, gain):
    return [v * gain for v in values]


BELL = ((1.0, 1.0), (2.0, 0.35), (3.0, 0.12), (4.2, 0.06))
PLUCK = ((1.0, 1.0), (2.0, 0.25), (4.0, 0.08))
SOFT = ((1.0, 1.0), (3.0, 0.12))


def sfx_click():
    track = Track(0.08)
    track.add(0, tone(1500, 0.07, attack=0.001, decay=0.018, sweep_to=900, partials=SOFT))
    track.add(0, scaled(noise_burst(0.02, "click", decay=0.004, high=0.6, low=0.05), 0.3))
    return track.normalised(0.6)


def sfx_touch_card():
    track = Track(0.1)
    track.add(0, tone(620, 0.09, attack=0.001, decay=0.025, sweep_to=420, partials=SOFT))
    track.add(0, scaled(noise_burst(0.05, "touch", decay=0.01, high=0.35, low=0.02), 0.6))
    return track.normalised(0.55)


def sfx_flip():
    track = Track(0.18)
    track.add(0, noise_burst(0.16, "flip", attack=0.006, decay=0.03, high=0.45, low=0.12, sweep=0.45))
    track.add(0.01, scaled(tone(180, 0.08, attack=0.002, decay=0.02), 0.5))
    return track.normalised(0.7)


def sfx_deal():
    track = Track(0.75)
    for k in range(4):
        start = 0.02 + k * 0.15
        swish = noise_burst(0.12, "deal%d" % k, attack=0.02, decay=0.03, high=0.3, low=0.1, sweep=0.6)
        track.add(start, scaled(swish, 1.0 - 0.08 * k))
        track.add(start + 0.05, scaled(tone(170, 0.06, attack=0.002, decay=0.015), 0.35))
    return track.normalised(0.7)


def sfx_coin():
    track = Track(0.6)
    track.add(0, scaled(tone(note("B5"), 0.09, attack=0.002, decay=0.2, partials=BELL), 0.7))
    track.add(0.08, tone(note("E6"), 0.5, attack=0.002, decay=0.16, partials=BELL))
    return track.normalised(0.65)


def sfx_win():
    track = Track(1.5)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        track.add(k * 0.11, scaled(tone(note(name), 0.6, attack=0.004, decay=0.22, partials=BELL), 0.8))
    for name in ["C5", "E5", "G5", "C6"]:
        track.add(0.45, scaled(tone(note(name), 1.0, attack=0.01, decay=0.35, partials=PLUCK), 0.35))
    for k, name in enumerate(["G6", "C7", "E7"]):
        track.add(0.5 + k * 0.07, scaled(tone(note(name), 0.4, attack=0.002, decay=0.08, partials=BELL), 0.25))
    return track.normalised(0.75)


def sfx_lose():
    track = Track(1.3)
    for k, name in enumerate(["G4", "Eb4", "C4"]):
        length = 0.35 if k < 2 else 0.85
        track.add(k * 0.26, tone(note(name), length, attack=0.01, decay=0.35 if k < 2 else 0.45,
                                 partials=((1.0, 1.0), (2.0, 0.2), (3.0, 0.1)), vibrato=0.006 if k == 2 else 0.0,
                                 release=0.06))
    return track.normalised(0.6)


def sfx_level_up():
    track = Track(1.7)
    names = ["C5", "E5", "G5", "C6", "E6", "G6"]
    for k, name in enumerate(names):
        track.add(k * 0.065, scaled(tone(note(name), 0.35, attack=0.003, decay=0.12, partials=BELL), 0.7))
    for name in ["C6", "E6", "G6"]:
        track.add(0.42, scaled(tone(note(name), 1.2, attack=0.02, decay=0.5, partials=PLUCK, vibrato=0.004), 0.4))
    for k in range(6):
        track.add(0.5 + k * 0.09, scaled(tone(note("C7") * (1 + 0.12 * (k % 3)), 0.25, attack=0.002, decay=0.05,
                                             partials=BELL), 0.18))
    return track.normalised(0.75)


def bgm_main():
    """Eight bars of a gentle C - Am - F - G progression at 96 beats a minute, played twice."""
    beat = 60.0 / 96.0
    bar = 4 * beat
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")] * 2
    basses = ["C3", "A2", "F2", "G2"] * 2
    track = Track(bar * len(chords), loop=True)
    for b, (chord, bass) in enumerate(zip(chords, basses)):
        start = b * bar
        for name in chord:
            pad = tone(note(name), bar * 1.15, attack=0.6, decay=2.5, partials=((1.0, 1.0), (2.0, 0.08)),
                       vibrato=0.002, release=0.5)
            track.add(start, scaled(pad, 0.10))
        track.add(start, scaled(tone(note(bass), bar * 0.9, attack=0.02, decay=0.9, partials=SOFT,
                                     release=0.2), 0.22))
        # A soft plucked arpeggio, up and down the chord an octave higher.
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for k, index in enumerate(pattern):
            freq = note(chord[index]) * 2.0
            level = 0.11 if k % 2 == 0 else 0.07
            track.add(start + k * beat / 2, scaled(tone(freq, 0.7, attack=0.003, decay=0.25, partials=PLUCK), level))
    return track.normalised(0.35)


SOUNDS = {
    "sfx_click": (sfx_click, "soft click of a button"),
    "sfx_touch_card": (sfx_touch_card, "light tap on the stock or the discard pile"),
    "sfx_flip": (sfx_flip, "a card flipped over (every draw and discard)"),
    "sfx_deal": (sfx_deal, "four quick card swishes at the start of a deal"),
    "sfx_coin": (sfx_coin, "two-note coin chime (gold credited)"),
    "sfx_win": (sfx_win, "bright rising bell arpeggio (round or match won)"),
    "sfx_lose": (sfx_lose, "gentle falling three notes (round or match lost)"),
    "sfx_level_up": (sfx_level_up, "fast rising arpeggio with a shimmering chord (level up)"),
    "bgm_main": (bgm_main, "quiet 20-second music loop (C, Am, F, G), loops seamlessly"),
}


def sound_path(name):
    return "Sounds/" + name


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    if data.itemsize != 2:
        raise RuntimeError("16-bit samples expected")
    if array("h", [1]).tobytes() != b"\x01\x00":
        data.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())


def render(out_dir, name):
    make, _ = SOUNDS[name]
    path = os.path.join(out_dir, sound_path(name) + ".wav")
    write_wav(path, make())
    return [path]
