/*
 * Draws the fixture patch list's cells from data fetched through Source, and needs Attach to have
 * hooked it to a list first. The background handler draws a special row as one wide item, cut into
 * cells by shifting the origin, and reports it as painted; for other rows it returns false. The
 * text handler then draws fixture cells, composing column 3 from the profile and the rest from the
 * list's own cell text. SpecialOf decides from a row's tag which path applies, and ItemTexts
 * supplies the words.
 */
#include "editors/patch/PatchListPainter.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"

#include <QHeaderView>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace PatchList;

namespace {

constexpr int kPrintRoom = 99999;
constexpr int kHeaderFontSize = 16;
const QColor kMissingProfile(0xAA, 0xAA, 0xAA);
const QColor kUpdateNotice(0xCC, 0x00, 0x00);
const QColor kDoesNotFit(0xE0, 0x00, 0x00);

// Half the spare height goes above the line, then the ascent leads down to the baseline. A band of
// 40 with a font 20 high and an ascent of 16 gives 10 + 16 = 26.
int CenteredBaseline(const QFontMetrics &metrics, int band)
{
    return int(std::trunc((band - metrics.height()) / 2.0 + metrics.ascent()));
}

// The word brings its own leading space, so 3 and " Unused Fixture" become "3 Unused Fixtures" and
// the arrow.
QString Plural(qint64 n, const QString &word)
{
    return QString::number(n) + word + (n == 1 ? QStringLiteral(" \u2192") : QStringLiteral("s \u2192"));
}

// A last channel of 0 or less means an open end, which GetUniverseChannels reports as -1 beyond
// the last universe. 513 and 1024 give "(512 Channels, 513 thru 1024)".
QString RangeText(qint64 first, qint64 last)
{
    if (last > 0)
        return QStringLiteral("(%1 Channels, %2 thru %3)").arg(last - first + 1).arg(first).arg(last);
    return QStringLiteral("(Channels %1 and higher)").arg(first);
}

} // namespace

// The source is held as a plain pointer and not owned, so it must outlive the painter.
PatchListPainter::PatchListPainter(Source *source)
    : mSource(source)
{ }

// The handlers capture this object's address, so the painter must stay at its place for as long as
// the list can call them.
void PatchListPainter::Attach(SuperListBox *list)
{
    mList = list;
    list->handlers.PaintCellBackground = [this](QPainter *g, int row, int column) {
        return PaintCellBackground(g, row, column);
    };
    list->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        return PaintCellText(g, row, column, x, y);
    };
}

// Gives none before Attach, for a row out of range and for a tag of another type. Callers rely on
// this: once it returns a record, mList is known to be set.
std::optional<SpecialRow> PatchListPainter::SpecialOf(int row) const
{
    if (!mList || row < 0 || row >= mList->RowCount())
        return std::nullopt;
    const QVariant tag = mList->RowData(row);
    // canConvert alone could also accept a type with a registered conversion, so the exact type is
    // compared too. Fixture rows carry a plain index instead.
    if (!tag.canConvert<SpecialRow>() || tag.userType() != qMetaTypeId<SpecialRow>())
        return std::nullopt;
    const SpecialRow special = tag.value<SpecialRow>();
    // A default record has kind 0 and is rejected here, so the painting code sees kinds 1 to 6
    // only.
    if (special.kind < kUniverseHeader || special.kind > kEmptyType)
        return std::nullopt;
    return special;
}

QFont PatchListPainter::SmallFont() const
{
    // A font sized in pixels reports a point size of -1, so whichever unit is in use gets scaled.
    // Pixel sizes are cut to whole numbers and kept at 1 or more, as Qt refuses 0.
    QFont font = mList->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * 0.85)));
    return font;
}

void PatchListPainter::GetHeaderRowColors(bool selected, QColor &text, QColor &background) const
{
    const bool active = mList && mList->isActiveWindow();
    text = ColorExtensions::UIColor(selected && active ? 0 : 4);
    if (selected)
        background = ColorExtensions::UIColor(active ? 30 : 46);
    else
        background = ColorExtensions::Mix(ColorExtensions::UIColor(46), ColorExtensions::UIColor(2), 0.5);
}

