/*
 * Registers the font files once per process, but sets the application font on every call, so a
 * later Install() undoes another font set in between.
 */
#include "TestFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <gtest/gtest.h>

namespace TestFont {

void Install()
{
    static bool loaded = false;
    if (!loaded) {
        const QString folder = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
        for (const char *file : { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSansMono.ttf" }) {
            const int id = QFontDatabase::addApplicationFont(folder + QLatin1String(file));
            ASSERT_GE(id, 0) << "fonts-dejavu-core is missing: " << file;
        }
        // Reached only when all the files loaded: a failed ASSERT_GE returns first, so the next
        // call tries again.
        loaded = true;
    }
    QFont font(Family());
    font.setPixelSize(12);
    QApplication::setFont(font);
}

QString Family()
{
    return QStringLiteral("DejaVu Sans");
}

} // namespace TestFont
