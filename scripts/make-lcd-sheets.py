#!/usr/bin/python3
# Writes the LCD glyph sheets into resources/pictures: 32 cells a row, codes 0
# to 127 (a code past the sheet draws a blank cell). Glyphs are 5 x 7 columns
# (bit 0 the top row) in a 5 x 8 cell; the 10 x 16 and 15 x 24 sheets are the
# same glyphs doubled and tripled. Light sheets carry dark ink, the _Dark twins
# light ink, both on a transparent ground.
import os, struct, sys, zlib

GLYPHS = {
    23: '2055545578', 24: '2054555478', 27: '24547C5458',
    32: '0000000000', 33: '00005F0000', 34: '0007000700', 35: '147F147F14',
    36: '242A7F2A12', 37: '2313086462', 38: '3649552250', 39: '0005030000',
    40: '001C224100', 41: '0041221C00', 42: '082A1C2A08', 43: '08083E0808',
    44: '0050300000', 45: '0808080808', 46: '0060600000', 47: '2010080402',
    48: '3E5149453E', 49: '00427F4000', 50: '4261514946', 51: '2141454B31',
    52: '1814127F10', 53: '2745454539', 54: '3C4A494930', 55: '0171090503',
    56: '3649494936', 57: '064949291E', 58: '0036360000', 59: '0056360000',
    60: '0814224100', 61: '1414141414', 62: '0041221408', 63: '0201510906',
    64: '324979413E', 65: '7E1111117E', 66: '7F49494936', 67: '3E41414122',
    68: '7F4141221C', 69: '7F49494941', 70: '7F09090101', 71: '3E41415132',
    72: '7F0808087F', 73: '00417F4100', 74: '2040413F01', 75: '7F08142241',
    76: '7F40404040', 77: '7F0204027F', 78: '7F0408107F', 79: '3E4141413E',
    80: '7F09090906', 81: '3E4151215E', 82: '7F09192946', 83: '4649494931',
    84: '01017F0101', 85: '3F4040403F', 86: '1F2040201F', 87: '7F2018207F',
    88: '6314081463', 89: '0304780403', 90: '6151494543', 91: '00007F4141',
    92: '0204081020', 93: '41417F0000', 94: '0402010204', 95: '4040404040',
    96: '0001020400', 97: '2054545478', 98: '7F48444438', 99: '3844444420',
    100: '384444487F', 101: '3854545418', 102: '087E090102', 103: '081454543C',
    104: '7F08040478', 105: '00447D4000', 106: '2040443D00', 107: '007F102844',
    108: '00417F4000', 109: '7C04180478', 110: '7C08040478', 111: '3844444438',
    112: '7C14141408', 113: '081414187C', 114: '7C08040408', 115: '4854545420',
    116: '043F444020', 117: '3C4040207C', 118: '1C2040201C', 119: '3C4030403C',
    120: '4428102844', 121: '0C5050503C', 122: '4464544C44', 123: '0008364100',
    124: '00007F0000', 125: '0041360800', 126: '0804081008', 127: '7F7F7F7F7F',
}
LIGHT_INK = (24, 30, 36, 255)
DARK_INK = (222, 236, 244, 255)


def png(path, width, height, pixels):
    raw = b''.join(b'\0' + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def sheet(scale, ink):
    cw, ch = 5 * scale, 8 * scale
    width, height = 32 * cw, 4 * ch
    pixels = bytearray(width * height * 4)
    for code, hexcols in GLYPHS.items():
        cols = bytes.fromhex(hexcols)
        ox, oy = (code % 32) * cw, (code // 32) * ch
        for cx, bits in enumerate(cols):
            for cy in range(7):
                if bits >> cy & 1:
                    for dy in range(scale):
                        for dx in range(scale):
                            i = ((oy + cy * scale + dy) * width + ox + cx * scale + dx) * 4
                            pixels[i:i + 4] = bytes(ink)
    return width, height, pixels


out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'resources', 'pictures')
for scale in (1, 2, 3):
    name = f'LCD_{5 * scale}x{8 * scale}'
    png(os.path.join(out, name + '.png'), *sheet(scale, LIGHT_INK))
    png(os.path.join(out, name + '_Dark.png'), *sheet(scale, DARK_INK))
