// An editor panel that shows one page of the devices' web interface (its
// route: "stage", "playbacks", "zones", "layouts") for the device whose
// running show is open in an active editor window, with Apply and Revert for
// pages that edit something. The page stays blank until it names itself; a
// page that stays unnamed for 10 s is told in a line, one that fails to load
// or stops shows the page's notice (what happened, Load Again).
#pragma once

#include "editor/panels/LiveWebPage.h"
#include "editor/panels/MVEditorPanel.h"

#include <QJsonObject>
#include <QTimer>

class QLabel;
class QPushButton;
class WebLibPage;

class LiveWebViewPanel : public MVEditorPanel, public LiveWebPage
{
    Q_OBJECT

public:
    static constexpr int kTitleTimeoutMs = 10000;

    // Constructor(route): nothing loads until the panel opens.
    explicit LiveWebViewPanel(const QString &route, QWidget *parent = nullptr);

    void LoadPath(const QString &route) override;
    bool applyRevertVisible() const override { return mApplyRevertVisible; }
    void setApplyRevertVisible(bool visible) override;

    void DoApply();
    void DoRevert();
    void HandleMessageFromWebLib(const QString &type, const QJsonObject &data);
    // The page did not name itself in time (the timer's handler).
    void TitleTimeout();

    QString route() const { return mInitialResource; }
    // The device address the page was launched with ("0": none).
    QString launchedAddress() const { return mAddress; }
    bool titleTimerActive() const { return mTitleTimer.isActive(); }

    WebLibPage *WebLibView() const { return mWebLibView; }
    QLabel *FailureLabel() const { return mFailureLabel; }
    QPushButton *RevertButton() const { return mRevertButton; }
    QPushButton *ApplyButton() const { return mApplyButton; }

protected:
    void Opening() override;
    bool PanelWillBeSuspended() override { return true; }
    void PanelDidBecomeActive() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void WebLibView_Opening();
    void WebLibView_TitleChanged(const QString &title);
    void Reveal();
    void ShowFailure();

    QString mInitialResource;
    // The page shown: the first route, then LoadPath's.
    QString mRoute;
    QString mAddress;
    bool mApplyRevertVisible = false;
    bool mFirstVisible = true;
    bool mRevealed = false;
    QTimer mTitleTimer;
    WebLibPage *mWebLibView;
    QLabel *mFailureLabel;
    QWidget *mButtonRow;
    QPushButton *mRevertButton;
    QPushButton *mApplyButton;
};
