// The editor window's page for one folder of numbered records ("groups/",
// "timers/", "macros/"): the record list, with a live column when its kind has
// one, the row of list buttons with the caption bar, a splitter whose place the
// preferences remember, the record's properties in a scroll view below it, and
// Revert and Apply. Selecting a row shows the row's working copy; the
// properties edit it in place and the panel compares it with the row's saved
// copy (touched). Apply, a change of row, leaving and suspending store it by
// the list-editor rules; every acknowledged store, move or deletion re-lists
// the folder and sends the reload command ("LOAD GROUPS").
//
// A subclass supplies the record: its Kind (words, folder, columns, reload
// command, splitter key), a placeholder and a new record, the cells past the
// number, and the properties it shows the record in (the hooks below).
//
// Source files: NumberedRecordEditorPanel.cpp (form, life cycle, list,
// touched state), NumberedRecordEditorStore.cpp (storing, creating, deleting,
// duplicating and the file results).
#pragma once

#include "controls/actions/CommandTarget.h"
#include "device/controller/WebSocketObserver.h"
#include "editor/lists/MVResourceListRowData.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/NumberedRecordActions.h"
#include "editors/ResourceListEditorRules.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class HelpRegionControl;
class ListControlFillerBar;
class MVResourceListBox;
class QLabel;
class QMenu;
class QPainter;
class ResourceListBoxAdapter;
class ScrollContainer;
class SmartSplitter;
class StatusWheel;
class SuperPushButton;
class SuperSpriteButton;

