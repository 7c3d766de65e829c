// A check box bound to a ValueController. Only the user's clicks (clicked)
// count as changes: a state written by the program or pushed by the
// controller never reaches the controller again nor raises UserChanged. A
// toggle through assistive tools is a click. A setting not known shows
// partially checked (no choice); the user's click then checks it and is the
// edit, and no click leads back to partially checked.
#pragma once

#include "controls/DictionaryInterface.h"
#include "device/values/ValueControl.h"
#include "device/values/ValueController.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <optional>

class SuperCheckbox : public QCheckBox, public ValueControl, public DictionaryInterface
{
    Q_OBJECT

public:
    explicit SuperCheckbox(const QString &text = QString(), QWidget *parent = nullptr);

    ValueController *valueController() const override { return mValueController; }
    void setValueController(ValueController *controller) override;

    bool selected() const { return checkState() == Qt::Checked; }
    // A change by the program: no UserChanged, the controller is left alone.
    void setSelected(bool state) { setValueState(state); }

    Kind valueControlKind() const override { return Kind::Checkbox; }
    // Its caption's state, as its description for assistive tools.
    void setCaptionState(qint64 appearance) override;
    // Sets the state without reporting it as a user change.
    void setValueState(bool state) override;
    // Partially checked, not reported as a user change.
    void setValueStateNotKnown() override;

    // A box without a caption of its own, named for readers by the caption
    // beside it (read at each query, so the name follows it) and a suffix.
    void setCaptionLabel(QLabel *label, const QString &suffix = QString());
    QString captionLabelName() const;

signals:
    void UserChanged();

protected:
    // The style's box, its edge drawn again to show on the page.
    void paintEvent(QPaintEvent *event) override;
    // From partially checked to checked; otherwise between checked and clear.
    void nextCheckState() override;

private:
    void Box_Clicked(bool checked);

    QPointer<ValueController> mValueController;
    QPointer<QLabel> mCaptionLabel;
    QString mCaptionSuffix;
    // The state last shown by the program; none while not known.
    std::optional<bool> mRecordedState = false;
};
