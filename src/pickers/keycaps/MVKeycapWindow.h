// The small frameless window beside a keycap button: the label text and the
// icon, size and face menus. It edits the button's own keycap in place and
// reports each edit at once; Enter in the label or a click elsewhere closes
// it, with one last report.
#pragma once

#include <QWidget>
#include <memory>

class MVKeycapString;
class SuperPopupMenu;
class SuperTextArea;

class MVKeycapWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 232;
    static constexpr int kHeight = 154;

    // Opens 2 px right of anchor and 1 px below its top.
    MVKeycapWindow(QWidget *anchor, std::shared_ptr<MVKeycapString> keycap);

    void PopulateUI();
    // The window's handler; tests call it, as activation is unreliable offscreen.
    void DidDeactivate();

    SuperTextArea *labelTextArea() const { return mLabel; }
    SuperPopupMenu *iconMenu() const { return mIcon; }
    SuperPopupMenu *sizeMenu() const { return mSize; }
    SuperPopupMenu *fontMenu() const { return mFont; }

signals:
    void ChangeKeycapStr(const std::shared_ptr<MVKeycapString> &keycap);
    void WillBeClosing();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Close();

    std::shared_ptr<MVKeycapString> mKeycapStr;
    SuperTextArea *mLabel = nullptr;
    SuperPopupMenu *mIcon = nullptr;
    SuperPopupMenu *mSize = nullptr;
    SuperPopupMenu *mFont = nullptr;
    bool mClosing = false;
};
