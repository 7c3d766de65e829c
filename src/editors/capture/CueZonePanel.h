// The "Zone Settings" tab of a zone's presets editor: which channels belong to
// the zone (a channel-set text) and which playback runs its presets. It reads
// the zone record when it opens, keeps a working and a saved copy, and while
// they differ the host's Apply and Revert act on this tab (OverrideTouched).
// The saved copy becomes what was stored only when the device acknowledges
// the store; a store that fails keeps the tab touched and says so.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class EditorHost;
class QLabel;
class SuperPopupMenu;
class SuperTextField;
class ZoneResource;

class CueZonePanel : public QWidget, public MVWebDAVListener, public ResourceViewDelegate
{
    Q_OBJECT

public:
    // A record holds the playback in one byte: playbacks 1 to 256, offered up to 255.
    static constexpr qint64 kMaxPlaybackRows = 255;

    CueZonePanel(EditorHost *window, const QString &zoneName, QWidget *parent = nullptr);
    ~CueZonePanel() override;

    qint64 contentHeight() const;
    bool touched() const { return mTouched; }
    std::shared_ptr<ZoneResource> zone() const { return mZone; }
    std::shared_ptr<ZoneResource> savedZone() const { return mOriginalZone; }

    // ---- The host's side
    void PanelDidOpen();
    void PanelWillClose();
    void DoApply();
    void DoRevert();
    // The tab edits the zone, not the host's record: these do nothing.
    void ClearFields() override { }
    void CopyFromFields(const QVariant &) override { }
    void CopyToFields(const QVariant &, bool) override { }
    void FocusPanel() override { }

    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &) override { }
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    // The zone's name: the folder name under "presets/".
    QString stackName;

    QLabel *NumberLabel1() const { return mNumberLabel1; }
    QLabel *NumberLabel() const { return mNumberLabel; }
    SuperPopupMenu *PlaybackMenu() const { return mPlaybackMenu; }
    QLabel *ChannelsLabel() const { return mChannelsLabel; }
    SuperTextField *ChannelsField() const { return mChannelsField; }

signals:
    // touched: Apply and Revert are for this tab's edits; giveBack: the host's own state returns.
    void OverrideTouched(bool touched, bool giveBack);
    // stored: the device acknowledged the store (the host has it reload its zones).
    void ZoneUpdated(const std::shared_ptr<ZoneResource> &zone, bool stored);

private:
    EditorHost *window() const;
    void PopulateUIWithData(const std::shared_ptr<ZoneResource> &zone);
    void UpdateTouched();
    bool Store();
    void TellNotStored(qint64 code);
    void ChannelsField_TextChanged();
    void PlaybackMenu_UserChanged();

    QPointer<QObject> mEditorWindow;
    std::shared_ptr<ZoneResource> mOriginalZone;
    std::shared_ptr<ZoneResource> mZone;
    // The copy a store sent: it becomes the saved copy when the store is acknowledged.
    std::shared_ptr<ZoneResource> mStoring;
    bool mTouched = false;

    QLabel *mNumberLabel1;
    QLabel *mNumberLabel;
    SuperPopupMenu *mPlaybackMenu;
    QLabel *mChannelsLabel;
    SuperTextField *mChannelsField;
};
