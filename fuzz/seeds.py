"""Writes starting inputs for the fuzz targets: small pictures with EXIF
blocks in both byte orders, and small archives of several kinds."""
import io
import os
import struct
import sys
import zipfile


def tiff(order):
    e = '<' if order == b'II' else '>'
    def entry(tag, fmt, count, value):
        return struct.pack(e + 'HHI', tag, fmt, count) + value
    data = bytearray()
    # Main directory at 8 (3 entries), EXIF at 8+2+36+4=50 (2 entries), GPS at 50+30=80 (4 entries).
    data_at = 80 + 2 + 4 * 12 + 4
    blobs = []
    def blob(raw):
        nonlocal data_at
        at = data_at
        blobs.append(raw)
        data_at += len(raw)
        return struct.pack(e + 'I', at)
    main = [entry(0x010F, 2, 10, blob(b'FuzzMaker\0')), entry(0x8769, 4, 1, struct.pack(e + 'I', 50)),
            entry(0x8825, 4, 1, struct.pack(e + 'I', 80))]
    exif = [entry(0x829A, 5, 1, blob(struct.pack(e + 'II', 1, 250))),
            entry(0xA002, 3, 1, struct.pack(e + 'HH', 640, 0))]
    gps = [entry(1, 2, 2, b'S\0\0\0'), entry(2, 5, 3, blob(struct.pack(e + '6I', 52, 1, 22, 1, 12, 1))),
           entry(5, 1, 1, b'\1\0\0\0'), entry(6, 5, 1, blob(struct.pack(e + 'II', 30, 1)))]
    out = order + struct.pack(e + 'HI', 42, 8)
    for d in (main, exif, gps):
        out += struct.pack(e + 'H', len(d)) + b''.join(d) + struct.pack(e + 'I', 0)
    return out + b''.join(blobs)


def jpeg(order):
    payload = b'Exif\0\0' + tiff(order)
    return b'\xff\xd8\xff\xe1' + struct.pack('>H', len(payload) + 2) + payload + b'\xff\xd9'


def archive(**kind):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, 'w') as z:
        if kind.get('stored'):
            z.writestr('s.txt', 'stored ' * 8, zipfile.ZIP_STORED)
        if kind.get('deflated'):
            z.writestr('d.txt', 'deflated text ' * 30, zipfile.ZIP_DEFLATED)
        if kind.get('empty'):
            z.writestr('e.txt', '', zipfile.ZIP_DEFLATED)
        if kind.get('comment'):
            z.comment = b'0123456789'
    return buffer.getvalue()


def main(out):
    exif_dir = os.path.join(out, 'exiffuzzer')
    zip_dir = os.path.join(out, 'zipfuzzer')
    os.makedirs(exif_dir, exist_ok=True)
    os.makedirs(zip_dir, exist_ok=True)
    for order in (b'II', b'MM'):
        with open(os.path.join(exif_dir, order.decode() + '.jpg'), 'wb') as f:
            f.write(jpeg(order))
    kinds = {'stored': dict(stored=True), 'deflated': dict(deflated=True),
             'mixed': dict(stored=True, deflated=True, comment=True), 'empty': dict(empty=True),
             'end': dict()}
    for name, kind in kinds.items():
        with open(os.path.join(zip_dir, name + '.zip'), 'wb') as f:
            f.write(archive(**kind))


if __name__ == '__main__':
    main(sys.argv[1])
