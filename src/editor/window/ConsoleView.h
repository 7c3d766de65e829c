// The console area of an editor window: it hosts the device's console
// container (the Dravish and JavaScript consoles), which the application
// makes through EditorHooks, over its whole area. Without a container the
// area stays empty.
#pragma once

#include <QPointer>
#include <QWidget>

class Morvantis;

class ConsoleView : public QWidget
{
    Q_OBJECT

public:
    explicit ConsoleView(QWidget *parent = nullptr);

    // The window and device reach the container, which is made the first time.
    void Open(QWidget *editorWindow, Morvantis *device);
    QWidget *container() const { return mContainer; }
    Morvantis *morvantis() const { return mMorvantis; }
    QWidget *editorWindow() const { return mEditorWindow; }

    // Brings up a console kind (1 Dravish, 2 JavaScript, -1 the last shown)
    // with the focus in its input.
    void FocusField(int kind);
    // Tells assistive tools once more that the console's input has the keys,
    // after the events of what is being handled now (not at all once the keys
    // have left the console).
    void AnnounceFocus();

    // The container tells the moment its command input lost the focus, so
    // the window can give it back when a click on the sidebar took it.
    void NoteCommandLostFocus();
    // Ticks of 1/60 s of the last NoteCommandLostFocus (0: never).
    qint64 commandLostFocusTicks() const { return mCommandLostFocusTicks; }
    static qint64 NowTicks();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> mContainer;
    QPointer<QWidget> mEditorWindow;
    Morvantis *mMorvantis = nullptr;
    qint64 mCommandLostFocusTicks = 0;
};
