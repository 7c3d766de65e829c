// The page of the devices' web interface: WebLibPage's real maker. It loads
// the interface compiled into the web views' plug-in ("qrc:/weblib/
// index.html#/<route>?ip=<address>&path=<show path>", local file access off)
// and puts a WebLibBridge on the page's channel. The show editor window that
// holds it is the one its panel hands it (an MVController), else its window
// when that is one; a palette window has none.
#pragma once

#include "controls/web/WebLibPage.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"

#include <QPointer>
#include <QUrl>

class SuperHTMLViewer;
class WebLibBridge;

class WebLibViewer : public WebLibPage, public MVController
{
    Q_OBJECT

public:
    explicit WebLibViewer(QWidget *parent = nullptr);
    ~WebLibViewer() override;

    void Launch(const QString &address, const QString &route) override;
    void SendMessage(const QString &type,
                     const QJsonValue &argument = QJsonValue(QJsonValue::Undefined)) override;

    // The URL Launch loads (route, address "0" for none, show path).
    QUrl LaunchURL(const QString &address, const QString &route) const;
    // Where the interface's entry page is; tests serve their own page.
    static void SetEntryPage(const QUrl &page);
    static QUrl EntryPage();

    SuperHTMLViewer *view() const { return mView; }
    void setPageName(const QString &name) override;
    bool loading() const override { return mLoading; }
    QString failureText() const override;
    WebLibBridge *bridge() const { return mBridge; }
    EditorHost *host() const;

    // ---- MVController
    Morvantis *morvantis() const override { return mMorvantis; }
    void setMorvantis(Morvantis *morvantis) override;
    EditorHost *editorWindow() const override { return EditorHostOf(mEditorWindow); }
    void setEditorWindow(EditorHost *window) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowFailure(const QString &reason);
    // The owner's name for the page, else the route's.
    QString shownName() const;
    // A message of the viewer's own, which never brings a stopped page back.
    void Tell(const QString &type, const QJsonValue &argument);
    void KeepViewInTabOrder();

    SuperHTMLViewer *mView;
    WebLibBridge *mBridge;
    QString mRoute;
    bool mLoading = false;
    // The page was told the keyboard went elsewhere, and is told when it comes back.
    bool mKeyboardAway = false;
    QPointer<Morvantis> mMorvantis;
    QPointer<QObject> mEditorWindow;
};

// The plug-in's entry point for the web interface's page.
extern "C" WebLibPage *ov_make_weblib_view(QWidget *parent);
