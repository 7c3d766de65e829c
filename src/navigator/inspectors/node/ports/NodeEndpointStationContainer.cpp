/*
 * Builds the panel for one station endpoint: two menus with captions under a heading, on a tinted
 * placard. The constructor fills the menus with fixed lists, lays them out, then links them to the
 * endpoint's protocol and hub values. After that the links carry the data, and the class has no
 * handlers.
 */
#include "navigator/inspectors/node/ports/NodeEndpointStationContainer.h"

#include "controls/CaptionLabel.h"
#include "controls/SuperPopupMenu.h"
#include "controls/display/RoundedPlacard.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/ports/PortsControls.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Rows read value|label, so 0 is stored for Any and hub 7 becomes "7|7". The one arg call fills
// both %1 marks.
QString HubList()
{
    QStringList lines { QStringLiteral("0|Any"), QStringLiteral("-") };
    for (int hub = 1; hub <= 32; ++hub)
        lines.append(QStringLiteral("%1|%1").arg(hub));
    return PortsControls::Lines(lines);
}

} // namespace

// node must not be null, and both indexes must name existing entries, because the endpoint is
// looked up at the end of the constructor.
NodeEndpointStationContainer::NodeEndpointStationContainer(ValueDelegate *, Node *node, qint64 moduleIndex,
                                                           qint64 endpointIndex, const QColor &tint, QWidget *parent)
    : QWidget(parent)
    , node(node)
    , moduleIndex(moduleIndex)
    , endpointIndex(endpointIndex)
    , mMainPlacard(new RoundedPlacard(this))
{
    // The spoken number counts from 1: endpointIndex 0 is read as "Station endpoint 1".
    setAccessibleName(QStringLiteral("Station endpoint %1").arg(endpointIndex + 1));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kHeight);

    mProtocolMenu = PortsControls::Menu(QStringLiteral("Protocol"), 196, QStringLiteral("770|Opalink"), mMainPlacard);
    mProtocolLabel = PortsControls::Caption(QStringLiteral("Protocol"), mMainPlacard);
    mSourceLabel = PortsControls::Heading(QStringLiteral("Source"), mMainPlacard);
    mHubIDLabel = PortsControls::Caption(QStringLiteral("Hub ID"), mMainPlacard);
    mHubIDMenu = PortsControls::Menu(QStringLiteral("Hub ID"), 80, HubList(), mMainPlacard);
    setTabOrder(mProtocolMenu, mHubIDMenu);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addLayout(PortsControls::Column(mProtocolLabel, mProtocolMenu));
    row->addLayout(PortsControls::Column(mHubIDLabel, mHubIDMenu));
    row->addStretch(1);
    auto *inner = new QVBoxLayout(mMainPlacard);
    // The bottom 32 points are the arrow's band.
    inner->setContentsMargins(20, 12, 20, 36);
    inner->setSpacing(12);
    inner->addWidget(mSourceLabel);
    inner->addLayout(row);
    inner->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 0, 12, 0);
    outer->addWidget(mMainPlacard);

    mMainPlacard->tint = tint;
    // Set for every station panel, which is why the constructor takes no arrow parameter as the
    // module header's does.
    mMainPlacard->hasArrow = true;

    NodeEndpoint &endpoint = *node->modules.at(std::size_t(moduleIndex))->endpoint.at(std::size_t(endpointIndex));
    endpoint.protocolType->LinkToControl(mProtocolMenu, mProtocolLabel);
    endpoint.hubID->LinkToControl(mHubIDMenu, mHubIDLabel);
}
