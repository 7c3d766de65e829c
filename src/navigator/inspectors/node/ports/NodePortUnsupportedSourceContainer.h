// The notice at the top of the data flow of a module type the program does not
// serve yet (RS-232, MIDI). Nothing on it is editable.
#pragma once

#include <QWidget>

class QLabel;
class RoundedPlacard;
class WarningIconCanvas;

class NodePortUnsupportedSourceContainer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 120;

    explicit NodePortUnsupportedSourceContainer(QWidget *parent = nullptr);

    RoundedPlacard *MainPlacard() const { return mMainPlacard; }
    QLabel *Caption() const { return mCaption; }
    QLabel *Caption1() const { return mCaption1; }
    WarningIconCanvas *WarningIcon() const { return mWarningIcon; }

private:
    RoundedPlacard *mMainPlacard = nullptr;
    QLabel *mCaption = nullptr;
    QLabel *mCaption1 = nullptr;
    WarningIconCanvas *mWarningIcon = nullptr;
};
