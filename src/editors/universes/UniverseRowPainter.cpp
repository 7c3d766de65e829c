#include "editors/universes/UniverseRowPainter.h"

#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "editor/panels/PanelLabels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString kLineBreak = QStringLiteral("\\n");

qint64 Truncated(double value)
{
    return qint64(std::trunc(value));
}

} // namespace

QColor UniverseRowPainter::RowBackground(qint64 number)
{
    return ColorExtensions::UIColor(number % 2 == 1 ? 2 : 1);
}

UniverseRowPainter::Look UniverseRowPainter::Look::Current(const QFont &font, const Columns &columns,
                                                           const QColor &cell)
{
    using ColorExtensions::UIColor;
    return { font,
             columns,
             cell,
             UIColor(22),
             UIColor(40),
             UIColor(41),
             UIColor(37),
             RowBackground(1),
             RowBackground(2),
             MorvantisUIHelpers::PanelBackgroundFill() };
}

void UniverseRowPainter::UseLook(const Look &look)
{
    if (mHasLook && look == mLook)
        return;
    mLook = look;
    mHasLook = true;
    QFont font = look.font;
    font.setBold(false);
    font.setItalic(false);
    mFonts[Big] = PanelLabels::Sized(font, 18);
    mFonts[Big].setBold(true);
    mFonts[Small] = PanelLabels::Sized(font, 10);
    mFonts[SmallBold] = mFonts[Small];
    mFonts[SmallBold].setBold(true);
    mFonts[SmallItalic] = mFonts[Small];
    mFonts[SmallItalic].setItalic(true);
    // The same few colours for every row: the number past the allocation on
    // either row background, the range on the panel.
    mYellowNumber[0] = ColorExtensions::LegibleOn(look.yellow, RowBackground(2), 3.0);
    mYellowNumber[1] = ColorExtensions::LegibleOn(look.yellow, RowBackground(1), 3.0);
    mRange[0] = ColorExtensions::LegibleOn(look.grey, look.panel);
    mRange[1] = ColorExtensions::LegibleOn(look.yellow, look.panel);
    for (Kept &kept : mKept)
        kept = Kept();
    mRows.clear();
}

void UniverseRowPainter::UseFont(QPainter &g, FontRole font)
{
    if (mLayingFont == font)
        return;
    mLayingFont = font;
    g.setFont(mFonts[font]);
}

void UniverseRowPainter::Paint(QPainter &g, int row, const Look &look, const Source &source)
{
    if (row < 0)
        return;
    UseLook(look);
    // A show holds at most 128 entries; a hand-edited one with thousands keeps
    // only the rows shown lately.
    constexpr qsizetype kMostKept = 1024;
    if (mRows.size() >= kMostKept && !mRows.contains(row))
        mRows.clear();
    Laid &laid = mRows[row];
    if (!laid.valid || !(laid.source == source))
        LayOut(g, laid, source);

    const Columns &c = mLook.columns;
    const int h = kRowHeight;
    int font = -1;
    Draw(g, laid.texts[Head], font);
    if (!source.entry.extra()) {
        MorvantisUIHelpers::DrawPanelBackground(g, int(c.chanX - Truncated(double(c.chanWidth) / 2)), 4,
                                                int(c.chanWidth), h - 8, false, -1);
        Draw(g, laid.texts[Channels], font);
        MorvantisUIHelpers::DrawPanelBackground(g, int(c.rxX), 4, int(c.rxWidth), h - 8, false, source.rxHue);
    }
    // An extra output's "+" stands where the input would.
    Draw(g, laid.texts[Input], font);
    MorvantisUIHelpers::DrawPanelBackground(g, int(c.txX), 4, int(c.txWidth), h - 8, false, source.txHue);
    Draw(g, laid.texts[Output], font);
}

