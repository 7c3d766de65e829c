// Cue stacks and zones from the settings menu, duplicating and pasting cues,
// and the two orientations of the panel.
#include "editors/cues/CuesEditorPanel.h"

#include "common/SystemHooks.h"
#include "common/files/FileExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringExtensions.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/sourcelist/SourceListItem.h"
#include "controls/splitter/SmartSplitter.h"
#include "editor/EditorHost.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/dialogs/NewCueStackWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/ResourceListEditorRules.h"
#include "editors/cueprops/DeleteCueStackWindow.h"
#include "editors/cueprops/RenameCueStackWindow.h"
#include "show/async/AsyncItem.h"
#include "show/records/CueResource.h"
#include "show/records/ZoneResource.h"

#include <QLayout>
#include <QMenu>
#include <QResizeEvent>
#include <cmath>

namespace {

// A delete answered with this status counts as done, because the folder is gone either way.
constexpr qint64 kNotFound = 404;

// Builds the number part of a record's file name. A preset uses its plain number, so 7 gives "7";
// a cue borrows the name CueResource makes, so both sides of a copy are named as the stored files
// are.
QString FileNumber(bool cueIdiom, qint64 id)
{
    if (!cueIdiom)
        return QString::number(id);
    // The cue's file name without its ".cue": 1250 gives "12.50".
    return CueResource(id).FileName().chopped(4);
}

} // namespace

// Answers an empty string when there is no window, no selected cue stack or no selected item. The
// settings menu reads that as nothing to rename or delete.
QString CuesEditorPanel::SelectedStackName() const
{
    EditorHost *window = editorWindow();
    if (!window || !window->IsCueStackSelected())
        return QString();
    SourceListItem *item = window->SelectedSourceListItem();
    return item ? item->Name : QString();
}

// Builds a fresh menu on each call, with the panel as its QObject parent. The numbers set as item
// data are the cases of SettingsButton_MenuAction, so the two must change together.
QMenu *CuesEditorPanel::SettingsButton_BuildMenu()
{
    auto *menu = new QMenu(QStringLiteral("Extras"), this);
    const QString kind = mCueIdiom ? QStringLiteral("Cue Stack") : QStringLiteral("Zone");
    QAction *duplicate = menu->addAction(mCueIdiom ? QStringLiteral("Duplicate Cue…") : QStringLiteral("Duplicate Preset…"));
    duplicate->setData(0);
    // Without a selected row there is no source to copy, so the item is greyed out.
    duplicate->setEnabled(mObjectList->selectedRow() >= 0);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Add New ") + kind + QStringLiteral("…"))->setData(1);
    const QString selected = SelectedStackName();
    // Rename and Delete act on a named stack: with "Main" selected the item reads Rename "Main"…,
    // and with none it falls back to the general word and is disabled.
    const bool named = !selected.isEmpty();
    QAction *rename = menu->addAction(named ? QStringLiteral("Rename \"") + selected + QStringLiteral("\"…")
                                            : QStringLiteral("Rename ") + kind + QStringLiteral("…"));
    rename->setData(2);
    rename->setEnabled(named);
    QAction *remove = menu->addAction(named ? QStringLiteral("Delete \"") + selected + QStringLiteral("\"…")
                                            : QStringLiteral("Delete ") + kind + QStringLiteral("…"));
    remove->setData(3);
    remove->setEnabled(named);
    return menu;
}

void CuesEditorPanel::SettingsButton_MenuAction(QAction *item)
{
    if (!item)
        return;
    // An item without data reads as 0 here and would open the duplicate dialog, so a new menu item
    // needs its own number.
    switch (item->data().toInt()) {
    case 0:
        DuplicateShowDialog();
        break;
    case 1: {
        auto *dialog = new NewCueStackWindow(mCueIdiom, window());
        // The dialog is opened without blocking and outlives this call, so it deletes itself on
        // closing. The connections below name the panel as context, so they end with the panel if
        // it goes first.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &NewCueStackWindow::CreateNewCueStack, this,
                [this](NewCueStackWindow *, const QString &name) { CreateNewCueStackHandler(name); });
        dialog->open();
        break;
    }
    case 2: {
        auto *dialog = new RenameCueStackWindow(mCueIdiom, SelectedStackName(), window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &RenameCueStackWindow::RenameCueStack, this,
                [this](RenameCueStackWindow *, const QString &oldName, const QString &newName) {
                    RenameCueStackHandler(oldName, newName);
                });
        dialog->open();
        break;
    }
    case 3: {
        auto *dialog = new DeleteCueStackWindow(mCueIdiom, SelectedStackName(), window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The name the dialog passes is not used: DeleteCueStackHandler takes the folder from the
        // list's own path.
        connect(dialog, &DeleteCueStackWindow::DeleteCueStack, this,
                [this](DeleteCueStackWindow *, const QString &) { DeleteCueStackHandler(); });
        dialog->open();
        break;
    }
    default:
        break;
    }
}

