#!/usr/bin/python3
# Draws the 107 built-in keycap icons and writes them as the C string lines
# of src/pickers/keycaps/MVIconLibrary.cpp's table:
#     scripts/keycap_icons.py /tmp/icons.inc   (then paste into kIcons)
# Each icon is one 64 x 64 path filled by the nonzero rule; holes are
# sub-paths wound the other way, and holes never overlap one another.
import math
# Shapes are (points, solid) or ('circle', cx, cy, r, solid); a solid runs
# clockwise on screen, a hole the other way, so the nonzero rule cuts holes.
def area(p):
    return sum(p[i][0]*p[(i+1)%len(p)][1]-p[(i+1)%len(p)][0]*p[i][1] for i in range(len(p)))/2
def orient(p, solid):
    cw = area(p) > 0
    return p if cw == solid else p[::-1]
def fmt(v):
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s
def path(shapes):
    out = []
    for s in shapes:
        if s[0] == 'circle':
            _, cx, cy, r, solid = s
            sw = 1 if solid else 0
            out.append('M%s %sA%s %s 0 1 %d %s %sA%s %s 0 1 %d %s %sZ' % (fmt(cx-r), fmt(cy), fmt(r), fmt(r), sw, fmt(cx+r), fmt(cy), fmt(r), fmt(r), sw, fmt(cx-r), fmt(cy)))
        else:
            p, solid = s
            p = orient(p, solid)
            out.append('M' + 'L'.join('%s %s' % (fmt(x), fmt(y)) for x, y in p) + 'Z')
    return ''.join(out)
def C(cx, cy, r, solid=True): return ('circle', cx, cy, r, solid)
def P(pts, solid=True): return (list(pts), solid)
def rect(x, y, w, h, solid=True): return P([(x,y),(x+w,y),(x+w,y+h),(x,y+h)], solid)
def arcpts(cx, cy, r, a0, a1, n=24, ry=None):
    ry = r if ry is None else ry
    return [(cx + r*math.cos(math.radians(a0+(a1-a0)*i/n)), cy + ry*math.sin(math.radians(a0+(a1-a0)*i/n))) for i in range(n+1)]
def band(cx, cy, r1, r2, a0, a1, solid=True):
    return P(arcpts(cx, cy, r2, a0, a1) + arcpts(cx, cy, r1, a1, a0), solid)
def ellipse(cx, cy, rx, ry, solid=True): return P(arcpts(cx, cy, rx, 0, 360, 40, ry)[:-1], solid)
def xf(pts, cx=32, cy=32, s=1.0, rot=0, sx=1):
    c, si = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return [(cx + s*(sx*x*c - y*si), cy + s*(sx*x*si + y*c)) for x, y in pts]
def rrect(x, y, w, h, r, solid=True):
    pts = arcpts(x+w-r, y+r, r, -90, 0, 6) + arcpts(x+w-r, y+h-r, r, 0, 90, 6) + arcpts(x+r, y+h-r, r, 90, 180, 6) + arcpts(x+r, y+r, r, 180, 270, 6)
    return P(pts, solid)
# Unit symbols on -1..1.
ARROW = [(-0.85,-0.2),(0.1,-0.2),(0.1,-0.6),(0.85,0),(0.1,0.6),(0.1,0.2),(-0.85,0.2)]
CHEV = [(-0.35,-0.8),(0.0,-0.8),(0.6,0),(0.0,0.8),(-0.35,0.8),(0.25,0)]
PLUS = [(-0.2,-0.8),(0.2,-0.8),(0.2,-0.2),(0.8,-0.2),(0.8,0.2),(0.2,0.2),(0.2,0.8),(-0.2,0.8),(-0.2,0.2),(-0.8,0.2),(-0.8,-0.2),(-0.2,-0.2)]
MINUS = [(-0.8,-0.2),(0.8,-0.2),(0.8,0.2),(-0.8,0.2)]
TRI = [(-0.55,-0.8),(0.85,0),(-0.55,0.8)]
def sym(name, cx, cy, s, solid):
    m = lambda pts, rot=0: P(xf(pts, cx, cy, s, rot), solid)
    if name in ('right','up','left','down'):
        return [m(ARROW, {'right':0,'down':90,'left':180,'up':270}[name])]
    if name.startswith('chev'):
        return [m(CHEV, {'chevright':0,'chevdown':90,'chevleft':180,'chevup':270}[name])]
    if name == 'plus': return [m(PLUS)]
    if name == 'minus': return [m(MINUS)]
    if name == 'x': return [m(PLUS, 45)]
    if name == 'play': return [m(TRI)]
    if name == 'info': return [C(cx, cy-0.55*s, 0.17*s, solid), m([(-0.16,-0.25),(0.16,-0.25),(0.16,0.8),(-0.16,0.8)])]
    if name == 'excl': return [m([(-0.17,-0.85),(0.17,-0.85),(0.12,0.35),(-0.12,0.35)]), C(cx, cy+0.65*s, 0.17*s, solid)]
    if name == 'question':
        hook = arcpts(0, -0.3, 0.5, 160, 405, 20) + [(0.17, 0.3)] + arcpts(0, -0.3, 0.18, 405, 160, 20)
        hook = hook[:21] + [(0.17,0.05),(0.17,0.4),(-0.17,0.4),(-0.17,-0.1),(0.15,-0.22)] + arcpts(0, -0.3, 0.2, 380, 160, 16)
        return [m(hook), C(cx, cy+0.68*s, 0.17*s, solid)]
    if name == 'dot': return [C(cx, cy, 0.45*s, solid)]
    if name == 'slash': return [m([(-0.15,-1.0),(0.15,-1.0),(0.15,1.0),(-0.15,1.0)], 45)]
    if name == 'clock': return [m([(-0.1,-0.75),(0.1,-0.75),(0.1,-0.1),(0.55,-0.1),(0.55,0.1),(-0.1,0.1)])]
    raise ValueError(name)
