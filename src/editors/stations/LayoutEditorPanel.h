// The page layout editor of the stations editor: the devices' web page of
// route "station" in one view, and the translation between that page and its
// host. Apply and Revert reach the page as "saveLayout" and "revertLayout";
// the page's own messages become this panel's signals, and a saved layout has
// the device reload that page ("Load Page s.p").
#pragma once

#include "editor/panels/MVEditorPanel.h"
#include "transport/http/MVHTTPListener.h"

#include <QJsonObject>
#include <QString>

class WebLibPage;

class LayoutEditorPanel : public MVEditorPanel, public MVHTTPListener
{
    Q_OBJECT

public:
    explicit LayoutEditorPanel(QWidget *parent = nullptr);
    ~LayoutEditorPanel() override;

    WebLibPage *StationView() const { return mStationView; }
    QString showPath;

    void DoApply();
    void DoRevert();
    // Stores both numbers; a change once the page has loaded asks the host for "editLayout".
    void ShowPage(qint64 station, qint64 page);
    qint64 nextButtonID() const { return mNextButtonID; }
    void setNextButtonID(qint64 id);
    bool documentComplete() const { return mDocumentIsComplete; }
    qint64 station() const { return mStation; }
    qint64 page() const { return mPage; }

    // One message of the page; names compared without regard to case.
    void HandleMessageFromWebLib(const QString &name, const QJsonObject &object);
    // The "editLayout" object the host sends.
    static QJsonObject EditLayoutMessage(qint64 station, qint64 page, qint64 width, qint64 height,
                                         qint64 scaleMode);

signals:
    void AddButtonResource(qint64 button);
    void DeleteButtonResource(qint64 button);
    void LinkToButton(qint64 button);
    void LayoutSaved();
    void Touched(bool touched);
    void ShowStationRequested(qint64 station);
    void ShowPageRequested(qint64 page);
    // The host sends "editLayout" (when it has a station and the editor is shown).
    void RequestLoadLayoutFile();
    // A "Load Page" command that could not be sent or that the device did not take.
    void ReloadFailed(qint64 station, qint64 page);

public:
    // The answer to a "Load Page" command: an error names its station and page.
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

private:
    WebLibPage *mStationView = nullptr;
    bool mDocumentIsComplete = false;
    // The page reported edits not yet applied.
    bool mPageTouched = false;
    qint64 mNextButtonID = 0;
    qint64 mPage = 0;
    qint64 mStation = 0;
    // Failures heard so far, so that one told at once is not told twice.
    quint64 mReloadFailures = 0;
};
