// The name of one output of a station, edited in the record the host hands
// over. Every keystroke writes the whole name and raises DataChanged with
// refresh true; showing a record raises nothing.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "show/records/Resource.h"

#include <QWidget>
#include <memory>

class HelpRegionControl;
class OutputResource;
class QLabel;
class SuperTextField;

class OutputPropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    explicit OutputPropertiesPanel(QWidget *parent = nullptr);
    ~OutputPropertiesPanel() override;

    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    // data holds a ResourcePtr to an OutputResource; another kind throws and
    // changes nothing.
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    void PopulateUIWithData(const std::shared_ptr<OutputResource> &output);

    std::shared_ptr<OutputResource> output() const { return mOutput; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    SuperTextField *NameField() const { return mNameField; }
    HelpRegionControl *NameHelpRegion() const { return mNameHelp; }

signals:
    void DataChanged(const ResourcePtr &record, bool refresh);

private:
    void NameField_TextChanged();

    std::shared_ptr<OutputResource> mOutput;
    QLabel *mTitleLabel = nullptr;
    SuperTextField *mNameField = nullptr;
    HelpRegionControl *mNameHelp = nullptr;
};
