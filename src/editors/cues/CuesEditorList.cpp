// The cue list's rows and cells, their painting and the caption under the list.
#include "editors/cues/CuesEditorPanel.h"

#include "editors/RecordNumberRange.h"

#include "common/Exception.h"
#include "common/colors/ColorExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Polygons.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/messages/CmdContext.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListBox.h"
#include "show/config/ShowConfig.h"
#include "show/records/CueResource.h"

#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

// Gives the cue list its behaviour: ConnectList installs the handlers through which the list asks
// for text, painting, unsaved marks and leave to change the selection. Column 1 holds a packed
// sort key, which ShownNumber turns into the number that is both painted and read aloud. Column 0
// holds text written by the poll, painted as circles, or as a triangle under the mouse. Column
// widths are kept in one comma-separated string, corrected and saved when the header is painted.
constexpr quint32 kFlag = CueStackInfo::kFlag;

QColor Hex(const char *name)
{
    return QColor(QLatin1String(name));
}

// Null for an empty pointer as well as for a record of another type, so callers need only one
// test.
CueResource *AsCue(const ResourcePtr &res)
{
    return dynamic_cast<CueResource *>(res.get());
}

// The 'g' format drops closing zeros: 2.5 stays "2.5" and 3.0 becomes "3".
QString Seconds(double seconds)
{
    return QString::number(seconds, 'g', 7);
}

// Occurrences of needle in text.
int Count(const QString &text, const QString &needle)
{
    return int(text.count(needle));
}

} // namespace

// The list must exist before this is called. The handlers capture the panel itself, so it has to
// live as long as the list may call them.
void CuesEditorPanel::ConnectList()
{
    auto &h = mObjectList->resourceHandlers;
    // The live text belongs to the poll; every read cue refreshes its row, and a throw per row was a third of it.
    mObjectList->ownerTextColumn = 0;
    // Decides by the extension alone which files become rows; case does not matter, so "12.CUE" is
    // a cue file.
    h.ValidateFilePath = [this](const QString &path) {
        return StringExtensions::PathExtension(path).compare(mCueIdiom ? QStringLiteral("cue") : QStringLiteral("preset"),
                                                           Qt::CaseInsensitive)
            == 0;
    };
    // Presets share the CueResource class and differ by type, so the type has to be set here,
    // before anything is read into the record.
    h.MakeNewResource = [this](qint64 id, qint64) -> ResourcePtr {
        auto cue = std::make_shared<CueResource>(id);
        if (!mCueIdiom)
            cue->type = CueResource::Preset;
        return cue;
    };
    h.GetCellText = [this](const ResourcePtr &res, int column) { return ObjectList_GetCellText(res, column); };
    // The two tests follow on from each other: mNewResource covers a cue until its store is
    // queued, and mFirstStores from then until the answer.
    h.IsResourceUnsaved = [this](const ResourcePtr &res) {
        return res && (res->resID == mNewResource || mFirstStores.contains(res));
    };
    h.PasteResource = [this](ResourcePtr &res) { return ObjectList_PasteResource(res); };
    // Readers hear the number as painted, not the cell's sort key.
    mObjectList->listModel()->SetAccessibleTextMaker([this](int row, int column) -> std::optional<QString> {
        // A cue without a name is heard by its label ("Cue 1.5"), where the focus stands.
        if (column == 2 && mObjectList->CellText(row, column).trimmed().isEmpty()) {
            const MVResourceListRowDataRef data = mObjectList->rowData(row);
            return data ? std::optional(RecordLabel(data->resID)) : std::nullopt;
        }
        if (column != 1)
            return std::nullopt;
        return ShownNumber(mObjectList->CellText(row, column));
    });
    // The focus names the cue, then its number (the live column before them has no text).
    mObjectList->setRowNameColumn(2);
    mObjectList->listModel()->SetAccessibleDescriptionMaker([this](int row, int column) {
        if (column != 2)
            return QString();
        const QString number = QStringLiteral("Number ") + ShownNumber(mObjectList->CellText(row, 1));
        // The warning badge and the number's colour, in words.
        return CueUnread(row) ? number + QStringLiteral(", not loaded") : number;
    });
    mObjectList->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        return ObjectList_PaintCellText(g, row, column, x, y);
    };
    mObjectList->handlers.PaintCellBackground = [this](QPainter *g, int row, int column) {
        return ObjectList_PaintCellBackground(g, row, column);
    };
    mObjectList->handlers.PaintHeaderBackground = [this](QPainter *g, int column) {
        return ObjectList_PaintHeaderBackground(g, column);
    };
    // The list reports presses in its rows' coordinates (the header's above 0); the handler reads them
    // from the top of the list.
    mObjectList->handlers.MouseDown = [this](int x, int y) {
        // mapTo adds the viewport's offset inside the list, so a press in the header, negative in
        // row coordinates, becomes a position counted from the list's top edge.
        const QPoint at = mObjectList->viewport()->mapTo(mObjectList, QPoint(x, y));
        return ObjectList_MouseDown(at.x(), at.y());
    };
    mObjectList->handlers.SelectionWillChange = [this](int current, int proposed) {
        return ApplyBeforeChoosing(current, proposed);
    };
    connect(mObjectList, &SuperListBox::UserChanged, this, &CuesEditorPanel::ObjectList_UserChanged);
    connect(mObjectList, &SuperListBox::HoverAction, this, &CuesEditorPanel::ObjectList_HoverAction);
    connect(mObjectList, &SuperListBox::HoverContextualAction, this, &CuesEditorPanel::ObjectList_HoverContextualAction);
    connect(mObjectList, &MVResourceListBox::Loading, this, [this](bool loading) { mLoadIndicator->setVisible(loading); });
    // A new listing starts the chain of reads; after that FILE_ReceiveObjectData asks for one row
    // after another.
    connect(mObjectList, &MVResourceListBox::DirectoryUpdated, this, [this] {
        mObjectList->RequestNextDirtyRow(this);
        UpdateListCaption();
    });
    connect(mObjectList, &MVResourceListBox::DeleteSelectedItems, this, [this] { DeleteSelectedCue(); });
    connect(mObjectList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        QAction *duplicate = menu.addAction(mCueIdiom ? QStringLiteral("Duplicate Cue…") : QStringLiteral("Duplicate Preset…"));
        duplicate->setEnabled(mObjectList->selectedRow() >= 0);
        // A menu closed without a choice does not return this action, so the dialog opens only
        // when it was picked.
        if (RunPopUpMenu(&menu, mObjectList->viewport()->mapToGlobal(at)) == duplicate)
            DuplicateShowDialog();
    });
}

