// The picture registry: interface pictures by name, from
// <resources>/pictures/<Name>.svg or <Name>.png (<Name>@2x.png for high DPI).
// In the dark appearance a twin <Name>_Dark is taken when there is one. A name
// ending in _<N>H ("MV_3210_24H") without a file of its own is the picture
// without that ending drawn N pixels high. Paint code asks at paint time:
//
//     painter.drawPixmap(x, y, Pictures::Get(QStringLiteral("Help_Normal"), this));
//
// Icons handed to Qt objects are set again when the appearance flips:
//
//     Pictures::SetIcon(button, QStringLiteral("Tag_Red"));
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QAbstractButton;
class QAction;
class QIcon;
class QLabel;
class QObject;
class QPainter;
class QRectF;
class QWidget;

namespace Pictures {

// The picture for the current appearance at that device pixel ratio; a null
// pixmap (logged once) when the name has no file.
QPixmap Get(const QString &name, qreal devicePixelRatio = 1.0);
// At the widget's device pixel ratio.
QPixmap Get(const QString &name, const QWidget *widget);
// Drawn into bounds for the current appearance: an SVG picture as vectors
// straight into the painter (sharp at any ratio, no image filled first), any
// other from Get at the painter's device pixel ratio.
void Draw(QPainter *painter, const QRectF &bounds, const QString &name);
// The logical size of the picture, empty when there is none.
QSize Size(const QString &name);
bool Exists(const QString &name);
// The file a name resolves to for that appearance, empty when none (the size
// form resolves to the file of its base name).
QString FileFor(const QString &name, bool dark);

QIcon Icon(const QString &name);
void SetIcon(QAbstractButton *button, const QString &name);
void SetIcon(QAction *action, const QString &name);
void SetPixmap(QLabel *label, const QString &name);
// Runs apply now and after every appearance flip while target lives.
void Bind(QObject *target, std::function<void()> apply);

// Another folder instead of the resources' pictures (tests); empty goes back.
// Drops every cached picture.
void SetFolder(const QString &folder);

} // namespace Pictures
