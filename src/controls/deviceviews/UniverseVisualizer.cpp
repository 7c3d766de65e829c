#include "controls/deviceviews/UniverseVisualizer.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/FrameLimiter.h"

#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QVarLengthArray>
#include <array>

namespace {

constexpr int kWidth = 516;
// The changed runs that paint as runs; more paint as one rectangle.
constexpr qsizetype kMaxRuns = 4;
// The rows the marks ink, inside the frame.
constexpr int kMarksTop = 4;
constexpr int kMarksHeight = 33;
constexpr int kMarksBottom = kMarksTop + kMarksHeight - 1;

using Columns = std::array<bool, kWidth>;

void MarkColumns(Columns &columns, const QRect &rect)
{
    for (int x = qMax(rect.left(), 0); x <= qMin(rect.right(), kWidth - 1); ++x)
        columns[size_t(x)] = true;
}

} // namespace

UniverseVisualizer::UniverseVisualizer(QWidget *parent, bool paced)
    : QWidget(parent)
    , mFrames(paced ? new FrameLimiter(kMaxPaintsPerSecond, [this] { ShowData(); }, this) : nullptr)
{
    setAccessibleName(tr("Universe Levels"));
}

void UniverseVisualizer::setData(const QByteArray &data)
{
    if (data == mData)
        return;
    mData = data;
    if (mFrames)
        mFrames->Request();
}

void UniverseVisualizer::ShowData()
{
    update(TakeChanges());
}

void UniverseVisualizer::setMode(qint64 mode)
{
    mMode = mode;
    MakeMarks(mShown, mMode, mShownMarks);
    update();
}

void UniverseVisualizer::MakeMarks(const QByteArray &data, qint64 mode, std::vector<Mark> &marks)
{
    marks.clear();
    if (data.isEmpty())
        return;
    const qsizetype last = qMin<qsizetype>(data.size(), 512) - 1;
    const auto level = [&](qsizetype off) -> int { return off <= last ? quint8(data.at(off)) : 0; };
    switch (mode) {
    case LevelBars:
        for (qsizetype i = 0; i <= last; ++i) {
            // An eighth of a level a pixel, rounded up: 1 to 8 ink two rows. A
            // level of 0 is one dot on the bottom row, a column to the right,
            // as the strip has always drawn it.
            const int height = (level(i) + 7) / 8;
            marks.push_back({ height > 0 ? QRect(int(i) + 2, 36 - height, 1, height + 1) : QRect(int(i) + 3, 36, 1, 1) });
        }
        break;
    case RGBPixels:
        for (qsizetype off = 0; off < last; off += 3)
            marks.push_back({ QRect(int(off + 2), kMarksTop, off >= 510 ? 2 : 3, kMarksHeight),
                              qRgb(level(off), level(off + 1), level(off + 2)) });
        break;
    case RGBWPixels:
    case RGBAPixels:
        for (qsizetype off = 0; off < last; off += 4) {
            const QColor swatch = mode == RGBWPixels
                                      ? ColorExtensions::RGBWToColor(level(off), level(off + 1), level(off + 2), level(off + 3))
                                      : ColorExtensions::RGBAToColor(level(off), level(off + 1), level(off + 2), level(off + 3));
            marks.push_back({ QRect(int(off + 2), kMarksTop, 4, kMarksHeight), swatch.rgba() });
        }
        break;
    case RGBAWPixels:
        for (qsizetype off = 0; off < last; off += 5) {
            const QColor swatch = ColorExtensions::RGBAWToColor(level(off), level(off + 1), level(off + 2), level(off + 3), level(off + 4));
            marks.push_back({ QRect(int(off + 2), kMarksTop, off >= 510 ? 2 : 5, kMarksHeight), swatch.rgba() });
        }
        break;
    default:
        break;
    }
}