QString CuesEditorPanel::ShownNumber(const QString &cell) const
{
    // "1.5", or "(2)" while a new number waits for its store; a Number: that
    // names none (emptied, "5.555") leaves the stored number shown.
    const QStringList fields = cell.split(QLatin1Char('/'));
    // Takes apart the key made by ObjectList_GetCellText. For presets "00000012/-1" is shown as
    // "12" and "00000012/20" as "(20)". A cell without a slash counts as having no pending number.
    const qint64 id = fields.value(0).toLongLong();
    qint64 pending = fields.size() > 1 ? fields.at(1).toLongLong() : -1;
    if (pending == RecordNumberRange::kNoNumber)
        pending = -1;
    const qint64 n = pending != -1 ? pending : id;
    const QString text = mCueIdiom ? StringConversions::CueNumberFromID(qint32(n)) : QString::number(n);
    return pending != -1 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString CuesEditorPanel::ObjectList_GetCellText(const ResourcePtr &res, int column)
{
    if (!res)
        return QString();
    // Before a record has been read, its number is all that is known of it, so only column 1 gets
    // text.
    if (!res->valid && column != 1)
        return QString();
    CueResource *cue = AsCue(res);
    switch (column) {
    // ConnectList names this column as ownerTextColumn, so an ordinary row refresh should not come
    // here.
    case 0:
        // The live text belongs to the poll: the cell keeps it.
        throw RuntimeException(QStringLiteral("The live column has no text of its own"));
    case 1:
        // The zeros make text order agree with number order: "00000009" sorts before "00000010",
        // while a plain "9" would sort after "10". The pending number follows the slash, for
        // ShownNumber to pick up.
        return QStringLiteral("%1").arg(res->resID, 8, 10, QLatin1Char('0')) + QLatin1Char('/')
            + QString::number(res->newResID);
    case 2:
        return cue ? QString(cue->name) : QString();
    case 3: {
        if (!cue)
            return QString();
        // A follow time of zero or less shows nothing. With a fade of "3" and a follow time of 2.5
        // the cell reads "3 (2.5)".
        const QString follow = cue->followTime > 0 ? QLatin1Char('(') + Seconds(cue->followTime) + QLatin1Char(')') : QString();
        if (cue->type == CueResource::Cue || cue->type == CueResource::Preset) {
            QString fades = StringConversions::FadeTimeString(cue->fadeTimes());
            // A plain zero fade is left blank, so the cell then holds the follow time alone or
            // stays empty.
            if (fades == u"0")
                fades.clear();
            if (!follow.isEmpty() && !fades.isEmpty())
                fades += QLatin1Char(' ');
            return fades + follow;
        }
        if (cue->type == CueResource::StreamCue) {
            QString duration = StringConversions::TimecodeString(float(cue->streamDuration) / 40.0f, 0);
            // Drops one leading "00:" group and no more, so "00:00:45" becomes "00:45".
            if (duration.startsWith(QStringLiteral("00:")))
                duration = duration.mid(3);
            return follow.isEmpty() ? duration : duration + QLatin1Char(' ') + follow;
        }
        return QString();
    }
    case 4:
        // A negative linkCue means that there is no link; 0 counts as a real target.
        return cue && cue->linkCue >= 0 ? StringConversions::CueNumberFromID(qint32(cue->linkCue)) : QString();
    default:
        return QString();
    }
}

void CuesEditorPanel::UpdateListCaption()
{
    // The caption can be asked for before the list exists.
    if (!mObjectList)
        return;
    const int n = mObjectList->RowCount();
    QString text;
    if (n == 0) {
        text = mCueIdiom ? QStringLiteral("No Cues (Click \"+\" to add a new Cue)")
                         : QStringLiteral("No Presets (Click \"+\" to add a new Preset)");
    } else {
        const QString word = mCueIdiom ? QStringLiteral(" cue") : QStringLiteral(" preset");
        text = QString::number(n) + word + (n == 1 ? QString() : QStringLiteral("s"));
    }
    mListCaption->setText(text);
}

qint64 CuesEditorPanel::ShowPlaybackCount() const
{
    EditorHost *window = editorWindow();
    ShowConfig *config = window ? window->showConfig() : nullptr;
    // Gives -1 when the config has no such entry and 0 when there is no config at all.
    // PaintLiveShapes then finds every value from 1 up beyond the count and paints it white.
    return config ? config->GetIntValue(QStringLiteral("dmx,playbackCount"), -1) : 0;
}

bool CuesEditorPanel::PaintLiveCell(QPainter *g, int row)
{
    // The shapes sit in a 16-point band, centred in rows taller than that.
    g->save();
    // A row 24 high moves the shapes down by 4, and one of 16 or less does not move them. The save
    // and restore around it keep the shift, pen and render hint out of the cells painted next.
    g->translate(0, qMax(0, (mObjectList->defaultRowHeight() - 16) / 2));
    const bool painted = PaintLiveShapes(g, row);
    g->restore();
    return painted;
}

bool CuesEditorPanel::PaintLiveShapes(QPainter *g, int row)
{
    g->setRenderHint(QPainter::Antialiasing);
    const qint64 playbacks = ShowPlaybackCount();
    // Under the mouse the triangle takes the place of the circles, whatever the live text says.
    if (mObjectList->hoverRow == row && mObjectList->hoverDeadZone.x() == 0) {
        QColor color = Qt::white;
        if (mCueIdiom) {
            Morvantis *device = morvantis();
            // The index counts from 0 and the colours from 1: index 2 gives playback 3. Without a
            // device or context, playback 1 is taken.
            const qint64 playback = device && device->link().context ? device->link().context->playbackIndex() + 1 : 1;
            // A playback beyond the show's count has no colour of its own here and leaves the
            // triangle white.
            if (playbacks >= playback)
                color = MorvantisUIHelpers::GetSourceColor(quint8(playback));
        } else {
            color = MorvantisUIHelpers::GetSourceColor(mCSI.source());
        }
        // Halving the brightness keeps the hue; the white triangle becomes a middle grey.
        if (mObjectList->hoverInButton)
            color = QColor::fromHsvF(color.hsvHueF(), color.hsvSaturationF(), color.valueF() / 2);
        g->fillPath(Polygons::PlaybackTriangle(11, 8), color);
        return true;
    }
    const QString text = mObjectList->CellText(row, 0);
    // A cue that is not live gets only a small dot, which still marks the place of the triangle.
    if (text.isEmpty()) {
        g->setPen(Hex("#444444"));
        GraphicsExtensions::FillCenteredCircle(*g, 11, 8, 2);
        return true;
    }
    const QStringList parts = text.split(QLatin1Char(','));
    // Circles stand 6 apart, and each one beyond the first moves the start 3 to the left. Three of
    // them lie at 5, 11 and 17, centred on 11 like the single one.
    int centre = 11 - 3 * (int(parts.size()) - 1);
    for (const QString &part : parts) {
        // Text that is no number reads as 0.
        quint64 value = quint64(part.trimmed().toDouble());
        // Values from kFlag up are a source number with kFlag added. It is taken off before the
        // colour is chosen and shown as a dark middle instead: kFlag + 2 is drawn in the colour of
        // 2 with a dot in it.
        const bool flagged = value >= kFlag;
        if (flagged)
            value -= kFlag;
        // The circle takes the pen's colour.
        g->setPen(qint64(value) > playbacks ? QColor(Qt::white) : MorvantisUIHelpers::GetSourceColor(quint8(value % 256)));
        GraphicsExtensions::FillCenteredCircle(*g, centre, 8, 5);
        if (flagged) {
            g->setPen(Hex("#333333"));
            GraphicsExtensions::FillCenteredCircle(*g, centre, 8, 2);
        }
        centre += 6;
    }
    return true;
}

bool CuesEditorPanel::CueUnread(int row) const
{
    // A row still loading is not counted, so it gets neither the warning colour nor the spoken
    // "not loaded" before its read has ended. After that, a failed read and a record that is not
    // valid count alike.
    const MVResourceListRowDataRef rd = mObjectList->rowData(row);
    return rd && !rd->loading && (rd->loadFailed || (rd->res && !rd->res->valid));
}

bool CuesEditorPanel::ObjectList_PaintCellText(QPainter *g, int row, int column, int x, int y)
{
    if (column == 0)
        return PaintLiveCell(g, row);
    if (column > 5)
        return false;
    const MVResourceListRowDataRef rd = mObjectList->rowData(row);
    if (!rd)
        return false;
    // This column has no cell text, since ObjectList_GetCellText returns nothing for it, so the
    // counts come straight from the record at each paint.
    if (column == 5) {
        if (rd->loading || !rd->res)
            return true;
        CueResource *cue = AsCue(rd->res);
        if (!cue)
            return true;
        QFont font = g->font();
        font.setPointSize(10);
        g->setFont(font);
        GraphicsExtensions::PrintOrigin(*g, x, y - 1, 99999);
        const int rules = int(cue->rules.size());
        if (rules > 0) {
            GraphicsExtensions::PrintBold(*g, QString::number(rules), -1, false);
            GraphicsExtensions::Print(*g, rules == 1 ? QStringLiteral(" rule") : QStringLiteral(" rules"), -1, false);
        }
        const QString effects = cue->effectStr;
        // The second pattern, with its two spaces, also contains the first, so an entry of type 0
        // is counted once and taken off again. One "type =  3" and one "type =  0" give 2 - 1 = 1
        // effect.
        const int e = Count(effects, QStringLiteral("type = ")) - Count(effects, QStringLiteral("type =  0"));
        if (e > 0) {
            // The comma is needed only between two parts, as in "2 rules, 1 effect".
            if (rules > 0)
                GraphicsExtensions::Print(*g, QStringLiteral(", "), -1, false);
            GraphicsExtensions::PrintBold(*g, QString::number(e), -1, false);
            GraphicsExtensions::Print(*g, e == 1 ? QStringLiteral(" effect") : QStringLiteral(" effects"), -1, false);
        }
        return true;
    }
    QString text = mObjectList->CellText(row, column);
    const int width = mObjectList->columnWidth(column);
    if (column == 1) {
        // Unpacked before it is shortened; otherwise the padded key would be measured and cut
        // instead of the number.
        text = ShownNumber(text);
        text = StringExtensions::Truncate(text, [g](const QString &t) { return g->fontMetrics().horizontalAdvance(t); },
                                          width - 2);
    } else {
        text = StringExtensions::Truncate(text, [g](const QString &t) { return g->fontMetrics().horizontalAdvance(t); },
                                          width - 4);
    }
    // Both read at 4.5:1 on the list (the grey of a cue on its way read 1.9:1).
    if (rd->loading)
        g->setPen(ColorExtensions::UIColor(28));
    else if (CueUnread(row) && !mObjectList->RowSelected(row))
        g->setPen(ColorExtensions::ToneColor(ColorExtensions::Tone::Warning));
    g->drawText(x, y, text);
    return true;
}

bool CuesEditorPanel::ObjectList_PaintCellBackground(QPainter *g, int row, int column)
{
    // Only the live column has a background of its own, and only beside real rows; the empty space
    // below them is left to the list.
    if (column != 0 || row >= mObjectList->RowCount())
        return false;
    g->fillRect(QRect(0, 0, mObjectList->columnWidth(0), mObjectList->defaultRowHeight()), Hex("#333333"));
    return true;
}

bool CuesEditorPanel::liveColumnVisible() const
{
    // A hidden column has the width 0, so "0,60,200" is hidden and "30,60,200" visible. Only the
    // first character is looked at.
    return !mObjectList->columnWidths().startsWith(QLatin1Char('0'));
}

// Holds the live column at exactly 30 or 0: dragged to 45, it goes back to 30. Other columns keep
// the widths the user gave them.
void CuesEditorPanel::ValidateColumnWidths()
{
    const QString want = liveColumnVisible() ? QStringLiteral("30") : QStringLiteral("0");
    QStringList entries = mObjectList->columnWidths().split(QLatin1Char(','));
    if (entries.value(0) != want) {
        // Splitting gives at least one entry, even for an empty string, so index 0 exists.
        entries[0] = want;
        mObjectList->setColumnWidths(entries.join(QLatin1Char(',')));
    }
}

void CuesEditorPanel::ShowLiveColumn(bool show)
{
    // Also protects the remembered width: hiding a second time would otherwise store "0" as the
    // width to bring back.
    if (show == liveColumnVisible())
        return;
    QStringList entries = mObjectList->columnWidths().split(QLatin1Char(','));
    if (show) {
        entries[0] = mLiveColumnWidth.isEmpty() ? QStringLiteral("30") : mLiveColumnWidth;
        mTimer->start(1);
    } else {
        // Read before it is replaced: "30,60" becomes "0,60" and the "30" waits for the next show.
        mLiveColumnWidth = entries.value(0);
        entries[0] = QStringLiteral("0");
    }
    mObjectList->setColumnWidths(entries.join(QLatin1Char(',')));
}

// Paints nothing itself and returns false in every case. The header's paint serves as the moment
// to note its height and to notice that the user has changed a column's width.
bool CuesEditorPanel::ObjectList_PaintHeaderBackground(QPainter *, int)
{
    mHeaderHeight = mObjectList->header()->height();
    // Headers are painted often; without this test the preference would be written at each paint.
    if (mObjectList->columnWidths() == mLastColumnWidths)
        return false;
    ValidateColumnWidths();
    // Tall and wide layouts keep their widths under separate keys, so a change in one does not
    // alter what is saved for the other.
    PreferencesModule::SetStringValue(mSplitter->isVertical ? QStringLiteral("CueListColumnsTall")
                                                            : QStringLiteral("CueListColumnsWide"),
                                      mObjectList->columnWidths());
    // Read again after ValidateColumnWidths, which may have changed the string; the earlier text
    // would look like another change at the next paint.
    mLastColumnWidths = mObjectList->columnWidths();
    return false;
}
