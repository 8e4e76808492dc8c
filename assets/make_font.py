#!/usr/bin/python3
"""Draws the program's display font: a slanted, segmented face in the manner of a
seven-segment read-out. Every glyph is built from straight segments with pointed ends on a
small grid (digits are plain seven-segment figures), then the whole face is slanted.
Covers printable ASCII and Latin-1.

usage: make_font.py OUTPUT.ttf
"""
import math
import sys

import fontforge
import psMat

# Font units; the em is 1000.
W = 480          # body width, left stem to right stem
CAP = 700        # capital and figure height
MID = CAP / 2
XH = 420         # lower-case height
XM = XH / 2
DESC = -200      # descender
T = 84           # segment thickness
GAP = 16         # gap left where two segments meet
SIDE = 70        # side bearing
ADVANCE = W + 2 * SIDE
NARROW = 300     # advance of dots, colons and bars
SLANT = 9        # degrees
ACCENT_CAP = 790     # base of an accent over a capital
ACCENT_LOW = XH + 90  # base of an accent over a small letter
ASCENT = 1000    # line metrics: everything drawn stays inside them
DESCENT = 270

# Grid points: x in half widths (0 left, 1 centre, 2 right), y in font units.
t, m, b, xt, xm, d = CAP, MID, 0, XH, XM, DESC


def P(x, y):
    return (x * W / 2, y)


def seg(x1, y1, x2, y2):
    return (P(x1, y1), P(x2, y2))


def dot(x, y):
    return (P(x, y), P(x, y))


# The seven segments of a figure and the extra strokes of the fourteen-segment cell.
S7 = {
    'a': seg(0, t, 2, t), 'b': seg(2, t, 2, m), 'c': seg(2, m, 2, b), 'd': seg(0, b, 2, b),
    'e': seg(0, m, 0, b), 'f': seg(0, t, 0, m), 'g1': seg(0, m, 1, m), 'g2': seg(1, m, 2, m),
    'h': seg(0, t, 1, m), 'i': seg(1, t, 1, m), 'j': seg(2, t, 1, m),
    'k': seg(1, m, 0, b), 'l': seg(1, m, 1, b), 'mm': seg(1, m, 2, b),
}


def cells(names):
    return [S7[n] for n in names.split()]


def figure(names):
    return cells(names)


G = {}  # character -> list of strokes

# Figures.
for ch, names in {
    '0': 'a b c d e f', '1': 'b c', '2': 'a b g1 g2 e d', '3': 'a b g1 g2 c d', '4': 'f g1 g2 b c',
    '5': 'a f g1 g2 c d', '6': 'a f g1 g2 e c d', '7': 'a b c', '8': 'a b c d e f g1 g2',
    '9': 'a b c d f g1 g2',
}.items():
    G[ch] = figure(names)

# Capitals: the fourteen-segment forms, with true diagonals where they read better.
for ch, names in {
    'A': 'a b c e f g1 g2', 'B': 'a b c d i l g2', 'C': 'a d e f', 'D': 'a b c d i l',
    'E': 'a d e f g1', 'F': 'a e f g1', 'G': 'a c d e f g2', 'H': 'b c e f g1 g2', 'I': 'a d i l',
    'J': 'b c d e', 'K': 'e f g1 j mm', 'L': 'd e f', 'M': 'b c e f h j', 'N': 'b c e f h mm',
    'O': 'a b c d e f', 'P': 'a b e f g1 g2', 'Q': 'a b c d e f mm', 'R': 'a b e f g1 g2 mm',
    'S': 'a f g1 g2 c d', 'T': 'a i l', 'U': 'b c d e f', 'W': 'b c e f k mm', 'X': 'h j k mm',
    'Y': 'h j l', 'Z': 'a d j k',
}.items():
    G[ch] = cells(names)
# B and D with bevelled right corners, so they read apart from 8 and 0.
G['D'] = [seg(0, t, 0, m), seg(0, m, 0, b), seg(0, t, 1.5, t), seg(1.5, t, 2, t - 150), seg(2, t - 150, 2, m),
          seg(2, m, 2, b + 150), seg(2, b + 150, 1.5, b), seg(0, b, 1.5, b)]