void CuesEditorPanel::CreateNewCueStackHandler(const QString &name)
{
    // The name becomes a folder: one the name check refuses is never asked for.
    if (!FileExtensions::IsAcceptableName(name))
        return;
    // The name "Main" asks for "cues/Main/" in the cue idiom and for "presets/Main/" otherwise.
    // The panel is passed as the listener for the answer.
    if (EditorHost *window = editorWindow())
        window->RequestCreateDirectory((mCueIdiom ? QStringLiteral("cues/") : QStringLiteral("presets/")) + name
                                           + QLatin1Char('/'),
                                       this, QVariant());
}

// Stores a zone record with nothing filled in here but its number and folder.
void CuesEditorPanel::CreateEmptyZone(const QString &folderPath)
{
    auto zone = std::make_shared<ZoneResource>(-1);
    zone->resID = 0;
    // The folder must end in exactly one slash: "presets/Main" gains one, and "presets/Main/"
    // stays as it is.
    zone->directory = folderPath.endsWith(QLatin1Char('/')) ? folderPath : folderPath + QLatin1Char('/');
    if (EditorHost *window = editorWindow())
        window->RequestStoreResource(zone, this, QVariant());
}

void CuesEditorPanel::RenameCueStackHandler(const QString &oldName, const QString &newName)
{
    // Names are compared without regard to case, so an unchanged name and a change from "Main" to
    // "MAIN" both end here with no request sent.
    if (oldName.compare(newName, Qt::CaseInsensitive) == 0 || !FileExtensions::IsAcceptableName(newName))
        return;
    const QString prefix = mCueIdiom ? QStringLiteral("cues/") : QStringLiteral("presets/");
    // The whole folder moves, its records with it. Only the request is made here; neither the
    // list's path nor the stack name changes in this method.
    if (EditorHost *window = editorWindow())
        window->RequestMoveFile(prefix + oldName + QLatin1Char('/'), prefix + newName + QLatin1Char('/'), this,
                                QVariant());
}

// Asks for the folder's deletion and returns at once; the rows, edits and polling stay until the
// answer arrives.
void CuesEditorPanel::DeleteCueStackHandler()
{
    EditorHost *window = editorWindow();
    if (!window)
        return;
    const QString folder = mObjectList->path;
    const QString kind = mCueIdiom ? QStringLiteral("cue stack") : QStringLiteral("zone");
    // The answer can come after the window or the panel has closed, so the callback holds guarded
    // pointers to both instead of this. The host is guarded through its QObject and turned back
    // with EditorHostOf when the answer is there.
    const QPointer<QObject> windowObject(EditorHostObject(window));
    const QPointer<CuesEditorPanel> self(this);
    // The stack leaves the window's lists only once its folder is gone (or was never there).
    window->AsyncAdd(AsyncItem::DeleteFile(folder, QVariant(),
                                           [windowObject, self, kind](const QString &path, qint64 status,
                                                                      const QVariant &) {
                                               // Without the window there is no list to update and
                                               // nowhere to show a message.
                                               EditorHost *host = EditorHostOf(windowObject);
                                               if (!host)
                                                   return;
                                               if (status == 0 || status == kNotFound) {
                                                   // The panel may be gone while the window remains, so
                                                   // the host is told in either case. The panel goes
                                                   // first: its edits are already dropped when the host
                                                   // deals with the deleted path.
                                                   if (self)
                                                       self->ForgetDeletedStack();
                                                   host->HandleCueStackPathDeleted(path);
                                                   return;
                                               }
                                               // On any other status the panel is left as it was,
                                               // so the user can go on editing or try again.
                                               SystemHooks::ShowWindowMessage(
                                                   { SystemHooks::MessageIcon::Caution,
                                                     QStringLiteral("The %1 “%2” could not be deleted.")
                                                         .arg(kind, StringExtensions::PathLeaf(path)),
                                                     QStringLiteral("The device answered with code %1.").arg(status),
                                                     {}, -1 },
                                                   windowObject, {});
                                           }),
                     false);
}

