/*
 * Shows a class name and, below it, a page text in one label. The constructor and LoadPath set
 * page first and then call ShowText, which rebuilds the label from it; zone marks just collect in
 * dirtyZones.
 */
#include "editor/panels/StandInEditorPanel.h"

#include "common/values/Variant.h"

#include <QLabel>
#include <QVBoxLayout>

StandInEditorPanel::StandInEditorPanel(const QString &panelClass, const QVariant &argument, bool suspends,
                                       QWidget *parent)
    : MVEditorPanel(parent)
    , mPanelClass(panelClass)
    , mArgument(argument)
    , mSuspends(suspends)
    , mLabel(new QLabel(this))
{
    setObjectName(panelClass);
    setAccessibleName(panelClass);
    mLabel->setAlignment(Qt::AlignCenter);
    mLabel->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mLabel);
    resize(620, 400);
    // An invalid argument leaves page empty, so the label shows the class name alone.
    if (argument.isValid())
        page = Variant::ToString(argument);
    ShowText();
}

void StandInEditorPanel::MarkZoneDirty(const QString &zoneName)
{
    dirtyZones.append(zoneName);
}

void StandInEditorPanel::LoadPath(const QString &newPage)
{
    page = newPage;
    ShowText();
}

void StandInEditorPanel::ShowText()
{
    mLabel->setText(page.isEmpty() ? mPanelClass : mPanelClass + QStringLiteral("\n") + page);
}
