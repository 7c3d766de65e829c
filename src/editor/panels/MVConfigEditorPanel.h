// The base of the panels that edit one libconfig file of the show as a whole
// ("/show.cfg", "/variables.cfg"): each activation loads the file into the
// working tree config and the stored copy configBackup; Apply queues the
// store of config's text followed by "LOAD CONFIG" (while autoReloadConfig
// holds when that step runs) and takes the text as the stored copy at once;
// Revert rebuilds config from the stored copy.
//
// Safe forms: the fields stay read-only until the first load has answered; a
// tree the parser could not read to its end is shown but never stored; a
// failed store is told, puts the stored copy back and sends nothing; touched
// compares the two texts exactly. A file the show lacks (404) loads as an
// empty one, so edits count and Apply makes it.
#pragma once

#include "editor/panels/MVEditorPanel.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <memory>

class ShowConfig;

class MVConfigEditorPanel : public MVEditorPanel, public MVWebDAVListener
{
    Q_OBJECT

public:
    explicit MVConfigEditorPanel(QWidget *parent = nullptr);
    ~MVConfigEditorPanel() override;

    // The file, relative to the show's root; each subclass sets it.
    QString path;
    // The working tree; none before the first load.
    ShowConfig *config() const { return mConfig.get(); }
    // The stored copy: the text last loaded, applied or reverted to.
    ShowConfig *configBackup() const { return mConfigBackup.get(); }
    // Read by the queued step after a store, when it runs.
    bool autoReloadConfig() const { return *mAutoReload; }
    void setAutoReloadConfig(bool reload) { *mAutoReload = reload; }
    // The first load has answered with the file.
    bool loaded() const { return mLoaded; }
    // The byte where the loaded text stopped parsing; -1 for a whole tree.
    qint64 damagedAt() const { return mDamagedAt; }

    virtual void LoadConfig();
    // touched = the two trees' texts differ (exactly: a case-only edit counts).
    virtual void CheckTouched();
    virtual bool IsConfigTouched();
    void ApplyChanges() override;
    virtual void RevertConfig();

    // A file a page queues beside the configuration in its DoApply (a picture
    // of the show): the next apply's store and reload wait for it and run only
    // when it succeeded. The page's item sets the status when it completes.
    struct ApplyPrerequisite
    {
        QString file;
        bool done = false;
        qint64 status = 0;
    };
    std::shared_ptr<ApplyPrerequisite> AddApplyPrerequisite(const QString &file);

    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isDirectory,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &data, const QVariant &userData) override;

protected:
    // Loads the file, then raises ConfigPanelDidBecomeActive: the subclasses'
    // handler runs before the reply arrives.
    void PanelDidBecomeActive() final;
    virtual void ConfigPanelDidBecomeActive();
    // Leaving applies what is pending; an apply refused (a page's check, a
    // damaged file) keeps the user on the panel with the edits.
    void PanelMayLeave(std::function<void(bool)> done) override;

private:
    // The stored copy and its text, serialised once: each key compares with it.
    void SetBackup(const QByteArray &text);
    void StoreFailed(const QString &file, qint64 status, const QByteArray &previousText, quint64 generation);
    void TellUser(const QString &text, const QString &explanation);

    std::unique_ptr<ShowConfig> mConfig;
    std::unique_ptr<ShowConfig> mConfigBackup;
    QByteArray mBackupText;
    std::shared_ptr<bool> mAutoReload = std::make_shared<bool>(true);
    bool mLoaded = false;
    qint64 mDamagedAt = -1;
    // Counts every replacement of the stored copy by an apply or a load.
    quint64 mBackupGeneration = 0;
    QList<std::shared_ptr<ApplyPrerequisite>> mPrerequisites;
};