// ---- duplicating and pasting

void CuesEditorPanel::ForgetDeletedStack()
{
    // The user deleted the stack with its cues: its edits are dropped, and
    // nothing lists, polls or stores its folder again, since a store would
    // make the folder anew and write into it.
    mStackGone = true;
    // Polling and observing end before the rows are removed, so no further round is started for a
    // list that has been emptied.
    StopPolling();
    RegisterObservers(false);
    // -1 means that no new record is waiting for its first store.
    mNewResource = -1;
    mObjectList->DeleteAllRows();
    ClearFields();
}

void CuesEditorPanel::DuplicateShowDialog()
{
    // The copy is made from the stored file, not from the fields, so pending edits are applied
    // before the dialog opens.
    if (touched())
        DoApply(mObjectList->selectedRow());
    // Read after the apply, and null when no row is selected.
    const MVResourceListRowDataRef rd = mObjectList->rowData(mObjectList->selectedRow());
    if (!rd)
        return;
    // With the whole range taken there is no number to offer, so the user is told and the dialog
    // stays closed.
    const std::optional<qint64> proposal = ProposedNumber();
    if (!proposal) {
        TellNumbersFull();
        return;
    }
    // The window is obtained through Instance and may have served before, so every value it shows
    // is set again for this record.
    DuplicateWindow *dialog = DuplicateWindow::Instance(window());
    dialog->objectName = mCueIdiom ? QStringLiteral("Cue") : QStringLiteral("Preset");
    dialog->idMultiplier = double(mRules->numbers.step);
    dialog->srcID = rd->resID;
    dialog->dstID = *proposal;
    dialog->newName.clear();
    // Drops this panel's connection from an earlier opening. Without it, a second opening would
    // run DuplicateHandler twice for one press.
    disconnect(dialog, &DuplicateWindow::Duplicate, this, nullptr);
    connect(dialog, &DuplicateWindow::Duplicate, this,
            [this](DuplicateWindow *, qint64 source, qint64 destination) { DuplicateHandler(source, destination); });
    dialog->open();
}

// Three steps lead to the copy: the number must be in range, the list must agree to the
// destination, and the source must still be there and loaded.
void CuesEditorPanel::DuplicateHandler(qint64 sourceID, qint64 destinationID)
{
    // The copy is judged by the number it is stored under, as Apply judges one.
    if (!mRules->numbers.Holds(destinationID)) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Note;
        message.text = mRules->numbers.Refusal();
        SystemHooks::ShowMessage(message);
        return;
    }
    const QPointer<CuesEditorPanel> self(this);
    // The list may answer later, so only the numbers are captured and the row is looked up again
    // in the callback.
    mObjectList->VerifyResourceCopy(destinationID, RecordLabel(sourceID), RecordLabel(destinationID), QString(),
                                    [self, sourceID, destinationID](bool ok) {
                                        if (!self || !ok)
                                            return;
                                        // Rows can move or vanish while the question is open; the
                                        // source is found by its number, not by an old row index.
                                        const int row = self->mObjectList->RowWithID(sourceID, QString(), 0);
                                        const MVResourceListRowDataRef rd = self->mObjectList->rowData(row);
                                        // The folder comes from the record itself, so a row
                                        // without a record or one still loading cannot be copied.
                                        if (!rd || !rd->res || rd->loading)
                                            return;
                                        const QString folder = rd->res->directory;
                                        const QString extension = self->mCueIdiom ? QStringLiteral(".cue")
                                                                                   : QStringLiteral(".preset");
                                        EditorHost *window = self->editorWindow();
                                        if (!window)
                                            return;
                                        // The device copies file to file. In the folder
                                        // "presets/Main/", source 4 and destination 9 copy
                                        // "4.preset" to "9.preset"; cue 1250 is read from
                                        // "12.50.cue". The destination number travels as user
                                        // data, so the answer can be matched to the new record.
                                        window->RequestCopyFile(folder + FileNumber(self->mCueIdiom, sourceID) + extension,
                                                                folder + FileNumber(self->mCueIdiom, destinationID)
                                                                    + extension,
                                                                self, destinationID);
                                    });
}