void UniverseRowPainter::LayOut(QPainter &g, Laid &laid, const Source &source)
{
    laid.valid = true;
    laid.source = source;
    for (QList<Text> &texts : laid.texts)
        texts.clear();
    ++mLayouts;
    mLayingFont = -1;

    const Columns &c = mLook.columns;
    const int h = kRowHeight;
    const int top = h / 2 - 12;
    const int middle = h / 2;
    const int bottom = h / 2 + 12;
    const UniverseEntries::Row &entry = source.entry;
    if (!entry.extra()) {
        // Large bold text: 3:1 is legible.
        // A selected row's number stands on the selection, any other on its row.
        LayCentred(g, laid.texts[Head], Big, QString::number(entry.number), int(c.univX), middle,
                   !source.yellow             ? mLook.cell
                       : source.ground.isValid() ? ColorExtensions::LegibleOn(mLook.yellow, source.ground, 3.0)
                                                 : mYellowNumber[entry.number % 2 == 1 ? 1 : 0]);
        // The name is measured with the font as set, before the painter's
        // device has it; where the two agree, its whole measure is its layout.
        const QFontMetricsF boldMetrics(mFonts[SmallBold]);
        UseFont(g, SmallBold);
        const bool sameFont = g.font() == mFonts[SmallBold];
        Shaped wholeName;
        const QString name = StringExtensions::Truncate(
            source.name,
            [&](const QString &text) {
                if (!sameFont || text != source.name)
                    return boldMetrics.horizontalAdvance(text);
                if (wholeName.advance < 0)
                    wholeName = ShapeKept(g, text);
                return wholeName.advance;
            },
            c.chanWidth);
        QList<Text> &texts = laid.texts[Channels];
        LayCentred(g, texts, SmallBold, name, int(c.chanX), top, mLook.label,
                   name == source.name && wholeName.advance >= 0 ? &wholeName : nullptr);
        LayCentred(g, texts, Small,
                   QStringLiteral("%1 channel%2")
                       .arg(entry.channels)
                       .arg(entry.channels == 1 ? QString() : QStringLiteral("s")),
                   int(c.chanX), middle, mLook.label);
        QString range = QStringLiteral("(%1").arg(entry.offset + 1);
        if (entry.channels > 1)
            range += QStringLiteral("-%1").arg(entry.end());
        range += QLatin1Char(')');
        // Yellow and grey as they are barely show on the light panel: each as
        // dark (or light) as small text needs there.
        LayCentred(g, texts, SmallItalic, range, int(c.chanX), bottom, mRange[source.yellow ? 1 : 0]);
    }
    const QFontMetrics metrics(mFonts[Small]);
    const int y0 = int(Truncated(metrics.ascent() - double(metrics.height()) / 2)) + top;
    if (entry.extra())
        LayCentred(g, laid.texts[Input], Big, QStringLiteral("+"), int(c.txX - 16), middle, mLook.cell);
    else
        LaySummary(g, laid.texts[Input], source.input, c.rxX, c.rxWidth, y0, middle);
    LaySummary(g, laid.texts[Output], source.output, c.txX, c.txWidth, y0, middle);
}