def disc_with(name): return [C(32,32,30)] + sym(name, 32, 32, 17, False)
def ring_with(name): return [C(32,32,30), C(32,32,24,False)] + sym(name, 32, 32, 14, True)
def user(cx, cy, s, solid=True):
    return [C(cx, cy-0.45*s, 0.42*s, solid), P(arcpts(cx, cy+0.95*s, 0.85*s, 180, 360, 16), solid)]
def curved(sx=1, double=False):
    body = arcpts(40, 52, 30, 180, 270, 16) + [(40, 16), (40, 30)] + arcpts(40, 52, 16, 270, 180, 16)
    pts = xf([(x-32, y-32) for x, y in body], sx=sx)
    head = xf([(x-32, y-32) for x, y in [(38,6),(60,25),(38,44)]], sx=sx)
    shapes = [P(pts), P(head)]
    if double:
        shapes.append(P(xf([(x-32, y-32) for x, y in [(46,6),(64,25),(46,44),(50,25)]], sx=sx)))
    return shapes
def circ_arrow(sx=1, a0=-60, a1=220):
    pts = xf([(x-32, y-32) for x, y in band(32, 32, 17, 27, a0, a1)[0]], sx=sx)
    end = math.radians(a0)
    hx, hy = 32+22*math.cos(end), 32+22*math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)
    head = [(hx+11*math.cos(end), hy+11*math.sin(end)), (hx-11*math.cos(end), hy-11*math.sin(end)), (hx-12*tx, hy-12*ty)]
    head = xf([(x-32, y-32) for x, y in head], sx=sx)
    return [P(pts), P(head)]
def octagon(r, solid=True, rot=22.5): return P(arcpts(32, 32, r, rot, rot+360, 8)[:-1], solid)
def letters_stop():
    hole = lambda x, y, w, h: rect(x, y, w, h, False)
    S = [hole(9,25,9,3), hole(9,28,3,3), hole(9,31,9,3), hole(15,34,3,3), hole(9,37,9,3)]
    T = [hole(20,25,10,3), hole(23.5,28,3,12)]
    O = [hole(32,25,9,3), hole(32,28,3,9), hole(38,28,3,9), hole(32,37,9,3)]
    Pp = [hole(43,25,9,3), hole(43,28,3,12), hole(49,28,3,3), hole(46,31,6,3)]
    return S + T + O + Pp
def face(kind):
    shapes = [C(32,32,30), C(22,24,4.5,False), C(42,24,4.5,False)]
    if kind == 'smile': shapes.append(band(32, 34, 11, 16, 20, 160, False))
    elif kind == 'frown': shapes.append(band(32, 54, 11, 16, 200, 340, False))
    else: shapes.append(rect(19, 42, 26, 5, False))
    return shapes
def star(cx, cy, r1, r2):
    return P([(cx + (r1 if i % 2 == 0 else r2)*math.cos(math.radians(-90+36*i)), cy + (r1 if i % 2 == 0 else r2)*math.sin(math.radians(-90+36*i))) for i in range(10)])
