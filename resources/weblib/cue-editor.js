'use strict';
// The cue contents editor (route "cue-editor"): a cue's or preset's channel
// levels and mask as a grid drawn on one canvas (only the rows in view are
// drawn, so a cue of any size paints in one frame), the effects text beside
// it, and a stream cue's duration. The owner pushes "editCueData", asks with
// "requestCueData" and hears "touchedChanged" once per batch of edits.
window.CueEditor = (function () {
  var kLevelStep = 10;
  var kDefaultChannels = 2048;
  var kFramesPerSecond = 40;
  var kMinCellWidth = 56;

  // ---- Logic without the page (tested by tables)

  // Base64 text to bytes; null when the text is not Base64.
  function decodeBase64(text) {
    if (typeof text !== 'string')
      return null;
    var binary;
    try {
      binary = atob(text);
    } catch (e) {
      return null;
    }
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i)
      bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function encodeBase64(bytes) {
    var parts = [];
    for (var i = 0; i < bytes.length; i += 4096)
      parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 4096)));
    return btoa(parts.join(''));
  }

  // Channel index c (from 0) is bit 7 - c % 8 of byte c / 8.
  function maskBit(mask, c) {
    return mask && (c >> 3) < mask.length ? (mask[c >> 3] & (0x80 >> (c & 7))) !== 0 : false;
  }

  function setMaskBit(mask, c, on) {
    if (on)
      mask[c >> 3] |= 0x80 >> (c & 7);
    else
      mask[c >> 3] &= ~(0x80 >> (c & 7)) & 0xff;
  }

  function percentOf(level) {
    return Math.round(level * 100 / 255);
  }

  function levelOfPercent(percent) {
    return Math.round(percent * 255 / 100);
  }

  // A typed level: "128", "50%", "full", "out", "+10", "-5%".
  // Gives {set: level}, {add: step} or {error: text}.
  function parseLevel(text) {
    var t = String(text).trim().toLowerCase();
    if (t === '')
      return { error: 'Type a level first.' };
    if (t === 'full' || t === 'fl' || t === 'f')
      return { set: 255 };
    if (t === 'out' || t === 'o')
      return { set: 0 };
    var m = /^([+-]?)(\d+(?:\.\d+)?|\.\d+)\s*(%?)$/.exec(t);
    if (!m)
      return { error: '\u201c' + String(text).trim() + '\u201d is not a level: type 0 to 255, a percentage such as 50%, full or out.' };
    var value = parseFloat(m[2]);
    var percent = m[3] === '%';
    if (!percent && Math.floor(value) !== value)
      return { error: 'A level is a whole number from 0 to 255.' };
    var level = percent ? levelOfPercent(value) : value;
    if (m[1] !== '') {
      if (level > 255)
        return { error: 'A step is at most 255 (100%).' };
      return { add: m[1] === '-' ? -level : level };
    }
    if (level > 255 || (percent && value > 100))
      return { error: 'Levels run from 0 to 255 (0% to 100%).' };
    return { set: level };
  }

  function applyLevel(level, change) {
    var next = change.set !== undefined ? change.set : level + change.add;
    return next < 0 ? 0 : next > 255 ? 255 : next;
  }

  // Typed channels: "5", "1-512", "1 thru 10, 20, 30>40". Channels count from 1.
  // Gives {ranges: [[first, last], ...]} (0-based, inclusive) or {error: text}.
  function parseChannels(text, count) {
    var t = String(text).trim().toLowerCase();
    if (t === '')
      return { error: 'Type channels such as 1-512 first.' };
    if (count < 1)
      return { error: 'This cue has no channels.' };
    if (t === 'all' || t === '*')
      return { ranges: [[0, count - 1]] };
    var ranges = [];
    var items = t.replace(/\s*(?:-|>|\u2013|thru|to)\s*/g, '-').split(/[\s,;]+/);
    for (var i = 0; i < items.length; ++i) {
      var item = items[i];
      if (item === '')
        continue;
      var m = /^(\d+)(?:-(\d+))?$/.exec(item);
      if (!m)
        return { error: '\u201c' + item + '\u201d is not a channel or a range such as 1-512.' };
      var first = parseInt(m[1], 10);
      var last = m[2] !== undefined ? parseInt(m[2], 10) : first;
      if (first > last) {
        var swap = first;
        first = last;
        last = swap;
      }
      if (first < 1 || last > count)
        return { error: 'This cue has channels 1 to ' + count + '.' };
      ranges.push([first - 1, last - 1]);
    }
    if (!ranges.length)
      return { error: 'Type channels such as 1-512 first.' };
    return { ranges: ranges };
  }

  // The selected channels as text ("1-10, 20, 30-40"), at most max ranges.
  function describeChannels(selected, max) {
    var ranges = [];
    var total = 0;
    for (var c = 0; c < selected.length; ++c) {
      if (!selected[c])
        continue;
      var first = c;
      while (c + 1 < selected.length && selected[c + 1])
        ++c;
      total += c - first + 1;
      ranges.push(first === c ? String(first + 1) : (first + 1) + '\u2013' + (c + 1));
    }
    var text = ranges.slice(0, max).join(', ') + (ranges.length > max ? ', \u2026' : '');
    return { text: text, count: total };
  }

  function durationText(frames) {
    var hundredths = Math.round(frames * 100 / kFramesPerSecond);
    var hours = Math.floor(hundredths / 360000);
    var minutes = Math.floor(hundredths / 6000) % 60;
    var seconds = (hundredths % 6000) / 100;
    function two(n) { return (n < 10 ? '0' : '') + n; }
    return two(hours) + ':' + two(minutes) + ':' + (seconds < 10 ? '0' : '') + seconds.toFixed(2);
  }

  // What a record cut short lacks: levels for the channels its mask covers, or
  // a mask for the channels it has levels of (a mask holds whole bytes, so a
  // last part byte is no cut). Empty for a whole record.
  function cutText(levelCount, maskBytes) {
    var masked = maskBytes * 8;
    if (Math.floor(levelCount / 8) === maskBytes)
      return '';
    var cut = 'This cue\u2019s record is cut short: ';
    if (levelCount < masked)
      return cut + (levelCount ? 'only channels 1 to ' + levelCount.toLocaleString('en') + ' of ' + masked.toLocaleString('en')
        + ' have levels; the others' : 'it has no levels for its ' + masked.toLocaleString('en') + ' channels; they')
        + ' are shown at level 0.';
    return cut + (masked ? 'its mask covers only channels 1 to ' + masked.toLocaleString('en') + ' of '
      + levelCount.toLocaleString('en') + '; the others' : 'it has no mask for its ' + levelCount.toLocaleString('en')
      + ' channels; they') + ' are shown as not in the cue.';
  }

  // The cue of an "editCueData" object: {kind: 'none'|'cue'|'preset'|'stream'|'unreadable', ...}.
  // The cue keeps its own channel count (at most the record's 65535), and its
  // mask the whole bytes of that count, as the record holds them.
  function readCue(data) {
    if (!data || typeof data !== 'object' || Object.keys(data).length === 0)
      return { kind: 'none' };
    if (data.streamDuration !== undefined && data.levels === undefined)
      return { kind: 'stream', frames: Number(data.streamDuration) || 0 };
    var levels = data.levels === undefined ? new Uint8Array(kDefaultChannels) : decodeBase64(data.levels);
    var mask = data.mask === undefined ? new Uint8Array(levels ? levels.length >> 3 : 0) : decodeBase64(data.mask);
    var preset = String(data.type) === '2';
    var zone = preset ? decodeBase64(data.zoneMask === undefined ? '' : data.zoneMask) : null;
    if (!levels || !mask || (preset && !zone))
      return { kind: 'unreadable' };
    var channels = Math.min(Math.max(levels.length, mask.length * 8), 65535);
    var paddedLevels = new Uint8Array(channels);
    paddedLevels.set(levels.subarray(0, channels));
    var paddedMask = new Uint8Array(channels >> 3);
    paddedMask.set(mask.subarray(0, paddedMask.length));
    return {
      kind: preset ? 'preset' : 'cue',
      levels: paddedLevels,
      mask: paddedMask,
      zone: zone,
      effects: typeof data.effects === 'string' ? data.effects : '',
      cut: cutText(levels.length, mask.length)
    };
  }

  // ---- The page

  function element(tag, className, text) {
    var node = document.createElement(tag);
    if (className)
      node.className = className;
    if (text !== undefined)
      node.textContent = text;
    return node;
  }

  function createPage(root) {
    var cue = { kind: 'none' };
    var selected = new Uint8Array(0);
    var anchor = 0;
    var cursor = 0;
    var touchedSent = false;
    var dragging = false;
    var columns = 10;
    var cellWidth = kMinCellWidth;
    var cellHeight = 40;
    var colours = {};
    var frameRequest = 0;
    var shown = 0;

    var page = element('div', 'cue-editor');
    var empty = element('p', 'cue-message', 'No cue is selected.');
    var stream = element('section', 'cue-stream');
    var streamTitle = element('h2', null, 'Stream cue');
    var streamDuration = element('p', 'cue-duration');
    var streamNote = element('p', 'cue-message',
      'A stream cue plays back a recording of the DMX output; it has no channel levels to edit.');
    stream.append(streamTitle, streamDuration, streamNote);

    var editor = element('div', 'cue-main');
    var tools = element('div', 'cue-tools');
    tools.setAttribute('role', 'group');
    tools.setAttribute('aria-label', 'Selected channels');
    function field(id, label, placeholder, size) {
      var wrap = element('span', 'cue-field');
      var caption = element('label', null, label);
      caption.htmlFor = id;
      var input = element('input');
      input.id = id;
      input.type = 'text';
      input.size = size;
      input.placeholder = placeholder;
      input.autocomplete = 'off';
      input.spellcheck = false;
      wrap.append(caption, input);
      tools.appendChild(wrap);
      return input;
    }
    function button(text, title, action) {
      var b = element('button', null, text);
      b.type = 'button';
      b.title = title;
      b.addEventListener('click', action);
      tools.appendChild(b);
      return b;
    }
    var channelsField = field('cue-channels', 'Channels', '1-512', 10);
    button('Select', 'Select the channels typed (Enter)', function () { selectTyped(); });
    var levelField = field('cue-level', 'Level', '0-255 or %', 7);
    var setButton = button('Set', 'Set the selected channels to the level typed (Enter)', function () { setTyped(); });
    var fullButton = button('At full', 'Selected channels at full (F)', function () { change({ set: 255 }); });
    var outButton = button('Out', 'Selected channels out (O)', function () { change({ set: 0 }); });
    var upButton = button('+10', 'Raise the selected channels by 10 (+)', function () { change({ add: kLevelStep }); });
    var downButton = button('\u221210', 'Lower the selected channels by 10 (\u2212)', function () { change({ add: -kLevelStep }); });
    var maskButton = button('Toggle mask', 'Put the selected channels in the cue or take them out (M)', function () { toggleMask(); });
    var actionButtons = [setButton, fullButton, outButton, upButton, downButton, maskButton];

    // A record cut short says so while it is shown: its padding is no edit of the user's.
    var warning = element('p', 'cue-warning');
    warning.id = 'cue-warning';
    warning.setAttribute('role', 'alert');
    warning.hidden = true;
    var status = element('p', 'cue-status');
    status.id = 'cue-status';
    status.setAttribute('aria-live', 'polite');

    var body = element('div', 'cue-body');
    var scroller = element('div', 'cue-grid');
    scroller.tabIndex = 0;
    scroller.setAttribute('role', 'grid');
    scroller.setAttribute('aria-label', 'Channel levels');
    scroller.setAttribute('aria-multiselectable', 'true');
    scroller.setAttribute('aria-describedby', 'cue-warning cue-status');
    var sizer = element('div', 'cue-grid-sizer');
    var canvas = element('canvas');
    canvas.setAttribute('aria-hidden', 'true');
    // The one cell assistive tools are told about: the focused channel.
    var activeRow = element('div', 'cue-sr');
    activeRow.setAttribute('role', 'row');
    var activeCell = element('div');
    activeCell.id = 'cue-active-cell';
    activeCell.setAttribute('role', 'gridcell');
    activeRow.appendChild(activeCell);
    sizer.append(canvas, activeRow);
    scroller.appendChild(sizer);

    var side = element('div', 'cue-side');
    var effectsLabel = element('label', null, 'Effects');
    effectsLabel.htmlFor = 'cue-effects';
    var effects = element('textarea');
    effects.id = 'cue-effects';
    effects.spellcheck = false;
    var legend = element('ul', 'cue-legend');
    side.append(effectsLabel, effects, legend);
    body.append(scroller, side);
    editor.append(warning, tools, status, body);
    page.append(empty, stream, editor);
    root.appendChild(page);

    // ---- state to view

    function channelCount() {
      return cue.levels ? cue.levels.length : 0;
    }

    function inZone(c) {
      return !cue.zone || maskBit(cue.zone, c);
    }

    function showKind() {
      var grid = cue.kind === 'cue' || cue.kind === 'preset';
      empty.hidden = cue.kind !== 'none' && cue.kind !== 'unreadable';
      empty.textContent = cue.kind === 'unreadable' ? 'This cue\u2019s contents cannot be read.' : 'No cue is selected.';
      stream.hidden = cue.kind !== 'stream';
      editor.hidden = !grid;
      warning.textContent = grid ? cue.cut : '';
      warning.hidden = !warning.textContent;
      if (cue.kind === 'stream')
        streamDuration.textContent = 'Duration ' + durationText(cue.frames) + ' (' + cue.frames.toLocaleString('en') + ' frames at ' + kFramesPerSecond + ' a second)';
      legend.textContent = '';
      var entries = [['in', 'In the cue, with its level bar'], ['out', 'Not in the cue']];
      if (cue.kind === 'preset')
        entries.push(['zone', 'Outside the zone']);
      entries.forEach(function (entry) {
        var item = element('li');
        item.append(element('span', 'cue-swatch cue-swatch-' + entry[0]), document.createTextNode(entry[1]));
        legend.appendChild(item);
      });
    }

    function readColours() {
      var style = getComputedStyle(document.body);
      ['--background', '--surface', '--text', '--muted', '--line', '--accent', '--focus',
        '--cell-on', '--cell-off', '--bar', '--select', '--hatch'].forEach(function (name) {
        colours[name] = style.getPropertyValue(name).trim() || '#808080';
      });
    }

    // Columns in tens where ten fit (rows start at 1, 11, 21 ...), cells widened to the view.
    function layout() {
      var width = scroller.clientWidth;
      var fit = Math.max(1, Math.floor(width / kMinCellWidth));
      columns = fit >= 10 ? fit - fit % 10 : fit >= 5 ? 5 : fit;
      cellWidth = Math.max(kMinCellWidth, Math.min(2 * kMinCellWidth, Math.floor(width / columns)));
      var rows = Math.ceil(channelCount() / columns);
      sizer.style.height = (rows * cellHeight) + 'px';
      sizer.style.width = (columns * cellWidth) + 'px';
    }

    function cellAt(x, y) {
      var column = Math.floor(x / cellWidth);
      var row = Math.floor(y / cellHeight);
      if (column < 0 || column >= columns || row < 0)
        return -1;
      var c = row * columns + column;
      return c < channelCount() ? c : -1;
    }

    // Draws the rows in view now; returns how many cells it drew.
    function draw() {
      frameRequest = 0;
      if (editor.hidden)
        return 0;
      var ratio = window.devicePixelRatio || 1;
      var width = Math.max(1, columns * cellWidth);
      var height = Math.max(1, Math.min(scroller.clientHeight, sizer.offsetHeight));
      var top = scroller.scrollTop;
      canvas.style.top = top + 'px';
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
        canvas.width = Math.round(width * ratio);
        canvas.height = Math.round(height * ratio);
      }
      var g = canvas.getContext('2d');
      g.setTransform(ratio, 0, 0, ratio, 0, 0);
      g.fillStyle = colours['--background'];
      g.fillRect(0, 0, width, height);
      var firstRow = Math.floor(top / cellHeight);
      var lastRow = Math.min(Math.ceil((top + height) / cellHeight), Math.ceil(channelCount() / columns));
      var first = firstRow * columns;
      var last = Math.min(channelCount(), lastRow * columns);
      var focused = document.activeElement === scroller;
      var c, x, y, on;
      // Cells and bars first, then each kind of text, so the font changes twice a frame.
      for (c = first; c < last; ++c) {
        x = (c % columns) * cellWidth;
        y = Math.floor(c / columns) * cellHeight - top;
        on = maskBit(cue.mask, c);
        var zoned = inZone(c);
        g.fillStyle = selected[c] ? colours['--select'] : on && zoned ? colours['--cell-on'] : colours['--cell-off'];
        g.fillRect(x + 1, y + 1, cellWidth - 2, cellHeight - 2);
        if (!zoned) {
          g.save();
          g.beginPath();
          g.rect(x + 1, y + 1, cellWidth - 2, cellHeight - 2);
          g.clip();
          g.strokeStyle = colours['--hatch'];
          g.lineWidth = 1;
          g.beginPath();
          for (var d = -cellHeight; d < cellWidth; d += 7) {
            g.moveTo(x + d, y + cellHeight);
            g.lineTo(x + d + cellHeight, y);
          }
          g.stroke();
          g.restore();
        }
        if (on && cue.levels[c]) {
          g.fillStyle = zoned ? colours['--bar'] : colours['--muted'];
          g.fillRect(x + 3, y + cellHeight - 6, (cellWidth - 6) * cue.levels[c] / 255, 3);
        }
        if (selected[c]) {
          g.strokeStyle = colours['--accent'];
          g.lineWidth = 2;
          g.strokeRect(x + 2, y + 2, cellWidth - 4, cellHeight - 4);
        }
      }
      g.textBaseline = 'alphabetic';
      g.font = '10px sans-serif';
      for (c = first; c < last; ++c) {
        x = (c % columns) * cellWidth;
        y = Math.floor(c / columns) * cellHeight - top;
        g.fillStyle = colours['--muted'];
        g.textAlign = 'left';
        g.fillText(String(c + 1), x + 4, y + 12);
        if (maskBit(cue.mask, c)) {
          g.textAlign = 'right';
          g.fillText(percentOf(cue.levels[c]) + '%', x + cellWidth - 4, y + 12);
        }
      }
      g.font = 'bold 14px sans-serif';
      g.textAlign = 'center';
      for (c = first; c < last; ++c) {
        x = (c % columns) * cellWidth;
        y = Math.floor(c / columns) * cellHeight - top;
        on = maskBit(cue.mask, c);
        g.fillStyle = on && inZone(c) ? colours['--text'] : colours['--muted'];
        g.fillText(on ? String(cue.levels[c]) : '\u00b7', x + cellWidth / 2, y + 29);
      }
      if (focused && cursor >= first && cursor < last) {
        x = (cursor % columns) * cellWidth;
        y = Math.floor(cursor / columns) * cellHeight - top;
        g.strokeStyle = colours['--text'];
        g.lineWidth = 2;
        g.setLineDash([4, 3]);
        g.strokeRect(x + 1, y + 1, cellWidth - 2, cellHeight - 2);
        g.setLineDash([]);
      }
      return last - first;
    }

    function schedule() {
      if (!frameRequest)
        frameRequest = requestAnimationFrame(draw);
    }

    function describeCell(c) {
      var text = 'Channel ' + (c + 1) + ', ';
      text += maskBit(cue.mask, c) ? 'level ' + cue.levels[c] + ', ' + percentOf(cue.levels[c]) + '%' : 'not in the cue, level ' + cue.levels[c];
      if (!inZone(c))
        text += ', outside the zone';
      return text;
    }

    function updateStatus(message, error) {
      var count = channelCount();
      if (!count) {
        // No channel to describe: nothing of the last cue's stays.
        activeCell.textContent = '';
        activeCell.removeAttribute('aria-selected');
        scroller.removeAttribute('aria-activedescendant');
        scroller.setAttribute('aria-rowcount', '0');
      } else {
        activeCell.textContent = describeCell(cursor);
        activeCell.setAttribute('aria-selected', selected[cursor] ? 'true' : 'false');
        activeRow.setAttribute('aria-rowindex', String(Math.floor(cursor / columns) + 1));
        activeCell.setAttribute('aria-colindex', String(cursor % columns + 1));
        scroller.setAttribute('aria-rowcount', String(Math.ceil(count / columns)));
        scroller.setAttribute('aria-colcount', String(columns));
        scroller.setAttribute('aria-activedescendant', 'cue-active-cell');
      }
      var chosen = describeChannels(selected, 4);
      actionButtons.forEach(function (b) { b.disabled = chosen.count === 0; });
      status.classList.toggle('cue-error', !!error);
      if (message !== undefined) {
        status.textContent = message;
        return;
      }
      if (!count)
        status.textContent = 'This cue has no channels.';
      else if (!chosen.count)
        status.textContent = 'No channels selected: click or drag over the grid, or type channels.';
      else if (chosen.count === 1)
        status.textContent = describeCell(cursor === firstSelected() ? cursor : firstSelected()) + ', selected.';
      else
        status.textContent = 'Channels ' + chosen.text + ' selected (' + chosen.count.toLocaleString('en') + ').';
    }

    function firstSelected() {
      for (var c = 0; c < selected.length; ++c)
        if (selected[c])
          return c;
      return -1;
    }

    function refresh(message, error) {
      updateStatus(message, error);
      schedule();
    }

    function markTouched() {
      if (touchedSent)
        return;
      touchedSent = true;
      WebLibApp.send('touchedChanged', { value: true });
    }

    // ---- selection

    function selectRange(from, to, keep) {
      if (!keep)
        selected.fill(0);
      var lo = Math.min(from, to);
      var hi = Math.max(from, to);
      selected.fill(1, lo, hi + 1);
    }

    function scrollToChannel(c) {
      var y = Math.floor(c / columns) * cellHeight;
      if (y < scroller.scrollTop)
        scroller.scrollTop = y;
      else if (y + cellHeight > scroller.scrollTop + scroller.clientHeight)
        scroller.scrollTop = y + cellHeight - scroller.clientHeight;
    }

    function moveCursor(to, extend) {
      var count = channelCount();
      cursor = Math.max(0, Math.min(count - 1, to));
      if (extend) {
        selectRange(anchor, cursor, false);
      } else {
        anchor = cursor;
        selectRange(cursor, cursor, false);
      }
      scrollToChannel(cursor);
      refresh();
    }

    function selectTyped() {
      var parsed = parseChannels(channelsField.value, channelCount());
      if (parsed.error) {
        refresh(parsed.error, true);
        return false;
      }
      selected.fill(0);
      parsed.ranges.forEach(function (r) { selected.fill(1, r[0], r[1] + 1); });
      anchor = parsed.ranges[0][0];
      cursor = parsed.ranges[parsed.ranges.length - 1][1];
      scrollToChannel(anchor);
      refresh();
      return true;
    }

    // ---- edits

    // Sets or steps the level of every selected channel; a channel given a
    // level is part of the cue from then on.
    function change(how) {
      var count = 0;
      for (var c = 0; c < selected.length; ++c) {
        if (!selected[c])
          continue;
        cue.levels[c] = applyLevel(cue.levels[c], how);
        setMaskBit(cue.mask, c, true);
        ++count;
      }
      if (!count) {
        refresh('Select one or more channels first.', true);
        return false;
      }
      markTouched();
      var chosen = describeChannels(selected, 4);
      var what = count === 1 ? 'Channel ' + chosen.text : 'Channels ' + chosen.text;
      if (how.set !== undefined)
        refresh(what + ' set to ' + how.set + ' (' + percentOf(how.set) + '%).');
      else
        refresh(what + (how.add > 0 ? ' raised by ' : ' lowered by ') + Math.abs(how.add) + '.');
      return true;
    }

    function setTyped() {
      var parsed = parseLevel(levelField.value);
      if (parsed.error) {
        refresh(parsed.error, true);
        return false;
      }
      if (change(parsed)) {
        levelField.select();
        return true;
      }
      return false;
    }

    // All selected channels in the cue: all out of it; otherwise all in.
    function toggleMask() {
      var all = true;
      var any = false;
      for (var c = 0; c < selected.length; ++c) {
        if (selected[c]) {
          any = true;
          all = all && maskBit(cue.mask, c);
        }
      }
      if (!any) {
        refresh('Select one or more channels first.', true);
        return;
      }
      for (c = 0; c < selected.length; ++c)
        if (selected[c])
          setMaskBit(cue.mask, c, !all);
      markTouched();
      refresh(all ? 'Selected channels taken out of the cue.' : 'Selected channels put in the cue.');
    }

    // ---- input

    function pointerCell(event) {
      var box = sizer.getBoundingClientRect();
      return cellAt(event.clientX - box.left, event.clientY - box.top);
    }

    canvas.addEventListener('pointerdown', function (event) {
      if (event.button !== 0)
        return;
      var c = pointerCell(event);
      if (c < 0)
        return;
      event.preventDefault();
      scroller.focus({ preventScroll: true });
      if (event.shiftKey) {
        cursor = c;
        selectRange(anchor, c, event.ctrlKey || event.metaKey);
      } else if (event.ctrlKey || event.metaKey) {
        selected[c] = selected[c] ? 0 : 1;
        anchor = cursor = c;
      } else {
        anchor = cursor = c;
        selectRange(c, c, false);
        dragging = true;
        if (canvas.setPointerCapture && event.pointerId !== undefined) {
          try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* a synthetic pointer */ }
        }
      }
      refresh();
    });
    canvas.addEventListener('pointermove', function (event) {
      if (!dragging)
        return;
      var c = pointerCell(event);
      if (c < 0 || c === cursor)
        return;
      cursor = c;
      selectRange(anchor, c, false);
      refresh();
    });
    function endDrag() { dragging = false; }
    canvas.addEventListener('pointerup', endDrag);
    canvas.addEventListener('pointercancel', endDrag);
    canvas.addEventListener('dblclick', function () { levelField.focus(); levelField.select(); });

    scroller.addEventListener('scroll', schedule);
    scroller.addEventListener('focus', function () { refresh(); });
    scroller.addEventListener('blur', schedule);
    scroller.addEventListener('keydown', function (event) {
      var rowsInView = Math.max(1, Math.floor(scroller.clientHeight / cellHeight) - 1);
      var key = event.key;
      var extend = event.shiftKey;
      var handled = true;
      if (key === 'ArrowRight') moveCursor(cursor + 1, extend);
      else if (key === 'ArrowLeft') moveCursor(cursor - 1, extend);
      else if (key === 'ArrowDown') moveCursor(cursor + columns, extend);
      else if (key === 'ArrowUp') moveCursor(cursor - columns, extend);
      else if (key === 'PageDown') moveCursor(cursor + columns * rowsInView, extend);
      else if (key === 'PageUp') moveCursor(cursor - columns * rowsInView, extend);
      else if (key === 'Home') moveCursor(event.ctrlKey ? 0 : cursor - cursor % columns, extend);
      else if (key === 'End') moveCursor(event.ctrlKey ? channelCount() - 1 : cursor - cursor % columns + columns - 1, extend);
      else if ((key === 'a' || key === 'A') && (event.ctrlKey || event.metaKey)) {
        selected.fill(1);
        refresh();
      } else if (key === ' ') {
        selected[cursor] = selected[cursor] ? 0 : 1;
        anchor = cursor;
        refresh();
      } else if (event.ctrlKey || event.metaKey || event.altKey) handled = false;
      else if (key === 'f' || key === 'F') change({ set: 255 });
      else if (key === 'o' || key === 'O') change({ set: 0 });
      else if (key === '+' || key === '=') change({ add: kLevelStep });
      else if (key === '-' || key === '\u2212') change({ add: -kLevelStep });
      else if (key === 'm' || key === 'M') toggleMask();
      else if (key === 'Enter') {
        levelField.focus();
        levelField.select();
      } else if (/^[0-9.%]$/.test(key)) {
        // Typing a level starts in the level field.
        levelField.focus();
        levelField.value = key;
      } else handled = false;
      if (handled)
        event.preventDefault();
    });
    levelField.addEventListener('keydown', function (event) {
      if (event.key === 'Enter') {
        event.preventDefault();
        setTyped();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        scroller.focus();
      }
    });
    channelsField.addEventListener('keydown', function (event) {
      if (event.key === 'Enter') {
        event.preventDefault();
        if (selectTyped())
          levelField.focus();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        scroller.focus();
      }
    });
    effects.addEventListener('input', function () {
      cue.effects = effects.value;
      markTouched();
    });

    var resizeWatch = new ResizeObserver(function () {
      if (editor.hidden)
        return;
      layout();
      refresh();
    });
    resizeWatch.observe(scroller);
    function schemeChanged() {
      readColours();
      schedule();
    }
    var stopSchemes = WebLibApp.onSchemeChange(schemeChanged);

    // ---- messages of the owner

    function show(data) {
      ++shown;
      cue = readCue(data);
      touchedSent = false;
      dragging = false;
      selected = new Uint8Array(channelCount());
      anchor = cursor = 0;
      channelsField.value = '';
      levelField.value = '';
      effects.value = cue.effects || '';
      showKind();
      if (!editor.hidden) {
        scroller.scrollTop = 0;
        readColours();
        layout();
        updateStatus();
        draw();
      } else {
        updateStatus();
      }
    }

    function answer() {
      if (cue.kind !== 'cue' && cue.kind !== 'preset')
        return;
      // The edits are the owner's now; the next one is news again.
      touchedSent = false;
      WebLibApp.send('currentCueData', {
        mask: encodeBase64(cue.mask),
        levels: encodeBase64(cue.levels),
        effects: cue.effects
      });
    }

    show(null);
    var api = {
      handleMessage: function (type, data) {
        if (type === 'editCueData')
          show(data);
        else if (type === 'requestCueData')
          answer();
        else if (type === 'cueEditorSuspended')
          dragging = false;
      },
      destroy: function () {
        resizeWatch.disconnect();
        stopSchemes();
        if (frameRequest)
          cancelAnimationFrame(frameRequest);
        CueEditor.current = null;
      },
      // For tests and benchmarks: the state and the grid's geometry.
      kind: function () { return cue.kind; },
      shown: function () { return shown; },
      channels: channelCount,
      columns: function () { return columns; },
      // The centre of channel c's cell in page coordinates, scrolled into view.
      cellCentre: function (c) {
        scrollToChannel(c);
        draw();
        var box = sizer.getBoundingClientRect();
        return { x: box.left + (c % columns + 0.5) * cellWidth, y: box.top + (Math.floor(c / columns) + 0.5) * cellHeight };
      },
      selection: function () { return describeChannels(selected, 100); },
      activeText: function () { return activeCell.textContent; },
      statusText: function () { return status.textContent; },
      inZone: inZone,
      draw: draw,
      selectRange: function (from, to) { anchor = from; cursor = to; selectRange(from, to, false); refresh(); },
      change: change
    };
    CueEditor.current = api;
    return api;
  }

  WebLibApp.register('cue-editor', createPage);

  return {
    current: null,
    decodeBase64: decodeBase64,
    encodeBase64: encodeBase64,
    maskBit: maskBit,
    setMaskBit: setMaskBit,
    parseLevel: parseLevel,
    applyLevel: applyLevel,
    parseChannels: parseChannels,
    describeChannels: describeChannels,
    durationText: durationText,
    readCue: readCue
  };
})();
