#include "editors/description/DescriptionEditorPanel.h"

#include "common/DebugExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "show/config/ShowConfig.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kSetting = QStringLiteral("description");

} // namespace

DescriptionEditorPanel::DescriptionEditorPanel(QWidget *parent)
    : MVConfigEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Notes"), this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mDescriptionField(new SuperTextArea(this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
{
    path = QStringLiteral("/show.cfg");
    setObjectName(QStringLiteral("DescriptionEditorPanel"));
    resize(561, 403);
    mIconCanvas->setObjectName(QStringLiteral("IconCanvas"));
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Setting_Document"));
    mTitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    mTitleHelpRegion->setObjectName(QStringLiteral("TitleHelpRegion"));
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("notes"));
    mTitleHelpRegion->setHelpIcon(true);
    mDescriptionField->setObjectName(QStringLiteral("DescriptionField"));
    // No caption names the area; the title does.
    mDescriptionField->setAccessibleName(QStringLiteral("Notes"));
    mDescriptionField->setTabChangesFocus(true);
    mDescriptionField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mRevertButton->setObjectName(QStringLiteral("RevertButton"));
    mRevertButton->setEnabled(false);
    mApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    mApplyButton->setEnabled(false);
    mRevertButton->setFixedWidth(80);
    mApplyButton->setFixedWidth(80);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(12);
    layout->addLayout(ListPanelFrame::TitleRow(mIconCanvas, mTitleLabel));
    layout->addWidget(mDescriptionField, 1);
    layout->addLayout(ListPanelFrame::ApplyRevertRow(mRevertButton, mApplyButton));

    connect(mDescriptionField, &SuperTextArea::TextChanged, this, &DescriptionEditorPanel::DescriptionField_TextChanged);
    connect(mApplyButton, &SuperPushButton::Pressed, this, &DescriptionEditorPanel::ApplyChanges);
    connect(mRevertButton, &SuperPushButton::Pressed, this, &DescriptionEditorPanel::RevertConfig);
    connect(this, &MVEditorPanel::TouchedChanged, this, &DescriptionEditorPanel::Event_TouchedChanged);
}

DescriptionEditorPanel::~DescriptionEditorPanel() = default;

void DescriptionEditorPanel::CopyToFields(const QVariant &, bool)
{
    // A group or list under the name reads as no text.
    if (ShowConfig *tree = config())
        mDescriptionField->setMText(tree->GetStringValue(kSetting, QString()));
}

void DescriptionEditorPanel::CopyFromFields(const QVariant &)
{
    ShowConfig *tree = config();
    if (!tree) {
        DebugExtensions::Assert(QStringLiteral("Can't CopyFromFields with a nil config"));
        return;
    }
    tree->SetStringValue(kSetting, mDescriptionField->toPlainText(), false);
}

void DescriptionEditorPanel::DescriptionField_TextChanged()
{
    // Touched by the two texts, exactly: typing the stored text back leaves nothing to apply.
    if (!config())
        return;
    CopyFromFields(QVariant());
    CheckTouched();
}

void DescriptionEditorPanel::PanelWillBecomeInactive()
{
    if (touched())
        ApplyChanges();
}

void DescriptionEditorPanel::Event_TouchedChanged(bool isTouched)
{
    mApplyButton->setEnabled(isTouched);
    mRevertButton->setEnabled(isTouched);
    mApplyButton->setDefault(isTouched);
}
