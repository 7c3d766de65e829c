// How the Universe Patch list paints its rows: each row as the page drew it
// piece by piece with the text printer, only the rows in the painted area, and
// each row's texts laid out once for what the row shows.
#include "CaseNames.h"
#include "UniversesFixture.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/display/HeadingLabel.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "editor/panels/PanelLabels.h"

#include <QPainter>
#include <cmath>
#include <set>

namespace {

// Every kind of row: sACN with a priority range, KiNET v2 that needs an
// update (its red notice), KiNET v1, Art-Net broadcasts, an extra output, Off,
// an unknown protocol, a name longer than its column and a patch that passes
// the allocation (yellow numbers and ranges).
const QByteArray kRows = R"(dmx = {
    channelCount = 1000;
    universeCount = 9;
    universes = (
        {
            name = "Stage";
            channels = 170;
            rx_protocol = 1;
            rx_universe = 1;
            rx_priority_low = 20;
            rx_priority_high = 120;
            tx_protocol = 1;
            tx_universe = 5;
            tx_priority = 100;
        },
        {
            channels = 0;
            rx_protocol = 0;
            tx_protocol = 3;
            tx_offset = 0;
            tx_count = 170;
            tx_universe = 2;
            tx_port = 0;
            tx_flags = 3;
            tx_ip = "10.0.3.101";
        },
        {
            name = "A name far too long for the column it stands in";
            channels = 1;
            rx_protocol = 2;
            rx_universe = -1;
            tx_protocol = 2;
            tx_universe = 7;
            tx_ip = "192.168.100.200";
        },
        {
            name = "Art";
            channels = 512;
            rx_protocol = 4;
            rx_universe = 4660;
            tx_protocol = 4;
            tx_universe = 291;
            tx_ip = "255.255.255.254";
        },
        {
            name = "Wide";
            channels = 300;
            rx_protocol = 3;
            rx_universe = 12;
            rx_port = 4;
            tx_protocol = 4;
            tx_mode = 0;
            tx_universe = 3;
        },
        {
            name = "Odd";
            channels = 100;
            rx_protocol = 7;
            tx_protocol = 0;
        },
        {
            channels = 0;
            tx_protocol = 3;
            tx_offset = 100;
            tx_count = 12;
            tx_port = 2;
            tx_flags = 2;
            tx_ip = "10.0.3.102";
        },
        {
            name = "Open";
        },
        {
            name = "Last";
            channels = 2;
            rx_protocol = 0;
            tx_protocol = 1;
            tx_universe = 63999;
            tx_priority = 200;
        }
    );
};
)";

// A show of n universes, each with input and output, as the benchmark's.
QByteArray Universes(int n)
{
    // A name counts from 1 while the path counts from 0: the entry at index 1 is "Universe 2", the
    // text the layout test later puts back.
    QByteArray text = "dmx = {\n    universeCount = " + QByteArray::number(n) + ";\n    universes = (\n";
    // A comma follows each entry except the last, and n = 0 leaves an empty list between the
    // brackets.
    for (int i = 0; i < n; ++i)
        text += "        {\n            name = \"Universe " + QByteArray::number(i + 1)
            + "\";\n            channels = 170;\n            rx_protocol = 1;\n            rx_universe = "
            + QByteArray::number(i + 1) + ";\n            tx_protocol = 3;\n            tx_port = 1;\n"
            + "            tx_ip = \"10.0.3.101\";\n        }" + (i + 1 < n ? ",\n" : "\n");
    return text + "    );\n};\n";
}

// ---- The row as the page drew it before its texts were kept: every piece
// measured, cut and drawn at each paint.

qint64 Truncated(double value)
{
    // Cuts toward zero, so half of a 121-wide column is 60, not 61. The pixel comparison depends
    // on this rounding.
    return qint64(std::trunc(value));
}

// Odd and even rows have different backgrounds. The colour isn't painted here; it only tells
// LegibleOn what the yellow number stands on.
QColor RowBackground(qint64 number)
{
    return ColorExtensions::UIColor(number % 2 == 1 ? 2 : 1);
}

