// Paints the fixture patch list's cells: special rows as one item across the
// whole width (headers over two rows), each cell drawing the item shifted by
// the columns before it and the rows above it so that its clip shows its own
// part; a fixture's profile column composed from the profile; a start channel
// whose fixture does not fit its universe in red. Every colour and text is
// read anew at each paint.
#pragma once

#include "editors/patch/PatchList.h"

#include <QColor>
#include <QJsonObject>
#include <QStringList>
#include <optional>

class QPainter;
class SuperListBox;

class PatchListPainter
{
public:
    // What the painter reads of its page.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual PatchList::UniverseLayout universeLayout() const = 0;
        virtual QStringList universeNames() const = 0;
        virtual std::optional<PatchedFixture> fixtureAt(qint64 index) const = 0;
        // The listed profile's data; none when no profile of that uuid is listed.
        virtual std::optional<QJsonObject> profileJSON(quint32 uuid) const = 0;
        virtual bool outdated(quint32 uuid) const = 0;
    };

    explicit PatchListPainter(Source *source);
    // Takes the list's two painting events.
    void Attach(SuperListBox *list);

    bool PaintCellBackground(QPainter *g, int row, int column);
    bool PaintCellText(QPainter *g, int row, int column, int x, int y);
    void GetHeaderRowColors(bool selected, QColor &text, QColor &background) const;

    // The texts a special row's item shows, in order (for assistive readers and tests).
    QStringList ItemTexts(const PatchList::SpecialRow &row) const;
    // The profile column's text of a fixture.
    QString ProfileText(const PatchedFixture &fixture) const;

private:
    std::optional<PatchList::SpecialRow> SpecialOf(int row) const;
    QFont SmallFont() const;

    Source *mSource;
    SuperListBox *mList = nullptr;
};
