// The one way a page of ours talks to the program: a QObject published on the
// page's QWebChannel as "bridge", and a script run at every document's start
// that gives the page
//
//     WebLibHost.request(method, ...parameters)   // a promise of the answer text
//
// and hands each of the bridge's message(type, arguments) signals to
// WebLib.handleMessage(type, ...arguments) and each resolved(value) to
// window.resolve(value). A bridge's piece(serial, text) signals, each
// answered by its pieceTaken(serial), gather a large text that its
// messageWithPieces(serial, type, arguments, at) then hands on as argument at;
// a message instead drops what was gathered.
// Arguments travel as JSON values, never as script
// text, so no text from a device or a file can run as code in the page.
// Once the page listens and its own scripts have run, the script calls the
// bridge's pageConnected(document) if it has one, with the document's address
// as it was made (without its fragment), so that a bridge can hold what it
// sent before for the document it awaits; the engine's own page for a failed
// load is none of ours and never calls it.
#pragma once

class QObject;
class QWebEnginePage;

namespace PageBridge {

// Publishes bridge on page (replacing an earlier one) and installs the script.
void Install(QWebEnginePage *page, QObject *bridge);

} // namespace PageBridge