G['B'] = [seg(0, t, 0, m), seg(0, m, 0, b), seg(0, t, 1.5, t), seg(1.5, t, 2, t - 120), seg(2, t - 120, 2, m + 60),
          seg(2, m + 60, 1.6, m), seg(0, m, 1.6, m), seg(1.6, m, 2, m - 60), seg(2, m - 60, 2, b + 120),
          seg(2, b + 120, 1.5, b), seg(0, b, 1.5, b)]
G['V'] = [seg(0, t, 0, m), seg(0, m, 1, b), seg(2, t, 2, m), seg(2, m, 1, b)]

# Small letters on the lower-case height.
G.update({
    'a': [seg(0, xt, 2, xt), seg(2, xt, 2, xm), seg(2, xm, 2, b), seg(0, xm, 2, xm), seg(0, xm, 0, b), seg(0, b, 2, b)],
    'b': [seg(0, t, 0, xt), seg(0, xt, 0, b), seg(0, xt, 2, xt), seg(2, xt, 2, b), seg(0, b, 2, b)],
    'c': [seg(0, xt, 2, xt), seg(0, xt, 0, b), seg(0, b, 2, b)],
    'd': [seg(2, t, 2, xt), seg(2, xt, 2, b), seg(0, xt, 2, xt), seg(0, xt, 0, b), seg(0, b, 2, b)],
    'e': [seg(0, xt, 2, xt), seg(0, xt, 0, xm), seg(2, xt, 2, xm), seg(0, xm, 2, xm), seg(0, xm, 0, b), seg(0, b, 2, b)],
    'f': [seg(1, t, 2, t), seg(1, t, 1, xt), seg(1, xt, 1, b), seg(0, xt, 1, xt), seg(1, xt, 2, xt)],
    'g': [seg(0, xt, 2, xt), seg(0, xt, 0, xm), seg(0, xm, 2, xm), seg(2, xt, 2, xm), seg(2, xm, 2, d), seg(0, d, 2, d)],
    'h': [seg(0, t, 0, xt), seg(0, xt, 0, b), seg(0, xt, 2, xt), seg(2, xt, 2, b)],
    'i': [seg(1, xt, 1, b), dot(1, xt + 150)],
    'j': [seg(1.4, xt, 1.4, b), seg(1.4, b, 1.4, d), seg(0, d, 1.4, d), dot(1.4, xt + 150)],
    'k': [seg(0, t, 0, xt), seg(0, xt, 0, b), seg(0, xm, 2, xt), seg(0, xm, 2, b)],
    'l': [seg(1, t, 1, xt), seg(1, xt, 1, b), seg(1, b, 1.6, b)],
    'm': [seg(0, xt, 0, b), seg(0, xt, 1, xt), seg(1, xt, 2, xt), seg(1, xt, 1, b), seg(2, xt, 2, b)],
    'n': [seg(0, xt, 0, b), seg(0, xt, 2, xt), seg(2, xt, 2, b)],
    'o': [seg(0, xt, 2, xt), seg(0, xt, 0, b), seg(2, xt, 2, b), seg(0, b, 2, b)],
    'p': [seg(0, xt, 0, b), seg(0, b, 0, d), seg(0, xt, 2, xt), seg(2, xt, 2, b), seg(0, b, 2, b)],
    'q': [seg(2, xt, 2, b), seg(2, b, 2, d), seg(0, xt, 2, xt), seg(0, xt, 0, b), seg(0, b, 2, b)],
    'r': [seg(0, xt, 0, b), seg(0, xt, 2, xt), seg(2, xt, 2, xt - 110)],
    's': [seg(0, xt, 2, xt), seg(0, xt, 0, xm), seg(0, xm, 2, xm), seg(2, xm, 2, b), seg(0, b, 2, b)],
    't': [seg(1, xt + 180, 1, xt), seg(1, xt, 1, b), seg(0, xt, 1, xt), seg(1, xt, 2, xt), seg(1, b, 2, b)],
    'u': [seg(0, xt, 0, b), seg(0, b, 2, b), seg(2, xt, 2, b)],
    'v': [seg(0, xt, 1, b), seg(2, xt, 1, b)],
    'w': [seg(0, xt, 0, b), seg(0, b, 1, b), seg(1, b, 2, b), seg(1, xm, 1, b), seg(2, xt, 2, b)],
    'x': [seg(0, xt, 1, xm), seg(1, xm, 2, b), seg(2, xt, 1, xm), seg(1, xm, 0, b)],
    'y': [seg(0, xt, 0, xm), seg(0, xm, 2, xm), seg(2, xt, 2, xm), seg(2, xm, 2, b), seg(2, b, 2, d), seg(0, d, 2, d)],
    'z': [seg(0, xt, 2, xt), seg(2, xt, 0, b), seg(0, b, 2, b)],
})

