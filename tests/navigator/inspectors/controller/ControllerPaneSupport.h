// What the show controller panes' tests share: a host that records what the
// panes ask of the window, and mouse input sent straight to a control.
#pragma once

#include "RecordingInspectorHost.h"
#include "common/values/Variant.h"
#include "device/Device.h"
#include "navigator/inspectors/InspectorHost.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

template<typename T = QWidget> T *Find(QWidget &pane, const char *name)
{
    T *found = pane.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Runs the pending layout passes, so positions are those the user sees.
inline void Settle(QWidget &pane)
{
    for (int pass = 0; pass < 3; ++pass) {
        if (pane.layout())
            pane.layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

inline void Mouse(QWidget &w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

inline void Press(QWidget &w, QPoint at)
{
    Mouse(w, QEvent::MouseButtonPress, at);
    Mouse(w, QEvent::MouseButtonRelease, at);
}

inline void DoubleClick(QWidget &w)
{
    const QPoint at(w.width() / 2, w.height() / 2);
    Mouse(w, QEvent::MouseButtonPress, at);
    Mouse(w, QEvent::MouseButtonRelease, at);
    Mouse(w, QEvent::MouseButtonDblClick, at);
    Mouse(w, QEvent::MouseButtonRelease, at);
}

// A press and release in the middle of a button, as the user clicks it.
inline void Click(QWidget &w)
{
    Press(w, QPoint(w.width() / 2, w.height() / 2));
}
