/*
 * Lays out a centred message above a button and passes the button's click on as a signal, leaving
 * both hiding the notice and reloading to its owner.
 */
#include "controls/web/PageStoppedNotice.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PageStoppedNotice::PageStoppedNotice(QWidget *parent)
    : QWidget(parent)
    , mLabel(new QLabel(this))
    , mLoadAgain(new QPushButton(QStringLiteral("Load Again"), this))
{
    setObjectName(QStringLiteral("PageStoppedNotice"));
    // The window's own ground and text: the page's last picture stays under it.
    setBackgroundRole(QPalette::Window);
    // A plain child widget paints no ground of its own; without this the old picture would show
    // through the text.
    setAutoFillBackground(true);
    mLabel->setObjectName(QStringLiteral("PageStoppedText"));
    mLabel->setAlignment(Qt::AlignCenter);
    mLabel->setWordWrap(true);
    mLabel->setForegroundRole(QPalette::WindowText);
    mLoadAgain->setObjectName(QStringLiteral("LoadAgainButton"));
    mLoadAgain->setFocusPolicy(Qt::StrongFocus);
    // Lets Return and Enter press the button outside a dialog too, where Space alone would do so.
    mLoadAgain->setAutoDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addStretch(1);
    layout->addWidget(mLabel);
    layout->addWidget(mLoadAgain, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // Gives the label a valid sentence before an owner names the page.
    SetPage(QString());
    connect(mLoadAgain, &QPushButton::clicked, this, &PageStoppedNotice::LoadAgain);
}

void PageStoppedNotice::SetPage(const QString &page)
{
    // An empty name gives "The page stopped unexpectedly."
    SetText((page.isEmpty() ? QStringLiteral("The page") : page) + QStringLiteral(" stopped unexpectedly."));
}

void PageStoppedNotice::SetText(const QString &text)
{
    // SetPage() ends here as well, so the latest call of either one decides the text.
    mLabel->setText(text);
}

QString PageStoppedNotice::text() const
{
    return mLabel->text();
}