# Punctuation and signs.
G.update({
    ' ': [],
    '!': [seg(1, t, 1, m), seg(1, m, 1, b + 170), dot(1, b)],
    '"': [seg(0.6, t, 0.6, t - 200), seg(1.4, t, 1.4, t - 200)],
    '#': [seg(0.7, t - 60, 0.7, m), seg(0.7, m, 0.7, b + 60), seg(1.3, t - 60, 1.3, m), seg(1.3, m, 1.3, b + 60),
          seg(0, m + 130, 2, m + 130), seg(0, m - 130, 2, m - 130)],
    '$': cells('a f g1 g2 c d') + [seg(1, t + 80, 1, t), seg(1, b, 1, b - 80)],
    '%': [seg(2, t, 0, b), dot(0.3, t - 60), dot(1.7, b + 60)],
    '&': [seg(0.3, t, 1.3, t), seg(0.3, t, 0.3, m), seg(1.3, t, 1.3, m), seg(0.3, m, 2, b), seg(0, m, 0, b),
          seg(0, b, 1.3, b), seg(1.3, b, 2, m - 80)],
    "'": [seg(1, t, 1, t - 200)],
    '(': [seg(1.6, t, 0.8, m), seg(0.8, m, 1.6, b)],
    ')': [seg(0.4, t, 1.2, m), seg(1.2, m, 0.4, b)],
    '*': [seg(0.4, m + 200, 1, m), seg(1.6, m + 200, 1, m), seg(1, m, 0.4, m - 200), seg(1, m, 1.6, m - 200),
          seg(1, m + 230, 1, m), seg(1, m, 1, m - 230)],
    '+': [seg(0.2, m, 1, m), seg(1, m, 1.8, m), seg(1, m + 250, 1, m), seg(1, m, 1, m - 250)],
    ',': [seg(1.1, b + 40, 0.7, b - 160)],
    '-': [seg(0.2, m, 1.8, m)],
    '.': [dot(1, b)],
    '/': [seg(2, t, 0, b)],
    ':': [dot(1, m + 170), dot(1, m - 170)],
    ';': [dot(1, m + 170), seg(1.1, m - 140, 0.7, m - 340)],
    '<': [seg(1.8, t - 80, 0.2, m), seg(0.2, m, 1.8, b + 80)],
    '=': [seg(0.2, m + 120, 1.8, m + 120), seg(0.2, m - 120, 1.8, m - 120)],
    '>': [seg(0.2, t - 80, 1.8, m), seg(1.8, m, 0.2, b + 80)],
    '?': [seg(0, t, 2, t), seg(2, t, 2, m), seg(1, m, 2, m), seg(1, m, 1, b + 170), dot(1, b)],
    '@': [seg(0, t, 2, t), seg(2, t, 2, m), seg(0, t, 0, m), seg(0, m, 0, b), seg(0, b, 2, b),
          seg(1, m, 2, m), seg(1, m, 1, b + 150), seg(1, b + 150, 2, b + 150)],
    '[': [seg(1.6, t, 0.6, t), seg(0.6, t, 0.6, m), seg(0.6, m, 0.6, b), seg(0.6, b, 1.6, b)],
    '\\': [seg(0, t, 2, b)],
    ']': [seg(0.4, t, 1.4, t), seg(1.4, t, 1.4, m), seg(1.4, m, 1.4, b), seg(0.4, b, 1.4, b)],
    '^': [seg(0.4, m + 120, 1, t), seg(1, t, 1.6, m + 120)],
    '_': [seg(0, -130, 2, -130)],
    '`': [seg(0.7, t + 40, 1.2, t - 140)],
    '{': [seg(1.6, t, 1, t), seg(1, t, 1, m), seg(0.4, m, 1, m), seg(1, m, 1, b), seg(1, b, 1.6, b)],
    '|': [seg(1, t + 60, 1, m), seg(1, m, 1, b - 60)],
    '}': [seg(0.4, t, 1, t), seg(1, t, 1, m), seg(1, m, 1.6, m), seg(1, m, 1, b), seg(0.4, b, 1, b)],
    '~': [seg(0.1, m - 40, 0.7, m + 70), seg(0.7, m + 70, 1.3, m - 70), seg(1.3, m - 70, 1.9, m + 40)],
})