std::optional<qint64> CuesEditorPanel::ProposedNumber() const
{
    // The taken numbers come from the rows of the list, including a new record not stored yet.
    // Folder rows are left out, so they block no number.
    QList<qint64> taken;
    for (int row = 0; row < mObjectList->RowCount(); ++row)
        if (const MVResourceListRowDataRef data = mObjectList->rowData(row); data && !data->folder)
            taken << data->resID;
    return mRules->numbers.Proposal(taken);
}

void CuesEditorPanel::TellNumbersFull() const
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Note;
    message.text = mRules->numbers.FullText();
    SystemHooks::ShowMessage(message);
}

// Fits a pasted cue or preset to this panel's idiom by changing the record in place. The answer is
// false on every path, whether or not something was converted.
bool CuesEditorPanel::ObjectList_PasteResource(ResourcePtr &res)
{
    auto *cue = dynamic_cast<CueResource *>(res.get());
    if (!cue)
        return false;
    if (cue->type != CueResource::Preset && !mCueIdiom) {
        // Cue numbers count in hundredths and preset numbers in whole steps: cue 1250 becomes
        // preset 12, and so does cue 1299.
        cue->resID = qint64(std::floor(double(cue->resID) / 100.0));
        cue->type = CueResource::Preset;
    } else if (cue->type == CueResource::Preset && mCueIdiom) {
        // Preset 12 becomes cue 1200. A cue turned into a preset and back therefore loses its
        // decimals.
        cue->resID *= 100;
        cue->type = CueResource::Cue;
    }
    return false;
}

// ---- orientation and the five preferences

void CuesEditorPanel::PlaceTitleRow(bool tall)
{
    // Moving a shown widget into another parent hides it; both are shown again as they were.
    const bool loading = !mLoadIndicator->isHidden();
    // Both widgets are taken out of every layout that might hold them. Removing a widget a layout
    // does not have changes nothing, so this works from either orientation and on the first call.
    mTitleLine->removeWidget(mTitleRow);
    mTitleLine->removeWidget(mLoadIndicator);
    mListLayout->removeWidget(mTitleRow);
    mTabRow->removeWidget(mLoadIndicator);
    // Tall, the title becomes the first item over the list and the indicator ends the tab row.
    // Wide, they share the line across the panel, where the title's stretch of 1 pushes the
    // indicator to the right edge.
    if (tall) {
        mListLayout->insertWidget(0, mTitleRow);
        mTabRow->addWidget(mLoadIndicator);
    } else {
        mTitleLine->addWidget(mTitleRow, 1);
        mTitleLine->addWidget(mLoadIndicator, 0, Qt::AlignTop);
    }
    mTitleRow->show();
    mLoadIndicator->setVisible(loading);
}

// Rearranges the panel, then restores the bar position and column widths kept for that
// orientation. Tall means list and properties side by side, which is Qt::Horizontal for the
// splitter.
void CuesEditorPanel::SetWindowOrientation(bool tall)
{
    PlaceTitleRow(tall);
    mSplitter->setOrientation(tall ? Qt::Horizontal : Qt::Vertical);
    // The layout is settled now, since the splitter's position and size are read just below and
    // would otherwise still be those of the old arrangement.
    if (layout())
        layout()->activate();
    // The bar in the middle of the panel, then the splitter takes its new shape.
    const qint64 origin = tall ? mSplitter->x() : mSplitter->y();
    const qint64 total = tall ? mSplitter->width() : mSplitter->height();
    // Half the panel, measured from the splitter's own start. Wide, with a panel 800 high and a
    // splitter 740 high starting at 60, the list gets 400 - 60 = 340; a bar of 8 leaves 392 for
    // the properties. The bounds keep both sizes from going negative in a small panel.
    const qint64 before = qBound<qint64>(0, (tall ? width() : height()) / 2 - origin, total);
    mSplitter->setSizes({ int(before), int(qMax<qint64>(0, total - before - mSplitter->barExtent())) });
    mSplitter->reInitializeSmartSplitter();
    if (!tall) {
        // The list resizes with the bar; its buttons and the tabs beside the bar move with it.
        mSplitter->setAttachedControlBehavior(mListArea, 1);
        mSplitter->setAttachedControlBehavior(mPropertyArea, 1);
    }
    // Each orientation has its own stored position; -1 stands for none stored yet.
    const qint64 stored = PreferencesModule::IntegerValue(tall ? QStringLiteral("CueListSplitterTall")
                                                           : QStringLiteral("CueListSplitterWide"),
                                                      -1);
    // Only a position above zero is restored. Otherwise the bar stays with the splitter's own
    // rules, starting from the middle set above.
    if (stored > 0)
        mSplitter->setPosition(stored);
    else
        mSplitter->behave();
    QString widths = PreferencesModule::StringValue(tall ? QStringLiteral("CueListColumnsTall")
                                                     : QStringLiteral("CueListColumnsWide"),
                                                QString());
    if (widths.isEmpty())
        widths = kDesignColumnWidths;
    // A panel starts with the live column as it was last left, until the device's status says otherwise.
    mObjectList->setColumnWidths(widths);
    // Validation may alter the widths, so they are remembered only afterwards. Otherwise the
    // panel's own adjustment would look like a change made by the user.
    ValidateColumnWidths();
    mLastColumnWidths = mObjectList->columnWidths();
    mOrientationSprite = tall ? QStringLiteral("List_Tall_Sprite") : QStringLiteral("List_Wide_Sprite");
    ShowOrientationSprite();
}

