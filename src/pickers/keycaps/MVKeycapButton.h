// A button definition's soft keycap drawn as on the key: the key outline, up
// to three label lines or an icon with one line, in the chosen face and size.
// A click opens the keycap window beside it, which edits the same keycap.
#pragma once

#include "pickers/PickerButton.h"

#include <memory>

class MVKeycapString;
class MVKeycapWindow;
class QPainter;

class MVKeycapButton : public PickerButton
{
    Q_OBJECT

public:
    explicit MVKeycapButton(QWidget *parent = nullptr);
    ~MVKeycapButton() override;

    // Shown for an empty label (the definition's number); no repaint.
    QString defaultStr;

    QString keycapStr() const;
    // Repaints; raises nothing.
    void setKeycapStr(const QString &text);
    std::shared_ptr<MVKeycapString> keycap() const { return mKeycapStr; }

    MVKeycapWindow *keycapWindow() const;
    void Paint(QPainter &g);

    // The keycap faces, registered from the resources on first use: "Source
    // Sans 3" and its Black weight.
    static QFont KeycapFont(bool black, int pointSize);
    // The icon in one colour at that height, null when it cannot be drawn.
    static QImage IconImage(qint64 icon, int height, const QColor &color, qreal devicePixelRatio);

protected:
    QWidget *CreateEditor() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ChangeKeycapStr(const std::shared_ptr<MVKeycapString> &keycap);

    std::shared_ptr<MVKeycapString> mKeycapStr;
};
