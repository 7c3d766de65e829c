// The station layout page's own decisions as tables of cases, run in the
// program's page; the value is the list of failures as JSON text.
(function () {
  'use strict';
  var M = window.StationModel;
  var failures = [];
  function same(name, actual, expected) {
    var a = JSON.stringify(actual);
    var e = JSON.stringify(expected);
    if (a !== e)
      failures.push(name + ': ' + a + ' but expected ' + e);
  }

  // Snapping to the grid of 8, halves up, negatives too.
  [[0, 0], [3, 0], [4, 8], [11, 8], [12, 16], [-3, 0], [-5, -8], [100, 104]].forEach(function (c) {
    same('snap ' + c[0], M.snap(c[0]), c[1]);
  });

  // Dragged and resized: on the grid, inside a 200 x 100 viewport, at least one cell.
  var start = { x: 16, y: 16, width: 48, height: 24 };
  var size = { width: 200, height: 100 };
  [
    ['move', 5, 3, false, { x: 24, y: 16, width: 48, height: 24 }],
    ['move left out', -100, 0, false, { x: 0, y: 16, width: 48, height: 24 }],
    ['move right out', 500, 500, false, { x: 152, y: 76, width: 48, height: 24 }],
    ['resize', 13, -2, true, { x: 16, y: 16, width: 64, height: 24 }],
    ['resize to nothing', -100, -100, true, { x: 16, y: 16, width: 8, height: 8 }],
    ['resize past the edge', 500, 500, true, { x: 16, y: 16, width: 184, height: 84 }]
  ].forEach(function (c) {
    same('placed ' + c[0], M.placed(start, c[1], c[2], c[3], size), c[4]);
  });

  // The lowest button number free in the layout and among the definition files.
  function button(n) { return { type: 'mvButton', buttonID: n }; }
  [
    ['empty', [], [], 1],
    ['files only', [], [1, 2, 4], 3],
    ['layout only', [button(1), button(2)], [], 3],
    ['both', [button(2)], [1, 3], 4],
    ['gap in layout', [button(1), button(3)], [1], 2],
    ['text number', [{ type: 'mvbutton', buttonID: '1' }], [], 2],
    ['station control holds no number', [{ type: 'mvBrevond', buttonID: 1, numButtons: 8 }], [], 1]
  ].forEach(function (c) {
    same('lowest free ' + c[0], M.lowestFreeButton(c[1], c[2]), c[3]);
  });
  same('button files', M.buttonFileNumbers(['1.button', '12.BUTTON', '0.button', 'a.button', '3.contact', 'p1',
                                            '7.button.bak']), [1, 12]);

  // A new 96 x 48 button goes where nothing covers it, in a 640 x 400 viewport.
  function box(x, y, width, height) { return { x: x, y: y, width: width, height: height }; }
  var screen = { width: 640, height: 400 };
  [
    ['empty', [], { x: 16, y: 16 }],
    ['beside a control', [box(16, 16, 100, 40)], { x: 128, y: 16 }],
    ['touching edges is free', [box(0, 0, 16, 64)], { x: 16, y: 16 }],
    ['next row', [box(0, 0, 640, 50)], { x: 16, y: 64 }],
    ['under a station that fills the top left', [box(16, 16, 196, 324)], { x: 224, y: 16 }],
    ['nowhere free', [box(0, 0, 640, 400)], { x: 16, y: 16 }]
  ].forEach(function (c) {
    same('free spot ' + c[0], M.freeSpot(c[1], 96, 48, screen), c[2]);
  });

  // The blank layouts, byte for byte as the stations editor writes them.
  [
    [{ style: 'Brevond', buttons: 8, color: 0 },
      '{ "background":"#fff", "controls":[{ "x":16, "y":16, "type":"mvBrevond", "width":196, "height":324, '
      + '"numButtons":8, "stationColor":0, "stationNumber":1, "svg_id":"MorvantisStudioSvg1" }] }\n'],
    [{ style: 'quarn', buttons: -1, color: 3 },
      '{ "background":"#fff", "controls":[{ "x":16, "y":16, "type":"mvQuarn", "resource":"mvBrevond", "width":196, '
      + '"height":324, "numButtons":-1, "stationColor":3, "stationNumber":1, "svg_id":"MorvantisStudioSvg1" }] }\n'],
    [{ style: 'custom', buttons: 8, color: 0 }, '{ "background":"#69c", "controls":[] }\n'],
    [{ style: 'Veyra', buttons: -1, color: 0 }, '{ "background":"#69c", "controls":[] }\n'],
    [{ style: 'KPX-204', buttons: 8, color: 0 }, '']
  ].forEach(function (c) {
    same('blank ' + c[0].style, M.blankLayoutText(c[0]), c[1]);
  });
  same('starting layout without a blank one', M.startingLayout({ style: '', buttons: 8, color: 0 }), { controls: [] });

  // station.cfg as the program stores it; absent settings as its defaults.
  [
    ['all', 'name = "Desk";\nstyle = "Brevond";\nbuttons = -1;\ncolor = 5;\noffColor = "FF0000FF";\n',
      { style: 'Brevond', buttons: -1, color: 5 }],
    ['defaults', 'name = "x";\n', { style: '', buttons: 8, color: 0 }],
    ['quoted', 'style = "a \\"b\\"";', { style: 'a "b"', buttons: 8, color: 0 }],
    ['colour keys of indicators are not the colour', 'onColor = 7;\nstationColor = 9;\n',
      { style: '', buttons: 8, color: 0 }],
    ['nothing', '', { style: '', buttons: 8, color: 0 }]
  ].forEach(function (c) {
    same('config ' + c[0], M.parseStationConfig(c[1]), c[2]);
  });

  // Layout texts: what is refused, and every member kept as read through an edit.
  [
    ['not JSON', '{ "controls": [', 'it is not JSON'],
    ['empty', '', 'it is not JSON'],
    ['a list', '[1]', 'it is not a layout object'],
    ['null', 'null', 'it is not a layout object'],
    ['controls not a list', '{"controls": 3}', 'its "controls" member is not a list'],
    ['a control not an object', '{"controls": [{}, 2]}', 'control 2 is not an object']
  ].forEach(function (c) {
    same('refused ' + c[0], M.parseLayout(c[1]).error, c[2]);
  });
  var text = '{"background":"#123","zoom":{"a":[1,2]},"controls":[{"x":1,"y":2,"type":"mvImage","src":"a.png",'
    + '"width":10,"height":20,"extra":null}],"version":3}';
  var parsed = M.parseLayout(text).layout;
  same('kept as read', M.layoutText(parsed), text + '\n');
  M.setGeometry(parsed.controls[0], { x: 8, y: 16, width: 24, height: 32 });
  same('geometry edited, the rest kept', JSON.parse(M.layoutText(parsed)), JSON.parse(
    '{"background":"#123","zoom":{"a":[1,2]},"controls":[{"x":8,"y":16,"type":"mvImage","src":"a.png",'
    + '"width":24,"height":32,"extra":null}],"version":3}'));
  same('no controls member', M.layoutText(M.parseLayout('{"background":"#fff"}').layout),
       '{"background":"#fff","controls":[]}\n');

  // Numbers a double would change are written back as read; the others as JSON writes them.
  [
    ['past 2^53', '{"n":9007199254740993,"controls":[]}'],
    ['negative, in a list', '{"n":[-18446744073709551617,2],"controls":[]}'],
    ['beyond the range', '{"n":[1e400,-2.5E+999],"controls":[]}'],
    ['more digits than a double keeps', '{"n":0.10000000000000000001,"controls":[]}'],
    ['held ones', '{"n":[1.50,1e3,9007199254740992,0.1,-0],"controls":[]}', '{"n":[1.5,1000,9007199254740992,0.1,0],"controls":[]}'],
    ['a text that reads like one', '{"s":"9007199254740993 \\" 1e400","controls":[]}']
  ].forEach(function (c) {
    same('number ' + c[0], M.layoutText(M.parseLayout(c[1]).layout), (c[2] || c[1]) + '\n');
  });
  // A button number past 2^53 - 1 is none the page names; it shows as read.
  [
    ['9007199254740993', 0, true, '9007199254740993'],
    ['"9007199254740992"', 0, true, '9007199254740992'],
    ['9007199254740991', 9007199254740991, false, '9007199254740991'],
    ['1e300', 0, true, '1e+300']
  ].forEach(function (c) {
    var button = M.parseLayout('{"controls":[{"type":"mvButton","buttonID":' + c[0] + '}]}').layout.controls[0];
    same('button ' + c[0], [M.buttonNumber(button), M.unheldButton(button), M.shownText(button.buttonID)],
         [c[1], c[2], c[3]]);
  });

  // Scale modes of a 200 x 100 viewport in a 400 x 400 area.
  [
    [0, { sx: 1, sy: 1, ox: 0, oy: 0 }],
    [1, { sx: 2, sy: 4, ox: 0, oy: 0 }],
    [2, { sx: 2, sy: 2, ox: 0, oy: 100 }],
    [3, { sx: 4, sy: 4, ox: -200, oy: 0 }],
    [4, { sx: 2, sy: 2, ox: 0, oy: 0 }],
    [5, { sx: 4, sy: 4, ox: 0, oy: 0 }],
    [9, { sx: 2, sy: 2, ox: 0, oy: 0 }]
  ].forEach(function (c) {
    same('scale mode ' + c[0], M.viewTransform(c[0], 200, 100, 400, 400), c[1]);
  });

  // Undo: each kind of edit, in reverse order, back to the list as it was.
  var a = { x: 0, y: 0, width: 8, height: 8 };
  var b = { x: 8, y: 8, width: 8, height: 8 };
  var c2 = { x: 16, y: 16, width: 8, height: 8 };
  var controls = [a, b];
  var history = new M.History();
  M.setGeometry(a, { x: 40, y: 0, width: 16, height: 8 });
  history.push({ kind: 'geometry', control: a, before: { x: 0, y: 0, width: 8, height: 8 } });
  controls.push(c2);
  history.push({ kind: 'add', control: c2, index: 2 });
  controls.splice(1, 1);
  history.push({ kind: 'remove', control: b, index: 1 });
  same('edited', controls, [{ x: 40, y: 0, width: 16, height: 8 }, c2]);
  same('undo remove', history.undo(controls).kind, 'remove');
  same('removed control back at its place', controls.indexOf(b), 1);
  same('undo add', history.undo(controls).kind, 'add');
  same('added control gone', controls.indexOf(c2), -1);
  same('undo geometry', history.undo(controls).kind, 'geometry');
  same('all undone', controls, [{ x: 0, y: 0, width: 8, height: 8 }, { x: 8, y: 8, width: 8, height: 8 }]);
  same('nothing left to undo', [history.canUndo(), history.undo(controls)], [false, null]);

  return JSON.stringify(failures);
})();
