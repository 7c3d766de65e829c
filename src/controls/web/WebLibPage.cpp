#include "controls/web/WebLibPage.h"

#include "common/SystemHooks.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A program whose web views are missing (the plug-in the start-up installs
// the viewer from): the page says so, naming the route and the address it was
// asked for, and names itself after the route once launched, as a page does
// when it is ready.
class MissingViewerPage : public WebLibPage
{
public:
    explicit MissingViewerPage(QWidget *parent)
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
        mLabel->setText(QStringLiteral("The device page \"%1\" for %2 cannot be shown: the program's web views "
                                       "are missing. Installing the program again brings them back.")
                            .arg(route, shown == QLatin1String("0") ? QStringLiteral("no live device") : shown));
        QTimer::singleShot(0, this, [this, route] { emit TitleChanged(route); });
    }
    void SendMessage(const QString &, const QJsonValue &) override { }
    QString failureText() const override { return mLabel->text(); }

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
    return new MissingViewerPage(parent);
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

void WebLibPage::TellEditsLost(QObject *window) const
{
    SystemHooks::ShowWindowMessage(
        { SystemHooks::MessageIcon::Caution,
          (mPageName.isEmpty() ? QStringLiteral("The page") : mPageName)
              + QStringLiteral(" stopped before its changes were applied."),
          QStringLiteral("The changes made on the page since the last Apply are lost."),
          {}, -1 },
        window, {});
}
