/*
 * Paints a soft keycap from its text form and shares that same object with the editing window.
 * Edits made there are therefore already in the button's keycap when ChangeKeycapStr arrives,
 * which raises UserChanged and asks for a repaint. Paint reads size, face, icon and lines, settles
 * on a layout and draws it with KeycapFont and IconImage, two static helpers that need no button.
 */
#include "pickers/keycaps/MVKeycapButton.h"

#include "common/colors/ColorExtensions.h"
#include "common/files/FileExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/SvgPicture.h"
#include "pickers/keycaps/MVIconLibrary.h"
#include "pickers/keycaps/MVKeycapString.h"
#include "pickers/keycaps/MVKeycapWindow.h"

#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <cmath>

namespace {

QString LoadFamily(const QString &file)
{
    // Qt returns -1 for a font it cannot register; the family name is then empty, which KeycapFont
    // checks for the Black face.
    const int id = QFontDatabase::addApplicationFont(QDir(FileExtensions::GetResourcesFolder()).filePath(QStringLiteral("fonts/") + file));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return families.isEmpty() ? QString() : families.first();
}

// Accepts whole 64-bit numbers with blanks around them: " 12 " and "-3" pass, while "2.5", "12a"
// and an empty text do not.
bool IsNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok && !text.trimmed().isEmpty();
}

} // namespace

MVKeycapButton::MVKeycapButton(QWidget *parent)
    : PickerButton(Kind { false, false, true }, parent), mKeycapStr(std::make_shared<MVKeycapString>())
{
    setAccessibleName(QStringLiteral("Soft keycap"));
}

MVKeycapButton::~MVKeycapButton() = default;

QString MVKeycapButton::keycapStr() const
{
    return mKeycapStr->str();
}

void MVKeycapButton::setKeycapStr(const QString &text)
{
    mKeycapStr->setStr(text);
    update();
}

MVKeycapWindow *MVKeycapButton::keycapWindow() const
{
    return qobject_cast<MVKeycapWindow *>(editor());
}

QWidget *MVKeycapButton::CreateEditor()
{
    auto *window = new MVKeycapWindow(this, mKeycapStr);
    connect(window, &MVKeycapWindow::ChangeKeycapStr, this, &MVKeycapButton::ChangeKeycapStr);
    return window;
}

void MVKeycapButton::ChangeKeycapStr(const std::shared_ptr<MVKeycapString> &keycap)
{
    mKeycapStr = keycap;
    emit UserChanged();
    update();
}

QFont MVKeycapButton::KeycapFont(bool black, int pointSize)
{
    static const QString regular = LoadFamily(QStringLiteral("SourceSans3-Regular.woff"));
    static const QString heavy = LoadFamily(QStringLiteral("SourceSans3-Black.woff"));
    // Without the Black file the regular family stands in, and the Black weight is still requested
    // below.
    QFont font(black ? (heavy.isEmpty() ? regular : heavy) : regular);
    font.setPointSize(pointSize);
    if (black)
        font.setWeight(QFont::Black);
    return font;
}

QImage MVKeycapButton::IconImage(qint64 icon, int height, const QColor &color, qreal devicePixelRatio)
{
    const QLatin1String svg = MVIconLibrary::SVG(icon);
    if (svg.isEmpty())
        return {};
    SvgPicture picture;
    if (!picture.loadData(QByteArray(svg.data(), svg.size())))
        return {};
    const QSize declared = picture.defaultSize();
    // The width follows the declared proportions: a 64 × 64 icon at height 22 is 22 wide. A
    // picture with no declared height is drawn square.
    const int width = declared.height() > 0 ? qRound(double(height) * declared.width() / declared.height()) : height;
    QImage image = picture.render(QSize(width, height), devicePixelRatio);
    if (image.isNull())
        return {};
    // Every shape in the drawing colour, its own transparency left aside.
    QPainter tint(&image);
    // SourceIn takes the colour of the fill and the alpha of the image, so holes stay clear and
    // smoothed edges stay smooth.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(QRect(QPoint(0, 0), image.size()), QColor(color.red(), color.green(), color.blue()));
    return image;
}

