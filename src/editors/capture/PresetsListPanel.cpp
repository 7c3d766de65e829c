/*
 * Lays out a static hint page with one working control: a button that has the editor host select
 * the Zones item. The constructor builds everything once, and the panel holds no state beyond its
 * widgets.
 */
#include "editors/capture/PresetsListPanel.h"

#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "editor/EditorHost.h"
#include "editor/panels/PanelLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PresetsListPanel::PresetsListPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Presets"), this))
    , mLabel1(PanelLabels::Bold(QStringLiteral("You must first create a Zone before adding Presets."), this))
    , mZonesLink(new SuperPushButton(QStringLiteral("Zones"), this))
{
    setObjectName(QStringLiteral("PresetsListPanel"));
    resize(620, 459);
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Resource_Preset"));
    mLabel1->setAlignment(Qt::AlignCenter);
    mLabel1->setWordWrap(true);
    mZonesLink->setMinimumSize(100, 28);
    // Without keyboard focus the link acts by mouse only and never takes the focus from another
    // control.
    mZonesLink->setFocusPolicy(Qt::NoFocus);
    Pictures::SetIcon(mZonesLink, QStringLiteral("Nav_Resource_Zones"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(mIconCanvas);
    title->addWidget(mTitleLabel, 1);
    layout->addLayout(title);
    layout->addSpacing(95);
    layout->addWidget(mLabel1);
    layout->addSpacing(12);
    // The link stays in the middle whatever the width.
    layout->addWidget(mZonesLink, 0, Qt::AlignHCenter);
    // The trailing stretch takes all spare height, so the message stays at its fixed distance
    // below the title instead of drifting down.
    layout->addStretch(1);

    connect(mZonesLink, &SuperPushButton::Pressed, this, &PresetsListPanel::ZonesLink_Pressed);
}

void PresetsListPanel::ZonesLink_Pressed()
{
    // Without a host the press does nothing.
    if (EditorHost *window = editorWindow())
        window->SelectItemByName(QStringLiteral("Zones"), QStringLiteral("Resources"));
}