// The order of the texts matters to PaintCellBackground: the title comes first and a universe's
// channel range last, with the name or the hint between them.
QStringList PatchListPainter::ItemTexts(const SpecialRow &row) const
{
    const qint64 n = row.value;
    // The meaning of value depends on the kind: a universe number from 1, a count, or a profile
    // uuid for the two type rows.
    switch (row.kind) {
    case kUniverseHeader: {
        const UniverseLayout layout = mSource->universeLayout();
        QStringList texts;
        if (n <= layout.count()) {
            texts << QStringLiteral("Universe %1 ").arg(n);
            const QStringList names = mSource->universeNames();
            const QString name = n >= 1 && names.size() > n - 1 ? names.at(n - 1) : QString();
            // A default name would only repeat the title. For universe 2, "universe 2" is dropped
            // whatever its case, while "Universe 3" is shown.
            if (!name.isEmpty() && name.compare(QStringLiteral("Untitled Universe"), Qt::CaseInsensitive) != 0
                && name.compare(QStringLiteral("Universe %1").arg(n), Qt::CaseInsensitive) != 0)
                texts << QStringLiteral("(%1) ").arg(name);
        } else {
            texts << QStringLiteral("No Universe ") << QStringLiteral("(Add Additional Universes in Universe Patch) ");
        }
        qint64 first = 0, last = 0;
        layout.GetUniverseChannels(n, first, last);
        texts << RangeText(first, last);
        return texts;
    }
    case kFixtureHeader:
        return { n != 0 ? QStringLiteral("%1 Patched Fixtures").arg(n) : QStringLiteral("No Patched Fixtures") };
    case kTypeHeader: {
        const std::optional<QJsonObject> json = mSource->profileJSON(quint32(n));
        if (!json)
            return { QStringLiteral("Missing ") };
        return { json->value(QStringLiteral("name")).toString() + QLatin1Char(' '),
                 QStringLiteral("(%1) ").arg(json->value(QStringLiteral("mode")).toString()) };
    }
    case kEmptySlot: return { Plural(n, QStringLiteral(" Unpatched Channel")) };
    case kEmptyFixture:
        return { n == 0 ? QStringLiteral("Next Available Fixture \u2192") : Plural(n, QStringLiteral(" Unused Fixture")) };
    case kEmptyType: {
        const std::optional<QJsonObject> json = mSource->profileJSON(quint32(n));
        const QString name = json ? json->value(QStringLiteral("name")).toString() : QString();
        // A missing profile also leaves the name empty, so json is certain to hold a value when it
        // is read below.
        if (name.isEmpty())
            return { QStringLiteral("Add Fixtures \u2192") };
        // Both texts go into one arg call, which fills them in a single pass; a "%2" inside the
        // name is therefore not taken for a placeholder.
        return { QStringLiteral("Add More %1 (%2) \u2192").arg(name, json->value(QStringLiteral("mode")).toString()) };
    }
    default: return {};
    }
}

