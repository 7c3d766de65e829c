'use strict';
// The web interface's shell: it reads the route from the address
// ("#/<route>?ip=<address>&path=<show path>"), mounts that route's page and
// hands it the host's messages; "loadPath" moves it to another route of the
// same device. Pages register themselves by route name.
window.WebLibApp = (function () {
  var routes = {};
  var current = null;
  var dark = false;
  var schemeListeners = [];

  function parseLocation(hash) {
    var text = (hash || '').replace(/^#\/?/, '');
    var query = text.indexOf('?');
    var route = query < 0 ? text : text.substring(0, query);
    try {
      route = decodeURIComponent(route);
    } catch (e) { /* kept as written */ }
    var values = new URLSearchParams(query < 0 ? '' : text.substring(query + 1));
    return { route: route, ip: values.get('ip') || '0', path: values.get('path') || '/' };
  }

  function setScheme(name) {
    dark = name === 'dark';
    document.body.className = dark ? 'dark' : 'light';
    // The page's own scroll bar follows the root element, not the body.
    document.documentElement.style.colorScheme = dark ? 'dark' : 'light';
    schemeListeners.forEach(function (listener) { listener(dark); });
  }

  // The device pages this program does not carry, as the user knows them:
  // the editor's sidebar rows that open them.
  var absentNames = { stage: 'Stage', playbacks: 'Playbacks', zones: 'Zones', layouts: 'Stage Layouts' };

  // Routes whose device pages this program does not carry.
  function absentPage(root, location) {
    var text = document.createElement('p');
    text.className = 'route-absent';
    // The view is a Tab stop whatever it shows: the keys land on the sentence,
    // which is heard by what it says and outlined, not on the bare page.
    text.id = 'route-absent';
    text.tabIndex = 0;
    text.setAttribute('aria-labelledby', text.id);
    var name = Object.prototype.hasOwnProperty.call(absentNames, location.route) ? absentNames[location.route] : null;
    text.textContent = name
      ? 'The device\u2019s own ' + name + ' page is not part of this program.'
      : 'The device\u2019s own page for \u201c' + location.route + '\u201d is not part of this program.';
    root.appendChild(text);
    return { handleMessage: function () {} };
  }

  function mount(root) {
    var location = parseLocation(window.location.hash);
    if (current && current.destroy)
      current.destroy();
    root.textContent = '';
    document.title = location.route;
    var factory = routes[location.route] || absentPage;
    current = factory(root, location);
  }

  // The program's keyboard focus left the page or came back: the focused
  // control lets go of it (no ring, no caret) and takes it again on return,
  // unless the page focused another meanwhile.
  var heldFocus = null;
  function keyboardFocus(has) {
    var active = document.activeElement;
    if (!has) {
      if (active && active !== document.body) {
        heldFocus = active;
        active.blur();
      }
      return;
    }
    var held = heldFocus;
    heldFocus = null;
    if (held && held.isConnected && (!active || active === document.body))
      held.focus({ preventScroll: true });
  }

  // Another route, the device and show kept: the hash change mounts its page.
  // The route shown keeps its page and what was done on it.
  function loadPath(route) {
    if (typeof route !== 'string' || route === '' || route === parseLocation(window.location.hash).route)
      return;
    var hash = window.location.hash;
    var query = hash.indexOf('?');
    window.location.hash = '#/' + encodeURIComponent(route) + (query < 0 ? '' : hash.substring(query));
  }

  return {
    // factory(root, {route, ip, path}) gives {handleMessage(type, ...args), destroy()}.
    register: function (name, factory) { routes[name] = factory; },
    start: function (root) {
      mount(root);
      window.addEventListener('hashchange', function () { mount(root); });
    },
    // A request of the host (WebLibHost, put in place by the program); its answer text as a promise.
    request: function () {
      if (!window.WebLibHost)
        return Promise.resolve('');
      return WebLibHost.request.apply(WebLibHost, arguments);
    },
    // A message for the page's owner (touchedChanged, currentCueData ...): one object.
    send: function (type, object) { return this.request(type, object || {}); },
    isDark: function () { return dark; },
    // Gives the function that removes the listener again (for a page's destroy).
    onSchemeChange: function (listener) {
      schemeListeners.push(listener);
      return function () { schemeListeners = schemeListeners.filter(function (l) { return l !== listener; }); };
    },
    parseLocation: parseLocation,
    dispatch: function (type, args) {
      if (type === 'colorScheme') {
        setScheme(args[0]);
        return;
      }
      if (type === 'keyboardFocus') {
        keyboardFocus(args[0] === true);
        return;
      }
      if (type === 'loadPath') {
        loadPath(args[0]);
        return;
      }
      if (current && current.handleMessage)
        current.handleMessage.apply(current, [type].concat(args));
    }
  };
})();

window.WebLib = {
  handleMessage: function (type) {
    WebLibApp.dispatch(type, Array.prototype.slice.call(arguments, 1));
  }
};
