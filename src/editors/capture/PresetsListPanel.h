// What the "Presets" item shows while the show has no zone: presets live in
// zones, so the panel says so and offers a way to the zone list.
#pragma once

#include "editor/panels/MVEditorPanel.h"

class QLabel;
class SuperPushButton;

class PresetsListPanel : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit PresetsListPanel(QWidget *parent = nullptr);

    QLabel *IconCanvas() const { return mIconCanvas; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *Label1() const { return mLabel1; }
    SuperPushButton *ZonesLink() const { return mZonesLink; }

private:
    void ZonesLink_Pressed();

    QLabel *mIconCanvas;
    QLabel *mTitleLabel;
    QLabel *mLabel1;
    SuperPushButton *mZonesLink;
};