bool PatchListPainter::PaintCellBackground(QPainter *g, int row, int column)
{
    const std::optional<SpecialRow> special = SpecialOf(row);
    if (!special)
        return false;
    const QRect cell(0, 0, mList->header()->sectionSize(column), mList->defaultRowHeight());
    // Cell coordinates start at 0, so the item is moved left by the columns before this one. If
    // column 2 begins at 120, a title at 8 is drawn at -112 there.
    const int columnOffset = -mList->header()->sectionPosition(column);
    const int rowHeight = mList->defaultRowHeight();
    const int lineOffset = -int(rowHeight * special->line);
    const QStringList texts = ItemTexts(*special);

    if (special->lineCount == 2) {
        QColor text, back;
        GetHeaderRowColors(false, text, back);
        g->fillRect(cell, back);
        QFont title = mList->font();
        title.setPointSize(kHeaderFontSize);
        g->setFont(title);
        g->setPen(text);
        GraphicsExtensions::PrintOrigin(*g, 8 + columnOffset,
                                        CenteredBaseline(QFontMetrics(title), 2 * rowHeight) + lineOffset, kPrintRoom);
        if (special->kind == kUniverseHeader) {
            const bool inLayout = special->value <= mSource->universeLayout().count();
            GraphicsExtensions::PrintBold(*g, texts.value(0));
            if (inLayout) {
                // Only a named universe has three texts. With two, index 1 is already the range,
                // which is printed further down.
                if (texts.size() > 2)
                    GraphicsExtensions::Print(*g, texts.value(1));
            } else {
                g->setFont(SmallFont());
                GraphicsExtensions::Print(*g, texts.value(1));
            }
            const QFont small = SmallFont();
            g->setFont(small);
            g->setPen(ColorExtensions::Mix(text, back, 0.75));
            // The range has to be printed after the title, because its position depends on where
            // the title's printing ended.
            const QString range = texts.back();
            const QFontMetrics metrics(small);
            // At the right, but never over the title where the list is narrow.
            const int x = std::max(int(std::trunc(mList->width() + 8 - metrics.horizontalAdvance(range) - 32 + columnOffset)),
                                   int(std::ceil(GraphicsExtensions::Printer().printX)) + 8);
            // In a list 600 wide, a range of 150 starts at 600 + 8 - 150 - 32 = 426 in list
            // coordinates and so ends 24 short of the right edge.
            GraphicsExtensions::PrintOrigin(*g, x, CenteredBaseline(metrics, 2 * rowHeight) + lineOffset, kPrintRoom);
            GraphicsExtensions::Print(*g, range);
        } else if (special->kind == kFixtureHeader) {
            GraphicsExtensions::PrintBold(*g, texts.value(0));
        } else {
            GraphicsExtensions::PrintBold(*g, texts.value(0));
            if (texts.size() > 1)
                GraphicsExtensions::Print(*g, texts.value(1));
        }
        return true;
    }

    const bool selected = mList->RowSelected(row);
    QColor text, back;
    mList->GetRowColors(selected, text, back);
    g->fillRect(cell, selected ? back : ColorExtensions::Mix(back, ColorExtensions::UIColor(2), 0.75));
    g->setPen(ColorExtensions::Mix(text, back, 0.75));
    const QFont small = SmallFont();
    g->setFont(small);
    // The item starts in the third column, past the two narrowest sections' worth of offset: the
    // widths of columns 0 and 1 plus 4.
    const int x = mList->header()->sectionSize(0) + mList->header()->sectionSize(1) + 4;
    GraphicsExtensions::PrintOrigin(*g, x + columnOffset, CenteredBaseline(QFontMetrics(small), rowHeight) + lineOffset,
                                    kPrintRoom);
    GraphicsExtensions::PrintItalic(*g, texts.value(0));
    return true;
}

// Gives as one string what column 3 paints in pieces, so a change to the wording there belongs
// here as well.
QString PatchListPainter::ProfileText(const PatchedFixture &fixture) const
{
    const std::optional<QJsonObject> json = mSource->profileJSON(fixture.uuid);
    if (!json)
        return QStringLiteral("Missing");
    const qint64 n = json->value(QStringLiteral("channelCount")).toInteger(0);
    // The arg calls bind to the last literal only, so percent signs in the name or mode stay as
    // they are.
    QString text = json->value(QStringLiteral("name")).toString() + QStringLiteral(", ")
        + json->value(QStringLiteral("mode")).toString() + QStringLiteral(" (%1 channel%2)").arg(n).arg(n == 1 ? "" : "s");
    if (mSource->outdated(fixture.uuid))
        text += QStringLiteral(" (Fixture update available)");
    return text;
}

