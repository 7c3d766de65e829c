/*
 * Draws a plug-in's details by hand and makes two of the drawn values clickable. DoPaint serves
 * both passes: CalcLayout runs it without a painter to learn the height, paintEvent runs it with
 * one. Only the painting pass sets the link rectangles, which the mouse handlers then test and
 * PlaceLinkAreas turns into widget positions. A new plug-in or a resize goes through CalcLayout,
 * which adjusts the minimum height and emits SizeChanged when needed.
 */
#include "tools/plugins/PluginOverviewView.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/drawing/Pictures.h"
#include "show/resources/PluginResource.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>

namespace {

// Truncate is given a function that measures text in this font, so the cut depends on drawn width
// and not on the number of characters. The fraction of the width is dropped.
QString Shortened(const QString &text, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font);
    return StringExtensions::Truncate(text, [&](const QString &t) { return metrics.horizontalAdvance(t); },
                                      qint64(width));
}

// The rectangle's height of 1e6 stands for no limit, so only the width makes the text wrap.
// DoPaint draws the description with the same flag and width, which keeps measured and drawn lines
// alike.
qreal WrappedHeight(const QString &text, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font);
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

} // namespace

PluginOverviewView::PluginOverviewView(QWidget *parent)
    : MVEditorPanel(parent)
    , mEditButton(new QToolButton(this))
    , mEmailArea(new QWidget(this))
    , mWebArea(new QWidget(this))
{
    setObjectName(QStringLiteral("PluginOverviewView"));
    // Hidden until a painting pass has given the links a place.
    for (QWidget *area : { mEmailArea, mWebArea }) {
        area->setAttribute(Qt::WA_TransparentForMouseEvents);
        area->hide();
    }
    auto *edit = static_cast<QToolButton *>(mEditButton);
    edit->setObjectName(QStringLiteral("EditButton"));
    edit->setAccessibleName(QStringLiteral("Edit Plugin Info"));
    edit->setIcon(Pictures::Icon(QStringLiteral("Plugin_Edit")));
    edit->setIconSize(QSize(32, 32));
    edit->setAutoRaise(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->hide();
    connect(edit, &QToolButton::clicked, this, &PluginOverviewView::BeginEdit);
    mEmailArea->setObjectName(QStringLiteral("EmailLink"));
    mWebArea->setObjectName(QStringLiteral("WebLink"));
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change over a link.
    setMouseTracking(true);
    resize(580, 400);
}

void PluginOverviewView::ShowPlugin(const std::shared_ptr<PluginResource> &plugin)
{
    // An invalid plug-in is treated like none, so the other methods only need to test for null.
    mPlugin = plugin && plugin->valid ? plugin : nullptr;
    if (!mPlugin) {
        // Empty rectangles contain no point, so the old links stop reacting at once, before the
        // next repaint; their areas are hidden right away too.
        mEmailRect = QRectF(mEmailRect.topLeft(), QSizeF());
        mWebRect = QRectF(mWebRect.topLeft(), QSizeF());
        PlaceLinkAreas();
    }
    CalcLayout();
    // Needed because CalcLayout may find the same height as before, and then nothing else would
    // ask for a repaint.
    update();
}

QUrl PluginOverviewView::MailUrl(const QString &email)
{
    if (email.trimmed().isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Set as a path instead of being parsed, so a question mark in the value is encoded and cannot
    // start a mail query with a subject or body.
    url.setPath(email.trimmed());
    return url.isValid() ? url : QUrl();
}

QUrl PluginOverviewView::WebUrl(const QString &web)
{
    const QString text = web.trimmed();
    if (text.isEmpty())
        return QUrl();
    // A bare host name parses as a relative path without a scheme, which is why it is parsed again
    // behind the prefix.
    QUrl url(text, QUrl::StrictMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Other schemes, such as file or ftp, give an empty address, and so does an http address
    // without a host.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

// A null painter only measures. Both passes must move y by the same steps, or the height would not
// match the drawn page. Without a plug-in the last height is returned unchanged.
int PluginOverviewView::DoPaint(QPainter *g)
{
    if (!mPlugin) {
        mEmailRect.setSize(QSizeF());
        mWebRect.setSize(QSizeF());
        return mLastHeight;
    }
    const bool painting = g != nullptr;
    const int w = width();
    // 276 is the 260 pixels ahead of the flexible columns plus a right margin of 16. At a width of
    // 580, r is 304, f 121 and s 182, so e4 is 321, e5 381 and e6 563. Integer division can leave
    // the right edge a pixel short.
    const int r = w - 276;
    const int f = r * 40 / 100;
    const int s = r * 60 / 100;
    const int e0 = 16, e2 = 140, e3 = 200, e4 = 200 + f, e5 = 260 + f, e6 = 260 + f + s;
    const QColor label = ColorExtensions::UIColor(22);
    QFont font = this->font();

    if (painting) {
        g->setPen(label);
        const QRectF square(e0, 16, 96, 96);
        if (!mPlugin->icon.isNull())
            g->drawImage(square, mPlugin->icon);
        else
            Pictures::Draw(g, square, QStringLiteral("Generic_Plugin"));
        font.setPointSize(24);
        font.setBold(true);
        g->setFont(font);
        g->drawText(QPointF(e2, 40), Shortened(mPlugin->name, font, e6 - e2));
        font.setPointSize(13);
        font.setBold(false);
        g->setFont(font);
        g->drawText(QPointF(e2, 58), Shortened(mPlugin->brief, font, e6 - e2));
    }

    qreal y = 80;
    // At width 476, r is 200 and f is 80, just enough for two blocks; at 475, f is 79 and they are
    // stacked.
    const bool wide = e4 - e3 >= 80;
    // Set outside the painting branch because that branch changes the font; both passes must go on
    // from the same size.
    font.setPointSize(10);
    font.setBold(false);
    const QFontMetricsF metrics(font);
    // A value starts after its block's widest caption, so a large font never runs them together.
    const auto after = [&](int designed, int captionX, std::initializer_list<const char *> captions) {
        qreal widest = 0;
        for (const char *caption : captions)
            widest = qMax(widest, metrics.horizontalAdvance(QString::fromLatin1(caption)));
        // With captions at 140 and a designed start of 200, a widest caption of 45.2 gives 192 and
        // the value stays at 200, while one of 70 moves it to 216.
        return qMax(designed, captionX + int(std::ceil(widest)) + 6);
    };
    const int firstX = after(e3, e2, { "Version:", "Date:", "Type:" });
    const int labelX = wide ? e4 : e2;
    const int valueX = after(wide ? e5 : e3, labelX, { "Author:", "Email:", "Web Site:" });
    const int valueWidth = e6 - valueX;
    // The 4 pixels keep a shortened value of the first block off the captions of the second.
    const int firstWidth = wide ? e4 - firstX - 4 : e6 - firstX;
    auto row = [&](const QString &caption, int x, const QString &value, int vx, qreal vw, QRectF *link) {
        if (!painting)
            return;
        g->setFont(font);
        g->setPen(label);
        g->drawText(QPointF(x, y), caption);
        // A width of zero or less draws the value whole; the type row passes 0 because its value
        // is one of two short words.
        const QString shown = vw > 0 ? Shortened(value, font, vw) : value;
        if (link) {
            QFont underlined = font;
            underlined.setUnderline(true);
            g->setFont(underlined);
            g->setPen(ColorExtensions::UIColor(23));
            *link = QRectF(vx, y - metrics.ascent(), metrics.horizontalAdvance(shown), metrics.height());
        }
        // y is the text's baseline, which is why a link's rectangle starts one ascent higher. An
        // empty value gives a rectangle of no width, which cannot be hit.
        g->drawText(QPointF(vx, y), shown);
        g->setFont(font);
        g->setPen(label);
    };
    row(QStringLiteral("Version:"), e2, mPlugin->version, firstX, firstWidth, nullptr);
    y += 14;
    row(QStringLiteral("Date:"), e2, mPlugin->date, firstX, firstWidth, nullptr);
    y += 14;
    row(QStringLiteral("Type:"), e2, mPlugin->service ? QStringLiteral("Service") : QStringLiteral("Extension"),
        firstX, 0, nullptr);
    // The second block starts again at the top when it stands beside the first, or one line below
    // the type row, at 122, when stacked.
    y = wide ? 80 : y + 14;
    row(QStringLiteral("Author:"), labelX, mPlugin->author, valueX, valueWidth, nullptr);
    y += 14;
    row(QStringLiteral("Email:"), labelX, mPlugin->email, valueX, valueWidth, &mEmailRect);
    y += 14;
    row(QStringLiteral("Web Site:"), labelX, mPlugin->web, valueX, valueWidth, &mWebRect);

    font.setPointSize(13);
    y += 32;
    // On a very narrow widget e6 falls below e0; the lower limit keeps the wrap width positive.
    const qreal wrapWidth = qMax(1, e6 - e0);
    if (painting) {
        g->setFont(font);
        const QFontMetricsF descriptionMetrics(font);
        g->drawText(QRectF(e0, y - descriptionMetrics.ascent(), wrapWidth, 1e6), Qt::TextWordWrap,
                    mPlugin->description);
    }
    // In the wide layout y is 140 here, so a description 50.4 high gives 190 after rounding down
    // and a page of 222.
    y = int(y + WrappedHeight(mPlugin->description, font, wrapWidth)) + 32;
    mLastHeight = int(y);
    return mLastHeight;
}

void PluginOverviewView::CalcLayout()
{
    const int before = mLastHeight;
    DoPaint(nullptr);
    // A widget height that differs from the content counts as well, even if the content's height
    // stayed the same.
    if (mLastHeight != before || height() != mLastHeight) {
        // Raising the minimum above the current height resizes the widget, which can lead back
        // here through resizeEvent; that ends once the two heights agree.
        if (height() != mLastHeight && mLastHeight > 0)
            setMinimumHeight(mLastHeight);
        emit SizeChanged();
    }
}

void PluginOverviewView::paintEvent(QPaintEvent *)
{
    {
        // The inner block ends the painter before child widgets are moved or shown.
        QPainter g(this);
        g.setRenderHint(QPainter::Antialiasing);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        DoPaint(&g);
    }
    PlaceLinkAreas();
}

void PluginOverviewView::PlaceLinkAreas()
{
    const auto place = [](QWidget *area, const QRectF &rect, const QString &name) {
        if (rect.isEmpty() || name.isEmpty()) {
            area->hide();
            return;
        }
        // Rounds outwards to whole pixels, so the area covers the whole link. Its accessible name
        // carries the full value even where the drawn one is shortened.
        area->setGeometry(rect.toAlignedRect());
        area->setAccessibleName(name);
        area->show();
    };
    place(mEmailArea, mEmailRect, mPlugin ? QStringLiteral("Email ") + mPlugin->email : QString());
    place(mWebArea, mWebRect, mPlugin ? QStringLiteral("Web Site ") + mPlugin->web : QString());
}

void PluginOverviewView::setDeveloperMode(bool on)
{
    mEditButton->setVisible(on);
}

void PluginOverviewView::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    // The button keeps 12 pixels from the right edge: at a width of 580 it spans 536 to 568.
    mEditButton->setGeometry(width() - 44, 12, 32, 32);
    // The width decides both the block arrangement and the wrapping, so the height has to be
    // measured again.
    CalcLayout();
}

void PluginOverviewView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    setCursor(mEmailRect.contains(at) || mWebRect.contains(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// A press on a link opens its address, or beeps if the value gives no usable one. The address is
// built from the plug-in's full value, not from the drawn text. Presses elsewhere go to the base
// class.
void PluginOverviewView::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    QUrl url;
    if (mPlugin && mEmailRect.contains(at))
        url = MailUrl(mPlugin->email);
    else if (mPlugin && mWebRect.contains(at))
        url = WebUrl(mPlugin->web);
    else
        return MVEditorPanel::mousePressEvent(event);
    setCursor(Qt::ArrowCursor);
    if (url.isValid())
        SystemHooks::OpenUrl(url);
    else
        SystemHooks::Beep();
}
