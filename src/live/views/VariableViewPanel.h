// A live show controller's user variables: a name and value table, fetched
// whole ("/get.cgi?req=var&id=*") at each "VARC" notice. One request is in
// flight at a time; a notice meanwhile asks once more after the answer, so
// the table ends on the device's last list. Notices within a frame count as one.
#pragma once

#include "live/LiveViewPanel.h"

#include <QList>

class FrameGate;
class StatusWheel;
class SuperListBox;

class VariableViewPanel : public LiveViewPanel
{
    Q_OBJECT

public:
    struct Variable
    {
        QString name;
        QString value;
        // After the "*" / "*" marker pair.
        bool marked = false;
    };

    explicit VariableViewPanel(QWidget *parent = nullptr);

    void ActivatePanel(bool active) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    // Its frame gate keeps only the newest message of each kind.
    bool HearsNewestOnly() const override { return true; }
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    void RequestVariables();
    void PopulateVariableTable(const QByteArray &text);

    // The pairs of NUL-ended strings up to the first empty name.
    static QList<Variable> ParseVariables(const QByteArray &text);

    SuperListBox *VariableTable() const { return mTable; }
    StatusWheel *LoadIndicator() const { return mLoadIndicator; }
    bool requestInFlight() const { return mInFlight; }

private:
    // A notice while one is in flight asks once more after the answer.
    void Notice();

    StatusWheel *mLoadIndicator;
    SuperListBox *mTable;
    bool mInFlight = false;
    bool mAskAgain = false;
    // Notices within a frame make one request.
    FrameGate *mGate;
};
