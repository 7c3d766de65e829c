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
    mRows.clear();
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

    const Columns &c = mLook.columns;
    const int h = kRowHeight;
    const int top = h / 2 - 12;
    const int middle = h / 2;
    const int bottom = h / 2 + 12;
    const UniverseEntries::Row &entry = source.entry;
    if (!entry.extra()) {
        // Large bold text: 3:1 is legible.
        LayCentred(
            g, laid.texts[Head], Big, QString::number(entry.number), int(c.univX), middle,
            source.yellow ? ColorExtensions::LegibleOn(
                mLook.yellow, source.ground.isValid() ? source.ground : RowBackground(entry.number), 3.0)
                          : mLook.cell);
        const QFontMetricsF boldMetrics(mFonts[SmallBold]);
        const QString name = StringExtensions::Truncate(
            source.name, [&boldMetrics](const QString &text) { return boldMetrics.horizontalAdvance(text); },
            c.chanWidth);
        QList<Text> &texts = laid.texts[Channels];
        LayCentred(g, texts, SmallBold, name, int(c.chanX), top, mLook.label);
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
        LayCentred(g, texts, SmallItalic, range, int(c.chanX), bottom,
                   ColorExtensions::LegibleOn(source.yellow ? mLook.yellow : mLook.grey, mLook.panel));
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
        g.setFont(mFonts[font]);
        const QFontMetricsF measure(g.font());
        const QStringList lines = run.text.split(kLineBreak);
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (line > 0) {
                printX = originX;
                printY += measure.height();
                truncated = false;
            }
            if (truncated)
                continue;
            const QString &piece = lines.at(line);
            const QString shown
                = GraphicsExtensions::Elide(piece, limit - printX, [&measure](const QString &text) {
                      return measure.horizontalAdvance(text);
                  });
            truncated = shown != piece;
            Add(g, texts, font, shown, QPointF(printX, printY), color);
            printX += measure.horizontalAdvance(shown);
        }
    }
}

// Centred on x and, vertically, on y.
void UniverseRowPainter::LayCentred(QPainter &g, QList<Text> &texts, FontRole font, const QString &text,
                                    int x, int y, const QColor &color)
{
    g.setFont(mFonts[font]);
    const QFontMetricsF metrics(g.font());
    const int w = int(metrics.horizontalAdvance(text));
    Add(g, texts, font, text, QPointF(x - w / 2.0, y + metrics.ascent() - metrics.height() / 2.0), color);
}

// The painter holds the text's font.
void UniverseRowPainter::Add(QPainter &g, QList<Text> &texts, FontRole font, const QString &text,
                             const QPointF &baseline, const QColor &color)
{
    if (text.isEmpty())
        return;
    Text laid { text, {}, baseline, font, color };
    // A line break or tab would lay out as lines and stops where drawText keeps one line.
    const auto control = [](QChar c) {
        return c.unicode() < 0x20;
    };
    if (std::none_of(text.begin(), text.end(), control)) {
        laid.laidOut = QStaticText(text);
        laid.laidOut.setTextFormat(Qt::PlainText);
        // For the painter's scale; the translation moves with each row.
        const QTransform m = g.deviceTransform();
        laid.laidOut.prepare(QTransform(m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), 0, 0, m.m33()),
                             g.font());
        // The laid-out text hangs from its line's top, as far above the
        // baseline as the tallest of its fonts reaches.
        QTextLayout layout(text, g.font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        laid.at.ry() -= line.ascent();
    }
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
        if (text.laidOut.text().isEmpty())
            g.drawText(text.at, text.text);
        else
            g.drawStaticText(text.at, text.laidOut);
    }
}
