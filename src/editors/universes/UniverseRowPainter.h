// One row of the Universe Patch list, painted in cell coordinates: the large
// number, the name / channels / range panel, the input and output panels with
// their summaries (or the "+" of an extra output). Each row's texts are laid
// out once for what the row shows and kept, so a repaint only draws them; a
// row is laid out again when its source or the list's look changes.
//
//     UniverseRowPainter::Source source = ...;        // read from the tree
//     mRows.Paint(*g, row, look, source);
#pragma once

#include "editors/universes/UniverseEntries.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QTextLayout>

#include <memory>

class QPainter;

class UniverseRowPainter
{
public:
    static constexpr int kRowHeight = 48;

    struct Columns
    {
        qint64 univWidth = 0, univX = 0, chanWidth = 0, chanX = 0, rxWidth = 0, rxX = 0, txWidth = 0, txX = 0;
        bool operator==(const Columns &) const = default;
    };

    // What every row is drawn with: the list's font, its columns and the colours.
    struct Look
    {
        QFont font;
        Columns columns;
        QColor cell; // the cell's pen: the number and the "+"
        QColor label; // panel texts
        QColor alert; // the summary's red notice
        QColor yellow; // past the allocation
        QColor grey; // the range
        QColor oddRow, evenRow; // row backgrounds by universe number
        QColor panel; // the name panel's fill
        bool operator==(const Look &) const = default;
        // The look of the current appearance.
        static Look Current(const QFont &font, const Columns &columns, const QColor &cell);
    };

    // What one row shows, as read from the tree.
    struct Source
    {
        UniverseEntries::Row entry;
        bool yellow = false; // the entry ends past the allocation
        QColor ground; // what the number stands on when the row is selected; none: the row's colour
        QString name; // as stored, cut to the column when laid out
        double rxHue = -1, txHue = -1;
        UniverseEntries::PanelText input, output;
        bool operator==(const Source &) const = default;
    };

    // Odd universes on the control background, even ones on the alternating colour.
    static QColor RowBackground(qint64 number);

    void Paint(QPainter &g, int row, const Look &look, const Source &source);
    // The rows laid out so far (each distinct source once).
    qint64 layouts() const { return mLayouts; }

private:
    enum FontRole : quint8 { Big, Small, SmallBold, SmallItalic, kFontRoles };
    struct Text
    {
        QString text;
        // None for a text with control characters, drawn as drawText draws it.
        std::shared_ptr<const QTextLayout> laidOut;
        QPointF at; // the laid-out text's top left; the baseline for drawText
        FontRole font = Small;
        QColor color;
    };
    // A row's texts, in the order they are painted: before its panels, then
    // after each panel is filled.
    enum Stage { Head, Channels, Input, Output, kStages };
    struct Laid
    {
        bool valid = false;
        Source source;
        QList<Text> texts[kStages];
    };

    // A text shaped once: the layout it is drawn from (none for a text with
    // control characters) and its advance; -1 before it is shaped.
    struct Shaped
    {
        std::shared_ptr<const QTextLayout> layout;
        double advance = -1;
    };
    static Shaped Shape(const QFont &font, const QString &text);
    // Shaped in the font the painter holds for the row being laid out, kept by text.
    Shaped ShapeKept(QPainter &g, const QString &text);
    struct Kept
    {
        QFont font;
        QHash<QString, Shaped> shaped;
    };

    void UseLook(const Look &look);
    void LayOut(QPainter &g, Laid &laid, const Source &source);
    void LaySummary(QPainter &g, QList<Text> &texts, const UniverseEntries::PanelText &summary, qint64 x,
                    qint64 width, int y0, int middle);
    // shaped: the text's, where it was shaped already.
    void LayCentred(QPainter &g, QList<Text> &texts, FontRole font, const QString &text, int x, int y,
                    const QColor &color, const Shaped *shaped = nullptr);
    // The painter takes the font while rows are laid out, unless it holds it.
    void UseFont(QPainter &g, FontRole font);
    void Add(QList<Text> &texts, FontRole font, const QString &text, const QPointF &baseline, const QColor &color,
             const Shaped &shaped);
    void Draw(QPainter &g, const QList<Text> &texts, int &font);

    Look mLook;
    bool mHasLook = false;
    QFont mFonts[kFontRoles];
    int mLayingFont = -1;
    Kept mKept[kFontRoles];
    QColor mYellowNumber[2]; // on even, odd rows
    QColor mRange[2]; // within, past the allocation
    QHash<int, Laid> mRows;
    qint64 mLayouts = 0;
};
