#!/usr/bin/env python3
"""Draws the application's icon for the hicolor theme from the logo of
res/drawpictures.py, at the sizes a desktop asks for.

Run once after changing the logo: python3 dist/drawicons.py
The scalable icon (icons/hicolor/scalable/apps/*.svg) is the same drawing
written as SVG by hand; keep the two alike.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'res'))
import drawpictures  # noqa: E402

ICON = 'com.vyr_security.VYRRecovery'


def main():
    for size in (48, 64, 128, 256):
        folder = os.path.join(HERE, 'icons', 'hicolor', '%dx%d' % (size, size), 'apps')
        os.makedirs(folder, exist_ok=True)
        drawpictures.png(os.path.join(folder, ICON + '.png'), size, size, drawpictures.recovery_logo(size))


if __name__ == '__main__':
    main()
