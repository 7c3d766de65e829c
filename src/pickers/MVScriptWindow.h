// The small frameless window in which one Dravish script is typed: the text,
// the syntax-coloured line under the cursor, Test, Cancel and OK. It stores
// nothing: the confirmed text, test requests and its closing go to the caller.
// A text handed over by a page or a rule reaches a device only through the
// user's Test or OK.
#pragma once

#include <QVariant>
#include <QWidget>
#include <functional>

class DravishDisplay;
class SuperPushButton;
class SuperTextArea;

class MVScriptWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 174;

    // Placed 1 px right of anchor's left edge plus hOffset and 2 px below
    // vOffset + height (the anchor's own height when height is negative).
    // width is not used: the window keeps its own width. With stayOpen false
    // a deactivation commits and closes.
    MVScriptWindow(QWidget *anchor, const QString &script, bool showTest, qint64 hOffset, qint64 vOffset,
                   qint64 width, qint64 height, bool stayOpen, const QVariant &userData);

    QVariant userData;

    // Asked with the text to test, or with an empty text whether a test
    // could run now; unset counts as false.
    std::function<bool(const QString &text)> TestScript;

    // The window's handlers; tests call them, as activation is unreliable offscreen.
    void OKButton_Pressed();
    void CancelButton_Pressed();
    void TestButton_Pressed();
    void Activated();
    void DidDeactivate();

    SuperTextArea *scriptTextArea() const { return mText; }
    DravishDisplay *scriptDisplay() const { return mDisplay; }
    SuperPushButton *okButton() const { return mOK; }
    SuperPushButton *cancelButton() const { return mCancel; }
    SuperPushButton *testButton() const { return mTest; }

signals:
    void ChangeScript(const QString &text);
    void WillBeClosing();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // OK and deactivation: the text reported once, then the window closes.
    void Commit();
    void CloseWindow();

    SuperTextArea *mText = nullptr;
    DravishDisplay *mDisplay = nullptr;
    SuperPushButton *mOK = nullptr;
    SuperPushButton *mCancel = nullptr;
    SuperPushButton *mTest = nullptr;
    bool mStayOpen = false;
    bool mClosing = false;
    bool mOpened = false;
};
