// What a control's edge shows on the screen: read from a picture of its
// window, where the control stands among its page's real grounds, as the
// style, palette and parents painted it. The walk and the tests read every
// shown control through here.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

class QWidget;

namespace EdgeReading {

enum class Kind { TextField, TextArea, PushButton, Tab, ListFrame, Menu, FramedButton };
const char *KindName(Kind kind);

struct Reading
{
    Kind kind;
    // The control's class, object name and text, as a person would find it.
    QString control;
    bool enabled;
    QColor outside, edge, inside;
    // The edge against the weaker of its two sides.
    double contrast;
    // Against the ground outside alone.
    double onGround;
};

// Every shown control of the kinds in these windows, read from screen, a
// picture of the whole screen (its device pixel ratio that of the screen).
QList<Reading> Read(const QList<QWidget *> &windows, const QImage &screen);

// Every shown control of the kinds in window, read from the window's own
// picture (as it paints itself, with no other window over it).
QList<Reading> ReadPainted(QWidget *window);

// One line: kind, contrast, the three colours, the control.
QString Describe(const Reading &reading);

} // namespace EdgeReading
