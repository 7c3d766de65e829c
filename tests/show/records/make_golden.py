#!/usr/bin/python3
"""Writes the golden record files of the show record tests, one "name hex" line
each, from the record layouts with Python's struct module: an encoder that
shares nothing with the program's own. Run it from anywhere:
    /usr/bin/python3 tests/show/records/make_golden.py > tests/data/show/golden-records.txt
"""
import struct

def text(s):
    return s.encode('utf-8') + b'\0'

def texts(*items):
    return b''.join(text(s) for s in items)

def pad(header, size):
    assert len(header) <= size
    return header + b'\0' * (size - len(header))

def cue(kind, channels, mask, levels, fades=(0, 0, 0, 0, 0), link=-1, stream=(0, 0, 0, 0),
        name='', effect='', rules=(), note='', stream_data=None):
    header = struct.pack('<cBB x 5f i 4x 3I B 16x B H', b'C', ord('1'), kind, *fades, link,
                         stream[0], stream[1], stream[2], stream[3], len(rules), channels)
    assert len(header) == 64
    body = header + mask + (b'' if kind == 1 else levels) + texts(name, effect, *rules, note)
    if kind == 1:
        body = pad(body, 4096) + stream_data
    return body

def timer(timer_type=0, off_type=0, enabled=1, day_type=0, repeat=0, time=0, off_time=0,
          day1=(0, 0, 0, 0, 0), day2=(0, 0, 0, 0, 0), actions=((255, 0, 0, 0, None, 0, 0.0, 0.0),
                                                               (0, 0, 0, 0, None, 0, 0.0, 0.0)),
          name='', operands=('', ''), schedule=None, note=''):
    days = '>' if day_type == 2 else '<'
    header = struct.pack('<cBBBBBhii', b'T', ord('2'), timer_type, off_type, enabled, day_type, repeat,
                         time, off_time)
    for dotw, weeks, months, mdays, year in (day1, day2):
        header += struct.pack('<Bb', dotw, weeks) + struct.pack(days + 'HII', months, mdays, year) + b'\0' * 4
    for fn, target, options, playback, number, value, up, down in actions:
        word = -2147483648 if number is None else number
        header += struct.pack('<BBBBiiff', fn, target, options, playback, word, value, up, down) + b'\0' * 12
    assert len(header) == 112
    body = header + texts(name, *operands)
    if repeat == -1:
        body += b''.join(struct.pack('<h', s) for s in schedule) + b'\xff\xff'
    return body + text(note)

UNSET = struct.pack('<I', 0xFF000000)

def trigger(fn=255, target=0, number=0, colors=None, value=0, up=0.0, down=0.0, hold=0, options=0,
            playback=0, mode=0, name='', operand='', zone='', keycap='', note='', rules=()):
    colors = colors or [0xFF000000] * 9
    header = struct.pack('<cBBBiIi8Iff2xBBBBBB', b'T', ord('2'), fn, target,
                         -2147483648 if number is None else number, colors[8], value, *colors[:8],
                         up, down, hold, options, playback, mode, 3 if zone else 1, len(rules))
    assert len(header) == 64
    return header + texts(name, operand, zone, keycap, note, *rules) + b'\0' * 4

def small(tag, size, fields=b''):
    return pad(tag.encode() + b'1' + fields, size)

cases = {}
cases['cue-new'] = cue(0, 2048, b'\0' * 256, b'\0' * 2048)
cases['cue-levels'] = cue(0, 16, bytes([0x80, 0x01]), bytes(range(200, 216)),
                          fades=(1.5, 0.25, 2.0, 0.0, 10.0), link=250, name='Intro', effect='{"fx":1}',
                          rules=('W:a', 'W:b', 'W:c'), note='Nöte')
cases['cue-stream'] = cue(1, 8, b'\xff', b'', stream=(4000, 12, 3990, 1), name='Rec',
                          stream_data=bytes((i * 7) & 0xFF for i in range(100)))
cases['cue-preset'] = cue(2, 8, b'\x81', bytes([255, 0, 0, 0, 0, 0, 0, 17]), link=-1, name='Warm')
zone_mask = bytearray(2048)
zone_mask[0] = 0x80
zone_mask[1] = 0x80
cases['zone'] = pad(b'Z1' + bytes([3]), 32) + bytes(zone_mask) + b'\0' * 4
cases['timer-new'] = timer()
cases['timer-days'] = timer(timer_type=2, off_type=2, day_type=2, repeat=-1, time=-900, off_time=3600,
                            day1=(0xA8, -1, 0x8000, 0xFFFFFFFE, 0x40000000),
                            actions=((1, 3, 3, 2, 150, 255, 1.5, 2.5), (51, 0, 0, 0, None, 0, 0.0, 0.0)),
                            name='Dusk', operands=('', 'GO 1'), schedule=(0, 900, 1800, 2700), note='n')
cases['timer-dates'] = timer(timer_type=1, day_type=1, time=90, day1=(254, 0, 2, 14, 124),
                             day2=(0, 0, 0xFFFF, 30, 0xFFFFFFFF))
cases['trigger-new'] = trigger()
cases['trigger-full'] = trigger(fn=1, target=2, number=12, value=-1, up=0.5, down=1.0, hold=3, options=0xC2,
                                playback=1, mode=2,
                                colors=[0x000000FF, 0x0000FF00, 0x00FF0000, 0x80FFFFFF, 0x00010203,
                                        0x00000000, 0x00102030, 0xFF000000, 0x00ABCDEF],
                                name='Go', zone='Stage', keycap='K|1', note='x', rules=('W:1', 'W:2'))
cases['trigger-script'] = trigger(fn=51, number=None, name='Say', operand='PRINT "hi"')
cases['page'] = pad(b'G1' + b'\0' * 6 + b'1234', 30) + bytes([2, 2]) + texts('Main', 'W:x', 'W:y', 'Lobby')
cases['output'] = small('O', 32) + text('Lamp')
cases['port'] = pad(b'P1' + struct.pack('<I', 250000) + bytes([0, 9, 0, 3, 3]), 32) + text('COM3')
cases['macro'] = small('M', 16, bytes([1, 0])) + texts('Boot', 'GO 1\nGO 2', 'note')
cases['macro-disabled'] = small('M', 16, bytes([0, 1])) + texts('', '', '')
cases['script'] = small('S', 16, bytes([1])) + texts('s', 'PRINT 1')
cases['rule'] = small('R', 32) + texts('', 'W:\x1d\x1dT:', '')
cases['group'] = pad(b'G1' + struct.pack('<HB', 4, 1), 16) + bytes([0x92, 0x00, 0x0F, 0xC0]) + texts('Front', '')
cases['dmxtrig-range'] = pad(b'D1' + struct.pack('<BxHHH', 0, 511, 50, 200), 15) + bytes([2]) \
    + texts('In', 'W:1', 'W:2', 'n')
cases['dmxtrig-sub'] = pad(b'D1' + struct.pack('<BxHHHB', 1, 3, 2, 0, 1), 16) + texts('Sub', '')
cases['dmxtrig-change'] = pad(b'D1' + struct.pack('<BxHH', 2, 0, 1500), 16) + texts('Chg', 'GO 3', '')
cases['midi'] = small('I', 16, bytes([0x80, 2, 12, 5, 9])) + texts('Prog', 'GO', '')
cases['serial'] = small('E', 16, bytes([0, 2])) + texts('', 'GO', '', '')
cases['timecode'] = small('L', 16) + texts('A', '', '')

for name, data in cases.items():
    print(name, data.hex())
