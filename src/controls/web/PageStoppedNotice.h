// What a web view shows in its page's place after the page's process ended
// unexpectedly or its load failed: what happened to which page, and "Load
// Again". It covers the whole view, in the window's colours of the appearance
// shown.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class PageStoppedNotice : public QWidget
{
    Q_OBJECT

public:
    explicit PageStoppedNotice(QWidget *parent);

    // "<page> stopped unexpectedly."; page is e.g. "The page" or `The device page "cue-editor"`.
    void SetPage(const QString &page);
    // Any other text: e.g. `The cue's Contents page cannot be shown: <reason>.`
    void SetText(const QString &text);
    QString text() const;
    QLabel *label() const { return mLabel; }
    QPushButton *loadAgainButton() const { return mLoadAgain; }

signals:
    void LoadAgain();

private:
    QLabel *mLabel;
    QPushButton *mLoadAgain;
};