// Draws one input or output summary in a panel whose left edge is x. The caller sets the small
// font first, as both branches start from the painter's current font.
void PrintedSummary(QPainter *g, const UniverseEntries::PanelText &summary, qint64 x, qint64 width, int y0,
                    int middle)
{
    const QColor label = ColorExtensions::UIColor(22);
    g->setPen(label);
    // An off summary is one centred word without runs, so it returns before any print origin is
    // set.
    if (summary.off) {
        QFont plain = g->font();
        plain.setBold(false);
        g->setFont(plain);
        GraphicsExtensions::DrawFullyCenteredString(*g, QStringLiteral("Off"),
                                                    int(x + Truncated(double(width) / 2)), middle);
        return;
    }
    // The text starts 6 inside the panel and may use width - 10, which leaves 4 free at the right:
    // a panel at 200 that is 150 wide prints from 206 to 346.
    GraphicsExtensions::PrintOrigin(*g, int(x + 6), y0, int(width - 10));
    // Print and PrintBold are given no position, so the runs have to follow PrintOrigin and keep
    // their order.
    for (qsizetype i = 0; i < summary.runs.size(); ++i) {
        const SummaryRun &run = summary.runs.at(i);
        // The pen is set again for each run, so the alert colour ends with its own run. An
        // alertRun that matches no index leaves them all in the label colour.
        g->setPen(i == summary.alertRun ? ColorExtensions::UIColor(40) : label);
        if (run.bold)
            GraphicsExtensions::PrintBold(*g, run.text);
        else
            GraphicsExtensions::Print(*g, run.text);
    }
    g->setPen(label);
}

// Draws a whole row in coordinates that start at the row's own top left corner. univX and chanX
// are used as column centres, but rxX and txX as left edges.
void PrintedRow(QPainter *g, DMXUniversesEditorPanel *page, ShowConfig &config, int row)
{
    const auto &survey = page->survey();
    // With a height of 48 the three text lines are centred at 12, 24 and 36. The height is a
    // constant here, not read from the list, so the two must agree for the pixels to match.
    const int h = 48;
    const int top = h / 2 - 12;
    const int middle = h / 2;
    const int bottom = h / 2 + 12;
    // A row past the end of the survey falls back to a default entry instead of reading out of
    // range.
    const UniverseEntries::Row entry = row < survey.count() ? survey.rows.at(row) : UniverseEntries::Row();
    const bool yellow = survey.beyondAllocation(row);
    const auto &c = page->columns();
    QFont font = page->UniverseList()->font();
    font.setBold(false);
    font.setItalic(false);
    // Has to be read before the first setPen: the row's number and the "+" of an extra output both
    // use the colour the painter arrived with.
    const QColor cellColor = g->pen().color();
    if (!entry.extra()) {
        QFont big = PanelLabels::Sized(font, 18);
        big.setBold(true);
        g->setFont(big);
        g->setPen(yellow ? ColorExtensions::LegibleOn(ColorExtensions::UIColor(41),
                                                      RowBackground(entry.number), 3.0)
                         : cellColor);
        GraphicsExtensions::DrawFullyCenteredString(*g, QString::number(entry.number), int(c.univX), middle);
    }
    const QFont small = PanelLabels::Sized(font, 10);
    g->setFont(small);
    if (!entry.extra()) {
        // chanX is the centre, so the left edge is half the width back: a width of 121 starts at
        // chanX - 60. Starting at 4 with height h - 8 leaves 4 free above and below.
        MorvantisUIHelpers::DrawPanelBackground(*g, int(c.chanX - Truncated(double(c.chanWidth) / 2)), 4,
                                                int(c.chanWidth), h - 8, false, -1);
        g->setPen(ColorExtensions::UIColor(22));
        QFont bold = small;
        bold.setBold(true);
        g->setFont(bold);
        // Measures with the bold font the name is drawn in; metrics of the plain font would cut
        // the name at a different letter.
        const QFontMetricsF boldMetrics(bold);
        const QString name = StringExtensions::Truncate(
            config.GetStringValue(UniverseEntries::EntryPath(row) + QLatin1String("name"), QString()),
            [&boldMetrics](const QString &text) { return boldMetrics.horizontalAdvance(text); }, c.chanWidth);
        GraphicsExtensions::DrawFullyCenteredString(*g, name, int(c.chanX), top);
        g->setFont(small);
        // Only a count of exactly 1 drops the "s", so zero reads "0 channels".
        GraphicsExtensions::DrawFullyCenteredString(
            *g,
            QStringLiteral("%1 channel%2")
                .arg(entry.channels)
                .arg(entry.channels == 1 ? QString() : QStringLiteral("s")),
            int(c.chanX), middle);
        // The offset counts from 0 and the shown range from 1: one channel at offset 170 gives
        // "(171)". The second number appears only for more than one channel, so an entry with none
        // also shows a single number.
        QString range = QStringLiteral("(%1").arg(entry.offset + 1);
        if (entry.channels > 1)
            range += QStringLiteral("-%1").arg(entry.end());
        range += QLatin1Char(')');
        QFont italic = small;
        italic.setItalic(true);
        g->setFont(italic);
        // This text stands on the channel panel, so its contrast is taken against the panel's fill
        // and not against the row background used for the big number.
        g->setPen(ColorExtensions::LegibleOn(ColorExtensions::UIColor(yellow ? 41 : 37),
                                             MorvantisUIHelpers::PanelBackgroundFill()));
        GraphicsExtensions::DrawFullyCenteredString(*g, range, int(c.chanX), bottom);
        g->setFont(small);
    }
    const QFontMetrics metrics(small);
    // Turns the line's centre into a baseline for the printer: an ascent of 10 and a height of 13
    // give 3.5, cut to 3, plus 12 makes 15.
    const int y0 = int(Truncated(metrics.ascent() - double(metrics.height()) / 2)) + top;
    // An extra output has no number, channel panel or input panel; a "+" centred 16 left of the
    // output panel takes their place.
    if (entry.extra()) {
        QFont big = PanelLabels::Sized(font, 18);
        big.setBold(true);
        g->setFont(big);
        g->setPen(cellColor);
        GraphicsExtensions::DrawFullyCenteredString(*g, QStringLiteral("+"), int(c.txX - 16), middle);
        g->setFont(small);
    } else {
        // An entry without the key gives -1, which keeps a missing protocol apart from a stored 0.
        const qint64 protocol
            = config.GetIntValue(UniverseEntries::EntryPath(row) + QLatin1String("rx_protocol"), -1);
        MorvantisUIHelpers::DrawPanelBackground(*g, int(c.rxX), 4, int(c.rxWidth), h - 8, false,
                                                UniverseEntries::HueForProtocol(protocol));
        PrintedSummary(g, UniverseEntries::InputSummary(config, row), c.rxX, c.rxWidth, y0, middle);
    }
    const qint64 protocol
        = config.GetIntValue(UniverseEntries::EntryPath(row) + QLatin1String("tx_protocol"), -1);
    MorvantisUIHelpers::DrawPanelBackground(*g, int(c.txX), 4, int(c.txWidth), h - 8, false,
                                            UniverseEntries::HueForProtocol(protocol));
    PrintedSummary(g, UniverseEntries::OutputSummary(config, row), c.txX, c.txWidth, y0, middle);
    g->setFont(small);
}

