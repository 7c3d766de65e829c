// A show controller's character display: two rows of forty characters copied
// cell by cell from a glyph sheet, over a backlight that dims towards grey.
// The text is set whole or built from four corner fields.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QImage;

class LCDView : public QWidget
{
    Q_OBJECT

public:
    explicit LCDView(QWidget *parent = nullptr);

    // 1 small (5 x 8 cells), 2 medium (10 x 16), 3 large (15 x 24); others draw
    // as 1. Also the gap between characters and half the gap between rows.
    int size() const { return mSize; }
    void setSize(int size);
    // Two rows of 40 cells with 12 points around them: the medium cells where
    // room holds them (502 x 57), else the small ones (263 x 39); the view
    // takes that size.
    void FitTo(int room);
    // Opaque black stands for the control background colour.
    QColor backlightColor() const { return mBacklightColor; }
    void setBacklightColor(const QColor &color);
    // 0 off to 255 full; stored as given.
    int backlight() const { return mBacklight; }
    void setBacklight(int level);

    QString text() const { return mText; }
    // Empties the corner fields.
    void setText(const QString &text);
    QString textTL() const { return mTextTL; }
    QString textTR() const { return mTextTR; }
    QString textBL() const { return mTextBL; }
    QString textBR() const { return mTextBR; }
    void setTextTL(const QString &text);
    void setTextTR(const QString &text);
    void setTextBL(const QString &text);
    void setTextBR(const QString &text);
    // The 80 characters built from the corner fields: left fields left-aligned,
    // right fields right-aligned, the right one winning where they collide.
    void RebuildTextFromFields();
    // The rows as assistive tools read them: trimmed, the empty ones left out.
    QString shownText() const;

    // The fill colour for the current backlight and appearance.
    QColor fillColor() const;
    // Draws the whole display into a painter of the view's size.
    void Render(QPainter &g, int width, int height) const;

    // The sheet a size takes for a fill of that brightness ("LCD_5x8", "LCD_5x8_Dark", ...).
    static QString SheetName(int size, bool darkFill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mSize = 1;
    QColor mBacklightColor { 0xF2, 0xFA, 0xFF };
    int mBacklight = 255;
    QString mText;
    QString mTextTL;
    QString mTextTR;
    QString mTextBL;
    QString mTextBR;
};