def gear():
    pts = []
    for i in range(8):
        a = 45*i
        for da, r in ((-14, 23), (-9, 30), (9, 30), (14, 23)):
            pts.append((32+r*math.cos(math.radians(a+da)), 32+r*math.sin(math.radians(a+da))))
    return [P(pts), C(32,32,9,False)]
def lock(open_):
    sh = band(32 + (10 if open_ else 0), 27 - (6 if open_ else 0), 10, 16, 180, 360)
    legs = [rect(16 + (10 if open_ else 0), 27 - (6 if open_ else 0), 6, 6 + (6 if open_ else 0)), rect(42 + (10 if open_ else 0), 21 if open_ else 27, 6, 8 if open_ else 6)]
    body = [rrect(10, 30, 44, 30, 4), C(32, 42, 4.5, False), rect(30, 44, 4, 9, False)]
    if open_:
        return body + [band(42, 22, 10, 16, 180, 360), rect(26, 22, 6, 8), rect(52, 22, 6, 8)]
    return body + [sh, rect(16, 27, 6, 3), rect(42, 27, 6, 3)]
def bracket(x, facing_right):
    if facing_right:
        return P([(x,6),(x+22,6),(x+22,58),(x,58),(x,51),(x+15,51),(x+15,13),(x,13)])
    return P([(x+22,6),(x,6),(x,58),(x+22,58),(x+22,51),(x+7,51),(x+7,13),(x+22,13)])
def transport(parts):
    shapes = []
    for kind, x0, w in parts:
        if kind == 'bar': shapes.append(rect(x0, 14, w, 36))
        elif kind == 'r': shapes.append(P([(x0,14),(x0+w,32),(x0,50)]))
        elif kind == 'l': shapes.append(P([(x0+w,14),(x0,32),(x0+w,50)]))
    return shapes