class UniverseRows : public UniversesFixture
{
protected:
    // The list's viewport as it paints, at a scale.
    static QImage shot(SuperListBox *list, qreal scale)
    {
        // The image holds size times scale pixels, while the device pixel ratio keeps painting in
        // the widget's own units: 400 x 600 at scale 3 becomes 1200 x 1800.
        QWidget *viewport = list->viewport();
        QImage image(viewport->size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        // A new QImage has undefined contents, so without the fill any pixel the list leaves
        // unpainted could make two equal paints differ.
        image.fill(Qt::transparent);
        viewport->render(&image);
        return image;
    }
    // The rows whose texts are asked to paint while body runs.
    static std::set<int> paintedRows(SuperListBox *list, const std::function<void()> &body)
    {
        // A row asked for several times counts once, so this tells which rows painted and not how
        // often.
        std::set<int> rows;
        const auto own = list->handlers.PaintCellText;
        // The wrapper still calls the page's own handler and passes on its result, so painting
        // goes on as usual.
        list->handlers.PaintCellText = [&](QPainter *g, int row, int column, int x, int y, bool drag) {
            rows.insert(row);
            return own(g, row, column, x, y, drag);
        };
        body();
        // The wrapper refers to locals of this function, so the page's handler must be back before
        // it returns.
        list->handlers.PaintCellText = own;
        return rows;
    }
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void resizeTo(DMXUniversesEditorPanel *page, int width, int height)
    {
        f.form.resize(width, height);
        f.view->setGeometry(0, 0, width, height);
        // The columns may follow the new size later, so this waits until the output column ends 28
        // short of the list's right edge. Reading columns() sooner could give the old layout.
        ASSERT_TRUE(TestSupport::waitFor([&] {
            return page->columns().txX + page->columns().txWidth == page->UniverseList()->width() - 28;
        })) << width;
        QCoreApplication::processEvents();
    }
};

} // namespace

