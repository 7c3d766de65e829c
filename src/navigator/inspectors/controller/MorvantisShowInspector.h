// The Shows tab of a show controller: the shows on its card with the active
// one badged, six command buttons, the contextual menu, drops that upload and
// rows that drag out. The commands go through ShowCommands; each completion
// names its own controller, so an answer for a controller the pane has left
// changes nothing shown here.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "device/values/ValueDelegate.h"
#include "navigator/inspectors/InspectorPane.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QPointer>
#include <QStringList>

class Morvantis;
class NewOrRenameShowWindow;
class QLabel;
class QMenu;
class QMimeData;
class QToolButton;
class ShowCommands;
class ShowListModel;
class SuperListBox;

class MorvantisShowInspector : public InspectorPane,
                               public ValueDelegate,
                               public MVWebDAVListener,
                               public WebSocketObserver
{
    Q_OBJECT

public:
    explicit MorvantisShowInspector(QWidget *parent = nullptr);
    ~MorvantisShowInspector() override;

    void InitializeInspector(Device *device) override;

    // ---- Controls
    SuperListBox *ShowList() const { return mShowList; }
    ShowListModel *showModel() const { return mModel; }
    QToolButton *EditButton() const { return mEditButton; }
    QToolButton *ActivateButton() const { return mActivateButton; }
    QToolButton *NewButton() const { return mNewButton; }
    QToolButton *DeleteButton() const { return mDeleteButton; }
    QToolButton *DownloadButton() const { return mDownloadButton; }
    QToolButton *UploadButton() const { return mUploadButton; }
    QLabel *NoticeLabel() const { return mNoticeLabel; }
    ShowCommands *commands() const { return mCommands; }
    Morvantis *morvantis() const;

    // ---- Enabling rules over the selected row
    QString SelectedShow() const;
    bool MenuActivateChecked() const;
    bool MenuActivateEnabled() const;
    bool MenuDeleteEnabled() const;
    bool MenuDownloadEnabled() const;
    bool MenuEditEnabled() const;
    bool MenuRenameEnabled() const;
    void UpdateToolbarButtons();

    // ---- Commands
    void DoCreateNewShow();
    QString ProposedNewShowName() const;
    void DoActivateShow(const QString &name);
    void DoDeleteShow(const QString &name);
    void DoRenameShow(const QString &name);
    void DoEditShow(const QString &name);
    void CreateNewShowCallback(NewOrRenameShowWindow *dialog, Morvantis *device, const QString &givenName,
                               const QString &enteredName);
    void RenameShowCallback(NewOrRenameShowWindow *dialog, Morvantis *device, const QString &oldName,
                            const QString &newName);
    // The contextual menu, built from the rules now; its items carry their tags.
    QMenu *ShowList_ConstructContextualMenu();
    void ShowList_ContextualMenuItemSelected(int tag);

    // ---- Uploads and downloads
    void DoUploadShow(bool chooseFolder);
    void UploadShow(Morvantis *controller, const QString &item);
    void DoDownloadShow(const QString &name);
    // A drag may start over the list: "mv2.project" only from this process,
    // files only local, the first of them a show.
    bool ShowList_DragEnter(const QMimeData *data, bool fromThisProcess) const;
    void ShowList_DropObject(const QMimeData *data, bool fromThisProcess);
    // The mime data of a dragged row: the serial, character 30 and the show's folder path.
    static QByteArray ShowDragData(const QString &serial, const QString &name);

    // The listing of "shows/" from the bound controller.
    void RequestShowListing();

    // ---- Listeners
    void ValueTouched(qint64 state) override;
    void ValueUpdated(ValueController *) override { }
    void FILE_ReceiveACK(const QString &, qint64, const QVariant &) override { }
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &, const QVariant &) override { }
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

private:
    void UnsubscribeWebSocket(Morvantis *device);
    void ListingCompleted(const QString &target);
    bool IsBound(Morvantis *controller) const;
    void ShowActivated(Morvantis *controller, const QString &name, bool created);
    void ShowChanged(Morvantis *controller);
    void ShowRenamed(Morvantis *controller, const QString &newName);
    void ShowNotice(const QString &notice);

    QPointer<Morvantis> mMorvantis;
    QPointer<Morvantis> mSubscribedMorvantis;
    bool mSelectActiveShow = false;
    QString mSelectShowName;

    ShowCommands *mCommands;
    ShowListModel *mModel;
    SuperListBox *mShowList;
    QLabel *mNoticeLabel;
    QToolButton *mEditButton;
    QToolButton *mActivateButton;
    QToolButton *mNewButton;
    QToolButton *mDeleteButton;
    QToolButton *mDownloadButton;
    QToolButton *mUploadButton;
};
