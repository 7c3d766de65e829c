// The show editor's Status page: a sectioned list of the controller's live
// views with a pop-out button on each row that has a monitor window, and a host
// that shows the chosen view, made anew on each choice. From "STAT" it badges
// "CPU Info" while an expected process is not running and "System Log" while
// the log has alerts. The editor window remembers the view shown last.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "editor/panels/MVEditorPanel.h"

#include <QPixmap>
#include <QPointer>
#include <optional>
#include <utility>

class EditorPanelView;
class FrameGate;
class SuperListBox;

class StatusEditorPanel : public MVEditorPanel, public WebSocketObserver
{
    Q_OBJECT

public:
    explicit StatusEditorPanel(QWidget *parent = nullptr);

    void ShowPanelByName(const QString &name);
    MVEditorPanel *currentPanel() const { return mCurrentPanel; }
    void BuildSourceList();
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    // Its frame gate keeps only the newest message of each kind.
    bool HearsNewestOnly() const override { return true; }

    void SourceListBox_UserChanged();
    void SourceListBox_ButtonAction(int row);

    SuperListBox *SourceListBox() const { return mSourceList; }
    EditorPanelView *EditorPanel() const { return mHost; }
    // The one warning badge, added and removed by identity.
    static QPixmap WarningBadge();
    // The view of a row's name, new; none for any other name.
    static MVEditorPanel *MakeView(const QString &name);

protected:
    void Opening() override;
    void PanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;

private:
    void SetBadge(const QString &rowName, bool warning);
    void StatusMessage(const QByteArray &data);

    SuperListBox *mSourceList;
    EditorPanelView *mHost;
    // The badges follow the newest status at most once a frame.
    FrameGate *mGate;
    // The warnings the list shows (CPU Info's, the System Log's), while its rows stay as built.
    std::optional<std::pair<bool, bool>> mWarningsShown;
    QPointer<MVEditorPanel> mCurrentPanel;
    // The module view asks to be kept when left; the next visit shows it again.
    QPointer<MVEditorPanel> mModuleView;
};
