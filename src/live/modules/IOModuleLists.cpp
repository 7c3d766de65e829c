#include "live/modules/IOModuleLists.h"

#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/PanelLabels.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStaticText>
#include <QStyleOption>
#include <QTextLayout>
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

// A value label drawn from its text laid out once: a count that changes at
// every message repaints up to 60 times a second, and the label's own drawing
// lays the text out again at each paint. It draws where and as the label
// would (plain text on one line, left and centred in height); anything else
// is drawn by the label itself.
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
        const QFont &shownFont = font();
        if (mLaidOut.text() != shown || mLaidOutFont != shownFont) {
            mLaidOut = QStaticText(shown);
            mLaidOut.setTextFormat(Qt::PlainText);
            mLaidOut.prepare(QTransform(), shownFont);
            mLaidOutFont = shownFont;
            // The line's height and ascent as the label's drawing measures them.
            QTextLayout layout(shown, shownFont);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            mLineHeight = line.isValid() ? line.height() : 0;
        }
        QStyleOption option;
        option.initFrom(this);
        g.setPen(QPen(option.palette.brush(foregroundRole()), g.pen().widthF()));
        const QRect area = contentsRect();
        g.drawStaticText(QPointF(area.x(), area.y() + (area.height() - mLineHeight) / 2), mLaidOut);
    }

private:
    bool Plain(const QString &shown) const
    {
        constexpr auto kPlaced = Qt::AlignLeft | Qt::AlignVCenter;
        return isEnabled() && textFormat() != Qt::RichText && !Qt::mightBeRichText(shown) && !wordWrap()
            && alignment() == kPlaced && margin() == 0 && indent() < 0 && frameWidth() == 0 && !buddy()
            && layoutDirection() == Qt::LeftToRight && shown.isRightToLeft() == false
            && std::none_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() < 0x20; });
    }

    QStaticText mLaidOut;
    QFont mLaidOutFont;
    qreal mLineHeight = 0;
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
