#include "controls/web/WebLibPage.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Until the web interface's viewer comes: the page's route and the address it
// would be loaded for, as text. It names itself after the route once
// launched, as a page does when it is ready.
class StandInPage : public WebLibPage
{
public:
    explicit StandInPage(QWidget *parent)
        : WebLibPage(parent)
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
        mLabel->setText(
            QStringLiteral("The device page \"%1\" for %2 is shown here once the device web interface "
                           "is part of the program.")
                .arg(route, shown == QLatin1String("0") ? QStringLiteral("no live device") : shown));
        QTimer::singleShot(0, this, [this, route] { emit TitleChanged(route); });
    }
    void SendMessage(const QString &, const QJsonValue &) override { }

private:
    QLabel *mLabel;
};

WebLibPage::Maker &TheMaker()
{
    static WebLibPage::Maker maker;
    return maker;
}

} // namespace

WebLibPage *WebLibPage::Make(QWidget *parent)
{
    if (const Maker &maker = TheMaker())
        if (WebLibPage *page = maker(parent))
            return page;
    return new StandInPage(parent);
}

void WebLibPage::SetMaker(Maker maker)
{
    TheMaker() = std::move(maker);
}

void WebLibPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Opening();
    }
}
