/*
 * Holds the display as one string, mText, that both painting and assistive tools read. The corner
 * setters rebuild that string from all four fields, while setText replaces it and empties them, so
 * whichever was called last decides the content. Render fills the background, picks a light or
 * dark glyph sheet to suit the fill, and copies one cell per character.
 */
#include "controls/deviceviews/LCDView.h"

#include "common/colors/ColorExtensions.h"
#include "controls/PaintedTextAccessible.h"
#include "controls/drawing/Pictures.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace {

// The sheets are chosen by the fill's brightness, not by the appearance, so
// they are read by file and kept here rather than through the appearance-aware cache.
const QImage &Sheet(const QString &name)
{
    // Each sheet is loaded once per name. One that fails to load is kept as a null image, whose
    // zero height makes Render leave all cells blank. The returned reference may not outlive a
    // later insertion, so use it before asking for another sheet.
    static QHash<QString, QImage> sheets;
    auto found = sheets.constFind(name);
    if (found == sheets.constEnd())
        found = sheets.insert(name, QImage(Pictures::FileFor(name, false)));
    return *found;
}

QString Row(const QString &left, const QString &right)
{
    // Both lengths are capped at 40 first, so neither the shortened left length nor the padding
    // can go negative. A left text of 30 and a right one of 15 keep 25 and 15 characters with no
    // space between; 5 and 3 get 32 spaces.
    qsizetype l = qMin<qsizetype>(left.size(), 40);
    const qsizetype r = qMin<qsizetype>(right.size(), 40);
    if (l + r > 40)
        l = 40 - r;
    return left.left(l) + QString(40 - l - r, QLatin1Char(' ')) + right.left(r);
}

} // namespace

LCDView::LCDView(QWidget *parent)
    : QWidget(parent)
{
    PaintedTextAccessible::InstallFor<LCDView>("LCDView");
}

QString LCDView::shownText() const
{
    QStringList rows;
    for (qsizetype at = 0; at < mText.size(); at += 40) {
        const QString row = mText.mid(at, 40).trimmed();
        if (!row.isEmpty())
            rows.append(row);
    }
    return rows.join(QLatin1Char('\n'));
}

void LCDView::setSize(int size)
{
    mSize = size;
    update();
}

void LCDView::FitTo(int room)
{
    const QSize medium(502, 57);
    const int size = room >= medium.width() ? 2 : 1;
    // The minimum width is the sign that a size was fixed before. Without that test, a first call
    // with little room would match the initial size 1 and return with the view never sized.
    if (size == mSize && minimumWidth() > 0)
        return;
    setSize(size);
    setFixedSize(size == 2 ? medium : QSize(263, 39));
}

void LCDView::setBacklightColor(const QColor &color)
{
    mBacklightColor = color;
    update();
}

void LCDView::setBacklight(int level)
{
    mBacklight = level;
    update();
}

void LCDView::setText(const QString &text)
{
    mText = text;
    // With the corners emptied, a later setTextTL rebuilds from that field alone and drops the
    // whole text set here.
    mTextTL.clear();
    mTextTR.clear();
    mTextBL.clear();
    mTextBR.clear();
    update();
    PaintedTextAccessible::Changed(this);
}

void LCDView::setTextTL(const QString &text)
{
    mTextTL = text;
    RebuildTextFromFields();
}

void LCDView::setTextTR(const QString &text)
{
    mTextTR = text;
    RebuildTextFromFields();
}

void LCDView::setTextBL(const QString &text)
{
    mTextBL = text;
    RebuildTextFromFields();
}

void LCDView::setTextBR(const QString &text)
{
    mTextBR = text;
    RebuildTextFromFields();
}

void LCDView::RebuildTextFromFields()
{
    mText = Row(mTextTL, mTextTR) + Row(mTextBL, mTextBR);
    update();
    PaintedTextAccessible::Changed(this);
}

QColor LCDView::fillColor() const
{
    // rgb() ignores alpha and is black for an invalid colour too, so that also takes the control
    // background.
    const QColor base = mBacklightColor.rgb() == QColor(Qt::black).rgb() ? ColorExtensions::UIColor(2) : mBacklightColor;
    // Level 255 leaves the base colour as it is, 51 goes 0.8 of the way to grey and 0 is fully
    // grey.
    return ColorExtensions::Mix(base, QColor(0x8F, 0x8F, 0x88), 1.0 - mBacklight / 255.0);
}

QString LCDView::SheetName(int size, bool darkFill)
{
    QString name = size == 2 ? QStringLiteral("LCD_10x16") : size == 3 ? QStringLiteral("LCD_15x24") : QStringLiteral("LCD_5x8");
    if (darkFill)
        name += QStringLiteral("_Dark");
    return name;
}

void LCDView::Render(QPainter &g, int width, int height) const
{
    const QColor fill = fillColor();
    g.fillRect(0, 0, width, height, fill);
    g.setPen(ColorExtensions::UIColor(42));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));

    // The cell size must follow the same choice as SheetName, or the source rectangles would cut
    // across glyphs.
    const int w = mSize == 2 ? 10 : mSize == 3 ? 15 : 5;
    const int h = mSize == 2 ? 16 : mSize == 3 ? 24 : 8;
    const QImage &sheet = Sheet(SheetName(mSize, fill.valueF() < 0.5));
    int x = 12;
    int y = 12;
    int n = 0;
    for (char32_t code : mText.toUcs4()) {
        ++n;
        // The codes of ä, å and æ are redirected to the cells in the sheet's first row that are
        // used for them.
        if (code == 228)
            code = 23;
        else if (code == 229)
            code = 24;
        else if (code == 230)
            code = 27;
        // A code whose cell is not on the sheet leaves its cell blank.
        const qint64 left = qint64(code % 32) * w;
        // The sheet has 32 cells to a row in code order: "A" (65) is column 1, row 2, so at medium
        // size it is read from (10, 32).
        const qint64 top = qint64(code / 32) * h;
        if (code != 32 && top + h <= sheet.height() && left + w <= sheet.width())
            g.drawImage(QPoint(x, y), sheet, QRect(int(left), int(top), w, h));
        x += w + mSize;
        // The break comes once, after the fortieth character; at medium size the second row starts
        // at y = 32.
        if (n == 40) {
            x = 12;
            y += h + 2 * mSize;
        }
    }
}

void LCDView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Render(painter, width(), height());
}
