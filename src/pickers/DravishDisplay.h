// One line of Dravish drawn syntax-coloured, optionally after its line
// number, or a plain text in its place. It only paints. The script is read
// again only when its text changes, not on every paint.
#pragma once

#include "dravish/DravishCommand.h"

#include <QList>
#include <QWidget>

class QPainter;
class QPlainTextEdit;

class DravishDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit DravishDisplay(QWidget *parent = nullptr);

    // Each setter repaints, also for the same value.
    QString codeString() const { return mCodeString; }
    void setCodeString(const QString &text);
    qint64 lineNumber() const { return mLineNumber; }
    void setLineNumber(qint64 number);
    QString overrideString() const { return mOverrideString; }
    void setOverrideString(const QString &text);

    // Console colours (dark fixed background, white text, no border, dark
    // token colours); takes effect at the next paint.
    bool consoleMode = false;

    // Draws the display's face into g at the control's size.
    void Paint(QPainter &g) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mCodeString;
    qint64 mLineNumber = 0;
    QString mOverrideString;
    QList<DravishCommand> mCommands;
    QString mUnparsed;
};

// Fills display from the line under area's selection (its number from 1 and
// its text), or only the override "Multiple Line Selection" for a selection
// over several lines; without an area, line 0 and both texts empty.
void UpdateScriptDisplay(const QPlainTextEdit *area, DravishDisplay &display);
