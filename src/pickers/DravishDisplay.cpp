#include "pickers/DravishDisplay.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/DravishDrawing.h"
#include "dravish/Dravish.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

DravishDisplay::DravishDisplay(QWidget *parent) : QWidget(parent)
{
}

void DravishDisplay::setCodeString(const QString &text)
{
    if (text != mCodeString) {
        mCodeString = text;
        const Dravish reader(text);
        mCommands = reader.GetCommands();
        mUnparsed = reader.unparsedStr;
    }
    update();
}

void DravishDisplay::setLineNumber(qint64 number)
{
    mLineNumber = number;
    update();
}

void DravishDisplay::setOverrideString(const QString &text)
{
    mOverrideString = text;
    update();
}

void DravishDisplay::Paint(QPainter &g) const
{
    const QRect all(0, 0, width(), height());
    if (consoleMode) {
        g.fillRect(all, QColor(51, 51, 51));
    } else {
        g.fillRect(all, ColorExtensions::UIColor(2));
        g.setPen(ColorExtensions::UIColor(42));
        g.setBrush(Qt::NoBrush);
        g.drawRect(all.adjusted(0, 0, -1, -1));
    }
    int x = 8;
    const int y = height() - 7;
    const QColor text = consoleMode ? QColor(255, 255, 255) : ColorExtensions::UIColor(22);
    g.setPen(text);
    if (!mOverrideString.isEmpty()) {
        g.drawText(8, y, mOverrideString);
        return;
    }
    if (mLineNumber > 0) {
        const QString prefix = QStringLiteral("Line %1:  ").arg(mLineNumber);
        g.drawText(x, y, prefix);
        x += int(QFontMetricsF(g.font()).horizontalAdvance(prefix));
    }
    const bool light = !consoleMode && !Appearance::IsDark();
    // Past the right edge nothing shows: a long line is measured and drawn
    // only as far as it is seen.
    for (const DravishCommand &command : mCommands) {
        if (x >= width())
            break;
        DravishDrawing::DrawDravishCommand(g, x, y, command, light);
    }
    // Also puts the plain style back.
    DravishDrawing::DrawUnparsedString(g, x < width() ? mUnparsed : QString(), x, y, light);
}

void DravishDisplay::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}

void UpdateScriptDisplay(const QPlainTextEdit *area, DravishDisplay &display)
{
    if (!area) {
        display.setLineNumber(0);
        display.setCodeString(QString());
        display.setOverrideString(QString());
        return;
    }
    // Only the paragraph the selection is in is read: copying the whole text at
    // every caret move grew with the script. A paragraph's break ends a line,
    // and so does a line separator within it; the number counts the paragraphs
    // before it and the separators before the selection in its own.
    const QTextCursor cursor = area->textCursor();
    const QTextDocument *document = area->document();
    const qint64 start = cursor.selectionStart();
    const qint64 length = cursor.selectionEnd() - start;
    const QTextBlock first = document->findBlock(int(start));
    const QTextBlock last = document->findBlock(int(start + qMax<qint64>(length - 1, 0)));
    DravishDrawing::ScriptLine line;
    if (first != last) {
        line.overrideString = QStringLiteral("Multiple Line Selection");
    } else {
        // As the plain text has it: a no-break space is a space.
        const QString text = first.text().replace(QChar::Nbsp, QLatin1Char(' '));
        line = DravishDrawing::ScriptDisplayLine(text, start - first.position(),
                                                 qMin<qint64>(length, first.length() - (start - first.position())));
        line.lineNumber += first.blockNumber();
    }
    if (!line.overrideString.isEmpty()) {
        display.setOverrideString(line.overrideString);
        return;
    }
    display.setLineNumber(line.lineNumber);
    display.setCodeString(line.codeString);
    display.setOverrideString(QString());
}
