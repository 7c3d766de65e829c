// A text field bound to a ValueController: the user's edits go to the
// controller, the controller's pushes do not come back as edits.
#pragma once

#include "device/values/ValueControl.h"
#include "device/values/ValueController.h"

#include <QLineEdit>
#include <QPointer>

class SuperTextField : public QLineEdit, public ValueControl
{
    Q_OBJECT

public:
    explicit SuperTextField(QWidget *parent = nullptr);

    ValueController *valueController() const override { return mValueController; }
    void setValueController(ValueController *controller) override;

    QString mText() const { return text(); }
    // Replaces the text only when it differs (letter case significant), without
    // reporting the change as a user edit.
    void setMText(const QString &text);

    Kind valueControlKind() const override { return Kind::TextField; }
    void setValueText(const QString &text) override { setMText(text); }
    void setValueTextColor(const QColor &color) override;

private:
    void Field_TextEdited(const QString &text);

    QPointer<ValueController> mValueController;
};
