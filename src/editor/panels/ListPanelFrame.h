// The frame of a list panel: a title row (icon, bold title, and something at
// its right end), the list filling the panel, and under it a bar of 26 x 21
// sprite buttons followed by the list's caption.
#pragma once

#include <QList>
#include <QString>

class QGridLayout;
class QWidget;
class SuperSpriteButton;

namespace ListPanelFrame {

// A bar button drawn from picture, and from picture + "_Dark" in the dark appearance.
// It shows no text, so spokenName names it for assistive readers.
SuperSpriteButton *Button(const QString &picture, const QString &name, QWidget *parent,
                          const QString &spokenName = QString());
// Lays the panel's controls out; titleEnd may be none.
QGridLayout *Lay(QWidget *panel, QWidget *icon, QWidget *title, QWidget *titleEnd, QWidget *list,
                 const QList<QWidget *> &buttons, QWidget *caption);

} // namespace ListPanelFrame