def moved(strokes, dx=0.0, dy=0.0, scale=1.0, cx=0.0, cy=0.0):
    """The strokes scaled about (cx, cy) in font units, then moved by (dx, dy) units."""
    out = []
    for (x1, y1), (x2, y2) in strokes:
        out.append(((cx + (x1 - cx) * scale + dx, cy + (y1 - cy) * scale + dy),
                    (cx + (x2 - cx) * scale + dx, cy + (y2 - cy) * scale + dy)))
    return out


def turned(strokes):
    """Half a turn about the centre of a capital: ! into ¡, ? into ¿."""
    return [((W - x1, CAP - y1), (W - x2, CAP - y2)) for (x1, y1), (x2, y2) in strokes]


def small(ch, lift):
    """A figure or letter at half size, raised by `lift` units (superscripts, fractions)."""
    return moved(G[ch], dy=lift, scale=0.45, cx=W / 2, cy=0)


# Accents, drawn upwards from a base height y0.
def accent(kind, y0):
    a = {
        'grave': [seg(0.6, y0 + 160, 1.2, y0)],
        'acute': [seg(0.8, y0, 1.4, y0 + 160)],
        'circumflex': [seg(0.5, y0, 1, y0 + 150), seg(1, y0 + 150, 1.5, y0)],
        'tilde': [seg(0.3, y0 + 30, 0.8, y0 + 140), seg(0.8, y0 + 140, 1.2, y0 + 20), seg(1.2, y0 + 20, 1.7, y0 + 130)],
        'diaeresis': [dot(0.5, y0 + 70), dot(1.5, y0 + 70)],
        'ring': [seg(0.7, y0 + 150, 1.3, y0 + 150), seg(0.7, y0 + 150, 0.7, y0), seg(1.3, y0 + 150, 1.3, y0),
                 seg(0.7, y0, 1.3, y0)],
    }
    return a[kind]


CEDILLA = [seg(1, b, 1, -100), seg(1, -100, 0.5, -190)]

