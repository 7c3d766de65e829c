// The station layout page as the program loads it (qrc:/weblib/, the real
// bridge): scripts run in it and waited for, its state read as JSON, and
// the user's pointer and keys played through the page's own events.
#pragma once

#include "TestSupport.h"
#include "WebLibTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <QWebEnginePage>
#include <gtest/gtest.h>

namespace StationPage {

using WebLibTest::Evaluate;

// The expression's value as JSON.
inline QJsonValue Value(QWebEnginePage *page, const QString &expression)
{
    const QByteArray text
        = Evaluate(page, QStringLiteral("JSON.stringify(%1)").arg(expression)).toString().toUtf8();
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

// Until the expression is true in the page.
inline bool WaitFor(QWebEnginePage *page, const QString &expression)
{
    return TestSupport::waitFor(
        [&] { return Evaluate(page, QStringLiteral("!!(%1)").arg(expression)).toBool(); });
}

// The page is open once its channel to the host is up.
inline bool Ready(QWebEnginePage *page)
{
    Evaluate(page, "window.WebLibHost && WebLibHost.ready.then(() => { window.hostReady = true; }); 0");
    return WaitFor(page, "window.hostReady && window.stationPage");
}

// The layout as the page holds it, and the page's drawn controls (their ARIA names).
inline QJsonValue Layout(QWebEnginePage *page)
{
    return Value(page, "stationPage.layout");
}
inline QJsonValue DrawnNames(QWebEnginePage *page)
{
    return Value(page, "Array.from(stationPage.viewport.children, n => n.getAttribute('aria-label'))");
}

// A drag of control index by (dx, dy) screen pixels, through the viewport's pointer events;
// from the corner handle when resizing.
inline void Drag(QWebEnginePage *page, int index, int dx, int dy, bool resize = false)
{
    Evaluate(page,
             QStringLiteral(R"JS((() => {
        const node = stationPage.viewport.children[%1];
        const target = %4 ? node.querySelector('.station-handle') : node;
        const box = target.getBoundingClientRect();
        const at = (type, x, y) => target.dispatchEvent(new PointerEvent(type, { bubbles: true, pointerId: 1,
            button: 0, buttons: type === 'pointerup' ? 0 : 1, clientX: x, clientY: y, isPrimary: true }));
        at('pointerdown', box.left + 2, box.top + 2);
        at('pointermove', box.left + 2 + %2 / 2, box.top + 2 + %3 / 2);
        at('pointermove', box.left + 2 + %2, box.top + 2 + %3);
        at('pointerup', box.left + 2 + %2, box.top + 2 + %3);
        return 0; })())JS")
                 .arg(index)
                 .arg(dx)
                 .arg(dy)
                 .arg(resize ? "true" : "false"));
}

// A key pressed on the focused control (Shift, Alt and Ctrl as given).
inline void Key(QWebEnginePage *page, const QString &key, const QString &modifiers = QString())
{
    Evaluate(page,
             QStringLiteral(R"JS((() => {
        const m = '%2';
        const target = document.activeElement || document.body;
        target.dispatchEvent(new KeyboardEvent('keydown', { key: '%1', bubbles: true, cancelable: true,
            shiftKey: m.includes('shift'), altKey: m.includes('alt'), ctrlKey: m.includes('ctrl') }));
        return 0; })())JS")
                 .arg(key, modifiers));
}

// A button of the page's toolbar clicked by its text.
inline void Click(QWebEnginePage *page, const QString &text)
{
    Evaluate(page,
             QStringLiteral("Array.from(document.querySelectorAll('.station-tool'))"
                            ".find(b => b.textContent === '%1').click(); 0")
                 .arg(text));
}

inline QJsonObject EditLayout(qint64 station, qint64 page, qint64 width, qint64 height, qint64 mode)
{
    return QJsonObject { { "stationID", station },
                         { "pageID", page },
                         { "layoutWidth", width },
                         { "layoutHeight", height },
                         { "layoutScaleMode", mode } };
}

} // namespace StationPage
