// A Dravish script shown as one line in a pill; a click opens the script
// window below it, an Option-click tests the script instead.
#pragma once

#include "pickers/PickerButton.h"

#include <functional>

class MVScriptWindow;

class MVScriptButton : public PickerButton
{
    Q_OBJECT

public:
    explicit MVScriptButton(QWidget *parent = nullptr);

    QString script() const { return mScript; }
    // Repaints; never raises UserChanged.
    void setScript(const QString &script);
    bool showTestScript = false;

    // Asked with a script to run, or with an empty text whether one could
    // run now; unset counts as false.
    std::function<bool(const QString &text)> TestScript;

    MVScriptWindow *scriptWindow() const;

    void ChangeScriptHandler(const QString &text);
    bool TestScriptHandler(const QString &text);

    // The face into g at the control's size (mPreferredWidth follows it).
    void Paint(QPainter &g);

protected:
    QWidget *CreateEditor() override;
    void OptionRelease() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString mScript;
};