COMPOSED = {
    'À': ('A', 'grave'), 'Á': ('A', 'acute'), 'Â': ('A', 'circumflex'), 'Ã': ('A', 'tilde'), 'Ä': ('A', 'diaeresis'),
    'Å': ('A', 'ring'), 'È': ('E', 'grave'), 'É': ('E', 'acute'), 'Ê': ('E', 'circumflex'), 'Ë': ('E', 'diaeresis'),
    'Ì': ('I', 'grave'), 'Í': ('I', 'acute'), 'Î': ('I', 'circumflex'), 'Ï': ('I', 'diaeresis'), 'Ñ': ('N', 'tilde'),
    'Ò': ('O', 'grave'), 'Ó': ('O', 'acute'), 'Ô': ('O', 'circumflex'), 'Õ': ('O', 'tilde'), 'Ö': ('O', 'diaeresis'),
    'Ù': ('U', 'grave'), 'Ú': ('U', 'acute'), 'Û': ('U', 'circumflex'), 'Ü': ('U', 'diaeresis'), 'Ý': ('Y', 'acute'),
    'à': ('a', 'grave'), 'á': ('a', 'acute'), 'â': ('a', 'circumflex'), 'ã': ('a', 'tilde'), 'ä': ('a', 'diaeresis'),
    'å': ('a', 'ring'), 'è': ('e', 'grave'), 'é': ('e', 'acute'), 'ê': ('e', 'circumflex'), 'ë': ('e', 'diaeresis'),
    'ì': ('ı', 'grave'), 'í': ('ı', 'acute'), 'î': ('ı', 'circumflex'), 'ï': ('ı', 'diaeresis'), 'ñ': ('n', 'tilde'),
    'ò': ('o', 'grave'), 'ó': ('o', 'acute'), 'ô': ('o', 'circumflex'), 'õ': ('o', 'tilde'), 'ö': ('o', 'diaeresis'),
    'ù': ('u', 'grave'), 'ú': ('u', 'acute'), 'û': ('u', 'circumflex'), 'ü': ('u', 'diaeresis'), 'ý': ('y', 'acute'),
    'ÿ': ('y', 'diaeresis'),
}
G['ı'] = [seg(1, xt, 1, b)]  # dotless i, the base of the accented i

for ch, (base, kind) in COMPOSED.items():
    G[ch] = G[base] + accent(kind, ACCENT_CAP if base.isupper() else ACCENT_LOW)

