// Shows the message of the day: one web page whose address and title came
// with the update check's reply, with "Don't Show Again" to hide that address
// for good. Only an http or https page loads, with no scripts and no bridge;
// a link away from it opens in the browser.
#pragma once

#include <QString>
#include <QWidget>

class HTMLView;
class QLabel;
class QPushButton;
class QUrl;

class MOTDWindow : public QWidget
{
    Q_OBJECT

public:
    // A new hidden window; the caller shows it.
    MOTDWindow(const QString &url, const QString &title, QWidget *parent = nullptr);

    // Whether an address may load in the window.
    static bool IsShowable(const QString &url);
    static bool IsShowable(const QUrl &url);
    void DontShowAgain();

    // The page's view (a web engine view); nullptr when no view could be made.
    QWidget *HTMLView() const;
    // Says that the page cannot be shown; hidden for a page that loads.
    QLabel *MessageLabel() const { return mMessageLabel; }
    QPushButton *CloseButton() const { return mCloseButton; }
    QPushButton *DontShowButton() const { return mDontShowButton; }

private:
    void HTMLView_Opening();

    QString mURL;
    QString mTitle;
    ::HTMLView *mHTMLView;
    QLabel *mMessageLabel;
    QPushButton *mCloseButton;
    QPushButton *mDontShowButton;
};