ICONS = [
 ('Home', [P([(32,4),(62,30),(54,30),(54,60),(10,60),(10,30),(2,30)]), rect(26,40,12,20,False)]),
 ('Settings', gear()),
 ('Question', sym('question', 32, 30, 30, True)),
 ('Lock', lock(False)),
 ('Unlock', lock(True)),
 ('Power', [band(32,34,20,27,-55,235), rect(28,3,8,30)]),
 ('Arrow Right', sym('right',32,32,34,True)), ('Arrow Up', sym('up',32,32,34,True)),
 ('Arrow Left', sym('left',32,32,34,True)), ('Arrow Down', sym('down',32,32,34,True)),
 ('Login', [bracket(40, True)] + [P(xf(ARROW, 27, 32, 24))]),
 ('Logout', [bracket(2, False)] + [P(xf(ARROW, 38, 32, 24))]),
 ('User', user(32, 28, 28)),
 ('Group', user(16, 30, 15) + user(48, 30, 15) + user(32, 34, 21)),
 ('Forward', curved(1)), ('Back', curved(-1)), ('Double Forward', curved(1, True)), ('Double Back', curved(-1, True)),
 ('Bullet', [C(32,32,30)]),
] + [('Bullet ' + n, disc_with(s)) for n, s in [('Right','right'),('Up','up'),('Left','left'),('Down','down'),
      ('Chevron Right','chevright'),('Chevron Up','chevup'),('Chevron Left','chevleft'),('Chevron Down','chevdown'),
      ('Plus','plus'),('Minus','minus'),('Info','info'),('Question','question'),('Exclamation','excl'),('Close','x'),('Play','play')]] + [
 ('Refresh', circ_arrow(-1)), ('Undo', circ_arrow(1)),
 ('Sync', [band(32,32,17,26,200,340), P([(54,20),(62,38),(44,34)]), band(32,32,17,26,20,160), P([(10,44),(2,26),(20,30)])]),
 ('Swap', [P(xf(ARROW, 32, 22, 28)), P(xf(ARROW, 32, 44, 28, 180))]),
 ('Rewind', transport([('bar',4,6),('l',10,24),('l',34,24)])),
 ('Reverse', transport([('l',6,26),('l',32,26)])),
 ('Step Backwards', transport([('bar',12,8),('l',20,32)])),
 ('Stop', [rect(12,12,40,40)]),
 ('Pause', [rect(14,10,13,44), rect(37,10,13,44)]),
 ('Play', [P([(14,8),(56,32),(14,56)])]),
 ('Record', [C(32,32,24)]),
 ('Step Forward', transport([('r',12,32),('bar',44,8)])),
 ('Forward', transport([('r',6,26),('r',32,26)])),
 ('Fast Forward', transport([('r',6,24),('r',30,24),('bar',54,6)])),
 ('Hexagon', [octagon(31)]),
 ('Stop Sign', [octagon(31)] + letters_stop()),
 ('Warning', [P([(32,3),(62,58),(2,58)])] + sym('excl', 32, 38, 17, False)),
 ('Pencil', [P(xf([(-26,-7),(18,-7),(28,0),(18,7),(-26,7)], 32, 32, 1, -45))]),
 ('Trash', [rect(8,10,48,6), rect(24,4,16,6), P([(12,18),(52,18),(48,60),(16,60)]), rect(22,24,4,30,False), rect(30,24,4,30,False), rect(38,24,4,30,False)]),
 ('Search', [C(26,26,22), C(26,26,14,False), P(xf([(-4,0),(4,0),(4,26),(-4,26)], 41, 41, 1, -45))]),
 ('Key', [C(18,32,15), C(14,32,6,False), rect(30,28,32,8), rect(48,36,6,10), rect(56,36,6,14)]),
 ('Link', [P(xf([(-28,-11),(4,-11),(4,11),(-28,11)], 32, 32, 1, -45)), P(xf([(-21,-4.5),(-3,-4.5),(-3,4.5),(-21,4.5)], 32, 32, 1, -45), False),
           P(xf([(-4,-11),(28,-11),(28,11),(-4,11)], 32, 32, 1, -45)), P(xf([(3,-4.5),(21,-4.5),(21,4.5),(3,4.5)], 32, 32, 1, -45), False)]),
 ('Eye', [P(arcpts(32, 58, 40, 220, 320, 16) + arcpts(32, 6, 40, 40, 140, 16)), C(32,32,13,False), C(32,32,7)]),
 ('Marker', [P(arcpts(32, 24, 20, 150, 390, 24) + [(32, 62)]), C(32,24,8,False)]),
 ('Push Pin', [rect(18,4,28,8), P([(22,12),(42,12),(48,38),(16,38)]), P([(29,38),(35,38),(32,62)])]),
 ('Tag', [P([(4,14),(44,14),(62,32),(44,50),(4,50)]), C(44,32,5,False)]),
 ('Heart', [C(20,22,15), C(44,22,15), P([(5.5,26),(58.5,26),(32,58)])]),
 ('Paper Clip', [P(arcpts(32,16,12,180,360,12) + arcpts(32,46,12,0,180,12)), P(arcpts(32,16,6,180,360,12) + arcpts(32,46,6,0,180,12), False)]),
 ('Sun', [C(32,32,14)] + [P(xf([(-3,-30),(3,-30),(3,-20),(-3,-20)], 32, 32, 1, 45*i)) for i in range(8)]),
 ('Moon', [P(arcpts(32,32,28,60,300,30) + arcpts(44,28,22,250,110,30))]),
 ('Cloud', [C(22,38,14), C(36,28,17), C(48,40,12), rect(8,40,50,12)]),
 ('Lightning Bolt', [P([(38,2),(12,36),(30,36),(22,62),(52,24),(34,24)])]),
 ('Umbrella', [P(arcpts(32,32,29,180,360,24)), rect(29,32,6,20), band(24,52,2,8,0,180)]),
 ('Drop', [P([(32,2)] + arcpts(32,40,20,-30,210,24))]),
 ('Star', [star(32,33,31,13)]),
 ('Earth', [C(32,32,30), C(32,32,25,False), ellipse(32,32,12,27), ellipse(32,32,7,22,False), rect(6,29,52,6), rect(10,16,44,4), rect(10,44,44,4)]),
 ('Site Map', [rect(24,4,16,14), rect(30,18,4,10), rect(8,26,48,4), rect(8,30,4,10), rect(30,30,4,10), rect(52,30,4,10), rect(2,40,16,14), rect(24,40,16,14), rect(46,40,16,14)]),
 ('Camera', [rrect(4,16,56,40,5), rect(20,9,24,8), C(32,36,14,False), C(32,36,8)]),
 ('Picture', [rect(4,8,56,48), rect(9,13,46,38,False), P([(12,46),(28,24),(38,38),(44,32),(52,46)]), C(44,22,5)]),
 ('Music Note', [ellipse(17,50,10,7), ellipse(47,44,10,7), rect(23,10,5,40), rect(53,6,5,38), P([(23,10),(58,4),(58,12),(23,18)])]),
 ('Film', [rect(6,4,52,56)] + [rect(10,8+10*i,6,6,False) for i in range(5)] + [rect(48,8+10*i,6,6,False) for i in range(5)] + [rect(20,8,24,48,False)]),
 ('Ticket', [P([(4,14),(60,14)] + arcpts(60,32,7,270,90,10) + [(60,50),(4,50)] + arcpts(4,32,7,90,-90,10)), rect(40,18,3,28,False)]),
 ('Microphone', [rrect(22,2,20,36,10), band(32,28,14,19,0,180), rect(29,47,6,9), rect(18,56,28,5)]),
 ('Trophy', [P([(16,4),(48,4),(46,26)] + arcpts(32,26,14,0,180,12) + [(18,26)]), band(16,18,5,10,90,270), band(48,18,5,10,-90,90), rect(29,39,6,12), rect(18,51,28,8)]),
 ('Plane', [P([(32,2),(36,8),(36,24),(62,38),(62,44),(36,36),(36,50),(44,56),(44,60),(32,57),(20,60),(20,56),(28,50),(28,36),(2,44),(2,38),(28,24),(28,8)])]),
 ('Rocket', [P([(32,2),(42,16),(42,44),(22,44),(22,16)]), P([(22,30),(12,46),(22,44)]), P([(42,30),(52,46),(42,44)]), P([(26,46),(38,46),(32,62)]), C(32,22,5,False)]),
 ('X', [P(xf(PLUS, 32, 32, 36, 45))]),
 ('Move', [P(xf([(-1,0),(-0.65,-0.3),(-0.65,-0.1),(-0.1,-0.1),(-0.1,-0.65),(-0.3,-0.65),(0,-1),(0.3,-0.65),(0.1,-0.65),(0.1,-0.1),(0.65,-0.1),(0.65,-0.3),(1,0),(0.65,0.3),(0.65,0.1),(0.1,0.1),(0.1,0.65),(0.3,0.65),(0,1),(-0.3,0.65),(-0.1,0.65),(-0.1,0.1),(-0.65,0.1),(-0.65,0.3)], 32, 32, 30))]),
 ('Hand', [rrect(14,28,36,32,8), rect(14,14,7,20), rect(23,8,7,24), rect(32,8,7,24), rect(41,12,7,22), P([(50,44),(60,30),(64,34),(54,54)]), C(17.5,14,3.5), C(26.5,8,3.5), C(35.5,8,3.5), C(44.5,12,3.5)]),
 ('Comment', [rrect(2,6,60,40,8), P([(14,44),(28,44),(12,60)])]),
 ('Face Smile', face('smile')), ('Face Neutral', face('neutral')), ('Face Frown', face('frown')),
 ('Circle', [C(32,32,30), C(32,32,24,False)]),
] + [('Circle ' + n, ring_with(s)) for n, s in [('Right','right'),('Up','up'),('Left','left'),('Down','down'),('Close','x'),('Play','play'),('Dot','dot'),('Slash','slash'),('Clock','clock')]] + [
 ('Caret Right', [P([(18,6),(50,32),(18,58)])]), ('Caret Up', [P([(6,46),(32,14),(58,46)])]),
 ('Caret Left', [P([(46,6),(14,32),(46,58)])]), ('Caret Down', [P([(6,18),(32,50),(58,18)])]),
 ('Caret Horizontal', [P([(28,10),(2,32),(28,54)]), P([(36,10),(62,32),(36,54)])]),
 ('Caret Vertical', [P([(10,28),(32,2),(54,28)]), P([(10,36),(32,62),(54,36)])]),
 ('Chevron Right', sym('chevright',32,32,36,True)), ('Chevron Up', sym('chevup',32,32,36,True)),
 ('Chevron Left', sym('chevleft',32,32,36,True)), ('Chevron Down', sym('chevdown',32,32,36,True)),
]
assert len(ICONS) == 107, len(ICONS)
def svg(shapes):
    d = path(shapes)
    return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><path d="%s"/></svg>' % d
names = [n for n, _ in ICONS]
import sys
with open(sys.argv[1], 'w') as f:
    for i, (n, s) in enumerate(ICONS):
        if n == 'Hand':
            # The fingertips as circles of their own.
            body = [x for x in s if x[0] != 'circle']
            tips = [x for x in s if x[0] == 'circle']
            text = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><path d="%s"/>%s</svg>' % (path(body), ''.join('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(t[1]), fmt(t[2]), fmt(t[3])) for t in tips))
        else:
            text = svg(s)
        f.write('    // %d %s\n    "%s",\n' % (i + 1, n, text.replace('"', '\\"')))
print(len(names), 'icons')
