// The editor window's tests' panel for every class name: it shows its class and
// argument, is suspended or closed as the real class is, and records the
// window's two calls (zone marks, live pages). FillWithNamedTestPanels puts
// one maker per name of the window into a table: the real panels live above
// the window's folder.
#pragma once

#include "common/values/Variant.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/panels/LiveWebPage.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/panels/ZoneDirtyTarget.h"

#include <QLabel>
#include <QVBoxLayout>

class NamedTestPanel : public MVEditorPanel, public ZoneDirtyTarget, public LiveWebPage
{
public:
    NamedTestPanel(const QString &panelClass, const QVariant &argument, QWidget *parent = nullptr)
        : MVEditorPanel(parent)
        , mPanelClass(panelClass)
        , mArgument(argument)
        , mSuspends(EditorPanelTable::IsCachedClass(panelClass))
        , mLabel(new QLabel(this))
    {
        setObjectName(panelClass);
        setAccessibleName(panelClass);
        mLabel->setAlignment(Qt::AlignCenter);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(mLabel);
        resize(620, 400);
        if (argument.isValid())
            page = Variant::ToString(argument);
        ShowText();
    }

    QString panelClass() const { return mPanelClass; }
    QVariant argument() const { return mArgument; }

    void MarkZoneDirty(const QString &zoneName) override { dirtyZones.append(zoneName); }
    void LoadPath(const QString &newPage) override
    {
        page = newPage;
        ShowText();
    }
    bool applyRevertVisible() const override { return mApplyRevertVisible; }
    void setApplyRevertVisible(bool visible) override { mApplyRevertVisible = visible; }
    QStringList dirtyZones;
    QString page;

protected:
    bool PanelWillBeSuspended() override { return mSuspends; }

private:
    void ShowText() { mLabel->setText(page.isEmpty() ? mPanelClass : mPanelClass + QStringLiteral("\n") + page); }

    QString mPanelClass;
    QVariant mArgument;
    bool mSuspends = false;
    bool mApplyRevertVisible = false;
    QLabel *mLabel = nullptr;
};

inline NamedTestPanel *AsNamedTestPanel(QWidget *panel)
{
    return dynamic_cast<NamedTestPanel *>(panel);
}

inline void FillWithNamedTestPanels(EditorPanelTable &table)
{
    for (const QString &name : EditorPanelTable::KnownClasses())
        table.Register(name, [name](const QVariant &argument) -> MVEditorPanel * {
            return new NamedTestPanel(name, argument);
        });
}
