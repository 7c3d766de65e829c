#include "live/modules/IOModuleLists.h"

#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/PanelLabels.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <utility>

namespace IOModuleLists {

namespace {

// A label whose size is fixed (minimum and maximum alike) does not invalidate
// its form's layout when its text changes; a layout pass costs several text
// measurements of every label in the form.
class WidestSize : public QObject
{
public:
    WidestSize(QLabel *label, QString widest)
        : QObject(label)
        , mWidest(std::move(widest))
    {
        Fit(label);
        label->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            Fit(static_cast<QLabel *>(watched));
        return false;
    }

private:
    void Fit(QLabel *label) const
    {
        const QFontMetrics metrics(label->font());
        QChar digit = QLatin1Char('0');
        for (char c = '1'; c <= '9'; ++c)
            if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(digit))
                digit = QLatin1Char(c);
        QString widest = mWidest;
        for (QChar &c : widest)
            if (c.isDigit())
                c = digit;
        const QString shown = label->text();
        label->setMinimumSize(0, 0);
        label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        label->setText(widest);
        const QSize size = label->sizeHint();
        label->setText(shown);
        label->setFixedSize(size.expandedTo(label->sizeHint()));
    }

    QString mWidest;
};

} // namespace

SuperListBox *Make(QWidget *parent, const QString &name, const QStringList &headings, const QString &widths,
                   const QList<int> &centred, CellColor color, CellPainter painter)
{
    auto *list = new SuperListBox(parent);
    list->setObjectName(name);
    list->setColumnCount(int(headings.size()));
    list->setHeadings(headings);
    list->setColumnWidths(widths);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::NoFocus);
    // Its hooks draw through the list's text drawing, or clip first.
    list->clipCellsOnDemand = true;
    // Rows repainted up to 60 times a second: their plain rows skip the style's row calls.
    list->paintPlainRowsDirectly = true;
    list->handlers.PaintCellText = [list, centred, color, painter](QPainter *g, int row, int column, int x, int y,
                                                                    bool drag) {
        if (drag)
            return false;
        if (painter && painter(g, row, column, x, y))
            return true;
        const QString text = list->CellText(row, column);
        const QColor tint = color ? color(row, column, text) : QColor();
        const bool centre = centred.contains(column);
        if (!tint.isValid() && !centre)
            return false;
        // Without a tint the cell keeps the list's text pen, set before this hook
        // (unless a cell painter had the painter first).
        if (tint.isValid())
            g->setPen(tint);
        else if (painter)
            g->setPen(ColorExtensions::UIColor(22));
        if (centre)
            list->DrawCellTextCentred(g, list->columnWidth(column), y, text);
        else
            list->DrawCellText(g, x, y, text);
        return true;
    };
    return list;
}

QLabel *Caption(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel *Value(QWidget *parent, const QString &name, const QString &text, const QString &widest)
{
    QLabel *label = PanelLabels::Bold(text, parent);
    label->setObjectName(name);
    // A count changes at every message: filling its own background (the
    // window colour the forms beneath it show) it repaints alone, where a
    // see-through label repainted each form beneath it first.
    label->setAutoFillBackground(true);
    if (!widest.isEmpty())
        new WidestSize(label, widest);
    return label;
}

SuperPushButton *Button(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new SuperPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumWidth(100);
    return button;
}

bool IsReceiveError(const QString &text)
{
    return text.compare(QLatin1String("Receive Error"), Qt::CaseInsensitive) == 0;
}

QColor ErrorColor()
{
    return ColorExtensions::UIColor(40);
}

} // namespace IOModuleLists
