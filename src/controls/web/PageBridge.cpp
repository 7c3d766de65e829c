/*
 * Connects a page to a program object through a web channel and a script injected into its
 * documents. Install() registers the object as "bridge" and replaces the named script; the script
 * then opens the channel when a document is created. Calls to WebLibHost.request wait on the
 * script's ready promise, so a page may call it before the channel is up. In the other direction,
 * the script connects only to those bridge signals that exist, so a bridge may offer just some of
 * them.
 */
#include "controls/web/PageBridge.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace PageBridge {

namespace {

// The key by which Install() finds its own earlier script among the page's others.
const QString kScriptName = QStringLiteral("ov-page-bridge");

// Runs after qwebchannel.js in the same script.
const char *const kHostScript = R"JS(
(function () {
  'use strict';
  if (window.WebLibHost || typeof qt === 'undefined' || !qt.webChannelTransport)
    return;
  // The document as it was made: a bridge takes the readiness only of the
  // document its view loaded, not of one whose next load has begun.
  var made = location.href.split('#')[0];
  var ready = new Promise(function (resolve) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      var bridge = channel.objects.bridge;
      var deliver = function (type, args) {
        if (window.WebLib && typeof window.WebLib.handleMessage === 'function')
          window.WebLib.handleMessage.apply(window.WebLib, [type].concat(args || []));
      };
      // A large text comes in pieces, each taken in turn, then its message;
      // a plain message in its place means the text will not come whole.
      var pieces = [], piecesOf = null;
      if (bridge.message)
        bridge.message.connect(function (type, args) {
          pieces = [];
          piecesOf = null;
          deliver(type, args);
        });
      if (bridge.piece)
        bridge.piece.connect(function (serial, text) {
          if (serial !== piecesOf) {
            pieces = [];
            piecesOf = serial;
          }
          pieces.push(text);
          bridge.pieceTaken(serial);
        });
      if (bridge.messageWithPieces)
        bridge.messageWithPieces.connect(function (serial, type, args, at) {
          var joined = serial === piecesOf ? pieces.join('') : '';
          pieces = [];
          piecesOf = null;
          args = (args || []).slice();
          args[at] = joined;
          deliver(type, args);
        });
      if (bridge.resolved)
        bridge.resolved.connect(function (value) {
          if (typeof window.resolve === 'function')
            window.resolve(value);
        });
      // Messages held for the page go out once its own scripts have run. The
      // engine's own page for a failed load is none of ours, and may listen
      // after the next load began: what waits is for the page that comes.
      if (typeof bridge.pageConnected === 'function' && location.protocol !== 'chrome-error:') {
        if (document.readyState === 'loading')
          document.addEventListener('DOMContentLoaded', function () { bridge.pageConnected(made); });
        else
          bridge.pageConnected(made);
      }
      resolve(bridge);
    });
  });
  window.WebLibHost = {
    ready: ready,
    request: function (method) {
      var parameters = Array.prototype.slice.call(arguments, 1);
      return ready.then(function (bridge) {
        return new Promise(function (answer) { bridge.request(method, parameters, answer); });
      });
    }
  };
})();
)JS";

// Library and host script are joined because the second needs the QWebChannel constructor of the
// first. As an example of what the host script does, pieces "ab" and "cd" with serial 7, then
// messageWithPieces(7, "load", [1], 1), reach the page as handleMessage("load", 1, "abcd"); a
// serial that does not match gives an empty text there.
QString ScriptSource()
{
    // Read once and kept for the program's run. If the resource does not open, the host script
    // stands alone, its ready promise is rejected, and so is each request.
    static const QString source = [] {
        QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        const QString library = channel.open(QIODevice::ReadOnly) ? QString::fromUtf8(channel.readAll()) : QString();
        return library + QString::fromUtf8(kHostScript);
    }();
    return source;
}

} // namespace

// Call this before the page loads: a document that already exists does not get the script, and
// objects should be registered before a client connects. The page must not be null, and the bridge
// stays owned by the caller.
void Install(QWebEnginePage *page, QObject *bridge)
{
    QWebChannel *channel = page->webChannel();
    // A channel already on the page is kept, with whatever else is registered on it.
    if (!channel) {
        channel = new QWebChannel(page);
        page->setWebChannel(channel);
    }
    channel->deregisterObject(bridge);
    channel->registerObject(QStringLiteral("bridge"), bridge);

    QWebEngineScriptCollection &scripts = page->scripts();
    // find() returns a list of its own, so removing from the collection does not disturb the loop.
    for (const QWebEngineScript &old : scripts.find(kScriptName))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(kScriptName);
    script.setSourceCode(ScriptSource());
    // Runs ahead of the page's own scripts, so they find WebLibHost from their first line.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // An isolated world has its own globals: the page would not see WebLibHost, nor the script the
    // page's WebLib.
    script.setWorldId(QWebEngineScript::MainWorld);
    // Frames inside the page get no WebLibHost.
    script.setRunsOnSubFrames(false);
    scripts.insert(script);
}

} // namespace PageBridge