// The kept texts stand where the printer put them, in its fonts and colours:
// the same pixels, in both appearances, at two widths (the narrow one cuts
// names and summaries) and at two scales.
TEST_P(UniverseRows, EachRowLooksAsThePrinterDrewIt)
{
    DMXUniversesEditorPanel *page = open(kRows);
    ASSERT_TRUE(page);
    SuperListBox *list = page->UniverseList();
    ASSERT_EQ(list->RowCount(), 9);
    const struct
    {
        int width;
        qreal scale;
    } table[] = { { 800, 1 }, { 800, 2 }, { 430, 1 }, { 430, 3 } };
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const auto &layout : table) {
            const std::string name = look.toStdString() + " at " + std::to_string(layout.width) + " x"
                + std::to_string(int(layout.scale));
            ASSERT_NO_FATAL_FAILURE(resizeTo(page, layout.width, 700));
            // A row out of view would be missing from both images and compare equal without being
            // tested.
            ASSERT_GE(list->VisibleRows(), list->RowCount()) << "every row in view";
            // Two shots, since the first may have to lay the texts out after the resize and the
            // second can reuse them. Both must match the printed row.
            const QImage kept = shot(list, layout.scale);
            const QImage again = shot(list, layout.scale);
            const auto own = list->handlers.PaintCellText;
            list->handlers.PaintCellText = [&](QPainter *g, int row, int, int, int, bool) {
                PrintedRow(g, page, tree(), row);
                return true;
            };
            const QImage printed = shot(list, layout.scale);
            // Put back before the next layout, or its first shots would also come from PrintedRow
            // and be compared with themselves.
            list->handlers.PaintCellText = own;
            EXPECT_TRUE(kept == printed) << name;
            EXPECT_TRUE(again == printed) << name << ", painted from the kept texts";
            // The file names are fixed, so a later mismatch overwrites the images of an earlier
            // one.
            if (kept != printed) {
                kept.save(TestSupport::screenshotFolder() + "/rows-kept.png");
                printed.save(TestSupport::screenshotFolder() + "/rows-printed.png");
            }
        }
    });
}

// A paint asks only the rows in its area; a row out of view is never asked.
TEST_P(UniverseRows, OnlyTheRowsInThePaintedAreaPaint)
{
    DMXUniversesEditorPanel *page = open(Universes(128));
    ASSERT_TRUE(page);
    SuperListBox *list = page->UniverseList();
    ASSERT_EQ(list->RowCount(), 128);
    ASSERT_NO_FATAL_FAILURE(resizeTo(page, 800, 600));
    const int shown = list->VisibleRows();
    // The strip case needs a third row in view, and the middle case needs 60 + shown to stay well
    // inside the 128 rows.
    ASSERT_GT(shown, 3);
    ASSERT_LT(shown, 20);
    const int h = list->defaultRowHeight();
    // A row cut off by the lower edge still paints. A viewport 500 high with rows of 48 has 10
    // whole rows and 20 left over, so rows 0 to 10 are expected.
    const int partial = list->viewport()->height() % h ? 1 : 0;
    const struct
    {
        int scrolledTo;
        // Areas are in viewport coordinates. With h = 48 the strip covers y 101 to 110, inside the
        // third row shown (62), and the other covers y 47 and 48, the last line of row 60 and the
        // first of 61.
        QRect area; // empty: the whole viewport
        int first, last;
    } table[] = {
        { 0, {}, 0, shown - 1 + partial }, // the top
        { 60, {}, 60, 60 + shown - 1 + partial }, // the middle
        { 128 - shown, {}, 128 - shown, 127 }, // the end
        { 60, QRect(0, 2 * h + 5, 100, 10), 62, 62 }, // a strip of one row
        { 60, QRect(0, h - 1, 100, 2), 60, 61 }, // across the line between two rows
    };
    for (const auto &row : table) {
        list->setScrollPosition(row.scrolledTo);
        // Lets paints caused by scrolling finish before the recording starts, as they would add
        // rows outside the area.
        QCoreApplication::processEvents();
        const std::set<int> painted = paintedRows(list, [&] {
            if (row.area.isEmpty())
                shot(list, 1);
            else
                list->viewport()->repaint(row.area);
        });
        std::set<int> expected;
        for (int r = row.first; r <= row.last; ++r)
            expected.insert(r);
        EXPECT_EQ(painted, expected) << "scrolled to " << row.scrolledTo;
    }
}

