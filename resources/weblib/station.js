'use strict';
// The station layout editor (route "station"): one page of a station at its
// viewport size, its background and controls drawn as the touchscreen shows
// them. The layout file is read and written through the host's file requests;
// nothing is written before "saveLayout".

// What the page decides without its elements: the layout JSON as read and
// written, the blank layouts, button numbers, the grid, the scaling of the
// viewport and the undo history; its tables of cases run without a host.
window.StationModel = (function () {
  var GRID = 8;
  var BUTTON_TYPE = 'mvButton';
  var STATION_TYPES = { mvbrevond: 'Brevond', mvquarn: 'Quarn' };
  // The most the page draws of a layout, its controls and the keys of its
  // station controls: 250,000 took it tens of seconds and gigabytes. A layout
  // past it is told and kept as stored.
  var MAX_DRAWN = 5000;

  function snap(value, grid) {
    var step = grid || GRID;
    return Math.round(value / step) * step;
  }

  function clamp(value, low, high) {
    return Math.max(low, Math.min(high, value));
  }

  // Numbers that a double does not hold as written (past 2^53, beyond its
  // range, more digits than it keeps) are read as marked texts and written
  // back as read; the marks hold a mark of this page's own.
  var EXACT = '\u0000' + Math.random().toString(36).slice(2) + ':';
  var exactTexts = [];
  var exactMark = new RegExp('"\\\\u0000' + EXACT.slice(1) + '([0-9]+)"', 'g');

  // A number's value as its decimal digits and the place of its point, so
  // that two spellings of one value compare equal.
  function decimal(text) {
    var match = /^(-?)([0-9]+)(?:\.([0-9]+))?(?:[eE]([+-]?[0-9]+))?$/.exec(text);
    if (!match)
      return text;
    var digits = match[2] + (match[3] || '');
    var lead = digits.search(/[1-9]/);
    if (lead < 0)
      return '0';
    var point = Number(match[4] || 0) + match[2].length - lead;
    return match[1] + digits.slice(lead).replace(/0+$/, '') + 'e' + point;
  }

  function heldAsWritten(text) {
    var number = Number(text);
    return isFinite(number) && decimal(String(number)) === decimal(text);
  }

  // The text of a layout file with every number a double would change marked.
  function markExactNumbers(text) {
    // Fifteen digits or fewer without an exponent always come back as written.
    if (!/[0-9.]{16}|[0-9][eE][+-]?[0-9]/.test(text))
      return text;
    return text.replace(/"[^"\\]*(?:\\[\s\S][^"\\]*)*"|-?[0-9]+(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?/g, function (token) {
      if (token.charAt(0) === '"' || heldAsWritten(token))
        return token;
      exactTexts.push(token);
      return '"\\u0000' + EXACT.slice(1) + (exactTexts.length - 1) + '"';
    });
  }

  // The number as the file wrote it when a double would not hold it; else null.
  function exactText(value) {
    if (typeof value !== 'string' || value.lastIndexOf(EXACT, 0) !== 0)
      return null;
    var text = exactTexts[+value.slice(EXACT.length)];
    return text === undefined ? null : text;
  }

  // A member's value as the page shows it; a list or an object shows nothing
  // (as text it could nest deeper than the page can follow).
  function shownText(value) {
    var exact = exactText(value);
    if (exact !== null)
      return exact;
    return value !== null && typeof value === 'object' ? '' : String(value);
  }

  // A whole number from a member as the layout file or the host may write it.
  function integer(value, fallback) {
    var exact = exactText(value);
    var number = typeof value === 'number' ? value : parseFloat(exact !== null ? exact : value);
    return isFinite(number) ? Math.trunc(number) : fallback;
  }

  function isButton(control) {
    return !!control && typeof control.type === 'string' && control.type.toLowerCase() === BUTTON_TYPE.toLowerCase();
  }

  function stationKind(control) {
    return control && typeof control.type === 'string' ? STATION_TYPES[control.type.toLowerCase()] || '' : '';
  }

  // The keys a station control is drawn with.
  function drawnKeys(control) {
    return stationKind(control) ? clamp(integer(control.numButtons, 0), 0, 64) : 0;
  }

  // A button's number; 0 for one past 2^53 - 1, which the page cannot hold
  // exactly: such a button is shown and kept as stored, and never named to
  // the program (it would name another definition).
  function buttonNumber(control) {
    var number = isButton(control) ? integer(control.buttonID, 0) : 0;
    return Number.isSafeInteger(number) ? number : 0;
  }

  function unheldButton(control) {
    return isButton(control) && !Number.isSafeInteger(integer(control.buttonID, 0));
  }

  // A button's number as the page shows it: one it cannot hold, as stored.
  function buttonText(control) {
    return unheldButton(control) ? shownText(control.buttonID) : String(buttonNumber(control));
  }

  // The numbers of the "N.button" names of a folder listing.
  function buttonFileNumbers(names) {
    var numbers = [];
    (names || []).forEach(function (name) {
      var match = /^([0-9]+)\.button$/i.exec(name);
      if (match && +match[1] > 0)
        numbers.push(+match[1]);
    });
    return numbers;
  }

  // The lowest button number that neither a control of the layout nor a
  // definition file of the folder holds.
  function lowestFreeButton(controls, fileNumbers) {
    var used = {};
    (controls || []).forEach(function (control) {
      var number = buttonNumber(control);
      if (number > 0)
        used[number] = true;
    });
    (fileNumbers || []).forEach(function (number) { used[number] = true; });
    var candidate = 1;
    while (used[candidate])
      candidate++;
    return candidate;
  }

  // The few settings of station.cfg the page needs; absent ones as the
  // program's defaults (8 buttons, colour 0, no style).
  function parseStationConfig(text) {
    var source = text || '';
    function setting(key) {
      var match = new RegExp('(?:^|[\\s;{,])' + key + '\\s*[=:]\\s*("(?:[^"\\\\]|\\\\.)*"|-?[0-9]+)').exec(source);
      if (!match)
        return null;
      var value = match[1];
      return value.charAt(0) === '"' ? value.slice(1, -1).replace(/\\(.)/g, '$1') : +value;
    }
    var style = setting('style');
    var buttons = setting('buttons');
    var color = setting('color');
    return {
      style: typeof style === 'string' ? style : '',
      buttons: typeof buttons === 'number' ? buttons : 8,
      color: typeof color === 'number' ? color : 0
    };
  }

  // The blank layout of a station's style, as the stations editor writes it
  // for a new station or page; empty text for a style without one.
  function blankLayoutText(station) {
    var style = (station.style || '').toLowerCase();
    var background;
    var control = '';
    if (style === 'veyra' || style === 'custom') {
      background = '#69c';
    } else if (style === 'brevond' || style === 'quarn') {
      background = '#fff';
      control = style === 'brevond'
        ? '{ "x":16, "y":16, "type":"mvBrevond", "width":196, "height":324, "numButtons":'
        : '{ "x":16, "y":16, "type":"mvQuarn", "resource":"mvBrevond", "width":196, "height":324, "numButtons":';
      control += station.buttons + ', "stationColor":' + station.color + ', "stationNumber":1'
        + ', "svg_id":"MorvantisStudioSvg1" }';
    } else {
      return '';
    }
    return '{ "background":"' + background + '", "controls":[' + control + '] }\n';
  }

  // The layout object of a file's text, or the reason it is none. Every
  // member is kept as read; only "controls" must be a list of objects.
  function parseLayout(text) {
    var layout;
    try {
      layout = JSON.parse(markExactNumbers(text));
    } catch (error) {
      return { error: 'it is not JSON' };
    }
    if (!layout || typeof layout !== 'object' || Array.isArray(layout))
      return { error: 'it is not a layout object' };
    if (layout.controls === undefined)
      layout.controls = [];
    if (!Array.isArray(layout.controls))
      return { error: 'its "controls" member is not a list' };
    for (var i = 0; i < layout.controls.length; i++)
      if (!layout.controls[i] || typeof layout.controls[i] !== 'object' || Array.isArray(layout.controls[i]))
        return { error: 'control ' + (i + 1) + ' is not an object' };
    var drawn = 0;
    layout.controls.forEach(function (control) { drawn += 1 + drawnKeys(control); });
    if (drawn > MAX_DRAWN)
      return { error: 'its ' + drawn + ' controls and station keys are more than the ' + MAX_DRAWN
        + ' this page draws', kept: true };
    return { layout: layout };
  }

  // An empty layout for a station whose style has no blank one.
  function startingLayout(station) {
    var text = blankLayoutText(station);
    return text ? parseLayout(text).layout : { controls: [] };
  }

  // The file's text; numbers as read where they were marked.
  function layoutText(layout) {
    var text = JSON.stringify(layout);
    if (exactTexts.length)
      text = text.replace(exactMark, function (mark, index) { return exactTexts[+index]; });
    return text + '\n';
  }

  function geometry(control) {
    return {
      x: integer(control.x, 0),
      y: integer(control.y, 0),
      width: Math.max(1, integer(control.width, 64)),
      height: Math.max(1, integer(control.height, 32))
    };
  }

  // Where a new control of width x height goes: the first place on a grid of
  // two cells, row by row from (16, 16), that no control covers; (16, 16)
  // when the viewport has none free.
  function freeSpot(controls, width, height, size) {
    var boxes = (controls || []).map(geometry);
    var step = GRID * 2;
    for (var y = step; y + height <= size.height; y += step) {
      for (var x = step; x + width <= size.width; x += step) {
        var free = boxes.every(function (box) {
          return x + width <= box.x || box.x + box.width <= x || y + height <= box.y || box.y + box.height <= y;
        });
        if (free)
          return { x: x, y: y };
      }
    }
    return { x: step, y: step };
  }

  // A new button control; its number comes from lowestFreeButton.
  function newButton(number, x, y) {
    return { x: x, y: y, type: BUTTON_TYPE, width: 96, height: 48, buttonID: number };
  }

  // Where a control dragged or resized lands: on the grid, inside the viewport.
  function placed(start, dx, dy, resize, size) {
    var next = { x: start.x, y: start.y, width: start.width, height: start.height };
    if (resize) {
      var maxWidth = Math.max(GRID, size.width - start.x);
      var maxHeight = Math.max(GRID, size.height - start.y);
      next.width = clamp(snap(start.width + dx), GRID, maxWidth);
      next.height = clamp(snap(start.height + dy), GRID, maxHeight);
    } else {
      next.x = clamp(snap(start.x + dx), 0, Math.max(0, size.width - start.width));
      next.y = clamp(snap(start.y + dy), 0, Math.max(0, size.height - start.height));
    }
    return next;
  }

  // The viewport of layoutWidth x layoutHeight shown in an area: the scale of
  // each axis and the offset, as the touchscreen's scale modes place it
  // (0 as it is, 1 stretched, 2 fit centred, 3 fill centred, 4 fit from the
  // top left, 5 fill from the top left; others as 4).
  function viewTransform(mode, width, height, areaWidth, areaHeight) {
    var fit = Math.min(areaWidth / width, areaHeight / height);
    var fill = Math.max(areaWidth / width, areaHeight / height);
    var scale;
    var centred = false;
    switch (integer(mode, 4)) {
    case 0:
      return { sx: 1, sy: 1, ox: 0, oy: 0 };
    case 1:
      return { sx: areaWidth / width, sy: areaHeight / height, ox: 0, oy: 0 };
    case 2: scale = fit; centred = true; break;
    case 3: scale = fill; centred = true; break;
    case 5: scale = fill; break;
    default: scale = fit; break;
    }
    if (!isFinite(scale) || scale <= 0)
      scale = 1;
    return {
      sx: scale,
      sy: scale,
      ox: centred ? (areaWidth - width * scale) / 2 : 0,
      oy: centred ? (areaHeight - height * scale) / 2 : 0
    };
  }

  // The page's edits, each undone by its own inverse. An entry is
  // {kind: 'geometry', control, before, after}, {kind: 'add', control, index}
  // or {kind: 'remove', control, index}.
  function History() {
    this.entries = [];
  }
  History.prototype.push = function (entry) { this.entries.push(entry); };
  History.prototype.canUndo = function () { return this.entries.length > 0; };
  History.prototype.clear = function () { this.entries = []; };
  // Undoes the last edit on the list of controls; gives the entry undone.
  History.prototype.undo = function (controls) {
    var entry = this.entries.pop();
    if (!entry)
      return null;
    if (entry.kind === 'geometry') {
      setGeometry(entry.control, entry.before);
    } else if (entry.kind === 'add') {
      var at = controls.indexOf(entry.control);
      if (at >= 0)
        controls.splice(at, 1);
    } else if (entry.kind === 'remove') {
      controls.splice(Math.min(entry.index, controls.length), 0, entry.control);
    }
    return entry;
  };

  function setGeometry(control, box) {
    control.x = box.x;
    control.y = box.y;
    control.width = box.width;
    control.height = box.height;
  }

  return {
    GRID: GRID,
    BUTTON_TYPE: BUTTON_TYPE,
    MAX_DRAWN: MAX_DRAWN,
    drawnKeys: drawnKeys,
    shownText: shownText,
    unheldButton: unheldButton,
    buttonText: buttonText,
    snap: snap,
    integer: integer,
    isButton: isButton,
    stationKind: stationKind,
    buttonNumber: buttonNumber,
    buttonFileNumbers: buttonFileNumbers,
    lowestFreeButton: lowestFreeButton,
    parseStationConfig: parseStationConfig,
    blankLayoutText: blankLayoutText,
    parseLayout: parseLayout,
    startingLayout: startingLayout,
    layoutText: layoutText,
    geometry: geometry,
    setGeometry: setGeometry,
    newButton: newButton,
    freeSpot: freeSpot,
    placed: placed,
    viewTransform: viewTransform,
    History: History
  };
})();

// The page itself.
(function () {
  var M = window.StationModel;

  // The code of a stored file past what the program hands the page, and that bound.
  var TOO_LARGE = '413';
  var LOAD_LIMIT = '64 MiB';
  // The one code that says the stored file is not there.
  var NOT_FOUND = '404';

  function decodeText(base64) {
    var binary = atob(base64 || '');
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++)
      bytes[i] = binary.charCodeAt(i);
    return new TextDecoder('utf-8').decode(bytes);
  }

  function encodeText(text) {
    var bytes = new TextEncoder().encode(text);
    var binary = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  }

  function element(tag, className, parent) {
    var node = document.createElement(tag);
    if (className)
      node.className = className;
    if (parent)
      parent.appendChild(node);
    return node;
  }

  // The host's file requests: each answers "0" at once and its result later
  // as a message carrying the request's uuid.
  function FileRequests() {
    this.next = 1;
    this.pending = {};
  }
  FileRequests.prototype.ask = function (method, parameters) {
    var self = this;
    var uuid = 'station-' + self.next++;
    parameters.uuid = uuid;
    return new Promise(function (resolve) {
      self.pending[uuid] = { resolve: resolve, items: [] };
      WebLibApp.request(method, JSON.stringify(parameters)).then(function (answer) {
        if (String(answer) !== '0' && self.pending[uuid]) {
          delete self.pending[uuid];
          resolve({ code: String(answer || '-1') });
        }
      });
    });
  };
  FileRequests.prototype.load = function (path) {
    return this.ask('loadFile', { path: path });
  };
  FileRequests.prototype.save = function (path, text) {
    return this.ask('saveFile', { path: path, data: encodeText(text) });
  };
  FileRequests.prototype.list = function (path) {
    return this.ask('getDirectory', { path: path });
  };
  // A reply of the host; true when it was one of ours.
  FileRequests.prototype.reply = function (type, args) {
    var request = this.pending[args[0]];
    if (!request)
      return false;
    var uuid = args[0];
    if (type === 'handleLoadFile') {
      delete this.pending[uuid];
      request.resolve({ code: String(args[3]), text: String(args[3]) === '0' ? decodeText(args[2]) : '' });
    } else if (type === 'handleSaveFileResult') {
      delete this.pending[uuid];
      request.resolve({ code: String(args[2]) });
    } else if (type === 'handleGetDirectoryItem') {
      if (args[1]) {
        request.items.push(String(args[1]));
        return true;
      }
      delete this.pending[uuid];
      request.resolve({ code: args.length > 2 ? String(args[2]) : '0', items: request.items });
    } else {
      return false;
    }
    return true;
  };

  function describe(control) {
    var box = M.geometry(control);
    var name;
    if (M.isButton(control))
      name = 'Button ' + M.buttonText(control);
    else if (M.stationKind(control))
      name = M.stationKind(control) + ' station';
    else
      name = (control.type && M.shownText(control.type)) || 'Control';
    return name + ', at ' + box.x + ', ' + box.y + ', ' + box.width + ' by ' + box.height;
  }

  function StationPage(root) {
    var self = this;
    self.files = new FileRequests();
    self.history = new M.History();
    self.turn = 0;
    self.layout = null;
    self.touched = false;
    self.saving = false;
    self.created = [];
    self.fileNumbers = [];
    self.selected = null;
    self.nodes = new Map();
    document.title = 'Station layout';

    self.root = element('div', 'station-page', root);
    var bar = element('div', 'station-bar', self.root);
    bar.setAttribute('role', 'toolbar');
    bar.setAttribute('aria-label', 'Layout');
    self.addButton = self.tool(bar, 'Add Button', function () { self.addButtonControl(); });
    self.deleteButton = self.tool(bar, 'Delete', function () { self.removeSelected(); });
    self.undoButton = self.tool(bar, 'Undo', function () { self.undo(); });
    self.title = element('span', 'station-title', bar);
    self.status = element('p', 'station-status', self.root);
    self.status.setAttribute('role', 'status');
    self.stage = element('div', 'station-stage', self.root);
    self.viewport = element('div', 'station-viewport', self.stage);
    // A list, not a listbox: the engine hands a listbox to the desktop's readers as a combo box.
    self.viewport.setAttribute('role', 'list');
    self.viewport.setAttribute('aria-label', 'Controls of the page');
    self.help = element('p', 'station-help', self.root);
    self.help.id = 'station-help';
    self.help.textContent = 'Tab goes to the next control; arrow keys move it by the grid, Shift with an arrow '
      + 'resizes it, Alt with an arrow moves it by one point; Delete removes it; Enter opens a button\u2019s '
      + 'definition; Ctrl+Z undoes.';
    self.viewport.setAttribute('aria-describedby', 'station-help');

    self.viewport.addEventListener('pointerdown', function (event) { self.pointerDown(event); });
    self.viewport.addEventListener('pointermove', function (event) { self.pointerMove(event); });
    self.viewport.addEventListener('pointerup', function (event) { self.pointerUp(event); });
    self.viewport.addEventListener('pointercancel', function (event) { self.pointerUp(event, true); });
    self.viewport.addEventListener('dblclick', function (event) { self.open(self.controlAt(event.target)); });
    self.viewport.addEventListener('focusin', function (event) {
      var control = self.controlAt(event.target);
      if (control && control !== self.selected)
        self.select(control, false);
    });
    self.onKey = function (event) { self.key(event); };
    document.addEventListener('keydown', self.onKey);
    self.resizeObserver = new ResizeObserver(function () { self.place(); });
    self.resizeObserver.observe(self.stage);
    self.showState();
  }

  StationPage.prototype.tool = function (bar, text, action) {
    var button = element('button', 'station-tool', bar);
    button.type = 'button';
    button.textContent = text;
    button.addEventListener('click', action);
    return button;
  };

  StationPage.prototype.tell = function (text) {
    this.status.textContent = text || '';
    this.status.hidden = !text;
  };

  StationPage.prototype.showState = function () {
    var open = !!this.layout && !this.saving;
    this.addButton.disabled = !open;
    this.deleteButton.disabled = !open || !this.selected;
    this.undoButton.disabled = !open || !this.history.canUndo();
  };

  StationPage.prototype.setTouched = function (value) {
    if (this.touched === value)
      return;
    this.touched = value;
    WebLibApp.send('touchedChanged', { value: value });
  };

  // ---- Opening a page of a station

  StationPage.prototype.edit = function (request) {
    var self = this;
    var station = M.integer(request.stationID, -1);
    var page = M.integer(request.pageID, 0);
    if (station < 0)
      return;
    var turn = ++self.turn;
    self.target = {
      station: station,
      page: page > 0 ? page : 0,
      width: Math.max(1, M.integer(request.layoutWidth, 640)),
      height: Math.max(1, M.integer(request.layoutHeight, 400)),
      scaleMode: M.integer(request.layoutScaleMode, 4)
    };
    var folder = 'stations/' + station + '/';
    self.target.layoutPath = folder + 'html/' + self.target.page + '.layout';
    self.target.buttonFolder = self.target.page > 0 ? folder + 'p' + self.target.page + '/' : folder;
    self.layout = null;
    self.stored = null;
    self.saving = false;
    self.touched = false;
    self.history.clear();
    self.created = [];
    self.selected = null;
    self.draw();
    self.title.textContent = 'Station ' + station + (self.target.page > 0 ? ', page ' + self.target.page : '');
    self.tell('Reading the layout\u2026');
    Promise.all([self.files.load(folder + 'station.cfg'), self.files.load(self.target.layoutPath),
                 self.files.list(self.target.buttonFolder)]).then(function (results) {
      if (turn !== self.turn)
        return;
      self.station = M.parseStationConfig(results[0].code === '0' ? results[0].text : '');
      self.fileNumbers = results[2].code === '0' ? M.buttonFileNumbers(results[2].items) : [];
      self.stored = { code: results[1].code, text: results[1].text };
      self.showStored();
    });
  };

  // The stored layout, or the blank one of the station's style when the file
  // is missing or unusable; the reason is told.
  StationPage.prototype.showStored = function () {
    var reason = '';
    var parsed = null;
    if (this.stored.code === TOO_LARGE)
      parsed = { error: 'it is larger than ' + LOAD_LIMIT + ', more than the program hands this page', kept: true };
    else if (this.stored.code === NOT_FOUND)
      reason = 'it is missing';
    else if (this.stored.code !== '0')
      // A failed read says nothing of what is stored: it may still be there.
      parsed = { error: 'it could not be read (error ' + this.stored.code + ')', kept: true };
    else
      parsed = M.parseLayout(this.stored.text);
    if (parsed && parsed.kept) {
      // A layout that may be there but is not drawn is never replaced by a blank one.
      this.layout = null;
      this.tell('The layout ' + this.target.layoutPath + ' is not shown: ' + parsed.error + '. It is kept as '
        + 'stored; nothing is written.');
      this.history.clear();
      this.selected = null;
      this.draw();
      return;
    }
    reason = reason || (parsed && parsed.error) || '';
    if (reason) {
      var style = this.station.style;
      this.layout = M.startingLayout(this.station);
      this.tell('The layout ' + this.target.layoutPath + ' cannot be used: ' + reason + '. Editing starts from '
        + (M.blankLayoutText(this.station) ? 'the blank layout of a ' + style + ' station'
          : 'an empty layout') + '; nothing is written until the layout is applied.');
    } else {
      this.layout = parsed.layout;
      this.tell('');
    }
    this.history.clear();
    this.selected = null;
    this.draw();
  };

  // ---- Drawing

  StationPage.prototype.draw = function () {
    var self = this;
    self.viewport.textContent = '';
    self.nodes = new Map();
    if (!self.layout) {
      self.viewport.hidden = true;
      self.showState();
      return;
    }
    self.viewport.hidden = false;
    var background = typeof self.layout.background === 'string' ? self.layout.background : '';
    self.viewport.style.background = '';
    if (background)
      self.viewport.style.background = background;
    self.viewport.classList.toggle('station-no-background', !self.viewport.style.background);
    var fragment = document.createDocumentFragment();
    self.layout.controls.forEach(function (control) { fragment.appendChild(self.makeNode(control)); });
    self.viewport.appendChild(fragment);
    self.place();
    self.showState();
  };

  StationPage.prototype.makeNode = function (control) {
    var node = element('div', 'station-control');
    node.tabIndex = 0;
    node.setAttribute('role', 'listitem');
    node.setAttribute('aria-current', control === this.selected ? 'true' : 'false');
    var kind = M.stationKind(control);
    if (M.isButton(control)) {
      node.classList.add('station-button');
      element('span', 'station-label', node).textContent = (control.label && M.shownText(control.label))
        || M.buttonText(control);
    } else if (kind) {
      node.classList.add('station-device');
      var keys = element('div', 'station-keys', node);
      var count = M.drawnKeys(control);
      for (var i = 1; i <= count; i++)
        element('span', 'station-key', keys).textContent = String(i);
      element('span', 'station-device-name', node).textContent = kind;
    } else {
      node.classList.add('station-other');
      element('span', 'station-label', node).textContent = (control.type && M.shownText(control.type)) || 'Control';
    }
    element('span', 'station-handle', node).setAttribute('aria-hidden', 'true');
    if (control === this.selected)
      node.classList.add('station-selected');
    this.nodes.set(control, node);
    node.controlObject = control;
    this.position(control, node);
    return node;
  };

  StationPage.prototype.position = function (control, node) {
    var box = M.geometry(control);
    node.style.left = box.x + 'px';
    node.style.top = box.y + 'px';
    node.style.width = box.width + 'px';
    node.style.height = box.height + 'px';
    node.setAttribute('aria-label', describe(control));
  };

  // The viewport scaled into the stage as the station's scale mode says.
  StationPage.prototype.place = function () {
    if (!this.target)
      return;
    var width = this.target.width;
    var height = this.target.height;
    var view = M.viewTransform(this.target.scaleMode, width, height, Math.max(1, this.stage.clientWidth),
                               Math.max(1, this.stage.clientHeight));
    this.view = view;
    // Only a viewport that can be larger than the stage scrolls.
    this.stage.classList.toggle('station-scrolls', [0, 3, 5].indexOf(this.target.scaleMode) >= 0);
    var style = this.viewport.style;
    style.width = width + 'px';
    style.height = height + 'px';
    style.transform = 'translate(' + Math.max(0, view.ox) + 'px, ' + Math.max(0, view.oy) + 'px) scale('
      + view.sx + ', ' + view.sy + ')';
    // Filled from the centre: what sticks out scrolls, the centre is shown.
    if (view.ox < 0)
      this.stage.scrollLeft = -view.ox;
    if (view.oy < 0)
      this.stage.scrollTop = -view.oy;
  };

  StationPage.prototype.controlAt = function (target) {
    for (var node = target; node && node !== this.viewport; node = node.parentNode)
      if (node.controlObject)
        return node.controlObject;
    return null;
  };

  StationPage.prototype.select = function (control, focus) {
    var previous = this.selected && this.nodes.get(this.selected);
    if (previous) {
      previous.classList.remove('station-selected');
      previous.setAttribute('aria-current', 'false');
    }
    this.selected = control;
    var node = control && this.nodes.get(control);
    if (node) {
      node.classList.add('station-selected');
      node.setAttribute('aria-current', 'true');
      if (focus)
        node.focus();
    }
    this.showState();
  };

  // ---- Editing

  StationPage.prototype.editable = function () {
    return !!this.layout && !this.saving;
  };

  StationPage.prototype.changed = function (entry) {
    this.history.push(entry);
    this.setTouched(true);
    this.showState();
  };

  StationPage.prototype.moveTo = function (control, box) {
    var before = M.geometry(control);
    if (before.x === box.x && before.y === box.y && before.width === box.width && before.height === box.height)
      return;
    M.setGeometry(control, box);
    this.position(control, this.nodes.get(control));
    this.changed({ kind: 'geometry', control: control, before: before, after: box });
  };

  StationPage.prototype.pointerDown = function (event) {
    if (!this.editable() || event.button !== 0)
      return;
    var control = this.controlAt(event.target);
    this.select(control, true);
    if (!control)
      return;
    event.preventDefault();
    try {
      this.viewport.setPointerCapture(event.pointerId);
    } catch (error) {
      // A pointer the engine no longer tracks: the drag still follows its events.
    }
    this.drag = {
      pointer: event.pointerId,
      control: control,
      node: this.nodes.get(control),
      resize: event.target.classList.contains('station-handle'),
      x: event.clientX,
      y: event.clientY,
      start: M.geometry(control),
      box: null
    };
  };

  StationPage.prototype.pointerMove = function (event) {
    var drag = this.drag;
    if (!drag || event.pointerId !== drag.pointer)
      return;
    var box = M.placed(drag.start, (event.clientX - drag.x) / this.view.sx, (event.clientY - drag.y) / this.view.sy,
                       drag.resize, this.target);
    drag.box = box;
    var style = drag.node.style;
    // A move only shifts the drawn control (no layout of its siblings); it
    // takes its place when the drag ends.
    if (drag.resize) {
      style.width = box.width + 'px';
      style.height = box.height + 'px';
    } else {
      style.transform = 'translate(' + (box.x - drag.start.x) + 'px, ' + (box.y - drag.start.y) + 'px)';
    }
  };

  // A cancelled drag puts the control back where it was.
  StationPage.prototype.pointerUp = function (event, cancelled) {
    var drag = this.drag;
    if (!drag || event.pointerId !== drag.pointer)
      return;
    this.drag = null;
    drag.node.style.transform = '';
    if (drag.box && !cancelled)
      this.moveTo(drag.control, drag.box);
    else
      this.position(drag.control, drag.node);
  };

  StationPage.prototype.nudge = function (dx, dy, resize, fine) {
    var control = this.selected;
    if (!control || !this.editable())
      return;
    var start = M.geometry(control);
    var step = fine ? 1 : M.GRID;
    var box = { x: start.x, y: start.y, width: start.width, height: start.height };
    if (resize) {
      box.width = Math.max(step, Math.min(this.target.width - start.x, start.width + dx * step));
      box.height = Math.max(step, Math.min(this.target.height - start.y, start.height + dy * step));
      if (!fine) {
        box.width = Math.max(M.GRID, M.snap(box.width));
        box.height = Math.max(M.GRID, M.snap(box.height));
      }
    } else {
      box.x = start.x + dx * step;
      box.y = start.y + dy * step;
      if (!fine) {
        box.x = M.snap(box.x);
        box.y = M.snap(box.y);
      }
      box.x = Math.max(0, Math.min(Math.max(0, this.target.width - start.width), box.x));
      box.y = Math.max(0, Math.min(Math.max(0, this.target.height - start.height), box.y));
    }
    this.moveTo(control, box);
  };

  StationPage.prototype.addButtonControl = function () {
    if (!this.editable())
      return;
    var number = M.lowestFreeButton(this.layout.controls, this.fileNumbers);
    var control = M.newButton(number, 0, 0);
    control.width = Math.min(control.width, this.target.width);
    control.height = Math.min(control.height, this.target.height);
    var spot = M.freeSpot(this.layout.controls, control.width, control.height, this.target);
    control.x = spot.x;
    control.y = spot.y;
    var index = this.layout.controls.length;
    this.layout.controls.push(control);
    // The definition exists from now on: its file holds the number.
    this.fileNumbers.push(number);
    this.created.push(number);
    this.viewport.appendChild(this.makeNode(control));
    this.changed({ kind: 'add', control: control, index: index });
    WebLibApp.send('createButtonResource', { buttonID: number });
    this.select(control, true);
  };

  StationPage.prototype.removeSelected = function () {
    var control = this.selected;
    if (!control || !this.editable())
      return;
    var index = this.layout.controls.indexOf(control);
    if (index < 0)
      return;
    this.layout.controls.splice(index, 1);
    var node = this.nodes.get(control);
    this.nodes.delete(control);
    var next = this.layout.controls[Math.min(index, this.layout.controls.length - 1)] || null;
    node.remove();
    this.selected = null;
    this.changed({ kind: 'remove', control: control, index: index });
    this.select(next, true);
  };

  StationPage.prototype.undo = function () {
    if (!this.editable())
      return;
    var entry = this.history.undo(this.layout.controls);
    if (!entry)
      return;
    var control = entry.control;
    if (entry.kind === 'geometry') {
      this.position(control, this.nodes.get(control));
      this.select(control, true);
    } else if (entry.kind === 'add') {
      var node = this.nodes.get(control);
      if (node)
        node.remove();
      this.nodes.delete(control);
      if (this.selected === control)
        this.selected = null;
    } else {
      var made = this.makeNode(control);
      this.viewport.insertBefore(made, this.viewport.children[entry.index] || null);
      this.select(control, true);
    }
    this.showState();
  };

  StationPage.prototype.open = function (control) {
    if (!control || !this.layout)
      return;
    var page = M.integer(control.pageID, 0);
    if (M.unheldButton(control))
      this.tell('Button ' + M.shownText(control.buttonID) + ' cannot be opened: its number is larger than '
        + Number.MAX_SAFE_INTEGER + ', the largest this page can hold exactly. The layout keeps it as stored.');
    else if (M.isButton(control) && M.buttonNumber(control) > 0)
      WebLibApp.send('showButton', { buttonID: M.buttonNumber(control) });
    else if (M.stationKind(control))
      WebLibApp.send('showStation', { stationID: this.target.station });
    else if (page > 0 && Number.isSafeInteger(page))
      WebLibApp.send('showPage', { pageID: page });
  };

  StationPage.prototype.key = function (event) {
    if (!this.layout)
      return;
    var inViewport = this.viewport.contains(document.activeElement);
    if ((event.ctrlKey || event.metaKey) && !event.shiftKey && (event.key === 'z' || event.key === 'Z')) {
      event.preventDefault();
      this.undo();
      return;
    }
    if (!inViewport)
      return;
    var moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    if (moves[event.key]) {
      event.preventDefault();
      this.nudge(moves[event.key][0], moves[event.key][1], event.shiftKey, event.altKey);
    } else if (event.key === 'Delete' || event.key === 'Backspace') {
      event.preventDefault();
      this.removeSelected();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      this.open(this.selected);
    }
  };

  // ---- Saving and reverting

  // The button numbers a list of controls holds.
  function buttonsOf(controls) {
    var numbers = {};
    controls.forEach(function (control) { numbers[M.buttonNumber(control)] = true; });
    return numbers;
  }

  StationPage.prototype.storedControls = function () {
    var parsed = this.stored && this.stored.code === '0' ? M.parseLayout(this.stored.text) : {};
    return parsed.layout ? parsed.layout.controls : [];
  };

  // The buttons whose controls the page removed: their definitions go once
  // the layout without them is stored (an undone removal loses nothing).
  StationPage.prototype.removedButtons = function () {
    var kept = buttonsOf(this.layout.controls);
    var owned = buttonsOf(this.storedControls());
    this.created.forEach(function (number) { owned[number] = true; });
    return Object.keys(owned).map(Number).filter(function (number) { return number > 0 && !kept[number]; });
  };

  StationPage.prototype.save = function () {
    var self = this;
    if (!self.layout || !self.touched || self.saving) {
      if (!self.saving) {
        WebLibApp.send('touchedChanged', { value: false });
        WebLibApp.send('layoutSaved', {});
      }
      return;
    }
    var turn = self.turn;
    var text;
    var written;
    try {
      text = M.layoutText(self.layout);
      written = self.files.save(self.target.layoutPath, text);
    } catch (error) {
      // Told here and in the program's log; the edits stay.
      var reason = error instanceof RangeError ? 'it nests too deep to be written' : String(error);
      self.tell('The layout could not be stored in ' + self.target.layoutPath + ': ' + reason
        + '; it is still as edited here.');
      console.error('The layout ' + self.target.layoutPath + ' could not be stored: ' + error);
      return;
    }
    var gone = self.removedButtons();
    self.saving = true;
    self.showState();
    written.then(function (result) {
      if (turn !== self.turn)
        return;
      self.saving = false;
      if (result.code !== '0') {
        self.tell('The layout could not be stored in ' + self.target.layoutPath + ' (error ' + result.code
          + '); it is still as edited here.');
        self.showState();
        return;
      }
      self.stored = { code: '0', text: text };
      self.created = [];
      self.history.clear();
      self.fileNumbers = self.fileNumbers.filter(function (number) { return gone.indexOf(number) < 0; });
      gone.forEach(function (number) { WebLibApp.send('deleteButtonResource', { buttonID: number }); });
      self.tell('');
      self.touched = false;
      WebLibApp.send('touchedChanged', { value: false });
      WebLibApp.send('layoutSaved', {});
      self.showState();
    });
  };

  StationPage.prototype.revert = function () {
    if (!this.stored || this.saving)
      return;
    // Definitions made for buttons that the stored layout does not hold go again.
    var kept = buttonsOf(this.storedControls());
    var dropped = this.created.filter(function (number) { return !kept[number]; });
    this.fileNumbers = this.fileNumbers.filter(function (number) { return dropped.indexOf(number) < 0; });
    this.created = [];
    dropped.forEach(function (number) { WebLibApp.send('deleteButtonResource', { buttonID: number }); });
    this.touched = false;
    this.showStored();
  };

  StationPage.prototype.handleMessage = function (type) {
    var args = Array.prototype.slice.call(arguments, 1);
    if (this.files.reply(type, args))
      return;
    if (type === 'editLayout') {
      var request = args[0];
      if (typeof request === 'string') {
        try {
          request = JSON.parse(request);
        } catch (error) {
          return;
        }
      }
      if (request && typeof request === 'object')
        this.edit(request);
    } else if (type === 'saveLayout') {
      this.save();
    } else if (type === 'revertLayout') {
      this.revert();
    }
  };

  StationPage.prototype.destroy = function () {
    document.removeEventListener('keydown', this.onKey);
    this.resizeObserver.disconnect();
    this.turn++;
  };

  WebLibApp.register('station', function (root) {
    var page = new StationPage(root);
    window.stationPage = page;
    return page;
  });
})();
