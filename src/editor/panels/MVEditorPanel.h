// The base of every editor panel: the device connection, the editor window,
// the host panel (parentPanel) and the value it was opened for (data), the life
// cycle a host drives (active, resumed, suspended, closed), the touched state
// and the empty hooks hosts and container panels call without knowing the
// class. The base applies nothing: subclasses act in the protected events.
//
// A panel is created hidden. Its own visibility (isHidden) is what setVisible
// compares with; VisibilityChanged runs before the change. Qt's parent
// visibility carries a hidden panel's lists with it.
#pragma once

#include <QPointer>
#include <functional>
#include <QVariant>
#include <QWidget>

class EditorHost;
class Morvantis;

class MVEditorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit MVEditorPanel(QWidget *parent = nullptr);
    ~MVEditorPanel() override;

    // Setting either passes it on to every MVController on the panel, nested
    // panels excepted (their hosts give them theirs).
    Morvantis *morvantis() const;
    void setMorvantis(Morvantis *morvantis);
    EditorHost *editorWindow() const;
    void setEditorWindow(EditorHost *window);

    bool touched() const { return mTouched; }
    // A change raises TouchedChanged; an equal value does nothing.
    void setTouched(bool touched);

    // The value the host last opened the panel for.
    QVariant data;
    // A view has embedded the panel once.
    bool initialized = false;
    // Hidden and kept by its host, which resumes it later.
    bool suspended = false;
    // The panel that hosts this one as a page; none for the window's own.
    QPointer<MVEditorPanel> parentPanel;

    // ---- Hooks, empty here
    virtual void ActivatePanel(bool activate);
    virtual void ApplyChanges();
    virtual void ClearFields();
    virtual void CopyFromFields(const QVariant &data);
    virtual void CopyToFields(const QVariant &data, bool flag);
    virtual void SelectSubpanel(const QString &name);

    // ---- Life cycle, as the hosts drive it
    virtual void NotifyPanelDidBecomeActive();
    virtual void NotifyPanelDidResume();
    virtual void NotifyPanelWillBecomeInactive();
    // True keeps the panel hidden for a later resume; false closes it.
    virtual bool NotifyPanelWillBeSuspended();
    // Asked before the user's choice takes the window to another panel (and
    // before the user's close leaves the panel shown): done(false) keeps the
    // user on this one, whose pending edits could not be applied (it has told
    // the user why) or whose user answered Cancel to what its leaving asks (an
    // overwrite). done may come at once or after the question.
    void NotifyPanelMayLeave(std::function<void(bool)> done);
    // Asked, shown or kept, before the user's close (or a quit) takes the
    // window away: a panel whose leaving asks the user (an overwrite) asks it
    // now and applies as it would on leaving. done(true) lets the close go on;
    // done(false), the user's Cancel, keeps the window on the edits. done may
    // come at once or after the question.
    void NotifyPanelMayClose(std::function<void(bool)> done);
    // The host has embedded the panel: runs the opening check and Opening, once.
    void NotifyEmbedded();
    // Hidden, made inactive, then deleted later: a panel may close itself (or
    // change its host's panel) from inside one of its own signals.
    void Close();
    bool closed() const { return mClosed; }

    // Always a deferred repaint.
    void Refresh(bool immediately);
    void setVisible(bool visible) override;

signals:
    void TouchedChanged(bool touched);
    void VisibilityChanged(bool visible);

protected:
    virtual void Opening();
    virtual void PanelDidBecomeActive();
    virtual void PanelDidResume();
    virtual void PanelWillBecomeInactive();
    virtual bool PanelWillBeSuspended();
    // done(true) at once by default: a panel whose leaving applies its edits
    // answers whether that went.
    virtual void PanelMayLeave(std::function<void(bool)> done);
    // done(true) at once by default: nothing to ask.
    virtual void PanelMayClose(std::function<void(bool)> done);

private:
    template<typename Give> void PassToControls(QObject *object, Give give);

    // Held by its QObject: the header needs no device class.
    QPointer<QObject> mMorvantis;
    QPointer<QObject> mEditorWindow;
    bool mTouched = false;
    bool mOpened = false;
    bool mClosed = false;
};
