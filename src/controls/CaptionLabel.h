// A caption label (or a plain read-only value label) that a ValueController
// colours by the edit state of its setting.
#pragma once

#include "device/values/ValueControl.h"

#include <QLabel>

class CaptionLabel : public QLabel, public ValueControl
{
    Q_OBJECT

public:
    explicit CaptionLabel(const QString &text = QString(), QWidget *parent = nullptr);

    Kind valueControlKind() const override { return Kind::TextLabel; }
    void setValueText(const QString &text) override { setText(text); }
    void setValueTextColor(const QColor &color) override;
    // The colour, kept in the current appearance's when it flips, and the
    // state in words for assistive tools (its description).
    void setValueAppearance(qint64 appearance) override;
    // The state in words as control's description (the caption's own, and
    // that of the field it names).
    static void DescribeState(QWidget *control, qint64 appearance);

private:
    qint64 mAppearance = 0;
};