// The printer's rules (GraphicsExtensions::Print): runs one after the other
// from the panel's text origin, "\\n" back to the left edge one line down, a
// run cut with "…" at the panel's limit and the rest of its line left out.
void UniverseRowPainter::LaySummary(QPainter &g, QList<Text> &texts,
                                    const UniverseEntries::PanelText &summary, qint64 x, qint64 width, int y0,
                                    int middle)
{
    if (summary.off) {
        LayCentred(g, texts, Small, QStringLiteral("Off"), int(x + Truncated(double(width) / 2)), middle,
                   mLook.label);
        return;
    }
    const int originX = int(x + 6);
    const double limit = originX + int(width - 10);
    double printX = originX;
    double printY = y0;
    bool truncated = false;
    for (qsizetype i = 0; i < summary.runs.size(); ++i) {
        const SummaryRun &run = summary.runs.at(i);
        const FontRole font = run.bold ? SmallBold : Small;
        const QColor &color = i == summary.alertRun ? mLook.alert : mLook.label;
        UseFont(g, font);
        const QFontMetricsF metrics(g.font());
        const QStringList lines = run.text.split(kLineBreak);
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (line > 0) {
                printX = originX;
                printY += metrics.height();
                truncated = false;
            }
            if (truncated)
                continue;
            const QString &piece = lines.at(line);
            // The piece is shaped once: its own layout measures it whole and
            // draws it when it fits; only a cut measures its starts.
            Shaped whole;
            const auto measure = [&](const QString &text) {
                if (text != piece)
                    return metrics.horizontalAdvance(text);
                if (whole.advance < 0)
                    whole = ShapeKept(g, piece);
                return whole.advance;
            };
            const QString shown = GraphicsExtensions::Elide(piece, limit - printX, measure);
            truncated = shown != piece;
            const Shaped laid = !truncated && whole.advance >= 0 ? whole : ShapeKept(g, shown);
            Add(texts, font, shown, QPointF(printX, printY), color, laid);
            printX += laid.advance;
        }
    }
}

// Centred on x and, vertically, on y.
void UniverseRowPainter::LayCentred(QPainter &g, QList<Text> &texts, FontRole font, const QString &text,
                                    int x, int y, const QColor &color, const Shaped *given)
{
    UseFont(g, font);
    const QFontMetricsF metrics(g.font());
    const Shaped shaped = given ? *given : ShapeKept(g, text);
    const int w = int(shaped.advance);
    Add(texts, font, text, QPointF(x - w / 2.0, y + metrics.ascent() - metrics.height() / 2.0), color, shaped);
}

// A text shaped for the painter's font serves every row that shows it (the
// channel counts, "Off", the protocols and addresses repeat down the list).
UniverseRowPainter::Shaped UniverseRowPainter::ShapeKept(QPainter &g, const QString &text)
{
    if (mLayingFont < 0)
        return Shape(g.font(), text);
    Kept &kept = mKept[mLayingFont];
    const QFont font = g.font();
    if (!(kept.font == font)) {
        kept.shaped.clear();
        kept.font = font;
    } else if (const auto found = kept.shaped.constFind(text); found != kept.shaped.constEnd()) {
        return *found;
    }
    constexpr qsizetype kMostShaped = 4096;
    if (kept.shaped.size() >= kMostShaped)
        kept.shaped.clear();
    return *kept.shaped.insert(text, Shape(font, text));
}

UniverseRowPainter::Shaped UniverseRowPainter::Shape(const QFont &font, const QString &text)
{
    // A line break or tab would lay out as lines and stops where drawText
    // keeps one line: such a text is drawn as drawText draws it.
    const auto control = [](QChar c) {
        return c.unicode() < 0x20;
    };
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), control))
        return { nullptr, QFontMetricsF(font).horizontalAdvance(text) };
    auto layout = std::make_shared<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    const QTextLine line = layout->createLine();
    layout->endLayout();
    return { std::move(layout), line.horizontalAdvance() };
}

void UniverseRowPainter::Add(QList<Text> &texts, FontRole font, const QString &text, const QPointF &baseline,
                             const QColor &color, const Shaped &shaped)
{
    if (text.isEmpty())
        return;
    Text laid { text, shaped.layout, baseline, font, color };
    // The laid-out text hangs from its line's top, as far above the baseline
    // as the tallest of its fonts reaches.
    if (shaped.layout)
        laid.at.ry() -= shaped.layout->lineAt(0).ascent();
    texts.append(laid);
}

void UniverseRowPainter::Draw(QPainter &g, const QList<Text> &texts, int &font)
{
    for (const Text &text : texts) {
        if (text.font != font) {
            font = text.font;
            g.setFont(mFonts[font]);
        }
        if (g.pen().color() != text.color)
            g.setPen(text.color);
        if (text.laidOut)
            text.laidOut->draw(&g, text.at);
        else
            g.drawText(text.at, text.text);
    }
}
