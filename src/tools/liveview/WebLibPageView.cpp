#include "tools/liveview/WebLibPageView.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Until the web interface's viewer comes: the page's route and the address it
// would be loaded for, as text. It names itself after the route once
// launched, as a page does when it is ready.
class StandInPageView : public WebLibPageView
{
public:
    explicit StandInPageView(QWidget *parent)
        : WebLibPageView(parent)
        , mLabel(new QLabel(this))
    {
        mLabel->setAlignment(Qt::AlignCenter);
        mLabel->setWordWrap(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(mLabel);
    }

    void Launch(const QString &address, const QString &route) override
    {
        const QString shown = address.isEmpty() ? QStringLiteral("0") : address;
        mLabel->setText(QStringLiteral("The device page \"%1\" for %2 is shown here once the device web interface "
                                       "is part of the program.")
                            .arg(route, shown == QLatin1String("0") ? QStringLiteral("no live device") : shown));
        QTimer::singleShot(0, this, [this, route] { emit TitleChanged(route); });
    }
    void SendMessage(const QString &, const QStringList &) override { }

private:
    QLabel *mLabel;
};

WebLibPageView::Maker &TheMaker()
{
    static WebLibPageView::Maker maker;
    return maker;
}

} // namespace

WebLibPageView *WebLibPageView::Make(QWidget *parent)
{
    if (const Maker &maker = TheMaker())
        if (WebLibPageView *view = maker(parent))
            return view;
    return new StandInPageView(parent);
}

void WebLibPageView::SetMaker(Maker maker)
{
    TheMaker() = std::move(maker);
}

void WebLibPageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Opening();
    }
}
