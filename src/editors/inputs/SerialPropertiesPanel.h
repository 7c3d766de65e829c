// The properties of one serial trigger below the serial triggers list: the
// shared rows, then its source port ("Any", "COM1" to "COM8") and the trigger
// string, kept exactly as typed (no trimming, no escapes). Control
// characters of a stored string show as their visible marks (U+2400 on) and
// are kept as they are.
#pragma once

#include "editors/inputs/InputEventPropertiesPanel.h"

class SerialResource;
class SuperPopupMenu;

class SerialPropertiesPanel : public InputEventPropertiesPanel
{
    Q_OBJECT

public:
    explicit SerialPropertiesPanel(QWidget *parent = nullptr);
    ~SerialPropertiesPanel() override;

    std::shared_ptr<SerialResource> event() const;

    SuperPopupMenu *PortMenu() const { return mPortMenu; }
    SuperTextField *SearchTextField() const { return mSearchTextField; }

protected:
    std::optional<Fields> FieldsOf(Resource &event) const override;
    void ShowOwn(Resource &event) override;
    void ClearOwn() override;

private:
    void EditEvent(const std::function<void(SerialResource &)> &write);

    SuperPopupMenu *mPortMenu = nullptr;
    SuperTextField *mSearchTextField = nullptr;
};
