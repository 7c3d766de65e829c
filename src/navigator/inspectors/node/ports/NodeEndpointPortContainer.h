// The header of a module's data flow: the module's letter, name, port type,
// function and picture on a tinted placard, between its sources and its
// destinations, with the buttons that add a source or a destination. It shows
// the module as it stood when it was built; the next rebuild replaces it.
#pragma once

#include "device/node/Node.h"
#include <QPointer>
#include <QWidget>

class CaptionLabel;
class QLabel;
class RoundedPlacard;
class SuperPushButton;
class ValueDelegate;

class NodeEndpointPortContainer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 128;

    // delegate: the ports pane, accepted and not kept.
    NodeEndpointPortContainer(ValueDelegate *delegate, Node *node, qint64 moduleIndex, const QColor &tint,
                              bool hasArrow, QWidget *parent = nullptr);

    RoundedPlacard *MainPlacard() const { return mMainPlacard; }
    QLabel *ModuleIcon() const { return mModuleIcon; }
    QLabel *ModuleNameLabel() const { return mModuleNameLabel; }
    QLabel *ModuleTypeLabel() const { return mModuleTypeLabel; }
    QLabel *ModuleLetterLabel() const { return mModuleLetterLabel; }
    QLabel *ModuleFunctionLabel() const { return mModuleFunctionLabel; }
    QLabel *ModuleLetterLabel1() const { return mModuleLetterLabel1; }
    SuperPushButton *AddInputButton() const { return mAddInputButton; }
    SuperPushButton *AddOutputButton() const { return mAddOutputButton; }

    void AddInputButton_Pressed();
    void AddOutputButton_Pressed();

    QPointer<Node> node;
    qint64 moduleIndex = 0;

private:
    void AddEndpoint(qint64 direction);

    RoundedPlacard *mMainPlacard = nullptr;
    QLabel *mModuleIcon = nullptr;
    QLabel *mModuleNameLabel = nullptr;
    QLabel *mModuleTypeLabel = nullptr;
    QLabel *mModuleLetterLabel = nullptr;
    QLabel *mModuleFunctionLabel = nullptr;
    QLabel *mModuleLetterLabel1 = nullptr;
    SuperPushButton *mAddInputButton = nullptr;
    SuperPushButton *mAddOutputButton = nullptr;
};