// Returns true on every path, even where nothing is drawn.
bool PatchListPainter::PaintCellText(QPainter *g, int row, int column, int x, int y)
{
    if (!mList || row < 0 || row >= mList->RowCount())
        return true;
    const int cellWidth = mList->header()->sectionSize(column);
    const QVariant tag = mList->RowData(row);
    // A valid tag that is not a SpecialRow is read as the fixture's index in the patch.
    const bool isIndex = tag.isValid() && tag.userType() != qMetaTypeId<SpecialRow>();
    const bool selected = mList->RowSelected(row);
    QColor base, back;
    mList->GetRowColors(selected, base, back);
    g->setPen(base);

    if (column == 3) {
        // Special rows end here without a fixture, since the background pass has already drawn
        // their item across this column.
        const std::optional<PatchedFixture> fixture = isIndex ? mSource->fixtureAt(tag.toLongLong()) : std::nullopt;
        if (!fixture)
            return true;
        const std::optional<QJsonObject> json = mSource->profileJSON(fixture->uuid);
        if (!json) {
            GraphicsExtensions::PrintOrigin(*g, x, y, int(cellWidth - 4));
            g->setPen(kMissingProfile);
            GraphicsExtensions::PrintItalic(*g, QStringLiteral("Missing"));
            return true;
        }
        // The colour mixed into the mode and count follows the row's text colour: white for dark
        // text, otherwise the palette's highlight.
        const QColor contrast = base.valueF() < 0.5 ? QColor(Qt::white) : mList->palette().color(QPalette::Highlight);
        const bool isOutdated = mSource->outdated(fixture->uuid);
        if (isOutdated) {
            const QPixmap bullet = Pictures::Get(QStringLiteral("Bullet_Warning"), mList);
            // The size is in logical pixels, which keeps the bullet centred on high-density
            // screens. A bullet 16 wide moves the text 22 to the right.
            const QSizeF size = bullet.deviceIndependentSize();
            g->drawPixmap(QPointF(x, (mList->defaultRowHeight() - size.height()) / 2), bullet);
            x += int(size.width()) + 6;
        }
        GraphicsExtensions::PrintOrigin(*g, x, y, int(cellWidth - 4));
        GraphicsExtensions::PrintBold(*g, json->value(QStringLiteral("name")).toString() + QStringLiteral(", "));
        g->setPen(ColorExtensions::Mix(base, contrast, 0.1));
        GraphicsExtensions::Print(*g, json->value(QStringLiteral("mode")).toString() + QLatin1Char(' '));
        g->setPen(ColorExtensions::Mix(base, contrast, 0.6));
        g->setFont(SmallFont());
        const qint64 n = json->value(QStringLiteral("channelCount")).toInteger(0);
        GraphicsExtensions::PrintItalic(*g, QStringLiteral("(%1 channel%2)").arg(n).arg(n == 1 ? "" : "s"));
        if (isOutdated) {
            g->setPen(kUpdateNotice);
            GraphicsExtensions::PrintItalic(*g, QStringLiteral(" (Fixture update available)"));
        }
        return true;
    }

    const std::optional<SpecialRow> special = SpecialOf(row);
    if (special && (special->kind == kEmptySlot || special->kind == kEmptyFixture || special->kind == kEmptyType))
        g->setPen(ColorExtensions::Mix(base, back, 0.75));
    const QString text = mList->CellText(row, column);
    if (column == 1 && isIndex) {
        if (const std::optional<PatchedFixture> fixture = mSource->fixtureAt(tag.toLongLong())) {
            const std::optional<QJsonObject> json = mSource->profileJSON(fixture->uuid);
            const qint64 count = json ? ProfileChannelCount(*json) : 0;
            // The channel is read back from the cell's text, where text that is no number counts
            // as 0. A missing profile is checked with 0 channels.
            if (!mSource->universeLayout().DoChannelsFitInUniverse(qint64(std::trunc(text.toDouble())), count))
                g->setPen(kDoesNotFit);
        }
    }
    // The fixture number and start channel are centred.
    if (column <= 1)
        x = int((cellWidth - QFontMetrics(g->font()).horizontalAdvance(text)) / 2);
    // Text wider than its cell would start left of it: 60 in a cell of 40 gives -10. Starting at 0
    // keeps its beginning visible.
    x = std::max(x, 0);
    GraphicsExtensions::PrintOrigin(*g, x, y, int(cellWidth - 4));
    GraphicsExtensions::Print(*g, text);
    return true;
}