QRegion UniverseVisualizer::TakeChanges()
{
    std::vector<Mark> marks;
    marks.reserve(mShownMarks.size());
    MakeMarks(mData, mMode, marks);
    Columns changed {};
    const size_t count = qMax(marks.size(), mShownMarks.size());
    for (size_t i = 0; i < count; ++i) {
        const Mark *before = i < mShownMarks.size() ? &mShownMarks[i] : nullptr;
        const Mark *after = i < marks.size() ? &marks[i] : nullptr;
        if (before && after && *before == *after)
            continue;
        if (before)
            MarkColumns(changed, before->rect);
        if (after)
            MarkColumns(changed, after->rect);
    }
    mShown = mData;
    mShownMarks = std::move(marks);
    // One rectangle per run of changed columns: a level change elsewhere
    // leaves the rest of the strip unpainted.
    QVarLengthArray<QRect, 64> runs;
    for (int x = 0; x < kWidth; ++x) {
        if (!changed[size_t(x)])
            continue;
        const int start = x;
        while (x < kWidth && changed[size_t(x)])
            ++x;
        runs.append(QRect(start, kMarksTop, x - start, kMarksHeight));
    }
    // Scattered runs (a ramp moves every eighth bar) paint as the one
    // rectangle from the first to the last: the painter fills a region of
    // many rectangles span by span, row by row, many times slower than it
    // fills one rectangle whole, and the strip paints the same pixels either way.
    if (runs.size() > kMaxRuns)
        return QRect(runs.first().topLeft(), runs.last().bottomRight());
    QRegion region;
    if (!runs.isEmpty())
        region.setRects(runs.constData(), int(runs.size()));
    return region;
}

void UniverseVisualizer::Render(QPainter &g) const
{
    Render(g, nullptr);
}

void UniverseVisualizer::Render(QPainter &g, const QRegion *region) const
{
    const QRect strip(0, 2, kWidth, 37);
    g.fillRect(strip, ColorExtensions::UIColor(2));
    g.setPen(ColorExtensions::UIColor(42));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRectF(strip).adjusted(0.5, 0.5, -0.5, -0.5));
    if (mShownMarks.empty())
        return;

    // Only the marks in the painted columns are handed to the painter.
    Columns painted {};
    if (region) {
        for (const QRect &rect : *region)
            MarkColumns(painted, rect);
    } else {
        painted.fill(true);
    }
    const auto inPaint = [&](const QRect &rect) {
        for (int x = qMax(rect.left(), 0); x <= qMin(rect.right(), kWidth - 1); ++x) {
            if (painted[size_t(x)])
                return true;
        }
        return false;
    };
    if (mMode == LevelBars) {
        // The bars' pixels as runs along the rows, in one call: the painter
        // fills a rectangle row by row, so a one-pixel bar cost a fill call
        // for each of its rows, while neighbouring bars of like height share
        // one run. Every bar and dot reaches down to the bottom row, so a
        // column inks from its highest mark down.
        std::array<int, kWidth> top;
        top.fill(kMarksBottom + 1);
        for (const Mark &mark : mShownMarks) {
            const int x = mark.rect.left();
            if (x >= 0 && x < kWidth && inPaint(mark.rect))
                top[size_t(x)] = qMin(top[size_t(x)], mark.rect.top());
        }
        QVarLengthArray<QRect, 512> runs;
        for (int y = kMarksTop; y <= kMarksBottom; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (top[size_t(x)] > y)
                    continue;
                const int start = x;
                while (x < kWidth && top[size_t(x)] <= y)
                    ++x;
                runs.append(QRect(start, y, x - start, 1));
            }
        }
        g.setPen(Qt::NoPen);
        g.setBrush(ColorExtensions::UIColor(22));
        g.drawRects(runs.constData(), int(runs.size()));
        return;
    }
    for (const Mark &mark : mShownMarks) {
        if (inPaint(mark.rect))
            g.fillRect(mark.rect, QColor::fromRgba(mark.color));
    }
}

void UniverseVisualizer::paintEvent(QPaintEvent *event)
{
    if (mFrames)
        mFrames->Ran();
    // Data that came after this paint was asked for is drawn where the paint
    // reaches, and its other changes right after.
    if (mShown != mData) {
        const QRegion late = TakeChanges().subtracted(event->region());
        if (!late.isEmpty())
            update(late);
    }
    QPainter g(this);
    Render(g, &event->region());
}
