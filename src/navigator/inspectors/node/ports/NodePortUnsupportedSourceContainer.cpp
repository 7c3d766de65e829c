/*
 * Lays out a fixed-height notice: a placard with a warning icon and a heading on one row, above a
 * wrapped caption. The constructor does all the work; nothing here reads a module or reacts to
 * input, and Qt's parent ownership frees the labels, the icon and the layouts with the widget.
 */
#include "navigator/inspectors/node/ports/NodePortUnsupportedSourceContainer.h"

#include "controls/CaptionLabel.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/display/WarningIconCanvas.h"
#include "navigator/inspectors/node/ports/PortsControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

NodePortUnsupportedSourceContainer::NodePortUnsupportedSourceContainer(QWidget *parent)
    : QWidget(parent)
    , mMainPlacard(new RoundedPlacard(this))
{
    setAccessibleName(QStringLiteral("Unsupported module notice"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kHeight);

    mCaption = new QLabel(QStringLiteral("This module type is not supported by this version of software. A future "
                                         "software release will enable this module type."),
                          mMainPlacard);
    mCaption->setWordWrap(true);
    mCaption->setAccessibleDescription(QStringLiteral("Notice"));
    mCaption->setMinimumHeight(43);
    mCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mCaption1 = PortsControls::Heading(QStringLiteral("Please Note"), mMainPlacard);
    mWarningIcon = new WarningIconCanvas(mMainPlacard);
    mWarningIcon->setFixedSize(16, 16);

    auto *title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(8);
    title->addWidget(mWarningIcon);
    title->addWidget(mCaption1);
    title->addStretch(1);
    auto *inner = new QVBoxLayout(mMainPlacard);
    inner->setContentsMargins(20, 12, 20, 11);
    inner->setSpacing(14);
    inner->addLayout(title);
    inner->addWidget(mCaption, 1);

    auto *outer = new QVBoxLayout(this);
    // The bottom margin is what the placard leaves of kHeight: 120 - 100 = 20, so the placard is
    // 100 high. Its own margins take 23 and the spacing 14, which leaves 63 for the title row and
    // the caption.
    outer->setContentsMargins(12, 0, 12, kHeight - 100);
    outer->setSpacing(0);
    outer->addWidget(mMainPlacard);
}