// A row's texts are laid out when it first shows, and again only when what it
// shows changes: a repaint, scrolling back or the selection lay out nothing.
TEST_P(UniverseRows, EachRowIsLaidOutOncePerDistinctText)
{
    DMXUniversesEditorPanel *page = open(Universes(128));
    ASSERT_TRUE(page);
    SuperListBox *list = page->UniverseList();
    ASSERT_NO_FATAL_FAILURE(resizeTo(page, 700, 600));
    // The first case expects no layouts at all, so the rows at the top must already have painted
    // before the loop starts.
    list->setScrollPosition(0);
    QCoreApplication::processEvents();
    const int shown = list->VisibleRows() + (list->viewport()->height() % list->defaultRowHeight() ? 1 : 0);
    const struct
    {
        const char *step;
        std::function<void()> act;
        // The cases run in order and build on each other. Scrolling back costs 0 because rows off
        // screen keep their texts, yet restoring the old name costs 1 because a row keeps only its
        // latest. After the deletion each row in view shows another universe, so all are laid out
        // again.
        qint64 laidOut;
    } table[] = {
        { "a repaint", [] {}, 0 },
        { "scrolled down", [&] { list->setScrollPosition(60); }, shown },
        { "scrolled back", [&] { list->setScrollPosition(0); }, 0 },
        { "a row selected", [&] { clickRow(page, 2); }, 0 },
        { "a name changed",
          [&] {
              tree().SetStringValue("dmx,universes,1,name", "Floor", false);
              page->UpdateUIState();
          },
          1 },
        { "an output changed",
          [&] {
              tree().SetIntValue("dmx,universes,3,tx_port", 9);
              page->UpdateUIState();
          },
          1 },
        { "the name changed back",
          [&] {
              tree().SetStringValue("dmx,universes,1,name", "Universe 2", false);
              page->UpdateUIState();
          },
          1 },
        { "the first universe deleted, the rest moved up",
          [&] {
              clickRow(page, 0);
              page->DeleteSelectedUniverse();
          },
          shown },
        { "wider columns", [&] { resizeTo(page, 900, 600); }, shown },
    };
    for (const auto &row : table) {
        // rowLayouts() is a running total, so each step is judged by the difference.
        const qint64 before = page->rowLayouts();
        row.act();
        QCoreApplication::processEvents();
        // Paints the whole viewport even if the step caused no paint of its own, so every row in
        // view has had its chance to be laid out.
        shot(list, 1);
        EXPECT_EQ(page->rowLayouts() - before, row.laidOut) << row.step;
    }
}

// However narrow the page, each heading's text lies whole over its own column,
// clear of the next one's.
TEST_P(UniverseRows, EveryHeadingStaysOverItsColumnWhereTheListIsNarrow)
{
    DMXUniversesEditorPanel *page = open(kRows);
    ASSERT_TRUE(page);
    QList<HeadingLabel *> headings = page->findChildren<HeadingLabel *>();
    ASSERT_EQ(headings.size(), 4);
    // findChildren doesn't order by position, and the loop below pairs headings with columns from
    // left to right.
    std::sort(headings.begin(), headings.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    for (const int width : { 800, 600, 520, 470 }) {
        ASSERT_NO_FATAL_FAILURE(resizeTo(page, width, 600));
        const auto &c = page->columns();
        // Checks first that the case can be met: text widths of 40, 60, 50 and 60 need 12 + 210 +
        // 16 = 238.
        qint64 needed = 12;
        for (HeadingLabel *heading : headings)
            needed += heading->TextWidth() + 4;
        ASSERT_LE(needed, page->UniverseList()->width() - 36) << "the headings fit a list at " << width;
        // Subtracting this turns a heading's position into the coordinates the column edges use.
        const int base = page->UniverseList()->x() + 4;
        const std::pair<qint64, qint64> columns[] = { { 0, c.univWidth },
                                                      { c.univWidth + 4, c.univWidth + 4 + c.chanWidth },
                                                      { c.rxX, c.rxX + c.rxWidth },
                                                      { c.txX, c.txX + c.txWidth } };
        std::sort(headings.begin(), headings.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        qint64 previousEnd = -1000;
        for (int i = 0; i < 4; ++i) {
            // The text is taken as centred in its label. A label at 104, 81 wide, with base 14 has
            // its centre at 130; a text 51 wide then runs from 105 to 156.
            const qint64 centre = headings[i]->x() + headings[i]->width() / 2 - base;
            const qint64 left = centre - headings[i]->TextWidth() / 2, right = left + headings[i]->TextWidth();
            const std::string name = headings[i]->shownText().toStdString() + " at " + std::to_string(width);
            // One unit of slack on either side allows for the halves cut off by integer division.
            EXPECT_GE(left, columns[i].first - 1) << name;
            EXPECT_LE(right, columns[i].second + 1) << name;
            // At least 3 must lie between neighbours: after an end at 156, a start at 159 passes
            // and 158 fails. The initial -1000 lets the first heading through.
            EXPECT_GT(left, previousEnd + 2) << name << ", clear of the heading before";
            previousEnd = right;
        }
    }
}

// Runs each test above once, with the parameter false; a TEST_P without an instantiation has no
// cases to run.
INSTANTIATE_TEST_SUITE_P(Offline, UniverseRows, ::testing::Values(false), TestSupport::liveOrOffline);