void CuesEditorPanel::Splitter_UpdateLimits()
{
    // Both areas are mapped into the panel's coordinates, because they have different parents and
    // the limits compare them with the splitter's position.
    const QRect list(mObjectList->mapTo(this, QPoint(0, 0)), mObjectList->size());
    const QRect properties(mPropertyArea->mapTo(this, QPoint(0, 0)), mPropertyArea->size());
    const QPoint splitter = mSplitter->pos();
    const qint64 bar = mSplitter->barExtent();
    qint64 lower = 0, upper = 0;
    // A vertical bar is the tall orientation, so the limits run along x; otherwise they run along
    // y.
    if (mSplitter->isVertical) {
        // Beside each other the list keeps 102 points and the properties 350.
        lower = list.left() + 102;
        upper = properties.left() + properties.width() - 350;
        // The larger of the two minimums wins: with list and splitter at 0 and a list area needing
        // 180, the limit is 180 and not 102.
        lower = qMax<qint64>(lower, splitter.x() + mListArea->minimumSizeHint().width());
        // Likewise the smaller maximum wins. With properties ending at 1000, 350 points allow 650;
        // an area needing 420 beside a bar of 8 lowers that to 572.
        upper = qMin<qint64>(upper, properties.left() + properties.width() - bar
                                        - mPropertyArea->minimumSizeHint().width());
    } else {
        // Above each other the list may shrink away under its header and the properties under their tabs.
        lower = qMax<qint64>(list.top(), splitter.y() + mListArea->minimumSizeHint().height());
        upper = qMin<qint64>(properties.top() + properties.height(),
                             properties.top() + properties.height() - bar - mPropertyArea->minimumSizeHint().height());
    }
    mSplitter->setLimits(lower, upper, 0, 0);
}

void CuesEditorPanel::ShowOrientationSprite()
{
    // The dark picture is found by name, so each sprite needs a partner with "_Dark" at its end.
    mOrientationButton->setSprite(Pictures::Get(mOrientationSprite, mOrientationButton));
    mOrientationButton->setDarkSprite(Pictures::Get(mOrientationSprite + QStringLiteral("_Dark"), mOrientationButton));
}

void CuesEditorPanel::OrientationButton_Action()
{
    const bool vertical = mSplitter->isVertical;
    // The value describes the orientation being switched to, as the splitter has not turned yet: 1
    // is wide and 0 is tall.
    PreferencesModule::SetIntegerValue(QStringLiteral("CueListOrientation"), vertical ? 1 : 0);
    // The other orientation's widths may be of another state of the show: the live column stays as it is.
    const bool live = liveColumnVisible();
    SetWindowOrientation(!vertical);
    // Must follow SetWindowOrientation, which loads the stored widths and with them that
    // orientation's live column.
    ShowLiveColumn(live);
}

void CuesEditorPanel::Splitter_UserMoved()
{
    // Stored under the key of the present orientation, the same key SetWindowOrientation reads
    // when it comes back to it.
    PreferencesModule::SetIntegerValue(mSplitter->isVertical ? QStringLiteral("CueListSplitterTall")
                                                             : QStringLiteral("CueListSplitterWide"),
                                       mSplitter->position());
}

void CuesEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    // The splitter adjusts after the base class has handled the new size. It must exist before the
    // first resize event arrives.
    mSplitter->behave();
}