G.update({
    '\u00a0': [],
    '¡': turned(G['!']),
    '¢': G['c'] + [seg(1, xt + 110, 1, xt), seg(1, b, 1, b - 110)],
    '£': [seg(0.6, t, 1.8, t), seg(0.6, t, 0.6, m), seg(0.6, m, 0.6, b), seg(0, m, 1.4, m), seg(0, b, 2, b)],
    '¤': [seg(0.6, m + 140, 1.4, m + 140), seg(0.6, m - 140, 1.4, m - 140), seg(0.6, m + 140, 0.6, m - 140),
          seg(1.4, m + 140, 1.4, m - 140), seg(0.1, m + 320, 0.5, m + 200), seg(1.9, m + 320, 1.5, m + 200),
          seg(0.1, m - 320, 0.5, m - 200), seg(1.9, m - 320, 1.5, m - 200)],
    '¥': cells('h j l') + [seg(0.3, m - 50, 1.7, m - 50), seg(0.3, m - 180, 1.7, m - 180)],
    '¦': [seg(1, t + 60, 1, m + 70), seg(1, m - 70, 1, b - 60)],
    '§': [seg(0.2, t, 1.8, t), seg(0.2, t, 0.2, m + 120), seg(0.2, m + 120, 1.8, m + 120), seg(1.8, m + 120, 1.8, m - 120),
          seg(0.2, m - 120, 1.8, m - 120), seg(0.2, m + 120, 0.2, m - 120), seg(1.8, m - 120, 1.8, b),
          seg(0.2, b, 1.8, b)],
    '¨': accent('diaeresis', ACCENT_CAP - 60),
    '©': cells('a b c d e f') + [seg(0.6, m + 150, 1.4, m + 150), seg(0.6, m + 150, 0.6, m - 150), seg(0.6, m - 150, 1.4, m - 150)],
    'ª': moved(G['a'], dy=CAP - 300, scale=0.5, cx=W / 2) + [seg(0.4, CAP - 360, 1.6, CAP - 360)],
    '«': moved(G['<'], dx=-W * 0.22, scale=0.5, cx=W / 2, cy=MID) + moved(G['<'], dx=W * 0.22, scale=0.5, cx=W / 2, cy=MID),
    '¬': [seg(0.2, m, 1.8, m), seg(1.8, m, 1.8, m - 180)],
    '\u00ad': G['-'],
    '®': cells('a b c d e f') + [seg(0.6, m - 170, 0.6, m + 170), seg(0.6, m + 170, 1.4, m + 170), seg(1.4, m + 170, 1.4, m),
                                 seg(0.6, m, 1.4, m), seg(1, m, 1.4, m - 170)],
    '¯': [seg(0.2, t + 110, 1.8, t + 110)],
    '°': moved(G['o'], dy=CAP - 260, scale=0.5, cx=W / 2),
    '±': [seg(0.2, m + 80, 1, m + 80), seg(1, m + 80, 1.8, m + 80), seg(1, m + 310, 1, m + 80), seg(1, m + 80, 1, m - 150),
          seg(0.2, b, 1.8, b)],
    '²': small('2', CAP - 320), '³': small('3', CAP - 320), '¹': small('1', CAP - 320),
    '´': [seg(0.8, t - 140, 1.3, t + 40)],
    'µ': [seg(0, xt, 0, b), seg(0, b, 0, d), seg(0, b, 2, b), seg(2, xt, 2, b)],
    '¶': [seg(0, t, 2, t), seg(0, t, 0, m), seg(0, m, 1, m), seg(1, t, 1, m), seg(1, m, 1, b), seg(2, t, 2, m), seg(2, m, 2, b)],
    '·': [dot(1, m)],
    '¸': CEDILLA,
    'º': moved(G['o'], dy=CAP - 300, scale=0.5, cx=W / 2) + [seg(0.4, CAP - 360, 1.6, CAP - 360)],
    '»': moved(G['>'], dx=-W * 0.22, scale=0.5, cx=W / 2, cy=MID) + moved(G['>'], dx=W * 0.22, scale=0.5, cx=W / 2, cy=MID),
    '¼': moved(G['1'], dx=-W * 0.28, dy=CAP * 0.55, scale=0.42, cx=W / 2) + [seg(2, t, 0, b)]
         + moved(G['4'], dx=W * 0.3, scale=0.42, cx=W / 2),
    '½': moved(G['1'], dx=-W * 0.28, dy=CAP * 0.55, scale=0.42, cx=W / 2) + [seg(2, t, 0, b)]
         + moved(G['2'], dx=W * 0.3, scale=0.42, cx=W / 2),
    '¾': moved(G['3'], dx=-W * 0.28, dy=CAP * 0.55, scale=0.42, cx=W / 2) + [seg(2, t, 0, b)]
         + moved(G['4'], dx=W * 0.3, scale=0.42, cx=W / 2),
    '¿': turned(G['?']),
    'Æ': [seg(0, t, 0, m), seg(0, m, 0, b), seg(0, t, 1, t), seg(1, t, 2, t), seg(0, m, 1, m), seg(1, m, 1.8, m),
          seg(1, t, 1, m), seg(1, m, 1, b), seg(1, b, 2, b)],
    'Ç': G['C'] + CEDILLA,
    'Ð': G['D'] + [seg(-0.35, m, 0.7, m)],
    '×': [seg(0.4, m + 230, 1, m), seg(1, m, 1.6, m - 230), seg(1.6, m + 230, 1, m), seg(1, m, 0.4, m - 230)],
    'Ø': G['O'] + [seg(1.7, t - 120, 0.3, b + 120)],
    'Þ': [seg(0, t, 0, m), seg(0, m, 0, b), seg(0, t - 150, 2, t - 150), seg(2, t - 150, 2, m - 150),
          seg(0, m - 150, 2, m - 150)],
    'ß': [seg(0, t, 0, m), seg(0, m, 0, b), seg(0, t, 1.7, t), seg(1.7, t, 1.7, m), seg(0.8, m, 2, m), seg(2, m, 2, b),
          seg(1, b, 2, b)],
    'æ': [seg(0, xt, 1, xt), seg(1, xt, 1, b), seg(0, xm, 1, xm), seg(0, xm, 0, b), seg(0, b, 1, b),
          seg(1, xt, 2, xt), seg(2, xt, 2, xm), seg(1, xm, 2, xm), seg(1, b, 2, b)],
    'ç': G['c'] + CEDILLA,
    'ð': G['o'] + [seg(0.9, xt + 260, 1.9, xt + 130), seg(2, xt + 230, 2, xt)],
    '÷': [seg(0.2, m, 1.8, m), dot(1, m + 200), dot(1, m - 200)],
    'ø': G['o'] + [seg(1.8, xt + 40, 0.2, b - 40)],
    'þ': [seg(0, t, 0, xt), seg(0, xt, 0, b), seg(0, b, 0, d), seg(0, xt, 2, xt), seg(2, xt, 2, b), seg(0, b, 2, b)],
})

