// A panel host over a ScrollContainer: one panel at a time in the scrolling
// canvas, as wide as the canvas and as high as it is itself; the content only
// grows. Container panels (the DMX section, the settings panels) show their
// pages in one and set parentPanel to themselves.
#pragma once

#include "controls/containers/ScrollContainer.h"
#include "editor/panels/PanelHostCore.h"

#include <QList>
#include <QPointer>
#include <QVariant>

class EditorHost;
class MVEditorPanel;
class Morvantis;

class EditorPanelScrollContainer : public ScrollContainer
{
    Q_OBJECT

public:
    explicit EditorPanelScrollContainer(QWidget *parent = nullptr);

    Morvantis *morvantis() const;
    void setMorvantis(Morvantis *morvantis);
    EditorHost *editorWindow() const;
    void setEditorWindow(EditorHost *window);
    QPointer<MVEditorPanel> parentPanel;

    MVEditorPanel *currentPanel() const { return mCore.current(); }
    void setCurrentPanel(MVEditorPanel *panel) { ShowPanel(panel, QVariant(), 0, 0); }

    virtual void ShowPanel(MVEditorPanel *panel, const QVariant &data, qint64 left, qint64 top);
    // What Tab reaches after the shown page's last control (the section's
    // Revert and Apply): a page is embedded after its section was built.
    void setAfterPage(const QList<QWidget *> &controls) { mAfterPage = controls; }
    virtual void NotifyCopyFromFields(const QVariant &data);
    virtual void NotifyCopyToFields(const QVariant &data, bool flag);
    virtual void NotifyPanelDidBecomeActive();
    virtual void NotifyPanelWillBecomeInactive();

private:
    PanelHostCore mCore;
    QList<QWidget *> mAfterPage;
    // Held by its QObject: the header needs no device class.
    QPointer<QObject> mMorvantis;
    QPointer<QObject> mEditorWindow;
};
