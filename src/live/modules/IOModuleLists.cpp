#include "live/modules/IOModuleLists.h"

#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/PanelLabels.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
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

// A value label that draws its text on its baseline: a count that changes at
// every message repaints up to 60 times a second, and the label's own drawing
// sets up a layout of the text for its rectangle at each paint. It draws
// where and as the label would (plain Latin text on one line, left and
// centred in height); anything else is drawn by the label itself.
class ValueLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QString shown = text();
        if (!Plain(shown)) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter g(this);
        if (shown.isEmpty())
            return;
        // The line's height and ascent as the label's layout measures a line of the font's own glyphs.
        if (mMeasuredFont != font() || mLineHeight <= 0) {
            const QFontMetricsF metrics(font());
            mMeasuredFont = font();
            mLineHeight = metrics.ascent() + metrics.descent();
            mAscent = metrics.ascent();
        }
        QStyleOption option;
        option.initFrom(this);
        g.setPen(QPen(option.palette.brush(foregroundRole()), g.pen().widthF()));
        const QRect area = contentsRect();
        g.drawText(QPointF(area.x(), area.y() + (area.height() - mLineHeight) / 2 + mAscent), shown);
    }

private:
    bool Plain(const QString &shown) const
    {
        constexpr auto kPlaced = Qt::AlignLeft | Qt::AlignVCenter;
        // Latin-1 only: another script may take a fallback font of another line height.
        return isEnabled() && textFormat() != Qt::RichText && !Qt::mightBeRichText(shown) && !wordWrap()
            && alignment() == kPlaced && margin() == 0 && indent() < 0 && frameWidth() == 0 && !buddy()
            && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
            && layoutDirection() == Qt::LeftToRight
            && std::all_of(shown.begin(), shown.end(),
                           [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x100; });
    }

    QFont mMeasuredFont;
    qreal mLineHeight = 0;
    qreal mAscent = 0;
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
    // A station list's times and a log's times are one text in every row.
    list->keepRepeatedTextPictures = true;
    // A log's Time and Event runs change in every row at once.
    list->joinChangedCells = true;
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
    auto *label = new ValueLabel(text, parent);
    PanelLabels::MakeBold(label);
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