NARROW_CHARS = set('.,:;!\'|¡·¦')
SLIM = 360  # advance of the letters built on one stem
SLIM_CHARS = set('ilıìíîï')


def contour(p1, p2):
    """A segment from p1 to p2: a bar with pointed ends, shortened by half a gap at each
    end; a dot when the points coincide."""
    (x1, y1), (x2, y2) = p1, p2
    h = T / 2
    if (x1, y1) == (x2, y2):
        return [(x1 - h, y1 - h), (x1 - h, y1 + h), (x1 + h, y1 + h), (x1 + h, y1 - h)]
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    nx, ny = -uy, ux
    inset = min(GAP / 2, length / 4)
    sx, sy = x1 + ux * inset, y1 + uy * inset
    ex, ey = x2 - ux * inset, y2 - uy * inset
    tip = min(h, (length - 2 * inset) / 2)
    return [
        (sx, sy),
        (sx + ux * tip + nx * h, sy + uy * tip + ny * h),
        (ex - ux * tip + nx * h, ey - uy * tip + ny * h),
        (ex, ey),
        (ex - ux * tip - nx * h, ey - uy * tip - ny * h),
        (sx + ux * tip - nx * h, sy + uy * tip - ny * h),
    ]


def draw(glyph, strokes, shift):
    pen = glyph.glyphPen()
    for p1, p2 in strokes:
        points = contour(p1, p2)
        # Clockwise outer contours, as TrueType wants them.
        area = sum(x1 * y2 - x2 * y1 for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]))
        if area > 0:
            points.reverse()
        pen.moveTo((round(points[0][0] + shift), round(points[0][1])))
        for x, y in points[1:]:
            pen.lineTo((round(x + shift), round(y)))
        pen.closePath()
    pen = None


def build(path):
    font = fontforge.font()
    font.encoding = 'UnicodeFull'
    font.em = 1000
    font.ascent = 800
    font.descent = 200
    font.familyname = 'Vantrel Digital'
    font.fontname = 'VantrelDigital-BoldItalic'
    font.fullname = 'Vantrel Digital Bold Italic'
    font.weight = 'Bold'
    font.italicangle = -SLANT
    font.copyright = 'Drawn for Vantrel by its own build script.'
    for name in ('os2_winascent', 'os2_typoascent', 'hhea_ascent'):
        setattr(font, name, ASCENT)
    font.os2_windescent = DESCENT
    font.os2_typodescent = -DESCENT
    font.hhea_descent = -DESCENT
    for name in ('os2_winascent_add', 'os2_windescent_add', 'os2_typoascent_add', 'os2_typodescent_add',
                 'hhea_ascent_add', 'hhea_descent_add'):
        setattr(font, name, False)
    font.os2_typolinegap = 0
    font.hhea_linegap = 0

    slant = psMat.skew(math.radians(SLANT))
    for ch, strokes in sorted(G.items()):
        glyph = font.createChar(ord(ch))
        if ch in NARROW_CHARS:
            advance = NARROW
        elif ch in SLIM_CHARS:
            advance = SLIM
        elif ch in ' \u00a0':
            advance = ADVANCE * 2 // 3
        else:
            advance = ADVANCE
        # Full-width glyphs keep their side bearings; the others stand centred.
        draw(glyph, strokes, SIDE if advance == ADVANCE else advance / 2 - W / 2)
        glyph.removeOverlap()
        glyph.transform(slant)
        glyph.width = advance
    font.selection.all()
    font.round()
    font.correctDirection()
    font.generate(path)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build(sys.argv[1])
