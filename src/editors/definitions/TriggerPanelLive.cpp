// "Test": works the definition on the device as a hand on the button would.
// The release goes out once the press has been answered (or failed), so it
// can never overtake the press; a release that could not start is tried
// again; a button still held when the panel hides or loses its record is let
// go.
#include "editors/definitions/TriggerPropertiesPanel.h"

#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "show/records/TriggerResource.h"

#include <QPushButton>
#include <QTimer>

QString TriggerPropertiesPanel::TestCommand(qint64 kind, qint64 station, qint64 page, qint64 number, bool press)
{
    const QString action = press ? QStringLiteral(" PRESS") : QStringLiteral(" RELEASE");
    if (kind == SharedControl)
        return QStringLiteral("CONTROL %1").arg(number) + action;
    if (kind == Contact)
        return QStringLiteral("STATION %1 CONTACT %2").arg(station).arg(number) + action;
    QString text = QStringLiteral("STATION %1").arg(station);
    if (page > 0)
        text += QStringLiteral(" PAGE %1").arg(page);
    return text + QStringLiteral(" BUTTON %1").arg(number) + action;
}

void TriggerPropertiesPanel::WebSocketMessage(quint32, const std::optional<QByteArray> &)
{
    EditorHost *host = EditorHostOf(mEditorWindow);
    const bool active = host && host->isActive();
    if (active != mTestButton->isVisibleTo(this))
        mTestButton->setVisible(active);
}

void TriggerPropertiesPanel::TestButton_MouseDown()
{
    if (!mTrigger)
        return;
    PressCommand(TestCommand(mTrigger->resType, stationID, pageID, resID, true),
                 TestCommand(mTrigger->resType, stationID, pageID, resID, false));
}

void TriggerPropertiesPanel::PressCommand(const QString &press, const QString &release)
{
    if (!mMorvantis || mHeld)
        return;
    // A release still waiting for an earlier press goes first.
    mReleaseTimer->stop();
    mHeld = true;
    mReleaseWaiting = false;
    mReleaseTries = kReleaseRetries;
    mReleaseCommand = release;
    mPressOutstanding = true;
    const quint64 turn = ++mPressTurn;
    // An unreachable device may answer before the call returns.
    if (!mMorvantis->SendDravish(press, this, QVariant::fromValue(turn), -1) && turn == mPressTurn)
        mPressOutstanding = false;
}

void TriggerPropertiesPanel::TestButton_MouseUp()
{
    ReleaseCommand();
}

void TriggerPropertiesPanel::ReleaseCommand()
{
    if (!mHeld)
        return;
    mReleaseWaiting = true;
    if (!mPressOutstanding)
        SendRelease();
}

void TriggerPropertiesPanel::HTTP_ReceiveResponse(const QByteArray &, qint64, const QVariant &userData, qint64)
{
    // Answered or failed: the press is done with either way.
    if (userData.toULongLong() != mPressTurn || !mPressOutstanding)
        return;
    mPressOutstanding = false;
    if (mReleaseWaiting)
        SendRelease();
}

void TriggerPropertiesPanel::SendRelease()
{
    if (!mHeld || !mReleaseWaiting)
        return;
    if (!mMorvantis) {
        mHeld = mReleaseWaiting = false;
        return;
    }
    // The release's own answer is not waited for.
    if (mMorvantis->SendDravish(mReleaseCommand, nullptr, QVariant(), -1) || mReleaseTries-- <= 0) {
        mHeld = mReleaseWaiting = false;
        return;
    }
    mReleaseTimer->start();
}

void TriggerPropertiesPanel::ReleaseHeld()
{
    if (mTestButton->isDown())
        mTestButton->setDown(false);
    if (!mHeld || mReleaseWaiting)
        return;
    TestButton_MouseUp();
}

void TriggerPropertiesPanel::hideEvent(QHideEvent *event)
{
    ReleaseHeld();
    QWidget::hideEvent(event);
}
