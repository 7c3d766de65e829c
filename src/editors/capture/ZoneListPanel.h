// The "Zones" panel under "Resources": one row per zone folder of the show's
// "presets/" folder, with its preset count, playback and channels; New makes a
// zone (its folder, then an empty zone record), Delete removes a zone's folder
// through the window's queue, and a double-press opens the zone's presets on
// their "Zone Settings" tab.
//
// The rows follow "presets/" by mark and sweep at every activation and resume;
// then a chain with one request at a time lists each zone folder (its preset
// count) and reads each zone record. A folder or record that cannot be read
// marks its row unreadable, and the chain goes on with the next row (a failed
// record read through the list-editor rules, the rows seen as their records).
#pragma once

#include "controls/actions/CommandTarget.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/panels/ZoneDirtyTarget.h"
#include "editors/ResourceListEditorRules.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/webdav/MVWebDAVListener.h"

class HelpRegionControl;
class ListControlFillerBar;
class QLabel;
class StatusWheel;
class SuperSpriteButton;
class ZoneListBox;
class ZoneListModel;

class ZoneListPanel : public MVEditorPanel,
                      public MVWebDAVListener,
                      public MVHTTPListener,
                      public ZoneDirtyTarget,
                      public CommandTarget
{
    Q_OBJECT

public:
    // User data of the panel's requests.
    static constexpr qint64 kPresetsListing = 1;
    static constexpr qint64 kZoneListing = 2;

    explicit ZoneListPanel(QWidget *parent = nullptr);
    ~ZoneListPanel() override;

    // ---- Operations
    void DoNewZone();
    void CreateNewZoneHandler(const QString &name);
    void CreateEmptyZone(const QString &path);
    void DeleteSelectedZone();
    void EnableControls();
    void RefreshListing();
    void MarkZoneDirty(const QString &zoneName) override;
    int GetRowForZoneName(const QString &name) const;

    // ---- Answers of the device connection
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

    // ---- Menus: File New makes a zone
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;

    // ---- Controls
    QLabel *IconCanvas() const { return mIconCanvas; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    StatusWheel *LoadIndicator() const { return mLoadIndicator; }
    ZoneListBox *ObjectList() const { return mObjectList; }
    ZoneListModel *zones() const;
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *SettingsButton() const { return mSettingsButton; }
    ListControlFillerBar *ListCaption() const { return mListCaption; }
    // A request of the listing or the chain is under way.
    bool busy() const { return mListing || mChainBusy; }

protected:
    void PanelDidBecomeActive() override;
    void PanelDidResume() override;
    bool PanelWillBeSuspended() override { return true; }

private:
    // The rows as the list-editor rules see them: each zone's record.
    class RecordRows : public ResourceListEditorRules::List
    {
    public:
        explicit RecordRows(ZoneListPanel *panel) : mPanel(panel) { }
        int RowCount() const override;
        MVResourceListRowDataRef rowData(int row) override;
        int RowWithID(qint64, const QString &, qint64) override { return -1; }
        void VerifyResourceMove(const ResourcePtr &, const QString &, const QString &, const QString &,
                                std::function<void(bool)> done) override { done(false); }
        void RemoveNilRows() override { }
        void RefreshRowWithResource(const ResourcePtr &) override { }
        void SortRows() override { }
        void setSelectIDAfterRefresh(qint64) override { }
        void RowLoadFailed(const ResourcePtr &res, qint64 code) override;
        bool RequestNextDirtyRow(MVWebDAVListener *listener) override;

    private:
        ZoneListPanel *mPanel;
    };

    void ReceivePresetsDirectoryItem(const QString &path, bool isFolder);
    void VisitZone(const QString &path, const QString &name);
    void RemoveUnvisitedZones();
    void RefreshDirtyZones();
    void ChainRequested(quint64 turn, bool started);
    void ReceiveZoneDirectoryItem(const QString &zoneName, const QString &path);
    // continueChain: ask for the next row's request (the rules ask themselves).
    void MarkUnreadable(const QString &zoneName, qint64 code, bool continueChain = true);
    void ZoneDeletedCallback();
    void UpdateListCaption();
    void UpdateLoadIndicator();
    void RedrawRow(int row);
    void AddZone(const QString &path, const QString &name);
    void SendLoadZones();
    void ObjectList_DoublePressed();

    QLabel *mIconCanvas = nullptr;
    QLabel *mTitleLabel = nullptr;
    HelpRegionControl *mTitleHelpRegion = nullptr;
    StatusWheel *mLoadIndicator = nullptr;
    ZoneListBox *mObjectList = nullptr;
    SuperSpriteButton *mNewButton = nullptr;
    SuperSpriteButton *mDeleteButton = nullptr;
    SuperSpriteButton *mSettingsButton = nullptr;
    ListControlFillerBar *mListCaption = nullptr;
    RecordRows mRecordRows { this };
    ResourceListEditorRules mRules { &mRecordRows };
    bool mListing = false;
    bool mChainBusy = false;
    quint64 mChainTurn = 0;
};
