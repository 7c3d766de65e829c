// A panel host that lays one panel over itself (inset by 1 px with showBorder)
// and paints the empty-state picture while it shows none. The editor window's
// panel area is one; panels with sub-panels of their own place others.
#pragma once

#include "editor/panels/PanelHostCore.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

class EditorHost;
class MVEditorPanel;
class Morvantis;

class EditorPanelView : public QWidget
{
    Q_OBJECT

public:
    explicit EditorPanelView(QWidget *parent = nullptr);

    Morvantis *morvantis() const;
    void setMorvantis(Morvantis *morvantis);
    EditorHost *editorWindow() const;
    void setEditorWindow(EditorHost *window);
    QPointer<MVEditorPanel> parentPanel;
    bool showBorder() const { return mShowBorder; }
    void setShowBorder(bool show);

    MVEditorPanel *currentPanel() const { return mCore.current(); }
    // Asks the panel shown whether the user may leave it (NotifyPanelMayLeave);
    // done(true) at once when none is shown.
    void MayLeaveCurrentPanel(std::function<void(bool)> done) const;
    // The panel's bounds inside the view.
    QRect PanelRect() const;

    virtual void ShowPanel(MVEditorPanel *panel, const QVariant &data);
    virtual void NotifyCopyFromFields(const QVariant &data);
    virtual void NotifyCopyToFields(const QVariant &data, bool flag);
    virtual void NotifyPanelDidBecomeActive();
    virtual void NotifyPanelWillBecomeInactive();
    // Always a deferred repaint.
    void Refresh(bool immediately);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PanelHostCore mCore;
    // Held by its QObject: the header needs no device class.
    QPointer<QObject> mMorvantis;
    QPointer<QObject> mEditorWindow;
    bool mShowBorder = false;
};
