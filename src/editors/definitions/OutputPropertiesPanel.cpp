/*
 * Shows one output's name and writes each edit straight into the shared record, so no apply step
 * follows. CopyToFields takes the host's record into mOutput and fills the form through
 * PopulateUIWithData; with refresh true it ignores the data and shows the held record again.
 * NameField_TextChanged runs the other way, from field to record to DataChanged.
 */
#include "editors/definitions/OutputPropertiesPanel.h"

#include "controls/SuperTextField.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "editors/PropertyForm.h"
#include "editors/definitions/DefinitionRecords.h"
#include "show/records/OutputResource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PropertyForm;

OutputPropertiesPanel::OutputPropertiesPanel(QWidget *parent)
    : QWidget(parent)
{
    resize(360, 176);
    setFocusPolicy(Qt::NoFocus);
    mTitleLabel = PanelLabels::Bold(QStringLiteral("Output"), this);
    mNameField = new SuperTextField(this);
    mNameField->setObjectName(QStringLiteral("NameField"));
    QLabel *nameLabel = Caption(QStringLiteral("Name:"), mNameField, this);
    mNameHelp = HelpFor(nameLabel, QStringLiteral("output-name"), this);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(12, 8, 12, 12);
    main->setSpacing(0);
    main->addWidget(mTitleLabel);
    main->addSpacing(12);
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(kIndent, 0, 0, 0);
    nameRow->setSpacing(kFieldGap);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(mNameField, 1);
    main->addLayout(nameRow);
    main->addStretch(1);

    connect(mNameField, &SuperTextField::TextChanged, this, &OutputPropertiesPanel::NameField_TextChanged);
}

OutputPropertiesPanel::~OutputPropertiesPanel() = default;

void OutputPropertiesPanel::ClearFields()
{
    mNameField->setEnabled(false);
    mNameField->setMText(QString());
}

void OutputPropertiesPanel::CopyFromFields(const QVariant &)
{
    // Edits are in the record already.
}

void OutputPropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    if (!refresh) {
        // The result goes into a local first: if Take throws, mOutput has not been touched.
        auto output = DefinitionRecords::Take<OutputResource>(data, "output");
        // The record shown already: typing, caret and selection stay.
        if (DefinitionRecords::SameRecord(mOutput, output)) {
            // The offered object can be a different one with equal contents, so the pointer is
            // replaced even though the form is not refilled.
            mOutput = output;
            return;
        }
        mOutput = output;
    }
    PopulateUIWithData(mOutput);
}

void OutputPropertiesPanel::FocusPanel()
{
    mNameField->setFocus(Qt::OtherFocusReason);
}

void OutputPropertiesPanel::PopulateUIWithData(const std::shared_ptr<OutputResource> &output)
{
    // Without a record the title and field keep what they show; emptying the field is left to
    // ClearFields.
    if (!output)
        return;
    mTitleLabel->setText(QStringLiteral("Output %1").arg(output->resID));
    mNameField->setEnabled(true);
    mNameField->setMText(output->name);
}

void OutputPropertiesPanel::NameField_TextChanged()
{
    if (!mOutput)
        return;
    // The record is written before the signal, so a listener that refills this panel from it finds
    // the new name.
    mOutput->name = mNameField->text();
    emit DataChanged(mOutput, true);
}