class NumberedRecordEditorPanel : public MVEditorPanel,
                                  public MVWebDAVListener,
                                  public WebSocketObserver,
                                  public CommandTarget
{
    Q_OBJECT

public:
    // What differs between the folders' panels, given once.
    struct Kind
    {
        // One record and more of them to the user: "Group", "Groups".
        QString word;
        QString plural;
        QString title;
        // The title's picture and the help page it opens.
        QString picture;
        QString helpUri;
        // The list's record class, folder and file extension.
        QString className;
        QString folder;
        QString extension;
        // With a live column it is column 0 and the number column 1; without
        // one the number is column 0. The headings and widths count it.
        QStringList headings;
        QString columnWidths;
        const char *splitterKey;
        // What the device is told after a change ("LOAD GROUPS").
        QString reloadCommand;
        // The device's message that its records changed ("GRLC"): re-listed
        // while the show runs; 0 for none.
        quint32 listChanged;
        // Column 0 plays the row's record (a dot, the play button under the
        // pointer) and is hidden while the show does not run. Without it no
        // row has a play button.
        bool liveColumn = true;
        // The selection reads the record again: until that copy arrives (or
        // cannot be read) the properties are read-only, so nothing typed
        // meanwhile is lost to it.
        bool holdUntilRead = false;
        // The caption's words for one and more records ("global rule") and
        // its text for none; empty: the word and plural, lowercase, and
        // "No Groups (Click "+" to add a new Group)".
        QString countWord = {};
        QString countPlural = {};
        QString emptyCaption = {};
        // The kind (resType) of the folder's records: the list's number
        // checks look for rows of it (a shared control is a trigger of kind 2).
        qint64 recordType = 0;
        // Where the bar between the list and the properties first stands (its top).
        qint64 splitterTop = 258;
        // The lowest number a record takes: New starts at 1, and an emptied
        // Number: (read as 0) is refused at Apply. A timecode event's number
        // is its time, where 0 is midnight.
        qint64 lowestNumber = 1;
        // The highest: a number above it is refused at Apply as one below the
        // lowest is. The device's own record numbers (its macros and groups)
        // end at 99999.
        qint64 highestNumber = 99999;
    };

    // How a record comes to be shown: taken (selected, new, arrived), shown
    // again after an Apply changed it under the fields, or refreshed after
    // the properties changed it.
    enum class Showing { Take, Again, Changed };

    NumberedRecordEditorPanel(const Kind &kind, QWidget *parent);
    ~NumberedRecordEditorPanel() override;

    // ---- Controls, by their form names
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    MVResourceListBox *ObjectList() const { return mObjectList; }
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *SettingsButton() const { return mSettingsButton; }
    ListControlFillerBar *ListCaption() const { return mListCaption; }
    ScrollContainer *ScrollView() const { return mScrollView; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    StatusWheel *LoadIndicator() const { return mLoadIndicator; }
    SmartSplitter *Splitter() const { return mSplitter; }

    qint64 newResource() const { return mNewResource; }
    QString viewPath() const { return mViewPath; }
    // The column of the number's sort key; the record's own columns follow it.
    int numberColumn() const { return mKind.liveColumn ? 1 : 0; }
    // False also for a kind without a live column.
    bool liveColumnVisible() const;
    // The properties wait for the selected record's fresh copy (holdUntilRead).
    bool propertiesHeld() const { return mHeldFor != nullptr; }

    // ---- Commands of the panel (buttons, menus, help link)
    // byUser: the user's Apply (the button, Return, a field's Enter), whose
    // failure is told again; leaving and closing store without it.
    void DoApply(qint64 row, bool byUser = false);
    void DoNewRecord(bool example);
    void DeleteSelectedRecord();
    void DuplicateShowDialog();
    void Revert();
    // The live column's play button; nothing without a live column.
    void DoRunRecordInRow(qint64 row);
    bool TitleHelpRegion_InternalLink(const QString &link);
    QMenu *SettingsButton_BuildMenu();
    void SettingsButton_MenuAction(int tag);
    // The list's contextual menu: "Duplicate Group…" (tag 0).
    void ObjectList_ConstructContextualMenu(QMenu *menu);
    bool ObjectList_ContextualMenuItemSelected(int tag);

    // ---- MVWebDAVListener
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    // ---- WebSocketObserver: "STAT" shows or hides the live column, the kind's
    // list message re-lists
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    // ---- CommandTarget: File > New makes a record
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;

    // The cell texts the list stores (the number column holds the sort key "00000012/-1").
    QString ObjectList_GetCellText(const ResourcePtr &res, int column) const;

protected:
    // ---- What a subclass supplies
    // The placeholder of a listed file, numbered `id`, not read yet.
    virtual ResourcePtr MakePlaceholder(qint64 id) const = 0;
    // A new record numbered `number`, valid, an example one or a blank one.
    virtual ResourcePtr MakeNewRecord(qint64 number, bool example) const = 0;
    // The record's name, for the delete question.
    virtual QString RecordName(const ResourcePtr &res) const = 0;
    // The text of a column past the number, for a read record.
    virtual QString RecordCellText(const ResourcePtr &res, int column) const = 0;
    // Paints a column past the number; false leaves it to the list.
    virtual bool PaintRecordCell(QPainter *g, int row, int column, int x, int y);
    // Makes the properties inside the scroll view, once.
    virtual void CreateProperties() = 0;
    virtual void ClearProperties() = 0;
    virtual void ShowProperties(const ResourcePtr &res, Showing showing) = 0;
    // Writes what the properties still hold into the record, before a store.
    virtual void CopyPropertiesInto(const ResourcePtr &res) = 0;
    // The first field of a new record takes the keyboard.
    virtual void FocusProperties() = 0;
    // Revert (or Cancel of a new record) is about to put the saved copy back.
    virtual void RevertProperties();
    // The live column's play button in `row`, which holds a record; a kind
    // without a live column needs none.
    virtual void RunRecord(const MVResourceListRowDataRef &data);
    // How the number column shows a number ("12"; a timecode "01:02:03:04"),
    // the name of a record in questions and messages too.
    virtual QString NumberText(qint64 number) const;
    // The number of a text typed as NumberText writes it; none: read as a
    // plain number.
    virtual std::optional<qint64> NumberOfText(const QString &text) const;

    // ---- For the subclass's properties
    // The properties changed the shown record: touched by the saved copy.
    void RecordChanged(const ResourcePtr &res, bool refresh);
    // Stores the shown record when the properties ask for it.
    void RequestApplyCallback();
    // Paints `text` in the row's colour: the secondary label while it has not
    // arrived, the warning's tone when it could not be read.
    void PaintRowText(QPainter *g, int row, int x, int y, const QString &text) const;
    MVResourceListRowDataRef selectedRowData() const;

    void PanelDidBecomeActive() override;
    void PanelDidResume() override;
    void PanelWillBecomeInactive() override;
    bool PanelWillBeSuspended() override;
    void PanelMayLeave(std::function<void(bool)> done) override;
    void PanelMayClose(std::function<void(bool)> done) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // ---- Form, life cycle and list (NumberedRecordEditorPanel.cpp)
    void UpdateSplitterLimits();
    // "STAT" and the kind's list message.
    QList<quint32> Observed() const;
    void AddObservers();
    void RemoveObservers();
    void ConnectList();
    void ObjectList_UserChanged();
    bool ObjectList_SelectionWillChange(int current, int proposed);
    void ObjectList_DirectoryUpdated();
    bool ObjectList_PaintCellText(QPainter *g, int row, int column, int x, int y);
    // The Number column's text as shown, from the cell's sort key ("00000012/-1").
    QString ShownNumber(const QString &cell) const;
    void UpdateListCaption();
    // Whether the window's show is the device's running show: the live
    // column follows it, and the kind's list message re-lists only then.
    void FollowRunningShow();
    // The new record in `row`, never stored, goes from the list (Revert, Delete).
    void DropNewRecord(int row);
    void Event_TouchedChanged(bool touched);
    void FocusWindow();
    void ClearRecord();
    void ShowRecord(const ResourcePtr &res, Showing showing);
    // Read-only while `res`'s fresh copy is on its way; none releases them.
    void HoldProperties(const ResourcePtr &res);

    // ---- Storing (NumberedRecordEditorStore.cpp)
    // DoApply, then `then` once the apply is settled (after its overwrite
    // question, if one is asked), with how it went.
    void ApplyThen(qint64 row, ResourceListEditorRules::ApplyDone then, bool byUser = false,
                   std::function<void(bool stored)> stored = {});
    void ApplyDone(const ResourcePtr &res, ResourceListEditorRules::ApplyOutcome outcome);
    void StoreFailed(const ResourcePtr &res, bool wasNew);
    // A new record in the list, selected and shown (DoNewRecord once the
    // pending edit is settled).
    void AddNewRecord(bool example);
    bool DropGoneRow(const QString &path);

    const Kind mKind;
    qint64 mNewResource = -1;
    // New records whose first store is on its way: a listing made before the
    // card had them leaves their rows.
    QList<ResourcePtr> mFirstStores;
    void FirstStoreAnswered(const ResourcePtr &res);
    QString mViewPath;

    QLabel *mIconCanvas = nullptr;
    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mTitleLabel = nullptr;
    MVResourceListBox *mObjectList = nullptr;
    SuperSpriteButton *mNewButton = nullptr;
    SuperSpriteButton *mDeleteButton = nullptr;
    SuperSpriteButton *mSettingsButton = nullptr;
    ListControlFillerBar *mListCaption = nullptr;
    ScrollContainer *mScrollView = nullptr;
    SuperPushButton *mApplyButton = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    StatusWheel *mLoadIndicator = nullptr;
    SmartSplitter *mSplitter = nullptr;
    bool mBarPlaced = false;
    bool mShowRuns = false;
    ResourcePtr mHeldFor;

    std::unique_ptr<ResourceListBoxAdapter> mListAdapter;
    ResourceListEditorRules *mRules = nullptr;
    NumberedRecordActions *mActions = nullptr;
};
