// The base of every inspector pane: a container the host embeds in the
// inspector's scroll area and binds to one device with InitializeInspector.
// A pane that shows settings also derives from ValueDelegate; the host then
// registers it as a value listener of exactly the device it was last bound to.
#pragma once

#include "common/WeakRef.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/InspectorHost.h"

#include <QString>
#include <QWidget>

class Device;
class FittingRow;
class QLabel;
class QToolButton;

class InspectorPane : public QWidget
{
    Q_OBJECT

public:
    explicit InspectorPane(QWidget *parent = nullptr);
    ~InspectorPane() override;

    // Binds the pane to the device and fills it; called after every embedding,
    // also when the pane was embedded already.
    virtual void InitializeInspector(Device *device) = 0;
    // The node ports pane opens on a module; every other pane ignores the index.
    virtual void InitializeInspectorForModule(Device *device, qint64 moduleIndex);

    // A pane with edits of its own (the node ports pane): Apply and Cancel
    // reach it before the device.
    virtual bool HasOwnApply() const { return false; }
    virtual void InspectorApply() { }
    virtual void InspectorCancel() { }

    // The window hosting the pane; none before the host embeds it.
    InspectorHost *inspectorHost() const { return mHost.get(); }
    void setInspectorHost(InspectorHost *host) { mHost = host; }
    // The table's class name, which decides whether a rebuild reuses the pane.
    QString paneClass() const { return mPaneClass; }
    void setPaneClass(const QString &name) { mPaneClass = name; }

    // A row of controls side by side, left-aligned, that stacks them where
    // the pane is too narrow for them (an 800 x 600 screen): the page then
    // grows down, never past the pane's width. Its controls keep their place
    // in the tab order; add them to its row().
    static FittingRow *StackingRow(QWidget *parent, int spacing, int stackedSpacing);
    // A text beside a page's picture (the product's name, its state) wraps
    // at its words where the pane is too narrow for it on one line.
    static void WrapToPane(QLabel *text);

protected:
    // For a pane that is a ValueDelegate: the device's edit state on to the buttons.
    void PassEditState(qint64 state);
    // Binds a setting to its control and caption, with a validation other
    // than None replacing the one the device gave it.
    static void Link(const ValueControllerSlot &setting, QObject *control, QObject *caption,
                     qint64 validation = ValueController::None);
    // A 75 x 60 toolbar button, the picture above the caption, named caption +
    // "Button"; the caption is what a reader announces, description, where
    // given, what it adds. A Tab stop that a click does not focus.
    static QToolButton *PictureButton(const QString &caption, const QString &picture, const QString &description,
                                      QWidget *parent);
    // Resizes the pane to height and tells the host when it changed, so that
    // its view scrolls down over all of the pane and never across.
    void FitContentHeight(int height);
    // From now on the pane is as high as its layout needs at its width, the
    // designed height at least: after every new width and every change of
    // its rows (one that stacked, a band shown or hidden), through
    // FitContentHeight. Its rows are StackingRows, so no width is too narrow.
    void FollowLayoutHeight(int designedHeight);

    bool event(QEvent *event) override;

private:
    int LaidOutHeight() const;

    WeakRef<InspectorHost> mHost;
    QString mPaneClass;
    int mFittedHeight = -1;
    int mDesignedHeight = -1; // -1: the pane keeps the height it sets
};
