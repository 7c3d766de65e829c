// The panel made for a class whose room has not registered its maker yet: its
// class name and argument shown, suspended or closed as the real class is, and
// the window's two calls (zone marks, live pages) taken and shown.
#pragma once

#include "editor/panels/LiveWebPage.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/panels/ZoneDirtyTarget.h"

class QLabel;

class StandInEditorPanel : public MVEditorPanel, public ZoneDirtyTarget, public LiveWebPage
{
    Q_OBJECT

public:
    StandInEditorPanel(const QString &panelClass, const QVariant &argument, bool suspends,
                       QWidget *parent = nullptr);

    QString panelClass() const { return mPanelClass; }
    QVariant argument() const { return mArgument; }

    void MarkZoneDirty(const QString &zoneName) override;
    void LoadPath(const QString &page) override;
    bool applyRevertVisible() const override { return mApplyRevertVisible; }
    void setApplyRevertVisible(bool visible) override { mApplyRevertVisible = visible; }
    QStringList dirtyZones;
    QString page;

protected:
    bool PanelWillBeSuspended() override { return mSuspends; }

private:
    void ShowText();

    QString mPanelClass;
    QVariant mArgument;
    bool mSuspends = false;
    bool mApplyRevertVisible = false;
    QLabel *mLabel = nullptr;
};
