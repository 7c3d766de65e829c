// The pieces of the module monitor's sub-panels: lists with a heading row,
// fixed column widths, one selectable row and nothing editable, some columns
// centred and a cell's colour asked of the sub-panel at paint time; captions,
// bold value labels and buttons.
#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <functional>

class QLabel;
class QPainter;
class QWidget;
class SuperListBox;
class SuperPushButton;

namespace IOModuleLists {

// A cell's colour; an invalid one keeps the label colour.
using CellColor = std::function<QColor(int row, int column, const QString &text)>;
// A cell painted by the sub-panel itself: true when it drew the text. The
// lists clip a cell only on demand: a painter calls ClipToCell before it draws.
using CellPainter = std::function<bool(QPainter *g, int row, int column, int x, int y)>;

SuperListBox *Make(QWidget *parent, const QString &name, const QStringList &headings, const QString &widths,
                   const QList<int> &centred, CellColor color = {}, CellPainter painter = {});

QLabel *Caption(QWidget *parent, const QString &name, const QString &text);
// Bold, "-" until the first message. Given the widest text it shows (its
// digits stand for any digit), it keeps that text's size in its font: a value
// that changes at every message then repaints the label and lays out nothing.
QLabel *Value(QWidget *parent, const QString &name, const QString &text = QStringLiteral("-"),
              const QString &widest = {});
SuperPushButton *Button(QWidget *parent, const QString &name, const QString &text);

// "Receive Error" in any letter case.
bool IsReceiveError(const QString &text);
// The interface colour of the red texts.
QColor ErrorColor();

} // namespace IOModuleLists
