// The panel of one station-bus endpoint of a Station Bus module: the protocol
// (the one choice "Opalink") and the hub the module listens to. Its two menus
// are bound to the endpoint's values; it has no logic of its own.
#pragma once

#include "device/node/Node.h"
#include <QPointer>
#include <QWidget>

class CaptionLabel;
class RoundedPlacard;
class SuperPopupMenu;
class ValueDelegate;

class NodeEndpointStationContainer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 132;

    // delegate: the ports pane, accepted and not kept.
    NodeEndpointStationContainer(ValueDelegate *delegate, Node *node, qint64 moduleIndex, qint64 endpointIndex,
                                 const QColor &tint, QWidget *parent = nullptr);

    RoundedPlacard *MainPlacard() const { return mMainPlacard; }
    SuperPopupMenu *ProtocolMenu() const { return mProtocolMenu; }
    CaptionLabel *ProtocolLabel() const { return mProtocolLabel; }
    CaptionLabel *SourceLabel() const { return mSourceLabel; }
    CaptionLabel *HubIDLabel() const { return mHubIDLabel; }
    SuperPopupMenu *HubIDMenu() const { return mHubIDMenu; }

    QPointer<Node> node;
    qint64 moduleIndex = 0;
    qint64 endpointIndex = 0;

private:
    RoundedPlacard *mMainPlacard = nullptr;
    SuperPopupMenu *mProtocolMenu = nullptr;
    CaptionLabel *mProtocolLabel = nullptr;
    CaptionLabel *mSourceLabel = nullptr;
    CaptionLabel *mHubIDLabel = nullptr;
    SuperPopupMenu *mHubIDMenu = nullptr;
};