void MVKeycapButton::Paint(QPainter &g)
{
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();
    g.fillRect(QRect(0, 0, w, h), ColorExtensions::UIColor(enabled ? 2 : 46));
    g.setPen(ColorExtensions::UIColor(enabled ? 42 : 26));
    g.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    QColor ink = ColorExtensions::UIColor(22);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QPen(ink, 3));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(8, 8, w - 16, h - 16), 6, 6);

    const MVKeycapString &keycap = *mKeycapStr;
    int n = keycap.lineCount();
    qint64 size = keycap.size();
    const qint64 icon = keycap.icon();
    qint64 font = keycap.font();
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << keycap.line(i);
    // The default text gets the Black face at 36 points. With an icon chosen, the icon branch
    // below caps the size at 1, which makes it 13 points.
    if (keycap.labelStr().isEmpty()) {
        lines = QStringList { defaultStr };
        ink = ColorExtensions::UIColor(28);
        font = 2;
        size = 4;
        n = 1;
    }
    g.setPen(ink);

    // Two tiers: a word over a number, when nothing else is chosen.
    if (size == -1 && font == -1 && icon == -1 && n == 2 && IsNumber(lines.value(1))) {
        g.setFont(KeycapFont(false, 13));
        GraphicsExtensions::DrawCenteredString(g, lines[0], w / 2, int(std::trunc(h / 2.0 - 9)));
        g.setFont(KeycapFont(true, 36));
        GraphicsExtensions::DrawCenteredString(g, lines[1], w / 2, int(std::trunc(h / 2.0 + 18)));
        return;
    }

    const bool black = font == 2;
    int iconHeight = 0;
    int raise = 0;
    int lower = 0;
    if (icon >= 1) {
        // An icon leaves room for one small line. A label holding nothing but a line break has n =
        // 0, so the icon is drawn alone, larger and centred; otherwise it moves up 7 px and the
        // text down 11.
        n = qMin(n, 1);
        size = qMin<qint64>(size, 1);
        iconHeight = n == 0 ? 32 : 22;
        raise = n == 0 ? 0 : -7;
        lower = n == 0 ? 0 : 11;
    }
    // These values serve size 1, an absent size and any number outside 2 to 4.
    int pointSize = 13, spacing = 12, offset = 5, most = 3;
    if (size == 2) {
        pointSize = 16; spacing = 15; offset = 6; most = 2;
    } else if (size == 3) {
        pointSize = 24; spacing = 0; offset = 8; most = 1;
    } else if (size == 4) {
        pointSize = 36; spacing = 0; offset = 12; most = 1;
    }
    n = qMin(n, most);

    if (icon >= 1) {
        const QImage picture = IconImage(icon, iconHeight, ink, g.device() ? g.device()->devicePixelRatioF() : 1.0);
        if (!picture.isNull()) {
            // The logical size is needed for centring: at a pixel ratio of 2 a 22 px icon holds 44
            // device pixels but covers 22.
            const QSizeF shown = picture.deviceIndependentSize();
            g.drawImage(QPointF((w - shown.width()) / 2.0, (h - shown.height()) / 2.0 + raise), picture);
        }
    }
    g.setFont(KeycapFont(black, pointSize));
    const int base = int(std::trunc(h / 2.0 + offset + lower));
    if (n < 1)
        return;
    // Half the block's height goes above the base. Three lines of 13 points at height 64 have base
    // 37, so the baselines are 25, 37 and 49.
    int baseline = int(std::trunc(base - (n - 1) * spacing / 2.0));
    for (int i = 0; i < n; ++i) {
        GraphicsExtensions::DrawCenteredString(g, lines.value(i), w / 2, baseline);
        baseline += spacing;
    }
}

void MVKeycapButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}
